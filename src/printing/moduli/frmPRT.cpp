#include "printing/moduli/frmPRT.h"
#include "printing/GestorePdf.h"
#include "printing/ImpostazioniStampa.h"
#include "printing/Stampanti.h"
#include "printing/moduli/Gstampe.h"
#include "printing/moduli/SelPrint.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brelta {

namespace {

struct StatoFrmPRT {
    int plTopForm = 0;
    int plLeftForm = 0;
};

StatoFrmPRT& stato() { return ProprietaModulo<StatoFrmPRT>(); }

void impostaIndice(QComboBox* lista, int indice)
{
    lista->setCurrentIndex(indice >= 0 && indice < lista->count() ? indice : 0);
}

// The picture of a preview layout: a screen with the preview window drawn on it.
QPixmap figuraLayout(int layout)
{
    struct Rett {
        int x, y, w, h;
    };
    static const Rett finestre[8] = {{0, 0, 960, 735},     {30, 45, 870, 330},  {45, 195, 870, 330},
                                     {45, 360, 870, 330},  {120, 30, 690, 330}, {120, 210, 690, 330},
                                     {120, 360, 690, 330}, {30, 0, 780, 600}};
    QPixmap figura(PixelDaTwips(960), PixelDaTwips(735));
    figura.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&figura);
    const Rett& r = finestre[layout];
    p.fillRect(QRect(PixelDaTwips(r.x), PixelDaTwips(r.y), PixelDaTwips(r.w), PixelDaTwips(r.h)), QColor(0xd0, 0xff, 0xff));
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(figura.rect().adjusted(1, 1, -1, -1));
    return figura;
}

} // namespace

void frmPRT::setPlTopForm(int twips) { stato().plTopForm = twips; }
void frmPRT::setPlLeftForm(int twips) { stato().plLeftForm = twips; }

void frmPRT::Mostra(QWidget* proprietario)
{
    frmPRT dialogo(proprietario);
    dialogo.exec();
}

void frmPRT::MostraNonModale(QWidget* proprietario)
{
    static QPointer<frmPRT> aperto;
    if (!aperto) {
        aperto = new frmPRT(proprietario);
        aperto->setAttribute(Qt::WA_DeleteOnClose);
    }
    aperto->show();
    aperto->raise();
    aperto->activateWindow();
}

