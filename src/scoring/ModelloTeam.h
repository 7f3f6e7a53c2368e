#pragma once
// The state of the team score screen, with no widget: one object for the run
// (ProprietaModulo<StatoPunteggiTeam>). It holds the list query of one category, specialty,
// name and club with its sort and tie keys, the club list, the done count, the list's colour
// and where the focus goes, the entry's search and the checks of Enter, the automatic comma
// and the counts of the selected category. The form fills its controls from it.
#include "foundations/Database.h"
#include "scoring/Punteggio.h"
#include "scoring/SchermoPunteggi.h"
#include "scoring/Totali.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace brelta {

// Colours of the list and of the entry boxes (0xBBGGRR); -1 the window's own background.
inline constexpr qint32 ColoreElencoSenzaSelezione = 0xE0E0FF;   // category or specialty missing
inline constexpr qint32 ColoreElencoTuttiFatti = 0xDBCDBF;       // the inactive title bar
inline constexpr qint32 ColoreElencoUnaRiga = 0xFFE0E0;          // the search left one row
inline constexpr qint32 ColoreCasellaConFuoco = 0xFFEFE6;
inline constexpr qint32 ColoreCasellaSenzaFuoco = 0xF0FFFF;
inline constexpr qint32 ColoreOpzioneSpuntata = 0xC0E0FF;        // chkF11, chkF12, chkVirgola ticked

// The columns of a score row in table order.
namespace ColonneTeam {
inline constexpr int Categoria = 1;
inline constexpr int Specialita = 2;
inline constexpr int Nominativo = 3;
inline constexpr int Punteggio = 4;
inline constexpr int Assente = 5;
inline constexpr int Societa = 8;
inline constexpr int Team = 11;
} // namespace ColonneTeam

// What one run of the list query leaves for the screen.
struct EsitoElenco {
    bool eseguito = false;             // false: no field list, no query, the list stays hidden
    QString etichettaCategoria;        // lbCateg: the category, "TUTTE" for none
    QString etichettaSpecialita;       // lbSpec, "" for none
    QString trattino;                  // lbTratt: "-" with a specialty
    QString percorsoImmagine;          // the specialty's picture, "" when none or missing
    bool colonnaCategoria = true;      // the list's category column shown (no category chosen)
    bool colonnaSpecialita = true;     // the list's specialty column shown (no specialty chosen)
    int fatti = -1;                    // lbFatti: rows done under every filter but the name; -1 unchanged
    QString totale;                    // lbTot: rows "/" athletes
    bool elencoVisibile = false;       // the list has rows; when not, the entry boxes stay as they are
    qint32 colore = ColoreSfondoFinestra;
    bool spuntaF12 = false;            // every row done: "Anche con il Punteggio (F12)" ticked
    bool nomeVisibile = false;         // Txt(1) offered
    bool fuocoAlNome = false;          // the focus goes to the name box
    bool nascondiPunteggio = false;    // the score box hides (not while a typed name found its one row)
    bool letturaFallita = false;       // the database could not be read (shown in one box): a name
                                       // search leaves the list and the entry as they were
};

// The row that a name search found alone: what the entry's controls take.
struct RigaTrovata {
    QString data;          // txDato(0): "dd/mm/yyyy"
    QString tessera;       // txDato(1), lbTessera
    QString societa;       // txDato(2), lbClSoc
    QString codiceSpecialita;  // lbClSpe
    QString team;          // lbClTeam
    QString nominativo;    // Txt(1)
    QString punteggio;     // Txt(2): the row's score, "0" when it has none
};

// The outcome of a name search.
struct EsitoRicerca {
    EsitoElenco elenco;
    int righe = 0;                     // 0: beep, the last character selected; 1: the row below; more: data panel hidden
    std::optional<RigaTrovata> riga;   // exactly one row
};

// The checks of Enter in the score box, in order: the zero or limit questions, then the box
// rewritten "#0.00", then the step question on the rewritten text; every question Yes/No
// with No as default, the first No ending the entry with the focus back on the box.
struct ControlloInvio {
    bool valido = true;                       // false: the text is refused (message), nothing asked
    QList<DomandaPunteggio> domande;          // before the rewrite
    QString testo;                            // the box after the rewrite (unchanged when it does not read)
    std::optional<DomandaPunteggio> anomalo;  // the step question, after the rewrite
    TipoSalvataggio tipo = TipoSalvataggio::Punteggio;
    qint64 millesimi = 0;                     // what the save stores: the rewritten score
};

// What a box that takes the focus shows.
struct EsitoFuoco {
    qint32 colore = ColoreCasellaConFuoco;
    QList<CoppiaAiuto> aiuto;
    bool cursoreDopoPrima = false;    // the caret after the first character, nothing selected
    bool selezionaTutto = true;       // the whole text selected and kept as TestoPrimaModifica
};

