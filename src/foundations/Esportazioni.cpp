/*
 * Writes grids and query results as CSV files and opens them with the program associated with the
 * file type. Grid rows come from RigheGrigliaCsv, which keeps only the visible columns. Recordset
 * rows come from campiDiTesto and valoreRecord. Both feed ScriviEsportazioneCsv, which repeats
 * ScriviFileCsv while the user chooses to retry. ScriviFileCsv writes a temporary file beside the
 * target and renames it over the target only when every line and the close succeeded. Any failure
 * removes the temporary file and leaves the target as it was.
 */
#include "foundations/Esportazioni.h"
#include "foundations/Clessidra.h"
#include "foundations/Archivi.h"
#include "foundations/Processi.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cerrno>
#include <cstdio>

namespace brelta {

namespace {

// Follows every field, the last one included, so each written line ends with ";".
const QString kSeparatore = QStringLiteral(";");


// A part of a file name taken from a caller's text: a folder separator would send the file
// into another folder, so it becomes "_".
QString parteNomeFile(const QString& testo)
{
    QString t = testo;
    t.replace(QLatin1Char('/'), QLatin1Char('_'));
    t.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // A NUL is dropped rather than replaced; for example "a/b\c" becomes "a_b_c".
    t.remove(QChar(0));
    return t;
}

QString cartellaConSeparatore(const QString& cartella)
{
    return ImpostaSeparatoreFinale(cartella, true);
}

// Two rows, and cell (1, 0) empty: nothing but the caption row to export.
bool grigliaVuota(const Griglia& griglia)
{
    return griglia.Rows() == 2 && griglia.TextMatrix(1, 0).isEmpty();
}

void avvisaNessunDato()
{
    MsgBox(TestoNessunDato, Pulsanti::Ok);
}

// Leaves the current cell where reading the grid cell by cell would: on its last cell.
void correnteSullUltimaCella(Griglia& griglia)
{
    griglia.setRow(griglia.Rows() - 1);
    griglia.setCol(griglia.Cols() - 1);
}

// Opens the written file with the program associated with it.
void apriConProgrammaAssociato(const QString& percorso) { EseguiShell(percorso); }

// The file-error number of a failed write or close (errno of the failure).
int erroreScrittura(int codice)
{
    // The three errno values for a full disk, an exceeded quota and a file too large share one
    // file-error number. Any other failure, errno 0 included, gets the other number.
    switch (codice) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61;
    default:
        return 57;
    }
}

// A name for the temporary file next to the target, not in use.
QString percorsoTemporaneo(const QString& percorso)
{
    // The candidate is the part of the path after CartellaDa's folder, with a leading dot and a
    // random hex suffix, for example ".Grd_X.csv.1f3a.tmp". It is made beside the target so the
    // later rename stays in one folder. The loop draws again until the name is free.
    const QString cartella = CartellaDa(percorso);
    const QString nome = percorso.mid(cartella.size());
    for (;;) {
        const QString t = cartella + QLatin1Char('.') + nome + QLatin1Char('.')
                          + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
        if (!QFile::exists(t))
            return t;
    }
}

// Which fields of the result are text fields. The declared type of each column says it;
// a computed column, which has none, is text when one of its values is a text.
QList<bool> campiDiTesto(Recordset& rs)
{
    const int n = rs.NumeroCampi();
    QList<QMetaType::Type> dichiarati(n, QMetaType::UnknownType);
    {
        // The source is run again with the recordset's own bound parameters only to read the
        // column metadata. Named keys get the colon when they lack it.
        QSqlDatabase db = QSqlDatabase::database(rs.Connessione(), false);
        if (db.isValid() && db.isOpen()) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            bool pronta = q.prepare(rs.Source());
            const ParametriSql& p = rs.Parametri();
            for (qsizetype i = 0; pronta && i < p.posizionali.size(); ++i)
                q.bindValue(int(i), p.posizionali[i]);
            for (auto it = p.nominati.cbegin(); pronta && it != p.nominati.cend(); ++it)
                q.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
            if (pronta && q.exec()) {
                const QSqlRecord rec = q.record();
                // A declared type is taken only when the field name at that position matches the
                // recordset's. A mismatch falls back to scanning the values.
                for (int i = 0; i < n && i < rec.count(); ++i)
                    if (rec.fieldName(i) == rs.NomeCampo(i))
                        dichiarati[i] = QMetaType::Type(rec.field(i).metaType().id());
            }
            q.finish();
        }
    }
    // Closing the block above releases the query and the connection copy before the rows are
    // scanned.
    QList<bool> testo(n, false);
    for (int i = 0; i < n; ++i) {
        if (dichiarati[i] != QMetaType::UnknownType) {
            testo[i] = dichiarati[i] == QMetaType::QString;
            continue;
        }
        // The first non-null string value makes the column text. A column of only NULLs or numbers
        // stays non-text.
        for (const QVariantList& riga : rs.Righe()) {
            const QVariant& v = riga.value(i);
            if (!v.isNull() && v.typeId() == QMetaType::QString) {
                testo[i] = true;
                break;
            }
        }
    }
    return testo;
}

