/*
 * Makes empty copies of a fixed set of template tables in an SQLite database, named template plus
 * suffix. The template's CREATE TABLE and CREATE INDEX texts are read from sqlite_master and
 * rewritten: a small reader of SQL names finds the name after the keywords, and everything after
 * that name is kept as it stands. All statements are collected and checked before any is run, then
 * run inside one savepoint, so a failure leaves neither the table nor any of its indexes. The
 * name-validation helpers also build the copy's name used by the rest of the program.
 */
#include "foundations/Tabelle.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brelta {

namespace {

// errore may be null; the message is then dropped.
void ImpostaErrore(QString* errore, const QString& testo)
{
    if (errore)
        *errore = testo;
}

// Reads one SQL name at pos after blanks; a name qualified by a schema ("main.x") is refused.
bool LeggiNome(const QString& sql, qsizetype& pos, QString& nome)
{
    while (pos < sql.size() && sql.at(pos).isSpace())
        ++pos;
    // "main.Atleta_" reads "main", sees the '.', and fails.
    return LeggiNomeSql(sql, pos, nome) && !(pos < sql.size() && sql.at(pos) == u'.');
}

// The template's CREATE TABLE text under the copy's name.
bool TestoTabellaCopia(const QString& sql, const QString& modello, const QString& copia, QString& risultato)
{
    // Only the plain form matches: "CREATE TEMP TABLE" fails here, and with IF NOT EXISTS the name
    // read is "IF", which does not match the template.
    static const QRegularExpression inizio(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = inizio.match(sql);
    if (!m.hasMatch())
        return false;
    qsizetype pos = m.capturedEnd();
    QString nome;
    if (!LeggiNome(sql, pos, nome) || nome.compare(modello, Qt::CaseInsensitive) != 0)
        return false;
    // Everything after the name (columns, keys, checks, collations) is kept: "CREATE TABLE Atleta_
    // (Id …)" with copy Atleta_GAF_17 gives "CREATE TABLE "Atleta_GAF_17" (Id …)".
    risultato = QStringLiteral("CREATE TABLE ") + NomeTabellaSql(copia) + sql.mid(pos);
    return true;
}

// The name a template's index takes on the copy: the template's name at its start becomes
// the copy's name and "_" ("Punteggi_Gara" -> "Punteggi_GAF_17_Gara").
QString NomeIndiceCopia(const QString& indice, const QString& modello, const QString& copia)
{
    QString resto = indice;
    // An index named exactly as the template leaves nothing, and then takes "Indice": Atleta_ on
    // copy Atleta_GAF_17 gives Atleta_GAF_17_Indice.
    if (indice.startsWith(modello, Qt::CaseInsensitive))
        resto = indice.mid(modello.size());
    if (resto.isEmpty())
        resto = QStringLiteral("Indice");
    return copia + u'_' + resto;
}

// The template's CREATE INDEX text for the copy.
bool TestoIndiceCopia(const QString& sql, const QString& modello, const QString& copia, QString& risultato)
{
    static const QRegularExpression inizio(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Anchored at the start of what follows the index name, and at least one blank is required
    // before ON.
    static const QRegularExpression on(QStringLiteral("^\\s+ON\\s+"), QRegularExpression::CaseInsensitiveOption);
    const auto m = inizio.match(sql);
    if (!m.hasMatch())
        return false;
    qsizetype pos = m.capturedEnd();
    QString indice;
    if (!LeggiNome(sql, pos, indice))
        return false;
    // The match runs on the remainder, so its end is an offset into it and is added to pos.
    const auto mOn = on.match(sql.mid(pos));
    if (!mOn.hasMatch())
        return false;
    pos += mOn.capturedEnd();
    QString tabella;
    if (!LeggiNome(sql, pos, tabella) || tabella.compare(modello, Qt::CaseInsensitive) != 0)
        return false;
    // captured(1) holds "UNIQUE " when present; the tail after the table name (columns, any WHERE)
    // is kept.
    risultato = (m.captured(1).isEmpty() ? QStringLiteral("CREATE INDEX ") : QStringLiteral("CREATE UNIQUE INDEX "))
        + NomeTabellaSql(NomeIndiceCopia(indice, modello, copia)) + QStringLiteral(" ON ")
        + NomeTabellaSql(copia) + sql.mid(pos);
    return true;
}

bool Esegui(QSqlDatabase& db, const QString& sql, QString* errore)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    ImpostaErrore(errore, q.lastError().text());
    return false;
}

} // namespace

// Letters, digits, '_', '$' and any non-ASCII character.
bool CarattereNomeSql(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7f; }

bool LeggiNomeSql(const QString& sql, qsizetype& pos, QString& nome)
{
    nome.clear();
    if (pos >= sql.size())
        return false;
    const QChar apertura = sql.at(pos);
    // Quoted forms: "x", `x` and [x]; the bracket form closes with ']'.
    if (apertura == u'"' || apertura == u'`' || apertura == u'[') {
        const QChar chiusura = apertura == u'[' ? QChar(u']') : apertura;
        ++pos;
        for (;;) {
            if (pos >= sql.size())
                return false;
            const QChar c = sql.at(pos++);
            if (c == chiusura) {
                // A doubled closing quote stands for itself inside the name.
                if (chiusura != u']' && pos < sql.size() && sql.at(pos) == chiusura) {
                    nome += c;
                    ++pos;
                    continue;
                }
                // An empty quoted name such as "" is refused.
                return !nome.isEmpty();
            }
            nome += c;
        }
    }
    // A bare word ends at the first character that is not a name character; pos stops there.
    while (pos < sql.size() && CarattereNomeSql(sql.at(pos)))
        nome += sql.at(pos++);
    return !nome.isEmpty();
}

const QStringList& ModelliProgrammaStagione()
{
    static const QStringList modelli{
        QStringLiteral("Atleta_"),   QStringLiteral("Punteggi_"), QStringLiteral("xModuliGara_"),
        QStringLiteral("Iscrizioni_"), QStringLiteral("Penalita_"), QStringLiteral("Iniziali_"),
        QStringLiteral("Parziali_")};
    return modelli;
}

QString ModelloProgrammaStagione(const QString& nome)
{
    // The list's spelling is returned, so "atleta_" becomes Atleta_ and copy names keep one case.
    for (const QString& m : ModelliProgrammaStagione())
        if (m.compare(nome, Qt::CaseInsensitive) == 0)
            return m;
    return {};
}

bool SuffissoValido(const QString& suffisso)
{
    if (suffisso.isEmpty())
        return false;
    for (const QChar c : suffisso) {
        // ASCII only, so accented letters are refused here even though CarattereNomeSql accepts
        // them.
        const char16_t u = c.unicode();
        const bool ammesso = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
            || u == u'_';
        if (!ammesso)
            return false;
    }
    return true;
}

QString NomeTabellaProgrammaStagione(const QString& modello, const QString& suffisso)
{
    const QString m = ModelloProgrammaStagione(modello);
    if (m.isEmpty() || !SuffissoValido(suffisso))
        return {};
    return m + suffisso;
}

QString NomeTabellaSql(const QString& nome)
{
    QString n = nome;
    // a"b becomes "a""b".
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

bool EsisteTabella(QSqlDatabase& db, const QString& nome)
{
    if (!db.isOpen() || nome.isEmpty())
        return false;
    QSqlQuery q(db);
    // COLLATE NOCASE matches names in any case; type 'table' leaves views and indexes out.
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(nome);
    return q.exec() && q.next();
}

bool CreaCopiaTabella(QSqlDatabase& db, const QString& modello, const QString& suffisso, QString* errore)
{
    const QString m = ModelloProgrammaStagione(modello);
    if (m.isEmpty()) {
        ImpostaErrore(errore, QStringLiteral("Tabella modello sconosciuta: ") + modello);
        return false;
    }
    if (!SuffissoValido(suffisso)) {
        ImpostaErrore(errore, QStringLiteral("Suffisso non valido: ") + suffisso);
        return false;
    }
    if (!db.isOpen()) {
        ImpostaErrore(errore, QStringLiteral("Database non aperto"));
        return false;
    }
    // Atleta_ with suffix GAF_17 gives Atleta_GAF_17.
    const QString copia = m + suffisso;
    if (EsisteTabella(db, copia)) {
        ImpostaErrore(errore, QStringLiteral("La tabella ") + copia + QStringLiteral(" esiste già"));
        return false;
    }

    // The statements that make the copy: the table first, then its indexes.
    QStringList istruzioni;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        q.addBindValue(m);
        if (!q.exec() || !q.next()) {
            ImpostaErrore(errore, QStringLiteral("Tabella modello assente: ") + m);
            return false;
        }
        QString testo;
        if (!TestoTabellaCopia(q.value(0).toString(), m, copia, testo)) {
            ImpostaErrore(errore, QStringLiteral("Struttura della tabella modello non riconosciuta: ") + m);
            return false;
        }
        istruzioni << testo;
    }
    {
        QSqlQuery q(db);
        // Indexes with no SQL text are those SQLite makes for UNIQUE or PRIMARY KEY; they come
        // back with the table text. ORDER BY name fixes the order of creation.
        q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE"
                                 " AND sql IS NOT NULL ORDER BY name"));
        q.addBindValue(m);
        if (!q.exec()) {
            ImpostaErrore(errore, q.lastError().text());
            return false;
        }
        while (q.next()) {
            QString testo;
            // One unrecognised index stops the whole copy before anything is written.
            if (!TestoIndiceCopia(q.value(0).toString(), m, copia, testo)) {
                ImpostaErrore(errore, QStringLiteral("Indice della tabella modello non riconosciuto: ") + m);
                return false;
            }
            istruzioni << testo;
        }
    }

    // A savepoint, so the copy is whole or absent, also inside a caller's transaction.
    if (!Esegui(db, QStringLiteral("SAVEPOINT CreaCopiaTabella"), errore))
        return false;
    bool riuscito = true;
    // Stops at the first failing statement; its message stays in errore.
    for (const QString& sql : istruzioni)
        if (!(riuscito = Esegui(db, sql, errore)))
            break;
    // RELEASE commits the savepoint's work, or hands it to the caller's open transaction.
    if (riuscito && Esegui(db, QStringLiteral("RELEASE CreaCopiaTabella"), errore))
        return true;
    // Undoes the statements, then removes the savepoint; null errore keeps the first failure's
    // message.
    Esegui(db, QStringLiteral("ROLLBACK TO CreaCopiaTabella"), nullptr);
    Esegui(db, QStringLiteral("RELEASE CreaCopiaTabella"), nullptr);
    return false;
}

} // namespace brelta
