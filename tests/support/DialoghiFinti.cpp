#include "support/DialoghiFinti.h"

namespace brelta::test {

QStringList DialoghiFinti::testiMostrati() const
{
    QStringList t;
    for (const auto& m : messaggi)
        t << m.testo;
    return t;
}

Risposta DialoghiFinti::messaggio(const Messaggio& m)
{
    messaggi.append(m);
    if (risposte.empty())
        return RispostaPredefinita(m);
    const Risposta r = risposte.front();
    risposte.pop_front();
    return r;
}

std::optional<QString> DialoghiFinti::chiediTesto(const QString&, const QString& domanda,
                                                  const QString& predefinito, bool)
{
    domande << domanda;
    if (testi.empty())
        return predefinito;
    auto t = testi.front();
    testi.pop_front();
    return t;
}

QString DialoghiFinti::prossimoFile()
{
    if (file.empty())
        return {};
    QString f = file.front();
    file.pop_front();
    return f;
}

} // namespace brelta::test