// One field of a record as it is written.
QString valoreRecord(const QVariant& valore, bool campoDiTesto)
{
    const ValoreCampo v(valore);
    // A text field is written through TestoCampo. Any other field goes through NumeroDa, and a
    // value it cannot turn into a number, NULL included, is written as "0".
    if (campoDiTesto)
        return TestoCampo(v, QString());
    const auto n = NumeroDa(v, NumeroInvariato);
    if (!n)
        return QStringLiteral("0");
    // A date comes back as its day serial, a number as itself: both as text with the decimal comma.
    return n.valore.testo();
}

// The text without the blanks before and after it (other white space stays).
QString senzaBlanchiAiLati(const QString& testo)
{
    // Only the space character is trimmed, so "  a\tb  " gives "a\tb" and a text of blanks alone
    // gives an empty string.
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' '))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

QString rigaDiValori(const QStringList& valori)
{
    QString riga;
    for (const QString& v : valori)
        riga += ValoreCsv(v) + kSeparatore;
    return riga;
}

} // namespace

// The value is quoted only when it holds the separator, a double quote, CR or LF, and inner quotes
// are doubled. For example ab"c;d becomes "ab""c;d".
QString ValoreCsv(const QString& valore, QChar separatore)
{
    bool daRacchiudere = false;
    for (const QChar c : valore)
        if (c == separatore || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            daRacchiudere = true;
            break;
        }
    if (!daRacchiudere)
        return valore;
    QString t = valore;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QStringList RigheGrigliaCsv(const Griglia& griglia)
{
    QList<int> visibili;
    // Columns of width 1 or less count as hidden and are left out of every row, caption rows
    // included.
    for (int c = 0; c < griglia.Cols(); ++c)
        if (griglia.ColWidth(c) > 1)
            visibili << c;
    QStringList righe;
    righe.reserve(griglia.Rows());
    for (int r = 0; r < griglia.Rows(); ++r) {
        QString riga;
        for (const int c : visibili) {
            QString cella = griglia.TextMatrix(r, c);
            // Line breaks are removed rather than quoted, so each grid row stays one line of the
            // file.
            cella.remove(QLatin1Char('\r'));
            cella.remove(QLatin1Char('\n'));
            riga += ValoreCsv(senzaBlanchiAiLati(cella)) + kSeparatore;
        }
        righe << riga;
    }
    return righe;
}

int ScriviFileCsv(const QString& percorso, const QStringList& righe)
{
    const int numero = LiberoNumeroFile();
    // When no file number is free, the function returns 67 without creating any file.
    if (numero == 0)
        return 67;
    const QString temporaneo = percorsoTemporaneo(percorso);
    // An open failure is returned as it stands, and no temporary file is left to remove.
    if (const int errore = ApriFileSenzaMessaggi(temporaneo, numero, ModoScrittura))
        return errore;
    int errore = 0;
    for (const QString& riga : righe) {
        // errno is cleared so that the value read after a failed write belongs to that failure.
        errno = 0;
        if (!ScriviRiga(numero, riga)) {
            errore = erroreScrittura(errno);
            break;
        }
    }
    errno = 0;
    // The close is always attempted, even after a write error, so the file number is freed. Its
    // own error counts only when no earlier one was kept.
    if (!ChiudiFile(numero) && errore == 0)
        errore = erroreScrittura(errno);
    // Rename errors are numbered against the target path, which is the name the user sees.
    if (errore == 0 && std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(percorso).constData()) != 0)
        errore = NumeroErroreFile(errno, percorso);
    if (errore != 0)
        QFile::remove(temporaneo);
    return errore;
}

