/*
 * Loads Qt's Italian translations from the system folder and installs them once, keeping the
 * installed translator in a function-local static so that later calls return true at once.
 */
#include "foundations/Traduzioni.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brelta {

QString CartellaTraduzioniQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallaTraduzioniQt()
{
    static QTranslator* traduttore = nullptr;
    if (traduttore)
        return true;
    if (!QCoreApplication::instance())
        return false;
    auto* t = new QTranslator(QCoreApplication::instance());
    // "qtbase_it" holds the widgets' and dialogs' texts; "qt_it" gathers every module.
    if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                 CartellaTraduzioniQt())
        && !t->load(QStringLiteral("qt_it"), CartellaTraduzioniQt())) {
        // Neither file loaded: the static stays null, so a later call tries again.
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduttore = t;
    return true;
}

} // namespace brelta
