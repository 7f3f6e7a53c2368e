/*
 * Builds the import screen for registration workbooks. It lists the clubs of the active
 * competition with their received state, lets the user mark a workbook as received, find or open
 * the file, and import the marked ones using a layout (sheet, start row, column positions) edited
 * in a floating panel. Received state, files and the import itself go through ricezione_, and
 * layouts go through parametri_. righe_ holds the rows last loaded: sorting reorders it in memory
 * without a reload, and Importa hands it to ricezione_. bloccaEventi_ mutes the combo and view
 * handlers while the screen changes those widgets itself.
 */
#include "exchange/moduli/ModulIscrImp.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "competitions/moduli/RiempiGriglia.h"
#include "exchange/moduli/PartiModuli.h"
#include "exchange/moduli/SelSheet.h"
#include "foundations/Archivi.h"
#include "foundations/Clessidra.h"
#include "foundations/ColonneElastiche.h"
#include "foundations/Colori.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Impostazioni.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "masterdata/moduli/GtbSocieta.h"
#include "shell/ServiziSottosistemi.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brelta {

namespace {

// While no function is installed, folder listings come from FileDellaCartella.
VistaCartella g_vista;

// Checks g_vista at each call, so a view installed after the screen is built still takes effect.
QStringList cartellaCorrente(const QString& cartella)
{
    return g_vista ? g_vista(cartella) : FileDellaCartella(cartella);
}

constexpr qint64 ColorePannello = 0x400000;
constexpr qint64 ColoreTitoloPannello = 0x00FFFF;

// The captions of the panel's boxes, box 0 to 9.
const char* const didascalieCaselle[] = {"Riga iniziale", "Per gli errori", "Squadra", "Tessera", "Società",
                                         "Nominativo", "Categoria", "Data di Nascita", "Livello per Start", "Foglio"};

// Treats both the main Return key and the keypad Enter key as Enter.
bool eInvio(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

void ModulIscrImp::impostaVistaCartella(VistaCartella vista) { g_vista = std::move(vista); }

// ricezione_ receives cartellaCorrente rather than a fixed listing, which is why
// impostaVistaCartella can redirect every folder read.
ModulIscrImp::ModulIscrImp(QWidget* parent) : Modulo(parent), ricezione_(cartellaCorrente)
{
    VestiModulo(this, {.nome = QStringLiteral("ModulIscrImp"),
                       .titolo = QStringLiteral("IMPORTAZIONE MODULI ISCRIZIONI"),
                       .finestra = TipoFinestra::RidimensionabileSenzaMinMax,
                       .salvaPosizione = true,
                       .tastiPropri = [this](QKeyEvent* k) {
                           // With the layout panel open, F2 only closes the panel.
                           if (k->type() == QEvent::KeyPress && k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier
                               && pctParam_->isVisible()) {
                               // Returning true consumes F2, so the key does nothing else while
                               // the panel is open.
                               nascondiPannello();
                               return true;
                           }
                           return false;
                       }});

    // The view captions follow VistaRicevuti by index, because filtro maps the checked option i to
    // VistaRicevuti(i).
    parti_ = CostruisciPartiModuli(this, QStringLiteral("&IMPORTA"), 0xC8D8C8,
                                   {"Ricevuti", "Non Ricevuti", "Da Iscrivere", "Tutti"}, this, true);
    auto* base = parti_.base;
    auto* g = parti_.griglia;

    cmdViewExt_ = PulsanteColorato(base, QStringLiteral("cmdViewExt"), QStringLiteral("&CERCA"));
    cmdViewExt_->setToolTip(QStringLiteral("Cerca il file da Importare"));
    cmdViewExt_->installEventFilter(this);
    lbFileExt_ = Etichetta(base, QStringLiteral("lbFileExt"), QString());
    lbFileExt_->setFrameShape(QFrame::Box);
    lbFileExt_->setAutoFillBackground(true);
    lbFileExt_->setToolTip(QStringLiteral("Doppio click del Mouse per visualizzare il file"));
    // The file label starts in the "found" colour. sceltaSocieta switches it to the missing colour
    // only for a chosen club that has no file.
    ColoraSfondo(lbFileExt_, ColoreFileTrovato);
    lbFileExt_->installEventFilter(this);
    g->addWidget(cmdViewExt_, 1, 0);
    g->addWidget(lbFileExt_, 1, 1, 1, 11);

    parti_.cbSocieta->setFixedWidth(PixelDaTwips(5000));
    g->addWidget(Etichetta(base, QStringLiteral("Label1"), QStringLiteral("Società")), 2, 0);
    g->addWidget(parti_.cbSocieta, 2, 1, 1, 6, Qt::AlignLeft);
    g->addWidget(parti_.visualizza, 3, 0, 1, 7);
    cmdPctPar_ = PulsanteColorato(base, QStringLiteral("cmdPctPar"), QStringLiteral("&PARAMETRI"));
    lbParam_ = EtichettaGara(base, "lbParam");
    lbFiles_ = EtichettaTotale(base);
    lbFiles_->setObjectName(QStringLiteral("lbFiles"));
    g->addWidget(cmdPctPar_, 3, 7, 1, 1);
    g->addWidget(lbParam_, 3, 8, 1, 3);
    g->addWidget(lbFiles_, 3, 11, 1, 1);

    griglia_ = new Griglia(this);
    griglia_->setObjectName(QStringLiteral("FlxGrid1"));
    griglia_->setSelectionMode(Griglia::ModoSelezione::PerRiga);
    griglia_->installEventFilter(this);
    // Every resize of the grid re-fits its columns through adattaColonne.
    AlRidimensionamento(griglia_, [this] { adattaColonne(); });
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(parti_.stato);
    colonna->addWidget(base);
    colonna->addWidget(griglia_, 1);

    costruisciPannello();

    connect(parti_.comandi[0], &QPushButton::clicked, this, &QDialog::reject);
    // The reset command rescans the received folder before the list is reloaded, so files added
    // since the last scan are shown.
    connect(parti_.comandi[1], &QPushButton::clicked, this, [this] {
        bloccaEventi_ = true;
        ControllaFileRicevuti();
        AzzeraSelezione();
        bloccaEventi_ = false;
    });
    connect(parti_.comandi[3], &QPushButton::clicked, this, &ModulIscrImp::Importa);
    connect(parti_.cmdGara, &QPushButton::clicked, this, &ModulIscrImp::ScegliGara);
    connect(cmdViewExt_, &QPushButton::clicked, this, [this] {
        nascondiPannello();
        ScegliFileModulo();
    });
    connect(cmdPctPar_, &QPushButton::clicked, this, &ModulIscrImp::mostraPannello);
    connect(parti_.cbSocieta, &QComboBox::activated, this, [this] {
        if (!bloccaEventi_)
            sceltaSocieta();
    });
    connect(parti_.viste, &QButtonGroup::idClicked, this, [this] {
        if (bloccaEventi_)
            return;
        bloccaEventi_ = true;
        parti_.cbSocieta->setCurrentIndex(0);
        CaricaElencoModuli();
    });
    // A press on the grid closes the panel and clears bloccaEventi_ before ordina checks for a
    // header click.
    connect(griglia_, &Griglia::MouseDown, this, [this](int p, int, double x, double) {
        nascondiPannello();
        bloccaEventi_ = false;
        ordina(p, x);
    });
    // A single click on the receive column toggles that row's received mark.
    connect(griglia_, &Griglia::Click, this, [this] {
        if (griglia_->MouseCol() == RicColRicevi)
            CambiaRicevi(griglia_->MouseRow());
    });
    connect(griglia_, &Griglia::DblClick, this, &ModulIscrImp::doppioClic);
    connect(griglia_, &Griglia::KeyDown, this, [this](int& tasto, Qt::KeyboardModifiers) {
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            tasto = 0;
            CambiaRicevi(griglia_->Row());
        }
    });
}

// The panel is a child of the screen but sits in no layout, so it floats over the list. Its
// position is set only by collocaPannello, and the panel title lets the user drag it.
void ModulIscrImp::costruisciPannello()
{
    pctParam_ = new QFrame(this);
    pctParam_->setObjectName(QStringLiteral("pctParam"));
    pctParam_->setFrameShape(QFrame::Panel);
    pctParam_->setFrameShadow(QFrame::Raised);
    pctParam_->setAutoFillBackground(true);
    ColoraSfondo(pctParam_, ColorePannello);

    titoloPannello_ = Etichetta(pctParam_, QStringLiteral("Label3"), QStringLiteral("IMPORTAZIONE DA EXCEL"));
    titoloPannello_->setAlignment(Qt::AlignCenter);
    titoloPannello_->setCursor(Qt::SizeAllCursor);
    QFont grassetto = titoloPannello_->font();
    grassetto.setBold(true);
    titoloPannello_->setFont(grassetto);
    ColoraTesto(titoloPannello_, ColoreTitoloPannello);
    titoloPannello_->installEventFilter(this);

    cbParam_ = new QComboBox(pctParam_);
    cbParam_->setObjectName(QStringLiteral("cbParam"));
    cbParam_->setEditable(true);
    // Typing a new name never adds an item. confermaParametro reads the typed text and stores it
    // as a layout.
    cbParam_->setInsertPolicy(QComboBox::NoInsert);
    cbParam_->installEventFilter(this);
    cbParam_->lineEdit()->installEventFilter(this);
    InstallaFiltroTasti(cbParam_->lineEdit(), FiltroTasti::Maiuscole);
    // Leaving the box is not a choice: the box must not pick the item its text names then.
    QObject::disconnect(cbParam_->lineEdit(), &QLineEdit::editingFinished, cbParam_, nullptr);

    // Box 9 holds the sheet name (up to 20 characters). Boxes 0 to 8 hold two-character numbers,
    // and boxes 1 to 8, the columns, are centred.
    for (int i = 0; i < 10; ++i) {
        auto* t = new QLineEdit(pctParam_);
        t->setObjectName(QStringLiteral("Txt%1").arg(i));
        t->setMaxLength(i == 9 ? 20 : 2);
        if (i >= 1 && i <= 8)
            t->setAlignment(Qt::AlignCenter);
        t->installEventFilter(this);
        AttivaSelezioneTesto(t);
        txt_[size_t(i)] = t;
    }

    cmdParam_[0] = PulsanteStandard(pctParam_, Pulsante::Conferma, QStringLiteral("cmdParam0"));
    cmdParam_[1] = PulsanteStandard(pctParam_, Pulsante::Abbandona, QStringLiteral("cmdParam1"));
    cmdParam_[2] = PulsanteStandard(pctParam_, Pulsante::Elimina, QStringLiteral("cmdParam2"));
    for (QPushButton* b : cmdParam_)
        b->installEventFilter(this);

    auto* testa = new QGridLayout;
    testa->addWidget(Etichetta(pctParam_, QStringLiteral("Label4"), QStringLiteral(" Tipo")), 0, 0);
    testa->addWidget(cbParam_, 0, 1);
    testa->addWidget(Etichetta(pctParam_, QStringLiteral("Label5"), QString::fromUtf8(didascalieCaselle[9])), 1, 0);
    testa->addWidget(txt_[9], 1, 1);
    testa->addWidget(Etichetta(pctParam_, QStringLiteral("Label6"), QString::fromUtf8(didascalieCaselle[0])), 2, 0);
    testa->addWidget(txt_[0], 2, 1, Qt::AlignLeft);
    txt_[0]->setFixedWidth(PixelDaTwips(500));

    auto* colonne = new QGroupBox(QStringLiteral("Colonne"), pctParam_);
    colonne->setObjectName(QStringLiteral("Frame2"));
    auto* gc = new QGridLayout(colonne);
    // Places boxes 1 to 8 in two pairs per row: the caption goes at row (i-1)/2, column
    // ((i-1)%2)*2, and the box sits beside it. For example, i=5 goes to row 2, columns 0 and 1,
    // and i=6 goes to row 2, columns 2 and 3. setParent moves each box from the panel into the
    // group.
    for (int i = 1; i <= 8; ++i) {
        gc->addWidget(Etichetta(colonne, QStringLiteral("lbCol%1").arg(i), QString::fromUtf8(didascalieCaselle[i])),
                      (i - 1) / 2, ((i - 1) % 2) * 2);
        txt_[size_t(i)]->setParent(colonne);
        txt_[size_t(i)]->setFixedWidth(PixelDaTwips(500));
        gc->addWidget(txt_[size_t(i)], (i - 1) / 2, ((i - 1) % 2) * 2 + 1);
    }

    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : cmdParam_)
        pulsanti->addWidget(b);

