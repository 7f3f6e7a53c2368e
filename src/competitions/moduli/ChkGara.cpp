/*
 * Lists the competitions of one season year, sorted by clicking a header, and chooses one by
 * double click or Enter through ScegliGara, closing with accept. The year and sort settings live
 * in a StatoChkGara shared through ProprietaModulo, and Form_Load resets the sort each time.
 * Form_Unload reports whether a competition was chosen.
 */
#include "competitions/moduli/ChkGara.h"

#include "competitions/Gare.h"
#include "competitions/moduli/IntestazioneGara.h"
#include "competitions/moduli/RiempiGriglia.h"
#include "foundations/Colori.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/Servizi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"
#include "shell/ServiziSottosistemi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

namespace {

// colonnaUsata and versoUsato record the sort last applied, so repeating the same header click
// does not reload the list.
struct StatoChkGara {
    int annoScelto = 0;
    int colonnaOrdine = GarData1;
    int verso = 1;
    int colonnaUsata = 0;
    int versoUsato = 0;
};
StatoChkGara& stato() { return ProprietaModulo<StatoChkGara>(); }

} // namespace

void ChkGara::azzeraStato() { stato() = StatoChkGara{}; }

ChkGara::ChkGara(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("ChkGara"),
                       .titolo = QStringLiteral("IMPOSTAZIONE DELLA GARA"),
                       .finestra = TipoFinestra::RidimensionabileSenzaMinMax,
                       .salvaPosizione = true,
                       .tastiPropri = [this](QKeyEvent* e) {
                           // Home goes back to the year combo from anywhere in the window.
                           if (e->key() == Qt::Key_Home) {
                               cbAnno_->setFocus();
                               return true;
                           }
                           return false;
                       }});
    resize(PixelDaTwips(7140), PixelDaTwips(2265));

    auto* pctStatus = new QWidget(this);
    pctStatus->setObjectName(QStringLiteral("pctStatus"));
    pctStatus->setFixedHeight(PixelDaTwips(360));
    lbTot_ = EtichettaTotale(pctStatus);
    auto* etichetta = new QLabel(QStringLiteral("Anno"), pctStatus);
    etichetta->setObjectName(QStringLiteral("Label10"));
    cbAnno_ = new QComboBox(pctStatus);
    cbAnno_->setObjectName(QStringLiteral("cbAnno"));
    cbAnno_->setFont(CarattereWindows(QStringLiteral("Courier"), 9.75));
    uscita_ = PulsanteStandard(pctStatus, Pulsante::Uscita, QStringLiteral("Command10"));
    auto* riga = new QHBoxLayout(pctStatus);
    riga->setContentsMargins(2, 0, 2, 0);
    riga->addWidget(lbTot_);
    riga->addStretch();
    riga->addWidget(etichetta);
    riga->addWidget(cbAnno_);
    riga->addWidget(uscita_);

    griglia_ = new Griglia(this);
    griglia_->setObjectName(QStringLiteral("FlxGrid1"));
    griglia_->setSelectionMode(Griglia::ModoSelezione::PerRiga);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(pctStatus);
    colonna->addWidget(griglia_, 1);

    connect(uscita_, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a year reloads the list for that year.
    connect(cbAnno_, &QComboBox::activated, this, [this](int i) {
        stato().annoScelto = cbAnno_->itemText(i).toInt();
        CaricaElenco();
    });
    connect(griglia_, &Griglia::MouseDown, this, [this](int p, int, double x, double) { ordina(p, x); });
    connect(griglia_, &Griglia::DblClick, this, &ChkGara::ImpostaGaraScelta);
    connect(griglia_, &Griglia::KeyDown, this, [this](int& tasto, Qt::KeyboardModifiers) {
        // Setting tasto to 0 consumes Enter, so the grid does not handle it as well.
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            tasto = 0;
            ImpostaGaraScelta();
        }
    });
}

