/*
 * Reads and writes the column widths of a grid in the table wLayOutCol. Loading and saving both
 * begin with LeggiRiga, which fetches the grid's first row and also counts the Col fields the
 * table has. They then walk the column list pair by pair, linking grid column i to the field named
 * by pair i, and stop at the first pair that is not a number. Loading applies each stored width
 * that is not Null, raised to the minimum. Saving gathers the current widths into an UPDATE of the
 * row it found, or an INSERT of a new row. The database comes from a provider that can be
 * installed and falls back to the shared connection.
 */
#include "foundations/LarghezzeColonne.h"
#include "foundations/Database.h"

#include "foundations/Griglia.h"
#include "foundations/GrigliaCelle.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <optional>
#include <vector>

namespace brelta {

namespace {

// The floor, in twips, for every width loaded or saved; a stored 30 or a negative value becomes
// 80.
constexpr int LarghezzaMinima = 80;

std::function<QSqlDatabase()>& fornitoreDatabase()
{
    // Empty until impostaDatabaseLarghezze sets it, and empty again when it is given an empty
    // function.
    static std::function<QSqlDatabase()> f;
    return f;
}

QString ElencoCompleto()
{
    QString s;
    s.reserve(200);
    // Builds "00" to "99" joined: 200 characters, so pair i names field i.
    for (int i = 0; i < 100; ++i)
        s += QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return s;
}

// The field number named by the pair at position i of the list; nullopt when the pair is
// not a number (the end of the list included).
std::optional<int> CoppiaDellElenco(const QString& elenco, int i)
{
    // Past the end of the list mid gives an empty pair, which toInt rejects; that is how both
    // loops stop at the end of the list.
    const QString coppia = elenco.mid(2 * i, 2).trimmed();
    bool ok = false;
    const int n = coppia.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString NomeCampoColonna(int n)
{
    return QStringLiteral("Col%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A stored width as a 16-bit whole number (halves to even); nullopt when it does not fit.
std::optional<int> Intero16(const QVariant& v)
{
    double d = 0;
    // Text values are parsed as cell text, and text that does not parse counts as 0 rather than as
    // missing.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        d = NumeroDaTestoCella(v.toString()).value_or(0.0);
    else
        d = v.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    d = std::nearbyint(d);
    // A width outside the 16-bit range is skipped, not clamped.
    if (d < -32768 || d > 32767)
        return std::nullopt;
    return int(d);
}

struct RigaLarghezze {
    bool letta = false;     // the query ran
    bool trovata = false;   // the grid has a row
    QVariant chiave;        // its rowid
    QSqlRecord record;      // its fields (the rowid first)
    int campiCol = 0;       // the Col fields of the table
};

// The first row stored for the grid (rowid order); the name goes in as a bound value.
RigaLarghezze LeggiRiga(QSqlDatabase& db, const QString& nome)
{
    RigaLarghezze riga;
    if (!db.isOpen())
        return riga;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT rowid AS \"_riga_\", * FROM wLayOutCol WHERE Griglia = ? ORDER BY rowid LIMIT 1")))
        return riga;
    q.addBindValue(nome);
    if (!q.exec())
        return riga;
    riga.letta = true;
    riga.record = q.record();
    // Counted from the record of the empty query, so it is known even when the grid has no row:
    // columns rowid, Griglia and Col00..Col29 give 32 - 2 = 30.
    riga.campiCol = riga.record.count() - 2;   // less the rowid and Griglia
    // Only the first row in rowid order is used; any later rows for the same grid are never read
    // or written.
    if (q.next()) {
        riga.trovata = true;
        riga.record = q.record();
        riga.chiave = q.value(0);
    }
    return riga;
}

} // namespace

void impostaDatabaseLarghezze(std::function<QSqlDatabase()> fornitore)
{
    fornitoreDatabase() = std::move(fornitore);
}

QSqlDatabase databaseLarghezze()
{
    // The provider is called on every use, so it can hand back a different connection each time.
    return fornitoreDatabase() ? fornitoreDatabase()() : ConnessioneCondivisa();
}

void CaricaLarghezzeColonne(Griglia& griglia, const QString& nome, QString& elencoColonne, int& conteggio)
{
    CaricaLarghezzeColonne(griglia, nome, elencoColonne, conteggio, databaseLarghezze());
}

void SalvaLarghezzeColonne(Griglia& griglia, const QString& nome, QString& elencoColonne, int conteggio)
{
    SalvaLarghezzeColonne(griglia, nome, elencoColonne, conteggio, databaseLarghezze());
}

void CaricaLarghezzeColonne(Griglia& griglia, const QString& nome, QString& elencoColonne, int& conteggio,
                            QSqlDatabase db)
{
    const RigaLarghezze riga = LeggiRiga(db, nome);
    // With no table or no row, the list and the count are handed back as they came.
    if (!riga.letta || !riga.trovata)
        return;
    if (elencoColonne.trimmed().isEmpty())
        elencoColonne = ElencoCompleto();
    // The count is derived from the list length: the full 200-character list gives 100 - 1 = 99,
    // and "0305" gives 4 / 2 - 1 = 1, so columns 0 and 1.
    if (conteggio == 0)
        conteggio = int(std::nearbyint(elencoColonne.trimmed().size() / 2.0 - 1));
    // The loop includes ultima itself. The cap keeps i below the number of Col fields, so a table
    // with 30 of them stops at i = 29.
    int ultima = conteggio < 99 ? conteggio : griglia.Cols() - 1;
    ultima = std::min(ultima, riga.campiCol - 1);
    for (int i = 0; i <= ultima; ++i) {
        const std::optional<int> n = CoppiaDellElenco(elencoColonne, i);
        if (!n)
            break;
        const int campo = riga.record.indexOf(NomeCampoColonna(*n));
        // A missing field, a Null field or a column past the grid's end skips only that column;
        // the loop goes on.
        if (campo < 0 || riga.record.isNull(campo) || i >= griglia.Cols())
            continue;
        const std::optional<int> w = Intero16(riga.record.value(campo));
        if (!w)
            continue;
        griglia.setColWidth(i, std::max(*w, LarghezzaMinima));
    }
}

void SalvaLarghezzeColonne(Griglia& griglia, const QString& nome, QString& elencoColonne, int conteggio,
                           QSqlDatabase db)
{
    const RigaLarghezze riga = LeggiRiga(db, nome);
    // Unlike loading, a blank list is filled in here even when the query then fails.
    if (elencoColonne.trimmed().isEmpty())
        elencoColonne = ElencoCompleto();
    if (!riga.letta)
        return;
    // A count of 0 or below means every column of the grid.
    int ultima = conteggio > 0 ? conteggio : griglia.Cols() - 1;
    ultima = std::min(ultima, riga.campiCol - 1);

    // Field name -> width, in the order first met; a field named twice keeps the later width.
    std::vector<std::pair<QString, int>> valori;
    for (int i = 0; i <= ultima; ++i) {
        const std::optional<int> n = CoppiaDellElenco(elencoColonne, i);
        if (!n)
            break;
        if (i >= griglia.Cols())
            continue;
        const int w = griglia.ColWidth(i);
        // Columns of width 0 or less are left out, so their field keeps the value it held.
        if (w < 1)
            continue;
        const int campo = riga.record.indexOf(NomeCampoColonna(*n));
        if (campo < 0)
            continue;
        // The field's name as the record spells it is used both for the check for duplicates and
        // in the SQL.
        const QString nomeCampo = riga.record.fieldName(campo);
        const int valore = std::max(w, LarghezzaMinima);
        // A list such as "0303" links two columns to Col03, and the later column's width replaces
        // the earlier one.
        auto gia = std::find_if(valori.begin(), valori.end(), [&](const auto& v) { return v.first == nomeCampo; });
        if (gia != valori.end())
            gia->second = valore;
        else
            valori.emplace_back(nomeCampo, valore);
    }

    QSqlDriver* driver = db.driver();
    // Field names are quoted by the driver, and every value, the grid name included, goes in as a
    // bound parameter.
    auto quota = [&](const QString& n) { return driver->escapeIdentifier(n, QSqlDriver::FieldName); };
    QSqlQuery q(db);
    if (riga.trovata) {
        // With nothing to store, no statement is run and the row stays as it was.
        if (valori.empty())
            return;
        QStringList assegnazioni;
        for (const auto& v : valori)
            assegnazioni << quota(v.first) + QStringLiteral(" = ?");
        if (!q.prepare(QStringLiteral("UPDATE wLayOutCol SET %1 WHERE rowid = ?").arg(assegnazioni.join(QStringLiteral(", ")))))
            return;
        for (const auto& v : valori)
            q.addBindValue(v.second);
        // The rowid is bound last, to match the placeholder in the WHERE clause.
        q.addBindValue(riga.chiave);
    } else {
        // Even with no widths, the INSERT still adds the row with only Griglia set, so later saves
        // update that row.
        QStringList campi{quota(QStringLiteral("Griglia"))};
        QStringList segnaposti{QStringLiteral("?")};
        for (const auto& v : valori) {
            campi << quota(v.first);
            segnaposti << QStringLiteral("?");
        }
        if (!q.prepare(QStringLiteral("INSERT INTO wLayOutCol (%1) VALUES (%2)")
                           .arg(campi.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", ")))))
            return;
        q.addBindValue(nome);
        for (const auto& v : valori)
            q.addBindValue(v.second);
    }
    // The result of the statement is not checked, so a failure is silent and changes nothing.
    q.exec();
}

} // namespace brelta