    auto* v = new QVBoxLayout(pctParam_);
    v->setContentsMargins(6, 4, 6, 6);
    v->addWidget(titoloPannello_);
    v->addLayout(testa);
    v->addWidget(colonne);
    v->addLayout(pulsanti);
    // White captions on the dark panel; the boxes and buttons keep their own colours.
    for (QLabel* l : pctParam_->findChildren<QLabel*>())
        if (l != titoloPannello_)
            ColoraTesto(l, 0xFFFFFF);
    ColoraTesto(colonne, 0xFFFFFF);
    for (QLineEdit* t : txt_)
        ColoraTesto(t, 0x000000);
    // The panel is sized while its layout is complete, before it is hidden until first use.
    pctParam_->adjustSize();
    pctParam_->hide();

    // Choosing a layout stores its trimmed name as the current one and fills the boxes with its
    // values.
    connect(cbParam_, &QComboBox::activated, this, [this] {
        if (bloccaEventi_)
            return;
        nomeParametro_ = cbParam_->currentText().trimmed();
        ParametriModulo::ImpostaNomeCorrente(nomeParametro_);
        CaricaParametriModulo();
    });
    connect(cmdParam_[0], &QPushButton::clicked, this, &ModulIscrImp::confermaParametro);
    // Abandoning relists the layouts, which puts the edit text back to nomeParametro_, and then
    // closes the panel.
    connect(cmdParam_[1], &QPushButton::clicked, this, [this] {
        bloccaEventi_ = true;
        ElencaParametriModulo();
        nascondiPannello();
    });
    connect(cmdParam_[2], &QPushButton::clicked, this, &ModulIscrImp::eliminaParametro);
}