void ChkGara::Form_Load()
{
    setWindowTitle(QStringLiteral("IMPOSTAZIONE DELLA GARA"));
    // Clears any earlier choice, so closing without choosing reports false.
    scelta_ = false;
    ImpostaSceltaGara(false);
    StatoChkGara& s = stato();
    s.colonnaOrdine = GarData1;
    s.verso = 1;
    s.colonnaUsata = 0;
    s.versoUsato = 0;
    cbAnno_->clear();
    for (const int anno : AnniStagione(Oggi()))
        cbAnno_->addItem(QString::number(anno));
    ImpostaColonne(*griglia_, {{"COD.", 620, 1},
                               {"ANNO", 620, 4},
                               {"PROGRAMMA", 2860, -1},
                               {"PRG", 480, 4},
                               {"SOCIETA' OSPITANTE", 4500, -1},
                               {"GG", 380, 4},
                               {"MM", 380, 4},
                               {"ANNO", 620, 4},
                               {"DATA INI", 1200, 4},
                               {"DATA FIN", 1200, 4}});
    // With no years listed, annoScelto keeps its previous value.
    if (cbAnno_->count() > 0) {
        cbAnno_->setCurrentIndex(0);
        s.annoScelto = cbAnno_->itemText(0).toInt();
    }
    CaricaElenco();
    cbAnno_->setFocus();
    // With competitions listed the focus goes to the list, on the active competition's row,
    // so that Enter chooses the row shown highlighted. When the active competition is not
    // listed no row is current: Enter chooses nothing until a row is clicked or moved to.
    if (griglia_->isVisibleTo(this) && griglia_->Rows() > griglia_->FixedRows()) {
        for (int r = griglia_->FixedRows(); r < griglia_->Rows(); ++r)
            if (griglia_->TextMatrix(r, GarCodice).toInt() == Proc().GaraAttiva.BasCodice)
                griglia_->setRow(r);
        griglia_->setFocus();
    }
}

void ChkGara::Form_Unload()
{
    ImpostaSceltaGara(scelta_);
}

void ChkGara::CaricaElenco()
{
    FiltroGare f;
    f.anno = stato().annoScelto;
    f.colonnaOrdine = stato().colonnaOrdine;
    f.crescente = stato().verso == 1;
    ParametriSql p;
    Recordset rs(NomeConnessioneCondivisa());
    // p receives the query's parameters.
    if (!rs.Open(QueryElencoGare(f, p), p))
        return;   // a failed query leaves the grid as it was
    RiempiGriglia(*griglia_, TestoElencoGare(rs, true), rs.RecordCount());
    // Nothing is chosen until a row is clicked or moved to: the header row stays current.
    griglia_->setRow(0);
    // Shows listed competitions over all competitions, for example "12/340".
    lbTot_->setText(QString::number(rs.RecordCount()) + u'/' + QString::number(TotaleGare()));
}

void ChkGara::ordina(int pulsante, double x)
{
    // Only clicks on the header row sort.
    if (!ClicSuIntestazione(*griglia_, x))
        return;
    StatoChkGara& s = stato();
    s.colonnaOrdine = Proc().ColonnaMouse;
    // The mouse button chooses the direction: 1 sorts ascending, any other value descending.
    s.verso = pulsante;
    if (s.colonnaOrdine == s.colonnaUsata && s.verso == s.versoUsato)
        return;
    s.colonnaUsata = s.colonnaOrdine;
    s.versoUsato = s.verso;
    CaricaElenco();
}

void ChkGara::ImpostaGaraScelta()
{
    const int riga = griglia_->Row();
    // The row is saved even when nothing is chosen.
    Proc().RigaMouse = riga;
    if (riga < griglia_->FixedRows() || !griglia_->isVisible())
        return;
    const qint32 codice = griglia_->TextMatrix(riga, GarCodice).toInt();
    // A non-positive code, or a competition ScegliGara refuses, keeps the window open.
    if (codice <= 0 || !ScegliGara(codice))
        return;
    scelta_ = true;
    accept();
}

void ChkGara::resizeEvent(QResizeEvent* e)
{
    Modulo::resizeEvent(e);
    // The minimum size is applied again after each resize.
    ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
}

} // namespace brelta
