/*
 * Builds and wires the controls shared by the score screens, in steps, onto one form. vestiSchermo
 * or costruisciComandi must run first, because they set form_, which every later step uses.
 * costruisciAiuto creates the timer and the two query runners that collegaOrologio, apriDati and
 * chiudiSchermo rely on. After loading, apriDimensioni sets the saved size and fineCaricamento
 * fixes the minimum size and arms the first activation. dopoMostra then queues Attivazione,
 * primaAttivazione runs once, and allaRiattivazione recounts the athletes on each later
 * activation. A flag owned by the screen, passed in as sospesi, is raised around the code's own
 * edits of the score box so the automatic comma ignores them.
 */
#include "scoring/moduli/ControlliPunteggi.h"
#include "foundations/Database.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "scoring/Punteggio.h"
#include "scoring/moduli/BarraAiuto.h"
#include "scoring/moduli/PezziSchermi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace brelta {

// Widgets join the top row in the order listed, from left to right. With trattino set, lbTratt
// goes between the category and the speciality.
void ControlliPunteggi::costruisciComandi(QWidget* form, QBoxLayout* colonna, bool trattino)
{
    form_ = form;
    auto* comandi = new QHBoxLayout;
    lbTot_ = Etichetta(form, QStringLiteral("lbTot"));
    lbPunti_ = Etichetta(form, QStringLiteral("lbPunti"), QStringLiteral("punteggi:"));
    lbFatti_ = Etichetta(form, QStringLiteral("lbFatti"));
    cmdTime_[0] = PulsanteColorato(form, QStringLiteral("cmdTime0"), QStringLiteral("I"));
    cmdTime_[0]->setToolTip(QStringLiteral("Imposta l'Inizio della GARA"));
    cmdTime_[1] = PulsanteColorato(form, QStringLiteral("cmdTime1"), QStringLiteral("F"));
    cmdTime_[1]->setToolTip(QStringLiteral("Imposta la Fine della GARA"));
    Command1_[1] = PulsanteColorato(form, QStringLiteral("Command11"), QStringLiteral("&ISCRIZIONI"));
    cmdExcel_ = PulsanteColorato(form, QStringLiteral("cmdExcel"), QStringLiteral("CSV"));
    cmdClassif_[1] = PulsanteColorato(form, QStringLiteral("cmdClassif1"), QStringLiteral("CL.&GENERALE"));
    cmdClassif_[2] = PulsanteColorato(form, QStringLiteral("cmdClassif2"), QStringLiteral("CL.&SPECIALITA'"));
    Image1_ = Etichetta(form, QStringLiteral("Image1"));
    Command1_[3] = PulsanteColorato(form, QStringLiteral("Command13"), QStringLiteral("&CREA CSV"));
    Command1_[2] = PulsanteStandard(form, Pulsante::Ripristina, QStringLiteral("Command12"));
    Command1_[0] = PulsanteStandard(form, Pulsante::Uscita, QStringLiteral("Command10"));
    cmdHelp_ = PulsanteColorato(form, QStringLiteral("cmdHelp"), QStringLiteral("?=NO"));
    for (QWidget* w : std::initializer_list<QWidget*>{lbTot_, lbPunti_, lbFatti_, cmdTime_[0], cmdTime_[1], Command1_[1],
                                                      cmdExcel_, cmdClassif_[1], cmdClassif_[2], Image1_, Command1_[3],
                                                      Command1_[2], Command1_[0], cmdHelp_})
        comandi->addWidget(w);
    comandi->addStretch();
    imgSpec_ = Etichetta(form, QStringLiteral("imgSpec"));
    lbCateg_ = Etichetta(form, QStringLiteral("lbCateg"));
    lbSpec_ = Etichetta(form, QStringLiteral("lbSpec"));
    QFont grande = lbCateg_->font();
    // The category, the dash and the speciality all share the same font, 1.6 times the label size
    // and bold.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    comandi->addWidget(imgSpec_);
    for (QLabel* l : {lbCateg_, lbSpec_})
        l->setFont(grande);
    comandi->addWidget(lbCateg_);
    if (trattino) {
        lbTratt_ = Etichetta(form, QStringLiteral("lbTratt"));
        lbTratt_->setFont(grande);
        comandi->addWidget(lbTratt_);
    }
    comandi->addWidget(lbSpec_);
    colonna->addLayout(comandi);
}

