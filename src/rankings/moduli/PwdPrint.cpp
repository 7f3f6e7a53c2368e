/*
 * Builds the fixed-size password form from twip coordinates and fills its header from the active
 * competition. It checks what is typed whenever the focus leaves the password box from the
 * keyboard. controlla either accepts, or counts a wrong try in Esito and in TentativiPassword, or
 * rejects once no tries remain. Mostra reads passwordGiusta after the modal loop ends and only
 * then launches the ranking.
 */
#include "rankings/moduli/PwdPrint.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "rankings/LancioClassifiche.h"
#include "shell/moduli/GesPasWd.h"
#include "shell/ServiziSottosistemi.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace brelta {

namespace {

// Each of the four twip values is converted to pixels on its own.
QRect twips(int x, int y, int l, int a) { return QRect(PixelDaTwips(x), PixelDaTwips(y), PixelDaTwips(l), PixelDaTwips(a)); }

QLabel* etichetta(QWidget* genitore, const QString& nome, const QRect& posto)
{
    auto* l = Etichetta(genitore, nome);
    l->setGeometry(posto);
    return l;
}

// The five header labels share one look.
QLabel* intestazione(QWidget* genitore, const QString& nome, const QRect& posto)
{
    QLabel* l = Etichetta(genitore, nome, QString(),
                          {.coloreTesto = 0xC00000,
                           .coloreSfondo = 0xF1FEFC,
                           .carattere = QStringLiteral("Courier"),
                           .punti = 9.75,
                           .grassetto = true,
                           .bordo = true,
                           .allineamento = Qt::AlignCenter});
    l->setGeometry(posto);
    return l;
}

} // namespace

PwdPrint::PwdPrint(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("PwdPrint"), .titolo = QStringLiteral("CLASSIFICHE"),
                       .posizione = ModoPosizione::PosizioneSalvata});
    setFixedSize(PixelDaTwips(6180), PixelDaTwips(2640));

    lbAnno_ = intestazione(this, QStringLiteral("lbAnno"), twips(45, 45, 645, 255));
    lbProgramma_ = intestazione(this, QStringLiteral("lbProgramma"), twips(675, 45, 3525, 255));
    lbProgr_ = intestazione(this, QStringLiteral("lbProgr"), twips(4185, 45, 555, 255));
    lbData_ = intestazione(this, QStringLiteral("lbData"), twips(4725, 45, 1410, 255));
    lbSocieta_ = intestazione(this, QStringLiteral("lbSocieta"), twips(45, 290, 6090, 255));

    Label2_ = etichetta(this, QStringLiteral("Label2"), twips(1485, 630, 3210, 420));
    Label2_->setAlignment(Qt::AlignCenter);
    Label2_->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75, true));
    ColoraTesto(Label2_, 0x800000);

    Label1_ = etichetta(this, QStringLiteral("Label1"), twips(1575, 1125, 960, 285));
    Label1_->setText(QStringLiteral("PassWord"));
    Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1_->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75));

    TxtPwd_ = new QLineEdit(this);
    TxtPwd_->setObjectName(QStringLiteral("TxtPwd"));
    TxtPwd_->setGeometry(twips(2700, 1080, 1590, 360));
    // At most 12 characters can be typed, and each shows as '#'.
    TxtPwd_->setMaxLength(12);
    TxtPwd_->setFont(CarattereWindows(QStringLiteral("Courier New"), 9.75));
    ColoraSfondo(TxtPwd_, 0xFFEFE6);
    ImpostaCarattereMaschera(TxtPwd_, QLatin1Char('#'));
    // The form filters the box's events, so keys and focus changes there drive the check (see
    // eventFilter).
    TxtPwd_->installEventFilter(this);

    // Wide enough for the attempt message on one line.
    lbTent_ = etichetta(this, QStringLiteral("lbTent"), twips(2700, 1530, 3400, 465));
    lbTent_->setText(QStringLiteral("Tentativi: 1/3"));

    cmPrint_ = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("cmPrint"));
    cmPrint_->setGeometry(twips(2025, 2160, 2310, 375));
    connect(cmPrint_, &QPushButton::clicked, this, [this] { reject(); });
    // Tab from the box reaches "&USCITA" next, and that keyboard move is what triggers a check.
    setTabOrder(TxtPwd_, cmPrint_);
}

