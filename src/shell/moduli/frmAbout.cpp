/*
 * Builds the fixed-size about box and shows it modally. The box holds the program's name and icon,
 * two link labels, a short description, and the OK and "&System Info..." buttons. Keys reach
 * tastoProprio first, because VestiModulo is given it as the form's own keys. Left-button releases
 * on the two link labels are caught by eventFilter and sent to the actions of
 * azioniInformazioni(); every other event goes on to Modulo's filter. MostraInformazioni builds
 * the box on the stack and runs exec, so the box is gone as soon as it closes.
 */
#include "shell/moduli/frmAbout.h"
#include "shell/moduli/Aggiorna.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Processi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace brelta {

// ---- frmAbout ----

frmAbout::frmAbout(QWidget* parent) : Modulo(parent)
{
    // The program name is read once and used both in the window title and as the bold caption of
    // lblTitle.
    const QString titolo = Proc().NomeProgramma;
    // Fixed; cascades each time; its own keys (tastoProprio) before the common ones.
    VestiModulo(this, {.nome = QStringLiteral("frmAbout"),
                       .titolo = QStringLiteral(" Informazioni su ") + titolo,
                       .tastiPropri = [this](QKeyEvent* e) { return tastoProprio(e); }});
    setFixedSize(362, 212);  // 5430 x 3180 twips

    auto* picIcon = Etichetta(this, QStringLiteral("picIcon"));
    picIcon->setGeometry(12, 12, 32, 32);
    // When the application has no window icon, the style's standard computer icon fills the 32x32
    // zone instead.
    QIcon icona = QApplication::windowIcon();
    if (icona.isNull())
        icona = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icona.pixmap(32, 32));

    Etichetta(this, QStringLiteral("lblTitle"), titolo,
              {.coloreTesto = 0x000080, .carattere = QStringLiteral("MS Sans Serif"), .punti = 12, .grassetto = true})
        ->setGeometry(60, 10, 290, 24);

    // The two links: version (the update check) and author.
    const StileEtichetta collegamento{.coloreTesto = 0x800000, .allineamento = Qt::AlignRight | Qt::AlignVCenter};
    // The two link labels are kept as members because eventFilter tells them apart by pointer.
    lblVersion_ = Etichetta(this, QStringLiteral("lblVersion"), TestoVersioneInformazioni(VersioneProgramma()),
                            collegamento);
    lblVersion_->setGeometry(160, 36, 190, 18);
    label1_ = Etichetta(this, QStringLiteral("Label1"), QStringLiteral("Software realizzato da MARVO"), collegamento);
    label1_->setGeometry(120, 56, 230, 18);
    // A QLabel emits no click signal, so each link gets a hand cursor and this box as its event
    // filter, which turns the mouse release into the action.
    for (QLabel* l : {lblVersion_, label1_}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    Etichetta(this, QStringLiteral("lblDescr1"), QStringLiteral("Gestione delle gare di Ginnastica "),
              {.carattere = QStringLiteral("MS Sans Serif"), .punti = 9.75, .grassetto = true})
        ->setGeometry(12, 82, 340, 20);
    Etichetta(this, QStringLiteral("lblDescription"),
              QStringLiteral("Gli elementi gestiti sono:\n   - Società, Atleti, Categorie, Giudici\n"
                             "   - Programmi, Specialità, Gare \n"),
              {.allineamento = Qt::AlignLeft | Qt::AlignTop})
        ->setGeometry(12, 104, 250, 70);

    auto* cmdOK = PulsanteColorato(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setGeometry(266, 140, 86, 26);
    // As the default button, OK is what Enter presses on the dialog; tastoProprio makes Esc and F2
    // accept as well.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo_ = PulsanteColorato(this, QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."));
    cmdSysInfo_->setGeometry(266, 174, 86, 26);
    // The system-info action takes no owner, so the lambda captures nothing.
    connect(cmdSysInfo_, &QPushButton::clicked, this, [] { azioniInformazioni().infoSistema(); });
}

// F2 closes; Enter and Esc press OK (Enter presses "&System Info..." while that button has
// the focus, as on any dialog with a default button); every other key goes to the common keys.
bool frmAbout::tastoProprio(QKeyEvent* e)
{
    const int k = e->key();
    // The keypad modifier counts as no modifier, so the keypad's Enter behaves like Return; with
    // Ctrl, Shift or Alt held, the key falls through to the common keys.
    const bool senza = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    // This check has to come before the general branch below, otherwise Enter would close the box
    // even while the focus is on "&System Info...".
    if (senza && (k == Qt::Key_Return || k == Qt::Key_Enter) && cmdSysInfo_->hasFocus()) {
        cmdSysInfo_->click();
        return true;
    }
    if (senza && (k == Qt::Key_F2 || k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter)) {
        accept();
        return true;
    }
    return false;
}

bool frmAbout::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only a left-button release triggers a link. Returning true uses the event up; a right click,
    // or a release on any other watched object, goes on to Modulo.
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (oggetto == lblVersion_) {
            azioniInformazioni().verificaAggiornamenti();
            return true;
        }
        if (oggetto == label1_) {
            // The producer action is given this box as its parent, while the update check is given
            // none.
            azioniInformazioni().infoProduttore(this);
            return true;
        }
    }
    return Modulo::eventFilter(oggetto, evento);
}

// ---- Help ----

void MostraInformazioni(QWidget* proprietario)
{
    // exec blocks until the box is closed; the result is not read, because OK and the keys only
    // accept.
    frmAbout box(proprietario);
    box.exec();
}
} // namespace brelta
