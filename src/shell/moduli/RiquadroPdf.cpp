/*
 * Builds the PDF frame as a group box with a grid. Row 0 holds the printer button, a boxed label
 * and the "X" button. Row 1 holds the pctPDF panel across all three columns, with its own grid:
 * the folder button and label, the hidden folder box, and two rows of label and list pairs. Every
 * widget is parented to the frame or the panel, and the frame to the dialog, so Qt deletes them
 * with the dialog. The returned struct only holds pointers.
 */
#include "shell/moduli/RiquadroPdf.h"
#include "shell/ParametriPdf.h"
#include "foundations/Vestizione.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brelta {

RiquadroPdf CreaRiquadroPdf(QWidget* dialogo, const QString& nomeCasellaCartella)
{
    RiquadroPdf r;
    auto etichetta = [](QWidget* padre, const QString& nome, const QString& testo) {
        auto* l = new QLabel(testo, padre);
        l->setObjectName(nome);
        return l;
    };
    // A label with a box frame and a light grey background, for values the dialog fills in later.
    auto riquadrata = [&etichetta](QWidget* padre, const QString& nome) {
        QLabel* l = etichetta(padre, nome, QString());
        l->setFrameShape(QFrame::Box);
        ColoraSfondo(l, 0xF3F3F3);
        return l;
    };
    // Every list gets its entries at once and routes its events to the dialog's event filter.
    auto lista = [dialogo](QWidget* padre, const QString& nome, const QStringList& voci) {
        auto* c = new QComboBox(padre);
        c->setObjectName(nome);
        c->addItems(voci);
        c->installEventFilter(dialogo);
        return c;
    };

    r.Frame1 = new QGroupBox(QStringLiteral("Gestione salvataggi in PDF"), dialogo);
    r.Frame1->setObjectName(QStringLiteral("Frame1"));
    // The title only: the controls inside keep the dialog's own font and colour.
    r.Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; font-weight: bold; }"));
    auto* pdf = new QGridLayout(r.Frame1);
    r.cmdPrtPdf = PulsanteColorato(r.Frame1, QStringLiteral("cmdPrtPdf"), QStringLiteral("&Generatore PDF"));
    r.cmdPrtPdf->setToolTip(QStringLiteral("Seleziona la 'Stampante Virtuale' che genera i file PDF (se installata)"));
    r.lbPrtPdf = riquadrata(r.Frame1, QStringLiteral("lbPrtPdf"));
    r.lbPrtPdf->setToolTip(QStringLiteral("Stampante 'Virtuale' che genera i file PDF (se installata)"));
    r.cmdNoPrtAll = PulsanteColorato(r.Frame1, QStringLiteral("cmdNoPrtAll"), QStringLiteral("X"));
    r.cmdNoPrtAll->setToolTip(QStringLiteral("Disabilitazione dei salvataggi in PDF"));
    pdf->addWidget(r.cmdPrtPdf, 0, 0);
    pdf->addWidget(r.lbPrtPdf, 0, 1);
    pdf->addWidget(r.cmdNoPrtAll, 0, 2);

    r.pctPDF = new QWidget(r.Frame1);
    r.pctPDF->setObjectName(QStringLiteral("pctPDF"));
    auto* opzioni = new QGridLayout(r.pctPDF);
    // Zero margins line the panel's columns up with the frame's row 0.
    opzioni->setContentsMargins(0, 0, 0, 0);
    r.cmdPathSave = PulsanteColorato(r.pctPDF, QStringLiteral("cmdPathSave"), QStringLiteral("&Dove salvare i PDF"));
    r.cmdPathSave->setToolTip(QStringLiteral("Seleziona la cartella base dove salvare definitivamente i file PDF"));
    r.lbPathSave = riquadrata(r.pctPDF, QStringLiteral("lbPathSave"));
    r.lbPathSave->setWordWrap(true);
    r.lbPathSave->setToolTip(QStringLiteral("Cartella base dove salvare definitivamente i file PDF"));
    r.lbPathSave->installEventFilter(dialogo);
    r.cartella = new QLineEdit(r.pctPDF);
    r.cartella->setObjectName(nomeCasellaCartella);
    r.cartella->hide();
    r.cartella->installEventFilter(dialogo);
    opzioni->addWidget(r.cmdPathSave, 0, 0);
    opzioni->addWidget(r.lbPathSave, 0, 1, 1, 3);
    // Shares columns 1–3 of row 0 with lbPathSave, so the box can appear in the label's place
    // without moving the rest of the grid.
    opzioni->addWidget(r.cartella, 0, 1, 1, 3);

    r.cbPdfPrior = lista(r.pctPDF, QStringLiteral("cbPdfPrior"), VociPriorita());
    r.cbTimeOut = lista(r.pctPDF, QStringLiteral("cbTimeOut"), VociTimeout());
    r.cbTimeOut->setToolTip(QStringLiteral("Tempo di attesa prima di cancellare il per il file PDF temporaneo"));
    r.cbPdfLog = lista(r.pctPDF, QStringLiteral("cbPdfLog"), VociSiNo());
    r.cbPdfLog->setToolTip(QStringLiteral("Attiva il file di 'log' delle operazioni di salvataggio automatico in PDF"));
    r.cbPdfConn = lista(r.pctPDF, QStringLiteral("cbPdfConn"), VociSiNo());
    opzioni->addWidget(etichetta(r.pctPDF, QStringLiteral("Label2"), QStringLiteral("Priorità del processo")), 1, 0);
    opzioni->addWidget(r.cbPdfPrior, 1, 1);
    opzioni->addWidget(etichetta(r.pctPDF, QStringLiteral("Label17"), QStringLiteral("TimeOut:")), 1, 2);
    opzioni->addWidget(r.cbTimeOut, 1, 3);
    opzioni->addWidget(etichetta(r.pctPDF, QStringLiteral("lbLogPDF"), QStringLiteral("Attiva il Log di stampa")), 2, 0);
    opzioni->addWidget(r.cbPdfLog, 2, 1);
    opzioni->addWidget(etichetta(r.pctPDF, QStringLiteral("lbChkCnt"), QStringLiteral("Verifica Connessione")), 2, 2);
    opzioni->addWidget(r.cbPdfConn, 2, 3);
    // Spans all three columns of the frame's grid, under the printer row.
    pdf->addWidget(r.pctPDF, 1, 0, 1, 3);
    return r;
}

} // namespace brelta