// The team screen has its own copy of the selection, the clock and the backup decision that
// both score screens keep, and its own list, entry and counts.
class StatoPunteggiTeam : public SelezionePunteggi, public OrologioGara, public DecisioneBackup {
public:
    // ---- Load ----
    // The buttons (a programme beyond the screen's design gives false with the message in
    // errore), the field list of the work table, the athletes and the counts.
    bool Carica(QString* errore);
    // The field names of the work table in table order.
    void CaricaCampi();
    // Distinct cards of the competition in the work table. Right after a list refresh that
    // could not read the database it reads nothing: the screen's reactivation when the box of
    // that failure closes does not wait for the busy database again.
    void ContaAtleti();

    // ---- Buttons ----
    // A left click on category button i: the entry is cleared; a disabled button selects
    // nothing (nullopt: the name search runs again). Otherwise the category is selected, the
    // counts follow it and the club filter gets its new items, with no club selected; the
    // list query comes next.
    std::optional<QStringList> ScegliCategoria(int i);
    // A click on specialty button i: false when the button is disabled; otherwise the entry is
    // cleared and the list query comes next.
    bool ScegliSpecialita(int i);
    // "&Blocca": every category disabled; the selection and the list stay as they are.
    void Blocca();
    // The colour of a ticked or unticked option box.
    static qint32 ColoraOpzione(bool spuntata) { return spuntata ? ColoreOpzioneSpuntata : ColoreSfondoFinestra; }

    // ---- Clubs ----
    // The club filter's items: a blank first (every club), then the clubs with rows in the
    // competition (in the chosen category, when there is one), by name. The club filter is
    // cleared.
    QStringList CaricaSocieta();
    // The item SelezionaSocieta selects: the first exactly equal to the text (case counts), -1
    // for none.
    static int IndiceSocieta(const QStringList& voci, const QString& testo);

    // ---- List ----
    // The list of the filters in force, sorted; nullopt without a field list or sort field.
    std::optional<QueryElenco> QueryLista() const;
    // The count of the rows done under the category, specialty and club filters.
    QueryElenco QueryFatti() const;
    // A header click: left button (1) ascending, any other descending; false when it repeats
    // the last click.
    bool Ordina(int colonna, int pulsante);
    // Runs the done count and the list on the screen's query runner and says what to show.
    // The first of the two that cannot read the database (busy past its timeout, locked by
    // another program) is shown in one box and ends the refresh (letturaFallita): the list is
    // not read after a failed count, and the list's rows and counts stay as they were.
    EsitoElenco AggiornaElenco(EsecutoreQuery& elenco);
    // The name box changed: the search runs on the text as typed ("*" any characters).
    EsitoRicerca CambioNome(const QString& testo, EsecutoreQuery& elenco);
    // The entry emptied: no name filter.
    void PulisciInserimento();
    // A letter typed on a button or the list starts a search: the letter in upper case, or
    // nullopt when the key is no letter from A to Z. The search then finds scored rows too.
    std::optional<QChar> AvviaRicerca(QChar tasto);

    // ---- Entry boxes ----
    // casella 1 the name box, 2 the score box.
    EsitoFuoco EntraInCasella(int casella);
    // Whether the pointer follows the box: not when the name box gets the focus while the
    // pointer stands above the list's top edge.
    static bool SpostaCursoreSuCasella(int casella, int cursoreY, int bordoElencoY);
    // The box loses the focus: true when the entry is abandoned (the score box).
    bool EsceDaCasella(int casella);
    // Enter in the score box, on the programme's limits; every programme type gets the step
    // question.
    static ControlloInvio ControllaInvio(const QString& testo);
    // A key in the score box, and the automatic comma after a change (when chkVirgola is ticked).
    static RisultatoTasto TastoPunteggio(const CasellaTesto& casella, QChar tasto);
    std::optional<QString> VirgolaDopoCambio(const QString& testo) const;

    // ---- Counts ----
    // The counts of the selected category: after the load and each category click.
    void AggiornaConteggi();

    // ---- State (names of the screen) ----
    QStringList NomiCampi;
    int ColonnaOrdine = ColonneTeam::Nominativo;
    int DirezioneOrdine = 1;
    int ColonnaOrdinePrecedente = 0;
    int DirezioneOrdinePrecedente = 0;
    QString TestoRicerca;
    int RigheElenco = 0;
    int NumeroAtleti = 0;
    QString CategoriaPrimaRiga;
    QString SpecialitaPrimaRiga;
    bool SelezioneCompleta = false;
    bool InserimentoConsentito = false;
    QString PercorsoImmagine;
    bool ImmagineRovesciata = false;
    int CasellaAttiva = 0;
    bool EventiSospesi = false;
    bool RicercaDigitata = false;
    bool RicercaDaLettera = false;
    bool F11 = false;              // chkF11: the name anywhere
    bool F12 = false;              // chkF12: scored rows too
    bool Virgola = false;          // chkVirgola
    bool NascondiChiusi = false;   // chkNoClose
    QString TesseraCorrente;
    QString NomeCorrente;
    bool AiutoAttivo = true;
    int NumeroAttesi = 0;
    int NumeroMigliori = 0;
    int SogliaMancanti = 0;

private:
    bool letturaFallita_ = false;   // the last list refresh could not read the database
};

} // namespace brelta
