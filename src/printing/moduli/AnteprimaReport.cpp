/*
 * Shows a laid-out document one page at a time. The constructor builds the toolbar and scroll area
 * and wires each control to vaiAPagina, impostaZoom, stampa, esportaPdf or accept. Form_Load
 * places the window from the preview layout and chooses the starting zoom. Every change ends in
 * ridisegna, which refreshes the page label and button states and redraws the page image at the
 * resolution risoluzione derives from the zoom. While zoom_ is negative, ridisegna updates only
 * the label and buttons.
 */
#include "printing/moduli/AnteprimaReport.h"
#include "printing/ImpostazioniStampa.h"
#include "printing/RichiestaStampa.h"
#include "printing/StampaReport.h"
#include "printing/Stampanti.h"
#include "printing/report/Disegno.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Vestizione.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brelta {

AnteprimaReport::AnteprimaReport(report::DocumentoImpaginato doc, const QString& titolo, QWidget* parent)
    : Modulo(parent), doc_(std::move(doc))
{
    // Placed by the preview layout (Form_Load); F2 presses "&Chiudi".
    VestiModulo(this, {.nome = QStringLiteral("AnteprimaReport"),
                       .titolo = titolo,
                       .finestra = TipoFinestra::Ridimensionabile,
                       .posizione = ModoPosizione::Nessuna,
                       .tastiF2 = QStringLiteral("%C"),
                       .tastiPropri = [this](QKeyEvent* e) {
                           // PageDown and PageUp move one page, clamped by vaiAPagina; returning
                           // true marks the key as handled.
                           if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
                               vaiAPagina(pagina_ + (e->key() == Qt::Key_PageDown ? 1 : -1));
                               return true;
                           }
                           return false;
                       }});
    auto pulsante = [this](const char* nome, const QString& testo, const QString& suggerimento) {
        QPushButton* b = PulsanteColorato(this, QString::fromLatin1(nome), testo);
        b->setToolTip(suggerimento);
        return b;
    };
    cmbZoom_ = new QComboBox(this);
    cmbZoom_->setObjectName(QStringLiteral("cmbZoom"));
    // The items are added before the signal is connected below, so filling the box does not call
    // impostaZoom.
    cmbZoom_->addItems(VociZoom());
    cmdPrima_ = pulsante("cmdPrima", QStringLiteral("|<"), QStringLiteral("Prima pagina"));
    cmdPrecedente_ = pulsante("cmdPrecedente", QStringLiteral("<"), QStringLiteral("Pagina precedente"));
    lbPagina_ = new QLabel(this);
    lbPagina_->setObjectName(QStringLiteral("lbPagina"));
    cmdSuccessiva_ = pulsante("cmdSuccessiva", QStringLiteral(">"), QStringLiteral("Pagina successiva"));
    cmdUltima_ = pulsante("cmdUltima", QStringLiteral(">|"), QStringLiteral("Ultima pagina"));
    auto* cmdStampa = pulsante("cmdStampa", QStringLiteral("&Stampa"), QStringLiteral("Stampa sulla stampante corrente"));
    auto* cmdPdf = pulsante("cmdPdf", QStringLiteral("Esporta &PDF"), QStringLiteral("Salva il documento in un file PDF"));
    auto* cmdChiudi = pulsante("cmdChiudi", QStringLiteral("&Chiudi"), QStringLiteral("Chiude l'anteprima"));

    auto* barra = new QHBoxLayout;
    barra->addWidget(cmbZoom_);
    barra->addSpacing(12);
    for (QWidget* w : {static_cast<QWidget*>(cmdPrima_), static_cast<QWidget*>(cmdPrecedente_),
                       static_cast<QWidget*>(lbPagina_), static_cast<QWidget*>(cmdSuccessiva_),
                       static_cast<QWidget*>(cmdUltima_)})
        barra->addWidget(w);
    barra->addStretch(1);
    barra->addWidget(cmdStampa);
    barra->addWidget(cmdPdf);
    barra->addWidget(cmdChiudi);

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("areaPagina"));
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    lbImmagine_ = new QLabel;
    lbImmagine_->setObjectName(QStringLiteral("lbImmagine"));
    area_->setWidget(lbImmagine_);

    auto* principale = new QVBoxLayout(this);
    principale->addLayout(barra);
    principale->addWidget(area_, 1);

    connect(cmbZoom_, &QComboBox::currentIndexChanged, this, [this](int i) { impostaZoom(i); });
    connect(cmdPrima_, &QPushButton::clicked, this, [this] { vaiAPagina(0); });
    connect(cmdPrecedente_, &QPushButton::clicked, this, [this] { vaiAPagina(pagina_ - 1); });
    connect(cmdSuccessiva_, &QPushButton::clicked, this, [this] { vaiAPagina(pagina_ + 1); });
    // With no pages this asks for page -1, which vaiAPagina clamps to 0.
    connect(cmdUltima_, &QPushButton::clicked, this, [this] { vaiAPagina(int(doc_.pagine.size()) - 1); });
    connect(cmdStampa, &QPushButton::clicked, this, [this] { stampa(); });
    connect(cmdPdf, &QPushButton::clicked, this, [this] { esportaPdf(); });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void AnteprimaReport::Form_Load()
{
    const ValoriProcesso& p = Proc();
    RilevaBarraTask();
    const QSize schermo = DimensioniSchermo();
    BarraTask barra;
    barra.altezza = p.AltezzaBarraTask;
    barra.larghezza = p.LarghezzaBarraTask;
    barra.lato = p.LatoBarraTask;
    // Layout 7 or an out-of-range layout gives a null rectangle, so the window falls back to 900 x
    // 700.
    const QRect r = RettangoloAnteprima(p.LayoutAnteprima, schermo.width(), schermo.height(), TwipsPerPixel, barra);
    if (r.width() > 0 && r.height() > 0)
        setGeometry(r);
    else
        resize(900, 700);
    zoom_ = -1;
    // A stored zoom above 4 falls back to 0, full size.
    const int zoom = p.ZoomAnteprima <= 4 ? p.ZoomAnteprima : 0;
    // setCurrentIndex emits only when the index changes, so an unchanged index calls impostaZoom
    // directly; either way the first drawing happens here.
    if (cmbZoom_->currentIndex() == zoom)
        impostaZoom(zoom);
    else
        cmbZoom_->setCurrentIndex(zoom);
}

