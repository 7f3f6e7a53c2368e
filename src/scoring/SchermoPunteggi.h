#pragma once
// The state of the score screens, with no widget. The pieces both screens keep, each screen
// its own copy: the selection (the specialty and category buttons with their states, the club
// filter), the competition clock, the pending backup file and the help-bar pairs and layout.
// Beside them the individual screen's own state, one object for the run
// (ProprietaModulo<StatoPunteggiGara>), so that what the screen does not reset at load keeps
// its value from one opening to the next: the list query with its filters and order, the
// counts and expected rows, the completion bars, the strip and the running totals.
#include "foundations/Database.h"
#include "scoring/BackupPunteggi.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/Totali.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace brelta {

// What the screen is designed for: one button a specialty (F5 to F13), one a category, six
// pairs in the partial-scores strip.
inline constexpr int MaxSpecialitaSchermo = 9;
inline constexpr int MaxCategorieSchermo = 20;
inline constexpr int CoppieStriscia = 6;

// Colours of the buttons (0xBBGGRR).
inline constexpr qint32 ColorePulsanteAttivo = 0xE5F5E5;
inline constexpr qint32 ColorePulsanteScelto = 0x88D5FF;
inline constexpr qint32 ColoreCategoriaDisattiva = 0xF5FAFA;
inline constexpr qint32 ColoreSpecialitaNonDisponibile = 0xE0E0E0;

enum class StatoCategoria { Disabilitata, Abilitata, Selezionata };
enum class StatoSpecialita { Disponibile, Selezionata, NonDisponibile };

struct PulsanteCategoria {
    QString descrizione;                  // CatDescrizione as stored
    QString codice;                       // CatCodice
    QString giovaneVecchio = QStringLiteral("G");
    bool senzaParallele = false;          // CatNoParallele set
    int righeAttese = 0;
    StatoCategoria stato = StatoCategoria::Disabilitata;
    // The caption: first letter as it is, the rest upper case when enabled, lower case when not.
    QString didascalia() const;
    qint32 colore() const;
    bool grassetto() const { return stato != StatoCategoria::Disabilitata; }
};

struct PulsanteSpecialita {
    QString descrizione;                  // SpeDescrizione
    QString codice;                       // SpeCodice
    qint32 coloreSpecialita = 0;          // SpeColore
    bool obbligatoria = false;
    StatoSpecialita stato = StatoSpecialita::Disponibile;
    qint32 colore() const;
    bool abilitato() const { return stato != StatoSpecialita::NonDisponibile; }
    bool tastoVisibile() const { return stato == StatoSpecialita::Disponibile; }
};

// A query with its bound values.
struct QueryElenco {
    QString sql;
    QVariantList valori;
};

// One help-bar pair.
struct CoppiaAiuto {
    QString tasto;
    QString descrizione;
    bool operator==(const CoppiaAiuto& o) const { return tasto == o.tasto && descrizione == o.descrizione; }
};

// The completion bar under a category button.
struct BarraCategoria {
    bool visibile = false;
    int larghezza = 0;
    qint32 colore = 0xC0;
};

// The partial-scores strip of one athlete: the pairs by specialty code (six at most), the
// total with its done count and colour, the club.
struct CoppiaStriscia {
    QString codice;
    QString testo;             // the score, the absence mark in lower case, or ""
    qint32 coloreCodice = 0;   // the specialty's colour, the window's when there is no score
};
struct StrisciaAtleta {
    QList<CoppiaStriscia> coppie;
    QString totale;
    int fatti = 0;
    qint32 colore = 0;
    QString societa;
};

// One athlete of the running totals of a category, with the total that counts.
struct TotaleGriglia {
    RigaTotali riga;
    TotaleAtleta totale;
    ClasseFatti classe = ClasseFatti::Iniziale;
};

// ---- The selection of a score screen ----
// The specialty buttons (F5 onward), the category buttons with their three states and the club
// filter. The main window hands the screen its choice by name; the screen presses its own
// button of that name and writes the main window's numbering back.
class SelezionePunteggi {
public:
    // Reads the specialties of the competition's programme (by code) and the categories of the
    // athletes registered for it (by name, then code), with the rows each category expects.
    // More buttons than the screen holds gives false with the message in errore, and no button.
    bool CaricaPulsanti(QString* errore);
    // The button of the specialty or category of that name (IndicePerNome), 0 for none.
    int IndiceSpecialitaPerNome(const QString& nome) const;
    int IndiceCategoriaPerNome(const QString& nome) const;
    // The number the main window gives specialty button i (it orders them by name, then code),
    // so that the process-wide index keeps naming the same specialty there; 0 for 0.
    int IndiceSpecialitaPrincipale(int i) const;

