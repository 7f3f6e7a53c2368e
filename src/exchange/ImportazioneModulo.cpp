/*
 * Imports one club's returned registration workbook. ImportaModulo checks the libraries the file's
 * format needs, reads the workbook, and settles the sheet: the layout's own, or one chosen through
 * SelSheet. importaFoglio then walks the rows through rigaSuccessiva, which checks each row and
 * hands it to ControlliAtleta and IscriviAtleta inside the open batch of ScrittureALotti. Every
 * report goes through SegnalaErroreRiga or erroreGrave; both set ErroriFoglio, count the error and
 * keep the row's text in erroriCelle_. Afterwards the texts are written back (into the workbook,
 * or the .xlsx twin of an .xls), the dispatch row is updated, and only an error-free workbook is
 * moved to the received folder.
 */
#include "exchange/ImportazioneModulo.h"

#include "exchange/xlsx/LibrerieCartelle.h"
#include "exchange/xlsx/ScritturaCartella.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/ScrittureALotti.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brelta {

namespace {

// Line break used in every message text built here.
const QString lf = QStringLiteral("\n");

// Moves a file over another in one step (the target is the old file or the new one); across
// file systems by a copy first.
bool sposta(const QString& da, const QString& a)
{
    // On one file system std::rename replaces the target in one step; across file systems it
    // fails, and the code falls through to the copy below.
    if (std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0)
        return true;
    // The copy goes to a temporary name beside the target, so the target is never left half
    // copied; the rename below then swaps it in within the target's own file system.
    const QString provvisorio = a + QStringLiteral(".~sposta");
    // A temporary file left by an earlier failed move is cleared, since QFile::copy will not
    // overwrite an existing file.
    QFile::remove(provvisorio);
    if (!QFile::copy(da, provvisorio))
        return false;
    if (std::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(a).constData()) != 0) {
        QFile::remove(provvisorio);
        return false;
    }
    // The source goes only once the target is complete; if removing it fails, the file exists in
    // both places and false is returned.
    return QFile::remove(da);
}

// A name beside the file that no file holds yet: "<name>_originale.xls", then "_2", "_3" ...
QString nomeOriginale(const QFileInfo& f)
{
    // completeBaseName keeps every dot but the last: "mod.a.xls" gives "mod.a_originale.xls".
    const QString base = f.absolutePath() + u'/' + f.completeBaseName() + QStringLiteral("_originale");
    const QString estensione = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
    QString nome = base + estensione;
    // Counting starts at 2, so the second candidate is "<name>_originale_2.xls"; the loop stops at
    // the first name no file holds.
    for (int n = 2; QFileInfo::exists(nome); ++n)
        nome = base + u'_' + QString::number(n) + estensione;
    return nome;
}

// The libraries the import of the workbook needs, by its format: to read it, and to write
// its error texts (into it, or into the .xlsx twin of an .xls).
bool librerieImportazione(const QString& file, QString& motivo)
{
    using xlsx::LibreriaCartelle;
    // A file of unknown format gives no value, which matches neither branch below.
    const std::optional<xlsx::FormatoCartella> formato = xlsx::FormatoFile(file);
    if (formato == xlsx::FormatoCartella::Xlsx)
        return xlsx::LibrerieDisponibili({LibreriaCartelle::Zip}, &motivo);
    if (formato == xlsx::FormatoCartella::Xls)
        return xlsx::LibrerieDisponibili({LibreriaCartelle::Freexl, LibreriaCartelle::Xlsxwriter}, &motivo);
    // Not a workbook: reading it says so.
    return true;
}

} // namespace

ImportazioneModulo::ImportazioneModulo(ContestoImportazione& contesto, ControlliAtleta& controlli)
    : ctx_(contesto), controlli_(controlli)
{
}

