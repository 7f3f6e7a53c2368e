/*
 * Reads and writes exchange parameter sets on the shared connection, using prepared statements
 * bound by position. A set is read as its xImpBase row and then, once that query is finished, its
 * xImpCampi rows. Storing writes the base row, deletes the column rows and reinserts them numbered
 * from 1, all in one Transazione that is committed only when every step succeeded. Failures go
 * through mostraErrore, which prefers the statement's own error to the connection's.
 */
#include "exchange/ParametriScambio.h"

#include "foundations/Database.h"
#include "foundations/Valori.h"

#include <QSqlQuery>

namespace brelta {

namespace {

bool esegui(QSqlQuery& q, const QString& sql, const QVariantList& valori)
{
    // Values are bound positionally in list order, so the list must follow the placeholders one
    // for one.
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : valori)
        q.addBindValue(v);
    return q.exec();
}

QString testo(const QVariant& v) { return TestoCampo(ValoreCampo(v), QString()); }

// Shows the first failure of a write: the statement's own, else the connection's.
void mostraErrore(const QSqlQuery* q)
{
    if (q && q->lastError().isValid()) {
        MostraErroreDb(ErroreDaSql(q->lastError()));
        return;
    }
    const QList<ErroreDb> e = ErroriAdo();
    // When the connection reports no error either, a generic message is shown so that a failure
    // never passes silently.
    MostraErroreDb(e.isEmpty() ? ErroreDb{ErroreGenerico, QStringLiteral("database non disponibile"), 0} : e.first());
}

} // namespace

QStringList ElencaInsiemi(const QString& modo)
{
    QStringList nomi;
    QSqlQuery q(ConnessioneCondivisa());
    q.setForwardOnly(true);
    if (!esegui(q, QStringLiteral("SELECT ImpCodice FROM xImpBase WHERE ImpTipo = ? ORDER BY ImpCodAuto"), {modo}))
        return nomi;
    while (q.next())
        nomi << testo(q.value(0));
    return nomi;
}

QStringList CampiInsieme(qint64 chiave)
{
    QStringList campi;
    QSqlQuery q(ConnessioneCondivisa());
    q.setForwardOnly(true);
    // rowid breaks ties between equal ImpOrdine values, so the order of rows that share a number
    // is stable.
    if (!esegui(q, QStringLiteral("SELECT ImpCampo FROM xImpCampi WHERE ImpCodice = ? ORDER BY ImpOrdine, rowid"), {chiave}))
        return campi;
    while (q.next())
        campi << testo(q.value(0));
    return campi;
}

std::optional<InsiemeScambio> CercaInsieme(const QString& modo, const QString& nome)
{
    QSqlQuery q(ConnessioneCondivisa());
    q.setForwardOnly(true);
    if (!esegui(q,
                QStringLiteral("SELECT ImpCodAuto, ImpTipo, ImpCodice, ImpTabella, ImpFileExt, ImpSeparatore, ImpRigheTesta "
                               "FROM xImpBase WHERE ImpTipo = ? AND ImpCodice = ? ORDER BY ImpCodAuto LIMIT 1"),
                {modo, nome})
        || !q.next())
        return std::nullopt;
    InsiemeScambio s;
    s.chiave = q.value(0).toLongLong();
    s.tipo = testo(q.value(1));
    s.codice = testo(q.value(2));
    s.tabella = testo(q.value(3));
    // The file field falls back to " " rather than to the empty default used by testo.
    s.file = TestoCampo(ValoreCampo(q.value(4)), QStringLiteral(" "));
    s.separatore = testo(q.value(5));
    s.righeTesta = int(NumeroCome<qint32>(ValoreCampo(q.value(6))));
    // Finishing the query releases its result before CampiInsieme runs another query on the same
    // shared connection.
    q.finish();
    s.campi = CampiInsieme(s.chiave);
    return s;
}

qint64 MemorizzaInsieme(const InsiemeScambio& s)
{
    Transazione t;
    if (!t.Attiva()) {
        mostraErrore(nullptr);
        return 0;
    }
    QSqlQuery q(ConnessioneCondivisa());
    // Only the separator's first character is stored, so "; " is written as ";".
    const QVariantList valori{s.tipo, s.codice, s.tabella, s.file, s.separatore.left(1), s.righeTesta};
    qint64 chiave = s.chiave;
    bool ok;
    if (chiave != 0) {
        // An update must touch exactly one row. Zero rows with no SQL error is reported below as
        // "Parametri non trovati".
        ok = esegui(q,
                    QStringLiteral("UPDATE xImpBase SET ImpTipo = ?, ImpCodice = ?, ImpTabella = ?, ImpFileExt = ?, "
                                   "ImpSeparatore = ?, ImpRigheTesta = ? WHERE ImpCodAuto = ?"),
                    valori + QVariantList{chiave})
             && q.numRowsAffected() == 1;
    } else {
        ok = esegui(q,
                    QStringLiteral("INSERT INTO xImpBase (ImpTipo, ImpCodice, ImpTabella, ImpFileExt, ImpSeparatore, "
                                   "ImpRigheTesta) VALUES (?, ?, ?, ?, ?, ?)"),
                    valori);
        // The new row's key comes from the insert, so the column rows written below refer to it.
        if (ok)
            chiave = q.lastInsertId().toLongLong();
    }
    if (ok)
        ok = esegui(q, QStringLiteral("DELETE FROM xImpCampi WHERE ImpCodice = ?"), {chiave});
    for (int i = 0; ok && i < s.campi.size(); ++i)
        ok = esegui(q, QStringLiteral("INSERT INTO xImpCampi (ImpCodice, ImpOrdine, ImpCampo) VALUES (?, ?, ?)"),
                    {chiave, i + 1, s.campi[i]});
    if (!ok) {
        if (q.lastError().isValid())
            mostraErrore(&q);
        else
            MostraErroreDb({ErroreGenerico, QStringLiteral("Parametri non trovati"), 0});
        return 0;
    }
    if (!t.Conferma()) {
        mostraErrore(nullptr);
        return 0;
    }
    return chiave;
}

bool EliminaInsieme(qint64 chiave)
{
    // Key 0 marks a set never stored; there is nothing to delete, so this counts as success.
    if (chiave == 0)
        return true;
    Transazione t;
    if (!t.Attiva()) {
        mostraErrore(nullptr);
        return false;
    }
    QSqlQuery q(ConnessioneCondivisa());
    // The column rows go first, then the base row; && skips the second delete when the first
    // fails.
    const bool ok = esegui(q, QStringLiteral("DELETE FROM xImpCampi WHERE ImpCodice = ?"), {chiave})
                    && esegui(q, QStringLiteral("DELETE FROM xImpBase WHERE ImpCodAuto = ?"), {chiave});
    if (!ok) {
        mostraErrore(&q);
        return false;
    }
    if (!t.Conferma()) {
        mostraErrore(nullptr);
        return false;
    }
    return true;
}

} // namespace brelta
