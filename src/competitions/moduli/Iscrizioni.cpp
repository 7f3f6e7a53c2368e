/*
 * Handles the entries of the active competition. Form_Load builds a work table of athletes and
 * sets the list columns. The filters (club, category, card, name, team letter, view option) decide
 * which rows CaricaElenco shows. Rows are marked one at a time or all listed rows at once. Before
 * each mark the marks are copied with FotografaMarche, and RipristinaMarche puts them back if the
 * mark or the reload fails. Confirm calls ConfermaIscrizioni and accepts only on success. The
 * sospesi_ flag stops filter widgets from reloading while code sets them or a bar button is
 * pressed.
 */
#include "competitions/moduli/Iscrizioni.h"

#include "competitions/Gare.h"
#include "competitions/moduli/IntestazioneGara.h"
#include "competitions/moduli/RiempiGriglia.h"
#include "foundations/Archivi.h"
#include "foundations/Clessidra.h"
#include "foundations/Colori.h"
#include "foundations/Esportazioni.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"
#include "shell/ServiziSottosistemi.h"

#include <QButtonGroup>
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
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brelta {

namespace {

// Rows that CaricaElenco finds marked are painted in this colour.
constexpr qint32 ColoreIscritto = 0xD0D0FF;
} // namespace

// From top to bottom: status bar, help strip, filter panel and list. Only the list grows with the
// window.
Iscrizioni::Iscrizioni(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("Iscrizioni"),
                       .titolo = QStringLiteral("Gestione delle ISCRIZIONI"),
                       .finestra = TipoFinestra::Ridimensionabile,
                       .salvaPosizione = true,
                       .tastiPropri = [this](QKeyEvent* e) { return tastoFinestra(e); }});

    auto* stato = new QWidget(this);
    stato->setObjectName(QStringLiteral("pctStatus"));
    lbTot_ = EtichettaTotale(stato);
    auto pulsante = [&](QWidget* padre, const QString& nome, const char* testo) {
        auto* b = PulsanteColorato(padre, nome, QString::fromUtf8(testo));
        // Coloured buttons are watched so that pressing one sets sospesi_ before the focus leaves
        // a box.
        b->installEventFilter(this);
        return b;
    };
    comandi_[3] = PulsanteStandard(stato, Pulsante::Conferma, QStringLiteral("Command13"));
    comandi_[1] = PulsanteStandard(stato, Pulsante::Annulla, QStringLiteral("Command11"));
    cmdExcel_ = pulsante(stato, QStringLiteral("cmdExcel"), "");
    cmdExcel_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    comandi_[0] = PulsanteStandard(stato, Pulsante::Uscita, QStringLiteral("Command10"));
    for (int i : {0, 1, 3})
        comandi_[i]->installEventFilter(this);
    auto* riga = new QHBoxLayout(stato);
    riga->setContentsMargins(4, 2, 4, 2);
    riga->addWidget(lbTot_);
    riga->addStretch();
    for (QPushButton* b : {comandi_[3], comandi_[1], cmdExcel_, comandi_[0]})
        riga->addWidget(b);

    auto* fascia = new QWidget(this);
    fascia->setObjectName(QStringLiteral("Picture1"));
    fascia->setAutoFillBackground(true);
    ColoraSfondo(fascia, 0xEFF1FC);
    auto* azione = new QLabel(fascia);
    azione->setObjectName(QStringLiteral("lbAzione"));
    lbHelp_ = new QLabel(fascia);
    lbHelp_->setObjectName(QStringLiteral("lbHelp"));
    auto* rigaAiuto = new QHBoxLayout(fascia);
    rigaAiuto->setContentsMargins(4, 0, 4, 0);
    rigaAiuto->addWidget(azione);
    rigaAiuto->addWidget(lbHelp_, 1);

    auto* base = new QWidget(this);
    base->setObjectName(QStringLiteral("pctBase"));
    auto* g = new QGridLayout(base);
    // Each header label is named for MostraIntestazioneGara and spans two grid columns.
    const char* intestazione[] = {"lbAnno", "lbProgramma", "lbProgr", "lbData", "lbSocieta"};
    for (int i = 0; i < 5; ++i)
        g->addWidget(EtichettaGara(base, intestazione[i]), 0, i * 2, 1, 2);
    const QFont courier = CarattereWindows(QStringLiteral("Courier"), 9.75);
    auto combo = [&](const char* nome) {
        auto* c = new QComboBox(base);
        c->setObjectName(QString::fromLatin1(nome));
        c->setFont(courier);
        c->installEventFilter(this);
        return c;
    };
    cbSocieta_ = combo("cbSocieta");
    cbSocCod_ = combo("cbSocCod");
    cbCateg_ = combo("cbCateg");
    cbCatCod_ = combo("cbCatCod");
    cbSocCod_->hide();
    cbCatCod_->hide();
    chkAllSoc_ = new QCheckBox(QStringLiteral("Tutte"), base);
    chkAllSoc_->setObjectName(QStringLiteral("chkAllSoc"));
    g->addWidget(new QLabel(QStringLiteral("Società"), base), 1, 0);
    g->addWidget(cbSocieta_, 1, 1, 1, 4);
    g->addWidget(chkAllSoc_, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Cetegoria"), base), 1, 6);
    g->addWidget(cbCateg_, 1, 7, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nominativo"), base), 2, 0);
    // Index 0 is not used: the card takes 7 characters, the name 40 and the team letter 1.
    const int lunghezze[] = {0, 7, 40, 1};
    for (int i = 1; i <= 3; ++i) {
        auto* t = new QLineEdit(base);
        t->setObjectName(QStringLiteral("Txt%1").arg(i));
        t->setMaxLength(lunghezze[i]);
        t->setFont(courier);
        t->installEventFilter(this);
        InstallaFiltroTasti(t, FiltroTasti::Maiuscole);
        txt_[i] = t;
    }
    // The card box holds its seven characters in view.
    txt_[1]->setMinimumWidth(QFontMetrics(courier).horizontalAdvance(QStringLiteral("MMMMMMMM")));
    txt_[3]->setAlignment(Qt::AlignCenter);
    txt_[3]->setFixedWidth(30);
    g->addWidget(txt_[1], 2, 1);
    g->addWidget(txt_[2], 2, 2, 1, 4);
    lbSquadra_ = new QLabel(QStringLiteral("Squadra"), base);
    g->addWidget(lbSquadra_, 2, 6);
    g->addWidget(txt_[3], 2, 7);
    auto* visualizza = new QGroupBox(QStringLiteral("Visualizza"), base);
    auto* rigaOpzioni = new QHBoxLayout(visualizza);
    auto* gruppo = new QButtonGroup(this);
    const char* testi[] = {"Iscritti", "Non Iscritti", "Tutti", "", "Nuovi"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(testi[i]), visualizza);
        o->setObjectName(QStringLiteral("Option1%1").arg(i));
        gruppo->addButton(o, i);
        opzioni_[i] = o;
        // The button id equals OpzioneIscritti(i), which filtro reads back. The Nessuna button
        // stays hidden, so PulisciMaschera can check it and leave every visible option off.
        if (i == int(OpzioneIscritti::Nessuna))
            o->hide();
        else
            rigaOpzioni->addWidget(o);
    }
    g->addWidget(visualizza, 3, 0, 1, 6);
    auto* iscrivi = new QGroupBox(QStringLiteral("ISCRIVI"), base);
    auto* rigaIscrivi = new QHBoxLayout(iscrivi);
    cmdSelez_[0] = pulsante(iscrivi, QStringLiteral("cmdSelez0"), "&Nessuno");
    cmdSelez_[1] = pulsante(iscrivi, QStringLiteral("cmdSelez1"), "&Tutti");
    rigaIscrivi->addWidget(cmdSelez_[0]);
    rigaIscrivi->addWidget(cmdSelez_[1]);
    g->addWidget(iscrivi, 3, 6, 1, 4);

    griglia_ = new Griglia(this);
    griglia_->setObjectName(QStringLiteral("FlxGrid1"));
    griglia_->setSelectionMode(Griglia::ModoSelezione::PerRiga);
    griglia_->installEventFilter(this);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(stato);
    colonna->addWidget(fascia);
    colonna->addWidget(base);
    colonna->addWidget(griglia_, 1);
    // With the list hidden (nothing to show) the free room stays below: the bars above keep
    // their height and the counter its place.
    colonna->addStretch(0);

    connect(comandi_[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(comandi_[1], &QPushButton::clicked, this, &Iscrizioni::PulisciMaschera);
    // The window closes only if ConfermaIscrizioni succeeds; otherwise the screen stays as it is.
    connect(comandi_[3], &QPushButton::clicked, this, [this] {
        if (ConfermaIscrizioni(Proc().GaraAttiva.BasCodice, SuffissoProgrammaStagione()))
            accept();
    });
    connect(cmdExcel_, &QPushButton::clicked, this, [this] { EsportaGrigliaCsv(*griglia_, QStringLiteral("wIscritti")); });
    connect(cmdSelez_[0], &QPushButton::clicked, this, [this] { marcaTutti(false); });
    connect(cmdSelez_[1], &QPushButton::clicked, this, [this] { marcaTutti(true); });
    connect(chkAllSoc_, &QCheckBox::clicked, this, &Iscrizioni::CaricaSocieta);
    for (QComboBox* c : {cbSocieta_, cbCateg_})
        connect(c, &QComboBox::activated, this, [this] {
            if (!sospesi_)
                CaricaElenco();
        });
    connect(gruppo, &QButtonGroup::idClicked, this, [this] {
        if (!sospesi_)
            CaricaElenco();
    });
    // The name and team boxes reload on every edit and show "Annulla" while they hold text. The
    // card box instead searches when it is left (cercaTessera).
    for (int i : {2, 3})
        connect(txt_[i], &QLineEdit::textChanged, this, [this, i] {
            if (sospesi_)
                return;
            comandi_[1]->setVisible(!txt_[i]->text().trimmed().isEmpty());
            AvanzaSeCompleto(txt_[i]);
            CaricaElenco();
        });
    connect(griglia_, &Griglia::MouseDown, this, [this](int p, int, double x, double) { ordina(p, x); });
    connect(griglia_, &Griglia::DblClick, this, [this] { CambiaIscrizione(griglia_->Row()); });
    connect(griglia_, &Griglia::KeyDown, this, [this](int& tasto, Qt::KeyboardModifiers) {
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // The key is set to 0 after it is taken, so that it is not handled any further.
            tasto = 0;
            CambiaIscrizione(griglia_->Row());
        }
    });
}

// Home jumps to the name box. Escape in a combo selects its first entry and returns false, so
// Escape is still handled as usual.
bool Iscrizioni::tastoFinestra(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Home && e->modifiers() == Qt::NoModifier) {
        txt_[2]->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_Escape && (cbSocieta_->hasFocus() || cbCateg_->hasFocus()))
        (cbSocieta_->hasFocus() ? cbSocieta_ : cbCateg_)->setCurrentIndex(0);
    return false;
}

