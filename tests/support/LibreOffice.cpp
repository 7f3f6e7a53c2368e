#include "support/LibreOffice.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace brelta::test {

QString ColonneComeTesto(int colonne)
{
    QStringList formati;
    for (int c = 1; c <= colonne; ++c)
        formati << QStringLiteral("%1/2").arg(c);
    return formati.join(QLatin1Char('/'));
}

bool ConvertiConLibreOffice(const QStringList& file, const QString& filtroIngresso, const QString& conversione,
                            const QString& cartellaUscita, QString* registro)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        ADD_FAILURE() << "LibreOffice (libreoffice-calc-nogui, installed by scripts/deps) is missing";
        return false;
    }
    // A profile of its own: a run never meets another one's lock or settings.
    QTemporaryDir profilo;
    QDir().mkpath(cartellaUscita);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profilo.path()).toString(),
                                 QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                 QStringLiteral("--infilter=") + filtroIngresso, QStringLiteral("--convert-to"), conversione,
                                 QStringLiteral("--outdir"), cartellaUscita}
                         + file);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "LibreOffice did not start";
        return false;
    }
    const bool finito = p.waitForFinished(180000);
    if (!finito)
        p.kill();
    if (registro)
        *registro = QString::fromLocal8Bit(p.readAll());
    if (!finito) {
        ADD_FAILURE() << "LibreOffice did not finish";
        return false;
    }
    return true;
}

QList<QStringList> LeggiTabellaTsv(const QString& testo)
{
    QList<QStringList> righe;
    QStringList riga;
    QString cella;
    bool virgolette = false;
    auto chiudiRiga = [&] {
        riga << cella;
        cella.clear();
        while (!riga.isEmpty() && riga.last().isEmpty())
            riga.removeLast();
        righe << riga;
        riga.clear();
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (virgolette) {
            if (c == '"' && i + 1 < testo.size() && testo[i + 1] == '"') {
                cella += '"';
                ++i;
            } else if (c == '"') {
                virgolette = false;
            } else {
                cella += c;
            }
        } else if (c == '"') {
            virgolette = true;
        } else if (c == '\t') {
            riga << cella;
            cella.clear();
        } else if (c == '\n') {
            chiudiRiga();
        } else if (c != '\r') {
            cella += c;
        }
    }
    if (!cella.isEmpty() || !riga.isEmpty())
        chiudiRiga();
    return righe;
}

} // namespace brelta::test
