#pragma once
// The podium blocks editor: the master-table editor on BlocchiAtleta, change only. The list
// stays empty until a filter is set (name, note, birth date with its calendar, club,
// "Bloccati", sector, category); a caption click sorts the listed rows in memory; "&CONFERMA"
// stores the block into the row that was loaded and "&ELIMINA" empties it.
#include "masterdata/Blocchi.h"
#include "masterdata/moduli/FinestraEditor.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace brelta {

class BlocchiAtl : public FinestraEditor {
    Q_OBJECT
public:
    explicit BlocchiAtl(QWidget* parent = nullptr);

    QLineEdit* data(int i) const { return date_.value(i - 3); }   // Txt(3) day, Txt(4) month, Txt(5) year
    QComboBox* cbSocieta() const { return cbSocieta_; }
    QCheckBox* chkAll() const { return chkAll_; }
    QComboBox* cbSettore() const { return cbSettore_; }
    QComboBox* cbCateg() const { return cbCateg_; }
    QPushButton* cmdNoSett() const { return cmdNoSett_; }
    QPushButton* cmdNoCat() const { return cmdNoCat_; }
    QLabel* lbCli() const { return lbCli_; }
    QLabel* lbSett() const { return lbSett_; }
    QLabel* lbCat() const { return lbCat_; }

    // Runs the list with every filter the window holds.
    void ricarica();
    void elimina() override;
    void ordinaDaIntestazione(int campo, bool crescente) override;

protected:
    void caricaPropri() override;
    void dopoCaricamento() override;
    void pulisciPropri() override;
    void mostraPropri(bool daElenco) override;
    void azionePropria() override;
    void casellaCambiata(int i) override;
    void campoLasciato(int i) override;
    bool tastoCasella(int i, QKeyEvent* evento) override;
    bool tastoFinestra(QKeyEvent* evento) override;
    bool primaDiMemorizzare() override;
    bool elencoAllaPulizia(bool aggiornato) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void applicaFiltri();
    void settoreScelto();
    void sceltaCancellata(QComboBox* scelta);
    void calendario();
    void aggiornaNascita();
    void invioInScelta();
    void selezionaCodice(QComboBox* descrizioni, QComboBox* codici, const QString& codice);

    QList<QLineEdit*> date_;
    QPushButton* cmdCalendario_ = nullptr;
    QComboBox* cbSocieta_ = nullptr;
    QComboBox* cbSocCod_ = nullptr;
    QCheckBox* chkAll_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QComboBox* cbSettore_ = nullptr;
    QComboBox* cbSetCod_ = nullptr;
    QComboBox* cbCateg_ = nullptr;
    QComboBox* cbCatCod_ = nullptr;
    QPushButton* cmdNoSett_ = nullptr;
    QPushButton* cmdNoCat_ = nullptr;
    QLabel* lbCli_ = nullptr;
    QLabel* lbSett_ = nullptr;
    QLabel* lbCat_ = nullptr;
    int indiceUltimoSettore_ = 0;
    int indiceUltimaCategoria_ = 0;
    QHash<QObject*, QString> testoEntrata_;   // each box's text when it got the focus
    bool caricamento_ = false;
    QString settoreCaricato_, categoriaCaricata_;
};

} // namespace brelta
