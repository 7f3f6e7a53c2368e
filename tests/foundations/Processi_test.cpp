#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Processi.h"
#include "foundations/ProcessiIstanza.h"
#include "foundations/Servizi.h"
#include "foundations/Tastiera.h"
#include "support/Ambiente.h"
#include "support/AvviatoreFinto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::AvviatoreFinto;
using brelta::test::DialoghiFinti;

namespace {

// A fresh UUID in Id128 form, so repeated or parallel runs never meet each other's leftover
// server.
QString nomeServerUnico() { return QStringLiteral("brelta-prova-") + QUuid::createUuid().toString(QUuid::Id128); }

// Lookup helpers test for an existing executable file, so a one-line script with the owner execute
// bit is enough; mkpath first because the parent folder may not exist yet.
void scriviEseguibile(const QString& percorso)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A dead process's pid: started, ended and collected.
qint64 pidFinito()
{
    QProcess p;
    p.start(QStringLiteral("/bin/true"), {});
    p.waitForFinished();
    return p.processId() ? p.processId() : 999999;
}

// A command line as /proc gives it: every word ended by a NUL character.
QByteArray conNul(std::initializer_list<const char*> parole)
{
    QByteArray b;
    // Each word, including the last, gets its own terminator, which is the layout the process
    // lookup reads.
    for (const char* p : parole)
        b.append(p).append('\0');
    return b;
}

} // namespace

// ---- Second running copy ----

TEST(IstanzaUnica, SecondCopyIsRefusedWithRetryCancelAndRetryAfterTheFirstEnds)
{
    AmbienteProva amb(false);
    // Quiet mode off, so a refusal shows a box; the quiet path is covered by
    // QuietCheckAsksTheRunningCopyToClose.
    Proc().ModalitaSilenziosa = false;
    // The box built from this text is checked below: it is put after "CHIUSURA" in the title and
    // before the "gia' in esecuzione" notice in the text.
    Proc().TitoloFinestraCercata = QStringLiteral("Paltor -");
    const QString server = nomeServerUnico();

    auto prima = std::make_unique<IstanzaUnica>(amb.programma(), QStringLiteral("Paltor"), server);
    ASSERT_TRUE(VerificaIstanzaUnica(*prima, false));
    {
        QFile blocco(amb.programma() + "/Paltor.lock");
        ASSERT_TRUE(blocco.open(QIODevice::ReadOnly));
        // The lock file holds the holder's pid and a newline, nothing more.
        EXPECT_EQ(blocco.readAll(), QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    }
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(amb.programma() + "/Paltor.lock"));

    // Same install, and the same user from another folder: both refused; Cancel gives false.
    QTemporaryDir altrove;
    // From altrove the lock file path differs and is free, so a refusal there can only come from
    // the shared server name.
    for (const QString& cartella : {amb.programma(), altrove.path()}) {
        SCOPED_TRACE(cartella.toStdString());
        amb.dialoghi.messaggi.clear();
        IstanzaUnica seconda(cartella, QStringLiteral("Paltor"), server);
        amb.dialoghi.rispondi({Risposta::Annulla});
        EXPECT_FALSE(VerificaIstanzaUnica(seconda, false));
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        const Messaggio& m = amb.dialoghi.ultimo();
        EXPECT_EQ(m.testo, "Paltor - gia' in esecuzione!\n");
        EXPECT_EQ(m.titolo, "CHIUSURA Paltor -");
        EXPECT_EQ(m.pulsanti, Pulsanti::RiprovaAnnulla);
        EXPECT_EQ(m.icona, Icona::Critica);
        EXPECT_FALSE(seconda.acquisita());
    }

    // Retry while the first still runs asks again; after the first ended it goes on.
    struct ChiudeAlSecondo : DialoghiFinti {
        std::function<void()> chiudi;
        Risposta messaggio(const Messaggio& m) override
        {
            // Counted before the base call records the current box, so a size of 1 means the
            // second box.
            if (messaggi.size() == 1)
                chiudi();
            return DialoghiFinti::messaggio(m);
        }
    } finti;
    finti.chiudi = [&] { prima.reset(); };
    finti.rispondi({Risposta::Riprova, Risposta::Riprova});
    IstanzaUnica terza(amb.programma(), QStringLiteral("Paltor"), server);
    EXPECT_TRUE(VerificaIstanzaUnica(terza, false));
    EXPECT_EQ(finti.messaggi.size(), 2);
    EXPECT_TRUE(terza.acquisita());
}