frmPRT::frmPRT(QWidget* parent) : Modulo(parent)
{
    // Cascades from the main window unless the caller gives a place (Form_Load); never saved.
    VestiModulo(this, {.nome = QStringLiteral("frmPRT"),
                       .titolo = QStringLiteral("GESTIONE DELLE STAMPANTI"),
                       .finestra = TipoFinestra::Dialogo,
                       .posizione = ModoPosizione::Cascata,
                       .tastiPropri = [this](QKeyEvent* e) { return tastiPropri(e); }});

    auto etichetta = [this](const QString& testo, QWidget* padre = nullptr) {
        return new QLabel(testo, padre ? padre : this);
    };
    auto lista = [this](const char* nome, const QStringList& voci, QWidget* padre = nullptr) {
        auto* c = new QComboBox(padre ? padre : this);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(voci);
        c->installEventFilter(this);
        return c;
    };
    auto pulsante = [this](const char* nome, const QString& testo, QWidget* padre = nullptr) {
        QPushButton* b = PulsanteColorato(padre ? padre : this, QString::fromLatin1(nome), testo);
        b->installEventFilter(this);
        return b;
    };

    auto* principale = new QVBoxLayout(this);

    // Printer, print type and engine
    auto* alto = new QGridLayout;
    alto->addWidget(etichetta(QStringLiteral("Stampante:")), 0, 0);
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setReadOnly(true);
    ColoraSfondo(Text1_, 0xC0FFFF);
    Text1_->installEventFilter(this);
    alto->addWidget(Text1_, 0, 1, 1, 2);
    alto->addWidget(etichetta(QStringLiteral("Tipo stampa:")), 1, 0);
    Combo1_ = lista("Combo1", VociTipoStampa());
    alto->addWidget(Combo1_, 1, 1);
    cmbGesPrt_ = lista("cmbGesPrt", VociMotore());
    alto->addWidget(cmbGesPrt_, 1, 2);
    principale->addLayout(alto);

    // Preview layout and zoom
    auto* frame2 = new QGroupBox(QStringLiteral("Anteprima"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    ColoraSfondo(frame2, 0xD8D8D8);
    auto* anteprima = new QGridLayout(frame2);
    static const int ordine[8] = {0, 1, 2, 3, 7, 4, 5, 6};
    for (int posizione = 0; posizione < 8; ++posizione) {
        const int layout = ordine[posizione];
        auto* o = new QRadioButton(frame2);
        o->setObjectName(QStringLiteral("Option1%1").arg(layout));
        o->installEventFilter(this);
        Option1_[layout] = o;
        auto* figura = new QLabel(frame2);
        figura->setPixmap(figuraLayout(layout));
        auto* cella = new QHBoxLayout;
        cella->addWidget(o);
        cella->addWidget(figura);
        cella->addStretch(1);
        anteprima->addLayout(cella, posizione / 4, posizione % 4);
    }
    auto* zoom = new QVBoxLayout;
    zoom->addWidget(etichetta(QStringLiteral("Dimensioni pagina"), frame2));
    cmbZoom_ = lista("cmbZoom", VociZoom(), frame2);
    zoom->addWidget(cmbZoom_);
    zoom->addStretch(1);
    anteprima->addLayout(zoom, 0, 4, 2, 1);
    principale->addWidget(frame2);

    // The PDF printer
    auto* frame1 = new QGroupBox(QStringLiteral("Gestione salvataggi in PDF"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    ColoraTesto(frame1, 0x800000);
    QFont grassetto = frame1->font();
    grassetto.setBold(true);
    frame1->setFont(grassetto);
    auto* pdf = new QGridLayout(frame1);
    cmdPrtPdf_ = pulsante("cmdPrtPdf", QStringLiteral("&Generatore PDF"), frame1);
    cmdPrtPdf_->setToolTip(QStringLiteral("Seleziona la 'Stampante Virtuale' che genera i file PDF (se installata)"));
    auto* cmdNoPrtAll = pulsante("cmdNoPrtAll", QStringLiteral("X"), frame1);
    cmdNoPrtAll->setToolTip(QStringLiteral("Disabilitazione dei salvataggi in PDF"));
    lbPrtPdf_ = etichetta(QString(), frame1);
    lbPrtPdf_->setObjectName(QStringLiteral("lbPrtPdf"));
    lbPrtPdf_->setFrameShape(QFrame::Box);
    ColoraSfondo(lbPrtPdf_, 0xF3F3F3);
    lbPrtPdf_->setToolTip(QStringLiteral("Stampante 'Virtuale' che genera i file PDF (se installata)"));
    pdf->addWidget(cmdPrtPdf_, 0, 0);
    pdf->addWidget(cmdNoPrtAll, 0, 1);
    pdf->addWidget(lbPrtPdf_, 0, 2);

    pctPDF_ = new QWidget(frame1);
    pctPDF_->setObjectName(QStringLiteral("pctPDF"));
    auto* opzioni = new QGridLayout(pctPDF_);
    opzioni->setContentsMargins(0, 0, 0, 0);
    cmdPathSave_ = pulsante("cmdPathSave", QStringLiteral("&Dove salvare i PDF"), pctPDF_);
    cmdPathSave_->setToolTip(QStringLiteral("Seleziona la cartella base dove salvare definitivamente i file PDF"));
    lbPathSave_ = etichetta(QString(), pctPDF_);
    lbPathSave_->setObjectName(QStringLiteral("lbPathSave"));
    lbPathSave_->setWordWrap(true);
    lbPathSave_->setFrameShape(QFrame::Box);
    ColoraSfondo(lbPathSave_, 0xF3F3F3);
    lbPathSave_->setToolTip(QStringLiteral("Cartella base dove salvare definitivamente i file PDF"));
    lbPathSave_->installEventFilter(this);
    Txt0_ = new QLineEdit(pctPDF_);
    Txt0_->setObjectName(QStringLiteral("Txt0"));
    Txt0_->hide();
    Txt0_->installEventFilter(this);
    AttivaSelezioneTesto(Txt0_);
    opzioni->addWidget(cmdPathSave_, 0, 0);
    opzioni->addWidget(lbPathSave_, 0, 1, 1, 3);
    opzioni->addWidget(Txt0_, 0, 1, 1, 3);
    cbPdfPrior_ = lista("cbPdfPrior", VociPriorita(), pctPDF_);
    cbTimeOut_ = lista("cbTimeOut", VociTimeout(), pctPDF_);
    cbTimeOut_->setToolTip(QStringLiteral("Tempo di attesa prima di cancellare il per il file PDF temporaneo"));
    cbPdfLog_ = lista("cbPdfLog", VociSiNo(), pctPDF_);
    cbPdfLog_->setToolTip(QStringLiteral("Attiva il file di 'log' delle operazioni di salvataggio automatico in PDF"));
    cbPdfConn_ = lista("cbPdfConn", VociSiNo(), pctPDF_);
    opzioni->addWidget(etichetta(QStringLiteral("Priorità del processo"), pctPDF_), 1, 0);
    opzioni->addWidget(cbPdfPrior_, 1, 1);
    opzioni->addWidget(etichetta(QStringLiteral("TimeOut:"), pctPDF_), 1, 2);
    opzioni->addWidget(cbTimeOut_, 1, 3);
    opzioni->addWidget(etichetta(QStringLiteral("Attiva il Log di stampa"), pctPDF_), 2, 0);
    opzioni->addWidget(cbPdfLog_, 2, 1);
    opzioni->addWidget(etichetta(QStringLiteral("Verifica Connessione"), pctPDF_), 2, 2);
    opzioni->addWidget(cbPdfConn_, 2, 3);
    pdf->addWidget(pctPDF_, 1, 0, 1, 3);
    principale->addWidget(frame1);

    // The buttons
    auto* fondo = new QHBoxLayout;
    auto* conferma = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("cmds_SI"));
    auto* modifica = PulsanteStandard(this, Pulsante::Modifica, QStringLiteral("Command1"));
    auto* uscita = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("cmds_NO"));
    for (QPushButton* b : {conferma, modifica, uscita})
        b->installEventFilter(this);
    fondo->addWidget(conferma);
    fondo->addWidget(modifica);
    fondo->addWidget(uscita);
    principale->addLayout(fondo);

    connect(conferma, &QPushButton::clicked, this, [this] { this->conferma(); });
    connect(modifica, &QPushButton::clicked, this, [this] { modificaStampante(); });
    connect(uscita, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPrtPdf_, &QPushButton::clicked, this, [this] { generatorePdf(); });
    connect(cmdNoPrtAll, &QPushButton::clicked, this, [this] { nessunaStampantePdf(); });
    connect(cmdPathSave_, &QPushButton::clicked, this, [this] { scegliCartellaPdf(); });
}

void frmPRT::Form_Load()
{
    const StatoFrmPRT& s = stato();
    if (s.plLeftForm != 0 || s.plTopForm != 0)
        move(PixelDaTwips(s.plLeftForm), PixelDaTwips(s.plTopForm));
    const ValoriProcesso& p = Proc();
    impostaIndice(cmbZoom_, p.ZoomAnteprima);
    if (p.LayoutAnteprima < 8)
        Option1_[p.LayoutAnteprima]->setChecked(true);
    Text1_->setText(p.NomeStampante);
    // The list is not editable: a stored kind that names none of its items prints as a
    // preview, and shows as one.
    Combo1_->setCurrentIndex(IndiceTipoStampa(p.TipoStampa));
    lbPrtPdf_->setText(p.StampantePdf);
    lbPathSave_->setText(p.CartellaPdf);
    impostaIndice(cbPdfLog_, p.LogPdf);
    impostaIndice(cbPdfConn_, p.VerificaConnessionePdf);
    impostaIndice(cbPdfPrior_, p.PrioritaPdf);
    impostaIndice(cbTimeOut_, p.TimeoutPdf);
    pctPDF_->setVisible(p.PdfAbilitato);
    cmbGesPrt_->setCurrentIndex(MotoreImpostato());
}

bool frmPRT::tastiPropri(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) {
        scegliStampante();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        if (Txt0_->hasFocus()) {
            cartellaDigitataLasciata();
            return true;
        }
        QWidget* fuoco = focusWidget();
        if (qobject_cast<QLineEdit*>(fuoco) || qobject_cast<QComboBox*>(fuoco) || qobject_cast<QRadioButton*>(fuoco)) {
            focusNextChild();
            return true;
        }
    }
    return false;
}

bool frmPRT::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (oggetto == Text1_) {
            scegliStampante();
            return true;
        }
        if (oggetto == lbPathSave_) {
            digitaCartellaPdf();
            return true;
        }
    }
    if (oggetto == Txt0_ && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            cartellaDigitataLasciata();
    }
    return Modulo::eventFilter(oggetto, evento);
}