    // ---- Category buttons ----
    // Enables the button whose name equals the text (case aside), disables every other.
    void ImpostaCategorieAttive(const QString& nome);
    // Left click: a disabled button selects nothing (false); otherwise it becomes the selected
    // one and the club filter is emptied.
    bool PremiCategoria(int i);
    // Right button: enabled or selected become disabled, disabled becomes enabled.
    void CambiaAbilitazione(int i);
    // "&Blocca" is shown while at least one category is enabled.
    bool BloccaVisibile() const;
    // The captions of the enabled buttons, "" for a disabled one (entries 1..NumeroCategorie at 0..).
    QStringList CategorieAttive() const;

    // ---- Specialty buttons ----
    // Selects button i (0: none). A disabled button only records its number (false).
    bool PremiSpecialita(int i);
    // The "P" specialty is not available while the selected category has no parallel bars.
    void AggiornaParallele();

    // The rows a category expects: one specialty fewer without parallel bars.
    static int RigheAtteseDa(int righe, int numeroSpecialita, bool senzaParallele);

    QList<PulsanteSpecialita> Specialita;   // button i is entry i - 1
    QList<PulsanteCategoria> Categorie;
    int NumeroSpecialita() const { return int(Specialita.size()); }
    int NumeroCategorie() const { return int(Categorie.size()); }
    int IndiceCategoria = 0;       // the selected category button, 0 none
    int IndiceSpecialita = 0;      // the selected specialty button, 0 none
    QString CategoriaScelta;
    QString SpecialitaScelta;
    bool SenzaParallele = false;
    QString CodCategoriaCorrente;
    QString CodSpecialitaCorrente;
    QString Societa;               // club filter, "" none
};

// ---- The competition clock ----
// The start and end of the competition, kept in the settings by competition code, and the
// window captions that show them.
class OrologioGara {
public:
    // At load: today becomes the competition day; a stored start of another day (or none)
    // starts the clock now and writes the keys.
    void ApriOrologio();
    void ImpostaInizioGara();
    void ImpostaFineGara();
    QString TitoloInizio() const;     // after a start or an end
    QString TitoloTimer() const;      // every minute
    static QString ChiaveInizioGiorno(qint32 gara);
    static QString ChiaveInizioOra(qint32 gara);
    static QString ChiaveFineGiorno(qint32 gara);
    static QString ChiaveFineOra(qint32 gara);

    bool OrologioAttivo = false;
    QString GiornoGara;
    QString OraInizio;
    QString OraFine;
};

// ---- The pending backup file ----
// A save marks the backup file as due; the commands write it, and leaving asks about it.
class DecisioneBackup {
public:
    // Writes the backup file; the backup stays due only when the write failed.
    EsitoBackup SalvaCsv();
    // Copies the scores to the programme-and-season table, then writes the backup; nothing
    // when the copy failed.
    std::optional<EsitoBackup> CopiaESalvaCsv();
    // "&USCITA": with a backup due, asks whether to write it (Yes, No, Cancel). True when the
    // screen may close: not on Cancel, nor when the backup asked for failed (it stays due).
    bool UscitaConsentita();
    // "&RIPRISTINA": after its question (No by default) the work table is rebuilt from the
    // registrations and the stored scores, both ranking flags are raised and no backup is due.
    // nullopt when answered No; otherwise whether it was rebuilt.
    std::optional<bool> RipristinaPunteggi();

    bool CsvDaSalvare = false;
};

class StatoPunteggiGara : public SelezionePunteggi, public OrologioGara, public DecisioneBackup {
public:
    // ---- Load ----
    // The buttons (CaricaPulsanti), the field names and the athletes count of the active
    // competition, the list reset. False, with the message in errore, as CaricaPulsanti.
    bool Carica(QString* errore);
    // Distinct cards of the competition in the work table. Right after a list refresh that
    // could not read the database (LetturaFallita) it reads nothing: the screen's reactivation
    // when the box of that failure closes does not wait for the busy database a second time.
    void ContaAtleti();

    // The category clause of the list (bound values) and the heading label text. soloFiltro
    // writes the column as "+WpnCategoria": a filter on rows found by another index (one
    // athlete's, by his card), never a way into the list's wider index.
    QueryElenco FiltroCategorie(QString* etichetta, bool soloFiltro = false) const;

    // ---- List ----
    // The list's query; with a card, only that athlete's rows of the list.
    QueryElenco QueryLista(const QString& tessera = QString()) const;
    QueryElenco QueryFatti() const;
    // A header click: false when it repeats the sort last applied.
    bool Ordina(int colonna, int verso);
    QString NomeCampoOrdine() const;

