/*
 * Edits the saved exchange sets of one mode (export when plExpImp is "E", import otherwise) and
 * runs them. Form_Load fills the table and separator lists and lists the stored sets. Leaving or
 * picking the set name loads that set (CaricaParametriArchivio), and ImpostaAzione then locks the
 * name and shows the set's buttons. Picking a table fills the possible fields; double clicks,
 * ">>", Delete and right-button drags edit the mapping. Confirm, delete and ESEGUI end by clearing
 * the panel. The shared occupato_ flag is set while the code changes the lists itself, and by a
 * press on a command button; while it is set, the change handlers and the name box's focus-out
 * load nothing.
 */
#include "exchange/moduli/GesImEx.h"

#include "exchange/MappaturaScambio.h"
#include "exchange/ParametriScambio.h"
#include "exchange/ScambioTesto.h"
#include "foundations/ColonneElastiche.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "masterdata/moduli/InsCateg.h"
#include "masterdata/moduli/InsSocieta.h"
#include "shell/ServiziSottosistemi.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

namespace {

// Twips: the width of each grid's single column, and the drag label's first width after
// PixelDaTwips.
constexpr int LarghezzaGriglia = 2450;  // twips
// Colour values in the form ColoreDaWindows takes, as coloraNome passes them through it.
constexpr qint64 ColoreTitoloEsporta = 0xC00000;
constexpr qint64 ColoreTitoloImporta = 0x0000C0;
constexpr qint64 ColoreAzione = 0x000080;
constexpr qint64 ColoreAzioneVariazione = 0x008000;
constexpr qint64 ColoreNotoSfondo = 0xF0FFF0;
constexpr qint64 ColoreNuovoSfondo = 0xF0F0FF;
constexpr qint64 ColoreFinestra = 0xFFFFFF;
constexpr qint64 ColoreFile = 0xC0FFFF;
constexpr qint64 ColoreAiutoSfondo = 0xEFF1FC;
constexpr qint64 ColoreAiutoTesto = 0xC00000;
constexpr qint64 ColoreEsegui = 0xFFB0B0;

// The hints shown in lbHelp_ by aiuto: the first five when the mouse enters a control (AiutoCerca
// and AiutoFile only on import), the last three while a mapping row is dragged.
const QString AiutoLoc = QStringLiteral("doppio click del Mouse per aggiungere il campo selezionato");
const QString AiutoMoveAll = QStringLiteral("Aggiunge tutti i campi possibili");
const QString AiutoExt = QStringLiteral("'CANC' per cancellare il campo;    Tasto destro del Mouse per spostare il campo");
const QString AiutoCerca = QStringLiteral("Premere il bottone per visualizzare il file da Importare");
const QString AiutoFile = QStringLiteral("doppio click del Mouse per visualizzare il file da Importare");
const QString AiutoOrigine = QStringLiteral("La colonna selezionata è nella sua posizione originaria");
const QString AiutoSposta = QStringLiteral("Rilasciare il bottone per SPOSTARE la colonna selezionata");
const QString AiutoFuori = QStringLiteral("Non è possibile rilasciare qui la colonna selezionata");

// A sunken panel label; auto-fill lets a palette background set by ColoraSfondo be painted.
QLabel* etichettaBordata(QWidget* genitore, const QString& nome)
{
    auto* l = Etichetta(genitore, nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    return l;
}

// The rows of a list into a one-column grid under its header; an empty list leaves the
// blank row of a cleared grid.
void riempiGriglia(Griglia& g, const QStringList& righe)
{
    // Redraw stays off while the rows are rewritten. One header row plus at least one body row: 3
    // items give 4 rows, an empty list gives 2.
    g.setRedraw(false);
    g.setRows(1 + qMax<int>(1, righe.size()));
    for (int i = 0; i < righe.size(); ++i)
        g.setTextMatrix(i + 1, 0, righe[i]);
    if (righe.isEmpty())
        g.setTextMatrix(1, 0, QStringLiteral(" "));
    g.setRedraw(true);
}

} // namespace

// Read by Form_Load, which treats any value other than "E" as import.
void GesImEx::setPlExpImp(const QString& modo) { Ingressi().GesImEx.plExpImp = modo; }
QString GesImEx::plExpImp() { return Ingressi().GesImEx.plExpImp; }

GesImEx::GesImEx(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("GesImEx"),
                       .finestra = TipoFinestra::RidimensionabileSenzaMinMax,
                       .posizione = ModoPosizione::Cascata,
                       .tasti = TastiComuni::No});
    // Sizes and fonts are given in Windows units (twips, points) and converted by the helpers.
    resize(PixelDaTwips(6060), PixelDaTwips(6945));
    const QFont courier = CarattereWindows(QStringLiteral("Courier New"), 9.75);

    // The strip along the top: the edit state and the set's buttons.
    auto* pctStatus = new QWidget(this);
    pctStatus->setObjectName(QStringLiteral("pctStatus"));
    lbAzione_ = Etichetta(pctStatus, QStringLiteral("lbAzione"), QStringLiteral("AZIONE"));
    lbAzione_->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true));
    ColoraTesto(lbAzione_, ColoreAzione);
    // Command1_ is indexed 0 exit, 1 cancel, 2 delete, 3 confirm; the strip lays them out from 3
    // down to 0.
    Command1_[3] = PulsanteStandard(pctStatus, Pulsante::Conferma, QStringLiteral("Command13"));
    Command1_[2] = PulsanteStandard(pctStatus, Pulsante::Elimina, QStringLiteral("Command12"));
    Command1_[1] = PulsanteStandard(pctStatus, Pulsante::Annulla, QStringLiteral("Command11"));
    Command1_[0] = PulsanteStandard(pctStatus, Pulsante::Uscita, QStringLiteral("Command10"));
    auto* rigaStato = new QHBoxLayout(pctStatus);
    rigaStato->setContentsMargins(4, 2, 4, 2);
    rigaStato->addWidget(lbAzione_, 1);
    for (int i = 3; i >= 0; --i)
        rigaStato->addWidget(Command1_[i]);

    // The set: database, mode, name, table, file, separator, header lines.
    auto* pannello = new QWidget(this);
    auto* g = new QGridLayout(pannello);
    g->setContentsMargins(6, 4, 6, 4);
    lbDBbase_ = etichettaBordata(pannello, QStringLiteral("lbDBbase"));
    lbTitolo_ = Etichetta(pannello, QStringLiteral("lbTitolo"), QString());
    lbTitolo_->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 12, true));
    lbTitolo_->setAlignment(Qt::AlignCenter);
    cbParam_ = new QComboBox(pannello);
    cbParam_->setObjectName(QStringLiteral("cbParam"));
    cbParam_->setEditable(true);
    cbParam_->setInsertPolicy(QComboBox::NoInsert);
    cbParam_->setFont(courier);
    cbTabelle_ = new QComboBox(pannello);
    cbTabelle_->setObjectName(QStringLiteral("cbTabelle"));
    cbTabelle_->setFont(courier);
    cmdViewExt_ = PulsanteColorato(pannello, QStringLiteral("cmdViewExt"), QStringLiteral("&CERCA"));
    lbFileExt_ = etichettaBordata(pannello, QStringLiteral("lbFileExt"));
    ColoraSfondo(lbFileExt_, ColoreFile);
    cbCrtSep_ = new QComboBox(pannello);
    cbCrtSep_->setObjectName(QStringLiteral("cbCrtSep"));
    cbCrtSep_->setFont(courier);
    txtRig_ = new QLineEdit(pannello);
    txtRig_->setObjectName(QStringLiteral("txtRig"));
    // Two characters, so the header-line count typed here is at most 99.
    txtRig_->setMaxLength(2);
    txtRig_->setAlignment(Qt::AlignCenter);
    txtRig_->setFont(courier);
    txtRig_->setFixedWidth(PixelDaTwips(600));
    etichettaFile_ = Etichetta(pannello, QStringLiteral("Label15"), QStringLiteral("File esportaz."));
    g->addWidget(Etichetta(pannello, QStringLiteral("Label11"), QStringLiteral("Dati base")), 0, 0);
    g->addWidget(lbDBbase_, 0, 1, 1, 3);
    g->addWidget(lbTitolo_, 1, 0, 1, 4);
    g->addWidget(Etichetta(pannello, QStringLiteral("Label12"), QStringLiteral("Parametri")), 2, 0);
    g->addWidget(cbParam_, 2, 1, 1, 3);
    g->addWidget(Etichetta(pannello, QStringLiteral("Label10"), QStringLiteral("Tabella")), 3, 0);
    g->addWidget(cbTabelle_, 3, 1, 1, 3);
    g->addWidget(etichettaFile_, 4, 0);
    g->addWidget(cmdViewExt_, 4, 1);
    g->addWidget(lbFileExt_, 4, 2, 1, 2);
    g->addWidget(Etichetta(pannello, QStringLiteral("Label13"), QStringLiteral("Separatore")), 5, 0);
    g->addWidget(cbCrtSep_, 5, 1, 1, 2);
    auto* rigaTesta = new QHBoxLayout;
    rigaTesta->addWidget(Etichetta(pannello, QStringLiteral("Label14"), QStringLiteral("Righe intestaz.")));
    rigaTesta->addWidget(txtRig_);
    g->addLayout(rigaTesta, 5, 3);
    g->setColumnStretch(2, 1);

    Picture1_ = new QWidget(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAutoFillBackground(true);
    ColoraSfondo(Picture1_, ColoreAiutoSfondo);
    lbHelp_ = Etichetta(Picture1_, QStringLiteral("lbHelp"), QString());
    ColoraTesto(lbHelp_, ColoreAiutoTesto);
    auto* rigaAiuto = new QHBoxLayout(Picture1_);
    rigaAiuto->setContentsMargins(4, 2, 4, 2);
    rigaAiuto->addWidget(lbHelp_, 1);

    // The mapping: the possible fields, ">>", the file's columns.
    Frame1_ = new QFrame(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    FlxGrdLoc_ = new Griglia(Frame1_);
    FlxGrdLoc_->setObjectName(QStringLiteral("FlxGrdLoc"));
    FlxGrdExt_ = new Griglia(Frame1_);
    FlxGrdExt_->setObjectName(QStringLiteral("FlxGrdExt"));
    // Row 0 of each grid is its fixed header, so list item i is shown at row i + 1, and every
    // handler subtracts 1 from a grid row.
    for (Griglia* gr : {FlxGrdLoc_, FlxGrdExt_}) {
        gr->setCols(1);
        gr->setFixedCols(0);
        gr->setFixedRows(1);
        gr->setFont(courier);
        gr->setSelectionMode(Griglia::ModoSelezione::PerRiga);
        gr->setColWidth(0, LarghezzaGriglia);
    }
    cmdMoveAll_ = PulsanteColorato(Frame1_, QStringLiteral("cmdMoveAll"), QStringLiteral(">>"));
    cmdMoveAll_->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Just wide enough for its caption: the width goes to the two lists.
    cmdMoveAll_->setFixedWidth(cmdMoveAll_->fontMetrics().horizontalAdvance(cmdMoveAll_->text()) + 16);
    // Each list's column narrows to its list's view rather than run past its edge.
    for (Griglia* gr : {FlxGrdLoc_, FlxGrdExt_})
        AlRidimensionamento(gr, [gr] { AdattaColonne(*gr, {LarghezzaGriglia}, {0}); });
    auto* rigaGriglie = new QHBoxLayout(Frame1_);
    rigaGriglie->setContentsMargins(4, 4, 4, 4);
    rigaGriglie->addWidget(FlxGrdLoc_, 1);
    rigaGriglie->addWidget(cmdMoveAll_, 0, Qt::AlignVCenter);
    rigaGriglie->addWidget(FlxGrdExt_, 1);
    // lbDrag_ floats over Frame1_ outside any layout; it is shown only while a mapping row is
    // dragged, and moved by movimentoTrascinamento.
    lbDrag_ = etichettaBordata(Frame1_, QStringLiteral("lbDrag"));
    lbDrag_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lbDrag_->setAutoFillBackground(false);
    lbDrag_->hide();

    cmdEsegui_ = PulsanteColorato(this, QStringLiteral("cmdEsegui"), QStringLiteral("&ESEGUI"), ColoreEsegui);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(2);
    colonna->addWidget(pctStatus);
    colonna->addWidget(pannello);
    colonna->addWidget(Picture1_);
    colonna->addWidget(Frame1_, 1);
    colonna->addStretch(0);
    colonna->addWidget(cmdEsegui_);

    // The set name: a pick loads the set, leaving it confirms the name.
    // A confirmed name disables the box: the list's own reaction to its editing ending, which
    // comes after, then loads nothing.
    connect(cbParam_, &QComboBox::activated, this, [this] {
        if (!occupato_ && cbParam_->isEnabled() && !cbParam_->currentText().isEmpty())
            CaricaParametriArchivio();
    });
    cbParam_->installEventFilter(this);
    // Guarded inside sceltaTabella by occupato_ and by tabellaUltima_, so refills and repeats of
    // the same text load nothing.
    connect(cbTabelle_, &QComboBox::currentIndexChanged, this, [this] { sceltaTabella(); });
    txtRig_->installEventFilter(this);

    // Exit closes the dialog without touching the set being edited.
    connect(Command1_[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1_[1], &QPushButton::clicked, this, [this] { annulla(); });
    connect(Command1_[2], &QPushButton::clicked, this, [this] { elimina(); });
    connect(Command1_[3], &QPushButton::clicked, this, [this] { conferma(); });
    connect(cmdEsegui_, &QPushButton::clicked, this, [this] { esegui(); });
    // The filter sets occupato_ on a press or shortcut of these buttons. The name box's focus-out
    // then loads nothing until occupato_ is cleared.
    for (QPushButton* b : {Command1_[0], Command1_[1], Command1_[2], Command1_[3], cmdEsegui_})
        b->installEventFilter(this);

    connect(cmdViewExt_, &QPushButton::clicked, this, [this] { ScegliFileArchivio(); });
    lbFileExt_->installEventFilter(this);
    // MouseRow 0 is the header, which adds nothing.
    connect(FlxGrdLoc_, &Griglia::DblClick, this, [this] {
        const int r = FlxGrdLoc_->MouseRow();
        if (r >= 1)
            AggiungiCampo(r);
    });
    connect(cmdMoveAll_, &QPushButton::clicked, this, [this] {
        brelta::AggiungiTuttiICampi(mappatura_, possibili_);
        mostraMappatura();
    });
    // The key is zeroed through its reference once it has been handled; the current row minus the
    // header is the mapping index to remove.
    connect(FlxGrdExt_, &Griglia::KeyDown, this, [this](int& tasto, Qt::KeyboardModifiers) {
        if (tasto != Qt::Key_Delete)
            return;
        tasto = 0;
        EliminaCampo(mappatura_, FlxGrdExt_->Row() - 1);
        mostraMappatura();
    });
    // Button 2 is the right button that the hints name for moving a field; x and y are in twips,
    // as dentroMappatura shows.
    connect(FlxGrdExt_, &Griglia::MouseDown, this, [this](int pulsante, int, double x, double y) {
        if (pulsante == 2)
            inizioTrascinamento(x, y);
    });
    connect(FlxGrdExt_, &Griglia::MouseMove, this, [this](int, int, double x, double y) {
        if (trascina_)
            movimentoTrascinamento(x, y);
    });
    connect(FlxGrdExt_, &Griglia::MouseUp, this, [this](int pulsante, int, double x, double y) {
        if (trascina_ && pulsante == 2)
            fineTrascinamento(x, y);
    });

    // Hints of the control under the mouse.
    for (QWidget* w : std::initializer_list<QWidget*>{FlxGrdLoc_, cmdMoveAll_, FlxGrdExt_, cmdViewExt_, Frame1_, Picture1_,
                                                       lbHelp_})
        w->installEventFilter(this);
    // With tracking on, mouseMoveEvent arrives without a button held, so the hint clears over the
    // form's background.
    setMouseTracking(true);
}

void GesImEx::Form_Load()
{
    // Any plExpImp other than "E" gives import.
    modo_ = plExpImp() == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("I");
    suffisso_ = SuffissoProgrammaStagione();
    const bool esporta = modo_ == QLatin1String("E");
    setWindowTitle(esporta ? QStringLiteral("Esportazione dati delle Tabelle") : QStringLiteral("Importazione dati delle Tabelle"));
    lbTitolo_->setText(esporta ? QStringLiteral("ESPORTAZIONE") : QStringLiteral("IMPORTAZIONE"));
    ColoraTesto(lbTitolo_, esporta ? ColoreTitoloEsporta : ColoreTitoloImporta);
    lbDBbase_->setText(QStringLiteral(" ") + ImpostaSeparatoreFinale(Proc().CartellaDati, true) + QStringLiteral("FexBase.mdb"));
    // occupato_ keeps the table list's index change, fired while the list is refilled, from
    // loading fields.
    occupato_ = true;
    cbTabelle_->clear();
    cbTabelle_->addItems(TabelleOfferte(suffisso_));
    cbCrtSep_->clear();
    cbCrtSep_->addItems({QStringLiteral("; punto e virgola"), QStringLiteral("| pipe  "), QStringLiteral("T tabulazione")});
    occupato_ = false;
    // The set list depends on modo_, so it is filled after the mode is fixed.
    ElencaParametriArchivio();
    FlxGrdLoc_->setTextMatrix(0, 0, QStringLiteral("CAMPI POSSIBILI"));
    FlxGrdExt_->setTextMatrix(0, 0, QStringLiteral("CAMPI ESTERNI"));
    lbDrag_->hide();
    // Sized from the first body row; inizioTrascinamento sizes it again to the grid's current
    // width.
    lbDrag_->resize(PixelDaTwips(LarghezzaGriglia), PixelDaTwips(FlxGrdExt_->RowHeight(1)));
    // Leaves the panel with no set: only the name box and exit are usable.
    AzzeraPannello();
    cbParam_->setCurrentText(QString());
    cbParam_->setFocus();
}

void GesImEx::resizeEvent(QResizeEvent* e)
{
    Modulo::resizeEvent(e);
    // After the base handling, ApplicaDimensioniMinime is given the minimum size fields.
    ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
}

// The name box's colour: its edit field and its face.
void coloraNome(QComboBox* nome, qint64 colore)
{
    ColoraSfondo(nome, colore);
    QPalette p = nome->palette();
    // The Base role is what an editable combo's edit field paints with; ColoraSfondo alone covers
    // its face.
    p.setColor(QPalette::Base, ColoreDaWindows(colore));
    nome->setPalette(p);
}

void GesImEx::AzzeraPannello()
{
    // occupato_ stays set while the lists are cleared, so their handlers load nothing; it ends
    // cleared.
    occupato_ = true;
    Proc().Esito = 0;
    lbAzione_->clear();
    lbHelp_->clear();
    chiave_ = 0;
    stato_ = StatoInsieme::Nessuno;
    // Only exit stays visible; cancel returns once a set is loaded, and confirm and delete return
    // with ImpostaAzione.
    for (int i = 1; i <= 3; ++i)
        Command1_[i]->hide();
    cmdEsegui_->hide();
    // Cleared so the next table pick runs sceltaTabella even when its text equals the last one.
    tabellaUltima_.clear();
    cbTabelle_->setCurrentIndex(-1);
    cbCrtSep_->setCurrentIndex(-1);
    lbFileExt_->clear();
    txtRig_->clear();
    possibili_.clear();
    mappatura_ = MappaturaVuota();
    mostraPossibili();
    mostraMappatura();
    Frame1_->hide();
    coloraNome(cbParam_, ColoreFinestra);
    cbParam_->setEnabled(true);
    occupato_ = false;
}

void GesImEx::ElencaParametriArchivio()
{
    // The caller's occupato_ is restored rather than cleared, so this works inside both busy and
    // idle callers.
    const bool prima = occupato_;
    occupato_ = true;
    // The typed text survives the refill, and index -1 leaves no stored entry selected under it.
    const QString testo = cbParam_->currentText();
    cbParam_->clear();
    cbParam_->addItems(ElencaInsiemi(modo_));
    cbParam_->setCurrentIndex(-1);
    cbParam_->setCurrentText(testo);
    occupato_ = prima;
}

void GesImEx::CaricaParametriArchivio()
{
    const QString nome = cbParam_->currentText();
    AzzeraPannello();
    occupato_ = true;
    // A name with no stored set of this mode starts a new set with an empty mapping area. A stored
    // one fills the key, file, header lines, separator and table.
    const std::optional<InsiemeScambio> s = CercaInsieme(modo_, nome);
    int tabella = -1;
    if (!s) {
        stato_ = StatoInsieme::Nuovo;
        Frame1_->show();
    } else {
        stato_ = StatoInsieme::Noto;
        chiave_ = s->chiave;
        for (int i = 0; i < cbTabelle_->count(); ++i)
            if (cbTabelle_->itemText(i) == s->tabella) {
                tabella = i;
                break;
            }
        lbFileExt_->setText(s->file);
        txtRig_->setText(QString::number(s->righeTesta));
        for (int i = 0; i < cbCrtSep_->count(); ++i)
            if (!s->separatore.isEmpty() && cbCrtSep_->itemText(i).startsWith(s->separatore.left(1))) {
                cbCrtSep_->setCurrentIndex(i);
                break;
            }
    }
    // occupato_ is cleared and tabellaUltima_ reset before the index is set, so the index change
    // runs sceltaTabella and fills the possible fields. A table missing from the list leaves index
    // -1 and no fields.
    occupato_ = false;
    tabellaUltima_.clear();
    cbTabelle_->setCurrentIndex(tabella);
    // The mapping loads after the table, because aggiornaEsegui reads the table's text.
    if (stato_ == StatoInsieme::Noto) {
        CaricaCampiArchivio(chiave_);
        aggiornaEsegui();
    }
    Command1_[1]->show();
}

void GesImEx::CaricaCampiArchivio(qint64 chiave)
{
    const QStringList campi = CampiInsieme(chiave);
    // A set with no stored fields shows the empty mapping.
    mappatura_ = campi.isEmpty() ? MappaturaVuota() : campi;
    mostraMappatura();
    Frame1_->show();
}

// A known set shows VARIAZIONE and a new one INSERIMENTO. With no set state, neither text changes,
// but the box is still locked and the buttons shown.
void GesImEx::ImpostaAzione()
{
    if (stato_ == StatoInsieme::Noto) {
        coloraNome(cbParam_, ColoreNotoSfondo);
        lbAzione_->setText(QStringLiteral("VARIAZIONE"));
        ColoraTesto(lbAzione_, ColoreAzioneVariazione);
    } else if (stato_ == StatoInsieme::Nuovo) {
        coloraNome(cbParam_, ColoreNuovoSfondo);
        lbAzione_->setText(QStringLiteral("INSERIMENTO"));
        ColoraTesto(lbAzione_, ColoreAzione);
    }
    cbParam_->setEnabled(false);
    for (int i = 1; i <= 3; ++i)
        Command1_[i]->show();
    lbHelp_->clear();
}

void GesImEx::AggiungiCampo(int riga)
{
    // riga is a grid row: 0 is the header and rows past the list are blank, so both add nothing.
    if (riga < 1 || riga > possibili_.size())
        return;
    brelta::AggiungiCampo(mappatura_, possibili_[riga - 1]);
    mostraMappatura();
}

void GesImEx::ScegliFileArchivio()
{
    // Starts from the chosen file, or else from the program's folder.
    QString cartella = lbFileExt_->text().trimmed();
    if (cartella.isEmpty())
        cartella = CartellaDa(ImpostaSeparatoreFinale(Proc().CartellaProgramma, false)).trimmed();
    const QString filtro = QStringLiteral("File Comma Delimited (*.CSV *.csv);;File di Testo (*.TXT *.txt);;Tutti i File (*)");
    // Export asks for a file to write and import for one to open; a cancelled dialog returns ""
    // and keeps the current file.
    const QString scelto = modo_ == QLatin1String("E")
        ? dialoghi().scegliFileDaScrivere(QStringLiteral("File esterno su cui Esportare"), cartella, filtro)
        : dialoghi().scegliFileDaAprire(QStringLiteral("File esterno da cui Importare"), cartella, filtro);
    if (scelto.isEmpty())
        return;
    lbFileExt_->setText(scelto);
}

void GesImEx::sceltaTabella()
{
    // Skipped while busy, when the text is unchanged, when empty, and when TabellaOfferta gives no
    // table for it.
    if (occupato_)
        return;
    const QString testo = cbTabelle_->currentText();
    if (testo == tabellaUltima_)
        return;
    tabellaUltima_ = testo;
    if (testo.isEmpty())
        return;
    const QString tabella = TabellaOfferta(testo, suffisso_);
    if (tabella.isEmpty())
        return;
    bool primoNumerato = false;
    const QStringList nomi = CampiTabellaScambio(tabella, &primoNumerato);
    numeroCampi_ = int(nomi.size());
    // Only the possible fields change; the mapping already built is kept.
    possibili_ = CampiPossibili(nomi, primoNumerato, modo_);
    mostraPossibili();
}

void GesImEx::mostraPossibili() { riempiGriglia(*FlxGrdLoc_, possibili_); }

void GesImEx::mostraMappatura() { riempiGriglia(*FlxGrdExt_, mappatura_); }

void GesImEx::aggiornaEsegui()
{
    // ESEGUI shows only with a table, a non-blank file and a mapping that MappaturaCompleta
    // accepts.
    cmdEsegui_->setVisible(!cbTabelle_->currentText().isEmpty() && !lbFileExt_->text().trimmed().isEmpty()
                           && MappaturaCompleta(mappatura_));
}

void GesImEx::dopoScrittura()
{
    // The list is refreshed before the panel is cleared, so a stored or deleted name shows up at
    // once.
    ElencaParametriArchivio();
    AzzeraPannello();
    cbParam_->setCurrentIndex(-1);
    cbParam_->setCurrentText(QString());
    cbParam_->setFocus();
}

void GesImEx::conferma()
{
    InsiemeScambio s;
    // Key 0 when the set is not a known one.
    s.chiave = stato_ == StatoInsieme::Noto ? chiave_ : 0;
    s.tipo = modo_;
    s.codice = cbParam_->currentText();
    s.tabella = cbTabelle_->currentText();
    s.file = lbFileExt_->text();
    // The separator code is the entry's first character, or "" when none is chosen.
    s.separatore = cbCrtSep_->currentIndex() >= 0 ? cbCrtSep_->currentText().left(1) : QString();
    s.righeTesta = int(NumeroCome<qint32>(ValoreCampo(txtRig_->text())));
    s.campi = mappatura_;
    if (MemorizzaInsieme(s) == 0) {
        // The button press set occupato_; with the panel kept, it is cleared so the name box works
        // again.
        occupato_ = false;
        return;   // the failure was shown; the screen keeps what is on it
    }
    dopoScrittura();
}

void GesImEx::elimina()
{
    // Key 0 when the set is not a known one.
    if (!EliminaInsieme(stato_ == StatoInsieme::Noto ? chiave_ : 0)) {
        occupato_ = false;
        return;
    }
    dopoScrittura();
}

void GesImEx::annulla()
{
    AzzeraPannello();
    cbParam_->setCurrentIndex(-1);
    cbParam_->setCurrentText(QString());
    cbParam_->setFocus();
}

void GesImEx::esegui()
{
    // The run takes the file trimmed, unlike conferma, which stores it as shown. Whatever the
    // outcome, the panel is then cleared.
    occupato_ = true;
    ImpostazioniScambio s;
    s.modo = modo_;
    s.tabella = cbTabelle_->currentText();
    s.file = lbFileExt_->text().trimmed();
    s.separatore = cbCrtSep_->currentIndex() >= 0 ? cbCrtSep_->currentText().left(1) : QString();
    s.righeTesta = int(NumeroCome<qint32>(ValoreCampo(txtRig_->text())));
    s.mappatura = mappatura_;
    EseguiScambio(s);
    AzzeraPannello();
    cbParam_->setCurrentIndex(-1);
    cbParam_->setCurrentText(QString());
    cbParam_->setFocus();
}

// ---- The right-button drag of a mapping row ----

void GesImEx::inizioTrascinamento(double x, double y)
{
    // RigaA gives the row under y; the header and the blank rows below the list start no drag.
    const int riga = FlxGrdExt_->RigaA(y);
    if (riga < 1 || riga > mappatura_.size())
        return;
    FlxGrdExt_->setRow(riga);
    trascina_ = true;
    rigaTrascinata_ = riga;
    // The row leaves the mapping at once and waits in testoTrascinato_; a drop outside the view
    // leaves it out.
    testoTrascinato_ = TogliCampo(mappatura_, riga - 1);
    mostraMappatura();
    lbDrag_->setText(testoTrascinato_);
    lbDrag_->resize(FlxGrdExt_->width(), PixelDaTwips(FlxGrdExt_->RowHeight(1)));
    // Placed before it is shown, so it does not flash at its old spot.
    movimentoTrascinamento(x, y);
    lbDrag_->show();
    lbDrag_->raise();
}

bool GesImEx::dentroMappatura(double x, double y) const
{
    const QWidget* vista = FlxGrdExt_->viewport();
    // x and y are twips from the view's corner, compared in pixels with the view's size.
    return x >= 0 && y >= 0 && PixelDaTwips(x) < vista->width() && PixelDaTwips(y) < vista->height();
}

int GesImEx::rigaDiRilascio(double y) const
{
    const int riga = FlxGrdExt_->RigaA(y);
    // A negative RigaA (below the last row) means after the last field; the header row counts as
    // row 1. Example: with 3 fields left, a drop below them gives 4, index 3, the end.
    return riga < 0 ? int(mappatura_.size()) + 1 : qMax(1, riga);
}

void GesImEx::movimentoTrascinamento(double x, double y)
{
    // The label keeps the grid's left edge, and its top follows the pointer, in Frame1_'s
    // coordinates.
    const QPoint inGriglia = FlxGrdExt_->viewport()->mapTo(Frame1_, QPoint(PixelDaTwips(x), PixelDaTwips(y)));
    lbDrag_->move(FlxGrdExt_->mapTo(Frame1_, QPoint(0, 0)).x(), inGriglia.y());
    if (!dentroMappatura(x, y)) {
        lbDrag_->setCursor(Qt::ForbiddenCursor);
        FlxGrdExt_->viewport()->setCursor(Qt::ForbiddenCursor);
        aiuto(AiutoFuori);
    } else if (rigaDiRilascio(y) == rigaTrascinata_) {
        FlxGrdExt_->viewport()->setCursor(Qt::ForbiddenCursor);
        aiuto(AiutoOrigine);
    } else {
        FlxGrdExt_->viewport()->setCursor(Qt::SizeAllCursor);
        aiuto(AiutoSposta);
    }
}

void GesImEx::fineTrascinamento(double x, double y)
{
    // Drag state ends before the drop, whatever the position.
    trascina_ = false;
    lbDrag_->hide();
    FlxGrdExt_->viewport()->unsetCursor();
    // The drop row minus the header is the mapping index the field is inserted at.
    if (dentroMappatura(x, y))
        InserisciCampo(mappatura_, rigaDiRilascio(y) - 1, testoTrascinato_);
    testoTrascinato_.clear();
    mostraMappatura();
}

void GesImEx::aiuto(const QString& testo) { lbHelp_->setText(testo); }

void GesImEx::mouseMoveEvent(QMouseEvent* e)
{
    aiuto(QString());   // the screen's background
    Modulo::mouseMoveEvent(e);
}

bool GesImEx::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (oggetto == cbParam_) {
        // Focus coming back clears any busy flag left by a button press.
        if (tipo == QEvent::FocusIn) {
            occupato_ = false;
        } else if (tipo == QEvent::FocusOut) {
            if (!occupato_ && !cbParam_->currentText().isEmpty() && cbParam_->isEnabled()) {
                // Leaving the name loads the set and locks the name box, which keeps a second
                // focus-out from loading again.
                CaricaParametriArchivio();
                ImpostaAzione();
            }
        } else if (tipo == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            // Return and Enter are consumed here and handed to InviaTab.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                InviaTab();
                return true;
            }
        }
        return Modulo::eventFilter(oggetto, evento);
    }
    if (oggetto == txtRig_ && tipo == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            InviaTab();
            return true;
        }
    }
    if ((tipo == QEvent::MouseButtonPress || tipo == QEvent::Shortcut)
        && (oggetto == Command1_[0] || oggetto == Command1_[1] || oggetto == Command1_[2] || oggetto == Command1_[3]
            || oggetto == cmdEsegui_))
        occupato_ = true;
    // A double click opens the file through EseguiShell; the event is consumed even when there is
    // no file.
    if (oggetto == lbFileExt_ && tipo == QEvent::MouseButtonDblClick) {
        const QString file = lbFileExt_->text().trimmed();
        if (!file.isEmpty())
            EseguiShell(file);
        return true;
    }
    if (tipo == QEvent::Enter) {
        // The file hints are shown on import only.
        const bool importa = modo_ != QLatin1String("E");
        if (oggetto == FlxGrdLoc_)
            aiuto(AiutoLoc);
        else if (oggetto == cmdMoveAll_)
            aiuto(AiutoMoveAll);
        else if (oggetto == FlxGrdExt_)
            aiuto(AiutoExt);
        else if (oggetto == cmdViewExt_ && importa)
            aiuto(AiutoCerca);
        else if (oggetto == lbFileExt_ && importa)
            aiuto(AiutoFile);
        else if (oggetto == Frame1_)
            aiuto(QString());
    }
    // A click on the hint strip clears it.
    if ((oggetto == Picture1_ || oggetto == lbHelp_) && tipo == QEvent::MouseButtonPress)
        aiuto(QString());
    return Modulo::eventFilter(oggetto, evento);
}

void InstallaInserimentiRapidiForm()
{
    InserimentiRapidiScambio i;
    // Runs the club dialog modally with the name preset; the code it leaves in PgCodSoc is
    // returned, 0 when none was stored.
    i.societa = [](const QString& nome) {
        InsSocieta::setPlDescriz(nome);
        InsSocieta f(QApplication::activeWindow());
        f.exec();
        return InsSocieta::PgCodSoc();
    };
    i.categoria = [](const QString& codice) {
        // Esito is reset first, so a category counts as stored when Esito is still 0 after the
        // dialog.
        Proc().Esito = 0;
        InsCateg::setPlCodice(codice);
        InsCateg f(QApplication::activeWindow());
        f.exec();
        return Proc().Esito == 0;
    };
    installaInserimentiRapidi(std::move(i));
}

} // namespace brelta