void frmPRT::scegliStampante()
{
    SelPrint::setPlPrinter(QString());
    const QString scelta = SelPrint::Scegli(this, QStringLiteral("STAMPANTE PREDEFINITA"), TwipsDaPixel(y()),
                                            TwipsDaPixel(x() + frameGeometry().width()) + 20);
    if (!scelta.trimmed().isEmpty())
        Text1_->setText(scelta.trimmed());
}

void frmPRT::modificaStampante()
{
    // The platform's print dialog on the program's current printer: its choice goes into
    // the printer box; the desktop's default printer is not touched.
    auto printer = sistemaStampanti().apri(StampanteCorrente());
    if (!printer)
        printer = std::make_unique<QPrinter>();
    if (Gstampe::dialogoStampa()(*printer, QStringLiteral("GESTIONE DELLE STAMPANTI")) && !printer->printerName().isEmpty())
        Text1_->setText(printer->printerName());
}

void frmPRT::generatorePdf()
{
    const QString scelta = SelPrint::ScegliAccanto(this, QStringLiteral("GENERATORE FILE PDF")).trimmed();
    // A cancelled picker changes nothing.
    if (scelta.isEmpty())
        return;
    ValoriProcesso& p = Proc();
    lbPrtPdf_->setText(scelta);
    p.StampantePdf = scelta;
    p.PdfAbilitato = StampanteGeneraPdf(scelta);
    pctPDF_->setVisible(p.PdfAbilitato);
    if (!p.PdfAbilitato)
        return;
    clsGestPDF& gestore = GestorePdf();
    gestore.ApriClsPdfCreator();
    if (gestore.PdfCreatorPronto()) {
        const QString automatica = gestore.pClsPdfOPT().cartellaAutomatica.trimmed();
        if (p.CartellaPdf.trimmed().isEmpty() && !automatica.isEmpty()) {
            p.CartellaPdf = automatica;
            lbPathSave_->setText(automatica);
        }
        p.PrioritaPdf = gestore.pClsPdfOPT().priorita;
        impostaIndice(cbPdfPrior_, p.PrioritaPdf);
        gestore.ChiudiClsPdfCreator();
    }
}

