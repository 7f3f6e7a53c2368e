/*
 * Edits the blocks of athletes (a minimum sector and category) on top of FinestraEditor and its
 * controller c_. Extra filter widgets (birth date boxes, club list, the "Bloccati" tick) feed
 * applicaFiltri, and ricarica reloads the list after relevant changes in list mode. In change mode
 * only the block group stays enabled. primaDiMemorizzare copies the chosen codes into the row
 * before a store, and elimina stores them empty. Handlers skip their work while controlliSospesi,
 * which code-driven changes set; entering a widget resumes checks.
 */
#include "masterdata/moduli/BlocchiAtl.h"
#include "foundations/Archivi.h"
#include "foundations/Calendario.h"
#include "foundations/Clessidra.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "foundations/Suoni.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

// Starts from the generic editor built from DescrizioneBlocchi, then adds widgets to its box grid
// and main layout. Most widgets get this window as event filter, so eventFilter handles their
// focus, keys and clicks.
BlocchiAtl::BlocchiAtl(QWidget* parent) : FinestraEditor(DescrizioneBlocchi(), parent)
{
    QGridLayout* l = grigliaCaselle();
    QWidget* base = pannelloCaselle();

    // Birth date: day, month, year and the calendar.
    auto* lbNascita = new QLabel(QStringLiteral("Nascita"), base);
    l->addWidget(lbNascita, 1, 2, Qt::AlignRight);
    auto* riga = new QHBoxLayout;
    // The day, month and year boxes are named Txt3..Txt5 and take 2, 2 and 4 digits. eventFilter
    // treats date box k as box number k+3.
    const int cifre[] = {2, 2, 4};
    for (int k = 0; k < 3; ++k) {
        auto* t = new QLineEdit(base);
        t->setObjectName(QStringLiteral("Txt%1").arg(k + 3));
        t->setMaxLength(cifre[k]);
        t->setFont(casella(1)->font());
        t->setFixedWidth(cifre[k] == 4 ? 48 : 28);
        InstallaFiltroTasti(t, FiltroTasti::Cifre);
        t->installEventFilter(this);
        // The birth field follows every change, even while checks are suspended. Only a change
        // typed in the focused box shows button 1 and moves on once the box is full.
        connect(t, &QLineEdit::textChanged, this, [this, t] {
            aggiornaNascita();
            if (controlliSospesi() || !t->hasFocus())
                return;
            pulsante(1)->setVisible(!t->text().trimmed().isEmpty());
            AvanzaSeCompleto(t);
        });
        date_ << t;
        riga->addWidget(t);
    }
    lbNascita->setBuddy(date_.first());
    cmdCalendario_ = PulsanteColorato(base, QStringLiteral("cmdCalendario"), QStringLiteral(">"));
    cmdCalendario_->setFixedWidth(24);
    // pressed comes before clicked, so the cursor position is saved before calendario asks for a
    // date near it.
    connect(cmdCalendario_, &QPushButton::pressed, this, [] { SalvaPosizioneCursore(); });
    connect(cmdCalendario_, &QPushButton::clicked, this, [this] { calendario(); });
    riga->addWidget(cmdCalendario_);
    chkAll_ = new QCheckBox(QStringLiteral("Bloccati"), base);
    chkAll_->setObjectName(QStringLiteral("chkAll"));
    connect(chkAll_, &QCheckBox::clicked, this, [this] { ricarica(); });
    riga->addWidget(chkAll_);
    l->addLayout(riga, 1, 3);

    // Club.
    cbSocieta_ = new QComboBox(base);
    cbSocieta_->setObjectName(QStringLiteral("cbSocieta"));
    cbSocieta_->setFixedWidth(PixelDaTwips(4695));
    // A hidden twin of the club list that holds the codes. Each visible item's data is the row of
    // its code here, as selezionaCodice reads it.
    cbSocCod_ = new QComboBox(base);
    cbSocCod_->setObjectName(QStringLiteral("cbSocCod"));
    cbSocCod_->hide();
    cbSocieta_->installEventFilter(this);
    auto* lbSoc = new QLabel(QStringLiteral("Società"), base);
    lbSoc->setBuddy(cbSocieta_);
    l->addWidget(lbSoc, 1, 0, Qt::AlignRight);
    l->addWidget(cbSocieta_, 1, 1);
    connect(cbSocieta_, &QComboBox::activated, this, [this] {
        if (!controlliSospesi())
            ricarica();
    });

    // The block: sector and category, outside the panel that change mode locks.
    frame1_ = new QGroupBox(QStringLiteral("Blocchi"), this);
    // The group goes after the box panel, not inside it, so azionePropria can disable the panel
    // and still leave sector and category editable.
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* fb = new QHBoxLayout(frame1_);
    // Makes one labelled choice: a visible description list, a hidden code list and an "X" button
    // that clears it.
    auto scelta = [&](const QString& etichetta, const QString& nome, const QString& nomeCodici, QComboBox*& descr,
                      QComboBox*& codici, const QString& nomeX, QPushButton*& x) {
        auto* lb = new QLabel(etichetta, frame1_);
        descr = new QComboBox(frame1_);
        descr->setObjectName(nome);
        descr->setMinimumWidth(PixelDaTwips(3000));
        codici = new QComboBox(frame1_);
        codici->setObjectName(nomeCodici);
        codici->hide();
        lb->setBuddy(descr);
        x = PulsanteColorato(frame1_, nomeX, QStringLiteral("X"), 0xD0D0FF);
        x->setFixedWidth(24);
        descr->installEventFilter(this);
        fb->addWidget(lb);
        fb->addWidget(descr);
        fb->addWidget(x);
    };
    scelta(QStringLiteral("Settore min."), QStringLiteral("cbSettore"), QStringLiteral("cbSetCod"), cbSettore_,
           cbSetCod_, QStringLiteral("cmdNoSett"), cmdNoSett_);
    scelta(QStringLiteral("Categoria min."), QStringLiteral("cbCateg"), QStringLiteral("cbCatCod"), cbCateg_,
           cbCatCod_, QStringLiteral("cmdNoCat"), cmdNoCat_);
    // Three labels stay hidden until a store, then show the athlete box text, sector and category
    // just stored. Clicking the sector or category label chooses it again.
    lbCli_ = new QLabel(frame1_);
    lbCli_->setObjectName(QStringLiteral("lbCli"));
    lbSett_ = new QLabel(frame1_);
    lbSett_->setObjectName(QStringLiteral("lbSett"));
    lbCat_ = new QLabel(frame1_);
    lbCat_->setObjectName(QStringLiteral("lbCat"));
    ImpostaSfondo(lbCli_, 0xFFFFFF);
    ImpostaSfondo(lbSett_, 0xD0F0FF);
    ImpostaSfondo(lbCat_, 0xD0FFF0);
    for (QLabel* lb : {lbCli_, lbSett_, lbCat_}) {
        lb->installEventFilter(this);
        lb->hide();
        fb->addWidget(lb);
    }
    fb->addStretch(1);
    if (auto* principale = qobject_cast<QVBoxLayout*>(layout()))
        principale->insertWidget(principale->indexOf(base) + 1, frame1_);
    connect(cbSettore_, &QComboBox::activated, this, [this] {
        if (!controlliSospesi())
            settoreScelto();
    });
    // The category field follows the choice even while checks are suspended; the list reloads only
    // in list mode.
    connect(cbCateg_, &QComboBox::activated, this, [this] {
        c_.impostaValore(CampoCategoriaBlocco, CodiceSelezionato(cbCateg_, cbCatCod_, false).testo());
        if (!controlliSospesi() && c_.modo() == ControlloreEditor::Elenco)
            ricarica();
    });
    // Each X button clears its choice as a user would, so the same activated handler runs.
    connect(cmdNoSett_, &QPushButton::clicked, this, [this] { sceltaCancellata(cbSettore_); });
    connect(cmdNoCat_, &QPushButton::clicked, this, [this] { sceltaCancellata(cbCateg_); });
}