// This step and those after it build on form_, so costruisciComandi or vestiSchermo must run
// before them.
void ControlliPunteggi::costruisciGara(QBoxLayout* colonna)
{
    auto* gara = new QHBoxLayout;
    lbAnno_ = Etichetta(form_, QStringLiteral("lbAnno"));
    lbProgramma_ = Etichetta(form_, QStringLiteral("lbProgramma"));
    lbProgr_ = Etichetta(form_, QStringLiteral("lbProgr"));
    lbData_ = Etichetta(form_, QStringLiteral("lbData"));
    for (QLabel* l : {lbAnno_, lbProgramma_, lbProgr_, lbData_}) {
        l->setFrameShape(QFrame::Panel);
        gara->addWidget(l);
    }
    gara->addWidget(Etichetta(form_, QStringLiteral("Label16"), QStringLiteral("Società")));
    cbSocieta_ = new QComboBox(form_);
    cbSocieta_->setObjectName(QStringLiteral("cbSocieta"));
    cbSocieta_->setMinimumWidth(PixelDaTwips(4785));
    gara->addWidget(cbSocieta_);
    cmdNoSoc_ = PulsanteColorato(form_, QStringLiteral("cmdNoSoc"), QStringLiteral("X"));
    gara->addWidget(cmdNoSoc_);
    chkF12_ = ControlloNominato<QCheckBox>(form_, QStringLiteral("chkF12"), QStringLiteral("Anche con il Punteggio (F12)"));
    chkF11_ = ControlloNominato<QCheckBox>(form_, QStringLiteral("chkF11"), QStringLiteral("Ricerca  interna al nome (F11)"));
    chkVirgola_ = ControlloNominato<QCheckBox>(form_, QStringLiteral("chkVirgola"), QStringLiteral("Virgola automatica"));
    for (QCheckBox* c : {chkF12_, chkF11_, chkVirgola_})
        gara->addWidget(c);
    gara->addStretch();
    colonna->addLayout(gara);
}

void ControlliPunteggi::costruisciUltimo(QBoxLayout* colonna, QWidget* dopoClos)
{
    auto* ultimo = new QHBoxLayout;
    lbHome_ = Etichetta(form_, QStringLiteral("lbHome"), QStringLiteral("PageUP"));
    ultimo->addWidget(lbHome_);
    const char* testi[7] = {"nome", "p.ti", "spe", "soc", "dat", "qt", "tot"};
    for (int i = 0; i < 7; ++i) {
        lbUltimo_[i] = Etichetta(form_, QStringLiteral("lbUltimo%1").arg(i), QString::fromLatin1(testi[i]));
        // The form filters the events of these labels, and of lbClos 1 and 2 below; index 0 of
        // lbClos_ is never created here.
        lbUltimo_[i]->installEventFilter(form_);
        ultimo->addWidget(lbUltimo_[i]);
    }
    for (int i = 1; i <= 2; ++i) {
        lbClos_[i] = Etichetta(form_, QStringLiteral("lbClos%1").arg(i));
        lbClos_[i]->installEventFilter(form_);
        ultimo->addWidget(lbClos_[i]);
    }
    // An optional widget from the caller goes right after the two lbClos labels.
    if (dopoClos)
        ultimo->addWidget(dopoClos);
    ultimo->addStretch();
    chkNoClose_ = ControlloNominato<QCheckBox>(form_, QStringLiteral("chkNoClose"), QStringLiteral("Nascondi i Chiusi"));
    ultimo->addWidget(chkNoClose_);
    colonna->addLayout(ultimo);
}