double AnteprimaReport::risoluzione() const
{
    const double schermo = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const QSize vista = area_->viewport()->size() - QSize(4, 4);
    const double larghezzaPollici = doc_.pagina.width() / 25.4;
    const double altezzaPollici = doc_.pagina.height() / 25.4;
    switch (LivelloZoom(zoom_)) {
    case 1:
        return std::max(10.0, vista.width() / larghezzaPollici);
    case 2:
        return std::max(10.0, std::min(vista.width() / larghezzaPollici, vista.height() / altezzaPollici));
    case 50:
        return schermo * 0.5;
    case 75:
        return schermo * 0.75;
    default:
        return schermo;
    }
}

void AnteprimaReport::impostaZoom(int zoom)
{
    // zoom_ is set first. Moving the combo re-enters here through its signal; the index then
    // matches, so the nesting stops after one extra redraw.
    zoom_ = zoom;
    if (cmbZoom_->currentIndex() != zoom)
        cmbZoom_->setCurrentIndex(zoom);
    ridisegna();
}

void AnteprimaReport::vaiAPagina(int pagina)
{
    // An empty document still has page 0 as its last page.
    const int ultima = std::max<int>(0, int(doc_.pagine.size()) - 1);
    pagina_ = std::clamp(pagina, 0, ultima);
    ridisegna();
}

void AnteprimaReport::ridisegna()
{
    const int totale = int(doc_.pagine.size());
    // No pages shows "Pagina 0 di 0" with every navigation button disabled.
    lbPagina_->setText(QStringLiteral("Pagina %1 di %2").arg(totale ? pagina_ + 1 : 0).arg(totale));
    cmdPrima_->setEnabled(pagina_ > 0);
    cmdPrecedente_->setEnabled(pagina_ > 0);
    cmdSuccessiva_->setEnabled(pagina_ + 1 < totale);
    cmdUltima_->setEnabled(pagina_ + 1 < totale);
    if (zoom_ < 0)
        return;
    const QImage img = report::ImmaginePagina(doc_, pagina_, risoluzione());
    lbImmagine_->setPixmap(QPixmap::fromImage(img));
    // The label takes the image's size so the scroll area can scroll over the whole page.
    lbImmagine_->resize(img.size());
}

void AnteprimaReport::resizeEvent(QResizeEvent* evento)
{
    Modulo::resizeEvent(evento);
    // Only page width and whole page depend on the viewport's size, so only those zooms redraw on
    // resize.
    const int z = LivelloZoom(zoom_);
    if (z == 1 || z == 2)
        ridisegna();
}

void AnteprimaReport::stampa()
{
    const QString stampante = StampanteCorrente();
    // The PDF printer has no dialog and no platform queue; it writes its file through
    // StampaDocumento.
    if (StampantePdfVirtuale(stampante)) {
        StampaDocumento(doc_, stampante);
        return;
    }
    auto printer = sistemaStampanti().apri(stampante);
    if (!printer) {
        MsgBox(TestoStampanteNonDisponibile(stampante), Pulsanti::Ok, Icona::Esclamazione);
        return;
    }
    // Without a dialog callback, printing starts at once; a dialog that returns false cancels.
    if (dialogo_ && !dialogo_(*printer, doc_.titolo))
        return;
    StampaDocumento(doc_, stampante, printer.get());
}

void AnteprimaReport::esportaPdf()
{
    // Example: title "Gara 1/2" proposes "<CartellaPdf>/Gara 1_2.pdf"; an empty title proposes
    // "Stampa.pdf".
    const QString proposto = ImpostaSeparatoreFinale(Proc().CartellaPdf, true)
                             + NomeFileSicuro(doc_.titolo.isEmpty() ? QStringLiteral("Stampa") : doc_.titolo)
                             + QStringLiteral(".pdf");
    QString file = dialoghi().scegliFileDaSalvare(QStringLiteral("Esporta in PDF"), proposto,
                                                  QStringLiteral("Documenti PDF (*.pdf)"));
    // A blank choice counts as cancelled.
    if (file.trimmed().isEmpty())
        return;
    // The check ignores case, so "x.PDF" is kept as it is.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    QString errore;
    if (!report::ScriviPdf(doc_, file, &errore))
        MsgBox(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE PDF\n") + file + QLatin1Char('\n') + errore, Pulsanti::Ok,
               Icona::Critica);
}

} // namespace brelta
