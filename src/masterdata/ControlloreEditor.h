#pragma once
// The headless controller of a master-table editor: it holds the values of the boxes, the
// mode, the sort and the searches, the listed rows, and runs the list query, the key lookup,
// the checks, the store and the delete on the shared connection. No widget: the dialog
// (moduli/FinestraEditor.h) mirrors this state on screen, and tests drive it directly.
//
// Every value reaches SQL through a bound parameter, search patterns included ("*" is the
// wildcard for any run of characters; a typed "%" or "_" is taken literally). Field and table
// names come from the description only and go into the SQL quoted.
//
// Messages (field checks, the delete question, database errors) go through the message seam
// (Messaggi.h), so the same controller serves the dialog and the tests.
//
// Usage, as the dialog does it:
//   ControlloreEditor c(DescrizioneSpecialita());
//   c.apri();                          // field check, total, list mode, list loaded
//   c.digitato(2, "CO*A");             // list mode: sorts on field 1, lists the matches
//   c.impostaValore(1, "AB1"); c.cercaChiave();   // change or insert mode
//   c.impostaValore(2, "NUOVA"); if (c.controllaTutti() == 0 && c.memorizza()) c.pulisci();
#include "foundations/Database.h"
#include "masterdata/DescrizioneEditor.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace brelta {

class ControlloreEditor {
public:
    // The modes. Editors may use further numbers of their own (from ModoProprio on).
    enum Modo : int { Elenco = 0, Variazione = 1, Inserimento = 2, ModoProprio = 3 };

    // An exact or prefix condition on a field, kept under a name until removed; several
    // filters apply together with the searches.
    enum class Confronto { Uguale, Diverso, IniziaCon, Maggiore, MaggioreOUguale, MinoreOUguale };
    struct Filtro {
        QString campo;
        Confronto confronto = Confronto::Uguale;
        QVariant valore;          // IniziaCon: the text, "*" a wildcard; others bound as given
    };

    explicit ControlloreEditor(DescrizioneEditor descrizione);

    const DescrizioneEditor& descrizione() const { return d_; }
    DescrizioneEditor& descrizione() { return d_; }

    // Checks that every described field is in the table, counts the table and enters list mode
    // (pulisci). False when the table cannot be read or lacks a field (the list stays empty).
    // With elenca false the list is not queried (the dialog lists it at once itself).
    bool apri(bool elenca = true);
    // Back to list mode: values, searches and the mode cleared; the list reloaded; the table
    // recounted. Filters stay (their owner removes them).
    void pulisci();
    // The first half of pulisci: list mode, values and search cleared, no query (the dialog
    // resets its own controls, then runs caricaElenco and contaRecord).
    void preparaElenco();

    int modo() const { return modo_; }
    void impostaModo(int modo) { modo_ = modo; }

    // ---- Values: box i (1..N) and, beyond N, the fields without box (i = column + 1) ----
    QString valore(int casella) const;
    void impostaValore(int casella, const QString& testo);
    QString valoreCampo(const QString& nome) const;
    void impostaValoreCampo(const QString& nome, const QString& testo);
    // Clears the values of boxes da..a (a 0: every value).
    void svuotaValori(int da = 1, int a = 0);
    static bool vuoto(const QString& testo) { return testo.trimmed().isEmpty(); }

    // ---- Search and sort ----
    // A box changed in list mode: with SullaColonnaOrdine the box's field becomes the sort
    // column and its text the search; with SuTutteLeCaselle the box's value is set, its field
    // becomes the sort column and every filled box filters. Reloads the list. Outside list
    // mode it only sets the value.
    void digitato(int casella, const QString& testo);
    // The search text of the sort column (SullaColonnaOrdine), as typed ("*" kept).
    QString testoRicerca() const { return ricerca_; }
    void impostaRicerca(const QString& testo);
    // Forgets the search text without reloading the list.
    void svuotaRicerca() { ricerca_.clear(); }
    int colonnaOrdine() const { return colonnaOrdine_; }
    // Sets the sort column (no reload).
    void impostaColonnaOrdine(int colonna) { colonnaOrdine_ = colonna; }
    bool crescente() const { return crescente_; }
    // A caption click: column and direction; false (nothing reloaded) when both are the last
    // click's. Without ricarica only the state changes (the caller sorts the rows in memory).
    bool ordina(int colonna, bool crescente, bool ricarica = true);
    // Forgets the last caption click, so that the next one always sorts.
    void dimenticaClic() { ultimaColonnaClic_ = -1; ultimoVersoClic_ = -1; }
    // Sorts the listed rows in memory (stable) by a comparison of two row indexes.
    void ordinaRighe(const std::function<bool(int, int)>& prima);
    // Empties the list without a query.
    void svuotaElenco() { righe_.clear(); rowid_.clear(); }
    void impostaFiltro(const QString& nome, const Filtro& filtro);
    void rimuoviFiltro(const QString& nome);
    bool haFiltro(const QString& nome) const { return filtri_.contains(nome); }

