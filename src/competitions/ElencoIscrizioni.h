#pragma once
// The registrations of the active competition with no widget: the work table wIscritti
// rebuilt from the athletes and the stored registrations, the list filter as one value that
// yields a bound query, the mark rules, the single and bulk marks and the confirmation.
#include "foundations/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brelta {

// The options of the list; Nessuna is the hidden one (nothing chosen).
enum class OpzioneIscritti { Iscritti = 0, NonIscritti = 1, Tutti = 2, Nessuna = 3, Nuovi = 4 };

// Field positions of wIscritti, which are the list's columns.
enum ColonnaIscritti { IscGara = 0, IscTessera, IscNome, IscNote, IscNatoGG, IscNatoMM, IscNatoAA, IscCategoria,
                       IscSocieta, IscTeam, IscIscritto, NumeroColonneIscritti };
const QStringList& CampiIscritti();

struct FiltroIscrizioni {
    qint32 gara = 0;
    std::optional<qint32> societa;   // club code; none: every club
    QString categoria;               // category code; "" every category
    QString tessera;                 // cards beginning with it
    QString nome;                    // names beginning with it ("*" any characters)
    QString squadra;                 // the Squadra box: listed only when not blank
    OpzioneIscritti opzione = OpzioneIscritti::Nessuna;
    int colonnaOrdine = IscNome;
    bool crescente = true;

    // Nothing chosen: the list is hidden instead of listing every athlete.
    bool vuoto() const;
    // " AND (...)" for the club, category, card and name in use, values appended to parametri.
    QString condizioni(ParametriSql& parametri) const;
};

// The list query, the category and club names joined ("NomeCategoria", "NomeSocieta"),
// ordered by the chosen field then by the card.
QString QueryElencoIscritti(const FiltroIscrizioni& filtro, ParametriSql& parametri);
QStringList CelleIscritto(const Recordset& rs);
// The list text for Griglia::setClip; the rows marked "X" (0-based) go to marcate.
QString TestoElencoIscritti(Recordset& rs, QList<int>* marcate = nullptr);

// Empties wIscritti and fills it with the athletes of the programme and season, each marked
// "X" with its stored letter when registered for the competition. The table is the shared
// connection's own (a temporary table shadowing the database's): the marks belong to this
// program and no other can change them. False (errors shown) when the tables cannot be read.
bool CostruisciIscritti(qint32 gara, const QString& suffisso);
// Rows of the competition in wIscritti; -1 on failure.
int ContaIscritti(qint32 gara);

// What a mark needs before it may run.
enum class EsitoMarca { Ammessa, SquadraMancante, TroppiAtleti };
// Registering one athlete of a team programme needs a letter; unregistering needs nothing.
// A single mark is never compared with the team maximum.
EsitoMarca VerificaMarca(bool registra, quint8 squadraSiNo, const QString& lettera);
// "&Tutti": in a team programme at most ProSquadraMax listed athletes, then a letter.
EsitoMarca VerificaMarcaTutti(int righeElenco, quint8 squadraSiNo, quint8 squadraMax, const QString& lettera);
// The message of a refusal ("" for Ammessa).
QString MessaggioMarca(EsitoMarca esito);
// The question of "&Tutti" and of "&Nessuno".
QString DomandaMarcaTutti(quint8 squadraSiNo, const QString& lettera);
QString DomandaNessuno();

// Marks ("X") or unmarks ("") one athlete with the letter (trimmed).
bool MarcaIscritto(qint32 gara, const QString& tessera, bool registra, const QString& lettera);
// Marks or unmarks every athlete of the filter's club, category, card and name (the option is
// not applied); unmarking leaves the letters.
bool MarcaTutti(const FiltroIscrizioni& filtro, bool registra, const QString& lettera);

// Replaces the competition's stored registrations with the marked athletes in one
// transaction and rebuilds the score work table after the commit. A failure shows the error
// and leaves the stored registrations and the work table as they were. Refused with a message,
// storing nothing, when the working rows are no longer those CostruisciIscritti built (the
// database was opened again meanwhile).
bool ConfermaIscrizioni(qint32 gara, const QString& suffisso);

// The marks of the competition's working rows kept before a change, and put back when the
// change cannot be shown; the message of such a change.
bool FotografaMarche(qint32 gara);
bool RipristinaMarche(qint32 gara);
QString TestoMarcaNonSalvata();

// The clubs with rows in the score work table (of the category name, when given), by name.
struct VoceCodice {
    QString descrizione;
    QString codice;
};
QList<VoceCodice> SocietaInGara(const QString& nomeCategoria);

} // namespace brelta
