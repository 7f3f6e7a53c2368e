/*
 * Turns the stored rankings and score rows into what the ranking viewers show and print. Button
 * strips come from DISTINCT queries on the season's score table joined to the categories or
 * specialties table. ElencoClassificaGen takes the rows read by LeggiClassificaGen, matches each
 * specialty column by code, orders the rows through OrdinaClassifica, and adds separator rows,
 * marks and score texts. The print writers take the grid cells back as BloccoStampa and refill
 * zClassificaGen or zClassifGenTeam in one transaction, so the grid's cell layout is shared by
 * building and printing. The results helpers build a filtered, sortable query over the same score
 * table.
 */
#include "rankings/ElencoClassifiche.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"
#include "printing/Stampanti.h"
#include "rankings/OrdineClassifica.h"

#include <QHash>
#include <algorithm>

namespace brelta {

namespace {

// The key for every code and name comparison here: surrounding blanks and case do not count, so
// "a01 " matches "A01".
QString piega(const QString& s) { return s.trimmed().toCaseFolded(); }

// A NULL field reads as an empty string.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

qint64 millesimi(const QVariant& v) { return MillesimiDaReale(v.toDouble()); }

// The strip of the categories or specialties scored in the competition.
QList<PulsanteStriscia> striscia(const QString& sqlDopoTabella, const QString& colonne, qint32 gara,
                                 const QString& suffisso, bool categorie)
{
    // Errors go to a local list that is never passed on, so a suffix that gives no table yields an
    // empty strip with nothing reported.
    ErroriPasso errori;
    const QString tabella = TabellaStagione(QStringLiteral("Punteggi_"), suffisso, errori);
    if (tabella.isEmpty())
        return {};
    // The caller's column list fixes the positions read below: description, code, colour, and for
    // categories also G/V and print text.
    const auto righe = RighePasso(QStringLiteral("SELECT DISTINCT ") + colonne + QStringLiteral(" FROM ") + tabella
                                      + sqlDopoTabella,
                                  {gara}, errori);
    QList<PulsanteStriscia> pulsanti;
    for (const QVariantList& r : righe) {
        PulsanteStriscia p;
        p.descrizione = testo(r[0]);
        p.codice = testo(r[1]);
        p.colore = r[2].toInt();
        if (categorie) {
            // A blank CatGiovaneVecchio falls back to "G", the same default that PulsanteStriscia
            // has.
            const QString gv = testo(r[3]).trimmed();
            p.giovaneVecchio = gv.isEmpty() ? QStringLiteral("G") : gv;
            p.testoStampa = testo(r[4]).trimmed();
        }
        pulsanti << p;
    }
    return pulsanti;
}

// The marks of a row: the grid columns (6..) of the scores the total left out, the leftmost
// of equal scores first.
QList<int> scartate(const QList<qint64>& v, const RegoleElencoGen& r)
{
    // Candidates are the scores that may be dropped: all of them, except in START programmes
    // (tipoGara 2), where mandatory specialties are never dropped.
    QList<int> candidati;
    for (int j = 0; j < v.size(); ++j)
        if (r.tipoGara != 2 || !r.obbligatoria || !r.obbligatoria(r.specialita[j]))
            candidati << j;
    // stable_sort keeps column order among equal scores. With v = {8000, 7500, 9000, 7500} and
    // ProGenNumProve 3, the order is 1, 3, 0, 2; one score is dropped, and the mark goes on grid
    // column 7, not 9.
    std::stable_sort(candidati.begin(), candidati.end(), [&](int a, int b) { return v[a] < v[b]; });
    int quante = 0;
    if (r.tipoGara == 2)
        quante = std::max(0, int(candidati.size()) - 1);   // every optional score but the best
    else
        quante = std::max(0, int(v.size()) - r.proGenNumProve);
    QList<int> colonne;
    for (int i = 0; i < quante && i < candidati.size(); ++i)
        colonne << 6 + candidati[i];
    // Marks come back in ascending column order, whatever the score order was.
    std::sort(colonne.begin(), colonne.end());
    return colonne;
}

QStringList separatore(const QString& categoria, int n)
{
    // Cells line up with a grid row: dashes under place, card and club, the category in the name
    // column, 12 dashes in the n + 2 columns 4 to n + 5, then an empty category cell. For n = 3
    // that is 4 + 5 + 1 = 10 cells, which equals ColonneElencoGen(3).
    QStringList c{QString(6, u'-'), QString(12, u'-'), QString(40, u'-'),
                  QString(12, u'-') + u' ' + categoria + u' ' + QString(25, u'-')};
    for (int j = 4; j <= n + 5; ++j)
        c << QString(12, u'-');
    c << QString();
    return c;
}

// Grid texts use a decimal comma, while the print tables get a point, so "12,50" is written as
// "12.50".
QString conPunto(QString s) { return s.replace(u',', u'.'); }

} // namespace

QList<PulsanteStriscia> CategorieGara(qint32 gara, const QString& suffisso)
{
    // The inner join on WpnCatCod means only categories with at least one score row in the
    // competition get a button.
    return striscia(QStringLiteral(" AS P INNER JOIN Categoria ON P.WpnCatCod = Categoria.CatCodice WHERE P.WpnGara = ?"
                                   " ORDER BY Categoria.CatCodice"),
                    QStringLiteral("Categoria.CatDescrizione, Categoria.CatCodice, Categoria.CatColore,"
                                   " Categoria.CatGiovaneVecchio, Categoria.CatDescrUff"),
                    gara, suffisso, true);
}

QList<PulsanteStriscia> SpecialitaGara(qint32 gara, const QString& suffisso)
{
    return striscia(QStringLiteral(" AS P INNER JOIN Specialita ON P.WpnSpeCod = Specialita.SpeCodice WHERE P.WpnGara = ?"
                                   " ORDER BY Specialita.SpeCodice"),
                    QStringLiteral("Specialita.SpeDescrizione, Specialita.SpeCodice, Specialita.SpeColore"), gara,
                    suffisso, false);
}

GiovaneVecchioCategorie LeggiGiovaneVecchioCategorie(const QList<PulsanteStriscia>& categorie)
{
    GiovaneVecchioCategorie gv;
    // The buttons win: the first button of a category sets its value, and the categories table
    // only fills in categories that have no button.
    for (const PulsanteStriscia& c : categorie)
        if (!gv.contains(ChiaveCategoria(c.descrizione)))
            gv.insert(ChiaveCategoria(c.descrizione), c.giovaneVecchio);
    ErroriPasso errori;
    for (const QVariantList& r : RighePasso(QStringLiteral("SELECT CatDescrizione, CatGiovaneVecchio FROM Categoria"
                                                           " ORDER BY CatCodice"),
                                            {}, errori)) {
        const QString chiave = ChiaveCategoria(testo(r[0]));
        const QString valore = testo(r[1]).trimmed();
        if (!gv.contains(chiave))
            gv.insert(chiave, valore.isEmpty() ? QStringLiteral("G") : valore);
    }
    return gv;
}

QStringList Didascalie(const QList<PulsanteStriscia>& pulsanti)
{
    QStringList d;
    for (const PulsanteStriscia& p : pulsanti)
        d << p.descrizione;
    return d;
}

// ---- General ranking ----

QList<RigaLetta> LeggiClassificaGen(qint32 gara, bool squadre, ErroriPasso& errori)
{
    // Eight fixed columns come first, then a code and score pair per slot, so slot k's code is
    // field 8 + 2k and its score is field 9 + 2k, as read below.
    QString colonne = QStringLiteral("ClgCategoria, ClgTessera, ClgSocieta, ClgNominativo, ClgData, ClgGiorni3,"
                                     " ClgGiorni4, ClgPunteggio");
    for (int k = 1; k <= MaxSpecialitaGara; ++k)
        colonne += QStringLiteral(", ClgSpeCod%1, ClgSpePunt%1").arg(k);
    const QString tabella = squadre ? QStringLiteral("ClassificaGenTeam") : QStringLiteral("ClassificaGen");
    const auto righe = RighePasso(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + tabella
                                      + QStringLiteral(" WHERE ClgGara = ? ORDER BY rowid"),
                                  {gara}, errori);
    QList<RigaLetta> lette;
    lette.reserve(righe.size());
    for (const QVariantList& r : righe) {
        RigaLetta l;
        l.riga.gara = gara;
        l.riga.categoria = testo(r[0]);
        l.riga.tessera = testo(r[1]);
        l.riga.societa = testo(r[2]);
        l.riga.nominativo = testo(r[3]);
        l.riga.data = r[4].toDouble();
        l.riga.giorni3 = r[5].toDouble();
        l.riga.giorni4 = r[6].toDouble();
        l.riga.punteggio = millesimi(r[7]);
        for (int k = 0; k < MaxSpecialitaGara; ++k) {
            l.codici[k] = testo(r[8 + 2 * k]);
            // A NULL score field shows as SenzaPunteggio, which is distinct from a stored 0.
            l.riga.spePunt[k] = r[9 + 2 * k].isNull() ? SenzaPunteggio : millesimi(r[9 + 2 * k]);
        }
        lette << l;
    }
    return lette;
}

QString TestoPunteggioClassifica(qint64 m)
{
    // Any negative value, SenzaPunteggio included, is shown as a dash.
    if (m < 0)
        return QStringLiteral("  -  ");
    return TestoMillesimi(m, 2);
}

ElencoGen ElencoClassificaGen(const QList<RigaLetta>& righe, const RegoleElencoGen& regole, const QString& categoria,
                              const QString& giovaneVecchio)
{
    // Columns beyond the ninth are ignored, matching the nine score slots of a stored row.
    const int n = int(std::min<qsizetype>(regole.specialita.size(), MaxSpecialitaGara));
    // Each column's score, found by its specialty code.
    QList<QList<qint64>> valori;
    QList<VoceClassifica> voci;
    valori.reserve(righe.size());
    voci.reserve(righe.size());
    for (const RigaLetta& l : righe) {
        QList<qint64> v;
        for (int j = 0; j < n; ++j) {
            qint64 x = SenzaPunteggio;
            // Slots are searched by code, not by position, because a row's k-th slot need not hold
            // the k-th column's specialty; no match leaves SenzaPunteggio.
            for (int k = 0; k < MaxSpecialitaGara; ++k)
                if (!l.codici[k].isEmpty() && piega(l.codici[k]) == piega(regole.specialita[j])) {
                    x = l.riga.spePunt[k];
                    break;
                }
            v << x;
        }
        valori << v;
        voci << VoceDa(l.riga, {}, regole.squadre);
    }
    CriteriClassifica criteri;
    criteri.lista = ListaClassifica::Generale;
    criteri.squadre = regole.squadre;
    criteri.tipoGara = regole.tipoGara;
    criteri.categoria = categoria;
    criteri.giovaneVecchio = giovaneVecchio;
    criteri.giovaneVecchioCategorie = regole.giovaneVecchioCategorie;

    ElencoGen elenco;
    QString precedente;
    bool prima = true;
    // OrdinaClassifica gives indexes into righe (p.riga), and valori was built in that same order,
    // so the same index works for both.
    for (const PostoClassifica& p : OrdinaClassifica(voci, criteri)) {
        const RigaClassificaGen& r = righe[p.riga].riga;
        // Separators appear only when all categories are listed: one before the first row and one
        // at each change of category, compared ignoring case and blanks.
        if (categoria.isEmpty() && (prima || piega(r.categoria) != piega(precedente)))
            elenco.righe << RigaElencoGen{separatore(r.categoria, n), true, false, {}};
        prima = false;
        precedente = r.categoria;
        RigaElencoGen riga;
        // A row left without a place shows 0.
        const int posto = p.posto.value_or(0);
        riga.celle << QString::number(posto) << r.tessera << r.societa;
        // Team rows put the four-member mean age in the name column and the three-member mean in
        // the birth column; the print writers read those cells back in that order.
        if (regole.squadre)
            riga.celle << TestoData(r.giorni4) << TestoData(r.giorni3);
        else
            riga.celle << r.nominativo << TestoData(r.data);
        riga.celle << TestoMillesimi(r.punteggio, 2);
        for (qint64 x : valori[p.riga])
            riga.celle << TestoPunteggioClassifica(x);
        riga.celle << r.categoria;
        // A row is highlighted when its place is within the first ProSpeAtlEscl; a ProSpeAtlEscl
        // of 0 highlights nothing.
        riga.primi = regole.speAtlEscl > 0 && posto <= regole.speAtlEscl;
        riga.scartate = scartate(valori[p.riga], regole);
        elenco.righe << riga;
        ++elenco.atleti;
    }
    return elenco;
}

// ---- Prints ----

bool ScriviStampaClassificaGen(const QList<BloccoStampa>& blocchi, bool squadre, int n, ErroriPasso& errori)
{
    // Individual and team prints share the table but fill different name and date columns. n score
    // columns follow, and the 7 + n placeholders must match the values built below.
    QString sql = squadre ? QStringLiteral("INSERT INTO zClassificaGen (wCgPrg, wCgCategoria, wCgTessera, wCgGiorni4,"
                                           " wCgGiorni3, wCgSocieta, wCgPunteggio")
                          : QStringLiteral("INSERT INTO zClassificaGen (wCgPrg, wCgCategoria, wCgTessera, wCgNominativo,"
                                           " wCgData, wCgSocieta, wCgPunteggio");
    for (int j = 1; j <= n; ++j)
        sql += QStringLiteral(", wCgSpePunt%1").arg(j);
    sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?") + QStringLiteral(", ?").repeated(n) + u')';

    QList<QVariantList> valori;
    for (const BloccoStampa& b : blocchi)
        for (const QStringList& c : b.righe) {
            // Rows shorter than a full grid row of n scores are skipped, so no cell index below
            // falls outside the row.
            if (c.size() < n + 6)
                continue;
            // Grid cells run place, card, club, name or age, birth or age, total, scores. The
            // insert wants place, category text, card, name, date, club, total, so the cells are
            // taken out of order.
            QVariantList v{c[0].trimmed().toInt(), b.testoStampa, c[1].trimmed(), c[3].trimmed()};
            if (squadre)
                v << c[4].trimmed();
            else
                v << qint64(LeggiData(c[4].trimmed()).value_or(0));
            v << c[2].trimmed() << conPunto(c[5]);
            for (int j = 1; j <= n; ++j)
                v << conPunto(c[5 + j]);
            valori << v;
        }
    // The delete and the inserts run in one transaction; returning before Conferma leaves it
    // unconfirmed, which keeps the table as it was.
    Transazione t;
    if (!t.Attiva())
        return false;
    if (!EseguiPasso(QStringLiteral("DELETE FROM zClassificaGen"), {}, errori)
        || (!valori.isEmpty() && !EseguiPassoRipetuto(sql, valori, errori)))
        return false;
    return t.Conferma();
}

QString TestoPunteggioMembro(qint64 m, const QString& assente)
{
    // An absence or a missing score shows as a dash.
    if (assente == QLatin1String("X") || m < 0)
        return QStringLiteral("-   ");
    if (m != 0)
        return TestoMillesimi(m, 2);
    // A 0 is printed as 0,00 only when it is marked as a confirmed zero ("0"); otherwise it counts
    // as no score.
    return assente == QLatin1String("0") ? QStringLiteral("0,00") : QStringLiteral("-   ");
}

bool ScriviStampaSquadre(const QList<BloccoStampa>& blocchi, const QStringList& specialita, qint32 gara,
                         const QString& suffisso, ErroriPasso& errori)
{
    const QString tabella = TabellaStagione(QStringLiteral("Punteggi_"), suffisso, errori);
    if (tabella.isEmpty())
        return false;
    // Ordered by name, card and specialty code, so each member's rows sit together and in code
    // order; the grouping loop below relies on this.
    const auto punti = RighePasso(
        QStringLiteral("SELECT WpnCategoria, WpnSocieta, WpnTeam, WpnTessera, WpnNominativo, WpnSpeCod, WpnSpecialita,"
                       " WpnPunteggio, WpnAssente FROM ")
            + tabella + QStringLiteral(" WHERE WpnGara = ? ORDER BY WpnNominativo, WpnTessera, WpnSpeCod"),
        {gara}, errori);
    // A failed read stops here, before the print table is touched.
    if (!errori.vuoto())
        return false;
    // Members are matched to a team on category description, club and team letter, each compared
    // ignoring case and blanks.
    auto chiave = [](const QString& cat, const QString& soc, const QString& team) {
        return piega(cat) + u'|' + piega(soc) + u'|' + piega(team);
    };
    QHash<QString, QList<int>> membri;
    for (int i = 0; i < punti.size(); ++i)
        membri[chiave(testo(punti[i][0]), testo(punti[i][1]), testo(punti[i][2]))] << i;

    Transazione t;
    if (!t.Attiva())
        return false;
    if (!EseguiPasso(QStringLiteral("DELETE FROM zClassifGenTeam"), {}, errori))
        return false;
    const int n = int(specialita.size());
    for (const BloccoStampa& b : blocchi) {
        QList<QStringList> squadre = b.righe;
        // Teams are written by place; the stable sort keeps grid order between equal places.
        std::stable_sort(squadre.begin(), squadre.end(),
                         [](const QStringList& a, const QStringList& c) { return a[0].trimmed().toInt() < c[0].trimmed().toInt(); });
        for (const QStringList& c : squadre) {
            if (c.size() < n + 6)
                continue;
            // In a team row, c[2] is the club and c[1] the team letter, shown in the card column.
            const QList<int> righe = membri.value(chiave(b.categoria, c[2], c[1]));
            // Each pass consumes one member, because the inner loop advances i over all rows that
            // share the card.
            for (int i = 0; i < righe.size();) {
                const QString tessera = testo(punti[righe[i]][3]);
                QString sql = QStringLiteral("INSERT INTO zClassifGenTeam (wCategoria, wProgr, wSocieta, wTeam, wGiorni3,"
                                             " wPunteggio, wNome");
                QVariantList v{b.testoStampa,      c[0].trimmed(), c[2].trimmed(), c[1].trimmed(), c[4].trimmed(),
                               QString(c[5]).replace(u'.', u','), testo(punti[righe[i]][4])};
                int gruppo = 0;
                for (; i < righe.size() && testo(punti[righe[i]][3]) == tessera; ++i) {
                    // Only a member's first nine score rows get columns; later rows are still
                    // consumed, so i reaches the next member.
                    if (++gruppo > MaxSpecialitaGara)
                        continue;
                    const QVariantList& p = punti[righe[i]];
                    const QString codice = testo(p[5]);
                    QString totale;
                    // The team's total in this specialty comes from the grid column whose code
                    // matches; no match leaves it empty.
                    for (int j = 0; j < n; ++j)
                        if (piega(specialita[j]) == piega(codice))
                            totale = conPunto(c[6 + j]);
                    sql += QStringLiteral(", wSpeTot%1, wSpeCod%1, wSpeDes%1, wSpePnt%1").arg(gruppo);
                    v << totale << codice << testo(p[6]) << TestoPunteggioMembro(millesimi(p[7]), testo(p[8]));
                }
                // The statement is built per member because the number of groups varies: two
                // groups give 7 + 8 = 15 columns and placeholders.
                sql += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(v.size() - 1) + u')';
                if (!EseguiPasso(sql, ParametriSql(v), errori))
                    return false;
            }
        }
    }
    return t.Conferma();
}

QString ModelloClassificaGen(bool squadre, const QString& proCodice,
                             const std::function<bool(const QString& modello)>& esisteProprio)
{
    if (squadre)
        return QStringLiteral("ClassifGenTeam.rep");
    const QString proprio = QStringLiteral("ClassifGen") + proCodice.trimmed() + QStringLiteral(".rep");
    // The programme's own template is used only when the code is not blank and esisteProprio is
    // given and reports the file.
    if (!proCodice.trimmed().isEmpty() && esisteProprio && esisteProprio(proprio))
        return proprio;
    return QStringLiteral("ClassifGenSing.rep");
}

QString NomePdfClassificaGen(const QString& categoria, int progressivo, qint32 gara)
{
    // For all categories the competition code is padded to four digits, so competition 37 gives
    // "ClassificaGenerale_0037".
    if (categoria.isEmpty())
        return QStringLiteral("ClassificaGenerale_") + QStringLiteral("%1").arg(gara, 4, 10, QLatin1Char('0'));
    return NomeFileSicuro(categoria + QStringLiteral("_Generale") + QString::number(progressivo));
}

QString NomePdfSquadreDettaglio(const QString& categoria, int progressivo)
{
    QString nome = QStringLiteral("GeneraleCupTeam") + QString::number(progressivo);
    // This is a string comparison, so "" and " " add no suffix; "Under 12" with progressivo 2
    // gives "GeneraleCupTeam2_Under_12" before NomeFileSicuro.
    if (categoria > QStringLiteral(" "))
        nome += u'_' + QString(categoria).replace(u' ', u'_');
    return NomeFileSicuro(nome);
}

// ---- Competition results ----

const QStringList& CampiRisultati()
{
    // The order matters, because FiltroRisultati.colonna indexes this list to pick the sort field.
    static const QStringList campi{
        QStringLiteral("WpnGara"),    QStringLiteral("WpnCategoria"), QStringLiteral("WpnSpecialita"),
        QStringLiteral("WpnNominativo"), QStringLiteral("WpnPunteggio"), QStringLiteral("WpnAssente"),
        QStringLiteral("WpnData"),    QStringLiteral("WpnTessera"),   QStringLiteral("WpnSocieta"),
        QStringLiteral("WpnCatCod"),  QStringLiteral("WpnSpeCod"),    QStringLiteral("WpnTeam")};
    return campi;
}

QString QueryRisultati(const FiltroRisultati& f, ParametriSql& parametri)
{
    ErroriPasso errori;
    const QString tabella = TabellaStagione(QStringLiteral("Punteggi_"), f.suffisso, errori);
    if (tabella.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT ") + CampiRisultati().join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                  + tabella + QStringLiteral(" WHERE WpnGara = ?");
    QVariantList v{f.gara};
    if (!f.categoria.isEmpty()) {
        sql += QStringLiteral(" AND WpnCategoria = ?");
        v << f.categoria;
    }
    if (!f.specialita.isEmpty()) {
        sql += QStringLiteral(" AND WpnSpecialita = ?");
        v << f.specialita;
    }
    // A club filter made only of blanks is treated as none.
    if (!f.societa.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND WpnSocieta = ?");
        v << f.societa;
    }
    // Only a position from 1 up picks a header sort, so WpnGara at position 0 is never a sort
    // field; positions out of range also fall back to the default order.
    if (f.colonna > 0 && f.colonna < CampiRisultati().size())
        sql += QStringLiteral(" ORDER BY ") + CampiRisultati()[f.colonna]
               + (f.pulsante == 1 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    else
        sql += QStringLiteral(" ORDER BY WpnCategoria, WpnSpecialita, WpnPunteggio DESC, WpnData")
               + (f.giovaneVecchio == QLatin1String("G") ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    // Card and specialty code are appended in both cases, so rows equal on the chosen keys still
    // come in a fixed order.
    sql += QStringLiteral(", WpnTessera, WpnSpeCod");
    parametri = ParametriSql(v);
    return sql;
}

QStringList SocietaRisultati(qint32 gara, const QString& suffisso)
{
    ErroriPasso errori;
    const QString tabella = TabellaStagione(QStringLiteral("Punteggi_"), suffisso, errori);
    if (tabella.isEmpty())
        return {};
    QStringList societa;
    // NULL clubs are left out, and the database returns the list distinct and sorted.
    for (const QVariantList& r : RighePasso(QStringLiteral("SELECT DISTINCT WpnSocieta FROM ") + tabella
                                                + QStringLiteral(" WHERE WpnGara = ? AND WpnSocieta IS NOT NULL"
                                                                 " ORDER BY WpnSocieta"),
                                            {gara}, errori))
        societa << testo(r[0]);
    return societa;
}

int TotaleRisultati(qint32 gara, const QString& suffisso)
{
    ErroriPasso errori;
    const QString tabella = TabellaStagione(QStringLiteral("Punteggi_"), suffisso, errori);
    if (tabella.isEmpty())
        return 0;
    // Returns 0 both when the suffix gives no table and when the competition has no score rows.
    return ValorePasso(QStringLiteral("SELECT count(*) FROM ") + tabella + QStringLiteral(" WHERE WpnGara = ?"), {gara},
                       errori)
        .toInt();
}

} // namespace brelta
