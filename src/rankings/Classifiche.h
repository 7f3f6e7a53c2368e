#pragma once
// The ranking engine: score rows and the programme's rules in, ranking rows out, no SQL.
// Scores are whole thousandths; -0,010 (SenzaPunteggio) marks a specialty without a score.
//
// One function per build:
//   ElencaSpecialitaGara      the specialties of the competition, or the refusal to build
//   GeneraClassificaGen       ClassificaGen, one row per athlete (per acrobatic team entry)
//   GeneraClassificaGenTeam   ClassificaGenTeam, one row per team of the competition
//   GeneraClassificaSpeTeam   ClassificaSpe, one row per team and specialty
//   GeneraClassificaReg       ClassificaReg of a programme without teams, over the season
//   GeneraClassificaRegTeam   ClassificaReg of a team programme, from the team rows
// A build gives its rows in the build's order (card; category, club and team letter), which
// the viewers keep for rows equal on every key.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <variant>

namespace brelta {

inline constexpr qint64 SenzaPunteggio = -10;   // -0,01
inline constexpr int MaxSpecialitaGara = 9;     // specialty columns of the ranking tables
inline constexpr int MaxGareCircuito = 4;       // competitions of a season in ClassificaReg
inline constexpr int MaxCoppieSquadra = 9;      // member pairs of ClassificaSpe

// One row of the programme-and-season score table.
struct RigaPunti {
    qint32 gara = 0;
    QString categoria;      // WpnCategoria
    QString specialita;     // WpnSpecialita, the description
    QString nominativo;
    qint64 millesimi = 0;
    QString assente;        // " " normal, "X" absent, "0" confirmed zero
    double data = 0;        // birth date, day serial
    QString tessera;
    QString societa;
    QString catCod;
    QString speCod;
    QString team;
    int progressivo = 0;    // BasProgressivo of its competition (season builds)
};

// The value a ranking shows for a score: SenzaPunteggio for an absence and for a 0 that is
// not a confirmed zero, else the score.
qint64 PunteggioClassifica(qint64 millesimi, const QString& assente);
// "#0.00": to hundredths, halves away from zero.
qint64 ArrotondaCentesimi(qint64 millesimi);

// A build refused: the reason, shown to the user unless the refusal is a quiet one (too few
// specialties scored yet: the next launch tries again).
struct Rifiuto {
    QString motivo;
    bool silenzioso = false;
};

// The specialties with score rows of the competition, in code order (codes as the query
// gives them, already in order). Refused: none, or fewer than ProGenNumProve (quietly), or
// more than nine.
std::variant<QStringList, Rifiuto> ElencaSpecialitaGara(const QStringList& codici, int proGenNumProve);

// ---- General rankings ----

// A row of ClassificaGen or ClassificaGenTeam.
struct RigaClassificaGen {
    qint32 gara = 0;
    QString catCod;
    QString categoria;
    QString tessera;        // card; team letter for teams; entry key for acrobatic entries
    QString nominativo;
    double data = 0;
    double giorni3 = 0;     // individual: the birth date; team: mean of the first three members
    double giorni4 = 0;     // individual: 0; team: mean of the first four members
    QString societa;
    qint64 punteggio = 0;   // the total, to hundredths (a team's less its penalties)
    // ClgSpePunt k for the k-th specialty of the build (only the first n hold values).
    std::array<qint64, MaxSpecialitaGara> spePunt{};
};

struct RegoleGenerale {
    QStringList specialita;         // the build's specialties (ClgSpeCod k)
    int proGenNumProve = 0;
    qint32 tipoGara = 0;            // ProTipoGara
    // START programmes: whether a specialty is mandatory.
    std::function<bool(const QString& speCod)> obbligatoria;
};

// One row per card, the competition's rows given in any order. Each specialty is matched by
// code (a missing row shows -0,01 and counts 0); the total leaves out the n - ProGenNumProve
// lowest scores, or in START programmes adds the mandatory scores and the best optional one.
QList<RigaClassificaGen> GeneraClassificaGen(const QList<RigaPunti>& righe, const RegoleGenerale& regole);

// What the team builds look up: the registered members' birth dates and the penalties.
struct DatiSquadre {
    // Birth dates of the members registered in the team (team letter, category code, club
    // name), in any order.
    std::function<QList<double>(const QString& team, const QString& catCod, const QString& societa)> membri;
    // CatGiovaneVecchio of a category: "G" when unknown.
    std::function<QString(const QString& catCod)> giovaneVecchio;
    // The penalty of a team in a specialty, 0 when none.
    std::function<qint64(const QString& team, const QString& catCod, const QString& societa, const QString& speCod)>
        penalita;
};

// The two age values of a team: the members in the category's age order (the youngest first
// in a "G" category, else the oldest), the mean of the first three and of the first four.
// No member gives 0 and 0.
std::pair<double, double> EtaSquadra(QList<double> date, const QString& giovaneVecchio);

// One row per team (letter, category, club). In each specialty the team counts its best
// ProGenNumProve member scores; the total adds the specialty totals less the
// n - ProGenNumProve lowest, is rounded to hundredths, and loses the team's penalties.
QList<RigaClassificaGen> GeneraClassificaGenTeam(const QList<RigaPunti>& righe, const RegoleGenerale& regole,
                                                 const DatiSquadre& squadre);

// ---- Team specialty table ----

struct RigaClassificaSpe {
    qint32 gara = 0;
    QString catCod;
    QString categoria;
    QString tessera;        // team letter
    QString nominativo;     // specialty description
    QString societa;
    qint64 punteggio = 0;   // best ProGenNumProve member scores, to hundredths
    int coppie = 0;         // pairs written: min(ProSquadraMax, 9)
    std::array<QString, MaxCoppieSquadra> tessere{};      // members best first; "" none
    std::array<qint64, MaxCoppieSquadra> punti{};         // SenzaPunteggio for none
};

QList<RigaClassificaSpe> GeneraClassificaSpeTeam(const QList<RigaPunti>& righe, int proGenNumProve,
                                                 int proSquadraMax);

// ---- Season rankings ----

struct RigaClassificaReg {
    QString catCod;
    QString categoria;
    QString tessera;
    QString nominativo;
    double data = 0;
    QString societa;
    std::array<qint64, MaxGareCircuito> punteggio{};                        // ClrPunteggio_p
    std::array<std::array<qint64, MaxGareCircuito>, MaxSpecialitaGara> spePunt{};  // [i][p]
    std::optional<std::array<qint64, MaxSpecialitaGara>> totSpe;           // none in team programmes
    qint64 totale = 0;
};

struct RegoleStagione {
    QStringList specialita;         // the active competition's specialties
    int proGenNumProve = 0;
    int proNumGare = 0;
    int proLivGenNumProve = 0;
    int proLivSpeNumProve = 0;
};

// A competition of the programme and season: code and progressive number.
struct GaraStagione {
    qint32 codice = 0;
    int progressivo = 0;
    bool conPunteggi = false;       // it has score rows
    double data1 = 0;               // BasData1, naming it in a refusal
};

// Refused with a message: ProNumGare outside 1..4, ProLivGenNumProve or ProLivSpeNumProve
// above it, two competitions sharing a progressive number, a competition with score rows whose
// number lies outside 1..ProNumGare (its scores would drop out of the season unseen).
std::optional<Rifiuto> RifiutoStagione(const RegoleStagione& regole, const QList<GaraStagione>& gare);

// Leaves out the k lowest values (SenzaPunteggio the lowest) and adds the rest that are 0 or
// more; SenzaPunteggio when none is left.
qint64 SommaMigliori(const QList<qint64>& valori, int scarti);

// One row per category and card over the season's rows (progressivo set on each). A
// competition numbered outside 1..ProNumGare takes no part.
QList<RigaClassificaReg> GeneraClassificaReg(const QList<RigaPunti>& righe, const RegoleStagione& regole);

// A stored team row of a season competition, with the competition's progressive number and
// the codes of its specialty columns.
struct RigaSquadraStagione {
    RigaClassificaGen riga;
    int progressivo = 0;
    QStringList specialita;
};

// One row per category, club and team letter.
QList<RigaClassificaReg> GeneraClassificaRegTeam(const QList<RigaSquadraStagione>& righe, const RegoleStagione& regole);

} // namespace brelta
