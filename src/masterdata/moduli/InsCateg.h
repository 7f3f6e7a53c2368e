#pragma once
// Quick insert of one category, opened by the master-table import for a category code the
// database lacks. Input plCodice (the code, shown disabled); result in the shared cell Esito:
// 0 stored, 1 not stored (closed without storing, or the store failed).
#include "masterdata/moduli/FinestraEditor.h"

class QComboBox;

namespace brelta {

class InsCateg : public FinestraEditor {
    Q_OBJECT
public:
    explicit InsCateg(QWidget* parent = nullptr);

    static void setPlCodice(const QString& codice);
    static QString plCodice();

    QComboBox* cbYouOld() const { return cbYouOld_; }
    QLabel* lbColor() const { return lbColor_; }

    void reject() override;

protected:
    void caricaPropri() override;
    void campoLasciato(int i) override;
    bool primaDiMemorizzare() override;
    void dopoMemorizzato(bool memorizzato) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QComboBox* cbYouOld_ = nullptr;
    QLabel* lbColor_ = nullptr;
    bool memorizzato_ = false;
};

} // namespace brelta
