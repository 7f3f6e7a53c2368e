// The name search of the score screen while another program holds an exclusive lock on a
// database in rollback-journal mode: one bounded wait and one box.
#include "DatabaseBloccato.h"
#include "SchermoPunteggiProva.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Modulo.h"
#include "foundations/PassiSql.h"
#include "scoring/Registrazione.h"
#include "scoring/SchermoPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"
#include "support/Comandi.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

TEST(RicercaBloccata, OneWaitAndOneBoxUnderAnotherProgramsExclusiveLock)
{
    GiornaleRollback giornale;
    {
        GaraProva g;
        AzzeraRegistroForm();
        RegistraPunteggi();
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
        ErroriPasso e;
        ASSERT_EQ(ValorePasso(QStringLiteral("PRAGMA journal_mode"), {}, e).toString(), QStringLiteral("delete"));
        AllieveConF5([&](QDialog* d) {
            auto* nome = controllo<QLineEdit>(d, "Txt1");
            ASSERT_TRUE(nome->isVisible());
            BloccoEsclusivo altro(g.amb);
            {
                ConteggioAttese conteggio;
                digita(d, QStringLiteral("r"));
                RiattivaDopoBox(d);
                EXPECT_EQ(conteggio.attese, 1);
            }
            ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
            EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.startsWith(QStringLiteral("Error number: ")));
            altro.rilascia();
            // The lock gone, the same search lists its row.
            g.amb.dialoghi.messaggi.clear();
            tasto(d, Qt::Key_Escape);
            digita(d, QStringLiteral("ro"));
            EXPECT_EQ(nome->text(), QStringLiteral("ROSSI ANNA"));
            EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
            g.amb.dialoghi.rispondi({Risposta::No});
            tasto(d, Qt::Key_F2);
        });
        AzzeraSelezione();
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
    }
}

// A done count that failed under the lock in one opening holds back no count of the next one.
TEST(RicercaBloccata, AFailedCountIsForgottenAtTheNextOpening)
{
    GiornaleRollback giornale;
    GaraProva g;
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    StatoPunteggiGara s;
    QString errore;
    ASSERT_TRUE(s.Carica(&errore)) << errore.toStdString();
    const int atleti = s.NumeroAtleti;
    ASSERT_GT(atleti, 0);
    {
        BloccoEsclusivo altro(g.amb);
        ConteggioAttese conteggio;
        s.ContaFatti();
        EXPECT_TRUE(s.LetturaFallita());
    }
    s.NumeroAtleti = 0;
    ASSERT_TRUE(s.Carica(&errore)) << errore.toStdString();
    EXPECT_FALSE(s.LetturaFallita());
    EXPECT_EQ(s.NumeroAtleti, atleti);
}
