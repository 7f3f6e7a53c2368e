/*
 * A modal dialog listing the active competition's results from its score table, filtered by
 * category and specialty buttons and by club, and ordered by a clicked column header. Form_Load
 * loads the competition, clubs, categories and specialties and sets up the grid's columns; attiva
 * then restores the last chosen category and specialty by name from the process state. Every
 * choice ends in MostraRisultatiGara, which builds the query from a FiltroRisultati, refreshes the
 * grid and updates the counter and the export button. Choices are written back to Proc, so later
 * openings see them.
 */
#include "rankings/moduli/ClassifGara.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "foundations/ColonneElastiche.h"
#include "foundations/Database.h"
#include "foundations/Esportazioni.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Valori.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

namespace {
// kColonne is indexed by grid column: 3 (name) and 8 (club) give way when the grid narrows, 6
// holds birth dates formatted as dates, and 7 holds the card read for the athlete's sheet.
struct ColonnaRisultati {
    const char* caption;
    int larghezza;
};
// Caption and width of each field's column; WpnCatCod, WpnSpeCod and WpnTeam stay hidden.
const ColonnaRisultati kColonne[] = {{"Gara", 0},          {"CATEGORIA", 1500}, {"SPECIALITA'", 2080},
                                     {"NOMINATIVO", 5000}, {"PUNTI", 800},      {"ASSENTE", 350},
                                     {"NASCITA", 1500},    {"TESSERA", 1060},   {"SOCIETA'", 5000}};
} // namespace

// The constructor builds widgets only and reads nothing from the database. The frame's key hook
// lets Escape in the club box reset the club.
ClassifGara::ClassifGara(QWidget* parent)
    : CorniceClassifica(QStringLiteral("ClassifGara"), QStringLiteral("RISULTATI DELLA GARA"), 11280, 4800, parent,
                        [this](QKeyEvent* e) { return tastoSocieta(e); })
{
    auto* comandi = new QWidget(this);
    auto* riga = new QHBoxLayout(comandi);
    riga->setContentsMargins(3, 0, 3, 0);
    lbTot_ = EtichettaTotale(comandi);
    riga->addWidget(lbTot_);
    riga->addStretch();
    QPushButton* annulla = PulsanteStandard(comandi, Pulsante::Annulla, QStringLiteral("Command11"));
    annulla->setFont(CarattereWindows(QStringLiteral("Arial Narrow"), 8.25));
    cmdExcel_ = PulsanteColorato(comandi, QStringLiteral("cmdExcel"), QStringLiteral("CSV"), 0xD0D0D0);
    QPushButton* uscita = PulsanteStandard(comandi, Pulsante::Uscita, QStringLiteral("Command10"));
    for (QPushButton* b : {annulla, cmdExcel_, uscita}) {
        b->setFixedSize(PixelDaTwips(1140), PixelDaTwips(320));
        riga->addWidget(b);
    }

    auto* filtri = new QWidget(this);
    auto* g = new QGridLayout(filtri);
    g->setContentsMargins(3, 0, 3, 0);
    imgSpec_ = new QLabel(filtri);
    imgSpec_->setObjectName(QStringLiteral("imgSpec"));
    imgSpec_->setFixedSize(PixelDaTwips(735), PixelDaTwips(690));
    imgSpec_->setScaledContents(true);
    auto* societa = new QLabel(QStringLiteral("Società"), filtri);
    societa->setObjectName(QStringLiteral("Label16"));
    cbSocieta_ = new QComboBox(filtri);
    cbSocieta_->setObjectName(QStringLiteral("cbSocieta"));
    cbSocieta_->setFont(CarattereWindows(QStringLiteral("Courier"), 9.75));
    cbSocieta_->setMinimumWidth(PixelDaTwips(4920));
    societa->setBuddy(cbSocieta_);
    lbSpec_ = new QLabel(filtri);
    lbSpec_->setObjectName(QStringLiteral("lbSpec"));
    lbCateg_ = new QLabel(filtri);
    lbCateg_->setObjectName(QStringLiteral("lbCateg"));
    for (QLabel* l : {lbSpec_, lbCateg_}) {
        l->setFont(CarattereWindows(QStringLiteral("Courier New"), 14.25, true));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setMinimumWidth(PixelDaTwips(l == lbSpec_ ? 5310 : 6045));
    }
    g->addWidget(imgSpec_, 0, 0, 2, 1);
    g->addWidget(societa, 0, 2, Qt::AlignRight);
    g->addWidget(cbSocieta_, 0, 3);
    g->addWidget(lbSpec_, 1, 1, 1, 2);
    g->addWidget(lbCateg_, 1, 3);
    g->setColumnStretch(3, 1);

    DataGrid1_ = new GrigliaDati(this);
    DataGrid1_->setObjectName(QStringLiteral("DataGrid1"));
    AdodcR_ = new EsecutoreQuery(QStringLiteral("AdodcR"), QString(), this);

    auto* pctHelp = new QWidget(this);
    pctHelp->setObjectName(QStringLiteral("pctHelp"));
    pctHelp->setAutoFillBackground(true);
    ColoraSfondo(pctHelp, 0xEFF1FC);
    pctHelp->setFixedHeight(PixelDaTwips(285));
    lbHelp_ = new QLabel(pctHelp);
    lbHelp_->setObjectName(QStringLiteral("lbHelp"));
    ColoraTesto(lbHelp_, 0x800000);
    QFont grassetto = lbHelp_->font();
    grassetto.setBold(true);
    lbHelp_->setFont(grassetto);
    (new QHBoxLayout(pctHelp))->addWidget(lbHelp_);
    pctHelp->layout()->setContentsMargins(3, 0, 3, 0);

    auto* basso = new QWidget(this);
    auto* strisce = new QVBoxLayout(basso);
    strisce->setContentsMargins(0, 0, 0, 0);
    strisce->setSpacing(0);
    // Each strip's first button stands for all. Button i > 0 maps to entry i − 1 of specialita_ or
    // categorie_, which is how the choice and display code index them.
    strisce->addWidget(creaStrisciaSpecialita(QStringLiteral("TUTTI"), 1320, 420));
    strisce->addWidget(creaStrisciaCategorie(QStringLiteral("TUTTE"), 1320, 420));

    impila({comandi, filtri}, DataGrid1_, {pctHelp, basso});

    connect(uscita, &QPushButton::clicked, this, &QDialog::reject);
    connect(annulla, &QPushButton::clicked, this, &ClassifGara::annulla);
    // The CSV is written from the query's recordset, so it holds the rows of the current filters
    // and order.
    connect(cmdExcel_, &QPushButton::clicked, this, [this] {
        DataGrid1_->hide();
        EsportaRecordsetCsv(*AdodcR_, QStringLiteral("Punteggi_") + suffisso_, false, true);
        DataGrid1_->show();
    });
    // Until Form_Load has finished, pronto_ is false and a club choice is ignored.
    connect(cbSocieta_, &QComboBox::activated, this, [this] {
        if (pronto_)
            MostraRisultatiGara();
    });
    connect(DataGrid1_, &GrigliaDati::MouseDown, this, [this](int b, int, double x, double y) { mouseGiu(b, x, y); });
    connect(DataGrid1_, &GrigliaDati::MouseMove, this, [this] {
        lbHelp_->setText(QStringLiteral(" Tasto Destro del mouse per la 'Scheda' dell'Atleta"));
    });
    resize(PixelDaTwips(12375), PixelDaTwips(4425));
    AlRidimensionamento(&DataGrid1_->griglia(), [this] { adattaColonne(); });
}

