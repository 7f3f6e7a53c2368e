#pragma once
// The individual score screen: the list of score rows of the active competition, the name
// search, the score box and its questions, the saves through the score service, and around
// them the category and specialty buttons, the club filter, the options, the clock, the
// commands, the history panel, the running totals, the last entry and the partial scores.
// Its state lives in StatoPunteggiGara for the whole run; the form only shows it.
#include "foundations/GrigliaCelle.h"
#include "foundations/Modulo.h"
#include "scoring/Punteggio.h"
#include "scoring/SchermoPunteggi.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace brelta {

class EsecutoreQuery;
class Griglia;
class PannelloAcrobatico;
struct PianoSalvataggio;
class GrigliaDati;
struct RichiestaPunteggio;

// ---- Pieces of both score screens ----

// A background from a Windows colour (also the base of a box); ColoreSfondoFinestra gives the
// palette's own back.
void SfondoPunteggi(QWidget* w, qint32 windows);
// The backup state icon Image1 shown with its picture from the images folder ("Alt.ico" a
// backup due, "Via.ico" written); a missing picture still shows the state, as text.
void ImmagineBackup(QLabel* image1, const QString& file);
// A ranking of kind indice from a score screen: the launcher at once when no print password
// is set, the password form otherwise; the busy cursor meanwhile.
void ApriClassifica(int indice, QWidget* schermo);
// A list row's pop-up menu Mp_popup, just under the row: "&Scheda di " and the name opens the
// athlete's note card (Mu_SkAtl) with the extra text.
void MenuSchedaAtleta(QWidget* schermo, GrigliaDati& elenco, int riga, const QString& nome, const QString& tessera,
                      const QString& extra);
// The totals grid's own events: Delete runs elimina, a mouse press ordina (button, x in
// twips); a grid whose columns the user changed is fitted to them (300 twips more) when it is
// left, unless a header press lowered toccata in between.
void CollegaGrigliaTotali(Griglia* griglia, std::function<void()> elimina, std::function<void(int, double)> ordina,
                          bool& toccata);

// The help bar along the bottom of a score screen (pctHelp): the history button cmdStory at its
// left and four pairs, a key lbHelpC(i) and its description lbHelpD(i), laid out with the
// screen's measures. It acts only while the screen's help is on, unless forced.
class BarraAiuto : public QWidget {
public:
    BarraAiuto(QWidget* genitore, MisureAiuto misure, const bool& attivo);
    void Pulisci(bool forza);
    void Mostra(const QList<CoppiaAiuto>& coppie, bool forza);
    // The pairs of a control (CoppieAiuto): the bar emptied when it has none, and not redrawn
    // while it already shows the same first description, except for the entry boxes.
    void MostraPer(const QString& controllo, const QString& extra = QString());
    // The score list's pairs under the pointer: the header band sorts, a row's column says
    // what its double click does; below the last row nothing changes.
    void MostraPerElenco(const GrigliaDati& elenco, double y);
    QPushButton* cmdStory = nullptr;
    QLabel* lbHelpC[4] = {};
    QLabel* lbHelpD[4] = {};
    QString messaggio;   // the first description shown, "" when the bar is empty

private:
    MisureAiuto misure_;
    const bool& attivo_;
};

// The specialty buttons cmdSpec(i) with their function-key badges pctFunction(i), and the
// category buttons cmdCateg(i) (with the completion bars pctBarQta(i) where the screen has
// them) and "&Blocca", made at load into two rows that share one width.
class PulsantiSchermo {
public:
    struct Azioni {
        std::function<void(int)> categoria;
        std::function<void(int)> specialita;
        std::function<void()> blocca;
    };
    // Rebuilds the buttons of the selection; filtro receives their events.
    void Costruisci(const SelezionePunteggi& s, QWidget* rigaCategorie, QWidget* rigaSpecialita, bool barre,
                    QObject* filtro, const Azioni& azioni);
    // Captions, fonts, colours, badges and "&Blocca" from the states.
    void Mostra(const SelezionePunteggi& s);