void ModulIscrImp::Form_Load()
{
    bloccaEventi_ = false;
    colonnaOrdine_ = RicColSocieta;
    decrescente_ = false;
    codiceSocieta_ = 0;
    righe_.clear();

    // Without a database the screen closes at once: no layout is read.
    if (!Proc().DatabaseAperto)
        return;
    // The current layout: the one named in the settings, unless a stored layout carries the
    // programme's code in its name.
    ElencaParametriModulo();
    // The name from the settings is loaded first. A programme-specific layout found later in this
    // method replaces it.
    nomeParametro_ = ParametriModulo::NomeCorrente();
    lbParam_->setText(nomeParametro_);
    CaricaParametriModulo();
    nascondiPannello();

    // The table and the received folder are those of the programme and season of the active
    // competition: its programme is loaded first.
    MostraTestataGara();
    if (!ricezione_.apri())
        return;
    // Collects the item names from index 1, skipping the blank first item that
    // ElencaParametriModulo adds.
    const QStringList nomi = [this] {
        QStringList n;
        for (int i = 1; i < cbParam_->count(); ++i)
            n << cbParam_->itemText(i);
        return n;
    }();

    ImpostaColonne(*griglia_, {{"COD.", 590, -1},
                               {"SOCIETA'", 4000, -1},
                               {"", 0, 4},
                               {"INVIATO", 1800, 4},
                               {"", 0, 4},
                               {"X", 280, 4},
                               {"RICEVUTO", 1800, 4},
                               {"NEW", 480, 4},
                               {"OLD", 480, 4},
                               {"ERR", 480, 4},
                               {"F", 280, 4},
                               {"E", 280, 4},
                               {"SIGLA", 2800, -1}});
    // Keeps the designed widths as the base that larghezzeElenco and adattaColonne work from.
    larghezzeColonne_.clear();
    for (int c = 0; c < griglia_->Cols(); ++c)
        larghezzeColonne_ << griglia_->ColWidth(c);
    griglia_->setFixedCols(1);
    // Wide enough for the whole list where the screen allows; where it does not, the club
    // name and its initials narrow so that the dates and counts stay in view.
    AllargaAlleLarghezze(*this, *griglia_, LarghezzeAdattate(*griglia_, larghezzeElenco(), {}));
    adattaColonne();
    // A stored layout tied to the programme's code, when found, replaces the one from the
    // settings.
    const QString delProgramma = ParametriModulo::ParametroDelProgramma(nomi, Proc().ParametriProgramma.ProCodice);
    if (!delProgramma.isEmpty()) {
        nomeParametro_ = delProgramma;
        lbParam_->setText(nomeParametro_);
        CaricaParametriModulo();
    }
    CaricaComboTabella(parti_.cbSocieta, parti_.cbSocCod, QStringLiteral("Societa"), true);

    // The card prefix: written to the settings when blank, for the cards the import gives.
    if (LeggiValore(Impostazioni::AtletiPrefissoTessera).trimmed().isEmpty())
        ScriviImpostazione(Impostazioni::AtletiPrefissoTessera, QString::fromLatin1(Impostazioni::AtletiPrefissoTessera.predefinito));

    // The received folder is scanned before the first list, so the received state reflects the
    // files present at load time.
    ControllaFileRicevuti();
    AzzeraSelezione();
}