TEST(IstanzaUnica, MarksLeftByACrashedCopyDoNotBlock)
{
    AmbienteProva amb(false);
    Proc().ModalitaSilenziosa = false;
    const QString lock = amb.programma() + "/Paltor.lock";

    // A lock file as a real copy writes it, with the pid of a process that has ended.
    QByteArray contenuto;
    {
        // A real QLockFile writes its own longer content; it is read here, and the file goes away
        // when the lock ends at the close of the block.
        QLockFile vero(lock);
        ASSERT_TRUE(vero.tryLock(0));
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        contenuto = f.readAll();
    }
    QList<QByteArray> righe = contenuto.split('\n');
    // Only the pid line is swapped for that of a process that has ended, so the rest looks exactly
    // like a crashed copy's file.
    righe[0] = QByteArray::number(pidFinito());
    // The base-relative path "bin/Paltor.lock" is the same file as lock.
    amb.scriviFile("bin/Paltor.lock", righe.join('\n'));

    // A socket name nobody listens on any more.
    const QString server = QDir(amb.base()).filePath("s.sock");
    // Binding creates the socket file, and closing without listening leaves a stale name on disk
    // that no one answers.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un ind{};
    ind.sun_family = AF_UNIX;
    qstrncpy(ind.sun_path, QFile::encodeName(server).constData(), sizeof ind.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&ind), sizeof ind), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(server));

    IstanzaUnica istanza(amb.programma(), QStringLiteral("Paltor"), server);
    // Both leftovers are cleared without asking the user.
    EXPECT_TRUE(VerificaIstanzaUnica(istanza, false));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_TRUE(istanza.acquisita());
    // The longer content left behind gives way to this copy's pid alone.
    QFile rimasto(lock);
    ASSERT_TRUE(rimasto.open(QIODevice::ReadOnly));
    // The leftover content is replaced, not appended to: only this copy's pid and a newline stay.
    EXPECT_EQ(rimasto.readAll(), QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    IstanzaUnica altra(amb.programma(), QStringLiteral("Paltor"), server);
    // Clearing the leftovers did not leave the guard open: a further copy is still refused.
    EXPECT_FALSE(altra.acquisisci());
}

