/*
 * Serves the dispatch screen for the registration workbooks. InvioModuli::apri resolves the table
 * for the programme and season and checks its fields; every later member does nothing and returns
 * false, 0 or an empty list while aperta_ is false. Statements bind values as parameters, quote
 * the table name with IdentificatoreSql, and filter rows on the active competition from
 * garaAttiva. RigaModulo turns one loaded row into grid texts and colour blocks. Genera works
 * through the marked rows: it generates each club's workbook and records the outcome at once.
 */
#include "exchange/InvioModuli.h"

#include "exchange/NomiModuli.h"
#include "exchange/xlsx/LibrerieCartelle.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"

#include <algorithm>

namespace brelta {

namespace {

// 0 means no competition is active: InserisciSocietaMancanti, CaricaElencoModuli and Genera's club
// root all read this value.
qint32 garaAttiva()
{
    return Proc().GaraAttiva.BasCodice;
}

// A null field gives ""; a club missing from Societa comes back null from the LEFT JOIN and so
// gets an empty name.
QString testoCampo(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

const QStringList& CampiModuli()
{
    // The order matters: the INSERT joins this list as its column list, and its SELECT values
    // match it position by position. List column k sorts by entry k + 1.
    static const QStringList campi{
        QStringLiteral("ModGara"),      QStringLiteral("ModSocieta"),   QStringLiteral("ModSocDescr"),
        QStringLiteral("ModInvia"),     QStringLiteral("ModDataInvio"), QStringLiteral("ModEmail"),
        QStringLiteral("ModRicevi"),    QStringLiteral("ModDataRicez"), QStringLiteral("ModAtlNew"),
        QStringLiteral("ModAtlOld"),    QStringLiteral("ModAtlErr"),    QStringLiteral("ModEsisteFile"),
        QStringLiteral("ModErrori"),    QStringLiteral("ModSocSigla")};
    return campi;
}

QString TestoDataModulo(double seriale)
{
    // The negated test also turns away NaN and negative serials, not only 0.
    if (!(seriale > 0))
        return {};
    const QDateTime t = DataDaSeriale(seriale);
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yy hh:mm")) : QString();
}

QStringList RigaModulo::celle(int colonne) const
{
    // Starts with colonne empty strings, so a column nothing is written to (5, between MAIL and
    // RICEVUTO) stays blank, and metti drops cells past a narrow grid.
    QStringList c;
    for (int i = 0; i < colonne; ++i)
        c << QString();
    const auto metti = [&](int i, const QString& t) {
        if (i < colonne)
            c[i] = t;
    };
    // The club number is padded to four digits: 42 becomes "0042".
    metti(ModColCodice, QStringLiteral("%1").arg(societa, 4, 10, QLatin1Char('0')));
    metti(ModColSocieta, nome);
    metti(ModColInvia, invia.isEmpty() ? QStringLiteral(" ") : invia);
    metti(ModColInviato, TestoDataModulo(dataInvio));
    metti(ModColMail, email.isEmpty() ? QStringLiteral(" ") : email);
    metti(ModColRicevuto, TestoDataModulo(dataRicez));
    return c;
}

QList<ColoreCelle> RigaModulo::colori() const
{
    // The blocks are applied in order, so later ones win: the mail colour covers the generated
    // colour on column 4, and a mark covers it on columns 1 and 2.
    QList<ColoreCelle> c;
    if (dataInvio > 0)
        c.append({ModColSocieta, ModColMail, ColoreModGenerato});
    // Any other value, such as the trimmed blank placeholder, adds no mail block.
    if (email == u"SI")
        c.append({ModColMail, ModColMail, ColoreModMailSi});
    else if (email == u"NO")
        c.append({ModColMail, ModColMail, ColoreModMailNo});
    else if (email == u"ERR")
        c.append({ModColMail, ModColMail, ColoreModMailErr});
    if (marcata())
        c.append({ModColSocieta, ModColInvia, ColoreModMarcato});
    if (dataRicez > 0)
        c.append({ModColRicevuto, ModColRicevuto, ColoreModRicevuto});
    return c;
}

bool InvioModuli::apri()
{
    // State is reset first, so a failed reopen leaves the object closed with no field names.
    aperta_ = false;
    campi_.clear();
    // The name is resolved before the database test, so tabella() reflects the current programme
    // even when nothing opens.
    tabella_ = NomeTabellaProgrammaStagione(QStringLiteral("xModuliGara_"), SuffissoProgrammaStagione());
    if (!Proc().DatabaseAperto)
        return false;
    if (tabella_.isEmpty()) {
        MostraErroreDb({ErroreTabellaInesistente,
                        QStringLiteral("Tabella dei moduli inesistente per il programma e la stagione: ")
                            + SuffissoProgrammaStagione()});
        return false;
    }
    if (!ApriRecordset(tabella_))
        return false;
    campi_ = RecordsetAdo().NomiCampi();
    // The shared recordset is closed as soon as the field names are read.
    RecordsetAdo().Close();
    // The statements name the fields: a table without them cannot serve.
    for (const QString& c : CampiModuli()) {
        // Field names are matched regardless of letter case.
        if (!campi_.contains(c, Qt::CaseInsensitive)) {
            MostraErroreDb({ErroreNelComando, QStringLiteral("Campo mancante nella tabella ") + tabella_ + QStringLiteral(": ") + c});
            return false;
        }
    }
    aperta_ = true;
    return true;
}

int InvioModuli::contaRighe() const
{
    if (!aperta_)
        return 0;
    Recordset rs(NomeConnessioneCondivisa());
    // A failed query gives 0, the same as an empty table.
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + IdentificatoreSql(tabella_)))
        return 0;
    return rs.Campo(0).toInt();
}

bool InvioModuli::InserisciSocietaMancanti() const
{
    if (!aperta_ || garaAttiva() == 0)
        return false;
    const QString t = IdentificatoreSql(tabella_);
    // Both parameters are the active competition: the first fills ModGara, the second limits the
    // NOT IN subquery to that competition. New rows get blank text placeholders and 0 dates, so
    // they show in the DaGenerare view.
    return EseguiSql(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + CampiModuli().join(QStringLiteral(", "))
                         + QStringLiteral(") SELECT ?, SocCodice, SocDescrizione, ' ', 0, ' ', ' ', 0, 0, 0, 0, ' ', ' ', "
                                          "SocSigla FROM Societa WHERE SocCodice NOT IN (SELECT ModSocieta FROM ")
                         + t + QStringLiteral(" WHERE ModGara = ?)"),
                     {garaAttiva(), garaAttiva()});
}

QList<RigaModulo> InvioModuli::CaricaElencoModuli(const FiltroModuli& filtro) const
{
    QList<RigaModulo> righe;
    if (!aperta_ || garaAttiva() == 0)
        return righe;
    const QString t = IdentificatoreSql(tabella_);
    QString sql = QStringLiteral("SELECT m.ModSocieta, s.SocDescrizione, m.ModInvia, m.ModDataInvio, m.ModEmail, "
                                 "m.ModDataRicez FROM ")
                  + t + QStringLiteral(" AS m LEFT JOIN Societa AS s ON s.SocCodice = m.ModSocieta WHERE m.ModGara = ?");
    QVariantList valori{garaAttiva()};
    if (filtro.societa) {
        sql += QStringLiteral(" AND m.ModSocieta = ?");
        valori << *filtro.societa;
    }
    switch (filtro.vista) {
    case VistaModuli::DaGenerare: sql += QStringLiteral(" AND m.ModDataInvio = 0"); break;
    case VistaModuli::Generati: sql += QStringLiteral(" AND m.ModDataInvio > 0"); break;
    // Rows still holding the blank placeholder in ModEmail do not count as to be sent.
    case VistaModuli::DaInviare: sql += QStringLiteral(" AND (m.ModEmail = 'NO' OR m.ModEmail = 'ERR')"); break;
    case VistaModuli::Tutti: break;
    }
    // The field shown in the column orders; the club's code settles equal values.
    const int campo = qBound(1, filtro.colonnaOrdine + 1, int(CampiModuli().size()) - 1);
    const QString verso = filtro.decrescente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    sql += QStringLiteral(" ORDER BY m.") + CampiModuli()[campo] + verso;
    // The club tie-breaker is skipped when the list is already ordered by club; it uses the same
    // direction.
    if (campo != 1)
        sql += QStringLiteral(", m.ModSocieta") + verso;
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(sql, valori)) {
        // Only errors that ErroreDaMostrare lets through are shown; the list is empty in either
        // case.
        for (const ErroreDb& e : rs.Errori())
            if (ErroreDaMostrare(e.numero))
                MostraErroreDb(e);
        return righe;
    }
    for (const QVariantList& r : rs.Righe()) {
        RigaModulo m;
        m.societa = r[0].toInt();
        m.nome = testoCampo(r[1]);
        // Trimming turns the blank placeholder into "", which marcata, celle and colori rely on.
        m.invia = testoCampo(r[2]).trimmed();
        m.dataInvio = r[3].toDouble();
        m.email = testoCampo(r[4]).trimmed();
        m.dataRicez = r[5].toDouble();
        righe.append(m);
    }
    return righe;
}

