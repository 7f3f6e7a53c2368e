#include "scoring/moduli/PunteggiTeam.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/PassiSql.h"
#include "foundations/Suoni.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "scoring/ClassificaTeam.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/moduli/BarraAiuto.h"
#include "scoring/moduli/PezziSchermi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brelta {

namespace {

const QString kForm = QStringLiteral("PunteggiTeam");

// The standings grid's default widths: CT, club, team, then each specialty, total, penalty.
constexpr int kLarghezzaCt = 370, kLarghezzaSocieta = 3300, kLarghezzaTeam = 260, kLarghezzaSpecialita = 720,
              kLarghezzaTotale = 780, kLarghezzaPenalita = 620;

} // namespace

StatoPunteggiTeam& PunteggiTeam::Stato() { return ProprietaModulo<StatoPunteggiTeam>(); }

PunteggiTeam::PunteggiTeam(QWidget* parent) : Modulo(parent), s_(Stato())
{
    // Saved size and maximised state, cascaded from the main window; the screen's own keys
    // are seen before the common ones, F2 pressing "&USCITA" there.
    auto* colonna = vestiSchermo(this, kForm, [this](QKeyEvent* e) { return tastiSchermo(e); });
    setMouseTracking(true);
    costruisciComandi(this, colonna, true);
    imgSpec_->setFixedSize(PixelDaTwips(690), PixelDaTwips(690));
    imgSpec_->setScaledContents(true);
    costruisciGara(colonna);
    cmdNoSoc_->setText(QStringLiteral("&X"));
    QFont fisso(QStringLiteral("Courier"));
    fisso.setStyleHint(QFont::TypeWriter);
    fisso.setPointSizeF(9.75);
    cbSocieta_->setFont(fisso);
    costruisciPulsanti(colonna);
    costruisciStriscia(colonna);
    costruisciIngresso(colonna);
    txDato_[2]->setMinimumWidth(PixelDaTwips(3660));
    lbClTeam_ = Etichetta(this, QStringLiteral("lbClTeam"), QStringLiteral("Team"));
    lbClTeam_->hide();
    costruisciElenchi(colonna);
    costruisciAiuto(colonna, MisureAiutoTeam, s_.AiutoAttivo);
    collegaOrologio(s_);
    collegaVirgola(s_.EventiSospesi);
    collegaEventi();
    apriDimensioni(17760, 4830, 13330);
    // The window goes down to 13330 x 4800 twips: the clock buttons keep their one-letter width,
    // and the large labels and the options at the right of their rows are cut, not overlapped.
    for (QPushButton* b : cmdTime_)
        b->setMinimumWidth(PixelDaTwips(375));
    for (QWidget* w : std::initializer_list<QWidget*>{lbCateg_, lbTratt_, lbSpec_, chkF12_, chkF11_, chkVirgola_})
        w->setMinimumWidth(1);
    setMinimumSize(PixelDaTwips(13330), PixelDaTwips(4800));
}

PunteggiTeam::~PunteggiTeam() = default;

// ---- Controls ----

// Category and specialty rows (made at load), the penalty button beside the categories.
void PunteggiTeam::costruisciPulsanti(QBoxLayout* colonna)
{
    auto* righe = new QHBoxLayout;
    auto* pulsanti = new QVBoxLayout;
    costruisciRighe();
    pulsanti->addWidget(pctCateg_);
    pulsanti->addWidget(pctSpecRow_);
    righe->addLayout(pulsanti);
    cmdPenalita_ = PulsanteColorato(this, QStringLiteral("cmdPenalita"), QStringLiteral("&Penalità"));
    righe->addWidget(cmdPenalita_, 0, Qt::AlignTop);
    righe->addStretch();
    colonna->addLayout(righe);
}

// The partial strip (the name, then six specialty and score pairs), and the last entry row
// with the team's penalty.
void PunteggiTeam::costruisciStriscia(QBoxLayout* colonna)
{
    auto* striscia = costruisciParziali();
    for (QLabel* l : lbPunPar_)
        striscia->addWidget(l);
    striscia->addStretch();
    colonna->addWidget(pctPunPar_);
    lbPenalita_ = Etichetta(this, QStringLiteral("lbPenalita"));
    costruisciUltimo(colonna, lbPenalita_);
}

