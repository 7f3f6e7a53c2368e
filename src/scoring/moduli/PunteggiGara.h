#pragma once
// The individual score screen: the list of score rows of the active competition, the name
// search, the score box and its questions, the saves through the score service, and around
// them the category and specialty buttons, the club filter, the options, the clock, the
// commands, the history panel, the running totals, the last entry and the partial scores.
// Its state lives in StatoPunteggiGara for the whole run; the form only shows it.
#include "foundations/Modulo.h"
#include "scoring/Punteggio.h"
#include "scoring/SchermoPunteggi.h"
#include "scoring/moduli/ControlliPunteggi.h"
#include "scoring/moduli/PulsantiSchermo.h"

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brelta {

class PannelloAcrobatico;
struct PianoSalvataggio;
struct RichiestaPunteggio;

class PunteggiGara : public Modulo, private ControlliPunteggi {
    Q_OBJECT
    // The element panel works on the screen's boxes, state, help bar and save.
    friend class PannelloAcrobatico;

public:
    explicit PunteggiGara(QWidget* parent = nullptr);
    ~PunteggiGara() override;

    // The screen's state, kept for the run.
    static StatoPunteggiGara& Stato();
    // The row picked last (the element panel of acrobatic programmes opens on it).
    QString TesseraRiga() const;
    QString SpecialitaRiga() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void costruisci(QVBoxLayout* colonna);
    void costruisciPulsanti();
    void Attivazione() override;
    void contaAtleti() override;
    bool tastiSchermo(QKeyEvent* e);

    // List and entry
    // Reads the list again. After a confirmation (the athlete's card given) the list as last
    // read whole is shown again with only that athlete's rows read anew, while nothing but
    // this screen's saves can have changed the work table since (see elencoLetto_).
    void AggiornaElenco(const QString& tesseraSalvata = QString());
    bool rileggiRigheSalvate(const QueryElenco& lista, const QString& tessera);
    void CambioNome();
    void ConfermaPunteggio();
    bool Salva(const RichiestaPunteggio& richiesta);
    bool Salva(const RichiestaPunteggio& richiesta, const PianoSalvataggio& piano);
    void PulisciInserimento();
    void ImpostaAssenza(const QString& stato, bool haPunteggio);
    void PulisciPunteggio();
    void mostraRiga(int riga);
    void doppioClicElenco();
    void apriPannelloAcrobatico();
    void AvviaRicerca(QChar lettera);
    void ordinaElenco(int pulsante, double x, double y);

    // Buttons and commands
    void cmdCateg_Click(int i);
    void cmdCateg_Destro(int i);
    void cmdSpec_Click(int i);
    void mostraPulsanti();
    void CaricaSocieta();
    void Uscita();
    void RipristinaPunteggi();
    // Copies the scores, then writes the backup file; its icon when written.
    void SalvaCsv();
    void CreaCsvComando();
    void Classifica(int indice);
    void Esporta();
    void cmdHelp_Click();
    void CambiaImmagine();

    // Views
    // The totals grid of the current category, read whole; after a save (its card given) only
    // that athlete's rows are set anew in place, when the grid still shows the table as last
    // read whole (aggiornaRigheTotali), keeping its scroll position and current row.
    void CaricaGrigliaPunti(const QString& tesseraSalvata = QString());
    bool aggiornaRigheTotali(const QString& tessera);
    void mostraTotaliUltimo(const TotaleGriglia& g);
    void MostraPunPar(const QString& tessera, const QString& nome);
    void AggiornaBarreCategorie();
    void AggiornaBarraCategoria(const QString& codice);
    void aggiornaBarra(int k);
    void AggiornaStoria(const QString& colonna, int verso);
    // After a confirmation: the new log rows go at the top of the open history (the whole log
    // is read again only when the history is sorted by a column); a closed one is read when
    // it opens.
    void AggiungiAllaStoria();
    void RiapriUltimo();
    void EliminaRigaTotali();
    void ordinaTotali(int pulsante, double x);

    // Help bar (the element panel shows its pairs through these)
    void PulisciAiuto(bool forza);
    void MostraAiuto(const QList<CoppiaAiuto>& coppie, bool forza);
    void aiutoDi(const QString& controllo, const QString& extra = QString());

    void immagineBackup(const QString& file);

    StatoPunteggiGara& s_;
    bool eventiSospesi_ = false;
    bool nomeInDigitazione_ = false;
    bool ricercaDaTasto_ = false;
    bool grigliaToccata_ = false;
    // The totals grid as last read whole, in the table's order, with what it was read for and
    // the list's version mark (versioneElenco) then; none once the user sorts the grid.
    struct GrigliaLetta {
        QString categoria;
        bool nascondiChiusi = false;
        Conteggi conteggi;
        QString versione;
    };
    std::optional<GrigliaLetta> grigliaLetta_;
    QString colonnaStoria_;         // the history's sort column; empty: newest first
    int versoStoria_ = 0;
    qint64 ultimaRigaStoria_ = 0;   // the highest log row the history has read
    int txtAttivo_ = 0;
    QString ultimaTessera_;
    QString ultimaCategoria_;
    QString ultimaSpecialita_;
    QString ultimoNome_;
    // The list as last read whole (no name typed), with what tells whether the work table can
    // have changed otherwise since: the database's data version (a commit of any other
    // connection) and the mark of the table's last rebuild.
    struct ElencoLetto {
        QueryElenco query;
        QList<QVariantList> righe;
        QString versione;
    };
    std::optional<ElencoLetto> elencoLetto_;
    bool elencoInAdodcR_ = true;   // AdodcR_ holds the rows the list shows (the export reads it)

    // Controls (their names are their object names)
    PulsantiSchermo pulsanti_;
    QLabel* lbPunParQta_ = nullptr;
    QLabel* lbPunParTot_ = nullptr;
    QLabel* lbPunParSoc_ = nullptr;
    QPushButton* cmdNoPunPar_ = nullptr;
    QLabel** lbHelpD_ = nullptr;    // the bar's descriptions
    PannelloAcrobatico* pctAcroPunti_ = nullptr;
};

} // namespace brelta