void ImportazioneModulo::ImportaModulo()
{
    // Every result field is reset, so one object can import several workbooks in turn.
    // PercorsoFinale starts at the workbook's own path and changes only when the workbook is moved
    // or twinned.
    Conteggi = {};
    ImportazioneInterrotta = false;
    ErroriFoglio = false;
    SegnoErrori = QStringLiteral(" ");
    ErroreApertura.clear();
    ErroreLibreria.clear();
    erroriCelle_.clear();
    PercorsoFinale = ctx_.FileModulo;

    QString motivo;
    // The libraries are checked before anything is read: on failure nothing is read, stored or
    // moved, and only ErroreLibreria carries the reason.
    if (!librerieImportazione(ctx_.FileModulo, motivo)) {
        ErroreLibreria = motivo;
        return;
    }
    const auto cartella = xlsx::LeggiCartella(ctx_.FileModulo, &motivo);
    if (!cartella) {
        ErroreApertura = motivo;
        return;
    }
    // ModelloFoglio turns the layout's sheet entry into the name looked up here, and the result is
    // stored back, so later reads of the parameter see that same name.
    const QString modello = ModelloFoglio(ctx_.ParametroCorrente.IxFoglio);
    ctx_.ParametroCorrente.IxFoglio = modello;
    // The names are published before the chooser runs, since SelSheet reads them from
    // Proc().NomiFogli.
    Proc().NomiFogli = cartella->nomiFogli();
    QString scelto = cartella->foglio(modello) ? modello : QString();
    // Heading of every message of this import: the club's name, the file's name, then a blank
    // line.
    intestazione_ = QStringLiteral("Soc.: ") + ctx_.NomeSocieta + lf + QStringLiteral("File: ")
        + NomeFileDa(ctx_.FileModulo, QStringLiteral("/"), false) + lf + lf;
    if (scelto.isEmpty()) {
        // The import stops here when there is no chooser, or its answer names no sheet of this
        // workbook. Nothing is stored, and the dispatch row is left alone, since the function
        // returns before aggiornaSpedizione.
        scelto = ctx_.SelSheet ? ctx_.SelSheet(ctx_.SocietaScelta, ctx_.FileModulo) : QString();
        if (!cartella->foglio(scelto))
            scelto.clear();
        if (scelto.isEmpty()) {
            MsgBox(intestazione_ + QStringLiteral("Non esiste il foglio  '") + modello + QStringLiteral("'"), Pulsanti::Ok,
                   Icona::Critica, QStringLiteral("Foglio inesistente"));
            ImportazioneInterrotta = true;
            MsgBox(QStringLiteral("IMPORTAZIONE INTERROTTA!"));
            return;
        }
    }
    RecordParametriProgramma& programma = Proc().ParametriProgramma;
    // Acrobatic competitions with no team maximum get 5. The value is written into the shared
    // programme parameters, so it also holds for later imports.
    if (programma.ProTipoGara == TipoGaraAcrobat && programma.ProSquadraMax == 0)
        programma.ProSquadraMax = 5;

    // scelto names a sheet this workbook holds, as checked above, so the dereference holds.
    importaFoglio(*cartella->foglio(scelto));

    // The error texts are written before the dispatch row is updated. By then PercorsoFinale
    // already points at the twin when an .xls was annotated.
    if (ErroriFoglio)
        salvaCartella(*cartella, scelto);
    // The error mark is recorded even for an interrupted import; the date and the counts are
    // recorded only when the import reached the end.
    aggiornaSpedizione(false);
    if (ImportazioneInterrotta) {
        MsgBox(QStringLiteral("IMPORTAZIONE INTERROTTA!"));
        return;
    }
    aggiornaSpedizione(true);
    // Only a workbook with no errors is filed; one with errors stays where it is (or its twin
    // does), to be corrected and imported again.
    if (!ErroriFoglio)
        archivia();
}

