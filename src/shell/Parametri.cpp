/*
 * Loads the general settings into the process values returned by Proc() and builds the "&Varie"
 * menu. LeggiParametri first writes the defaults of item 1 when they are blank. It then either
 * looks for outside programs and the system printer at once, or leaves those steps to
 * CercaProgrammiEsterni and CompletaStampantePredefinita. After that it reads the menu from one
 * load of the settings file, followed by the printer, print type, time-outs, print password and
 * PDF options.
 */
#include "shell/Parametri.h"
#include "shell/ParametriPdf.h"
#include "shell/Password.h"
#include "foundations/Configurazione.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Processi.h"
#include "foundations/Ini.h"
#include "foundations/Valori.h"
#include "stampanti/StampantiSistema.h"

#include <QStandardPaths>

namespace brelta {

namespace {

QString leggi(const char* sezione, const QString& chiave)
{
    return LeggiIni(Proc().FileIni, QString::fromLatin1(sezione), chiave);
}

} // namespace

QString EditorPredefinito()
{
    // The first graphical text editor installed; the desktop's opener of files otherwise.
    const QString editor = PrimoProgrammaInstallato(
        {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("mousepad"), QStringLiteral("kate"),
         QStringLiteral("kwrite"), QStringLiteral("pluma"), QStringLiteral("xed"), QStringLiteral("featherpad"),
         QStringLiteral("leafpad")});
    // When none of the listed editors is found, the item opens files through xdg-open in the
    // system folder.
    return editor.isEmpty() ? CartellaSistema() + QStringLiteral("xdg-open") : editor;
}

void CompletaStampantePredefinita()
{
    ValoriProcesso& p = Proc();
    // Only a blank name is filled in; a printer chosen in the settings is kept.
    if (p.NomeStampante.isEmpty())
        p.NomeStampante = StampantePredefinitaSistema();
}

void CercaProgrammiEsterni()
{
    const std::pair<ChiaveIni, QStringList> esterni[] = {
        {Impostazioni::VariCalcolatrice, CalcolatriciPredefinite()},
        {Impostazioni::VariRicercaFile, RicercheFilePredefinite()},
        {Impostazioni::VariInfoSistema, ProgrammiInfoSistemaPredefiniti()},
    };
    // Only blank keys are written, so a user's choice is never overwritten. A kind with nothing
    // installed stays blank.
    for (const auto& [chiave, candidati] : esterni)
        if (LeggiImpostazione(chiave).isEmpty())
            if (const QString trovato = PrimoProgrammaInstallato(candidati); !trovato.isEmpty())
                ScriviImpostazione(chiave, trovato);
    // Read after the loop, so a file finder written a moment ago is used at once.
    Proc().ProgrammaRicercaFile = LeggiImpostazione(Impostazioni::VariRicercaFile);
}

MenuVarie LeggiParametri(bool completaSubito)
{
    ValoriProcesso& p = Proc();
    const QString& ini = p.FileIni;
    const QString applicativi = QString::fromLatin1(Impostazioni::SezioneApplicativi);
    const QString nome1 = QString::fromLatin1(Impostazioni::PrefissoNomeVarie) + QLatin1Char('1');
    const QString programma1 = QString::fromLatin1(Impostazioni::PrefissoVarie) + QLatin1Char('1');

    // Written before the single load below, so that load already sees these defaults.
    if (leggi(Impostazioni::SezioneApplicativi, nome1).isEmpty())
        ScriviIni(ini, applicativi, nome1, QStringLiteral("Editor di testi"));
    if (leggi(Impostazioni::SezioneApplicativi, programma1).isEmpty())
        ScriviIni(ini, applicativi, programma1, EditorPredefinito());
    if (completaSubito)
        CercaProgrammiEsterni();
    else
        p.ProgrammaRicercaFile = LeggiImpostazione(Impostazioni::VariRicercaFile);

    // The 22 keys of the menu from one reading of the file (a file written a moment ago, as at
    // the first run, would otherwise be read again for each key).
    FileIni voci;
    // A file that cannot be read gives an empty set. Items 2 to 11 then stay hidden, and only the
    // built-in fallbacks of item 1 remain.
    if (voci.carica(ini) != FileIni::Stato::Letto)
        voci = FileIni();
    MenuVarie menu;
    for (int i = 1; i <= 11; ++i) {
        VoceVarie& v = menu.voci[i - 1];
        v.nome = voci.valore(applicativi, QString::fromLatin1(Impostazioni::PrefissoNomeVarie) + QString::number(i));
        v.programma = voci.valore(applicativi, QString::fromLatin1(Impostazioni::PrefissoVarie) + QString::number(i));
        if (i == 1) {
            // Item 1 is always shown, even when the file could not be written.
            if (v.nome.isEmpty())
                v.nome = QStringLiteral("Editor di Testi");
            // Falls back to the program folder when no program is stored.
            if (v.programma.isEmpty())
                v.programma = p.CartellaProgramma;
        }
        v.visibile = !v.nome.isEmpty() && !v.programma.isEmpty();
        // One visible item is enough to show the menu.
        menu.visibile = menu.visibile || v.visibile;
    }

    p.NomeStampante = LeggiValore(Impostazioni::StampaStampante);
    if (completaSubito)
        CompletaStampantePredefinita();
    p.TipoStampa = TipoStampaDa(LeggiValore(Impostazioni::StampaTipo));

    qint16 timeout = static_cast<qint16>(p.TimeoutCancellazione);
    // The current value is the starting point and changes only when AssegnaNumero accepts the
    // stored text. A stored 0 becomes 3.
    if (AssegnaNumero(timeout, ValoreCampo(LeggiValore(Impostazioni::VariTimeout))))
        p.TimeoutCancellazione = timeout == 0 ? 3 : timeout;

    // The stored form (a salted hash), never the clear text; an old value is rewritten as a hash.
    CaricaPasswordStampa();

    p.StampantePdf = LeggiValore(Impostazioni::PdfStampante);
    // PDF output is enabled only for a printer name that passes the PDF-printer rule.
    p.PdfAbilitato = StampanteGeneraPdf(p.StampantePdf);

    qint16 timeoutPdf = static_cast<qint16>(p.TimeoutPdf);
    // The PDF values follow the same pattern: each keeps its current value unless the stored text
    // is accepted. Unlike the deletion time-out, a 0 is kept.
    if (AssegnaNumero(timeoutPdf, ValoreCampo(LeggiValore(Impostazioni::PdfTimeout))))
        p.TimeoutPdf = timeoutPdf;
    quint8 logPdf = static_cast<quint8>(p.LogPdf);
    if (AssegnaNumero(logPdf, ValoreCampo(LeggiValore(Impostazioni::PdfLog))))
        p.LogPdf = logPdf;
    quint8 verifica = static_cast<quint8>(p.VerificaConnessionePdf);
    if (AssegnaNumero(verifica, ValoreCampo(LeggiValore(Impostazioni::PdfVerificaConnessione))))
        p.VerificaConnessionePdf = verifica;
    return menu;
}

} // namespace brelta
