/*
 * Brings a data SQLite database up to the structure of a model database, and reads the updater's
 * command line. AggiornaStrutturaDatabase checks both files, opens the model read-only and the
 * data read-write, and runs Aggiornamento inside one immediate transaction. Missing tables are
 * created from the model's text, missing columns are appended or the table is rebuilt, then
 * missing indexes, views and triggers are added, each change written to a list. A small reader of
 * SQL text (blanks, comments, names, keywords) serves AnalizzaCreateTable and TestoIndiceSu. Every
 * failure is a thrown Guasto, which rolls the transaction back and becomes the error text of the
 * result.
 */
#include "shell/StrutturaDatabase.h"
#include "foundations/Tabelle.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QVariant>

#include <sqlite3.h>

namespace brelta {

namespace {

// ---------------------------------------------------------------------------------
// SQL text

// Skips blanks and comments.
void saltaSpazi(const QString& sql, qsizetype& pos)
{
    // Loops because blanks and comments may alternate. A line comment stops before its newline,
    // which the next pass skips as a blank, and an unclosed block comment runs to the end of the
    // text.
    for (;;) {
        while (pos < sql.size() && sql.at(pos).isSpace())
            ++pos;
        if (sql.mid(pos, 2) == QLatin1String("--")) {
            while (pos < sql.size() && sql.at(pos) != u'\n')
                ++pos;
        } else if (sql.mid(pos, 2) == QLatin1String("/*")) {
            const qsizetype fine = sql.indexOf(QLatin1String("*/"), pos + 2);
            pos = fine < 0 ? sql.size() : fine + 2;
        } else {
            return;
        }
    }
}

// Reads one name ("x", [x], `x` or a bare word) at pos, after blanks and comments.
bool leggiNome(const QString& sql, qsizetype& pos, QString& nome)
{
    saltaSpazi(sql, pos);
    return LeggiNomeSql(sql, pos, nome);
}

// Reads the bare word at pos when it is the given keyword (case aside).
bool parolaChiave(const QString& sql, qsizetype& pos, QLatin1String parola)
{
    qsizetype p = pos;
    saltaSpazi(sql, p);
    // The test runs on a copy of pos, so a keyword that is not there consumes nothing and the
    // caller can try another word, as the optional words in a CREATE need.
    if (sql.mid(p, parola.size()).compare(parola, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype dopo = p + parola.size();
    // A name character right after the word means a longer word: CREATEX is not CREATE.
    if (dopo < sql.size() && CarattereNomeSql(sql.at(dopo)))
        return false;
    pos = dopo;
    return true;
}

// A table or column name possibly qualified by a schema ("main.x"): the last part.
bool leggiNomeQualificato(const QString& sql, qsizetype& pos, QString& nome)
{
    if (!leggiNome(sql, pos, nome))
        return false;
    // 'main.Atleta' leaves 'Atleta' in nome; without a dot, pos stays just after the first name.
    qsizetype p = pos;
    saltaSpazi(sql, p);
    if (p < sql.size() && sql.at(p) == u'.') {
        pos = p + 1;
        return leggiNome(sql, pos, nome);
    }
    return true;
}

QString quota(const QString& nome)
{
    QString n = nome;
    // Embedded double quotes are doubled, so a"b becomes "a""b", which SQLite reads back as the
    // name a"b.
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

bool stessoNome(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool contieneNome(const QStringList& nomi, const QString& nome)
{
    return nomi.contains(nome, Qt::CaseInsensitive);
}

// "CREATE [UNIQUE] INDEX [IF NOT EXISTS] name ON table ..." rewritten for another index name
// and table; false when the text is not read so.
bool TestoIndiceSu(const QString& sql, const QString& nuovoIndice, const QString& nuovaTabella, QString& risultato)
{
    // Example: CREATE UNIQUE INDEX IF NOT EXISTS main.X ON T_ (A, B), with new name N and table C,
    // gives CREATE UNIQUE INDEX "N" ON "C" (A, B). IF NOT EXISTS and the schema are dropped, and
    // everything after the table name (column list and any WHERE) is kept as written.
    qsizetype pos = 0;
    if (!parolaChiave(sql, pos, QLatin1String("CREATE")))
        return false;
    const bool unico = parolaChiave(sql, pos, QLatin1String("UNIQUE"));
    if (!parolaChiave(sql, pos, QLatin1String("INDEX")))
        return false;
    // IF must be followed by NOT EXISTS; any other word after it makes the text unreadable.
    if (parolaChiave(sql, pos, QLatin1String("IF"))
        && !(parolaChiave(sql, pos, QLatin1String("NOT")) && parolaChiave(sql, pos, QLatin1String("EXISTS"))))
        return false;
    QString nome;
    if (!leggiNomeQualificato(sql, pos, nome) || !parolaChiave(sql, pos, QLatin1String("ON")))
        return false;
    QString tabella;
    if (!leggiNome(sql, pos, tabella))
        return false;
    risultato = QStringLiteral("CREATE ") + (unico ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ")
        + quota(nuovoIndice) + QStringLiteral(" ON ") + quota(nuovaTabella) + sql.mid(pos);
    return true;
}

// ---------------------------------------------------------------------------------
// SQLite

struct Guasto {
    // Carries the user-facing Italian message of a failure; it is thrown and caught only inside
    // this file.
    QString testo;
};

// Owns one sqlite3 handle and closes it on destruction; copying is deleted, so a handle is never
// closed twice. Errors become a Guasto holding SQLite's message and the statement text.
class Connessione {
public:
    Connessione() = default;
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;
    ~Connessione()
    {
        if (h_)
            sqlite3_close_v2(h_);
    }

    void apri(const QString& percorso, int flag)
    {
        // sqlite3_open_v2 can hand back a handle even when it fails; its message is preferred
        // then, and the destructor still closes it.
        const int rc = sqlite3_open_v2(percorso.toUtf8().constData(), &h_, flag, nullptr);
        if (rc != SQLITE_OK) {
            const QString motivo = h_ ? QString::fromUtf8(sqlite3_errmsg(h_)) : QString::fromUtf8(sqlite3_errstr(rc));
            throw Guasto{QStringLiteral("Impossibile aprire '%1': %2").arg(percorso, motivo)};
        }
        sqlite3_extended_result_codes(h_, 1);
        // A 5000 ms busy timeout makes a lock held by another connection wait, instead of failing
        // at once with SQLITE_BUSY.
        sqlite3_busy_timeout(h_, 5000);
    }

    QList<QVariantList> righe(const QString& sql, const QVariantList& parametri = {})
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw Guasto{errore(sql)};
        // Parameters bind by position from 1. Integers and doubles keep their type and null stays
        // null; anything else goes as UTF-8 text copied by SQLite (SQLITE_TRANSIENT), since the
        // converted buffer ends with the full expression.
        for (int i = 0; i < parametri.size(); ++i) {
            const QVariant& v = parametri.at(i);
            if (v.isNull())
                sqlite3_bind_null(st, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i + 1, v.toDouble());
            else
                sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        QList<QVariantList> risultato;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QVariantList riga;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // Each value becomes a QVariant by its storage class: integer, real or null, with
                // everything else read as UTF-8 text of its byte length.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: riga << QVariant(qint64(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: riga << QVariant(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: riga << QVariant(); break;
                default:
                    riga << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c)));
                }
            }
            risultato << riga;
        }
        // The statement is finalized before rc is checked, so a step error does not leave it open.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw Guasto{errore(sql)};
        return risultato;
    }

