/*
 * Turns ranking rows into the texts of the specialty ranking grids and fills their print tables.
 * The individual list takes rows already read, puts the chosen specialty's score in each row's
 * first pair and lets OrdinaClassifica place them. The team list reads ClassificaSpe, orders it
 * the same way and numbers the rows. Each print writer empties its z table and inserts bound rows
 * in one transaction; the team writer also looks up member names in the season's athlete table.
 */
#include "rankings/ElencoSpecialita.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"
#include "rankings/OrdineClassifica.h"

#include <QHash>
#include <algorithm>

namespace brelta {

namespace {

// Trims and case-folds, so specialty codes and member cards compare regardless of case and
// surrounding blanks.
QString piega(const QString& s) { return s.trimmed().toCaseFolded(); }

// A NULL column becomes an empty string rather than whatever toString gives for a null variant.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// "9,50" as "09,50": two integer digits at least.
QString dueCifre(qint64 m)
{
    // Values from 0 to 9999 thousandths (under ten points) get a leading '0', so 9500 gives
    // "09,50"; 12345 and negative values pass through as TestoMillesimi writes them.
    const QString s = TestoMillesimi(m, 2);
    return m >= 0 && m < 10000 ? u'0' + s : s;
}

// The row's score of the specialty, by its code; none when the row has no such pair.
qint64 puntiDi(const RigaLetta& l, const QString& speCod)
{
    // Scans every slot and takes the first non-empty code that folds equal to speCod; a code
    // stored as " abc " still matches "ABC".
    for (int k = 0; k < MaxSpecialitaGara; ++k)
        if (!l.codici[k].isEmpty() && piega(l.codici[k]) == piega(speCod))
            return l.riga.spePunt[k];
    // No matching slot means the athlete has no score in this specialty, which is different from a
    // stored zero.
    return SenzaPunteggio;
}

} // namespace

QString TestoPunteggioSpe(qint64 m)
{
    // Any negative value means no score; zero has its own text so that a confirmed zero differs
    // from a missing score.
    if (m < 0)
        return QStringLiteral("  -  ");
    if (m == 0)
        return QStringLiteral(" 0,0 ");
    return dueCifre(m);
}

// The result is empty when either the category or the specialty has not been chosen.
ElencoSpe ElencoClassificaSpe(const QList<RigaLetta>& righe, const RegoleElencoSpe& regole)
{
    ElencoSpe elenco;
    if (regole.categoria.isEmpty() || regole.specialita.isEmpty())
        return elenco;
    // The order reads the chosen specialty's score as the first pair of every row.
    QList<VoceClassifica> voci;
    // voci is built in step with righe, so the row index p.riga that OrdinaClassifica returns
    // addresses both lists.
    voci.reserve(righe.size());
    for (const RigaLetta& l : righe) {
        // Only the first pair is overwritten; whatever VoceDa put in the other slots stays as it
        // is.
        VoceClassifica v = VoceDa(l.riga, {}, false);
        v.codici[0] = regole.specialita;
        v.punti[0] = puntiDi(l, regole.specialita);
        voci << v;
    }
    CriteriClassifica criteri;
    criteri.lista = ListaClassifica::Specialita;
    criteri.categoria = regole.categoria;
    criteri.giovaneVecchio = regole.giovaneVecchio;
    criteri.specialita = regole.specialita;
    criteri.esclusi = regole.esclusi;
    // Each returned entry counts in atleti, including the ones without a place, even when they are
    // not listed.
    for (const PostoClassifica& p : OrdinaClassifica(voci, criteri)) {
        ++elenco.atleti;
        // A position with no place is a left-out athlete; without podio it is dropped from the
        // grid but has already been counted.
        const bool escluso = !p.posto.has_value();
        if (escluso && !regole.podio)
            continue;
        const RigaClassificaGen& r = righe[p.riga].riga;
        // Left-out rows get an empty place cell; the score is read from the voce because the
        // RigaLetta keeps it under its own slot, not slot 0.
        elenco.righe << RigaElencoSpe{{escluso ? QString() : QString::number(*p.posto), r.tessera, r.societa,
                                       r.nominativo, TestoData(r.data), TestoPunteggioSpe(voci[p.riga].punti[0])},
                                      escluso};
    }
    return elenco;
}

bool ScriviStampaClassificaSpe(const QList<QStringList>& righe, bool topTen, const QString& testoCategoria,
                               const QString& specialita, ErroriPasso& errori)
{
    // With topTen the limit is taken before short rows are skipped, so a short row among the first
    // ten still uses up one of the ten slots.
    const qsizetype n = topTen ? std::min<qsizetype>(10, righe.size()) : righe.size();
    QList<QVariantList> valori;
    for (qsizetype i = 0; i < n; ++i) {
        const QStringList& c = righe[i];
        // Rows with fewer than six cells cannot supply all the columns and are left out.
        if (c.size() < 6)
            continue;
        QString punti = c[5];
        // Cells map as 0 place, 1 card, 2 club, 3 name, 4 birth date, 5 score; an empty place cell
        // gives 0 through toInt, and an unreadable date is stored as 0.
        valori << QVariantList{c[0].trimmed().toInt(), testoCategoria, specialita, c[1].trimmed(), c[3].trimmed(),
                               qint64(LeggiData(c[4].trimmed()).value_or(0)), c[2].trimmed(),
                               punti.replace(u',', u'.')};
    }
    Transazione t;
    if (!t.Attiva())
        return false;
    // The delete and the inserts both run inside t, and only Conferma commits them. With no rows,
    // the table is simply left empty.
    if (!EseguiPasso(QStringLiteral("DELETE FROM zClassificaSpe"), {}, errori)
        || (!valori.isEmpty()
            && !EseguiPassoRipetuto(QStringLiteral("INSERT INTO zClassificaSpe (wCsPrg, wCsCategoria, wCsSpecialita,"
                                                   " wCsTessera, wCsNominativo, wCsData, wCsSocieta, wCsPunteggio)"
                                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                    valori, errori)))
        return false;
    return t.Conferma();
}

QString NomePdfClassificaSpe(const QString& categoria, const QString& specialita)
{
    return categoria + u'_' + specialita;
}

// ---- Team specialty list ----

QString TestoTotaleSpeTeam(qint64 m) { return dueCifre(m); }

// A negative value with a blank card is an unfilled member place and shows nothing; with a card it
// is a member without a score.
QString TestoMembroSpeTeam(qint64 m, const QString& tessera)
{
    if (m < 0)
        return tessera.trimmed().isEmpty() ? QString() : QStringLiteral("  -  ");
    if (m == 0)
        return QStringLiteral("0");
    return TestoMillesimi(m, 2);
}

// All MaxCoppieSquadra pairs are read whatever the filter, and coppie only limits how many the
// grid will show.
QList<RigaClassificaSpe> LeggiClassificaSpe(const FiltroSpeTeam& filtro, ErroriPasso& errori)
{
    QString colonne = QStringLiteral("ClgCatCod, ClgCategoria, ClgTessera, ClgNominativo, ClgSocieta, ClgPunteggio");
    for (int k = 1; k <= MaxCoppieSquadra; ++k)
        colonne += QStringLiteral(", ClgSpeCod%1, ClgSpePunt%1").arg(k);
    // rowid keeps the stored order as the starting order before OrdinaClassifica sorts.
    const auto lette = RighePasso(QStringLiteral("SELECT ") + colonne
                                      + QStringLiteral(" FROM ClassificaSpe WHERE ClgGara = ? ORDER BY rowid"),
                                  {filtro.gara}, errori);
    QList<RigaClassificaSpe> righe;
    QList<VoceClassifica> voci;
    for (const QVariantList& r : lette) {
        RigaClassificaSpe s;
        s.gara = filtro.gara;
        s.catCod = testo(r[0]);
        s.categoria = testo(r[1]);
        s.tessera = testo(r[2]);
        s.nominativo = testo(r[3]);
        s.societa = testo(r[4]);
        s.punteggio = MillesimiDaReale(r[5].toDouble());
        // The number of pairs is clamped to the range 0 to MaxCoppieSquadra; a filter of 7 when
        // the maximum is 5 shows 5 pairs.
        s.coppie = std::clamp(filtro.coppie, 0, MaxCoppieSquadra);
        for (int k = 0; k < MaxCoppieSquadra; ++k) {
            s.tessere[k] = testo(r[6 + 2 * k]);
            // A NULL score becomes SenzaPunteggio, so an empty member place keeps apart from a
            // stored 0.
            s.punti[k] = r[7 + 2 * k].isNull() ? SenzaPunteggio : MillesimiDaReale(r[7 + 2 * k].toDouble());
        }
        righe << s;
        voci << VoceDa(s);
    }
    CriteriClassifica criteri;
    criteri.lista = ListaClassifica::SpecialitaSquadre;
    criteri.squadre = true;
    criteri.categoria = filtro.categoria;
    criteri.specialita = filtro.specialita;
    QList<RigaClassificaSpe> ordinate;
    // Only the rows OrdinaClassifica returns are kept, in its order; the category and specialty
    // filters act there, not in the SQL.
    for (const PostoClassifica& p : OrdinaClassifica(voci, criteri))
        ordinate << righe[p.riga];
    return ordinate;
}

QList<QStringList> ElencoClassificaSpeTeam(const FiltroSpeTeam& filtro, ErroriPasso& errori)
{
    QList<QStringList> elenco;
    for (const RigaClassificaSpe& s : LeggiClassificaSpe(filtro, errori)) {
        // The row number is its position in the ordered list, starting at 1.
        QStringList c{QString::number(elenco.size() + 1), s.tessera, s.societa, s.nominativo,
                      TestoTotaleSpeTeam(s.punteggio)};
        // Each shown member place adds two cells, card then score text, so a row has 5 + 2 ×
        // coppie cells.
        for (int k = 0; k < s.coppie; ++k)
            c << s.tessere[k] << TestoMembroSpeTeam(s.punti[k], s.tessere[k]);
        elenco << c;
    }
    return elenco;
}

// ---- Print of the team list ----

QString TestoStampaMembroSpeTeam(qint64 m)
{
    if (m < 0)
        return QStringLiteral("  -");
    if (m == 0)
        return QStringLiteral(" 0,0");
    return TestoMillesimi(m, 2);
}

bool ScriviStampaSpeTeam(const FiltroSpeTeam& filtro, const QString& suffisso,
                         const std::function<QString(const QString& categoria)>& etichetta, ErroriPasso& errori)
{
    // n fixes both the member columns read and the ones inserted; both use the same clamped value.
    const int n = std::clamp(filtro.coppie, 0, MaxCoppieSquadra);
    QString colonne = QStringLiteral("ClgCategoria, ClgNominativo, ClgSocieta, ClgTessera, ClgPunteggio");
    QStringList carte;
    for (int i = 1; i <= n; ++i) {
        colonne += QStringLiteral(", ClgSpeCod%1, ClgSpePunt%1").arg(i);
        // One subquery per member column collects the cards used in that column in this
        // competition; joined with UNION they give the cards whose names are needed.
        carte << QStringLiteral("SELECT ClgSpeCod%1 FROM ClassificaSpe WHERE ClgGara = ?").arg(i);
    }
    QString sql = QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ClassificaSpe WHERE ClgGara = ?");
    QVariantList parametri{filtro.gara};
    // A blank category or specialty adds no condition, so all rows of the competition are printed.
    if (!filtro.categoria.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ClgCategoria = ?");
        parametri << filtro.categoria;
    }
    if (!filtro.specialita.trimmed().isEmpty()) {
        // The specialty filter is compared with ClgNominativo, the column where the team rows keep
        // their specialty.
        sql += QStringLiteral(" AND ClgNominativo = ?");
        parametri << filtro.specialita;
    }
    sql += QStringLiteral(" ORDER BY ClgCatCod, ClgNominativo, ClgSocieta, ClgTessera, rowid");
    const auto righe = RighePasso(sql, parametri, errori);
    if (!errori.vuoto())
        return false;
    // The members' names, all in one query.
    QHash<QString, QString> nomi;
    // With no member places there are no cards to name, and the athlete table is not even
    // resolved.
    if (n > 0) {
        const QString atleti = TabellaStagione(QStringLiteral("Atleta_"), suffisso, errori);
        if (atleti.isEmpty())
            return false;
        QVariantList gare;
        // Each UNION part has its own placeholder, so the competition is bound once per part: n =
        // 3 gives three values.
        for (int i = 0; i < n; ++i)
            gare << filtro.gara;
        const auto lette = RighePasso(QStringLiteral("SELECT AtlCodice, AtlDescrizione FROM ") + atleti
                                          + QStringLiteral(" WHERE AtlCodice IN (") + carte.join(QStringLiteral(" UNION "))
                                          + QStringLiteral(") ORDER BY AtlCodice"),
                                      gare, errori);
        if (!errori.vuoto())
            return false;
        for (const QVariantList& a : lette)
            nomi.insert(piega(testo(a[0])), testo(a[1]));
    }
    QString ins = QStringLiteral("INSERT INTO zClassificaSpeTeam (zClCategoria, zClSpecialita, zClSocieta, zClTeam,"
                                 " zClPunteggio");
    for (int i = 1; i <= n; ++i)
        ins += QStringLiteral(", zClSpeNom%1, zClSpePunt%1").arg(i);
    // Five fixed placeholders plus two per member place: n = 2 gives nine.
    ins += QStringLiteral(") VALUES (?, ?, ?, ?, ?") + QStringLiteral(", ?, ?").repeated(n) + u')';
    QList<QVariantList> valori;
    for (const QVariantList& r : righe) {
        // The label comes from the caller for each row's own category description, so rows of
        // different categories get different labels.
        QVariantList v{etichetta(testo(r[0])), testo(r[1]), testo(r[2]), testo(r[3]),
                       TestoTotaleSpeTeam(MillesimiDaReale(r[4].toDouble()))};
        for (int i = 0; i < n; ++i) {
            const QString tessera = testo(r[5 + 2 * i]).trimmed();
            // An empty place still adds two empty values so that every row matches the placeholder
            // count.
            if (tessera.isEmpty()) {
                v << QString() << QString();
                continue;
            }
            const QVariant& punti = r[6 + 2 * i];
            // A card missing from the athlete table gets an empty name from QHash::value.
            v << nomi.value(piega(tessera))
              << TestoStampaMembroSpeTeam(punti.isNull() ? SenzaPunteggio : MillesimiDaReale(punti.toDouble()));
        }
        valori << v;
    }
    Transazione t;
    if (!t.Attiva())
        return false;
    // Delete and inserts share transaction t and are committed together by Conferma; with no rows
    // the table is left empty.
    if (!EseguiPasso(QStringLiteral("DELETE FROM zClassificaSpeTeam"), {}, errori)
        || (!valori.isEmpty() && !EseguiPassoRipetuto(ins, valori, errori)))
        return false;
    return t.Conferma();
}

QString NomePdfElencoTeam(int progressivo, const QString& categoria, const QString& specialita)
{
    // Blank parts are skipped and blanks inside a part become '_': progressive 3, category "Under
    // 18", no specialty gives "ElencoTeam3_Under_18".
    QString nome = QStringLiteral("ElencoTeam") + QString::number(progressivo);
    for (const QString& parte : {categoria, specialita})
        if (!parte.trimmed().isEmpty())
            nome += u'_' + QString(parte).replace(u' ', u'_');
    return nome;
}

} // namespace brelta