void ImportazioneModulo::importaFoglio(const xlsx::FoglioLetto& foglio)
{
    const ParametroImportazione& l = ctx_.ParametroCorrente;
    Riga = {};
    // RigaPrimaDeiDati reads the card column to find the header, starting from the layout's first
    // row clamped into 0..MaxRighe. rigaSuccessiva raises NumeroRiga before each read, so this is
    // the row just before the first data row.
    Riga.NumeroRiga = RigaPrimaDeiDati(
        [&](int r) {
            return l.IxTessera > 0 ? TestoCampo(foglio.cella(r, l.IxTessera).valore(), QString()) : QString();
        },
        std::clamp(l.IxPrimaRiga, 0, xlsx::MaxRighe));
    // vuoti counts consecutive rows without a name; NomiVuotiFineDati of them in a row end the
    // sheet. ordinale numbers rows in the messages, blank rows included.
    int vuoti = 0;
    int ordinale = 0;
    StatoSquadra squadra;
    testoData_.clear();
    rigaUltimaAtleta_ = 0;
    // finite turns false only when a row stopped the import. It stays true when the loop ran out
    // of rows or was interrupted.
    bool finite = true;
    {
        // The rows' writes are committed in batches; a batch that cannot be committed loses its
        // rows, which ends the import: the workbook stays where it is, to be imported again.
        bool perso = false;
        // The callback learns whether each batch was committed; once any batch fails, perso stays
        // true.
        ScrittureALotti lotti([&perso](bool confermato) { perso = perso || !confermato; });
        // lotti_ lets rigaSuccessiva open the batch for a row's writes. It points at this local
        // object only while the loop runs, and is reset before the object goes out of scope.
        lotti_ = &lotti;
        while (vuoti < NomiVuotiFineDati && !ImportazioneInterrotta) {
            const bool avanti = rigaSuccessiva(foglio, vuoti, ordinale, squadra);
            // Every row, blank or not, is counted by the batch, which decides when to commit.
            lotti.Riga();
            if (!avanti) {
                finite = false;
                break;
            }
        }
        // The last batch, possibly partly filled, is committed here, before the batches leave
        // scope.
        lotti.Conferma();
        lotti_ = nullptr;
        if (perso) {
            ImportazioneInterrotta = true;
            ErroriFoglio = true;
            return;
        }
    }
    // The last team of the sheet is checked against the minimum too; its report goes into
    // the row of its last athlete.
    const RecordParametriProgramma& programma = Proc().ParametriProgramma;
    // Checked only when the sheet ended normally; a row that stopped the import has already been
    // reported.
    if (finite && !ImportazioneInterrotta && UltimaSquadraSottoMinimo(squadra, programma.ProSquadraMin)) {
        const QString minimo = QString::number(programma.ProSquadraMin);
        // The report goes on the last athlete's row, not on the row where NumeroRiga now stands,
        // past the trailing blank rows.
        Riga.NumeroRiga = rigaUltimaAtleta_;
        Riga.ErroreRiga = QStringLiteral("MENO di ") + minimo + QStringLiteral(" Atlete per la squadra ") + squadra.squadra;
        QString messaggio = intestazione_ + QString::number(ordinale) + QStringLiteral(": ") + squadra.nome
            + QStringLiteral(" - ") + squadra.categoria + lf + lf + QStringLiteral("MENO di ") + minimo
            + QStringLiteral(" Atlete per la suadra ") + squadra.squadra + QStringLiteral("! ") + lf;
        ErroriFoglio = true;
        SegnalaErroreRiga(messaggio, false);
    }
}

