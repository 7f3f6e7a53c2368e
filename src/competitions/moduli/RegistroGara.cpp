/*
 * Builds the competition register window and keeps its grid in step with the category and
 * specialty combos. Form_Load reads the register once with both combos still empty, takes that row
 * count as the loaded total and only then fills the combos, each with a blank first entry. While
 * caricamento_ is raised, the combos' handler and the "shown/loaded" total are held back. Each
 * later choice reruns FiltraRegistro with both combo texts. Genera builds the same filter to fill
 * the report tables and print, so the print selects the same rows as the grid.
 */
#include "competitions/moduli/RegistroGara.h"

#include "competitions/Gare.h"
#include "competitions/StampaRegistro.h"
#include "competitions/moduli/IntestazioneGara.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"
#include "printing/RichiestaStampa.h"
#include "printing/moduli/Gstampe.h"
#include "printing/moduli/frmPRT.h"
#include "shell/ServiziSottosistemi.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brelta {

namespace {

// Filter shared by the grid and the print: the active competition's code, the programme-season
// suffix, a team flag that is true only when ProSquadraSiNo is above 0, and the two combo texts,
// where an empty text is the blank entry.
FiltroRegistro filtroAttivo(const QString& categoria, const QString& specialita)
{
    FiltroRegistro f;
    f.gara = Proc().GaraAttiva.BasCodice;
    f.suffisso = SuffissoProgrammaStagione();
    f.squadre = Proc().ParametriProgramma.ProSquadraSiNo > 0;
    f.categoria = categoria;
    f.specialita = specialita;
    return f;
}
} // namespace

// tastoCombo is handed over as the window's own key handler, so Escape and Enter act on the two
// combos before any default key handling.
RegistroGara::RegistroGara(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("RegistroGara"),
                       .titolo = QStringLiteral("Registro GARA"),
                       .finestra = TipoFinestra::Ridimensionabile,
                       .salvaPosizione = true,
                       .tastiPropri = [this](QKeyEvent* e) { return tastoCombo(e); }});
    auto* stato = new QWidget(this);
    stato->setObjectName(QStringLiteral("pctStatus"));
    lbTot_ = EtichettaTotale(stato);
    QPushButton* uscita = PulsanteStandard(stato, Pulsante::Uscita, QStringLiteral("Command10"));
    QPushButton* genera = PulsanteColorato(stato, QStringLiteral("Command11"), QStringLiteral("&GENERA"), 0xC8D8C8);
    stampante_ = PulsanteColorato(stato, QStringLiteral("Command12"), QStringLiteral("&STAMPANTE"), 0xFEFEE4);
    auto* riga = new QHBoxLayout(stato);
    riga->setContentsMargins(4, 2, 4, 2);
    riga->addWidget(lbTot_);
    riga->addStretch();
    riga->addWidget(genera);
    riga->addWidget(stampante_);
    riga->addWidget(uscita);

    auto* chiave = new QWidget(this);
    chiave->setObjectName(QStringLiteral("pctKey"));
    auto* g = new QGridLayout(chiave);
    g->addWidget(EtichettaGara(chiave, "lbAnno"), 0, 0);
    g->addWidget(EtichettaGara(chiave, "lbProgramma"), 0, 1);
    g->addWidget(EtichettaGara(chiave, "lbProgr"), 0, 2);
    g->addWidget(EtichettaGara(chiave, "lbData"), 0, 3);
    g->addWidget(EtichettaGara(chiave, "lbSocieta"), 0, 4);
    cbCateg_ = new QComboBox(chiave);
    cbCateg_->setObjectName(QStringLiteral("cbCateg"));
    cbSpecial_ = new QComboBox(chiave);
    cbSpecial_->setObjectName(QStringLiteral("cbSpecial"));
    g->addWidget(new QLabel(QStringLiteral("Cetegoria"), chiave), 1, 0);
    g->addWidget(cbCateg_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Specialità"), chiave), 1, 2);
    g->addWidget(cbSpecial_, 1, 3, 1, 2);

    griglia_ = new GrigliaDati(this);
    griglia_->setObjectName(QStringLiteral("DataGrid1"));
    // The query runner starts with no connection string; Form_Load sets one before the first
    // FiltraRegistro, so the register cannot be read before Form_Load.
    adodcR_ = new EsecutoreQuery(QStringLiteral("AdodcR"), QString(), this);
    // The grid alone takes the stretch, so on resize the status and key panels keep their height.
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(stato);
    colonna->addWidget(chiave);
    colonna->addWidget(griglia_, 1);

    // Exit rejects the dialog without storing anything.
    connect(uscita, &QPushButton::clicked, this, &QDialog::reject);
    connect(genera, &QPushButton::clicked, this, &RegistroGara::Genera);
    connect(stampante_, &QPushButton::clicked, this, [this] { frmPRT::Mostra(this); });
    // activated comes only from a user's choice, so filling the combos in Form_Load does not
    // refilter; caricamento_ also blocks any activation that arrives during loading.
    for (QComboBox* c : {cbCateg_, cbSpecial_})
        connect(c, &QComboBox::activated, this, [this] {
            if (!caricamento_)
                FiltraRegistro();
        });
}

