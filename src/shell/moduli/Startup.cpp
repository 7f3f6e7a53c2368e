/*
 * The program's main window and its drawing helpers. Startup shows a header strip with the active
 * competition and its button, then a strip of category buttons and a strip of specialty buttons.
 * Both strips are rebuilt by MostraGaraAttiva from hidden templates at element 0, and each copy is
 * shifted by one button width. Clicking a strip button stores the chosen category or specialty in
 * Proc() and opens the scores form. Focus events on the buttons highlight the matching label.
 * PulsanteGrafico paints the flat 3D buttons with an optional picture, and StileProgramma supplies
 * the toolbar extension arrows from Qt's common-style pictures. Closing the window runs Scarica
 * once, which releases the single instance and ends the program.
 */
#include "shell/moduli/Startup.h"
#include "foundations/Colori.h"
#include "foundations/Configurazione.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/ProcessiIstanza.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"
#include "shell/moduli/MenuPrincipale.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/StatoPrincipale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStylePainter>
#include <QVBoxLayout>

namespace brelta {

namespace {

// Converts twips to pixels through PixelDaTwips. Every layout number in this file is given in
// twips.
int px(qint32 twips) { return PixelDaTwips(twips); }

void colora(QWidget* w, QPalette::ColorRole ruolo, qint32 colore)
{
    QPalette p = w->palette();
    p.setColor(ruolo, ColoreDaValore(colore));
    w->setPalette(p);
}

// Without autoFillBackground a plain QWidget or QLabel does not paint its Window role, and the
// colour would not show.
void sfondo(QWidget* w, qint32 colore)
{
    w->setAutoFillBackground(true);
    colora(w, QPalette::Window, colore);
}

// A caption shown as it is: "&" in a name is no access key.
QString senzaAcceleratori(QString testo) { return testo.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// The icon drawn by the program when no icon file is there.
QIcon iconaPredefinita()
{
    // The pixmap starts transparent so the corners outside the rounded square stay see-through.
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath fondo;
    fondo.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    g.fillPath(fondo, ColoreDaValore(ColoreRossoScuro));
    g.setPen(QPen(ColoreDaValore(ColoreGiallo), 5, Qt::SolidLine, Qt::RoundCap));
    // A gymnast on the beam: head, body, arms up, the beam.
    g.setBrush(ColoreDaValore(ColoreGiallo));
    g.drawEllipse(QPointF(32, 14), 6, 6);
    g.drawLine(QPointF(32, 22), QPointF(32, 40));
    g.drawLine(QPointF(32, 26), QPointF(18, 14));
    g.drawLine(QPointF(32, 26), QPointF(46, 14));
    g.drawLine(QPointF(32, 40), QPointF(24, 50));
    g.drawLine(QPointF(32, 40), QPointF(40, 50));
    g.setPen(QPen(Qt::white, 4));
    g.drawLine(QPointF(10, 53), QPointF(54, 53));
    return QIcon(p);
}

// The icon file: the exact name, else the same name in another case (the name comes from
// a system whose file names ignore case).
QString trovaFile(const QString& percorso)
{
    // Returns an empty string when neither the exact name nor a case-insensitive match exists in
    // that directory. The first match in directory order wins.
    const QFileInfo f(percorso);
    if (f.isFile())
        return percorso;
    for (const QString& nome : f.dir().entryList(QDir::Files))
        if (nome.compare(f.fileName(), Qt::CaseInsensitive) == 0)
            return f.dir().filePath(nome);
    return {};
}

// A picture of Qt's own resources read as PNG by the built-in reader: with the format given and
// no guessing, QImageReader asks no image plugin.
QPixmap pngIncorporato(const QString& risorsa)
{
    // Returns a null pixmap when the resource cannot be opened. A failed read gives a null image
    // and so a null pixmap too.
    QFile f(risorsa);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QImageReader r(&f, "png");
    r.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(r.read());
}

// The extension arrows as the common style draws them, same pictures and sizes.
class StileProgramma : public QProxyStyle {
public:
    // Only the two toolbar extension buttons are replaced; every other standard icon comes from
    // the base style.
    QIcon standardIcon(StandardPixmap quale, const QStyleOption* opzione, const QWidget* widget) const override
    {
        if (quale != SP_ToolBarHorizontalExtensionButton && quale != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(quale, opzione, widget);
        // The direction comes from the style option when one is given, otherwise from the
        // application's layout direction.
        const bool rtl = (opzione ? opzione->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        const QString radice = QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-");
        const QStringList nomi = quale == SP_ToolBarVerticalExtensionButton
                                     ? QStringList{QStringLiteral("v-5"), QStringLiteral("v-10"), QStringLiteral("v-20")}
                                 : rtl ? QStringList{QStringLiteral("h-rtl-8"), QStringLiteral("h-rtl-16"),
                                                     QStringLiteral("h-rtl-32")}
                                       : QStringList{QStringLiteral("h-8"), QStringLiteral("h-16"), QStringLiteral("h-32")};
        QIcon icona;
        // Up to three sizes go into one icon, and pictures that fail to load are skipped.
        for (const QString& nome : nomi) {
            const QPixmap p = pngIncorporato(radice + nome + QStringLiteral(".png"));
            if (!p.isNull())
                icona.addPixmap(p);
        }
        // When none of the pictures loaded, the base style's icon is used instead.
        return icona.isNull() ? QProxyStyle::standardIcon(quale, opzione, widget) : icona;
    }
};

QPixmap immagineSpecialita(const QString& nome, bool evidenziata)
{
    // Returns a null pixmap when no picture name is known or the file is missing. Callers then
    // keep the caption or the current picture.
    const QString file = ImmagineSpecialita(nome, evidenziata);
    if (file.isEmpty() || !EsisteFile(file, AttributoNormale, true))
        return {};
    return QPixmap(file);
}

} // namespace

// Makes a new instance at each call.
QStyle* CreaStileProgramma() { return new StileProgramma; }

// ---- PulsanteGrafico ----

void DisegnaRilievo(QPainter& g, const QRect& r, const QPalette& tavolozza, bool premuto)
{
    // Whole-pixel rectangles in plain colours: the raster engine fills them directly, with no
    // antialiased outline or gradient (which, on a tall button, it would hand to helper threads).
    g.fillRect(r, tavolozza.color(QPalette::Button));
    // Below 4 pixels in either direction only the flat fill is drawn, as two edge rows would not
    // fit.
    if (r.width() < 4 || r.height() < 4)
        return;
    // Pressed swaps light and shadow, so the same edges read as sunken instead of raised.
    const QColor esternoAlto = tavolozza.color(premuto ? QPalette::Shadow : QPalette::Light);
    const QColor internoAlto = tavolozza.color(premuto ? QPalette::Dark : QPalette::Midlight);
    const QColor esternoBasso = tavolozza.color(premuto ? QPalette::Light : QPalette::Shadow);
    const QColor internoBasso = tavolozza.color(premuto ? QPalette::Midlight : QPalette::Dark);
    const int x = r.x(), y = r.y(), l = r.width(), a = r.height();
    // Bottom and right span the whole button, as on the classic 3D button; top and left stop
    // short of them.
    g.fillRect(x, y + a - 1, l, 1, esternoBasso);
    g.fillRect(x + l - 1, y, 1, a, esternoBasso);
    g.fillRect(x + 1, y + a - 2, l - 2, 1, internoBasso);
    g.fillRect(x + l - 2, y + 1, 1, a - 2, internoBasso);
    g.fillRect(x, y, l - 1, 1, esternoAlto);
    g.fillRect(x, y, 1, a - 1, esternoAlto);
    g.fillRect(x + 1, y + 1, l - 3, 1, internoAlto);
    g.fillRect(x + 1, y + 1, 1, a - 3, internoAlto);
}

PulsanteGrafico::PulsanteGrafico(QWidget* parent) : QPushButton(parent) {}

// An invalid colour leaves the palette's own Button colour in use (paintEvent checks isValid).
void PulsanteGrafico::setColoreSfondo(const QColor& colore)
{
    sfondo_ = colore;
    update();
}

// Dropping the cached scaled copy forces a new scale at the next paint.
void PulsanteGrafico::setImmagine(const QPixmap& immagine)
{
    immagine_ = immagine;
    scalata_ = QPixmap();
    update();
}

void PulsanteGrafico::paintEvent(QPaintEvent*)
{
    QStylePainter g(this);
    // A button waiting for its screen keeps its colour and its edge; only its caption greys.
    QPalette tavolozza = palette();
    tavolozza.setCurrentColorGroup(QPalette::Active);
    if (sfondo_.isValid())
        tavolozza.setColor(QPalette::Button, sfondo_);
    DisegnaRilievo(g, rect(), tavolozza, isDown() || isChecked());

    QRect r = rect().adjusted(3, 3, -3, -3);
    // A dark background, with lightness under 110, gets white text; a light one, or no colour of
    // its own, gets black.
    const QColor testoColore = sfondo_.isValid() && sfondo_.lightness() < 110 ? QColor(Qt::white) : QColor(Qt::black);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!immagine_.isNull()) {
        const int altezzaTesto = fontMetrics().height();
        // The picture zone leaves one text line free at the bottom for the caption.
        QRect zona = r.adjusted(0, 0, 0, -altezzaTesto);
        // Scaled once for its zone, not at every paint (a focus change repaints the button).
        const bool riduci = immagine_.width() > zona.width() || immagine_.height() > zona.height();
        // A picture that already fits is drawn at its own size, and the cached copy is dropped.
        if (!riduci)
            scalata_ = QPixmap();
        else if (scalata_.isNull() || scalata_.size() != immagine_.size().scaled(zona.size(), Qt::KeepAspectRatio))
            scalata_ = immagine_.scaled(zona.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPixmap& scalata = riduci ? scalata_ : immagine_;
        const QPoint in(zona.x() + (zona.width() - scalata.width()) / 2, zona.y() + (zona.height() - scalata.height()) / 2);
        g.drawPixmap(in, scalata);
        g.setPen(isEnabled() ? testoColore : palette().color(QPalette::Disabled, QPalette::ButtonText));
        // The caption box is one line tall at the bottom of the inner rectangle, one pixel taller
        // so descenders are not cut.
        g.drawText(QRect(r.x(), r.bottom() - altezzaTesto, r.width(), altezzaTesto + 1), flags, text());
    } else {
        g.setPen(isEnabled() ? testoColore : palette().color(QPalette::Disabled, QPalette::ButtonText));
        g.drawText(r, flags, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect f;
        f.initFrom(this);
        // The focus frame sits 4 pixels inside the edge, clear of the two-pixel relief.
        f.rect = rect().adjusted(4, 4, -4, -4);
        g.drawPrimitive(QStyle::PE_FrameFocusRect, f);
    }
}

// ---- Startup ----

Startup::Startup(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Startup"));
    setWindowTitle(Proc().NomeProgramma);
    setWindowIcon(iconaPredefinita());
    setFont(CarattereWindows(QStringLiteral("Microsoft Sans Serif"), 8.25));

    QWidget* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("StartupCentro"));
    sfondo(centro, ColoreSfondoProgetto);
    // coloreSfondo_[0] records the window's background and [1] the header's. ImpostaColoreSfondo
    // keeps them up to date.
    coloreSfondo_[0] = ColoreSfondoProgetto;
    setCentralWidget(centro);
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    // Header strip
    pctGara_ = new QWidget(centro);
    pctGara_->setObjectName(QStringLiteral("pctGara"));
    pctGara_->setFixedHeight(px(AltezzaStrisciaGara));
    sfondo(pctGara_, ColoreSfondoProgetto);
    coloreSfondo_[1] = ColoreSfondoProgetto;
    // The filter relays the header controls whenever the strip changes size.
    pctGara_->installEventFilter(this);

    const QFont arial = CarattereWindows(QStringLiteral("Arial"), 11.25);
    lbFisso_ = new QLabel(pctGara_);
    lbFisso_->setObjectName(QStringLiteral("lbFisso"));
    lbFisso_->setFont(CarattereWindows(QStringLiteral("Arial"), 11.25, true));
    lbFisso_->setAlignment(Qt::AlignCenter);
    // The negative top lifts the fixed word slightly above the strip's top edge.
    lbFisso_->setGeometry(px(270), px(-15), px(5550), px(240) + 2);
    colora(lbFisso_, QPalette::WindowText, ColoreBluScuro);
    // The two competition lines are offset to the right and placed one below the other.
    const int sinistra[2] = {180, 810};
    const int alto[2] = {255, 495};
    for (int i = 0; i < 2; ++i) {
        lbGara_[i] = new QLabel(pctGara_);
        lbGara_[i]->setObjectName(QStringLiteral("lbGara%1").arg(i));
        lbGara_[i]->setFont(arial);
        lbGara_[i]->setTextFormat(Qt::PlainText);
        lbGara_[i]->setGeometry(px(sinistra[i]), px(alto[i]), px(5550), px(240) + 2);
        colora(lbGara_[i], QPalette::WindowText, ColoreRigaGara);
    }
    cmdGara_ = new PulsanteGrafico(pctGara_);
    cmdGara_->setObjectName(QStringLiteral("cmdGara"));
    cmdGara_->setText(QStringLiteral(" &Imposta Gara attiva"));
    cmdGara_->setColoreSfondo(ColoreDaValore(0xC0FFFF));
    cmdGara_->setFont(CarattereWindows(QStringLiteral("Microsoft Sans Serif"), 9));
    cmdGara_->setGeometry(px(6660), px(-45), px(885), px(840));
    // The header button opens the competition choice.
    connect(cmdGara_, &QPushButton::clicked, this, [this] { cmdGara_Click(); });
    colonna->addWidget(pctGara_);

    // Category and specialty strips, with their hidden templates (element 0)
    pctCateg_ = new QWidget(centro);
    pctCateg_->setObjectName(QStringLiteral("pctCateg"));
    pctCateg_->setFixedHeight(px(AltezzaStrisciaCategorie));
    sfondo(pctCateg_, ColoreStriscia);
    // The hidden element 0 of each list is the template. Later buttons and labels copy its
    // geometry, shifted by its width, and index n in the lists matches name n - 1.
    auto* lbCateg0 = new QLabel(pctCateg_);
    lbCateg0->setObjectName(QStringLiteral("lbCateg0"));
    lbCateg0->setGeometry(0, 0, px(1320), px(645));
    lbCateg0->hide();
    auto* cmdCateg0 = new PulsanteGrafico(pctCateg_);
    cmdCateg0->setObjectName(QStringLiteral("cmdCateg0"));
    cmdCateg0->setGeometry(0, px(90), px(LarghezzaPulsante), px(465));
    cmdCateg0->hide();
    lbCateg_.append(lbCateg0);
    cmdCateg_.append(cmdCateg0);
    colonna->addWidget(pctCateg_);

    pctSpec_ = new QWidget(centro);
    pctSpec_->setObjectName(QStringLiteral("pctSpec"));
    pctSpec_->setFixedHeight(px(AltezzaStrisciaSpecialita));
    sfondo(pctSpec_, ColoreStriscia);
    auto* lbSpec0 = new QLabel(pctSpec_);
    lbSpec0->setObjectName(QStringLiteral("lbSpec0"));
    lbSpec0->setGeometry(0, px(990), px(1305), px(435));
    lbSpec0->hide();
    auto* cmdSpec0 = new PulsanteGrafico(pctSpec_);
    cmdSpec0->setObjectName(QStringLiteral("cmdSpec0"));
    cmdSpec0->setGeometry(0, 0, px(LarghezzaPulsante), px(1005));
    cmdSpec0->setColoreSfondo(ColoreDaValore(0xF0F0F0));
    cmdSpec0->hide();
    lbSpec_.append(lbSpec0);
    cmdSpec_.append(cmdSpec0);
    colonna->addWidget(pctSpec_);
    colonna->addStretch(1);
    // Both strips stay hidden until CaricaCategorie or CaricaSpecialita puts buttons in them.
    pctCateg_->hide();
    pctSpec_->hide();

    menu_ = new MenuPrincipale(*this, menuBar());

    // Run by Scarica when the window closes: the single instance is released before the program
    // ends.
    fine_ = [] {
        IstanzaProgramma().rilascia();
        TerminaProgramma();
    };
    // Minimums are reset before the first resize, and the strips raise them later as buttons are
    // added.
    ImpostaDimMinime();
    resize(px(7875), px(3855));
    AttivaAnteprimaTasti();
    // Sets the header and strip buttons enabled by which forms are registered.
    AggiornaPulsanti();
    // A later copy asks this one to close.
    connect(&IstanzaProgramma(), &IstanzaUnica::chiusuraRichiesta, this, &QWidget::close);
}

Startup::~Startup() = default;

// Guarded so the key hook is installed only once.
void Startup::AttivaAnteprimaTasti()
{
    if (anteprimaTasti_)
        return;
    brelta::AttivaAnteprimaTasti(this, [this](QKeyEvent* e) { return Form_KeyDown(e); });
    anteprimaTasti_ = true;
}

void Startup::ImpostaDimMinime()
{
    larghezzaMinima_ = LarghezzaMinimaBase;
    altezzaMinima_ = AltezzaMinimaBase;
}

void Startup::ImpostaMenuVarie(const MenuVarie& menu) { menu_->ImpostaVarie(menu); }

// k 0 colours the window's centre, and any other k colours the header strip.
void Startup::ImpostaColoreSfondo(int k, qint32 colore)
{
    if (k == 0) {
        coloreSfondo_[0] = colore;
        sfondo(centralWidget(), colore);
    } else {
        coloreSfondo_[1] = colore;
        sfondo(pctGara_, colore);
    }
}

void Startup::ImpostaTitolo(const QString& titolo) { setWindowTitle(titolo); }

// The current icon stays when no file is found or the file gives no 32×32 picture.
void Startup::ImpostaIcona(const QString& fileIcona)
{
    const QString file = trovaFile(fileIcona);
    const QIcon icona(file);
    if (!file.isEmpty() && !icona.pixmap(32, 32).isNull())
        setWindowIcon(icona);
}

void Startup::AncoraStrisce()
{
    // The strips sit in the window's column under the header from the start; they only
    // show once they hold buttons.
}

// Clears the strips, loads the default active competition and shows it as an automatic choice.
void Startup::CaricaGaraAttiva()
{
    pctSpec_->hide();
    pctCateg_->hide();
    garaOperativa_ = false;
    CaricaGaraAttivaPredefinita();
    MostraGaraAttiva(true);
}

void Startup::MostraGaraAttiva(bool automatica)
{
    // Lets pending events run before the header and strips are rebuilt.
    QCoreApplication::processEvents();
    automatica_ = automatica;
    ImpostaDimMinime();
    AzzeraSelezione();
    garaOperativa_ = false;

    const RecordGaraAttiva& g = Proc().GaraAttiva;
    const IntestazioneGara t = CalcolaIntestazione(g, SerialeOggi(), automatica);
    lbFisso_->setText(t.parola);
    colora(lbFisso_, QPalette::WindowText, t.colore);
    lbGara_[0]->setText(t.riga);
    lbGara_[1]->setText(t.societa);
    // Only a competition with a code above zero gets the header colour on both lines and can be
    // operative. Otherwise garaOperativa_ stays false and both strips stay empty.
    if (g.BasCodice > 0) {
        colora(lbGara_[0], QPalette::WindowText, t.colore);
        colora(lbGara_[1], QPalette::WindowText, t.colore);
        garaOperativa_ = t.operativa;
    }
    menu_->AggiornaStatoGara(garaOperativa_, g.BasCodice != 0);
    // Order matters here. Both strips read garaOperativa_ and raise the minimums, AggiornaPulsanti
    // then sets the new buttons enabled, and AdattaFinestra last sizes the window to those
    // minimums.
    CaricaSpecialita();
    CaricaCategorie();
    AggiornaPulsanti();
    AdattaFinestra(garaOperativa_);
}

// Deletes every button and label except the template at index 0, then hides the strip.
void Startup::TogliPulsanti(QWidget* striscia, QList<PulsanteGrafico*>& pulsanti, QList<QLabel*>& etichette)
{
    while (pulsanti.size() > 1)
        delete pulsanti.takeLast();
    while (etichette.size() > 1)
        delete etichette.takeLast();
    striscia->hide();
}

void Startup::CaricaSpecialita()
{
    TogliPulsanti(pctSpec_, cmdSpec_, lbSpec_);
    nomiSpecialita_.clear();
    if (!garaOperativa_)
        return;
    const int w = cmdSpec_[0]->width();
    const QList<VocePulsante> voci = SpecialitaDellaGara(Proc().GaraAttiva.BasCodice);
    for (const VocePulsante& v : voci) {
        // n counts from 1, so for example the third specialty is shifted 2 × w from the template.
        const int n = nomiSpecialita_.size() + 1;
        nomiSpecialita_.append(v.nome);

        auto* lb = new QLabel(pctSpec_);
        lb->setObjectName(QStringLiteral("lbSpec%1").arg(n));
        lb->setTextFormat(Qt::PlainText);
        lb->setAlignment(Qt::AlignCenter);
        lb->setWordWrap(true);
        lb->setGeometry(lbSpec_[0]->geometry().translated(w * (n - 1), 0));
        lb->setText(v.nome);
        sfondo(lb, ColoreStriscia);
        colora(lb, QPalette::WindowText, ColoreGiallo);
        lb->show();
        lbSpec_.append(lb);

        auto* b = new PulsanteGrafico(pctSpec_);
        b->setObjectName(QStringLiteral("cmdSpec%1").arg(n));
        b->setGeometry(cmdSpec_[0]->geometry().translated(w * (n - 1), 0));
        b->setColoreSfondo(ColoreDaValore(v.colore));
        const QPixmap immagine = immagineSpecialita(v.nome, false);
        if (!immagine.isNull()) {
            b->setImmagine(immagine);
            // A button with a picture is captioned with its function key: the first specialty gets
            // F5, the second F6, and so on.
            b->setText(QStringLiteral("F%1").arg(n + 4));
        } else {
            b->setText(senzaAcceleratori(v.nome));
        }
        b->installEventFilter(this);
        // n is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, n] { cmdSpec_Click(n); });
        b->show();
        cmdSpec_.append(b);
    }
    const int n = nomiSpecialita_.size();
    if (n >= 1) {
        // Enough width for n buttons side by side, never less than the current minimum.
        larghezzaMinima_ = LarghezzaMinimaPerPulsanti(LarghezzaPulsante, n, larghezzaMinima_);
        altezzaMinima_ = AltezzaMinimaConStrisce();
        pctSpec_->show();
    }
}

void Startup::CaricaCategorie()
{
    TogliPulsanti(pctCateg_, cmdCateg_, lbCateg_);
    nomiCategorie_.clear();
    if (!garaOperativa_)
        return;
    const int w = cmdCateg_[0]->width();
    const QList<VocePulsante> voci = CategorieDellaGara(Proc().GaraAttiva.BasCodice);
    for (const VocePulsante& v : voci) {
        const int n = nomiCategorie_.size() + 1;
        nomiCategorie_.append(v.nome);

        auto* lb = new QLabel(pctCateg_);
        lb->setObjectName(QStringLiteral("lbCateg%1").arg(n));
        lb->setGeometry(lbCateg_[0]->geometry().translated(w * (n - 1), 0));
        sfondo(lb, ColoreStriscia);
        lb->show();
        lbCateg_.append(lb);

        auto* b = new PulsanteGrafico(pctCateg_);
        b->setObjectName(QStringLiteral("cmdCateg%1").arg(n));
        b->setGeometry(cmdCateg_[0]->geometry().translated(w * (n - 1), 0));
        b->setColoreSfondo(ColoreDaValore(v.colore));
        b->setText(senzaAcceleratori(v.nome));
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, n] { cmdCateg_Click(n); });
        b->show();
        // raise puts the button above the label made just before it, which covers the button's
        // area.
        b->raise();
        cmdCateg_.append(b);
    }
    const int n = nomiCategorie_.size();
    if (n >= 1) {
        larghezzaMinima_ = LarghezzaMinimaPerPulsanti(LarghezzaPulsante, n, larghezzaMinima_);
        altezzaMinima_ = AltezzaMinimaConStrisce();
        pctCateg_->show();
    }
    // With one category only, it is chosen at once as index 1 and its label shown white.
    if (n == 1) {
        Proc().CategoriaScelta = nomiCategorie_.first();
        Proc().IndiceCategoriaScelta = 1;
        sfondo(lbCateg_[1], ColoreBianco);
    }
}

// The header button needs the ChkGara form. Strip buttons, skipping template 0, need the team or
// individual scores form, as ProSquadraSiNo chooses.
void Startup::AggiornaPulsanti()
{
    cmdGara_->setEnabled(FormRegistrata(QString::fromLatin1(NomiForm::ChkGara)));
    const bool punteggi = FormRegistrata(QString::fromLatin1(
        Proc().ParametriProgramma.ProSquadraSiNo != 0 ? NomiForm::PunteggiTeam : NomiForm::PunteggiGara));
    for (int i = 1; i < cmdSpec_.size(); ++i)
        cmdSpec_[i]->setEnabled(punteggi);
    for (int i = 1; i < cmdCateg_.size(); ++i)
        cmdCateg_[i]->setEnabled(punteggi);
}

// esatta snaps the width to the minimum, while otherwise the width only grows; the height only
// grows in both cases. For example, with the width at 900 and a minimum of 700, esatta gives 700
// and the other case keeps 900.
void Startup::AdattaFinestra(bool esatta)
{
    if (isMinimized())
        return;
    int larghezza = px(larghezzaMinima_);
    int altezza = px(altezzaMinima_);
    // A window wider or taller than the screen could not be seen whole.
    if (const QScreen* s = screen()) {
        const QRect libero = s->availableGeometry();
        larghezza = std::min(larghezza, libero.width());
        altezza = std::min(altezza, libero.height());
    }
    setMinimumSize(larghezza, altezza);
    // A maximised or full-screen window keeps its size and gets only the new minimum.
    if (!isMaximized() && !isFullScreen()) {
        const int nuovaLarghezza = (esatta ? width() != larghezza : width() < larghezza) ? larghezza : width();
        const int nuovaAltezza = std::max(height(), altezza);
        if (nuovaLarghezza != width() || nuovaAltezza != height())
            resize(nuovaLarghezza, nuovaAltezza);
    }
    DisponiIntestazione();
}

void Startup::DisponiIntestazione()
{
    const int w = pctGara_->width();
    // The header button is kept px(40) from the right edge, and the fixed word fills the space
    // left of it, never below zero.
    cmdGara_->move(w - cmdGara_->width() - px(40), cmdGara_->y());
    lbFisso_->resize(std::max(0, w - lbFisso_->x() - cmdGara_->width()), lbFisso_->height());
    for (QLabel* l : lbGara_)
        l->resize(std::max(0, w - l->x()), l->height());
}

// Moving the focus to the header button takes it from any strip button, and all labels and
// pictures go back to their plain look.
void Startup::AzzeraEvidenze()
{
    cmdGara_->setFocus();
    for (int i = 1; i < lbCateg_.size(); ++i)
        sfondo(lbCateg_[i], ColoreStriscia);
    for (int i = 1; i < cmdSpec_.size(); ++i) {
        const QPixmap p = immagineSpecialita(nomiSpecialita_[i - 1], false);
        if (!p.isNull())
            cmdSpec_[i]->setImmagine(p);
        sfondo(lbSpec_[i], ColoreStriscia);
        colora(lbSpec_[i], QPalette::WindowText, ColoreGiallo);
    }
    update();
}

// Indices come from Proc() and are checked against the lists. The chosen specialty gets the focus
// back together with its highlight.
void Startup::RipristinaEvidenze()
{
    if (garaOperativa_) {
        const int c = Proc().IndiceCategoriaScelta;
        if (c > 0 && c < lbCateg_.size())
            sfondo(lbCateg_[c], ColoreBianco);
        const int s = Proc().IndiceSpecialitaScelta;
        if (s > 0 && s < cmdSpec_.size()) {
            cmdSpec_[s]->setFocus();
            cmdSpec_Focus(s, true);
        }
    }
    update();
}

void Startup::ApriPunteggi()
{
    MostraForm(QString::fromLatin1(Proc().ParametriProgramma.ProSquadraSiNo != 0 ? NomiForm::PunteggiTeam
                                                                                 : NomiForm::PunteggiGara),
               this);
}

// The choice is cleared first. A false result from MostraForm ends here, and a choice left unset
// counts as accepted.
void Startup::cmdGara_Click()
{
    ImpostaSceltaGara(std::nullopt);
    if (!MostraForm(QString::fromLatin1(NomiForm::ChkGara), this))
        return;
    if (SceltaGara().value_or(true) && Proc().GaraAttiva.BasCodice > 0) {
        // Scores table, header and strips are rebuilt only when a competition with a code above
        // zero is active.
        GeneraTabPunteggi();
        MostraGaraAttiva(false);
        SegnaClassificheDaRigenerare();
    }
}

// The highlights are cleared before the scores form opens and restored after ApriPunteggi returns.
void Startup::cmdCateg_Click(int i)
{
    AzzeraEvidenze();
    Proc().CategoriaScelta = nomiCategorie_.value(i - 1);
    Proc().IndiceCategoriaScelta = qint16(i);
    ApriPunteggi();
    RipristinaEvidenze();
}

void Startup::cmdSpec_Click(int i)
{
    AzzeraEvidenze();
    Proc().SpecialitaScelta = nomiSpecialita_.value(i - 1);
    Proc().IndiceSpecialitaScelta = qint16(i);
    ApriPunteggi();
    RipristinaEvidenze();
}

// Index 0 is the template and is ignored, as is any index past the list.
void Startup::cmdSpec_Focus(int i, bool entra)
{
    if (i <= 0 || i >= cmdSpec_.size())
        return;
    const QPixmap p = immagineSpecialita(nomiSpecialita_[i - 1], entra);
    if (!p.isNull())
        cmdSpec_[i]->setImmagine(p);
    sfondo(lbSpec_[i], entra ? ColoreBianco : ColoreStriscia);
    colora(lbSpec_[i], QPalette::WindowText, entra ? ColoreBluScuro : ColoreGiallo);
}

void Startup::cmdCateg_Focus(int i, bool entra)
{
    if (i > 0 && i < lbCateg_.size())
        sfondo(lbCateg_[i], entra ? ColoreBianco : ColoreStriscia);
}

// Returns true when either the common keys or a specialty key used the event. Both can act on the
// same key.
bool Startup::Form_KeyDown(QKeyEvent* evento)
{
    // F2, whatever the modifiers, opens the "&File" menu and nothing else.
    if (evento->key() == Qt::Key_F2) {
        if (QMenu* file = menu_->menu(QStringLiteral("Mu_File")))
            menuBar()->setActiveAction(file->menuAction());
        return true;
    }
    bool agito = GestisciTastiComuni(this, evento);
    // An index above 0 names a specialty button, which is clicked as if by the mouse.
    const int i = PulsanteDaTasto(evento->key(), NumeroPulsantiSpecialita());
    if (i > 0) {
        cmdSpec_[i]->click();
        agito = true;
    }
    return agito;
}

void Startup::Scarica()
{
    // Guarded so a second close does not save the position or end the program twice.
    if (scaricata_)
        return;
    scaricata_ = true;
    SalvaPosizioneForm(this);
    // Our PDF printer keeps no options of its own that the run could have changed: nothing
    // is put back, and nothing is started when PDF output is off.
    if (fine_)
        fine_();
}

void Startup::closeEvent(QCloseEvent* evento)
{
    // Closing is never refused.
    evento->accept();
    Scarica();
}

void Startup::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    // With false the window only grows, so a width the user chose is kept.
    if (!isMinimized())
        AdattaFinestra(false);
}

// Header resizes relay its controls, and focus changes on strip buttons highlight their labels.
// Every event still goes on to QMainWindow, so none is consumed.
bool Startup::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Resize:
        if (oggetto == pctGara_)
            DisponiIntestazione();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool entra = evento->type() == QEvent::FocusIn;
        for (int i = 1; i < cmdSpec_.size(); ++i)
            if (oggetto == cmdSpec_[i])
                cmdSpec_Focus(i, entra);
        for (int i = 1; i < cmdCateg_.size(); ++i)
            if (oggetto == cmdCateg_[i])
                cmdCateg_Focus(i, entra);
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

} // namespace brelta
