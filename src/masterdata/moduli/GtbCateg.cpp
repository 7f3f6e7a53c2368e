/*
 * Edits the category table on the FinestraEditor pattern and adds controls the base strip lacks: a
 * colour label, a young/old combo, a no-parallel check box, a row of programme exclusion boxes and
 * a list of grouped categories. The colour, the combo, the check box and the exclusion boxes write
 * their values into the controller's fields as they change, so the store reads them from there.
 * The group is kept in gruppo_ and is written by scriviCollegati inside the store's transaction.
 * caricaPropri must run before mostraPropri, because the exclusion boxes get their programmes from
 * it; pulisciPropri resets every one of these controls for list mode.
 */
#include "masterdata/moduli/GtbCateg.h"
#include "foundations/Archivi.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Vestizione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brelta {

namespace {
// Background of a ticked exclusion box, in the pattern's 0xBBGGRR form.
constexpr qint32 ColoreSpuntata = 0xC0C0FF;
}

GtbCateg::GtbCateg(QWidget* parent) : FinestraEditor(DescrizioneCategorie(), parent)
{
    QGridLayout* l = grigliaCaselle();
    QWidget* base = pannelloCaselle();
    lbColor_ = new QLabel(QStringLiteral("COLORE"), base);
    lbColor_->setObjectName(QStringLiteral("lbColor"));
    lbColor_->setAlignment(Qt::AlignCenter);
    lbColor_->setFrameShape(QFrame::Box);
    lbColor_->setFixedSize(PixelDaTwips(1230), PixelDaTwips(285));
    lbColor_->installEventFilter(this);
    l->addWidget(lbColor_, 0, 4);
    auto* lbGv = new QLabel(QStringLiteral("Vince la più:"), base);
    cbYouOld_ = new QComboBox(base);
    cbYouOld_->setObjectName(QStringLiteral("cbYouOld"));
    cbYouOld_->addItems({QStringLiteral("Giovane"), QStringLiteral("Vecchia")});
    cbYouOld_->installEventFilter(this);
    lbGv->setBuddy(cbYouOld_);
    l->addWidget(lbGv, 1, 2, Qt::AlignRight);
    l->addWidget(cbYouOld_, 1, 3);
    chkNoParal_ = new QCheckBox(QStringLiteral("No Parallele"), base);
    chkNoParal_->setObjectName(QStringLiteral("chkNoParal"));
    l->addWidget(chkNoParal_, 1, 4);
    // activated fires only on a choice made by the user, so the setCurrentIndex calls in
    // pulisciPropri and mostraPropri do not start the list-mode search.
    connect(cbYouOld_, &QComboBox::activated, this, [this] { giovaneVecchioScelto(true); });
    connect(chkNoParal_, &QCheckBox::toggled, this,
            [this](bool si) { c_.impostaValore(CampoNoParallele, si ? QStringLiteral("1") : QStringLiteral("0")); });

    // Programmes excluded for ACROBAT.
    frame1_ = new QGroupBox(QStringLiteral("Programmi effettuati da escludere per ACROBAT"), base);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* righe = new QHBoxLayout(frame1_);
    for (int i = 1; i <= MaxCaselleEsclusione; ++i) {
        auto* b = new QCheckBox(frame1_);
        b->setObjectName(QStringLiteral("ckGara%1").arg(i));
        b->setFixedWidth(PixelDaTwips(825));
        b->hide();
        // clicked is not emitted by setChecked, so only a user's click runs the limit check; rows
        // shown by mostraPropri tick their boxes without it.
        connect(b, &QCheckBox::clicked, this, [this, b] { esclusioneCliccata(b); });
        caselleGara_ << b;
        righe->addWidget(b);
    }
    righe->addStretch(1);
    l->addWidget(frame1_, 3, 0, 1, 6);

    // The group.
    frame2_ = new QGroupBox(QStringLiteral("Categorie da raggruppare"), base);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setFixedWidth(PixelDaTwips(3705));
    auto* vg = new QVBoxLayout(frame2_);
    grigliaGruppo_ = new Griglia(frame2_);
    grigliaGruppo_->setObjectName(QStringLiteral("FlxGridCat"));
    grigliaGruppo_->setFixedRows(0);
    grigliaGruppo_->setFixedCols(0);
    grigliaGruppo_->setCols(2);
    grigliaGruppo_->setRows(1);
    // Column 1 holds the member's code and has zero width, which hides it; column 0 shows the
    // description and is the frame's 3705 less 400.
    grigliaGruppo_->setColWidth(1, 0);
    grigliaGruppo_->setColWidth(0, 3705 - 400);
    grigliaGruppo_->setSelectionMode(Griglia::ModoSelezione::PerRiga);
    grigliaGruppo_->setMinimumHeight(60);
    vg->addWidget(grigliaGruppo_, 1);
    cbCateg_ = new QComboBox(frame2_);
    cbCateg_->setObjectName(QStringLiteral("cbCateg"));
    cbCatCod_ = new QComboBox(frame2_);
    cbCatCod_->setObjectName(QStringLiteral("cbCatCod"));
    cbCatCod_->hide();
    vg->addWidget(cbCateg_);
    l->addWidget(frame2_, 0, 7, 4, 1);
    cbCateg_->installEventFilter(this);
    grigliaGruppo_->installEventFilter(this);
    connect(grigliaGruppo_, &Griglia::KeyDown, this, [this](int& tasto, Qt::KeyboardModifiers) {
        if (tasto == Qt::Key_Delete) {
            // Delete removes the member on the grid's current row, and the grid is then redrawn
            // from gruppo_.
            gruppo_.rimuovi(grigliaGruppo_->Row());
            mostraGruppo();
        } else if (tasto == Qt::Key_Escape) {
            cbCateg_->setFocus(Qt::OtherFocusReason);
        }
    });

    // The group is stored with the category, in its transaction.
    c_.descrizione().scriviCollegati = [this](ControlloreEditor& c, QString& errore) {
        // The group is written under the category's key, field 1; a false result with errore is
        // what the store receives from this hook.
        return gruppo_.scrivi(c.valore(1), errore);
    };
}

