/*
 * Builds and drives the acrobatic element panel that floats over the score screen: a start-value
 * list, a two-group grid of value and penalty boxes with a team-penalty box and a total per group,
 * a grand total, and confirm and exit buttons. Every rule and all the arithmetic sit in the
 * PannelloAcro model held in modello_. The widget copies box texts into it (impostaTesto), asks it
 * for outcomes, and redraws from it (mostraCaselle, CalcolaTotaliAcro). Focus changes reach the
 * panel through the event filter on each box, while keys arrive through tasto from the screen's
 * key preview. It reads and writes the screen's suspended-events flag, help bar, entry box and
 * save.
 */
#include "scoring/moduli/PannelloAcrobatico.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"
#include "scoring/moduli/PunteggiGara.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

namespace {

constexpr qint32 kSfondo = 0xC0E0FF;
constexpr qint32 kTotale = 0xC0FFFF;
constexpr qint32 kEvidenziata = 0xC0FFFF;
constexpr qint32 kBianco = 0xFFFFFF;

// The totals: framed, right-aligned on their colour.
const StileEtichetta kStileTotale{
    .coloreSfondo = kTotale, .bordo = true, .allineamento = Qt::AlignRight | Qt::AlignVCenter};

} // namespace

// The panel starts hidden; ApriValoriAcro fills, places and shows it. Each box gets the panel as
// event filter, so focus entering and leaving a box reaches entrata and uscitaCasella.
PannelloAcrobatico::PannelloAcrobatico(PunteggiGara* schermo, QWidget* genitore) : QFrame(genitore), schermo_(schermo)
{
    setObjectName(QStringLiteral("pctAcroPunti"));
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setFixedSize(PixelDaTwips(3120), PixelDaTwips(3330));
    ColoraSfondo(this, kSfondo);
    setAutoFillBackground(true);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(4, 4, 4, 4);
    colonna->setSpacing(2);
    auto* alto = new QHBoxLayout;
    alto->addWidget(new QLabel(QStringLiteral("Val .Part.:"), this));
    cbValIniz_ = new QComboBox(this);
    cbValIniz_->setObjectName(QStringLiteral("cbValIniz"));
    alto->addWidget(cbValIniz_, 1);
    cmdAPAzzera_ = PulsanteColorato(this, QStringLiteral("cmdAPAzzera"), QStringLiteral("&PULISCI"));
    alto->addWidget(cmdAPAzzera_);
    colonna->addLayout(alto);
    colonna->addWidget(new QLabel(QStringLiteral("      V.P.       Penal.            V.P.       Penal."), this));

    const QFont corriere = CarattereWindows(QStringLiteral("Courier New"), 9.75);
    auto* griglia = new QGridLayout;
    griglia->setSpacing(1);
    for (int i = 1; i <= CaselleAcro; ++i) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("txtAp%1").arg(i));
        c->setAlignment(Qt::AlignRight);
        c->setFont(corriere);
        c->setFixedSize(PixelDaTwips(690), PixelDaTwips(330));
        c->installEventFilter(this);
        // Box i fills its group two to a row, value on the left and penalty on the right: for i =
        // 2*RigheGruppoAcro + 1, gruppo is 1 and riga is 0, so it lands in column 3, the first
        // column after the divider in column 2.
        const int gruppo = (i - 1) / (2 * RigheGruppoAcro);
        const int riga = ((i - 1) % (2 * RigheGruppoAcro)) / 2;
        // Group 2 stands after the dividing line, in columns 3 and 4.
        griglia->addWidget(c, riga, gruppo * 3 + (i - 1) % 2);
        txtAp_[i] = c;
    }
    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::VLine);
    // The divider spans the box rows plus the team-penalty row and the totals row.
    griglia->addWidget(linea, 0, 2, RigheGruppoAcro + 2, 1);
    // Row RigheGruppoAcro, below each group's boxes, takes that group's team penalty; the row
    // after it holds the group total across both columns.
    for (int k = 1; k <= 2; ++k) {
        griglia->addWidget(new QLabel(QStringLiteral("P.Sq.:"), this), RigheGruppoAcro, (k - 1) * 3);
        txtApSq_[k] = new QLineEdit(this);
        txtApSq_[k]->setObjectName(QStringLiteral("txtApSq%1").arg(k));
        txtApSq_[k]->setAlignment(Qt::AlignRight);
        txtApSq_[k]->setFont(corriere);
        txtApSq_[k]->setFixedSize(PixelDaTwips(690), PixelDaTwips(330));
        txtApSq_[k]->installEventFilter(this);
        griglia->addWidget(txtApSq_[k], RigheGruppoAcro, (k - 1) * 3 + 1);
        lbApTot_[k] = Etichetta(this, QStringLiteral("lbApTot%1").arg(k), QString(), kStileTotale);
        griglia->addWidget(lbApTot_[k], RigheGruppoAcro + 1, (k - 1) * 3, 1, 2);
    }
    colonna->addLayout(griglia);
    colonna->addStretch();
    auto* basso = new QHBoxLayout;
    cmdAP_[0] = PulsanteColorato(this, QStringLiteral("cmdAP0"), QStringLiteral("CONFERMA"));
    lbApTotale_ = Etichetta(this, QStringLiteral("lbApTotale"), QString(), kStileTotale);
    cmdAP_[1] = PulsanteColorato(this, QStringLiteral("cmdAP1"), QStringLiteral("&USCITA"));
    basso->addWidget(cmdAP_[0]);
    basso->addWidget(lbApTotale_, 1);
    basso->addWidget(cmdAP_[1]);
    colonna->addLayout(basso);

    // The focus runs down group 1, its team penalty, group 2, its team penalty, the buttons.
    // Up from the first box leads to the start values.
    QList<QWidget*> ordine{cmdAPAzzera_, cbValIniz_};
    // txtApSq_[1] follows the last box of group 1 (i = 2*RigheGruppoAcro), so Tab and sposta pass
    // through it before reaching group 2.
    for (int i = 1; i <= CaselleAcro; ++i) {
        ordine << txtAp_[i];
        if (i == 2 * RigheGruppoAcro)
            ordine << txtApSq_[1];
    }
    ordine << txtApSq_[2] << cmdAP_[0] << cmdAP_[1];
    for (int i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    connect(cmdAPAzzera_, &QPushButton::clicked, this, [this] { pulisci(); });
    connect(cmdAP_[0], &QPushButton::clicked, this, [this] { conferma(); });
    connect(cmdAP_[1], &QPushButton::clicked, this, [this] { uscita(); });
    // A choice made by the user already shows in the list, so only the model is told;
    // setCurrentIndex in scegliValore does not emit activated, so no loop arises.
    connect(cbValIniz_, &QComboBox::activated, this, [this](int i) { modello_.scegliValore(i); });
    hide();
}

