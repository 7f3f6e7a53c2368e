/*
 * Shows the result of one update check in a window with three alternative panels. The constructor
 * builds every panel hidden. carica runs the check under the hourglass, and costruisciPannelli
 * fills and shows the one panel that matches the outcome. For a newer version it inserts one label
 * per available update into the list; the event filter paints the hovered one red and opens its
 * link in the browser on a double click. VerificaAggiornamenti wraps all of this: it retitles the
 * active window during the check and opens this window modally only when the outcome calls for it.
 */
#include "shell/moduli/Aggiorna.h"
#include "foundations/Clessidra.h"
#include "foundations/Configurazione.h"
#include "foundations/Cp1252.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Registro.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace brelta {

namespace {

// The window's labels show their texts as they are (a server's message is no rich text).
const StileEtichetta kTestoSemplice{.testoSemplice = true};

// Replaces the label's whole style sheet with a text colour and, if asked, an underline; for
// example, Colora(l, kRosso, true) gives "color: #ff0000; text-decoration: underline;".
void Colora(QLabel* l, const char* colore, bool sottolineato = false)
{
    l->setStyleSheet(QStringLiteral("color: %1;%2").arg(QLatin1String(colore),
                                                       sottolineato ? QStringLiteral(" text-decoration: underline;") : QString()));
}

const char* const kBlu = "#000080";
const char* const kRosso = "#ff0000";
const char* const kVerde = "#00c000";

// Shared by every Aggiorna and kept from one opening to the next. carica passes it to the check,
// and costruisciPannelli shows the reminder only when it is false.
bool g_agInforma = true;

} // namespace
// ---------------------------------------------------------------------------------
// The window

void Aggiorna::setAgInforma(bool informa) { g_agInforma = informa; }
bool Aggiorna::agInforma() { return g_agInforma; }

