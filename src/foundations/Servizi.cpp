#include "foundations/Servizi.h"
#include "foundations/Globali.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QUrl>
#include <cstdlib>

namespace brelta {

ValoriProcesso& Proc()
{
    static ValoriProcesso valori;
    return valori;
}

namespace {
std::function<QDateTime()> g_orologio;
Avviatore* g_avviatore = nullptr;
std::function<void(int)> g_fine;
} // namespace

QDateTime Adesso() { return g_orologio ? g_orologio() : QDateTime::currentDateTime(); }
QDate Oggi() { return Adesso().date(); }
void impostaOrologio(std::function<QDateTime()> orologio) { g_orologio = std::move(orologio); }

qint64 Avviatore::avviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartellaLavoro)
{
    QStringList args;
    for (const QString& a : argomenti)
        if (!a.isEmpty())
            args << a;
    qint64 pid = 0;
    if (!QProcess::startDetached(programma, args, cartellaLavoro, &pid))
        return 0;
    RegistraProcessoAvviato(pid);
    return pid;
}

namespace {
QSet<qint64>& processiAvviati()
{
    static QSet<qint64> pids;
    return pids;
}
} // namespace

void RegistraProcessoAvviato(qint64 pid)
{
    if (pid > 0)
        processiAvviati().insert(pid);
}

bool ProcessoAvviatoDaNoi(qint64 pid) { return processiAvviati().contains(pid); }

bool Avviatore::apriConAssociato(const QString& fileOLink)
{
    const QString t = fileOLink.trimmed();
    if (t.isEmpty())
        return false;
    const QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath())
                                          : QUrl::fromUserInput(t);
    return QDesktopServices::openUrl(url);
}

Avviatore& avviatore()
{
    static Avviatore reale;
    return g_avviatore ? *g_avviatore : reale;
}
void installaAvviatore(Avviatore* a) { g_avviatore = a; }

void FineProcesso(int codice)
{
    if (g_fine)
        g_fine(codice);
    std::exit(codice);
}
void impostaFineProcesso(std::function<void(int)> gestore) { g_fine = std::move(gestore); }

QString CartellaProgrammaDaArgomenti(const QStringList& argomenti)
{
    const int i = argomenti.indexOf(QStringLiteral("--cartella-programma"));
    if (i >= 0 && i + 1 < argomenti.size())
        return QDir::cleanPath(QDir(argomenti.at(i + 1)).absolutePath());
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

} // namespace brelta
