#pragma once
// Printing in a test install goes to our PDF printer ("D"), with the named shipped templates
// copied into the templates folder and the print request emptied; the PDFs land in base/Pdf.
// For the test binaries that link the printing subsystem.
#include "foundations/Globali.h"
#include "printing/GestorePdf.h"
#include "printing/RichiestaStampa.h"
#include "printing/Stampanti.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace brelta::test {

inline void StampaSuPdfProva(const AmbienteProva& amb, const QStringList& modelli)
{
    ValoriProcesso& p = Proc();
    p.CartellaDati = amb.dati();
    p.CartellaModuli = amb.percorso(QStringLiteral("Moduli"));
    p.CartellaPdf = amb.percorso(QStringLiteral("Pdf"));
    QDir().mkpath(p.CartellaModuli);
    QDir().mkpath(p.CartellaPdf);
    for (const QString& m : modelli)
        QFile::copy(QStringLiteral(BRELTA_MODULI "/") + m, p.CartellaModuli + u'/' + m);
    p.NomeStampante = QString::fromLatin1(kNomeStampantePdf);
    p.StampantePdf = QString::fromLatin1(kNomeStampantePdf);
    p.PdfAbilitato = true;
    p.TipoStampa = QStringLiteral("D");
    AzzeraGestorePdf();
    RichiestaStampa() = ValoriRichiestaStampa{};
}

} // namespace brelta::test