bool ScriviEsportazioneCsv(const QString& percorso, const QStringList& righe)
{
    for (;;) {
        const int errore = ScriviFileCsv(percorso, righe);
        if (errore == 0)
            return true;
        // Error 70 offers Retry and Cancel, and Retry runs the whole write again from the start.
        if (errore == 70) {
            const Risposta r = MsgBox(QStringLiteral("Il foglio Excel \n") + percorso + QStringLiteral("\nè già aperto"),
                                      Pulsanti::RiprovaAnnulla, Icona::Critica, QStringLiteral("EXCEL IN ESECUZIONE"));
            if (r == Risposta::Riprova)
                continue;
            return false;
        }
        // Only a Retry answer loops; any other answer returns false with nothing written.
        int esito = MostraErroreFile(errore, percorso);
        // A number without a box of its own still tells the user that nothing was written.
        if (esito == ErroreFileFuoriTabella || esito == ErroreFileGiaAperto)
            esito = MostraErroreFile(75, percorso);
        if (esito != ErroreFileRiprova)
            return false;
    }
}

QString EsportaGrigliaCsv(Griglia& griglia, const QString& nome)
{
    // For an empty grid the user is warned and an empty string is returned; no file is written.
    if (grigliaVuota(griglia)) {
        avvisaNessunDato();
        return {};
    }
    Clessidra clessidra;
    // The file goes in the temp folder as "Grd_" plus the name, so "A/B" gives Grd_A_B.csv.
    const QString percorso =
        cartellaConSeparatore(Proc().CartellaTemp) + QStringLiteral("Grd_") + parteNomeFile(nome) + QStringLiteral(".csv");
    const QStringList righe = RigheGrigliaCsv(griglia);
    if (!ScriviEsportazioneCsv(percorso, righe))
        return {};
    // The grid's current cell moves only after a successful write.
    correnteSullUltimaCella(griglia);
    apriConProgrammaAssociato(percorso);
    return percorso;
}

// nome is in and out: a blank name is replaced by the runner's objectName, and the caller sees the
// change.
QString EsportaRecordsetCsv(EsecutoreQuery& dati, QString& nome, bool avvisaSeVuoto, bool apriDopo)
{
    Recordset& rs = dati.Recordset();
    // A closed or empty result returns an empty string. The warning appears only when
    // avvisaSeVuoto is set.
    if (!rs.IsOpen() || rs.RecordCount() < 1) {
        if (avvisaSeVuoto)
            avvisaNessunDato();
        return {};
    }
    Clessidra clessidra;
    if (nome.trimmed().isEmpty())
        nome = dati.objectName();
    const QString percorso = cartellaConSeparatore(Proc().CartellaTemp) + parteNomeFile(nome) + QStringLiteral(".csv");

    const QList<bool> testo = campiDiTesto(rs);
    QStringList righe;
    righe.reserve(rs.RecordCount() + 1);
    righe << rigaDiValori(rs.NomiCampi());
    QStringList valori;
    // The loop moves the runner's recordset itself, which stands at Eof once the export is done.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        valori.clear();
        for (int i = 0; i < rs.NumeroCampi(); ++i)
            valori << valoreRecord(rs.Campo(i), testo.value(i));
        righe << rigaDiValori(valori);
    }
    if (!ScriviEsportazioneCsv(percorso, righe))
        return {};
    if (apriDopo)
        apriConProgrammaAssociato(percorso);
    return percorso;
}

QString EsportaRecordsetCsv(EsecutoreQuery& dati, const QString& nome, bool avvisaSeVuoto, bool apriDopo)
{
    QString copia = nome;
    return EsportaRecordsetCsv(dati, copia, avvisaSeVuoto, apriDopo);
}