// Runs while the window loads. caricamento_ stays true until dopoCaricamento. Categories are
// loaded for no sector, and the remembered block positions go back to 0.
void BlocchiAtl::caricaPropri()
{
    caricamento_ = true;
    indiceUltimoSettore_ = 0;
    indiceUltimaCategoria_ = 0;
    chkAll_->setChecked(false);
    CaricaComboTabella(cbSocieta_, cbSocCod_, QStringLiteral("Societa"), true);
    CaricaComboTabella(cbSettore_, cbSetCod_, QStringLiteral("Programma"), true);
    CaricaComboCategorie(cbCateg_, cbCatCod_, QString(), true);
}

void BlocchiAtl::dopoCaricamento() { caricamento_ = false; }

// Example: the opening clean has aggiornato false and caricamento_ true, so the result is false
// and the list stays empty.
bool BlocchiAtl::elencoAllaPulizia(bool aggiornato)
{
    // The list stays empty when the window opens, until a filter is set.
    return aggiornato || !caricamento_;
}

// Gathers the filters from the widgets: the birth serial, the club code (only when the club list
// shows text), the tick, and the trimmed sector and category codes.
void BlocchiAtl::applicaFiltri()
{
    FiltriScelti f;
    f.nascita = SerialeDaCaselle(date_.at(0)->text(), date_.at(1)->text(), date_.at(2)->text());
    if (!cbSocieta_->currentText().trimmed().isEmpty())
        f.societa = NumeroCome<qint32>(CodiceSelezionato(cbSocieta_, cbSocCod_, true), 0);
    f.bloccati = chkAll_->isChecked();
    f.settore = CodiceSelezionato(cbSettore_, cbSetCod_, false).testo().trimmed();
    f.categoria = CodiceSelezionato(cbCateg_, cbCatCod_, false).testo().trimmed();
    ApplicaFiltriBlocchi(c_, f);
}

