// The names of the workbooks and one club's generation: copy, heading, mail, filing.
#include "exchange/GenerazioneModulo.h"
#include "exchange/NomiModuli.h"
#include "exchange/ProvaModuli.h"
#include "exchange/xlsx/ScritturaCartella.h"
#include "foundations/FileCartelle.h"
#include "support/DiscoPieno.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

// Checks the helpers that name workbooks, folders and mail recipients, then drives GeneraModulo
// for one club through a mail stub. The Generazione fixture records each IngressiInviaMail that
// the generation hands over. The stub answers with a chosen result and also stores it in
// Proc().Esito, so a test can play a sent, failed or refused mail. The tests check the returned
// "SI", "ERR" or "NO", the mail fields, the folder where the workbook ends up, and that the
// heading values were written into the sheet.
TEST(NomiModuli, NamesFoldersAndReturnedCandidatesInOrder)
{
    // The template name depends only on the boolean: false gives the base workbook and true the
    // team one.
    EXPECT_EQ(NomeModelloIscrizioni(false), "Iscrizioni_Base.xlsx");
    EXPECT_EQ(NomeModelloIscrizioni(true), "Iscrizioni_Team.xlsx");
    // Each code is zero-padded to four digits and joined with an underscore; a wider code such as
    // 12345 is kept whole, not cut.
    EXPECT_EQ(RadiceModulo(12, 34), "0012_0034");
    EXPECT_EQ(RadiceModulo(12345, 7), "12345_0007");
    EXPECT_EQ(NomeModuloInviato("0012_0034"), "Iscrizioni_0012_0034.xlsx");
    // A trailing slash on the registrations folder is not doubled, so "/b/Iscrizioni/" and
    // "/b/Iscrizioni" give the same form, with the year as suffix.
    EXPECT_EQ(CartellaInviati("/b/Iscrizioni/", 2017), "/b/Iscrizioni/Inviati_2017");
    EXPECT_EQ(CartellaDaInviare("/b/Iscrizioni", 2017), "/b/Iscrizioni/DaInviare_2017");
    EXPECT_EQ(CartellaRicevuti("/b/Iscrizioni", 2017), "/b/Iscrizioni/Ricevuti_2017");
    // The candidates come in a fixed order: club name before numbered name, registrations folder
    // before the year's received folder, and .xls before .xlsx. The name is trimmed, and slash,
    // colon and double quote each become an underscore, so " A/S: \"Uno\" " gives "A_S_ _Uno_".
    EXPECT_EQ(CandidatiModuloRicevuto("/i", 2026, " A/S: \"Uno\" ", "0012_0034"),
              (QStringList{"/i/A_S_ _Uno_.xls", "/i/A_S_ _Uno_.xlsx", "/i/Ricevuti_2026/A_S_ _Uno_.xls",
                           "/i/Ricevuti_2026/A_S_ _Uno_.xlsx", "/i/Iscrizioni_0012_0034.xls",
                           "/i/Iscrizioni_0012_0034.xlsx", "/i/Ricevuti_2026/Iscrizioni_0012_0034.xls",
                           "/i/Ricevuti_2026/Iscrizioni_0012_0034.xlsx"}));
    // A blank club name drops the four name-based candidates and leaves only the four numbered
    // ones, starting with the .xls in the registrations folder.
    EXPECT_EQ(CandidatiModuloRicevuto("/i", 2026, "  ", "0012_0034").first(), "/i/Iscrizioni_0012_0034.xls");
    EXPECT_EQ(CandidatiModuloRicevuto("/i", 2026, "  ", "0012_0034").size(), 4);
}

TEST(NomiModuli, AddressesJoinedWithoutEmptyOnes)
{
    // Each address is trimmed, blank ones are dropped, and the rest are joined with semicolons;
    // three blanks give an empty string.
    EXPECT_EQ(DestinatariSocieta("", " b@x ", ""), "b@x");
    EXPECT_EQ(DestinatariSocieta("a@x", "   ", "c@x"), "a@x;c@x");
    EXPECT_EQ(DestinatariSocieta("", "", ""), "");
}

