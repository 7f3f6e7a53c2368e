/*
 * Builds the printer settings dialog out of layouts and fills it in Form_Load from the process
 * values in Proc(). Its actions open SelPrint, the platform print dialog and a folder picker to
 * fill the boxes. conferma gathers every control into a ScelteStampa and passes it to
 * ConfermaImpostazioniStampa. Depending on the outcome, the dialog is accepted or focus moves to
 * the control that must change. The PDF printer pick and a typed PDF folder are the exceptions:
 * they write to Proc() at once. Keys go through tastiPropri, and double clicks and focus loss go
 * through eventFilter, which is installed on the controls.
 */
#include "printing/moduli/frmPRT.h"
#include "printing/GestorePdf.h"
#include "printing/ImpostazioniStampa.h"
#include "printing/Stampanti.h"
#include "printing/moduli/Gstampe.h"
#include "printing/moduli/SelPrint.h"
#include "shell/moduli/RiquadroPdf.h"
#include "shell/ParametriPdf.h"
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

// A stored index outside the list selects the first item instead of leaving the list blank. For
// example, 7 on a four-item list selects 0, and so does -1.
void impostaIndice(QComboBox* lista, int indice)
{
    lista->setCurrentIndex(indice >= 0 && indice < lista->count() ? indice : 0);
}

// The picture of a preview layout: a screen with the preview window drawn on it.
QPixmap figuraLayout(int layout)
{
    // Each entry is the preview window's rectangle for one layout index, in twips, drawn inside
    // the 960 by 735 twip screen picture. The index is used unchecked, so it must be 0 to 7.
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
    // The border is inset by one pixel so the two-pixel pen stays inside the pixmap.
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
    // QPointer becomes null once the WA_DeleteOnClose window is deleted, so the next call builds a
    // new dialog. While a dialog is open, a call only raises it, and the new owner is ignored.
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

    // Each helper parents to the dialog unless given a parent. Every list routes its events
    // through eventFilter, which passes what it does not handle on to Modulo::eventFilter.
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
    // Buttons are placed by position but named and indexed by layout, so Option1_[i] is always
    // layout i. Position 4 holds layout 7, which lands at row 1, column 0.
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
        // Four cells to a row: row is posizione / 4 and column is posizione % 4. The zoom list
        // takes column 4 across both rows.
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
    pdf_ = CreaRiquadroPdf(this, QStringLiteral("Txt0"));
    AttivaSelezioneTesto(pdf_.cartella);
    principale->addWidget(pdf_.Frame1);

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
    // "&USCITA" only rejects. Values already written to Proc() by the PDF printer pick or a typed
    // folder stay.
    connect(uscita, &QPushButton::clicked, this, &QDialog::reject);
    connect(pdf_.cmdPrtPdf, &QPushButton::clicked, this, [this] { generatorePdf(); });
    connect(pdf_.cmdNoPrtAll, &QPushButton::clicked, this, [this] { nessunaStampantePdf(); });
    connect(pdf_.cmdPathSave, &QPushButton::clicked, this, [this] { scegliCartellaPdf(); });
}

void frmPRT::Form_Load()
{
    const StatoFrmPRT& s = stato();
    // Both zero keeps the cascade placement; any non-zero value moves the dialog. The values stay
    // in the shared state for later openings.
    if (s.plLeftForm != 0 || s.plTopForm != 0)
        move(PixelDaTwips(s.plLeftForm), PixelDaTwips(s.plTopForm));
    const ValoriProcesso& p = Proc();
    impostaIndice(cmbZoom_, p.ZoomAnteprima);
    // A stored layout of 8 or more leaves every option unchecked. conferma then keeps the stored
    // layout.
    if (p.LayoutAnteprima < 8)
        Option1_[p.LayoutAnteprima]->setChecked(true);
    Text1_->setText(p.NomeStampante);
    // The list is not editable: a stored kind that names none of its items prints as a
    // preview, and shows as one.
    Combo1_->setCurrentIndex(IndiceTipoStampa(p.TipoStampa));
    pdf_.lbPrtPdf->setText(p.StampantePdf);
    pdf_.lbPathSave->setText(p.CartellaPdf);
    impostaIndice(pdf_.cbPdfLog, p.LogPdf);
    impostaIndice(pdf_.cbPdfConn, p.VerificaConnessionePdf);
    impostaIndice(pdf_.cbPdfPrior, p.PrioritaPdf);
    impostaIndice(pdf_.cbTimeOut, p.TimeoutPdf);
    pdf_.pctPDF->setVisible(p.PdfAbilitato);
    cmbGesPrt_->setCurrentIndex(MotoreImpostato());
}

