/*
 * Keeps a month view of dates for picking one day, and shows it in a modal dialog.
 * LogicaCalendario stores the shown date, a remembered day of the month and 42 cells that disegna
 * rebuilds. Every step changes the shown date through impostaMostrata, which refuses dates outside
 * years 100..9999, and then redraws. arCal takes its start date and position from static inputs
 * set before it opens, passes each button, cell click and key to the logic, and repaints every
 * widget from it in aggiorna. pgData stays the start serial unless conferma stores the shown date.
 */
#include "foundations/Calendario.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Servizi.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace brelta {

// ---------------------------------------------------------------------------------
// The dates

namespace {
// Serials outside these years have no date.
constexpr int kAnnoMinimo = 100;
constexpr int kAnnoMassimo = 9999;
} // namespace

QString LogicaCalendario::NomeMese(int mese)
{
    static const char* const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    // A month outside 1..12 gives an empty string.
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

QString LogicaCalendario::NomeGiorno(int giornoSettimana)
{
    // The names hold accented letters, so they are read as UTF-8, unlike the month names.
    static const char* const nomi[] = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
    return giornoSettimana >= 1 && giornoSettimana <= 7 ? QString::fromUtf8(nomi[giornoSettimana - 1]) : QString();
}

QStringList LogicaCalendario::VociMesi()
{
    QStringList voci;
    for (int m = 1; m <= 12; ++m)
        voci << QLatin1Char(' ') + NomeMese(m);
    return voci;
}

// Serials below 10 are not converted, and a serial that gives an invalid date also falls back to
// today. inizio_ keeps the raw serial, so closing without confirming returns exactly what was
// given.
void LogicaCalendario::carica(qint32 plData, const QDate& oggi)
{
    inizio_ = plData;
    QDate d;
    if (plData >= 10)
        d = DataDaSeriale(plData).date();
    mostrata_ = d.isValid() ? d : oggi;
    // ricordato_ lets month steps come back to the day: 31 January goes to 28 or 29 February and
    // then back to 31 March.
    ricordato_ = mostrata_.day();
    disegna();
}

// An invalid date or one outside the year range is dropped and mostrata_ keeps its value, so a
// step past year 9999 does nothing.
void LogicaCalendario::impostaMostrata(const QDate& d)
{
    if (d.isValid() && d.year() >= kAnnoMinimo && d.year() <= kAnnoMassimo)
        mostrata_ = d;
}

// iniziali_ counts the cells before day 1 with Monday as 0: a month starting on Wednesday
// (dayOfWeek 3) gives 2, so cell 3 holds day 1. Six weeks are enough because at most 6 + 31 = 37
// cells are needed.
void LogicaCalendario::disegna()
{
    mese_ = mostrata_.month();
    anno_ = mostrata_.year();
    giorniMese_ = mostrata_.daysInMonth();
    const QDate primo(anno_, mese_, 1);
    iniziali_ = primo.dayOfWeek() - 1;
    for (int i = 1; i <= kCelle; ++i) {
        Cella& c = celle_[i - 1];
        // Cell i holds the first of the month plus i − 1 − iniziali_ days, so the first and last
        // cells can fall in the months before and after.
        c.data = primo.addDays(i - 1 - iniziali_);
        c.numero = c.data.day();
        // Only cells iniziali_+1 to iniziali_+giorniMese_ belong to the shown month.
        c.grassetto = i > iniziali_ && i <= iniziali_ + giorniMese_;
    }
}

// Searches down from the remembered day for the last valid day of the target month: day 31 in
// April gives 30. If impostaMostrata refuses the date, the view stays where it was.
void LogicaCalendario::adattaGiorno(int mese, int anno)
{
    for (int g = ricordato_; g >= 1; --g) {
        if (QDate::isValid(anno, mese, g)) {
            impostaMostrata(QDate(anno, mese, g));
            return;
        }
    }
}

// Day steps cross month borders freely, and the remembered day becomes the new day.
void LogicaCalendario::giornoPrima()
{
    impostaMostrata(mostrata_.addDays(-1));
    ricordato_ = mostrata_.day();
    disegna();
}

void LogicaCalendario::giornoDopo()
{
    impostaMostrata(mostrata_.addDays(1));
    ricordato_ = mostrata_.day();
    disegna();
}

void LogicaCalendario::mesePrima()
{
    // addMonths already moves 31 March to 28 February; adattaGiorno then uses the remembered day,
    // which this step leaves unchanged.
    impostaMostrata(mostrata_.addMonths(-1));
    adattaGiorno(mostrata_.month(), mostrata_.year());
    disegna();
}

void LogicaCalendario::meseDopo()
{
    impostaMostrata(mostrata_.addMonths(1));
    adattaGiorno(mostrata_.month(), mostrata_.year());
    disegna();
}

// Year steps keep the remembered day and rely on addYears, which turns 29 February into 28
// February.
void LogicaCalendario::annoPrima()
{
    impostaMostrata(mostrata_.addYears(-1));
    disegna();
}

void LogicaCalendario::annoDopo()
{
    impostaMostrata(mostrata_.addYears(1));
    disegna();
}

void LogicaCalendario::vaiAOggi(const QDate& oggi)
{
    impostaMostrata(oggi);
    disegna();
}

// The year stays the one shown now.
void LogicaCalendario::scegliMese(int mese)
{
    if (mese < 1 || mese > 12)
        return;
    adattaGiorno(mese, anno_);
    disegna();
}

// The text is read as a number, rounded down and clamped to 1900..2100: "2024.9" gives 2024 and
// "1850" gives 1900. The negated comparison also sends a value that is not a number to 1900.
void LogicaCalendario::impostaAnnoDaTesto(const QString& testo)
{
    const double n = NumeroDa(ValoreCampo(testo)).valore.reale();
    const double intero = std::floor(n);
    const int anno = !(intero >= 1900) ? 1900 : intero > 2100 ? 2100 : static_cast<int>(intero);
    adattaGiorno(mese_, anno);
    disegna();
}

// The cell's date is shown and its number becomes the remembered day. Cells are rebuilt only when
// the date lies in another month; inside the month only the selection moves.
void LogicaCalendario::clicCella(int indice)
{
    if (indice < 1 || indice > kCelle)
        return;
    const Cella c = celle_[indice - 1];
    ricordato_ = c.numero;
    impostaMostrata(c.data);
    if (c.data.month() != mese_ || c.data.year() != anno_)
        disegna();
}

// The only step after carica that changes the result.
void LogicaCalendario::conferma() { inizio_ = static_cast<qint32>(SerialeDaData(mostrata_)); }

void LogicaCalendario::chiudi()
{
    // The result is the start date: the confirmed one, or the one given.
    if (inizio_ >= 10) {
        // A serial that gives no valid date leaves the shown date as it is.
        const QDate d = DataDaSeriale(inizio_).date();
        if (d.isValid())
            mostrata_ = d;
    }
}

QString LogicaCalendario::didascalia() const
{
    return QStringLiteral("  ") + TestoGiorno(mostrata_) + QLatin1Char(' ') + NomeMese(mostrata_.month()) +
           QLatin1Char(' ') + TestoAnno(mostrata_) + QStringLiteral("    ") + NomeGiorno(mostrata_.dayOfWeek());
}

// ---------------------------------------------------------------------------------
// The dialog

namespace {

// Shared by every arCal and read in Form_Load, so the setters must run before the dialog loads.
struct IngressiCalendario {
    qint32 data = 0;
    qint32 posX = 0;
    qint32 posY = 0;
};
IngressiCalendario& ingressi()
{
    static IngressiCalendario valori;
    return valori;
}

const QColor kSfondo(0xE4, 0xEF, 0xEF);
const QColor kRossoScuro(0xC0, 0x00, 0x00);
// Background of the selected cell, used only while the shown date is today.
const QColor kColoreOggi(0xFF, 0xF0, 0xC0);
const QColor kGrigio(0x80, 0x80, 0x80);

// Pixel layout of the grid. Cell i sits in column (i−1)%7 and row (i−1)/7, so cell 9 is at x = 8 +
// 31 = 39 and y = 76 + 19 = 95.
constexpr int kXGriglia = 8;
constexpr int kYGriglia = 76;
constexpr int kLarghezzaCella = 31;
constexpr int kAltezzaCella = 19;

// Arrow buttons are never auto-default and take focus only by Tab, so a click does not take focus
// and Enter still reaches cmdOK_.
QPushButton* freccia(QWidget* genitore, const QString& nome, const QString& testo, const QString& suggerimento,
                     const QRect& dove)
{
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setGeometry(dove);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

void arCal::setPlData(qint32 data) { ingressi().data = data; }
void arCal::setPlPosX(qint32 twips) { ingressi().posX = twips; }
void arCal::setPlPosY(qint32 twips) { ingressi().posY = twips; }

QPoint arCal::PosizioneVicinoAlCursore()
{
    const QPoint p = Proc().PosizioneCursore;
    return {TwipsDaPixel(p.x()) + 600, TwipsDaPixel(p.y()) - 1000};
}

// The dialog lives on the stack. pgData is read after exec returns, once done has run chiudi, so a
// cancel gives back the start serial.
qint32 arCal::ScegliData(qint32 data, const QPoint& posizioneTwips, QWidget* genitore)
{
    setPlData(data);
    setPlPosX(posizioneTwips.x());
    setPlPosY(posizioneTwips.y());
    arCal dialogo(genitore);
    dialogo.exec();
    return dialogo.pgData();
}

arCal::arCal(QWidget* genitore)
    : Modulo(genitore)
{
    // Placed at load: at the given position, else where it was last closed.
    VestiModulo(this, {.nome = QStringLiteral("arCal"),
                       .titolo = QStringLiteral("CALENDARIO"),
                       .posizione = ModoPosizione::Nessuna,
                       .tasti = TastiComuni::No,
                       .tastiPropri = [this](QKeyEvent* e) { return tasto(e); }});
    // Fixed size given in twips.
    setFixedSize(PixelDaTwips(3540), PixelDaTwips(3330));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSfondo);
    setPalette(pal);

    cmbMesi_ = new QComboBox(this);
    cmbMesi_->setObjectName(QStringLiteral("cmbMesi"));
    cmbMesi_->addItems(LogicaCalendario::VociMesi());
    cmbMesi_->setGeometry(6, 6, 112, 22);

    txtAnno_ = new QLineEdit(this);
    txtAnno_->setObjectName(QStringLiteral("txtAnno"));
    txtAnno_->setAlignment(Qt::AlignCenter);
    QFont grassetto = txtAnno_->font();
    grassetto.setBold(true);
    txtAnno_->setFont(grassetto);
    txtAnno_->setGeometry(122, 6, 52, 22);
    // The filter catches focus leaving the year box, which is when the typed year is applied.
    txtAnno_->installEventFilter(this);

    auto* anno0 = freccia(this, QStringLiteral("cmdYear0"), QStringLiteral("▼"), QStringLiteral("All'Anno prima"),
                          QRect(176, 6, 26, 22));
    auto* anno1 = freccia(this, QStringLiteral("cmdYear1"), QStringLiteral("▲"), QStringLiteral("All'Anno dopo"),
                          QRect(204, 6, 26, 22));
    auto* mese0 = freccia(this, QStringLiteral("cmdMonth0"), QStringLiteral("◀"), QStringLiteral("Al Mese prima"),
                          QRect(6, 32, 30, 22));
    auto* giorno0 = freccia(this, QStringLiteral("cmdDay0"), QStringLiteral("◀"), QStringLiteral("Al giorno prima"),
                            QRect(70, 32, 26, 22));
    auto* giorno1 = freccia(this, QStringLiteral("cmdDay1"), QStringLiteral("▶"), QStringLiteral("Al giorno dopo"),
                            QRect(140, 32, 26, 22));
    auto* mese1 = freccia(this, QStringLiteral("cmdMonth1"), QStringLiteral("▶"), QStringLiteral("Al Mese dopo"),
                          QRect(200, 32, 30, 22));

    lbG_ = new QLabel(this);
    lbG_->setObjectName(QStringLiteral("lbG"));
    lbG_->setAlignment(Qt::AlignCenter);
    lbG_->setFont(grassetto);
    lbG_->setGeometry(98, 32, 40, 22);

    static const char* const intestazioni[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(QString::fromLatin1(intestazioni[i]), this);
        l->setObjectName(QStringLiteral("Label4") + QString::number(i));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(kXGriglia + i * kLarghezzaCella, 58, kLarghezzaCella, 16);
        // Columns 5 and 6 are Saturday and Sunday.
        if (i >= 5) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, Qt::red);
            l->setPalette(p);
        }
    }

    // Never shown; the day cells only copy its cursor.
    auto* lblOggi = new QLabel(this);
    lblOggi->setObjectName(QStringLiteral("lblOggi"));
    lblOggi->setCursor(Qt::PointingHandCursor);
    lblOggi->hide();

    for (int i = 1; i <= LogicaCalendario::kCelle; ++i) {
        auto* c = new QLabel(this);
        c->setObjectName(QStringLiteral("G") + QString::number(i));
        c->setAlignment(Qt::AlignCenter);
        c->setGeometry(kXGriglia + ((i - 1) % 7) * kLarghezzaCella, kYGriglia + ((i - 1) / 7) * kAltezzaCella,
                       kLarghezzaCella - 1, kAltezzaCella - 1);
        c->setCursor(lblOggi->cursor());
        // The filter turns presses and double clicks on a cell into selections and confirmations.
        c->installEventFilter(this);
        celle_[i - 1] = c;
    }

    // Blue frame drawn around the selected cell. Mouse events pass through it, so a click reaches
    // the cell below.
    shape1_ = new QFrame(this);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 3px solid blue; background: transparent; }"));
    shape1_->setAttribute(Qt::WA_TransparentForMouseEvents);

    cmdOggi_ = new QPushButton(QStringLiteral("&OGGI"), this);
    cmdOggi_->setObjectName(QStringLiteral("cmdOggi"));
    cmdOggi_->setToolTip(QStringLiteral("Alla data di OGGI"));
    cmdOggi_->setGeometry(6, 194, 80, 24);
    cmdOggi_->setAutoDefault(false);

    cmdOK_ = new QPushButton(QStringLiteral("&CONFERMA"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setToolTip(QStringLiteral("Alla data di OGGI"));
    cmdOK_->setGeometry(140, 194, 90, 24);
    // As default button, Enter confirms, except in the year box, where tasto turns it into Tab.
    cmdOK_->setDefault(true);

    // Each handler runs one logic step and then repaints everything with aggiorna.
    connect(giorno0, &QPushButton::clicked, this, [this] { logica_.giornoPrima(); aggiorna(); });
    connect(giorno1, &QPushButton::clicked, this, [this] { logica_.giornoDopo(); aggiorna(); });
    connect(mese0, &QPushButton::clicked, this, [this] { logica_.mesePrima(); aggiorna(); });
    connect(mese1, &QPushButton::clicked, this, [this] { logica_.meseDopo(); aggiorna(); });
    connect(anno0, &QPushButton::clicked, this, [this] { logica_.annoPrima(); aggiorna(); });
    connect(anno1, &QPushButton::clicked, this, [this] { logica_.annoDopo(); aggiorna(); });
    connect(cmdOggi_, &QPushButton::clicked, this, [this] { logica_.vaiAOggi(Oggi()); aggiorna(); });
    // Only the user's choice: the program's own selection of the month does not come here.
    connect(cmbMesi_, &QComboBox::activated, this, [this](int i) { logica_.scegliMese(i + 1); aggiorna(); });
    // conferma runs before accept, so chiudi in done already sees the new serial.
    connect(cmdOK_, &QPushButton::clicked, this, [this] { logica_.conferma(); accept(); });
}

// Loading runs here rather than in the constructor, so each opening reads the inputs as they were
// set just before it.
void arCal::Form_Load()
{
    const IngressiCalendario& in = ingressi();
    if (in.posX != 0 || in.posY != 0)
        move(PixelDaTwips(in.posX), PixelDaTwips(in.posY));
    else
        RipristinaPosizioneForm(this, true);
    logica_.carica(in.data, Oggi());
    aggiorna();
}

void arCal::showEvent(QShowEvent* e)
{
    Modulo::showEvent(e);
    aggiorna();
}

// When the window becomes active again after loading, the repaint follows the current date for
// today's colour and the OGGI button.
void arCal::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && caricato())
        aggiorna();
}

