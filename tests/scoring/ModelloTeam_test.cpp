// The team score screen's state without a widget: list query and sort, club list, done
// count, colours and focus, name search, button states, the checks of Enter, the automatic
// comma, the counts.
#include "GaraProva.h"
#include "foundations/Globali.h"
#include "foundations/Valori.h"
#include "scoring/ModelloTeam.h"
#include "scoring/TabellaPunteggi.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// The third club and its athlete (GaraProva::squadraB).
const QString Aquila = QStringLiteral("L'AQUILA \"B\"");
const QString Percento = QStringLiteral("ROSSO 50%_X");

// One row of the work table as the tests look at it.
struct Riga {
    qint64 rowid = 0;
    QString nome, categoria, specialita, societa;
    double punti = 0;
    QString assente;
    bool fatta() const { return punti > 0 || assente > QStringLiteral(" "); }
};

QList<Riga> righeGara(const GaraProva& g)
{
    QList<Riga> righe;
    for (const QVariantList& r : g.lettura().righe(QStringLiteral(
             "SELECT rowid, WpnNominativo, WpnCategoria, WpnSpecialita, WpnSocieta, WpnPunteggio, WpnAssente"
             " FROM wPunteggi WHERE WpnGara = 1")))
        righe << Riga{r[0].toLongLong(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                      r[5].toDouble(), r[6].toString()};
    return righe;
}

// A team programme with the third club's team "B": seven athletes, four specialties, ALLIEVE
// ("G", parallel bars) and JUNIOR ("V", none).
class ModelloTeam : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.squadraB();
        ASSERT_TRUE(RicostruisciTabellaPunteggi());
        carica();
    }
    void punteggio(const QString& tessera, const QString& specialita, double punti,
                   const QString& assente = QStringLiteral(" ")) const
    {
        g.db->esegui(QStringLiteral("UPDATE wPunteggi SET WpnPunteggio = ?, WpnAssente = ? WHERE WpnTessera = ? AND WpnSpeCod = ?"),
                     {punti, assente, tessera, specialita});
    }
    QList<QVariantList> esegui(const QueryElenco& q) const { return g.lettura().righe(q.sql, q.valori); }
    // The names and specialty codes of the list, in its order.
    QStringList nomiSpecialita() const
    {
        QStringList nomi;
        if (const std::optional<QueryElenco> q = s.QueryLista())
            for (const QVariantList& r : esegui(*q))
                nomi << r.value(3).toString() + QLatin1Char('/') + r.value(10).toString();
        return nomi;
    }
    void carica()
    {
        QString errore;
        ASSERT_TRUE(s.Carica(&errore)) << errore.toStdString();
    }
    int indiceSpecialita(const char* descrizione) const { return s.IndiceSpecialitaPerNome(QString::fromUtf8(descrizione)); }

    GaraProva g{0, true};
    StatoPunteggiTeam s;
    EsecutoreQuery adodcR{QStringLiteral("AdodcR")};
};

} // namespace

TEST_F(ModelloTeam, CaricaLaGara)
{
    EXPECT_EQ(s.NumeroSpecialita(), 4);
    ASSERT_EQ(s.NumeroCategorie(), 2);
    for (const PulsanteCategoria& c : s.Categorie)
        EXPECT_EQ(c.stato, StatoCategoria::Abilitata);   // every category starts enabled
    EXPECT_EQ(s.NomiCampi.size(), 12);
    EXPECT_EQ(s.NomiCampi.value(ColonneTeam::Team), QStringLiteral("WpnTeam"));
    EXPECT_EQ(s.NumeroAtleti, 7);
    EXPECT_EQ(s.ColonnaOrdine, ColonneTeam::Nominativo);
    EXPECT_EQ(s.DirezioneOrdine, 1);
}