// The order of steps matters. The sort is reset to name, ascending. The team letter is used when
// the programme has teams or is of the acrobat type, and ultimoTxt_ then bounds the boxes at 3, or
// else at 2. Without an open database or a work table, the method returns early and showEvent
// closes the screen.
void Iscrizioni::Form_Load()
{
    SegnaClassificheDaRigenerare();
    colonnaUsata_ = 0;
    versoUsato_ = 0;
    verso_ = 1;
    colonnaOrdine_ = IscNome;
    Proc().CategoriaScelta.clear();
    const RecordParametriProgramma& programma = Proc().ParametriProgramma;
    const bool squadre = programma.ProSquadraSiNo > 0 || programma.ProTipoGara == TipoGaraAcrobat;
    lbSquadra_->setVisible(squadre);
    txt_[3]->setVisible(squadre);
    ultimoTxt_ = squadre ? 3 : 2;
    const RecordGaraAttiva& gara = Proc().GaraAttiva;
    tabellaAperta_ = Proc().DatabaseAperto && CostruisciIscritti(gara.BasCodice, SuffissoProgrammaStagione());
    if (!tabellaAperta_)
        return;
    numeroAtleti_ = ContaIscritti(gara.BasCodice);
    // The untitled columns and, without teams, the T column get width 0.
    ImpostaColonne(*griglia_, {{"", 0, -1},
                               {"TESSERA", 1065, 1},
                               {"NOMINATIVO", 4845, -1},
                               {"", 0, -1},
                               {"GG", 380, 4},
                               {"MM", 380, 4},
                               {"ANNO", 620, 4},
                               {"CATEGORIA", 3170, -1},
                               {"SOCIETA'", 4380, -1},
                               {squadre ? "T" : "", squadre ? 260 : 0, 4},
                               {"X", 260, 4}});
    // As wide as the list's columns where the screen allows, so that no column lies off it.
    AllargaAlleColonne(*this, *griglia_);
    MostraIntestazioneGara(this);
    // Categories load before CaricaSocieta, which reads the chosen category. PulisciMaschera comes
    // last, once every widget it resets exists and is filled.
    CaricaComboCategorie(cbCateg_, cbCatCod_, gara.BasProgramma, true);
    CaricaSocieta();
    PulisciMaschera();
}

