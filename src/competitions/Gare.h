#pragma once
// The rules of the competitions (table BaseGara) with no widget: the checks of the date
// boxes, the stored date serials, the season years offered, the list query, the save in one
// transaction with a competition code never given twice, the deletion and the choice of the
// active competition.
#include "foundations/Database.h"
#include "foundations/PassiSql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace brelta {

// The serial of 31/12/2099, stored for a missing date.
inline constexpr qint32 DataGaraMancante = 73050;
// The first season year the screens offer.
inline constexpr int PrimoAnnoStagione = 2014;

// The texts of the editor's boxes Txt(1)..Txt(9) (index 0 unused): 3 progressive, 4-6 the
// first day (day, month, year), 7-9 the last day.
using CaselleGara = std::array<QString, 10>;

// A failed field check: the code kept in Esito, the message, the number in the title
// "ERRORE N. " and the box that takes the focus. esito 0: the check passed.
struct ErroreCampo {
    int esito = 0;
    QString messaggio;
    int casella = 0;   // the title's number is the box's number
    bool fallito() const { return esito > 0; }
};
// Shows the failed check: OK, critical icon, title "ERRORE N. " + box number.
void MostraErroreCampo(const ErroreCampo& errore);
// The one box of a failed save: "ERRORE", the error's number and description (PrimoErrore).
// The statements of a save run through the silent runner (EseguiPasso), so nothing else shows it.
void MostraErroreSalvataggio(const ErroriPasso& errori);

// The day serial of three boxes joined day/month/year, 0 when they make no date.
qint32 SerialeCaselle(const QString& giorno, const QString& mese, const QString& anno);
// The serial stored for the three boxes: their date, or 31/12/2099 when they make none.
qint32 SerialeDaSalvare(const QString& giorno, const QString& mese, const QString& anno);

// The check run when the focus leaves box 4..9. A two-digit year below the current year
// minus 1998 is rewritten in caselle as the year plus 2000. A date whose three boxes are
// all empty passes (it is stored as 31/12/2099); the order of the days is checked only when
// both make a date.
ErroreCampo ControllaCampoGara(int casella, CaselleGara& caselle, const QDate& oggi);
// Every date box in order, as the save runs them first; the first failure.
ErroreCampo ControllaDateGara(CaselleGara& caselle, const QDate& oggi);

// The day of a whole-day serial, by arithmetic alone (no time zone is looked up): list cells
// format thousands of them.
QDate GiornoDaSeriale(qint32 seriale);

// The season years offered: the current year down to 2014, newest first.
QList<int> AnniStagione(const QDate& oggi);

// ---- The list ----
// Columns of the list (field positions of BaseGara).
enum ColonnaGara { GarCodice = 0, GarAnno, GarProgramma, GarProgressivo, GarSocieta, GarGG, GarMM, GarAA,
                   GarData1, GarData2, NumeroColonneGara };
const QStringList& CampiBaseGara();

struct FiltroGare {
    qint32 anno = 0;
    int colonnaOrdine = GarData1;
    bool crescente = true;
    QString ricerca;   // one value: a programme code (column 2), a club code (column 4), else a prefix
};
// The list query with the programme and club names joined ("NomeProgramma", "NomeSocieta").
QString QueryElencoGare(const FiltroGare& filtro, ParametriSql& parametri);
// The cells of one listed row; with giorniVisibili the day, month and year columns are
// filled ("00", "00", "0000"), otherwise left empty.
QStringList CelleGara(const Recordset& rs, bool giorniVisibili);
// The list text for Griglia::setClip: cells joined by tabs, rows by CR.
QString TestoElencoGare(Recordset& rs, bool giorniVisibili);

// ---- Save and delete ----
struct DatiGara {
    qint32 anno = 0;
    QString programma;
    QString progressivo;   // as typed
    qint32 societa = 0;
    CaselleGara caselle;   // the date boxes
};

struct EsitoGara {
    bool riuscito = false;
    qint32 codice = 0;
    bool nuova = false;
    QStringList copie;     // programme-and-season copies made after the save
};

// The rows of BaseGara with the key triple and the code of the last of them; -1 when the
// lookup failed (the failure is not "not found").
int ContaGare(qint32 anno, const QString& programma, int progressivo, qint32* codice = nullptr);

// A new competition code: one above the highest code ever given, in BaseGara, in the code
// store and in every table carrying a competition code. -1 when a read failed. Runs inside
// the caller's transaction.
qint32 NuovoCodiceGara();
// Raises the code store to at least the code (inside the caller's transaction).
bool RegistraCodiceGara(qint32 codice, ErroriPasso& errori);

// Stores the competition: its programme must exist (otherwise nothing happens); the date
// boxes are checked first (a failure shows its message and stores nothing); the row is
// changed when the key triple exists, added with a new code otherwise, all in one
// transaction. A database failure shows "ERRORE" with the error and changes nothing. After
// the save the missing programme-and-season copies are made.
EsitoGara SalvaGara(const DatiGara& dati, const QDate& oggi);

// Deletes the competition's row (nothing else); false when nothing was deleted.
bool EliminaGara(qint32 codice);
qint32 TotaleGare();

// ---- The active competition ----
// Makes the competition the active one (GaraAttiva and ParametriProgramma). A competition
// whose host club is missing is chosen with a blank club; one whose programme is missing
// shows "Programma inesistente" and is no choice. Nothing changes without a choice.
bool ScegliGara(qint32 codice);

} // namespace brelta
