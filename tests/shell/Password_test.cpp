/*
 * Tests password handling. HashPassword writes "PBKDF2$iterations$salt$hash" values and
 * VerificaHashPassword checks them. FlussoPasswordGenerale and FlussoPasswordSezione hold the step
 * logic without widgets, and the dialogs GesPasWd and GesPwdPrt are driven through pilota::Passi.
 * Each step answers Resta (stay open), Chiudi (close) or Termina (end the program). A section
 * result is a hash, "" for removal, "!" for abandoned, "OK" for granted or "#" for refused.
 * Proc(), the settings file and GesPwdPrt's static properties are shared state, so the fixture
 * resets them around every test.
 */
#include "shell/moduli/GesPasWd.h"
#include "shell/moduli/GesPwdPrt.h"
#include "shell/Password.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"
#include "support/Disposizione.h"
#include "support/Fotografia.h"
#include "support/PilotaDialoghi.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::ProcessoTerminato;
namespace pilota = brelta::test::pilota;

namespace {

class ProvaPassword : public ::testing::Test {
protected:
    // The iteration count is set to 2000, which then shows in the "PBKDF2$2000$" prefix.
    void SetUp() override { impostaIterazioniPassword(2000); }
    void TearDown() override
    {
        impostaIterazioniPassword(0);
        // GesPwdPrt's input and output properties are static, so they would otherwise carry over
        // into the next test.
        GesPwdPrt::azzeraProprieta();
    }
    QString chiave(const char* nome) const { return LeggiIni(Proc().FileIni, "PASSWD", QString::fromLatin1(nome)); }
    void scrivi(const char* nome, const QString& valore) const
    {
        ScriviIni(Proc().FileIni, "PASSWD", QString::fromLatin1(nome), valore);
    }
    AmbienteProva amb{false};
};

} // namespace

TEST_F(ProvaPassword, HashIsSaltedTaggedAndChecked)
{
    const QString a = HashPassword("Segreta1");
    const QString b = HashPassword("Segreta1");
    // Two hashes of the same text differ because of the salt, yet both verify. A change of case or
    // a trailing blank fails verification.
    EXPECT_NE(a, b);  // a new salt every time
    EXPECT_TRUE(a.startsWith("PBKDF2$2000$"));
    EXPECT_TRUE(EHashPassword(a));
    EXPECT_TRUE(VerificaHashPassword(a, "Segreta1"));
    EXPECT_TRUE(VerificaHashPassword(b, "Segreta1"));
    EXPECT_FALSE(VerificaHashPassword(a, "segreta1"));
    EXPECT_FALSE(VerificaHashPassword(a, "Segreta1 "));
    // Zero iterations, a non-numeric count, missing parts, plain text and the empty string are not
    // taken as hashes.
    for (const QString& nonHash : {QString("PBKDF2$0$AAAA$AAAA"), QString("PBKDF2$x$y$z"), QString("PBKDF2"),
                                   QString("Chiara"), QString()})
        EXPECT_FALSE(EHashPassword(nonHash)) << nonHash.toStdString();
    // The hash survives the settings file: no "|", no blanks, well under the value limit.
    scrivi("PRINT", a);
    EXPECT_EQ(chiave("PRINT"), a);
}

TEST_F(ProvaPassword, StoredHashesOfTheStandardDerivationAreRecognised)
{
    // PBKDF2-HMAC-SHA256 as any other implementation makes it (RFC 7914's vectors and a
    // non-ASCII text): hashes written by earlier versions keep verifying.
    struct Caso {
        const char* memorizzata;
        const char* chiaro;
    };
    const Caso casi[] = {
        {"PBKDF2$1$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=", "password"},
        {"PBKDF2$4096$c2FsdA==$xeR41ZKIyEGqUw22hFxMjZYok6ABzk4RpJY4c6qYE0o=", "password"},
        {"PBKDF2$1000$AAECAwQFBgcICQoLDA0ODw==$MkVRKy8sbN8F9HLUFa5FrLePmzfXj1406BC8nFUXCok=", "Pàss€ word"},
    };
    for (const Caso& c : casi) {
        EXPECT_TRUE(VerificaHashPassword(QString::fromUtf8(c.memorizzata), QString::fromUtf8(c.chiaro))) << c.memorizzata;
        EXPECT_FALSE(VerificaHashPassword(QString::fromUtf8(c.memorizzata), QStringLiteral("passwore"))) << c.memorizzata;
    }
}