void Iscrizioni::showEvent(QShowEvent* e)
{
    Modulo::showEvent(e);
    // A work table that could not be made closes the screen at once (the error was shown).
    if (!tabellaAperta_)
        QTimer::singleShot(0, this, [this] { reject(); });
}

// With "Tutte" checked, every club is listed. Otherwise only clubs from SocietaInGara are listed,
// limited to the chosen category; index 0 means no category, which passes an empty text. A blank
// first entry leads the list, and nothing is selected.
void Iscrizioni::CaricaSocieta()
{
    if (chkAllSoc_->isChecked()) {
        CaricaComboTabella(cbSocieta_, cbSocCod_, QStringLiteral("Societa"), true);
        return;
    }
    const QString categoria = cbCateg_->currentIndex() > 0 ? cbCateg_->currentText() : QString();
    ElencoCodici elenco{{QString()}, {QString()}};
    for (const VoceCodice& v : SocietaInGara(categoria)) {
        elenco.descrizioni << v.descrizione;
        elenco.codici << v.codice;
    }
    RiempiCombo(cbSocieta_, cbSocCod_, elenco);
    cbSocieta_->setCurrentIndex(-1);
}

// Everything is reset under sospesi_, so clearing boxes, combos and options triggers no reload.
// ContaRecord then recounts the entries before the card box takes the focus.
void Iscrizioni::PulisciMaschera()
{
    Proc().Esito = 0;
    Proc().TestoMessaggio.clear();
    lbHelp_->clear();
    sospesi_ = true;
    comandi_[1]->hide();
    comandi_[3]->hide();
    for (int i = 1; i <= ultimoTxt_; ++i)
        txt_[i]->clear();
    cbCateg_->setCurrentIndex(0);
    cbSocieta_->setCurrentIndex(0);
    opzioni_[int(OpzioneIscritti::Nessuna)]->setChecked(true);
    griglia_->show();
    for (QPushButton* b : cmdSelez_)
        b->setEnabled(false);
    ContaRecord();
    sospesi_ = false;
    txt_[1]->setFocus();
}

