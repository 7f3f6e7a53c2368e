/*
 * Reads the acrobatic grid as pairs of boxes, start value then penalty, each giving a net row
 * value; each group of RigheGruppoAcro rows sums its n best nets less the team penalty, and the
 * groups add up to the total. The chosen rows are kept so that evidenziata can mark their boxes.
 */
#include "scoring/TotaliAcro.h"
#include "foundations/Valori.h"
#include "scoring/Punteggio.h"

namespace brelta {

qint64 ValoreCasellaAcro(const QString& testo) { return ValoreCasellaPunteggio(testo); }

qint64 NettoAcro(const QString& partenza, const QString& penalita)
{
    return ValoreCasellaAcro(partenza) - ValoreCasellaAcro(penalita);
}

MiglioriAcro SommaMiglioriAcro(const QList<qint64>& netti, int n)
{
    MiglioriAcro m;
    QList<qint64> lavoro = netti;
    for (int volta = 0; volta < n; ++volta) {
        qint64 candidato = 0;
        int posizione = -1;
        for (int p = 0; p < lavoro.size(); ++p) {
            // The candidate starts at 0, so negative nets are never chosen, and on equal values
            // the later row wins; a pass that finds nothing records no position.
            if (lavoro[p] >= candidato) {
                candidato = lavoro[p];
                posizione = p;
            }
        }
        if (posizione < 0)
            continue;
        m.somma += candidato;
        m.posizioni << posizione + 1;
        lavoro[posizione] = 0;
    }
    return m;
}

bool TotaliAcro::evidenziata(int casella) const
{
    if (casella < 1 || casella > CaselleAcro)
        return false;
    const int gruppo = (casella - 1) / (2 * RigheGruppoAcro);
    // Each row spans two boxes, so boxes 1 and 2 of a group give row 1 and boxes 3 and 4 give row
    // 2, matching the 1-based positions SommaMiglioriAcro stores.
    const int riga = ((casella - 1) % (2 * RigheGruppoAcro)) / 2 + 1;
    return migliori[gruppo].posizioni.contains(riga);
}

TotaliAcro CalcolaTotaliAcro(const QStringList& caselle, const QString& penalitaSquadra1,
                             const QString& penalitaSquadra2, int n)
{
    TotaliAcro t;
    for (int i = 1; i < CaselleAcro; i += 2)
        t.valori << NettoAcro(caselle.value(i - 1), caselle.value(i));
    const QString penalita[GruppiAcro] = {penalitaSquadra1, penalitaSquadra2};
    for (int g = 0; g < GruppiAcro; ++g) {
        t.migliori[g] = SommaMiglioriAcro(t.valori.mid(g * RigheGruppoAcro, RigheGruppoAcro), n);
        t.gruppo[g] = t.migliori[g].somma - ValoreCasellaAcro(penalita[g]);
        t.totale += t.gruppo[g];
    }
    return t;
}

QString TestoTotaleAcro(qint64 millesimi) { return TestoMillesimi(millesimi, 2); }

} // namespace brelta