    QList<QPushButton*> cmdCateg;
    QList<QFrame*> pctBarQta;
    QList<QPushButton*> cmdSpec;
    QList<QLabel*> pctFunction;
    QPushButton* cmdBlocca = nullptr;
};

// The controls both score screens have, with their names, and the steps that make and drive
// them alike. The screens derive from it and add their own.
class ControlliPunteggi {
protected:
    virtual ~ControlliPunteggi() = default;

    // ---- The screen's life, alike on both screens ----
    // The dressing (sizable, its saved size cascaded from the main window, the screen's own
    // keys seen before the common ones) and the main column the controls go in.
    QVBoxLayout* vestiSchermo(Modulo* form, const QString& nome, std::function<bool(QKeyEvent*)> tasti);
    // The screen opens at its designed size, in twips (the saved one, when there is one,
    // replaces it at the load), and keeps the width it has: what its controls show never
    // widens it by itself. A resize keeps at least larghezzaMinima.
    void apriDimensioni(qint32 larghezza, qint32 altezza, qint32 larghezzaMinima);
    // The load's end: never narrower than its controls as loaded; the first activation due.
    void fineCaricamento();
    // After the show: the first activation once the event loop turns.
    void dopoMostra();
    // On an activation change: back from a window it opened, the screen returns at once when
    // the opener asked so (sospesi, lowered); otherwise the athletes are counted again. The
    // buttons are not pressed again: that would empty a typed entry and the club filter each
    // time a box of the screen closes.
    void allaRiattivazione(QEvent* evento, bool& sospesi);
    // The first activation's start: once, while shown; a screen with no database or a refused
    // load closes (false), otherwise the athletes are counted and sospesi lowered (true).
    bool primaAttivazione(bool& sospesi);
    // The minimum size kept on a resize.
    void dimensioniMinime();
    // The name box takes the focus when it can.
    void focoNome();
    // Enter in the name box: one row opens the score box, more go to the list's last row.
    void invioNome(int righe);
    // A press on the score list: on the header band the sort (ordina, with the column under
    // the pointer), on a row the row made current and given; nothing below the last row.
    struct RigaPremuta {
        int riga;
        QString nome;
        QString tessera;
    };
    std::optional<RigaPremuta> premutoElenco(double x, double y, const std::function<void(int colonna)>& ordina);
    // What each screen does at its first activation, and its athletes counted into lbTot.
    virtual void Attivazione() = 0;
    virtual void contaAtleti() = 0;
    void mostraConteggio(int righe, int atleti);

    // The command row (lbTratt between category and specialty where the screen has it), the
    // competition row with the club filter and the options, the last entry row (after lbClos
    // the screen's own label when it has one, then chkNoClose), the entry row, the list with
    // the history over it and the grid at its right, the help bar; the clock's timer and the
    // two query runners.
    void costruisciComandi(QWidget* form, QBoxLayout* colonna, bool trattino);
    void costruisciGara(QBoxLayout* colonna);
    void costruisciUltimo(QBoxLayout* colonna, QWidget* dopoClos);
    void costruisciIngresso(QBoxLayout* colonna);
    void costruisciElenchi(QBoxLayout* colonna);
    void costruisciAiuto(QBoxLayout* colonna, MisureAiuto misure, const bool& attivo);
    // The category row pctCategorie and the specialty row pctSpecialita (their buttons come at
    // load), and the partial strip pctPunPar with its labels lbPunPar(0..12) watched by the
    // form; the screen places the labels in the strip's row, which is returned.
    void costruisciRighe();
    QHBoxLayout* costruisciParziali();
    // The clock buttons ask, then start or end the competition and redraw the caption.
    void collegaOrologio(OrologioGara& orologio);
    // The automatic comma in the score box while chkVirgola is ticked.
    void collegaVirgola(bool& sospesi);
    void aggiornaTitolo(bool timer);

