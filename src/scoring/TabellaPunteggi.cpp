#include "scoring/TabellaPunteggi.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/PassiSql.h"

#include <QUuid>

namespace brelta {

namespace {

qint32 g_garaTabella = 0;
QString g_marca;   // the mark of the rebuild this program last made or read

// The fields of the score row, in table order.
const QString kCampi = QStringLiteral(
    "WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo, WpnPunteggio, WpnAssente, WpnData, "
    "WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam");

// Registrations of the competition whose athlete, category and club exist, times the
// specialties linked to the competition's programme. {ATL} and {REG} stand for the tables of
// the programme and season.
const QString kOrigine = QStringLiteral(
    " FROM {ATL} AS a"
    " INNER JOIN {REG} AS r ON a.AtlCodice = r.GarTessera"
    " INNER JOIN Categoria AS c ON a.AtlCategoria = c.CatCodice"
    " INNER JOIN Societa AS so ON a.AtlSocieta = so.SocCodice"
    " INNER JOIN BaseGara AS b ON b.BasCodice = r.GarCodice"
    " INNER JOIN uSpeXProgr AS u ON u.Programma = b.BasProgramma"
    " INNER JOIN Specialita AS s ON s.SpeCodice = u.Specialita"
    " WHERE r.GarCodice = :gara");

// The key of an acrobatic team entry: club code, "_", team letter, "_", category code.
const QString kChiaveSquadra =
    QStringLiteral("(so.SocCodice || '_' || coalesce(r.GarTeam, '') || '_' || c.CatCodice)");

QString conTabelle(QString sql, const QString& atl, const QString& reg)
{
    sql.replace(QStringLiteral("{ATL}"), atl);
    sql.replace(QStringLiteral("{REG}"), reg);
    return sql;
}

bool ricostruisci(qint32 gara, qint32 tipoGara, const QString& suffisso, ErroriPasso& errori)
{
    const QString atl = TabellaStagione(QStringLiteral("Atleta_"), suffisso, errori);
    const QString reg = TabellaStagione(QStringLiteral("Iscrizioni_"), suffisso, errori);
    const QString pun = TabellaStagione(QStringLiteral("Punteggi_"), suffisso, errori);
    if (!errori.vuoto())
        return false;
    const ParametriSql g(QVariantMap{{QStringLiteral("gara"), gara}});

    // Only this competition's rows: another program may be scoring another competition.
    if (!EseguiPasso(QStringLiteral("DELETE FROM wPunteggi WHERE WpnGara = :gara"), g, errori))
        return false;

    QString riempi;
    if (tipoGara != TipoGaraAcrobat) {
        riempi = QStringLiteral("INSERT INTO wPunteggi (") + kCampi
            + QStringLiteral(") SELECT r.GarCodice, c.CatDescrizione, s.SpeDescrizione, a.AtlDescrizione,"
                             " 0, ' ', a.AtlData, r.GarTessera, so.SocDescrizione, c.CatCodice, s.SpeCodice, r.GarTeam")
            + kOrigine
            + QStringLiteral(" ORDER BY c.CatCodice, a.AtlDescrizione, r.GarTessera, s.SpeCodice");
    } else {
        // One row per club, team letter, category and specialty; the birth date comes below.
        riempi = QStringLiteral("INSERT INTO wPunteggi (") + kCampi
            + QStringLiteral(") SELECT DISTINCT r.GarCodice, c.CatDescrizione, s.SpeDescrizione,"
                             " coalesce(r.GarTeam, '') || ' ' || coalesce(so.SocDescrizione, ''),"
                             " 0, ' ', 0, ")
            + kChiaveSquadra
            + QStringLiteral(", so.SocDescrizione, c.CatCodice, s.SpeCodice, r.GarTeam") + kOrigine
            + QStringLiteral(" ORDER BY 10, 4, 8, 11");
    }
    if (!EseguiPasso(conTabelle(riempi, atl, reg), g, errori))
        return false;

    // The stored scores come back by competition, specialty code and card (the team key for
    // acrobatic entries): a renamed specialty or category keeps its scores. The competition's
    // stored rows go through a keyed temporary table first, so that the match is one lookup
    // a row rather than a scan of the work table for each stored row.
    const bool ripristinati =
        EseguiPasso(QStringLiteral("DROP TABLE IF EXISTS temp.wRipristinoPunteggi"), {}, errori)
        && EseguiPasso(QStringLiteral("CREATE TEMP TABLE wRipristinoPunteggi (WpnSpeCod TEXT COLLATE NOCASE,"
                                      " WpnTessera TEXT COLLATE NOCASE, WpnPunteggio REAL, WpnAssente TEXT)"),
                       {}, errori)
        && EseguiPasso(QStringLiteral("INSERT INTO temp.wRipristinoPunteggi SELECT WpnSpeCod, WpnTessera, WpnPunteggio,"
                                      " WpnAssente FROM ")
                           + pun + QStringLiteral(" WHERE WpnGara = :gara ORDER BY rowid"),
                       g, errori)
        && EseguiPasso(QStringLiteral("CREATE INDEX temp.wRipristinoPunteggi_Chiave"
                                      " ON wRipristinoPunteggi (WpnTessera, WpnSpeCod)"),
                       {}, errori)
        && EseguiPasso(QStringLiteral("UPDATE wPunteggi SET WpnPunteggio = p.WpnPunteggio, WpnAssente = p.WpnAssente"
                                      " FROM temp.wRipristinoPunteggi AS p WHERE wPunteggi.WpnGara = :gara"
                                      " AND p.WpnSpeCod = wPunteggi.WpnSpeCod AND p.WpnTessera = wPunteggi.WpnTessera"),
                       g, errori)
        && EseguiPasso(QStringLiteral("DROP TABLE temp.wRipristinoPunteggi"), {}, errori);
    if (!ripristinati)
        return false;

    if (tipoGara == TipoGaraAcrobat) {
        // A team's birth date: the mean of its three youngest members ("G" categories) or three
        // oldest (any other); a member without a date counts 0; no member found leaves 0. The
        // members of every team are numbered in that order in one pass, and each team row takes
        // the mean of its first three: one sort of the registrations, whatever their number.
        // Team keys match without regard to case, as the work table compares them.
        const QString date = QStringLiteral(
            "UPDATE wPunteggi SET WpnData = m.media FROM ("
            " SELECT chiave, avg(d) AS media FROM ("
            " SELECT {KEY} AS chiave, coalesce(a.AtlData, 0) AS d,"
            " row_number() OVER (PARTITION BY {KEY} COLLATE NOCASE"
            " ORDER BY CASE WHEN c.CatGiovaneVecchio = 'G' COLLATE BINARY THEN -coalesce(a.AtlData, 0)"
            " ELSE coalesce(a.AtlData, 0) END, a.AtlCodice) AS n"
            " FROM {ATL} AS a"
            " INNER JOIN {REG} AS r ON a.AtlCodice = r.GarTessera"
            " INNER JOIN Categoria AS c ON a.AtlCategoria = c.CatCodice"
            " INNER JOIN Societa AS so ON a.AtlSocieta = so.SocCodice"
            " WHERE r.GarCodice = :gara)"
            " WHERE n <= 3 GROUP BY chiave COLLATE NOCASE) AS m"
            " WHERE wPunteggi.WpnGara = :gara AND wPunteggi.WpnTessera = m.chiave");
        QString d = conTabelle(date, atl, reg);
        d.replace(QStringLiteral("{KEY}"), kChiaveSquadra);
        if (!EseguiPasso(d, g, errori))
            return false;
    }
    return true;
}

} // namespace

QString MarcaRicostruzione(const QString& tabella, qint32 gara, ErroriPasso& errori)
{
    const QVariant v = ValorePasso(QStringLiteral("SELECT RicMarca FROM wRicostruzioni WHERE RicTabella = :t AND RicGara = :gara"),
                                   ParametriSql(QVariantMap{{QStringLiteral("t"), tabella}, {QStringLiteral("gara"), gara}}),
                                   errori);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QString SegnaRicostruzione(const QString& tabella, qint32 gara, ErroriPasso& errori)
{
    const QString marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!EseguiPasso(QStringLiteral("INSERT OR REPLACE INTO wRicostruzioni (RicTabella, RicGara, RicMarca) VALUES (:t, :gara, :m)"),
                     ParametriSql(QVariantMap{{QStringLiteral("t"), tabella},
                                              {QStringLiteral("gara"), gara},
                                              {QStringLiteral("m"), marca}}),
                     errori))
        return QString();
    return marca;
}

bool RicostruisciTabellaPunteggi()
{
    const ValoriProcesso& p = Proc();
    const qint32 gara = p.GaraAttiva.BasCodice;
    if (gara <= 0 || !p.DatabaseAperto)
        return false;
    ErroriPasso errori;
    Transazione t;
    QString marca;
    if (!t.Attiva()) {
        errori.errori = ErroriAdo();
    } else if (ricostruisci(gara, p.ParametriProgramma.ProTipoGara, SuffissoProgrammaStagione(), errori)
               && !(marca = SegnaRicostruzione(QStringLiteral("wPunteggi"), gara, errori)).isEmpty()) {
        if (t.Conferma()) {
            g_garaTabella = gara;
            g_marca = marca;
            return true;
        }
        errori.errori = ErroriAdo();
    }
    t.Annulla();
    errori.mostra();
    return false;
}

qint32 GaraTabellaPunteggi() { return g_garaTabella; }

bool TabellaPunteggiPronta()
{
    return g_garaTabella > 0 && g_garaTabella == Proc().GaraAttiva.BasCodice;
}

void AzzeraTabellaPunteggi()
{
    g_garaTabella = 0;
    g_marca.clear();
}

StatoTabellaPunteggi VerificaTabellaPunteggi(ErroriPasso& errori)
{
    if (!TabellaPunteggiPronta())
        return StatoTabellaPunteggi::NonPreparata;
    const QString marca = MarcaRicostruzione(QStringLiteral("wPunteggi"), g_garaTabella, errori);
    if (!errori.vuoto())
        return StatoTabellaPunteggi::NonPreparata;
    if (marca.isEmpty())
        return StatoTabellaPunteggi::Mancante;
    if (marca != g_marca)
        return StatoTabellaPunteggi::Ricostruita;
    return StatoTabellaPunteggi::Pronta;
}

bool RicaricaTabellaPunteggi(StatoTabellaPunteggi stato)
{
    bool ricaricata = true;
    if (stato == StatoTabellaPunteggi::Ricostruita) {
        // Another program rebuilt the rows from the stored scores: they are read as they now stand.
        ErroriPasso errori;
        const QString marca = MarcaRicostruzione(QStringLiteral("wPunteggi"), g_garaTabella, errori);
        if (errori.vuoto() && !marca.isEmpty())
            g_marca = marca;
        else
            ricaricata = RicostruisciTabellaPunteggi();
    } else if (stato == StatoTabellaPunteggi::Mancante) {
        ricaricata = RicostruisciTabellaPunteggi();
    }
    MsgBox(QStringLiteral("I punteggi della gara nella tabella di lavoro sono stati ricostruiti o rimossi"
                          " da un altro programma.")
               + QLatin1Char('\n')
               + (ricaricata ? QStringLiteral("Sono stati ricaricati dai punteggi salvati: nessun punteggio salvato"
                                              " e' andato perso.")
                             : QStringLiteral("Non e' stato possibile ricaricarli."))
               + QLatin1Char('\n') + QStringLiteral("L'operazione non e' stata eseguita: ripeterla."),
           Pulsanti::Ok, Icona::Esclamazione);
    return ricaricata;
}

QString TestoTabellaNonPronta()
{
    return QStringLiteral("La tabella dei punteggi non e' stata preparata per la gara attiva:")
        + QLatin1Char('\n') + QStringLiteral("usare RIPRISTINA prima di inserire i punteggi.");
}

} // namespace brelta