// The sender stub used by GeneraModulo: it collects every mail request and answers with the result
// a test sets.
class Generazione : public ::testing::Test, public ProvaModuli {
protected:
    // Every request passed to the stub, in order; OutcomeByAddressAndMailResult clears it between
    // cases.
    QList<IngressiInviaMail> mandate;
    // The value the stub returns; in the cases below, 0 leads to "SI" and 1, 3 and 9 lead to
    // "ERR".
    int esitoMail = 0;
    // The lambda captures this, so it must not be kept past the fixture's life.
    InvioMail finto()
    {
        return [this](const IngressiInviaMail& d) {
            mandate << d;
            // The chosen result goes into Proc().Esito as well as the return value, so either path
            // sees it.
            Proc().Esito = esitoMail;
            return esitoMail;
        };
    }
};

TEST_F(Generazione, MailedWorkbookCarriesTheHeadingAndIsFiledAsSent)
{
    // The sender, server, user and port checked below come from this mail setup.
    impostaPosta();
    const QString inviati = iscrizioni("Inviati_2026/Iscrizioni_0012_0034.xlsx");
    auto r = richiestaModulo("0034", "Estense");
    // Stale copies sit in both folders beforehand: the sent one must be replaced, and the one
    // still to send must stay untouched.
    amb.scriviFile("Iscrizioni/Inviati_2026/Iscrizioni_0012_0034.xlsx", "vecchio");
    amb.scriviFile("Iscrizioni/DaInviare_2026/Iscrizioni_0012_0034.xlsx", "più vecchio");
    // A leftover nonzero outcome, which must read 0 after a successful run.
    Proc().Esito = 5;
    EXPECT_EQ(GeneraModulo(r, finto()), "SI");
    EXPECT_EQ(Proc().Esito, 0);
    ASSERT_EQ(mandate.size(), 1);
    const IngressiInviaMail& m = mandate[0];
    EXPECT_EQ(m.plNote, "Estense");
    EXPECT_FALSE(m.plFreeText);
    // The attachment path is the workbook in the registrations folder, before it is filed under
    // the sent folder.
    EXPECT_EQ(m.plMailFile, iscrizioni("Iscrizioni_0012_0034.xlsx"));
    EXPECT_EQ(m.plMailFrom, "segreteria@esempio.it");
    // Two of the club's addresses, joined by a semicolon in the same way DestinatariSocieta joins
    // them.
    EXPECT_EQ(m.pLMailTo, "uno@esempio.it;tre@esempio.it");
    EXPECT_EQ(m.plMailSubject, "Modulo per le Iscizioni alla gara");
    // The body lines are separated by '~'.
    EXPECT_EQ(m.plMailTesto, "In allegato il Modulo per le Iscrizioni delle Vs. Atlete alla seguente GARA:~"
                             "Anno agonistico 2026~Programma: GAF Allieve - prova 2 su 4~"
                             "il giorno: 12/04/2026  presso la Società: Ginnastica Roma");
    EXPECT_EQ(m.plSMTPServer, "127.0.0.1");
    EXPECT_EQ(m.plSMTPUser, "utente");
    EXPECT_EQ(m.plSMTPPorta, "2525");
    // Filed under the sent folder, replacing the older one; the copy still to send stays.
    EXPECT_FALSE(QFile::exists(iscrizioni("Iscrizioni_0012_0034.xlsx")));
    EXPECT_EQ(amb.leggiFile("Iscrizioni/DaInviare_2026/Iscrizioni_0012_0034.xlsx"), QByteArray("più vecchio"));
    // FoglioXml reads the sheet XML of the filed workbook; each heading value, including the
    // progressive "2.4" and the quoted club code, must appear as a text element.
    const QString foglio = FoglioXml(inviati);
    for (const char* t : {"<t>GAF Allieve</t>", "<t>2.4</t>", "<t>12/04/2026</t>", "<t>Ginnastica Roma</t>",
                          "<t>Estense</t>", "<t>'0034'</t>"})
        EXPECT_TRUE(foglio.contains(QString::fromUtf8(t))) << t;
}