bool InvioModuli::CambiaInvio(qint32 societa, bool marcata) const
{
    if (!aperta_)
        return false;
    // Unmarking writes "", not the blank placeholder. Unlike the listing, this does not test for
    // an active competition.
    return EseguiSql(QStringLiteral("UPDATE ") + IdentificatoreSql(tabella_)
                         + QStringLiteral(" SET ModInvia = ? WHERE ModGara = ? AND ModSocieta = ?"),
                     {marcata ? QStringLiteral("X") : QString(""), garaAttiva(), societa});
}

bool InvioModuli::MarcaTutte(bool marcata) const
{
    if (!aperta_)
        return false;
    return EseguiSql(QStringLiteral("UPDATE ") + IdentificatoreSql(tabella_) + QStringLiteral(" SET ModInvia = ? WHERE ModGara = ?"),
                     {marcata ? QStringLiteral("X") : QString(""), garaAttiva()});
}

bool InvioModuli::RegistraEsito(qint32 societa, const QString& esito, double quando) const
{
    if (!aperta_)
        return false;
    // Clears the mark and every return and import field, so the row counts as freshly generated
    // and not yet received.
    return EseguiSql(QStringLiteral("UPDATE ") + IdentificatoreSql(tabella_)
                         + QStringLiteral(" SET ModInvia = '', ModDataInvio = ?, ModEmail = ?, ModRicevi = '', "
                                          "ModDataRicez = 0, ModAtlNew = 0, ModAtlOld = 0, ModAtlErr = 0 "
                                          "WHERE ModGara = ? AND ModSocieta = ?"),
                     {quando, esito, garaAttiva(), societa});
}