TEST_F(ProvaPassword, GeneralPasswordMustBeAskable)
{
    struct Caso {
        QString nuova;
        bool ammessa;
    };
    // Allowed are the empty text (which means removal), letters and digits, outer blanks and 12
    // characters. Refused are blanks alone, an inner blank, punctuation, an accented letter and a
    // hyphen.
    const Caso casi[] = {
        {"", true},           {"abc123", true},  {" ABC ", true},  {"ABCDEFGHIJ12", true},
        {"   ", false},       {"AB CD", false},  {"pass!", false}, {QString::fromUtf8("caffè"), false},
        {"a-b", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PasswordGeneraleAmmessa(c.nuova), c.ammessa) << c.nuova.toStdString();
}

TEST_F(ProvaPassword, TriesEndAtTheThird)
{
    // errore() returns true while tries remain and false on the third wrong try. errori() counts
    // all three.
    TentativiPassword t;
    EXPECT_TRUE(t.errore());
    EXPECT_TRUE(t.errore());
    EXPECT_FALSE(t.errore());
    EXPECT_EQ(t.errori(), 3);
}

TEST_F(ProvaPassword, GeneralPasswordFirstSettingChangeAndRemoval)
{
    EXPECT_FALSE(PasswordGeneraleDaChiedere());

    // First setting: no old password box.
    FlussoPasswordGenerale prima(FlussoPasswordGenerale::Modo::Modifica);
    EXPECT_TRUE(prima.primaImpostazione());
    // The two new entries differ, so the dialog stays open, the new boxes are emptied and focus
    // goes to box 1, the first new box.
    EXPECT_EQ(prima.conferma("", "abc", "abd"), EsitoPassword::Resta);
    EXPECT_TRUE(prima.svuotaNuove());
    EXPECT_EQ(prima.campoFocus(), 1);
    // The inner blank is refused by PasswordGeneraleAmmessa, which shows the second message.
    EXPECT_EQ(prima.conferma("", "ab c", "ab c"), EsitoPassword::Resta);
    EXPECT_EQ(prima.conferma("", "abc12", "abc12"), EsitoPassword::Chiudi);
    EXPECT_EQ(amb.dialoghi.testiMostrati(), QStringList({MsgConfermaDiversa(), MsgPasswordNonAmmessa()}));
    EXPECT_TRUE(EHashPassword(chiave("GENERALE")));
    // The stored value holds the hash, never the clear text in any case.
    EXPECT_FALSE(chiave("GENERALE").contains("ABC12", Qt::CaseInsensitive));
    EXPECT_TRUE(PasswordGeneraleDaChiedere());

    // Typed in lower case, stored in upper case: asked and accepted in any case.
    FlussoPasswordGenerale richiesta(FlussoPasswordGenerale::Modo::Richiesta);
    EXPECT_EQ(richiesta.richiesta("ABC12"), EsitoPassword::Chiudi);

    // Change: the old password first.
    FlussoPasswordGenerale cambio(FlussoPasswordGenerale::Modo::Modifica);
    EXPECT_FALSE(cambio.primaImpostazione());
    // A wrong old password keeps the dialog open and moves focus to box 0, the old-password box.
    EXPECT_EQ(cambio.conferma("xyz", "NUOVA", "NUOVA"), EsitoPassword::Resta);
    EXPECT_EQ(cambio.campoFocus(), 0);
    // The old password is accepted in mixed case, and "nuova" is later requested as "Nuova", so
    // the general password ignores case.
    EXPECT_EQ(cambio.conferma("Abc12", "nuova", "nuova"), EsitoPassword::Chiudi);
    FlussoPasswordGenerale dopo(FlussoPasswordGenerale::Modo::Richiesta);
    EXPECT_EQ(dopo.richiesta("Nuova"), EsitoPassword::Chiudi);

    // Both new boxes empty remove it: nothing is asked, the next change is a first setting.
    FlussoPasswordGenerale rimozione(FlussoPasswordGenerale::Modo::Modifica);
    EXPECT_EQ(rimozione.conferma("NUOVA", "", ""), EsitoPassword::Chiudi);
    EXPECT_EQ(chiave("GENERALE"), "");
    EXPECT_FALSE(PasswordGeneraleDaChiedere());
    EXPECT_TRUE(FlussoPasswordGenerale(FlussoPasswordGenerale::Modo::Modifica).primaImpostazione());
}

// Three wrong requests end the program with one "wrong password" message each. Three wrong old
// passwords in change mode also end it, with the message for a wrong old password.
TEST_F(ProvaPassword, ThirdWrongGeneralPasswordEnds)
{
    scrivi("GENERALE", HashPassword("ABC"));
    FlussoPasswordGenerale richiesta(FlussoPasswordGenerale::Modo::Richiesta);
    EXPECT_EQ(richiesta.richiesta("abd"), EsitoPassword::Resta);
    EXPECT_EQ(richiesta.richiesta("ABC "), EsitoPassword::Resta);  // a trailing blank counts
    EXPECT_EQ(richiesta.richiesta("x"), EsitoPassword::Termina);
    EXPECT_EQ(amb.dialoghi.testiMostrati(), QStringList(3, MsgPasswordErrata()));

    FlussoPasswordGenerale cambio(FlussoPasswordGenerale::Modo::Modifica);
    EXPECT_EQ(cambio.conferma("a", "B", "B"), EsitoPassword::Resta);
    EXPECT_EQ(cambio.conferma("a", "B", "B"), EsitoPassword::Resta);
    EXPECT_EQ(cambio.conferma("a", "B", "B"), EsitoPassword::Termina);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, MsgVecchiaPasswordErrata());
    EXPECT_TRUE(VerificaHashPassword(chiave("GENERALE"), "ABC"));  // unchanged
}