void ControlliPunteggi::costruisciIngresso(QBoxLayout* colonna)
{
    auto* ingresso = new QHBoxLayout;
    Txt_[0] = new QLineEdit(form_);
    Txt_[0]->setObjectName(QStringLiteral("Txt0"));
    // Txt0 is created hidden and is never added to the layout.
    Txt_[0]->hide();
    Txt_[1] = new QLineEdit(form_);
    Txt_[1]->setObjectName(QStringLiteral("Txt1"));
    Txt_[1]->setMaxLength(40);
    Txt_[2] = new QLineEdit(form_);
    Txt_[2]->setObjectName(QStringLiteral("Txt2"));
    Txt_[2]->setMaxLength(LunghezzaCasellaPunteggio);
    Txt_[2]->setMaximumWidth(PixelDaTwips(900));
    for (int i = 1; i <= 2; ++i) {
        Txt_[i]->installEventFilter(form_);
        ingresso->addWidget(Txt_[i]);
    }
    pctDatiAtl_ = new QWidget(form_);
    pctDatiAtl_->setObjectName(QStringLiteral("pctDatiAtl"));
    auto* dati = new QHBoxLayout(pctDatiAtl_);
    dati->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        txDato_[i] = new QLineEdit(pctDatiAtl_);
        txDato_[i]->setObjectName(QStringLiteral("txDato%1").arg(i));
        // The four data boxes are disabled, so they only display; the fourth is hidden as well.
        txDato_[i]->setEnabled(false);
        dati->addWidget(txDato_[i]);
    }
    txDato_[2]->setMinimumWidth(PixelDaTwips(3840));
    txDato_[3]->hide();
    ingresso->addWidget(pctDatiAtl_);
    // The current entry's keys for the save and the other panels.
    lbTessera_ = Etichetta(form_, QStringLiteral("lbTessera"));
    lbClSoc_ = Etichetta(form_, QStringLiteral("lbClSoc"));
    lbClSpe_ = Etichetta(form_, QStringLiteral("lbClSpe"));
    for (QLabel* l : {lbTessera_, lbClSoc_, lbClSpe_})
        l->hide();
    ingresso->addStretch();
    colonna->addLayout(ingresso);
}

void ControlliPunteggi::costruisciElenchi(QBoxLayout* colonna)
{
    // The list (and the history over it) takes the width the grid leaves at the right.
    auto* centro = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    DataGrid1_ = new GrigliaDati(form_);
    DataGrid1_->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1_->installEventFilter(form_);
    pctStory_ = new QWidget(form_);
    pctStory_->setObjectName(QStringLiteral("pctStory"));
    auto* storia = new QVBoxLayout(pctStory_);
    auto* titoloStoria = new QHBoxLayout;
    titoloStoria->addWidget(
        Etichetta(pctStory_, QStringLiteral("lbStory"), QStringLiteral("ELENCO CRONOLOGICO DEI PUNTEGGI INSERITI")));
    Command2_ = PulsanteColorato(pctStory_, QStringLiteral("Command2"), QStringLiteral("X"));
    titoloStoria->addWidget(Command2_);
    storia->addLayout(titoloStoria);
    DataGridStory_ = new GrigliaDati(pctStory_);
    DataGridStory_->setObjectName(QStringLiteral("DataGridStory"));
    storia->addWidget(DataGridStory_);
    SfondoPunteggi(pctStory_, 0xC00000);
    // The history panel starts hidden, and its X button hides it again.
    pctStory_->hide();
    QObject::connect(Command2_, &QPushButton::clicked, pctStory_, &QWidget::hide);
    sinistra->addWidget(pctStory_);
    sinistra->addWidget(DataGrid1_);
    centro->addLayout(sinistra, 1);
    FlxGrid1_ = new Griglia(form_);
    FlxGrid1_->setObjectName(QStringLiteral("FlxGrid1"));
    centro->addWidget(FlxGrid1_);
    // A stretch of 1 gives this middle row the spare height of the column.
    colonna->addLayout(centro, 1);
}

