/*
 * Runs pdftotext with -layout and reads the text from its standard output ("-").
 */
#include "support/TestoPdf.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace brelta::test {

QString TestoPdf(const QString& percorso, int da, int a)
{
    QStringList argomenti{QStringLiteral("-layout")};
    if (da > 0)
        argomenti << QStringLiteral("-f") << QString::number(da) << QStringLiteral("-l") << QString::number(a > 0 ? a : da);
    argomenti << percorso << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argomenti);
    // A run longer than 30 seconds counts as a failure.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << percorso.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace brelta::test
