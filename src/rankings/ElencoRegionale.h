#pragma once
// What the regional ranking viewers show and print, without a widget: the season rows of
// ClassificaReg with each score found by its specialty code, the grid layouts of both views
// of the regional general viewer and of the regional specialty viewer, their listings (places
// from the ranking order, separator rows, marks, colours, score texts), the zClassificaReg
// print rows, the templates and the document names.
#include "foundations/PassiSql.h"
#include "rankings/Classifiche.h"
#include "rankings/ElencoClassifiche.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace brelta {

// Colours (0x00BBGGRR).
namespace ColoriReg {
inline constexpr qint32 Totale = 0x00E0E0FF;           // the ranking column's data cells
inline constexpr qint32 IntestazioneTotale = 0x00CF0000;
inline constexpr qint32 IntestazioneGare = 0x00DF5050;
inline constexpr qint32 TestoIntestazione = 0x0000FFFF;
inline constexpr qint32 Scarto = 0x00C0FFFF;           // the score or competition left out
inline constexpr qint32 Primi = 0x00E0FFFF;            // the general ranking's first athletes
inline constexpr qint32 Escluso = 0x00B0B0B0;          // an athlete left out, shown on request
inline constexpr qint32 Separatore = 0x00E0E0E0;
inline constexpr std::array<qint32, 5> Gara{0x00E0E0FF, 0x0080FF80, 0x00F3D1A3, 0x00F2B7D5, 0x00C0F0F0};
inline constexpr std::array<qint32, 5> CelleGara{0, 0x00DAFFDA, 0x00FFFFDA, 0x00FCE7EF, 0x00F0FFFF};
} // namespace ColoriReg

// The programme's values the regional viewers read.
struct RegoleRegionale {
    QStringList specialita;         // the specialty buttons' codes, in code order (n)
    int numGare = 0;                // ProNumGare (G)
    int livGenNumProve = 0;         // ProLivGenNumProve
    int livSpeNumProve = 0;         // ProLivSpeNumProve
    int livSpeAtlEscl = 0;          // ProLivSpeAtlEscl
    bool squadre = false;           // ProSquadraSiNo
    qint32 tipoGara = 0;            // ProTipoGara
    GiovaneVecchioCategorie giovaneVecchioCategorie;   // for all categories listed
};

// The specialties of the competition's programme in code order (the regional viewers' strip).
QList<PulsanteStriscia> SpecialitaProgrammaGara(qint32 gara);

// The message refusing a programme the grids cannot hold (more than nine specialties,
// competitions outside 1..4); none when it fits.
std::optional<QString> RifiutoRegionale(const RegoleRegionale& regole);

// Competitions a total leaves out, never below 0. General view: G - ProLivGenNumProve, 0 when
// the programme has no regional specialty ranking; specialty view and viewer: G - ProLivSpeNumProve.
int ScartiRegionale(const RegoleRegionale& regole, bool vistaGenerale);

// A row of the season's ranking, its specialty values indexed by the viewer's buttons.
struct RigaRegionale {
    QString categoria, tessera, societa, nominativo;
    double data = 0;
    qint64 totale = 0;
    std::array<qint64, MaxGareCircuito> gara{};                                    // ClrPunteggio_p
    std::array<std::array<qint64, MaxGareCircuito>, MaxSpecialitaGara> spe{};      // [s][p]
    std::array<qint64, MaxSpecialitaGara> totSpe{};                                // ClrTotSpe
};

// The rows of the programme's season (ClrProgramma, ClrAnno) in build order; each button's
// values come from the columns whose ClrSpeCod is its code ("no score" when the row has none,
// 0 for an empty value).
QList<RigaRegionale> LeggiClassificaReg(const QString& programma, int anno, const QStringList& specialita,
                                        ErroriPasso& errori);

// A grid column: header, width in twips, header colours (-1 the grid's own), alignment.
struct ColonnaReg {
    QString titolo;
    int larghezza = 0;
    qint32 sfondo = -1;
    qint32 testo = -1;
    enum Allinea { Predefinito, Sinistra, Centro } allinea = Predefinito;
};

// The regional general viewer's columns: 6 + n + G + G*n.
QList<ColonnaReg> ColonneRegionaleG(const RegoleRegionale& regole, bool vistaGenerale, bool tuttiPunteggi);
// The regional specialty viewer's columns: G + 6.
QList<ColonnaReg> ColonneRegionaleS(const RegoleRegionale& regole);

// A score cell: "  -  " below 0, " 0,0 " for 0, else at least two integer digits ("09,50").
QString TestoPunteggioReg(qint64 millesimi);

struct RigaElencoReg {
    QStringList celle;
    bool separatore = false;
    bool escluso = false;           // left out of the specialty ranking, greyed, no place
    QHash<int, qint32> sfondi;      // column -> background
    QList<int> grassetto;           // bold columns
};

struct ElencoReg {
    QList<RigaElencoReg> righe;
    int lette = 0;                  // rows of the category (all categories), the count label
};

// The general view: one category (its G/V) or all under separators, each category with its
// own G/V from the rules.
ElencoReg ElencoRegionaleGenerale(const QList<RigaRegionale>& righe, const RegoleRegionale& regole,
                                  const QString& categoria, const QString& giovaneVecchio, bool tuttiPunteggi);
// The specialty view of the general viewer: one category by the chosen specialty's total
// (specialita 1..n; 0 by the regional total), the general ranking's first athletes left out
// (listed greyed with mostraEsclusi).
ElencoReg ElencoRegionaleVistaSpecialita(const QList<RigaRegionale>& righe, const RegoleRegionale& regole,
                                         const QString& categoria, const QString& giovaneVecchio, int specialita,
                                         bool mostraEsclusi);
// The regional specialty viewer: one category by specialty k (1..n), one column per competition.
ElencoReg ElencoRegionaleSpecialita(const QList<RigaRegionale>& righe, const RegoleRegionale& regole,
                                    const QString& categoria, const QString& giovaneVecchio, int specialita,
                                    bool mostraEsclusi);

// ---- Prints ----

// The grid rows of one category as printed under its print text.
struct BloccoStampaReg {
    QString testoStampa;
    QList<QStringList> righe;       // data rows (separators left out)
};

// Empties zClassificaReg and writes one row per grid row of the general viewer, in one
// transaction; false (the table as it was, the error in errori) on failure.
bool ScriviStampaRegionale(const QList<BloccoStampaReg>& blocchi, const RegoleRegionale& regole,
                           ErroriPasso& errori);
// The same for the specialty viewer's grid rows under the chosen specialty's caption; only the
// first ten rows of the grid with soloPrimi.
bool ScriviStampaRegionaleSpecialita(const BloccoStampaReg& blocco, const RegoleRegionale& regole,
                                     const QString& specialita, bool soloPrimi, ErroriPasso& errori);

// The general print's template by ProNumGare and ProCodice (exact comparisons).
QString ModelloClassificaReg(int numGare, const QString& proCodice);
inline const QString ModelloClassificaRegSpe = QStringLiteral("ClassifRegSpec.rep");
// "<category>_Regionale", or "ClassificaRegionale_0042" for all categories.
QString NomePdfClassificaReg(const QString& categoria, qint32 gara);
// "<category>_Reg_<specialty code>".
QString NomePdfClassificaRegSpe(const QString& categoria, const QString& codice);

} // namespace brelta