bool ImportazioneModulo::rigaSuccessiva(const xlsx::FoglioLetto& foglio, int& vuoti, int& ordinale,
                                        StatoSquadra& squadra)
{
    const ParametroImportazione& l = ctx_.ParametroCorrente;
    const RecordParametriProgramma& programma = Proc().ParametriProgramma;
    const int annoCorrente = Oggi().year();
    // Both counters advance before the row is read, so blank rows also move the row number and the
    // ordinal.
    ++Riga.NumeroRiga;
    ++ordinale;
    // Every cell is read as its value's text, an empty one as a blank; a layout without
    // the column reads a blank too.
    const auto cella = [&](int colonna) {
        return colonna > 0 ? TestoCampo(foglio.cella(Riga.NumeroRiga, colonna).valore(), QString())
                           : QStringLiteral(" ");
    };
    Riga.NomeRiga = NomeDaCella(cella(l.IxNome));
    // An empty name marks a blank row: it counts towards the end of the data and skips every
    // check.
    if (Riga.NomeRiga.isEmpty()) {
        ++vuoti;
        return true;
    }
    // A named row restarts the run of blanks, so only consecutive blank rows end the sheet.
    vuoti = 0;
    Riga.SquadraRiga = SquadraDaCella(cella(l.IxSquadra), l.IxSquadra > 0);
    Riga.TesseraRiga = TesseraDaCella(cella(l.IxTessera));
    Riga.GiorniNascitaRiga = 0;
    testoData_ = cella(l.IxDataNasc);
    // A date that cannot be read leaves GiorniNascitaRiga at 0, the mark checked below.
    if (const auto data = DataNascitaDaTesto(testoData_, annoCorrente)) {
        Riga.GiorniNascitaRiga = qint32(SerialeDaData(*data));
        Riga.DataNascitaRiga = *data;
    }
    Riga.CategoriaRiga = CategoriaDaCella(cella(l.IxCategoria));

    // Baby competitions take only baby categories, and Start competitions take none. Other rows
    // are skipped silently, neither stored nor reported.
    if (programma.ProTipoGara == TipoGaraBaby && !CategoriaBaby(Riga.CategoriaRiga))
        return true;
    if (programma.ProTipoGara == TipoGaraStart) {
        if (CategoriaBaby(Riga.CategoriaRiga))
            return true;
        // Without a level column the category stays as written.
        if (l.IxLivello > 0) {
            // The age is passed only with a readable birth date; otherwise CategoriaStart gets no
            // age.
            std::optional<int> eta;
            if (Riga.GiorniNascitaRiga > 0)
                eta = annoCorrente - Riga.DataNascitaRiga.year();
            Riga.CategoriaRiga = CategoriaStart(cella(l.IxLivello), Riga.CategoriaRiga, eta);
        }
        // A category that belongs to a group is replaced by the group's name; an empty group
        // leaves it as it is.
        const QString gruppo = GruppoCategoria(Riga.CategoriaRiga);
        if (!gruppo.isEmpty())
            Riga.CategoriaRiga = gruppo;
    }
    // Position 0 means the category is not one of the programme's.
    const int posizione = PosizioneCategoria(programma, Riga.CategoriaRiga);

    Riga.ErroreRiga.clear();
    QString messaggio = intestazione_ + QString::number(ordinale) + QStringLiteral(": ") + Riga.TesseraRiga
        + QStringLiteral("-") + Riga.NomeRiga + QStringLiteral(" - ") + Riga.CategoriaRiga + QStringLiteral(" - ")
        + testoData_ + lf + lf;
    // The checks run in order: date, category, team, age. Each of the first three stops the import
    // on its row, because SegnalaErroreRiga with proseguire false sets ImportazioneInterrotta.
    if (Riga.GiorniNascitaRiga == 0) {
        Riga.ErroreRiga = QStringLiteral("DATA DI NASCITA ERRATA");
        messaggio += QStringLiteral("Data di nascita ERRATA!");
        ErroriFoglio = true;
        SegnalaErroreRiga(messaggio, false);
        return false;
    }
    if (posizione == 0) {
        Riga.ErroreRiga = QStringLiteral("CATEGORIA ERRATA - ");
        messaggio += QStringLiteral("CATEGORIA errata! ") + lf;
        ErroriFoglio = true;
        SegnalaErroreRiga(messaggio, false);
        return false;
    }
    // ContaSquadra updates the team state with this row. Meno reports the team just closed, which
    // fell short of the minimum.
    switch (ContaSquadra(squadra, Riga.SquadraRiga, Riga.CategoriaRiga, Riga.NomeRiga, programma.ProSquadraMin,
                         programma.ProSquadraMax, l.IxSquadra > 0)) {
    case EsitoSquadra::Meno: {
        const QString minimo = QString::number(programma.ProSquadraMin);
        Riga.ErroreRiga = QStringLiteral("MENO di ") + minimo + QStringLiteral(" Atlete per la squadra ") + squadra.squadra;
        messaggio = intestazione_ + QString::number(ordinale) + QStringLiteral(": ") + squadra.nome + QStringLiteral(" - ")
            + squadra.categoria + lf + lf + QStringLiteral("MENO di ") + minimo
            + QStringLiteral(" Atlete per la suadra ") + squadra.squadra + QStringLiteral("! ") + lf;
        ErroriFoglio = true;
        // The team's error text goes into the row above this one, where the short team ended; this
        // row already opened another team.
        --Riga.NumeroRiga;
        SegnalaErroreRiga(messaggio, false);
        return false;
    }
    case EsitoSquadra::Oltre: {
        const QString massimo = QString::number(programma.ProSquadraMax);
        ErroriFoglio = true;
        Riga.ErroreRiga = QStringLiteral("OLTRE ") + massimo + QStringLiteral(" Atlete per la squadra ") + Riga.SquadraRiga;
        messaggio += QStringLiteral("OLTRE ") + massimo + QStringLiteral(" Atlete per la suadra ") + Riga.SquadraRiga
            + QStringLiteral("! ") + lf;
        SegnalaErroreRiga(messaggio, false);
        return false;
    }
    case EsitoSquadra::Ok: break;
    }
    // Remembered for the check on the sheet's last team, which reports on this row.
    rigaUltimaAtleta_ = Riga.NumeroRiga;

    bool buona = true;
    // The age is the difference of calendar years, not an exact age: anyone born in any month of
    // the previous year counts as 1.
    switch (DecisioneEta(annoCorrente - Riga.DataNascitaRiga.year(), posizione, programma)) {
    case EsitoEta::Buona: break;
    case EsitoEta::OltreMassima:
        Riga.ErroreRiga = QStringLiteral("ETA' OLTRE LA CATEGORIA");
        messaggio += QStringLiteral("Eta' oltre la massima della Categoria! ") + lf;
        buona = false;
        break;
    case EsitoEta::TroppoGiovane:
        Riga.ErroreRiga = QStringLiteral("TROPPO GIOVANE");
        messaggio += QStringLiteral("L'Atleta è troppo giovane! ") + lf;
        buona = false;
        break;
    case EsitoEta::PiuGiovaneInferiore:
        messaggio += QStringLiteral("Atleta più giovane della categoria INFERIORE! ") + lf;
        Riga.ErroreRiga = QStringLiteral("TROPPO GIOVANE");
        buona = false;
        break;
    // Only this case asks the operator. A refusal leaves the row unregistered, but it can still be
    // saved as an athlete below.
    case EsitoEta::Superiore:
        messaggio += QStringLiteral("L'Atleta e' nella categoria SUPERIORE! ") + lf;
        if (MsgBox(messaggio + QStringLiteral("Confermi la categoria SUPERIORE! "), Pulsanti::SiNo, Icona::Domanda,
                   QStringLiteral("CATEGORIA SUPERIORE"))
            != Risposta::Si) {
            Riga.ErroreRiga = QStringLiteral("CATEGORIA NON CONFERMATA");
            buona = false;
        }
        break;
    }

    // Passed to ControlliAtleta so that its findings go through the same reporting as this class's
    // own.
    const ControlliAtleta::Segnalatore segnala = [this](QString& m, bool proseguire) {
        return SegnalaErroreRiga(m, proseguire);
    };
    // The row's writes go into the open batch (each is atomic by itself: the athlete one
    // statement, the registration a nested transaction).
    if (lotti_)
        lotti_->Apri();
    // Database failures during the row's writes arrive as ErroreImportazione and are reported by
    // erroreGrave. The false return then ends the loop, although ImportazioneInterrotta stays
    // unset.
    try {
        if (buona) {
            // A false result from SalvaAtleta ends the sheet; its reports have already come
            // through segnala.
            if (!controlli_.SalvaAtleta(Riga, messaggio, ctx_.CodiceSocieta, Conteggi, ImportazioneInterrotta, segnala)) {
                ErroriFoglio = true;
                return false;
            }
            // A finding on a record left unwritten (another athlete's card, a changed
            // category or date) goes on without registering the row.
            if (Riga.AtletaSalvata)
                IscriviAtleta();
            return true;
        }
        // Saved as an athlete, not registered.
        ErroriFoglio = true;
        // The operator is asked whether to go on; a no stops the import before the athlete is
        // saved.
        if (!SegnalaErroreRiga(messaggio, true))
            return false;
        // The athlete is stored even though the row is not registered, and the result decides
        // whether the sheet goes on.
        return controlli_.SalvaAtleta(Riga, messaggio, ctx_.CodiceSocieta, Conteggi, ImportazioneInterrotta, segnala);
    } catch (const ErroreImportazione& e) {
        erroreGrave(e.testo());
        return false;
    }
}