TEST_F(ProvaPassword, OldWayValuesAreAcceptedOnceAndRewrittenAsHash)
{
    // Print password scrambled the old way: accepted once, then a hash.
    scrivi("PRINT", CodificaPassword("Stampa1"));
    FlussoPasswordSezione sbagliata("PRINT", true);
    // The section password keeps its case, so "stampa1" is refused.
    EXPECT_EQ(sbagliata.richiesta("stampa1"), EsitoPassword::Resta);
    EXPECT_FALSE(EHashPassword(chiave("PRINT")));  // a wrong entry rewrites nothing
    FlussoPasswordSezione giusta("PRINT", true);
    // On the right entry the result is "OK" and the scrambled value is rewritten as a hash of the
    // same text.
    EXPECT_EQ(giusta.richiesta("Stampa1"), EsitoPassword::Chiudi);
    EXPECT_EQ(giusta.risultato(), "OK");
    EXPECT_TRUE(EHashPassword(chiave("PRINT")));
    EXPECT_TRUE(VerificaHashPassword(chiave("PRINT"), "Stampa1"));

    // General password written by hand in plain text.
    scrivi("GENERALE", "Vecchia7");
    EXPECT_TRUE(PasswordGeneraleDaChiedere());
    FlussoPasswordGenerale richiesta(FlussoPasswordGenerale::Modo::Richiesta);
    // The plain-text value is accepted when typed in upper case and is replaced by the hash of
    // "VECCHIA7".
    EXPECT_EQ(richiesta.richiesta("VECCHIA7"), EsitoPassword::Chiudi);
    EXPECT_TRUE(VerificaHashPassword(chiave("GENERALE"), "VECCHIA7"));

    // A stored general password the request could not take is asked all the same.
    scrivi("GENERALE", "ab cd");
    EXPECT_TRUE(PasswordGeneraleDaChiedere());
    EXPECT_EQ(FlussoPasswordGenerale(FlussoPasswordGenerale::Modo::Richiesta).richiesta("AB CD"), EsitoPassword::Chiudi);

    // The scrambled form of an empty text is no password.
    scrivi("GENERALE", CodificaPassword(""));
    EXPECT_FALSE(PasswordGeneraleDaChiedere());
}