// Consumes a key only when one of the two combos has focus; returning false leaves the key to the
// default handling.
bool RegistroGara::tastoCombo(QKeyEvent* e)
{
    QComboBox* combo = cbCateg_->hasFocus() ? cbCateg_ : cbSpecial_->hasFocus() ? cbSpecial_ : nullptr;
    if (!combo)
        return false;
    if (e->key() == Qt::Key_Escape) {
        // Index 0 is the blank entry, which means no filter. setCurrentIndex does not emit
        // activated, so the refilter is called here directly.
        combo->setCurrentIndex(0);
        FiltraRegistro();
        return true;
    }
    // Both Return and the keypad Enter are consumed and passed to InviaTab.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        InviaTab();
        return true;
    }
    return false;
}

void RegistroGara::Form_Load()
{
    setWindowTitle(QStringLiteral("Registro GARA"));
    // Raised so that FiltraRegistro leaves the total label to this method, and so that no combo
    // handler refilters before righeCaricate_ is known.
    caricamento_ = true;
    const RecordGaraAttiva& gara = Proc().GaraAttiva;
    MostraIntestazioneGara(this);
    adodcR_->setConnectionString(Proc().StringaConnessione);
    // The combos are cleared and filled only after this query. On the first load their texts are
    // empty, so the whole register is read and its row count becomes the loaded total.
    FiltraRegistro();
    righeCaricate_ = griglia_->ConteggioRighe();
    lbTot_->setText(QString::number(righeCaricate_));
    cbCateg_->clear();
    cbCateg_->addItem(QString());
    cbCateg_->addItems(CategorieRegistro(gara.BasCodice, SuffissoProgrammaStagione()));
    cbSpecial_->clear();
    cbSpecial_->addItem(QString());
    cbSpecial_->addItems(SpecialitaRegistro(gara.BasCodice));
    caricamento_ = false;
}

void RegistroGara::FiltraRegistro()
{
    ParametriSql p;
    // QueryRegistro returns the SQL and fills p with its bound values. An empty SQL or a failed
    // Refresh gives an empty grid rather than stale rows.
    const QString sql = QueryRegistro(filtroAttivo(cbCateg_->currentText(), cbSpecial_->currentText()), p);
    adodcR_->setRecordSource(sql, p);
    if (sql.isEmpty() || !adodcR_->Refresh())
        griglia_->impostaDati({}, {});
    else
        griglia_->impostaDati(adodcR_->Recordset().NomiCampi(), adodcR_->Recordset().Righe());
    // Columns 4 and 5 are hidden twice over, by a zero width and by visibility. This runs after
    // every reload, because impostaDati may reset the columns.
    griglia_->setColWidth(4, 0);
    griglia_->setColWidth(5, 0);
    griglia_->setColVisible(4, false);
    griglia_->setColVisible(5, false);
    // The team letter has a heading of its own and shows only for a team programme; the
    // other columns are as wide as their longest text, so that no club name is cut.
    if (griglia_->ConteggioCampi() > 6) {
        griglia_->setCaption(6, QStringLiteral("SQ."));
        griglia_->setColVisible(6, Proc().ParametriProgramma.ProSquadraSiNo != 0);
    }
    const QFontMetrics fm(griglia_->font());
    // Each column is as wide as its caption or its longest cell, plus 16 pixels, capped at 420
    // pixels. For example, a longest text of 180 px gives 196 px, while a 500 px text gives 420. A
    // column at or past the field count, such as 6 when there is no team column, is skipped.
    for (int c : {0, 1, 2, 3, 6}) {
        if (c >= griglia_->ConteggioCampi())
            continue;
        int larga = fm.horizontalAdvance(griglia_->Caption(c));
        for (int r = 0; r < griglia_->ConteggioRighe(); ++r)
            larga = std::max(larga, fm.horizontalAdvance(griglia_->Testo(r, c)));
        griglia_->setColWidth(c, TwipsDaPixel(std::min(larga + 16, 420)));
    }
    // After loading the label reads shown/loaded, for example "12/57" when a category filter keeps
    // 12 of the 57 rows read at load.
    if (!caricamento_)
        lbTot_->setText(QString::number(griglia_->ConteggioRighe()) + u'/' + QString::number(righeCaricate_));
}

// Does nothing while the database is closed. The report tables are filled with the grid's current
// filter and the programme type.
void RegistroGara::Genera()
{
    if (!Proc().DatabaseAperto)
        return;
    const RecordParametriProgramma& programma = Proc().ParametriProgramma;
    // A failed fill prints nothing (the error has been shown).
    if (!RiempiTabelleRegistro(filtroAttivo(cbCateg_->currentText(), cbSpecial_->currentText()), Proc().GaraAttiva,
                               programma.ProTipoGara))
        return;
    // The print request is set before Gstampe::Stampa runs. The template depends on the team flag
    // and the programme type; the PDF name depends on the programme code and the competition's
    // progressive number.
    RichiestaStampa().NomeReport = ModelloRegistro(programma.ProSquadraSiNo, programma.ProTipoGara);
    RichiestaStampa().NomeFilePdf = NomePdfRegistro(programma.ProCodice, Proc().GaraAttiva.BasProgressivo);
    Gstampe::Stampa(this);
}

void RegistroGara::resizeEvent(QResizeEvent* e)
{
    // The base handling runs first, then the window is held to 9750 by 4800 (larghezzaMinima_,
    // altezzaMinima_).
    Modulo::resizeEvent(e);
    ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
}

} // namespace brelta
