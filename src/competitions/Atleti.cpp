/*
 * Checks, lists and stores athletes in the table named from "Atleta_" and a suffix, and reads
 * their podiums. The edit form's boxes come as CaselleAtleta: box 1 is the card, 2 the surname
 * (AtlDescrizione), 3 the AtlNome text, and 4 to 6 the birth day, month and year.
 * ControllaCampoAtleta checks one box, ControllaAtleta runs it over boxes 2, 4, 5 and 6, and
 * SalvaAtleta runs both before writing. Table names pass NomeTabellaValido and IdentificatoreSql
 * before they go into SQL, while values are bound as parameters. Some failures are shown through
 * MsgBox and the MostraErrore functions; callers get false, -1, an empty result or nullopt.
 */
#include "competitions/Atleti.h"
#include "competitions/Gare.h"

#include "competitions/CambiIdentita.h"
#include "competitions/FiltriTesto.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"

#include <algorithm>

namespace brelta {

namespace {

// Trims, then converts. Text that is not a whole number, empty text included, gives 0: " 7 " is 7
// and "7a" is 0.
int numero(const QString& testo) { return testo.trimmed().toInt(); }

// Joins day, month and year with slashes: "3", "4", "2012" give "3/4/2012". Three empty boxes give
// "//", which callers treat as no date.
QString testoNascita(const CaselleAtleta& c)
{
    return c[4].trimmed() + u'/' + c[5].trimmed() + u'/' + c[6].trimmed();
}

// The result holds the failing box, the message and the box to focus; any box other than 5 and 6
// focuses itself.
ErroreCampo errore(int campo, const QString& testo)
{
    // A wrong month or year puts the focus on the day box.
    return {campo, testo, campo == 5 || campo == 6 ? 4 : campo};
}

QString tabellaAtleti(const QString& suffisso) { return NomeTabellaProgrammaStagione(QStringLiteral("Atleta_"), suffisso); }

} // namespace

// The order of these names is the order of the sort columns in QueryElencoAtleti, so changing it
// changes which column colonnaOrdine picks.
const QStringList& CampiAtleta()
{
    static const QStringList campi{QStringLiteral("AtlCodice"), QStringLiteral("AtlDescrizione"), QStringLiteral("AtlNome"),
                                   QStringLiteral("AtlNatoGG"), QStringLiteral("AtlNatoMM"), QStringLiteral("AtlNatoAA"),
                                   QStringLiteral("AtlCategoria"), QStringLiteral("AtlSocieta"), QStringLiteral("AtlData")};
    return campi;
}

bool CarattereTesseraAmmesso(QChar c)
{
    const char16_t u = c.unicode();
    // Accepts digits, capital letters and the five control codes listed by value. Unlike
    // TesseraBenFormata, it refuses lower case letters.
    return u == 8 || u == 13 || u == 16 || u == 17 || u == 27 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z');
}

// True only for 1 to LunghezzaTessera characters that are ASCII letters of either case or digits.
// Empty text, spaces and any other character give false.
bool TesseraBenFormata(const QString& tessera)
{
    if (tessera.isEmpty() || tessera.size() > LunghezzaTessera)
        return false;
    return std::all_of(tessera.begin(), tessera.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    });
}

QString MessaggioCarattereTessera()
{
    return QStringLiteral("Il Codice non può contenere spazi o questi caratteri:\n"
                          "    | = [ ] ( ) ; , + - ? ! £ $ % & ^ < > # ");
}

void MostraMessaggioCarattereTessera() { MsgBox(MessaggioCarattereTessera()); }

