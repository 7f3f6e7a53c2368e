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
    // A null answer (the box cancelled) stays null; a text is handed over as it is.
    const bool annullato = !testi.front().has_value();
    QString t = annullato ? QString() : *testi.front();
    testi.pop_front();
    if (annullato)
        return std::nullopt;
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
