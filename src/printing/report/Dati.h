#pragma once
// The rows a template prints. Templates are data (they may arrive with an update), so the
// engine never runs SQL from them: every table and column a template names is checked
// against the database's own schema, and only SELECTs built here from those checked names
// run, on a read-only connection of their own to the data database.
#include "printing/report/Modello.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace brelta::report {

struct TabellaDati {
    QString tabella;           // as the schema spells it
    QStringList colonne;       // as the schema spells them
    QList<QVariantList> righe;
    // Column position by name, without regard to case; -1 when missing.
    int indice(const QString& colonna) const;
    QHash<QString, int> posizioni;  // lower-case name -> position
};

// One table a data set of the template, in the template's order.
struct DatiReport {
    QList<TabellaDati> tabelle;
    // The data set a field names: "" the first; otherwise by table name, -1 when none.
    int tabellaDi(const QString& nome) const;
};

struct LetturaDati {
    std::optional<DatiReport> dati;
    QString errore;            // the clear reason of a refusal; nothing has run then
};

// The name of the read-only connection the engine reads through.
inline constexpr const char* kConnessioneReport = "BRELTA";

// Checks the template's names against the database at the path and reads its rows.
LetturaDati LeggiDati(const ModelloReport& m, const QString& percorsoDatabase);

} // namespace brelta::report
