/*
 * Builds and stores a competition's judge assignment through the work table wRegistroGiud.
 * CostruisciRegistroGiudici fills the work rows from registrations and stored judges.
 * AssegnaGiudice edits them through the category and specialty filters, and ConfermaGiudici copies
 * them back to RegistroGiud. The rebuild and the store each run in one transaction, which is
 * rolled back, with the first error shown, when a step fails.
 */
#include "competitions/RegistroGiudici.h"
#include "competitions/Gare.h"

#include "foundations/Messaggi.h"
#include "foundations/Tabelle.h"

namespace brelta {

namespace {

// Rolls back, shows the error and returns false, so "ok || fallito(t, errori)" cleans up only on
// failure and still returns false.
bool fallito(Transazione& t, const ErroriPasso& errori)
{
    t.Annulla();
    MostraErroreSalvataggio(errori);
    return false;
}

// Appends one clause per non-empty code, with its parameter in the same order, after those already
// in p. An empty code adds nothing and matches every row.
QString filtri(const QString& categoria, const QString& specialita, ParametriSql& p)
{
    QString sql;
    if (!categoria.isEmpty()) {
        sql += QStringLiteral(" AND (wRgCatCod = ?)");
        p.posizionali << categoria;
    }
    if (!specialita.isEmpty()) {
        sql += QStringLiteral(" AND (wRgSpeCod = ?)");
        p.posizionali << specialita;
    }
    return sql;
}

} // namespace

bool CostruisciRegistroGiudici(qint32 gara, const QString& suffisso)
{
    const QString atleti = NomeTabellaProgrammaStagione(QStringLiteral("Atleta_"), suffisso);
    const QString iscrizioni = NomeTabellaProgrammaStagione(QStringLiteral("Iscrizioni_"), suffisso);
    // An empty name stops the rebuild with a missing-table error before any transaction starts.
    if (atleti.isEmpty() || iscrizioni.isEmpty()) {
        MostraErroreDb({ErroreTabellaInesistente, QStringLiteral("Tabelle del programma e stagione non valide")});
        return false;
    }
    ErroriPasso errori;
    Transazione t;
    // Order matters. Old rows go, then one distinct row per category of an athlete registered for
    // this competition and per specialty of its programme, with judge codes 0 and empty names. The
    // stored judges of matching pairs come back next, and the names last, since they are looked up
    // by the restored codes. A code with no Giudice row keeps an empty name.
    const bool ok
        = t.Attiva() && EseguiPasso(QStringLiteral("DELETE FROM wRegistroGiud WHERE wRgGara = ?"), {gara}, errori)
          && EseguiPasso(QStringLiteral("INSERT INTO wRegistroGiud (wRgGara, wRgCatCod, wRgSpeCod, wRgGiuCod1, wRgGiuCod2,"
                                      " wRgCatDes, wRgSpeDes, wRgGiuDes1, wRgGiuDes2)"
                                      " SELECT DISTINCT BaseGara.BasCodice, A.AtlCategoria, uSpeXProgr.Specialita, 0, 0,"
                                      " Categoria.CatDescrizione, Specialita.SpeDescrizione, '', ''"
                                      " FROM BaseGara INNER JOIN uSpeXProgr ON BaseGara.BasProgramma = uSpeXProgr.Programma"
                                      " INNER JOIN ")
                           + IdentificatoreSql(iscrizioni)
                           + QStringLiteral(" AS I ON BaseGara.BasCodice = I.GarCodice INNER JOIN ")
                           + IdentificatoreSql(atleti)
                           + QStringLiteral(" AS A ON I.GarTessera = A.AtlCodice"
                                            " INNER JOIN Specialita ON uSpeXProgr.Specialita = Specialita.SpeCodice"
                                            " INNER JOIN Categoria ON A.AtlCategoria = Categoria.CatCodice"
                                            " WHERE BaseGara.BasCodice = ?"
                                            " ORDER BY Categoria.CatDescrizione, Specialita.SpeDescrizione"),
                       {gara}, errori)
          && EseguiPasso(QStringLiteral("UPDATE wRegistroGiud SET wRgGiuCod1 = R.RegGiuCod1, wRgGiuCod2 = R.RegGiuCod2"
                                      " FROM RegistroGiud AS R WHERE R.RegSpeCod = wRegistroGiud.wRgSpeCod"
                                      " AND R.RegCatCod = wRegistroGiud.wRgCatCod AND R.RegGara = wRegistroGiud.wRgGara"
                                      " AND wRegistroGiud.wRgGara = ?"),
                       {gara}, errori)
          && EseguiPasso(QStringLiteral("UPDATE wRegistroGiud SET wRgGiuDes1 = G.GiuDescrizione FROM Giudice AS G"
                                      " WHERE wRegistroGiud.wRgGiuCod1 = G.GiuCodice AND wRegistroGiud.wRgGara = ?"),
                       {gara}, errori)
          && EseguiPasso(QStringLiteral("UPDATE wRegistroGiud SET wRgGiuDes2 = G.GiuDescrizione FROM Giudice AS G"
                                      " WHERE wRegistroGiud.wRgGiuCod2 = G.GiuCodice AND wRegistroGiud.wRgGara = ?"),
                       {gara}, errori)
          && t.Conferma();
    return ok || fallito(t, errori);
}

QString QueryElencoGiudici(qint32 gara, const QString& categoria, const QString& specialita, ParametriSql& parametri)
{
    parametri = ParametriSql{gara};
    // The competition is the first placeholder, and the filter values follow in filtri's order.
    return QStringLiteral("SELECT * FROM wRegistroGiud WHERE (wRgGara = ?)") + filtri(categoria, specialita, parametri)
           + QStringLiteral(" ORDER BY wRgCatDes, wRgSpeDes, wRgCatCod, wRgSpeCod");
}

int ContaRegistroGiudici(qint32 gara)
{
    Recordset rs(NomeConnessioneCondivisa());
    // A failed read returns 0, the same as no rows.
    if (!rs.Open(QStringLiteral("SELECT count(*) FROM wRegistroGiud WHERE wRgGara = ?"), {gara}))
        return 0;
    return rs.Campo(0).toInt();
}

QString QueryGiudici() { return QStringLiteral("SELECT GiuCodice, GiuDescrizione, GiuNote FROM Giudice ORDER BY GiuCodice"); }

bool AssegnaGiudice(qint32 gara, int numeroGiudice, qint32 codice, const QString& nome, const QString& categoria,
                    const QString& specialita)
{
    // The slot number is spliced into the column names, so only 1 and 2 are accepted.
    if (numeroGiudice != 1 && numeroGiudice != 2)
        return false;
    const QString n = QString::number(numeroGiudice);
    // The parameters run code, name, competition, then the filter codes, matching the
    // placeholders. With both filters empty, every work row of the competition gets the judge.
    ParametriSql p{codice, nome, gara};
    const QString sql = QStringLiteral("UPDATE wRegistroGiud SET wRgGiuCod") + n + QStringLiteral(" = ?, wRgGiuDes") + n
                        + QStringLiteral(" = ? WHERE (wRgGara = ?)") + filtri(categoria, specialita, p);
    return EseguiSql(sql, p);
}

bool ConfermaGiudici(qint32 gara)
{
    ErroriPasso errori;
    Transazione t;
    // The stored rows are replaced only as a whole: if the insert fails, the rollback keeps the
    // previous assignment.
    const bool ok = t.Attiva() && EseguiPasso(QStringLiteral("DELETE FROM RegistroGiud WHERE RegGara = ?"), {gara}, errori)
                    && EseguiPasso(QStringLiteral("INSERT INTO RegistroGiud (RegGara, RegCatCod, RegSpeCod, RegGiuCod1,"
                                                " RegGiuCod2) SELECT wRgGara, wRgCatCod, wRgSpeCod, wRgGiuCod1, wRgGiuCod2"
                                                " FROM wRegistroGiud WHERE wRgGara = ? ORDER BY wRgCatCod, wRgSpeCod"),
                                 {gara}, errori)
                    && t.Conferma();
    return ok || fallito(t, errori);
}

} // namespace brelta
