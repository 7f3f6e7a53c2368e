/*
 * Edits the menu's list of extra applications. Each of the kVociVarie entries has a caption box
 * txt_[i], a browse button and a program box txt_[i + kVociVarie]. Values load from one section of
 * the program's settings file and are checked when a box is left, then all together on confirm,
 * and written in one save. Menu items change through a callback set by impostaVociMenu. Box
 * numbers 1 to 2 * kVociVarie serve as indexes, as error codes (the code is the box to focus) and
 * for focus handling, and saltaControllo_ stops the leave check when browse, restore or exit takes
 * the focus.
 */
#include "shell/moduli/GesAppl.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace brelta {

namespace {

const QString kSezione = QString::fromLatin1(Impostazioni::SezioneApplicativi);
constexpr int kMaxDidascalia = 15;

// A function-local static, so the callback can be set before or after any dialog exists; it is
// empty until impostaVociMenu assigns it.
AggiornaVoceVarie& vociMenu()
{
    static AggiornaVoceVarie a;
    return a;
}

// Does nothing while no callback is set.
void aggiornaVoce(int voce, const QString& didascalia, bool visibile)
{
    if (vociMenu())
        vociMenu()(voce, didascalia, visibile);
}

QString chiaveNome(int i) { return QStringLiteral("NomeVarie%1").arg(i); }
QString chiaveProgramma(int i) { return QStringLiteral("Varie%1").arg(i); }

// Text put into a box whose typing limit must not cut a longer stored value.
void riempi(QLineEdit* casella, const QString& testo, int limite)
{
    // A positive limit is raised to the stored text's length so loading never cuts it; for
    // example, limit 15 with a stored 20-character caption gives 20. A limit of 0 allows 32767
    // characters.
    casella->setMaxLength(limite > 0 ? std::max<int>(limite, testo.size()) : 32767);
    casella->setText(testo);
}

// Only these reasons count as moving inside the dialog, so focus lost to window switching or
// popups starts no check.
bool spostamentoNelDialogo(Qt::FocusReason r)
{
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
           || r == Qt::ShortcutFocusReason || r == Qt::OtherFocusReason;
}

} // namespace

// Returns 0 when the pair is acceptable; otherwise it returns the number of the box to focus.
// Caption boxes and empty programs always pass. A program with a blank caption returns the
// caption's box; for example, box kVociVarie + 2 returns 2. A path that is neither a web or mail
// link nor an existing file returns the program box itself. Text from the first double quote on is
// ignored.
int EsitoControlloApplicativo(int casella, const QString& didascalia, const QString& programma)
{
    if (casella <= kVociVarie || programma.trimmed().isEmpty())
        return 0;
    if (didascalia.trimmed().isEmpty())
        return casella - kVociVarie;
    QString percorso = programma;
    const int virgolette = percorso.indexOf(QLatin1Char('"'));
    if (virgolette >= 0)
        percorso = percorso.left(virgolette);
    percorso = percorso.trimmed();
    if (!EUnLinkWebOMail(percorso) && !EsisteFile(percorso, AttributoNormale, true))
        return casella;
    return 0;
}

// A code above kVociVarie is a program-path error; any other code means a missing caption. The
// code appears in the box's title.
void MostraErroreApplicativo(int esito)
{
    const QString testo = esito > kVociVarie
                              ? QStringLiteral("IL PERCORSO INDICATO NON ESISTE")
                              : QStringLiteral("INDICARE IL NOME DEL PROGRAMMA\nDA VISUALIZZARE NEL MENU");
    MsgBox(testo, Pulsanti::Ok, Icona::Critica, QStringLiteral("ERRORE N. %1").arg(esito));
}

void GesAppl::impostaVociMenu(AggiornaVoceVarie aggiorna) { vociMenu() = std::move(aggiorna); }

