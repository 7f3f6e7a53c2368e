#include "foundations/Cp1252.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"
#include "support/DiscoPieno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

QByteArray crlf(const char* righe)
{
    QByteArray b(righe);
    b.replace("\n", "\r\n");
    return b;
}

class Ini : public ::testing::Test {
protected:
    AmbienteProva amb{false};
    QString file = Proc().FileIni;
    QString relativo = QStringLiteral("bin/Paltor.ini");
};

} // namespace

TEST_F(Ini, ReadsValuesWithTheProfileRules)
{
    const QString v120 = QString(120, QLatin1Char('a'));
    const QString v1100 = QString(1000, QLatin1Char('b')) + QString(100, QLatin1Char('c'));
    QByteArray testo = crlf("; impostazioni\n"
                            "[LOCALE]\n"
                            "DRIVE=\n"
                            "[PATH]\n"
                            "  FILE = /dati/gare    | cartella base  \n"
                            "save=\t/x/Save \n"
                            "MODULI=\"/m o\"\n"
                            "QUOTE=\"a\" | b\n"
                            "ROTTA\n"
                            "[EMAIL\n"
                            "SERVER=smtp.x\n"
                            "[path]\n"
                            "FILE=seconda\n"
                            "[ Varie ]\n"
                            "k=1\n"
                            "K=2\n"
                            "ACC=Societ\xe0\n"
                            "Zero=ab");
    static const char sporco[] = "\0cd\r\nJunk=\x01\x02\xff\x81|x\r\n";
    testo += QByteArray(sporco, sizeof sporco - 1);
    testo += "[LUNGHI]\r\nV120=" + v120.toLatin1() + "\r\nV1100=" + v1100.toLatin1() + "\r\nENORME="
             + QByteArray(200000, 'z') + "\r\n[DOPO]\nK=ok\rK2=ok2";
    amb.scriviFile(relativo, testo);

    struct Caso {
        const char* sezione;
        const char* chiave;
        QString atteso;
    } casi[] = {
        {"PATH", "FILE", "/dati/gare"},         // comment after "|", blanks dropped
        {"path", "file", "/dati/gare"},         // another case reaches the same key
        {" Path ", " File ", "/dati/gare"},     // names compared trimmed
        {"PATH", "SAVE", "/x/Save"},
        {"PATH", "MODULI", "/m o"},             // one pair of enclosing quotes dropped
        {"PATH", "QUOTE", "\"a\""},             // ... only when they enclose the whole value
        {"PATH", "ROTTA", ""},                  // a line without "=" is no key
        {"EMAIL", "SERVER", ""},                // a header without "]" opens no section
        {"PATH", "SERVER", "smtp.x"},           // ... so its keys stay in the section before
        {"VARIE", "K", "1"},                    // the first matching key wins
        {"Varie", "ACC", QStringLiteral("Società")},
        {"Varie", "Zero", "ab"},                // cut at code 0
        {"Varie", "Junk", QString(QChar(1)) + QChar(2) + QChar(0xff) + QChar(0x81)},
        {"LUNGHI", "V120", v120},               // read whole, not cut at 99
        {"LUNGHI", "V1100", v1100.left(1023)},
        {"LUNGHI", "ENORME", QString(1023, QLatin1Char('z'))},
        {"DOPO", "K", "ok"},                    // nothing lost after long and broken lines
        {"DOPO", "K2", "ok2"},                  // a lone CR ends a line too
        {"LOCALE", "DRIVE", ""},
        {"MANCA", "FILE", ""},
        {"PATH", "MANCA", ""},
        {"", "FILE", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(LeggiIni(file, c.sezione, c.chiave), c.atteso) << c.sezione << "/" << c.chiave;

    FileIni ini;
    ASSERT_EQ(ini.carica(file), FileIni::Stato::Letto);
    EXPECT_EQ(ini.sezioni(), (QStringList{"LOCALE", "PATH", "path", "Varie", "LUNGHI", "DOPO"}));
    EXPECT_EQ(ini.chiavi("varie"), (QStringList{"k", "K", "ACC", "Zero", "Junk"}));

    EXPECT_EQ(LeggiIni(amb.percorso("bin/Manca.ini"), "PATH", "FILE"), "");
    EXPECT_EQ(LeggiIni(amb.programma(), "PATH", "FILE"), "");  // a folder reads as missing

    // A change made behind its back is read at once.
    amb.scriviFile(relativo, "[PATH]\r\nFILE=/nuova\r\n");
    EXPECT_EQ(LeggiIni(file, "PATH", "FILE"), "/nuova");
}

// The text read is kept: a file that has not changed is read from disk once, a write of ours
// and a change on disk are seen at once.
TEST_F(Ini, ReadOnceUntilTheFileChanges)
{
    const QDateTime ieri = QDateTime::currentDateTime().addDays(-1);
    const auto invecchia = [&](const QDateTime& quando) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    };
    amb.scriviFile(relativo, "[A]\r\nK=1\r\nL=x\r\n");
    invecchia(ieri);
    const quint64 prima = LettureIni();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(LeggiIni(file, "A", "K"), "1");
        EXPECT_EQ(LeggiIni(file, "a", "l"), "x");
    }
    EXPECT_EQ(LettureIni() - prima, 1u);

    // Our own write.
    ASSERT_TRUE(ScriviIni(file, "A", "K", "2"));
    EXPECT_EQ(LeggiIni(file, "A", "K"), "2");
    invecchia(ieri);
    EXPECT_EQ(LeggiIni(file, "A", "K"), "2");

    // Another program rewrites the file in place, same size, and dates it in the past.
    amb.scriviFile(relativo, "[A]\r\nK=3\r\nL=x\r\n");
    invecchia(ieri.addSecs(-3600));
    EXPECT_EQ(LeggiIni(file, "A", "K"), "3");
    // A file just written is read every time, whatever its times.
    amb.scriviFile(relativo, "[A]\r\nK=4\r\n");
    EXPECT_EQ(LeggiIni(file, "A", "K"), "4");
    amb.scriviFile(relativo, "[A]\r\nK=5\r\n");
    EXPECT_EQ(LeggiIni(file, "A", "K"), "5");
    // Gone.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(LeggiIni(file, "A", "K"), "");
}