int InvioModuli::Genera(const QList<RigaGenerazione>& righe, const RichiestaModulo& base, const InvioMail& invia) const
{
    int fatte = 0;
    if (!aperta_ || !Proc().DatabaseAperto)
        return fatte;
    // The workbooks are written through libzip: without it no club's workbook is touched and
    // no outcome recorded, so the marks stay for another run.
    QString motivo;
    // The library is checked only when generation is enabled and at least one row is marked; with
    // generation disabled the loop below still processes the marked rows.
    const bool daFare = base.generazioneAbilitata
                        && std::any_of(righe.cbegin(), righe.cend(), [](const RigaGenerazione& r) { return r.invia == u"X"; });
    if (daFare && !xlsx::LibrerieDisponibili({xlsx::LibreriaCartelle::Zip}, &motivo)) {
        MsgBox(motivo, Pulsanti::Ok, Icona::Critica, QStringLiteral("MODULI NON GENERATI"));
        return fatte;
    }
    for (const RigaGenerazione& r : righe) {
        if (r.invia != u"X")
            continue;
        // The code cell's text, shown with four digits, is turned back into the club number that
        // the root and the update use.
        const qint32 societa = NumeroCome<qint32>(ValoreCampo(r.codice));
        RichiestaModulo richiesta = base;
        richiesta.radice = RadiceModulo(garaAttiva(), societa);
        richiesta.codiceSocieta = r.codice;
        richiesta.nomeSocieta = r.nome;
        // Whatever GeneraModulo returns is stored as ModEmail. The row is counted even if
        // RegistraEsito fails.
        const QString esito = GeneraModulo(richiesta, invia);
        // The time is taken for each row, so every club gets its own stamp.
        RegistraEsito(societa, esito, SerialeDaData(Adesso()));
        ++fatte;
    }
    return fatte;
}

} // namespace brelta
