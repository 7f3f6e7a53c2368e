/*
 * Builds the SQL behind the competition register and fills the report tables from it.
 * QueryRegistro assembles a SELECT with positional parameters over the season copies of the
 * athlete and registration tables, whose names come from the filter's suffix.
 * RiempiTabelleRegistro nests that SELECT inside an INSERT into wGaraRegistro, adds the judges,
 * and rewrites the header wGaraAttiva through InsertGaraAttiva, all in one transaction.
 * CategorieRegistro and SpecialitaRegistro read the names offered as filters, and the remaining
 * helpers only build template, PDF and progress strings. In every statement the order of the
 * values must match the order of the question marks in the text.
 */
#include "competitions/StampaRegistro.h"
#include "competitions/Gare.h"

#include "foundations/Messaggi.h"
#include "foundations/Tabelle.h"

namespace brelta {

// Values are appended to parametri in the same order as their placeholders are appended to the
// text. With gara 5, categoria "Allievi" and no specialty, the list is [5, "Allievi"] and only the
// category AND clause is added.
QString QueryRegistro(const FiltroRegistro& f, ParametriSql& parametri)
{
    const QString atleti = NomeTabellaProgrammaStagione(QStringLiteral("Atleta_"), f.suffisso);
    const QString iscrizioni = NomeTabellaProgrammaStagione(QStringLiteral("Iscrizioni_"), f.suffisso);
    // Cleared before the table check so that an early return never leaves values from an earlier
    // call.
    parametri = {};
    // If either name cannot be resolved the result is an empty string, which RiempiTabelleRegistro
    // treats as its error signal.
    if (atleti.isEmpty() || iscrizioni.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT Categoria.CatDescrizione AS CATEGORIA, Specialita.SpeDescrizione AS SPECIALITA,"
                                 " Societa.SocDescrizione AS SOCIETA, A.AtlDescrizione AS NOMINATIVO, Categoria.CatCodice,"
                                 " Specialita.SpeCodice, I.GarTeam"
                                 " FROM BaseGara INNER JOIN uSpeXProgr ON BaseGara.BasProgramma = uSpeXProgr.Programma"
                                 " INNER JOIN Specialita ON uSpeXProgr.Specialita = Specialita.SpeCodice INNER JOIN ")
                  + IdentificatoreSql(iscrizioni) + QStringLiteral(" AS I ON BaseGara.BasCodice = I.GarCodice INNER JOIN ")
                  + IdentificatoreSql(atleti)
                  + QStringLiteral(" AS A ON I.GarTessera = A.AtlCodice"
                                   " INNER JOIN Categoria ON A.AtlCategoria = Categoria.CatCodice"
                                   " INNER JOIN Societa ON A.AtlSocieta = Societa.SocCodice"
                                   " WHERE BaseGara.BasCodice = ?");
    parametri.posizionali << f.gara;
    if (!f.categoria.isEmpty()) {
        sql += QStringLiteral(" AND (Categoria.CatDescrizione = ?)");
        parametri.posizionali << f.categoria;
    }
    if (!f.specialita.isEmpty()) {
        sql += QStringLiteral(" AND (Specialita.SpeDescrizione = ?)");
        parametri.posizionali << f.specialita;
    }
    sql += QStringLiteral(" ORDER BY Categoria.CatDescrizione, Specialita.SpeDescrizione, Societa.SocDescrizione");
    // For team programmes the team column sorts between club and name, so the members of one team
    // stay together.
    if (f.squadre)
        sql += QStringLiteral(", I.GarTeam");
    // The athlete code breaks ties between equal names, so the row order stays fixed.
    return sql + QStringLiteral(", A.AtlDescrizione, A.AtlCodice");
}

QStringList CategorieRegistro(qint32 gara, const QString& suffisso)
{
    const QString atleti = NomeTabellaProgrammaStagione(QStringLiteral("Atleta_"), suffisso);
    const QString iscrizioni = NomeTabellaProgrammaStagione(QStringLiteral("Iscrizioni_"), suffisso);
    QStringList nomi;
    // The result is an empty list when either season table cannot be named or the query fails;
    // DISTINCT keeps each category once however many athletes it holds.
    if (atleti.isEmpty() || iscrizioni.isEmpty())
        return nomi;
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT DISTINCT Categoria.CatDescrizione FROM ") + IdentificatoreSql(atleti)
                     + QStringLiteral(" AS A INNER JOIN ") + IdentificatoreSql(iscrizioni)
                     + QStringLiteral(" AS I ON A.AtlCodice = I.GarTessera"
                                      " INNER JOIN Categoria ON A.AtlCategoria = Categoria.CatCodice"
                                      " WHERE I.GarCodice = ? ORDER BY Categoria.CatDescrizione"),
                 {gara}))
        return nomi;
    for (; !rs.Eof(); rs.MoveNext())
        nomi << rs.Campo(0).toString();
    return nomi;
}

