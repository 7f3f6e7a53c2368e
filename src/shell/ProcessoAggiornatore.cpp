#include "shell/ProcessoAggiornatore.h"
#include "foundations/Forme.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "shell/SalvaRipristina.h"
#include "shell/StrutturaDatabase.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace brelta {

namespace {

class ProcessoReale : public ProcessoAggiornatore {
public:
    bool avvia(const QString& programma, const QStringList& argomenti) override
    {
        p_.setProgram(programma);
        p_.setArguments(argomenti);
        p_.setProcessChannelMode(QProcess::SeparateChannels);
        p_.start();
        return p_.waitForStarted(10000);
    }
    // The process list tells the end as soon as it comes (an ended child counts as gone).
    bool inEsecuzione() override
    {
        return p_.state() != QProcess::NotRunning && EsisteProcesso(QString(), p_.processId());
    }
    int codiceUscita() override
    {
        // The list may tell the end before the child has been collected: collect it first,
        // so that its exit status is the real one.
        if (p_.state() != QProcess::NotRunning && !p_.waitForFinished(10000))
            return -1;
        return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
    }
    QString messaggioErrore() override { return QString::fromUtf8(p_.readAllStandardError()).trimmed(); }

private:
    QProcess p_;
};

std::function<std::unique_ptr<ProcessoAggiornatore>()> g_fabbrica;
TempiAggioDB g_tempi;


} // namespace

std::unique_ptr<ProcessoAggiornatore> NuovoProcessoAggiornatore()
{
    return g_fabbrica ? g_fabbrica() : std::make_unique<ProcessoReale>();
}

void impostaProcessoAggiornatore(std::function<std::unique_ptr<ProcessoAggiornatore>()> fabbrica)
{
    g_fabbrica = std::move(fabbrica);
}

void impostaTempiAggioDB(const TempiAggioDB& tempi) { g_tempi = tempi; }
const TempiAggioDB& tempiAggioDB() { return g_tempi; }

QString NomeAggiornatore() { return QStringLiteral("AggioDB"); }

QString PercorsoNonTrasmissibile(const QString& modello, const QString& dati)
{
    for (const QString& p : {modello, dati})
        if (p.contains(QLatin1Char('|')) || p != p.trimmed())
            return p;
    return {};
}
} // namespace brelta