Aggiorna::Aggiorna(QWidget* parent)
    : Modulo(parent)
{
    // Fixed; placed by the window system; F2 closes (keyPressEvent).
    VestiModulo(this, {.nome = QStringLiteral("Aggiorna"), .titolo = QStringLiteral("NUOVA VERSIONE"), .posizione = ModoPosizione::Nessuna,
                       .tasti = TastiComuni::No});
    // The header label, the two version rows and panels 0, 1 and 2 stack in this layout; panel 3
    // is nested inside panel 0 further down.
    auto* principale = new QVBoxLayout(this);

    lbExe_ = Etichetta(this, QStringLiteral("lbExe"), QString(), kTestoSemplice);
    const QFont grassetto = CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true);
    lbExe_->setFont(grassetto);
    lbExe_->setAlignment(Qt::AlignCenter);
    principale->addWidget(lbExe_);

    const QString descrizioni[2] = {QStringLiteral("      Versione attuale in uso:"),
                                    QStringLiteral("      Versione aggiornata     :")};
    for (int i = 0; i < 2; ++i) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(Etichetta(this, QStringLiteral("lbDescr%1").arg(i), descrizioni[i], kTestoSemplice));
        lbVersione_[i] = Etichetta(this, QStringLiteral("lbVersion%1").arg(i), QString(), kTestoSemplice);
        lbVersione_[i]->setFont(grassetto);
        riga->addWidget(lbVersione_[i], 1);
        principale->addLayout(riga);
    }

    // The frames are filtered so that an Enter event on a panel reaches eventFilter; a frame is
    // not one of the update rows, so entering it repaints every row blue.
    for (int i = 0; i < 4; ++i) {
        pannello_[i] = new QFrame(this);
        pannello_[i]->setObjectName(QStringLiteral("Picture1%1").arg(i));
        pannello_[i]->setFrameShape(QFrame::StyledPanel);
        pannello_[i]->installEventFilter(this);
    }

    // Up to date, or no version line.
    {
        auto* l = new QVBoxLayout(pannello_[1]);
        lbMess0_ = Etichetta(pannello_[1], QStringLiteral("lbMess0"), QString(), kTestoSemplice);
        l->addWidget(lbMess0_);
        auto* uscita = PulsanteStandard(pannello_[1], Pulsante::Uscita, QStringLiteral("cmdOK0"));
        connect(uscita, &QPushButton::clicked, this, &Aggiorna::chiudi);
        l->addWidget(uscita, 0, Qt::AlignRight);
    }
    // Connection error, or page not found.
    {
        auto* l = new QVBoxLayout(pannello_[2]);
        auto* titolo = Etichetta(pannello_[2], QStringLiteral("lbMess3"),
                                 QStringLiteral("Impossibile verificare nuovi aggiornamenti"), kTestoSemplice);
        Colora(titolo, kRosso, true);
        l->addWidget(titolo);
        lbMessErr_ = Etichetta(pannello_[2], QStringLiteral("lbMessErr"), QString(), kTestoSemplice);
        lbMessErr_->setWordWrap(true);
        Colora(lbMessErr_, kRosso);
        l->addWidget(lbMessErr_);
        auto* uscita = PulsanteStandard(pannello_[2], Pulsante::Uscita, QStringLiteral("cmdOK1"));
        connect(uscita, &QPushButton::clicked, this, &Aggiorna::chiudi);
        l->addWidget(uscita, 0, Qt::AlignRight);
    }
    // A newer version: the list of updates, the reminder and the buttons.
    {
        auto* l = new QVBoxLayout(pannello_[0]);
        l->addWidget(Etichetta(pannello_[0], QStringLiteral("lbMess1"),
                               QStringLiteral(" Esiste una nuova versione del programma"), kTestoSemplice));

        // Moved into panel 0 so the update list sits between its heading and the reminder;
        // costruisciPannelli later inserts the rows into this layout.
        pannello_[3]->setParent(pannello_[0]);
        auto* lista = new QVBoxLayout(pannello_[3]);
        auto* intestazione = Etichetta(pannello_[3], QStringLiteral("Label1"),
                                       QStringLiteral("Elenco aggiornamenti disponibili"), kTestoSemplice);
        // The heading is a label but is not in righe_, so the pointer entering it clears the
        // highlight, like the panels.
        intestazione->installEventFilter(this);
        lista->addWidget(intestazione);
        cmdAggiorna_[1] = PulsanteColorato(pannello_[3], QStringLiteral("cmdAggiorna1"), QStringLiteral("&AGGIORNA"));
        // Filtered for the same reason: a button is not a row, so entering it clears the
        // highlight.
        cmdAggiorna_[1]->installEventFilter(this);
        connect(cmdAggiorna_[1], &QPushButton::clicked, this, &Aggiorna::avviaAggiornamento);
        lista->addWidget(cmdAggiorna_[1], 0, Qt::AlignRight);
        l->addWidget(pannello_[3]);

        pctRicorda_ = new QFrame(pannello_[0]);
        pctRicorda_->setObjectName(QStringLiteral("pctRicorda"));
        auto* ricorda = new QHBoxLayout(pctRicorda_);
        auto* testi = new QVBoxLayout;
        testi->addWidget(Etichetta(pctRicorda_, QStringLiteral("Label20"),
                                   QStringLiteral("Non aggiornare ora, ma ricordami di "), kTestoSemplice));
        auto* giorni = new QHBoxLayout;
        giorni->addWidget(
            Etichetta(pctRicorda_, QStringLiteral("Label21"), QStringLiteral("aggiornare tra"), kTestoSemplice));
        cmbNum_ = new QComboBox(pctRicorda_);
        cmbNum_->setObjectName(QStringLiteral("cmbNum"));
        // The items run from "00" to "15", so the current index equals the number of days passed
        // to ScriviPromemoria; index 0 means a reminder at every start.
        for (int n = 0; n <= 15; ++n)
            cmbNum_->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        giorni->addWidget(cmbNum_);
        giorni->addWidget(Etichetta(pctRicorda_, QStringLiteral("Label22"), QStringLiteral("giorni"), kTestoSemplice));
        testi->addLayout(giorni);
        ricorda->addLayout(testi);
        cmdRicorda_ = PulsanteColorato(pctRicorda_, QStringLiteral("cmdRicorda"), QStringLiteral("&RICORDAMI AD OGNI AVVIO"));
        ricorda->addWidget(cmdRicorda_);
        // Keeps the button text in step with the count; for example, index 3 gives "&RICORDAMI FRA
        // 3  GIORNI".
        connect(cmbNum_, &QComboBox::currentIndexChanged, this, [this](int n) {
            cmdRicorda_->setText(n == 0 ? QStringLiteral("&RICORDAMI AD OGNI AVVIO")
                                        : QStringLiteral("&RICORDAMI FRA  %1  GIORNI").arg(n));
        });
        connect(cmdRicorda_, &QPushButton::clicked, this, [this] {
            ScriviPromemoria(cmbNum_->currentIndex());
            chiudi();
        });
        l->addWidget(pctRicorda_);

        auto* pulsanti = new QHBoxLayout;
        cmdAggiorna_[0] = PulsanteColorato(pannello_[0], QStringLiteral("cmdAggiorna0"), QStringLiteral("&VAI AL SITO"));
        cmdAggiorna_[0]->installEventFilter(this);
        connect(cmdAggiorna_[0], &QPushButton::clicked, this, &Aggiorna::vaiAlSito);
        pulsanti->addWidget(cmdAggiorna_[0]);
        pulsanti->addStretch(1);
        auto* uscita = PulsanteStandard(pannello_[0], Pulsante::Uscita, QStringLiteral("cmdOK2"));
        connect(uscita, &QPushButton::clicked, this, &Aggiorna::chiudi);
        pulsanti->addWidget(uscita);
        l->addLayout(pulsanti);
    }

    // Only panels 0 to 2 go into the main layout, all hidden until costruisciPannelli shows one of
    // them.
    for (int i : {0, 1, 2}) {
        pannello_[i]->hide();
        principale->addWidget(pannello_[i]);
    }
    // Hidden by default; only the new-version outcome can show them.
    cmdAggiorna_[1]->hide();
    pctRicorda_->hide();
}