void ClassifGara::Mostra(QWidget* proprietario)
{
    ClassifGara form(proprietario);
    form.exec();
}

void ClassifGara::Form_Load()
{
    pronto_ = false;
    // Every choice is reset, so the dialog starts clean before attiva restores the remembered
    // names.
    colonna_ = pulsante_ = ultimaColonna_ = ultimoPulsante_ = 0;
    indiceCategoria_ = indiceSpecialita_ = 0;
    nomeCategoria_.clear();
    nomeSpecialita_.clear();
    totale_ = mostrate_ = 0;
    // The export button stays hidden until a listing shows rows.
    cmdExcel_->hide();
    if (!Proc().DatabaseAperto)
        return;
    // With no open database or no loadable competition, pronto_ stays false. Activation and column
    // fitting then do nothing.
    if (!caricaGara())
        return;
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    cbSocieta_->clear();
    // The blank first entry is the one annulla and Escape select to return to no chosen club.
    cbSocieta_->addItem(QStringLiteral(" "));
    cbSocieta_->addItems(SocietaRisultati(gara, suffisso_));
    caricaCategorie(1320);
    caricaSpecialita(1320);
    AdodcR_->setConnectionString(Proc().StringaConnessione);
    totale_ = TotaleRisultati(gara, suffisso_);
    lbTot_->setText(QString::number(totale_));
    for (int c = 0; c < int(std::size(kColonne)); ++c) {
        DataGrid1_->setCaption(c, QString::fromUtf8(kColonne[c].caption));
        DataGrid1_->setColWidth(c, kColonne[c].larghezza);
    }
    DataGrid1_->setColVisible(0, false);
    // Birth dates are day serials: shown as dates.
    DataGrid1_->setFormatoColonna(6, [](const QVariant& v) { return v.isNull() ? QString() : TestoData(v.toDouble()); });
    for (int c = 9; c < CampiRisultati().size(); ++c)
        DataGrid1_->setColVisible(c, false);
    // pronto_ is raised before attiva so that its listing and the column fitting actually run.
    pronto_ = true;
    attiva();
    // The window is sized from the full widths with no column giving way, then the columns are
    // fitted.
    AllargaAlleLarghezze(*this, DataGrid1_->griglia(), LarghezzeAdattate(DataGrid1_->griglia(), larghezzePiene(), {}));
    adattaColonne();
}