void PunteggiTeam::collegaEventi()
{
    // The help bar follows the mouse over these controls; the plain labels clear it.
    for (QWidget* w : std::initializer_list<QWidget*>{chkF11_, chkF12_, chkNoClose_, chkVirgola_, cmdClassif_[1],
                                                      cmdClassif_[2], cmdExcel_, cmdHelp_, cmdNoSoc_, cmdTime_[0],
                                                      cmdTime_[1], Command1_[0], Command1_[1], Command1_[2], Command1_[3],
                                                      FlxGrid1_, lbTot_, lbPunti_, lbFatti_, lbCateg_, lbSpec_, pctHelp_})
        w->installEventFilter(this);
    connect(Txt_[1], &QLineEdit::textChanged, this, [this] { CambioNome(); });
    connect(Command1_[0], &QPushButton::clicked, this, [this] { Uscita(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cbSocieta_, &QComboBox::activated, this, [this] { cbSocieta_Click(); });
    connect(cmdNoSoc_, &QPushButton::clicked, this, [this] {
        if (cbSocieta_->currentIndex() != 0) {
            cbSocieta_->setCurrentIndex(0);
            cbSocieta_Click();
        }
        chkF12_->setChecked(false);
    });
    for (QCheckBox* c : {chkF11_, chkF12_}) {
        connect(c, &QCheckBox::toggled, this, [this, c](bool si) {
            (c == chkF11_ ? s_.F11 : s_.F12) = si;
            SfondoPunteggi(c, StatoPunteggiTeam::ColoraOpzione(si));
            if (!s_.EventiSospesi && Txt_[1]->isVisible() && !Txt_[1]->text().isEmpty())
                CambioNome();
        });
    }
    connect(chkVirgola_, &QCheckBox::toggled, this, [this](bool si) {
        s_.Virgola = si;
        SfondoPunteggi(chkVirgola_, StatoPunteggiTeam::ColoraOpzione(si));
    });
    connect(chkNoClose_, &QCheckBox::toggled, this, [this](bool si) {
        s_.NascondiChiusi = si;
        AggiornaGrigliaPunti();
    });
    collegaEventiClassifica();
}

// ---- Life ----

void PunteggiTeam::Form_Load()
{
    ValoriProcesso& p = Proc();
    Txt_[1]->hide();
    Txt_[2]->hide();
    pctDatiAtl_->hide();
    cmdNoSoc_->hide();
    cmdPenalita_->hide();
    if (auto* penalita = findChild<QWidget*>(QStringLiteral("pctPenalita")))
        penalita->hide();
    lbClTeam_->clear();
    s_.RicercaDigitata = false;
    s_.RicercaDaLettera = false;

    // Help bar: "0", missing or not a number leaves it on; the load does not write it.
    s_.AiutoAttivo = NumeroCome<double>(LeggiValore(Impostazioni::HelpAttivo)) != 0;
    inCaricamento_ = true;
    cmdHelp_Click();
    inCaricamento_ = false;
    s_.ImmagineRovesciata = NumeroCome<double>(LeggiValore(Impostazioni::GaraReverse)) != 0;
    for (QLabel* l : lbUltimo_)
        l->hide();
    lbClos_[1]->hide();
    lbClos_[2]->hide();
    chkVirgola_->setChecked(NumeroCome<int>(LeggiValore(Impostazioni::GaraVirgola)) == 1);
    lbHome_->hide();
    s_.CasellaAttiva = 0;
    cmdClassif_[2]->setText(QStringLiteral("X &SPECIALITA'"));
    mostraIntestazioneGara();
    Image1_->hide();
    s_.CsvDaSalvare = false;
    if (!p.DatabaseAperto)
        return;

    // A programme beyond the screen's buttons is refused before anything is laid out.
    QString errore;
    chiudibile_ = apriDati(s_.Carica(&errore), errore);
    if (!chiudibile_)
        return;
    mostraSocieta(s_.CaricaSocieta());

    // The score list's columns.
    impostaColonne(s_.NomiCampi, {{"Gara", 0, false, Allineamento::Generale},
                     {"CATEGORIA", 1500, false, Allineamento::Generale},
                     {"SPECIALITA'", 2080, false, Allineamento::Generale},
                     {"NOMINATIVO", 4600, true, Allineamento::Generale},
                     {"PUNTI", 800, true, Allineamento::Generale},
                     {"AS", 350, true, Allineamento::Generale},
                     {"   DATA", 1440, true, Allineamento::CentroCentro},
                     {"TESSERA", 1040, true, Allineamento::CentroCentro},
                     {"SOCIETA'", 3660, true, Allineamento::Generale},
                     {"", 0, false, Allineamento::Generale},
                     {"", 0, false, Allineamento::Generale},
                     {"T", 280, true, Allineamento::CentroCentro}});
    DataGrid1_->setVisible(!p.CategoriaScelta.isEmpty() || !p.SpecialitaScelta.isEmpty());
    if (p.ParametriProgramma.ProSoloClGen != 0) {
        SfondoPunteggi(cmdClassif_[2], 0xFFFFFF);
        cmdClassif_[2]->setText(cmdClassif_[2]->text().toLower());
    } else {
        SfondoPunteggi(cmdClassif_[2], 0xFEEFE2);
        cmdClassif_[2]->setText(cmdClassif_[2]->text().toUpper());
    }

    s_.EventiSospesi = true;
    pulsanti_.Costruisci(s_, pctCateg_, pctSpecRow_, false, this,
                         {.categoria = [this](int i) { cmdCateg_Click(i); },
                          .specialita = [this](int i) { cmdSpec_Click(i); },
                          .blocca =
                              [this] {
                                  s_.Blocca();
                                  pulsanti_.Mostra(s_);
                                  pulsanti_.cmdBlocca->hide();
                              }});
    pulsanti_.Mostra(s_);
    s_.ApriOrologio();
    aggiornaTitolo(false);
    Timer1_->start();

    // History: its button only when the competition has saves.
    pctStory_->hide();
    ErroriPasso e;
    const int salvati = ValorePasso(QStringLiteral("SELECT count(*) FROM wPunteggiStory WHERE WpnGara = ?"),
                                    ParametriSql(QVariantList{p.GaraAttiva.BasCodice}), e)
                            .toInt();
    cmdStory_->setVisible(salvati > 0);
    s_.CategoriaPrimaRiga.clear();
    s_.SpecialitaPrimaRiga.clear();
    caricaGriglia();

    lbCateg_->setText(QStringLiteral("TUTTE"));
    lbSpec_->clear();
    lbTratt_->clear();
    imgSpec_->hide();
    pctPunPar_->hide();
    for (int i = 1; i <= qMin(6, s_.NumeroSpecialita()); ++i)
        for (QLabel* l : {lbPunPar_[2 * i - 1], lbPunPar_[2 * i]})
            l->setToolTip(QStringLiteral("Modifica il punteggio impostato"));
    for (QLabel* l : {lbClos_[1], lbClos_[2]})
        l->setToolTip(QStringLiteral("Modifica il punteggio impostato"));
    s_.EventiSospesi = false;
    s_.CasellaAttiva = 0;
    s_.AggiornaConteggi();
    fineCaricamento();
}

// The standings grid laid out: its columns with the stored widths (a missing, empty or zero
// entry takes the default), its width the sum of theirs; its rows are the standings'.
void PunteggiTeam::caricaGriglia()
{
    const int n = s_.NumeroSpecialita();
    const QStringList larghezze =
        (LeggiIni(Proc().FileIni, kForm, QLatin1String(Impostazioni::GrigliaPunteggi)).trimmed() + QString(n + 5, QLatin1Char(';')))
            .split(QLatin1Char(';'));
    SvuotaGriglia(*FlxGrid1_);
    FlxGrid1_->setRow(0);
    FlxGrid1_->setBackColor(ColoreDaWindows(0xEAFAFF));
    FlxGrid1_->setCols(n + 5);
    FlxGrid1_->setFixedRows(1);
    QStringList titoli{QStringLiteral("CT"), QStringLiteral("SOCIETA'"), QStringLiteral("T")};
    QList<int> predefinite{kLarghezzaCt, kLarghezzaSocieta, kLarghezzaTeam};
    for (const PulsanteSpecialita& sp : s_.Specialita) {
        titoli << sp.codice;
        predefinite << kLarghezzaSpecialita;
    }
    titoli << QStringLiteral(" TOT.") << QStringLiteral("PEN.");
    predefinite << kLarghezzaTotale << kLarghezzaPenalita;
    int totale = 300;
    for (int c = 0; c < n + 5; ++c) {
        FlxGrid1_->setTextMatrix(0, c, titoli[c]);
        const int letta = NumeroCome<qint32>(larghezze.value(c));
        const int w = letta > 0 ? letta : predefinite[c];
        FlxGrid1_->setColWidth(c, w);
        totale += w;
        const bool centrata = c == 0 || c == 2 || (c >= 3 && c < n + 3);
        FlxGrid1_->setColAlignment(c, centrata ? Allineamento::CentroCentro : Allineamento::Generale);
    }
    FlxGrid1_->setFixedWidth(PixelDaTwips(totale));
}

void PunteggiTeam::Form_Unload()
{
    chiudiSchermo(kForm, s_.ImmagineRovesciata);
}

void PunteggiTeam::showEvent(QShowEvent* evento)
{
    Modulo::showEvent(evento);
    dopoMostra();
}

void PunteggiTeam::changeEvent(QEvent* evento)
{
    Modulo::changeEvent(evento);
    allaRiattivazione(evento, s_.EventiSospesi);
}

void PunteggiTeam::contaAtleti()
{
    s_.ContaAtleti();
    mostraConteggio(s_.RigheElenco, s_.NumeroAtleti);
}

void PunteggiTeam::Attivazione()
{
    if (!ControlliPunteggi::primaAttivazione(s_.EventiSospesi))
        return;
    // The main window's choice, by name: its buttons are ordered differently.
    const ValoriProcesso& p = Proc();
    const int categoria = p.IndiceCategoriaScelta > 0 ? s_.IndiceCategoriaPerNome(p.CategoriaScelta) : 0;
    const int specialita = p.IndiceSpecialitaScelta > 0 ? s_.IndiceSpecialitaPerNome(p.SpecialitaScelta) : 0;
    if (categoria > 0)
        cmdCateg_Click(categoria);
    if (specialita > 0)
        cmdSpec_Click(specialita);
}

void PunteggiTeam::resizeEvent(QResizeEvent* evento)
{
    Modulo::resizeEvent(evento);
    // The standings grid keeps its width at the right edge; the list takes the rest.
    dimensioniMinime();
}

void PunteggiTeam::mouseMoveEvent(QMouseEvent* evento)
{
    Modulo::mouseMoveEvent(evento);
    pctHelp_->Pulisci(false);
}

// ---- Keys ----

bool PunteggiTeam::tastiSchermo(QKeyEvent* e)
{
    const int k = e->key();
    // F5 onward press the specialty buttons first: with 7 or more, F11 and F12 are specialties.
    if (k >= Qt::Key_F5 && k < Qt::Key_F5 + s_.NumeroSpecialita()) {
        cmdSpec_Click(k - Qt::Key_F5 + 1);
        return true;
    }
    // F2 hides the panels, and never closes the screen.
    if (k == Qt::Key_F2) {
        pctStory_->hide();
        if (auto* penalita = findChild<QWidget*>(QStringLiteral("pctPenalita")))
            penalita->hide();
        return true;
    }
    if (k == Qt::Key_Escape) {
        // Where the key was pressed is taken first: the search below moves the focus to the name box.
        const bool nellaListaSocieta = QApplication::focusWidget() == cbSocieta_;
        PulisciInserimento();
        CambioNome();
        // In the club list it also chooses every club.
        if (nellaListaSocieta && cbSocieta_->currentIndex() != 0) {
            cbSocieta_->setCurrentIndex(0);
            cbSocieta_Click();
        }
        return true;
    }
    if (k == Qt::Key_PageUp && s_.CasellaAttiva == 1 && lbUltimo_[2]->isVisible()) {
        RiapriDaStoria();
        return true;
    }
    if (k == Qt::Key_PageDown) {
        DataGrid1_->griglia().setFocus(Qt::OtherFocusReason);
        InviaTasti(QStringLiteral("{UP}"));
        return true;
    }
    if (k == Qt::Key_F11 || k == Qt::Key_F12) {
        (k == Qt::Key_F11 ? chkF11_ : chkF12_)->toggle();
        return true;
    }
    // "P" in the score box clears the score, "X" asks for the athlete's absence.
    if (s_.CasellaAttiva == 2 && !e->text().isEmpty() && e->text().at(0).toUpper() == QLatin1Char('P')) {
        PulisciPunteggio();
        return true;
    }
    if (s_.CasellaAttiva == 2 && !e->text().isEmpty() && e->text().at(0).toUpper() == QLatin1Char('X')) {
        s_.TesseraCorrente = lbTessera_->text();
        s_.NomeCorrente = Txt_[1]->text();
        ImpostaAssenza(QString(), false);
        return true;
    }
    return false;
}

bool PunteggiTeam::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type t = evento->type();
    if (oggetto == Txt_[2] && t == QEvent::KeyPress)
        return tastoPunteggio(static_cast<QKeyEvent*>(evento), s_.EventiSospesi, [this] { ConfermaPunteggio(); });
    if (oggetto == Txt_[1] && t == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(evento);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            invioNome(s_.RigheElenco);
            return true;
        }
        // Letters are typed in upper case.
        const QString testo = e->text();
        if (testo.size() == 1 && testo.at(0) >= QLatin1Char('a') && testo.at(0) <= QLatin1Char('z')) {
            Txt_[1]->insert(testo.toUpper());
            return true;
        }
    }
    if ((oggetto == Txt_[1] || oggetto == Txt_[2]) && t == QEvent::FocusIn)
        entraInCasella(oggetto == Txt_[1] ? 1 : 2, static_cast<QFocusEvent*>(evento)->reason());
    if ((oggetto == Txt_[1] || oggetto == Txt_[2]) && t == QEvent::FocusOut)
        esceDaCasella(oggetto == Txt_[1] ? 1 : 2, static_cast<QFocusEvent*>(evento));
    if (t == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(evento);
        const int i = int(pulsanti_.cmdCateg.indexOf(qobject_cast<QPushButton*>(oggetto)));
        if (i >= 0 && m->button() == Qt::RightButton) {
            cmdCateg_Destro(i + 1);
            return true;
        }
    }
    // After a click on F11 or F12 the name box takes the focus back.
    if (t == QEvent::MouseButtonRelease && (oggetto == chkF11_ || oggetto == chkF12_))
        QTimer::singleShot(0, this, [this] { focoNome(); });
    if (t == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(evento);
        auto* b = qobject_cast<QPushButton*>(oggetto);
        if (b && (pulsanti_.cmdCateg.contains(b) || pulsanti_.cmdSpec.contains(b)) && !e->text().isEmpty()
            && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && e->text().at(0).isLetter()) {
            AvviaRicerca(e->text().at(0));
            return true;
        }
    }
    if (t == QEvent::Enter || t == QEvent::FocusIn) {
        const QString nome = oggetto->objectName();
        const int categoria = int(pulsanti_.cmdCateg.indexOf(qobject_cast<QPushButton*>(oggetto)));
        const int specialita = int(pulsanti_.cmdSpec.indexOf(qobject_cast<QPushButton*>(oggetto)));
        if (categoria >= 0) {
            // Always redrawn: the pairs follow the button's state.
            pctHelp_->Mostra(CoppieAiuto(nome, QString(), s_.Categorie[categoria].stato), false);
        } else if (specialita >= 0) {
            const bool scelta = s_.Specialita[specialita].stato == StatoSpecialita::Selezionata;
            pctHelp_->MostraPer(nome, scelta ? QStringLiteral("selezionata") : QString());
        } else if (oggetto == Txt_[1] || oggetto == Txt_[2]) {
            if (t == QEvent::Enter)
                pctHelp_->MostraPer(nome);
        } else if (oggetto == cmdHelp_) {
            pctHelp_->Pulisci(false);
            if (s_.AiutoAttivo)
                pctHelp_->Mostra(CoppieAiuto(nome), false);
        } else if (oggetto == FlxGrid1_) {
            pctHelp_->MostraPer(nome, s_.SpecialitaScelta);
        } else if (qobject_cast<QWidget*>(oggetto) && static_cast<QWidget*>(oggetto)->window() == this) {
            pctHelp_->MostraPer(nome);
        }
    }
    return Modulo::eventFilter(oggetto, evento);
}