// Has three outcomes. It gives nullopt when the table name is refused or the query fails (errors
// already shown), an empty string when no athlete has the card, and otherwise the stored name.
std::optional<QString> NomeTitolareTessera(const QString& tabella, const QString& tessera)
{
    if (!NomeTabellaValido(tabella)) {
        MostraErroreDb({ErroreTabellaInesistente, QStringLiteral("Tabella non valida: ") + tabella});
        return std::nullopt;
    }
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT AtlDescrizione FROM ") + IdentificatoreSql(tabella)
                     + QStringLiteral(" WHERE AtlCodice = ? ORDER BY AtlCodice"),
                 {tessera})) {
        for (const ErroreDb& e : rs.Errori())
            MostraErroreDb(e);
        return std::nullopt;
    }
    if (rs.RecordCount() == 0)
        return QString();
    return TestoCampo(ValoreCampo(rs.Campo(0)), QStringLiteral(" "));
}

// Checks one box and may change it: for box 6 the year is expanded in place. Box 3 and any box
// number not handled here always pass.
ErroreCampo ControllaCampoAtleta(int casella, CaselleAtleta& c, int modo, const QDate& oggi)
{
    switch (casella) {
    case 1:
        // The card is required only when a surname is given, so a row with both empty passes; box
        // 2 mirrors this.
        if (!c[2].trimmed().isEmpty() && c[1].trimmed().isEmpty())
            return errore(1, QStringLiteral("Indicare il CODICE dell'ATLETA"));
        return {};
    case 2:
        if (!c[1].trimmed().isEmpty() && c[2].trimmed().isEmpty())
            return errore(2, QStringLiteral("Indicare il COGNOME dell'ATLETA"));
        return {};
    case 4:
        // Only the upper bound is checked, so an empty day (0) passes here; 31 passes and 32
        // fails.
        return numero(c[4]) >= 32 ? errore(4, QStringLiteral("GIORNO DI NASCITA ERRATO")) : ErroreCampo{};
    case 5:
        return numero(c[5]) > 12 ? errore(5, QStringLiteral("MESE DI NASCITA  ERRATO")) : ErroreCampo{};
    case 6: {
        const ErroreCampo sbagliata = errore(6, QStringLiteral("DATA DI NASCITA  ERRATA"));
        const QString testo = testoNascita(c);
        // The whole date is checked on the text as typed, before the year is expanded. Three empty
        // boxes skip this check.
        if (testo != QStringLiteral("//") && !LeggiData(testo))
            return sbagliata;
        // Only the insertion and change modes expand the year, and an empty year is left alone.
        if ((modo != AtletiVariazione && modo != AtletiInserimento) || c[6].trimmed().isEmpty())
            return {};
        const int anno = AnnoNascitaEspanso(numero(c[6]), oggi);
        c[6] = QString::number(anno);
        // The expanded year is written back so the save uses four digits. A year later than two
        // years before today fails: in 2026 a typed 25 becomes 2025 and is refused, while 24
        // passes.
        return anno > oggi.year() - 2 ? sbagliata : ErroreCampo{};
    }
    default:
        return {};
    }
}

// Values up to the current year's last two digits go to the 2000s, other values below 100 go to
// the 1900s, and larger values stay as they are. In 2026, 26 gives 2026, 27 gives 1927 and 1980
// stays 1980.
int AnnoNascitaEspanso(int anno, const QDate& oggi)
{
    if (anno <= oggi.year() - 2000)
        return anno + 2000;
    if (anno < 100)
        return anno + 1900;
    return anno;
}

ErroreCampo ControllaAtleta(CaselleAtleta& caselle, const QDate& oggi)
{
    // Boxes are checked in this order and the first failure is returned. Box 1 is not checked
    // here, so SalvaAtleta checks the card itself beforehand. The insertion mode always expands
    // the year.
    for (const int i : {2, 4, 5, 6}) {
        const ErroreCampo e = ControllaCampoAtleta(i, caselle, AtletiInserimento, oggi);
        if (e.fallito())
            return e;
    }
    return {};
}

// Returns 0 both for three empty boxes and for a date LeggiData cannot read; otherwise it returns
// LeggiData's value as qint32.
qint32 SerialeNascita(const CaselleAtleta& c)
{
    const QString testo = testoNascita(c);
    if (testo == QStringLiteral("//"))
        return 0;
    const auto d = LeggiData(testo);
    return d ? qint32(*d) : 0;
}