GesAppl::GesAppl(QWidget* parent) : Modulo(parent)
{
    // Fixed; cascades, the placement is not saved.
    VestiModulo(this, {.nome = QStringLiteral("GesAppl"), .titolo = QStringLiteral(" GESTIONE APPLICATIVI"),
                       .tasti = TastiComuni::No});

    constexpr int kPasso = 24;  // 360 twips
    const QFont carattere = CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75);
    QPalette grigio = palette();
    // Caption boxes use the midlight colour as their background.
    grigio.setColor(QPalette::Base, palette().color(QPalette::Midlight));
    for (int i = 1; i <= kVociVarie; ++i) {
        const int y = 8 + (i - 1) * kPasso;
        auto* didascalia = new QLineEdit(this);
        didascalia->setObjectName(QStringLiteral("Txt%1").arg(i));
        didascalia->setGeometry(8, y, 124, 22);
        didascalia->setMaxLength(kMaxDidascalia);
        didascalia->setFont(carattere);
        didascalia->setPalette(grigio);
        txt_[i] = didascalia;

        auto* trova = PulsanteColorato(this, QStringLiteral("cmdTrova%1").arg(i), QStringLiteral("?"));
        trova->setGeometry(136, y, 22, 22);
        trova->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true));
        connect(trova, &QPushButton::clicked, this, [this, i] { ScegliProgramma(i); });
        trova_[i] = trova;

        auto* programma = new QLineEdit(this);
        programma->setObjectName(QStringLiteral("Txt%1").arg(i + kVociVarie));
        programma->setGeometry(162, y, 511, 22);
        txt_[i + kVociVarie] = programma;
    }
    // Entry 1's caption is bold and read-only; CaricaApplicativi always shows it in the menu.
    txt_[1]->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75, true));
    txt_[1]->setEnabled(false);

    static const Pulsante tipi[3] = {Pulsante::Conferma, Pulsante::Ripristina, Pulsante::Uscita};
    const int yPulsanti = 8 + kVociVarie * kPasso + 6;
    for (int i = 0; i < 3; ++i) {
        comandi_[i] = PulsanteStandard(this, tipi[i], QStringLiteral("Command1%1").arg(i));
        comandi_[i]->setGeometry(8 + i * 224, yPulsanti, 216, 30);
    }
    connect(comandi_[0], &QPushButton::clicked, this, [this] { conferma(); });
    connect(comandi_[1], &QPushButton::clicked, this, [this] { ripristina(); });
    connect(comandi_[2], &QPushButton::clicked, this, [this] { uscita(); });
    setFixedSize(681, yPulsanti + 38);  // 10050 x 4515 twips

    // Every box goes through eventFilter for Enter and focus handling.
    for (int i = 1; i <= 2 * kVociVarie; ++i)
        txt_[i]->installEventFilter(this);
    for (int i = 1; i <= kVociVarie; ++i) {
        // The tab order runs caption, browse, program and then the next entry's caption.
        setTabOrder(i == 1 ? txt_[1] : txt_[i + kVociVarie - 1], txt_[i]);
        setTabOrder(txt_[i], trova_[i]);
        setTabOrder(trova_[i], txt_[i + kVociVarie]);
    }

    saltaControllo_ = false;
    CaricaApplicativi();
}

// Maps a widget to its box number, or 0 when it is not one of the boxes.
int GesAppl::numeroCasella(QObject* oggetto) const
{
    for (int i = 1; i <= 2 * kVociVarie; ++i)
        if (txt_[i] == oggetto)
            return i;
    return 0;
}

// Shows the browse button only when a program is stored. Entries without a program are hidden in
// the menu and their caption is cleared; entry 1, whose box is disabled, keeps its caption and
// always stays visible.
void GesAppl::CaricaApplicativi()
{
    const QString& ini = Proc().FileIni;
    for (int i = 1; i <= kVociVarie; ++i) {
        const QString programma = LeggiIni(ini, kSezione, chiaveProgramma(i));
        riempi(txt_[i], LeggiIni(ini, kSezione, chiaveNome(i)), kMaxDidascalia);
        trova_[i]->setVisible(!programma.isEmpty());
        riempi(txt_[i + kVociVarie], programma, 0);
        if (!programma.isEmpty() || i == 1) {
            aggiornaVoce(i, txt_[i]->text(), true);
        } else {
            if (txt_[i]->isEnabled())
                txt_[i]->clear();
            aggiornaVoce(i, txt_[i]->text(), false);
        }
    }
}

void GesAppl::ScegliProgramma(int voce)
{
    // Keeps the file dialog taking the focus from running the leave check; the flag is cleared on
    // return.
    saltaControllo_ = true;
    QLineEdit* casella = txt_[voce + kVociVarie];
    QString attuale = casella->text();
    // The dialog starts at the path before any quote; an empty path or a link starts it at the
    // system folder.
    const int virgolette = attuale.indexOf(QLatin1Char('"'));
    if (virgolette >= 0)
        attuale = attuale.left(virgolette);
    attuale = attuale.trimmed();
    QString inizio = attuale;
    if (inizio.isEmpty() || EUnLinkWebOMail(inizio))
        inizio = CartellaSistema();
    // The caption, in capitals, is the dialog's title.
    const QString scelto = dialoghi().scegliFileDaAprire(txt_[voce]->text().toUpper(), inizio,
                                                         QStringLiteral("File eseguibile (*)"));
    if (!scelto.isEmpty())
        casella->setText(scelto);
    saltaControllo_ = false;
}

