#pragma once
// The shared records of the run (the active competition, the programme loaded last, the
// athlete, club and category looked up last, the members of a category group, the working
// colour) and the small master-data lookups and list fillers that the screens share.
//
// The process-wide instances live in Proc() (Globali.h): Proc().GaraAttiva,
// Proc().ParametriProgramma, Proc().AtletaCorrente, Proc().SocietaCorrente,
// Proc().CategoriaCorrente, Proc().CategorieGruppo, Proc().ColoreCorrente.
//
// Every lookup runs on the shared connection with bound parameters and reads its rows whole:
// no cursor outlives it, and it sees the caller's own transaction. A lookup that fails
// (database not open, table of the programme and season not created yet) counts as one that
// found nothing: no box is shown, the record stays cleared, texts come back "", counts and
// penalties 0.
//
// Entry i (1-based) of the lists of categories, specialties and group members is index
// i - 1 of the arrays below.
#include "foundations/Valori.h"

#include <QString>
#include <QStringList>
#include <array>

class QComboBox;

namespace brelta {

inline constexpr int MaxCategorieProgramma = 20;
inline constexpr int MaxSpecialitaProgramma = 12;
inline constexpr int MaxCategorieGruppo = 10;

// Colours are 32-bit values with red in the low byte (0x00BBGGRR).
inline constexpr qint32 ColoreBianco = 0xFFFFFF;
inline constexpr qint32 ColoreNero = 0;

// Kinds of competition of a programme (ProTipoGara).
inline constexpr qint32 TipoGaraGenerica = 0;
inline constexpr qint32 TipoGaraAcrobat = 1;  // one score row per team entry, element panel
inline constexpr qint32 TipoGaraStart = 2;    // compulsory specialties plus the best optional one
inline constexpr qint32 TipoGaraBaby = 3;     // the general ranking lists the lowest total first

// The active competition. Filled by the main window's loader and by the competition chooser.
struct RecordGaraAttiva {
    qint32 BasCodice = 0;       // 0: no active competition
    qint32 BasAnno = 0;         // season year, four digits
    QString ProDescrizione;     // name of its programme
    quint8 BasProgressivo = 0;  // number of the competition within programme and season
    quint8 ProNumGare = 0;      // number of competitions of the programme
    QString SocDescrizione;     // host club
    qint32 BasData1 = 0;        // first day (day serial)
    qint32 BasData2 = 0;        // last day (day serial)
    quint8 ProEslcusiva = 0;    // 1 when the programme is exclusive
    QString BasProgramma;       // code of its programme
};

// The programme loaded last (normally the active competition's), with its categories
// (ordered by level and code) and specialties.
// Every number is held at the width of its INTEGER column: a programme's highest score of
// 300 (its box takes three digits) is 300 here, never cut to a byte.
struct RecordParametriProgramma {
    QString ProCodice;
    QString ProDescrizione;
    qint32 ProGenNumProve = 0;
    qint32 ProSpeAtlEscl = 0;
    qint32 ProNumGare = 0;
    qint32 ProLivGenNumProve = 0;
    qint32 ProLivSpeNumProve = 0;
    qint32 ProLivSpeAtlEscl = 0;
    qint32 ProSquadraMin = 0;
    qint32 ProSquadraMax = 0;
    qint32 ProPunteggioMin = 0;
    qint32 ProPunteggioMax = 0;
    qint32 ProLivello = 0;
    qint32 ProTipoGara = 0;     // TipoGaraGenerica ... TipoGaraBaby
    qint32 ProSoloClGen = 0;
    qint32 ProSquadraSiNo = 0;
    qint32 ProEslcusiva = 0;

    quint8 NumCategorie = 0;
    std::array<QString, MaxCategorieProgramma> Categoria{};
    std::array<qint32, MaxCategorieProgramma> AnniMin{};
    std::array<qint32, MaxCategorieProgramma> AnniMax{};