bool ImportazioneModulo::SegnalaErroreRiga(QString& messaggio, bool proseguire)
{
    // "E" is the mark that aggiornaSpedizione stores in the dispatch row's error column.
    SegnoErrori = QStringLiteral("E");
    if (ctx_.SegnaErroreGriglia)
        ctx_.SegnaErroreGriglia();
    ++Conteggi.ContaErrori;
    // Every report marks the sheet: the workbook keeps its error texts and is not filed.
    ErroriFoglio = true;
    // The text goes into the cell only when the layout has an error column and the row is a real
    // sheet row. A later report on the same cell replaces the earlier text.
    if (ctx_.ParametroCorrente.IxColErr > 0 && Riga.NumeroRiga >= 1)
        erroriCelle_.insert({Riga.NumeroRiga, ctx_.ParametroCorrente.IxColErr}, Riga.ErroreRiga);
    if (proseguire) {
        if (MsgBox(messaggio + lf + QStringLiteral("CONTINUO L'IMPORTAZIONE"), Pulsanti::SiNo, Icona::Domanda,
                   QStringLiteral("ERRORE! conferma importazione"))
            == Risposta::Si)
            return true;
    } else {
        MsgBox(messaggio + lf + QStringLiteral("IMPORTAZIONE INTERROTA"), Pulsanti::Ok, Icona::Nessuna,
               QStringLiteral("ERRORE! fine importazione"));
    }
    // Reached on a no, or whenever proseguire is false: either way the import stops.
    ImportazioneInterrotta = true;
    return false;
}