TEST(IstanzaUnica, TheLockDiesWithTheCopyThatHeldIt)
{
    AmbienteProva amb(false);
    const QString server = nomeServerUnico();
    const QByteArray lock = QFile::encodeName(amb.programma() + "/Paltor.lock");

    // Another copy of the same install holds the lock (its server elsewhere, or none): a child
    // process that locks the file as the program does and is then killed.
    int segnale[2];
    // The pipe makes the parent wait until the child really holds the lock before the check runs.
    ASSERT_EQ(::pipe(segnale), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    // The child opens or creates the lock file, takes an exclusive flock, reports 'y' or 'n', then
    // sleeps in pause until killed; _exit avoids running test and Qt teardown inside the forked
    // child.
    if (figlio == 0) {
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT, 0644);
        const char fatto = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
        if (::write(segnale[1], &fatto, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(segnale[1]);
    bool finito = false;
    // Kills and reaps the child at most once, so the scope guard does nothing after the explicit
    // call below.
    auto termina = [&] {
        if (!finito) {
            ::kill(figlio, SIGKILL);
            ::waitpid(figlio, nullptr, 0);
            finito = true;
        }
    };
    const auto allaFine = qScopeGuard(termina);  // also when an assertion below stops the test
    char fatto = 0;
    // Blocks until the child has written its one byte.
    ASSERT_EQ(::read(segnale[0], &fatto, 1), 1);
    ::close(segnale[0]);
    ASSERT_EQ(fatto, 'y');

    IstanzaUnica istanza(amb.programma(), QStringLiteral("Paltor"), server);
    EXPECT_FALSE(istanza.acquisisci());
    // A refused copy leaves no server behind; a relative server name is looked for in the temp
    // folder, where QLocalServer places such names on Unix.
    EXPECT_FALSE(QFileInfo::exists(QDir::isAbsolutePath(server) ? server : QDir::temp().filePath(server)));

    termina();
    // SIGKILL closes the child's descriptors, which drops its flock, so the same object can now
    // acquire.
    ASSERT_TRUE(istanza.acquisisci());
    // The file names the copy holding it; it goes when the copy ends normally.
    QFile f(QFile::decodeName(lock));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    f.close();
    // A normal release deletes the lock file.
    istanza.rilascia();
    EXPECT_FALSE(QFileInfo::exists(f.fileName()));
}

TEST(IstanzaUnica, ALockFileThatCannotBeMadeLeavesTheUserServerOnGuard)
{
    AmbienteProva amb(false);
    QTemporaryDir altrove;
    struct Caso {
        const char* nome;
        std::function<QString()> prepara;  // gives the program folder
    };
    // The cases run in order in one program folder, and each one undoes what the one before it
    // left.
    const Caso casi[] = {
        {"missing folder", [&] { return amb.percorso("mancante/bin"); }},
        {"lock name taken by a folder", [&] {
             QDir().mkpath(amb.programma() + "/Paltor.lock");
             return amb.programma();
         }},
        {"lock name is a link planted elsewhere", [&] {
             // Removes the folder left by the previous case so the link can take its name.
             QDir(amb.programma()).rmdir("Paltor.lock");
             // The link points at a file that does not exist in another folder; the final check
             // shows acquisition never created it.
             QFile::link(altrove.filePath("bersaglio"), amb.programma() + "/Paltor.lock");
             return amb.programma();
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new server name per case, so the copies from the previous case do not affect this one.
        const QString server = nomeServerUnico();
        const QString cartella = c.prepara();
        IstanzaUnica prima(cartella, QStringLiteral("Paltor"), server);
        // Even without a usable lock file the first copy acquires, and the server alone refuses
        // the second.
        EXPECT_TRUE(prima.acquisisci());
        IstanzaUnica seconda(cartella, QStringLiteral("Paltor"), server);
        EXPECT_FALSE(seconda.acquisisci());
    }
    // Nothing was written through the link.
    EXPECT_FALSE(QFileInfo::exists(altrove.filePath("bersaglio")));
}

TEST(IstanzaUnica, TheServerIsTheUsersOwnAndClosesOnlyOnItsRequest)
{
    AmbienteProva amb(false);
    const QString server = QDir(amb.base()).filePath("istanza.sock");
    IstanzaUnica istanza(amb.programma(), QStringLiteral("Paltor"), server);
    ASSERT_TRUE(istanza.acquisisci());
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(server).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The 07777 mask keeps only the permission bits, set-id and sticky included, so only read and
    // write for the owner are accepted.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    int richieste = 0;
    QObject::connect(&istanza, &IstanzaUnica::chiusuraRichiesta, [&] { ++richieste; });
    // What a client sends, piece by piece: only a whole "CHIUDI" line is the request.
    struct Caso {
        const char* nome;
        QList<QByteArray> pezzi;
        int richieste;
    };
    // Upper case only, no trailing blank, newline required; a 200-byte line makes the server drop
    // the connection, so the request after it on the same connection is never seen.
    const Caso casi[] = {
        {"request", {"CHIUDI\n"}, 1},
        {"request in pieces", {"CHI", "UDI", "\n"}, 1},
        {"other lines", {"chiudi\n", "CHIUDI \n", "CHIUDI"}, 0},
        {"a long line, then the request on the same connection", {QByteArray(200, 'x'), "\nCHIUDI\n"}, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        richieste = 0;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un ind{};
        ind.sun_family = AF_UNIX;
        qstrncpy(ind.sun_path, QFile::encodeName(server).constData(), sizeof ind.sun_path);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&ind), sizeof ind), 0);
        for (const QByteArray& pezzo : c.pezzi) {
            // Refused once the server has dropped the connection.
            const ssize_t inviati = ::send(fd, pezzo.constData(), size_t(pezzo.size()), MSG_NOSIGNAL);
            Q_UNUSED(inviati);
            // Events run between pieces so the server reads each piece on its own and has to join
            // them.
            PausaConEventi(std::chrono::milliseconds(30));
        }
        ::close(fd);
        // Events run after close so any request from the last piece has been delivered before
        // counting.
        PausaConEventi(std::chrono::milliseconds(30));
        EXPECT_EQ(richieste, c.richieste);
    }
    // The later copy's request through the class itself.
    IstanzaUnica seconda(amb.programma(), QStringLiteral("Paltor"), server);
    EXPECT_TRUE(seconda.chiediChiusura());
    PausaConEventi(std::chrono::milliseconds(30));
    EXPECT_EQ(richieste, 1);
    // After release the socket file is removed, so a later request finds nobody and gives false.
    istanza.rilascia();
    EXPECT_FALSE(QFileInfo::exists(server));
    EXPECT_FALSE(seconda.chiediChiusura());
}

TEST(IstanzaUnica, QuietCheckAsksTheRunningCopyToClose)
{
    AmbienteProva amb(false);
    // The wait is set to 3000 ms for this test and put back to 5000 ms at its end.
    impostaAttesaChiusura(std::chrono::milliseconds(3000));
    const QString server = nomeServerUnico();
    auto prima = std::make_unique<IstanzaUnica>(amb.programma(), QStringLiteral("Paltor"), server);
    ASSERT_TRUE(prima->acquisisci());
    int richieste = 0;
    // The handler releases the first copy, standing in for a copy that closes when asked.
    QObject::connect(prima.get(), &IstanzaUnica::chiusuraRichiesta, [&] {
        ++richieste;
        prima->rilascia();
    });

    IstanzaUnica seconda(amb.programma(), QStringLiteral("Paltor"), server);
    // In quiet mode the check sends the close request instead of showing a box, then acquires once
    // the first copy is gone.
    EXPECT_TRUE(VerificaIstanzaUnica(seconda, true));
    EXPECT_EQ(richieste, 1);
    EXPECT_TRUE(seconda.acquisita());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    impostaAttesaChiusura(std::chrono::milliseconds(5000));
}

// ---- Processes ----

TEST(Processi, LookupByExactNameOfTheUsersOwnProcesses)
{
    AmbienteProva amb(false);
    // The test binary's name is longer than the 15 characters the kernel keeps.
    const QString io = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The kernel's comm holds at most 15 characters, so the lookups below must match the full name
    // by other means.
    ASSERT_GT(io.size(), 15);
    // A trailing ".exe" and surrounding blanks are dropped from the searched name.
    EXPECT_NE(CercaProcessoUtente(io), 0);
    EXPECT_NE(CercaProcessoUtente(io + ".exe"), 0);
    EXPECT_NE(CercaProcessoUtente("  " + io + "  "), 0);
    EXPECT_TRUE(EsisteProcesso(io));
    // A truncated name, a prefix, a suffix, an extra character, a case change and an empty name
    // each give 0: matching is exact.
    for (const QString& vicino : {io.left(15), io.left(io.size() - 1), io.mid(1), io + "x", io.toUpper(), QString()})
        EXPECT_EQ(CercaProcessoUtente(vicino), 0) << vicino.toStdString();

    // With an empty name the pid alone is checked; a blank name with pid 0 matches nothing.
    EXPECT_TRUE(EsisteProcesso(QString(), QCoreApplication::applicationPid()));
    EXPECT_FALSE(EsisteProcesso(QString(), pidFinito()));
    EXPECT_FALSE(EsisteProcesso("   ", 0));
}

TEST(Processi, OnlyTheUsersOwnLiveProcessesCount)
{
    AmbienteProva amb(false);
    const uint mio = ::getuid();
    const uint altro = mio + 1;
    auto processo = [&](int pid, const QByteArray& comm, uint reale, uint effettivo, char stato = 'S',
                        const QByteArray& cmdline = {}) {
        const QString d = QStringLiteral("proc/%1/").arg(pid);
        amb.scriviFile(d + "comm", comm + "\n");
        // The Uid line lists the real id, then the effective one; a process only counts as the
        // user's when both are the user's.
        amb.scriviFile(d + "status", "Name:\t" + comm + "\nState:\t" + QByteArray(1, stato) + " (x)\nUid:\t"
                                         + QByteArray::number(reale) + "\t" + QByteArray::number(effettivo)
                                         + "\t0\t0\n");
        amb.scriviFile(d + "cmdline", cmdline);
    };
    processo(90000001, "PDFCreator", altro, altro);
    processo(90000002, "PDFCreator", mio, altro);    // set-uid: not the user's own
    processo(90000003, "PDFCreator", mio, mio, 'Z');  // ended, not collected
    processo(90000004, "SendEmail", mio, mio);
    // The comm is cut to 15 characters, while the command line holds the full path whose last part
    // is the long name.
    processo(90000005, "brelta-nome-lun", mio, mio, 'S', conNul({"/opt/x/brelta-nome-lungo", "-v"}));
    // The command line here starts with an interpreter, so the name is taken from comm.
    processo(90000006, "estraneo-progra", mio, mio, 'S', conNul({"/usr/bin/python3", "s.py"}));
    amb.scriviFile("proc/90000007/comm", "Muto\n");  // no status: owner unreadable
    // An entry named self that carries a matching comm; the lookup below still returns the numeric
    // pid 90000004.
    amb.scriviFile("proc/self/comm", "SendEmail\n");
    // Points the process lookup at the fake tree; reset to the real /proc at the end of the test.
    impostaRadiceProc(amb.percorso("proc"));

    EXPECT_EQ(CercaProcessoUtente("PDFCreator.exe"), 0);
    // Both matching entries belong to other users or have ended, so nothing is ended and no box
    // appears.
    EXPECT_TRUE(TerminaProcesso("PDFCreator", false));  // none of the user's: true at once, no box
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(CercaProcessoUtente("SendEmail.exe"), 90000004);
    EXPECT_TRUE(EsisteProcesso(QString(), 90000004));
    EXPECT_FALSE(EsisteProcesso(QString(), 90000001));
    EXPECT_FALSE(EsisteProcesso(QString(), 90000003));
    EXPECT_FALSE(EsisteProcesso(QString(), 90000007));
    EXPECT_FALSE(EsisteProcesso("Muto", 0));
    // The long name is found through the command line, and its 15-character comm alone does not
    // match.
    EXPECT_EQ(CercaProcessoUtente("brelta-nome-lungo"), 90000005);
    EXPECT_EQ(CercaProcessoUtente("brelta-nome-lun"), 0);
    EXPECT_EQ(CercaProcessoUtente("estraneo-progra"), 90000006);
    impostaRadiceProc({});
}

TEST(Processi, TerminaProcessoEndsOnlyTheExactName)
{
    AmbienteProva amb(false);
    // Two copies of sleep whose names differ only by one trailing character, to show that ending
    // one leaves the other alone.
    const QString breve = amb.percorso("brelta_dorme");
    const QString lungo = amb.percorso("brelta_dormeX");
    ASSERT_TRUE(QFile::copy("/bin/sleep", breve));
    ASSERT_TRUE(QFile::copy("/bin/sleep", lungo));
    QProcess a, b;
    a.start(breve, {"30"});
    b.start(lungo, {"30"});
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());
    // The kernel names the process once the program is loaded.
    for (int i = 0; i < 100 && !EsisteProcesso("brelta_dorme"); ++i)
        PausaConEventi(std::chrono::milliseconds(20));
    ASSERT_EQ(CercaProcessoUtente("brelta_dorme.exe"), a.processId());

    // Outside quiet mode the user is asked first; Cancel ends nothing.
    Proc().ModalitaSilenziosa = false;
    amb.dialoghi.rispondi({Risposta::Annulla});
    EXPECT_FALSE(TerminaProcesso("brelta_dorme", false));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "brelta_dorme gia' in esecuzione!");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "CHIUSURA brelta_dorme");
    EXPECT_EQ(a.state(), QProcess::Running);

    const int boxPrima = amb.dialoghi.messaggi.size();
    // With true as the second argument no box is shown and the process is ended.
    EXPECT_TRUE(TerminaProcesso("brelta_dorme", true));
    EXPECT_EQ(amb.dialoghi.messaggi.size(), boxPrima);
    EXPECT_TRUE(a.waitForFinished(5000));
    EXPECT_EQ(b.state(), QProcess::Running);
    EXPECT_TRUE(TerminaProcesso("brelta_dorme", false));  // nothing left: true at once, no box
    EXPECT_EQ(amb.dialoghi.messaggi.size(), boxPrima);
    b.kill();
    b.waitForFinished();
}

