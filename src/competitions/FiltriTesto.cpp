/*
 * Turns typed search text into escaped LIKE patterns, and finds the 1-based button whose caption
 * matches a given name.
 */
#include "competitions/FiltriTesto.h"

namespace brelta {

namespace {

QString corpoModello(const QString& testo, SpaziRicerca spazi)
{
    QString modello;
    // Example: "a*b%" gives "a%b\%", and ModelloIniziaCon then adds "%". Blanks are trimmed only
    // with SpaziRicerca::Tolti.
    for (const QChar c : spazi == SpaziRicerca::Tolti ? testo.trimmed() : testo) {
        if (c == u'*')
            modello += u'%';
        else if (c == u'%' || c == u'_' || c == u'\\')
            modello += u'\\' + QString(c);
        else
            modello += c;
    }
    return modello;
}

QString piega(const QString& s) { return s.trimmed().toCaseFolded(); }

} // namespace

QString ModelloIniziaCon(const QString& testo, SpaziRicerca spazi) { return corpoModello(testo, spazi) + u'%'; }

QString ModelloContiene(const QString& testo, SpaziRicerca spazi) { return u'%' + corpoModello(testo, spazi) + u'%'; }

int IndicePerNome(const QStringList& didascalie, const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return 0;
    for (int i = 0; i < didascalie.size(); ++i)
        if (piega(didascalie[i]) == piega(nome))
            return i + 1;
    return 0;
}

} // namespace brelta