// Rebuilds every widget from the logic. Each cell's "data" property holds its date as text.
void arCal::aggiorna()
{
    const QDate oggi = Oggi();
    QFont normale = font();
    QFont grassetto = font();
    grassetto.setBold(true);

    for (int i = 1; i <= LogicaCalendario::kCelle; ++i) {
        const LogicaCalendario::Cella& c = logica_.cella(i);
        QLabel* l = celle_[i - 1];
        l->setText(QString::number(c.numero));
        l->setProperty("data", TestoData(SerialeDaData(c.data)));
        l->setFont(c.grassetto ? grassetto : normale);
        // Only days of the shown month paint their white background; the other cells show the
        // dialog's colour.
        l->setAutoFillBackground(c.grassetto);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        const bool festivo = (i - 1) % 7 >= 5;
        // Grey for other months, dark red for weekend days of the shown month, black for the rest.
        p.setColor(QPalette::WindowText, !c.grassetto ? kGrigio : festivo ? kRossoScuro : Qt::black);
        l->setPalette(p);
    }

    // The selected cell is iniziali_ plus the day: with 2 leading cells, day 15 is cell 17.
    const int scelta = logica_.cellaSelezionata();
    QLabel* cella = celle_[scelta - 1];
    lbG_->setText(QString::number(logica_.cella(scelta).numero));
    {
        // Signals stay blocked while the program sets the combo, so setting it does not count as a
        // choice.
        const QSignalBlocker blocco(cmbMesi_);
        cmbMesi_->setCurrentIndex(logica_.meseMostrato() - 1);
    }
    txtAnno_->setText(QString::number(logica_.annoMostrato()));
    // The frame is 2 pixels wider and 1 pixel taller than the cell on each side, and raise keeps
    // it above the cells.
    shape1_->setGeometry(cella->geometry().adjusted(-2, -1, 2, 1));
    shape1_->raise();
    setWindowTitle(logica_.didascalia());
    // When today is shown, OGGI hides and the selected cell takes the today colour instead of
    // white.
    if (logica_.dataMostrata() == oggi) {
        cmdOggi_->hide();
        QPalette p = cella->palette();
        p.setColor(QPalette::Window, kColoreOggi);
        cella->setPalette(p);
    } else {
        cmdOggi_->show();
        cmdOggi_->setToolTip(QStringLiteral("Riporta alla data Odierna"));
    }
    // Focus goes back to OK after every repaint, so Enter confirms.
    cmdOK_->setFocus(Qt::OtherFocusReason);
}

