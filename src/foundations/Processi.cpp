/*
 * Reads the process list from a proc folder, finds and signals the user's own processes by name,
 * opens files and links, runs optional programs named in the settings file, and reads program
 * versions. Process lookups read RadiceProc, so a test can point them at a laid-out folder;
 * TerminaProcesso then sends no signal. Links, files and programs are started through avviatore(),
 * and failures are reported through MsgBox.
 */
#include "foundations/Processi.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace brelta {

namespace {

const QString kProcSistema = QStringLiteral("/proc");
// Empty means the system's /proc; set by impostaRadiceProc.
QString g_radiceProc;

// The kernel keeps at most 15 characters of a process's name in "comm".
constexpr int kLunghezzaComm = 15;

// A small file of /proc read whole (their size is reported as 0, so read until the end).
QByteArray leggiTutto(const QString& percorso)
{
    QByteArray dati;
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return dati;
    // Read in 4 KiB chunks until read returns 0 or an error, stopping once more than 1 MiB has
    // been gathered.
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        dati.append(buf, n);
        if (dati.size() > 1 << 20)
            break;
    }
    ::close(fd);
    return dati;
}

// One entry of the list; false when the process is gone, its files cannot be read or, with
// a name given, it has another name (its status is then not read at all).
bool leggiProcesso(const QString& radice, qint64 pid, InfoProcesso& info, const QString& nomeCercato = QString())
{
    const QString cartella = radice + QLatin1Char('/') + QString::number(pid);
    QByteArray comm = leggiTutto(cartella + QStringLiteral("/comm"));
    if (comm.endsWith('\n'))
        comm.chop(1);
    if (comm.isEmpty())
        return false;
    info = InfoProcesso{};
    info.pid = pid;
    info.nome = QString::fromLocal8Bit(comm);
    // A name of 15 characters or more may be cut. Example: comm "gnome-calculato" with a command
    // line starting "/usr/bin/gnome-calculator" gives the last part "gnome-calculator", longer and
    // starting with comm, so it becomes the name; a different first word, as for a script run by
    // an interpreter, keeps the cut name.
    if (info.nome.size() >= kLunghezzaComm) {
        // comm was cut: the full name is the last part of the first word of the command line,
        // when that word is the same program.
        const QByteArray riga = leggiTutto(cartella + QStringLiteral("/cmdline"));
        const qsizetype fine = riga.indexOf('\0');
        QString primo = QString::fromLocal8Bit(fine < 0 ? riga : riga.left(fine));
        primo = primo.mid(primo.lastIndexOf(QLatin1Char('/')) + 1);
        if (primo.size() > info.nome.size() && primo.startsWith(info.nome))
            info.nome = primo;
        else if (riga.isEmpty())
            return false;  // a process that is exiting has no command line: its full name is unknown
    }
    // A name search stops here, before the status file is read, for every process of another name.
    if (!nomeCercato.isEmpty() && info.nome != nomeCercato)
        return false;

    const QByteArray stato = leggiTutto(cartella + QStringLiteral("/status"));
    bool uidLetto = false;
    uint reale = 0, effettivo = 0;
    for (const QByteArray& riga : stato.split('\n')) {
        if (riga.startsWith("State:")) {
            // State Z (zombie) or X (dead) marks a process that has ended but is still listed.
            const QByteArray s = riga.mid(6).trimmed();
            info.zombie = s.startsWith('Z') || s.startsWith('X');
        } else if (riga.startsWith("Uid:")) {
            // The Uid line holds real, effective, saved and file-system ids, e.g. "1000 1000 1000
            // 1000"; only the first two are compared with the caller's real id.
            const QList<QByteArray> campi = riga.mid(4).simplified().split(' ');
            bool ok1 = false, ok2 = false;
            if (campi.size() >= 2) {
                reale = campi[0].toUInt(&ok1);
                effettivo = campi[1].toUInt(&ok2);
            }
            uidLetto = ok1 && ok2;
        }
    }
    // An owner that cannot be read is not the user's.
    info.proprio = uidLetto && reale == ::getuid() && effettivo == ::getuid();
    return true;
}

QList<qint64> pidElencati(const QString& radice)
{
    QList<qint64> pids;
    for (const QString& voce : QDir(radice).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = voce.toLongLong(&ok);
        if (ok && pid > 0)
            pids << pid;
    }
    // Sorted by number, so callers that take the first match get the lowest pid.
    std::sort(pids.begin(), pids.end());
    return pids;
}

