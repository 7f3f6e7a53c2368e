// The pieces both score screens share: the name patterns, the preselection by name, the two
// help-bar layouts and the backup decision on leaving.
#include "GaraProva.h"
#include "competitions/FiltriTesto.h"
#include "foundations/Globali.h"
#include "scoring/SchermoPunteggi.h"
#include "scoring/TabellaPunteggi.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

// Each case gives the two LIKE patterns: "starts with" appends one '%', "contains" also puts one
// in front. A '*' turns into '%', and '%', '_' and '\' are escaped with a backslash, so "50%_a\"
// becomes "50\%\_a\\%". Quotes pass unchanged. With Tolti " ro " is trimmed to "ro", with Tenuti
// it is kept, and an empty text gives "%" and "%%".
TEST(PezziSchermi, ModelliDelNome)
{
    const struct {
        const char* testo;
        SpaziRicerca spazi;
        const char* iniziaCon;
        const char* contiene;
    } casi[] = {
        {"ros*i", SpaziRicerca::Tolti, "ros%i%", "%ros%i%"},
        {" ro ", SpaziRicerca::Tolti, "ro%", "%ro%"},
        {" ro ", SpaziRicerca::Tenuti, " ro %", "% ro %"},        // the score screens: as typed
        {"50%_a\\", SpaziRicerca::Tenuti, "50\\%\\_a\\\\%", "%50\\%\\_a\\\\%"},
        {"D'ARCO \"GIO\"", SpaziRicerca::Tenuti, "D'ARCO \"GIO\"%", "%D'ARCO \"GIO\"%"},
        {"", SpaziRicerca::Tenuti, "%", "%%"},
    };
    for (const auto& k : casi) {
        EXPECT_EQ(ModelloIniziaCon(QString::fromUtf8(k.testo), k.spazi), QString::fromUtf8(k.iniziaCon)) << k.testo;
        EXPECT_EQ(ModelloContiene(QString::fromUtf8(k.testo), k.spazi), QString::fromUtf8(k.contiene)) << k.testo;
    }
}

// The index counts the captions from 1 and is found without regard to case, with the name trimmed,
// so " Parallele " gives 2; an unknown, empty or blank name gives 0.
TEST(PezziSchermi, IndicePerNome)
{
    const QStringList didascalie{QStringLiteral("Corpo libero"), QStringLiteral("PARALLELE"), QStringLiteral("Trave")};
    const struct {
        const char* nome;
        int indice;
    } casi[] = {{"trave", 3}, {" Parallele ", 2}, {"CORPO LIBERO", 1}, {"Anelli", 0}, {"", 0}, {"  ", 0}};
    for (const auto& k : casi)
        EXPECT_EQ(IndicePerNome(didascalie, QString::fromUtf8(k.nome)), k.indice) << k.nome;
}

TEST(PezziSchermi, DisposizioneAiutoDelleSquadre)
{
    // A single pair: 1000 twips after the first place.
    EXPECT_EQ(DisposizioneAiuto({{500, 2000}}, 12000, MisureAiutoTeam), (QList<QPair<int, int>>{{2000, 2600}}));
    // Three pairs share the bar less 1200 twips.
    const auto tre = DisposizioneAiuto({{500, 1000}, {500, 1000}, {500, 1000}}, 12000, MisureAiutoTeam);
    // With a 12000-wide bar: (12000 - 1200 - 4800) / 3 = 2000, so the first pair spans 3000..3600
    // and each next one starts 1000 + 2000 after the previous one's end; the 600 span is the same
    // as the single pair's 2000..2600.
    const int gap = (12000 - 1200 - 3 * 1600) / 3;
    ASSERT_EQ(tre.size(), 3);
    EXPECT_EQ(tre[0], qMakePair(1000 + gap, 1000 + gap + 600));
    EXPECT_EQ(tre[2].first, tre[1].second + 1000 + gap);
}