void PunteggiTeam::entraInCasella(int i, Qt::FocusReason motivo)
{
    const EsitoFuoco f = s_.EntraInCasella(i);
    SfondoPunteggi(Txt_[i], f.colore);
    // The pointer follows the box, where the window system allows it; not when the box gets the
    // focus back with the window's activation, which a window manager makes after the opening
    // and the user's own clicks can overtake (the second click of a double click would land on
    // the box).
    SalvaPosizioneCursore();
    if (motivo != Qt::ActiveWindowFocusReason
        && StatoPunteggiTeam::SpostaCursoreSuCasella(i, QCursor::pos().y(), DataGrid1_->mapToGlobal(QPoint(0, 0)).y())) {
        const QPoint punto = Txt_[i]->mapToGlobal(QPoint(PixelDaTwips(120), PixelDaTwips(160)));
        SpostaCursore(punto.x(), punto.y());
    }
    if (f.cursoreDopoPrima) {
        QTimer::singleShot(0, Txt_[1], [c = Txt_[1]] {
            c->deselect();
            c->setCursorPosition(1);
        });
    } else {
        Proc().TestoPrimaModifica = Txt_[i]->text();
        QTimer::singleShot(0, Txt_[i], [c = Txt_[i]] { c->selectAll(); });
    }
    if (!f.aiuto.isEmpty() && f.aiuto.first().descrizione != pctHelp_->messaggio)
        pctHelp_->Mostra(f.aiuto, false);
}