void ControlliPunteggi::costruisciAiuto(QBoxLayout* colonna, MisureAiuto misure, const bool& attivo)
{
    pctHelp_ = new BarraAiuto(form_, misure, attivo);
    // cmdStory_ is the bar's own button, not a separate one.
    cmdStory_ = pctHelp_->cmdStory;
    colonna->addWidget(pctHelp_);
    Timer1_ = new QTimer(form_);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // A 60-second interval; the timer is not started here. Its timeout refreshes the title once
    // collegaOrologio has run, and it is stopped at FINE and in chiudiSchermo.
    Timer1_->setInterval(60000);
    // Both runners start with no query; apriDati gives them the connection string.
    AdodcR_ = new EsecutoreQuery(QStringLiteral("AdodcR"), QString(), form_);
    AdodcSt_ = new EsecutoreQuery(QStringLiteral("AdodcSt"), QString(), form_);
}

// The clock is kept as a pointer, so it must outlive the form. This step needs cmdTime_, Timer1_
// and cmdStory_, built by costruisciComandi and costruisciAiuto.
void ControlliPunteggi::collegaOrologio(OrologioGara& orologio)
{
    orologio_ = &orologio;
    QObject::connect(Timer1_, &QTimer::timeout, form_, [this] { aggiornaTitolo(true); });
    QObject::connect(cmdTime_[0], &QPushButton::clicked, form_, [this] {
        if (MsgBox(QStringLiteral("Imposto l'Inizio della Gara"), Pulsanti::SiNo, Icona::Domanda,
                   QStringLiteral("INIZIO GARA"), 1) == Risposta::Si) {
            orologio_->ImpostaInizioGara();
            // Once the start is confirmed, the history button is hidden and the title is rebuilt
            // from the start time.
            cmdStory_->hide();
            aggiornaTitolo(false);
        }
    });
    QObject::connect(cmdTime_[1], &QPushButton::clicked, form_, [this] {
        if (MsgBox(QStringLiteral("Imposto la Fine della Gara"), Pulsanti::SiNo, Icona::Domanda,
                   QStringLiteral("FINE GARA"), 1) == Risposta::Si) {
            orologio_->ImpostaFineGara();
            Timer1_->stop();
            aggiornaTitolo(false);
        }
    });
}

void ControlliPunteggi::aggiornaTitolo(bool timer)
{
    // The timer tick uses the running title; the buttons use the start title.
    form_->setWindowTitle(timer ? orologio_->TitoloTimer() : orologio_->TitoloInizio());
}

void ControlliPunteggi::collegaVirgola(bool& sospesi)
{
    // sospesi is captured by reference and must outlive the form. Raising it around the rewrite
    // makes the textChanged caused by setText return early, so the comma is not applied twice. The
    // caret then goes to the end.
    QObject::connect(Txt_[2], &QLineEdit::textChanged, form_, [this, &sospesi] {
        if (sospesi || !chkVirgola_->isChecked())
            return;
        if (const auto nuovo = VirgolaAutomatica(Txt_[2]->text(), Proc().ParametriProgramma.ProPunteggioMin)) {
            sospesi = true;
            Txt_[2]->setText(*nuovo);
            Txt_[2]->setCursorPosition(int(nuovo->size()));
            sospesi = false;
        }
    });
}

void ControlliPunteggi::mostraIntestazioneGara()
{
    const RecordGaraAttiva& g = Proc().GaraAttiva;
    lbAnno_->setText(QString::number(g.BasAnno));
    lbProgramma_->setText(g.ProDescrizione);
    // For example, BasProgressivo 3 and ProNumGare 12 show as "3.12".
    lbProgr_->setText(QStringLiteral("%1.%2").arg(g.BasProgressivo).arg(g.ProNumGare));
    lbData_->setText(TestoData(g.BasData1));
}

bool ControlliPunteggi::apriDati(bool caricati, const QString& errore)
{
    if (!caricati) {
        MsgBox(errore, Pulsanti::Ok, Icona::Esclamazione, QStringLiteral("PUNTEGGI GARA"));
        // The rejection is queued, so the form closes after the current load step has returned
        // rather than inside it.
        QTimer::singleShot(0, form_, [f = qobject_cast<QDialog*>(form_)] { f->reject(); });
        return false;
    }
    for (EsecutoreQuery* e : {AdodcR_, AdodcSt_})
        e->setConnectionString(Proc().StringaConnessione);
    return true;
}