    void esegui(const QString& sql, const QVariantList& parametri = {}) { righe(sql, parametri); }

    // Whether the statement can be prepared (used to learn whether a table has row ids).
    bool preparabile(const QString& sql)
    {
        // A table declared WITHOUT ROWID fails to prepare 'SELECT rowid', which is how
        // ricostruisci tells the two kinds apart.
        sqlite3_stmt* st = nullptr;
        const bool ok = sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
        return ok;
    }

    sqlite3* h() const { return h_; }

private:
    QString errore(const QString& sql) const
    {
        return QStringLiteral("%1\n(istruzione: %2)").arg(QString::fromUtf8(sqlite3_errmsg(h_)), sql.simplified());
    }

    sqlite3* h_ = nullptr;
};

// One row of sqlite_master; tabella is the table an index or trigger belongs to.
struct Oggetto {
    QString tipo;     // table, index, view, trigger
    QString nome;
    QString tabella;  // tbl_name
    QString sql;
};

QList<Oggetto> leggiSchema(Connessione& c)
{
    QList<Oggetto> oggetti;
    // The ESCAPE makes '_' literal, so only names starting with 'sqlite_' are skipped, not names
    // like 'sqliteX'. Automatic indexes have no sql and drop out too. Rows come in sqlite_master
    // rowid order.
    const auto righe = c.righe(QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL"
        " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    for (const QVariantList& r : righe)
        oggetti << Oggetto{r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString()};
    return oggetti;
}

QStringList colonneDi(Connessione& c, const QString& tabella)
{
    QStringList nomi;
    for (const QVariantList& r : c.righe(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabella}))
        nomi << r.at(0).toString();
    return nomi;
}

// The column that is the table's INTEGER PRIMARY KEY (the row id), or "".
QString colonnaRowid(Connessione& c, const QString& tabella)
{
    // Only a single key column typed exactly INTEGER counts: a two-column key, or a key typed INT,
    // gives "". Example: Id INTEGER PRIMARY KEY gives Id.
    const auto righe = c.righe(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"), {tabella});
    if (righe.size() == 1 && righe.at(0).at(1).toString().trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        return righe.at(0).at(0).toString();
    return {};
}

// Checks that a path names a database file that can be used: present, not empty, readable
// as SQLite.
void controllaFile(const QString& percorso, const QString& ruolo)
{
    const QFileInfo info(percorso);
    // A zero-length file is refused here, because SQLite would open it as a new, empty database
    // without complaint.
    if (percorso.trimmed().isEmpty() || !info.exists())
        throw Guasto{QStringLiteral("Il DataBase %1 '%2' non esiste.").arg(ruolo, percorso)};
    if (!info.isFile() || info.size() == 0)
        throw Guasto{QStringLiteral("Il file '%1' non è un DataBase.").arg(percorso)};
}

void leggibile(Connessione& c, const QString& percorso)
{
    // Opening does not read the file; this first query does, so a file that is not SQLite fails
    // here with SQLite's own message.
    if (sqlite3_exec(c.h(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Guasto{QStringLiteral("Il file '%1' non è un DataBase valido: %2")
                         .arg(percorso, QString::fromUtf8(sqlite3_errmsg(c.h())))};
}

// ---------------------------------------------------------------------------------
// The update

class Aggiornamento {
public:
    // Holds references to both connections and to the caller's change list, so it must not outlive
    // them; the caller has already begun the transaction.
    Aggiornamento(Connessione& modello, Connessione& dati, bool copie, QStringList& modifiche)
        : m_(modello), d_(dati), copie_(copie), modifiche_(modifiche)
    {
    }

    void esegui()
    {
        // Order matters. Tables and columns come first, so indexes find their tables; views and
        // triggers come last, since they may name any table or column.
        const QList<Oggetto> schemaModello = leggiSchema(m_);
        for (const Oggetto& o : schemaModello)
            if (o.tipo == QLatin1String("table"))
                tabelleModello_ << o;

        // Tables and columns.
        for (const Oggetto& t : std::as_const(tabelleModello_)) {
            if (!esisteNelDati(QStringLiteral("table"), t.nome)) {
                // A missing table is created with the model's own CREATE text, so it gets the
                // model's constraints exactly.
                d_.esegui(t.sql);
                modifiche_ << QStringLiteral("Tabella aggiunta: %1").arg(t.nome);
            } else {
                aggiornaTabella(t.nome, t);
            }
        }
        // With copie_, the season copies of template tables are then brought up to their template
        // in the same way.
        if (copie_)
            for (const auto& [copia, modello] : copieDiModelli())
                aggiornaTabella(copia, modello);

        // Indexes.
        for (const Oggetto& i : schemaModello) {
            if (i.tipo != QLatin1String("index"))
                continue;
            if (!esisteNelDati(QStringLiteral("index"), i.nome)) {
                // Duplicates are removed before a unique index is created, or CREATE UNIQUE INDEX
                // would fail on rows that already share a key.
                togliDoppioni(i.tabella, i.nome);
                d_.esegui(i.sql);
                modifiche_ << QStringLiteral("Indice aggiunto: %1").arg(i.nome);
            }
            if (!copie_ || !i.tabella.endsWith(u'_'))
                continue;
            for (const auto& [copia, modello] : copieDiModelli()) {
                if (!stessoNome(modello.nome, i.tabella))
                    continue;
                // The copy's index takes the copy's name plus what follows the template in the
                // model index name. Model index 'Atleta_Nome' on 'Atleta_' with copy
                // 'Atleta_A1_24' gives 'Atleta_A1_24_Nome'. A model name not starting with the
                // template is used whole, and one equal to it becomes 'Indice'.
                QString resto = i.nome;
                if (resto.startsWith(modello.nome, Qt::CaseInsensitive))
                    resto = resto.mid(modello.nome.size());
                if (resto.isEmpty())
                    resto = QStringLiteral("Indice");
                const QString nome = copia + u'_' + resto;
                if (esisteNelDati(QStringLiteral("index"), nome))
                    continue;
                QString sql;
                // An index text that cannot be rewritten stops the whole update, which is then
                // rolled back.
                if (!TestoIndiceSu(i.sql, nome, copia, sql))
                    throw Guasto{QStringLiteral("Indice del modello non riconosciuto: %1").arg(i.nome)};
                togliDoppioni(copia, i.nome);
                d_.esegui(sql);
                modifiche_ << QStringLiteral("Indice aggiunto: %1").arg(nome);
            }
        }

        // Views and triggers.
        for (const Oggetto& o : schemaModello) {
            if (o.tipo != QLatin1String("view") && o.tipo != QLatin1String("trigger"))
                continue;
            // Views and triggers already in the data are left as they are, even when the model's
            // text differs.
            if (esisteNelDati(o.tipo, o.nome))
                continue;
            d_.esegui(o.sql);
            modifiche_ << (o.tipo == QLatin1String("view") ? QStringLiteral("Vista aggiunta: %1")
                                                           : QStringLiteral("Trigger aggiunto: %1"))
                              .arg(o.nome);
        }
    }

private:
    // A unique index of the model that an older table may break with rows of one key (the
    // dispatch copies before the index came): the index is made after only the newest row of
    // each key (the last one written) is kept, rather than the whole update being refused.
    void togliDoppioni(const QString& tabella, const QString& indiceModello)
    {
        // Each entry pairs a model index name with its key columns, written with ', ' between them
        // because they are split on exactly that.
        static const struct {
            const char* indice;
            const char* colonne;
        } indici[] = {{"xModuliGara_GaraSocieta", "ModGara, ModSocieta"}};
        for (const auto& i : indici) {
            if (!stessoNome(QString::fromLatin1(i.indice), indiceModello))
                continue;
            QStringList colonne;
            QStringList piene;
            for (const QString& c : QString::fromLatin1(i.colonne).split(QStringLiteral(", "))) {
                colonne << quota(c);
                piene << quota(c) + QStringLiteral(" IS NOT NULL");
            }
            const QString t = quota(tabella);
            const QString dove = piene.join(QStringLiteral(" AND "));
            // In each group of rows sharing the key, all but the one with the highest rowid go:
            // with rows 3, 7 and 9 sharing a key, 3 and 7 are deleted. Rows with a null in a key
            // column are not touched, since a unique index lets nulls repeat.
            d_.esegui(QStringLiteral("DELETE FROM %1 WHERE %2 AND rowid NOT IN (SELECT MAX(rowid) FROM %1 WHERE %2 "
                                     "GROUP BY %3)")
                          .arg(t, dove, colonne.join(QStringLiteral(", "))));
            // sqlite3_changes counts only the rows removed by that DELETE, so a line is written
            // only when something was removed.
            if (const int tolte = sqlite3_changes(d_.h()); tolte > 0)
                modifiche_ << QStringLiteral("Righe doppie tolte da %1: %2").arg(tabella).arg(tolte);
        }
    }

    bool esisteNelDati(const QString& tipo, const QString& nome)
    {
        // Names compare without regard to case, as SQLite treats them, so 'atleta' finds 'Atleta'.
        return !d_.righe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                         {tipo, nome})
                    .isEmpty();
    }

    // The data tables that are programme-and-season copies of a model template (a model table
    // whose name ends in "_"), each with its template; the longest template wins.
    QList<std::pair<QString, Oggetto>> copieDiModelli()
    {
        // After the template, the regex needs name characters, an underscore and two digits.
        // Template 'Atleta_' matches 'Atleta_A1_24' but not 'Atleta_24' or 'Atleta_A1_2024'. A
        // data table that is itself a model table is never taken as a copy.
        static const QRegularExpression suffisso(QStringLiteral("^[A-Za-z0-9_]+_[0-9]{2}$"));
        QList<std::pair<QString, Oggetto>> copie;
        const auto righe = d_.righe(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
        for (const QVariantList& r : righe) {
            const QString nome = r.at(0).toString();
            const Oggetto* scelto = nullptr;
            bool delModello = false;
            for (const Oggetto& t : std::as_const(tabelleModello_)) {
                if (stessoNome(t.nome, nome)) {
                    delModello = true;
                    break;
                }
                // When templates X_ and X_Y_ both fit, the longer X_Y_ wins, so a copy is not
                // updated against a shorter template.
                if (t.nome.endsWith(u'_') && nome.startsWith(t.nome, Qt::CaseInsensitive)
                    && suffisso.match(nome.mid(t.nome.size())).hasMatch()
                    && (!scelto || t.nome.size() > scelto->nome.size()))
                    scelto = &t;
            }
            if (scelto && !delModello)
                copie << std::pair<QString, Oggetto>(nome, *scelto);
        }
        return copie;
    }

    DefinizioneTabella definizioneModello(const Oggetto& t)
    {
        DefinizioneTabella def;
        QStringList nomi;
        // A text that cannot be parsed leaves nomi empty, which fails the comparison below just as
        // a mismatch does.
        if (AnalizzaCreateTable(t.sql, def))
            for (const auto& c : def.colonne)
                nomi << c.nome;
        // The text must name the same columns the engine sees, in the same order.
        const QStringList colonne = colonneDi(m_, t.nome);
        bool uguali = nomi.size() == colonne.size();
        for (int i = 0; uguali && i < nomi.size(); ++i)
            uguali = stessoNome(nomi.at(i), colonne.at(i));
        // The engine's list must agree, because the column texts parsed here are what ADD COLUMN
        // and the rebuild write into the data.
        if (!uguali)
            throw Guasto{QStringLiteral("Struttura della tabella %1 del modello non riconosciuta.").arg(t.nome)};
        return def;
    }

    // Brings one data table up to a model table.
    void aggiornaTabella(const QString& tabella, const Oggetto& modello)
    {
        const DefinizioneTabella def = definizioneModello(modello);
        const QStringList presenti = colonneDi(d_, tabella);
        QList<DefinizioneTabella::Colonna> mancanti;
        for (const auto& c : def.colonne)
            if (!contieneNome(presenti, c.nome))
                mancanti << c;
        if (mancanti.isEmpty())
            return;

        // The columns can be appended when the table holds exactly the model's first columns,
        // in order; otherwise appending would break the model's column order.
        bool inTesta = presenti.size() <= def.colonne.size();
        // Example with model columns A, B, C, D. Data A, B gets C and D appended; data A, C or A,
        // B, X is rebuilt, because appending would put the model's columns out of order.
        for (int i = 0; inTesta && i < presenti.size(); ++i)
            inTesta = stessoNome(presenti.at(i), def.colonne.at(i).nome);
        if (inTesta) {
            // A savepoint inside the outer transaction lets a failed ALTER undo only the columns
            // added so far. ROLLBACK TO keeps the savepoint open, so RELEASE is needed on both
            // paths.
            d_.esegui(QStringLiteral("SAVEPOINT aggiunta_colonne"));
            bool riuscito = true;
            try {
                for (const auto& c : std::as_const(mancanti))
                    d_.esegui(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quota(tabella), c.testo));
            } catch (const Guasto&) {
                // A key, unique or required column cannot be appended: the table is rebuilt.
                riuscito = false;
                d_.esegui(QStringLiteral("ROLLBACK TO aggiunta_colonne"));
            }
            d_.esegui(QStringLiteral("RELEASE aggiunta_colonne"));
            if (riuscito) {
                for (const auto& c : std::as_const(mancanti))
                    modifiche_ << QStringLiteral("Colonna aggiunta: %1.%2").arg(tabella, c.nome);
                return;
            }
        }
        ricostruisci(tabella, def, presenti, mancanti);
    }

    // The new table holds the model's columns in model order, then the data-only columns with
    // their own definitions, then the model's table constraints and tail. The data table's own
    // table constraints are not carried over.
    void ricostruisci(const QString& tabella, const DefinizioneTabella& def, const QStringList& presenti,
                      const QList<DefinizioneTabella::Colonna>& mancanti)
    {
        // The data's own columns that the model does not have stay, after the model's.
        const auto sqlDati = d_.righe(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {tabella});
        DefinizioneTabella defDati;
        // The data table's text must parse, since its extra columns are copied from it word for
        // word.
        if (sqlDati.isEmpty() || !AnalizzaCreateTable(sqlDati.at(0).at(0).toString(), defDati))
            throw Guasto{QStringLiteral("Struttura della tabella %1 non riconosciuta.").arg(tabella)};
        QStringList parti;
        QStringList nomiModello;
        for (const auto& c : def.colonne) {
            parti << c.testo;
            nomiModello << c.nome;
        }
        for (const QString& nome : presenti) {
            if (contieneNome(nomiModello, nome))
                continue;
            const auto it = std::find_if(defDati.colonne.cbegin(), defDati.colonne.cend(),
                                         [&](const auto& c) { return stessoNome(c.nome, nome); });
            if (it == defDati.colonne.cend())
                throw Guasto{QStringLiteral("Colonna %1.%2 non riconosciuta.").arg(tabella, nome)};
            parti << it->testo;
        }
        parti << def.vincoli;

        // For Atleta the work table is Atleta_aggiodb, or Atleta_aggiodb_ if that name is taken,
        // with one more '_' each time.
        QString nuova = tabella + QStringLiteral("_aggiodb");
        while (esisteNelDati(QStringLiteral("table"), nuova))
            nuova += u'_';

        // What goes with the old table: its indexes and triggers, its AUTOINCREMENT counter.
        QStringList accessori;
        // Indexes and triggers are read before the DROP, which removes them with the table, and
        // are run again after the rename.
        for (const QVariantList& r :
             d_.righe(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger')"
                                     " AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"),
                      {tabella}))
            accessori << r.at(0).toString();
        // DROP TABLE also removes the table's sqlite_sequence row, so the AUTOINCREMENT counter is
        // saved here and put back at the end.
        QVariant contatore;
        if (esisteNelDati(QStringLiteral("table"), QStringLiteral("sqlite_sequence"))) {
            const auto r = d_.righe(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {tabella});
            if (!r.isEmpty())
                contatore = r.at(0).at(0);
        }
        const qint64 righeVecchie = d_.righe(QStringLiteral("SELECT count(*) FROM %1").arg(quota(tabella))).at(0).at(0).toLongLong();

        d_.esegui(QStringLiteral("CREATE TABLE %1 (\n    %2\n)%3")
                      .arg(quota(nuova), parti.join(QStringLiteral(",\n    ")),
                           def.coda.isEmpty() ? QString() : u' ' + def.coda));

        // Rows are copied by column name, keeping their row ids.
        QStringList destinazione, origine;
        // Only the columns the data already has are copied, matched by name; model columns new to
        // the data get their default.
        for (const QString& nome : presenti) {
            destinazione << quota(nome);
            origine << quota(nome);
        }
        // Row ids are kept when both tables have them. With no alias in the new table, rowid is
        // copied as such. An alias that is a new column is filled from the old rowid, and an alias
        // the data already had is already copied by name.
        const bool rowidVecchia = d_.preparabile(QStringLiteral("SELECT rowid FROM %1").arg(quota(tabella)));
        const bool rowidNuova = d_.preparabile(QStringLiteral("SELECT rowid FROM %1").arg(quota(nuova)));
        if (rowidVecchia && rowidNuova) {
            const QString alias = colonnaRowid(d_, nuova);
            if (alias.isEmpty()) {
                destinazione.prepend(QStringLiteral("rowid"));
                origine.prepend(QStringLiteral("rowid"));
            } else if (!contieneNome(presenti, alias)) {
                destinazione.prepend(quota(alias));
                origine.prepend(QStringLiteral("rowid"));
            }
        }
        d_.esegui(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                      .arg(quota(nuova), destinazione.join(QStringLiteral(", ")), origine.join(QStringLiteral(", ")),
                           quota(tabella)));
        const qint64 righeNuove = d_.righe(QStringLiteral("SELECT count(*) FROM %1").arg(quota(nuova))).at(0).at(0).toLongLong();
        // A different count throws, and the caller rolls back the whole update, the old table
        // included.
        if (righeNuove != righeVecchie)
            throw Guasto{QStringLiteral("Copia delle righe di %1 incompleta.").arg(tabella)};

        d_.esegui(QStringLiteral("DROP TABLE %1").arg(quota(tabella)));
        // The new table takes the old name, so references elsewhere, left as written, point to it
        // again.
        d_.esegui(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quota(nuova), quota(tabella)));
        for (const QString& sql : std::as_const(accessori))
            d_.esegui(sql);

        // The counter only rises. After the copy the row may already hold the highest row id, and
        // seq < ? keeps a higher stored value: with an old counter of 50 and rows up to 40, the
        // row is set to 50. With no row, one is inserted.
        if (contatore.isValid() && !contatore.isNull()) {
            const auto r = d_.righe(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {tabella});
            if (!r.isEmpty())
                d_.esegui(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ? COLLATE NOCASE AND seq < ?"),
                          {contatore, tabella, contatore});
            else if (esisteNelDati(QStringLiteral("table"), QStringLiteral("sqlite_sequence")))
                d_.esegui(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {tabella, contatore});
        }

        QStringList nomi;
        for (const auto& c : mancanti)
            nomi << c.nome;
        modifiche_ << QStringLiteral("Tabella ricostruita: %1 (colonne aggiunte: %2)").arg(tabella, nomi.join(QStringLiteral(", ")));
    }

    Connessione& m_;
    Connessione& d_;
    bool copie_;
    QStringList& modifiche_;
    QList<Oggetto> tabelleModello_;
};

} // namespace

// ---------------------------------------------------------------------------------

bool AnalizzaCreateTable(const QString& sql, DefinizioneTabella& definizione)
{
    // Reads CREATE [TEMP|TEMPORARY] TABLE [IF NOT EXISTS] name ( ... ) tail. A CREATE TABLE ... AS
    // SELECT has no '(' after the name and is refused. definizione is emptied first, so on false
    // it holds only what was read before the failure.
    definizione = {};
    qsizetype pos = 0;
    if (!parolaChiave(sql, pos, QLatin1String("CREATE")))
        return false;
    if (!parolaChiave(sql, pos, QLatin1String("TEMP")))
        parolaChiave(sql, pos, QLatin1String("TEMPORARY"));
    if (!parolaChiave(sql, pos, QLatin1String("TABLE")))
        return false;
    if (parolaChiave(sql, pos, QLatin1String("IF"))
        && !(parolaChiave(sql, pos, QLatin1String("NOT")) && parolaChiave(sql, pos, QLatin1String("EXISTS"))))
        return false;
    if (!leggiNomeQualificato(sql, pos, definizione.nome))
        return false;
    saltaSpazi(sql, pos);
    if (pos >= sql.size() || sql.at(pos) != u'(')
        return false;
    ++pos;

    // The parts between commas at the outer level; strings and quoted names are kept whole,
    // comments become a blank.
    QStringList parti;
    QString parte;
    int livello = 0;
    bool chiuso = false;
    while (pos < sql.size() && !chiuso) {
        const QChar c = sql.at(pos);
        // Quoted text is copied whole. A doubled closing quote, as in 'it''s', stays inside;
        // brackets take no such escape; an unclosed quote makes the text unreadable.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar fine = c == u'[' ? QChar(u']') : c;
            qsizetype p = pos + 1;
            for (;;) {
                if (p >= sql.size())
                    return false;
                if (sql.at(p) == fine) {
                    if (fine != u']' && p + 1 < sql.size() && sql.at(p + 1) == fine) {
                        p += 2;
                        continue;
                    }
                    break;
                }
                ++p;
            }
            parte += sql.mid(pos, p + 1 - pos);
            pos = p + 1;
            continue;
        }
        // A comment outside quotes becomes one blank, so the words on either side stay apart.
        if (sql.mid(pos, 2) == QLatin1String("--") || sql.mid(pos, 2) == QLatin1String("/*")) {
            saltaSpazi(sql, pos);
            parte += u' ';
            continue;
        }
        ++pos;
        // Blanks outside quotes shrink to one; a quoted value (a default, a check) stays exact.
        if (c.isSpace()) {
            if (!parte.isEmpty() && !parte.endsWith(u' '))
                parte += u' ';
            continue;
        }
        // Parentheses are counted, so the commas inside DECIMAL(10,2) or CHECK (x IN (1,2)) do not
        // split a part. The ')' at depth 0 closes the list and is not kept.
        if (c == u'(') {
            ++livello;
        } else if (c == u')') {
            if (livello == 0) {
                chiuso = true;
                break;
            }
            --livello;
        } else if (c == u',' && livello == 0) {
            parti << parte.trimmed();
            parte.clear();
            continue;
        }
        parte += c;
    }
    if (!chiuso)
        return false;
    parti << parte.trimmed();

    for (const QString& p : std::as_const(parti)) {
        // An empty part, as from the trailing comma in 'a INT, )', makes the text unreadable.
        if (p.isEmpty())
            return false;
        qsizetype q = 0;
        // A part is a table constraint when it starts with one of these words. Anything else is a
        // column: its name is the first name in the part, and testo keeps the whole part, e.g.
        // Nome TEXT DEFAULT 'a  b' with its quoted blanks intact.
        const bool vincolo = parolaChiave(p, q, QLatin1String("CONSTRAINT")) || parolaChiave(p, q, QLatin1String("PRIMARY"))
            || parolaChiave(p, q, QLatin1String("UNIQUE")) || parolaChiave(p, q, QLatin1String("CHECK"))
            || parolaChiave(p, q, QLatin1String("FOREIGN"));
        if (vincolo) {
            definizione.vincoli << p;
            continue;
        }
        if (!definizione.vincoli.isEmpty())
            return false;  // columns come before the table constraints
        DefinizioneTabella::Colonna colonna;
        q = 0;
        if (!leggiNome(p, q, colonna.nome))
            return false;
        colonna.testo = p;
        definizione.colonne << colonna;
    }
    // What follows the list, without comments.
    QString coda;
    // Words after the list are joined by single blanks, comments are dropped and final semicolons
    // removed, so ') WITHOUT ROWID ;' leaves 'WITHOUT ROWID'.
    while (pos < sql.size()) {
        saltaSpazi(sql, pos);
        while (pos < sql.size() && !sql.at(pos).isSpace() && sql.mid(pos, 2) != QLatin1String("--")
               && sql.mid(pos, 2) != QLatin1String("/*"))
            coda += sql.at(pos++);
        coda += u' ';
    }
    coda = coda.simplified();
    while (coda.endsWith(u';'))
        coda.chop(1);
    definizione.coda = coda.trimmed();
    // True only with at least one column, so a list holding only constraints is refused.
    return !definizione.colonne.isEmpty();
}

std::optional<ArgomentiAggiornatore> LeggiArgomentiAggiornatore(const QStringList& argomenti, QString* errore)
{
    QString modello, dati, opzioni;
    // If any argument holds '|', all arguments are joined with blanks and split on '|', so a path
    // broken at its blanks across arguments is put back together: "C:/a b/m.db|d.db|S|" gives
    // model C:/a b/m.db, data d.db and options S. Otherwise the first three arguments are model,
    // data and options.
    const bool barre = std::any_of(argomenti.cbegin(), argomenti.cend(), [](const QString& a) { return a.contains(u'|'); });
    if (barre) {
        const QStringList parti = argomenti.join(u' ').split(u'|');
        modello = parti.value(0).trimmed();
        dati = parti.value(1).trimmed();
        opzioni = parti.value(2).trimmed();
    } else {
        modello = argomenti.value(0).trimmed();
        dati = argomenti.value(1).trimmed();
        opzioni = argomenti.value(2).trimmed();
    }
    if (modello.isEmpty() || dati.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Indicare il DataBase modello e il DataBase dei Dati: AggioDB \"modello|dati|S|\"");
        return std::nullopt;
    }
    // Season copies are updated when the options hold an S, in either case, anywhere.
    return ArgomentiAggiornatore{modello, dati, opzioni.contains(u'S', Qt::CaseInsensitive)};
}