// Filters must be applied before caricaElenco, and riempiGriglia then shows its rows.
void BlocchiAtl::ricarica()
{
    MostraClessidra();
    applicaFiltri();
    c_.caricaElenco();
    riempiGriglia();
    NascondiClessidra();
}

void BlocchiAtl::aggiornaNascita()
{
    const std::optional<qint32> s = SerialeDaCaselle(date_.at(0)->text(), date_.at(1)->text(), date_.at(2)->text());
    // An incomplete or invalid date stores "0" rather than leaving the old serial.
    c_.impostaValore(CampoNascita, QString::number(s.value_or(0)));
}

void BlocchiAtl::settoreScelto()
{
    const QString settore = CodiceSelezionato(cbSettore_, cbSetCod_, false).testo().trimmed();
    c_.impostaValore(CampoSettore, settore);
    // Checks are suspended while the category list is refilled and cleared, then restored to their
    // previous state, so these changes trigger no reload of their own.
    const bool prima = controlliSospesi();
    sospendiControlli(true);
    CaricaComboCategorie(cbCateg_, cbCatCod_, settore, true);
    cbCateg_->setCurrentIndex(-1);
    c_.impostaValore(CampoCategoriaBlocco, QString());
    sospendiControlli(prima);
    if (c_.modo() == ControlloreEditor::Elenco)
        ricarica();
}

void BlocchiAtl::sceltaCancellata(QComboBox* scelta)
{
    scelta->setCurrentIndex(-1);
    // Emitting by hand runs the list's handler as for a user choice, with index -1.
    Q_EMIT scelta->activated(-1);
}

// Selects the description whose code, found through itemData in the hidden list, matches trimmed
// and ignoring case: " ab" matches "AB". With no match, the selection is -1.
void BlocchiAtl::selezionaCodice(QComboBox* descrizioni, QComboBox* codici, const QString& codice)
{
    int voce = -1;
    for (int i = 0; i < descrizioni->count(); ++i) {
        const int posizione = descrizioni->itemData(i).toInt();
        if (posizione >= 0 && posizione < codici->count()
            && codici->itemText(posizione).trimmed().compare(codice.trimmed(), Qt::CaseInsensitive) == 0) {
            voce = i;
            break;
        }
    }
    descrizioni->setCurrentIndex(voce);
}