// Resets parametri first, so a refused table name yields an empty query with no parameters. Each
// filter adds its condition and its value together, keeping placeholders and values in the same
// order: a name and a category give WHERE (A.AtlDescrizione LIKE ? ...) AND (A.AtlCategoria = ?)
// with two values. Filters holding only spaces add nothing.
QString QueryElencoAtleti(const QString& tabella, const FiltroAtleti& f, ParametriSql& parametri)
{
    parametri = {};
    if (!NomeTabellaValido(tabella))
        return {};
    QString sql = QStringLiteral(
                      "SELECT A.*, Categoria.CatDescrizione AS NomeCategoria, Societa.SocDescrizione AS NomeSocieta FROM ")
                  + IdentificatoreSql(tabella)
                  + QStringLiteral(" AS A LEFT JOIN Categoria ON Categoria.CatCodice = A.AtlCategoria"
                                   " LEFT JOIN Societa ON Societa.SocCodice = A.AtlSocieta");
    QStringList condizioni;
    auto aggiungi = [&](const QString& condizione, const QVariant& valore) {
        condizioni << condizione;
        parametri.posizionali << valore;
    };
    const QString like = QStringLiteral(" LIKE ?") + QLatin1String(EscapeLike);
    if (!f.nome.trimmed().isEmpty())
        aggiungi(QStringLiteral("A.AtlDescrizione") + like, ModelloIniziaCon(f.nome));
    if (!f.note.trimmed().isEmpty())
        aggiungi(QStringLiteral("A.AtlNome") + like, ModelloIniziaCon(f.note));
    if (!f.giorno.trimmed().isEmpty())
        aggiungi(QStringLiteral("A.AtlNatoGG = ?"), numero(f.giorno));
    if (!f.mese.trimmed().isEmpty())
        aggiungi(QStringLiteral("A.AtlNatoMM = ?"), numero(f.mese));
    if (!f.anno.trimmed().isEmpty())
        aggiungi(QStringLiteral("A.AtlNatoAA = ?"), numero(f.anno));
    if (!f.categoria.trimmed().isEmpty())
        aggiungi(QStringLiteral("A.AtlCategoria = ?"), f.categoria);
    // Filters by society whenever one is set, whatever its value.
    if (f.societa)
        aggiungi(QStringLiteral("A.AtlSocieta = ?"), *f.societa);
    if (!condizioni.isEmpty())
        sql += QStringLiteral(" WHERE (") + condizioni.join(QStringLiteral(") AND (")) + u')';
    // The sort column is clamped to the CampiAtleta range, so 12 sorts by AtlData and -1 by
    // AtlCodice. AtlCodice then breaks ties.
    const int colonna = std::clamp(f.colonnaOrdine, 0, int(CampiAtleta().size()) - 1);
    return sql + QStringLiteral(" ORDER BY A.") + CampiAtleta()[colonna]
           + (f.crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) + QStringLiteral(", A.AtlCodice");
}

// Reads the first nine columns by position, relying on A.* starting with the CampiAtleta columns
// in that order. Day and month are padded to two digits (3 gives "03"), and the names from the
// joins are empty when nothing matches.
QStringList CelleAtleta(const Recordset& rs)
{
    auto campo = [&](int i) { return ValoreCampo(rs.Campo(i)); };
    auto testo = [&](int i) { return TestoCampo(campo(i), QStringLiteral(" ")); };
    auto num = [&](int i) { return NumeroCome<qint32>(campo(i)); };
    // Dates of 0 or 1 show as an empty cell; larger serials show as yyyy/MM/dd.
    const qint32 data = num(8);
    return {testo(0),
            testo(1),
            testo(2),
            QStringLiteral("%1").arg(num(3), 2, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(num(4), 2, 10, QLatin1Char('0')),
            QString::number(num(5)),
            rs.Campo(QStringLiteral("NomeCategoria")).toString(),
            rs.Campo(QStringLiteral("NomeSocieta")).toString(),
            data > 1 ? GiornoDaSeriale(data).toString(QStringLiteral("yyyy/MM/dd")) : QString()};
}

// Starts from the first record whatever the cursor position and leaves the cursor at the end.
// Cells are tab-separated and each row ends with '\r'.
QString TestoElencoAtleti(Recordset& rs)
{
    QString testo;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        testo += CelleAtleta(rs).join(u'\t');
        testo += u'\r';
    }
    // Removes the last row's '\r'; with no rows the text stays empty.
    testo.chop(1);
    return testo;
}

