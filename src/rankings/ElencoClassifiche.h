#pragma once
// What the ranking viewers show and print, without a widget: the button strips of the
// competition, the general ranking as grid rows (places from the ranking order, separator
// rows, marks, score texts), the competition results query, the print tables of the general
// ranking and of its team detail, and the templates and document names of the prints.
// Every value reaches SQL bound; each print table is filled in one transaction.
#include "competitions/FiltriTesto.h"
#include "foundations/Database.h"
#include "rankings/Classifiche.h"
#include "rankings/OrdineClassifica.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace brelta {

struct ErroriPasso;

// ---- Button strips ----

// A category or specialty button of a viewer's strip.
struct PulsanteStriscia {
    QString descrizione;            // caption: CatDescrizione, SpeDescrizione
    QString codice;                 // CatCodice, SpeCodice
    qint32 colore = 0;              // CatColore, SpeColore (0x00BBGGRR)
    QString giovaneVecchio = QStringLiteral("G");  // CatGiovaneVecchio, "G" when blank
    QString testoStampa;            // trimmed CatDescrUff, "" when blank
    // The category as the prints name it: the official description, else the caption.
    QString perStampa() const { return testoStampa.isEmpty() ? descrizione : testoStampa; }
};

// The categories with score rows of the competition, in code order.
QList<PulsanteStriscia> CategorieGara(qint32 gara, const QString& suffisso);
// The specialties with score rows of the competition, in code order.
QList<PulsanteStriscia> SpecialitaGara(qint32 gara, const QString& suffisso);

// Each category's tie-break for a listing of all categories: the buttons' own values, then
// the categories table for a category with no button ("G" when blank).
GiovaneVecchioCategorie LeggiGiovaneVecchioCategorie(const QList<PulsanteStriscia>& categorie);

// The captions of a strip, for IndicePerNome (competitions/FiltriTesto.h), the one rule by which
// the score screens find their buttons too.
QStringList Didascalie(const QList<PulsanteStriscia>& pulsanti);

// ---- General ranking ----

// The specialty columns of a general ranking and the rules of its marks.
struct RegoleElencoGen {
    QStringList specialita;         // column codes, ascending (at most nine)
    bool squadre = false;           // ProSquadraSiNo
    qint32 tipoGara = 0;            // ProTipoGara
    int proGenNumProve = 0;
    int speAtlEscl = 0;             // ProSpeAtlEscl
    std::function<bool(const QString& speCod)> obbligatoria;   // START programmes
    GiovaneVecchioCategorie giovaneVecchioCategorie;           // for all categories listed
};

// A ranking row as read, with the code of each of its score fields.
struct RigaLetta {
    RigaClassificaGen riga;
    std::array<QString, MaxSpecialitaGara> codici{};
};

// The rows of the competition in ClassificaGen (ClassificaGenTeam for teams), build order.
QList<RigaLetta> LeggiClassificaGen(qint32 gara, bool squadre, ErroriPasso& errori);

// One grid row of the general ranking: n + 7 cells (place, card, club, name, birth, total,
// the n scores, the category).
struct RigaElencoGen {
    QStringList celle;
    bool separatore = false;
    bool primi = false;             // one of the category's first ProSpeAtlEscl athletes
    QList<int> scartate;            // grid columns of the scores the total left out
};

struct ElencoGen {
    QList<RigaElencoGen> righe;
    int atleti = 0;                 // rows without the separators
};

// The grid column count of a ranking with n specialty columns.
inline int ColonneElencoGen(int n) { return n + 7; }
// Score text of a specialty cell: "  -  " for none, "0,00" for a confirmed zero, else "0,00".
QString TestoPunteggioClassifica(qint64 millesimi);
// The rows of one category (categoria with its G/V) or of all (categoria "", each category
// with its own G/V from the rules), ordered and numbered by OrdinaClassifica; separator rows
// only when all categories show.
ElencoGen ElencoClassificaGen(const QList<RigaLetta>& righe, const RegoleElencoGen& regole, const QString& categoria,
                              const QString& giovaneVecchio);

// ---- Prints of the general ranking ----

// The grid rows of one category as printed, under the category's print text.
struct BloccoStampa {
    QString categoria;              // the category's description (the score rows' WpnCategoria)
    QString testoStampa;
    QList<QStringList> righe;       // grid cells; separator rows are left out
};

// Empties zClassificaGen and writes one row per grid row, in one transaction. False (the table
// as it was, the error in errori) on failure.
bool ScriviStampaClassificaGen(const QList<BloccoStampa>& blocchi, bool squadre, int n, ErroriPasso& errori);

// The member's score text of the team detail.
QString TestoPunteggioMembro(qint64 millesimi, const QString& assente);

// Empties zClassifGenTeam and writes one row per team member of the printed teams: the team's
// values from its grid row, the member's score rows from the score table matched on the
// category's description, club and team letter; each member's scores in code order, the
// team's total of that specialty found by code. One transaction.
bool ScriviStampaSquadre(const QList<BloccoStampa>& blocchi, const QStringList& specialita, qint32 gara,
                         const QString& suffisso, ErroriPasso& errori);

// "ClassifGenTeam.rep" for teams; the programme's own "ClassifGen<ProCodice>.rep" when
// esisteProprio says it is there, else "ClassifGenSing.rep".
QString ModelloClassificaGen(bool squadre, const QString& proCodice,
                             const std::function<bool(const QString& modello)>& esisteProprio);
inline const QString ModelloSquadreDettaglio = QStringLiteral("ClassifGenCUPTeam.rep");
// Document names: one category (blanks kept), all categories, the team detail (blanks "_").
QString NomePdfClassificaGen(const QString& categoria, int progressivo, qint32 gara);
QString NomePdfSquadreDettaglio(const QString& categoria, int progressivo);

// ---- Competition results ----

// The fields of the score table in column order.
const QStringList& CampiRisultati();

struct FiltroRisultati {
    qint32 gara = 0;
    QString suffisso;
    QString categoria;              // "" none
    QString specialita;             // "" none
    QString societa;                // "" or " " none
    int colonna = 0;                // the header sort's field position, 0 the default order
    int pulsante = 0;               // 1 left (ascending), else descending
    QString giovaneVecchio;         // of the chosen category: "G" the younger first
};

// The listing query with its bound values; "" when the suffix is not valid. Rows equal on
// every key fall back to card and specialty code.
QString QueryRisultati(const FiltroRisultati& filtro, ParametriSql& parametri);
// The clubs of the competition, sorted; the total rows of the competition.
QStringList SocietaRisultati(qint32 gara, const QString& suffisso);
int TotaleRisultati(qint32 gara, const QString& suffisso);

} // namespace brelta