void PunteggiTeam::esceDaCasella(int i, QFocusEvent* e)
{
    SfondoPunteggi(Txt_[i], ColoreCasellaSenzaFuoco);
    // A score left without Enter is abandoned; not while a box of ours is up (the window then
    // loses the focus with its activation).
    const bool perdeFinestra = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason
        || QApplication::activeModalWidget() != this;
    if (perdeFinestra) {
        s_.CasellaAttiva = 0;
        return;
    }
    if (s_.EsceDaCasella(i))
        PulisciInserimento();
}

// ---- List and entry ----

void PunteggiTeam::AggiornaElenco()
{
    DataGrid1_->hide();
    mostraElenco(s_.AggiornaElenco(*AdodcR_));
}

void PunteggiTeam::mostraElenco(const EsitoElenco& r)
{
    lbCateg_->setText(r.etichettaCategoria);
    lbTratt_->setText(r.trattino);
    if (lbSpec_->text() != r.etichettaSpecialita || r.etichettaSpecialita.isEmpty()) {
        lbSpec_->setText(r.etichettaSpecialita);
        mostraImmagine(r.percorsoImmagine);
    }
    DataGrid1_->setColVisible(1, r.colonnaCategoria);
    DataGrid1_->setColVisible(2, r.colonnaSpecialita);
    if (r.fatti >= 0)
        lbFatti_->setText(QString::number(r.fatti));
    lbTot_->setText(r.totale);
    if (!r.eseguito || !r.elencoVisibile) {
        DataGrid1_->hide();
        return;
    }
    const Recordset& rs = AdodcR_->Recordset();
    DataGrid1_->impostaDati(rs.NomiCampi(), rs.Righe());
    DataGrid1_->griglia().setBackColor(r.colore == ColoreSfondoFinestra ? QPalette().color(QPalette::Base)
                                                                          : ColoreDaWindows(r.colore));
    if (r.spuntaF12) {
        s_.EventiSospesi = true;
        chkF12_->setChecked(true);
        s_.EventiSospesi = false;
    }
    Txt_[1]->setVisible(r.nomeVisibile);
    if (r.fuocoAlNome)
        focoNome();
    if (r.nascondiPunteggio)
        Txt_[2]->hide();
    DataGrid1_->setCol(0);
    DataGrid1_->show();
}

