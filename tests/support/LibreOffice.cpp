/*
 * Drives a headless LibreOffice conversion and parses the tab-separated text such conversions
 * give. ConvertiConLibreOffice finds soffice on the search path, runs it on a throw-away profile,
 * waits for it, and returns its merged output with a success flag that needs a normal exit with
 * code 0. ColonneComeTesto builds a per-column list for a filter option, and LeggiTabellaTsv
 * splits tab-separated text with quoted cells into rows.
 */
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
    // Each run gets its own profile folder, removed when the function returns.
    QTemporaryDir profilo;
    if (soffice.isEmpty() || !profilo.isValid()) {
        esito.registro = QStringLiteral("LibreOffice (libreoffice-calc-nogui) manca");
        return esito;
    }
    // UserInstallation takes the profile as a file URL, not a plain path.
    QStringList argomenti{"-env:UserInstallation=" + QUrl::fromLocalFile(profilo.path()).toString(),
                          "--headless", "--norestore"};
    if (!filtroIngresso.isEmpty())
        argomenti << "--infilter=" + filtroIngresso;
    argomenti << "--convert-to" << formato << "--outdir" << cartellaUscita << file;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, argomenti);
    // Ten seconds to start and three minutes to finish; a run that does not finish is killed and
    // reports false with whatever it printed.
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

QString ColonneComeTesto(int colonne)
{
    QStringList formati;
    // Three columns give "1/2/2/2/3/2": each column number followed by 2.
    for (int c = 1; c <= colonne; ++c)
        formati << QStringLiteral("%1/2").arg(c);
    return formati.join(QLatin1Char('/'));
}

QList<QStringList> LeggiTabellaTsv(const QString& testo)
{
    QList<QStringList> righe;
    QStringList riga;
    QString cella;
    bool virgolette = false;
    // Empty cells at a row's end are dropped, so "a\tb\t\t\n" gives a, b and a blank line an empty
    // row.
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
            // Inside quotes a doubled quote is one literal quote, and tabs and newlines stay part
            // of the cell.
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
    // A last line without a newline is still closed; text ending in a newline adds no extra row.
    if (!cella.isEmpty() || !riga.isEmpty())
        chiudiRiga();
    return righe;
}

} // namespace brelta::test