void frmPRT::nessunaStampantePdf()
{
    lbPrtPdf_->clear();
    pctPDF_->hide();
}

void frmPRT::scegliCartellaPdf()
{
    const QString scelta = ScegliCartella(this, lbPathSave_->text(), QStringLiteral("Seleziona la Cartella desiderata"));
    if (!scelta.trimmed().isEmpty())
        lbPathSave_->setText(scelta);
}

void frmPRT::digitaCartellaPdf()
{
    Txt0_->setText(lbPathSave_->text());
    Txt0_->show();
    Txt0_->setFocus(Qt::OtherFocusReason);
}

void frmPRT::cartellaDigitataLasciata()
{
    if (cartellaInControllo_ || !Txt0_->isVisible())
        return;
    cartellaInControllo_ = true;
    const QString cartella = Txt0_->text().trimmed();
    if (!cartella.isEmpty() && EsisteCartella(cartella)) {
        // Only a folder that exists becomes the PDF folder.
        Proc().CartellaPdf = ImpostaSeparatoreFinale(cartella, false);
        lbPathSave_->setText(cartella);
    } else if (MsgBox(QStringLiteral("Cartella inesistente"), Pulsanti::RiprovaAnnulla, Icona::Critica,
                      QStringLiteral("CARTELLA ERRATA"), 2)
               == Risposta::Riprova) {
        Txt0_->setFocus(Qt::OtherFocusReason);
        cartellaInControllo_ = false;
        return;
    }
    Txt0_->hide();
    cartellaInControllo_ = false;
    cmdPathSave_->setFocus(Qt::OtherFocusReason);
    scegliCartellaPdf();
}

void frmPRT::conferma()
{
    ScelteStampa s;
    s.stampante = Text1_->text();
    s.tipo = Combo1_->currentIndex();
    s.layout = Proc().LayoutAnteprima;
    for (int i = 0; i < 8; ++i)
        if (Option1_[i]->isChecked()) {
            s.layout = i;
            break;
        }
    s.zoom = cmbZoom_->currentIndex();
    s.stampantePdf = lbPrtPdf_->text();
    s.cartellaPdf = lbPathSave_->text();
    s.priorita = cbPdfPrior_->currentIndex();
    s.timeout = cbTimeOut_->currentIndex();
    s.log = cbPdfLog_->currentIndex();
    s.verifica = cbPdfConn_->currentIndex();
    s.motore = cmbGesPrt_->currentIndex();
    const auto creaCartella = [](const QString& cartella) {
        return MsgBox(QStringLiteral("La cartella dei PDF\n") + cartella + QStringLiteral("\nnon esiste: la vuoi creare?"),
                      Pulsanti::SiNo, Icona::Domanda, QStringLiteral("CARTELLA ERRATA"))
               == Risposta::Si;
    };
    switch (ConfermaImpostazioniStampa(s, creaCartella)) {
    case EsitoConfermaStampa::Memorizzata:
        accept();
        return;
    case EsitoConfermaStampa::StampantePdfNonValida:
        MsgBox(QStringLiteral("LA STAMPANTE CHE GENERA I PDF PUO' ESSERE SOLO\nPDFCreator"));
        cmdPrtPdf_->setFocus(Qt::OtherFocusReason);
        return;
    case EsitoConfermaStampa::CartellaPdfInesistente:
        MsgBox(QStringLiteral("Cartella inesistente\n") + ImpostaSeparatoreFinale(s.cartellaPdf, false), Pulsanti::Ok,
               Icona::Critica, QStringLiteral("CARTELLA ERRATA"));
        cmdPathSave_->setFocus(Qt::OtherFocusReason);
        return;
    case EsitoConfermaStampa::ScritturaFallita:
        MsgBox(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE DEI PARAMETRI\n") + Proc().FileIni, Pulsanti::Ok,
               Icona::Critica);
        return;
    }
}

} // namespace brelta