TEST(Processi, WaitForAnOutsideProgramLetsEventsRun)
{
    AmbienteProva amb(false);
    qint64 pid = 0;
    ASSERT_TRUE(QProcess::startDetached("/bin/sleep", {"0.3"}, QString(), &pid));
    int giri = 0;
    // The callback is called between polls every 20 ms while events run; the wait gives true once
    // the process is gone.
    EXPECT_TRUE(AttendiFineProcesso(pid, [&] { return ++giri > 0; }, std::chrono::milliseconds(20)));
    EXPECT_GT(giri, 0);
    EXPECT_FALSE(EsisteProcesso(QString(), pid));

    // This test's own process never ends, and a callback giving false gives false.
    EXPECT_FALSE(AttendiFineProcesso(QCoreApplication::applicationPid(), [] { return false; }));
    // A pid of 0 counts as already ended.
    EXPECT_TRUE(AttendiFineProcesso(0));
}

TEST(Processi, AChildGetsItsStandardInputAndGivesItsExitStatus)
{
    AmbienteProva amb(false);
    const QString copia = amb.percorso("letto.txt");
    // Blanks and quotes reach it untouched; empty arguments are kept in their place.
    const qint64 pid = avviatore().avviaConIngresso(
        "/bin/sh", {"-c", "cat > \"$1\"; [ -z \"$2\" ] && exit 3", "sh", copia, ""}, QByteArray(" a|b \"c\" "));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(AttendiFineProcesso(pid));
    EXPECT_EQ(avviatore().codiceUscita(pid), 3);
    EXPECT_EQ(amb.leggiFile("letto.txt"), QByteArray(" a|b \"c\" "));
    // An exit status is handed out once, then forgotten.
    EXPECT_EQ(avviatore().codiceUscita(pid), std::nullopt);  // read once

    // One still running is ended by its id and gives no exit status.
    const qint64 dorme = avviatore().avviaConIngresso("/bin/sleep", {"30"}, {});
    ASSERT_GT(dorme, 0);
    EXPECT_TRUE(EsisteProcesso(QString(), dorme));
    // Ending a started process by its id leaves no exit status to read.
    avviatore().terminaAvviato(dorme);
    EXPECT_FALSE(EsisteProcesso(QString(), dorme));
    EXPECT_EQ(avviatore().codiceUscita(dorme), std::nullopt);
    // A program that is missing gives pid 0.
    EXPECT_EQ(avviatore().avviaConIngresso(amb.percorso("manca"), {}, {}), 0);
}

