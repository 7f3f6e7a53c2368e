/*
 * Runs the competition score-entry screen. The user picks a category and a specialty with the
 * button rows, types a name in Txt_[1] until one list row remains, then a score in Txt_[2]. Each
 * confirmed save refreshes the list, the running-totals grid, the partial-scores strip, the
 * category's bar and the history log. The screen's state lives in StatoPunteggiGara (s_), and the
 * widgets mirror it; eventiSospesi_ is raised around changes the code makes itself so their signal
 * handlers do not act as if the user typed. After a save, the list and the totals grid are patched
 * in place from cached reads (elencoLetto_, grigliaLetta_) while the data-version mark shows the
 * table unchanged, and are read whole otherwise.
 */
#include "scoring/moduli/PunteggiGara.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Esportazioni.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "foundations/Suoni.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "scoring/BackupPunteggi.h"
#include "foundations/PassiSql.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/BarraAiuto.h"
#include "scoring/moduli/PannelloAcrobatico.h"
#include "scoring/moduli/PezziSchermi.h"
#include "shell/ServiziSottosistemi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brelta {

namespace {

// The form's name, used as the settings section for its saved layout and the totals widths.
const QString kForm = QStringLiteral("PunteggiGara");
// Default widths of the totals grid in twips. The card and category columns (4 and 5) get 0, so
// they hold data for the handlers without showing.
const int kLarghezzeTotali[6] = {420, 4000, 300, 780, 0, 0};

// What changes when the work table may have changed other than by this screen's saves: the
// database's data version (bumped by a commit of any other connection) and the mark of the
// table's last rebuild (any rebuild, this program's too). Empty when it cannot be read.
QString versioneElenco()
{
    // Both reads share one error list: a failure in either one gives the empty result.
    ErroriPasso e;
    const QVariant versione = ValorePasso(QStringLiteral("PRAGMA data_version"), {}, e);
    const QString marca = MarcaRicostruzione(QStringLiteral("wPunteggi"), Proc().GaraAttiva.BasCodice, e);
    if (!e.vuoto() || !versione.isValid())
        return QString();
    // For example, data version 12 and mark M give "12/M". Two reads compare equal only if neither
    // part changed.
    return versione.toString() + QLatin1Char('/') + marca;
}

QString testoPunteggio(const QVariant& v)
{
    // A null value counts as 0, and only a positive number of thousandths is shown. A zero or
    // negative score leaves the box empty.
    const qint64 m = v.isNull() ? 0 : MillesimiDaReale(v.toDouble());
    return m > 0 ? TestoMillesimi(m, -1) : QString();
}

} // namespace

StatoPunteggiGara& PunteggiGara::Stato() { return ProprietaModulo<StatoPunteggiGara>(); }

PunteggiGara::PunteggiGara(QWidget* parent) : Modulo(parent), s_(Stato())
{
    // Saved size and maximised state, cascaded from the main window; the screen's own keys
    // are seen before the common ones.
    costruisci(vestiSchermo(this, kForm, [this](QKeyEvent* e) { return tastiSchermo(e); }));
    apriDimensioni(17730, 6255, 13000);
}

PunteggiGara::~PunteggiGara() = default;

// Both return labels that mostraRiga or the absence path of doppioClicElenco last filled.
QString PunteggiGara::TesseraRiga() const { return lbTessera_->text(); }
QString PunteggiGara::SpecialitaRiga() const { return lbClSpe_->text(); }

// ---- Controls ----

