/*
 * Builds the programmes editor's own widgets on top of the common editor panel: the rankings'
 * notes, the team-size frame, the type list with three flags, and two side frames whose sub-lists
 * show the specialties and categories held in elenchi_. The type and flags write their state into
 * the controller c_ through impostaValore, while the sub-lists and their boxes change only
 * elenchi_, which the controller's scriviCollegati hook writes with the programme. mostraPropri
 * reads a stored programme into the widgets and sets appenaCaricato_, so that the next
 * azionePropria runs ControllaAcrobat once. sospendiControlli brackets every filling done by code,
 * so that ControllaAcrobat and the regional labels' update do nothing meanwhile.
 */
#include "masterdata/moduli/GtbProgram.h"
#include "foundations/Archivi.h"
#include "foundations/Forme.h"
#include "foundations/Griglia.h"
#include "masterdata/moduli/SottoElenco.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brelta {

namespace {

// The sub-lists get this height for their rows and the mandatory and age boxes get it as their
// fixed height, so each box sits level with its row; changing one use and not the other puts them
// out of line.
constexpr int kAltezzaRiga = 20;   // pixels: the sub-lists' rows and the boxes beside them

} // namespace

GtbProgram::GtbProgram(QWidget* parent) : FinestraEditor(DescrizioneProgrammi(), parent)
{
    QGridLayout* l = grigliaCaselle();
    QWidget* base = pannelloCaselle();

    // Labels of the rankings' settings.
    lbTotBestGara_ = new QLabel(TestoMiglioriPunteggi(), base);
    lbTotBestGara_->setObjectName(QStringLiteral("lbTotBestGara"));
    l->addWidget(lbTotBestGara_, 1, 4);
    lbTotBestRegG_ = new QLabel(TestoMiglioriPunteggi(), base);
    lbTotBestRegG_->setObjectName(QStringLiteral("lbTotBestRegG"));
    l->addWidget(lbTotBestRegG_, 4, 4);
    // Five labels are made so that lbSpec_ keeps fixed indices: 0 and 2 are made but hidden, 3
    // gets the best-scores text below, and 1, 3 and 4 go in column 4 beside rows 2, 5 and 6.
    const char* testiSpecialita[] = {"Specialità :", "prime atlete della Generale da ecludere", "Specialità :", "",
                          "prime atlete della Generale da ecludere"};
    for (int i = 0; i < 5; ++i) {
        auto* lb = new QLabel(QString::fromUtf8(testiSpecialita[i]), base);
        lb->setObjectName(QStringLiteral("lbSpec%1").arg(i));
        lbSpec_ << lb;
    }
    lbSpec_[3]->setText(TestoMiglioriPunteggi());
    l->addWidget(lbSpec_[1], 2, 4);
    l->addWidget(lbSpec_[3], 5, 4);
    l->addWidget(lbSpec_[4], 6, 4);
    lbSpec_[0]->hide();
    lbSpec_[2]->hide();
    // The long notes of the rankings' settings wrap in a narrow column.
    for (QLabel* lb : {lbTotBestGara_, lbTotBestRegG_, lbSpec_[1], lbSpec_[3], lbSpec_[4]}) {
        lb->setWordWrap(true);
        lb->setMinimumWidth(PixelDaTwips(1500));
        lb->setMaximumWidth(PixelDaTwips(2400));
    }

    // The team sizes in their frame.
    frame3_ = new QGroupBox(QStringLiteral("Atlete per Squadra"), base);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QHBoxLayout(frame3_);
    // The min and max boxes and their labels move from the common grid into the frame's layout, so
    // hiding frame3_ hides them together.
    for (int i : {CasellaSquadraMin, CasellaSquadraMax}) {
        f3->addWidget(etichetta(i));
        f3->addWidget(casella(i));
    }
    etichetta(CasellaSquadraMin)->setText(QStringLiteral("Min."));
    l->addWidget(frame3_, 1, 2, 2, 2);

    // Type and flags.
    cbTipoGara_ = new QComboBox(base);
    cbTipoGara_->setObjectName(QStringLiteral("cbTipoGara"));
    // The index is stored less one: the empty entry gives -1, Generica 0, ACROBAT 1, START 2, BABY
    // 3; acrobat() and start() test indices 2 and 3.
    cbTipoGara_->addItems({QString(), QStringLiteral("Generica"), QStringLiteral("ACROBAT"), QStringLiteral("START"),
                           QStringLiteral("BABY")});
    auto* lbTipo = new QLabel(QStringLiteral("Tipo Gara"), base);
    lbTipo->setBuddy(cbTipoGara_);
    l->addWidget(lbTipo, 6, 2, Qt::AlignRight);
    l->addWidget(cbTipoGara_, 6, 3);
    chkSoloGen_ = new QCheckBox(QStringLiteral("Solo Classifica Generale"), base);
    chkSoloGen_->setObjectName(QStringLiteral("chkSoloGen"));
    chkSquadra_ = new QCheckBox(QStringLiteral("Gara di Squadra"), base);
    chkSquadra_->setObjectName(QStringLiteral("chkSquadra"));
    chkEsclusiva_ = new QCheckBox(QStringLiteral("Partecipazione esclusiva"), base);
    chkEsclusiva_->setObjectName(QStringLiteral("chkEsclusiva"));
    // The three flags on one line under the boxes, so that the lists keep their room.
    auto* segni = new QHBoxLayout;
    segni->setContentsMargins(0, 0, 0, 0);
    segni->addWidget(chkSoloGen_);
    segni->addWidget(chkSquadra_);
    segni->addWidget(chkEsclusiva_);
    segni->addStretch(1);
    l->addLayout(segni, 7, 0, 1, 5);
    // Runs on every index change, including changes made by code, so the type field and the
    // mandatory boxes follow the list even while controls are suspended.
    connect(cbTipoGara_, &QComboBox::currentIndexChanged, this, [this] { tipoScelto(); });
    // clicked comes only from the user, not from setChecked, so only a user click lifts the
    // suspension and runs ControllaAcrobat; chkEsclusiva uses toggled, so its field also follows
    // the box when code sets it.
    connect(chkSoloGen_, &QCheckBox::clicked, this, [this] {
        sospendiControlli(false);
        flagCambiato(CampoSoloClGen, chkSoloGen_);
        ControllaAcrobat();
    });
    connect(chkSquadra_, &QCheckBox::clicked, this, [this] {
        sospendiControlli(false);
        flagCambiato(CampoSquadraSiNo, chkSquadra_);
        ControllaAcrobat();
    });
    connect(chkEsclusiva_, &QCheckBox::toggled, this, [this] { flagCambiato(CampoEsclusiva, chkEsclusiva_); });

    // The specialties.
    auto* frameSpe = new QGroupBox(QStringLiteral("Specialità"), base);
    frameSpe->setObjectName(QStringLiteral("FrameSpe"));
    auto* vs = new QVBoxLayout(frameSpe);
    // The column heading stands above the list, so that each check box is on its row.
    auto* righeSpe = new QGridLayout;
    righeSpe->setVerticalSpacing(0);
    grigliaSpe_ = CreaSottoElenco(frameSpe, QStringLiteral("FlxGridSpe"), kAltezzaRiga);
    righeSpe->addWidget(new QLabel(QStringLiteral(" Obbl."), frameSpe), 0, 1);
    righeSpe->addWidget(grigliaSpe_, 1, 0);
    righeSpe->setColumnStretch(0, 1);
    auto* colonnaObbl = new QVBoxLayout;
    colonnaObbl->setSpacing(0);
    colonnaObbl->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r < MaxSpecialitaElenco; ++r) {
        auto* b = new QCheckBox(frameSpe);
        b->setObjectName(QStringLiteral("chkObbl%1").arg(r));
        b->setFixedHeight(kAltezzaRiga);
        // Beside an empty row the box keeps its place: the columns of both lists, and their
        // frames, stay as wide whatever the rows hold (a new programme has none).
        TieniPostoNascosto(b);
        b->hide();
        // mostraSpecialita sets these boxes with their signals blocked, so only a user's tick
        // reaches elenchi_ for row r.
        connect(b, &QCheckBox::toggled, this, [this, r](bool si) { elenchi_.impostaObbligatoria(r, si); });
        obbligatorie_ << b;
        colonnaObbl->addWidget(b);
    }
    colonnaObbl->addStretch(1);
    righeSpe->addLayout(colonnaObbl, 1, 1);
    vs->addLayout(righeSpe, 1);
    cbSpecial_ = new QComboBox(frameSpe);
    cbSpecial_->setObjectName(QStringLiteral("cbSpecial"));
    cbSpeCod_ = new QComboBox(frameSpe);
    cbSpeCod_->setObjectName(QStringLiteral("cbSpeCod"));
    cbSpeCod_->hide();
    vs->addWidget(cbSpecial_);
    l->addWidget(frameSpe, 0, 6, 8, 1);

    // The categories, with their ages.
    auto* frameCat = new QGroupBox(QStringLiteral("Categorie"), base);
    frameCat->setObjectName(QStringLiteral("FrameCat"));
    auto* vc = new QVBoxLayout(frameCat);
    // As above: the heading over the ages, each pair of age boxes on its category's row.
    auto* righeCat = new QGridLayout;
    righeCat->setVerticalSpacing(0);
    grigliaCat_ = CreaSottoElenco(frameCat, QStringLiteral("FlxGridCat"), kAltezzaRiga);
    righeCat->addWidget(new QLabel(QStringLiteral(" Eta'"), frameCat), 0, 1);
    righeCat->addWidget(grigliaCat_, 1, 0);
    righeCat->setColumnStretch(0, 1);
    auto* colonnaAnni = new QGridLayout;
    colonnaAnni->setVerticalSpacing(0);
    colonnaAnni->setHorizontalSpacing(2);
    colonnaAnni->setContentsMargins(0, 0, 0, 0);
    // Two boxes per category row: an even k is the minimum age and an odd k the maximum, in row k
    // / 2; for example k = 5 is row 2, column 1, named Txt19.
    for (int k = 0; k < 2 * MaxCategorieElenco; ++k) {
        auto* t = new QLineEdit(frameCat);
        t->setObjectName(QStringLiteral("Txt%1").arg(k + 14));
        t->setMaxLength(2);
        t->setFixedSize(28, kAltezzaRiga);
        TieniPostoNascosto(t);
        t->hide();
        InstallaFiltroTasti(t, FiltroTasti::Cifre);
        const int r = k / 2;
        // textEdited comes only from typing, so the setText calls in mostraCategorie do not write
        // back; each edit passes both ages of the row.
        connect(t, &QLineEdit::textEdited, this, [this, r] {
            elenchi_.impostaAnni(r, anni_.at(2 * r)->text(), anni_.at(2 * r + 1)->text());
        });
        anni_ << t;
        colonnaAnni->addWidget(t, r, k % 2);
    }
    // A stretching row after the last keeps the age boxes packed at the top, level with the list's
    // rows.
    colonnaAnni->setRowStretch(MaxCategorieElenco, 1);
    righeCat->addLayout(colonnaAnni, 1, 1);
    vc->addLayout(righeCat, 1);
    cbCateg_ = new QComboBox(frameCat);
    cbCateg_->setObjectName(QStringLiteral("cbCateg"));
    cbCatCod_ = new QComboBox(frameCat);
    cbCatCod_->setObjectName(QStringLiteral("cbCatCod"));
    cbCatCod_->hide();
    vc->addWidget(cbCateg_);
    l->addWidget(frameCat, 0, 7, 8, 1);

    for (QWidget* w : {static_cast<QWidget*>(cbSpecial_), static_cast<QWidget*>(cbCateg_),
                       static_cast<QWidget*>(grigliaSpe_), static_cast<QWidget*>(grigliaCat_)})
        w->installEventFilter(this);
    // Delete removes the current row from elenchi_ and redraws the list; Esc returns to the combo
    // that adds to the list.
    connect(grigliaSpe_, &Griglia::KeyDown, this, [this](int& tasto, Qt::KeyboardModifiers) {
        if (tasto == Qt::Key_Delete) {
            elenchi_.rimuoviSpecialita(grigliaSpe_->Row());
            mostraSpecialita();
        } else if (tasto == Qt::Key_Escape) {
            cbSpecial_->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(grigliaCat_, &Griglia::KeyDown, this, [this](int& tasto, Qt::KeyboardModifiers) {
        if (tasto == Qt::Key_Delete) {
            elenchi_.rimuoviCategoria(grigliaCat_->Row());
            mostraCategorie();
        } else if (tasto == Qt::Key_Escape) {
            cbCateg_->setFocus(Qt::OtherFocusReason);
        }
    });

    // The links are stored with the programme, in its transaction.
    c_.descrizione().scriviCollegati = [this](ControlloreEditor& c, QString& errore) {
        // elenchi_.scrivi gets the value of field 1 of the record being stored and reports through
        // errore; its result is the hook's result.
        return elenchi_.scrivi(c.valore(1), errore);
    };
}

bool GtbProgram::acrobat() const { return cbTipoGara_->currentIndex() == 2; }
bool GtbProgram::start() const { return cbTipoGara_->currentIndex() == 3; }

// Only shown columns narrower than their heading plus 16 pixels are widened; a column of width 0
// stays hidden. For example a 40-pixel heading asks for 56 pixels, turned into twips.
void GtbProgram::caricaPropri()
{
    // The list's narrow number columns are widened to their headings, so that none is cut.
    if (Griglia* g = griglia()) {
        const QFontMetrics fm(g->font());
        for (int c = 0; c < g->Cols(); ++c) {
            const int serve = TwipsDaPixel(fm.horizontalAdvance(g->TextMatrix(0, c)) + 16);
            if (g->ColWidth(c) > 0 && g->ColWidth(c) < serve)
                g->setColWidth(c, serve);
        }
    }
    CaricaComboTabella(cbSpecial_, cbSpeCod_, QStringLiteral("Specialita"), true);
    CaricaComboTabella(cbCateg_, cbCatCod_, QStringLiteral("Categoria"), true);
}

void GtbProgram::flagCambiato(int campo, QCheckBox* box)
{
    // The flags are stored as the texts "1" and "0".
    c_.impostaValore(campo, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void GtbProgram::tipoScelto()
{
    // Example: ACROBAT, index 2, stores 1; the empty entry stores -1.
    c_.impostaValore(CampoTipoGara, QString::number(cbTipoGara_->currentIndex() - 1));
    mostraSpecialita();
}

// The previous suspension state is restored at the end, so clearing can run inside an outer
// suspended block without ending it.
void GtbProgram::pulisciPropri()
{
    const bool prima = controlliSospesi();
    sospendiControlli(true);
    cbTipoGara_->setCurrentIndex(0);
    for (QCheckBox* b : {chkSoloGen_, chkSquadra_, chkEsclusiva_})
        b->setChecked(false);
    // Written here as well as by tipoScelto, since setCurrentIndex(0) emits no change when the
    // index is already 0.
    c_.impostaValore(CampoTipoGara, QStringLiteral("-1"));
    for (int campo : {CampoSoloClGen, CampoSquadraSiNo, CampoEsclusiva})
        c_.impostaValore(campo, QStringLiteral("0"));
    cbSpecial_->setCurrentIndex(0);
    cbCateg_->setCurrentIndex(0);
    elenchi_.svuota();
    mostraSpecialita();
    mostraCategorie();
    // A blank programme shows the specialty settings and hides the team frame, the state
    // ControllaAcrobat gives with no flags set and no ACROBAT type.
    frame3_->hide();
    lbTotBestRegG_->setText(TestoMiglioriPunteggi());
    lbSpec_[3]->setText(TestoMiglioriPunteggi());
    for (QWidget* w : {static_cast<QWidget*>(lbSpec_[1]), static_cast<QWidget*>(lbSpec_[4]),
                       static_cast<QWidget*>(casella(4)), static_cast<QWidget*>(casella(7)),
                       static_cast<QWidget*>(casella(8))})
        w->show();
    sospendiControlli(prima);
}

void GtbProgram::mostraPropri(bool daElenco)
{
    Q_UNUSED(daElenco);
    if (c_.modo() == ControlloreEditor::Inserimento)
        return;   // the flags, the type and the lists stay as list mode left them
    const bool prima = controlliSospesi();
    sospendiControlli(true);
    // A missing or non-numeric field reads as 0.
    auto valore = [this](int campo) { return NumeroCome<qint32>(ValoreCampo(c_.valore(campo)), 0); };
    const QString testoTipo = c_.valore(CampoTipoGara);
    // An empty type field maps to the empty entry; a stored 1 maps to index 2, ACROBAT, and a
    // value outside 0..3 falls back to index 0 below.
    const int posizione = testoTipo.isEmpty() ? 0 : valore(CampoTipoGara) + 1;
    chkSoloGen_->setChecked(valore(CampoSoloClGen) == 1);
    chkSquadra_->setChecked(valore(CampoSquadraSiNo) != 0);
    chkEsclusiva_->setChecked(valore(CampoEsclusiva) != 0);
    // The three flag fields are rewritten as 0 or 1, from whether the stored number is nonzero.
    for (int campo : {CampoSoloClGen, CampoSquadraSiNo, CampoEsclusiva})
        c_.impostaValore(campo, QString::number(valore(campo) != 0 ? 1 : 0));
    // The lists are loaded before the type is set, because tipoScelto redraws the specialties from
    // elenchi_.
    elenchi_.carica(c_.valore(1));
    cbTipoGara_->setCurrentIndex(posizione >= 0 && posizione <= 4 ? posizione : 0);
    // Called directly, since setCurrentIndex emits nothing when the index does not change and the
    // specialties would not be redrawn.
    tipoScelto();
    mostraCategorie();
    aggiornaEtichetteRegionali();
    sospendiControlli(prima);
    appenaCaricato_ = true;
}

void GtbProgram::azionePropria()
{
    // Runs the check once after a programme is shown; the suspension is lifted only for the check
    // and then set again, whatever it was before.
    if (appenaCaricato_) {
        appenaCaricato_ = false;
        sospendiControlli(false);
        ControllaAcrobat();
        sospendiControlli(true);
    }
}

void GtbProgram::ControllaAcrobat()
{
    if (controlliSospesi())
        return;
    // A wrong combination asks the question; a No sets general-only, clears the team flag, stores
    // both and checks again, while any other answer keeps the flags and leaves the visibility as
    // it was.
    if (ImpostazioneAcrobatErrata(acrobat(), chkSquadra_->isChecked(), chkSoloGen_->isChecked())) {
        if (MsgBox(DomandaAcrobat, Pulsanti::SiNo, Icona::Domanda, QStringLiteral("Programma ACROBAT"), 1)
            == Risposta::No) {
            chkSoloGen_->setChecked(true);
            flagCambiato(CampoSoloClGen, chkSoloGen_);
            chkSquadra_->setChecked(false);
            flagCambiato(CampoSquadraSiNo, chkSquadra_);
            ControllaAcrobat();
        }
        return;
    }
    // Example: with general-only ticked, the specialty notes and boxes 4, 7 and 8 are hidden; the
    // team frame shows for a team race or for ACROBAT.
    const bool specialita = !chkSoloGen_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lbSpec_[1]), static_cast<QWidget*>(lbSpec_[4]),
                       static_cast<QWidget*>(casella(4)), static_cast<QWidget*>(casella(7)),
                       static_cast<QWidget*>(casella(8))})
        w->setVisible(specialita);
    frame3_->setVisible(chkSquadra_->isChecked() || acrobat());
}

void GtbProgram::campoLasciato(int i)
{
    FinestraEditor::campoLasciato(i);
    // The regional labels follow field 5 only after the common handling of the left field, and not
    // while controls are suspended.
    if (i == 5 && !controlliSospesi())
        aggiornaEtichetteRegionali();
}

void GtbProgram::aggiornaEtichetteRegionali()
{
    const int n = NumeroCome<qint32>(ValoreCampo(c_.valore(5)), 0);
    // Example: 3 in field 5 gives TestoMiglioriPunteggi(3, " gare") on both labels.
    lbTotBestRegG_->setText(TestoMiglioriPunteggi(n, QStringLiteral(" gare")));
    lbSpec_[3]->setText(TestoMiglioriPunteggi(n, QStringLiteral(" gare")));
}

void GtbProgram::mostraSpecialita()
{
    const QList<SpecialitaProgramma>& spe = elenchi_.specialita();
    RiempiSottoElenco(*grigliaSpe_, spe);
    for (int r = 0; r < obbligatorie_.size(); ++r) {
        QCheckBox* b = obbligatorie_.at(r);
        const QSignalBlocker blocco(b);
        // A box is ticked and shown only on a row that holds a specialty, and shown only for a
        // START programme; the signal blocker keeps these changes out of elenchi_.
        b->setChecked(r < spe.size() && spe.at(r).obbligatoria != 0);
        b->setVisible(r < spe.size() && start());
    }
    // The label counts the specialties: four rows give TestoMiglioriPunteggi(4, " spec.").
    lbTotBestGara_->setText(TestoMiglioriPunteggi(int(spe.size()), QStringLiteral(" spec.")));
}

void GtbProgram::mostraCategorie()
{
    const QList<CategoriaProgramma>& cat = elenchi_.categorie();
    RiempiSottoElenco(*grigliaCat_, cat);
    // Rows past the last category have their ages cleared and hidden; hidden boxes keep their
    // place.
    for (int r = 0; r < MaxCategorieElenco; ++r) {
        const bool c = r < cat.size();
        anni_.at(2 * r)->setText(c ? cat.at(r).anniMin : QString());
        anni_.at(2 * r + 1)->setText(c ? cat.at(r).anniMax : QString());
        anni_.at(2 * r)->setVisible(c);
        anni_.at(2 * r + 1)->setVisible(c);
    }
}

bool GtbProgram::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && (oggetto == cbSpecial_ || oggetto == cbCateg_)) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        const bool aggiungi = tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Insert;
        // Return, Enter or Insert adds the chosen specialty, never the empty entry at index 0, and
        // the key is eaten.
        if (oggetto == cbSpecial_ && aggiungi && cbSpecial_->currentIndex() > 0) {
            elenchi_.aggiungiSpecialita(CodiceSelezionato(cbSpecial_, cbSpeCod_, false).testo());
            mostraSpecialita();
            return true;
        }
        if (oggetto == cbCateg_ && cbCateg_->currentIndex() > 0) {
            // With the category list full, any key on a non-empty entry shows the limit message
            // and is eaten, so nothing more is added.
            if (elenchi_.categorie().size() >= MaxCategorieElenco) {
                // Any key says so while the list is full.
                MsgBox(ElenchiProgramma::messaggioLimiteCategorie());
                return true;
            }
            if (aggiungi) {
                elenchi_.aggiungiCategoria(CodiceSelezionato(cbCateg_, cbCatCod_, false).testo());
                mostraCategorie();
                return true;
            }
        }
    }
    // Entering either combo or either sub-list lifts the suspension, so the user's changes there
    // run the checks.
    if (evento->type() == QEvent::FocusIn
        && (oggetto == cbSpecial_ || oggetto == cbCateg_ || oggetto == grigliaSpe_ || oggetto == grigliaCat_))
        sospendiControlli(false);
    return FinestraEditor::eventFilter(oggetto, evento);
}

} // namespace brelta