// ---- Optional programs, files and links ----

TEST(ModuliOpzionali, LookupOrderOfTheProgram)
{
    AmbienteProva amb(false);
    AvviatoreFinto avv;
    scriviEseguibile(amb.percorso("altrove/editor"));
    scriviEseguibile(amb.percorso("bin/Varie2"));
    scriviEseguibile(amb.percorso("bin/Varie3"));
    scriviEseguibile(amb.percorso("corrente/Varie4"));
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie1", "\"" + amb.percorso("altrove/editor") + "\"");
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie3", amb.percorso("altrove/manca"));
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie5", amb.percorso("altrove/manca"));
    // Varie4 is found only as a name in the current folder; the previous folder is restored at the
    // end of the test.
    ASSERT_TRUE(QDir::setCurrent(amb.percorso("corrente")));

    struct Caso {
        const char* nome;
        QString atteso;  // "" : nothing started, the box
    } casi[] = {
        {"Varie1", amb.percorso("altrove/editor")},   // the key's value, quotes dropped
        {"Varie2", amb.percorso("bin/Varie2")},       // blank key: the program folder
        {"Varie3", amb.percorso("bin/Varie3")},       // key naming no file: the program folder
        {"Varie4", amb.percorso("corrente/Varie4")},  // the name itself, in the current folder
        {"Varie5", QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        avv.avvii.clear();
        amb.dialoghi.messaggi.clear();
        EseguiModuloOpzionale(c.nome);
        if (c.atteso.isEmpty()) {
            EXPECT_TRUE(avv.avvii.isEmpty());
            ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
            EXPECT_EQ(amb.dialoghi.ultimo().testo, QString(c.nome) + " non presente su " + Proc().FileIni);
        } else {
            ASSERT_EQ(avv.avvii.size(), 1);
            EXPECT_EQ(avv.avvii[0].programma, c.atteso);
            EXPECT_TRUE(avv.avvii[0].argomenti.isEmpty());  // no empty argument
            EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
        }
    }

    // With pid 0 the fake start fails, and the box names the full path that was tried.
    avv.pid = 0;
    amb.dialoghi.messaggi.clear();
    ModuliOpzionali m;
    m.nomeProceduraChiamata("Varie2");
    m.attivaProcedura();
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, amb.percorso("bin/Varie2") + " non trovato");
    QDir::setCurrent(amb.base());
}

