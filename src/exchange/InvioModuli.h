#pragma once
// The dispatch of the registration workbooks to the clubs of the active competition: the
// dispatch table of its programme and season (one row a competition and club), the clubs
// still missing from it, the list by club and view with its colours, the send marks, and
// the generation run over the marked rows. No widget: the screen ModulIscrExp shows it.
#include "exchange/GenerazioneModulo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace brelta {

// The views of the list.
enum class VistaModuli { DaGenerare = 0, Generati = 1, DaInviare = 2, Tutti = 3 };

// The list's columns; column k shows field k + 1 of the table.
enum ColonnaModuli {
    ModColCodice = 0,    // "COD." ModSocieta, four digits
    ModColSocieta = 1,   // "SOCIETA'" the club's current name
    ModColInvia = 2,     // "X" ModInvia
    ModColInviato = 3,   // "INVIATO" ModDataInvio
    ModColMail = 4,      // "MAIL" ModEmail
    ModColRicevuto = 6,  // "RICEVUTO" ModDataRicez
};

// Colours of the list (&H00BBGGRR).
inline constexpr qint32 ColoreModGenerato = 0xC0FFFF;
inline constexpr qint32 ColoreModMailSi = 0xD0FFD0;
inline constexpr qint32 ColoreModMailNo = 0xD0D0FF;
inline constexpr qint32 ColoreModMailErr = 0xFFD0D0;
inline constexpr qint32 ColoreModMarcato = 0xD0D0FF;
inline constexpr qint32 ColoreModRicevuto = 0xFFD0D0;

// A block of cells of one row and its background, applied in the order given.
struct ColoreCelle {
    int colonnaDa;
    int colonnaA;
    qint32 colore;
};

// One row of the list.
struct RigaModulo {
    qint32 societa = 0;
    QString nome;          // the club's current name ("" when it is no longer in Societa)
    QString invia;         // ModInvia
    double dataInvio = 0;  // ModDataInvio, 0 never
    QString email;         // ModEmail
    double dataRicez = 0;  // ModDataRicez, 0 never

    // The texts of the grid's columns 0 .. colonne - 1.
    QStringList celle(int colonne) const;
    QList<ColoreCelle> colori() const;
    bool marcata() const { return invia == QStringLiteral("X"); }
};

struct FiltroModuli {
    std::optional<qint32> societa;     // one club, or all
    VistaModuli vista = VistaModuli::Tutti;
    int colonnaOrdine = ModColCodice;  // the column whose field orders the list
    bool decrescente = false;
};

// The fields of the dispatch table, in its order: list column k shows field k + 1.
const QStringList& CampiModuli();

// The text of a date stamp in the list: "dd/mm/yy hh:nn", "" for 0.
QString TestoDataModulo(double seriale);

// A row of the list as the generation reads it: the "COD.", "SOCIETA'" and "X" cells.
struct RigaGenerazione {
    QString codice;
    QString nome;
    QString invia;
};

class InvioModuli {
public:
    // Resolves the dispatch table of the programme and season loaded last and opens it on
    // the shared recordset for its field names; false (the error shown) when the database
    // is closed or the table cannot be opened.
    bool apri();
    bool aperta() const { return aperta_; }
    const QString& tabella() const { return tabella_; }
    const QStringList& campi() const { return campi_; }
    // Rows of the whole table (every competition of the programme and season).
    int contaRighe() const;

    // A row for every club of Societa that the active competition does not have yet. Nothing
    // without an active competition.
    bool InserisciSocietaMancanti() const;
    // The active competition's rows by the filter; none without an active competition.
    QList<RigaModulo> CaricaElencoModuli(const FiltroModuli& filtro) const;
    // The club's send mark: "X" when marcata, else "".
    bool CambiaInvio(qint32 societa, bool marcata) const;
    // The send mark of every club of the active competition.
    bool MarcaTutte(bool marcata) const;
    // The outcome of one generation, at that time: mark cleared, the import state cleared.
    bool RegistraEsito(qint32 societa, const QString& esito, double quando) const;

    // Generates, mails and files the workbook of every marked row, in the order given, and
    // records each outcome at once. base carries the template, folders and header; the
    // club's fields are filled per row. The number of rows processed: none, with the reason
    // shown, when the library the workbooks are written with cannot be loaded.
    int Genera(const QList<RigaGenerazione>& righe, const RichiestaModulo& base, const InvioMail& invia) const;

private:
    bool aperta_ = false;
    QString tabella_;
    QStringList campi_;
};

} // namespace brelta
