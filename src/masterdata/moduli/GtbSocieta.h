#pragma once
// The clubs editor: the master-table editor on Societa, where every filled box searches, a
// name that no club begins with starts the insert of that club, the code is the database's,
// the column widths are kept in wLayOutCol and "&SCHEDA" opens the club's note card.
#include "masterdata/moduli/FinestraEditor.h"

namespace brelta {

class GtbSocieta : public FinestraEditor {
    Q_OBJECT
public:
    explicit GtbSocieta(QWidget* parent = nullptr);

    // The club name to open on ("" the plain editor); kept for the run, shared with the menus.
    static void setPlSoce(const QString& nome);
    static QString plSoce();

    QPushButton* cmdSkeda() const { return cmdSkeda_; }

protected:
    void caricaPropri() override;
    void dopoCaricamento() override;
    void scaricaPropri() override;
    void pulisciPropri() override;
    void azionePropria() override;
    void campoLasciato(int i) override;

private:
    void disponiCaselle();
    QPushButton* cmdSkeda_ = nullptr;
};

} // namespace brelta