    // The competition's header labels.
    void mostraIntestazioneGara();
    // After the state's load: a refusal is shown and the screen closes (false); otherwise the
    // query runners get the shared connection.
    bool apriDati(bool caricati, const QString& errore);
    // The score list's columns, in table order.
    struct ColonnaElenco {
        const char* caption;
        int larghezza;
        bool visibile;
        Allineamento allineamento;
    };
    void impostaColonne(const QStringList& campi, const QList<ColonnaElenco>& colonne);
    // The saved entry in the last entry labels lbUltimo(0..4).
    void mostraUltimo(const QString& nome, const QString& punti, const QString& specialita, const QString& societa);
    // A key in the score box: Enter confirms (conferma); the rest through the box's key rule.
    // True when the key is used up.
    bool tastoPunteggio(QKeyEvent* e, bool& sospesi, const std::function<void()>& conferma);
    // "P" on a score above zero: the question, and on Yes the box set to "0" (true).
    bool chiediPulizia(bool& sospesi);
    // "?=NO" / "?=SI": the bar switched, and the choice stored unless the load applies it.
    void cambiaAiuto(bool& attivo, bool inCaricamento);
    // The unload: the clock stopped, what the screen keeps written (the picture variant, the
    // automatic comma, the widths of its grid in its own section), the query runners closed.
    void chiudiSchermo(const QString& form, bool immagineRovesciata);

    QWidget* form_ = nullptr;
    OrologioGara* orologio_ = nullptr;
    QLabel* lbTot_ = nullptr;
    QLabel* lbPunti_ = nullptr;
    QLabel* lbFatti_ = nullptr;
    QPushButton* cmdTime_[2] = {};
    QPushButton* Command1_[4] = {};
    QPushButton* cmdExcel_ = nullptr;
    QPushButton* cmdClassif_[3] = {};
    QLabel* Image1_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QLabel* imgSpec_ = nullptr;
    QLabel* lbCateg_ = nullptr;
    QLabel* lbTratt_ = nullptr;
    QLabel* lbSpec_ = nullptr;
    QLabel* lbAnno_ = nullptr;
    QLabel* lbProgramma_ = nullptr;
    QLabel* lbProgr_ = nullptr;
    QLabel* lbData_ = nullptr;
    QComboBox* cbSocieta_ = nullptr;
    QPushButton* cmdNoSoc_ = nullptr;
    QCheckBox* chkF12_ = nullptr;
    QCheckBox* chkF11_ = nullptr;
    QCheckBox* chkVirgola_ = nullptr;
    QCheckBox* chkNoClose_ = nullptr;
    QLabel* lbHome_ = nullptr;
    QLabel* lbUltimo_[7] = {};
    QLabel* lbClos_[3] = {};
    QLineEdit* Txt_[3] = {};
    QWidget* pctDatiAtl_ = nullptr;
    QLineEdit* txDato_[4] = {};
    QLabel* lbTessera_ = nullptr;
    QLabel* lbClSoc_ = nullptr;
    QLabel* lbClSpe_ = nullptr;
    Griglia* FlxGrid1_ = nullptr;
    GrigliaDati* DataGrid1_ = nullptr;
    QWidget* pctStory_ = nullptr;
    QPushButton* Command2_ = nullptr;
    GrigliaDati* DataGridStory_ = nullptr;
    BarraAiuto* pctHelp_ = nullptr;
    QPushButton* cmdStory_ = nullptr;
    QTimer* Timer1_ = nullptr;
    EsecutoreQuery* AdodcR_ = nullptr;
    EsecutoreQuery* AdodcSt_ = nullptr;
    QWidget* pctCateg_ = nullptr;
    QWidget* pctSpecRow_ = nullptr;
    QWidget* pctPunPar_ = nullptr;
    QLabel* lbPunPar_[13] = {};
    bool inCaricamento_ = false;
    bool primaAttivazione_ = true;
    bool chiudibile_ = false;
    qint32 larghezzaMinima_ = 0;
    qint32 altezzaMinima_ = 4800;
};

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