// The specialty's picture, hidden when there is none.
void PunteggiTeam::mostraImmagine(const QString& file)
{
    const QPixmap immagine(file);
    imgSpec_->setPixmap(immagine);
    imgSpec_->setVisible(!immagine.isNull());
}

void PunteggiTeam::CambioNome()
{
    if (s_.EventiSospesi)
        return;
    // The list as the search left it, then what the rows found ask for: none a beep and the
    // last character selected, one the entry filled, more the data panel hidden.
    const EsitoRicerca r = s_.CambioNome(Txt_[1]->text(), *AdodcR_);
    if (r.elenco.letturaFallita)
        return;   // the database unreadable, told in its box: the list stays as it was
    mostraElenco(r.elenco);
    if (r.riga) {
        mostraRiga(*r.riga);
    } else if (r.righe > 1) {
        pctDatiAtl_->hide();
    } else if (!r.elenco.elencoVisibile && !Txt_[1]->text().isEmpty()) {
        SegnaleAcustico();
        Txt_[1]->setSelection(qMax(0, int(Txt_[1]->text().size()) - 1), 5);
    }
}

void PunteggiTeam::mostraRiga(const RigaTrovata& riga)
{
    txDato_[0]->setText(riga.data);
    txDato_[1]->setText(riga.tessera);
    lbTessera_->setText(riga.tessera);
    txDato_[2]->setText(riga.societa);
    lbClSoc_->setText(riga.societa);
    lbClSpe_->setText(riga.codiceSpecialita);
    lbClTeam_->setText(riga.team);
    pctDatiAtl_->show();
    SelezionaSocieta(riga.societa);
    SegnaleAcustico();
    s_.EventiSospesi = true;
    Txt_[1]->setText(riga.nominativo);
    Txt_[2]->setText(riga.punteggio);
    Txt_[2]->show();
    Txt_[2]->setFocus(Qt::OtherFocusReason);
    s_.EventiSospesi = false;
}

