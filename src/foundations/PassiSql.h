#pragma once
// The one runner of statements with bound values: each runs on the shared connection, inside
// the caller's transaction, and its error is collected rather than shown. The caller decides
// whether the failure is shown, and shows it once (ErroriPasso::mostra), after rolling back.
// Each text is prepared once and kept while the connection stays open; every call leaves its
// statement reset, so no cursor or read lock outlives it. Values are bound and read back with
// the types the Qt driver gives (integers as qlonglong, NULL as a null QString variant).
#include "foundations/Database.h"

#include <QList>
#include <QString>

namespace brelta {

struct ErroriPasso {
    QList<ErroreDb> errori;
    bool vuoto() const { return errori.isEmpty(); }
    void aggiungi(const ErroreDb& e) { errori << e; }
    // One box each, the silent codes included: a failed save must never pass unseen.
    void mostra() const;
};

// The first error of a failed write: the statements' own, else the transaction's (its begin or
// its commit, which report through ErroriAdo); a generic one when neither holds any.
ErroreDb PrimoErrore(const ErroriPasso& errori);

// Runs one statement with bound values; false (with the error added) on failure. righe
// receives the rows changed.
bool EseguiPasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori, int* righe = nullptr);

// Runs one statement once for each list of values, prepared once; false (with the error added)
// at the first failure, the lists after it not run.
bool EseguiPassoRipetuto(const QString& sql, const QList<QVariantList>& valori, ErroriPasso& errori);

// The first column of the first row of a query; an invalid QVariant when there is none.
QVariant ValorePasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori);

// The rows of a query, every column; empty (with the error added) on failure.
QList<QVariantList> RighePasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori);

// Finalizes the statements kept on the shared connection; called before it closes.
void RilasciaComandiPreparati();

// The table name of a programme-and-season copy, checked, quoted for SQL; empty (with the
// error added) when the template or suffix is not valid.
QString TabellaStagione(const QString& modello, const QString& suffisso, ErroriPasso& errori);

} // namespace brelta