TEST_F(ProvaPassword, PrintPasswordIsHeldInItsStoredForm)
{
    // CaricaPasswordStampa turns the scrambled value into a hash and writes it back, so
    // Proc().PasswordStampa and the stored key are equal. Verification keeps case and blanks.
    scrivi("PRINT", CodificaPassword("Rank 2"));
    CaricaPasswordStampa();
    EXPECT_TRUE(EHashPassword(Proc().PasswordStampa));
    EXPECT_EQ(chiave("PRINT"), Proc().PasswordStampa);
    EXPECT_TRUE(VerificaPasswordStampa("Rank 2"));
    EXPECT_FALSE(VerificaPasswordStampa("rank 2"));
    EXPECT_FALSE(VerificaPasswordStampa("Rank 2 "));

    // A clear password left by an older loader is accepted once and replaced by its hash.
    Proc().PasswordStampa = "Chiara";
    EXPECT_FALSE(VerificaPasswordStampa("chiara"));
    EXPECT_EQ(Proc().PasswordStampa, "Chiara");
    EXPECT_TRUE(VerificaPasswordStampa("Chiara"));
    EXPECT_TRUE(EHashPassword(Proc().PasswordStampa));
    EXPECT_TRUE(VerificaHashPassword(chiave("PRINT"), "Chiara"));

    // With no print password only the empty entry verifies.
    scrivi("PRINT", "");
    CaricaPasswordStampa();
    EXPECT_EQ(Proc().PasswordStampa, "");
    EXPECT_TRUE(VerificaPasswordStampa(""));
    EXPECT_FALSE(VerificaPasswordStampa("x"));
}

TEST_F(ProvaPassword, SectionPasswordChangeGivesTheStoredForm)
{
    // First setting: no old box; the result is the hash, never the clear text.
    FlussoPasswordSezione prima("PRINT", false);
    EXPECT_TRUE(prima.primaImpostazione());
    // Before any step the result is "!", the value for an abandoned dialog.
    EXPECT_EQ(prima.risultato(), "!");
    // The blanks around " Nuova " are dropped, so the hash verifies "Nuova".
    EXPECT_EQ(prima.conferma("", " Nuova ", " Nuova "), EsitoPassword::Chiudi);
    EXPECT_TRUE(VerificaHashPassword(prima.risultato(), "Nuova"));
    EXPECT_EQ(chiave("PRINT"), "");  // the dialog stores nothing itself
    scrivi("PRINT", prima.risultato());

    FlussoPasswordSezione cambio("PRINT", false);
    EXPECT_FALSE(cambio.primaImpostazione());
    EXPECT_EQ(cambio.conferma("nuova", "A", "A"), EsitoPassword::Resta);  // case counts
    EXPECT_EQ(cambio.conferma("Nuova", "A", "B"), EsitoPassword::Resta);
    // Different new entries keep the dialog open and empty the new boxes.
    EXPECT_TRUE(cambio.svuotaNuove());
    EXPECT_EQ(cambio.conferma("Nuova", "", ""), EsitoPassword::Chiudi);
    EXPECT_EQ(cambio.risultato(), "");  // removal

    // A section change ends with Chiudi and "!" after three wrong old passwords, where the general
    // password ends the program. Three wrong requests likewise close with "#".
    FlussoPasswordSezione esaurito("PRINT", false);
    esaurito.conferma("1", "", "");
    esaurito.conferma("2", "", "");
    EXPECT_EQ(esaurito.conferma("3", "", ""), EsitoPassword::Chiudi);
    EXPECT_EQ(esaurito.risultato(), "!");

    FlussoPasswordSezione richiesta("PRINT", true);
    richiesta.richiesta("1");
    richiesta.richiesta("2");
    EXPECT_EQ(richiesta.richiesta("3"), EsitoPassword::Chiudi);
    EXPECT_EQ(richiesta.risultato(), "#");
}