QStringList SpecialitaRegistro(qint32 gara)
{
    // The specialties are read through the competition's programme, so they are listed whether or
    // not anyone is registered; an open failure gives an empty list.
    QStringList nomi;
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT Specialita.SpeDescrizione FROM BaseGara"
                                " INNER JOIN uSpeXProgr ON BaseGara.BasProgramma = uSpeXProgr.Programma"
                                " INNER JOIN Specialita ON uSpeXProgr.Specialita = Specialita.SpeCodice"
                                " WHERE BaseGara.BasCodice = ? ORDER BY Specialita.SpeDescrizione"),
                 {gara}))
        return nomi;
    for (; !rs.Eof(); rs.MoveNext())
        nomi << rs.Campo(0).toString();
    return nomi;
}

QString ModelloRegistro(quint8 squadraSiNo, qint32 tipoGara)
{
    // Checked before the team flag, so an acrobatic team programme still gets the acrobatic
    // template.
    if (tipoGara == TipoGaraAcrobat)
        return QStringLiteral("RegistroAcrobat.rep");
    return squadraSiNo > 0 ? QStringLiteral("RegistroGaraTeam.rep") : QStringLiteral("RegistroGara.rep");
}

QString NomePdfRegistro(const QString& programma, int progressivo)
{
    // There is no separator: programme "GAF" and progressive 3 give "RegistroGara_GAF3".
    return QStringLiteral("RegistroGara_") + programma + QString::number(progressivo);
}

QString TestoProgressivo(int progressivo, int numeroGare)
{
    // Progressive 2 of 5 competitions gives "(2/5)".
    return u'(' + QString::number(progressivo) + u'/' + QString::number(numeroGare) + u')';
}

QString InsertGaraAttiva(const RecordGaraAttiva& g, const QStringList& specialita, ParametriSql& parametri)
{
    QString colonne = QStringLiteral("GatAnno, GatProgramma, GatProgrAtt, GatProgrTot, GatSocieta, GatData1, GatData2, GatProgrTxt");
    QString segni = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?");
    // The eight header values go in the order of the columns listed above; the last one is the
    // progress text built by TestoProgressivo.
    parametri = ParametriSql{g.BasAnno, g.ProDescrizione, g.BasProgressivo, g.ProNumGare, g.SocDescrizione, g.BasData1,
                             g.BasData2, TestoProgressivo(g.BasProgressivo, g.ProNumGare)};
    // At most nine specialty columns exist, so any further codes are dropped. With two codes the
    // statement gains GatSpeCod1 and GatSpeCod2 and ten placeholders in all.
    for (int k = 0; k < specialita.size() && k < 9; ++k) {
        colonne += QStringLiteral(", GatSpeCod%1").arg(k + 1);
        segni += QStringLiteral(", ?");
        parametri.posizionali << specialita[k];
    }
    return QStringLiteral("INSERT INTO wGaraAttiva (") + colonne + QStringLiteral(") VALUES (") + segni + u')';
}