// The club and category are read only when their combo text isn't blank. The team letter counts
// only when its box is in use. The view option is the one checked button.
FiltroIscrizioni Iscrizioni::filtro() const
{
    FiltroIscrizioni f;
    f.gara = Proc().GaraAttiva.BasCodice;
    if (!cbSocieta_->currentText().trimmed().isEmpty())
        f.societa = NumeroCome<qint32>(CodiceSelezionato(cbSocieta_, cbSocCod_, true));
    if (!cbCateg_->currentText().trimmed().isEmpty())
        f.categoria = CodiceSelezionato(cbCateg_, cbCatCod_, false).testo();
    f.tessera = txt_[1]->text();
    f.nome = txt_[2]->text();
    f.squadra = ultimoTxt_ == 3 ? txt_[3]->text() : QString();
    for (int i = 0; i < 5; ++i)
        if (opzioni_[i]->isChecked())
            f.opzione = OpzioneIscritti(i);
    f.colonnaOrdine = colonnaOrdine_;
    // verso_ holds the mouse button used in ordina: 1 sorts ascending and 2 descending.
    f.crescente = verso_ == 1;
    return f;
}

// Returns false only when the query fails, after its errors are shown. An empty filter hides the
// list, disables "Tutti" and "Nessuno", and returns true. The counter shows listed rows over the
// competition's total, for example "12/340".
bool Iscrizioni::CaricaElenco()
{
    const FiltroIscrizioni f = filtro();
    const bool vuoto = f.vuoto();
    // "&Tutti" and "&Nessuno" act on the list shown, so they wait while it is hidden.
    for (QPushButton* b : cmdSelez_)
        b->setEnabled(!vuoto);
    if (vuoto) {
        griglia_->hide();
        return true;
    }
    Clessidra clessidra;
    ParametriSql p;
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QueryElencoIscritti(f, p), p)) {
        MostraErroriAdo();
        return false;
    }
    righeElenco_ = rs.RecordCount();
    QList<int> marcate;
    // TestoElencoIscritti also collects the marked rows, which RiempiGriglia paints.
    const QString testo = TestoElencoIscritti(rs, &marcate);
    RiempiGriglia(*griglia_, testo, righeElenco_, marcate, ColoreDaValore(ColoreIscritto));
    lbTot_->setText(QString::number(righeElenco_) + u'/' + QString::number(numeroAtleti_));
    return true;
}