QList<int> ClassifGara::larghezzePiene() const
{
    QList<int> piene;
    for (int c = 0; c < DataGrid1_->griglia().Cols(); ++c)
        piene << (c < int(std::size(kColonne)) && DataGrid1_->ColVisible(c) ? kColonne[c].larghezza : 0);
    return piene;
}

void ClassifGara::adattaColonne()
{
    if (!pronto_)
        return;
    // The name and club columns give way to the others.
    const QList<int> piene = larghezzePiene();
    const QList<int> larghezze = LarghezzeAdattate(DataGrid1_->griglia(), piene, {3, 8});
    for (int c = 0; c < piene.size(); ++c)
        if (piene[c] > 0 && DataGrid1_->ColWidth(c) != larghezze[c])
            DataGrid1_->setColWidth(c, larghezze[c]);
}

bool ClassifGara::event(QEvent* e)
{
    const bool r = CorniceClassifica::event(e);
    // Each reactivation reloads the remembered choices. inAttivazione_ skips activations that
    // arrive while attiva is still running.
    if (e->type() == QEvent::WindowActivate && pronto_ && !inAttivazione_)
        attiva();
    return r;
}

void ClassifGara::attiva()
{
    if (!Proc().DatabaseAperto) {
        // If the database has been closed in the meantime, the dialog closes.
        reject();
        return;
    }
    inAttivazione_ = true;
    const int totale = TotaleRisultati(Proc().GaraAttiva.BasCodice, suffisso_);
    // A count of 0 or less keeps the last known total.
    if (totale > 0)
        totale_ = totale;
    // The remembered choice, by name: a name with no button here selects and filters nothing.
    const ValoriProcesso& p = Proc();
    indiceCategoria_ = IndicePerNome(Didascalie(categorie_), p.CategoriaScelta);
    // An index of 0 or less leaves the name empty, and index i takes entry i − 1.
    nomeCategoria_ = indiceCategoria_ > 0 ? categorie_[indiceCategoria_ - 1].descrizione : QString();
    indiceSpecialita_ = IndicePerNome(Didascalie(specialita_), p.SpecialitaScelta);
    nomeSpecialita_ = indiceSpecialita_ > 0 ? specialita_[indiceSpecialita_ - 1].descrizione : QString();
    MostraRisultatiGara();
    inAttivazione_ = false;
}

void ClassifGara::scegliCategoria(int i)
{
    // Out-of-range indices are ignored. Otherwise the choice is stored in Proc as both index and
    // name, and attiva later restores it by name.
    if (i < 0 || i >= cmdCateg_.size())
        return;
    indiceCategoria_ = i;
    nomeCategoria_ = i > 0 ? categorie_[i - 1].descrizione : QString();
    Proc().IndiceCategoriaScelta = qint16(i);
    Proc().CategoriaScelta = nomeCategoria_;
    MostraRisultatiGara();
}

void ClassifGara::scegliSpecialita(int i)
{
    if (i < 0 || i >= cmdSpec_.size())
        return;
    indiceSpecialita_ = i;
    nomeSpecialita_ = i > 0 ? specialita_[i - 1].descrizione : QString();
    Proc().IndiceSpecialitaScelta = qint16(i);
    Proc().SpecialitaScelta = nomeSpecialita_;
    MostraRisultatiGara();
}

