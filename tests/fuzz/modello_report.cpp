// The report template reader on any bytes: a template is a file a user can swap. A template
// it accepts is also laid out over a few rows, so the limits of the layout are reached too.
#include "printing/report/Impaginazione.h"
#include "printing/report/Modello.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using namespace brelta::report;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const LetturaModello l = LeggiModelloDaTesto(QByteArray(reinterpret_cast<const char*>(dati), qsizetype(dimensione)));
    if (!l.modello) {
        if (l.errore.isEmpty())
            std::abort();   // every refusal says why
        return 0;
    }
    const ModelloReport& m = *l.modello;
    (void)CampiUsati(m);

    // The first data set with every field the template names and three rows of texts.
    TabellaDati t;
    t.tabella = m.dati.first().tabella;
    for (const auto& [tabella, campo] : CampiUsati(m))
        if (tabella.isEmpty() && !t.posizioni.contains(campo.toLower())) {
            t.posizioni.insert(campo.toLower(), int(t.colonne.size()));
            t.colonne << campo;
        }
    for (int r = 0; r < 3; ++r) {
        QVariantList riga;
        for (int c = 0; c < t.colonne.size(); ++c)
            riga << (c % 2 ? QVariant(r * 1.5) : QVariant(QStringLiteral("v%1").arg(r)));
        t.righe << riga;
    }
    const DocumentoImpaginato doc = Impagina(m, DatiReport{{t}}, QString());
    if (!doc.errore.isEmpty() && !doc.pagine.isEmpty())
        std::abort();   // a refused document draws nothing
    qint64 voci = 0;
    for (const PaginaImpaginata& p : doc.pagine)
        voci += p.voci.size();
    if (voci > MassimoVociDocumento)
        std::abort();
    return 0;
}