TEST_F(Generazione, OutcomeByAddressAndMailResult)
{
    // Each case gives the club code and name, the stub's result, the expected outcome, the folder
    // where the workbook must lie, and the number of mails handed over.
    struct Caso {
        const char* codice;
        const char* nome;
        int esitoMail;
        const char* esito;
        const char* cartella;   // where the workbook lies afterwards
        int mail;               // mails handed over
    };
    const Caso casi[] = {
        {"0002", "Virtus d'Aosta \"La Valle\"", 0, "SI", "Inviati_2026", 1},
        {"0001", "Ginnastica Roma", 9, "ERR", "DaInviare_2026", 1},   // the sender could not start
        {"0001", "Ginnastica Roma", 1, "ERR", "DaInviare_2026", 1},   // the sender is missing
        {"0001", "Ginnastica Roma", 3, "ERR", "DaInviare_2026", 1},   // the server refused it
        {"0005", "Senza Posta", 0, "NO", "DaInviare_2026", 0},        // no address
        {"0099", "Sconosciuta", 0, "NO", "", 0},                      // not in Societa
    };
    for (const Caso& c : casi) {
        mandate.clear();
        esitoMail = c.esitoMail;
        // Emptying all three folders keeps a workbook from the previous case from satisfying the
        // existence check.
        for (const QString& d : {QString(), QString("Inviati_2026"), QString("DaInviare_2026")})
            QDir(iscrizioni(d)).removeRecursively();
        const auto r = richiestaModulo(c.codice, QString::fromUtf8(c.nome));
        EXPECT_EQ(GeneraModulo(r, finto()), c.esito) << c.codice << " " << c.esitoMail;
        EXPECT_EQ(mandate.size(), c.mail) << c.codice;
        const QString nome = NomeModuloInviato(r.radice);
        EXPECT_TRUE(QFile::exists(iscrizioni(c.cartella) + '/' + nome)) << c.codice << " " << c.esitoMail;
        if (c.mail)
            EXPECT_EQ(mandate[0].pLMailTo, c.codice == QString("0002") ? "aosta@esempio.it" : "roma@esempio.it");
    }
}

TEST_F(Generazione, NothingMailedWithoutTemplateHeadingOrCode)
{
    auto r = richiestaModulo("0034", "Estense");
    // With generation disabled nothing is written, not even the copy of the template.
    r.generazioneAbilitata = false;
    EXPECT_EQ(GeneraModulo(r, finto()), "NO");
    EXPECT_FALSE(QFile::exists(iscrizioni("Iscrizioni_0012_0034.xlsx")));

    // A workbook without the heading area: copied, not mailed, left in the registrations folder.
    r.generazioneAbilitata = true;
    // A copy of the base template whose defined name Titolo is renamed, so the heading area is not
    // found.
    r.modello = amb.percorso("SenzaTitolo.xlsx");
    ASSERT_TRUE(QFile::copy(kCartellaModelliXlsx + "/Iscrizioni_Base.xlsx", r.modello));
    {
        xlsx::ArchivioZip a;
        ASSERT_TRUE(a.apri(r.modello, false));
        const auto s = xlsx::LeggiStruttura(a);
        // The workbook part is rewritten inside the zip and saved, and the archive is released at
        // the end of the block before GeneraModulo opens the file.
        QByteArray cartella = *a.leggi(s->parteCartella);
        cartella.replace("name=\"Titolo\"", "name=\"Intestazione\"");
        ASSERT_TRUE(a.scrivi(s->parteCartella, cartella));
        ASSERT_TRUE(a.salva());
    }
    EXPECT_EQ(GeneraModulo(r, finto()), "NO");
    EXPECT_TRUE(mandate.isEmpty());
    // The copy stays in the registrations folder even though the result is "NO".
    EXPECT_TRUE(QFile::exists(iscrizioni("Iscrizioni_0012_0034.xlsx")));

    // Club code 0, and a template that is missing.
    r = richiestaModulo("0000", "Nessuna");
    EXPECT_EQ(GeneraModulo(r, finto()), "NO");
    r = richiestaModulo("0034", "Estense");
    r.modello = amb.percorso("manca.xlsx");
    EXPECT_EQ(GeneraModulo(r, finto()), "NO");
    EXPECT_TRUE(mandate.isEmpty());
}

TEST_F(Generazione, FullDiskLeavesNoHalfWorkbook)
{
    auto r = richiestaModulo("0034", "Estense");
    // The generation runs inside ConDiscoPieno with 4096 as its limit; it must report "NO" and
    // hand over no mail.
    const QString esito = ConDiscoPieno([&] { return GeneraModulo(r, finto()); }, 4096);
    EXPECT_EQ(esito, "NO");
    EXPECT_TRUE(mandate.isEmpty());
    // Every file still present in the three folders counts as a failure and is reported with its
    // size, so a partial workbook shows up.
    for (const QString& d : {QString(), QString("Inviati_2026"), QString("DaInviare_2026")})
        for (const QString& f : QDir(iscrizioni(d)).entryList(QDir::Files))
            ADD_FAILURE() << "left behind: " << f.toStdString() << " " << QFileInfo(QDir(iscrizioni(d)).filePath(f)).size();
}