void ModulIscrImp::Form_Unload()
{
    RecordsetAdo().Close();
}

void ModulIscrImp::showEvent(QShowEvent* e)
{
    Modulo::showEvent(e);
    // Without its table the screen closes as soon as it is shown (the error was shown).
    if (!ricezione_.aperta()) {
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    CreaCartella(Proc().CartellaIscrizioni);
    // The panel is placed only on the first show. After that, mostraPannello and resizeEvent place
    // it.
    if (!pannelloCollocato_) {
        collocaPannello();
        pannelloCollocato_ = true;
    }
}

void ModulIscrImp::MostraTestataGara()
{
    MostraTestataModuli(this);
}

void ModulIscrImp::ControllaFileRicevuti()
{
    ricezione_.ControllaFileRicevuti();
}

FiltroRicezione ModulIscrImp::filtro() const
{
    FiltroRicezione f;
    // Index 0 or -1 (blank or no club) yields code 0, and a code of 0 or less leaves the list
    // unfiltered by club.
    const qint32 codice = parti_.cbSocieta->currentIndex() > 0
                              ? NumeroCome<qint32>(CodiceSelezionato(parti_.cbSocieta, parti_.cbSocCod, true))
                              : 0;
    if (codice > 0)
        f.societa = codice;
    for (int i = 0; i < 4; ++i)
        if (parti_.opzioni[size_t(i)]->isChecked())
            f.vista = VistaRicevuti(i);
    f.colonnaOrdine = colonnaOrdine_;
    f.decrescente = decrescente_;
    return f;
}

void ModulIscrImp::CaricaElencoModuli()
{
    Clessidra clessidra;
    righe_ = ricezione_.CaricaElencoModuli(filtro());
    riempiGriglia();
    bloccaEventi_ = false;
}

// Counts the rows that have a file found. With an empty list, lbFiles_ keeps its previous text.
// lbTot reads shown/total, for example "5/30".
void ModulIscrImp::riempiGriglia()
{
    QStringList testo;
    int trovati = 0;
    for (const RigaRicezione& r : std::as_const(righe_)) {
        testo << r.celle().join(u'\t');
        if (!r.file.isEmpty())
            ++trovati;
    }
    const int n = int(righe_.size());
    RiempiGriglia(*griglia_, testo.join(u'\r'), n);
    QList<QList<ColoreCelle>> colori;
    for (const RigaRicezione& r : std::as_const(righe_))
        colori << r.colori();
    ColoraElenco(*griglia_, colori);
    if (n > 0)
        lbFiles_->setText(QString::number(trovati));
    parti_.lbTot->setText(QString::number(n) + u'/' + QString::number(ricezione_.righeTotali()));
}

void ModulIscrImp::AzzeraSelezione()
{
    // Clears the file label, then empties the club box so the reload lists every club.
    lbFileExt_->clear();
    bloccaEventi_ = true;
    parti_.cbSocieta->setCurrentIndex(-1);
    CaricaElencoModuli();
}

// With a chosen club and no file, the label turns the missing colour. With no club (code 0), it
// keeps the found colour even when empty.
void ModulIscrImp::sceltaSocieta()
{
    codiceSocieta_ = parti_.cbSocieta->currentIndex() > 0
                         ? NumeroCome<qint32>(CodiceSelezionato(parti_.cbSocieta, parti_.cbSocCod, true))
                         : 0;
    const QString file = ricezione_.CercaFileModulo(codiceSocieta_);
    lbFileExt_->setText(file);
    ColoraSfondo(lbFileExt_, codiceSocieta_ > 0 && file.isEmpty() ? ColoreFileMancante : ColoreFileTrovato);
    CaricaElencoModuli();
}

// Any header column may sort. The rows are reordered in memory and repainted without asking
// ricezione_ again, and row 1 is then made current.
void ModulIscrImp::ordina(int pulsante, double x)
{
    if (!ClicSuIntestazione(*griglia_, x) || righe_.isEmpty())
        return;
    // Only the left (ascending) and the right (descending) button order the list.
    if (pulsante != 1 && pulsante != 2)
        return;
    colonnaOrdine_ = Proc().ColonnaMouse;
    decrescente_ = pulsante == 2;
    OrdinaRighe(righe_, colonnaOrdine_, decrescente_);
    riempiGriglia();
    griglia_->setRow(1);
}

// The dialog starts at the file already shown in the label, or at the registration folder when the
// label is empty. A cancelled dialog leaves the label unchanged.
QString ModulIscrImp::ScegliFileModulo()
{
    const QString etichetta = lbFileExt_->text().trimmed();
    const QString inizio = etichetta.isEmpty() ? ImpostaSeparatoreFinale(Proc().CartellaIscrizioni, true) : etichetta;
    // Both letter cases: the clubs' workbooks come from systems that do not tell them apart.
    const QString scelto = dialoghi().scegliFileDaAprire(
        QStringLiteral("File con le ISCRIZIONI da Importare"), inizio,
        QStringLiteral("File Excel (*.xls *.XLS *.xlsx *.XLSX *.Xls *.Xlsx);;Tutti i File (*)"));
    if (!scelto.isEmpty())
        lbFileExt_->setText(scelto);
    return scelto;
}

// Marking sends "X" and unmarking sends an empty value. Marking a club with no file asks whether
// to look for one, copies the chosen file in through CopiaModuloScelto, and returns without
// marking if the answer is no, the choice is cancelled or missing, or the copy fails. Afterwards
// the same row index is reselected, clamped to the last row.
void ModulIscrImp::CambiaRicevi(int riga)
{
    if (riga < griglia_->FixedRows() || riga >= griglia_->Rows() || righe_.isEmpty())
        return;
    Clessidra clessidra;
    const qint32 societa = NumeroCome<qint32>(ValoreCampo(griglia_->TextMatrix(riga, RicColCodice)));
    codiceSocieta_ = societa;
    QString valore;
    if (griglia_->TextMatrix(riga, RicColRicevi) != QStringLiteral("X")) {
        valore = QStringLiteral("X");
        if (ricezione_.CercaFileModulo(societa).isEmpty()) {
            if (MsgBox(QStringLiteral("Il file da importare non esiste nella cartella\n") + Proc().CartellaIscrizioni
                           + QStringLiteral("\nLO VUOI CERCARE"),
                       Pulsanti::SiNo, Icona::Domanda, QStringLiteral("FILE INESISTENTE"), 1)
                != Risposta::Si)
                return;
            // A cancelled dialog or a path that is not there changes nothing.
            const QString scelto = ScegliFileModulo();
            if (scelto.isEmpty() || !EsisteFile(scelto, AttributoNormale, false))
                return;
            const QString copia = ricezione_.CopiaModuloScelto(societa, scelto);
            if (copia.isEmpty())
                return;
            lbFileExt_->setText(copia);
        }
    }
    ricezione_.AggiornaRicevi(societa, valore);
    CaricaElencoModuli();
    if (!righe_.isEmpty()) {
        const int r = qMin(riga, griglia_->Rows() - 1);
        griglia_->selezionaIntervallo(r, 0, r, RicColInviato);
    }
}

// The code column opens the clubs form for that club. The columns from RicColRicevuto to
// RicColFile open the workbook. Any other column toggles the received mark.
void ModulIscrImp::doppioClic()
{
    const int riga = griglia_->MouseRow();
    if (riga < griglia_->FixedRows() || riga >= griglia_->Rows() || righe_.isEmpty())
        return;
    const int col = griglia_->MouseCol();
    if (col == RicColCodice) {
        GtbSocieta::setPlSoce(griglia_->TextMatrix(riga, RicColSocieta));
        MostraForm(QString::fromLatin1(NomiForm::GtbSocieta), this);
        return;
    }
    if (col >= RicColRicevuto && col <= RicColFile) {
        apriModulo(riga);
        return;
    }
    CambiaRicevi(riga);
}

// A file found by hand is opened where it is, without being copied into the folder. The club code
// is remembered in codiceSocieta_.
void ModulIscrImp::apriModulo(int riga)
{
    codiceSocieta_ = NumeroCome<qint32>(ValoreCampo(griglia_->TextMatrix(riga, RicColCodice)));
    QString percorso = ricezione_.CercaFileModulo(codiceSocieta_);
    if (percorso.isEmpty()) {
        if (MsgBox(QStringLiteral("File XLS da visualizzare non trovato\nLO VUOI CERCARE"), Pulsanti::SiNo,
                   Icona::Domanda, QStringLiteral("FILE INESISTENTE"), 1)
            != Risposta::Si)
            return;
        percorso = ScegliFileModulo();
        if (percorso.isEmpty() || !EsisteFile(percorso, AttributoNormale, false))
            return;
    }
    EseguiShell(percorso);
}

// Marks "E" and the error colour on every displayed row with that club code. The mark lasts only
// until the next reload repaints the grid.
void ModulIscrImp::segnaErrore(qint32 societa)
{
    for (int r = griglia_->FixedRows(); r < griglia_->Rows() && !righe_.isEmpty(); ++r)
        if (NumeroCome<qint32>(ValoreCampo(griglia_->TextMatrix(r, RicColCodice))) == societa) {
            griglia_->setTextMatrix(r, RicColErrori, QStringLiteral("E"));
            griglia_->setCellBackColor(r, RicColErrori, ColoreDaValore(ColoreRicErrori));
        }
}

void ModulIscrImp::Importa()
{
    bloccaEventi_ = true;
    RichiestaImportazione richiesta;
    // The import works on a copy of the rows in their current order and with the layout now
    // loaded. It asks back through selSheet for the sheet to read and through segnaErrore to flag
    // a club.
    richiesta.righe = righe_;
    richiesta.parametro = parametro_;
    richiesta.societaScelta = parti_.cbSocieta->currentText();
    richiesta.selSheet = [this](const QString& societa, const QString& file) {
        return SelSheet::Scegli(societa, file, this);
    };
    richiesta.segnaErrore = [this](qint32 societa) { segnaErrore(societa); };
    EsitoRicezione esito;
    {
        Clessidra clessidra;
        esito = ricezione_.Importa(richiesta);
    }
    // The layout returned by the import replaces parametro_. The errors are shown one message
    // each, after the list has been rescanned and reloaded.
    parametro_ = esito.parametro;
    ControllaFileRicevuti();
    AzzeraSelezione();
    for (const QString& e : std::as_const(esito.errori))
        MsgBox(QStringLiteral("ERRORE\n") + e);
    bloccaEventi_ = false;
}

void ModulIscrImp::ScegliGara()
{
    nascondiPannello();
    // The competition choice is cleared before ChkGara is shown.
    ImpostaSceltaGara(std::nullopt);
    MostraForm(QString::fromLatin1(NomiForm::ChkGara), this);
    // The chosen competition is used for everything at once: its header, its programme's
    // table, its season's received folder and the levels of its categories.
    MostraTestataGara();
    ricezione_.apri();
    ControllaFileRicevuti();
    AzzeraSelezione();
}

// ---- The layout panel ----

void ModulIscrImp::ElencaParametriModulo()
{
    // The leading blank item keeps index 0 meaning "no layout". Index -1 followed by setEditText
    // shows the current name without activating any item, and bloccaEventi_ keeps the activation
    // handler quiet meanwhile.
    bloccaEventi_ = true;
    cbParam_->clear();
    cbParam_->addItem(QStringLiteral(" "));
    cbParam_->addItems(parametri_.ElencaParametriModulo());
    cbParam_->setCurrentIndex(-1);
    cbParam_->setEditText(nomeParametro_);
    bloccaEventi_ = false;
}

void ModulIscrImp::CaricaParametriModulo()
{
    // The boxes are emptied and the delete button hidden first. With an empty or unknown name they
    // stay that way, and parametro_ keeps its previous value.
    for (QLineEdit* t : txt_)
        t->clear();
    cmdParam_[2]->hide();
    if (nomeParametro_.isEmpty())
        return;
    const auto p = parametri_.leggi(nomeParametro_);
    if (!p)
        return;
    parametro_ = *p;
    // The label names the layout whose values the import uses.
    lbParam_->setText(nomeParametro_);
    const QStringList testi = ParametriModulo::Testi(*p);
    for (int i = 0; i < 10; ++i)
        txt_[size_t(i)]->setText(testi.value(i));
    // The delete button appears only for a layout that leparametri_.leggi found.
    cmdParam_[2]->show();
}

void ModulIscrImp::mostraPannello()
{
    bloccaEventi_ = true;
    // Only a match past the blank item is selected. A name that is not found (-1) leaves the box
    // as it is.
    const int i = cbParam_->findText(nomeParametro_, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i > 0)
        cbParam_->setCurrentIndex(i);
    bloccaEventi_ = false;
    CaricaParametriModulo();
    collocaPannello();
    pctParam_->show();
    pctParam_->raise();
    cbParam_->setFocus(Qt::OtherFocusReason);
}

void ModulIscrImp::nascondiPannello()
{
    if (pctParam_)
        pctParam_->hide();
}

void ModulIscrImp::collocaPannello()
{
    // Over the right part of the screen, below the header; kept inside after a resize.
    const QSize s = pctParam_->sizeHint();
    pctParam_->resize(s);
    // The panel keeps 8 pixels from the right edge, never starting left of 0. For example, a width
    // of 900 and a panel of 300 give x = 592. y is the grid's top, lifted so the panel fits the
    // height, and never above 0.
    const int x = qMax(0, width() - s.width() - 8);
    const int y = qMax(0, qMin(griglia_->y(), height() - s.height()));
    // A visible panel lying fully inside the screen is not moved, so a dragged position survives.
    if (!pctParam_->isVisible() || !rect().contains(pctParam_->geometry()))
        pctParam_->move(x, y);
}

void ModulIscrImp::confermaParametro()
{
    nomeParametro_ = cbParam_->currentText().trimmed();
    QStringList numeri;
    for (int i = 0; i < 9; ++i)
        numeri << txt_[size_t(i)]->text();
    // Boxes 0 to 8 give the numbers and box 9 gives the sheet.
    parametro_ = ParametriModulo::DaTesti(nomeParametro_, numeri, txt_[9]->text());
    lbParam_->setText(nomeParametro_);
    // On an empty sheet or an empty name, focus goes to the box to fill and the panel stays open.
    // In the other two outcomes the list is refreshed and the panel closes.
    switch (parametri_.memorizza(parametro_)) {
    case ParametriModulo::Esito::FoglioVuoto: txt_[9]->setFocus(Qt::OtherFocusReason); return;
    case ParametriModulo::Esito::NomeVuoto: cbParam_->setFocus(Qt::OtherFocusReason); return;
    case ParametriModulo::Esito::Memorizzato:
    case ParametriModulo::Esito::Errore: break;
    }
    bloccaEventi_ = true;
    ElencaParametriModulo();
    nascondiPannello();
}

void ModulIscrImp::eliminaParametro()
{
    // The same name is reloaded after the listing. When leggi no longer finds it, the boxes stay
    // empty and delete stays hidden.
    parametri_.elimina(nomeParametro_);
    bloccaEventi_ = true;
    ElencaParametriModulo();
    CaricaParametriModulo();
}

bool ModulIscrImp::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    const bool pulsanteAlto = oggetto == parti_.comandi[0] || oggetto == parti_.comandi[1] || oggetto == parti_.comandi[3];
    // A press on the close, reset or import button sets bloccaEventi_ before the click is handled.
    if (pulsanteAlto && tipo == QEvent::MouseButtonPress)
        bloccaEventi_ = true;
    // Focus moving to the grid, the top commands, CERCA or the competition button closes the
    // panel.
    if ((pulsanteAlto || oggetto == griglia_ || oggetto == cmdViewExt_ || oggetto == parti_.cmdGara) && tipo == QEvent::FocusIn)
        nascondiPannello();
    // Using a panel button sets bloccaEventi_, which the layout box's focus-out handling below
    // checks before reloading.
    for (QPushButton* b : cmdParam_)
        if (oggetto == b && (tipo == QEvent::MouseButtonPress || tipo == QEvent::FocusIn))
            bloccaEventi_ = true;

    if (oggetto == titoloPannello_ && tipo == QEvent::MouseButtonPress) {
        TrascinaForm(pctParam_);
        return true;
    }
    if (oggetto == lbFileExt_) {
        if (tipo == QEvent::MouseButtonPress)
            nascondiPannello();
        if (tipo == QEvent::MouseButtonDblClick) {
            const QString percorso = lbFileExt_->text().trimmed();
            // The path is quoted before it is handed to EseguiShell.
            if (!percorso.isEmpty() && EsisteFile(percorso, AttributoNormale, false))
                EseguiShell(RacchiudiTraVirgolette(percorso));
            else
                MsgBox(QStringLiteral("Il file non esiste"));
            return true;
        }
    }

    if (oggetto == parti_.cbSocieta) {
        if (tipo == QEvent::FocusIn)
            bloccaEventi_ = false;
        // Leaving the club box clears the file label and restores the found colour.
        if (tipo == QEvent::FocusOut) {
            lbFileExt_->clear();
            ColoraSfondo(lbFileExt_, ColoreFileTrovato);
        }
        // Enter in the club box reloads the list, moves focus to the grid, selects the whole of
        // row 1, and is consumed.
        if (tipo == QEvent::KeyPress && eInvio(static_cast<QKeyEvent*>(evento))) {
            CaricaElencoModuli();
            if (!righe_.isEmpty()) {
                griglia_->setFocus(Qt::OtherFocusReason);
                griglia_->selezionaIntervallo(1, 0, 1, griglia_->Cols() - 1);
            }
            return true;
        }
    }

    if (cbParam_ && (oggetto == cbParam_ || oggetto == cbParam_->lineEdit())) {
        if (tipo == QEvent::FocusIn)
            bloccaEventi_ = false;
        // Leaving the layout box while bloccaEventi_ is clear loads the layout whose name was
        // typed.
        if (tipo == QEvent::FocusOut && oggetto == cbParam_ && !bloccaEventi_) {
            nomeParametro_ = cbParam_->currentText().trimmed();
            CaricaParametriModulo();
        }
        // Enter in the layout box moves on as Tab does.
        if (tipo == QEvent::KeyPress && eInvio(static_cast<QKeyEvent*>(evento))) {
            InviaTab();
            return true;
        }
    }

    // Up, Down and Enter move between boxes 0 to 9 through SpostaFocus, whose callback returns no
    // widget outside that range. The key is consumed.
    for (int i = 0; i < 10; ++i) {
        if (oggetto != txt_[size_t(i)])
            continue;
        if (tipo == QEvent::FocusIn)
            casellaCorrente_ = i;
        if (tipo == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            int tasto = k->key();
            if (tasto == Qt::Key_Up || tasto == Qt::Key_Down || eInvio(k)) {
                int indice = casellaCorrente_;
                SpostaFocus([this](int n) -> QWidget* { return n >= 0 && n < 10 ? txt_[size_t(n)] : nullptr; }, tasto,
                            indice, 9, 0);
                casellaCorrente_ = indice;
                return true;
            }
        }
    }
    return Modulo::eventFilter(oggetto, evento);
}