// "&USCITA" with the backup file due: each answer, and a write that fails.
TEST(PezziSchermi, BackupAllUscita)
{
    const struct {
        bool dovuto;
        Risposta risposta;
        bool cartellaManca;
        bool esce;
        bool restaDovuto;
        bool scritto;
    } casi[] = {
        {false, Risposta::Si, false, true, false, false},   // nothing due: no question
        {true, Risposta::Annulla, false, false, true, false},
        {true, Risposta::No, false, true, true, false},
        {true, Risposta::Si, false, true, false, true},
        {true, Risposta::Si, true, false, true, false},     // the write fails: the screen stays
    };
    // Each case builds its own competition and work table, so nothing written or answered carries
    // over to the next case.
    for (const auto& k : casi) {
        GaraProva g;
        ASSERT_TRUE(RicostruisciTabellaPunteggi());
        // Kept before the redirect, so the file count below looks in the real folder even when the
        // write was sent elsewhere.
        const QString temp = Proc().CartellaTemp;
        if (k.cartellaManca)
            Proc().CartellaTemp = g.amb.percorso(QStringLiteral("manca/qui"));
        DecisioneBackup b;
        b.CsvDaSalvare = k.dovuto;
        // A write that fails offers to retry: cancelled.
        g.amb.dialoghi.rispondi({k.risposta, Risposta::Annulla});
        EXPECT_EQ(b.UscitaConsentita(), k.esce) << int(k.risposta);
        EXPECT_EQ(b.CsvDaSalvare, k.restaDovuto) << int(k.risposta);
        // A written backup shows up as a Punti_*.csv file in the temporary folder.
        EXPECT_EQ(!QDir(temp).entryList({QStringLiteral("Punti_*.csv")}).isEmpty(), k.scritto) << int(k.risposta);
        if (k.dovuto) {
            ASSERT_FALSE(g.amb.dialoghi.messaggi.isEmpty());
            EXPECT_EQ(g.amb.dialoghi.messaggi.first().testo,
                      QStringLiteral("Sono stati inseriti dei Punteggi, ma non è stato creato il CSV\nVuoi eseguire la CREAZIONE"));
        } else {
            EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
        }
    }
}

// The buttons at and beyond the screens' limits: 9 specialties and 20 categories load, one more
// is refused with its message and leaves no button.
TEST(PezziSchermi, PulsantiAiLimitiDelloSchermo)
{
    const struct {
        int altreSpecialita;
        int altreCategorie;
        const char* errore;
    } casi[] = {
        {5, 18, ""},
        {6, 0, "Il programma della gara ha 10 specialita': lo schermo dei punteggi ne gestisce al massimo 9."},
        {0, 19, "La gara ha 21 categorie: lo schermo dei punteggi ne gestisce al massimo 20."},
    };
    for (const auto& k : casi) {
        GaraProva g;
        for (int i = 0; i < k.altreSpecialita; ++i) {
            g.db->esegui(QStringLiteral("INSERT INTO Specialita VALUES (?, ?, 0)"), {QStringLiteral("X%1").arg(i), QStringLiteral("Extra %1").arg(i)});
            g.db->esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)"), {QStringLiteral("X%1").arg(i)});
        }
        for (int i = 0; i < k.altreCategorie; ++i) {
            const QString codice = QStringLiteral("C%1").arg(i);
            g.db->esegui(QStringLiteral("INSERT INTO Categoria (CatCodice, CatDescrizione) VALUES (?, ?)"),
                         {codice, QStringLiteral("CAT %1").arg(i)});
            // Each new category gets one athlete, numbered "9" plus three digits: "9000" for i =
            // 0.
            g.atleta(QStringLiteral("9%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("ATLETA %1").arg(i), codice, 1, 40000);
        }
        SelezionePunteggi s;
        QString errore;
        const bool caricati = s.CaricaPulsanti(&errore);
        EXPECT_EQ(errore, QString::fromUtf8(k.errore));
        // Loaded exactly when no error text came back.
        EXPECT_EQ(caricati, errore.isEmpty());
        if (caricati) {
            EXPECT_EQ(s.NumeroSpecialita(), MaxSpecialitaSchermo);
            EXPECT_EQ(s.NumeroCategorie(), MaxCategorieSchermo);
        } else {
            // A refusal leaves neither specialty nor category buttons behind.
            EXPECT_EQ(s.NumeroSpecialita() + s.NumeroCategorie(), 0) << k.errore;
        }
    }
}