TEST_F(Ini, WriteChangesOnlyItsLine)
{
    amb.scriviFile(relativo, crlf("; remark\n"
                                  "[BASE]\n"
                                  "OPERATORE=Mario  ; by hand\n"
                                  "\n"
                                  "[PATH]\n"
                                  "  file = /old | was here\n"
                                  "riga senza uguale\n"
                                  "\n"
                                  "[EMAIL]\n"
                                  "SERVER=smtp"));
    EXPECT_TRUE(ScriviIni(file, "path", "FILE", "  /nuova | commento"));  // replaced, written unchanged
    EXPECT_TRUE(ScriviIni(file, "Path", "SAVE", "/s"));                    // added at the end of its section
    EXPECT_TRUE(ScriviIni(file, "BASE", "POSIZ", ""));
    EXPECT_TRUE(ScriviIni(file, "PASSWD", "PRINT", QStringLiteral("è")));  // new section at the end
    EXPECT_EQ(amb.leggiFile(relativo), crlf("; remark\n"
                                            "[BASE]\n"
                                            "OPERATORE=Mario  ; by hand\n"
                                            "POSIZ=\n"
                                            "\n"
                                            "[PATH]\n"
                                            "file=  /nuova | commento\n"
                                            "riga senza uguale\n"
                                            "SAVE=/s\n"
                                            "\n"
                                            "[EMAIL]\n"
                                            "SERVER=smtp\n"
                                            "[PASSWD]\n"
                                            "PRINT=\xe8\n"));
    EXPECT_EQ(LeggiIni(file, "PATH", "FILE"), "/nuova");
    EXPECT_EQ(LeggiIni(file, "passwd", "print"), QStringLiteral("è"));

    // A missing file is created; a file with LF line ends is written back with CR LF.
    const QString nuovo = amb.percorso("bin/Nuovo.ini");
    EXPECT_TRUE(ScriviIni(nuovo, "LOCALE", "DRIVE", ""));
    EXPECT_EQ(amb.leggiFile("bin/Nuovo.ini"), "[LOCALE]\r\nDRIVE=\r\n");
    amb.scriviFile("bin/Nuovo.ini", "[A]\nX=1\n");
    EXPECT_TRUE(ScriviIni(nuovo, "a", "y", "2"));
    EXPECT_EQ(amb.leggiFile("bin/Nuovo.ini"), "[A]\r\nX=1\r\ny=2\r\n");
}