bool frmPRT::tastiPropri(QKeyEvent* e)
{
    // F4 with no modifier opens the printer picker, the same as a double click on the printer box.
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) {
        scegliStampante();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // Enter in the typed folder box checks the folder instead of moving on.
        if (pdf_.cartella->hasFocus()) {
            cartellaDigitataLasciata();
            return true;
        }
        QWidget* fuoco = focusWidget();
        // On text boxes, lists and option buttons, Enter moves focus the way Tab does. On buttons
        // the key goes back to the default handling.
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
        if (oggetto == pdf_.lbPathSave) {
            digitaCartellaPdf();
            return true;
        }
    }
    // Losing focus to another window or to a popup does not trigger the check. This covers the
    // message box the check itself opens; any other focus loss runs it.
    if (oggetto == pdf_.cartella && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            cartellaDigitataLasciata();
    }
    return Modulo::eventFilter(oggetto, evento);
}

void frmPRT::scegliStampante()
{
    // Clearing the stored printer makes SelPrint preselect the program's current printer. The
    // picker opens beside this dialog's outer frame, 20 twips to its right.
    SelPrint::setPlPrinter(QString());
    const QString scelta = SelPrint::Scegli(this, QStringLiteral("STAMPANTE PREDEFINITA"), TwipsDaPixel(y()),
                                            TwipsDaPixel(x() + frameGeometry().width()) + 20);
    // A cancelled picker returns "", which leaves the box unchanged.
    if (!scelta.trimmed().isEmpty())
        Text1_->setText(scelta.trimmed());
}

void frmPRT::modificaStampante()
{
    // The platform's print dialog on the program's current printer: its choice goes into
    // the printer box; the desktop's default printer is not touched.
    auto printer = sistemaStampanti().apri(StampanteCorrente());
    // If the current printer cannot be opened, a new platform printer is tried. The message only
    // appears when both fail.
    if (!printer)
        printer = sistemaStampanti().apriNuova();
    if (!printer) {
        MsgBox(TestoStampanteNonDisponibile(StampanteCorrente()), Pulsanti::Ok, Icona::Esclamazione);
        return;
    }
    // The dialog function may be one installed through Gstampe. An empty name after the dialog
    // leaves the box unchanged.
    if (Gstampe::dialogoStampa()(*printer, QStringLiteral("GESTIONE DELLE STAMPANTI")) && !printer->nome().isEmpty())
        Text1_->setText(printer->nome());
}

void frmPRT::generatorePdf()
{
    const QString scelta = SelPrint::ScegliAccanto(this, QStringLiteral("GENERATORE FILE PDF")).trimmed();
    // A cancelled picker changes nothing.
    if (scelta.isEmpty())
        return;
    ValoriProcesso& p = Proc();
    pdf_.lbPrtPdf->setText(scelta);
    // Unlike the other controls, the PDF printer and its enabled flag go into Proc() at once,
    // before "&CONFERMA".
    p.StampantePdf = scelta;
    p.PdfAbilitato = StampanteGeneraPdf(scelta);
    pdf_.pctPDF->setVisible(p.PdfAbilitato);
    if (!p.PdfAbilitato)
        return;
    clsGestPDF& gestore = GestorePdf();
    gestore.ApriClsPdfCreator();
    // The creator's values are read only when it reports ready. Its automatic folder fills only an
    // empty PDF folder, while its priority always replaces the stored one.
    if (gestore.PdfCreatorPronto()) {
        const QString automatica = gestore.pClsPdfOPT().cartellaAutomatica.trimmed();
        if (p.CartellaPdf.trimmed().isEmpty() && !automatica.isEmpty()) {
            p.CartellaPdf = automatica;
            pdf_.lbPathSave->setText(automatica);
        }
        p.PrioritaPdf = gestore.pClsPdfOPT().priorita;
        impostaIndice(pdf_.cbPdfPrior, p.PrioritaPdf);
        gestore.ChiudiClsPdfCreator();
    }
}

void frmPRT::nessunaStampantePdf()
{
    // Only the label and picture change here. Proc().StampantePdf keeps its value until conferma
    // stores the empty label.
    pdf_.lbPrtPdf->clear();
    pdf_.pctPDF->hide();
}

void frmPRT::scegliCartellaPdf()
{
    // An empty or blank answer keeps the current folder.
    const QString scelta = ScegliCartella(this, pdf_.lbPathSave->text(), QStringLiteral("Seleziona la Cartella desiderata"));
    if (!scelta.trimmed().isEmpty())
        pdf_.lbPathSave->setText(scelta);
}