TEST(ModuliOpzionali, WebAndMailItemsOpenWithTheirAssociatedProgram)
{
    AmbienteProva amb(false);
    AvviatoreFinto avv;
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie1", "https://example.org/gare");
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie2", "mailto:gare@example.org");
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie3", "HttP://example.org");
    for (const char* k : {"Varie1", "Varie2", "Varie3"})
        EseguiVoceVarie(k);
    EXPECT_EQ(avv.aperti, QStringList({"https://example.org/gare", "mailto:gare@example.org", "HttP://example.org"}));
    EXPECT_TRUE(avv.avvii.isEmpty());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    // A plain program path is neither a web link nor a mail link.
    EXPECT_FALSE(EUnLinkWebOMail("/usr/bin/htop"));
}

TEST(EseguiShell, OpensFilesAndLinksAndReportsAFailure)
{
    AmbienteProva amb(false);
    AvviatoreFinto avv;
    amb.scriviFile("Temp/Grd_con spazio.csv", "a;\r\n");
    const QString file = amb.percorso("Temp/Grd_con spazio.csv");
    // The quotes around a path holding a blank are removed before opening.
    EseguiShell(RacchiudiTraVirgolette(file), QString(), "Open");
    EseguiShell("https://example.org/x", QString(), "Open");
    EXPECT_EQ(avv.aperti, QStringList({file, "https://example.org/x"}));
    EXPECT_TRUE(avv.avvii.isEmpty());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    const QString manca = amb.percorso("Temp/manca.csv");
    // A missing file and a failed open give the same critical box, naming the path.
    EseguiShell(manca, QString(), "Open");
    avv.apre = false;
    EseguiShell(file, QString(), "Open");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);
    EXPECT_EQ(amb.dialoghi.messaggi[0].testo, "ERRORE DI ESECUZIONE DEL PROGRAMMA  '" + manca + "'");
    EXPECT_EQ(amb.dialoghi.messaggi[0].titolo, "ERRORE IN ESECUZIONE DI '" + manca + "'");
    EXPECT_EQ(amb.dialoghi.messaggi[0].icona, Icona::Critica);
    EXPECT_EQ(amb.dialoghi.messaggi[1].testo, "ERRORE DI ESECUZIONE DEL PROGRAMMA  '" + file + "'");
}