QList<InfoProcesso> processiUtente(const QString& nome)
{
    QList<InfoProcesso> trovati;
    if (nome.isEmpty())
        return trovati;
    const QString radice = RadiceProc();
    for (qint64 pid : pidElencati(radice)) {
        InfoProcesso p;
        // Only the caller's own live processes count: one with another owner, an unreadable owner
        // or a zombie state is left out.
        if (leggiProcesso(radice, pid, p, nome) && p.proprio && !p.zombie)
            trovati << p;
    }
    return trovati;
}

QString senzaVirgolette(const QString& testo)
{
    const QString t = testo.trimmed();
    // Only one pair of enclosing quotes is removed, and the spaces inside them are trimmed too.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2).trimmed();
    return t;
}

// "scheme:..." with a scheme of two characters or more (a link, not a path).
bool eLink(const QString& testo)
{
    // The scheme must have at least two characters, so "C:\data" is not a link while "mailto:x"
    // is.
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return schema.match(testo).hasMatch();
}

bool finisceInExe(const QString& percorso)
{
    return percorso.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

// The file RunFile starts or opens: the path itself, the path without ".exe", or for a bare
// name the file of that name in the working (or current) folder or on the search path.
QString risolviProgramma(const QString& percorso, const QString& cartellaLavoro)
{
    if (percorso.isEmpty())
        return {};
    QStringList candidati{percorso};
    if (finisceInExe(percorso))
        candidati << percorso.left(percorso.size() - 4);
    // A bare name (no slash) is looked for in the working folder, or relative to the current
    // folder when none is given. Example: "calc.exe" with folder "/w" tries /w/calc.exe, then
    // /w/calc, then the search path for calc.exe and calc.
    const bool nudo = !percorso.contains(QLatin1Char('/'));
    for (const QString& c : candidati) {
        const QString base = nudo && !cartellaLavoro.isEmpty() ? QDir(cartellaLavoro).filePath(c) : c;
        if (QFileInfo::exists(base))
            return QFileInfo(base).absoluteFilePath();
    }
    if (nudo)
        for (const QString& c : candidati) {
            const QString trovato = QStandardPaths::findExecutable(c);
            if (!trovato.isEmpty())
                return trovato;
        }
    return {};
}

const char* const kInfoSistemaNonDisponibili = "Le informazioni sul sistema non sono attualmente disponibili.";

} // namespace

// ---- Processes ----

QString RadiceProc() { return g_radiceProc.isEmpty() ? kProcSistema : g_radiceProc; }
// cleanPath of an empty string stays empty, which puts the system's /proc back.
void impostaRadiceProc(const QString& radice) { g_radiceProc = QDir::cleanPath(radice); }

QList<InfoProcesso> ElencoProcessi()
{
    const QString radice = RadiceProc();
    QList<InfoProcesso> elenco;
    for (qint64 pid : pidElencati(radice)) {
        InfoProcesso info;
        if (leggiProcesso(radice, pid, info))
            elenco << info;
    }
    return elenco;
}

QString NomeProgrammaLinux(const QString& nomeImmagine)
{
    // Example: a quoted "Editor.EXE" becomes Editor, its case kept.
    QString n = senzaVirgolette(nomeImmagine);
    if (finisceInExe(n))
        n.chop(4);
    return n.trimmed();
}

qint64 CercaProcessoUtente(const QString& nomeImmagine)
{
    const QList<InfoProcesso> trovati = processiUtente(NomeProgrammaLinux(nomeImmagine));
    // 0 when no own live process has the name; otherwise the lowest such pid.
    return trovati.isEmpty() ? 0 : trovati.first().pid;
}

bool EsisteProcesso(const QString& nomeImmagine, qint64 pid)
{
    // A non-blank name decides alone and pid is ignored; with no name, pid must be positive and
    // belong to one of the user's live processes.
    if (!nomeImmagine.trimmed().isEmpty())
        return CercaProcessoUtente(nomeImmagine) != 0;
    if (pid <= 0)
        return false;
    InfoProcesso info;
    return leggiProcesso(RadiceProc(), pid, info) && info.proprio && !info.zombie;
}