QString EsportaClassificaRegionale(Griglia& griglia, const QString& categoria, const QString& specialita,
                                   const IntestazioneRegionale& intestazione)
{
    if (grigliaVuota(griglia)) {
        avvisaNessunDato();
        return {};
    }
    Clessidra clessidra;
    const ValoriProcesso& p = Proc();
    // The PDF printer's folder only when a PDF printer is configured, is the printer in use
    // and has a folder.
    const bool suPdf = !p.StampantePdf.isEmpty() && p.NomeStampante == p.StampantePdf && !p.CartellaPdf.trimmed().isEmpty();
    const QString cartella = cartellaConSeparatore(suPdf ? p.CartellaPdf : p.CartellaTemp);
    const bool generale = specialita.isEmpty();
    // With ProCodice "P1" and category "A", the general ranking is P1_Reg_A.csv. Specialty "S"
    // gives P1_RegSpe_A_S.csv.
    const QString nome = generale ? parteNomeFile(intestazione.ProCodice) + QStringLiteral("_Reg_") + parteNomeFile(categoria)
                                  : parteNomeFile(intestazione.ProCodice) + QStringLiteral("_RegSpe_") + parteNomeFile(categoria)
                                        + QLatin1Char('_') + parteNomeFile(specialita);
    const QString percorso = cartella + nome + QStringLiteral(".csv");

    QStringList righe;
    QString date = TestoData(intestazione.BasData1);
    // The second date is added only when it differs from the first.
    if (intestazione.BasData2 != intestazione.BasData1)
        date += QStringLiteral(" - ") + TestoData(intestazione.BasData2);
    righe << QString::number(intestazione.BasAnno) + QStringLiteral(";REGIONALE;") + ValoreCsv(intestazione.ProDescrizione)
                 + kSeparatore + date;
    if (generale) {
        righe << QStringLiteral(";GENERALE;") + ValoreCsv(categoria);
        // Each heading is followed by NumSpecialita separators, and a negative count counts as 0.
        // With 3 the line ends "PRIMA PROVA;;;SECONDA PROVA;;;TERZA PROVA".
        const QString n = QString(qMax(0, intestazione.NumSpecialita), QLatin1Char(';'));
        righe << QStringLiteral(";;;;;;;;;PRIMA PROVA") + n + QStringLiteral("SECONDA PROVA") + n + QStringLiteral("TERZA PROVA");
    } else {
        righe << QStringLiteral(";;") + ValoreCsv(categoria) + kSeparatore + ValoreCsv(intestazione.DescrizioneSpecialita);
        // The empty line gives both layouts two heading lines, so the grid rows start on the same
        // line of the file.
        righe << QString();
    }
    righe << RigheGrigliaCsv(griglia);
    if (!ScriviEsportazioneCsv(percorso, righe))
        return {};
    correnteSullUltimaCella(griglia);
    apriConProgrammaAssociato(percorso);
    return percorso;
}

// Builds the heading from the active competition and the program parameters. DescrizioneSpecialita
// is looked up only for a non-empty specialty; otherwise it keeps its default.
IntestazioneRegionale IntestazioneRegionaleAttiva(const QString& specialita)
{
    const ValoriProcesso& p = Proc();
    IntestazioneRegionale i;
    i.ProCodice = p.ParametriProgramma.ProCodice;
    i.BasAnno = p.GaraAttiva.BasAnno;
    i.ProDescrizione = p.GaraAttiva.ProDescrizione;
    i.BasData1 = p.GaraAttiva.BasData1;
    i.BasData2 = p.GaraAttiva.BasData2;
    i.NumSpecialita = p.ParametriProgramma.NumSpecialita;
    if (!specialita.isEmpty())
        i.DescrizioneSpecialita = DescrizioneSpecialita(specialita);
    return i;
}

QString EsportaClassificaRegionale(Griglia& griglia, const QString& categoria, const QString& specialita)
{
    // The heading is built from the process-wide values each time, so the export follows the
    // competition active at the moment of the call.
    return EsportaClassificaRegionale(griglia, categoria, specialita, IntestazioneRegionaleAttiva(specialita));
}

} // namespace brelta
