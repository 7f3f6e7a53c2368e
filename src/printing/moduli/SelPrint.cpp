/*
 * Shows a modal list of printers as option buttons and returns the chosen name through one shared
 * StatoSelPrint, not through the window. Because of this, the static setters, Scegli and pgPrinter
 * work across openings. Scegli stores the place and caption, runs the dialog, then reads back the
 * stored printer. Form_Load builds one button for each name from ElencoStampanti and preselects
 * the stored one. disponi then puts the two buttons under the list, growing the window first if it
 * is too small.
 */
#include "printing/moduli/SelPrint.h"
#include "printing/Stampanti.h"
#include "foundations/Forme.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Vestizione.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace brelta {

namespace {

struct StatoSelPrint {
    QString plPrinter;
    int plTopForm = 0;
    int plLeftForm = 0;
    QString plTitolo;
};

// The setters, Scegli, Form_Load and both button handlers all reach the same state through this
// call. That is why a value set before one opening is still there at the next.
StatoSelPrint& stato() { return ProprietaModulo<StatoSelPrint>(); }

constexpr int kAltezzaPulsanti = 375;  // twips

} // namespace

void SelPrint::setPlPrinter(const QString& nome) { stato().plPrinter = nome; }
void SelPrint::setPlTopForm(int twips) { stato().plTopForm = twips; }
void SelPrint::setPlLeftForm(int twips) { stato().plLeftForm = twips; }
void SelPrint::setPlTitolo(const QString& titolo) { stato().plTitolo = titolo; }
QString SelPrint::pgPrinter() { return stato().plPrinter; }

QString SelPrint::Scegli(QWidget* proprietario, const QString& titolo, int top, int left)
{
    setPlTopForm(top);
    setPlLeftForm(left);
    setPlTitolo(titolo);
    SelPrint picker(proprietario);
    picker.exec();
    return pgPrinter();
}

QString SelPrint::ScegliAccanto(QWidget* proprietario, const QString& titolo)
{
    // Without an owner the picker opens at the origin plus the offset. With an owner at pixel
    // (100, 50), top is TwipsDaPixel(50) and left is TwipsDaPixel(100) + 4100.
    const QPoint alto = proprietario ? proprietario->pos() : QPoint();
    return Scegli(proprietario, titolo, TwipsDaPixel(alto.y()), TwipsDaPixel(alto.x()) + 4100);
}