void PunteggiTeam::AvviaRicerca(QChar tasto)
{
    const std::optional<QChar> lettera = s_.AvviaRicerca(tasto);
    if (!lettera || !s_.SelezioneCompleta)
        return;
    s_.EventiSospesi = true;
    chkF12_->setChecked(true);
    s_.EventiSospesi = false;
    Txt_[1]->show();
    Txt_[1]->setFocus(Qt::OtherFocusReason);
    Txt_[1]->setText(QString(*lettera));
}

void PunteggiTeam::PulisciInserimento()
{
    s_.EventiSospesi = true;
    s_.PulisciInserimento();
    Txt_[2]->clear();
    Txt_[1]->clear();
    pctDatiAtl_->hide();
    Txt_[2]->hide();
    s_.EventiSospesi = false;
}

void PunteggiTeam::PulisciPunteggio()
{
    if (!chiediPulizia(s_.EventiSospesi))
        return;
    Salva(RichiestaPunteggio{lbTessera_->text(), lbClSpe_->text(), TipoSalvataggio::Riaperto, 0, false});
}

void PunteggiTeam::ConfermaPunteggio()
{
    const ControlloInvio c = StatoPunteggiTeam::ControllaInvio(Txt_[2]->text());
    const auto torna = [this] {
        Txt_[2]->setFocus(Qt::OtherFocusReason);
        Txt_[2]->selectAll();
    };
    if (!c.valido) {
        MsgBox(TestoPunteggioNonValido(Txt_[2]->text()), Pulsanti::Ok, Icona::Esclamazione);
        torna();
        return;
    }
    for (const DomandaPunteggio& d : c.domande)
        if (MsgBox(d.testo, Pulsanti::SiNo, Icona::Domanda, d.titolo, 2) != Risposta::Si) {
            torna();
            return;
        }
    s_.EventiSospesi = true;
    Txt_[2]->setText(c.testo);
    s_.EventiSospesi = false;
    if (c.anomalo && MsgBox(c.anomalo->testo, Pulsanti::SiNo, Icona::Domanda, c.anomalo->titolo, 2) != Risposta::Si) {
        torna();
        return;
    }
    Salva(RichiestaPunteggio{lbTessera_->text(), lbClSpe_->text(), c.tipo, c.millesimi, false});
}

