/*
 * Keeps the subsystems' entry points in process-wide registries: a name-to-opener table for forms,
 * and single slots for the score-table builder, the ranking builder and the ranking availability
 * test. Each registry is a function-local static made on first use, so registering at program
 * start does not depend on the order in which globals are built. A caller that finds a slot empty
 * gets nothing done, or false.
 */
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

std::function<void()>& generatoreClassifiche()
{
    static std::function<void()> g;
    return g;
}

std::function<bool(int)>& disponibilitaClassifiche()
{
    static std::function<bool(int)> d;
    return d;
}

} // namespace

void RegistraForm(const QString& nome, ApriForm apri)
{
    // An empty opener erases the name, so registering nullptr makes FormRegistrata false again and
    // MostraForm do nothing.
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
    // Besides the forms, the three builder slots and the chooser result go back to empty, so a
    // test starts from the state the program has before any subsystem registers.
    generatorePunteggi() = nullptr;
    generatoreClassifiche() = nullptr;
    disponibilitaClassifiche() = nullptr;
    ImpostaSceltaGara(std::nullopt);
}

void GeneraTabPunteggi()
{
    // The builder is copied before it runs, so it stays alive even if it replaces or clears its
    // own registration while running.
    if (const std::function<void()> genera = generatorePunteggi())
        genera();
}

void RegistraGeneraTabPunteggi(std::function<void()> genera) { generatorePunteggi() = std::move(genera); }

void GeneraTabClassifica()
{
    if (const std::function<void()> genera = generatoreClassifiche())
        genera();
}

void RegistraGeneraTabClassifica(std::function<void()> genera) { generatoreClassifiche() = std::move(genera); }

bool ClassificaDisponibile(int tipo)
{
    const std::function<bool(int)> disponibile = disponibilitaClassifiche();
    return disponibile && disponibile(tipo);
}

void RegistraClassificaDisponibile(std::function<bool(int tipo)> disponibile)
{
    disponibilitaClassifiche() = std::move(disponibile);
}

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
