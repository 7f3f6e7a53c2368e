#pragma once
// The competitions editor ("GESTIONE DATI BASE DELLE GARE") on the master-table editor: the
// key strip (season year, programme, progressive), the first and last day as day, month and
// year boxes, the host club; the list of the year's competitions filtered by one programme or
// one club. Saving makes the missing programme-and-season tables.
#include "masterdata/moduli/FinestraEditor.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace brelta {

class GtbGara : public FinestraEditor {
    Q_OBJECT
public:
    explicit GtbGara(QWidget* parent = nullptr);

protected:
    void caricaPropri() override;
    void pulisciPropri() override;
    void mostraPropri(bool daElenco) override;
    void azionePropria() override;
    bool tastoFinestra(QKeyEvent* evento) override;
    bool primaDiMemorizzare() override;
    // Without a stored code (insert mode) the button does nothing.
    void elimina() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void sceltoAnno();
    void sceltoProgramma();
    void sceltaSocieta();
    void cercaGara();
    void lasciata(int i);
    void ricarica();

    QComboBox* cbAnno_ = nullptr;
    QComboBox* cbProgr_ = nullptr;
    QComboBox* cbPrgCod_ = nullptr;
    QComboBox* cbSocieta_ = nullptr;
    QComboBox* cbSocCod_ = nullptr;
    QWidget* pctKey_ = nullptr;
    std::array<QLineEdit*, 10> txt_{};   // 3..9 are the editor's own boxes
    int annoScelto_ = 0;
    QString programmaScelto_;
    QString suffissoSalvato_;            // the copies to make once the store is committed
    bool rifiutando_ = false;            // a refused box's message is up or its focus is being moved back
};

} // namespace brelta