void Iscrizioni::ContaRecord()
{
    // A negative count is shown as 0. While the list is hidden, its row count shows as 0.
    numeroAtleti_ = qMax(0, ContaIscritti(Proc().GaraAttiva.BasCodice));
    lbTot_->setText(QString::number(griglia_->isVisible() ? righeElenco_ : 0) + u'/' + QString::number(numeroAtleti_));
}

// Header rows, a hidden list and an empty list are ignored. A row without "X" gets marked and a
// row with "X" unmarked, once VerificaMarca accepts the team letter.
void Iscrizioni::CambiaIscrizione(int riga)
{
    if (riga < griglia_->FixedRows() || !griglia_->isVisible() || righeElenco_ == 0)
        return;
    Proc().RigaMouse = riga;
    const bool registra = griglia_->TextMatrix(riga, IscIscritto) != QStringLiteral("X");
    const QString lettera = txt_[3]->text();
    const EsitoMarca esito = VerificaMarca(registra, Proc().ParametriProgramma.ProSquadraSiNo, lettera);
    if (esito != EsitoMarca::Ammessa) {
        MsgBox(MessaggioMarca(esito));
        txt_[3]->setFocus();
        return;
    }
    // A mark that cannot be made or shown again leaves the marks as the screen shows them.
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    const bool fotografate = FotografaMarche(gara);
    if (!fotografate || !MarcaIscritto(gara, griglia_->TextMatrix(riga, IscTessera), registra, lettera)
        || !CaricaElenco()) {
        const QString testo = TestoMarcaNonSalvata();
        if (fotografate)
            RipristinaMarche(gara);
        MsgBox(testo, Pulsanti::Ok, Icona::Esclamazione);
        return;
    }
    if (griglia_->isVisible()) {
        // After the reload the same row is selected again, limited to the last one: row 12 with
        // Rows() 11 selects row 10.
        const int r = qMin(riga, griglia_->Rows() - 1);
        griglia_->selezionaIntervallo(r, 0, r, IscIscritto);
    }
    // Confirm appears once any mark has been saved.
    comandi_[3]->show();
}

// Unmarking asks DomandaNessuno. Marking first checks the listed row count and the team letter
// against the programme's team rules. A refusal for a missing letter puts the focus on the team
// box.
void Iscrizioni::marcaTutti(bool registra)
{
    const FiltroIscrizioni f = filtro();
    if (f.vuoto() || !griglia_->isVisible())
        return;
    const RecordParametriProgramma& programma = Proc().ParametriProgramma;
    const QString lettera = txt_[3]->text();
    QString domanda = DomandaNessuno();
    if (registra) {
        const EsitoMarca esito = VerificaMarcaTutti(righeElenco_, programma.ProSquadraSiNo, programma.ProSquadraMax, lettera);
        if (esito != EsitoMarca::Ammessa) {
            MsgBox(MessaggioMarca(esito));
            if (esito == EsitoMarca::SquadraMancante)
                txt_[3]->setFocus();
            return;
        }
        domanda = DomandaMarcaTutti(programma.ProSquadraSiNo, lettera);
    }
    if (MsgBox(domanda, Pulsanti::SiNo, Icona::Domanda, QString(), 1) != Risposta::Si)
        return;
    const bool fotografate = FotografaMarche(f.gara);
    if (!fotografate || !MarcaTutti(f, registra, lettera) || !CaricaElenco()) {
        const QString testo = TestoMarcaNonSalvata();
        if (fotografate)
            RipristinaMarche(f.gara);
        MsgBox(testo, Pulsanti::Ok, Icona::Esclamazione);
        return;
    }
    comandi_[3]->show();
    cbCateg_->setFocus();
}

// Fills the name, category and club from the athlete with this card. Reactions are suspended, so
// the three changes make one reload at the end instead of several.
void Iscrizioni::cercaTessera()
{
    const QString tessera = txt_[1]->text().trimmed();
    if (tessera.isEmpty())
        return;
    sospesi_ = true;
    txt_[2]->setText(CaricaAtletaCorrente(tessera));
    const RecordAtleta& a = Proc().AtletaCorrente;
    // An athlete without a category selects index 0.
    cbCateg_->setCurrentIndex(a.AtlCategoria.isEmpty() ? 0 : IndiceInCombo(a.AtlCategoria, cbCatCod_));
    cbSocieta_->setCurrentIndex(IndiceInCombo(QString::number(a.AtlSocieta), cbSocCod_));
    sospesi_ = false;
    CaricaElenco();
}

