#pragma once
// The rules of the athletes of a programme and season (table "Atleta_" + suffix) with no
// widget: the card characters, the checks of the boxes with the birth-year expansion, the
// list query, the store in one transaction with the identity changes, the deletion.
#include "competitions/Gare.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace brelta {

// Editor modes.
enum ModoAtleti { AtletiElenco = 0, AtletiVariazione = 1, AtletiInserimento = 2, AtletiCambioTessera = 3 };

// The fields of the athletes table in order; list column i shows field i.
const QStringList& CampiAtleta();
inline constexpr int LunghezzaTessera = 7;

// A character typed into the card box (after the upper-case filter): digits and A-Z only;
// the control codes 8, 13, 16, 17 and 27 pass too.
bool CarattereTesseraAmmesso(QChar c);
// A card that may be stored: 1 to 7 digits or ASCII letters (generated cards carry a
// lower-case prefix).
bool TesseraBenFormata(const QString& tessera);
QString MessaggioCarattereTessera();
void MostraMessaggioCarattereTessera();

// The name of the athlete holding the card: a null text when none does; nullopt when the
// lookup failed (the error is shown).
std::optional<QString> NomeTitolareTessera(const QString& tabellaAtleti, const QString& tessera);

// The boxes Txt(1)..Txt(6) (index 0 unused): card, name, note, day, month, year of birth.
using CaselleAtleta = std::array<QString, 7>;

// The check run when the focus leaves a box: 1 card, 2 name, 4 day, 5 month, 6 year; the
// title number of 5 and 6 is 4. In the change and insert modes a given year is expanded
// (two digits up to the current year's become 20yy, others below 100 19yy); an empty birth
// date stays empty.
ErroreCampo ControllaCampoAtleta(int casella, CaselleAtleta& caselle, int modo, const QDate& oggi);
// A birth year as typed: two digits up to the current year's become 20yy, others below 100
// 19yy; four digits stay.
int AnnoNascitaEspanso(int anno, const QDate& oggi);
// The checks "&CONFERMA" runs first: name, day, month, year; the first failure.
ErroreCampo ControllaAtleta(CaselleAtleta& caselle, const QDate& oggi);
// The day serial of the three birth boxes, 0 when empty or no date.
qint32 SerialeNascita(const CaselleAtleta& caselle);

// The filters of the list; one value each, all used at once.
struct FiltroAtleti {
    QString nome, note, giorno, mese, anno;
    QString categoria;              // code; empty: no filter
    std::optional<qint32> societa;  // code; none: no filter
    int colonnaOrdine = 1;
    bool crescente = true;
};
// The list query with the category and club names joined ("NomeCategoria", "NomeSocieta").
QString QueryElencoAtleti(const QString& tabellaAtleti, const FiltroAtleti& filtro, ParametriSql& parametri);
QStringList CelleAtleta(const Recordset& rs);
QString TestoElencoAtleti(Recordset& rs);
// Rows of the table; -1 when it cannot be read.
int TotaleAtleti(const QString& tabellaAtleti);

struct DatiAtleta {
    CaselleAtleta caselle;
    QString categoria;
    qint32 societa = 0;
};

// Stores the athlete in one transaction: checks first; a stored card in change mode carries
// a changed name and birth date into the other tables, then the row is rewritten; a card not
// stored is added, while in insert mode a card stored meanwhile is refused ("TESSERA già
// abbinata all'Atleta"). Failures show their message and change nothing.
bool SalvaAtleta(const QString& suffisso, DatiAtleta dati, int modo, const QDate& oggi);
// Deletes the athlete's row (nothing else); false when nothing was deleted.
bool EliminaAtleta(const QString& tabellaAtleti, const QString& tessera);

// One podium place of an athlete: season year, category and specialty codes with their colours.
struct PodioAtleta {
    qint32 anno = 0;
    QString categoria, specialita;
    qint32 coloreCategoria = 0, coloreSpecialita = 0;
};
// The athlete's podium places whose competition, category and specialty still exist, in the
// order of the history table; empty also when the query failed.
QList<PodioAtleta> PodiAtleta(const QString& tessera);

// The competition header of the athletes editor: code, programme, "(progressive.number)",
// first and last day.
QString IntestazioneGaraAtleti(const RecordGaraAttiva& g);

} // namespace brelta
