#include "foundations/PassiSql.h"
#include "foundations/Tabelle.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brelta {

void ErroriPasso::mostra() const
{
    for (const ErroreDb& e : errori)
        MostraErroreDb(e);
}

ErroreDb PrimoErrore(const ErroriPasso& errori)
{
    if (!errori.vuoto())
        return errori.errori.first();
    const QList<ErroreDb> transazione = ErroriAdo();
    return transazione.isEmpty() ? ErroreDb{ErroreInatteso, QStringLiteral("Errore sconosciuto")} : transazione.first();
}

namespace {

bool prepara(QSqlQuery& q, const QString& sql, const ParametriSql& p, ErroriPasso& errori)
{
    QSqlDatabase db = ConnessioneCondivisa();
    if (!db.isValid() || !db.isOpen()) {
        errori.aggiungi({ErroreOggettoChiuso, QStringLiteral("Connessione al database non aperta."), 0});
        return false;
    }
    q = QSqlQuery(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        errori.aggiungi(ErroreDaSql(q.lastError()));
        return false;
    }
    for (qsizetype i = 0; i < p.posizionali.size(); ++i)
        q.bindValue(int(i), p.posizionali[i]);
    for (auto it = p.nominati.cbegin(); it != p.nominati.cend(); ++it)
        q.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) {
        errori.aggiungi(ErroreDaSql(q.lastError()));
        return false;
    }
    return true;
}

} // namespace

bool EseguiPasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori, int* righe)
{
    QSqlQuery q;
    const bool ok = prepara(q, sql, parametri, errori);
    if (ok && righe)
        *righe = q.numRowsAffected();
    return ok;
}

bool EseguiPassoRipetuto(const QString& sql, const QList<QVariantList>& valori, ErroriPasso& errori)
{
    if (valori.isEmpty())
        return true;
    QSqlQuery q;
    if (!prepara(q, sql, valori.first(), errori))
        return false;
    for (qsizetype r = 1; r < valori.size(); ++r) {
        for (qsizetype i = 0; i < valori[r].size(); ++i)
            q.bindValue(int(i), valori[r][i]);
        if (!q.exec()) {
            errori.aggiungi(ErroreDaSql(q.lastError()));
            return false;
        }
    }
    return true;
}

QVariant ValorePasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori)
{
    QSqlQuery q;
    if (!prepara(q, sql, parametri, errori) || !q.next())
        return {};
    return q.value(0);
}

QList<QVariantList> RighePasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori)
{
    QList<QVariantList> righe;
    QSqlQuery q;
    if (!prepara(q, sql, parametri, errori))
        return righe;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << q.value(i);
        righe << r;
    }
    if (q.lastError().isValid()) {
        errori.aggiungi(ErroreDaSql(q.lastError()));
        righe.clear();
    }
    return righe;
}

QString TabellaStagione(const QString& modello, const QString& suffisso, ErroriPasso& errori)
{
    const QString nome = NomeTabellaProgrammaStagione(modello, suffisso);
    if (nome.isEmpty()) {
        errori.aggiungi({ErroreTabellaInesistente,
                         QStringLiteral("Nome di tabella non valido: '%1%2'.").arg(modello, suffisso), 0});
        return {};
    }
    return NomeTabellaSql(nome);
}

} // namespace brelta
