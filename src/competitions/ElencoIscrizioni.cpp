/*
 * Holds the registrations screen's working rows in a temporary wIscritti on the shared connection.
 * CostruisciIscritti builds them from the programme's athletes and stored registrations,
 * MarcaIscritto and MarcaTutti change the marks, and ConfermaIscrizioni writes the marked rows
 * back to the Iscrizioni table. The file-level g_costruiti records the competition and row count
 * of the last build, and confirmation is refused unless both still match, so the order is build,
 * then mark, then confirm. Filters become SQL fragments whose positional values are appended in
 * the same order as their placeholders. FotografaMarche and RipristinaMarche copy the marks aside
 * and back by rowid.
 */
#include "competitions/ElencoIscrizioni.h"
#include "competitions/Gare.h"

#include "competitions/FiltriTesto.h"
#include "foundations/Messaggi.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"
#include "shell/ServiziSottosistemi.h"

#include <QRegularExpression>
#include <algorithm>

namespace brelta {

namespace {

QString tabella(const QString& modello, const QString& suffisso)
{
    return NomeTabellaProgrammaStagione(modello, suffisso);
}

// Only an empty name counts as invalid; the error is shown and true is returned.
bool tabellaInvalida(const QString& nome)
{
    if (!nome.isEmpty())
        return false;
    MostraErroreDb({ErroreTabellaInesistente, QStringLiteral("Tabelle del programma e stagione non valide")});
    return true;
}

// The working rows of the registrations screen belong to the program that shows them: a
// table of the shared connection's own (temporary), with the database's wIscritti layout,
// which shadows the database's table on that connection. No other program can change or
// empty it, and marking never waits for another program's write lock.
bool tabellaPropria()
{
    Recordset rs(NomeConnessioneCondivisa());
    // A temporary table left by an earlier build is reused as it is, without creating it or its
    // index again.
    if (!rs.Open(QStringLiteral("SELECT count(*) FROM temp.sqlite_master WHERE type = 'table' AND name = 'wIscritti'")))
        return false;
    if (rs.Campo(0).toInt() > 0)
        return true;
    // The database's own CREATE statement is copied, so the temporary table has the same columns;
    // exactly one such row is required.
    if (!rs.Open(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = 'wIscritti'"))
        || rs.RecordCount() != 1)
        return false;
    QString crea = rs.Campo(0).toString();
    static const QRegularExpression inizio(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!inizio.match(crea).hasMatch())
        return false;
    // Only the leading "CREATE TABLE" is replaced. A statement that does not begin that way makes
    // the function return false with nothing created.
    crea.replace(inizio, QStringLiteral("CREATE TEMP TABLE "));
    // The index on (IscGara, IscTessera) serves the competition-and-card lookups of the marks and
    // of the build's UPDATE join.
    return EseguiSql(crea)
        && EseguiSql(QStringLiteral("CREATE INDEX temp.wIscritti_Chiave ON wIscritti (IscGara, IscTessera)"));
}

// What the screen built: the competition and the number of its working rows.
struct Costruiti {
    // gara 0 and righe -1 mean that nothing has been built; ConfermaIscrizioni refuses any
    // negative righe.
    qint32 gara = 0;
    int righe = -1;
};
// This state is reset when each build starts and set only after a build succeeds.
Costruiti g_costruiti;

int righeProprie(qint32 gara)
{
    Recordset rs(NomeConnessioneCondivisa());
    // The temp schema is named explicitly so that the main database's wIscritti is never counted.
    if (!rs.Open(QStringLiteral("SELECT count(*) FROM temp.wIscritti WHERE IscGara = ?"), {gara}))
        return -1;
    return rs.Campo(0).toInt();
}

} // namespace

const QStringList& CampiIscritti()
{
    // The order follows ColonnaIscritti, so the list indexes this by column number, for example
    // CampiIscritti()[IscNome] is "IscNome".
    static const QStringList campi{QStringLiteral("IscGara"),     QStringLiteral("IscTessera"), QStringLiteral("IscNome"),
                                   QStringLiteral("IscNote"),     QStringLiteral("IscNatoGG"),  QStringLiteral("IscNatoMM"),
                                   QStringLiteral("IscNatoAA"),   QStringLiteral("IscCategoria"),
                                   QStringLiteral("IscSocieta"),  QStringLiteral("IscTeam"),    QStringLiteral("IscIscritto")};
    return campi;
}

bool FiltroIscrizioni::vuoto() const
{
    // Text made only of spaces counts as not chosen. A typed squadra alone makes the filter
    // non-empty even though condizioni does not use it.
    return !societa && categoria.trimmed().isEmpty() && tessera.trimmed().isEmpty() && nome.trimmed().isEmpty()
           && squadra.trimmed().isEmpty() && opzione == OpzioneIscritti::Nessuna;
}

// Category is compared exactly, while card and name are prefix patterns built by ModelloIniziaCon.
// Emptiness is tested on the trimmed text, but the untrimmed value is bound. For example, club 12
// and name "ROS" give " AND (IscSocieta = ?) AND (IscNome LIKE ?…)" with 12 and then the pattern.
QString FiltroIscrizioni::condizioni(ParametriSql& parametri) const
{
    QString sql;
    const QString like = QStringLiteral(" LIKE ?") + QLatin1String(EscapeLike) + u')';
    if (societa) {
        sql += QStringLiteral(" AND (IscSocieta = ?)");
        parametri.posizionali << *societa;
    }
    if (!categoria.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (IscCategoria = ?)");
        parametri.posizionali << categoria;
    }
    if (!tessera.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (IscTessera") + like;
        parametri.posizionali << ModelloIniziaCon(tessera);
    }
    if (!nome.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (IscNome") + like;
        parametri.posizionali << ModelloIniziaCon(nome);
    }
    return sql;
}

QString QueryElencoIscritti(const FiltroIscrizioni& f, ParametriSql& parametri)
{
    // Parameters are replaced rather than appended, so the competition binds the first placeholder
    // and the filter's values follow it.
    parametri = ParametriSql{f.gara};
    QString sql = QStringLiteral(
        "SELECT wIscritti.*, Categoria.CatDescrizione AS NomeCategoria, Societa.SocDescrizione AS NomeSocieta"
        " FROM wIscritti LEFT JOIN Categoria ON Categoria.CatCodice = wIscritti.IscCategoria"
        " LEFT JOIN Societa ON Societa.SocCodice = wIscritti.IscSocieta WHERE IscGara = ?");
    // Not registered takes null as '' and compares it below 'X', so null, '' and ' ' all count.
    // Tutti, Nessuna and Nuovi add no condition.
    if (f.opzione == OpzioneIscritti::Iscritti)
        sql += QStringLiteral(" AND (IscIscritto = 'X')");
    else if (f.opzione == OpzioneIscritti::NonIscritti)
        sql += QStringLiteral(" AND (coalesce(IscIscritto, '') < 'X')");
    sql += f.condizioni(parametri);
    // An out-of-range column is clamped, so 15 sorts by IscIscritto and -2 by IscGara. The card
    // then breaks ties.
    const int colonna = std::clamp(f.colonnaOrdine, 0, int(NumeroColonneIscritti) - 1);
    return sql + QStringLiteral(" ORDER BY wIscritti.") + CampiIscritti()[colonna]
           + (f.crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) + QStringLiteral(", wIscritti.IscTessera");
}

QStringList CelleIscritto(const Recordset& rs)
{
    auto campo = [&](int i) { return ValoreCampo(rs.Campo(i)); };
    auto testo = [&](int i) { return TestoCampo(campo(i), QStringLiteral(" ")); };
    auto num = [&](int i) { return NumeroCome<qint32>(campo(i)); };
    // Cells follow the ColonnaIscritti order. Day and month are zero-padded, so 5 becomes "05",
    // and category and club show the joined names rather than the codes.
    return {QString::number(num(IscGara)),
            testo(IscTessera),
            testo(IscNome),
            testo(IscNote),
            QStringLiteral("%1").arg(num(IscNatoGG), 2, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(num(IscNatoMM), 2, 10, QLatin1Char('0')),
            QString::number(num(IscNatoAA)),
            rs.Campo(QStringLiteral("NomeCategoria")).toString(),
            rs.Campo(QStringLiteral("NomeSocieta")).toString(),
            testo(IscTeam),
            testo(IscIscritto)};
}

QString TestoElencoIscritti(Recordset& rs, QList<int>* marcate)
{
    QString testo;
    int riga = 0;
    // Cells are joined by tabs and rows end with '\r'. The final '\r' is chopped, which does
    // nothing when there are no rows, and row numbers start at 0 with the first record.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++riga) {
        const QStringList celle = CelleIscritto(rs);
        if (marcate && celle[IscIscritto] == QStringLiteral("X"))
            *marcate << riga;
        testo += celle.join(u'\t');
        testo += u'\r';
    }
    testo.chop(1);
    return testo;
}

bool CostruisciIscritti(qint32 gara, const QString& suffisso)
{
    const QString atleti = tabella(QStringLiteral("Atleta_"), suffisso);
    const QString iscrizioni = tabella(QStringLiteral("Iscrizioni_"), suffisso);
    if (tabellaInvalida(atleti) || tabellaInvalida(iscrizioni))
        return false;
    // Cleared first, so a failed build leaves nothing recorded and confirmation is refused.
    g_costruiti = Costruiti{};
    // Only the program's own table is written: the database's write lock is never taken, so
    // no other program waits while a big programme's athletes are listed; the join runs on the
    // key index of both tables. A savepoint rather than a write transaction: a failure keeps
    // the rows as they were.
    ErroriPasso errori;
    const bool aperto = tabellaPropria() && EseguiPasso(QStringLiteral("SAVEPOINT costruisci_iscritti"), {}, errori);
    // The whole temporary table is emptied, covering every competition. Every athlete is then
    // copied with a blank mark and team, AtlDescrizione going to IscNome and AtlNome to IscNote,
    // and finally each row stored for this competition gets "X" and its GarTeam.
    const bool ok
        = aperto && EseguiPasso(QStringLiteral("DELETE FROM temp.wIscritti"), {}, errori)
          && EseguiPasso(QStringLiteral("INSERT INTO wIscritti (IscGara, IscTessera, IscNome, IscNote, IscNatoGG, IscNatoMM,"
                                      " IscNatoAA, IscCategoria, IscSocieta, IscTeam, IscIscritto)"
                                      " SELECT ?, AtlCodice, AtlDescrizione, AtlNome, AtlNatoGG, AtlNatoMM, AtlNatoAA,"
                                      " AtlCategoria, AtlSocieta, ' ', ' ' FROM ")
                           + IdentificatoreSql(atleti) + QStringLiteral(" ORDER BY AtlCodice"),
                       {gara}, errori)
          && EseguiPasso(QStringLiteral("UPDATE wIscritti SET IscIscritto = 'X', IscTeam = I.GarTeam FROM ")
                           + IdentificatoreSql(iscrizioni)
                           + QStringLiteral(" AS I WHERE wIscritti.IscGara = I.GarCodice"
                                            " AND wIscritti.IscTessera = I.GarTessera AND I.GarCodice = ?"),
                       {gara}, errori)
          && EseguiPasso(QStringLiteral("RELEASE costruisci_iscritti"), {}, errori);
    if (!ok) {
        // Rolling back alone would leave the savepoint open, so it is also released. Errors from
        // these two steps go to a separate list, and the message shows the original failure.
        if (aperto) {
            ErroriPasso annulla;
            EseguiPasso(QStringLiteral("ROLLBACK TO costruisci_iscritti"), {}, annulla);
            EseguiPasso(QStringLiteral("RELEASE costruisci_iscritti"), {}, annulla);
        }
        MostraErroreSalvataggio(errori);
        return false;
    }
    // A failed count stores -1, so even a successful build cannot be confirmed afterwards.
    g_costruiti = Costruiti{gara, righeProprie(gara)};
    return true;
}

int ContaIscritti(qint32 gara)
{
    Recordset rs(NomeConnessioneCondivisa());
    // On this connection the unqualified name resolves to the temporary table once it exists,
    // because SQLite searches the temp schema first.
    if (!rs.Open(QStringLiteral("SELECT count(*) FROM wIscritti WHERE IscGara = ?"), {gara}))
        return -1;
    return rs.Campo(0).toInt();
}

EsitoMarca VerificaMarca(bool registra, quint8 squadraSiNo, const QString& lettera)
{
    // For example, registering in a team programme with the letter "  " gives SquadraMancante,
    // while unregistering is always Ammessa.
    if (registra && squadraSiNo > 0 && lettera.trimmed().isEmpty())
        return EsitoMarca::SquadraMancante;
    return EsitoMarca::Ammessa;
}

EsitoMarca VerificaMarcaTutti(int righeElenco, quint8 squadraSiNo, quint8 squadraMax, const QString& lettera)
{
    // A programme without teams skips both checks. Otherwise the count comes first: with a maximum
    // of 4, five listed rows give TroppiAtleti even with a letter, and four rows with a blank
    // letter give SquadraMancante.
    if (squadraSiNo == 0)
        return EsitoMarca::Ammessa;
    if (righeElenco > squadraMax)
        return EsitoMarca::TroppiAtleti;
    return lettera.trimmed().isEmpty() ? EsitoMarca::SquadraMancante : EsitoMarca::Ammessa;
}

QString MessaggioMarca(EsitoMarca esito)
{
    switch (esito) {
    case EsitoMarca::SquadraMancante:
        return QStringLiteral("Indicare la Squadra di appartenenza");
    case EsitoMarca::TroppiAtleti:
        return QStringLiteral("Vi sono più Atlete del numero massimo per Squadra");
    case EsitoMarca::Ammessa:
        break;
    }
    return {};
}

QString DomandaMarcaTutti(quint8 squadraSiNo, const QString& lettera)
{
    if (squadraSiNo > 0)
        return QStringLiteral("Confermi l'Iscrizione alla Gara di TUTTI gli atleti alla Squadra '") + lettera.trimmed()
               + u'\'';
    return QStringLiteral("Confermi l'Iscrizione alla Gara di TUTTI gli atleti");
}

QString DomandaNessuno() { return QStringLiteral("Confermi la cancellazione all'Iscrizione di TUTTI gli atleti"); }

bool MarcaIscritto(qint32 gara, const QString& tessera, bool registra, const QString& lettera)
{
    // The trimmed letter overwrites IscTeam in both directions, so unmarking with a blank letter
    // clears the team.
    return EseguiSql(QStringLiteral("UPDATE wIscritti SET IscIscritto = ?, IscTeam = ? WHERE IscGara = ? AND IscTessera = ?"),
                     {registra ? QStringLiteral("X") : QString(""), lettera.trimmed(), gara, tessera});
}

bool MarcaTutti(const FiltroIscrizioni& filtro, bool registra, const QString& lettera)
{
    ParametriSql p;
    QString sql;
    if (registra) {
        sql = QStringLiteral("UPDATE wIscritti SET IscIscritto = 'X', IscTeam = ?");
        p.posizionali << lettera.trimmed();
    } else {
        sql = QStringLiteral("UPDATE wIscritti SET IscIscritto = ''");
    }
    // The competition placeholder comes before the filter's own, which keeps the order of the
    // appended values.
    sql += QStringLiteral(" WHERE (IscGara = ?)");
    p.posizionali << filtro.gara;
    sql += filtro.condizioni(p);
    return EseguiSql(sql, p);
}

bool ConfermaIscrizioni(qint32 gara, const QString& suffisso)
{
    const QString iscrizioni = tabella(QStringLiteral("Iscrizioni_"), suffisso);
    if (tabellaInvalida(iscrizioni))
        return false;
    const QString nome = IdentificatoreSql(iscrizioni);
    // Only the rows this screen built are stored: after the database was opened again (or with
    // no rows built) they are gone, and storing "none registered" would delete every stored
    // registration of the competition.
    if (g_costruiti.gara != gara || g_costruiti.righe < 0 || righeProprie(gara) != g_costruiti.righe) {
        MsgBox(QStringLiteral("Le iscrizioni di lavoro non sono piu' quelle preparate all'apertura della maschera:")
                   + QLatin1Char('\n') + QStringLiteral("nessuna iscrizione e' stata salvata.") + QLatin1Char('\n')
                   + QStringLiteral("Chiudere e riaprire le iscrizioni, poi ripetere le modifiche."),
               Pulsanti::Ok, Icona::Esclamazione);
        return false;
    }
    {
        ErroriPasso errori;
        Transazione t;
        // All stored rows of the competition are deleted, then only the working rows marked "X"
        // are inserted with their team letters; a failure at any step stops the chain.
        const bool ok = t.Attiva() && EseguiPasso(QStringLiteral("DELETE FROM ") + nome + QStringLiteral(" WHERE GarCodice = ?"), {gara}, errori)
                        && EseguiPasso(QStringLiteral("INSERT INTO ") + nome
                                         + QStringLiteral(" (GarCodice, GarTessera, GarTeam) SELECT IscGara, IscTessera,"
                                                          " IscTeam FROM temp.wIscritti WHERE IscGara = ? AND IscIscritto = 'X'"
                                                          " ORDER BY IscTessera"),
                                     {gara}, errori)
                        && t.Conferma();
        if (!ok) {
            // Cancelled on every failure, including a failed start or commit.
            t.Annulla();
            MostraErroreSalvataggio(errori);
            return false;
        }
    }
    // The score work table is rebuilt only after the commit succeeded.
    GeneraTabPunteggi();
    return true;
}

bool FotografaMarche(qint32 gara)
{
    // The snapshot table is dropped and recreated on each call, so only the latest snapshot is
    // kept.
    return EseguiSql(QStringLiteral("DROP TABLE IF EXISTS temp.wIscrittiPrima"))
        && EseguiSql(QStringLiteral("CREATE TEMP TABLE wIscrittiPrima AS SELECT rowid AS Riga, IscIscritto, IscTeam"
                                    " FROM temp.wIscritti WHERE IscGara = ?"),
                     {gara});
}

bool RipristinaMarche(qint32 gara)
{
    // Marks are restored by rowid, limited to the competition.
    return EseguiSql(QStringLiteral("UPDATE temp.wIscritti SET IscIscritto = p.IscIscritto, IscTeam = p.IscTeam"
                                    " FROM temp.wIscrittiPrima AS p WHERE temp.wIscritti.rowid = p.Riga"
                                    " AND temp.wIscritti.IscGara = ?"),
                     {gara});
}

QString TestoMarcaNonSalvata()
{
    QString t = QStringLiteral("La modifica delle iscrizioni non e' stata eseguita: il database e' occupato da un altro"
                               " programma o non e' disponibile.");
    const QList<ErroreDb> e = ErroriAdo();
    // The first database error's description is added only when one exists and is not empty.
    if (!e.isEmpty() && !e.first().descrizione.isEmpty())
        t += QLatin1Char('\n') + e.first().descrizione;
    return t + QLatin1Char('\n') + QStringLiteral("Le iscrizioni restano come prima: riprovare.");
}

QList<VoceCodice> SocietaInGara(const QString& nomeCategoria)
{
    Recordset rs(NomeConnessioneCondivisa());
    // Clubs are matched by name, because WpnSocieta holds the description, and DISTINCT collapses
    // the many score rows of one club.
    QString sql = QStringLiteral("SELECT DISTINCT Societa.SocDescrizione, Societa.SocCodice FROM wPunteggi"
                                 " INNER JOIN Societa ON wPunteggi.WpnSocieta = Societa.SocDescrizione");
    ParametriSql p;
    if (!nomeCategoria.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE wPunteggi.WpnCategoria = ?");
        p.posizionali << nomeCategoria;
    }
    QList<VoceCodice> voci;
    // A failed query returns an empty list, just as when no club matches.
    if (!rs.Open(sql + QStringLiteral(" ORDER BY Societa.SocDescrizione, Societa.SocCodice"), p))
        return voci;
    for (; !rs.Eof(); rs.MoveNext())
        voci << VoceCodice{rs.Campo(0).toString(), rs.Campo(1).toString()};
    return voci;
}

} // namespace brelta