// -1 means a refused table name or a failed query, so it can be told apart from an empty table.
int TotaleAtleti(const QString& tabella)
{
    if (!NomeTabellaValido(tabella))
        return -1;
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT count(*) FROM ") + IdentificatoreSql(tabella)))
        return -1;
    return rs.Campo(0).toInt();
}

// dati is taken by value, so the year expanded by the checks changes only this copy. The steps run
// in order: card, box checks, table name, then a transaction holding the lookup and one INSERT or
// UPDATE.
bool SalvaAtleta(const QString& suffisso, DatiAtleta dati, int modo, const QDate& oggi)
{
    const QString tabella = tabellaAtleti(suffisso);
    CaselleAtleta& c = dati.caselle;
    const QString tessera = c[1].trimmed();
    if (tessera.isEmpty()) {
        MostraErroreCampo(errore(1, QStringLiteral("Indicare il CODICE dell'ATLETA")));
        return false;
    }
    const ErroreCampo e = ControllaAtleta(c, oggi);
    if (e.fallito()) {
        MostraErroreCampo(e);
        return false;
    }
    if (tabella.isEmpty()) {
        MostraErroreDb({ErroreTabellaInesistente, QStringLiteral("Tabella degli atleti non valida")});
        return false;
    }
    // Computed after ControllaAtleta, so the year is already four digits.
    const qint32 nascita = SerialeNascita(c);
    Transazione t;
    if (!t.Attiva()) {
        MostraErroriAdo();
        return false;
    }
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT AtlDescrizione, AtlData FROM ") + IdentificatoreSql(tabella)
                     + QStringLiteral(" WHERE AtlCodice = ? ORDER BY AtlCodice"),
                 {tessera})) {
        for (const ErroreDb& err : rs.Errori())
            MostraErroreDb(err);
        return false;
    }
    const QVariantList valori{tessera,
                              c[2].trimmed(),
                              c[3].trimmed(),
                              numero(c[4]),
                              numero(c[5]),
                              numero(c[6]),
                              dati.categoria,
                              dati.societa,
                              nascita};
    ErroriPasso errori;
    bool ok;
    // An existing card is refused in insertion mode; in any other mode the record is updated.
    if (rs.RecordCount() > 0) {
        if (modo == AtletiInserimento) {
            MsgBox(QStringLiteral("TESSERA già abbinata all'Atleta\n")
                   + TestoCampo(ValoreCampo(rs.Campo(0)), QStringLiteral(" "))
                   + QStringLiteral("\nIl suo utilizzo non è possibile"));
            return false;
        }
        const QString vecchioNome = rs.Campo(0).toString();
        const qint32 vecchiaData = NumeroCome<qint32>(ValoreCampo(rs.Campo(1)));
        // Name and birth date changes are passed on through RiportaNominativo and
        // RiportaDataNascita before the row itself is updated. If either fails, nothing more is
        // written here.
        if (!RiportaNominativo(suffisso, tessera, vecchioNome, c[2].trimmed())
            || !RiportaDataNascita(suffisso, tessera, vecchiaData, nascita))
            return false;
        // Moves the card from the front to the end, matching the SET placeholders followed by the
        // WHERE one.
        QVariantList v = valori.mid(1);
        v << tessera;
        ok = EseguiPasso(QStringLiteral("UPDATE ") + IdentificatoreSql(tabella)
                           + QStringLiteral(" SET AtlDescrizione = ?, AtlNome = ?, AtlNatoGG = ?, AtlNatoMM = ?,"
                                            " AtlNatoAA = ?, AtlCategoria = ?, AtlSocieta = ?, AtlData = ?"
                                            " WHERE AtlCodice = ?"),
                       v, errori);
    } else {
        ok = EseguiPasso(QStringLiteral("INSERT INTO ") + IdentificatoreSql(tabella)
                           + QStringLiteral(" (AtlCodice, AtlDescrizione, AtlNome, AtlNatoGG, AtlNatoMM, AtlNatoAA,"
                                            " AtlCategoria, AtlSocieta, AtlData) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       valori, errori);
    }
    // The transaction is confirmed only after a successful step. A failed step or a failed
    // confirmation rolls back and shows the collected errors.
    ok = ok && t.Conferma();
    if (!ok) {
        t.Annulla();
        MostraErroreSalvataggio(errori);
        return false;
    }
    return true;
}

bool EliminaAtleta(const QString& tabella, const QString& tessera)
{
    if (!NomeTabellaValido(tabella) || tessera.trimmed().isEmpty())
        return false;
    const bool ok = EseguiSqlSuTabella(tabella, QStringLiteral("DELETE FROM ") + IdentificatoreSql(tabella)
                                                    + QStringLiteral(" WHERE AtlCodice = ?"),
                                       {tessera.trimmed()});
    // True only when a row was removed, so an unknown card gives false. The card is trimmed before
    // matching.
    return ok && RigheInteressate() > 0;
}

// Returns an empty list both when the query fails and when the athlete has no podiums. The inner
// joins drop podiums whose competition, category or speciality is not found, and rows come in
// rowid order.
QList<PodioAtleta> PodiAtleta(const QString& tessera)
{
    QList<PodioAtleta> podi;
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT BaseGara.BasAnno, uAbbPodi.Categoria, Categoria.CatColore, uAbbPodi.Specialita,"
                                " Specialita.SpeColore FROM uAbbPodi INNER JOIN BaseGara ON uAbbPodi.Gara = BaseGara.BasCodice"
                                " INNER JOIN Categoria ON uAbbPodi.Categoria = Categoria.CatCodice"
                                " INNER JOIN Specialita ON uAbbPodi.Specialita = Specialita.SpeCodice"
                                " WHERE uAbbPodi.Atleta = ? ORDER BY uAbbPodi.rowid"),
                 {tessera}))
        return podi;
    // The struct order differs from the column order: year, category, speciality, then category
    // colour and speciality colour.
    for (; !rs.Eof(); rs.MoveNext())
        podi << PodioAtleta{NumeroCome<qint32>(ValoreCampo(rs.Campo(0))), rs.Campo(1).toString(), rs.Campo(3).toString(),
                            NumeroCome<qint32>(ValoreCampo(rs.Campo(2))), NumeroCome<qint32>(ValoreCampo(rs.Campo(4)))};
    return podi;
}

QString IntestazioneGaraAtleti(const RecordGaraAttiva& g)
{
    auto giorno = [](qint32 s) { return GiornoDaSeriale(s).toString(QStringLiteral("dd/MM/yy")); };
    // For example, code 42 gives "0042  ", then the description, then "   (3.10)" for
    // BasProgressivo 3 and ProNumGare 10, then both dates as dd/MM/yy joined by "  -  ".
    return QStringLiteral("%1").arg(g.BasCodice, 4, 10, QLatin1Char('0')) + QStringLiteral("  ") + g.ProDescrizione
           + QStringLiteral("   (") + QString::number(g.BasProgressivo) + u'.' + QString::number(g.ProNumGare)
           + QStringLiteral(")        ") + giorno(g.BasData1) + QStringLiteral("  -  ") + giorno(g.BasData2);
}

} // namespace brelta