void GtbCateg::caricaPropri()
{
    CaricaComboTabella(cbCateg_, cbCatCod_, QStringLiteral("Categoria"), true);
    QStringList descrizioni;
    programmi_.clear();
    ElencaProgrammi(programmi_, descrizioni, QStringLiteral("> 0 "));
    // Trims both lists together so that programme i and description i stay paired and no programme
    // goes beyond the available boxes.
    while (programmi_.size() > MaxCaselleEsclusione) {
        programmi_.removeLast();
        descrizioni.removeLast();
    }
    for (int i = 0; i < caselleGara_.size(); ++i) {
        QCheckBox* b = caselleGara_.at(i);
        const bool c = i < programmi_.size();
        b->setText(c ? programmi_.at(i) : QString());
        // value(i) gives an empty tooltip if the descriptions are shorter than the programmes.
        b->setToolTip(c ? descrizioni.value(i) : QString());
        b->setVisible(c);
    }
}

// The exclusions read when the current row was shown; both the limit check and the values written
// are worked out against them.
QStringList GtbCateg::memorizzate() const { return esclusioniLette_; }

void GtbCateg::aggiornaEsclusioni()
{
    QSet<QString> spuntate;
    for (int i = 0; i < programmi_.size(); ++i)
        if (caselleGara_.at(i)->isChecked())
            spuntate << programmi_.at(i);
    // Every one of the MaxEsclusioni fields is then set from r, including those that stay blank,
    // so exclusions left over from before are overwritten.
    const QStringList r = EsclusioniDaScrivere(programmi_, spuntate, memorizzate());
    for (int k = 0; k < MaxEsclusioni; ++k)
        c_.impostaValore(CampoNoProgr1 + k, r.at(k));
    for (QCheckBox* b : caselleGara_)
        if (b->isChecked())
            ColoraSfondo(b, ColoreSpuntata);
        else
            ImpostaSfondo(b, -1);
}

void GtbCateg::esclusioneCliccata(QCheckBox* casella)
{
    // Only ticking is limited; when a box is unticked the fields are just recomputed.
    if (casella->isChecked()) {
        QSet<QString> altre;
        for (int i = 0; i < programmi_.size(); ++i)
            if (caselleGara_.at(i) != casella && caselleGara_.at(i)->isChecked())
                altre << programmi_.at(i);
        if (!EsclusioneAmmessa(programmi_, altre, memorizzate())) {
            casella->setChecked(false);
            MsgBox(MessaggioLimiteEsclusioni);
        }
    }
    aggiornaEsclusioni();
}

void GtbCateg::impostaColore(qint32 colore)
{
    ImpostaSfondo(lbColor_, colore);
    c_.impostaValore(CampoColoreCategoria, QString::number(colore));
}

void GtbCateg::giovaneVecchioScelto(bool dallUtente)
{
    // Stores the first letter of the item, "G" or "V", or an empty string when nothing is
    // selected.
    const QString lettera = cbYouOld_->currentIndex() < 0 ? QString() : cbYouOld_->currentText().left(1);
    c_.impostaValore(CampoGiovaneVecchio, lettera);
    if (dallUtente && !controlliSospesi() && c_.modo() == ControlloreEditor::Elenco) {
        // In list mode the choice searches: the categories of that letter, ordered by it.
        c_.impostaColonnaOrdine(CampoGiovaneVecchio - 1);
        c_.impostaRicerca(lettera);
        riempiGriglia();
    }
}

void GtbCateg::pulisciPropri()
{
    esclusioniLette_.clear();
    for (QCheckBox* b : caselleGara_)
        b->setChecked(false);
    aggiornaEsclusioni();
    cbCateg_->setCurrentIndex(0);
    gruppo_.svuota();
    mostraGruppo();
    chkNoParal_->setChecked(false);
    // Needed because setChecked(false) on a box that is already clear emits no toggled signal.
    c_.impostaValore(CampoNoParallele, QStringLiteral("0"));
    cbYouOld_->setCurrentIndex(-1);
    c_.impostaValore(CampoGiovaneVecchio, QString());
    impostaColore(ColoreBianco);
    // The colour can be picked only once azionePropria enables the label for a change or an
    // insert.
    lbColor_->setEnabled(false);
}

