/*
 * Runs the in-process PDF printer through one lazily created shared instance. Options live twice:
 * callers edit bozza_ through pClsPdfOPT, and saving names files from opzioni_. ApriClsPdfCreator
 * copies opzioni_ into bozza_, and ApplicaOpzioni copies bozza_ back only while open. Documents
 * are painted into a memory buffer and reach disk only through salva, which takes its path from
 * percorsoDocumento.
 */
#include "printing/GestorePdf.h"
#include "printing/RichiestaStampa.h"
#include "printing/Stampanti.h"
#include "printing/report/Disegno.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace brelta {

namespace {

std::unique_ptr<clsGestPDF>& istanza()
{
    // A static unique_ptr lets AzzeraGestorePdf destroy the control; the next GestorePdf call
    // builds a fresh one, which reads the settings again.
    static std::unique_ptr<clsGestPDF> g;
    return g;
}

} // namespace

clsGestPDF::clsGestPDF() = default;
clsGestPDF::~clsGestPDF() = default;

clsGestPDF& GestorePdf()
{
    if (!istanza())
        istanza() = std::make_unique<clsGestPDF>();
    return *istanza();
}

void AzzeraGestorePdf() { istanza().reset(); }

void clsGestPDF::ApriClsPdfCreator()
{
    ValoriProcesso& p = Proc();
    p.PdfAbilitato = true;
    // The settings file is read once per instance; later opens keep whatever was applied during
    // the run.
    if (!lette_) {
        lette_ = true;
        opzioni_.cartellaAutomatica =
            ImpostaSeparatoreFinale(LeggiValore(Impostazioni::PdfCartella), false);
        opzioni_.priorita = p.PrioritaPdf;
    }
    // Each open throws away edits to bozza_ that were never applied.
    bozza_ = opzioni_;
    pronto_ = true;
}

void clsGestPDF::ChiudiClsPdfCreator()
{
    StoppaClsPdfCreator();
    pronto_ = false;
}

// The writer lives in this process: there is no outside program to stop or to wait for.
void clsGestPDF::StoppaClsPdfCreator() {}

void clsGestPDF::ApplicaOpzioni()
{
    // Edits made while the control is closed are dropped.
    if (pronto_)
        opzioni_ = bozza_;
}

void clsGestPDF::SalvaOpzioni()
{
    // The printer's option store is the settings file: the auto-save folder read at start.
    if (pronto_)
        ScriviImpostazione(Impostazioni::PdfCartella, opzioni_.cartellaAutomatica);
}

void clsGestPDF::xImpostaNomePDF(bool fineDocumento)
{
    ValoriProcesso& p = Proc();
    QString cartella = ImpostaSeparatoreFinale(p.CartellaPdf, false);
    ApriClsPdfCreator();
    if (PdfCreatorPronto()) {
        // Keeps the auto folder in use before it is overwritten, so xRipristinaNomePDF can put it
        // back.
        plPdfPath = opzioni_.cartellaAutomatica;
        const QString sotto = p.SottocartellaPdf.trimmed();
        if (!sotto.isEmpty()) {
            // The pending sub-folder name passes through NomeFileSicuro before it is joined to
            // CartellaPdf. mkpath creates it when missing.
            cartella = ImpostaSeparatoreFinale(cartella, true) + NomeFileSicuro(sotto);
            QDir().mkpath(cartella);
        }
        bozza_.cartellaAutomatica = cartella;
        bozza_.nomeAutomatico = RichiestaStampa().NomeFilePdf.isEmpty() ? QStringLiteral("<Title>") : RichiestaStampa().NomeFilePdf;
        // A document's own folder and name hold for that document: not stored.
        ApplicaOpzioni();
        // Closed before ending so that fineDocumento names the file from the options just applied.
        ChiudiClsPdfCreator();
        if (fineDocumento)
            this->fineDocumento();
    }
    // Cleared whether or not the control opened.
    RichiestaStampa().NomeFilePdf.clear();
    p.SottocartellaPdf.clear();
}

