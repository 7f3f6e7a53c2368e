#include "support/DialoghiFinti.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace brelta::test {

QStringList DialoghiFinti::testiMostrati() const
{
    QStringList t;
    for (const auto& m : messaggi)
        t << m.testo;
    return t;
}

namespace {

// While a box is up, the window under it is not active, as under a real modal box: its
// focused control loses the focus for the activation (a check on leaving a box does not
// run) and gets it back the same way when the box closes.
class FinestraSospesa {
public:
    FinestraSospesa() : finestra_(QApplication::activeWindow())
    {
        if (finestra_)
            QApplication::setActiveWindow(nullptr);
    }
    ~FinestraSospesa()
    {
        if (finestra_ && finestra_->isVisible() && !QApplication::activeWindow())
            QApplication::setActiveWindow(finestra_);
    }
    FinestraSospesa(const FinestraSospesa&) = delete;
    FinestraSospesa& operator=(const FinestraSospesa&) = delete;

private:
    QPointer<QWidget> finestra_;
};

} // namespace

Risposta DialoghiFinti::messaggio(const Messaggio& m)
{
    const FinestraSospesa sospesa;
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
