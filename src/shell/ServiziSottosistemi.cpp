#include "shell/ServiziSottosistemi.h"
#include "foundations/Globali.h"

#include <QHash>

namespace brelta {

namespace {

QHash<QString, ApriForm>& registro()
{
    static QHash<QString, ApriForm> r;
    return r;
}

std::function<void()>& generatorePunteggi()
{
    static std::function<void()> g;
    return g;
}

} // namespace

void RegistraForm(const QString& nome, ApriForm apri)
{
    if (apri)
        registro().insert(nome, std::move(apri));
    else
        registro().remove(nome);
}

bool FormRegistrata(const QString& nome) { return registro().contains(nome); }

bool MostraForm(const QString& nome, QWidget* proprietario)
{
    const auto it = registro().constFind(nome);
    if (it == registro().constEnd())
        return false;
    // A copy: the opener may change the registry while its form is open.
    const ApriForm apri = it.value();
    apri(proprietario);
    return true;
}

void AzzeraRegistroForm()
{
    registro().clear();
    generatorePunteggi() = nullptr;
    ImpostaSceltaGara(std::nullopt);
}

void GeneraTabPunteggi()
{
    if (const std::function<void()> genera = generatorePunteggi())
        genera();
}

void RegistraGeneraTabPunteggi(std::function<void()> genera) { generatorePunteggi() = std::move(genera); }

namespace {
std::optional<bool> g_sceltaGara;
}

void ImpostaSceltaGara(std::optional<bool> scelta) { g_sceltaGara = scelta; }
std::optional<bool> SceltaGara() { return g_sceltaGara; }

void SegnaClassificheDaRigenerare()
{
    Proc().ClassificheDaRigenerare[ClassificaGara] = true;
    Proc().ClassificheDaRigenerare[ClassificaStagione] = true;
}

void AzzeraSelezione()
{
    ValoriProcesso& p = Proc();
    p.SpecialitaScelta.clear();
    p.CategoriaScelta.clear();
    p.IndiceSpecialitaScelta = 0;
    p.IndiceCategoriaScelta = 0;
}

IngressiForme& Ingressi()
{
    static IngressiForme i;
    return i;
}

} // namespace brelta
