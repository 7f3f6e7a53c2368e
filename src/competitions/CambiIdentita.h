#pragma once
// An athlete's card number, name and birth date are copied into other tables; a change is a
// plan of (table, fields, card field) steps run by one executor inside one transaction, so
// that either every table takes the new value or none does.
#include "foundations/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brelta {

struct PassoIdentita {
    QString tabella;
    QStringList campi;      // the fields written (one, or day, month and year)
    QString campoTessera;   // the card field that picks the athlete's rows
};

// The card change: the athletes table itself, then the registrations, the stored scores,
// the podium history and the two work tables.
QList<PassoIdentita> PianoCambioTessera(const QString& suffisso);
// The name change: stored scores, registrations work table, score work table.
QList<PassoIdentita> PianoNominativo(const QString& suffisso);
// The birth-date change: the same tables (the registrations work table by day, month, year).
QList<PassoIdentita> PianoDataNascita(const QString& suffisso);

// What one run did: the log ("table - OK" a line) and, on failure, the failing table and error.
struct EsitoPiano {
    bool riuscito = true;
    QString log;
    QString tabellaFallita;
    ErroreDb errore;
    // The message of a failed run: the log, the failing table, a line feed, number " - " description.
    QString messaggio() const;
};

// Runs the steps in order inside its own transaction (a savepoint inside the caller's):
// "UPDATE table SET field = value ... WHERE card field = card". A field set of three takes the
// three values of a date (day, month, year); one field takes `valore`. Any failure (a missing
// table, a refused statement) rolls back every step.
EsitoPiano EseguiPiano(const QList<PassoIdentita>& piano, const QString& tessera, const QVariant& valore,
                       const QVariantList& valoreTriplo = {});

// The checks and runs of the athletes editor. Each shows its own messages and answers
// whether the change reached every table; nothing changes on failure. A change that ran
// raises both ranking flags.
// Card: the new card must be well formed and held by no athlete of the table.
bool CambiaTessera(const QString& suffisso, const QString& vecchia, const QString& nuova);
// Name: nothing runs when the two names are equal in every character.
bool RiportaNominativo(const QString& suffisso, const QString& tessera, const QString& vecchio, const QString& nuovo);
// Birth date (day serials; 0 for none): nothing runs when equal.
bool RiportaDataNascita(const QString& suffisso, const QString& tessera, qint32 vecchia, qint32 nuova);

} // namespace brelta