void ControlliPunteggi::impostaColonne(const QStringList& campi, const QList<ColonnaElenco>& colonne)
{
    // The grid is set up with the fields and no rows; the column settings that follow match the
    // field order by index.
    DataGrid1_->impostaDati(campi, {});
    for (int c = 0; c < colonne.size(); ++c) {
        DataGrid1_->setCaption(c, QString::fromUtf8(colonne[c].caption));
        DataGrid1_->setColWidth(c, colonne[c].larghezza);
        DataGrid1_->setColVisible(c, colonne[c].visibile);
        DataGrid1_->setColAlignment(c, colonne[c].allineamento);
    }
    // The birth dates: each is written once (a date costs a calendar conversion) and its text
    // shared by every row and every refill that shows it.
    DataGrid1_->setFormatoColonna(6, [date = std::make_shared<QHash<double, QString>>()](const QVariant& v) {
        // A null value shows as empty.
        if (v.isNull())
            return QString();
        const double seriale = v.toDouble();
        auto it = date->constFind(seriale);
        if (it == date->constEnd()) {
            // Once more than 20000 dates are cached, the cache is emptied and refilled as dates
            // come, which bounds its size.
            if (date->size() > 20000)
                date->clear();
            it = date->insert(seriale, TestoData(seriale));
        }
        return *it;
    });
    DataGrid1_->setRowHeight(260);
}

void ControlliPunteggi::mostraUltimo(const QString& nome, const QString& punti, const QString& specialita,
                                     const QString& societa)
{
    lbUltimo_[0]->setText(QStringLiteral(" %1 ").arg(nome));
    lbUltimo_[1]->setText(punti);
    lbUltimo_[2]->setText(specialita);
    lbUltimo_[3]->setText(societa);
    // lbUltimo 4 takes the text of the first data box; labels 5 and 6 are left untouched.
    lbUltimo_[4]->setText(txDato_[0]->text());
    for (int i = 0; i <= 4; ++i)
        lbUltimo_[i]->show();
    lbHome_->show();
}

bool ControlliPunteggi::tastoPunteggio(QKeyEvent* e, bool& sospesi, const std::function<void()>& conferma)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        conferma();
        return true;
    }
    // Keys with no text, or with Ctrl or Alt held, pass on unchanged.
    if (e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = e->text().at(0);
    if (c.toUpper() == QLatin1Char('X') || c.toUpper() == QLatin1Char('P'))
        return true;   // the screen's keys, handled by its key preview; never typed in
    // The decision rests on the box's text, caret, selection start and selected length; QLineEdit
    // gives a selection start of -1 when nothing is selected.
    const CasellaTesto casella{Txt_[2]->text(), Txt_[2]->cursorPosition(), Txt_[2]->selectionStart(),
                               int(Txt_[2]->selectedText().size())};
    const RisultatoTasto r = TastoCasellaPunteggio(casella, c);
    switch (r.esito) {
    case EsitoTasto::Passa: return false;
    case EsitoTasto::Scartato:
    case EsitoTasto::Invio: return true;
    case EsitoTasto::Svuotato:
        // The clear happens under sospesi, so the automatic comma does not act on the empty box.
        sospesi = true;
        Txt_[2]->clear();
        sospesi = false;
        return true;
    case EsitoTasto::Inserito:
        // This setText is not under sospesi, so the automatic comma may act on it.
        Txt_[2]->setText(r.casella.testo);
        // The automatic comma may have rewritten it, caret included.
        if (Txt_[2]->text() == r.casella.testo)
            Txt_[2]->setCursorPosition(r.casella.cursore);
        return true;
    }
    return true;
}

bool ControlliPunteggi::chiediPulizia(bool& sospesi)
{
    // Clearing is offered only for a value above 0. The return value tells whether the box was set
    // to "0".
    if (ValoreCasellaPunteggio(Txt_[2]->text()) <= 0)
        return false;
    if (MsgBox(QStringLiteral("Confermi la Pulizia del punteggio"), Pulsanti::SiNo, Icona::Domanda,
               QStringLiteral("PULISCE IL PUNTEGGIO"), 2)
        != Risposta::Si)
        return false;
    sospesi = true;
    Txt_[2]->setText(QStringLiteral("0"));
    sospesi = false;
    return true;
}