// Unlike SegnalaErroreRiga, it asks nothing and leaves ImportazioneInterrotta alone; the caller's
// false return is what stops the loop.
void ImportazioneModulo::erroreGrave(const QString& testo)
{
    MsgBox(testo);
    SegnoErrori = QStringLiteral("E");
    if (ctx_.SegnaErroreGriglia)
        ctx_.SegnaErroreGriglia();
    ++Conteggi.ContaErrori;
    ErroriFoglio = true;
    Riga.ErroreRiga = testo;
    if (ctx_.ParametroCorrente.IxColErr > 0 && Riga.NumeroRiga >= 1)
        erroriCelle_.insert({Riga.NumeroRiga, ctx_.ParametroCorrente.IxColErr}, testo);
}

void ImportazioneModulo::IscriviAtleta()
{
    // The table name is validated before it is quoted into the SQL text, since a table name cannot
    // be a bound parameter.
    const QString tabella = QStringLiteral("Iscrizioni_") + SuffissoProgrammaStagione();
    if (!NomeTabellaValido(tabella))
        throw ErroreImportazione(QString::number(ErroreTabellaInesistente) + QStringLiteral(" - Tabella ") + tabella
                                 + QStringLiteral(" non valida"));
    const QString t = IdentificatoreSql(tabella);
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    // The old registration goes only when the new one is stored.
    Transazione transazione;
    // If the transaction cannot start, nothing is written; the first database error, when there is
    // one, supplies the text.
    if (!transazione.Attiva()) {
        const QList<ErroreDb> errori = ErroriAdo();
        throw ErroreImportazione(errori.isEmpty() ? QString::number(ErroreGenerico) + QStringLiteral(" - Database occupato")
                                                  : QString::number(errori.first().numero) + QStringLiteral(" - ")
                                                        + errori.first().descrizione);
    }
    // Deleting before inserting leaves one row per card for this competition, carrying the latest
    // team; a card repeated in one sheet keeps its last row's team.
    EseguiImportazione(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE GarCodice = ? AND GarTessera = ?"),
                       {gara, Riga.TesseraRiga});
    EseguiImportazione(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (GarCodice, GarTessera, GarTeam) VALUES (?, ?, ?)"),
                       {gara, Riga.TesseraRiga, Riga.SquadraRiga});
    // A failed commit is raised like any database failure, so the row is reported through
    // erroreGrave.
    if (!transazione.Conferma())
        throw ErroreImportazione(QString::number(ErroreGenerico) + QStringLiteral(" - Registrazione non confermata"));
}

void ImportazioneModulo::salvaCartella(const xlsx::CartellaLetta& cartella, const QString& foglio)
{
    // With no texts collected, for example under a layout without an error column, the workbook is
    // left untouched.
    if (erroriCelle_.isEmpty())
        return;
    if (cartella.formato == xlsx::FormatoCartella::Xlsx) {
        // An .xlsx receives the texts in its own file, and PercorsoFinale keeps pointing at it.
        const xlsx::EsitoScrittura esito = xlsx::ScriviTestiFoglio(ctx_.FileModulo, foglio, erroriCelle_);
        if (!esito)
            MsgBox(QString::number(ErroreInatteso) + QStringLiteral(" - ") + esito.errore);
        return;
    }
    // An .xls cannot be written here: its .xlsx twin beside it carries the error texts, and
    // the original is kept under another name.
    const QFileInfo originale(ctx_.FileModulo);
    const QString gemello = originale.absolutePath() + u'/' + originale.completeBaseName() + QStringLiteral(".xlsx");
    // An existing twin is replaced only on a yes; otherwise nothing is written and the original
    // keeps its name.
    if (QFileInfo::exists(gemello)
        && MsgBox(QStringLiteral("Il file ") + gemello + QStringLiteral(" esiste già.") + lf
                      + QStringLiteral("Lo sostituisco con la copia di ") + originale.fileName()
                      + QStringLiteral(" con i testi degli errori?"),
                  Pulsanti::SiNo, Icona::Domanda, QStringLiteral("FILE ESISTENTE"))
            != Risposta::Si)
        return;
    QString motivo;
    if (!ScriviGemelloXlsx(cartella, gemello, foglio, erroriCelle_, &motivo)) {
        MsgBox(QString::number(ErroreInatteso) + QStringLiteral(" - ") + motivo);
        return;
    }
    // The original .xls is renamed so that the club's workbook name now belongs to the annotated
    // twin.
    const QString rinominato = nomeOriginale(originale);
    if (!sposta(ctx_.FileModulo, rinominato)) {
        MsgBox(QString::number(ErroreInatteso) + QStringLiteral(" - Il file ") + ctx_.FileModulo
               + QStringLiteral(" non è stato rinominato"));
        // The twin is complete even when the rename failed, so it is still where the error texts
        // are.
        PercorsoFinale = gemello;
        return;
    }
    PercorsoFinale = gemello;
    MsgBox(QStringLiteral("I testi degli errori sono nella copia ") + QFileInfo(gemello).fileName() + lf
               + QStringLiteral("Il file originale è stato rinominato ") + QFileInfo(rinominato).fileName(),
           Pulsanti::Ok, Icona::Informazione, QStringLiteral("MODULO ANNOTATO"));
}