void PwdPrint::Form_Load()
{
    const ValoriProcesso& p = Proc();
    // With the database closed or no print password set, the header labels stay blank.
    if (!p.DatabaseAperto || p.PasswordStampa.isEmpty())
        return;
    const RecordGaraAttiva& g = p.GaraAttiva;
    lbAnno_->setText(QString::number(g.BasAnno));
    lbProgramma_->setText(g.ProDescrizione);
    // The progressive number and the number of competitions are joined by a dot, so 3 and 10 give
    // "3.10".
    lbProgr_->setText(QString::number(g.BasProgressivo) + QLatin1Char('.') + QString::number(g.ProNumGare));
    lbData_->setText(TestoData(g.BasData1));
    lbSocieta_->setText(g.SocDescrizione);
    Label2_->setText(Ingressi().PwdPrint.plIndexCl <= 0 ? QStringLiteral("RISULTATI GARA") : QStringLiteral("STAMPA CLASSIFICHE"));
}

void PwdPrint::showEvent(QShowEvent* evento)
{
    Modulo::showEvent(evento);
    // The box takes the focus once the form is shown, so typing starts there.
    TxtPwd_->setFocus(Qt::ActiveWindowFocusReason);
}

bool PwdPrint::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == TxtPwd_) {
        switch (evento->type()) {
        case QEvent::KeyPress: {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            // focusNextPrevChild moves the focus with a Tab or Backtab reason, so Enter, Return
            // and the arrows also reach the check on FocusOut. The key itself is consumed.
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Down) {
                focusNextPrevChild(true);
                return true;
            }
            if (tasto == Qt::Key_Up) {
                focusNextPrevChild(false);
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            TxtPwd_->selectAll();
            break;
        case QEvent::FocusOut: {
            // Only a move made from the keyboard checks the password: the focus going to
            // "&USCITA" by the mouse or its access key is the way out, and another window
            // coming up is no answer.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
            if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason) {
                // The text is taken now, and the check waits for the event loop so the focus
                // change finishes first. If the form has closed by then, nothing is checked.
                const QString testo = TxtPwd_->text();
                QTimer::singleShot(0, this, [this, testo] {
                    if (isVisible())
                        controlla(testo);
                });
            }
            break;
        }
        default:
            break;
        }
    }
    // Every event not consumed above still goes to the base filter.
    return Modulo::eventFilter(oggetto, evento);
}

void PwdPrint::controlla(const QString& testo)
{
    if (VerificaPasswordStampa(testo.trimmed())) {
        giusta_ = true;
        accept();
        return;
    }
    // errore() records the failure and says whether another try remains. Esito is raised either
    // way.
    const bool ancora = tentativi_.errore();
    Proc().Esito += 1;
    if (!ancora) {
        reject();
        return;
    }
    // With the caller's Esito at 1, the first wrong try raises it to 2 and shows "Tentativi: 2/3".
    lbTent_->setText(QStringLiteral("Password errata  Tentativi: %1/3").arg(Proc().Esito));
    ColoraTesto(lbTent_, 0x0000FF);
    // OtherFocusReason starts no new check, since only Tab and Backtab moves do.
    TxtPwd_->setFocus(Qt::OtherFocusReason);
    TxtPwd_->selectAll();
}

void PwdPrint::Mostra(QWidget* proprietario)
{
    bool giusta = false;
    {
        PwdPrint dialogo(proprietario);
        dialogo.exec();
        giusta = dialogo.passwordGiusta();
    }
    if (giusta)
        LanciaClassifica(proprietario);
}

} // namespace brelta