namespace {
// The parent of a process, from the fourth field of its "stat" (after the name in brackets).
qint64 genitore(const QString& radice, qint64 pid)
{
    const QByteArray stat = leggiTutto(radice + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/stat"));
    // The name in brackets may itself hold spaces or brackets, so fields are counted after the
    // last ')': state first, then the parent id.
    const qsizetype chiusa = stat.lastIndexOf(')');
    if (chiusa < 0)
        return 0;
    const QList<QByteArray> campi = stat.mid(chiusa + 1).simplified().split(' ');
    return campi.size() >= 2 ? campi[1].toLongLong() : 0;
}
} // namespace

bool ProcessoTerminabile(qint64 pid, bool comeRoot)
{
    // Without root the answer is always true; as root, only a process started by this program or
    // one of its descendants, found by walking parent ids for at most 256 steps or until pid 1 or
    // 0 is reached.
    if (!comeRoot)
        return true;
    if (ProcessoAvviatoDaNoi(pid))
        return true;
    const qint64 io = QCoreApplication::applicationPid();
    const QString radice = RadiceProc();
    qint64 p = pid;
    for (int passi = 0; passi < 256 && p > 1; ++passi) {
        p = genitore(radice, p);
        if (p == io)
            return true;
    }
    return false;
}

bool TerminaProcesso(const QString& nomeImmagine, bool silenzioso)
{
    const QString nome = NomeProgrammaLinux(nomeImmagine);
    // Each pass looks for the process again; with none left the result is true at once.
    for (;;) {
        if (CercaProcessoUtente(nome) == 0)
            return true;
        // Silent mode leaves the loop to signal the processes; otherwise the user is asked,
        // Riprova looks again and any other answer gives false.
        if (silenzioso || Proc().ModalitaSilenziosa)
            break;
        if (MsgBox(nome + QStringLiteral(" gia' in esecuzione!"), Pulsanti::RiprovaAnnulla, Icona::Critica,
                   QStringLiteral("CHIUSURA ") + nome)
            != Risposta::Riprova)
            return false;
    }
    // Signals go only to processes of the system's own list, never to entries of a list that
    // tests laid out elsewhere.
    if (RadiceProc() != kProcSistema)
        return true;
    // The program's own pid is skipped, so a program closing others of its own name never signals
    // itself.
    const qint64 io = QCoreApplication::applicationPid();
    for (const InfoProcesso& p : processiUtente(nome)) {
        if (p.pid == io)
            continue;
        // Looked at again just before the signal, so that a pid taken meanwhile by another
        // program is left alone.
        InfoProcesso ora;
        if (leggiProcesso(kProcSistema, p.pid, ora, nome) && ora.proprio && !ora.zombie
            && ProcessoTerminabile(p.pid, ::getuid() == 0))
            ::kill(static_cast<pid_t>(p.pid), SIGTERM);
    }
    // SIGTERM is only sent: true is returned without waiting for the processes to end.
    return true;
}

// ---- Waits ----

void PausaConEventi(std::chrono::milliseconds durata)
{
    // With no application object there is no event loop, so the thread just sleeps; otherwise a
    // local loop keeps events flowing until the timer quits it.
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(durata.count()));
        return;
    }
    QEventLoop ciclo;
    QTimer::singleShot(durata, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

bool AttendiFineProcesso(qint64 pid, const std::function<bool()>& continua, std::chrono::milliseconds intervallo)
{
    // continua is asked before each pause; false from it stops the wait and gives false, while the
    // end of the process gives true.
    while (avviatore().inEsecuzione(pid)) {
        if (continua && !continua())
            return false;
        PausaConEventi(intervallo);
    }
    return true;
}

// ---- Files, links and programs ----

bool EUnLinkWebOMail(const QString& valore)
{
    return valore.left(4).toUpper() == QLatin1String("HTTP") || valore.left(6).toUpper() == QLatin1String("MAILTO");
}

void EseguiShell(const QString& file, const QString& /*parametri*/, const QString& /*verbo*/)
{
    const QString t = senzaVirgolette(file);
    bool riuscito = false;
    // A link is opened as given and an existing path by its absolute path; a blank or missing file
    // shows the error box.
    if (!t.isEmpty()) {
        if (eLink(t))
            riuscito = avviatore().apriConAssociato(t);
        else if (QFileInfo::exists(t))
            riuscito = avviatore().apriConAssociato(QFileInfo(t).absoluteFilePath());
    }
    if (!riuscito)
        MsgBox(QStringLiteral("ERRORE DI ESECUZIONE DEL PROGRAMMA  '") + file + QLatin1Char('\''), Pulsanti::Ok,
               Icona::Critica, QStringLiteral("ERRORE IN ESECUZIONE DI '") + file + QLatin1Char('\''));
}

QString TestoAssociazioneMancante()
{
    return QStringLiteral("Il sistema in uso non presenta alcuna associazione per questo tipo di file. \n\n"
                          "Installare un'applicazione appropriata oppure creare un'associazione. \n"
                          "Per creare un'associazione, selezionare il file sottoindicato. Tenendo \n"
                          "premuto il tasto Shift, cliccare col pulsante destro del mouse sul file. \n"
                          "Selezionare la voce \"Apri con...\" e spuntare la casella \"Utilizza \n"
                          "sempre...\". Selezionare l'applicazione appropriata e scegliere [Ok]. ");
}

QString MessaggioRunFile(const QString& testo, const QString& percorso, const QString& cartella,
                         const QString& parametri)
{
    QString m = testo + QStringLiteral("\n\nPercorso: '") + percorso.trimmed() + QStringLiteral("'\n");
    if (!cartella.trimmed().isEmpty())
        m += QStringLiteral("Cartella: '") + cartella.trimmed() + QStringLiteral("'\n");
    if (!parametri.trimmed().isEmpty())
        m += QStringLiteral("Parametri: '") + parametri.trimmed() + QLatin1Char('\'');
    return m;
}

int RunFile(QWidget* /*proprietario*/, const QString& percorso, const QString& parametri,
            const QString& cartellaLavoro, int /*modoFinestra*/)
{
    const QString p = senzaVirgolette(percorso);
    const QString cartella = senzaVirgolette(cartellaLavoro);
    const QString argomento = senzaVirgolette(parametri);

    QString testo;
    // Checks run in this order: a missing working folder, a link, then the resolved file. A file
    // is started when it is an executable regular file and opened with its associated application
    // otherwise.
    if (!cartella.isEmpty() && !QFileInfo(cartella).isDir()) {
        testo = QStringLiteral("Impossibile trovare la cartella. ");
    } else if (eLink(p)) {
        if (!avviatore().apriConAssociato(p))
            testo = TestoAssociazioneMancante();
    } else {
        const QString file = risolviProgramma(p, cartella);
        const QFileInfo info(file);
        if (file.isEmpty()) {
            // Nothing found: when the path names a folder that does not exist the folder is
            // reported, else the file.
            const bool cartellaMancante = p.contains(QLatin1Char('/')) && !QFileInfo(QFileInfo(p).absolutePath()).isDir();
            testo = cartellaMancante ? QStringLiteral("Impossibile trovare la cartella. ")
                                     : QStringLiteral("Impossibile trovare il file. ");
        } else if (info.isFile() && info.isExecutable()) {
            QStringList argomenti;
            // All of the parameters go as one argument, not split at spaces.
            if (!argomento.isEmpty())
                argomenti << argomento;
            // avviaProgramma's 0 is taken as a failure to start.
            if (avviatore().avviaProgramma(file, argomenti, cartella) == 0)
                testo = QStringLiteral("Il formato del file non è valido. ");
        } else if (!avviatore().apriConAssociato(file)) {
            testo = TestoAssociazioneMancante();
        }
    }
    // RunFileRiuscito only when no error text was set; otherwise 0 after the box.
    if (testo.isEmpty())
        return RunFileRiuscito;
    MsgBox(MessaggioRunFile(testo, percorso, cartellaLavoro, parametri), Pulsanti::Ok, Icona::Critica,
           QStringLiteral("RunFile: Errore di esecuzione"));
    QCoreApplication::processEvents();
    return 0;
}

void ModuliOpzionali::attivaProcedura()
{
    const QString cartella = Proc().CartellaProgramma;
    // The key's value; else the program of that name in the program folder (the Windows
    // "<name>.EXE"), else the name itself.
    QString percorso = LeggiIni(Proc().FileIni, QString::fromLatin1(Impostazioni::SezioneApplicativi), nome_);
    if (percorso.isEmpty())
        percorso = cartella + QLatin1Char('/') + nome_;
    // A path from the settings that does not exist falls back to the program folder, then to the
    // bare name; when none exists only a message is shown.
    if (!EsisteFile(percorso, AttributoNormale, true)) {
        percorso = cartella + QLatin1Char('/') + nome_;
        if (!EsisteFile(percorso, AttributoNormale, true))
            percorso = nome_;
    }
    if (EsisteFile(percorso, AttributoNormale, true))
        LanciaModulo(percorso);
    else
        MsgBox(nome_ + QStringLiteral(" non presente su ") + Proc().FileIni);
}

void ModuliOpzionali::LanciaModulo(const QString& percorso)
{
    // The absolute path: a bare name must not be looked up on the search path.
    if (avviatore().avviaProgramma(QFileInfo(percorso).absoluteFilePath(), {}) == 0)
        MsgBox(percorso + QStringLiteral(" non trovato"));
}

void EseguiModuloOpzionale(const QString& nome)
{
    ModuliOpzionali modulo;
    modulo.nomeProceduraChiamata(nome);
    modulo.attivaProcedura();
}

void EseguiVoceVarie(const QString& chiave)
{
    const QString valore = LeggiIni(Proc().FileIni, QString::fromLatin1(Impostazioni::SezioneApplicativi), chiave);
    // A web or mail value is opened with the associated application; anything else, blank
    // included, is run as an optional module by the key's name.
    if (EUnLinkWebOMail(valore))
        avviatore().apriConAssociato(valore);
    else
        EseguiModuloOpzionale(chiave);
}

// ---- Versions ----

QString VersioneProgramma() { return QStringLiteral(BRELTA_VERSION); }

bool VersioneDaTesto(const QString& testo, VersioneFissa& versione)
{
    const QStringList parti = testo.trimmed().split(QLatin1Char('.'));
    if (parti.size() != 4)
        return false;
    quint16 n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint v = parti[i].trimmed().toUInt(&ok);
        if (!ok || v > 0xFFFF)
            return false;
        n[i] = static_cast<quint16>(v);
    }
    versione = VersioneFissa{n[0], n[1], n[2], n[3]};
    return true;
}

