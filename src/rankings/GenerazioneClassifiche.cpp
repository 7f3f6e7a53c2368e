/*
 * Builds the active competition's rankings, or the season's, from the season score table and
 * stores them in one transaction. Costruzione takes a copy of the active competition and the
 * programme parameters, first checks the competition's specialties and, for a season build, the
 * season's competitions, and only then writes. It rewrites wGaraAttiva and then one of four
 * targets: ClassificaGen for an individual competition, ClassificaGenTeam plus ClassificaSpe for a
 * team competition, ClassificaReg for an individual season, and for a team season
 * ClassificaGenTeam per competition, read back to feed ClassificaReg. Every step records into
 * errori_, and only the first error is shown.
 */
#include "rankings/GenerazioneClassifiche.h"
#include "competitions/StampaRegistro.h"
#include "foundations/Archivi.h"
#include "foundations/Clessidra.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "rankings/Classifiche.h"
#include "foundations/PassiSql.h"
#include "shell/ServiziSottosistemi.h"

#include <QHash>
#include <QMap>

namespace brelta {

namespace {

// Case-folds only, without trimming; chiaveSquadra trims the team and club itself.
QString piega(const QString& s) { return s.toCaseFolded(); }

// The engine works in integer thousandths while the tables hold reals, so these two convert at the
// SQL boundary.
QVariant reale(qint64 millesimi) { return RealeDaMillesimi(millesimi); }

qint64 millesimi(const QVariant& v) { return MillesimiDaReale(v.toDouble()); }

// The competitions a read covers: one competition, or every competition of the programme and
// season. Its condition on a column holding a competition code, with its values.
struct Ambito {
    // condizione and valori must be used together: a season condition has two placeholders
    // (programme, year), a single competition has one.
    QString condizione(const QString& colonna) const
    {
        return stagione ? colonna + QStringLiteral(" IN (SELECT BasCodice FROM BaseGara WHERE BasProgramma = ? AND BasAnno = ?)")
                        : colonna + QStringLiteral(" = ?");
    }
    QVariantList valori() const { return stagione ? QVariantList{programma, anno} : QVariantList{gara}; }

    bool stagione = false;
    qint32 gara = 0;
    QString programma;
    qint32 anno = 0;
};

// Score rows as the engine takes them; the progressive number from the 13th column when read.
QList<RigaPunti> righePunti(const QList<QVariantList>& righe)
{
    QList<RigaPunti> r;
    r.reserve(righe.size());
    for (const QVariantList& v : righe) {
        RigaPunti p;
        p.gara = v[0].toInt();
        p.categoria = v[1].toString();
        p.specialita = v[2].toString();
        p.nominativo = v[3].toString();
        p.millesimi = millesimi(v[4]);
        p.assente = v[5].toString();
        p.data = v[6].toDouble();
        p.tessera = v[7].toString();
        p.societa = v[8].toString();
        p.catCod = v[9].toString();
        p.speCod = v[10].toString();
        p.team = v[11].toString();
        // Only reads that append BasProgressivo have a 13th column; in other reads progressivo
        // keeps its default.
        if (v.size() > 12)
            p.progressivo = v[12].toInt();
        r << p;
    }
    return r;
}

const QString kColonnePunti = QStringLiteral(
    "T.WpnGara, T.WpnCategoria, T.WpnSpecialita, T.WpnNominativo, T.WpnPunteggio, T.WpnAssente, T.WpnData,"
    " T.WpnTessera, T.WpnSocieta, T.WpnCatCod, T.WpnSpeCod, T.WpnTeam");

// Folded key "gara|team|category code|club": competition 7, team " Rossi A ", category "M", club
// "Club" gives "7|rossi a|m|club", so different spellings of the same team meet.
QString chiaveSquadra(qint32 gara, const QString& team, const QString& catCod, const QString& societa)
{
    return QString::number(gara) + QLatin1Char('|') + piega(team.trimmed()) + QLatin1Char('|') + piega(catCod)
           + QLatin1Char('|') + piega(societa.trimmed());
}

// The team data of the competitions of one read: members' birth dates, categories' age order
// and penalties.
struct Squadre {
    QHash<QString, QList<double>> membri;
    QHash<QString, QString> giovaneVecchio;
    QHash<QString, qint64> penalita;

