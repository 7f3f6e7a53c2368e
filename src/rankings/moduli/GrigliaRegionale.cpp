/*
 * Connects the regional listings to the grid. The rules and the season's rows come from the active
 * programme and competition in Proc(), and the header row is laid out from a list of columns. A
 * listing goes in as tab- and CR-separated text, and its colours and bold cells are applied cell
 * by cell afterwards.
 */
#include "rankings/moduli/GrigliaRegionale.h"

#include "competitions/moduli/RiempiGriglia.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"

namespace brelta {

RegoleRegionale RegoleRegionaliAttive(const QStringList& specialita)
{
    const RecordParametriProgramma& pr = Proc().ParametriProgramma;
    RegoleRegionale r;
    r.specialita = specialita;
    r.numGare = pr.ProNumGare;
    r.livGenNumProve = pr.ProLivGenNumProve;
    r.livSpeNumProve = pr.ProLivSpeNumProve;
    r.livSpeAtlEscl = pr.ProLivSpeAtlEscl;
    // Any nonzero ProSquadraSiNo counts as teams on.
    r.squadre = pr.ProSquadraSiNo != 0;
    r.tipoGara = pr.ProTipoGara;
    return r;
}

QList<RigaRegionale> RigheRegionaliAttive(const QStringList& specialita)
{
    const ValoriProcesso& p = Proc();
    ErroriPasso errori;
    QList<RigaRegionale> righe =
        LeggiClassificaReg(p.ParametriProgramma.ProCodice, p.GaraAttiva.BasAnno, specialita, errori);
    // Errors are shown but do not stop the read: the rows gathered so far are still returned.
    if (!errori.vuoto())
        errori.mostra();
    return righe;
}

void ImpostaIntestazioneReg(Griglia& g, const QList<ColonnaReg>& colonne)
{
    g.setRedraw(false);
    g.setCols(int(colonne.size()));
    for (int c = 0; c < colonne.size(); ++c) {
        const ColonnaReg& k = colonne[c];
        g.setTextMatrix(0, c, k.titolo);
        g.setColWidth(c, k.larghezza);
        // A negative colour in the layout means the column has no colour of its own, and the
        // invalid QColor() leaves the cell's default.
        g.setCellBackColor(0, c, k.sfondo >= 0 ? ColoreDaValore(k.sfondo) : QColor());
        g.setCellForeColor(0, c, k.testo >= 0 ? ColoreDaValore(k.testo) : QColor());
        if (k.allinea == ColonnaReg::Centro)
            g.setColAlignment(c, Allineamento::CentroCentro);
        else if (k.allinea == ColonnaReg::Sinistra)
            g.setColAlignment(c, Allineamento::SinistraCentro);
        else
            g.setColAlignment(c, Allineamento::Generale);
    }
    g.setRedraw(true);
}

void RiempiElencoReg(Griglia& g, const ElencoReg& elenco)
{
    QStringList righe;
    for (const RigaElencoReg& r : elenco.righe)
        righe << r.celle.join(u'\t');
    RiempiGriglia(g, righe.join(u'\r'), int(elenco.righe.size()));
    // Listing row k lands on grid row k + 1, under the header. Colour and bold entries that name a
    // column past the grid's width are skipped.
    for (int k = 0; k < elenco.righe.size(); ++k) {
        const RigaElencoReg& r = elenco.righe[k];
        for (auto it = r.sfondi.cbegin(); it != r.sfondi.cend(); ++it)
            if (it.key() < g.Cols())
                g.setCellBackColor(k + 1, it.key(), ColoreDaValore(it.value()));
        for (int c : r.grassetto)
            if (c < g.Cols())
                g.setCellFontBold(k + 1, c, true);
    }
    g.setVisible(!elenco.righe.isEmpty());
}

void OrdinaColonnaReg(Griglia& g, int colonna, int pulsante)
{
    const bool su = pulsante == 1;
    g.Ordina(colonna, colonna == 0 ? (su ? TipoOrdinamento::NumericoCrescente : TipoOrdinamento::NumericoDecrescente)
                                   : (su ? TipoOrdinamento::TestoCrescente : TipoOrdinamento::TestoDecrescente));
    // After sorting, the current row goes back to the first row under the header.
    g.setRow(1);
}

} // namespace brelta