// Only a click with button 1 or 2 on a heading sorts, and repeating the last column and button
// does nothing. The column is read from Proc().ColonnaMouse. Text columns use 6 + button and
// others 2 + button: NOMINATIVO left-clicked gives 7, and GG right-clicked gives 4.
void Iscrizioni::ordina(int pulsante, double x)
{
    if (!ClicSuIntestazione(*griglia_, x) || (pulsante != 1 && pulsante != 2))
        return;
    const int colonna = Proc().ColonnaMouse;
    if (colonna == colonnaUsata_ && pulsante == versoUsato_)
        return;
    colonnaOrdine_ = colonna;
    verso_ = pulsante;
    colonnaUsata_ = colonna;
    versoUsato_ = pulsante;
    const bool testo = colonna == IscTessera || colonna == IscNome || colonna == IscNote || colonna == IscCategoria
                       || colonna == IscSocieta || colonna == IscTeam || colonna == IscIscritto;
    griglia_->Ordina(colonna, TipoOrdinamento((testo ? 6 : 2) + pulsante));
}

// The card box shows the F4 hint. The other boxes show the wildcard hint only while empty.
void Iscrizioni::aiuto(int casella)
{
    if (casella == 1)
        lbHelp_->setText(QStringLiteral("'F4' = Alla selezione dall'elenco "));
    else
        lbHelp_->setText(txt_[casella]->text().isEmpty()
                             ? QStringLiteral("Per la ricerca usare l'asterisco (*) per indicare 'qualsiasi carattere'")
                             : QString());
}

bool Iscrizioni::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Pressing a button of the bar suspends the filters' reactions.
    if (evento->type() == QEvent::MouseButtonPress
        && (oggetto == comandi_[0] || oggetto == comandi_[1] || oggetto == comandi_[3] || oggetto == cmdExcel_))
        sospesi_ = true;
    for (int i = 1; i <= 3; ++i) {
        if (oggetto != txt_[i])
            continue;
        // Entering a box turns the reactions back on, after a bar button press or an F4 jump had
        // suspended them.
        if (evento->type() == QEvent::FocusIn) {
            sospesi_ = false;
            aiuto(i);
            SelezionaTesto(txt_[i]);
        } else if (evento->type() == QEvent::FocusOut && i == 1) {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (!sospesi_ && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, [this] { cercaTessera(); });
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // F4 in the card box jumps to the first data row when the list has rows. It suspends
            // reactions, so leaving the box runs no search.
            if (i == 1 && k->key() == Qt::Key_F4) {
                if (griglia_->isVisible() && righeElenco_ > 0) {
                    sospesi_ = true;
                    griglia_->setFocus();
                    griglia_->selezionaIntervallo(1, 0, 1, IscIscritto);
                }
                return true;
            }
            // Enter in the name or team box with text reloads the list and jumps to its first row.
            // Enter in an empty box or in the card box only moves the focus.
            if (invio && i > 1 && !txt_[i]->text().trimmed().isEmpty()) {
                CaricaElenco();
                if (griglia_->isVisible() && righeElenco_ > 0) {
                    griglia_->setFocus();
                    griglia_->selezionaIntervallo(1, 0, 1, IscIscritto);
                }
                return true;
            }
            if (invio || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                int tasto = invio ? int(Qt::Key_Return) : k->key();
                int indice = i;
                // Enter and the arrows move within boxes 1 to ultimoTxt_.
                SpostaFocus(this, tasto, indice, ultimoTxt_, 1);
                return true;
            }
        }
    }
    if ((oggetto == cbSocieta_ || oggetto == cbCateg_) && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            CaricaElenco();
            if (griglia_->isVisible() && righeElenco_ > 0) {
                griglia_->setFocus();
                griglia_->selezionaIntervallo(1, 0, 1, IscIscritto);
            }
            return true;
        }
    }
    // Entering the list shows "Annulla".
    if (oggetto == griglia_ && evento->type() == QEvent::FocusIn)
        comandi_[1]->show();
    if ((oggetto == cbSocieta_ || oggetto == cbCateg_) && evento->type() == QEvent::FocusIn)
        sospesi_ = false;
    return Modulo::eventFilter(oggetto, evento);
}

void Iscrizioni::resizeEvent(QResizeEvent* e)
{
    // The form's minimum width and height are enforced after every resize.
    Modulo::resizeEvent(e);
    ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
}

} // namespace brelta
