// The shape of the source tree: widgets live in the forms. No file outside a moduli/ folder
// includes a QtWidgets header, except the foundations' own widgets (grid, calendar, message
// seam, form life) and the program's entry, which makes the application object.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QSet<QString> headerWidgets()
{
    QSet<QString> nomi;
    const QDir cartella(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
    for (const QString& nome : cartella.entryList(QDir::Files))
        nomi.insert(nome);
    return nomi;
}

} // namespace

TEST(Sorgenti, SoloIModuliIncludonoIWidget)
{
    const QSet<QString> widgets = headerWidgets();
    ASSERT_TRUE(widgets.contains(QStringLiteral("QDialog"))) << "QtWidgets headers not found";

    const QDir radice(QStringLiteral(BRELTA_SORGENTI));
    const QRegularExpression inclusione(QStringLiteral(R"(^\s*#\s*include\s*<(?:QtWidgets/)?(\w+)(?:\.h)?>)"),
                                        QRegularExpression::MultilineOption);
    QStringList fuoriPosto;
    QDirIterator it(radice.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = radice.relativeFilePath(it.next());
        const QStringList parti = percorso.split(QLatin1Char('/'));
        if (parti.contains(QStringLiteral("moduli")) || parti.first() == QLatin1String("foundations")
            || parti.first() == QLatin1String("app"))
            continue;
        QFile f(it.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
        const QString testo = QString::fromUtf8(f.readAll());
        for (auto m = inclusione.globalMatch(testo); m.hasNext();) {
            const QString header = m.next().captured(1);
            if (header == QLatin1String("QtWidgets") || widgets.contains(header))
                fuoriPosto << percorso + QStringLiteral(": ") + header;
        }
    }
    EXPECT_TRUE(fuoriPosto.isEmpty()) << fuoriPosto.join(QLatin1Char('\n')).toStdString();
}
