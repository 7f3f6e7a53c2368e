#pragma once
// The description of a master-table editor: everything that differs from one list-and-edit
// window to the next, as data. The headless controller (ControlloreEditor.h) runs the modes,
// searches, key lookups, checks, store and delete from it; the dialog (moduli/FinestraEditor.h)
// draws it. An editor is mostly one function that fills a DescrizioneEditor.
//
// Terms:
// - Fields are bound BY NAME: `campi` lists the fields the editor knows, in the order of the
//   list's columns; the table may hold more (never touched) or hold them in another order.
// - Boxes: Txt(1)..Txt(caselle) are bound to campi[0]..campi[caselle-1]; the fields after
//   them have no box and are carried by the controller (a colour label, a combo, a hidden
//   value), set by the editor's own controls through ControlloreEditor::impostaValore.
// - Every index called "casella" is 1-based (box Txt(i)); every "colonna" is 0-based (field
//   campi[colonna], list column colonna). Box i is column i - 1.
// - Colours are 0x00BBGGRR whole numbers, as the tables store them.
#include "foundations/GrigliaCelle.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace brelta {

class ControlloreEditor;

// How a field's value goes to the database: text (trimmed; a blank box is the empty text) or
// a whole number (read through NumeroDa; blank and non-numeric give 0).
enum class TipoValore { Testo, Intero };

// The typing filter of a box: none, digits, decimal number, date.
enum class TipoCampo : quint8 { Libero = 0, Cifre = 1, Decimali = 2, Data = 3 };

struct CampoTabella {
    QString nome;                          // the table's field
    TipoValore valore = TipoValore::Testo;

    // The box (only for the first `caselle` fields).
    QString etichetta;                     // caption beside the box ("" none)
    int larghezzaMassima = 0;              // characters the box takes; 0 no limit
    TipoCampo tipo = TipoCampo::Libero;
    bool maiuscolo = false;                // typed letters become capitals
    bool visibile = true;                  // hidden boxes still carry their value
    bool abilitato = true;
    int larghezzaCasella = 0;              // twips; 0 from larghezzaMassima
    int riga = 0, colonna = 0;             // place in the edit panel (line, position on the line)
    int posizioneAiuto = 0;                // left edge of the help line for this box (twips), 0 = the box's

    // The list column.
    QString intestazione;
    int larghezzaColonna = 0;              // twips; 0 hides the column
    Allineamento allineamento = Allineamento::Generale;
    // The cell text of a stored value; empty: a text field through TestoCampo (blank shows " "),
    // a number through NumeroDa (missing shows 0).
    std::function<QString(const QVariant&)> testoElenco;

    bool scritto = true;                   // false: never written (numbered by the database)
    bool spazioSeVuoto = false;            // a blank text is stored as one blank (" ")
    bool ricercabile = true;               // with RicercaElenco::SuTutteLeCaselle: the box filters
    bool colore = false;                   // the row's colour, painted on the columns of colonneColorate
    int posizioneElenco = -1;              // the list column that shows the field; -1: its own index
};

// A list column that is no field of the table (the members of a category's group): its text
// is computed from listed row r.
struct ColonnaAggiunta {
    QString intestazione;
    int larghezza = 0;                     // twips
    Allineamento allineamento = Allineamento::Generale;
    std::function<QString(const ControlloreEditor&, int riga)> testo;
    qint32 sfondo = -1;                    // the cells' background (0xBBGGRR), -1 the list's own
};

// How a row is identified.
enum class RegolaChiave {
    CodiceDigitato,        // the key boxes hold a typed code (specialties, categories, programmes)
    NumeroDelDatabase,     // a number the database gives on insert, never typed (clubs)
    CampoIdentificativo,   // another field names the row (judges: the name); the database's
                           // number, when the description names its box, tells equal names apart
};

// Which boxes filter the list in list mode.
enum class RicercaElenco {
    SullaColonnaOrdine,    // the text last typed, as a prefix of the sort column's field
    SuTutteLeCaselle,      // every filled box (ricercabile), all conditions together
};