TEST(RunFile, StartsProgramsWithOneArgumentAndReportsFailures)
{
    AmbienteProva amb(false);
    AvviatoreFinto avv;
    scriviEseguibile(amb.percorso("bin/InfoMarvo"));
    amb.scriviFile("Skede/scheda 1.txt", "x");

    // The ".exe" ending is dropped when the file without it exists; no parameters mean no argument
    // at all.
    EXPECT_EQ(RunFile(nullptr, amb.percorso("bin/InfoMarvo.exe"), "", "", 1), RunFileRiuscito);
    // A quoted parameter is passed as a single argument with its quotes removed, and the working
    // folder is passed through.
    EXPECT_EQ(RunFile(nullptr, amb.percorso("bin/InfoMarvo"), "\"scheda 1.txt\"", amb.percorso("Skede"), 1),
              RunFileRiuscito);
    ASSERT_EQ(avv.avvii.size(), 2);
    EXPECT_EQ(avv.avvii[0].programma, amb.percorso("bin/InfoMarvo"));
    EXPECT_TRUE(avv.avvii[0].argomenti.isEmpty());
    EXPECT_EQ(avv.avvii[1].argomenti, QStringList{"scheda 1.txt"});
    EXPECT_EQ(avv.avvii[1].cartella, amb.percorso("Skede"));

    // A document goes to its associated program.
    EXPECT_EQ(RunFile(nullptr, amb.percorso("Skede/scheda 1.txt")), RunFileRiuscito);
    EXPECT_EQ(avv.aperti, QStringList{amb.percorso("Skede/scheda 1.txt")});
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    struct Caso {
        QString percorso, parametri, cartella;
        QString atteso;
    } casi[] = {
        {amb.percorso("bin/Manca.exe"), "", "", "Impossibile trovare il file. \n\nPercorso: '" + amb.percorso("bin/Manca.exe") + "'\n"},
        {amb.percorso("nessuna/x"), "", "", "Impossibile trovare la cartella. \n\nPercorso: '" + amb.percorso("nessuna/x") + "'\n"},
        {amb.percorso("bin/InfoMarvo"), " P ", amb.percorso("nessuna"),
         "Impossibile trovare la cartella. \n\nPercorso: '" + amb.percorso("bin/InfoMarvo") + "'\nCartella: '"
             + amb.percorso("nessuna") + "'\nParametri: 'P'"},
    };
    for (const Caso& c : casi) {
        amb.dialoghi.messaggi.clear();
        EXPECT_EQ(RunFile(nullptr, c.percorso, c.parametri, c.cartella, 1), 0);
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(amb.dialoghi.ultimo().testo, c.atteso);
        EXPECT_EQ(amb.dialoghi.ultimo().titolo, "RunFile: Errore di esecuzione");
    }

    amb.dialoghi.messaggi.clear();
    avv.pid = 0;
    avv.apre = false;
    // A failed start gives the invalid-format text, and a failed open of a document gives the
    // missing-association text.
    EXPECT_EQ(RunFile(nullptr, amb.percorso("bin/InfoMarvo")), 0);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Il formato del file non è valido. \n\n"));
    EXPECT_EQ(RunFile(nullptr, amb.percorso("Skede/scheda 1.txt")), 0);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith(TestoAssociazioneMancante() + "\n\nPercorso: '"));
}

// ---- Versions and system information ----

TEST(Versioni, SixDigitTextOfAVersion)
{
    struct Caso {
        const char* testo;
        const char* atteso;
    } casi[] = {
        {"17.4.0.3", "170403"}, {"17.4.0.21", "170421"}, {"26.12.0.14", "261214"},
        {"1.2.3.4", "010234"},  {"17.4.3", ""},          {"17.4.0.x", ""}, {"17.4.0.70000", ""},
    };
    for (const Caso& c : casi) {
        VersioneFissa v;
        EXPECT_EQ(VersioneDaTesto(c.testo, v) ? TestoVersione(v) : QString(), QString(c.atteso)) << c.testo;
    }
}

TEST(Versioni, OwnVersionFromTheBuildOthersFromAVersionFileBeside)
{
    AmbienteProva amb(false);
    VersioneFissa propria;
    ASSERT_TRUE(VersioneDaTesto(VersioneProgramma(), propria));
    // The program's own version comes from the build, not from a file beside it.
    EXPECT_EQ(VersioneFile(QCoreApplication::applicationFilePath()), TestoVersione(propria));

    scriviEseguibile(amb.percorso("bin/MarvoSwAgg"));
    // For another program the version is read from a ".version" file named like it without ".exe";
    // with no such file the text is empty.
    EXPECT_EQ(VersioneFile(amb.percorso("bin/MarvoSwAgg.exe")), "");
    amb.scriviFile("bin/MarvoSwAgg.version", "15.1.0.22\n");
    EXPECT_EQ(VersioneFile(amb.percorso("bin/MarvoSwAgg.exe")), "150122");
    EXPECT_EQ(VersioneFile(amb.percorso("bin/Manca.exe")), "");
}