    quint8 NumSpecialita = 0;
    std::array<QString, MaxSpecialitaProgramma> Specialita{};
    std::array<qint32, MaxSpecialitaProgramma> Obbligatoria{};  // 1 = mandatory
};

// The athlete looked up last in the athletes table of the programme and season.
struct RecordAtleta {
    QString AtlCodice;          // card number
    QString AtlDescrizione;     // full name
    QString AtlNome;
    QString AtlCategoria;       // category code
    qint32 AtlSocieta = 0;      // club code
    qint32 AtlData = 0;         // birth date (day serial)
};

// The club looked up last.
struct RecordSocieta {
    qint32 SocCodice = 0;
    QString SocDescrizione;
    QString SocIndirizzo;
    QString SocCap;
    QString SocLocalita;
    QString SocProvincia;
    QString SocRiferimento;
    QString SocEmail1;
    QString SocEmail2;
    QString SocEmail3;
    QString SocSigla;
};

// The category looked up last.
struct RecordCategoria {
    QString CatCodice;
    QString CatDescrizione;
    quint8 CatLivello = 0;
    QString CatGiovaneVecchio;  // "G" younger first, "V" older first
    qint32 CatColore = 0;
    quint8 CatNoParallele = 0;
    QString CatNoProgr1;
    QString CatNoProgr2;
    QString CatNoProgr3;
    QString CatNoProgr4;
};

// The member categories of the group looked up last.
using RecordCategorieGruppo = std::array<QString, MaxCategorieGruppo>;

// ---- Loaders ----

// Clears Proc().ParametriProgramma and fills it from the programme, at most 20 categories
// (by level, then code) and at most 12 specialties (in stored order). True when found.
bool CaricaParametriProgramma(const QString& codiceProgramma);
// Clears Proc().AtletaCorrente and fills it from the athletes table of the programme and
// season; the athlete's full name, "" when not found.
QString CaricaAtletaCorrente(const QString& tessera);
// Clears Proc().SocietaCorrente and fills it; true when found (SocCodice > 0).
bool CaricaSocietaCorrente(qint32 codiceSocieta);
// Clears Proc().CategoriaCorrente, sets Proc().ColoreCorrente to white and fills both;
// true when found (CatCodice is then the code passed).
bool CaricaCategoriaCorrente(const QString& codiceCategoria);
// Clears Proc().CategorieGruppo and fills it with the group's members in code order (at
// most 10); the number of members kept.
qint16 CaricaGruppoCategorie(const QString& codiceGruppo);

// ---- Lookups ----

// The specialty's name, "" when not found. Proc().ColoreCorrente becomes white, then the
// specialty's colour when found (a null colour is black).
QString DescrizioneSpecialita(const QString& codiceSpecialita);
// The description of a code in a master table (Categoria, Giudice, Livello, Programma,
// Societa, Specialita; the fields are the table's first three letters + "Descrizione" and
// + "Codice"); "" when not found, when null, or for any other table.
QString DescrizioneDaCodice(const QString& codice, const QString& tabella);
// The club's name; "" when not found or when the text is not a whole number.
QString DescrizioneSocieta(const QString& codiceSocieta);
QString DescrizioneSocieta(qint32 codiceSocieta);
// The code of the group the category belongs to (the first by stored order), "" for none.
QString GruppoCategoria(const QString& codiceCategoria);
// The penalty of a team in a category and specialty of a competition, in whole thousandths
// (exact, as every score); 0 when none or when the penalties table of the programme and
// season is missing.
qint64 PenalitaSquadra(qint32 gara, const QString& societa, const QString& categoria,
                       const QString& specialita, const QString& team);
// Whether the specialty is mandatory in Proc().ParametriProgramma; false when it is not
// one of the programme's specialties (exact comparison).
bool SpecialitaObbligatoria(const QString& codiceSpecialita);
// ProCodice of the programme loaded last, "_", and the last two characters of the active
// competition's season year ("GAF_17"; "_0" when nothing is loaded).
QString SuffissoProgrammaStagione();

// The programmes, ordered by code, optionally filtered on their level. The condition is a
// comparison operator (=, <>, <, <=, >, >=) and a whole number, blanks allowed around
// them ("> 0 "); a blank condition lists every programme. A condition of any other form is
// refused: the result is 0 and no query runs. codici and descrizioni receive one entry per
// programme; when none is found they are left as they were and the result is 0.
int ElencaProgrammi(QStringList& codici, QStringList& descrizioni, const QString& condizioneLivello);

// ---- Pairs of lists: descriptions shown, codes parallel ----

// The data of a pair: descrizioni[i] is shown and its code is codici[i]; with the blank
// flag both start with an empty entry.
struct ElencoCodici {
    QStringList descrizioni;
    QStringList codici;
};

// Whether the name is one of the master tables that the list fillers and DescrizioneDaCodice
// serve (case aside); when it is, the table's own spelling goes to canonica.
bool TabellaAnagraficaValida(const QString& tabella, QString* canonica = nullptr);

// Every row of a master table ordered by its description. An unknown table or a failed
// query gives no rows (only the blank entries).
ElencoCodici ElencoTabella(const QString& tabella, bool voceVuota);
// The categories of a programme ordered by level and code; all categories ordered by
// description when the trimmed programme code is empty.
ElencoCodici ElencoCategorie(const QString& codiceProgramma, bool voceVuota);

// The same into two combo boxes: the descriptions into the first (each item's data is its
// position, which is the position of its code in the second), the codes into the second.
void CaricaComboTabella(QComboBox* descrizioni, QComboBox* codici, const QString& tabella, bool voceVuota);
void CaricaComboCategorie(QComboBox* descrizioni, QComboBox* codici, const QString& codiceProgramma,
                          bool voceVuota);
void RiempiCombo(QComboBox* descrizioni, QComboBox* codici, const ElencoCodici& elenco);

// The code paired with the chosen description: posizioneCodice is the item data of the
// selected description, -1 when none is selected. Nothing selected gives "" (0 with the
// number flag); with the number flag the code goes through NumeroDa, so a numeric code
// comes back as it is and any other gives 0.
ValoreCampo CodiceSelezionato(const QStringList& codici, int posizioneCodice, bool comeNumero);
ValoreCampo CodiceSelezionato(const QComboBox* descrizioni, const QComboBox* codici, bool comeNumero);

// The position of the first entry equal to the text (case-sensitive), -1 when none.
int IndiceInCombo(const QString& testo, const QStringList& voci);
int IndiceInCombo(const QString& testo, const QComboBox* combo);

} // namespace brelta