// Maps a panel index to its box: 1..CaselleAcro are the element boxes, and CasellaSquadra1 and
// CasellaSquadra2 are the team-penalty boxes; any other index gives nullptr, which invio tests
// before use.
QLineEdit* PannelloAcrobatico::casella(int i) const
{
    if (i >= 1 && i <= CaselleAcro)
        return txtAp_[i];
    if (i == CasellaSquadra1 || i == CasellaSquadra2)
        return txtApSq_[i - CaselleAcro];
    return nullptr;
}

// A linear search over every panel index; 0 means the object is not a box of the panel, since
// indices start at 1.
int PannelloAcrobatico::indiceCasella(QObject* oggetto) const
{
    for (int i = 1; i <= CasellePannello; ++i)
        if (casella(i) == oggetto)
            return i;
    return 0;
}

void PannelloAcrobatico::mostraCaselle()
{
    // The panel rewrites its own boxes: no automatic comma.
    bool& sospesi = schermo_->eventiSospesi_;
    // The previous value is restored rather than cleared, so a caller that had already suspended
    // events keeps them suspended.
    const bool prima = sospesi;
    sospesi = true;
    for (int i = 1; i <= CasellePannello; ++i) {
        casella(i)->setText(modello_.testo(i));
        casella(i)->setVisible(modello_.visibile(i));
    }
    sospesi = prima;
}

void PannelloAcrobatico::scegliValore(int indice)
{
    modello_.scegliValore(indice);
    cbValIniz_->setCurrentIndex(indice);
}

bool PannelloAcrobatico::ApriValoriAcro()
{
    const ValoriProcesso& p = Proc();
    if (!modello_.Apri(p.GaraAttiva.BasCodice, p.GaraAttiva.BasAnno, schermo_->TesseraRiga(), schermo_->SpecialitaRiga(),
                       p.ParametriProgramma.ProGenNumProve))
        return false;
    // The list is refilled from the model on each opening, then the model's chosen index is
    // applied to both the list and the model.
    cbValIniz_->clear();
    cbValIniz_->addItems(modello_.ValoriIniziali());
    scegliValore(modello_.indiceValoreScelto());
    mostraCaselle();
    CalcolaTotaliAcro();
    // Over the list, at its right.
    const QWidget* elenco = schermo_->findChild<QWidget*>(QStringLiteral("DataGrid1"));
    if (elenco) {
        // Always whole inside the screen, however small the screen is.
        const QPoint alto = elenco->mapTo(schermo_, QPoint(elenco->width() - width() - 8, 8));
        // The panel's top-right corner goes 8 pixels inside the list's top-right corner, then is
        // clamped. With alto.x 500, screen width 600 and panel width 250, x becomes min(500, 350)
        // = 350. A screen narrower than the panel gives a negative bound, which qMax turns into 0.
        move(qMax(0, qMin(alto.x(), schermo_->width() - width())), qMax(0, qMin(alto.y(), schermo_->height() - height())));
    }
    // The panel is raised and shown before the focus is set, because a hidden box cannot take the
    // focus.
    raise();
    show();
    txtAp_[1]->setFocus(Qt::OtherFocusReason);
    return true;
}