TEST_F(Ini, FileIsPrivateToItsOwner)
{
    const auto privato = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(ScriviIni(file, "EMAIL", "PASSWD", "segreta"));
    EXPECT_EQ(QFile::permissions(file) & 0x7077, privato);

    amb.scriviFile("bin/Altro.ini", "[A]\r\n");
    QFile::setPermissions(amb.percorso("bin/Altro.ini"), privato | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_TRUE(ScriviIni(amb.percorso("bin/Altro.ini"), "EMAIL", "PASSWD", "segreta"));
    EXPECT_EQ(QFile::permissions(amb.percorso("bin/Altro.ini")) & 0x7077, privato);
}

TEST_F(Ini, RefusedOrFailedWriteLeavesTheFileAsItWas)
{
    const QByteArray vecchio = crlf("[PATH]\nFILE=/dati/gare/con/un/percorso/abbastanza/lungo\n[EMAIL]\nSERVER=smtp\n");
    amb.scriviFile(relativo, vecchio);

    // Names and values that would add lines of their own, or cannot be names.
    EXPECT_FALSE(ScriviIni(file, "PATH", "FILE", "x\r\n[EMAIL]\r\nSERVER=evil"));
    EXPECT_FALSE(ScriviIni(file, "PA\nTH", "FILE", "x"));
    EXPECT_FALSE(ScriviIni(file, "PA]TH", "FILE", "x"));
    EXPECT_FALSE(ScriviIni(file, "PATH", "FI=LE", "x"));
    EXPECT_FALSE(ScriviIni(file, "PATH", "[FILE", "x"));
    EXPECT_FALSE(ScriviIni(file, "", "FILE", "x"));
    EXPECT_FALSE(ScriviIni(file, "PATH", "  ", "x"));
    EXPECT_EQ(amb.leggiFile(relativo), vecchio);

    // The disk refuses the new text: the file size limit of the process stands in for a full disk.
    {
        const bool scritto = brelta::test::ConDiscoPieno([&] { return ScriviIni(file, "PATH", "SAVE", "/s"); });
        EXPECT_FALSE(scritto);
        EXPECT_EQ(amb.leggiFile(relativo), vecchio);
    }

    // The folder cannot be written (root writes anyway, so the check needs another user).
    if (geteuid() != 0) {
        QFile::setPermissions(amb.programma(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(ScriviIni(file, "PATH", "SAVE", "/s"));
        QFile::setPermissions(amb.programma(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(amb.leggiFile(relativo), vecchio);
    }
    EXPECT_EQ(QDir(amb.programma()).entryList(QDir::Files), QStringList{"Paltor.ini"});  // no temporary left
    EXPECT_FALSE(ScriviIni(amb.percorso("manca/Paltor.ini"), "PATH", "FILE", "x"));
}

TEST(Password, ScrambleIsExactAndSafeInTheFile)
{
    AmbienteProva amb(false);
    // 95 passwords of 12 characters put every printable character at every position.
    FileIni ini;
    QStringList chiari;
    for (int k = 0; k < 95; ++k) {
        QString p;
        for (int i = 0; i < 12; ++i)
            p += QChar(char16_t(0x20 + (k + i) % 95));
        chiari << p;
        const QString s = CodificaPassword(p);
        ASSERT_EQ(s.size(), 13);
        EXPECT_GE(s[0], QLatin1Char('(')) << k;
        EXPECT_LT(s[0], QLatin1Char('0')) << k;
        const QByteArray codici = Cp1252DaTesto(s);
        for (int i = 1; i < codici.size(); ++i)
            EXPECT_GE(static_cast<unsigned char>(codici[i]), 0x96) << k << " " << i;  // never blank, "|" or C0
        ASSERT_TRUE(ini.imposta("PASSWD", QStringLiteral("P%1").arg(k), s));
    }
    ASSERT_TRUE(ini.salva(Proc().FileIni));
    for (int k = 0; k < 95; ++k)
        EXPECT_EQ(DecodificaPassword(LeggiIni(Proc().FileIni, "PASSWD", QStringLiteral("P%1").arg(k))), chiari[k]) << k;

    struct Caso {
        QString memorizzato;
        QString chiaro;
    } casi[] = {
        {"0segreta", "0segreta"},  // written by hand: from "0" upwards it is plain text
        {"Segreta", "Segreta"},
        {"z", "z"},
        {"", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(DecodificaPassword(c.memorizzato), c.chiaro) << c.memorizzato.toStdString();
    const QString vuota = CodificaPassword("");
    ASSERT_EQ(vuota.size(), 1);  // the filler alone
    EXPECT_EQ(DecodificaPassword(vuota), "");
    EXPECT_EQ(DecodificaPassword(CodificaPassword("a")), "a");
    EXPECT_EQ(DecodificaPassword(CodificaPassword(QStringLiteral("Società€"))), QStringLiteral("Società€"));
}

TEST(NomeUtente, IsTheLoginNameOfTheProcess)
{
    const passwd* pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(NomeUtenteWindows(), QString::fromLocal8Bit(pw->pw_name));
}