// A check of one box: run when the box is left (outside suspended checks) and by "&CONFERMA".
struct ControlloCasella {
    int casella = 0;                                   // the box, also the number of "ERRORE N. "
    std::function<bool(const ControlloreEditor&)> fallisce;
    std::function<QString(const ControlloreEditor&)> messaggio;  // shown with the error icon
    bool soloInModifica = false;                       // only in change and insert mode
};

struct DescrizioneEditor {
    QString nomeForm;             // the form's name: object name, settings section, grid name
    QString tabella;
    QString descrizioneDato;      // completes "Confermi la cancellazione de" ... ("lla SPECIALITA'")
    QString titolo;               // the caption
    int larghezzaMinima = 0;      // twips
    int altezzaMinima = 0;

    QList<CampoTabella> campi;    // the fields, in list-column order (see posizioneElenco)
    int caselle = 0;              // N: boxes Txt(1)..Txt(N)
    QList<ColonnaAggiunta> aggiunte;   // list columns after the fields' (never sorted on)
    QList<int> colonneColorate{1};     // list columns painted with the row's colour field

    RegolaChiave regola = RegolaChiave::CodiceDigitato;
    // The boxes whose values together identify a row (all compared equal; a multi-part key
    // lists several). A text compares trimmed and without regard to case, a number by value.
    QList<int> chiave{1};
    // The box holding the database's own number of the loaded row (0: none). With it a store
    // or delete among several rows of one key reaches only the row that was loaded.
    int casellaCodice = 0;
    // The code-character rule on the first key box: only "0"-"9" and "A"-"Z" may be typed.
    bool caratteriChiave = true;

    RicercaElenco ricerca = RicercaElenco::SullaColonnaOrdine;
    int colonnaOrdine = 1;        // the sort column at load
    bool crescente = true;
    int ordineSecondario = -1;    // a field that orders rows of equal sort value (-1: none)

    // Box checks (see ControlliPredefiniti for the pattern's two).
    QList<ControlloCasella> controlli;
    // A check of "&CONFERMA" alone: a non-empty message refuses the store (OK, no icon).
    std::function<QString(const ControlloreEditor&)> controlloConferma;

    // Focus walk along the boxes (Up, Down, Enter) and the box that takes the focus when a
    // row is loaded or an insert begins.
    int primaCasella = 1;
    int ultimaCasella = 0;        // 0: caselle
    int casellaDopoChiave = 2;
    // The box whose leaving in list mode looks the row up (0: none).
    int casellaRicercaChiave = 1;

    // Store hook, run first by the store (before the row is looked up): values that the store
    // derives from others (team sizes emptied when not a team programme).
    std::function<void(ControlloreEditor&)> primaDiScrivere;
    // Store hook, run inside the store's transaction after the row is written (link rows of a
    // programme, members of a group). Gives false with the error to undo the whole store.
    std::function<bool(ControlloreEditor&, QString& errore)> scriviCollegati;
    // Delete hook, inside the delete's transaction after the row is gone.
    std::function<bool(ControlloreEditor&, QString& errore)> eliminaCollegati;
    // Whether a store may add a row (false: change-only editors, whose store writes only the
    // row that was loaded).
    bool consentiInserimento = true;
    // A quick insert: one new row per opening, no list, no search, no change or delete; the
    // window has only "&CONFERMA" (Command1(1)) and "&USCITA" (Command1(0)) and closes after
    // a store, successful or not.
    bool soloInserimento = false;

    int ultima() const { return ultimaCasella > 0 ? ultimaCasella : caselle; }
    // What each list column shows, in column order: a field's index (0..campi-1), or
    // campi.size() + k for the added column k.
    QList<int> ordineColonne() const;
    // The column of a field by name (case aside), -1 when not described.
    int colonnaDi(const QString& nome) const;
};

// The pattern's checks: box 1 blank while box 2 holds text ("Indicare il CODICE de" ...),
// box 2 blank while box 1 holds text ("Indicare la DESCRIZIONE de" ...).
QList<ControlloCasella> ControlliPredefiniti(const DescrizioneEditor& d);

// The text of a field for the list: format "0000" of a whole number (at least four digits).
QString TestoCodiceQuattroCifre(const QVariant& valore);

} // namespace brelta
