#pragma once
// The import of one returned registration workbook of one club, with no widget: the sheet
// (asked through a callback when the layout's name matches none), the header row, the rows
// read, checked and stored as athletes and registrations, every problem reported on screen
// (through the message seam), in the row's error cell and in the club's counts; at the end
// the dispatch row records the outcome and the workbook is saved with its error texts or
// filed in the received folder. Nothing a club sends is lost: each row is stored, or
// reported. The rows are committed in batches (ScrittureALotti.h): a crash loses at most the
// open batch, and the workbook, filed only at the end, imports again whole.
#include "exchange/ControlliAtleta.h"
#include "exchange/RegoleRighe.h"
#include "exchange/xlsx/LetturaCartella.h"

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace brelta {

class ScrittureALotti;

// What the returned-workbook screen gives the import of one club.
struct ContestoImportazione {
    qint32 CodiceSocieta = 0;
    QString FileModulo;             // the workbook's path
    QString NomeSocieta;            // the club's name as the screen's grid lists it
    QString SocietaScelta;          // the text of the screen's club box
    QString CartellaRicevuti;       // the received folder of the season
    QString TabellaModuli;          // the dispatch table of the active competition
    ParametroImportazione ParametroCorrente;
    // The worksheet chooser: the club text and the file; the chosen sheet, "" for none. The
    // sheet names are in Proc().NomiFogli.
    std::function<QString(const QString& societa, const QString& file)> SelSheet;
    // Marks the club's grid row as having errors.
    std::function<void()> SegnaErroreGriglia;
};

class ImportazioneModulo {
public:
    ImportazioneModulo(ContestoImportazione& contesto, ControlliAtleta& controlli);

    // Imports the workbook. Before the sheet is settled, a workbook that cannot be read ends
    // the import with its reason in ErroreApertura (the screen reports it at the end of its run);
    // before anything is read, a library the import needs that cannot be loaded ends it with
    // its reason in ErroreLibreria, nothing read, stored or moved.
    void ImportaModulo();
    // Reports the current row's error; true to go on.
    bool SegnalaErroreRiga(QString& messaggio, bool proseguire);
    // Registers the row's athlete for the active competition, replacing her earlier
    // registration in one transaction.
    void IscriviAtleta();

    bool ImportazioneInterrotta = false;
    bool ErroriFoglio = false;
    QString SegnoErrori = QStringLiteral(" ");
    ConteggiModulo Conteggi;
    RigaRicevuta Riga;
    QString ErroreApertura;
    QString ErroreLibreria;
    // Where the workbook is after the import (the received folder, the annotated twin, or
    // where it was).
    QString PercorsoFinale;

private:
    void importaFoglio(const xlsx::FoglioLetto& foglio);
    bool rigaSuccessiva(const xlsx::FoglioLetto& foglio, int& vuoti, int& ordinale, StatoSquadra& squadra);
    void erroreGrave(const QString& testo);
    void salvaCartella(const xlsx::CartellaLetta& cartella, const QString& foglio);
    void aggiornaSpedizione(bool completo);
    void archivia();

    ContestoImportazione& ctx_;
    ControlliAtleta& controlli_;
    QString intestazione_;
    QMap<xlsx::Cella, QString> erroriCelle_;
    QString testoData_;
    int rigaUltimaAtleta_ = 0;
    ScrittureALotti* lotti_ = nullptr;   // the batches of the sheet being imported
};

// Whether two paths name one file (the same device and inode: a link, or a name in another
// letter case, is the same file).
bool StessoFile(const QString& a, const QString& b);

// The libxlsxwriter twin of a returned .xls that must carry error texts: every sheet's
// values (dates as dates) with the texts of erroriCelle in the sheet foglio. False, with the
// reason in errore, when it could not be written (nothing is left at the path then).
bool ScriviGemelloXlsx(const xlsx::CartellaLetta& cartella, const QString& percorso, const QString& foglio,
                       const QMap<xlsx::Cella, QString>& erroriCelle, QString* errore = nullptr);

} // namespace brelta
