#pragma once
// The judges editor: the master-table editor on Giudice, found by exact name, with the club
// list cbSocieta (the codes in the hidden cbSocCod) that filters the list in list mode and gives
// the judge's club in change and insert mode.
#include "masterdata/moduli/FinestraEditor.h"

class QComboBox;

namespace brelta {

class GtbGiudici : public FinestraEditor {
    Q_OBJECT
public:
    explicit GtbGiudici(QWidget* parent = nullptr);

    QComboBox* cbSocieta() const { return cbSocieta_; }
    QComboBox* cbSocCod() const { return cbSocCod_; }

protected:
    void caricaPropri() override;
    void pulisciPropri() override;
    void mostraPropri(bool daElenco) override;
    void casellaCambiata(int i) override;
    bool tastoFinestra(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void societaScelta();
    qint32 codiceScelto() const;

    QComboBox* cbSocieta_ = nullptr;
    QComboBox* cbSocCod_ = nullptr;
};

} // namespace brelta