TEST(InfoSistema, StartsTheConfiguredToolOrSaysItIsMissing)
{
    AmbienteProva amb(false);
    AvviatoreFinto avv;
    // The setting is split into the program and its arguments, and the quoted argument stays one
    // argument with its blanks.
    ScriviIni(Proc().FileIni, "VARI", "INFOSISTEMA", "strumento --vista \"tutto il sistema\"");
    MostraInfoSistema();
    ASSERT_EQ(avv.avvii.size(), 1);
    EXPECT_EQ(avv.avvii[0].programma, "strumento");
    EXPECT_EQ(avv.avvii[0].argomenti, QStringList({"--vista", "tutto il sistema"}));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // With pid 0 the start fails, and the box names the program that could not be started.
    avv.pid = 0;
    MostraInfoSistema();
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo,
              "Le informazioni sul sistema non sono attualmente disponibili.\nProgramma non installato: strumento");

    // With no setting and none of the usual tools installed, the message names them.
    const QByteArray percorsoPrima = qgetenv("PATH");
    // PATH points at a folder with no programs, so none of the usual tools can be found; it is
    // restored before the check so a failure leaves PATH as it was.
    qputenv("PATH", amb.percorso("vuota").toLocal8Bit());
    ScriviIni(Proc().FileIni, "VARI", "INFOSISTEMA", "");
    MostraInfoSistema();
    qputenv("PATH", percorsoPrima);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.endsWith("Programma non installato: " + ProgrammiInfoSistemaPredefiniti().join(", ")))
        << amb.dialoghi.ultimo().testo.toStdString();
}

TEST(ProgrammiEsterni, TheFirstRunWritesTheFirstInstalledProgramOfEachKind)
{
    AmbienteProva amb(false);
    // Three stubs in a folder that is made the whole PATH.
    for (const char* nome : {"kcalc", "galculator", "kfind"}) {
        amb.scriviFile(QStringLiteral("percorso/%1").arg(nome), "#!/bin/sh\n");
        QFile::setPermissions(amb.percorso(QStringLiteral("percorso/%1").arg(nome)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray percorsoPrima = qgetenv("PATH");
    qputenv("PATH", amb.percorso("percorso").toLocal8Bit());
    // Each list gives the first of its entries found on PATH; the lists' own order picks the
    // winner when more than one is installed.
    EXPECT_EQ(PrimoProgrammaInstallato(CalcolatriciPredefinite()), amb.percorso("percorso/kcalc"));
    EXPECT_EQ(PrimoProgrammaInstallato(RicercheFilePredefinite()), amb.percorso("percorso/kfind"));
    // None of the info-system tools is on PATH, so the result is empty.
    EXPECT_EQ(PrimoProgrammaInstallato(ProgrammiInfoSistemaPredefiniti()), "");
    EXPECT_EQ(ProgrammaCalcolatrice(), amb.percorso("percorso/kcalc"));
    qputenv("PATH", percorsoPrima);
}

TEST(Processi, AsRootOnlyProcessesThisProgramStartedMayBeEnded)
{
    AmbienteProva amb{false};
    const qint64 io = QCoreApplication::applicationPid();
    // Writes a fake stat line whose name holds a blank and parentheses, so the parent pid has to
    // be read after the last closing parenthesis.
    auto stat = [&amb](qint64 pid, qint64 genitore) {
        amb.scriviFile(QStringLiteral("proc/%1/stat").arg(pid),
                       QStringLiteral("%1 (nome (strano)) S %2 1 1 0 -1\n").arg(pid).arg(genitore).toLatin1());
    };
    stat(io, 1);
    stat(90000010, io);        // a child of this program
    stat(90000011, 90000010);  // and its child
    stat(90000012, 1);         // somebody else's
    stat(90000013, 1);         // started through the starter, then left on its own
    impostaRadiceProc(amb.percorso("proc"));
    // Registered through the starter, so it counts even though its parent is 1.
    RegistraProcessoAvviato(90000013);

    // With false as the second argument any process of the user's counts; with true only this
    // program's descendants and registered ones do.
    EXPECT_TRUE(ProcessoTerminabile(90000012, false));  // a normal user: its own processes all count
    EXPECT_TRUE(ProcessoTerminabile(90000010, true));
    EXPECT_TRUE(ProcessoTerminabile(90000011, true));
    EXPECT_FALSE(ProcessoTerminabile(90000012, true));
    EXPECT_TRUE(ProcessoTerminabile(90000013, true));
    // A pid with no entry in the tree is never endable.
    EXPECT_FALSE(ProcessoTerminabile(90000099, true));  // no such process
    impostaRadiceProc({});
}