// ---- The dialogs ----

TEST_F(ProvaPassword, StartUpAsksNothingWithoutPassword)
{
    // With no general password stored, nothing is shown and Esito stays 0.
    ChiediPassword(0);
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(Proc().Esito, 0);
}

// While the request dialog is open, Esito is 1 and the old-password frame and OK button are
// hidden. The first wrong entry is followed by the right one typed in lower case, and Esito is 0
// afterwards.
TEST_F(ProvaPassword, StartUpRequestRightPassword)
{
    scrivi("GENERALE", HashPassword("ABC12"));
    pilota::Passi passi;
    passi.poi([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "GesPasWd");
        EXPECT_EQ(d->windowTitle(), "RICHIESTA DELLA PASSWORD");
        EXPECT_EQ(Proc().Esito, 1);
        EXPECT_FALSE(d->findChild<QGroupBox*>("Frame11")->isVisible());
        EXPECT_FALSE(d->findChild<QPushButton*>("Command21")->isVisible());
        pilota::digitaEInvia(d->findChild<QLineEdit*>("txtPasswd0"), "abc1");
    });
    passi.poi([](QDialog* d) { pilota::digitaEInvia(d->findChild<QLineEdit*>("txtPasswd0"), "abc12"); });
    passi.avvia();
    ChiediPassword(0);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(amb.dialoghi.testiMostrati(), QStringList{MsgPasswordErrata()});
    EXPECT_EQ(Proc().Esito, 0);
}

TEST_F(ProvaPassword, StartUpRequestEndsAfterThirdWrongOrWhenClosed)
{
    scrivi("GENERALE", HashPassword("ABC12"));
    {
        pilota::Passi passi;
        for (int i = 0; i < 3; ++i)
            passi.poi([](QDialog* d) { pilota::digitaEInvia(d->findChild<QLineEdit*>("txtPasswd0"), "no"); });
        passi.avvia();
        // The third wrong entry ends the process, which the test environment reports by throwing
        // ProcessoTerminato.
        EXPECT_THROW(ChiediPassword(0), ProcessoTerminato);
        EXPECT_EQ(amb.dialoghi.testiMostrati(), QStringList(3, MsgPasswordErrata()));
    }
    // Esc, the close box or Alt+F4: never the right password.
    for (const bool conEsc : {true, false}) {
        pilota::Passi passi;
        passi.poi([conEsc](QDialog* d) {
            if (conEsc)
                pilota::premi(d->findChild<QLineEdit*>("txtPasswd0"), Qt::Key_Escape);
            else
                d->close();
        });
        passi.avvia();
        EXPECT_THROW(ChiediPassword(0), ProcessoTerminato);
    }
}