// Returns true when the key is used. F2 cancels. Enter in the year box becomes Tab, so focus
// leaves the box and its FocusOut applies the year.
bool arCal::tasto(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        reject();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && QApplication::focusWidget() == txtAnno_) {
        InviaTab();
        return true;
    }
    return false;
}

bool arCal::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtAnno_) {
        if (e->type() == QEvent::FocusOut) {
            const auto motivo = static_cast<QFocusEvent*>(e)->reason();
            // A focus loss caused by the window losing activation or by a popup is ignored, as is
            // one while the dialog is hidden. Only moving focus within the visible dialog applies
            // the year.
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && isVisible()) {
                logica_.impostaAnnoDaTesto(txtAnno_->text());
                aggiorna();
            }
        }
        // The line edit still handles every event itself.
        return false;
    }
    for (int i = 1; i <= LogicaCalendario::kCelle; ++i) {
        if (o != celle_[i - 1])
            continue;
        // A left press selects the cell and is consumed.
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            logica_.clicCella(i);
            aggiorna();
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            // A double click confirms and closes only on a day of the shown month; on other cells
            // it is consumed and does nothing more.
            if (logica_.cella(i).grassetto) {
                logica_.conferma();
                accept();
            }
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(o, e);
}

// Every close goes through here, whether by accept, reject or F2. The shown date goes back to the
// result before the position is saved.
void arCal::done(int risultato)
{
    logica_.chiudi();
    SalvaPosizioneForm(this);
    Modulo::done(risultato);
}

} // namespace brelta