// Runs with checks suspended so clearing the widgets fires no reload, and enables the panel again
// after change mode.
void BlocchiAtl::pulisciPropri()
{
    const bool prima = controlliSospesi();
    sospendiControlli(true);
    pannelloCaselle()->setEnabled(true);
    for (QLineEdit* t : std::as_const(date_))
        t->clear();
    // After "&ANNULLA" the club choice and the last-block labels go; after a store they stay.
    if (!puliziaAggiornata()) {
        // Index 0, not -1: the club list goes back to its first entry.
        cbSocieta_->setCurrentIndex(0);
        for (QLabel* lb : {lbCli_, lbSett_, lbCat_}) {
            lb->clear();
            lb->hide();
        }
    }
    cbSettore_->setCurrentIndex(-1);
    cbCateg_->setCurrentIndex(-1);
    // The order goes back to column 0 ascending. Filters are only applied here; the next reload
    // uses them.
    c_.ordina(0, true, false);
    c_.dimenticaClic();
    applicaFiltri();
    sospendiControlli(prima);
}

void BlocchiAtl::mostraPropri(bool daElenco)
{
    Q_UNUSED(daElenco);
    const double seriale = NumeroDa(ValoreCampo(c_.valore(CampoNascita))).valore.reale();
    const QString testo = TestoData(seriale);
    // The birth boxes are filled only when the stored serial converts to a date text.
    if (!testo.isEmpty()) {
        date_.at(0)->setText(TestoGiorno(seriale));
        date_.at(1)->setText(TestoMese(seriale));
        date_.at(2)->setText(TestoAnno(seriale));
    }
    // The athlete's own club, by its code (two clubs of one name stay apart).
    selezionaCodice(cbSocieta_, cbSocCod_,
                    QString::number(NumeroCome<qint32>(ValoreCampo(c_.valore(CampoSocietaBlocco)), 0)));
    // Kept for elimina, which refuses rows with neither a sector nor a category.
    settoreCaricato_ = c_.valore(CampoSettore).trimmed();
    categoriaCaricata_ = c_.valore(CampoCategoriaBlocco).trimmed();
    selezionaCodice(cbSettore_, cbSetCod_, settoreCaricato_);
    // A stored code not found in the list falls back to the first entry; the same holds for the
    // category below.
    if (cbSettore_->currentIndex() < 0)
        cbSettore_->setCurrentIndex(0);
    // Categories are reloaded for this row's sector before its category is looked up.
    CaricaComboCategorie(cbCateg_, cbCatCod_, settoreCaricato_, true);
    selezionaCodice(cbCateg_, cbCatCod_, categoriaCaricata_);
    if (cbCateg_->currentIndex() < 0)
        cbCateg_->setCurrentIndex(0);
}

void BlocchiAtl::azionePropria()
{
    // Change mode: only the block can be changed.
    pannelloCaselle()->setEnabled(c_.modo() == ControlloreEditor::Elenco);
}

// In list mode, any change resorts the list on column i-1 and reloads it at once.
void BlocchiAtl::casellaCambiata(int i)
{
    QLineEdit* t = casella(i);
    pulsante(1)->setVisible(!ControlloreEditor::vuoto(t->text()));
    AvanzaSeCompleto(t);
    if (c_.modo() != ControlloreEditor::Elenco)
        return;
    c_.impostaColonnaOrdine(i - 1);
    ricarica();
    // A single match is loaded without opening the list, and focus moves to the sector choice.
    if (c_.righeElencate() == 1) {
        // One athlete only: loaded at once, with a beep, and on to the sector.
        griglia()->setRow(1);
        caricaDaGriglia();
        SegnaleAcustico();
        cbSettore_->setFocus(Qt::OtherFocusReason);
    }
}

void BlocchiAtl::campoLasciato(int i)
{
    // Only boxes 1 and 2 and the date boxes record an entry text. For any other box the stored
    // text is empty, so leaving it empty counts as unchanged.
    if (c_.modo() == ControlloreEditor::Elenco && casella(i)->text().trimmed() != testoEntrata_.value(casella(i))) {
        c_.impostaColonnaOrdine(i - 1);
        ricarica();
    }
}

bool BlocchiAtl::tastoCasella(int i, QKeyEvent* evento)
{
    if (c_.modo() != ControlloreEditor::Elenco)
        return false;
    const int tasto = evento->key();
    // F4 in box 1 opens the list only when it has rows, and the key is consumed either way.
    if (i == 1 && tasto == Qt::Key_F4) {
        if (c_.righeElencate() > 0)
            vaiAllElenco();
        return true;
    }
    const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    // Enter in box 2 or later, with text, reloads the list and moves to it. When vaiAllElenco
    // returns false, the key goes on to the base class.
    if (invio && i >= 2 && !casella(i)->text().trimmed().isEmpty()) {
        ricarica();
        if (vaiAllElenco())
            return true;
    }
    return false;
}