    // Runs the list query (searches and filters, ORDER BY the sort column then the row's
    // place). False when it failed; the list is then empty.
    bool caricaElenco();
    int righeElencate() const { return righe_.size(); }
    int totaleRighe() const { return totale_; }
    // "3/12": rows listed, rows in the table.
    QString testoTotale() const;
    // Stored values of listed row r (0-based): index i is described field i (the row's number
    // and the values of the columns shown through an expression follow them).
    const QVariantList& riga(int r) const { return righe_.at(r); }
    // Cell text of listed row r as the list shows it: c a field's index, or campi.size() + k
    // for the added column k (see DescrizioneEditor::ordineColonne for the columns' order).
    QString testoCella(int r, int c) const;
    // The texts of column c for every listed row, as testoCella gives them (the field's
    // formatting is chosen once for the column).
    QStringList testiColonna(int c) const;
    // The row's colour field, 0 when the description has none or it is empty.
    qint32 coloreRiga(int r) const;
    // Counts the table; false when it cannot be read.
    bool contaRecord();

    // ---- Key lookup and loading ----
    // Rows whose key boxes equal the values (the database's row numbers, table order).
    QList<qint64> righeConChiave() const;
    // Looks the key up: one row -> change mode with its values; none or several -> insert
    // mode, the boxes other than the key emptied. Returns the rows found.
    int cercaChiave();
    // Loads listed row r for change (no query). False for a row out of range.
    bool caricaRiga(int r);
    // The database's row number of the row on show (0 in insert mode or list mode).
    qint64 rigaCaricata() const { return rigaCaricata_; }

    // ---- Checks ----
    // The first failing check of box i (the box number, that is the Esito), 0 when none.
    int controllaCampo(int casella) const;
    // The checks of every box in box order; the first failing box, 0 when none.
    int controllaTutti() const;
    // The failing check's box message "ERRORE N. " + esito, error icon, OK.
    void mostraErroreCampo(int esito) const;
    QString messaggioErrore(int esito) const;
    // The code-character rule: backspace, Enter, 16, 17, Esc, "0"-"9", "A"-"Z".
    static bool carattereChiaveAmmesso(int codice);
    static QString messaggioCarattereChiave();

    // ---- Store and delete ----
    // "&CONFERMA": the store check of the description, then insert or update decided from the
    // table now (the key found: updated; absent: inserted), all in one transaction with the
    // editor's link rows. A failure shows "ERRORE" LF number " - " description and changes
    // nothing; true when stored. The caller then returns to list mode (pulisci).
    bool memorizza();
    // The database's number of the row added by the last store (0 when it updated).
    qint64 ultimoInserito() const { return ultimoInserito_; }
    // "&ELIMINA": the question (No the default); on Yes deletes the one row of the key. A
    // failure says so. True when a row was deleted (the caller returns to list mode).
    bool elimina();

    // The error of the last failed store or delete.
    const ErroreDb& ultimoErrore() const { return errore_; }

    // The SQL of the list as it would run now, with its values (tests and diagnostics).
    QString sqlElenco(QVariantList* valori = nullptr) const;

private:
    // How column c's cells read: a function of the listed row.
    std::function<QString(int)> formatoColonna(int c) const;
    QString condizioniElenco(QVariantList& valori) const;
    // A field in the list query: qualified by the table when the description joins others.
    QString campoElenco(const QString& nome) const;
    QString condizioneChiave(QVariantList& valori) const;
    QVariant valoreDaScrivere(int colonna) const;
    bool scriviRiga(qint64 rowid, QString& errore, qint32& numero);
    void mostraErroreDb(qint32 numero, const QString& descrizione) const;

    DescrizioneEditor d_;
    QString tabellaSql_;
    QStringList valori_;              // one per described field
    int modo_ = Elenco;
    QString ricerca_;
    int colonnaOrdine_ = 1;
    bool crescente_ = true;
    int ultimaColonnaClic_ = -1;
    int ultimoVersoClic_ = -1;
    QMap<QString, Filtro> filtri_;
    // Per listed row, as read: the described fields, the row's number, then the values of the
    // columns with espressioneElenco, in the order of the fields.
    QList<QVariantList> righe_;
    QList<qint64> rowid_;
    int totale_ = 0;
    qint64 rigaCaricata_ = 0;
    qint64 ultimoInserito_ = 0;
    ErroreDb errore_;
};

// The LIKE pattern of a prefix search: "%", "_" and "\" escaped, "*" turned into "%", "%" at
// the end (use with ESCAPE '\').
QString ModelloRicerca(const QString& testo);

} // namespace brelta
