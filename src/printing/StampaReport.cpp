/*
 * Runs one print request from start to finish. EseguiStampa reduces the requested template name to
 * a base name and picks the engine from the settings. CercaModuloStampa finds the template file,
 * trying the other engine's extension when the first finds nothing. PreparaDocumento reads the
 * template, its data and the layout, and the result goes to the preview, the print dialog or
 * straight to StampaDocumento. The request in RichiestaStampa() and the settings in Proc() are
 * shared with the calling screen; the run switches the current printer and puts it and TipoStampa
 * back at the end.
 */
#include "printing/StampaReport.h"
#include "printing/GestorePdf.h"
#include "printing/RichiestaStampa.h"
#include "printing/Stampanti.h"
#include "printing/report/Dati.h"
#include "printing/report/Disegno.h"
#include "foundations/Impostazioni.h"
#include "foundations/Clessidra.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"

#include <QCoreApplication>

namespace brelta {

// One request for the whole process, created on first use and reused by every run.
ValoriRichiestaStampa& RichiestaStampa()
{
    static ValoriRichiestaStampa r;
    return r;
}

namespace {

// An exact, case-sensitive comparison of the configured printer with the configured PDF printer.
// StampantePdfVirtuale, by contrast, ignores case and spaces.
bool stampaSuPdf()
{
    const ValoriProcesso& p = Proc();
    return p.NomeStampante == p.StampantePdf;
}

// The template's name as a file base name: the extension the screen gave is dropped, and
// no folder part can lead the search elsewhere.
QString nomeBase(const QString& nome)
{
    // Example: " moduli/RegistroGara.rep " becomes "RegistroGara". The first dot ends the name, so
    // "A.B.rep" gives "A".
    QString n = nome.trimmed();
    const int barra = int(n.lastIndexOf(QLatin1Char('/')));
    if (barra >= 0)
        n = n.mid(barra + 1);
    const int punto = int(n.indexOf(QLatin1Char('.')));
    return punto >= 0 ? n.left(punto) : n;
}

} // namespace

QString CercaModuloStampa(MotoreStampa motore)
{
    const ValoriProcesso& p = Proc();
    const QString estensione = motore == MotoreStampa::Crystal ? QStringLiteral(".rpt") : QStringLiteral(".rep");
    const QString nome = RichiestaStampa().NomeReport;
    // A blank folder is skipped, so no candidate is the bare template name; each kept folder gets
    // a trailing separator.
    QStringList cartelle;
    for (const QString& c : {p.CartellaModuli, p.CartellaProgramma})
        if (!c.trimmed().isEmpty())
            cartelle << ImpostaSeparatoreFinale(c, true);
    // Example with the PDF printer, folders "/m/" and "/p/", name "X" and ".rep": /m/X_p.rep,
    // /p/X_p.rep, /m/X.rep, /p/X.rep. The first that exists is returned.
    QStringList prove;
    if (stampaSuPdf())
        for (const QString& c : cartelle)
            prove << c + nome + QStringLiteral("_p") + estensione;
    for (const QString& c : cartelle)
        prove << c + nome + estensione;
    for (const QString& percorso : std::as_const(prove))
        if (EsisteFile(percorso, AttributoNormale, true))
            return percorso;
    return {};
}

std::optional<report::DocumentoImpaginato> PreparaDocumento(const QString& percorsoModulo, const QString& cartellaDb)
{
    // Gone between the lookup and the print: said as the print job says it, nothing printed.
    if (!EsisteFile(percorsoModulo, AttributoNormale, true)) {
        MsgBox(QStringLiteral("GESTORE REPORT ") + percorsoModulo + QStringLiteral(" INESISTENTE"));
        return std::nullopt;
    }
    // Three stages in order: template, then its rows from FexBase.mdb in the data folder, then the
    // layout. The first stage that fails shows its error and ends with nullopt.
    const report::LetturaModello modello = report::LeggiModello(percorsoModulo);
    if (!modello.modello) {
        MsgBox(QStringLiteral("Modulo di stampa non valido:\n") + percorsoModulo + QLatin1Char('\n') + modello.errore,
               Pulsanti::Ok, Icona::Critica);
        return std::nullopt;
    }
    const QString db = ImpostaSeparatoreFinale(cartellaDb, true) + QStringLiteral("FexBase.mdb");
    const report::LetturaDati dati = report::LeggiDati(*modello.modello, db);
    if (!dati.dati) {
        MsgBox(QStringLiteral("Modulo di stampa non valido:\n") + percorsoModulo + QLatin1Char('\n') + dati.errore,
               Pulsanti::Ok, Icona::Critica);
        return std::nullopt;
    }
    report::DocumentoImpaginato doc =
        report::Impagina(*modello.modello, *dati.dati, ImpostaSeparatoreFinale(Proc().CartellaImmagini, false));
    if (!doc.errore.isEmpty()) {
        MsgBox(QStringLiteral("Modulo di stampa non valido:\n") + percorsoModulo + QLatin1Char('\n') + doc.errore,
               Pulsanti::Ok, Icona::Critica);
        return std::nullopt;
    }
    return doc;
}

bool StampaDocumento(const report::DocumentoImpaginato& doc, const QString& stampante, StampanteAperta* preparata)
{
    // With no prepared printer, the virtual PDF printer bypasses the platform queue. Success means
    // GestorePdf().stampa returned a non-empty string.
    if (!preparata && StampantePdfVirtuale(stampante))
        return !GestorePdf().stampa(doc).isEmpty();
    // propria owns a printer opened here and frees it on return; a prepared printer is only
    // borrowed from the caller.
    std::unique_ptr<StampanteAperta> propria;
    StampanteAperta* printer = preparata;
    if (!printer) {
        propria = sistemaStampanti().apri(stampante);
        printer = propria.get();
    }
    if (!printer) {
        MsgBox(TestoStampanteNonDisponibile(stampante), Pulsanti::Ok, Icona::Esclamazione);
        return false;
    }
    printer->impostaNomeDocumento(doc.titolo);
    // The page range starts at 0, 0 and is then filled from the printer before drawing.
    int da = 0, a = 0;
    printer->intervalloPagine(da, a);
    if (!report::DisegnaDocumento(doc, printer->dispositivo(), da, a)) {
        MsgBox(QStringLiteral("STAMPA NON RIUSCITA\n") + stampante, Pulsanti::Ok, Icona::Esclamazione);
        return false;
    }
    return true;
}

void EseguiStampa(const UsciteStampa& uscite, const QString& cartellaDb)
{
    ValoriProcesso& p = Proc();
    ValoriRichiestaStampa& r = RichiestaStampa();
    MostraClessidra();
    // Remembered before the switch, so RimettiStampante can restore it at the end whatever branch
    // the run takes.
    const QString stampantePrima = StampanteCorrente();
    ImpostaStampante(p.NomeStampante);
    const QString tipoPrima = p.TipoStampa;

    r.NomeReport = nomeBase(r.NomeReport);
    MotoreStampa motore = MotoreStampa::Crystal;
    // Only the value 1 selects ReportManager; any other value, including one that does not read as
    // a number, keeps Crystal.
    if (NumeroCome<qint32>(ValoreCampo(LeggiValore(Impostazioni::PdfGestoreStampe))) == 1)
        motore = MotoreStampa::ReportManager;
    // Example: GesStampe is 0 and only X.rep exists. The ".rpt" search finds nothing, the engine
    // flips to ReportManager, and X.rep is found.
    QString percorso = CercaModuloStampa(motore);
    if (percorso.isEmpty()) {
        motore = motore == MotoreStampa::Crystal ? MotoreStampa::ReportManager : MotoreStampa::Crystal;
        percorso = CercaModuloStampa(motore);
    }
    if (percorso.isEmpty()) {
        NascondiClessidra();
        MsgBox(QStringLiteral("Non esiste il report  '") + r.NomeReport + QLatin1Char('\''));
    } else {
        // The request keeps the base name of the file actually found, for instance "X_p" for the
        // PDF variant.
        r.NomeReport = NomeFileDa(percorso, QStringLiteral("/"), true);
        if (stampaSuPdf() && p.PdfAbilitato) {
            // The screen's own PDF name is kept; only an empty one takes the template's name.
            if (r.NomeFilePdf.isEmpty())
                r.NomeFilePdf = r.NomeReport;
            GestorePdf().xImpostaNomePDF(false);
        }
        // A blank folder argument means the program's data folder.
        const QString db = cartellaDb.trimmed().isEmpty() ? p.CartellaDati : cartellaDb;
        if (auto doc = PreparaDocumento(percorso, db)) {
            // The title becomes the printer's document name and the name the preview proposes for
            // its PDF export.
            doc->titolo = r.NomeReport;
            // An output kind that names none of the three previews: nothing is ever lost.
            const QString tipo = p.TipoStampa == QLatin1String("P") || p.TipoStampa == QLatin1String("D")
                                     ? p.TipoStampa
                                     : QStringLiteral("V");
            NascondiClessidra();
            if (tipo == QLatin1String("V")) {
                // Without a preview callback a "V" run shows nothing.
                if (uscite.anteprima)
                    uscite.anteprima(*doc, QStringLiteral("Modulo:  '") + r.NomeReport + QLatin1Char('\''));
            } else if (tipo == QLatin1String("D") || StampantePdfVirtuale(StampanteCorrente())) {
                // Our PDF printer has nothing to ask: "P" prints on it as "D" does.
                StampaDocumento(*doc, StampanteCorrente());
            } else if (auto printer = sistemaStampanti().apri(StampanteCorrente())) {
                // Printing happens only when a dialog callback exists and returns true; without
                // one, "P" prints nothing.
                if (uscite.dialogoStampa && uscite.dialogoStampa(*printer, r.NomeReport))
                    StampaDocumento(*doc, StampanteCorrente(), printer.get());
            } else {
                MsgBox(TestoStampanteNonDisponibile(StampanteCorrente()), Pulsanti::Ok, Icona::Esclamazione);
            }
        }
    }
    QCoreApplication::processEvents();
    // Reached by every path, including a missing template, so the printer, TipoStampa and Esito
    // are always reset.
    RimettiStampante(stampantePrima);
    p.TipoStampa = tipoPrima;
    p.Esito = 0;
    NascondiClessidra();
}

} // namespace brelta
