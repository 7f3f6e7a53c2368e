/*
 * The dialog's inputs live in one record shared by every opening: the static setters fill it
 * before the dialog opens, and Form_Load copies it onto the labels and the score box and clears
 * the written flag. Keys reach tastiPropri first. F2 and Esc close the dialog, and P or X, once
 * confirmed, put "0" in the box and mark the text it had before the edit. Focus arriving on the
 * hidden box Text1, by Tab, Enter or that confirmation, queues fineModifica. fineModifica hands
 * the text to FineModificaCorrezione and closes the dialog or returns the focus according to the
 * outcome.
 */
#include "scoring/moduli/AggPunti.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "scoring/CorrezionePunteggio.h"
#include "shell/ServiziSottosistemi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QTimer>

namespace brelta {

namespace {

// plPunti is in thousandths; corretto is set only when a correction is written and is read back
// through pgCorretto.
struct StatoAggPunti {
    int plTipo = 0;
    int plPosX = 0;
    int plPosY = 0;
    QString plSpeCod;
    QString plNome;
    QString plTessera;
    QString plSocieta;
    qint64 plPunti = 0;
    bool corretto = false;
};

// Every setter and the dialog itself reach the same record through ProprietaModulo, so values stay
// set until they are overwritten.
StatoAggPunti& stato() { return ProprietaModulo<StatoAggPunti>(); }

// A control placed in twips, as the dialog lays them out.
void posa(QWidget* w, int x, int y, int larghezza, int altezza)
{
    // Each of the four twip values is converted to pixels on its own.
    w->setGeometry(PixelDaTwips(x), PixelDaTwips(y), PixelDaTwips(larghezza), PixelDaTwips(altezza));
}

// The athlete's data: framed, in "Courier New" on the window's colour.
const StileEtichetta kStileDati{
    .coloreSfondo = 0x8000000E, .carattere = QStringLiteral("Courier New"), .punti = 11.25, .bordo = true};

} // namespace

// The setters only store their value; nothing on screen changes until Form_Load reads it.
void AggPunti::setPlTipo(int tipo) { stato().plTipo = tipo; }
void AggPunti::setPlPosX(int twips) { stato().plPosX = twips; }
void AggPunti::setPlPosY(int twips) { stato().plPosY = twips; }
void AggPunti::setPlSpeCod(const QString& codice) { stato().plSpeCod = codice; }
void AggPunti::setPlNome(const QString& nome) { stato().plNome = nome; }
void AggPunti::setPlTessera(const QString& tessera) { stato().plTessera = tessera; }
void AggPunti::setPlSocieta(const QString& societa) { stato().plSocieta = societa; }
void AggPunti::setPlPunti(qint64 millesimi) { stato().plPunti = millesimi; }
bool AggPunti::pgCorretto() { return stato().corretto; }

AggPunti::AggPunti(QWidget* parent) : Modulo(parent)
{
    // It moves itself at load, next to the cell that opened it.
    VestiModulo(this, {.nome = QStringLiteral("AggPunti"),
                       .finestra = TipoFinestra::StrumentoFisso,
                       .posizione = ModoPosizione::Nessuna,
                       .tastiPropri = [this](QKeyEvent* e) { return tastiPropri(e); }});
    setFixedSize(PixelDaTwips(6195), PixelDaTwips(1065));

    lbNome_ = Etichetta(this, QStringLiteral("lbNome"), QString(), kStileDati);
    posa(lbNome_, 90, 60, 5145, 345);
    TxtP_ = new QLineEdit(this);
    TxtP_->setObjectName(QStringLiteral("TxtP"));
    TxtP_->setMaxLength(6);
    TxtP_->setFont(CarattereWindows(QStringLiteral("Courier New"), 11.25));
    ColoraSfondo(TxtP_, 0x00F0FFFF);
    posa(TxtP_, 5300, 45, 810, 375);
    // The box gets the decimal key filter, and the dialog filters its events so that each focus-in
    // selects the whole text again.
    InstallaFiltroTasti(TxtP_, FiltroTasti::Decimali);
    TxtP_->installEventFilter(this);
    lbCod_ = Etichetta(this, QStringLiteral("lbCod"), QString(), kStileDati);
    posa(lbCod_, 90, 430, 1140, 345);
    lbSoc_ = Etichetta(this, QStringLiteral("lbSoc"), QString(), kStileDati);
    posa(lbSoc_, 1260, 430, 4830, 345);
    Label1_ = new QLabel(QStringLiteral("P=Pulisce il punteggio (come mai inserito);          X=Non ha partecipato alla Gara"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAlignment(Qt::AlignCenter);
    ColoraSfondo(Label1_, 0x00C0FFFF);
    posa(Label1_, 0, 810, 6135, 255);
    // Behind the score box: taking the focus ends the edit.
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    posa(Text1_, 5535, 90, 210, 330);
    // Text1 sits lowered behind the score box, out of sight; the tab order after it makes Tab from
    // the score box land on it, and that landing ends the edit.
    Text1_->lower();
    Text1_->installEventFilter(this);
    setTabOrder(TxtP_, Text1_);
}

void AggPunti::Form_Load()
{
    StatoAggPunti& s = stato();
    move(PixelDaTwips(s.plPosX), PixelDaTwips(s.plPosY));
    setWindowTitle(QStringLiteral(" CORREZIONE PUNTEGGIO  '") + DescrizioneSpecialita(s.plSpeCod) + QLatin1Char('\''));
    lbNome_->setText(s.plNome);
    lbCod_->setText(s.plTessera);
    lbSoc_->setText(s.plSocieta);
    TxtP_->setText(TestoMillesimi(s.plPunti, -1));
    // Resetting both the written flag and the ranking flag at each opening means they report only
    // what this opening does.
    s.corretto = false;
    Proc().ClassificheDaRigenerare[ClassificaGara] = false;
    TxtP_->setFocus(Qt::OtherFocusReason);
    SelezionaTesto(TxtP_);
}

bool AggPunti::tastiPropri(QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_F2 || k == Qt::Key_Escape) {
        reject();
        return true;
    }
    // For P or X, an empty question swallows the key and does nothing more. A declined question
    // puts back the text from before the edit. A confirmed question stores the matching mark, sets
    // "0" and moves the focus to Text1, which runs fineModifica.
    if (k == Qt::Key_P || k == Qt::Key_X) {
        // The key never reaches the box; "P" asks only above 0.
        const auto domanda = DomandaTastoCorrezione(QChar(k), TxtP_->text());
        if (!domanda)
            return true;
        if (MsgBox(domanda->testo, Pulsanti::SiNo, Icona::Domanda, domanda->titolo, 2) != Risposta::Si) {
            TxtP_->setText(Proc().TestoPrimaModifica);
            return true;
        }
        Proc().TestoPrimaModifica = k == Qt::Key_P ? MarcaRiaperto : MarcaAssente;
        TxtP_->setText(QStringLiteral("0"));
        Text1_->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Enter in the score box becomes a Tab, so it also ends the edit through Text1.
    if (TxtP_->hasFocus() && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        InviaTab();
        return true;
    }
    // Keys not handled here go on to their normal handling.
    return false;
}

bool AggPunti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == TxtP_ && evento->type() == QEvent::FocusIn)
        SelezionaTesto(TxtP_);
    else if (oggetto == Text1_ && evento->type() == QEvent::FocusIn) {
        // The focus coming back as a question box closes is no leaving of the score box.
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        // fineModifica is queued rather than called, so it runs after the focus change has been
        // handled.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] { fineModifica(); });
    }
    return Modulo::eventFilter(oggetto, evento);
}

void AggPunti::fineModifica()
{
    // The guard stops a second queued call while one is running, and a call that arrives after the
    // dialog has closed does nothing.
    if (inFineModifica_ || !isVisible())
        return;
    inFineModifica_ = true;
    const StatoAggPunti& s = stato();
    QString testo = TxtP_->text();
    // The call may rewrite the text, and the result goes back into the box.
    const EsitoCorrezione esito =
        FineModificaCorrezione(testo, Proc().TestoPrimaModifica, RichiestaCorrezione{s.plSpeCod, s.plTessera, s.plTipo});
    TxtP_->setText(testo);
    inFineModifica_ = false;
    // An unchanged score closes the dialog with nothing written. A written score raises the flag
    // and accepts. A refusal or a failure keeps the dialog open with the focus back on the box.
    switch (esito) {
    case EsitoCorrezione::Invariata: reject(); break;
    case EsitoCorrezione::Scritta:
        stato().corretto = true;
        accept();
        break;
    case EsitoCorrezione::Rifiutata:
    case EsitoCorrezione::Fallita: TxtP_->setFocus(Qt::OtherFocusReason); break;
    }
}

} // namespace brelta