QStringList ArgomentiPerAggiornatore(const QString& modello, const QString& dati)
{
    // One argument in the '|' form with S, which LeggiArgomentiAggiornatore reads back with season
    // copies on.
    return {modello + u'|' + dati + QStringLiteral("|S|")};
}

EsitoStruttura AggiornaStrutturaDatabase(const QString& modello, const QString& dati, bool copieStagione)
{
    EsitoStruttura esito;
    try {
        // Both files are checked before any open, so a missing or empty path is reported plainly
        // instead of as an SQLite error.
        controllaFile(modello, QStringLiteral("modello"));
        controllaFile(dati, QStringLiteral("dei Dati"));
        Connessione m;
        m.apri(modello, SQLITE_OPEN_READONLY);
        leggibile(m, modello);
        Connessione d;
        d.apri(dati, SQLITE_OPEN_READWRITE);
        leggibile(d, dati);

        // quick_check returns the single row 'ok' for a sound file, and otherwise rows describing
        // the damage, of which the first is shown.
        const auto controllo = d.righe(QStringLiteral("PRAGMA quick_check"));
        if (controllo.isEmpty() || controllo.at(0).at(0).toString() != QLatin1String("ok"))
            throw Guasto{QStringLiteral("Il DataBase dei Dati '%1' è danneggiato: %2")
                             .arg(dati, controllo.isEmpty() ? QString() : controllo.at(0).at(0).toString())};
        // A data file with no table is refused; otherwise the update would turn any empty SQLite
        // file into a copy of the model.
        if (d.righe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' LIMIT 1")).isEmpty())
            throw Guasto{QStringLiteral("Il file '%1' non contiene tabelle: non è il DataBase dei Dati.").arg(dati)};

        // The rebuild drops and renames tables: references of other tables must stay as written.
        d.esegui(QStringLiteral("PRAGMA foreign_keys = OFF"));
        d.esegui(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        // IMMEDIATE takes the write lock at once, so no other writer gets in between the schema
        // reads and the changes.
        d.esegui(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            Aggiornamento(m, d, copieStagione, esito.modifiche).esegui();
            d.esegui(QStringLiteral("COMMIT"));
        } catch (...) {
            // sqlite3_exec is called directly, because esegui would throw again on a failed
            // ROLLBACK and hide the first error.
            sqlite3_exec(d.h(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // Fold the write-ahead log into the file, so that the file alone holds the update.
        sqlite3_exec(d.h(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        // The checkpoint's result is not checked: the update is already committed when it runs, so
        // success is reported either way.
        esito.riuscito = true;
    } catch (const Guasto& g) {
        esito.riuscito = false;
        esito.errore = g.testo;
        // The list is emptied because the rollback undid every change it names.
        esito.modifiche.clear();
    }
    return esito;
}

} // namespace brelta