    DatiSquadre perGara(qint32 gara) const
    {
        DatiSquadre d;
        // These lambdas capture this, so the DatiSquadre returned must not outlive the Squadre it
        // came from.
        d.membri = [this, gara](const QString& team, const QString& cat, const QString& soc) {
            return membri.value(chiaveSquadra(gara, team, cat, soc));
        };
        // A category not in Categoria counts as "G".
        d.giovaneVecchio = [this](const QString& cat) { return giovaneVecchio.value(piega(cat), QStringLiteral("G")); };
        d.penalita = [this, gara](const QString& team, const QString& cat, const QString& soc, const QString& spe) {
            // A team and specialty with no penalty row get QHash's default, 0.
            return penalita.value(chiaveSquadra(gara, team, cat, soc) + QLatin1Char('|') + piega(spe));
        };
        return d;
    }
};

class Costruzione {
public:
    // The active competition and the programme parameters are copied here, so the whole build uses
    // one unchanging snapshot of them.
    Costruzione(const ContestoClassifica& contesto)
        : contesto_(contesto), gara_(Proc().GaraAttiva), programma_(Proc().ParametriProgramma)
    {
    }

    EsitoClassifica esegui();

private:
    // One message: the first error of the build.
    bool fallita()
    {
        // Shows the first error recorded so far; esegui pairs it with a return value through the
        // comma operator.
        MostraErroreDb(PrimoErrore(errori_));
        return false;
    }
    // An empty result means the season table could not be resolved, and errori_ holds the reason.
    QString tabella(const char* modello) { return TabellaStagione(QString::fromLatin1(modello), contesto_.suffisso, errori_); }
    Ambito ambitoGara() const { return Ambito{false, gara_.BasCodice, {}, 0}; }
    Ambito ambitoStagione() const { return Ambito{true, 0, programma_.ProCodice, gara_.BasAnno}; }

    // Specialties with score rows of each competition of the read, in code order.
    QMap<qint32, QStringList> specialita(const QString& punteggi, const Ambito& a);
    QList<RigaPunti> punti(const QString& punteggi, const Ambito& a, bool conProgressivo);
    bool squadre(const Ambito& a, Squadre& s);

    bool scriviGaraAttiva(const QStringList& specialita);
    bool scriviGenerale(const QString& tabella, const QList<RigaClassificaGen>& righe, const QStringList& specialita);
    bool scriviSpeTeam(const QList<RigaClassificaSpe>& righe);
    bool scriviRegionale(const QList<RigaClassificaReg>& righe, const QStringList& specialita);

