/*
 * Builds a small movable frame for entering one team penalty: a title band that drags it, a
 * wrapped line describing the penalty's key, the team shown between two labels, the penalty box,
 * and confirm and exit buttons. Apri fills it for a ChiavePenalita and shows it. conferma parses
 * the text with LeggiPenalita, stores it with SalvaPenalita, then calls dopoConferma when it is
 * set. Keys on the box go through TastoPenalita and rewrites through CambioPenalita; inCambio_
 * keeps the panel's own text changes from being rewritten again.
 */
#include "scoring/moduli/PannelloPenalita.h"
#include "foundations/Forme.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

// The panel starts hidden until Apri. The title, the box and both buttons get the panel as event
// filter, for dragging and for keys.
PannelloPenalita::PannelloPenalita(QWidget* genitore) : QFrame(genitore)
{
    setObjectName(QStringLiteral("pctPenalita"));
    setFrameStyle(QFrame::Box | QFrame::Raised);
    // The designed 2310 x 1095 twips, with two lines more for the key it stores.
    setFixedSize(PixelDaTwips(2310), PixelDaTwips(1095 + 2 * 255));
    setAutoFillBackground(true);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(2, 2, 2, 2);
    colonna->setSpacing(2);
    lbTitPenalita_ = new QLabel(QStringLiteral("PENALITA' DI SQUADRA"), this);
    lbTitPenalita_->setObjectName(QStringLiteral("lbTitPenalita"));
    lbTitPenalita_->setAlignment(Qt::AlignCenter);
    lbTitPenalita_->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true));
    lbTitPenalita_->setAutoFillBackground(true);
    ColoraSfondo(lbTitPenalita_, 0xC00000);
    ColoraTesto(lbTitPenalita_, 0x00FFFF);
    lbTitPenalita_->installEventFilter(this);
    colonna->addWidget(lbTitPenalita_);

    lbPenChiave_ = new QLabel(this);
    lbPenChiave_->setObjectName(QStringLiteral("lbPenChiave"));
    lbPenChiave_->setAlignment(Qt::AlignCenter);
    lbPenChiave_->setWordWrap(true);
    colonna->addWidget(lbPenChiave_);

    auto* riga = new QHBoxLayout;
    const QStringList testi{QStringLiteral("Squadra"), QStringLiteral("X"), QStringLiteral("-")};
    for (int i = 0; i < 3; ++i) {
        lbPenTeam_[i] = new QLabel(testi[i], this);
        lbPenTeam_[i]->setObjectName(QStringLiteral("lbPenTeam%1").arg(i));
        riga->addWidget(lbPenTeam_[i]);
    }
    lbPenTeam_[1]->setAlignment(Qt::AlignCenter);
    lbPenTeam_[1]->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true));
    TxtPenalita_ = new QLineEdit(this);
    TxtPenalita_->setObjectName(QStringLiteral("TxtPenalita"));
    TxtPenalita_->setAlignment(Qt::AlignRight);
    TxtPenalita_->setMaxLength(LunghezzaCasellaPenalita);
    TxtPenalita_->setFont(CarattereWindows(QStringLiteral("Courier New"), 11.25));
    ColoraSfondo(TxtPenalita_, 0xF0F0FF);
    TxtPenalita_->installEventFilter(this);
    riga->addWidget(TxtPenalita_, 1);
    colonna->addLayout(riga);

    auto* basso = new QHBoxLayout;
    cmdPen_[0] = PulsanteColorato(this, QStringLiteral("cmdPen0"), QStringLiteral("&CONFERMA"), 0xC8D8C8);
    cmdPen_[1] = PulsanteColorato(this, QStringLiteral("cmdPen1"), QStringLiteral("&USCITA"), 0xC6BAEF);
    for (QPushButton* p : cmdPen_) {
        p->installEventFilter(this);
        basso->addWidget(p);
    }
    colonna->addLayout(basso);

    connect(cmdPen_[0], &QPushButton::clicked, this, [this] { conferma(); });
    connect(cmdPen_[1], &QPushButton::clicked, this, [this] { uscita(); });
    // Every text change, typed or pasted, goes through cambioTesto unless inCambio_ is set.
    connect(TxtPenalita_, &QLineEdit::textChanged, this, [this] { cambioTesto(); });
    hide();
}