void ImportazioneModulo::aggiornaSpedizione(bool completo)
{
    // An invalid table name skips both updates without a message.
    if (!NomeTabellaValido(ctx_.TabellaModuli))
        return;
    const QString t = IdentificatoreSql(ctx_.TabellaModuli);
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    // The partial update records only the error mark.
    if (!completo) {
        EseguiSql(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ModErrori = ? WHERE ModGara = ? AND ModSocieta = ?"),
                  {SegnoErrori, gara, ctx_.CodiceSocieta});
        return;
    }
    // The full update sets the reception time and clears ModRicevi. It also stores the counts of
    // new, known and erroneous athletes.
    EseguiSql(QStringLiteral("UPDATE ") + t
                  + QStringLiteral(" SET ModDataRicez = ?, ModRicevi = '', ModAtlNew = ?, ModAtlOld = ?, ModAtlErr = ? "
                                   "WHERE ModGara = ? AND ModSocieta = ?"),
              {SerialeDaData(Adesso()), Conteggi.ContaNuovi, Conteggi.ContaNoti, Conteggi.ContaErrori, gara,
               ctx_.CodiceSocieta});
}

void ImportazioneModulo::archivia()
{
    // The folder path gets a final separator so that the file name can be appended directly.
    const QString cartella = ImpostaSeparatoreFinale(ctx_.CartellaRicevuti, true);
    const QString destinazione = cartella + NomeFileDa(ctx_.FileModulo, QStringLiteral("/"), false);
    // A workbook that already lies in the received folder is its own target and stays.
    if (StessoFile(ctx_.FileModulo, destinazione)) {
        PercorsoFinale = destinazione;
        return;
    }
    // Another workbook of that name, filed earlier, is replaced only when the operator says so.
    if (QFileInfo::exists(destinazione)
        && MsgBox(QStringLiteral("Nella cartella ") + cartella + QStringLiteral(" esiste già il file ")
                      + QFileInfo(destinazione).fileName() + lf + QStringLiteral("Lo sostituisco con quello importato?"),
                  Pulsanti::SiNo, Icona::Domanda, QStringLiteral("FILE ESISTENTE"), 2)
               != Risposta::Si)
        return;
    // The folder is created when missing; if that fails, it shows up as the move failing.
    QDir().mkpath(cartella);
    if (!sposta(ctx_.FileModulo, destinazione)) {
        MsgBox(QString::number(ErroreInatteso) + QStringLiteral(" - Il file ") + ctx_.FileModulo
               + QStringLiteral(" non è stato spostato in ") + cartella);
        return;
    }
    PercorsoFinale = destinazione;
}