void PannelloAcrobatico::CalcolaTotaliAcro()
{
    // The boxes' current texts go into the model first, so the totals follow what is typed even
    // before a box is left.
    for (int i = 1; i <= CasellePannello; ++i)
        modello_.impostaTesto(i, casella(i)->text());
    const TotaliAcro t = modello_.Totali();
    // Element boxes the model marks get kEvidenziata and the others are reset to kBianco, so a
    // highlight goes away once the model drops it.
    for (int i = 1; i <= CaselleAcro; ++i)
        ColoraSfondo(txtAp_[i], t.evidenziata(i) ? kEvidenziata : kBianco);
    for (int k = 1; k <= 2; ++k)
        lbApTot_[k]->setText(TestoTotaleAcro(t.gruppo[k - 1]));
    lbApTotale_->setText(TestoTotaleAcro(t.totale));
}

void PannelloAcrobatico::pulisci()
{
    modello_.Pulisci();
    mostraCaselle();
    CalcolaTotaliAcro();
}

void PannelloAcrobatico::nascondi()
{
    // chiusura_ is raised only for the hide, so the FocusOut this causes on the focused box does
    // not reach uscitaCasella and change the model.
    chiusura_ = true;
    hide();
    chiusura_ = false;
}

void PannelloAcrobatico::conferma()
{
    // Totals are recomputed from the boxes, then the grand total is written into the screen's
    // score box Txt_[2] with events suspended; that text stays there even when the save fails.
    CalcolaTotaliAcro();
    bool& sospesi = schermo_->eventiSospesi_;
    sospesi = true;
    schermo_->Txt_[2]->setText(lbApTotale_->text());
    sospesi = false;
    // All or nothing: on a failure (shown once) the panel stays open as it was.
    if (!schermo_->Salva(modello_.richiestaConferma(), modello_.pianoConferma()))
        return;
    // The model learns the entry is confirmed only after a successful save.
    modello_.confermato();
    nascondi();
}

// Nothing is stored: the panel hides, the screen's entry is emptied, and the name box takes the
// focus.
void PannelloAcrobatico::uscita()
{
    nascondi();
    schermo_->PulisciInserimento();
    schermo_->focoNome();
}

void PannelloAcrobatico::entrata(int i)
{
    // While a panel box has the focus, the screen's txtAttivo_ is 0.
    schermo_->txtAttivo_ = 0;
    SelezionaTesto(casella(i));
    if (i <= CaselleAcro) {
        // QList::value gives an empty pair past the list's end, so fewer than three pairs still
        // compare. The help bar is redrawn only when the first or third description differs from
        // the one shown.
        const QList<CoppiaAiuto> coppie = CoppieAiuto(QStringLiteral("txtAp%1").arg(i));
        if (coppie.value(2).descrizione != schermo_->lbHelpD_[2]->text()
            || coppie.value(0).descrizione != schermo_->lbHelpD_[0]->text())
            schermo_->MostraAiuto(coppie, true);
    }
}

void PannelloAcrobatico::uscitaCasella(int i)
{
    // The help is cleared even when events are suspended or the panel is closing; only the model
    // update below is skipped in those cases.
    if (i <= CaselleAcro)
        schermo_->PulisciAiuto(true);
    if (schermo_->eventiSospesi_ || chiusura_)
        return;
    modello_.impostaTesto(i, casella(i)->text());
    modello_.Uscita(i);
    // The chosen index is read before any refill, because clear() on the list drops its selection;
    // scegliValore then applies it to both the list and the model.
    const int scelto = modello_.indiceValoreScelto();
    if (cbValIniz_->count() != modello_.ValoriIniziali().size()) {
        cbValIniz_->clear();
        cbValIniz_->addItems(modello_.ValoriIniziali());
    }
    scegliValore(scelto);
    mostraCaselle();
    CalcolaTotaliAcro();
}

