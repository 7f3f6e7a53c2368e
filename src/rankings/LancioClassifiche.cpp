/*
 * Keeps a table of viewer openers keyed by viewer and maps each ranking kind to its viewer. A
 * launch records the score table and kind, rebuilds the ranking when the matching out-of-date flag
 * is raised, then opens the viewer. The openers and the last launch both live in function-local
 * statics, so viewers must be registered before any launch. AzzeraVisoriClassifica resets both.
 */
#include "rankings/LancioClassifiche.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "shell/ServiziSottosistemi.h"

#include <QHash>

namespace brelta {

namespace {

QHash<int, ApriVisore>& visori()
{
    static QHash<int, ApriVisore> v;
    return v;
}

} // namespace

std::optional<VisoreClassifica> VisoreDelTipo(int tipo, bool squadre)
{
    switch (tipo) {
    case 0:
        return VisoreClassifica::Risultati;
    case 1:
        return VisoreClassifica::Generale;
    case 2:
        return squadre ? VisoreClassifica::SpecialitaSquadre : VisoreClassifica::Specialita;
    case 4:
        return VisoreClassifica::RegionaleGenerale;
    case 5:
        return VisoreClassifica::RegionaleSpecialita;
    default:
        return std::nullopt;
    }
}

void RegistraVisoreClassifica(VisoreClassifica visore, ApriVisore apri)
{
    if (apri)
        visori().insert(int(visore), std::move(apri));
    else
        visori().remove(int(visore));
}

void AzzeraVisoriClassifica()
{
    visori().clear();
    ContestoLancio() = ContestoClassifica{};
}

bool VisoreDisponibile(int tipo)
{
    const auto v = VisoreDelTipo(tipo, Proc().ParametriProgramma.ProSquadraSiNo != 0);
    return v && visori().contains(int(*v));
}

ContestoClassifica& ContestoLancio()
{
    static ContestoClassifica c;
    return c;
}

void LanciaClassifica(QWidget* proprietario)
{
    const int tipo = Ingressi().PwdPrint.plIndexCl;
    const auto visore = VisoreDelTipo(tipo, Proc().ParametriProgramma.ProSquadraSiNo != 0);
    if (!visore)
        return;
    const ApriVisore apri = visori().value(int(*visore));
    if (!apri)
        return;
    // The context is stored before the rebuild and the opening, so a later score correction
    // rebuilds the same table and kind.
    ContestoLancio() = ContestoClassifica{SuffissoProgrammaStagione(), tipo};
    // A ranking that stays out of date (a build refused or failed) is shown all the same,
    // as the table holds it.
    const int flag = tipo >= 3 ? ClassificaStagione : ClassificaGara;
    // Kind 0 is never rebuilt here. For example, kind 4 checks ClassificaStagione and kind 2
    // checks ClassificaGara.
    if (tipo != 0 && Proc().ClassificheDaRigenerare[flag])
        GeneraClassifiche(ContestoLancio());
    apri(proprietario);
}

EsitoClassifica GeneraTabClassificaLancio()
{
    // When nothing has been launched yet, this falls back to the active programme's table with
    // kind 1 and keeps that as the launch context for later calls.
    if (ContestoLancio().suffisso.isEmpty())
        ContestoLancio() = ContestoClassifica{SuffissoProgrammaStagione(), 1};
    return GeneraClassifiche(ContestoLancio());
}

} // namespace brelta