void frmPRT::digitaCartellaPdf()
{
    // The edit box opens on the label's text. It stays shown until cartellaDigitataLasciata hides
    // it.
    pdf_.cartella->setText(pdf_.lbPathSave->text());
    pdf_.cartella->show();
    pdf_.cartella->setFocus(Qt::OtherFocusReason);
}

void frmPRT::cartellaDigitataLasciata()
{
    // This guard blocks re-entry. The message box and focus moves below can raise focus-out or
    // Enter again, and a hidden box means the folder was already handled.
    if (cartellaInControllo_ || !pdf_.cartella->isVisible())
        return;
    cartellaInControllo_ = true;
    const QString cartella = pdf_.cartella->text().trimmed();
    // A typed folder that exists is stored in Proc() at once, through ImpostaSeparatoreFinale,
    // while the label shows the text as typed.
    if (!cartella.isEmpty() && EsisteCartella(cartella)) {
        // Only a folder that exists becomes the PDF folder.
        Proc().CartellaPdf = ImpostaSeparatoreFinale(cartella, false);
        pdf_.lbPathSave->setText(cartella);
    } else if (MsgBox(QStringLiteral("Cartella inesistente"), Pulsanti::RiprovaAnnulla, Icona::Critica,
                      QStringLiteral("CARTELLA ERRATA"), 2)
               == Risposta::Riprova) {
        // With Riprova the box stays open with focus so the folder can be corrected. Annulla falls
        // through and hides the box, storing nothing.
        pdf_.cartella->setFocus(Qt::OtherFocusReason);
        cartellaInControllo_ = false;
        return;
    }
    // After a folder is accepted or abandoned, the folder picker opens on the label's folder.
    pdf_.cartella->hide();
    cartellaInControllo_ = false;
    pdf_.cmdPathSave->setFocus(Qt::OtherFocusReason);
    scegliCartellaPdf();
}

void frmPRT::conferma()
{
    ScelteStampa s;
    s.stampante = Text1_->text();
    s.tipo = Combo1_->currentIndex();
    // If no layout option is checked, the stored layout is kept.
    s.layout = Proc().LayoutAnteprima;
    for (int i = 0; i < 8; ++i)
        if (Option1_[i]->isChecked()) {
            s.layout = i;
            break;
        }
    s.zoom = cmbZoom_->currentIndex();
    s.stampantePdf = pdf_.lbPrtPdf->text();
    s.cartellaPdf = pdf_.lbPathSave->text();
    s.priorita = pdf_.cbPdfPrior->currentIndex();
    s.timeout = pdf_.cbTimeOut->currentIndex();
    s.log = pdf_.cbPdfLog->currentIndex();
    s.verifica = pdf_.cbPdfConn->currentIndex();
    s.motore = cmbGesPrt_->currentIndex();
    const auto creaCartella = [](const QString& cartella) {
        return MsgBox(QStringLiteral("La cartella dei PDF\n") + cartella + QStringLiteral("\nnon esiste: la vuoi creare?"),
                      Pulsanti::SiNo, Icona::Domanda, QStringLiteral("CARTELLA ERRATA"))
               == Risposta::Si;
    };
    // ConfermaImpostazioniStampa checks and stores the choices, and uses creaCartella to ask
    // whether a missing folder should be made. Each failure keeps the dialog open and, where a
    // control can fix it, moves focus there.
    switch (ConfermaImpostazioniStampa(s, creaCartella)) {
    case EsitoConfermaStampa::Memorizzata:
        accept();
        return;
    case EsitoConfermaStampa::StampantePdfNonValida:
        MsgBox(TestoStampantePdfNonValida());
        pdf_.cmdPrtPdf->setFocus(Qt::OtherFocusReason);
        return;
    case EsitoConfermaStampa::CartellaPdfInesistente:
        MsgBox(QStringLiteral("Cartella inesistente\n") + ImpostaSeparatoreFinale(s.cartellaPdf, false), Pulsanti::Ok,
               Icona::Critica, QStringLiteral("CARTELLA ERRATA"));
        pdf_.cmdPathSave->setFocus(Qt::OtherFocusReason);
        return;
    case EsitoConfermaStampa::ScritturaFallita:
        // A failed write of the settings file keeps the dialog open without moving focus.
        MsgBox(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE DEI PARAMETRI\n") + Proc().FileIni, Pulsanti::Ok,
               Icona::Critica);
        return;
    }
}

} // namespace brelta
