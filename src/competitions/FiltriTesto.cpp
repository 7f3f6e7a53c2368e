#include "competitions/FiltriTesto.h"

namespace brelta {

QString ModelloIniziaCon(const QString& testo)
{
    QString modello;
    for (const QChar c : testo.trimmed()) {
        if (c == u'*')
            modello += u'%';
        else if (c == u'%' || c == u'_' || c == u'\\')
            modello += u'\\' + QString(c);
        else
            modello += c;
    }
    return modello + u'%';
}

} // namespace brelta
