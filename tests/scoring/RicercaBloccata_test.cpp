// The name search of the score screen while another program holds an exclusive lock on a
// database in rollback-journal mode: one bounded wait and one box.
#include "SchermoPunteggiProva.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Modulo.h"
#include "foundations/PassiSql.h"
#include "scoring/Registrazione.h"
#include "scoring/SchermoPunteggi.h"
#include "shell/ServiziSottosistemi.h"
#include "support/Comandi.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Counts the waits for a busy database on every open connection of the process: each wait
// is a statement finding the database locked (the busy handler's first call for it). The
// handler gives up at once, so that the test never sleeps; the connections get their usual
// busy timeout back afterwards.
class ConteggioAttese {
public:
    ConteggioAttese()
    {
        for (const QString& nome : QSqlDatabase::connectionNames())
            if (sqlite3* h = ManigliaMotore(QSqlDatabase::database(nome, false))) {
                sqlite3_busy_handler(h, &ConteggioAttese::occupato, this);
                maniglie_ << h;
            }
    }
    ~ConteggioAttese()
    {
        for (sqlite3* h : maniglie_)
            sqlite3_busy_timeout(h, 1000);
    }
    int attese = 0;

private:
    static int occupato(void* p, int volte)
    {
        if (volte == 0)
            ++static_cast<ConteggioAttese*>(p)->attese;
        return 0;
    }
    QList<sqlite3*> maniglie_;
};

} // namespace

TEST(RicercaBloccata, OneWaitAndOneBoxUnderAnotherProgramsExclusiveLock)
{
    impostaRilevaFileSystemRete([](const QString&) { return true; });
    {
        GaraProva g;
        AzzeraRegistroForm();
        RegistraPunteggi();
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
        ErroriPasso e;
        ASSERT_EQ(ValorePasso(QStringLiteral("PRAGMA journal_mode"), {}, e).toString(), QStringLiteral("delete"));
        DallaPrincipale(
            [&](Startup& w) {
                Proc().CategoriaScelta = QStringLiteral("ALLIEVE");
                Proc().IndiceCategoriaScelta = 1;
                pilota::premi(&w, Qt::Key_F5);
            },
            [&](QDialog* d) {
                auto* nome = controllo<QLineEdit>(d, "Txt1");
                ASSERT_TRUE(nome->isVisible());
                LetturaSeparata altro(g.amb);
                altro.righe(QStringLiteral("BEGIN EXCLUSIVE"));
                altro.righe(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (9, 'ALTRO')"));
                {
                    ConteggioAttese conteggio;
                    digita(d, QStringLiteral("r"));
                    EXPECT_EQ(conteggio.attese, 1);
                }
                ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
                EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.startsWith(QStringLiteral("Error number: ")));
                altro.righe(QStringLiteral("ROLLBACK"));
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
    impostaRilevaFileSystemRete({});
}
