#pragma once
// The state of the individual score screen, with no widget: one object for the run
// (ProprietaModulo<StatoPunteggiGara>), so that what the screen does not reset at load keeps
// its value from one opening to the next. It holds the specialty and category buttons with
// their states, the list query with its filters and order, the counts and expected rows, the
// completion bars, the help-bar pairs and layout, and the competition clock. The form fills
// its controls from it; the team screen reuses the help bar, totals and clock.
#include "foundations/Database.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/Totali.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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

// The settings of the score screens (the team screen reads and writes the same [GARA] and [HELP]
// keys); the clock keys are followed by the competition code.
namespace ChiaviPunteggi {
inline const QString SezioneGara = QStringLiteral("GARA");
inline const QString SezioneAiuto = QStringLiteral("HELP");
inline const QString Attivo = QStringLiteral("Attivo");          // "0" help bar on, "1" off
inline const QString Reverse = QStringLiteral("REVERSE");        // picture variant, "-1" or "0"
inline const QString Virgola = QStringLiteral("VIRGOLA");        // automatic comma, "1" or "0"
inline const QString Griglia = QStringLiteral("FLXGRID1");       // totals grid widths, in the screen's section
inline const QString InizioGiorno = QStringLiteral("INIZIODAY");
inline const QString InizioOra = QStringLiteral("INIZIOORA");
inline const QString FineGiorno = QStringLiteral("FINEDAY");
inline const QString FineOra = QStringLiteral("FINEORA");
} // namespace ChiaviPunteggi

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

class StatoPunteggiGara {
public:
    // ---- Load ----
    // Reads the specialties (by code) and the categories of the registered athletes (by name)
    // of the active competition, the expected rows, the field names and the athletes count.
    // A programme beyond the screen's design gives false with the message in errore.
    bool Carica(QString* errore);
    // Distinct cards of the competition in the work table.
    void ContaAtleti();
    // The button of the specialty and category named on the main window (by name: the main
    // window orders its buttons differently), 0 for none.
    int IndiceSpecialitaPerNome(const QString& nome) const;
    // The number the main window gives specialty button i (it orders them by name, then code),
    // so that the process-wide index keeps naming the same specialty there; 0 for 0.
    int IndiceSpecialitaPrincipale(int i) const;
    int IndiceCategoriaPerNome(const QString& nome) const;

    // ---- Category buttons ----
    // Enables the button whose name equals the text (case aside), disables every other.
    void ImpostaCategorieAttive(const QString& nome);
    // Left click: a disabled button selects nothing (false); otherwise it becomes the selected one.
    bool PremiCategoria(int i);
    // Right button: enabled or selected become disabled, disabled becomes enabled.
    void CambiaAbilitazione(int i);
    // "&Blocca" is shown while at least one category is enabled.
    bool BloccaVisibile() const;
    // The captions of the enabled buttons, "" for a disabled one (entries 1..NumeroCategorie at 0..).
    QStringList CategorieAttive() const;
    // The category clause of the list (bound values) and the heading label text.
    QueryElenco FiltroCategorie(QString* etichetta) const;

    // ---- Specialty buttons ----
    // Selects button i (0: none). A disabled button only records its number (false).
    bool PremiSpecialita(int i);
    // The "P" specialty is not available while the selected category has no parallel bars.
    void AggiornaParallele();

    // ---- List ----
    QueryElenco QueryLista() const;
    QueryElenco QueryFatti() const;
    // A header click: false when it repeats the sort last applied.
    bool Ordina(int colonna, int verso);
    QString NomeCampoOrdine() const;

    // ---- Views around the list ----
    // The clubs of the competition's rows (of the chosen category, when there is one), by name.
    QStringList SocietaGara() const;
    // The rows of a category done (scored or absent).
    int FattiCategoria(const QString& codiceCategoria) const;
    // The rows of the list done, with the list's filters.
    int ContaFatti() const;
    // The running totals of a category, by name, and the counts they were computed with.
    QList<TotaleGriglia> TotaliCategoria(const QString& codiceCategoria, Conteggi* conteggi = nullptr) const;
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
    static int RigheAtteseDa(int righe, int numeroSpecialita, bool senzaParallele);
    static BarraCategoria Barra(int fatti, int larghezzaPulsante, int righeAttese);

    // ---- Competition clock ----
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

    // ---- State (names of the screen) ----
    QList<PulsanteSpecialita> Specialita;   // button i is entry i - 1
    QList<PulsanteCategoria> Categorie;
    int NumeroSpecialita() const { return int(Specialita.size()); }
    int NumeroCategorie() const { return int(Categorie.size()); }
    QStringList NomiCampi;
    int IndiceCategoria = 0;       // the selected category button, 0 none
    int IndiceSpecialita = 0;      // the selected specialty button, 0 none
    QString CategoriaScelta;
    QString SpecialitaScelta;
    bool SenzaParallele = false;
    QString TestoNome;
    bool F11 = false;              // search anywhere in the name
    bool F12 = false;              // list scored rows too
    bool Virgola = false;
    bool NascondiChiusi = false;
    QString Societa;               // club filter, "" none
    int ColonnaOrdine = 3;
    int VersoOrdine = 1;
    int ColonnaOrdineUsata = 0;
    int VersoOrdineUsato = 0;
    int RigheElenco = 0;
    int NumeroAtleti = 0;
    QString CodCategoriaCorrente;
    QString CodSpecialitaCorrente;
    QString TesseraCorrente;
    QString NomeCorrente;
    bool CsvDaSalvare = false;
    bool AiutoAttivo = true;
    bool ImmagineRv = false;
    bool OrologioAttivo = false;
    QString GiornoGara;
    QString OraInizio;
    QString OraFine;
};

// ---- Help bar ----
// The pairs a control shows (by its object name; "" pairs clear the bar). Dynamic texts
// take the extra value: the specialty for FlxGrid1, the code or label text for the others;
// cmdCategN takes its state.
QList<CoppiaAiuto> CoppieAiuto(const QString& controllo, const QString& extra = QString(),
                               StatoCategoria statoCategoria = StatoCategoria::Abilitata);
// The left edges of the pairs laid out on a bar of the given width: key and description
// widths in, one (key left, description left) pair out. The free width is shared by equal
// gaps between the pairs shown (1000 twips with a single pair), never below 100.
QList<QPair<int, int>> DisposizioneAiuto(const QList<QPair<int, int>>& larghezze, int larghezzaBarra);

} // namespace brelta