void PunteggiGara::costruisci(QVBoxLayout* colonna)
{
    costruisciComandi(this, colonna, false);
    costruisciGara(colonna);

    // Category and specialty rows: filled at load
    costruisciRighe();
    colonna->addWidget(pctCateg_);
    colonna->addWidget(pctSpecRow_);

    // Partial-scores strip
    auto* striscia = costruisciParziali();
    // Strip order: the name label lbPunPar_[0], the done count, the total, the twelve pair labels,
    // the club and the "X" that hides the strip.
    lbPunParQta_ = Etichetta(pctPunPar_, QStringLiteral("lbPunParQta"));
    lbPunParTot_ = Etichetta(pctPunPar_, QStringLiteral("lbPunParTot"));
    lbPunParSoc_ = Etichetta(pctPunPar_, QStringLiteral("lbPunParSoc"), QStringLiteral("soc"));
    cmdNoPunPar_ = PulsanteColorato(pctPunPar_, QStringLiteral("cmdNoPunPar"), QStringLiteral("X"));
    cmdNoPunPar_->setToolTip(QStringLiteral("Nasconde i Punteggi parziali"));
    striscia->addWidget(lbPunPar_[0]);
    striscia->addWidget(lbPunParQta_);
    striscia->addWidget(lbPunParTot_);
    // The twelve labels form six code/text pairs; MostraPunPar fills them.
    for (int i = 1; i <= 12; ++i)
        striscia->addWidget(lbPunPar_[i]);
    striscia->addWidget(lbPunParSoc_);
    striscia->addWidget(cmdNoPunPar_);
    striscia->addStretch();
    colonna->addWidget(pctPunPar_);

    costruisciUltimo(colonna, nullptr);
    costruisciIngresso(colonna);
    costruisciElenchi(colonna);
    costruisciAiuto(colonna, MisureAiutoGara, s_.AiutoAttivo);
    // A shortcut to the help bar's right-hand label.
    lbHelpD_ = pctHelp_->lbHelpD;
    collegaOrologio(s_);
    collegaVirgola(eventiSospesi_);

    // The help bar follows the mouse over these controls.
    for (QWidget* w : std::initializer_list<QWidget*>{chkF11_, chkF12_, chkNoClose_, chkVirgola_, cmdClassif_[1],
                                                      cmdClassif_[2], cmdExcel_, cmdHelp_, cmdNoPunPar_, cmdNoSoc_,
                                                      cmdTime_[0], cmdTime_[1], Command1_[0], Command1_[1], Command1_[2],
                                                      Command1_[3], FlxGrid1_, lbTot_, lbPunti_, lbFatti_, lbCateg_,
                                                      lbSpec_, pctHelp_, lbPunParTot_, imgSpec_})
        w->installEventFilter(this);
    // The help bar follows the list row under the mouse, found from the pointer's y.
    connect(DataGrid1_, &GrigliaDati::MouseMove, this, [this](int, int, double, double y) { pctHelp_->MostraPerElenco(*DataGrid1_, y); });

    // Events
    connect(Txt_[1], &QLineEdit::textChanged, this, [this] { CambioNome(); });
    connect(Command1_[0], &QPushButton::clicked, this, [this] { Uscita(); });
    // Events are suspended while the enrolment form is shown. The list is read again as soon as
    // MostraForm returns.
    connect(Command1_[1], &QPushButton::clicked, this, [this] {
        eventiSospesi_ = true;
        MostraForm(QString::fromLatin1(NomiForm::Iscrizioni), this);
        AggiornaElenco();
        eventiSospesi_ = false;
    });
    connect(Command1_[2], &QPushButton::clicked, this, [this] { RipristinaPunteggi(); });
    connect(Command1_[3], &QPushButton::clicked, this, [this] { CreaCsvComando(); });
    connect(cmdClassif_[1], &QPushButton::clicked, this, [this] { Classifica(1); });
    connect(cmdClassif_[2], &QPushButton::clicked, this, [this] { Classifica(2); });
    connect(cmdExcel_, &QPushButton::clicked, this, [this] { Esporta(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // The first entry is " ", which trims to empty, so choosing it clears the club filter. The
    // clearing button is shown only for a real club (index above 0).
    connect(cbSocieta_, &QComboBox::activated, this, [this] {
        s_.Societa = cbSocieta_->currentText().trimmed();
        cmdNoSoc_->setVisible(cbSocieta_->currentIndex() > 0);
        AggiornaElenco();
        if (pctStory_->isVisible())
            AggiornaStoria(QString(), 0);
    });
    connect(cmdNoSoc_, &QPushButton::clicked, this, [this] {
        cbSocieta_->setCurrentIndex(0);
        s_.Societa.clear();
        cmdNoSoc_->hide();
        AggiornaElenco();
    });
    // F11 and F12 share one handler, and c picks the field it writes. A name already typed is
    // filtered again with the new setting, but not during a silent change.
    for (QCheckBox* c : {chkF11_, chkF12_}) {
        connect(c, &QCheckBox::toggled, this, [this, c](bool si) {
            (c == chkF11_ ? s_.F11 : s_.F12) = si;
            SfondoPunteggi(c, si ? 0xC0E0FF : ColoreSfondoFinestra);
            if (!eventiSospesi_ && Txt_[1]->isVisible() && !Txt_[1]->text().isEmpty())
                CambioNome();
        });
    }
    connect(chkVirgola_, &QCheckBox::toggled, this, [this](bool si) {
        s_.Virgola = si;
        SfondoPunteggi(chkVirgola_, si ? 0xC0E0FF : ColoreSfondoFinestra);
    });
    // Hiding closed athletes changes which rows the totals grid holds, so it is refilled whole
    // (with no card, the cache is dropped).
    connect(chkNoClose_, &QCheckBox::toggled, this, [this](bool si) {
        s_.NascondiChiusi = si;
        CaricaGrigliaPunti();
    });
    connect(cmdNoPunPar_, &QPushButton::clicked, pctPunPar_, &QWidget::hide);
    // Opening the log reads it again first, so it never shows stale rows.
    connect(cmdStory_, &QPushButton::clicked, this, [this] {
        if (pctStory_->isVisible()) {
            pctStory_->hide();
        } else {
            AggiornaStoria(QString(), 0);
            pctStory_->show();
            pctStory_->raise();
        }
    });
    // A double click on a log row reopens that score: it takes that row's card, category,
    // specialty and name.
    connect(DataGridStory_, &GrigliaDati::DblClick, this, [this] {
        const int r = DataGridStory_->Row();
        if (r < 0)
            return;
        ultimaTessera_ = DataGridStory_->Valore(r, QStringLiteral("WpnTessera")).toString();
        ultimaCategoria_ = DataGridStory_->Valore(r, QStringLiteral("WpnCatCod")).toString();
        ultimaSpecialita_ = DataGridStory_->Valore(r, QStringLiteral("WpnSpeCod")).toString();
        ultimoNome_ = DataGridStory_->Valore(r, QStringLiteral("WpnNominativo")).toString();
        RiapriUltimo();
    });
    // Only a header press sorts. The column name is the one at Proc().ColonnaMouse, and the button
    // picks the direction.
    connect(DataGridStory_, &GrigliaDati::MouseDown, this, [this](int pulsante, int, double x, double y) {
        if (ClicSuIntestazioneDataGrid(*DataGridStory_, x, y))
            AggiornaStoria(DataGridStory_->NomeCampo(Proc().ColonnaMouse), pulsante);
    });
    connect(DataGrid1_, &GrigliaDati::DblClick, this, [this] { doppioClicElenco(); });
    connect(DataGrid1_, &GrigliaDati::MouseDown, this, [this](int pulsante, int, double x, double y) { ordinaElenco(pulsante, x, y); });
    // Enter (13) moves to column 4, the points, and acts as a double click there, which opens the
    // score entry. Any other key starts a name search, which ignores anything but letters.
    connect(DataGrid1_, &GrigliaDati::KeyPress, this, [this](int& c) {
        if (c == 13) {
            DataGrid1_->setCol(4);
            c = 0;
            doppioClicElenco();
            return;
        }
        AvviaRicerca(QChar(c));
    });
    // Row 0 is the header. A row with an empty card (column 4) is the grid's empty placeholder
    // row, so it is skipped.
    connect(FlxGrid1_, &Griglia::Click, this, [this] {
        pctAcroPunti_->nascondi();
        const int r = FlxGrid1_->Row();
        if (r >= 1 && !FlxGrid1_->TextMatrix(r, 4).isEmpty())
            MostraPunPar(FlxGrid1_->TextMatrix(r, 4), FlxGrid1_->TextMatrix(r, 1));
    });
    // Reopening needs a chosen specialty, because the specialty comes from the current one rather
    // than from the row.
    connect(FlxGrid1_, &Griglia::DblClick, this, [this] {
        const int r = FlxGrid1_->Row();
        if (r < 1 || FlxGrid1_->TextMatrix(r, 4).isEmpty() || s_.IndiceSpecialita == 0)
            return;
        ultimaTessera_ = FlxGrid1_->TextMatrix(r, 4);
        ultimaCategoria_ = FlxGrid1_->TextMatrix(r, 5);
        ultimaSpecialita_ = s_.CodSpecialitaCorrente;
        ultimoNome_ = FlxGrid1_->TextMatrix(r, 1);
        RiapriUltimo();
    });
    // The grid's Delete key, its sorting and its refit on leaving all go through the shared
    // wiring; grigliaToccata_ is the flag it reads.
    CollegaGrigliaTotali(FlxGrid1_, [this] { EliminaRigaTotali(); }, [this](int pulsante, double x) { ordinaTotali(pulsante, x); },
                         grigliaToccata_);

    // The element panel of acrobatic programmes floats over the list, hidden until opened.
    pctAcroPunti_ = new PannelloAcrobatico(this, this);
}

void PunteggiGara::apriPannelloAcrobatico()
{
    // A refused entry (shown) is left as a typed score would be: cleared.
    if (!pctAcroPunti_->ApriValoriAcro()) {
        // The name box is cleared and refocused, just as Escape does.
        PulisciInserimento();
        focoNome();
    }
}

void PunteggiGara::costruisciPulsanti()
{
    // "&Blocca" clears every active category, then repaints the buttons and reads the list again.
    pulsanti_.Costruisci(s_, pctCateg_, pctSpecRow_, true, this,
                         {.categoria = [this](int i) { cmdCateg_Click(i); },
                          .specialita = [this](int i) { cmdSpec_Click(i); },
                          .blocca =
                              [this] {
                                  s_.ImpostaCategorieAttive(QString());
                                  mostraPulsanti();
                                  AggiornaElenco();
                              }});
}

void PunteggiGara::mostraPulsanti() { pulsanti_.Mostra(s_); }

// ---- Life ----

void PunteggiGara::Form_Load()
{
    ValoriProcesso& p = Proc();
    pctAcroPunti_->nascondi();
    Txt_[1]->hide();
    Txt_[2]->hide();
    pctDatiAtl_->hide();
    cmdNoSoc_->hide();
    nomeInDigitazione_ = false;
    ricercaDaTasto_ = false;

    // Help bar: "0", missing or not a number leaves it on.
    s_.AiutoAttivo = NumeroCome<double>(LeggiValore(Impostazioni::HelpAttivo)) != 0;
    // The flag is raised only around this call, so cambiaAiuto can tell the load apart from a
    // user's press.
    inCaricamento_ = true;
    cmdHelp_Click();
    inCaricamento_ = false;
    // A nonzero setting picks the "Rv.gif" specialty pictures in AggiornaElenco, and zero picks
    // "Tr.gif".
    s_.ImmagineRv = NumeroCome<double>(LeggiValore(Impostazioni::GaraReverse)) != 0;
    // Only the exact text "1" turns the comma option on.
    chkVirgola_->setChecked(LeggiValore(Impostazioni::GaraVirgola).trimmed() == QStringLiteral("1"));

    lbHome_->hide();
    for (QLabel* l : lbUltimo_)
        l->hide();
    lbClos_[1]->hide();
    lbClos_[2]->hide();
    cmdClassif_[2]->setText(QStringLiteral("CL.&SPECIALITA'"));
    mostraIntestazioneGara();
    Image1_->hide();
    s_.CsvDaSalvare = false;
    // Without an open database, the rest of the load is skipped, and the entry controls stay
    // hidden.
    if (!p.DatabaseAperto)
        return;

    QString errore;
    // When apriDati refuses, the load stops here, before any buttons or grids are built.
    chiudibile_ = apriDati(s_.Carica(&errore), errore);
    if (!chiudibile_)
        return;

    // The score list's columns.
    const bool baby = p.ParametriProgramma.ProTipoGara == TipoGaraBaby;
    // The widths are in twips. Columns 0, 9, 10 and 11 have width 0. The handlers read columns 9
    // and 10 as the row's category and specialty codes, and use columns 3 to 8 as the name,
    // points, absence, date, card and club.
    impostaColonne(s_.NomiCampi, {{"Gara", 0, false, Allineamento::Generale},
                     {"CATEGORIA", 1540, true, Allineamento::Generale},
                     {"SPECIALITA'", 2080, false, Allineamento::Generale},
                     {"NOMINATIVO", 4630, true, Allineamento::Generale},
                     {baby ? "TEMPO" : "PUNTI", 800, true, Allineamento::Generale},
                     {"AS", 330, true, Allineamento::Generale},
                     {"   DATA", 1450, true, Allineamento::CentroCentro},
                     {"TESSERA", 1040, true, Allineamento::CentroCentro},
                     {"SOCIETA'", 3840, true, Allineamento::Generale},
                     {"", 0, false, Allineamento::Generale},
                     {"", 0, false, Allineamento::Generale},
                     {"", 0, false, Allineamento::CentroCentro}});
    // The list starts visible only when the main window had chosen a category or a specialty.
    DataGrid1_->setVisible(!p.CategoriaScelta.isEmpty() || !p.SpecialitaScelta.isEmpty());
    // With ProSoloClGen set, the specialty ranking button gets a lower-case caption and a
    // different colour.
    if (p.ParametriProgramma.ProSoloClGen != 0) {
        SfondoPunteggi(cmdClassif_[2], 0xFFFFFF);
        cmdClassif_[2]->setText(cmdClassif_[2]->text().toLower());
    } else {
        SfondoPunteggi(cmdClassif_[2], 0xFEEFE2);
    }
    // A ranking button comes alive with its ranking's viewer.
    cmdClassif_[1]->setEnabled(ClassificaDisponibile(1));
    cmdClassif_[2]->setEnabled(ClassificaDisponibile(2));
    Command1_[1]->setEnabled(FormRegistrata(QString::fromLatin1(NomiForm::Iscrizioni)));

    // Events stay suspended until the whole build below is done.
    eventiSospesi_ = true;
    costruisciPulsanti();
    AggiornaBarreCategorie();
    s_.ApriOrologio();
    aggiornaTitolo(false);
    Timer1_->start();

    // History of the competition, newest first.
    AggiornaStoria(QString(), 0);
    // The log button shows only when the log already has rows.
    cmdStory_->setVisible(AdodcSt_->Recordset().RecordCount() > 0);

    // Running-totals grid: widths from the settings, missing or 0 entries by default.
    const QStringList larghezze = (LeggiIni(p.FileIni, kForm, QLatin1String(Impostazioni::GrigliaPunteggi)).trimmed() + QStringLiteral(";;;;;;;"))
                                      .split(QLatin1Char(';'));
    FlxGrid1_->setCols(6);
    FlxGrid1_->setFixedRows(1);
    SvuotaGriglia(*FlxGrid1_);
    const char* titoli[6] = {"PR", "NOMINATIVO", "Q", " TOT.", "", ""};
    // The grid gets 300 twips more than its columns, matching the refit in CollegaGrigliaTotali.
    int larghezzaGriglia = 300;
    for (int c = 0; c < 6; ++c) {
        FlxGrid1_->setTextMatrix(0, c, QString::fromLatin1(titoli[c]));
        int w = kLarghezzeTotali[c];
        // Only the four visible columns are read from the setting; the card and category columns
        // stay at 0.
        if (c < 4) {
            const int letta = NumeroCome<qint32>(larghezze.value(c));
            if (letta > 0)
                w = letta;
        }
        FlxGrid1_->setColWidth(c, w);
        larghezzaGriglia += w;
    }
    FlxGrid1_->setColAlignment(0, Allineamento::CentroCentro);
    FlxGrid1_->setColAlignment(2, Allineamento::CentroCentro);
    FlxGrid1_->setFixedWidth(PixelDaTwips(larghezzaGriglia));

    lbCateg_->clear();
    lbSpec_->clear();
    imgSpec_->hide();
    pctPunPar_->hide();
    for (int i = 1; i <= 12; ++i)
        lbPunPar_[i]->setToolTip(QStringLiteral("Modifica il punteggio impostato"));
    eventiSospesi_ = false;
    // txtAttivo_ 0 means neither entry box has the focus.
    txtAttivo_ = 0;
    // The main window's category becomes the active one before the buttons are painted.
    s_.ImpostaCategorieAttive(p.CategoriaScelta);
    mostraPulsanti();
    CaricaSocieta();
    // The buttons at their widths; from now on nothing widens the screen by itself.
    fineCaricamento();
}

void PunteggiGara::Form_Unload()
{
    // The picture choice is saved along with the screen's layout.
    chiudiSchermo(kForm, s_.ImmagineRv);
}

void PunteggiGara::showEvent(QShowEvent* evento)
{
    Modulo::showEvent(evento);
    // Runs after the base class has shown the window.
    dopoMostra();
}

void PunteggiGara::changeEvent(QEvent* evento)
{
    Modulo::changeEvent(evento);
    // Passes the suspension flag so a reactivation can reset it.
    allaRiattivazione(evento, eventiSospesi_);
}

void PunteggiGara::contaAtleti()
{
    s_.ContaAtleti();
    // Shows the list's row count and the athletes' total.
    mostraConteggio(s_.RigheElenco, s_.NumeroAtleti);
}

void PunteggiGara::Attivazione()
{
    // Continues only when primaAttivazione allows it.
    if (!ControlliPunteggi::primaAttivazione(eventiSospesi_))
        return;
    // The main window's choice, by name: its buttons are ordered differently.
    const ValoriProcesso& p = Proc();
    const int categoria = s_.IndiceCategoriaPerNome(p.CategoriaScelta);
    // A single specialty is chosen directly, whatever its name.
    const int specialita = s_.NumeroSpecialita() == 1 ? 1 : s_.IndiceSpecialitaPerNome(p.SpecialitaScelta);
    if (categoria > 0)
        cmdCateg_Click(categoria);
    if (specialita > 0)
        cmdSpec_Click(specialita);
    // Acrobatic and start competitions switch F11 on.
    if (p.ParametriProgramma.ProTipoGara == TipoGaraAcrobat || p.ParametriProgramma.ProTipoGara == TipoGaraStart)
        chkF11_->setChecked(true);
    // When no button press read the list, it is read here.
    if (categoria == 0 && specialita == 0)
        AggiornaElenco();
}

void PunteggiGara::resizeEvent(QResizeEvent* evento)
{
    Modulo::resizeEvent(evento);
    // Keeps the controls within their minimum sizes after each resize.
    dimensioniMinime();
}

// ---- Keys ----

bool PunteggiGara::tastiSchermo(QKeyEvent* e)
{
    const int k = e->key();
    // F5 onwards press the specialty buttons, before F11 and F12.
    if (k >= Qt::Key_F5 && k < Qt::Key_F5 + s_.NumeroSpecialita()) {
        cmdSpec_Click(k - Qt::Key_F5 + 1);
        return true;
    }
    // While the element panel is open, it sees the keys first, and a key it takes goes no further.
    if (pctAcroPunti_->isVisible() && pctAcroPunti_->tasto(e))
        return true;
    if (k == Qt::Key_F2 && pctStory_->isVisible()) {
        pctStory_->hide();
        return true;
    }
    // Escape clears both boxes. CambioNome then reads the list again with no name filter, and the
    // name box takes the focus.
    if (k == Qt::Key_Escape) {
        PulisciInserimento();
        CambioNome();
        focoNome();
        return true;
    }
    // PageUp reopens the last score only from the name box, and only while lbHome_ is shown.
    if (k == Qt::Key_PageUp && txtAttivo_ == 1 && lbHome_->isVisible()) {
        RiapriUltimo();
        return true;
    }
    // PageDown moves the focus into the list and sends it an Up key.
    if (k == Qt::Key_PageDown) {
        DataGrid1_->griglia().setFocus(Qt::OtherFocusReason);
        InviaTasti(QStringLiteral("{UP}"));
        return true;
    }
    if (k == Qt::Key_F11) {
        chkF11_->toggle();
        return true;
    }
    if (k == Qt::Key_F12) {
        chkF12_->toggle();
        return true;
    }
    // "X" and "P" in the score box.
    if (txtAttivo_ == 2 && !e->text().isEmpty()) {
        const QChar c = e->text().at(0).toUpper();
        if (c == QLatin1Char('X')) {
            // The absence uses the card and name on screen; ImpostaAssenza asks before saving.
            s_.TesseraCorrente = lbTessera_->text();
            s_.NomeCorrente = Txt_[1]->text();
            ImpostaAssenza(QString(), false);
            return true;
        }
        if (c == QLatin1Char('P')) {
            PulisciPunteggio();
            return true;
        }
    }
    return false;
}

bool PunteggiGara::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type t = evento->type();
    // Every key in the score box goes to tastoPunteggio, which receives ConfermaPunteggio as its
    // confirm action.
    if (oggetto == Txt_[2] && t == QEvent::KeyPress)
        return tastoPunteggio(static_cast<QKeyEvent*>(evento), eventiSospesi_, [this] { ConfermaPunteggio(); });
    if (oggetto == Txt_[1] && t == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(evento);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter in the name box is handled with the current row count and does not reach the
            // box.
            invioNome(s_.RigheElenco);
            return true;
        }
    }
    if ((oggetto == Txt_[1] || oggetto == Txt_[2]) && t == QEvent::FocusIn) {
        const int i = oggetto == Txt_[1] ? 1 : 2;
        // Gaining the focus lifts any suspension left on, so typing in the box is seen again.
        eventiSospesi_ = false;
        nomeInDigitazione_ = false;
        txtAttivo_ = i;
        SfondoPunteggi(Txt_[i], 0xFFEFE6);
        // The pointer follows the box, unless it lies above the list while the name box takes the
        // focus, or the box gets the focus back with the window's activation: a window manager
        // makes that after the opening, and the user's own clicks can overtake it (the second
        // click of a double click would land on the box).
        SalvaPosizioneCursore();
        const bool attivazione = static_cast<QFocusEvent*>(evento)->reason() == Qt::ActiveWindowFocusReason;
        if (!attivazione && !(i == 1 && QCursor::pos().y() < DataGrid1_->mapToGlobal(QPoint(0, 0)).y())) {
            const QPoint punto = Txt_[i]->mapToGlobal(QPoint(PixelDaTwips(120), PixelDaTwips(160)));
            SpostaCursore(punto.x(), punto.y());
        }
        if (ricercaDaTasto_ && i == 1) {
            // After a search key, the caret goes after the one typed letter instead of selecting
            // it. The change is deferred to the event loop, so it runs once the box has finished
            // taking the focus.
            QTimer::singleShot(0, this, [this] { Txt_[1]->deselect(); Txt_[1]->setCursorPosition(1); });
        } else {
            // The text before any edit is kept in TestoPrimaModifica.
            Proc().TestoPrimaModifica = Txt_[i]->text();
            QTimer::singleShot(0, Txt_[i], [c = Txt_[i]] { c->selectAll(); });
        }
        aiutoDi(i == 1 ? QStringLiteral("Txt1") : QStringLiteral("Txt2"));
    }
    if ((oggetto == Txt_[1] || oggetto == Txt_[2]) && t == QEvent::FocusOut) {
        const int i = oggetto == Txt_[1] ? 1 : 2;
        txtAttivo_ = 0;
        SfondoPunteggi(Txt_[i], 0xF0FFFF);
        ricercaDaTasto_ = false;
        nomeInDigitazione_ = false;
        // A score left without Enter is abandoned; not while a box of ours is up (the window
        // then loses the focus with its activation).
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (i == 2 && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason
            && QApplication::activeModalWidget() == this)
            PulisciInserimento();
    }
    if (t == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(evento);
        const int i = pulsanti_.cmdCateg.indexOf(qobject_cast<QPushButton*>(oggetto));
        // A right press on a category button toggles whether it is enabled. It is consumed, so no
        // click follows.
        if (i >= 0 && m->button() == Qt::RightButton) {
            cmdCateg_Destro(i + 1);
            return true;
        }
    }
    if (t == QEvent::MouseButtonRelease) {
        // Any strip label forces F12 on. Labels 1 to 12 sort by column 3 and the name label sorts
        // by column 10. Label j presses specialty (j+1)/2: labels 3 and 4 press 2, and label 0
        // presses 0. The name then goes into the box unsuspended, so CambioNome filters by it.
        for (int j = 0; j <= 12; ++j)
            if (oggetto == lbPunPar_[j]) {
                chkF12_->setChecked(true);
                s_.ColonnaOrdine = j > 0 ? 3 : 10;
                const QString nome = lbPunPar_[0]->text().trimmed();
                cmdSpec_Click((j + 1) / 2);
                Txt_[1]->show();
                Txt_[1]->setEnabled(true);
                Txt_[1]->setText(nome);
                return true;
            }
        for (QLabel* l : lbUltimo_)
            if (oggetto == l) {
                RiapriUltimo();
                return true;
            }
        if (oggetto == lbClos_[1] || oggetto == lbClos_[2]) {
            // The specialty the label shows.
            const int i = s_.IndiceSpecialitaPerNome(DescrizioneSpecialita(lbClos_[1]->text()));
            if (i > 0)
                ultimaSpecialita_ = lbClos_[1]->text();
            RiapriUltimo();
            return true;
        }
    }
    if (t == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(evento);
        // A letter typed on a category or specialty button starts a name search instead of
        // reaching the button.
        if ((pulsanti_.cmdCateg.contains(qobject_cast<QPushButton*>(oggetto)) || pulsanti_.cmdSpec.contains(qobject_cast<QPushButton*>(oggetto)))
            && !e->text().isEmpty() && e->text().at(0).isLetter()) {
            AvviaRicerca(e->text().at(0));
            return true;
        }
    }
    if (oggetto == imgSpec_ && t == QEvent::MouseButtonDblClick) {
        // A double click on the picture switches between the "Rv" and "Tr" pictures.
        CambiaImmagine();
        return true;
    }
    if (t == QEvent::Enter) {
        const QString nome = oggetto->objectName();
        if (oggetto == Txt_[1] || oggetto == Txt_[2])
            aiutoDi(nome);
        else if (const int i = pulsanti_.cmdCateg.indexOf(qobject_cast<QPushButton*>(oggetto)); i >= 0)
            MostraAiuto(CoppieAiuto(nome, QString(), s_.Categorie[i].stato), false);
        else if (const int k = pulsanti_.cmdSpec.indexOf(qobject_cast<QPushButton*>(oggetto)); k >= 0)
            aiutoDi(nome, s_.Specialita[k].stato == StatoSpecialita::Selezionata ? QStringLiteral("selezionata") : QString());
        else if (nome.startsWith(QStringLiteral("lbUltimo")))
            aiutoDi(nome, lbUltimo_[2]->text().trimmed());
        else if (nome.startsWith(QStringLiteral("lbClos")))
            aiutoDi(nome, lbClos_[1]->text());
        else if (oggetto == FlxGrid1_)
            aiutoDi(nome, s_.SpecialitaScelta);
        else if (oggetto == cmdHelp_) {
            PulisciAiuto(false);
            if (s_.AiutoAttivo)
                MostraAiuto(CoppieAiuto(nome), false);
        } else if (nome.startsWith(QStringLiteral("lbPunPar")) && nome != QStringLiteral("lbPunParTot")) {
            // "lbPunPar" has 8 characters, so the rest is the label's number. An odd j shows its
            // own text and an even j shows the code label before it: lbPunPar4 shows lbPunPar_[3].
            // "Qta" and "Soc" read as 0 and get no extra text.
            const int j = nome.mid(8).toInt();
            aiutoDi(nome, j > 0 ? lbPunPar_[j % 2 ? j : j - 1]->text() : QString());
        } else {
            aiutoDi(nome);
        }
    }
    // Every event, handled above or not, also reaches the base class's filter, except those
    // returned early.
    return Modulo::eventFilter(oggetto, evento);
}

// ---- List ----

void PunteggiGara::AggiornaElenco(const QString& tesseraSalvata)
{
    const ValoriProcesso& p = Proc();
    QString etichetta;
    // Also writes the categories' caption into etichetta for lbCateg_.
    s_.FiltroCategorie(&etichetta);
    lbCateg_->setText(etichetta);
    if (s_.IndiceSpecialita == 0) {
        lbSpec_->clear();
        imgSpec_->hide();
    } else if (lbSpec_->text() != s_.SpecialitaScelta) {
        lbSpec_->setText(s_.SpecialitaScelta);
        const QString file = ImpostaSeparatoreFinale(p.CartellaImmagini, true) + s_.SpecialitaScelta
            + (s_.ImmagineRv ? QStringLiteral("Rv.gif") : QStringLiteral("Tr.gif"));
        const QPixmap immagine(file);
        imgSpec_->setPixmap(immagine);
        imgSpec_->setVisible(!immagine.isNull());
    }
    // The specialty column shows only when no specialty is chosen, since only then can rows of
    // several specialties appear.
    DataGrid1_->setColVisible(2, s_.IndiceSpecialita == 0);

    const int fatti = s_.ContaFatti();
    // A database that cannot be read now (shown once): the list stays as it was until the
    // next refresh, rather than wait for the lock a second time.
    if (s_.LetturaFallita())
        return;
    lbFatti_->setText(QString::number(fatti));
    const QueryElenco lista = s_.QueryLista();
    const QList<QVariantList>* righe = nullptr;
    bool tuttiInseriti = false;
    // The patch path applies only after a save, and only while the cached whole list still
    // matches. The grid then no longer matches AdodcR_, so Esporta reads it again.
    if (!tesseraSalvata.isEmpty() && rileggiRigheSalvate(lista, tesseraSalvata)) {
        righe = &elencoLetto_->righe;
        // The whole list with its filters: all done when its done rows are all its rows.
        tuttiInseriti = fatti == righe->size();
        elencoInAdodcR_ = false;
    } else {
        // Only a read with no typed name is cached. A name-filtered read leaves the cache as it
        // was.
        const bool intero = s_.TestoNome.isEmpty();
        // Taken before the read: a commit in between makes the rows look older, never newer.
        const QString versione = intero ? versioneElenco() : QString();
        AdodcR_->setRecordSource(lista.sql, ParametriSql(lista.valori));
        const bool letto = AdodcR_->Refresh();
        const Recordset& rs = AdodcR_->Recordset();
        // The rows are cached only when both the read and the version succeeded; any other whole
        // read drops the cache.
        if (intero && letto && !versione.isEmpty())
            elencoLetto_ = ElencoLetto{lista, rs.Righe(), versione};
        else if (intero)
            elencoLetto_.reset();
        righe = &rs.Righe();
        tuttiInseriti = TuttiInseriti(rs);
        elencoInAdodcR_ = true;
    }
    s_.RigheElenco = int(righe->size());
    DataGrid1_->impostaDati(s_.NomiCampi, *righe);
    if (s_.RigheElenco > 0) {
        // The current category always comes from the first row's column 9. The specialty comes
        // from column 10 only when none is chosen.
        s_.CodCategoriaCorrente = righe->first().value(9).toString();
        s_.CodSpecialitaCorrente = s_.IndiceSpecialita > 0 ? s_.Specialita[s_.IndiceSpecialita - 1].codice
                                                           : righe->first().value(10).toString();
    }
    lbTot_->setText(QStringLiteral("%1/%2").arg(s_.RigheElenco).arg(s_.NumeroAtleti));
    // Typing a name needs both a chosen category and a chosen specialty.
    const bool nomeAmmesso = s_.IndiceCategoria > 0 && !s_.CategoriaScelta.isEmpty() && s_.IndiceSpecialita > 0;
    if (s_.RigheElenco > 0) {
        qint32 fondo = nomeAmmesso ? 0xFFFFFF : 0xE0E0FF;
        // When every row is done and the user is not typing, F12 is checked silently.
        if (!nomeInDigitazione_ && tuttiInseriti) {
            eventiSospesi_ = true;
            chkF12_->setChecked(true);
            eventiSospesi_ = false;
            fondo = 0xDBCDBF;   // the inactive title bar
        }
        DataGrid1_->griglia().setBackColor(ColoreDaWindows(fondo));
        Txt_[1]->setVisible(nomeAmmesso);
        Txt_[1]->setEnabled(nomeAmmesso);
        // When typing has narrowed the list to one row, the name box keeps the focus, because
        // CambioNome is about to move to the score.
        if (!(s_.RigheElenco == 1 && txtAttivo_ == 1)) {
            focoNome();
            Txt_[2]->hide();
        }
        DataGrid1_->setCol(0);
        DataGrid1_->show();
    } else {
        DataGrid1_->setVisible(false);
        if (!nomeAmmesso)
            Txt_[1]->hide();
    }
}

bool PunteggiGara::rileggiRigheSalvate(const QueryElenco& lista, const QString& tessera)
{
    // The cache counts only for the same SQL text and values, and an unchanged data-version mark.
    if (!elencoLetto_ || elencoLetto_->query.sql != lista.sql || elencoLetto_->query.valori != lista.valori
        || elencoLetto_->versione != versioneElenco())
        return false;
    // A sort by score or absence may move the saved rows: the list is read whole.
    if (s_.ColonnaOrdine == 4 || s_.ColonnaOrdine == 5)
        return false;
    const int campoTessera = s_.NomiCampi.indexOf(QStringLiteral("WpnTessera"));
    const int campoSpecialita = s_.NomiCampi.indexOf(QStringLiteral("WpnSpeCod"));
    const int campoOrdine = s_.NomiCampi.indexOf(s_.NomeCampoOrdine());
    // Each of these fields must be present in the cached rows for the checks below.
    if (campoTessera < 0 || campoSpecialita < 0 || campoOrdine < 0)
        return false;
    // Reads only this athlete's rows, with the list's own filters and order.
    const QueryElenco q = s_.QueryLista(tessera);
    ErroriPasso e;
    const QList<QVariantList> nuove = RighePasso(q.sql, ParametriSql(q.valori), e);
    if (!e.vuoto())
        return false;
    // Each row read anew takes the place of the athlete's row of its specialty; the same rows
    // must be there, each with its sort value unchanged, or the list is read whole.
    QList<QVariantList>& righe = elencoLetto_->righe;
    const auto uguali = [](const QVariant& a, const QVariant& b) {
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    };
    // For example, if the athlete's rows sit at positions 3 and 7 (specialties A and B), the new
    // read must return exactly two rows. Each one is matched by specialty and must carry the same
    // sort value; only then does it replace its old row.
    QList<int> posti;
    for (int r = 0; r < righe.size(); ++r)
        if (uguali(righe[r].value(campoTessera), tessera))
            posti << r;
    if (posti.size() != nuove.size())
        return false;
    QList<int> destinazioni;
    for (const QVariantList& nuova : nuove) {
        const auto posto = std::find_if(posti.cbegin(), posti.cend(), [&](int r) {
            return uguali(righe[r].value(campoSpecialita), nuova.value(campoSpecialita));
        });
        // One new row may not claim a position that an earlier new row already took.
        if (posto == posti.cend() || destinazioni.contains(*posto)
            || righe[*posto].value(campoOrdine) != nuova.value(campoOrdine))
            return false;
        destinazioni << *posto;
    }
    // Replacing happens only after every check has passed, so a refusal leaves the cache
    // untouched.
    for (int i = 0; i < nuove.size(); ++i)
        righe[destinazioni[i]] = nuove[i];
    return true;
}

void PunteggiGara::CambioNome()
{
    if (eventiSospesi_)
        return;
    // Letters are typed in upper case.
    const QString maiuscolo = Txt_[1]->text().toUpper();
    // Rewriting the text would re-enter this handler through textChanged, so it is done suspended.
    // The caret is restored, since setText moves it to the end.
    if (maiuscolo != Txt_[1]->text()) {
        const int cursore = Txt_[1]->cursorPosition();
        eventiSospesi_ = true;
        Txt_[1]->setText(maiuscolo);
        Txt_[1]->setCursorPosition(cursore);
        eventiSospesi_ = false;
    }
    nomeInDigitazione_ = true;
    s_.TestoNome = Txt_[1]->text();
    AggiornaElenco();
    // A single match fills the athlete's details, beeps, and moves to the score box (or the
    // element panel for acrobatic competitions).
    if (s_.RigheElenco == 1) {
        DataGrid1_->griglia().setBackColor(ColoreDaWindows(0xFFE0E0));
        mostraRiga(0);
        SegnaleAcustico();
        if (Proc().ParametriProgramma.ProTipoGara == TipoGaraAcrobat) {
            apriPannelloAcrobatico();
            return;
        }
        Txt_[2]->setFocus(Qt::OtherFocusReason);
    } else if (s_.RigheElenco > 1) {
        pctDatiAtl_->hide();
    } else if (!s_.TestoNome.isEmpty()) {
        SegnaleAcustico();
        // With no match, the last typed character is selected so the next key replaces it. For
        // example, "ROSX" selects from position 3.
        Txt_[1]->setSelection(qMax(0, int(Txt_[1]->text().size()) - 1), 5);
    }
}

void PunteggiGara::mostraRiga(int riga)
{
    const auto v = [this, riga](const char* campo) { return DataGrid1_->Valore(riga, QString::fromLatin1(campo)); };
    txDato_[0]->setText(TestoData(v("WpnData").toDouble()));
    txDato_[1]->setText(v("WpnTessera").toString());
    lbTessera_->setText(v("WpnTessera").toString());
    txDato_[2]->setText(v("WpnSocieta").toString());
    lbClSoc_->setText(v("WpnSocieta").toString().trimmed());
    lbClSpe_->setText(v("WpnSpeCod").toString());
    pctDatiAtl_->show();
    // Suspended so that setting the name does not run CambioNome again.
    eventiSospesi_ = true;
    Txt_[1]->setText(v("WpnNominativo").toString());
    Txt_[2]->setText(testoPunteggio(v("WpnPunteggio")));
    eventiSospesi_ = false;
    Txt_[2]->show();
}

void PunteggiGara::PulisciInserimento()
{
    // Suspended so that clearing the name box does not read the list again through CambioNome.
    eventiSospesi_ = true;
    s_.TestoNome.clear();
    Txt_[2]->clear();
    Txt_[1]->clear();
    pctDatiAtl_->hide();
    Txt_[2]->hide();
    eventiSospesi_ = false;
}

void PunteggiGara::ConfermaPunteggio()
{
    // Read strictly: a paste or any text put in the box bypasses the key filter.
    const std::optional<qint64> letto = LeggiCasellaPunteggio(Txt_[2]->text());
    if (!letto) {
        MsgBox(TestoPunteggioNonValido(Txt_[2]->text()), Pulsanti::Ok, Icona::Esclamazione);
        Txt_[2]->setFocus(Qt::OtherFocusReason);
        Txt_[2]->selectAll();
        return;
    }
    const qint64 valore = *letto;
    const RecordParametriProgramma& pr = Proc().ParametriProgramma;
    // The questions come from the value and the programme's minimum and maximum. Any answer other
    // than Yes stops the save.
    for (const DomandaPunteggio& d :
         DomandeConferma(valore, pr.ProPunteggioMin, pr.ProPunteggioMax, pr.ProTipoGara != TipoGaraBaby)) {
        if (MsgBox(d.testo, Pulsanti::SiNo, Icona::Domanda, d.titolo, 2) != Risposta::Si) {
            Txt_[2]->setFocus(Qt::OtherFocusReason);
            if (d.tipo == TipoDomanda::Anomalo)
                QTimer::singleShot(0, Txt_[2], [c = Txt_[2]] { c->setSelection(qMax(0, int(c->text().size()) - 2), 2); });
            return;
        }
    }
    // The save type is derived from the value through TipoDopoDomande.
    Salva(RichiestaPunteggio{lbTessera_->text(), lbClSpe_->text(), TipoDopoDomande(valore), valore, false});
}

// Saves with a default plan.
bool PunteggiGara::Salva(const RichiestaPunteggio& richiesta) { return Salva(richiesta, PianoSalvataggio{}); }

bool PunteggiGara::Salva(const RichiestaPunteggio& richiesta, const PianoSalvataggio& piano)
{
    // The name and the score are read before saving, because the steps below clear the boxes.
    const QString nome = Txt_[1]->text();
    const QString punti = Txt_[2]->text().trimmed();
    const EsitoSalvataggio esito = SalvaPunteggio(richiesta, piano);
    if (!esito.riuscito && pctAcroPunti_->isVisible())
        return false;   // the element panel stays open as it was
    if (!esito.riuscito) {
        // The typed score stays in the box, with the error shown.
        Txt_[2]->show();
        Txt_[2]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Any save other than a score, or one with an empty box, is shown as "0".
    mostraUltimo(nome, richiesta.tipo == TipoSalvataggio::Punteggio && !punti.isEmpty() ? punti : QStringLiteral("0"),
                 s_.SpecialitaScelta, QStringLiteral(" %1 ").arg(lbClSoc_->text()));
    ultimaTessera_ = richiesta.tessera;
    ultimaCategoria_ = esito.categoria;
    ultimaSpecialita_ = richiesta.specialita;
    ultimoNome_ = esito.nominativo;
    // Appends to the log only when it is open, then makes sure its button shows.
    AggiungiAllaStoria();
    cmdStory_->show();
    // The backup icon switches to "Alt.ico" and a CSV save becomes due.
    immagineBackup(QStringLiteral("Alt.ico"));
    s_.CsvDaSalvare = true;
    PulisciInserimento();
    eventiSospesi_ = true;
    chkF12_->setChecked(false);
    eventiSospesi_ = false;
    // The current category is set first, because the totals grid reads it.
    s_.CodCategoriaCorrente = esito.categoria;
    // Passing the card lets the grid and the list below patch only this athlete's rows.
    CaricaGrigliaPunti(richiesta.tessera);
    for (QLabel* l : {lbUltimo_[5], lbUltimo_[6], lbClos_[1], lbClos_[2]})
        l->show();
    AggiornaElenco(richiesta.tessera);
    s_.NomeCorrente = esito.nominativo.trimmed();
    s_.TesseraCorrente = richiesta.tessera;
    MostraPunPar(s_.TesseraCorrente, s_.NomeCorrente);
    AggiornaBarraCategoria(esito.categoria);   // only the confirmed athlete's category changed
    focoNome();
    return true;
}

void PunteggiGara::ImpostaAssenza(const QString& stato, bool haPunteggio)
{
    const DomandeAssenza d = DomandeAssenzaDi(stato, haPunteggio, s_.NomeCorrente);
    const QString titolo = QStringLiteral("ASSENZA ATLETA");
    // A No to the first question stops. The second answer only sets the all-specialties flag, and
    // the score is 0.
    if (MsgBox(d.prima, Pulsanti::SiNo, Icona::Domanda, titolo, 2) != Risposta::Si)
        return;
    const bool tutta = MsgBox(d.seconda, Pulsanti::SiNo, Icona::Domanda, titolo, 2) == Risposta::Si;
    Salva(RichiestaPunteggio{s_.TesseraCorrente, s_.CodSpecialitaCorrente, d.tipo, 0, tutta});
}

void PunteggiGara::PulisciPunteggio()
{
    if (!chiediPulizia(eventiSospesi_))
        return;
    // After confirmation, the row is saved as reopened, with score 0.
    Salva(RichiestaPunteggio{lbTessera_->text(), lbClSpe_->text(), TipoSalvataggio::Riaperto, 0, false});
}

void PunteggiGara::doppioClicElenco()
{
    const int riga = DataGrid1_->Row();
    const bool nomeAmmesso = s_.IndiceCategoria > 0 && !s_.CategoriaScelta.isEmpty() && s_.IndiceSpecialita > 0;
    // The list opens nothing without a chosen category and specialty, or when no row is selected.
    if (!nomeAmmesso || riga < 0)
        return;
    pctDatiAtl_->hide();
    const int colonna = DataGrid1_->Col();
    const QString nome = DataGrid1_->Valore(riga, QStringLiteral("WpnNominativo")).toString();
    // The name or points column opens the score entry for the row.
    if (colonna == 3 || colonna == 4) {
        Txt_[1]->show();
        mostraRiga(riga);
        if (Proc().ParametriProgramma.ProTipoGara == TipoGaraAcrobat) {
            apriPannelloAcrobatico();
            return;
        }
        Txt_[2]->setFocus(Qt::OtherFocusReason);
    } else if (colonna == 5) {
        s_.NomeCorrente = nome;
        eventiSospesi_ = true;
        Txt_[1]->setText(nome);
        Txt_[1]->setEnabled(true);
        eventiSospesi_ = false;
        s_.TesseraCorrente = DataGrid1_->Valore(riga, QStringLiteral("WpnTessera")).toString();
        lbTessera_->setText(s_.TesseraCorrente);
        lbClSoc_->setText(DataGrid1_->Valore(riga, QStringLiteral("WpnSocieta")).toString().trimmed());
        lbClSpe_->setText(DataGrid1_->Valore(riga, QStringLiteral("WpnSpeCod")).toString());
        ImpostaAssenza(DataGrid1_->Valore(riga, QStringLiteral("WpnAssente")).toString(),
                       MillesimiDaReale(DataGrid1_->Valore(riga, QStringLiteral("WpnPunteggio")).toDouble()) > 0);
    } else if (colonna == 6 || colonna == 7) {
        // The birth date opens the athletes editor too, as its help says.
        Ingressi().AtletiGara.plAgNome = nome;
        eventiSospesi_ = true;
        MostraForm(QString::fromLatin1(NomiForm::AtletiGara), this);
        eventiSospesi_ = false;
    } else if (colonna == 8) {
        // The club column opens the clubs editor on the row's club.
        Ingressi().GtbSocieta.plSoce = DataGrid1_->Valore(riga, QStringLiteral("WpnSocieta")).toString();
        eventiSospesi_ = true;
        MostraForm(QString::fromLatin1(NomiForm::GtbSocieta), this);
        eventiSospesi_ = false;
    }
}

void PunteggiGara::AvviaRicerca(QChar lettera)
{
    const QChar c = lettera.toUpper();
    // Only letters A to Z start a search, and only with the name box enabled and a specialty
    // chosen.
    if (c < QLatin1Char('A') || c > QLatin1Char('Z') || !Txt_[1]->isEnabled() || s_.IndiceSpecialita == 0)
        return;
    ricercaDaTasto_ = true;
    eventiSospesi_ = true;
    chkF12_->setChecked(true);
    eventiSospesi_ = false;
    Txt_[1]->show();
    // The focus comes before the text, so the focus handler sees ricercaDaTasto_ and keeps the
    // caret after the letter. setText then filters by that letter.
    Txt_[1]->setFocus(Qt::OtherFocusReason);
    Txt_[1]->setText(QString(c));
    nomeInDigitazione_ = true;
}

void PunteggiGara::ordinaElenco(int pulsante, double x, double y)
{
    // A header press sorts through the callback. A row press returns that row's name, card and
    // position.
    const auto premuta = premutoElenco(x, y, [&](int colonna) {
        if (s_.Ordina(colonna, pulsante == 1 ? 1 : 2))
            AggiornaElenco();
    });
    if (!premuta)
        return;
    pctAcroPunti_->nascondi();
    s_.NomeCorrente = premuta->nome;
    s_.TesseraCorrente = premuta->tessera;
    // Button 1 shows the athlete's strip, and any other button opens the row's menu.
    if (pulsante == 1)
        MostraPunPar(s_.TesseraCorrente, s_.NomeCorrente.trimmed());
    else {
        // The pop-up menu of the row: the athlete's note card.
        MenuSchedaAtleta(this, *DataGrid1_, premuta->riga, s_.NomeCorrente, s_.TesseraCorrente, lbSpec_->text());
    }
}

// ---- Buttons ----

void PunteggiGara::cmdCateg_Click(int i)
{
    // Pressing a disabled category only clears the entry and refreshes the list.
    if (i > 0 && i <= s_.NumeroCategorie() && s_.Categorie[i - 1].stato == StatoCategoria::Disabilitata) {
        PulisciInserimento();
        CambioNome();
        return;
    }
    // When PremiCategoria refuses the press, nothing changes.
    if (!s_.PremiCategoria(i))
        return;
    Proc().CategoriaScelta = s_.CategoriaScelta;
    Proc().IndiceCategoriaScelta = qint16(i);
    PulisciInserimento();
    // Reloading the clubs also clears the club filter.
    CaricaSocieta();
    mostraPulsanti();
    AggiornaElenco();
    CaricaGrigliaPunti();
}

void PunteggiGara::cmdCateg_Destro(int i)
{
    // The state is read before CambiaAbilitazione changes it: the chosen category is dropped only
    // if it was the one toggled.
    const bool scelta = s_.Categorie[i - 1].stato == StatoCategoria::Selezionata;
    s_.CambiaAbilitazione(i);
    if (scelta) {
        Proc().CategoriaScelta.clear();
        PulisciInserimento();
    }
    mostraPulsanti();
    AggiornaElenco();
}

void PunteggiGara::cmdSpec_Click(int i)
{
    // The main window's own number of the specialty: its buttons are ordered by name.
    Proc().IndiceSpecialitaScelta = qint16(s_.IndiceSpecialitaPrincipale(i));
    // The main window's index is set even when the press is then refused.
    if (!s_.PremiSpecialita(i))
        return;
    Proc().SpecialitaScelta = s_.SpecialitaScelta;
    mostraPulsanti();
    PulisciInserimento();
    AggiornaElenco();
}

void PunteggiGara::CaricaSocieta()
{
    cbSocieta_->clear();
    // The blank first entry stands for "all clubs"; the activated handler trims it to empty.
    cbSocieta_->addItem(QStringLiteral(" "));
    cbSocieta_->addItems(s_.SocietaGara());
    s_.Societa.clear();
    cmdNoSoc_->hide();
}

void PunteggiGara::Uscita()
{
    // A failed backup keeps the screen open, the backup still pending.
    if (s_.UscitaConsentita())
        accept();
}

void PunteggiGara::RipristinaPunteggi()
{
    const std::optional<bool> ricostruita = s_.RipristinaPunteggi();
    // No value means nothing was restored. Any restore drops the list cache, because the table was
    // rebuilt.
    if (!ricostruita)
        return;
    elencoLetto_.reset();
    if (*ricostruita)
        immagineBackup(QStringLiteral("Via.ico"));
    AggiornaElenco();
    focoNome();
}

void PunteggiGara::SalvaCsv()
{
    const std::optional<EsitoBackup> esito = s_.CopiaESalvaCsv();
    // The icon switches to "Via.ico" only for a backup that did not fail.
    if (esito && *esito != EsitoBackup::Fallito)
        immagineBackup(QStringLiteral("Via.ico"));
}

void PunteggiGara::CreaCsvComando()
{
    SalvaCsv();
    focoNome();
}

void PunteggiGara::Classifica(int indice)
{
    // A pending CSV is saved before the ranking opens.
    if (s_.CsvDaSalvare)
        SalvaCsv();
    eventiSospesi_ = true;
    ApriClassifica(indice, this);
    eventiSospesi_ = false;
}

void PunteggiGara::Esporta()
{
    PulisciInserimento();
    if (!elencoInAdodcR_) {
        // The list shows rows kept after a confirmation: the export reads them as they stand.
        const QueryElenco lista = s_.QueryLista();
        AdodcR_->setRecordSource(lista.sql, ParametriSql(lista.valori));
        AdodcR_->Refresh();
        elencoInAdodcR_ = true;
    }
    // The export reads AdodcR_, which now matches the grid.
    EsportaRecordsetCsv(*AdodcR_, QStringLiteral("wPunteggi"), false, true);
}

void PunteggiGara::cmdHelp_Click() { cambiaAiuto(s_.AiutoAttivo, inCaricamento_); }

void PunteggiGara::CambiaImmagine()
{
    s_.ImmagineRv = !s_.ImmagineRv;
    // Clearing the label makes AggiornaElenco load the other picture.
    lbSpec_->clear();
    AggiornaElenco();
}

void PunteggiGara::immagineBackup(const QString& file) { ImmagineBackup(Image1_, file); }

// ---- Views ----

namespace {

// The done count and total of a totals row, coloured by where the athlete stands.
void coloraTotali(Griglia& griglia, int riga, ClasseFatti classe)
{
    // Only the done-count and total cells (columns 2 and 3) take the colour.
    for (int c = 2; c <= 3; ++c)
        griglia.setCellBackColor(riga, c, ColoreDaWindows(ColoreGrigliaTotali(classe)));
}

// One row of the totals grid (at riga, or at the end when negative): place, name, done count,
// total, card and category.
void rigaTotali(Griglia& griglia, int riga, int numero, const TotaleGriglia& g)
{
    // Six tab-separated fields, added at row riga or at the end.
    griglia.AddItem(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                        .arg(numero)
                        .arg(g.riga.nominativo)
                        .arg(g.totale.fatti)
                        .arg(TestoTotaleGriglia(g.totale), g.riga.tessera, g.riga.categoria),
                    riga);
    // An appended row is the grid's last row.
    coloraTotali(griglia, riga < 0 ? griglia.Rows() - 1 : riga, g.classe);
}

// The athletes the totals grid shows: with none it holds one empty row.
int righeTotali(const Griglia& griglia)
{
    // For example, 5 rows (a header and four athletes) give 4, while a header with only the empty
    // placeholder gives 0.
    return griglia.Rows() == 2 && griglia.TextMatrix(1, 4).isEmpty() ? 0 : griglia.Rows() - 1;
}

} // namespace

void PunteggiGara::CaricaGrigliaPunti(const QString& tesseraSalvata)
{
    // After a save, the patch path is tried first, and the grid is read whole only if it refuses.
    if (!tesseraSalvata.isEmpty() && aggiornaRigheTotali(tesseraSalvata))
        return;
    // The cache is dropped before the full read, so a failed read leaves no cache.
    grigliaLetta_.reset();
    SvuotaGriglia(*FlxGrid1_);
    FlxGrid1_->setRedraw(false);
    lbClos_[1]->clear();
    lbClos_[2]->clear();
    // With no current category, the grid stays empty and nothing is cached.
    if (s_.CodCategoriaCorrente.isEmpty()) {
        FlxGrid1_->setRedraw(true);
        return;
    }
    // Taken before the read: a commit in between makes the grid look older, never newer.
    const QString versione = versioneElenco();
    Conteggi conteggi;
    int mostrate = 0;
    for (const TotaleGriglia& g : s_.TotaliCategoria(s_.CodCategoriaCorrente, &conteggi)) {
        // A row is shown when the athlete is still open (fewer done than expected) or when closed
        // athletes are not hidden. The last athlete's labels are updated for hidden rows too.
        if (g.totale.fatti < conteggi.NumeroAttesi || !s_.NascondiChiusi)
            rigaTotali(*FlxGrid1_, -1, ++mostrate, g);
        mostraTotaliUltimo(g);
    }
    // Rows are appended after the placeholder that SvuotaGriglia leaves; once any row is added,
    // the placeholder (row 1) is removed.
    if (FlxGrid1_->Rows() > 2)
        FlxGrid1_->RemoveItem(1);
    FlxGrid1_->setRedraw(true);
    if (!versione.isEmpty())
        grigliaLetta_ = GrigliaLetta{s_.CodCategoriaCorrente, s_.NascondiChiusi, conteggi, versione};
}

bool PunteggiGara::aggiornaRigheTotali(const QString& tessera)
{
    // The patch counts only for the same category, the same hiding choice and an unchanged data
    // version.
    if (!grigliaLetta_ || grigliaLetta_->categoria != s_.CodCategoriaCorrente
        || grigliaLetta_->nascondiChiusi != s_.NascondiChiusi || grigliaLetta_->versione != versioneElenco())
        return false;
    Conteggi conteggi;
    const std::optional<QList<TotaleGriglia>> lette = s_.TotaliAtleta(s_.CodCategoriaCorrente, tessera, &conteggi);
    // Changed counts, or more than one new row for the athlete, send it back to a full read.
    if (!lette || conteggi != grigliaLetta_->conteggi || lette->size() > 1)
        return false;
    const QList<TotaleGriglia>& nuove = *lette;
    Griglia& g = *FlxGrid1_;
    const int mostrate = righeTotali(g);
    QList<int> vecchie;
    for (int r = 1; r <= mostrate; ++r)
        if (g.TextMatrix(r, 4).compare(tessera, Qt::CaseInsensitive) == 0)
            vecchie << r;
    // The same card on two grid rows also means a full read.
    if (vecchie.size() > 1)
        return false;
    const TotaleGriglia* nuova = nuove.isEmpty() ? nullptr : &nuove.first();
    const bool mostrata = nuova && (nuova->totale.fatti < conteggi.NumeroAttesi || !s_.NascondiChiusi);
    // Where a row goes in or out, the rows below it move by one: their places are numbered
    // anew, and the current row and the first row in view stay on the same athletes (as they
    // were before the row went in or out).
    const int corrente = g.Row();
    const int inVista = g.TopRow();
    // For a removal at row 3 (passo -1), a current row 5 becomes 4, while a current row 3 stays,
    // now on the next athlete. For an insertion at row 3 (passo 1), a current row 3 becomes 4. The
    // top row moves only when it lies below da, and the current row is clamped to the last row.
    const auto sposta = [&g, corrente, inVista](int da, int passo) {
        for (int r = da; r < g.Rows(); ++r)
            g.setTextMatrix(r, 0, QString::number(r));
        const int nuovaCorrente = corrente > da || (passo > 0 && corrente == da) ? corrente + passo : corrente;
        if (nuovaCorrente != g.Row())
            g.setRow(std::min(nuovaCorrente, g.Rows() - 1));
        g.setTopRow(inVista > da ? inVista + passo : inVista);
    };
    if (!vecchie.isEmpty() && mostrata) {
        // The name sets the row's place: a changed one may move it.
        const int r = vecchie.first();
        if (g.TextMatrix(r, 1) != nuova->riga.nominativo)
            return false;
        g.setRedraw(false);
        // An athlete already shown keeps its place and name: only the done count, the total and
        // their colour change.
        g.setTextMatrix(r, 2, QString::number(nuova->totale.fatti));
        g.setTextMatrix(r, 3, TestoTotaleGriglia(nuova->totale));
        coloraTotali(g, r, nuova->classe);
    } else if (!vecchie.isEmpty()) {
        // Closed while closed athletes are hidden, or gone: out of the grid (never its last row).
        if (mostrate < 2)
            return false;
        g.setRedraw(false);
        g.RemoveItem(vecchie.first());
        sposta(vecchie.first(), -1);
    } else if (mostrata) {
        // A new row: placed by the table's order, which the grid follows only while it shows
        // every row of the category.
        const std::optional<StatoPunteggiGara::PostoTotali> posto = StatoPunteggiGara::PostoNeiTotali(nuova->riga);
        // A new row is placed only while the grid shows every row of the category in table order:
        // nothing hidden, at least one row, and the table holding exactly one row more. For
        // example, posto->prima 2 puts it at row 3, numbered 3.
        if (s_.NascondiChiusi || mostrate == 0 || !posto || posto->tutte != mostrate + 1)
            return false;
        g.setRedraw(false);
        rigaTotali(g, posto->prima + 1, posto->prima + 1, *nuova);
        sposta(posto->prima + 1, 1);
    }
    g.setRedraw(true);
    // When the athlete was neither shown nor is to be shown, nothing moves, and only these labels
    // are refreshed.
    lbClos_[1]->clear();
    lbClos_[2]->clear();
    if (nuova)
        mostraTotaliUltimo(*nuova);
    return true;
}

void PunteggiGara::mostraTotaliUltimo(const TotaleGriglia& g)
{
    const RigaTotali& r = g.riga;
    // Only the last confirmed athlete, in their own category, fills these labels.
    if (r.tessera != ultimaTessera_ || r.categoria != ultimaCategoria_)
        return;
    for (const SlotPunti& sl : r.slot)
        if (sl.codice == ultimaSpecialita_) {
            lbClos_[1]->setText(sl.codice);
            // Zero thousandths show "0" for a closed slot and nothing for an open one.
            lbClos_[2]->setText(sl.millesimi != 0 ? TestoMillesimi(sl.millesimi, -1)
                                                  : (sl.chiuso ? QStringLiteral("0") : QString()));
        }
    lbUltimo_[5]->setText(QString::number(g.totale.fatti));
    lbUltimo_[6]->setText(TestoTotale(g.totale.totale));
    const ColoriUltimo cu = ColoriUltimaRiga(g.classe);
    for (QLabel* l : lbUltimo_)
        SfondoPunteggi(l, cu.etichette);
    SfondoPunteggi(lbClos_[1], cu.codice);
    SfondoPunteggi(lbClos_[2], cu.punteggio);
}

void PunteggiGara::MostraPunPar(const QString& tessera, const QString& nome)
{
    const StrisciaAtleta striscia = s_.Striscia(tessera);
    // Each pair's labels are set once as they end, shown or emptied and hidden: a label that
    // stays shown is not hidden and shown again (each costs the strip a new layout).
    for (int k = 0; 2 * k + 2 <= 12; ++k) {
        QLabel* codice = lbPunPar_[2 * k + 1];
        QLabel* testo = lbPunPar_[2 * k + 2];
        if (k < striscia.coppie.size()) {
            const CoppiaStriscia& c = striscia.coppie[k];
            codice->setText(c.codice);
            testo->setText(c.testo);
            SfondoPunteggi(codice, c.coloreCodice);
        } else {
            codice->clear();
            testo->clear();
        }
        codice->setVisible(k < striscia.coppie.size());
        testo->setVisible(k < striscia.coppie.size());
    }
    lbPunParTot_->setText(striscia.totale);
    lbPunParQta_->setText(QString::number(striscia.fatti));
    lbPunParSoc_->setText(striscia.societa);
    SfondoPunteggi(lbPunParTot_, striscia.colore);
    SfondoPunteggi(lbPunParQta_, striscia.colore);
    // The name label gets a leading space before the name.
    lbPunPar_[0]->setText(QStringLiteral(" ") + nome);
    lbPunPar_[0]->show();
    pctPunPar_->show();
}

void PunteggiGara::AggiornaBarreCategorie()
{
    // Bounded by the bars as well, because bars exist only on screens that build them.
    for (int k = 0; k < s_.NumeroCategorie() && k < pulsanti_.pctBarQta.size(); ++k)
        aggiornaBarra(k);
}

void PunteggiGara::AggiornaBarraCategoria(const QString& codice)
{
    for (int k = 0; k < s_.NumeroCategorie() && k < pulsanti_.pctBarQta.size(); ++k)
        if (s_.Categorie[k].codice == codice)
            aggiornaBarra(k);
}

void PunteggiGara::aggiornaBarra(int k)
{
    const int fatti = s_.FattiCategoria(s_.Categorie[k].codice);
    // The bar is computed for a width of at least 1500 twips, taken from the button.
    const int larghezza = TwipsDaPixel(qMax(pulsanti_.cmdCateg[k]->width(), PixelDaTwips(1500)));
    const BarraCategoria b = StatoPunteggiGara::Barra(fatti, larghezza, s_.Categorie[k].righeAttese);
    // A bar too short to show is hidden as it is: a negative width is never set.
    pulsanti_.pctBarQta[k]->setVisible(b.visibile);
    if (b.visibile)
        pulsanti_.pctBarQta[k]->setFixedWidth(PixelDaTwips(b.larghezza));
    SfondoPunteggi(pulsanti_.pctBarQta[k], b.colore);
}

void PunteggiGara::AggiornaStoria(const QString& colonna, int verso)
{
    const QueryElenco q = s_.QueryStoria(colonna, verso);
    const QueryElenco perTempo = s_.QueryStoria(QString(), 0);
    // colonnaStoria_ stays empty when the requested order is the default time order. This is what
    // lets AggiungiAllaStoria prepend new rows instead of reading the log again.
    colonnaStoria_ = q.sql == perTempo.sql ? QString() : colonna;
    versoStoria_ = verso;
    ErroriPasso errori;
    // The highest rowid is kept as the starting point for the next AggiungiAllaStoria.
    ultimaRigaStoria_ = ValorePasso(QStringLiteral("SELECT max(rowid) FROM wPunteggiStory"), {}, errori).toLongLong();
    AdodcSt_->setRecordSource(q.sql, ParametriSql(q.valori));
    AdodcSt_->Refresh();
    DataGridStory_->impostaDati(AdodcSt_->Recordset().NomiCampi(), AdodcSt_->Recordset().Righe());
}

void PunteggiGara::AggiungiAllaStoria()
{
    if (!pctStory_->isVisible())
        return;   // the button that opens it reads the log
    if (!colonnaStoria_.isEmpty()) {
        // A log sorted by any column is read again whole, since new rows may belong anywhere.
        AggiornaStoria(colonnaStoria_, versoStoria_);
        return;
    }
    ErroriPasso errori;
    const qint64 ultima = ValorePasso(QStringLiteral("SELECT max(rowid) FROM wPunteggiStory"), {}, errori).toLongLong();
    // The rows between the kept highest rowid and the current one are the entries added since the
    // last read.
    const QueryElenco q = s_.QueryStoriaDopo(ultimaRigaStoria_, ultima);
    const QList<QVariantList> nuove = RighePasso(q.sql, q.valori, errori);
    const int ora = DataGridStory_->IndiceCampo(QStringLiteral("WpnTime"));
    // Rows older than the top one (a clock set back) would go out of order: the log is read again.
    if (!errori.vuoto()
        || (!nuove.isEmpty() && DataGridStory_->ConteggioRighe() > 0
            && nuove.last().value(ora).toDouble() < DataGridStory_->Valore(0, ora).toDouble())) {
        AggiornaStoria(QString(), 0);
        return;
    }
    ultimaRigaStoria_ = ultima;
    // New rows go on top, and the kept rowid advances only after the check.
    DataGridStory_->inserisciRighe(0, nuove);
}

void PunteggiGara::RiapriUltimo()
{
    // Nothing is reopened before a first score has been saved or chosen.
    if (ultimaTessera_.isEmpty())
        return;
    pctStory_->hide();
    // The category and specialty of the score, when their buttons can take them.
    for (int i = 0; i < s_.NumeroCategorie(); ++i)
        if (s_.Categorie[i].codice == ultimaCategoria_ && s_.Categorie[i].stato != StatoCategoria::Disabilitata
            && s_.IndiceCategoria != i + 1)
            cmdCateg_Click(i + 1);
    for (int i = 0; i < s_.NumeroSpecialita(); ++i)
        if (s_.Specialita[i].codice == ultimaSpecialita_ && s_.IndiceSpecialita != i + 1)
            cmdSpec_Click(i + 1);
    // F12 is raised silently only for the setText that filters the list by the name, then lowered
    // again silently.
    eventiSospesi_ = true;
    chkF12_->setChecked(true);
    eventiSospesi_ = false;
    Txt_[1]->show();
    Txt_[1]->setEnabled(true);
    Txt_[1]->setFocus(Qt::OtherFocusReason);
    Txt_[1]->setText(ultimoNome_.trimmed());
    eventiSospesi_ = true;
    chkF12_->setChecked(false);
    eventiSospesi_ = false;
}

void PunteggiGara::EliminaRigaTotali()
{
    const int r = FlxGrid1_->Row();
    // The header and the empty placeholder row carry no card to delete.
    if (r < 1 || FlxGrid1_->TextMatrix(r, 4).isEmpty())
        return;
    StatoPunteggiGara::EliminaRigaTotali(FlxGrid1_->TextMatrix(r, 4), FlxGrid1_->TextMatrix(r, 5));
    CaricaGrigliaPunti();   // refilled either way: it shows what the table holds
}

void PunteggiGara::ordinaTotali(int pulsante, double x)
{
    if (!ClicSuIntestazione(*FlxGrid1_, x))
        return;
    // Lowering the flag makes the grid skip its refit when it loses the focus after this sort.
    grigliaToccata_ = false;
    grigliaLetta_.reset();   // out of the table's order: the next save reads the grid whole
    const int c = Proc().ColonnaMouse;
    // "PR", "Q" and " TOT." are numbers.
    const bool numero = c == 0 || c == 2 || c == 3;
    // Button 1 sorts ascending, and any other button sorts descending.
    const bool crescente = pulsante == 1;
    FlxGrid1_->Ordina(c, numero ? (crescente ? TipoOrdinamento::NumericoCrescente : TipoOrdinamento::NumericoDecrescente)
                                : (crescente ? TipoOrdinamento::TestoCrescente : TipoOrdinamento::TestoDecrescente));
}

// ---- Help bar ----

void PunteggiGara::PulisciAiuto(bool forza) { pctHelp_->Pulisci(forza); }

// Both calls pass forza through to the help bar unchanged.
void PunteggiGara::MostraAiuto(const QList<CoppiaAiuto>& coppie, bool forza) { pctHelp_->Mostra(coppie, forza); }

// Shows the help for a control by its name, with optional extra text.
void PunteggiGara::aiutoDi(const QString& controllo, const QString& extra) { pctHelp_->MostraPer(controllo, extra); }

} // namespace brelta
