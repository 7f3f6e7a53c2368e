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

namespace {

QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo, const QRect& g)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(g);
    return l;
}

} // namespace
// ---- frmAbout ----

frmAbout::frmAbout(QWidget* parent) : Modulo(parent)
{
    const QString titolo = Proc().NomeProgramma;
    // Fixed; cascades each time; its own keys (tastoProprio) before the common ones.
    VestiModulo(this, {.nome = QStringLiteral("frmAbout"),
                       .titolo = QStringLiteral(" Informazioni su ") + titolo,
                       .tastiPropri = [this](QKeyEvent* e) { return tastoProprio(e); }});
    setFixedSize(362, 212);  // 5430 x 3180 twips

    auto* picIcon = etichetta(this, "picIcon", QString(), QRect(12, 12, 32, 32));
    QIcon icona = QApplication::windowIcon();
    if (icona.isNull())
        icona = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icona.pixmap(32, 32));

    auto* lblTitle = etichetta(this, "lblTitle", titolo, QRect(60, 10, 290, 24));
    lblTitle->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 12, true));
    ColoraTesto(lblTitle, 0x000080);

    lblVersion_ = etichetta(this, "lblVersion", TestoVersioneInformazioni(VersioneProgramma()),
                            QRect(160, 36, 190, 18));
    label1_ = etichetta(this, "Label1", QStringLiteral("Software realizzato da MARVO"), QRect(120, 56, 230, 18));
    for (QLabel* l : {lblVersion_, label1_}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ColoraTesto(l, 0x800000);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    auto* lblDescr1 = etichetta(this, "lblDescr1", QStringLiteral("Gestione delle gare di Ginnastica "),
                                QRect(12, 82, 340, 20));
    lblDescr1->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75, true));
    etichetta(this, "lblDescription",
              QStringLiteral("Gli elementi gestiti sono:\n   - Società, Atleti, Categorie, Giudici\n"
                             "   - Programmi, Specialità, Gare \n"),
              QRect(12, 104, 250, 70))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* cmdOK = PulsanteColorato(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setGeometry(266, 140, 86, 26);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo_ = PulsanteColorato(this, QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."));
    cmdSysInfo_->setGeometry(266, 174, 86, 26);
    connect(cmdSysInfo_, &QPushButton::clicked, this, [] { azioniInformazioni().infoSistema(); });
}

// F2 closes; Enter and Esc press OK (Enter presses "&System Info..." while that button has
// the focus, as on any dialog with a default button); every other key goes to the common keys.
bool frmAbout::tastoProprio(QKeyEvent* e)
{
    const int k = e->key();
    const bool senza = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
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
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (oggetto == lblVersion_) {
            azioniInformazioni().verificaAggiornamenti();
            return true;
        }
        if (oggetto == label1_) {
            azioniInformazioni().infoProduttore(this);
            return true;
        }
    }
    return Modulo::eventFilter(oggetto, evento);
}

// ---- Help ----

void MostraInformazioni(QWidget* proprietario)
{
    frmAbout box(proprietario);
    box.exec();
}
} // namespace brelta