// ChiediPassword(-1) opens the change mode from the menu. On a first setting the old-password
// frame is hidden, and "abc" is stored as the hash of "ABC".
TEST_F(ProvaPassword, MenuChangeThroughTheDialog)
{
    // First setting from the menu.
    pilota::Passi passi;
    passi.poi([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "PRIMA IMPOSTAZIONE PASSWORD");
        EXPECT_FALSE(d->findChild<QGroupBox*>("Frame10")->isVisible());
        d->findChild<QLineEdit*>("txtPasswd1")->setText("abc");
        d->findChild<QLineEdit*>("txtPasswd2")->setText("abc");
        d->findChild<QPushButton*>("Command21")->click();
    });
    passi.avvia();
    ChiediPassword(-1);
    EXPECT_TRUE(passi.finiti());
    EXPECT_TRUE(VerificaHashPassword(chiave("GENERALE"), "ABC"));

    // Change: closing the dialog changes nothing and does not end the program.
    pilota::Passi chiusura;
    chiusura.poi([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "MODIFICA DELLA PASSWORD");
        EXPECT_EQ(d->findChild<QGroupBox*>("Frame10")->title(), "Vecchia  PassWord");
        d->findChild<QLineEdit*>("txtPasswd1")->setText("XYZ");
        d->close();
    });
    chiusura.avvia();
    ChiediPassword(-1);
    EXPECT_TRUE(VerificaHashPassword(chiave("GENERALE"), "ABC"));
}

TEST_F(ProvaPassword, PrintPasswordDialog)
{
    // Set from nothing, in the change mode.
    GesPwdPrt::plChiediPwd(false);
    GesPwdPrt::plFunzione("PRINT");
    pilota::Passi passi;
    passi.poi([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "PRIMA IMPOSTAZIONE PASSWORD");
        d->findChild<QLineEdit*>("txtPasswd1")->setText("Rank");
        d->findChild<QLineEdit*>("txtPasswd2")->setText("Rank");
        d->findChild<QPushButton*>("Command21")->click();
    });
    passi.avvia();
    { GesPwdPrt d; d.exec(); }
    EXPECT_TRUE(VerificaHashPassword(GesPwdPrt::pgNewPwd(), "Rank"));
    // The dialog only returns the hash through pgNewPwd, so the test stores it itself.
    scrivi("PRINT", GesPwdPrt::pgNewPwd());

    // The request: the input properties are kept, only the mode changes. Right password.
    GesPwdPrt::plChiediPwd(true);
    pilota::Passi richiesta;
    richiesta.poi([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "RICHIESTA DELLA PASSWORD");
        pilota::digitaEInvia(d->findChild<QLineEdit*>("txtPasswd0"), "Rank");
    });
    richiesta.avvia();
    { GesPwdPrt d; d.exec(); }
    EXPECT_EQ(GesPwdPrt::pgNewPwd(), "OK");

    // A wrong entry and then the dialog closed: not granted.
    pilota::Passi chiusa;
    chiusa.poi([](QDialog* d) { pilota::digitaEInvia(d->findChild<QLineEdit*>("txtPasswd0"), "rank"); });
    chiusa.poi([](QDialog* d) { pilota::premiNellaFinestra(d, Qt::Key_Escape); });
    chiusa.avvia();
    { GesPwdPrt d; d.exec(); }
    EXPECT_EQ(GesPwdPrt::pgNewPwd(), "#");

    // Change then removal; abandon gives "!".
    GesPwdPrt::plChiediPwd(false);
    pilota::Passi abbandono;
    // Command20 abandons the dialog, which leaves "!".
    abbandono.poi([](QDialog* d) { d->findChild<QPushButton*>("Command20")->click(); });
    abbandono.avvia();
    { GesPwdPrt d; d.exec(); }
    EXPECT_EQ(GesPwdPrt::pgNewPwd(), "!");

    pilota::Passi rimozione;
    // The right old password with both new boxes empty gives "" for removal.
    rimozione.poi([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "MODIFICA DELLA PASSWORD");
        d->findChild<QLineEdit*>("txtPasswd0")->setText("Rank");
        d->findChild<QPushButton*>("Command21")->click();
    });
    rimozione.avvia();
    { GesPwdPrt d; d.exec(); }
    EXPECT_EQ(GesPwdPrt::pgNewPwd(), "");
}

