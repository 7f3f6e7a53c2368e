// The name search of the team score screen while another program holds an exclusive lock on
// a database in rollback-journal mode: one bounded wait and one box, the list left as it was.
#include "DatabaseBloccato.h"
#include "SchermoTeamProva.h"
#include "foundations/GrigliaDati.h"
#include "foundations/PassiSql.h"
#include "scoring/ModelloTeam.h"
#include "support/Comandi.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>

using namespace brelta;
using namespace brelta::test;

TEST(RicercaBloccata, TeamScreenOneWaitAndOneBoxUnderAnotherProgramsExclusiveLock)
{
    GiornaleRollback giornale;
    Schermo s;
    ErroriPasso e;
    ASSERT_EQ(ValorePasso(QStringLiteral("PRAGMA journal_mode"), {}, e).toString(), QStringLiteral("delete"));
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        auto* nome = controllo<QLineEdit>(d, "Txt1");
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        auto* fatti = controllo<QLabel>(d, "lbFatti");
        auto* totale = controllo<QLabel>(d, "lbTot");
        ASSERT_TRUE(nome->isVisible());
        ASSERT_TRUE(elenco->isVisible());
        const int righe = elenco->ConteggioRighe();
        ASSERT_GT(righe, 1);
        const QString fattiPrima = fatti->text();
        const QString totalePrima = totale->text();
        const int bip = s.bip;

        BloccoEsclusivo altro(s.g.amb);
        {
            ConteggioAttese conteggio;
            digita(d, QStringLiteral("r"));
            RiattivaDopoBox(d);
            EXPECT_EQ(conteggio.attese, 1);
        }
        ASSERT_EQ(s.g.amb.dialoghi.messaggi.size(), 1);
        EXPECT_TRUE(s.g.amb.dialoghi.ultimo().testo.startsWith(QStringLiteral("Error number: ")));
        // The list and its counts as they were; the box said what went wrong, no beep besides.
        EXPECT_TRUE(elenco->isVisible());
        EXPECT_EQ(elenco->ConteggioRighe(), righe);
        EXPECT_EQ(fatti->text(), fattiPrima);
        EXPECT_EQ(totale->text(), totalePrima);
        EXPECT_EQ(s.bip, bip);

        // The lock gone, the same search lists its row.
        altro.rilascia();
        s.g.amb.dialoghi.messaggi.clear();
        tasto(d, Qt::Key_Escape);
        digita(d, QStringLiteral("ro"));
        EXPECT_EQ(nome->text(), QStringLiteral("ROSSI ANNA"));
        EXPECT_TRUE(s.g.amb.dialoghi.messaggi.isEmpty());
    });
}

// Another program takes the lock between the done count and the list: the list's read waits
// once and is told in one box, the list's counts stay, and the athletes count read at the
// reactivation that follows the box does not wait again.
TEST(RicercaBloccata, TeamListLockedAfterItsCount)
{
    GiornaleRollback giornale;
    GaraProva g{0, true};
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    StatoPunteggiTeam s;
    QString errore;
    ASSERT_TRUE(s.Carica(&errore)) << errore.toStdString();
    ASSERT_TRUE(s.PremiCategoria(1));
    ASSERT_TRUE(s.PremiSpecialita(1));
    EsecutoreQuery adodcR{QStringLiteral("AdodcR")};
    ASSERT_TRUE(s.AggiornaElenco(adodcR).elencoVisibile);
    const int righe = s.RigheElenco;

    // The lock is taken as the list's statement starts, after the count has read.
    struct Presa {
        const AmbienteProva& amb;
        std::optional<BloccoEsclusivo> blocco;
        static int traccia(unsigned, void* p, void*, void*)
        {
            auto* presa = static_cast<Presa*>(p);
            if (!presa->blocco)
                presa->blocco.emplace(presa->amb);
            return 0;
        }
    } presa{g.amb, std::nullopt};
    sqlite3* lista = ManigliaMotore(QSqlDatabase::database(adodcR.NomeConnessione(), false));
    ASSERT_NE(lista, nullptr);
    sqlite3_trace_v2(lista, SQLITE_TRACE_STMT, &Presa::traccia, &presa);
    {
        ConteggioAttese conteggio;
        const EsitoRicerca r = s.CambioNome(QStringLiteral("R"), adodcR);
        s.ContaAtleti();
        EXPECT_EQ(conteggio.attese, 1);
        EXPECT_TRUE(r.elenco.letturaFallita);
    }
    sqlite3_trace_v2(lista, 0, nullptr, nullptr);
    ASSERT_TRUE(presa.blocco.has_value());
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(s.RigheElenco, righe);

    // The lock gone, the same search reads its list and no box more.
    presa.blocco.reset();
    const EsitoRicerca r = s.CambioNome(QStringLiteral("R"), adodcR);
    EXPECT_FALSE(r.elenco.letturaFallita);
    EXPECT_TRUE(r.elenco.elencoVisibile);
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1);
}