void PannelloAcrobatico::sposta(int i, int verso)
{
    // The next (or previous) visible control of the panel in its focus order.
    QWidget* w = casella(i);
    // The focus chain runs through the whole screen, so the search keeps only enabled,
    // tab-focusable widgets that are inside the panel and visible in it. After 40 steps, or once
    // back at the start, the focus stays where it is.
    for (int n = 0; n < 40; ++n) {
        w = verso > 0 ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == casella(i))
            return;
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && isAncestorOf(w)) {
            w->setFocus(verso > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void PannelloAcrobatico::invio(int i)
{
    modello_.impostaTesto(i, casella(i)->text());
    if (const auto d = modello_.DomandaInvio(i)) {
        // Any answer but Yes keeps the focus and selects the last two characters for retyping: for
        // "12,50" the selection starts at 3 and covers "50". Text shorter than two characters is
        // selected from 0.
        if (MsgBox(d->testo, Pulsanti::SiNo, Icona::Domanda, d->titolo, 2) != Risposta::Si) {
            QLineEdit* c = casella(i);
            c->setSelection(qMax(0, int(c->text().size()) - 2), 2);
            return;
        }
    }
    // The model names the next box; when there is none, or that box is hidden, the focus goes to
    // the next visible control in the panel.
    const int dopo = modello_.DopoInvio(i);
    if (QLineEdit* c = casella(dopo); c && c->isVisibleTo(this))
        c->setFocus(Qt::TabFocusReason);
    else
        sposta(i, 1);
}

bool PannelloAcrobatico::tasto(QKeyEvent* e)
{
    const int k = e->key();
    // F2 leaves the panel, as its "&USCITA", wherever the focus is.
    if (k == Qt::Key_F2) {
        uscita();
        return true;
    }
    // Esc leaves it with nothing stored, wherever the focus is.
    if (k == Qt::Key_Escape) {
        nascondi();
        schermo_->PulisciInserimento();
        schermo_->focoNome();
        return true;
    }
    // Keys belong to the panel only while one of its boxes has the focus; otherwise false leaves
    // them to the screen.
    const int i = indiceCasella(QApplication::focusWidget());
    if (i == 0)
        return false;
    return tastoCasella(i, e);
}

bool PannelloAcrobatico::tastoCasella(int i, QKeyEvent* e)
{
    const int k = e->key();
    // Down acts as Enter, so the model's question and its choice of the next box apply either way.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
        invio(i);
        return true;
    }
    if (k == Qt::Key_Up) {
        sposta(i, -1);
        return true;
    }
    // X marks an element box as not performed, whatever the modifiers; team-penalty boxes pass it
    // on to the model's key rule.
    if (k == Qt::Key_X && i <= CaselleAcro) {
        modello_.NonEseguito(i);
        mostraCaselle();
        sposta(i, 1);
        return true;
    }
    // Keys with no text, or with Ctrl or Alt held, go on to the box unchanged.
    if (e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QLineEdit* c = casella(i);
    // The model decides on a snapshot of the text, cursor and selection, and returns the new text
    // and cursor.
    const CasellaTesto prima{c->text(), c->cursorPosition(), c->selectionStart(), int(c->selectedText().size())};
    const RisultatoTasto r = modello_.Tasto(i, prima, e->text().at(0));
    switch (r.esito) {
    case EsitoTasto::Passa: return false;
    case EsitoTasto::Scartato:
    // An Invio outcome from the key rule is only consumed here; no focus move follows.
    case EsitoTasto::Invio: return true;
    case EsitoTasto::Svuotato: {
        bool& sospesi = schermo_->eventiSospesi_;
        sospesi = true;
        c->clear();
        sospesi = false;
        return true;
    }
    case EsitoTasto::Inserito:
        c->setText(r.casella.testo);
        c->setCursorPosition(r.casella.cursore);
        // The automatic comma is offered only while the screen's events are not suspended; after a
        // rewrite the cursor goes to the end of the text.
        if (!schermo_->eventiSospesi_)
            if (const auto nuovo = modello_.Virgola(i, c->text())) {
                c->setText(*nuovo);
                c->setCursorPosition(int(nuovo->size()));
            }
        return true;
    }
    return true;
}

bool PannelloAcrobatico::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Objects that are not panel boxes go straight to the base filter.
    const int i = indiceCasella(oggetto);
    if (i > 0) {
        if (evento->type() == QEvent::FocusIn) {
            entrata(i);
        } else if (evento->type() == QEvent::FocusOut) {
            // A box or window of ours coming up is no leaving of the box.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                uscitaCasella(i);
        } else if (evento->type() == QEvent::KeyPress && !isVisible()) {
            return false;
        }
    }
    return QFrame::eventFilter(oggetto, evento);
}

} // namespace brelta
