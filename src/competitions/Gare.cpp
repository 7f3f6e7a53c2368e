/*
 * Implements the competition rules on BaseGara with no widget. Date boxes are checked and turned
 * into day serials, and the list query and its tab-separated text are built here. SalvaGara checks
 * the dates first, then in one transaction either updates the row ContaGare finds or takes a code
 * from NuovoCodiceGara, inserts it and records it with RegistraCodiceGara. After the commit it
 * makes the programme-and-season copies. ScegliGara and MostraErroreCampo write the shared Proc()
 * state, and all reads use the shared connection.
 */
#include "competitions/Gare.h"

#include "competitions/FiltriTesto.h"
#include "competitions/TabelleStagione.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"

#include <algorithm>
#include <limits>

namespace brelta {

namespace {

// Blank or non-numeric text gives 0 through QString::toInt, so an empty box never exceeds the day
// or month limits.
int numeroCasella(const QString& testo) { return testo.trimmed().toInt(); }

// Each part is trimmed before joining, so three empty boxes give exactly "//", the text
// ControllaCampoGara treats as no date at all.
QString congiungi(const QString& g, const QString& m, const QString& a)
{
    return (g.trimmed() + u'/' + m.trimmed() + u'/' + a.trimmed()).trimmed();
}

// Maps a check code to its message and to the box whose number goes in the title. Codes 4 to 9 are
// the box numbers themselves, and 51 is the order of the two dates, reported on box 5. An unknown
// code yields the default ErroreCampo, whose esito 0 reads as a passed check.
ErroreCampo errore(int esito)
{
    struct Voce {
        int esito;
        const char* testo;
        int casella;
    };
    static constexpr Voce voci[] = {
        {4, "GIORNO DELLA GARA 1 ERRATO", 4}, {5, "MESE DELLA GARA 1 ERRATO", 4},
        {6, "DATA DELLA GARA 1 ERRATA", 4},   {7, "GIORNO DELLA GARA 2 ERRATO", 7},
        {8, "MESE DELLA GARA 2 ERRATO", 7},   {9, "DATA DELLA GARA 2 ERRATA", 7},
        {51, "DATA 1 MAGGIORE DELLA DATA 2", 5},
    };
    for (const Voce& v : voci)
        if (v.esito == esito)
            return {esito, QString::fromUtf8(v.testo), v.casella};
    return {};
}

// Opens the query on the shared connection; callers test IsOpen to tell a failed read from an
// empty result.
Recordset leggi(const QString& sql, const ParametriSql& parametri = {})
{
    Recordset rs(NomeConnessioneCondivisa());
    rs.Open(sql, parametri);
    return rs;
}

// Tables (or templates, whose copies are read too) that carry a competition code.
struct CampoCodiceGara {
    const char* tabella;
    const char* campo;
    bool modello;
};
constexpr CampoCodiceGara campiCodiceGara[] = {
    {"BaseGara", "BasCodice", false},     {"RegistroGiud", "RegGara", false},   {"uAbbPodi", "Gara", false},
    {"wIscritti", "IscGara", false},      {"wRegistroGiud", "wRgGara", false},  {"wPunteggi", "WpnGara", false},
    {"wPunteggiStory", "WpnGara", false}, {"wPuntiSing", "WptGara", false},     {"wPuntiTeam", "WptGara", false},
    {"Iscrizioni_", "GarCodice", true},   {"Punteggi_", "WpnGara", true},       {"Penalita_", "HpnGara", true},
    {"Parziali_", "WpaGara", true},       {"xModuliGara_", "ModGara", true},
};

} // namespace

void MostraErroreSalvataggio(const ErroriPasso& errori)
{
    const ErroreDb e = PrimoErrore(errori);
    MsgBox(QStringLiteral("ERRORE\n") + QString::number(e.numero) + QStringLiteral(" - ") + e.descrizione);
}

void MostraErroreCampo(const ErroreCampo& e)
{
    // The message is stored in the shared Proc().TestoMessaggio as well as shown in the box.
    Proc().TestoMessaggio = e.messaggio;
    MsgBox(e.messaggio, Pulsanti::Ok, Icona::Critica, QStringLiteral("ERRORE N. ") + QString::number(e.casella));
}

qint32 SerialeCaselle(const QString& giorno, const QString& mese, const QString& anno)
{
    const auto d = LeggiData(congiungi(giorno, mese, anno));
    // A text LeggiData cannot read, including "//" from three empty boxes, gives 0. The date
    // checks and SerialeDaSalvare treat a serial not above 0 as no date.
    return d ? qint32(*d) : 0;
}

qint32 SerialeDaSalvare(const QString& giorno, const QString& mese, const QString& anno)
{
    const qint32 s = SerialeCaselle(giorno, mese, anno);
    return s > 0 ? s : DataGaraMancante;
}

ErroreCampo ControllaCampoGara(int casella, CaselleGara& c, const QDate& oggi)
{
    // Both serials come from the boxes as they stand, before any year rewrite below, and only the
    // order check of box 9 uses them.
    const qint32 primo = SerialeCaselle(c[4], c[5], c[6]);
    const qint32 ultimo = SerialeCaselle(c[7], c[8], c[9]);
    switch (casella) {
    case 4:
    case 7:
        // Only the upper bound is tested here: 0 or an empty box passes, and whether the day fits
        // the month is left to the full-date check on box 6 or 9.
        return numeroCasella(c[casella]) > 31 ? errore(casella) : ErroreCampo{};
    case 5:
    case 8:
        return numeroCasella(c[casella]) > 12 ? errore(casella) : ErroreCampo{};
    case 6:
    case 9: {
        const QString testo = congiungi(c[casella - 2], c[casella - 1], c[casella]);
        // The three boxes must form a readable date unless all three are empty, so a day and month
        // that pass their own bounds can still fail here together, under the year box's code.
        if (testo != QStringLiteral("//") && !LeggiData(testo))
            return errore(casella);
        if (!c[casella].trimmed().isEmpty()) {
            const int anno = numeroCasella(c[casella]);
            // Example with oggi in 2024: the limit is 26, so a typed 24 becomes "2024" in the
            // caller's array, while 30 stays as typed. The upper test below uses the year as
            // typed, so 24 passes it and 2026 fails it.
            if (anno < oggi.year() - 1998)
                c[casella] = QString::number(anno + 2000);
            if (anno > oggi.year() + 1)
                return errore(casella);
        }
        // Checked only on box 9 and only when both dates exist; the failure is reported with code
        // 51 on box 5.
        if (casella == 9 && primo > 0 && ultimo > 0 && primo > ultimo)
            return errore(51);
        return {};
    }
    default:
        return {};
    }
}

ErroreCampo ControllaDateGara(CaselleGara& caselle, const QDate& oggi)
{
    // Boxes go 4 to 9 in order, so the year rewrites of boxes 6 and 9 happen as the loop reaches
    // them, and the first failure stops the loop.
    for (int i = 4; i <= 9; ++i) {
        const ErroreCampo e = ControllaCampoGara(i, caselle, oggi);
        if (e.fallito())
            return e;
    }
    return {};
}

// Serial 0 is 30/12/1899 and serial 1 is 31/12/1899; DataGaraMancante lands on 31/12/2099.
QDate GiornoDaSeriale(qint32 seriale) { return QDate(1899, 12, 30).addDays(seriale); }

QList<int> AnniStagione(const QDate& oggi)
{
    QList<int> anni;
    // With oggi in 2016 the list is 2016, 2015, 2014; a year before PrimoAnnoStagione gives an
    // empty list.
    for (int a = oggi.year(); a >= PrimoAnnoStagione; --a)
        anni << a;
    return anni;
}

const QStringList& CampiBaseGara()
{
    // The order matches ColonnaGara, so a column number indexes its field name directly.
    static const QStringList campi{QStringLiteral("BasCodice"), QStringLiteral("BasAnno"), QStringLiteral("BasProgramma"),
                                   QStringLiteral("BasProgressivo"), QStringLiteral("BasSocieta"), QStringLiteral("BasGG"),
                                   QStringLiteral("BasMM"), QStringLiteral("BasAA"), QStringLiteral("BasData1"),
                                   QStringLiteral("BasData2")};
    return campi;
}

QString QueryElencoGare(const FiltroGare& filtro, ParametriSql& parametri)
{
    const QStringList& campi = CampiBaseGara();
    // An out-of-range column from the caller is clamped to 0..9, so campi[colonna] is a valid
    // index and the ORDER BY names a real field.
    const int colonna = std::clamp(filtro.colonnaOrdine, 0, int(NumeroColonneGara) - 1);
    QString ordine = QStringLiteral("BaseGara.") + campi[colonna] + (filtro.crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    QString sql = QStringLiteral(
        "SELECT BaseGara.*, Programma.ProDescrizione AS NomeProgramma, Societa.SocDescrizione AS NomeSocieta"
        " FROM BaseGara LEFT JOIN Programma ON Programma.ProCodice = BaseGara.BasProgramma"
        " LEFT JOIN Societa ON Societa.SocCodice = BaseGara.BasSocieta WHERE BaseGara.BasAnno = ?");
    // Replaces any parameters the caller held: the year is always the first placeholder, and the
    // search value, when present, the second.
    parametri = ParametriSql{filtro.anno};
    const QString ricerca = filtro.ricerca.trimmed();
    if (!ricerca.isEmpty()) {
        // Programme and club searches are exact code matches, listed by progressive instead of the
        // chosen column. The club code goes in as a number, so non-numeric text becomes 0.
        if (colonna == GarProgramma) {
            sql += QStringLiteral(" AND BaseGara.BasProgramma = ?");
            parametri.posizionali << ricerca;
            ordine = QStringLiteral("BaseGara.BasProgressivo ASC");
        } else if (colonna == GarSocieta) {
            sql += QStringLiteral(" AND BaseGara.BasSocieta = ?");
            parametri.posizionali << ricerca.toLongLong();
            ordine = QStringLiteral("BaseGara.BasProgressivo ASC");
        } else {
            // Any other column is a begins-with search. The column name comes from CampiBaseGara,
            // not from the typed text, and "*" and the escapes come from ModelloIniziaCon.
            sql += QStringLiteral(" AND BaseGara.") + campi[colonna] + QStringLiteral(" LIKE ?") + QLatin1String(EscapeLike);
            parametri.posizionali << ModelloIniziaCon(ricerca);
        }
    }
    // BasCodice breaks ties, so rows with equal sort values keep a stable order.
    return sql + QStringLiteral(" ORDER BY ") + ordine + QStringLiteral(", BaseGara.BasCodice");
}

QStringList CelleGara(const Recordset& rs, bool giorniVisibili)
{
    // Each numeric field is read through NumeroCome<qint32>. The lambdas below pad, so code 7
    // gives "0007" and day 3 gives "03".
    auto numero = [&](const char* campo) { return NumeroCome<qint32>(ValoreCampo(rs.Campo(QString::fromLatin1(campo)))); };
    // A serial of 0 or below gives an empty cell; DataGaraMancante is positive, so a missing date
    // shows as 31/12/99.
    auto data = [](qint32 s) { return s > 0 ? GiornoDaSeriale(s).toString(QStringLiteral("dd/MM/yy")) : QString(); };
    const auto due = [](qint32 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const auto quattro = [](qint32 n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); };
    // The club name cell stays empty when the club code is 0.
    const qint32 societa = numero("BasSocieta");
    return {quattro(numero("BasCodice")),
            quattro(numero("BasAnno")),
            rs.Campo(QStringLiteral("NomeProgramma")).toString(),
            QString::number(numero("BasProgressivo")),
            societa != 0 ? rs.Campo(QStringLiteral("NomeSocieta")).toString() : QString(),
            giorniVisibili ? due(numero("BasGG")) : QString(),
            giorniVisibili ? due(numero("BasMM")) : QString(),
            giorniVisibili ? quattro(numero("BasAA")) : QString(),
            data(numero("BasData1")),
            data(numero("BasData2"))};
}

QString TestoElencoGare(Recordset& rs, bool giorniVisibili)
{
    QStringList righe;
    // Walks from the first row, so the recordset's position on entry does not matter. Rows are
    // joined by CR with no trailing separator.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        righe << CelleGara(rs, giorniVisibili).join(u'\t');
    return righe.join(u'\r');
}

int ContaGare(qint32 anno, const QString& programma, int progressivo, qint32* codice)
{
    // Ordered by code, so MoveLast below lands on the highest code among the matching rows.
    Recordset rs = leggi(QStringLiteral("SELECT BasCodice FROM BaseGara WHERE BasAnno = ? AND BasProgramma = ?"
                                        " AND BasProgressivo = ? ORDER BY BasCodice"),
                         {anno, programma, progressivo});
    if (!rs.IsOpen())
        return -1;
    // codice is written only when a row exists; otherwise the caller's value is left as it was.
    if (codice && rs.RecordCount() > 0) {
        rs.MoveLast();
        *codice = rs.Campo(0).toInt();
    }
    return rs.RecordCount();
}

qint32 NuovoCodiceGara()
{
    qint64 massimo = 0;
    // The code store keeps the highest code given, so codes of deleted rows are not reused. An
    // empty store or table gives a null max, which toLongLong reads as 0.
    Recordset memo = leggi(QStringLiteral("SELECT max(XcgUltimo) FROM xCodiceGara"));
    if (!memo.IsOpen())
        return -1;
    massimo = std::max<qint64>(massimo, memo.Campo(0).toLongLong());
    // Table names are listed once, so each template prefix can be matched against every copy.
    Recordset tabelle = leggi(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    if (!tabelle.IsOpen())
        return -1;
    QStringList nomi;
    for (; !tabelle.Eof(); tabelle.MoveNext())
        nomi << tabelle.Campo(0).toString();
    for (const CampoCodiceGara& c : campiCodiceGara) {
        const QString base = QString::fromLatin1(c.tabella);
        for (const QString& nome : nomi) {
            const bool corrisponde = c.modello ? nome.startsWith(base, Qt::CaseInsensitive)
                                               : nome.compare(base, Qt::CaseInsensitive) == 0;
            // Names failing NomeTabellaValido are skipped before being spliced into SQL through
            // IdentificatoreSql.
            if (!corrisponde || !NomeTabellaValido(nome))
                continue;
            Recordset rs = leggi(QStringLiteral("SELECT max(") + QString::fromLatin1(c.campo) + QStringLiteral(") FROM ")
                                 + IdentificatoreSql(nome));
            // Any failed read aborts with -1 rather than give a code that may already be used.
            if (!rs.IsOpen())
                return -1;
            massimo = std::max<qint64>(massimo, rs.Campo(0).toLongLong());
        }
    }
    // At the qint32 limit there is no next code, so -1 is returned instead of wrapping. Example:
    // highest values 120 in the store, 118 in BaseGara and 125 in a Punteggi_ copy give 126.
    return massimo >= std::numeric_limits<qint32>::max() ? -1 : qint32(massimo + 1);
}

bool RegistraCodiceGara(qint32 codice, ErroriPasso& errori)
{
    // Keeps the store at one row holding the highest code: rows below the new code go, then the
    // code is added only if nothing is left. Store 120, code 126: 120 is deleted and 126 inserted.
    // Store 130, code 126: nothing is deleted, the insert is skipped and 130 stays.
    if (!EseguiPasso(QStringLiteral("DELETE FROM xCodiceGara WHERE XcgUltimo < ?"), {codice}, errori))
        return false;
    return EseguiPasso(QStringLiteral("INSERT INTO xCodiceGara (XcgUltimo) SELECT ? WHERE NOT EXISTS"
                                    " (SELECT 1 FROM xCodiceGara)"),
                     {codice}, errori);
}

EsitoGara SalvaGara(const DatiGara& dati, const QDate& oggi)
{
    EsitoGara esito;
    // Without the programme's parameters nothing is checked or stored, and the default result,
    // riuscito false, is returned.
    if (!CaricaParametriProgramma(dati.programma))
        return esito;
    // Works on a copy because the checks may rewrite two-digit years; the stored day, month and
    // year come from the rewritten boxes.
    CaselleGara caselle = dati.caselle;
    const ErroreCampo e = ControllaDateGara(caselle, oggi);
    if (e.fallito()) {
        MostraErroreCampo(e);
        return esito;
    }
    const int progressivo = dati.progressivo.trimmed().toInt();
    // The order follows the placeholders of the UPDATE below, whose WHERE code is appended; the
    // INSERT puts the code in front instead.
    const QVariantList valori{dati.anno,
                              dati.programma,
                              progressivo,
                              dati.societa,
                              numeroCasella(caselle[4]),
                              numeroCasella(caselle[5]),
                              numeroCasella(caselle[6]),
                              SerialeDaSalvare(caselle[4], caselle[5], caselle[6]),
                              SerialeDaSalvare(caselle[7], caselle[8], caselle[9])};
    {
        ErroriPasso errori;
        Transazione t;
        bool ok = t.Attiva();
        qint32 codice = 0;
        // The lookup runs inside the transaction, so the count, the new code and the write share
        // it. A failed start or lookup gives -1 and makes ok false.
        const int trovate = ok ? ContaGare(dati.anno, dati.programma, progressivo, &codice) : -1;
        ok = trovate >= 0;
        if (ok && trovate > 0) {
            QVariantList v = valori;
            v << codice;
            ok = EseguiPasso(QStringLiteral("UPDATE BaseGara SET BasAnno = ?, BasProgramma = ?, BasProgressivo = ?,"
                                          " BasSocieta = ?, BasGG = ?, BasMM = ?, BasAA = ?, BasData1 = ?, BasData2 = ?"
                                          " WHERE BasCodice = ?"),
                           v, errori);
        } else if (ok) {
            // A new code is taken only when no row has this year, programme and progressive. -1
            // from NuovoCodiceGara stops the save.
            codice = NuovoCodiceGara();
            ok = codice > 0;
            if (ok) {
                QVariantList v{codice};
                v += valori;
                ok = EseguiPasso(QStringLiteral("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasProgressivo,"
                                              " BasSocieta, BasGG, BasMM, BasAA, BasData1, BasData2)"
                                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               v, errori)
                     && RegistraCodiceGara(codice, errori);
                // Set before the outcome is known; the failure path below clears it.
                esito.nuova = true;
            }
        }
        // Commits only if every step succeeded. On any failure the transaction is rolled back and
        // the first recorded error is shown, so nothing of the save remains.
        ok = ok && t.Conferma();
        if (!ok) {
            t.Annulla();
            MostraErroreSalvataggio(errori);
            esito.nuova = false;
            return esito;
        }
        esito.codice = codice;
    }
    esito.riuscito = true;
    // Runs after the commit and only on success, with the suffix from programme and year and the
    // shared programme parameters.
    esito.copie = CreaTabelleProgrammaStagione(SuffissoGara(dati.programma, dati.anno), Proc().ParametriProgramma);
    return esito;
}

bool EliminaGara(qint32 codice)
{
    // Codes start at 1, so 0 or a negative code deletes nothing.
    if (codice <= 0)
        return false;
    return EseguiSqlSuTabella(QStringLiteral("BaseGara"), QStringLiteral("DELETE FROM BaseGara WHERE BasCodice = ?"),
                              {codice});
}

qint32 TotaleGare()
{
    Recordset rs = leggi(QStringLiteral("SELECT count(*) FROM BaseGara"));
    // A failed read counts as 0 competitions.
    return rs.IsOpen() ? rs.Campo(0).toInt() : 0;
}

bool ScegliGara(qint32 codice)
{
    // The INNER JOIN drops a competition whose programme row is missing, giving the 0-row case
    // below. The LEFT JOIN keeps one whose club is missing.
    Recordset rs = leggi(QStringLiteral(
                             "SELECT BaseGara.*, Societa.SocDescrizione, Programma.ProDescrizione, Programma.ProNumGare,"
                             " Programma.ProEslcusiva FROM BaseGara"
                             " INNER JOIN Programma ON BaseGara.BasProgramma = Programma.ProCodice"
                             " LEFT JOIN Societa ON Societa.SocCodice = BaseGara.BasSocieta"
                             " WHERE BaseGara.BasCodice = ?"),
                         {codice});
    if (!rs.IsOpen()) {
        MostraErroriAdo();
        return false;
    }
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("Programma inesistente"));
        return false;
    }
    // The programme code is trimmed before its parameters are loaded; a failure there is also
    // reported as a missing programme.
    const QString programma = TestoCampo(ValoreCampo(rs.Campo(QStringLiteral("BasProgramma"))), QStringLiteral(" "));
    if (!CaricaParametriProgramma(programma.trimmed())) {
        MsgBox(QStringLiteral("Programma inesistente"));
        return false;
    }
    auto numero = [&](const char* campo) { return ValoreCampo(rs.Campo(QString::fromLatin1(campo))); };
    auto testo = [&](const char* campo) { return TestoCampo(numero(campo), QStringLiteral(" ")); };
    // Filled in full and assigned to Proc().GaraAttiva only after every check has passed, so a
    // failed choice leaves the previous active competition.
    RecordGaraAttiva g;
    g.BasCodice = codice;
    g.BasAnno = NumeroCome<qint32>(numero("BasAnno"));
    g.ProDescrizione = testo("ProDescrizione");
    g.BasProgressivo = NumeroCome<quint8>(numero("BasProgressivo"));
    g.ProNumGare = NumeroCome<quint8>(numero("ProNumGare"));
    g.SocDescrizione = testo("SocDescrizione");
    g.BasData1 = NumeroCome<qint32>(numero("BasData1"));
    g.BasData2 = NumeroCome<qint32>(numero("BasData2"));
    g.ProEslcusiva = NumeroCome<quint8>(numero("ProEslcusiva"));
    g.BasProgramma = programma;
    Proc().GaraAttiva = g;
    return true;
}

} // namespace brelta
