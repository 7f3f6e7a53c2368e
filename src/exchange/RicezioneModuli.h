#pragma once
// The returned registration workbooks of the active competition, with no widget: the
// competition's rows of the dispatch table (the clubs still missing added), each club's
// returned workbook looked up on disk, the list by club and view with its colours, the
// receive marks, the copy of a workbook the operator picks, and the import run over the
// marked clubs. The screen ModulIscrImp shows it.
//
// The folders are read through a folder view (the names of the files in a folder), once per
// listing: a file's name is matched without regard to letter case, as the platform the
// clubs fill their workbooks on does, and no name can lead outside the folders looked in.
#include "exchange/ControlliAtleta.h"
#include "exchange/InvioModuli.h"
#include "exchange/RegoleRighe.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace brelta {

// The views of the list.
enum class VistaRicevuti { Ricevuti = 0, NonRicevuti = 1, DaIscrivere = 2, Tutti = 3 };

// The list's columns; column k shows field k + 1 of the table (2 and 4 stay empty).
enum ColonnaRicevuti {
    RicColCodice = 0,     // "COD." ModSocieta, four digits
    RicColSocieta = 1,    // "SOCIETA'" ModSocDescr
    RicColInviato = 3,    // "INVIATO" ModDataInvio
    RicColRicevi = 5,     // "X" ModRicevi
    RicColRicevuto = 6,   // "RICEVUTO" ModDataRicez
    RicColNuovi = 7,      // "NEW" ModAtlNew
    RicColNoti = 8,       // "OLD" ModAtlOld
    RicColErrati = 9,     // "ERR" ModAtlErr
    RicColFile = 10,      // "F": "S" when the workbook is found now
    RicColErrori = 11,    // "E" ModErrori
    RicColSigla = 12,     // "SIGLA" ModSocSigla
};
inline constexpr int ColonneRicevuti = 13;

// Colours of the list (&H00BBGGRR).
inline constexpr qint32 ColoreRicRicevuto = 0xC0FFFF;
inline constexpr qint32 ColoreRicMarcato = 0xFFD0D0;
inline constexpr qint32 ColoreRicTrovato = 0xD0FFD0;
inline constexpr qint32 ColoreRicErrori = 0xC0C0FF;
// The file label: a workbook found (or no club chosen), a club without one.
inline constexpr qint32 ColoreFileTrovato = 0xC0FFFF;
inline constexpr qint32 ColoreFileMancante = 0xD6CAEF;

// One row of the list.
struct RigaRicezione {
    qint32 societa = 0;
    QString nome;          // ModSocDescr
    double dataInvio = 0;  // ModDataInvio, 0 never
    QString ricevi;        // ModRicevi
    double dataRicez = 0;  // ModDataRicez, 0 never
    int nuovi = 0;
    int noti = 0;
    int errati = 0;
    QString file;          // the workbook found now, "" none
    QString errori;        // ModErrori
    QString sigla;         // ModSocSigla

    // The texts of the grid's 13 columns (a blank or missing text shows as one blank).
    QStringList celle() const;
    QList<ColoreCelle> colori() const;
    bool marcata() const { return ricevi.trimmed() == QStringLiteral("X"); }
};

struct FiltroRicezione {
    std::optional<qint32> societa;      // one club, or all
    VistaRicevuti vista = VistaRicevuti::Tutti;
    int colonnaOrdine = RicColSocieta;  // the column whose field orders the list
    bool decrescente = false;
};

// Orders rows in memory by a column as a reload would: numbers and dates by value, texts
// with their letter case; equal values keep their order.
void OrdinaRighe(QList<RigaRicezione>& righe, int colonna, bool decrescente);

// The names of the files in a folder ("" names none when the folder cannot be read).
using VistaCartella = std::function<QStringList(const QString& cartella)>;
// The files of the folder on disk, hidden ones too.
QStringList FileDellaCartella(const QString& cartella);

// What the screen gives the import run.
struct RichiestaImportazione {
    QList<RigaRicezione> righe;          // the list in the grid's order; the marked ones are imported
    ParametroImportazione parametro;     // the current layout
    QString societaScelta;               // the text of the club box
    std::function<QString(const QString& societa, const QString& file)> selSheet;
    std::function<void(qint32 societa)> segnaErrore;   // the club's grid row has errors
};

struct EsitoRicezione {
    int importati = 0;          // workbooks read
    bool interrotta = false;    // the operator stopped an import
    QStringList errori;         // the pending errors, each once
    ParametroImportazione parametro;   // the layout after the run (its sheet name settled)
};

class RicezioneModuli {
public:
    explicit RicezioneModuli(VistaCartella vista = FileDellaCartella);

    // Resolves the dispatch table of the active competition's programme and season, the
    // received folder of its season (created when missing) and the level cache of the
    // import; false (the error shown) when the table cannot be opened. Run again after a
    // choice of the competition.
    bool apri();
    bool aperta() const { return invio_.aperta(); }
    const QString& tabella() const { return invio_.tabella(); }
    const QString& cartellaRicevuti() const { return cartellaRicevuti_; }
    ControlliAtleta& controlli() { return controlli_; }

    // Adds the clubs the active competition has no row for, then counts its rows.
    int ControllaFileRicevuti();
    int righeTotali() const { return righeTotali_; }

    // The club's returned workbook: the first of the places the naming module lists that
    // holds a file, its name matched without regard to letter case; "" when none does.
    QString CercaFileModulo(qint32 societa);
    // The list by the filter; each row's found-workbook flag is written as it is listed.
    QList<RigaRicezione> CaricaElencoModuli(const FiltroRicezione& filtro);

    bool AggiornaRicevi(qint32 societa, const QString& valore) const;
    bool AggiornaEsisteFile(qint32 societa, const QString& valore) const;

    // Puts a copy of the chosen workbook where the club's lookup finds it: the sent name with
    // the chosen file's ending in the registrations folder. A different file already there is
    // replaced only after a question. The copy's path, "" when nothing was copied.
    QString CopiaModuloScelto(qint32 societa, const QString& scelto);

    // The import of every marked club, in the list's order: each club's workbook looked up
    // and imported; a missing one is said and the run goes on; a stop ends the loop. After
    // the last club the score work table is always rebuilt.
    EsitoRicezione Importa(const RichiestaImportazione& richiesta);

private:
    QString cerca(qint32 societa, const QString& sigla);
    void rileggiCartelle();

    VistaCartella vista_;
    InvioModuli invio_;
    ControlliAtleta controlli_;
    QString cartellaRicevuti_;
    int anno_ = 0;
    int righeTotali_ = 0;
    QHash<QString, QStringList> cartelle_;   // folder -> its files, read once per listing
};

} // namespace brelta