bool StessoFile(const QString& a, const QString& b)
{
    // Zero-initialised; stat fills both.
    struct stat sa {};
    struct stat sb {};
    // A path that does not exist is never the same file: if either stat fails, the answer is
    // false.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool ScriviGemelloXlsx(const xlsx::CartellaLetta& cartella, const QString& percorso, const QString& foglio,
                       const QMap<xlsx::Cella, QString>& erroriCelle, QString* errore)
{
    // Every failure returns false through here, filling in the reason only when the caller asked
    // for one.
    const auto fallisci = [&](const QString& motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    QString mancante;
    if (!xlsx::LibrerieDisponibili({xlsx::LibreriaCartelle::Xlsxwriter}, &mancante))
        return fallisci(mancante);
    // Written beside the target and renamed over it: the target is whole or untouched.
    QString provvisorio;
    {
        // The temporary file is made in the target's folder, so the final rename stays within one
        // file system; Qt replaces XXXXXX with a unique part.
        QTemporaryFile t(QFileInfo(percorso).absolutePath() + QStringLiteral("/.gemelloXXXXXX.xlsx"));
        // The file is kept when the QTemporaryFile closes at the end of the block, because
        // libxlsxwriter writes to that name afterwards.
        t.setAutoRemove(false);
        if (!t.open())
            return fallisci(QStringLiteral("Impossibile scrivere nella cartella di ") + percorso);
        provvisorio = t.fileName();
    }
    lxw_workbook* wb = workbook_new(QFile::encodeName(provvisorio).constData());
    if (!wb) {
        QFile::remove(provvisorio);
        return fallisci(QStringLiteral("Impossibile creare ") + percorso);
    }
    lxw_format* formatoData = workbook_add_format(wb);
    format_set_num_format(formatoData, "dd/mm/yyyy");
    lxw_format* formatoDataOra = workbook_add_format(wb);
    format_set_num_format(formatoDataOra, "dd/mm/yyyy hh:mm:ss");
    // The longest text an xlsx cell holds; longer texts are cut to it.
    constexpr int MassimoTesto = 32767;
    int n = 0;
    for (const xlsx::FoglioLetto& f : cartella.fogli) {
        ++n;
        // A sheet name libxlsxwriter refuses falls back to "FoglioN", where N is the sheet's
        // position counting from 1.
        lxw_worksheet* ws = workbook_add_worksheet(wb, f.nome.toUtf8().constData());
        if (!ws)
            ws = workbook_add_worksheet(wb, QStringLiteral("Foglio%1").arg(n).toUtf8().constData());
        if (!ws) {
            workbook_close(wb);
            QFile::remove(provvisorio);
            return fallisci(QStringLiteral("Foglio '%1' non scritto").arg(f.nome));
        }
        // Sheets are matched by name, and only the imported sheet receives the texts.
        const bool conErrori = f.nome == foglio;
        for (const xlsx::VoceCella& voce : f.celle) {
            const int riga = voce.riga();
            const int colonna = voce.colonna();
            // A cell that will get an error text skips its old value, so each cell is written
            // once.
            if (conErrori && erroriCelle.contains({riga, colonna}))
                continue;
            // The read cells count rows and columns from 1, while libxlsxwriter counts from 0.
            const lxw_row_t r = lxw_row_t(riga - 1);
            const lxw_col_t c = lxw_col_t(colonna - 1);
            const xlsx::CellaLetta& v = voce.cella;
            switch (v.tipo) {
            case xlsx::TipoCella::Numero: worksheet_write_number(ws, r, c, v.numero, nullptr); break;
            case xlsx::TipoCella::Data: {
                // Back to the 1900 system's serials, whose first two months are one day off.
                const double s = v.numero < 61 ? v.numero - 1 : v.numero;
                // A whole serial is a date alone; a fractional part carries a time and gets the
                // date-and-time format.
                worksheet_write_number(ws, r, c, s, v.numero == std::floor(v.numero) ? formatoData : formatoDataOra);
                break;
            }
            // A boolean arrives in numero, as 0 or not 0.
            case xlsx::TipoCella::Booleano: worksheet_write_boolean(ws, r, c, v.numero != 0, nullptr); break;
            case xlsx::TipoCella::Testo:
            case xlsx::TipoCella::Errore:
                worksheet_write_string(ws, r, c, v.testo.left(MassimoTesto).toUtf8().constData(), nullptr);
                break;
            case xlsx::TipoCella::Vuota: break;
            }
        }
        // The error texts are written after the sheet's own cells, each at its row and column less
        // one.
        if (conErrori)
            for (auto it = erroriCelle.cbegin(); it != erroriCelle.cend(); ++it)
                worksheet_write_string(ws, lxw_row_t(it.key().riga - 1), lxw_col_t(it.key().colonna - 1),
                                       it.value().left(MassimoTesto).toUtf8().constData(), nullptr);
    }
    // workbook_close writes the file and frees the workbook; on failure the partial temporary file
    // is removed.
    if (workbook_close(wb) != LXW_NO_ERROR) {
        QFile::remove(provvisorio);
        return fallisci(QStringLiteral("Scrittura di ") + percorso + QStringLiteral(" non riuscita"));
    }
    // The rename replaces any existing twin in one step, so the target is either the previous file
    // or the complete new one.
    if (std::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(percorso).constData()) != 0) {
        QFile::remove(provvisorio);
        return fallisci(QStringLiteral("Scrittura di ") + percorso + QStringLiteral(" non riuscita"));
    }
    return true;
}

} // namespace brelta
