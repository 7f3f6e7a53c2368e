/*
 * Quick-insert dialog for one category. The code comes from the shared plCodice into field 1, and
 * the young/old choice goes from the combo into field 3 as its first letter. The colour comes from
 * a double click on the label into field 4. A store is refused until young/old is chosen.
 * Afterwards the outcome goes to Esito and Adodc3 is refreshed, and closing without a successful
 * store also leaves Esito at 1.
 */
#include "masterdata/moduli/InsCateg.h"
#include "foundations/Archivi.h"
#include "foundations/Colori.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "masterdata/InserimentiRapidi.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace brelta {

namespace {

constexpr int kCampoGiovaneVecchio = 3;
constexpr int kCampoColore = 4;

struct ProprietaInsCateg {
    QString plCodice;
};

// One instance per module, so setPlCodice must run before the dialog loads: caricaPropri copies it
// into field 1.
ProprietaInsCateg& proprieta() { return ProprietaModulo<ProprietaInsCateg>(); }


} // namespace

void InsCateg::setPlCodice(const QString& codice) { proprieta().plCodice = codice; }
QString InsCateg::plCodice() { return proprieta().plCodice; }

InsCateg::InsCateg(QWidget* parent) : FinestraEditor(DescrizioneInsCateg(), parent)
{
    auto* etichetta = new QLabel(QStringLiteral("Vince la più:"), pannelloCaselle());
    etichetta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbYouOld_ = new QComboBox(pannelloCaselle());
    cbYouOld_->setObjectName(QStringLiteral("cbYouOld"));
    cbYouOld_->installEventFilter(this);
    etichetta->setBuddy(cbYouOld_);
    lbColor_ = new QLabel(QStringLiteral("CATEGORIA"), pannelloCaselle());
    lbColor_->setObjectName(QStringLiteral("lbColor"));
    lbColor_->setAlignment(Qt::AlignCenter);
    lbColor_->setFrameShape(QFrame::Box);
    lbColor_->setFixedSize(PixelDaTwips(1800), PixelDaTwips(285));
    lbColor_->installEventFilter(this);
    grigliaCaselle()->addWidget(etichetta, 2, 0);
    grigliaCaselle()->addWidget(cbYouOld_, 2, 1, Qt::AlignLeft);
    grigliaCaselle()->addWidget(lbColor_, 2, 2, Qt::AlignLeft);
    // Only a user's choice fires activated: "Giovane" stores "G", "Vecchia" stores "V".
    connect(cbYouOld_, &QComboBox::activated, this, [this](int indice) {
        c_.impostaValore(kCampoGiovaneVecchio, cbYouOld_->itemText(indice).left(1));
    });
}

void InsCateg::caricaPropri()
{
    // Reset on each load so reject does not see a store from an earlier run.
    memorizzato_ = false;
    cbYouOld_->clear();
    cbYouOld_->addItems({QStringLiteral("Giovane"), QStringLiteral("Vecchia")});
    // No item chosen and the field emptied: primaDiMemorizzare then forces a choice.
    cbYouOld_->setCurrentIndex(-1);
    c_.impostaValore(kCampoGiovaneVecchio, QString());
    ImpostaSfondo(lbColor_, ColoreBianco);
    lbColor_->setText(QStringLiteral("CATEGORIA"));
    // The colour starts white in both label and field.
    c_.impostaValore(kCampoColore, QString::number(ColoreBianco));
    c_.impostaValore(1, plCodice());
}

void InsCateg::campoLasciato(int i)
{
    FinestraEditor::campoLasciato(i);
    // When box 2 is left, the label shows its text.
    if (i == 2)
        lbColor_->setText(casella(2)->text());
}

bool InsCateg::primaDiMemorizzare()
{
    // An empty young/old field shows the message, moves focus to the combo and blocks the store.
    if (c_.valore(kCampoGiovaneVecchio).isEmpty()) {
        MsgBox(QString::fromUtf8(MessaggioGiovaneVecchio));
        cbYouOld_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void InsCateg::dopoMemorizzato(bool memorizzato)
{
    memorizzato_ = memorizzato;
    Proc().Esito = memorizzato ? 0 : 1;
    // Refreshed only when a record source is set.
    if (!Adodc3().RecordSource().isEmpty())
        Adodc3().Refresh();
}

void InsCateg::reject()
{
    // Closed without storing: the caller learns that nothing was stored.
    if (!memorizzato_)
        Proc().Esito = 1;
    FinestraEditor::reject();
}

bool InsCateg::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == lbColor_ && evento->type() == QEvent::MouseButtonDblClick) {
        // No enabled check here: the colour can be chosen at any time. A result of -1 changes
        // nothing.
        const qint32 colore = ScegliColore(this);
        Proc().ColoreCorrente = colore;
        if (colore != -1) {
            ImpostaSfondo(lbColor_, colore);
            c_.impostaValore(kCampoColore, QString::number(colore));
        }
        return true;
    }
    // Focus entering the combo calls sospendiControlli(false), and the event still goes on to the
    // base filter.
    if (oggetto == cbYouOld_ && evento->type() == QEvent::FocusIn)
        sospendiControlli(false);
    return FinestraEditor::eventFilter(oggetto, evento);
}

} // namespace brelta