void ModulIscrImp::resizeEvent(QResizeEvent* e)
{
    Modulo::resizeEvent(e);
    ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
    // The panel is moved only when it is open and no longer fits inside the screen.
    if (pctParam_ && pctParam_->isVisible() && !rect().contains(pctParam_->geometry()))
        collocaPannello();
    // The file label may grow to the right edge less PixelDaTwips(40), capped at
    // PixelDaTwips(10000) and never below 40.
    const int larghezzaEtichetta = qMin(width() - lbFileExt_->x() - PixelDaTwips(40), PixelDaTwips(10000));
    lbFileExt_->setMaximumWidth(qMax(40, larghezzaEtichetta));
    adattaColonne();
}

QList<int> ModulIscrImp::larghezzeElenco() const
{
    QList<int> larghezze;
    for (int c = 0; c < griglia_->Cols(); ++c)
        larghezze << (c == RicColSocieta ? qMax(1000, TwipsDaPixel(parti_.cbSocieta->width()) - 320)
                                         : larghezzeColonne_.value(c));
    return larghezze;
}

void ModulIscrImp::adattaColonne()
{
    // Runs only once the grid has all ColonneRicevuti columns, that is, after Form_Load has set
    // them. Only the club and initials columns stretch or narrow.
    if (griglia_->Cols() == ColonneRicevuti)
        AdattaColonne(*griglia_, larghezzeElenco(), {RicColSocieta, RicColSigla});
}

} // namespace brelta