void clsGestPDF::xRipristinaNomePDF()
{
    ApriClsPdfCreator();
    if (!PdfCreatorPronto())
        return;
    bozza_.cartellaAutomatica = plPdfPath;
    bozza_.nomeAutomatico = QStringLiteral("<Title>");
    ApplicaOpzioni();
    // Unlike xImpostaNomePDF, the restored folder is also written to the settings file.
    SalvaOpzioni();
    ChiudiClsPdfCreator();
}

void clsGestPDF::xErroriPDFCreator(const QString& messaggio, const QString& parametri)
{
    MsgBox(QStringLiteral("ATTENZIONE!\n") + messaggio + QLatin1Char('\n') + parametri
               + QStringLiteral("\n\n----- FILE IN PDF DISABILITATI -----"),
           Pulsanti::Ok, Icona::Critica, QStringLiteral("ERRORE BLOCCANTE PDFCREATOR"));
    Proc().StampantePdf.clear();
    Proc().PdfAbilitato = false;
}

QString clsGestPDF::percorsoDocumento(const QString& titolo) const
{
    // Folder fallback: the auto folder, then the process's CartellaPdf, then the default PDF
    // folder.
    QString cartella = ImpostaSeparatoreFinale(opzioni_.cartellaAutomatica, false);
    if (cartella.isEmpty())
        cartella = ImpostaSeparatoreFinale(Proc().CartellaPdf, false);
    if (cartella.isEmpty())
        cartella = CartellaPdfPredefinita();
    QString nome = opzioni_.nomeAutomatico.trimmed();
    // Case-insensitive: with name "<Title>" and title "Classifica", the file is Classifica.pdf. A
    // name left empty after cleaning becomes "Documento".
    nome.replace(QLatin1String("<Title>"), titolo, Qt::CaseInsensitive);
    nome = NomeFileSicuro(nome.trimmed());
    if (nome.isEmpty())
        nome = QStringLiteral("Documento");
    return ImpostaSeparatoreFinale(cartella, true) + nome + QStringLiteral(".pdf");
}

bool clsGestPDF::salva(const QByteArray& pdf, const QString& titolo)
{
    const QString percorso = percorsoDocumento(titolo);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched.
    QSaveFile file(percorso);
    // A short write counts as a failure, and ultimoFile_ changes only on success.
    if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit()) {
        ultimoFile_ = percorso;
        return true;
    }
    MsgBox(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE PDF\n") + percorso + QLatin1Char('\n') + file.errorString(),
           Pulsanti::Ok, Icona::Critica);
    return false;
}

QString clsGestPDF::stampa(const report::DocumentoImpaginato& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool disegnato = false;
    {
        // The writer is scoped so it is destroyed, ending the PDF, before the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setTitle(doc.titolo);
        writer.setCreator(QStringLiteral("Paltor"));
        disegnato = report::DisegnaDocumento(doc, writer);
    }
    // A document that could not be painted is never saved as if it had printed; a cancelled
    // one leaves no file either.
    if (!disegnato && report::UltimaStampaAnnullata())
        return {};
    if (!disegnato) {
        MsgBox(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE PDF\n") + percorsoDocumento(doc.titolo), Pulsanti::Ok,
               Icona::Critica);
        return {};
    }
    return salva(buffer.data(), doc.titolo) ? ultimoFile_ : QString();
}

QPagedPaintDevice* clsGestPDF::iniziaDocumento(const QString& titolo)
{
    // An unfinished document is saved under the current options before the new one begins.
    if (writer_)
        fineDocumento();
    titolo_ = titolo;
    buffer_ = std::make_unique<QBuffer>();
    buffer_->open(QIODevice::WriteOnly);
    // The writer holds the buffer's raw pointer, so fineDocumento destroys the writer before the
    // buffer.
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setResolution(600);
    writer_->setTitle(titolo);
    writer_->setCreator(QStringLiteral("Paltor"));
    return writer_.get();
}

QString clsGestPDF::fineDocumento()
{
    if (!writer_)
        return {};
    writer_.reset();  // ends the PDF in the buffer
    const QByteArray pdf = buffer_->data();
    buffer_.reset();
    return salva(pdf, titolo_) ? ultimoFile_ : QString();
}

} // namespace brelta
