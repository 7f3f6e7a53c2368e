#pragma once
// The parameter sets of the table exchange: a row of xImpBase (mode, name, table, file,
// separator, header lines) with its column rows in xImpCampi (ImpCodice = the set's
// ImpCodAuto, ImpOrdine from 1, ImpCampo the mapping row as shown). A set is stored and
// deleted in one transaction with its column rows; a failure is shown once and leaves the
// stored set whole. Names compare as the database compares text (NOCASE).
#include <QString>
#include <QStringList>

#include <optional>

namespace brelta {

struct InsiemeScambio {
    qint64 chiave = 0;       // ImpCodAuto; 0 for a set not stored
    QString tipo;            // "I" or "E"
    QString codice;          // the set's name
    QString tabella;
    QString file;
    QString separatore;      // ";", "|", "T" or ""
    int righeTesta = 0;
    QStringList campi;       // the mapping rows in order
};

// The names of the sets of a mode, in the order they were stored; empty when the query fails.
QStringList ElencaInsiemi(const QString& modo);
// The set of that mode and name (letter case aside), with its column rows; nullopt when none.
std::optional<InsiemeScambio> CercaInsieme(const QString& modo, const QString& nome);
// The column rows of a stored set, by ImpOrdine.
QStringList CampiInsieme(qint64 chiave);
// Stores the set (a new row when chiave is 0, else that row changed) and replaces its column
// rows, in one transaction. The key stored, 0 on failure (shown).
qint64 MemorizzaInsieme(const InsiemeScambio& insieme);
// Deletes the set and its column rows in one transaction; a key 0 deletes nothing. False on
// failure (shown).
bool EliminaInsieme(qint64 chiave);

} // namespace brelta