void Aggiorna::carica() { carica(VersioneProgramma()); }

void Aggiorna::carica(const QString& versioneProgramma)
{
    MostraClessidra();
    // The hourglass covers only the check call itself.
    risultato_ = EseguiControlloAggiornamenti(g_agInforma, versioneProgramma);
    NascondiClessidra();
    // The verification code is published before any panel is built, so callers see it even when
    // the window is never shown.
    Proc().EsitoVerifica = risultato_.esitoVerifica;
    // A postponed check builds nothing, which leaves the labels empty.
    if (risultato_.esito != EsitoControllo::Rimandato)
        costruisciPannelli();
}

// Meant to run once per window: each run appends the new-version rows again, both to righe_ and to
// the list layout.
void Aggiorna::costruisciPannelli()
{
    const RisultatoControllo& r = risultato_;
    setWindowTitle(r.didascalia);
    lbExe_->setText(r.programma);
    lbVersione_[0]->setText(r.versioneAttuale);
    lbVersione_[1]->setText(r.versioneNuova);

    // The three failure outcomes share the red error panel. Version-not-found and up-to-date share
    // panel 1, whose message is green only when the program is up to date.
    switch (r.esito) {
    case EsitoControllo::Rimandato:
        break;
    case EsitoControllo::SenzaIndirizzo:
    case EsitoControllo::ErroreConnessione:
    case EsitoControllo::PaginaNonTrovata:
        lbMessErr_->setText(r.messaggio);
        pannello_[2]->show();
        break;
    case EsitoControllo::VersioneNonTrovata:
    case EsitoControllo::Aggiornato:
        lbMess0_->setText(r.messaggio);
        Colora(lbMess0_, r.esito == EsitoControllo::Aggiornato ? kVerde : kRosso);
        pannello_[1]->show();
        break;
    case EsitoControllo::NuovaVersione: {
        // Each row is inserted at 1 + n, after the heading and before the AGGIORNA button, so the
        // order of r.righe is kept. Its position in righe_ equals its index in risultato_.righe,
        // which eventFilter relies on to find the link.
        auto* lista = static_cast<QVBoxLayout*>(pannello_[3]->layout());
        const QFont fisso = CarattereWindows(QStringLiteral("Courier New"));
        for (int n = 0; n < r.righe.size(); ++n) {
            QLabel* riga =
                Etichetta(pannello_[3], QStringLiteral("lbAgg%1").arg(n + 1), r.righe[n].etichetta, kTestoSemplice);
            riga->setFont(fisso);
            riga->setCursor(Qt::PointingHandCursor);
            riga->installEventFilter(this);
            lista->insertWidget(1 + n, riga);
            righe_.append(riga);
        }
        // Every row starts blue, with none highlighted.
        coloraRighe(nullptr);
        // With no rows, the list and its AGGIORNA button stay hidden; the notice, VAI AL SITO and,
        // when shown, the reminder remain.
        pannello_[3]->setVisible(!righe_.isEmpty());
        cmdAggiorna_[1]->setVisible(!righe_.isEmpty());
        // The reminder is offered only when g_agInforma is false.
        pctRicorda_->setVisible(!g_agInforma);
        pannello_[0]->show();
        break;
    }
    }
    // Done first, so minimumSizeHint reflects only the panel now shown.
    adjustSize();
    // The window's outer height of each outcome; the new-version window takes the height
    // its list and reminder need.
    const int altezza = AltezzaFinestraControllo(r.esito);
    // The table value is the outer height in twips. The frame's share (outer height minus client
    // height) is taken off, and the result never goes below what the content needs. A value of
    // zero or less keeps the size set by adjustSize.
    if (altezza > 0) {
        const int cornice = frameGeometry().height() - height();
        setFixedHeight(std::max(minimumSizeHint().height(), PixelDaTwips(altezza) - cornice));
    }
}