void ClassifGara::MostraRisultatiGara()
{
    const QColor faccia = palette().color(QPalette::Button);
    if (nomeCategoria_.isEmpty()) {
        lbCateg_->setText(QStringLiteral("TUTTE"));
        // The button face colour is packed as blue, green, red, the same layout as the literal
        // colours passed to ColoraSfondo.
        ColoraSfondo(lbCateg_, qint64(faccia.blue()) << 16 | faccia.green() << 8 | faccia.red());
    } else {
        lbCateg_->setText(nomeCategoria_);
        ColoraSfondo(lbCateg_, categorie_[indiceCategoria_ - 1].colore);
    }
    if (nomeSpecialita_.isEmpty()) {
        lbSpec_->setText(QStringLiteral("TUTTI"));
        ColoraSfondo(lbSpec_, qint64(faccia.blue()) << 16 | faccia.green() << 8 | faccia.red());
        imgSpec_->hide();
    } else if (lbSpec_->text() != nomeSpecialita_) {
        lbSpec_->setText(nomeSpecialita_);
        ColoraSfondo(lbSpec_, specialita_[indiceSpecialita_ - 1].colore);
        mostraImmagineSpecialita(imgSpec_, nomeSpecialita_);
    }
    FiltroRisultati f;
    f.gara = Proc().GaraAttiva.BasCodice;
    f.suffisso = suffisso_;
    f.categoria = nomeCategoria_;
    f.specialita = nomeSpecialita_;
    f.societa = cbSocieta_->currentText();
    // The clicked column and mouse button go to QueryRisultati along with the filters.
    f.colonna = colonna_;
    f.pulsante = pulsante_;
    // With all categories shown, no tie-break direction is passed.
    f.giovaneVecchio = indiceCategoria_ > 0 ? categorie_[indiceCategoria_ - 1].giovaneVecchio : QString();
    // The category and specialty columns show only when that filter is unset, since otherwise they
    // would repeat one value.
    DataGrid1_->setColVisible(1, nomeCategoria_.isEmpty());
    DataGrid1_->setColVisible(2, nomeSpecialita_.isEmpty());
    ParametriSql parametri;
    const QString sql = QueryRisultati(f, parametri);
    AdodcR_->setRecordSource(sql, parametri);
    // An empty query or a failed refresh shows an empty grid with the field names, rather than the
    // previous rows.
    if (sql.isEmpty() || !AdodcR_->Refresh())
        DataGrid1_->impostaDati(CampiRisultati(), {});
    else
        DataGrid1_->impostaDati(AdodcR_->Recordset().NomiCampi(), AdodcR_->Recordset().Righe());
    adattaColonne();
    mostrate_ = DataGrid1_->ConteggioRighe();
    // An empty listing offers no export, so it never writes an earlier one.
    cmdExcel_->setVisible(mostrate_ > 0);
    // The counter shows rows shown over all results of the competition, for example "12/40".
    lbTot_->setText(QString::number(mostrate_) + u'/' + QString::number(totale_));
}

void ClassifGara::annulla()
{
    // The sort and the club are cleared; the category and specialty stay. setCurrentIndex does not
    // emit activated, so the listing is refreshed explicitly.
    colonna_ = pulsante_ = 0;
    cbSocieta_->setCurrentIndex(0);
    MostraRisultatiGara();
}

bool ClassifGara::tastoSocieta(QKeyEvent* e)
{
    // Escape is consumed only while the club box has focus; elsewhere the key passes on.
    if (e->key() == Qt::Key_Escape && cbSocieta_->hasFocus()) {
        cbSocieta_->setCurrentIndex(0);
        return true;
    }
    return false;
}

void ClassifGara::mouseGiu(int pulsante, double x, double y)
{
    if (ClicSuIntestazioneDataGrid(*DataGrid1_, x, y)) {
        const int c = Proc().ColonnaMouse;
        // Column 0 and columns past the result fields are ignored.
        if (c < 1 || c >= CampiRisultati().size())
            return;
        // Repeating the last header click with the same button is ignored.
        if (c == ultimaColonna_ && pulsante == ultimoPulsante_)
            return;
        colonna_ = ultimaColonna_ = c;
        pulsante_ = ultimoPulsante_ = pulsante;
        MostraRisultatiGara();
        return;
    }
    // The left button (1) on a row does nothing; any other button opens the athlete's sheet menu
    // just below the row.
    if (pulsante == 1)
        return;
    const int r = DataGrid1_->Row();
    if (r < 0)
        return;
    const QPoint dove = DataGrid1_->mapTo(this, QPoint(PixelDaTwips(10), PixelDaTwips(DataGrid1_->RowTop(r) + DataGrid1_->RowHeight())));
    // Column 7 is the card and column 3 the name. The specialty label's text, "TUTTI" when none is
    // chosen, is passed along.
    apriMenuScheda(DataGrid1_->Testo(r, 7), DataGrid1_->Testo(r, 3), dove, lbSpec_->text());
}

} // namespace brelta