bool RiempiTabelleRegistro(const FiltroRegistro& f, const RecordGaraAttiva& g, qint32 tipoGara)
{
    ParametriSql elenco;
    const QString query = QueryRegistro(f, elenco);
    if (query.isEmpty()) {
        MostraErroreDb({ErroreTabellaInesistente, QStringLiteral("Tabelle del programma e stagione non valide")});
        return false;
    }
    // In the final text the nested query's placeholders come first and the judge join's RegGara
    // placeholder comes last, so the competition code is appended after the list's own values.
    ParametriSql righe = elenco;
    righe.posizionali << f.gara;
    ParametriSql intestazione;
    // Called with no specialties, so only the eight header columns are written.
    const QString insertIntestazione = InsertGaraAttiva(g, {}, intestazione);
    ErroriPasso errori;
    Transazione t;
    // The steps form a short-circuit chain: a failing step skips the rest and leaves its error in
    // errori. The LEFT JOINs keep rows that have no stored judges, and coalesce turns a missing
    // judge name into an empty string.
    bool ok = t.Attiva() && EseguiPasso(QStringLiteral("DELETE FROM wGaraAttiva"), {}, errori)
              && EseguiPasso(insertIntestazione, intestazione, errori)
              && EseguiPasso(QStringLiteral("DELETE FROM wGaraRegistro"), {}, errori)
              && EseguiPasso(QStringLiteral("INSERT INTO wGaraRegistro (RegCategoria, RegSpecialita, RegSocieta, RegNome,"
                                          " RegCatCod, RegSpeCod, RegTeam, RegGiudiceA, RegGiudiceB)"
                                          " SELECT R.CATEGORIA, R.SPECIALITA, R.SOCIETA, R.NOMINATIVO, R.CatCodice,"
                                          " R.SpeCodice, R.GarTeam, coalesce(G1.GiuDescrizione, ''),"
                                          " coalesce(G2.GiuDescrizione, '') FROM (")
                               + query
                               + QStringLiteral(") AS R LEFT JOIN RegistroGiud AS RG ON RG.RegGara = ?"
                                                " AND RG.RegCatCod = R.CatCodice AND RG.RegSpeCod = R.SpeCodice"
                                                " LEFT JOIN Giudice AS G1 ON G1.GiuCodice = RG.RegGiuCod1"
                                                " LEFT JOIN Giudice AS G2 ON G2.GiuCodice = RG.RegGiuCod2"
                                                " ORDER BY R.CATEGORIA, R.SPECIALITA, R.SOCIETA")
                               + (f.squadre ? QStringLiteral(", R.GarTeam") : QString())
                               + QStringLiteral(", R.NOMINATIVO"),
                           righe, errori);
    // Runs after wGaraRegistro is filled because it copies from it; DISTINCT collapses the athlete
    // rows to one per category, specialty, club, team and judge pair.
    if (ok && tipoGara == TipoGaraAcrobat)
        ok = EseguiPasso(QStringLiteral("DELETE FROM wGaraRegisAcro"), {}, errori)
             && EseguiPasso(QStringLiteral("INSERT INTO wGaraRegisAcro (RegAcCategoria, RegAcSpecialita, RegAcSocieta,"
                                         " RegAcTeam, RegAcGiudiceA, RegAcGiudiceB) SELECT DISTINCT RegCategoria,"
                                         " RegSpecialita, RegSocieta, RegTeam, RegGiudiceA, RegGiudiceB FROM wGaraRegistro"
                                         " ORDER BY RegCategoria, RegSpecialita, RegSocieta, RegTeam"), {}, errori);
    // The commit is attempted only when every step worked; a failed commit also leads to the
    // rollback below.
    ok = ok && t.Conferma();
    if (!ok) {
        // Rolling back leaves the report tables as they were before the call.
        t.Annulla();
        MostraErroreSalvataggio(errori);
    }
    return ok;
}

} // namespace brelta
