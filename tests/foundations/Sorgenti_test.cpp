// The shape of the source tree: widgets live in the forms. No file outside a moduli/ folder
// includes a QtWidgets header, except the foundations' own widgets (grid, calendar, message
// seam, form life) and the program's entry, which makes the application object. The
// foundations include nothing of the program above them. The web and mail addresses the
// program and its tools carry name only reserved hosts: the program ships for no real site.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Every text file under a folder, as (path relative to the folder, text).
QList<QPair<QString, QString>> fileDi(const QString& cartella, const QStringList& filtri = {})
{
    QList<QPair<QString, QString>> elenco;
    const QDir radice(cartella);
    QDirIterator it(radice.path(), filtri, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray byte = f.readAll();
        if (!byte.contains('\0'))
            elenco.append({radice.relativeFilePath(it.filePath()), QString::fromUtf8(byte)});
    }
    return elenco;
}

// Names reserved for examples and tests (RFC 2606, RFC 6761) and loopback addresses.
bool hostRiservato(QString host)
{
    host = host.toLower();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    for (const char* dominio : {"example", "test", "invalid", "localhost", "example.com", "example.net", "example.org"})
        if (host == QLatin1String(dominio) || host.endsWith(QLatin1Char('.') + QLatin1String(dominio)))
            return true;
    return host.startsWith(QLatin1String("127.")) || host == QLatin1String("[::1]");
}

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

TEST(Sorgenti, LeFondamentaNonIncludonoModuliSuccessivi)
{
    const QRegularExpression inclusione(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/)"),
                                        QRegularExpression::MultilineOption);
    QStringList fuoriPosto;
    const auto file = fileDi(QStringLiteral(BRELTA_SORGENTI "/foundations"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")});
    ASSERT_FALSE(file.isEmpty());
    for (const auto& [percorso, testo] : file)
        for (auto m = inclusione.globalMatch(testo); m.hasNext();) {
            const QString cartella = m.next().captured(1);
            if (cartella != QLatin1String("foundations"))
                fuoriPosto << percorso + QStringLiteral(": ") + cartella;
        }
    EXPECT_TRUE(fuoriPosto.isEmpty()) << fuoriPosto.join(QLatin1Char('\n')).toStdString();
}

TEST(Sorgenti, GliIndirizziNominanoSoloHostRiservati)
{
    // A host after a web scheme, after "@" in a mail address, or beginning with "www.".
    const QRegularExpression indirizzo(
        QStringLiteral(R"((?:[a-z][a-z0-9+.-]*://(?:[^/@\s"']*@)?|[A-Za-z0-9._%+-]@|\b(?=www\.))([A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList reali;
    const QString radice = QStringLiteral(BRELTA_SORGENTI "/..");
    for (const char* cartella : {"src", "tools", "resources"})
        for (const auto& [percorso, testo] : fileDi(radice + QLatin1Char('/') + QLatin1String(cartella)))
            for (auto m = indirizzo.globalMatch(testo); m.hasNext();) {
                const QString host = m.next().captured(1);
                if (!hostRiservato(host))
                    reali << QLatin1String(cartella) + QLatin1Char('/') + percorso + QStringLiteral(": ") + host;
            }
    EXPECT_TRUE(reali.isEmpty()) << reali.join(QLatin1Char('\n')).toStdString();

    for (const char* riservato : {"brelta.example", "gare.test", "LOCALHOST", "127.0.0.1", "www.example.org"})
        EXPECT_TRUE(hostRiservato(QString::fromLatin1(riservato))) << riservato;
    for (const char* reale : {"www.esempio.it", "example.it", "notexample", "example.org.it"})
        EXPECT_FALSE(hostRiservato(QString::fromLatin1(reale))) << reale;
}