SelPrint::SelPrint(QWidget* parent) : Modulo(parent)
{
    // Placed by its caller (Form_Load); F2 and Esc both reach "&ANNULLA".
    VestiModulo(this, {.nome = QStringLiteral("SelPrint"),
                       .finestra = TipoFinestra::RidimensionabileSenzaMinMax,
                       .posizione = ModoPosizione::Nessuna,
                       .tastiF2 = QStringLiteral("%A")});
    resize(PixelDaTwips(4860), PixelDaTwips(5730));
    Frame1_ = new QGroupBox(QStringLiteral(" SELEZIONA LA STAMPANTE DESIDERATA"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->move(PixelDaTwips(45), PixelDaTwips(45));
    Command1_[0] = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("Command10"));
    Command1_[1] = PulsanteStandard(this, Pulsante::Annulla, QStringLiteral("Command11"), 0xC8C8D8);
    for (QPushButton* b : Command1_)
        b->setFixedHeight(PixelDaTwips(kAltezzaPulsanti));
    connect(Command1_[0], &QPushButton::clicked, this, [this] { accept(); });
    connect(Command1_[1], &QPushButton::clicked, this, [this] {
        // Clearing the stored printer makes Scegli return "". It also makes the next Form_Load
        // preselect StampanteCorrente instead of the last pick.
        stato().plPrinter.clear();
        reject();
    });
}

void SelPrint::Form_Load()
{
    StatoSelPrint& s = stato();
    const QSize schermo = DimensioniSchermo();
    // The right edge is compared in twips against the screen size. Example: screen width 19200,
    // window 4860 and left 16000 give 20860 > 19200, so left becomes 14340 and the window ends at
    // the screen edge.
    if (s.plLeftForm + TwipsDaPixel(width()) > schermo.width())
        s.plLeftForm = schermo.width() - TwipsDaPixel(width());
    move(PixelDaTwips(s.plLeftForm), PixelDaTwips(s.plTopForm));
    // While this is set, scelta only records the printer and does not close the window.
    caricamento_ = true;
    setWindowTitle(s.plTitolo);
    if (s.plPrinter.isEmpty())
        s.plPrinter = StampanteCorrente();
    // Buttons left by an earlier load are deleted first, so a second Form_Load does not stack
    // duplicate rows.
    qDeleteAll(Option1_);
    Option1_.clear();
    const QStringList nomi = ElencoStampanti();
    for (int i = 0; i < nomi.size(); ++i) {
        auto* o = new QRadioButton(nomi[i], Frame1_);
        o->setObjectName(QStringLiteral("Option1%1").arg(i));
        // Rows sit 300 twips apart, starting at 300. fondoElenco_ ends 350 twips below the last
        // row's top: with three printers the last top is 900, so the list bottom is 1250 twips.
        // With no printers fondoElenco_ keeps its previous value.
        o->setGeometry(PixelDaTwips(135), PixelDaTwips(300 + 300 * i), PixelDaTwips(4515), PixelDaTwips(285));
        o->show();
        fondoElenco_ = PixelDaTwips(300 + 300 * i + 350);
        // A click answers, also on the printer already set.
        connect(o, &QRadioButton::clicked, this, [this, i] { scelta(i); });
        Option1_ << o;
    }
    // The match is exact text. If the stored name is not listed, no button is checked, and
    // "&CONFERMA" still returns that stored name.
    for (QRadioButton* o : std::as_const(Option1_))
        if (o->text() == s.plPrinter) {
            o->setChecked(true);  // preselected: the window stays open
            break;
        }
    caricamento_ = false;
    disponi();
}

void SelPrint::scelta(int indice)
{
    // A click on the button that is already checked also records it. Outside loading it answers at
    // once through accept.
    stato().plPrinter = Option1_[indice]->text();
    if (!caricamento_)
        accept();
}

void SelPrint::disponi()
{
    const int altezzaPulsanti = PixelDaTwips(kAltezzaPulsanti);
    // The minimum width fits two buttons at their preferred width plus 280 twips of margins. The
    // minimum height fits the list bottom, a 45-twip gap, the button row and 450 twips more.
    const int minimaL = 2 * Command1_[0]->sizeHint().width() + PixelDaTwips(280);
    const int minimaA = fondoElenco_ + PixelDaTwips(45) + altezzaPulsanti + PixelDaTwips(450);
    if (width() < minimaL || height() < minimaA) {
        resize(std::max(width(), minimaL), std::max(height(), minimaA));
        // resize raises resizeEvent, which calls disponi again with the grown size, so the actual
        // layout happens on that second pass.
        return;  // the resize comes back here
    }
    // The buttons split the width into halves with 45-twip insets and sit 20 twips above the
    // bottom. The frame stretches to 90 twips above them but never gets shorter than the list.
    const int top = height() - altezzaPulsanti - PixelDaTwips(20);
    const int meta = width() / 2;
    Command1_[0]->setGeometry(PixelDaTwips(45), top, meta - PixelDaTwips(90), altezzaPulsanti);
    Command1_[1]->setGeometry(meta + PixelDaTwips(45), top, meta - PixelDaTwips(90), altezzaPulsanti);
    Frame1_->resize(width() - PixelDaTwips(80), std::max(fondoElenco_, top - PixelDaTwips(90)));
}

void SelPrint::resizeEvent(QResizeEvent* evento)
{
    Modulo::resizeEvent(evento);
    // disponi needs Frame1_ and the buttons. This check skips layout until the constructor has
    // created Frame1_.
    if (Frame1_)
        disponi();
}

// The close box answers as "&CONFERMA" does.
void SelPrint::closeEvent(QCloseEvent* evento)
{
    // Closing answers with accept, so the stored printer is returned as with "&CONFERMA": the
    // preselected printer, or the last one clicked.
    evento->accept();
    accept();
}

} // namespace brelta