bool BlocchiAtl::tastoFinestra(QKeyEvent* evento)
{
    // Esc in a choice list clears the choice (and acts as its choice), then goes on.
    if (evento->key() == Qt::Key_Escape)
        for (QComboBox* s : {cbSocieta_, cbSettore_, cbCateg_})
            if (s->hasFocus()) {
                if (s == cbSocieta_) {
                    s->setCurrentIndex(-1);
                    Q_EMIT s->activated(-1);
                } else {
                    sceltaCancellata(s);
                }
            }
    // Always false, so the base window also handles Esc after a choice is cleared.
    return false;
}

// In list mode, reloads and jumps to the list; otherwise moves to the next widget.
void BlocchiAtl::invioInScelta()
{
    if (c_.modo() == ControlloreEditor::Elenco) {
        ricarica();
        vaiAllElenco();
    } else {
        focusNextChild();
    }
}

void BlocchiAtl::calendario()
{
    const std::optional<qint32> s = SerialeDaCaselle(date_.at(0)->text(), date_.at(1)->text(), date_.at(2)->text());
    // The calendar opens at the typed date or, when the boxes make none, at today.
    const qint32 inizio = s.value_or(qint32(SerialeDaData(Oggi())));
    const qint32 scelta = arCal::ScegliData(inizio, arCal::PosizioneVicinoAlCursore(), this);
    // Suspended so the three new texts neither show button 1 nor advance focus; the birth field
    // still follows each one. Checks are resumed unconditionally afterwards.
    sospendiControlli(true);
    date_.at(0)->setText(TestoGiorno(scelta));
    date_.at(1)->setText(TestoMese(scelta));
    date_.at(2)->setText(TestoAnno(scelta));
    sospendiControlli(false);
}

// Remembers the list positions for the label clicks, writes the chosen codes into their fields and
// shows them in the labels. It never refuses the store.
bool BlocchiAtl::primaDiMemorizzare()
{
    indiceUltimoSettore_ = cbSettore_->currentIndex();
    indiceUltimaCategoria_ = cbCateg_->currentIndex();
    const QString settore = CodiceSelezionato(cbSettore_, cbSetCod_, false).testo().trimmed();
    const QString categoria = CodiceSelezionato(cbCateg_, cbCatCod_, false).testo().trimmed();
    c_.impostaValore(CampoSettore, settore);
    c_.impostaValore(CampoCategoriaBlocco, categoria);
    lbCli_->setText(casella(1)->text());
    lbSett_->setText(settore);
    lbCat_->setText(categoria);
    for (QLabel* lb : {lbCli_, lbSett_, lbCat_})
        lb->show();
    return true;
}

// Deletes a block, not the athlete. In change mode and after confirmation, both choices are
// cleared and stored as empty codes, then the mask is cleaned as after a store.
void BlocchiAtl::elimina()
{
    sospendiControlli(true);
    if (c_.modo() != ControlloreEditor::Variazione)
        return;
    if (MsgBox(QStringLiteral("Confermi la cancellazione de") + c_.descrizione().descrizioneDato, Pulsanti::SiNo,
               Icona::Domanda, QStringLiteral("CANCELLAZIONE BLOCCO"), 2)
        != Risposta::Si)
        return;
    // Only the row on show is emptied, and only when it still holds a block.
    if (!c_.righeConChiave().contains(c_.rigaCaricata())
        || (settoreCaricato_.isEmpty() && categoriaCaricata_.isEmpty())) {
        // Refused when the shown row is no longer among the keyed rows, or was loaded with neither
        // a sector nor a category.
        MsgBox(MessaggioNessunBlocco);
        return;
    }
    cbCateg_->setCurrentIndex(-1);
    cbSettore_->setCurrentIndex(-1);
    primaDiMemorizzare();
    c_.memorizza();
    pulisciMaschera(true);
}