    const ContestoClassifica contesto_;
    const RecordGaraAttiva gara_;
    const RecordParametriProgramma programma_;
    ErroriPasso errori_;
};

// The join with Specialita keeps only codes that exist there; DISTINCT and ORDER BY give each
// competition its codes once, in code order.
QMap<qint32, QStringList> Costruzione::specialita(const QString& punteggi, const Ambito& a)
{
    QMap<qint32, QStringList> elenco;
    const QList<QVariantList> righe = RighePasso(
        QStringLiteral("SELECT DISTINCT T.WpnGara, S.SpeCodice FROM ") + punteggi
            + QStringLiteral(" AS T INNER JOIN Specialita AS S ON T.WpnSpeCod = S.SpeCodice WHERE ")
            + a.condizione(QStringLiteral("T.WpnGara")) + QStringLiteral(" ORDER BY T.WpnGara, S.SpeCodice"),
        a.valori(), errori_);
    for (const QVariantList& r : righe)
        elenco[r[0].toInt()] << r[1].toString();
    return elenco;
}

QList<RigaPunti> Costruzione::punti(const QString& punteggi, const Ambito& a, bool conProgressivo)
{
    // A season ranking reads only the competitions of its circuit.
    QVariantList valori = a.valori();
    // The progressive limit is appended after the scope values because its placeholder comes last
    // in the SQL.
    if (conProgressivo)
        valori << int(programma_.ProNumGare);
    // With conProgressivo only competitions numbered 1 to ProNumGare are read: ProNumGare 6 leaves
    // out a competition numbered 7. Rows stay in competition then storage order.
    return righePunti(RighePasso(QStringLiteral("SELECT ") + kColonnePunti
                                     + (conProgressivo ? QStringLiteral(", B.BasProgressivo") : QString())
                                     + QStringLiteral(" FROM ") + punteggi
                                     + QStringLiteral(" AS T INNER JOIN BaseGara AS B ON B.BasCodice = T.WpnGara WHERE ")
                                     + a.condizione(QStringLiteral("T.WpnGara"))
                                     + (conProgressivo ? QStringLiteral(" AND B.BasProgressivo BETWEEN 1 AND ?") : QString())
                                     + QStringLiteral(" ORDER BY T.WpnGara, T.rowid"),
                                 valori, errori_));
}

bool Costruzione::squadre(const Ambito& a, Squadre& s)
{
    const QString atleti = tabella("Atleta_");
    const QString iscrizioni = tabella("Iscrizioni_");
    const QString tabellaPenalita = tabella("Penalita_");
    // All three season tables must resolve before anything is read.
    if (atleti.isEmpty() || iscrizioni.isEmpty() || tabellaPenalita.isEmpty())
        return false;
    // Every registered member counts, scored or not.
    const QList<QVariantList> membri = RighePasso(
        QStringLiteral("SELECT I.GarCodice, I.GarTeam, A.AtlCategoria, S.SocDescrizione, A.AtlData FROM ") + iscrizioni
            + QStringLiteral(" AS I INNER JOIN ") + atleti
            + QStringLiteral(" AS A ON I.GarTessera = A.AtlCodice INNER JOIN Societa AS S ON A.AtlSocieta = S.SocCodice WHERE ")
            + a.condizione(QStringLiteral("I.GarCodice")) + QStringLiteral(" ORDER BY I.GarCodice, I.rowid"),
        a.valori(), errori_);
    if (!errori_.vuoto())
        return false;
    // Members are grouped by the athlete's own category and club description, which must match the
    // category code and club that the score rows carry in their key.
    for (const QVariantList& m : membri)
        s.membri[chiaveSquadra(m[0].toInt(), m[1].toString(), m[2].toString(), m[3].toString())] << m[4].toDouble();
    // Every category is loaded, not only those of the competitions read, since lookups can ask for
    // any code.
    const QList<QVariantList> categorie = RighePasso(
        QStringLiteral("SELECT CatCodice, CatGiovaneVecchio FROM Categoria ORDER BY CatCodice"), {}, errori_);
    for (const QVariantList& c : categorie)
        s.giovaneVecchio.insert(piega(c[0].toString()), c[1].toString());
    // The first penalty stored for a team and specialty is the one that counts.
    const QList<QVariantList> penalita = RighePasso(
        QStringLiteral("SELECT HpnGara, HpnTeam, HpnCatCod, HpnSocieta, HpnSpeCod, HpnPenalita FROM ") + tabellaPenalita
            + QStringLiteral(" WHERE ") + a.condizione(QStringLiteral("HpnGara")) + QStringLiteral(" ORDER BY HpnGara, rowid"),
        a.valori(), errori_);
    for (const QVariantList& p : penalita) {
        const QString k = chiaveSquadra(p[0].toInt(), p[1].toString(), p[2].toString(), p[3].toString())
                          + QLatin1Char('|') + piega(p[4].toString());
        // Rows come in rowid order and later duplicates of a key are ignored, so the earliest
        // stored penalty wins.
        if (!s.penalita.contains(k))
            s.penalita.insert(k, millesimi(p[5]));
    }
    return errori_.vuoto();
}

bool Costruzione::scriviGaraAttiva(const QStringList& specialita)
{
    ParametriSql valori;
    const QString insert = InsertGaraAttiva(gara_, specialita, valori);
    // wGaraAttiva is emptied first so it holds only the row for this build.
    return EseguiPasso(QStringLiteral("DELETE FROM wGaraAttiva"), {}, errori_) && EseguiPasso(insert, valori, errori_);
}

bool Costruzione::scriviGenerale(const QString& tabella, const QList<RigaClassificaGen>& righe, const QStringList& specialita)
{
    // At most MaxSpecialitaGara pairs are written; with three specialties the insert has 10 + 6 =
    // 16 placeholders.
    const int n = int(std::min<qsizetype>(specialita.size(), MaxSpecialitaGara));
    QString colonne = QStringLiteral("ClgGara, ClgCatCod, ClgCategoria, ClgTessera, ClgNominativo, ClgData, ClgGiorni3,"
                                     " ClgGiorni4, ClgSocieta, ClgPunteggio");
    QString segni = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    for (int k = 1; k <= n; ++k) {
        colonne += QStringLiteral(", ClgSpeCod%1, ClgSpePunt%1").arg(k);
        segni += QStringLiteral(", ?, ?");
    }
    const QString sql = QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + colonne + QStringLiteral(") VALUES (")
                        + segni + QLatin1Char(')');
    QList<QVariantList> valori;
    valori.reserve(righe.size());
    for (const RigaClassificaGen& r : righe) {
        QVariantList v{r.gara, r.catCod, r.categoria, r.tessera, r.nominativo, r.data, r.giorni3, r.giorni4, r.societa,
                       reale(r.punteggio)};
        // The k-th pair of every row gets the same specialty code, in the order of the list given.
        for (int k = 0; k < n; ++k)
            v << specialita[k] << reale(r.spePunt[k]);
        valori << v;
    }
    // No delete happens here; every caller clears the target (whole table or one competition)
    // first.
    return EseguiPassoRipetuto(sql, valori, errori_);
}

bool Costruzione::scriviSpeTeam(const QList<RigaClassificaSpe>& righe)
{
    // The whole table is emptied, not only this competition's rows.
    if (!EseguiPasso(QStringLiteral("DELETE FROM ClassificaSpe"), {}, errori_))
        return false;
    // Every row has the programme's pairs.
    const int coppie = std::clamp<int>(programma_.ProSquadraMax, 0, MaxCoppieSquadra);
    QString colonne = QStringLiteral("ClgGara, ClgCatCod, ClgCategoria, ClgTessera, ClgNominativo, ClgSocieta, ClgPunteggio");
    QString segni = QStringLiteral("?, ?, ?, ?, ?, ?, ?");
    for (int i = 1; i <= coppie; ++i) {
        colonne += QStringLiteral(", ClgSpeCod%1, ClgSpePunt%1").arg(i);
        segni += QStringLiteral(", ?, ?");
    }
    QList<QVariantList> valori;
    for (const RigaClassificaSpe& r : righe) {
        QVariantList v{r.gara, r.catCod, r.categoria, r.tessera, r.nominativo, r.societa, reale(r.punteggio)};
        for (int i = 0; i < coppie; ++i)
            v << r.tessere[i] << reale(r.punti[i]);
        valori << v;
    }
    return EseguiPassoRipetuto(QStringLiteral("INSERT INTO ClassificaSpe (") + colonne + QStringLiteral(") VALUES (") + segni
                                   + QLatin1Char(')'),
                               valori, errori_);
}

bool Costruzione::scriviRegionale(const QList<RigaClassificaReg>& righe, const QStringList& specialita)
{
    if (!EseguiPasso(QStringLiteral("DELETE FROM ClassificaReg"), {}, errori_))
        return false;
    const int n = int(std::min<qsizetype>(specialita.size(), MaxSpecialitaGara));
    const int gare = std::clamp<int>(programma_.ProNumGare, 0, MaxGareCircuito);
    // The first row decides whether the per-specialty totals are written; every row must then
    // carry totSpe, since it is dereferenced for each one.
    const bool conTotSpe = !righe.isEmpty() && righe.first().totSpe.has_value();
    QString colonne = QStringLiteral("ClrCatCod, ClrCategoria, ClrTessera, ClrNominativo, ClrData, ClrSocieta");
    int valori = 6;
    // Per competition p, one total and n specialty scores: ClrPunteggio_p, ClrSpePunt1_p …
    // ClrSpePuntn_p.
    for (int p = 1; p <= gare; ++p) {
        colonne += QStringLiteral(", ClrPunteggio_%1").arg(p);
        for (int i = 1; i <= n; ++i)
            colonne += QStringLiteral(", ClrSpePunt%1_%2").arg(i).arg(p);
        valori += 1 + n;
    }
    if (conTotSpe) {
        for (int s = 1; s <= n; ++s)
            colonne += QStringLiteral(", ClrTotSpe%1").arg(s);
        valori += n;
    }
    colonne += QStringLiteral(", ClrTotale, ClrProgramma, ClrAnno");
    // With 4 competitions, 3 specialties and totals, valori reaches 6 + 4 × 4 + 3 + 3 + 3 = 31
    // placeholders.
    valori += 3;
    for (int s = 1; s <= n; ++s)
        colonne += QStringLiteral(", ClrSpeCod%1").arg(s);
    valori += n;
    QStringList segni;
    for (int i = 0; i < valori; ++i)
        segni << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ClassificaReg (") + colonne + QStringLiteral(") VALUES (")
                        + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
    QList<QVariantList> valoriRighe;
    valoriRighe.reserve(righe.size());
    for (const RigaClassificaReg& r : righe) {
        QVariantList v{r.catCod, r.categoria, r.tessera, r.nominativo, r.data, r.societa};
        // Values are appended in exactly the order the columns were named above; changing one loop
        // means changing its twin.
        for (int p = 0; p < gare; ++p) {
            v << reale(r.punteggio[p]);
            for (int i = 0; i < n; ++i)
                v << reale(r.spePunt[i][p]);
        }
        if (conTotSpe)
            for (int s = 0; s < n; ++s)
                v << reale((*r.totSpe)[s]);
        v << reale(r.totale) << programma_.ProCodice << gara_.BasAnno;
        for (int s = 0; s < n; ++s)
            v << specialita[s];
        valoriRighe << v;
    }
    return EseguiPassoRipetuto(sql, valoriRighe, errori_);
}

EsitoClassifica Costruzione::esegui()
{
    const QString punteggi = tabella("Punteggi_");
    if (punteggi.isEmpty())
        return fallita(), EsitoClassifica::Fallita;
    // The specialty check uses only the active competition's codes, even for a season build.
    const QStringList codici = specialita(punteggi, ambitoGara()).value(gara_.BasCodice);
    if (!errori_.vuoto())
        return fallita(), EsitoClassifica::Fallita;
    const auto elenco = ElencaSpecialitaGara(codici, programma_.ProGenNumProve);
    // A rejection ends the build before any write; a silent one returns without a message.
    if (const Rifiuto* r = std::get_if<Rifiuto>(&elenco)) {
        if (!r->silenzioso)
            MsgBox(r->motivo, Pulsanti::Ok, Icona::Esclamazione);
        return EsitoClassifica::Rifiutata;
    }
    const QStringList codiciSpe = std::get<QStringList>(elenco);
    // A contesto tipo of 3 or more selects the season build.
    const bool regionale = contesto_.tipo >= 3;
    const bool squadreSi = programma_.ProSquadraSiNo != 0;
    RegoleStagione stagione{codiciSpe, programma_.ProGenNumProve, programma_.ProNumGare, programma_.ProLivGenNumProve,
                            programma_.ProLivSpeNumProve};
    if (regionale) {
        QList<GaraStagione> gare;
        // Each competition of the season with whether it has score rows: those are the ones
        // the season must count.
        for (const QVariantList& g :
             RighePasso(QStringLiteral("SELECT B.BasCodice, B.BasProgressivo, EXISTS (SELECT 1 FROM ") + punteggi
                            + QStringLiteral(" AS P WHERE P.WpnGara = B.BasCodice), B.BasData1 FROM BaseGara AS B"
                                             " WHERE B.BasProgramma = ? AND B.BasAnno = ? ORDER BY B.BasCodice"),
                        {programma_.ProCodice, gara_.BasAnno}, errori_))
            gare << GaraStagione{g[0].toInt(), g[1].toInt(), g[2].toInt() != 0, g[3].toDouble()};
        if (!errori_.vuoto())
            return fallita(), EsitoClassifica::Fallita;
        // The season check runs before the transaction, so a rejected season leaves every table as
        // it was.
        if (const auto r = RifiutoStagione(stagione, gare)) {
            MsgBox(r->motivo, Pulsanti::Ok, Icona::Esclamazione);
            return EsitoClassifica::Rifiutata;
        }
    }

    // All writes below share this transaction; on any failure they are rolled back together.
    Transazione t;
    if (!t.Attiva())
        return fallita(), EsitoClassifica::Fallita;
    const RegoleGenerale regole{codiciSpe, programma_.ProGenNumProve, programma_.ProTipoGara,
                                [this](const QString& codice) {
                                    for (int i = 0; i < programma_.NumSpecialita && i < MaxSpecialitaProgramma; ++i)
                                        if (programma_.Specialita[i].compare(codice, Qt::CaseInsensitive) == 0)
                                            return programma_.Obbligatoria[i] != 0;
                                    return false;
                                }};
    bool ok = scriviGaraAttiva(codiciSpe);
    // Four branches: individual competition, team competition, individual season, team season.
    if (ok && !regionale && !squadreSi) {
        const QList<RigaPunti> righe = punti(punteggi, ambitoGara(), false);
        ok = errori_.vuoto() && EseguiPasso(QStringLiteral("DELETE FROM ClassificaGen"), {}, errori_)
             && scriviGenerale(QStringLiteral("ClassificaGen"), GeneraClassificaGen(righe, regole), codiciSpe);
    } else if (ok && !regionale) {
        const QList<RigaPunti> righe = punti(punteggi, ambitoGara(), false);
        Squadre s;
        // ClassificaGenTeam loses only this competition's rows, while ClassificaSpe is rebuilt
        // entirely from this competition's score rows.
        ok = errori_.vuoto() && squadre(ambitoGara(), s)
             && EseguiPasso(QStringLiteral("DELETE FROM ClassificaGenTeam WHERE ClgGara = ?"), {gara_.BasCodice}, errori_)
             && scriviGenerale(QStringLiteral("ClassificaGenTeam"), GeneraClassificaGenTeam(righe, regole, s.perGara(gara_.BasCodice)), codiciSpe)
             && scriviSpeTeam(GeneraClassificaSpeTeam(righe, programma_.ProGenNumProve, programma_.ProSquadraMax));
    } else if (ok && !squadreSi) {
        const QList<RigaPunti> righe = punti(punteggi, ambitoStagione(), true);
        // ClassificaRegCl is emptied here; ClassificaReg itself is emptied inside scriviRegionale.
        ok = errori_.vuoto() && EseguiPasso(QStringLiteral("DELETE FROM ClassificaRegCl"), {}, errori_)
             && scriviRegionale(GeneraClassificaReg(righe, stagione), codiciSpe);
    } else if (ok) {
        // Every competition of the season that can be built gets its team rows again first.
        const Ambito a = ambitoStagione();
        // Each competition's own specialty list decides its team rows, not the active
        // competition's list.
        const QMap<qint32, QStringList> perGara = specialita(punteggi, a);
        const QList<RigaPunti> righe = punti(punteggi, a, false);
        Squadre s;
        ok = errori_.vuoto() && squadre(a, s);
        QHash<qint32, QList<RigaPunti>> righePerGara;
        for (const RigaPunti& r : righe)
            righePerGara[r.gara] << r;
        for (auto it = perGara.cbegin(); ok && it != perGara.cend(); ++it) {
            const auto elencoGara = ElencaSpecialitaGara(it.value(), programma_.ProGenNumProve);
            // A competition whose specialties are rejected is skipped without a message, and its
            // existing ClassificaGenTeam rows stay.
            if (std::holds_alternative<Rifiuto>(elencoGara))
                continue;
            RegoleGenerale r = regole;
            r.specialita = std::get<QStringList>(elencoGara);
            ok = EseguiPasso(QStringLiteral("DELETE FROM ClassificaGenTeam WHERE ClgGara = ?"), {it.key()}, errori_)
                 && scriviGenerale(QStringLiteral("ClassificaGenTeam"),
                                   GeneraClassificaGenTeam(righePerGara.value(it.key()), r, s.perGara(it.key())), r.specialita);
        }
        // The season ranking is built from the ClassificaGenTeam rows just written, read back with
        // each competition's progressive number.
        QList<RigaSquadraStagione> squadreStagione;
        if (ok) {
            QString colonne;
            for (int k = 1; k <= MaxSpecialitaGara; ++k)
                colonne += QStringLiteral(", C.ClgSpeCod%1, C.ClgSpePunt%1").arg(k);
            const QList<QVariantList> righeTeam = RighePasso(
                QStringLiteral("SELECT B.BasProgressivo, C.ClgGara, C.ClgCatCod, C.ClgCategoria, C.ClgTessera, C.ClgSocieta,"
                               " C.ClgGiorni3, C.ClgPunteggio")
                    + colonne
                    + QStringLiteral(" FROM ClassificaGenTeam AS C INNER JOIN BaseGara AS B ON C.ClgGara = B.BasCodice"
                                     " WHERE B.BasProgramma = ? AND B.BasAnno = ? ORDER BY C.ClgGara, C.rowid"),
                {programma_.ProCodice, gara_.BasAnno}, errori_);
            for (const QVariantList& v : righeTeam) {
                RigaSquadraStagione s;
                s.progressivo = v[0].toInt();
                s.riga.gara = v[1].toInt();
                s.riga.catCod = v[2].toString();
                s.riga.categoria = v[3].toString();
                s.riga.tessera = v[4].toString();
                s.riga.societa = v[5].toString();
                s.riga.giorni3 = v[6].toDouble();
                s.riga.punteggio = millesimi(v[7]);
                // Pairs are taken in order until the first NULL code, so a row carries only the
                // specialties it was written with.
                for (int k = 0; k < MaxSpecialitaGara && !v[8 + 2 * k].isNull(); ++k) {
                    s.specialita << v[8 + 2 * k].toString();
                    s.riga.spePunt[k] = millesimi(v[9 + 2 * k]);
                }
                squadreStagione << s;
            }
            ok = errori_.vuoto();
        }
        // The season ranking uses the active competition's specialty list for its columns.
        ok = ok && scriviRegionale(GeneraClassificaRegTeam(squadreStagione, stagione), codiciSpe);
    }
    // The first error is taken before the rollback and shown after it.
    if (!ok || !t.Conferma()) {
        const ErroreDb errore = PrimoErrore(errori_);
        t.Annulla();
        MostraErroreDb(errore);
        return EsitoClassifica::Fallita;
    }
    // The regeneration flag is cleared only after a successful commit, for the season or the
    // competition ranking according to the build.
    Proc().ClassificheDaRigenerare[regionale ? ClassificaStagione : ClassificaGara] = false;
    return EsitoClassifica::Generata;
}

} // namespace

EsitoClassifica GeneraClassifiche(const ContestoClassifica& contesto)
{
    // The Clessidra object lives for the whole build and ends with this call.
    Clessidra clessidra;
    return Costruzione(contesto).esegui();
}

} // namespace brelta