    // ---- Views around the list ----
    // The clubs of the competition's rows (of the chosen category, when there is one), by name.
    QStringList SocietaGara() const;
    // The rows of a category done (scored or absent).
    int FattiCategoria(const QString& codiceCategoria) const;
    // The rows of the list done, with the list's filters. A failure (the database busy past its
    // timeout, locked by another program) is shown in one box and marks the refresh as failed:
    // the list is then not read in that refresh.
    int ContaFatti() const;
    bool LetturaFallita() const { return letturaFallita_; }
    // The running totals of a category, by name, and the counts they were computed with.
    QList<TotaleGriglia> TotaliCategoria(const QString& codiceCategoria, Conteggi* conteggi = nullptr) const;
    // The same for one athlete's rows; nullopt, with nothing shown, when the read failed.
    std::optional<QList<TotaleGriglia>> TotaliAtleta(const QString& codiceCategoria, const QString& tessera,
                                                     Conteggi* conteggi) const;
    // Where a running-totals row stands in its category's order (by name, then card): the
    // rows of the category before it and all of them. nullopt when that order cannot place it
    // alone (no name, another row with its name and card) or the read failed.
    struct PostoTotali {
        int prima = 0;
        int tutte = 0;
    };
    static std::optional<PostoTotali> PostoNeiTotali(const RigaTotali& riga);
    // The strip of the athlete with that card.
    StrisciaAtleta Striscia(const QString& tessera) const;
    // The history panel's query, sorted by a column of the work table (the time otherwise).
    QueryElenco QueryStoria(const QString& colonna, int verso) const;
    // The log rows numbered after dopo up to fino, under the same filter, newest first: what
    // a confirmation adds at the top of the history in its own order.
    QueryElenco QueryStoriaDopo(qint64 dopo, qint64 fino) const;
    // Removes an athlete's row from the running totals; false when the database refused.
    static bool EliminaRigaTotali(const QString& tessera, const QString& codiceCategoria);

    // ---- Counts and bars ----
    Conteggi ConteggiCorrenti() const;
    static BarraCategoria Barra(int fatti, int larghezzaPulsante, int righeAttese);

    // ---- State (names of the screen) ----
    QStringList NomiCampi;
    QString TestoNome;
    bool F11 = false;              // search anywhere in the name
    bool F12 = false;              // list scored rows too
    bool Virgola = false;
    bool NascondiChiusi = false;
    int ColonnaOrdine = 3;
    int VersoOrdine = 1;
    int ColonnaOrdineUsata = 0;
    int VersoOrdineUsato = 0;
    int RigheElenco = 0;
    int NumeroAtleti = 0;
    QString TesseraCorrente;
    QString NomeCorrente;
    bool AiutoAttivo = true;
    bool ImmagineRv = false;

private:
    mutable bool letturaFallita_ = false;   // the last ContaFatti could not read
    // The running totals of a category (only the athlete's, with a card), errors left in e.
    QList<TotaleGriglia> totali(const QString& codiceCategoria, const QString& tessera, Conteggi* conteggi,
                                ErroriPasso& e) const;
};

// The history panel's query of the active competition (of one club when given), sorted by a
// column of the work table (the time otherwise), newest first within it; both score screens.
QueryElenco QueryStoriaPunteggi(const QStringList& nomiCampi, const QString& societa, const QString& colonna, int verso);

// ---- Help bar ----
// The pairs a control shows (by its object name; "" pairs clear the bar). Dynamic texts
// take the extra value: the specialty for FlxGrid1, the code or label text for the others;
// cmdCategN takes its state.
QList<CoppiaAiuto> CoppieAiuto(const QString& controllo, const QString& extra = QString(),
                               StatoCategoria statoCategoria = StatoCategoria::Abilitata);
// The two measures of a help bar, in twips: what the bar's width loses before the gaps are
// shared (the history button at its left) and where the first gap starts.
struct MisureAiuto {
    int riduzione;
    int inizio;
};
inline constexpr MisureAiuto MisureAiutoGara{1500, 1500};
inline constexpr MisureAiuto MisureAiutoTeam{1200, 1000};
// The left edges of the pairs laid out on a bar of the given width: key and description
// widths in, one (key left, description left) pair out. The free width is shared by equal
// gaps between the pairs shown (1000 twips with a single pair), never below 100.
QList<QPair<int, int>> DisposizioneAiuto(const QList<QPair<int, int>>& larghezze, int larghezzaBarra,
                                         MisureAiuto misure = MisureAiutoGara);

} // namespace brelta