void BlocchiAtl::ordinaDaIntestazione(int campo, bool crescente)
{
    // The rows already listed are sorted in place; the next reload keeps the order in its query.
    if (!c_.ordina(campo, crescente, false))
        return;
    // The rows already listed are reordered by ConfrontoBlocchi, then the grid is refilled.
    c_.ordinaRighe(ConfrontoBlocchi(c_, campo, crescente));
    riempiGriglia();
}

bool BlocchiAtl::eventFilter(QObject* oggetto, QEvent* evento)
{
    // For any object that is not a date box, including non-QLineEdit objects, where the cast gives
    // null, indexOf returns -1.
    const int data = date_.indexOf(qobject_cast<QLineEdit*>(oggetto));
    if (data >= 0) {
        QLineEdit* t = date_.at(data);
        const int i = data + 3;
        switch (evento->type()) {
        // Entering a date box resumes checks, records its trimmed text for the focus-out test, and
        // colours and selects it.
        case QEvent::FocusIn:
            sospendiControlli(false);
            testoEntrata_[t] = t->text().trimmed();
            ImpostaSfondo(t, ColoreFuoco);
            SelezionaTesto(t);
            break;
        // -1 restores the default background. Leaving a changed date in list mode resorts on its
        // column and reloads.
        case QEvent::FocusOut:
            ImpostaSfondo(t, -1);
            if (!controlliSospesi() && c_.modo() == ControlloreEditor::Elenco
                && t->text().trimmed() != testoEntrata_.value(t)) {
                c_.impostaColonnaOrdine(i - 1);
                ricarica();
            }
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            int tasto = k->key();
            const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
            if (invio && c_.modo() == ControlloreEditor::Elenco && !t->text().trimmed().isEmpty()) {
                ricarica();
                if (vaiAllElenco())
                    return true;
            }
            // Enter, Up and Down move focus through SpostaFocus, with Enter treated as Return, and
            // the key is consumed.
            if (invio || tasto == Qt::Key_Up || tasto == Qt::Key_Down) {
                int indice = i;
                if (tasto == Qt::Key_Enter)
                    tasto = Qt::Key_Return;
                SpostaFocus(this, tasto, indice, 5, 1);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return FinestraEditor::eventFilter(oggetto, evento);
    }
    if ((oggetto == casella(1) || oggetto == casella(2)) && evento->type() == QEvent::FocusIn)
        testoEntrata_[oggetto] = static_cast<QLineEdit*>(oggetto)->text().trimmed();
    if (oggetto == cbSocieta_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            invioInScelta();
            return true;
        }
    }
    if (oggetto == cbSocieta_ && evento->type() == QEvent::FocusIn)
        sospendiControlli(false);
    // In list mode, focus on the sector or category list sorts on column 4 or 5 and shows the help
    // text; leaving the list clears the text.
    if (oggetto == cbSettore_ || oggetto == cbCateg_) {
        if (evento->type() == QEvent::FocusIn) {
            sospendiControlli(false);
            if (c_.modo() == ControlloreEditor::Elenco) {
                c_.impostaColonnaOrdine(oggetto == cbSettore_ ? 4 : 5);
                etichettaAiuto()->setText(
                    QStringLiteral("Indicare %1 da filtrare; 'Esc' per non filtrare, 'Home' per posizionarsi sulla "
                                   "'Tessera' ")
                        .arg(oggetto == cbSettore_ ? QStringLiteral("il Settore") : QStringLiteral("la Categoria")));
            }
        } else if (evento->type() == QEvent::FocusOut) {
            etichettaAiuto()->clear();
        } else if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                invioInScelta();
                return true;
            }
        }
    }
    // Selects the remembered position and emits activated, so a sector click also refills the
    // categories through settoreScelto. lbCli_ is filtered but not handled here.
    if ((oggetto == lbSett_ || oggetto == lbCat_) && evento->type() == QEvent::MouseButtonPress) {
        // The last block chosen again, by its positions in the lists.
        if (oggetto == lbSett_) {
            cbSettore_->setCurrentIndex(indiceUltimoSettore_);
            Q_EMIT cbSettore_->activated(indiceUltimoSettore_);
        } else {
            cbCateg_->setCurrentIndex(indiceUltimaCategoria_);
            Q_EMIT cbCateg_->activated(indiceUltimaCategoria_);
        }
        return true;
    }
    return FinestraEditor::eventFilter(oggetto, evento);
}

} // namespace brelta