void ControlliPunteggi::cambiaAiuto(bool& attivo, bool inCaricamento)
{
    // The bar is cleared by force before the flag flips, so stale help never remains.
    pctHelp_->Pulisci(true);
    attivo = !attivo;
    if (attivo) {
        cmdHelp_->setText(QStringLiteral("?=NO"));
        cmdHelp_->setToolTip(QStringLiteral("DISABILITA questi messaggi di AIUTO"));
        pctHelp_->Mostra(CoppieAiuto(QStringLiteral("cmdHelp")), false);
    } else {
        cmdHelp_->setText(QStringLiteral("?=SI"));
        cmdHelp_->setToolTip(QStringLiteral("ABILITA questi messaggi di AIUTO"));
    }
    if (!inCaricamento)
        ScriviImpostazione(Impostazioni::HelpAttivo, attivo ? QStringLiteral("0") : QStringLiteral("1"));
}

void ControlliPunteggi::chiudiSchermo(const QString& form, bool immagineRovesciata)
{
    Timer1_->stop();
    ScriviImpostazione(Impostazioni::GaraReverse, immagineRovesciata ? QStringLiteral("-1") : QStringLiteral("0"));
    ScriviImpostazione(Impostazioni::GaraVirgola, chkVirgola_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QString larghezze;
    // Each width is followed by a semicolon, the last one included: widths 1200 and 800 give
    // "1200;800;". They are saved under the form's name.
    for (int c = 0; c < FlxGrid1_->Cols(); ++c)
        larghezze += QString::number(FlxGrid1_->ColWidth(c)) + QLatin1Char(';');
    ScriviIni(Proc().FileIni, form, QLatin1String(Impostazioni::GrigliaPunteggi), larghezze);
    AdodcR_->Chiudi();
    AdodcSt_->Chiudi();
}

// Two empty rows, each with a margin-less layout, are created here without any contents.
void ControlliPunteggi::costruisciRighe()
{
    pctCateg_ = new QWidget(form_);
    pctCateg_->setObjectName(QStringLiteral("pctCategorie"));
    new QHBoxLayout(pctCateg_);
    pctCateg_->layout()->setContentsMargins(0, 0, 0, 0);
    pctSpecRow_ = new QWidget(form_);
    pctSpecRow_->setObjectName(QStringLiteral("pctSpecialita"));
    new QHBoxLayout(pctSpecRow_);
    pctSpecRow_->layout()->setContentsMargins(0, 0, 0, 0);
}

// The 13 labels 0..12 are created on the strip but not added to the returned layout here.
QHBoxLayout* ControlliPunteggi::costruisciParziali()
{
    pctPunPar_ = new QWidget(form_);
    pctPunPar_->setObjectName(QStringLiteral("pctPunPar"));
    auto* striscia = new QHBoxLayout(pctPunPar_);
    striscia->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i <= 12; ++i) {
        lbPunPar_[i] = Etichetta(pctPunPar_, QStringLiteral("lbPunPar%1").arg(i));
        lbPunPar_[i]->installEventFilter(form_);
    }
    return striscia;
}

// form_ is set here too, and the column created becomes the form's layout, which apriDimensioni
// and fineCaricamento use through form_->layout().
QVBoxLayout* ControlliPunteggi::vestiSchermo(Modulo* form, const QString& nome, std::function<bool(QKeyEvent*)> tasti)
{
    form_ = form;
    VestiModulo(form, {.nome = nome,
                       .titolo = QStringLiteral("PUNTEGGI GARA"),
                       .finestra = TipoFinestra::Ridimensionabile,
                       .salvaPosizione = true,
                       .tastiPropri = std::move(tasti)});
    auto* colonna = new QVBoxLayout(form);
    colonna->setContentsMargins(2, 2, 2, 0);
    colonna->setSpacing(2);
    return colonna;
}