void PannelloPenalita::Apri(const ChiavePenalita& chiave, const QString& descrizione)
{
    // The key is kept for conferma's save; the description's tooltip repeats it in full.
    chiave_ = chiave;
    lbPenTeam_[1]->setText(chiave.team);
    lbPenChiave_->setText(descrizione);
    lbPenChiave_->setToolTip(descrizione);
    // inCambio_ stops CambioPenalita from rewriting the stored value as it is loaded.
    inCambio_ = true;
    TxtPenalita_->setText(TestoPenalita(PenalitaCorrente(chiave)));
    inCambio_ = false;
    show();
    raise();
    TxtPenalita_->setFocus(Qt::OtherFocusReason);
    SelezionaTesto(TxtPenalita_);
}

void PannelloPenalita::conferma()
{
    const std::optional<qint64> valore = LeggiPenalita(TxtPenalita_->text());
    // Invalid text brings up a message, and the panel stays open with the focus on the box; a
    // refused save also leaves the panel open.
    if (!valore) {
        MsgBox(TestoPenalitaNonValida(TxtPenalita_->text()), Pulsanti::Ok, Icona::Esclamazione);
        TxtPenalita_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!SalvaPenalita(chiave_, *valore)) {
        TxtPenalita_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // dopoConferma runs only after a successful save and the hide, and only when it is set.
    hide();
    if (dopoConferma)
        dopoConferma();
}

// Exit stores nothing; the box is refilled from the stored penalty at the next Apri.
void PannelloPenalita::uscita() { hide(); }

void PannelloPenalita::cambioTesto()
{
    // setText emits textChanged, so without this guard the rewrite below would re-enter
    // cambioTesto.
    if (inCambio_)
        return;
    // CambioPenalita returns a new text only when the typed one must change; the cursor then moves
    // to its end.
    if (const auto nuovo = CambioPenalita(TxtPenalita_->text())) {
        inCambio_ = true;
        TxtPenalita_->setText(*nuovo);
        TxtPenalita_->setCursorPosition(int(nuovo->size()));
        inCambio_ = false;
    }
}

bool PannelloPenalita::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A press on the title band drags the panel, and the press is consumed.
    if (oggetto == lbTitPenalita_ && evento->type() == QEvent::MouseButtonPress) {
        TrascinaForm(this);
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QFrame::eventFilter(oggetto, evento);
    auto* e = static_cast<QKeyEvent*>(evento);
    // F2 exits from any filtered widget: the box, either button or the title.
    if (e->key() == Qt::Key_F2) {
        uscita();
        return true;
    }
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter on a button acts as its click.
    if (oggetto == cmdPen_[0] && invio) {
        conferma();
        return true;
    }
    if (oggetto == cmdPen_[1] && invio) {
        uscita();
        return true;
    }
    // Only plain text keys on the box reach the key rule; all other keys keep Qt's normal
    // handling.
    if (oggetto != TxtPenalita_ || e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QFrame::eventFilter(oggetto, evento);
    const RisultatoTasto r = TastoPenalita(CasellaTesto{TxtPenalita_->text(), TxtPenalita_->cursorPosition(),
                                                        TxtPenalita_->selectionStart(), int(TxtPenalita_->selectedText().size())},
                                           e->text().at(0));
    switch (r.esito) {
    // Invio moves the focus to CONFERMA, so a second Enter confirms through the button branch
    // above.
    case EsitoTasto::Invio: cmdPen_[0]->setFocus(Qt::TabFocusReason); return true;
    case EsitoTasto::Passa: return false;
    case EsitoTasto::Scartato: return true;
    case EsitoTasto::Svuotato:
        // Clearing the box skips cambioTesto altogether.
        inCambio_ = true;
        TxtPenalita_->clear();
        inCambio_ = false;
        return true;
    case EsitoTasto::Inserito:
        // The new text is set under the guard, then cambioTesto runs once on the final text rather
        // than on each intermediate change.
        inCambio_ = true;
        TxtPenalita_->setText(r.casella.testo);
        TxtPenalita_->setCursorPosition(r.casella.cursore);
        inCambio_ = false;
        cambioTesto();
        return true;
    }
    return true;
}

} // namespace brelta
