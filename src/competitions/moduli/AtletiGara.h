#pragma once
// The athletes editor of the active programme and season ("GESTIONE DEGLI ATLETI IN GARA"),
// on the master-table editor: the card, name, note and birth-date boxes, the category and club
// combos (filters in list mode), the card generator, the card-change mode, the calendar, the
// note card and the podium history. Opened with a name (Ingressi().AtletiGara.plAgNome) it
// lists the names beginning with it, loads the single match and closes itself after a store,
// a deletion or a card change.
#include "masterdata/moduli/FinestraEditor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brelta {

class AtletiGara : public FinestraEditor {
    Q_OBJECT
public:
    explicit AtletiGara(QWidget* parent = nullptr);

    // The calls into the identity changes, card numbers and podium history.
    bool CambiaTessera();
    bool RiportaNominativo(const QString& vecchio, const QString& nuovo);
    bool RiportaDataNascita(qint32 vecchia, qint32 nuova);
    QString NuovaTessera();
    void CaricaPodi();

    static constexpr int ModoCambioTessera = 3;

protected:
    void caricaPropri() override;
    void dopoCaricamento() override;
    void pulisciPropri() override;
    void mostraPropri(bool daElenco) override;
    void azionePropria() override;
    void casellaCambiata(int i) override;
    void campoLasciato(int i) override;
    bool tastoFinestra(QKeyEvent* evento) override;
    bool primaDiMemorizzare() override;

private:
    void filtroCombo(QComboBox* combo, const QString& nome, const QString& campo);
    void ricarica();
    void genera();
    void modificaTessera();
    void calendario();
    void chiudiSeCercato();

    QString suffisso_;
    QString nomeCercato_;
    QLabel* lbGara_ = nullptr;
    QComboBox* cbCateg_ = nullptr;
    QComboBox* cbCatCod_ = nullptr;
    QComboBox* cbSocieta_ = nullptr;
    QComboBox* cbSocCod_ = nullptr;
    QPushButton* cmdNewCod_ = nullptr;
    QPushButton* cmdModCod_ = nullptr;
    QPushButton* cmdCalendario_ = nullptr;
    QPushButton* cmdSkeda_ = nullptr;
    QLineEdit* txtNew_ = nullptr;
    QLabel* lbNew_ = nullptr;
    class Griglia* podi_ = nullptr;
    // The stored name and birth date of the athlete being changed, read before the store.
    QString nomeMemorizzato_;
    qint32 dataMemorizzata_ = 0;
    bool trovato_ = false;
    bool fatto_ = false;   // a store, deletion or card change succeeded
};

} // namespace brelta