// Every combination of the category, specialty, name and club filters with F11 and F12,
// against the rows read whole and filtered here.
TEST_F(ModelloTeam, ElencoPerOgniCombinazioneDiFiltri)
{
    punteggio(QStringLiteral("0005"), QStringLiteral("TRA"), 9.5);
    punteggio(QStringLiteral("A'\"4"), QStringLiteral("COR"), 0, QStringLiteral("X"));
    const QList<Riga> tutte = righeGara(g);
    ASSERT_EQ(tutte.size(), 28);
    for (int combinazione = 0; combinazione < 64; ++combinazione) {
        const bool categoria = combinazione & 1, specialita = combinazione & 2, nome = combinazione & 4,
                   societa = combinazione & 8;
        s.F11 = combinazione & 16;
        s.F12 = combinazione & 32;
        s.CategoriaScelta = categoria ? QStringLiteral("Allieve") : QString();   // the caption may differ in case
        s.SpecialitaScelta = specialita ? QStringLiteral("Trave") : QString();
        s.TestoRicerca = nome ? QStringLiteral("NE") : QString();
        s.Societa = societa ? QStringLiteral("PRO PATRIA") : QStringLiteral(" ");
        QList<Riga> attese;
        for (const Riga& r : tutte) {
            if (categoria && r.categoria != QStringLiteral("ALLIEVE"))
                continue;
            if (specialita && r.specialita != QStringLiteral("Trave"))
                continue;
            if (nome && !(s.F11 ? r.nome.contains(QStringLiteral("NE")) : r.nome.startsWith(QStringLiteral("NE"))))
                continue;
            if (nome && !s.F12 && r.punti != 0)
                continue;
            if (societa && r.societa != QStringLiteral("PRO PATRIA"))
                continue;
            attese << r;
        }
        std::sort(attese.begin(), attese.end(), [](const Riga& a, const Riga& b) {
            const int c = a.nome.compare(b.nome, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a.rowid < b.rowid;
        });
        QStringList nomiAttesi;
        for (const Riga& r : attese)
            nomiAttesi << r.nome + QLatin1Char('/') + r.specialita;
        QStringList nomi;
        for (const QVariantList& r : esegui(*s.QueryLista()))
            nomi << r.value(3).toString() + QLatin1Char('/') + r.value(2).toString();
        EXPECT_EQ(nomi, nomiAttesi) << "combinazione " << combinazione;
        // The done count follows every filter but the name.
        int fatti = 0;
        for (const Riga& r : tutte)
            if ((!categoria || r.categoria == QStringLiteral("ALLIEVE")) && (!specialita || r.specialita == QStringLiteral("Trave"))
                && (!societa || r.societa == QStringLiteral("PRO PATRIA")) && r.fatta())
                ++fatti;
        EXPECT_EQ(esegui(s.QueryFatti()).value(0).value(0).toInt(), fatti) << "combinazione " << combinazione;
    }
}

TEST_F(ModelloTeam, NomeCercatoComeScritto)
{
    s.PremiCategoria(1);
    s.PremiSpecialita(indiceSpecialita("Trave"));
    punteggio(QStringLiteral("0001"), QStringLiteral("TRA"), 9);
    struct Caso {
        const char* testo;
        bool f11, f12;
        QStringList nomi;
    };
    const QList<Caso> casi = {
        {"ROS*I", false, false, {}},                                      // ROSSI has a score
        {"ROS*I", false, true, {QStringLiteral("ROSSI ANNA/TRA")}},
        {"ROS*X", false, false, {Percento + QStringLiteral("/TRA")}},    // "*" any characters
        {"OSS", false, false, {}},                                        // at the start only
        {"OSS", true, true, {QStringLiteral("ROSSI ANNA/TRA"), Percento + QStringLiteral("/TRA")}},
        {"ROSSO 50%", false, false, {Percento + QStringLiteral("/TRA")}}, // "%" is a letter
        {"ROSSO 5%", false, false, {}},
        {"ROSS_", false, true, {}},                                       // "_" is a letter
        {"%", true, true, {Percento + QStringLiteral("/TRA")}},
        {" ROSSI", false, true, {}},                                      // blanks as typed
        {"ROSSI ", false, true, {QStringLiteral("ROSSI ANNA/TRA")}},
    };
    for (const Caso& c : casi) {
        s.TestoRicerca = QString::fromUtf8(c.testo);
        s.F11 = c.f11;
        s.F12 = c.f12;
        EXPECT_EQ(nomiSpecialita(), c.nomi) << c.testo;
    }
    // A name with quotes is found, and its club with quotes filters.
    s.PremiCategoria(2);
    s.TestoRicerca = QStringLiteral("O'NEIL \"D");
    EXPECT_EQ(nomiSpecialita(), QStringList{QStringLiteral("O'NEIL \"DORA\"/TRA")});
    s.PremiCategoria(1);
    s.TestoRicerca.clear();
    s.Societa = Aquila;
    EXPECT_EQ(nomiSpecialita(), QStringList{Percento + QStringLiteral("/TRA")});
}

// Every sort column both ways: the rows come in that column's order, and the tie keys follow.
TEST_F(ModelloTeam, OgniColonnaDiOrdinamento)
{
    punteggio(QStringLiteral("0001"), QStringLiteral("TRA"), 9);
    punteggio(QStringLiteral("0002"), QStringLiteral("TRA"), 9);
    punteggio(QStringLiteral("0005"), QStringLiteral("COR"), 8.5);
    punteggio(QStringLiteral("0003"), QStringLiteral("COR"), 0, QStringLiteral("X"));
    for (int colonna = 0; colonna < s.NomiCampi.size(); ++colonna) {
        for (const int pulsante : {1, 2}) {
            ASSERT_TRUE(s.Ordina(colonna, pulsante));
            const QList<QVariantList> righe = esegui(*s.QueryLista());
            ASSERT_EQ(righe.size(), 28);
            for (int i = 1; i < righe.size(); ++i) {
                const QVariant a = righe[i - 1].value(colonna), b = righe[i].value(colonna);
                const int c = a.typeId() == QMetaType::QString ? a.toString().compare(b.toString(), Qt::CaseInsensitive)
                                                                : (a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble());
                EXPECT_TRUE(pulsante == 1 ? c <= 0 : c >= 0) << s.NomiCampi[colonna].toStdString() << " riga " << i;
            }
        }
    }
    EXPECT_FALSE(s.Ordina(11, 2));   // the same click again: nothing to do
    EXPECT_FALSE(s.Ordina(12, 1));   // no such column

    struct Caso {
        int colonna, pulsante, categoria;
        const char* coda;
    };
    const QList<Caso> casi = {
        {ColonneTeam::Team, 1, 0, " ORDER BY WpnTeam ASC, WpnSocieta, rowid"},
        {ColonneTeam::Societa, 2, 0, " ORDER BY WpnSocieta DESC, WpnTeam, rowid"},
        {ColonneTeam::Punteggio, 2, 1, " ORDER BY WpnPunteggio DESC, WpnAssente DESC, WpnData DESC, rowid"},
        {ColonneTeam::Punteggio, 1, 2, " ORDER BY WpnPunteggio ASC, WpnAssente ASC, WpnData, rowid"},
        {ColonneTeam::Assente, 2, 1, " ORDER BY WpnAssente DESC, WpnPunteggio DESC, WpnData DESC, rowid"},
        {ColonneTeam::Assente, 1, 0, " ORDER BY WpnAssente ASC, WpnPunteggio ASC, WpnData, rowid"},
        {ColonneTeam::Nominativo, 1, 1, " ORDER BY WpnNominativo ASC, rowid"},
    };
    for (const Caso& c : casi) {
        s.PremiCategoria(c.categoria);
        s.Ordina(c.colonna, c.pulsante);
        EXPECT_TRUE(s.QueryLista()->sql.endsWith(QString::fromLatin1(c.coda))) << s.QueryLista()->sql.toStdString();
    }

    // Equal scores on Trave: the youngest first in ALLIEVE ("G"), the oldest first in JUNIOR.
    s.PremiSpecialita(indiceSpecialita("Trave"));
    s.Ordina(ColonneTeam::Punteggio, 2);
    s.PremiCategoria(1);
    EXPECT_EQ(nomiSpecialita().mid(0, 2), (QStringList{QStringLiteral("BIANCHI BEA/TRA"), QStringLiteral("ROSSI ANNA/TRA")}));
    punteggio(QStringLiteral("0003"), QStringLiteral("TRA"), 9);
    punteggio(QStringLiteral("A'\"4"), QStringLiteral("TRA"), 9);
    s.PremiCategoria(2);
    EXPECT_EQ(nomiSpecialita(), (QStringList{QStringLiteral("VERDI CARLA/TRA"), QStringLiteral("O'NEIL \"DORA\"/TRA")}));
    // Deselected by the right button, the category's age order still holds over every category.
    s.PremiCategoria(1);
    s.CambiaAbilitazione(1);
    EXPECT_TRUE(s.CategoriaScelta.isEmpty());
    EXPECT_EQ(nomiSpecialita().mid(0, 4), (QStringList{QStringLiteral("BIANCHI BEA/TRA"), QStringLiteral("ROSSI ANNA/TRA"),
                                                        QStringLiteral("O'NEIL \"DORA\"/TRA"), QStringLiteral("VERDI CARLA/TRA")}));

    // Without the field list there is no sort field and no query.
    s.NomiCampi.clear();
    EXPECT_FALSE(s.QueryLista().has_value());
    EXPECT_FALSE(s.AggiornaElenco(adodcR).eseguito);
}

TEST_F(ModelloTeam, ElencoDelleSocieta)
{
    s.Societa = QStringLiteral("VIRTUS");
    const QStringList tutte = s.CaricaSocieta();
    EXPECT_EQ(tutte, (QStringList{QStringLiteral(" "), Aquila, QStringLiteral("PRO PATRIA"), QStringLiteral("VIRTUS")}));
    EXPECT_TRUE(s.Societa.isEmpty());   // no club selected after a rebuild
    s.PremiCategoria(2);
    EXPECT_EQ(s.CaricaSocieta(), (QStringList{QStringLiteral(" "), QStringLiteral("PRO PATRIA"), QStringLiteral("VIRTUS")}));
    EXPECT_EQ(StatoPunteggiTeam::IndiceSocieta(tutte, Aquila), 1);
    EXPECT_EQ(StatoPunteggiTeam::IndiceSocieta(tutte, QStringLiteral("pro patria")), -1);   // case counts
    EXPECT_EQ(StatoPunteggiTeam::IndiceSocieta(tutte, QStringLiteral("PRO")), -1);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(ModelloTeam, StatiDeiPulsanti)
{
    g.db->esegui(QStringLiteral("INSERT INTO Specialita VALUES ('P', 'Parallele pari', 0)"));
    g.db->esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', 'P', 0)"));
    carica();
    const int p = indiceSpecialita("Parallele pari");
    ASSERT_GT(p, 0);
    s.AggiornaConteggi();
    EXPECT_EQ(s.NumeroAttesi, 5);
    EXPECT_EQ(s.NumeroMigliori, 3);
    EXPECT_EQ(s.SogliaMancanti, 4);

    s.TestoRicerca = QStringLiteral("RO");
    ASSERT_TRUE(s.ScegliCategoria(1).has_value());
    EXPECT_TRUE(s.TestoRicerca.isEmpty());   // the entry is cleared
    EXPECT_EQ(s.Categorie[0].colore(), ColorePulsanteScelto);
    EXPECT_EQ(s.CategoriaScelta, QStringLiteral("ALLIEVE"));
    // Right button: enabled becomes disabled (not bold, lower case after the first letter).
    s.CambiaAbilitazione(2);
    EXPECT_FALSE(s.Categorie[1].grassetto());
    EXPECT_EQ(s.Categorie[1].didascalia(), QStringLiteral("Junior"));
    EXPECT_EQ(s.Categorie[1].colore(), ColoreCategoriaDisattiva);
    s.TestoRicerca = QStringLiteral("RO");
    EXPECT_FALSE(s.ScegliCategoria(2).has_value());   // a disabled category selects nothing
    EXPECT_TRUE(s.TestoRicerca.isEmpty());
    EXPECT_EQ(s.CategoriaScelta, QStringLiteral("ALLIEVE"));
    s.CambiaAbilitazione(2);
    EXPECT_EQ(s.Categorie[1].didascalia(), QStringLiteral("JUNIOR"));
    // A category without parallel bars: "P" unavailable, one score less expected and counted,
    // the clubs of that category.
    s.Societa = QStringLiteral("VIRTUS");
    EXPECT_EQ(s.ScegliCategoria(2), (QStringList{QStringLiteral(" "), QStringLiteral("PRO PATRIA"), QStringLiteral("VIRTUS")}));
    EXPECT_TRUE(s.Societa.isEmpty());
    EXPECT_EQ(s.Categorie[0].stato, StatoCategoria::Abilitata);
    EXPECT_EQ(s.Specialita[p - 1].stato, StatoSpecialita::NonDisponibile);
    EXPECT_FALSE(s.Specialita[p - 1].tastoVisibile());
    EXPECT_EQ(s.NumeroAttesi, 4);
    EXPECT_EQ(s.NumeroMigliori, 2);
    EXPECT_EQ(s.SogliaMancanti, 4);
    EXPECT_FALSE(s.ScegliSpecialita(p));
    ASSERT_TRUE(s.ScegliCategoria(1).has_value());
    EXPECT_EQ(s.NumeroAttesi, 5);
    EXPECT_EQ(s.Specialita[p - 1].stato, StatoSpecialita::Disponibile);
    s.TestoRicerca = QStringLiteral("RO");
    ASSERT_TRUE(s.ScegliSpecialita(p));
    EXPECT_TRUE(s.TestoRicerca.isEmpty());
    EXPECT_EQ(s.SpecialitaScelta, QStringLiteral("Parallele pari"));
    EXPECT_EQ(s.Specialita[p - 1].colore(), ColorePulsanteScelto);
    EXPECT_FALSE(s.Specialita[p - 1].tastoVisibile());
    // Right button on the selected one: disabled, no category, the number kept.
    s.CambiaAbilitazione(1);
    EXPECT_EQ(s.Categorie[0].stato, StatoCategoria::Disabilitata);
    EXPECT_TRUE(s.CategoriaScelta.isEmpty());
    EXPECT_EQ(s.IndiceCategoria, 1);
    // "&Blocca": every category disabled, while the one selected still filters the list.
    s.CambiaAbilitazione(1);
    ASSERT_TRUE(s.ScegliCategoria(1).has_value());
    s.Blocca();
    EXPECT_FALSE(s.BloccaVisibile());
    EXPECT_EQ(s.Categorie[0].didascalia(), QStringLiteral("Allieve"));
    EXPECT_EQ(s.CategoriaScelta, QStringLiteral("ALLIEVE"));
    EXPECT_TRUE(s.QueryLista()->valori.contains(QStringLiteral("ALLIEVE")));
}

TEST_F(ModelloTeam, EsitoDellElenco)
{
    QDir().mkpath(g.amb.percorso(QStringLiteral("Images")));
    Proc().CartellaImmagini = g.amb.percorso(QStringLiteral("Images"));
    QFile immagine(g.amb.percorso(QStringLiteral("Images/TraveTr.gif")));
    ASSERT_TRUE(immagine.open(QIODevice::WriteOnly));
    immagine.close();

    // Nothing selected: every row, both columns, no name box.
    EsitoElenco e = s.AggiornaElenco(adodcR);
    EXPECT_TRUE(e.eseguito && e.elencoVisibile);
    EXPECT_EQ(e.etichettaCategoria, QStringLiteral("TUTTE"));
    EXPECT_TRUE(e.etichettaSpecialita.isEmpty() && e.trattino.isEmpty() && e.percorsoImmagine.isEmpty());
    EXPECT_TRUE(e.colonnaCategoria && e.colonnaSpecialita);
    EXPECT_EQ(e.colore, ColoreElencoSenzaSelezione);
    EXPECT_FALSE(e.nomeVisibile || e.fuocoAlNome);
    EXPECT_EQ(e.totale, QStringLiteral("28/7"));
    EXPECT_EQ(e.fatti, 0);
    EXPECT_EQ(adodcR.Recordset().RecordCount(), 28);

    // Category and specialty: the name box is offered and takes the focus.
    s.PremiCategoria(1);
    s.PremiSpecialita(indiceSpecialita("Trave"));
    e = s.AggiornaElenco(adodcR);
    EXPECT_EQ(e.etichettaCategoria, QStringLiteral("ALLIEVE"));
    EXPECT_EQ(e.etichettaSpecialita, QStringLiteral("Trave"));
    EXPECT_EQ(e.trattino, QStringLiteral("-"));
    EXPECT_EQ(e.percorsoImmagine, g.amb.percorso(QStringLiteral("Images/TraveTr.gif")));
    EXPECT_FALSE(e.colonnaCategoria || e.colonnaSpecialita);
    EXPECT_EQ(e.colore, ColoreSfondoFinestra);
    EXPECT_TRUE(e.nomeVisibile && e.fuocoAlNome && e.nascondiPunteggio);
    EXPECT_TRUE(s.SelezioneCompleta && s.InserimentoConsentito);
    EXPECT_EQ(e.totale, QStringLiteral("5/7"));
    EXPECT_EQ(s.CategoriaPrimaRiga, QStringLiteral("A1"));
    EXPECT_EQ(s.SpecialitaPrimaRiga, QStringLiteral("TRA"));
    s.ImmagineRovesciata = true;   // no "Rv.gif" picture
    EXPECT_TRUE(s.AggiornaElenco(adodcR).percorsoImmagine.isEmpty());

    // The club filter narrows the done count too; a typed name does not.
    punteggio(QStringLiteral("0001"), QStringLiteral("TRA"), 9);
    punteggio(QStringLiteral("0002"), QStringLiteral("TRA"), 0, QStringLiteral("0"));
    EXPECT_EQ(s.AggiornaElenco(adodcR).fatti, 2);
    s.Societa = QStringLiteral("VIRTUS");
    EXPECT_EQ(s.AggiornaElenco(adodcR).fatti, 1);
    s.Societa = QStringLiteral(" ");
    s.TestoRicerca = QStringLiteral("GIALLI");
    e = s.AggiornaElenco(adodcR);
    EXPECT_EQ(e.fatti, 2);
    EXPECT_EQ(e.totale, QStringLiteral("1/7"));
    // One row while the name box has the focus: the boxes are left to the search.
    s.CasellaAttiva = 1;
    e = s.AggiornaElenco(adodcR);
    EXPECT_FALSE(e.fuocoAlNome || e.nascondiPunteggio);
    s.TestoRicerca.clear();

    // Every row done and no name typed: F12 ticked and the list greyed; not while typing.
    for (const char* t : {"0005", "0006", "0007"})
        punteggio(QString::fromLatin1(t), QStringLiteral("TRA"), 0, QStringLiteral("X"));
    s.F12 = false;
    s.RicercaDigitata = true;
    e = s.AggiornaElenco(adodcR);
    EXPECT_FALSE(e.spuntaF12 || s.F12);
    s.RicercaDigitata = false;
    e = s.AggiornaElenco(adodcR);
    EXPECT_TRUE(e.spuntaF12 && s.F12);
    EXPECT_EQ(e.colore, ColoreElencoTuttiFatti);

    // An empty list stays hidden and leaves the counts of the last one.
    s.Societa = QStringLiteral("NESSUNA");
    e = s.AggiornaElenco(adodcR);
    EXPECT_TRUE(e.eseguito);
    EXPECT_FALSE(e.elencoVisibile);
    EXPECT_EQ(e.fatti, 0);
    EXPECT_EQ(e.totale, QStringLiteral("0/7"));
}

TEST_F(ModelloTeam, RicercaDelNome)
{
    s.PremiCategoria(1);
    s.PremiSpecialita(indiceSpecialita("Trave"));
    s.EntraInCasella(1);
    EsitoRicerca r = s.CambioNome(QStringLiteral("RO"), adodcR);
    EXPECT_EQ(r.righe, 2);
    EXPECT_FALSE(r.riga.has_value());
    EXPECT_TRUE(s.RicercaDigitata);

    r = s.CambioNome(QStringLiteral("ROSSO"), adodcR);
    ASSERT_EQ(r.righe, 1);
    ASSERT_TRUE(r.riga.has_value());
    EXPECT_EQ(r.elenco.colore, ColoreElencoUnaRiga);
    EXPECT_FALSE(r.elenco.fuocoAlNome);
    EXPECT_EQ(r.riga->tessera, QStringLiteral("0007"));
    EXPECT_EQ(r.riga->nominativo, Percento);
    EXPECT_EQ(r.riga->societa, Aquila);
    EXPECT_EQ(r.riga->team, QStringLiteral("B"));
    EXPECT_EQ(r.riga->codiceSpecialita, QStringLiteral("TRA"));
    EXPECT_EQ(r.riga->data, TestoData(40400));
    EXPECT_EQ(r.riga->punteggio, QStringLiteral("0"));   // no score yet

    r = s.CambioNome(QStringLiteral("ROSSOX"), adodcR);
    EXPECT_EQ(r.righe, 0);
    EXPECT_FALSE(r.elenco.elencoVisibile);

    // A scored athlete is found with F12, his score in the box.
    punteggio(QStringLiteral("0001"), QStringLiteral("TRA"), 9.35);
    EXPECT_EQ(s.CambioNome(QStringLiteral("ROSSI"), adodcR).righe, 0);
    s.F12 = true;
    r = s.CambioNome(QStringLiteral("ROSSI"), adodcR);
    ASSERT_TRUE(r.riga.has_value());
    EXPECT_EQ(r.riga->punteggio, QStringLiteral("9,35"));

    // Leaving the score box abandons the entry; leaving the name box does not.
    s.EntraInCasella(2);
    EXPECT_EQ(s.CasellaAttiva, 2);
    EXPECT_FALSE(s.RicercaDigitata);
    EXPECT_TRUE(s.EsceDaCasella(2));
    EXPECT_TRUE(s.TestoRicerca.isEmpty());
    EXPECT_EQ(s.CasellaAttiva, 0);
    s.TestoRicerca = QStringLiteral("RO");
    EXPECT_FALSE(s.EsceDaCasella(1));
    EXPECT_EQ(s.TestoRicerca, QStringLiteral("RO"));
}

TEST_F(ModelloTeam, RicercaDaUnaLetteraEFuoco)
{
    EXPECT_FALSE(s.AvviaRicerca(QLatin1Char('5')).has_value());
    EXPECT_FALSE(s.AvviaRicerca(QChar(0xE8)).has_value());   // è: no letter from A to Z
    EXPECT_FALSE(s.RicercaDaLettera || s.F12);
    EXPECT_EQ(s.AvviaRicerca(QLatin1Char('m')), QChar(QLatin1Char('M')));
    EXPECT_TRUE(s.RicercaDaLettera && s.RicercaDigitata && s.F12);
    EsitoFuoco f = s.EntraInCasella(1);
    EXPECT_TRUE(f.cursoreDopoPrima);
    EXPECT_FALSE(f.selezionaTutto);
    EXPECT_EQ(f.colore, ColoreCasellaConFuoco);
    EXPECT_EQ(f.aiuto, CoppieAiuto(QStringLiteral("Txt1")));
    s.EsceDaCasella(1);
    EXPECT_FALSE(s.RicercaDaLettera);
    f = s.EntraInCasella(2);
    EXPECT_TRUE(f.selezionaTutto);
    ASSERT_EQ(f.aiuto.size(), 3);
    EXPECT_EQ(f.aiuto[1].tasto, QStringLiteral("'P'"));
    // The pointer follows the boxes, but not to the name box from above the list.
    EXPECT_FALSE(StatoPunteggiTeam::SpostaCursoreSuCasella(1, 100, 200));
    EXPECT_TRUE(StatoPunteggiTeam::SpostaCursoreSuCasella(1, 300, 200));
    EXPECT_TRUE(StatoPunteggiTeam::SpostaCursoreSuCasella(2, 100, 200));
}

// The checks of Enter at and around both limits (5 and 10), for every programme type: the
// step question applies to all of them.
TEST_F(ModelloTeam, ControlliDellInvio)
{
    using T = TipoDomanda;
    struct Caso {
        const char* testo;
        QList<T> domande;
        const char* riscritto;
        bool anomalo;
        TipoSalvataggio tipo;
        qint64 millesimi;
    };
    const auto Z = TipoSalvataggio::ZeroConfermato;
    const auto P = TipoSalvataggio::Punteggio;
    const QList<Caso> casi = {
        {"", {T::Zero}, "", true, Z, 0},        // empty: the zero, then the step question
        {"0", {T::Zero}, "0,00", false, Z, 0},
        {"0,004", {T::Zero}, "0,00", false, Z, 0},
        {"4,95", {T::Basso}, "4,95", false, P, 4950},
        {"4,99", {T::Basso}, "4,99", true, P, 4990},
        {"4,996", {}, "5,00", false, P, 5000},  // what the box shows is what is checked
        {"5", {}, "5,00", false, P, 5000},
        {"5,", {}, "5,00", false, P, 5000},
        {"5,05", {}, "5,05", false, P, 5050},
        {"9,5", {}, "9,50", false, P, 9500},
        {"9,53", {}, "9,53", true, P, 9530},
        {"10", {}, "10,00", false, P, 10000},
        {"10,01", {T::Alto}, "10,01", true, P, 10010},
        {"10,05", {T::Alto}, "10,05", false, P, 10050},
        {"0,5", {T::Basso}, "0,50", false, P, 500},
    };
    for (int tipoGara = 0; tipoGara <= 3; ++tipoGara) {
        Proc().ParametriProgramma.ProTipoGara = tipoGara;
        for (const Caso& c : casi) {
            const ControlloInvio r = StatoPunteggiTeam::ControllaInvio(QString::fromUtf8(c.testo));
            ASSERT_TRUE(r.valido) << c.testo;
            QList<T> tipi;
            for (const DomandaPunteggio& d : r.domande)
                tipi << d.tipo;
            EXPECT_EQ(tipi, c.domande) << c.testo << " tipo " << tipoGara;
            EXPECT_EQ(r.testo, QString::fromUtf8(c.riscritto)) << c.testo;
            EXPECT_EQ(r.anomalo.has_value(), c.anomalo) << c.testo << " tipo " << tipoGara;
            EXPECT_EQ(r.tipo, c.tipo) << c.testo;
            EXPECT_EQ(r.millesimi, c.millesimi) << c.testo;
        }
    }
    const ControlloInvio zero = StatoPunteggiTeam::ControllaInvio(QString());
    EXPECT_EQ(zero.domande.value(0).testo, QStringLiteral("Confermi il punteggio di ZERO"));
    EXPECT_EQ(zero.domande.value(0).titolo, QStringLiteral("ZERO PUNTI"));
    EXPECT_EQ(zero.anomalo->testo, QStringLiteral("Confermi il punteggio anomalo"));
    EXPECT_EQ(zero.anomalo->titolo, QStringLiteral("PUNTEGGIO ANOMALO"));
    // A text the box cannot hold (a paste) is refused before any question.
    for (const char* t : {"9,,5", "abc", "1234567", "9,1234"})
        EXPECT_FALSE(StatoPunteggiTeam::ControllaInvio(QString::fromLatin1(t)).valido) << t;
}

TEST_F(ModelloTeam, CasellaDelPunteggio)
{
    struct Caso {
        const char* testo;
        int minimo;
        std::optional<QString> atteso;
    };
    const QList<Caso> casi = {
        {"9", 5, QStringLiteral("9,")},
        {"1", 5, std::nullopt},   // below the minimum: a second digit may follow
        {"12", 5, QStringLiteral("12,")},
        {"9,5", 5, std::nullopt},
        {"0", 0, QStringLiteral("0,")},
        {"", 0, std::nullopt},    // an emptied box stays empty
    };
    s.Virgola = true;
    for (const Caso& c : casi) {
        Proc().ParametriProgramma.ProPunteggioMin = c.minimo;
        EXPECT_EQ(s.VirgolaDopoCambio(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
    }
    s.Virgola = false;
    EXPECT_FALSE(s.VirgolaDopoCambio(QStringLiteral("9")).has_value());

    // The key filter: "." gives ",", a second one is refused, "-" empties, letters are dropped.
    const RisultatoTasto punto = StatoPunteggiTeam::TastoPunteggio(CasellaTesto{QStringLiteral("9"), 1}, QLatin1Char('.'));
    EXPECT_EQ(punto.esito, EsitoTasto::Inserito);
    EXPECT_EQ(punto.casella.testo, QStringLiteral("9,"));
    EXPECT_EQ(StatoPunteggiTeam::TastoPunteggio(punto.casella, QLatin1Char(',')).esito, EsitoTasto::Scartato);
    EXPECT_EQ(StatoPunteggiTeam::TastoPunteggio(punto.casella, QLatin1Char('-')).esito, EsitoTasto::Svuotato);
    EXPECT_EQ(StatoPunteggiTeam::TastoPunteggio(punto.casella, QLatin1Char('P')).esito, EsitoTasto::Scartato);
    EXPECT_EQ(StatoPunteggiTeam::TastoPunteggio(punto.casella, QLatin1Char('\r')).esito, EsitoTasto::Invio);
}

// A name with quotes found by its first letters, its score checked and stored: a blank box
// confirmed twice is a confirmed zero, a typed score is stored as the box shows it.
TEST_F(ModelloTeam, DallaRicercaAlSalvataggio)
{
    s.ScegliCategoria(2);
    s.ScegliSpecialita(indiceSpecialita("Trave"));
    s.EntraInCasella(1);
    struct Caso {
        const char* nome;
        const char* punteggio;
        double memorizzato;
        const char* assente;
    };
    const QList<Caso> casi = {{"O'NEIL \"", "", 0, "0"}, {"VER", "9,535", 9.54, " "}};
    for (const Caso& c : casi) {
        const EsitoRicerca r = s.CambioNome(QString::fromUtf8(c.nome), adodcR);
        ASSERT_TRUE(r.riga.has_value()) << c.nome;
        const ControlloInvio invio = StatoPunteggiTeam::ControllaInvio(QString::fromUtf8(c.punteggio));
        ASSERT_TRUE(invio.valido);
        ASSERT_TRUE(SalvaPunteggio(RichiestaPunteggio{r.riga->tessera, r.riga->codiceSpecialita, invio.tipo, invio.millesimi})
                        .riuscito);
        const QList<QVariantList> riga = g.lettura().righe(
            QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = 'TRA'"),
            {r.riga->tessera});
        ASSERT_EQ(riga.size(), 1);
        EXPECT_DOUBLE_EQ(riga[0][0].toDouble(), c.memorizzato) << c.nome;
        EXPECT_EQ(riga[0][1].toString(), QString::fromLatin1(c.assente)) << c.nome;
    }
    // Both rows of the selection are done.
    s.PulisciInserimento();
    s.RicercaDigitata = false;
    const EsitoElenco e = s.AggiornaElenco(adodcR);
    EXPECT_EQ(e.fatti, 2);
    EXPECT_TRUE(e.spuntaF12);
}
