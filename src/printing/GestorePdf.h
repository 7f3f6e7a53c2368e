#pragma once
// Our virtual PDF printer and its control, the one shared GestorePdf() for the run.
//
// The printer writes in-process (QPdfWriter): printing to it writes the document into the
// auto-save folder under the auto-save name, with no dialog and nothing to wait for. The
// control keeps the printer's own options for the run: the auto-save folder (at first
// [PRTPDF] AUTOSAVE), the auto-save name ("<Title>": the document's title), the process
// priority (kept and shown, with no effect on an in-process writer).
//
// Two ways to print on it:
// - a laid-out document: stampa();
// - paint now, name later: iniziaDocumento() gives the device to paint on;
//   xImpostaNomePDF(true) hands over the name and ends the document, which lands as
//   CartellaPdf/NomeFilePdf.pdf (the support request waits for exactly that file).
#include <QString>
#include <memory>

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;

namespace brelta {

namespace report {
struct DocumentoImpaginato;
}

class clsGestPDF {
public:
    struct Opzioni {
        QString cartellaAutomatica;              // where documents are saved
        QString nomeAutomatico = QStringLiteral("<Title>");  // "<Title>": the document's title
        int priorita = 0;                        // 0 "bassa" .. 3 "real time"
        QString formatoCarta = QStringLiteral("a4");
    };

    clsGestPDF();
    ~clsGestPDF();

    // The auto-save folder that xRipristinaNomePDF puts back.
    QString plPdfPath;

    // Opens the control: PDF output on, the options at hand (PdfCreatorPronto).
    void ApriClsPdfCreator();
    void ChiudiClsPdfCreator();
    void StoppaClsPdfCreator();
    bool PdfCreatorPronto() const { return pronto_; }
    // The options; changes hold once applied (ApplicaOpzioni).
    Opzioni& pClsPdfOPT() { return bozza_; }
    void ApplicaOpzioni();
    // Stores the options in use in the printer's store ([PRTPDF] AUTOSAVE), so that the
    // next start reads them back.
    void SalvaOpzioni();
    const Opzioni& opzioniInUso() const { return opzioni_; }

    // Hands CartellaPdf (with SottocartellaPdf when one is pending, created when missing)
    // and NomeFilePdf to the printer for the next document; with fineDocumento the
    // document being painted ends at once under that name. NomeFilePdf and the pending
    // sub-folder are empty afterwards, in every case.
    void xImpostaNomePDF(bool fineDocumento);
    // Puts plPdfPath back as the auto-save folder and "<Title>" as the auto-save name.
    void xRipristinaNomePDF();

    // The blocking-error report: the box "ERRORE BLOCCANTE PDFCREATOR"; PDF output off for
    // the rest of the run (the settings file keeps the printer).
    void xErroriPDFCreator(const QString& messaggio, const QString& parametri);

    // Prints a laid-out document: the full path of the file written, "" after a failure
    // (shown to the user).
    QString stampa(const report::DocumentoImpaginato& doc);

    // Paint now, name later: the device of a new document with the given title (the title
    // names it under the "<Title>" rule). A document already begun is ended first.
    QPagedPaintDevice* iniziaDocumento(const QString& titolo);
    bool documentoInCorso() const { return writer_ != nullptr; }
    // Ends the document being painted and saves it under the options in use; the file's
    // path, "" when none was begun or it could not be written.
    QString fineDocumento();

    // The file the last document was saved as.
    QString ultimoFile() const { return ultimoFile_; }
    // Where a document of that title goes under the options in use.
    QString percorsoDocumento(const QString& titolo) const;

private:
    bool salva(const QByteArray& pdf, const QString& titolo);

    Opzioni opzioni_;
    Opzioni bozza_;
    bool lette_ = false;
    bool pronto_ = false;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QString titolo_;
    QString ultimoFile_;
};

// The shared control, created on first use.
clsGestPDF& GestorePdf();
// Starts the shared control afresh (tests).
void AzzeraGestorePdf();

} // namespace brelta