int GesAppl::ControllaApplicativo(int casella)
{
    // For a caption box the program is passed empty, so the check always passes. The result is
    // also kept in Proc().Esito, which the FocusIn handling reads.
    const int voce = casella > kVociVarie ? casella - kVociVarie : casella;
    const QString programma = casella > kVociVarie ? txt_[casella]->text() : QString();
    Proc().Esito = EsitoControlloApplicativo(casella, txt_[voce]->text(), programma);
    return Proc().Esito;
}

void GesAppl::focusSuCasella(int casella)
{
    if (casella >= 1 && casella <= 2 * kVociVarie)
        txt_[casella]->setFocus(Qt::OtherFocusReason);
}

void GesAppl::casellaLasciata(int casella)
{
    // Leaving a caption box only shows or hides its browse button, depending on whether the
    // caption is blank.
    if (casella <= kVociVarie) {
        trova_[casella]->setVisible(!txt_[casella]->text().trimmed().isEmpty());
        return;
    }
    // An empty program box is not checked on leave.
    if (txt_[casella]->text().trimmed().isEmpty())
        return;
    if (const int esito = ControllaApplicativo(casella)) {
        MostraErroreApplicativo(esito);
        focusSuCasella(esito);
    }
}

void GesAppl::conferma()
{
    // Boxes are checked in order; the first failure focuses its box and stops, and nothing is
    // written.
    for (int casella = 1; casella <= 2 * kVociVarie; ++casella) {
        if (const int esito = ControllaApplicativo(casella)) {
            MostraErroreApplicativo(esito);
            focusSuCasella(esito);
            return;
        }
    }
    // All the keys in one write: either every item is stored or none.
    const QString& percorso = Proc().FileIni;
    FileIni file;
    // An unreadable file stops before any key is set, and a failed set ends the loop.
    bool scritto = file.carica(percorso) != FileIni::Stato::Illeggibile;
    for (int i = 1; i <= kVociVarie && scritto; ++i) {
        scritto = file.imposta(kSezione, chiaveNome(i), txt_[i]->text().trimmed())
                  && file.imposta(kSezione, chiaveProgramma(i), txt_[i + kVociVarie]->text().trimmed());
    }
    if (!scritto || !file.salva(percorso)) {
        MsgBox(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE DEI PARAMETRI\n") + percorso, Pulsanti::Ok, Icona::Critica);
        return;
    }
    // The menu changes only after a successful save; an entry is visible when its program is not
    // blank.
    for (int i = 1; i <= kVociVarie; ++i)
        aggiornaVoce(i, txt_[i]->text().trimmed(), !txt_[i + kVociVarie]->text().trimmed().isEmpty());
    accept();
}

void GesAppl::ripristina()
{
    // Set so that the focus leaving a box for the restore button is not checked.
    saltaControllo_ = true;
    CaricaApplicativi();
}

void GesAppl::uscita()
{
    // Set so that closing through exit does not check the box being left.
    saltaControllo_ = true;
    reject();
}

bool GesAppl::eventFilter(QObject* oggetto, QEvent* evento)
{
    const int casella = numeroCasella(oggetto);
    if (casella > 0) {
        switch (evento->type()) {
        case QEvent::KeyPress: {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            // Enter moves to the next control instead of pressing the dialog's default button.
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                focusNextPrevChild(true);
                return true;
            }
            break;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (!spostamentoNelDialogo(motivo))
                break;
            // A press on the browse, restore or exit buttons must not test the box being left.
            QWidget* verso = QApplication::focusWidget();
            // A mouse press is the only case recognised here.
            if (motivo == Qt::MouseFocusReason
                && (verso == comandi_[1] || verso == comandi_[2]
                    || std::find(trova_ + 1, trova_ + kVociVarie + 1, verso) != trova_ + kVociVarie + 1))
                saltaControllo_ = true;
            if (saltaControllo_)
                break;
            // Deferred until the focus change completes, and skipped if the dialog has closed by
            // then.
            QTimer::singleShot(0, this, [this, casella] {
                if (isVisible())
                    casellaLasciata(casella);
            });
            break;
        }
        case QEvent::FocusIn:
            // Not right after an error box, which put the focus where the error is.
            if (Proc().Esito <= 0 && spostamentoNelDialogo(static_cast<QFocusEvent*>(evento)->reason()))
                SelezionaTesto(txt_[casella]);
            break;
        default:
            break;
        }
    }
    return Modulo::eventFilter(oggetto, evento);
}

} // namespace brelta
