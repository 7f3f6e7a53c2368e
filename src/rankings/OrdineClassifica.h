#pragma once
// The order and places of a ranking as its viewer lists it: rows of a ranking table in, the
// rows to show in order with their place (or none) out. Places run 1, 2, 3 within a category
// and are never shared; rows equal on every key keep the build's order (card for athletes,
// club and team letter for teams), whatever order they were read in.
#include "rankings/Classifiche.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace brelta {

// What the order reads of a ranking row, whichever table it comes from.
struct VoceClassifica {
    QString categoria;      // ClgCategoria, ClrCategoria
    QString tessera;        // card, team letter or entry key
    QString societa;
    QString nominativo;     // name; the specialty's description in ClassificaSpe
    qint64 totale = 0;      // ClgPunteggio, ClrTotale
    double data = 0;        // ClgData, ClrData; a team's ClgGiorni3
    double data4 = 0;       // a team's ClgGiorni4
    // The specialties by code and the value a specialty ranking orders on (ClgSpePunt k,
    // ClrTotSpe k).
    std::array<QString, MaxSpecialitaGara> codici{};
    std::array<qint64, MaxSpecialitaGara> punti{};
};

VoceClassifica VoceDa(const RigaClassificaGen& riga, const QStringList& specialita, bool squadre);
VoceClassifica VoceDa(const RigaClassificaSpe& riga);
VoceClassifica VoceDa(const RigaClassificaReg& riga, const QStringList& specialita);

enum class ListaClassifica {
    Generale,            // kind 1: ClassificaGen, or ClassificaGenTeam for teams
    Specialita,          // kind 2 without teams: ClassificaGen by one specialty
    SpecialitaSquadre,   // kind 2 with teams: ClassificaSpe, numbered in list order
    Regionale,           // kind 4: ClassificaReg
    RegionaleSpecialita  // kind 5, and the regional viewer's specialty view: ClassificaReg
};

// Each category's CatGiovaneVecchio ("G" when blank), keyed by ChiaveCategoria of its
// description: how a listing of all categories breaks each category's ties.
using GiovaneVecchioCategorie = QHash<QString, QString>;
inline QString ChiaveCategoria(const QString& descrizione) { return descrizione.trimmed().toCaseFolded(); }

struct CriteriClassifica {
    ListaClassifica lista = ListaClassifica::Generale;
    bool squadre = false;           // a team programme (ProSquadraSiNo)
    qint32 tipoGara = 0;            // ProTipoGara: 3 (BABY) lists the lowest total first
    QString categoria;              // the chosen category's description; "" all
    QString giovaneVecchio;         // its CatGiovaneVecchio: "G" the younger first on a tie
    // With no category chosen, each category's own tie-break, so that every category lists
    // its ties as its own listing and its print do; a category not named is "G".
    GiovaneVecchioCategorie giovaneVecchioCategorie;
    QString specialita;             // the chosen specialty: its code (its description for
                                    // SpecialitaSquadre); "" none
    int esclusi = 0;                // ProSpeAtlEscl, ProLivSpeAtlEscl: the general ranking's
                                    // first athletes left out of a specialty ranking
};

struct PostoClassifica {
    int riga = 0;                   // index into the rows given
    std::optional<int> posto;       // none for an athlete left out of a specialty ranking
};

// The rows to list, in order. A specialty ranking needs a category; it lists the athletes
// left out too, without a place (a viewer shows them on request). BABY general rankings list
// only totals above 1.
QList<PostoClassifica> OrdinaClassifica(const QList<VoceClassifica>& righe, const CriteriClassifica& criteri);

// How many of the first athletes a specialty ranking leaves out of a category of n: never so
// many that fewer than three stay ranked.
int EsclusiEffettivi(int esclusi, int atleti);

} // namespace brelta
