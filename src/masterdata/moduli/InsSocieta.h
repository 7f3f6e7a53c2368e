#pragma once
// Quick insert of one club, opened by the master-table import for a club name the database
// lacks. Input plDescriz (the name, shown disabled); result PgCodSoc, the code the database
// gave the new club, 0 when none was stored.
#include "masterdata/moduli/FinestraEditor.h"

namespace brelta {

class InsSocieta : public FinestraEditor {
    Q_OBJECT
public:
    explicit InsSocieta(QWidget* parent = nullptr);

    static void setPlDescriz(const QString& nome);
    static QString plDescriz();
    static qint32 PgCodSoc();

protected:
    void caricaPropri() override;
    void dopoMemorizzato(bool memorizzato) override;
};

} // namespace brelta