void ControlliPunteggi::apriDimensioni(qint32 larghezza, qint32 altezza, qint32 larghezzaMinima)
{
    larghezzaMinima_ = larghezzaMinima;
    // Without the size constraint removed, the layout could overrule the saved size.
    form_->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    form_->resize(PixelDaTwips(larghezza), PixelDaTwips(altezza));
}

void ControlliPunteggi::fineCaricamento()
{
    // Activating the layout first makes its minimum size current, so the minimum and the size grow
    // to fit it.
    form_->layout()->activate();
    form_->setMinimumSize(form_->minimumSize().expandedTo(form_->layout()->minimumSize()));
    form_->resize(form_->size().expandedTo(form_->minimumSize()));
    primaAttivazione_ = true;
}

void ControlliPunteggi::dopoMostra()
{
    // Attivazione is queued so it runs after the show has finished.
    if (primaAttivazione_)
        QTimer::singleShot(0, form_, [this] { Attivazione(); });
}

void ControlliPunteggi::allaRiattivazione(QEvent* evento, bool& sospesi)
{
    // Only activations after the first one count. A raised sospesi is lowered instead, skipping a
    // single recount.
    if (evento->type() != QEvent::ActivationChange || !form_->isActiveWindow() || primaAttivazione_)
        return;
    if (sospesi) {
        sospesi = false;
        return;
    }
    contaAtleti();
}

bool ControlliPunteggi::primaAttivazione(bool& sospesi)
{
    if (!primaAttivazione_ || !form_->isVisible())
        return false;
    // The flag is cleared before the checks, so this body runs at most once. A closed database or
    // chiudibile_ being false rejects the form.
    primaAttivazione_ = false;
    if (!Proc().DatabaseAperto || !chiudibile_) {
        static_cast<Modulo*>(form_)->reject();
        return false;
    }
    contaAtleti();
    sospesi = false;
    return true;
}

void ControlliPunteggi::mostraConteggio(int righe, int atleti)
{
    // For example, 12 rows and 40 athletes show as "12/40".
    lbTot_->setText(QStringLiteral("%1/%2").arg(righe).arg(atleti));
}

void ControlliPunteggi::dimensioniMinime()
{
    // The minimum size is not applied while the form is minimized.
    if (!form_->isMinimized())
        ApplicaDimensioniMinime(form_, larghezzaMinima_, altezzaMinima_);
}

void ControlliPunteggi::focoNome()
{
    if (Txt_[1]->isVisible() && Txt_[1]->isEnabled())
        Txt_[1]->setFocus(Qt::OtherFocusReason);
}

void ControlliPunteggi::invioNome(int righe)
{
    // With one row found, the score box is shown and focused. With several, the list takes the
    // focus and an up key is sent. With none, nothing happens.
    if (righe == 1) {
        Txt_[2]->show();
        Txt_[2]->setFocus(Qt::OtherFocusReason);
    } else if (righe > 1) {
        DataGrid1_->griglia().setFocus(Qt::OtherFocusReason);
        InviaTasti(QStringLiteral("{UP}"));
    }
}

std::optional<ControlliPunteggi::RigaPremuta>
ControlliPunteggi::premutoElenco(double x, double y, const std::function<void(int colonna)>& ordina)
{
    // A click on the header sorts by the column under the pointer and returns no row. Otherwise
    // the row under the pointer becomes current, and its name and card are read from WpnNominativo
    // and WpnTessera.
    if (ClicSuIntestazioneDataGrid(*DataGrid1_, x, y)) {
        ordina(Proc().ColonnaMouse);
        return std::nullopt;
    }
    const int riga = Proc().RigaMouse;
    if (riga < 0)
        return std::nullopt;
    DataGrid1_->setRow(riga);
    return RigaPremuta{riga, DataGrid1_->Valore(riga, QStringLiteral("WpnNominativo")).toString(),
                       DataGrid1_->Valore(riga, QStringLiteral("WpnTessera")).toString()};
}

} // namespace brelta
