/*
 * Shows up to four key/description pairs of help in a strip. It reads the screen's help flag
 * through a reference, so a change to that flag takes effect without any call here. Mostra fills
 * the labels, measures them and places them with DisposizioneAiuto, working in twips. Pulisci
 * empties the labels and whitens the background. MostraPer looks up the pairs by control name and
 * remembers the first description in messaggio, so it can skip a redraw when nothing has changed.
 */
#include "scoring/moduli/BarraAiuto.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Vestizione.h"
#include "scoring/moduli/PezziSchermi.h"

#include <QLabel>
#include <QPushButton>

namespace brelta {

// attivo_ is held by reference, so the bool it refers to must outlive the bar.
BarraAiuto::BarraAiuto(QWidget* genitore, MisureAiuto misure, const bool& attivo)
    : QWidget(genitore), misure_(misure), attivo_(attivo)
{
    setObjectName(QStringLiteral("pctHelp"));
    setFixedHeight(PixelDaTwips(360));
    SfondoPunteggi(this, 0xC0FFFF);
    cmdStory = PulsanteColorato(this, QStringLiteral("cmdStory"), QStringLiteral("St&oria"));
    cmdStory->move(2, 1);
    QFont tasto(genitore->font());
    tasto.setBold(true);
    for (int i = 0; i < 4; ++i) {
        lbHelpC[i] = Etichetta(this, QStringLiteral("lbHelpC%1").arg(i));
        lbHelpD[i] = Etichetta(this, QStringLiteral("lbHelpD%1").arg(i));
        lbHelpC[i]->setFont(tasto);
        lbHelpD[i]->setFont(tasto);
        ColoraTesto(lbHelpC[i], 0xA0);
        ColoraTesto(lbHelpD[i], 0xC00000);
    }
    // Pair 3 starts out as "F1: HELP"; the first Mostra or Pulisci that acts overwrites it.
    lbHelpC[3]->setText(QStringLiteral("F1:"));
    lbHelpD[3]->setText(QStringLiteral("HELP"));
}

void BarraAiuto::Pulisci(bool forza)
{
    if (!forza && !attivo_)
        return;
    for (int i = 0; i < 4; ++i) {
        lbHelpC[i]->clear();
        lbHelpD[i]->clear();
    }
    // Emptying messaggio makes the next MostraPer redraw whatever its first description is.
    messaggio.clear();
    SfondoPunteggi(this, 0xFFFFFF);
}

void BarraAiuto::Mostra(const QList<CoppiaAiuto>& coppie, bool forza)
{
    if (!forza && !attivo_)
        return;
    // The same forza is passed on, so a forced show also clears the bar while help is off.
    Pulisci(forza);
    if (coppie.isEmpty())
        return;
    QList<QPair<int, int>> larghezze;
    // Pairs beyond the fourth are ignored, and a blank key leaves its key label empty instead of
    // showing a lone colon.
    for (int i = 0; i < coppie.size() && i < 4; ++i) {
        lbHelpC[i]->setText(coppie[i].tasto.trimmed().isEmpty() ? QString() : coppie[i].tasto + QLatin1Char(':'));
        lbHelpD[i]->setText(coppie[i].descrizione);
        lbHelpC[i]->adjustSize();
        lbHelpD[i]->adjustSize();
        // Widths are measured after adjustSize and converted to twips, then passed to the layout
        // together with the bar's own width.
        larghezze << qMakePair(TwipsDaPixel(lbHelpC[i]->width()), TwipsDaPixel(lbHelpD[i]->width()));
    }
    const auto pos = DisposizioneAiuto(larghezze, TwipsDaPixel(width()), misure_);
    for (int i = 0; i < pos.size(); ++i) {
        lbHelpC[i]->move(PixelDaTwips(pos[i].first), 2);
        lbHelpD[i]->move(PixelDaTwips(pos[i].second), 2);
    }
    // This is the text MostraPer compares against to skip a redraw.
    messaggio = coppie.first().descrizione;
    SfondoPunteggi(this, 0xC0FFFF);
}

void BarraAiuto::MostraPerElenco(const GrigliaDati& elenco, double y)
{
    // Off the rows, only a pointer inside the header band shows help; lower down the bar is left
    // as it is.
    if (elenco.MouseRow() < 0) {
        if (y <= elenco.HeaderHeight())
            MostraPer(QStringLiteral("DataGrid1.intestazione"));
        return;
    }
    // The current first description is passed as the extra text for the column's pairs.
    MostraPer(QStringLiteral("DataGrid1.%1").arg(elenco.MouseCol()), messaggio);
}

void BarraAiuto::MostraPer(const QString& controllo, const QString& extra)
{
    const QList<CoppiaAiuto> coppie = CoppieAiuto(controllo, extra);
    if (coppie.isEmpty()) {
        Pulisci(false);
        return;
    }
    // The entry boxes Txt1 and Txt2 are redrawn even when their first description is unchanged.
    if (coppie.first().descrizione == messaggio && controllo != QStringLiteral("Txt1") && controllo != QStringLiteral("Txt2"))
        return;
    Mostra(coppie, false);
}

} // namespace brelta