void GtbCateg::mostraPropri(bool daElenco)
{
    Q_UNUSED(daElenco);
    if (c_.modo() == ControlloreEditor::Inserimento)
        return;   // the choices, the group and the exclusions stay as list mode left them
    const QString gv = c_.valore(CampoGiovaneVecchio).trimmed().toUpper();
    cbYouOld_->setCurrentIndex(gv == QLatin1String("G") ? 0 : gv == QLatin1String("V") ? 1 : -1);
    // Writes the letter back in normalised form: a stored " g" becomes index 0 and then "G", and
    // any other value clears the field.
    giovaneVecchioScelto(false);
    const QString colore = c_.valore(CampoColoreCategoria);
    // An empty field gives white; otherwise the text is parsed, with ColoreBianco passed as
    // NumeroCome's fallback.
    impostaColore(colore.trimmed().isEmpty() ? ColoreBianco : NumeroCome<qint32>(ValoreCampo(colore), ColoreBianco));
    chkNoParal_->setChecked(NumeroCome<qint32>(ValoreCampo(c_.valore(CampoNoParallele)), 0) == 1);
    esclusioniLette_.clear();
    for (int k = 0; k < MaxEsclusioni; ++k)
        esclusioniLette_ << c_.valore(CampoNoProgr1 + k).trimmed();
    for (int i = 0; i < programmi_.size(); ++i)
        caselleGara_.at(i)->setChecked(esclusioniLette_.contains(programmi_.at(i), Qt::CaseInsensitive));
    aggiornaEsclusioni();
    gruppo_.carica(c_.valore(1));
    mostraGruppo();
}

void GtbCateg::azionePropria() { lbColor_->setEnabled(true); }

bool GtbCateg::primaDiMemorizzare()
{
    const QString messaggio = c_.descrizione().controlloConferma(c_);
    if (messaggio.isEmpty())
        return true;
    // Checks are suspended before the message takes the focus, so that leaving a box runs no box
    // check; they resume when cbYouOld gets the focus back.
    sospendiControlli(true);
    MsgBox(messaggio);
    cbYouOld_->setFocus(Qt::OtherFocusReason);
    return false;
}

void GtbCateg::mostraGruppo()
{
    Griglia& g = *grigliaGruppo_;
    const QList<MembroGruppo>& m = gruppo_.membri();
    g.setRedraw(false);
    g.setRows(1);
    g.setTextMatrix(0, 0, QString());
    g.setTextMatrix(0, 1, QString());
    g.setCellBackColor(0, 0, QColor());
    // An empty group still shows one row, which was blanked just above.
    g.setRows(qMax(1, int(m.size())));
    for (int r = 0; r < m.size(); ++r) {
        g.setTextMatrix(r, 0, m.at(r).descrizione);
        g.setTextMatrix(r, 1, m.at(r).codice);
        g.setCellBackColor(r, 0, ColoreCellaDaWindows(m.at(r).colore));
    }
    g.setRedraw(true);
}

bool GtbCateg::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == lbColor_ && evento->type() == QEvent::MouseButtonDblClick) {
        if (lbColor_->isEnabled()) {
            const qint32 colore = ScegliColore(this);
            // The choice is stored even when it is -1; only a colour other than -1 is applied.
            Proc().ColoreCorrente = colore;
            if (colore != -1)
                impostaColore(colore);
        }
        // The double click is always consumed, even while the label is disabled.
        return true;
    }
    if (oggetto == cbCateg_ && evento->type() == QEvent::KeyPress && cbCateg_->currentIndex() > 0) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // When the group is full, any key pressed on the combo shows the limit message and is
        // swallowed.
        if (gruppo_.membri().size() >= MaxMembriGruppo) {
            MsgBox(MembriGruppo::messaggioLimite());   // any key while the group is full
            return true;
        }
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Insert) {
            // Enter or Insert adds the code that matches the description selected in cbCateg_;
            // this happens only when the selection is past the combo's first entry.
            gruppo_.aggiungi(CodiceSelezionato(cbCateg_, cbCatCod_, false).testo());
            mostraGruppo();
            return true;
        }
    }
    if (oggetto == cbYouOld_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            if (c_.modo() == ControlloreEditor::Elenco) {
                // In list mode Enter runs the letter search and moves to the list; in the other
                // modes it just moves the focus on.
                giovaneVecchioScelto(true);
                vaiAllElenco();
            } else {
                focusNextChild();
            }
            return true;
        }
    }
    if (evento->type() == QEvent::FocusIn && (oggetto == cbYouOld_ || oggetto == cbCateg_ || oggetto == grigliaGruppo_))
        sospendiControlli(false);
    return FinestraEditor::eventFilter(oggetto, evento);
}

} // namespace brelta