QString TestoVersione(const VersioneFissa& v)
{
    auto dueCifre = [](qulonglong x) { return QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0')); };
    const qulonglong coda = (QString::number(v.build) + QString::number(v.revisione)).toULongLong();
    return dueCifre(v.maggiore) + dueCifre(v.minore) + dueCifre(coda);
}

bool LeggiInfoVersione(const QString& percorso, VersioneFissa& versione)
{
    QString p = senzaVirgolette(percorso);
    if (p.isEmpty())
        return false;
    // A path ending in .exe that is not a file is retried without the extension.
    if (!QFileInfo(p).isFile() && finisceInExe(p))
        p.chop(4);
    const QFileInfo info(p);
    if (!info.isFile())
        return false;
    // The running program's own file reports the built-in version rather than a side file.
    if (QCoreApplication::instance()
        && info.canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return VersioneDaTesto(VersioneProgramma(), versione);
    QString base = info.absoluteFilePath();
    if (finisceInExe(base))
        base.chop(4);
    // Other programs carry their version in "<path>.version", whose first line must hold the four
    // numbers; for "/opt/x.exe" that is "/opt/x.version".
    QFile f(base + QStringLiteral(".version"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return VersioneDaTesto(QString::fromLatin1(f.readLine(200)), versione);
}

QString VersioneFile(const QString& percorso)
{
    VersioneFissa v;
    return LeggiInfoVersione(percorso, v) ? TestoVersione(v) : QString();
}

// ---- System information ----

QStringList ProgrammiInfoSistemaPredefiniti()
{
    return {QStringLiteral("hardinfo2"),          QStringLiteral("hardinfo"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"),
            QStringLiteral("ksysguard"),          QStringLiteral("xfce4-taskmanager"),
            QStringLiteral("lxtask")};
}

QString PrimoProgrammaInstallato(const QStringList& candidati)
{
    // Candidates are tried in list order, so earlier entries are preferred.
    for (const QString& programma : candidati) {
        const QString trovato = QStandardPaths::findExecutable(programma);
        if (!trovato.isEmpty())
            return trovato;
    }
    return {};
}

QStringList CalcolatriciPredefinite()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QStringList RicercheFilePredefinite()
{
    return {QStringLiteral("catfish"), QStringLiteral("kfind"), QStringLiteral("gnome-search-tool"),
            QStringLiteral("searchmonkey")};
}

void MostraInfoSistema()
{
    // The setting is split like a shell command line, so its first word is the program and the
    // rest are its arguments; with no setting, the first default found on the search path is run
    // without arguments.
    QStringList comando = QProcess::splitCommand(LeggiValore(Impostazioni::VariInfoSistema));
    // The program that is missing is named, so that the user knows what to install or set.
    QString mancante;
    if (comando.isEmpty()) {
        const QString trovato = PrimoProgrammaInstallato(ProgrammiInfoSistemaPredefiniti());
        if (trovato.isEmpty())
            mancante = ProgrammiInfoSistemaPredefiniti().join(QStringLiteral(", "));
        else
            comando << trovato;
    }
    bool avviato = false;
    if (!comando.isEmpty()) {
        const QString programma = comando.takeFirst();
        avviato = avviatore().avviaProgramma(programma, comando) != 0;
        // A failed start names the program as missing only when it is neither on the search path
        // nor an executable path.
        if (!avviato && QStandardPaths::findExecutable(programma).isEmpty() && !QFileInfo(programma).isExecutable())
            mancante = programma;
    }
    if (!avviato)
        MsgBox(QString::fromUtf8(kInfoSistemaNonDisponibili)
               + (mancante.isEmpty() ? QString() : QStringLiteral("\nProgramma non installato: ") + mancante));
}

} // namespace brelta
