#include "support/LibreOffice.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace brelta::test {

QString ProgrammaLibreOffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

ConversioneLibreOffice ConvertiConLibreOffice(const QStringList& file, const QString& formato,
                                              const QString& cartellaUscita, const QString& filtroIngresso)
{
    ConversioneLibreOffice esito;
    const QString soffice = ProgrammaLibreOffice();
    QTemporaryDir profilo;
    if (soffice.isEmpty() || !profilo.isValid()) {
        esito.registro = QStringLiteral("LibreOffice (libreoffice-calc-nogui) manca");
        return esito;
    }
    QStringList argomenti{"-env:UserInstallation=" + QUrl::fromLocalFile(profilo.path()).toString(),
                          "--headless", "--norestore"};
    if (!filtroIngresso.isEmpty())
        argomenti << "--infilter=" + filtroIngresso;
    argomenti << "--convert-to" << formato << "--outdir" << cartellaUscita << file;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, argomenti);
    if (!p.waitForStarted(10000)) {
        esito.registro = p.errorString();
        return esito;
    }
    const bool finito = p.waitForFinished(180000);
    if (!finito)
        p.kill();
    esito.registro = QString::fromLocal8Bit(p.readAll());
    esito.ok = finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return esito;
}

} // namespace brelta::test