bool PunteggiTeam::Salva(const RichiestaPunteggio& richiesta)
{
    const QString nome = Txt_[1]->text();
    const QString punti = Txt_[2]->text().trimmed();
    const EsitoSalvataggio esito = SalvaPunteggio(richiesta, PianoSalvataggioTeam());
    if (!esito.riuscito) {
        // The typed score stays in the box, with the error shown.
        Txt_[2]->show();
        Txt_[2]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The club with the team letter, when the athlete has one.
    const QString team = lbClTeam_->text().trimmed();
    mostraUltimo(nome, richiesta.tipo == TipoSalvataggio::Punteggio && !punti.isEmpty() ? punti : QStringLiteral("0"),
                 s_.SpecialitaScelta,
                 team.isEmpty() ? QStringLiteral(" %1 ").arg(lbClSoc_->text().trimmed())
                                : QStringLiteral(" %1 - %2 ").arg(lbClSoc_->text().trimmed(), team));
    cmdStory_->show();
    ImmagineBackup(Image1_, QStringLiteral("Alt.ico"));
    s_.CsvDaSalvare = true;
    s_.TesseraCorrente = richiesta.tessera;
    s_.NomeCorrente = esito.nominativo.trimmed();
    PulisciInserimento();
    s_.EventiSospesi = true;
    chkF12_->setChecked(false);
    s_.EventiSospesi = false;
    AggiornaGrigliaPunti();
    AggiornaElenco();
    MostraPunPar(s_.TesseraCorrente, s_.NomeCorrente);
    focoNome();
    return true;
}

// ---- Buttons and filters ----

void PunteggiTeam::cmdCateg_Click(int i)
{
    if (i < 1 || i > s_.NumeroCategorie())
        return;
    // A disabled category only clears the entry and repeats the search.
    const std::optional<QStringList> societa = s_.ScegliCategoria(i);
    PulisciInserimento();
    if (!societa) {
        CambioNome();
        return;
    }
    Proc().IndiceCategoriaScelta = qint16(i);
    Proc().CategoriaScelta = s_.CategoriaScelta;
    mostraSocieta(*societa);
    pulsanti_.Mostra(s_);
    AggiornaElenco();
    AggiornaGrigliaPunti();
}

void PunteggiTeam::cmdCateg_Destro(int i)
{
    pulsanti_.cmdBlocca->show();
    const bool scelta = s_.Categorie[i - 1].stato == StatoCategoria::Selezionata;
    s_.CambiaAbilitazione(i);
    if (scelta) {
        Proc().CategoriaScelta.clear();
        PulisciInserimento();
        AggiornaElenco();
    }
    pulsanti_.Mostra(s_);
    pulsanti_.cmdBlocca->show();
}

void PunteggiTeam::cmdSpec_Click(int i)
{
    // The main window's own number of the specialty: its buttons are ordered by name.
    Proc().IndiceSpecialitaScelta = qint16(s_.IndiceSpecialitaPrincipale(i));
    if (!s_.ScegliSpecialita(i))
        return;
    Proc().SpecialitaScelta = s_.SpecialitaScelta;
    pulsanti_.Mostra(s_);
    PulisciInserimento();
    AggiornaElenco();
}

// The club list (of the category chosen, of the competition without one), no club selected;
// the clear button and the penalties go with the club they served.
void PunteggiTeam::mostraSocieta(const QStringList& voci)
{
    cbSocieta_->clear();
    cbSocieta_->addItems(voci);
    cbSocieta_->setCurrentIndex(0);
    cmdNoSoc_->hide();
    cmdPenalita_->hide();
}

void PunteggiTeam::cbSocieta_Click()
{
    const bool scelta = cbSocieta_->currentIndex() > 0;
    s_.Societa = scelta ? cbSocieta_->currentText() : QString();
    cmdNoSoc_->setVisible(scelta);
    cmdPenalita_->setVisible(scelta);
    AggiornaElenco();
}

void PunteggiTeam::SelezionaSocieta(const QString& societa)
{
    QStringList voci;
    for (int i = 0; i < cbSocieta_->count(); ++i)
        voci << cbSocieta_->itemText(i);
    const int i = StatoPunteggiTeam::IndiceSocieta(voci, societa);
    if (i < 0 || i == cbSocieta_->currentIndex())
        return;
    cbSocieta_->setCurrentIndex(i);
    cbSocieta_Click();
}

void PunteggiTeam::Uscita()
{
    // A failed backup keeps the screen open, the backup still due.
    s_.EventiSospesi = true;
    if (s_.UscitaConsentita())
        accept();
}

void PunteggiTeam::cmdHelp_Click() { cambiaAiuto(s_.AiutoAttivo, inCaricamento_); }

} // namespace brelta