// Both password dialogs in each of their modes as the user sees them: every caption whole (the
// title bar's and the frames'), no control cut, overlapping or outside the window, and the box
// Text1 nowhere in sight but in the request mode, where it lies below the part that shows.
TEST_F(ProvaPassword, DialogsAreLaidOutWithEveryCaptionWhole)
{
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<FinestraPassword>()> crea;
        const char* titolo;
        bool richiesta;
    };
    // Sets GesPwdPrt's static properties, then builds the dialog.
    const auto stampa = [](bool richiesta) {
        return [richiesta] {
            GesPwdPrt::plChiediPwd(richiesta);
            GesPwdPrt::plFunzione("PRINT");
            return std::unique_ptr<FinestraPassword>(new GesPwdPrt);
        };
    };
    // Esito 1 builds GesPasWd in request mode, and 0 builds it in change or first-setting mode.
    const auto generale = [](int esito) {
        return [esito] {
            Proc().Esito = esito;
            return std::unique_ptr<FinestraPassword>(new GesPasWd);
        };
    };
    // Sets both passwords, so the later cases open as change or request rather than first setting.
    const auto impostaPassword = [this] {
        scrivi("PRINT", HashPassword("Rank"));
        FlussoPasswordGenerale(FlussoPasswordGenerale::Modo::Modifica).conferma("", "abc12", "abc12");
    };
    const Caso primaVolta[] = {
        {"GesPwdPrt, first setting", stampa(false), "PRIMA IMPOSTAZIONE PASSWORD", false},
        {"GesPasWd, first setting", generale(0), "PRIMA IMPOSTAZIONE PASSWORD", false},
    };
    const Caso conPassword[] = {
        {"GesPwdPrt, change", stampa(false), "MODIFICA DELLA PASSWORD", false},
        {"GesPwdPrt, request", stampa(true), "RICHIESTA DELLA PASSWORD", true},
        {"GesPasWd, change", generale(0), "MODIFICA DELLA PASSWORD", false},
        {"GesPasWd, request", generale(1), "RICHIESTA DELLA PASSWORD", true},
    };
    const auto verifica = [](const Caso& c) {
        std::unique_ptr<FinestraPassword> d = c.crea();
        test::MostraAllaDimensione(*d);
        EXPECT_EQ(d->windowTitle(), c.titolo) << c.nome;
        EXPECT_EQ(d->text1()->isVisible(), c.richiesta) << c.nome;
        QStringList problemi = test::ProblemiDisposizione(*d) + test::TitoliTagliati(*d);
        // In request mode Text1 is visible yet placed outside the window, so that one reported
        // problem is dropped.
        if (c.richiesta)
            problemi.removeAll(QStringLiteral("Text1 fuori dalla finestra"));
        EXPECT_TRUE(problemi.isEmpty()) << c.nome << ":\n" << problemi.join('\n').toStdString();
        // The dialog is hidden and Esito reset, so the next case starts from change mode.
        d->hide();
        Proc().Esito = 0;
    };
    for (const Caso& c : primaVolta)
        verifica(c);
    impostaPassword();
    for (const Caso& c : conPassword)
        verifica(c);
}

TEST_F(ProvaPassword, Fotografia)
{
    // Screenshots are taken only when a photo folder is set, first for the first-setting dialog
    // and then for the change dialog.
    if (test::cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    GesPwdPrt::plChiediPwd(false);
    GesPwdPrt::plFunzione("PRINT");
    {
        GesPwdPrt d;
        test::MostraAllaDimensione(d);
        EXPECT_TRUE(test::fotografa(d, "GesPwdPrt"));
    }
    // The braces destroyed the first dialog before the password was written, so the second dialog
    // opens in change mode.
    scrivi("PRINT", HashPassword("Rank"));
    GesPwdPrt d;
    test::MostraAllaDimensione(d);
    EXPECT_TRUE(test::fotografa(d, "GesPwdPrt-modifica"));
}