// Paints the given row red and every other row blue; a null argument paints them all blue.
void Aggiorna::coloraRighe(QLabel* evidenziata)
{
    for (QLabel* riga : std::as_const(righe_))
        Colora(riga, riga == evidenziata ? kRosso : kBlu);
}

bool Aggiorna::eventFilter(QObject* o, QEvent* e)
{
    // Only a label listed in righe_ gets an index; every other filtered object gets -1, so
    // entering it clears the highlight.
    auto* riga = qobject_cast<QLabel*>(o);
    const qsizetype n = riga ? righe_.indexOf(riga) : -1;
    if (e->type() == QEvent::Enter) {
        coloraRighe(n >= 0 ? riga : nullptr);
    } else if (e->type() == QEvent::MouseButtonDblClick && n >= 0) {
        coloraRighe(nullptr);
        ScaricaConBrowser(risultato_.righe.at(n).collegamento);
        return true;
    }
    return Modulo::eventFilter(o, e);
}

void Aggiorna::keyPressEvent(QKeyEvent* e)
{
    // F2 with no modifier closes the window; every other key keeps the dialog's default handling,
    // such as Escape.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        chiudi();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Every exit button, F2 and the reminder button close with Accepted; VerificaAggiornamenti does
// not read the result.
void Aggiorna::chiudi() { done(QDialog::Accepted); }

void Aggiorna::avviaAggiornamento()
{
    // The updater is never downloaded and started here: the browser fetches it and the user
    // runs it once this program has ended.
    const QString indirizzo = IndirizzoAggiornatore();
    // If the browser cannot be opened, the program keeps running and the window stays open.
    if (!avviatore().apriConAssociato(indirizzo)) {
        MsgBox(QStringLiteral("Impossibile aprire l'indirizzo:") + QLatin1Char('\n') + indirizzo);
        return;
    }
    // Reached only after the browser has accepted the address.
    TerminaProgramma();
}

// The outcome of opening the page is not checked, and the window stays open.
void Aggiorna::vaiAlSito() { avviatore().apriConAssociato(IndirizzoSito() + risultato_.paginaSito); }

qint32 VerificaAggiornamenti(bool informa)
{
    // A QPointer reads as null if the window is destroyed during the check, so the title is never
    // restored on a deleted widget.
    QPointer<QWidget> attiva = QApplication::activeWindow();
    const QString didascalia = attiva ? attiva->windowTitle() : QString();
    if (attiva)
        attiva->setWindowTitle(QStringLiteral("Ricerca aggiornamenti di  '") + ProgrammaMaiuscolo()
                               + QStringLiteral("'  in corso ..."));

    Aggiorna::setAgInforma(informa);
    // The active window becomes the parent, so the modal window sits over it.
    Aggiorna finestra(attiva);
    finestra.carica();
    const qint32 esito = finestra.esitoVerifica();
    // The window opens when the code is 0, or when the user asked for the check and the code is
    // not -2. For example, an automatic check with code 0 opens it, while a requested check with
    // -2 does not.
    if (esito == 0 || (esito != -2 && informa))
        finestra.exec();

    // Restores the title saved before the check.
    if (attiva)
        attiva->setWindowTitle(didascalia);
    return esito;
}

} // namespace brelta
