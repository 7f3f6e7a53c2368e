/*
 * Implements the judge assignment window: a grid of category and specialty rows for the active
 * competition with two judge columns, two combo filters, and a floating picker panel listing every
 * judge. Form_Load builds the stored assignments and fills the judge list and the filters, then
 * CaricaElenco loads the rows for the current filters. A double-click on a judge column opens the
 * picker, and a double-click inside the picker calls AssegnaGiudice with the filter values and
 * reloads. The flag riempimento_ keeps the combo handlers quiet while buttons or code change the
 * combos, and ridimensionamento_ tracks a grip drag; eventFilter drives both.
 */
#include "competitions/moduli/AssGiudici.h"

#include "competitions/Gare.h"
#include "competitions/RegistroGiudici.h"
#include "competitions/moduli/IntestazioneGara.h"
#include "competitions/moduli/RiempiGriglia.h"
#include "foundations/Archivi.h"
#include "foundations/Colori.h"
#include "foundations/Database.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Tastiera.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

namespace {

// The smallest picker height and width, in twips, that a grip drag may set; smaller sizes are
// ignored rather than clamped.
constexpr int kAltezzaMinimaSelettore = 2100;   // twips
constexpr int kLarghezzaMinimaSelettore = 6000;
// Thickness of the two resize grips, in twips.
constexpr int kGrip = 200;
} // namespace

AssGiudici::AssGiudici(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("AssGiudici"),
                       .titolo = QStringLiteral("Asegnazione dei GIUDICI"),
                       .finestra = TipoFinestra::RidimensionabileSenzaMinMax,
                       .salvaPosizione = true,
                       .tastiPropri = [this](QKeyEvent* e) { return tastoFiltro(e); }});
    resize(PixelDaTwips(9735), PixelDaTwips(3915));
    auto* stato = new QWidget(this);
    stato->setObjectName(QStringLiteral("pctStatus"));
    lbTot_ = EtichettaTotale(stato);
    QPushButton* conferma = PulsanteStandard(stato, Pulsante::Conferma, QStringLiteral("Command11"));
    QPushButton* annulla = PulsanteStandard(stato, Pulsante::Annulla, QStringLiteral("Command12"));
    QPushButton* uscita = PulsanteStandard(stato, Pulsante::Uscita, QStringLiteral("Command10"));
    // Filtered so that pressing any of these buttons sets riempimento_ before their click handlers
    // run.
    for (QPushButton* b : {conferma, annulla, uscita})
        b->installEventFilter(this);
    auto* riga = new QHBoxLayout(stato);
    riga->setContentsMargins(4, 2, 4, 2);
    riga->addWidget(lbTot_);
    riga->addStretch();
    riga->addWidget(conferma);
    riga->addWidget(annulla);
    riga->addWidget(uscita);

    auto* chiave = new QWidget(this);
    chiave->setObjectName(QStringLiteral("pctKey"));
    auto* g = new QGridLayout(chiave);
    const char* intestazione[] = {"lbAnno", "lbProgramma", "lbProgr", "lbData", "lbSocieta"};
    for (int i = 0; i < 5; ++i)
        g->addWidget(EtichettaGara(chiave, intestazione[i]), 0, i);
    auto combo = [&](const char* nome) {
        auto* c = new QComboBox(chiave);
        c->setObjectName(QString::fromLatin1(nome));
        c->setFont(CarattereWindows(QStringLiteral("Courier"), 9.75));
        // Each combo is filtered so that focusing it clears riempimento_ again.
        c->installEventFilter(this);
        return c;
    };
    cbCateg_ = combo("cbCateg");
    cbCatCod_ = combo("cbCatCod");
    cbSpecial_ = combo("cbSpecial");
    cbSpeCod_ = combo("cbSpeCod");
    // The hidden code combos are filled and read together with the visible name combos through
    // CaricaComboTabella, CaricaComboCategorie and CodiceSelezionato.
    cbCatCod_->hide();
    cbSpeCod_->hide();
    auto* etCat = new QLabel(QStringLiteral("Cetegoria"), chiave);
    etCat->setObjectName(QStringLiteral("Label13"));
    auto* etSpe = new QLabel(QStringLiteral("Specialità"), chiave);
    etSpe->setObjectName(QStringLiteral("Label11"));
    g->addWidget(etCat, 1, 0);
    g->addWidget(cbCateg_, 1, 1);
    g->addWidget(etSpe, 1, 2);
    g->addWidget(cbSpecial_, 1, 3, 1, 2);

    griglia_ = new Griglia(this);
    griglia_->setObjectName(QStringLiteral("FlxGrid1"));
    griglia_->setSelectionMode(Griglia::ModoSelezione::Libera);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(stato);
    colonna->addWidget(chiave);
    colonna->addWidget(griglia_, 1);

    // The judge picker: a panel over the list, its title a drag handle, two grips.
    selettore_ = new QWidget(this);
    selettore_->setObjectName(QStringLiteral("Picture1"));
    selettore_->setAutoFillBackground(true);
    lbTit_ = new QLabel(QStringLiteral("ASSEGNAZIONE GIUDICE"), selettore_);
    lbTit_->setObjectName(QStringLiteral("lbTit"));
    lbTit_->setAlignment(Qt::AlignCenter);
    ColoraTesto(lbTit_, 0x00FFFF);
    ColoraSfondo(lbTit_, 0x800000);
    lbTit_->setCursor(Qt::SizeAllCursor);
    // A mouse press on the title is taken in eventFilter to drag the picker.
    lbTit_->installEventFilter(this);
    cmdExit_ = PulsanteColorato(selettore_, QStringLiteral("cmdExit"), QStringLiteral("X"), 0x0000FF);
    giudici_ = new Griglia(selettore_);
    giudici_->setObjectName(QStringLiteral("FlexGridGiu"));
    giudici_->setSelectionMode(Griglia::ModoSelezione::PerRiga);
    lbSizeY_ = new QLabel(selettore_);
    lbSizeY_->setObjectName(QStringLiteral("lbSizeY"));
    lbSizeX_ = new QLabel(selettore_);
    lbSizeX_->setObjectName(QStringLiteral("lbSizeX"));
    for (QLabel* l : {lbSizeX_, lbSizeY_}) {
        l->setAutoFillBackground(true);
        ColoraSfondo(l, 0x606060);
        l->installEventFilter(this);
        // Mouse tracking lets move events reach eventFilter, but they resize only while a grip is
        // held.
        l->setMouseTracking(true);
    }
    lbSizeY_->setCursor(Qt::SizeVerCursor);
    lbSizeX_->setCursor(Qt::SizeHorCursor);
    // Starting size; disponiSelettore places the title, exit button, list and grips to fit it.
    selettore_->resize(PixelDaTwips(6135), PixelDaTwips(2715));
    disponiSelettore();
    selettore_->hide();

    connect(uscita, &QPushButton::clicked, this, &QDialog::reject);
    connect(annulla, &QPushButton::clicked, this, &AssGiudici::annulla);
    connect(conferma, &QPushButton::clicked, this, [this] {
        // riempimento_ stays set until the next reload or until a filter combo gains focus;
        // confirmation happens only with an open database.
        riempimento_ = true;
        if (Proc().DatabaseAperto)
            ConfermaGiudici(Proc().GaraAttiva.BasCodice);
    });
    connect(cmdExit_, &QPushButton::clicked, selettore_, &QWidget::hide);
    // Ignored while riempimento_ is set; otherwise the chosen name becomes the filter and the list
    // reloads.
    connect(cbCateg_, &QComboBox::activated, this, [this] {
        if (riempimento_)
            return;
        categoria_ = CodiceSelezionato(cbCateg_, cbCatCod_, false).testo();
        CaricaElenco();
    });
    connect(cbSpecial_, &QComboBox::activated, this, [this] {
        if (riempimento_)
            return;
        specialita_ = CodiceSelezionato(cbSpecial_, cbSpeCod_, false).testo();
        CaricaElenco();
    });
    // A press anywhere on the list passes its x position to ClicSuIntestazione.
    connect(griglia_, &Griglia::MouseDown, this,
            [this](int, int, double x, double) { ClicSuIntestazione(*griglia_, x); });
    // A double-click on the list opens the picker, and one on the picker's grid assigns the chosen
    // judge.
    connect(griglia_, &Griglia::DblClick, this, &AssGiudici::apriSelettore);
    connect(giudici_, &Griglia::DblClick, this, &AssGiudici::sceltoGiudice);
}

bool AssGiudici::tastoFiltro(QKeyEvent* e)
{
    // Only the two visible filter combos are handled; keys on other widgets go to the shared
    // handler untouched.
    QComboBox* c = cbCateg_->hasFocus() ? cbCateg_ : cbSpecial_->hasFocus() ? cbSpecial_ : nullptr;
    // Escape clears the selection but is not consumed, so the shared handling still runs.
    if (c && e->key() == Qt::Key_Escape)
        c->setCurrentIndex(-1);   // the shared handler then presses "&ANNULLA"
    // Enter moves focus on as Tab does and is consumed.
    if (c && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        InviaTab();
        return true;
    }
    return false;
}

void AssGiudici::Form_Load()
{
    // Lays out the picker for its current size before it can be shown.
    disponiSelettore();
    ridimensionamento_ = false;
    categoria_.clear();
    specialita_.clear();
    const RecordGaraAttiva& gara = Proc().GaraAttiva;
    MostraIntestazioneGara(this);
    // Stored assignments are built only with an open database; the row count below is read either
    // way.
    if (Proc().DatabaseAperto)
        CostruisciRegistroGiudici(gara.BasCodice, SuffissoProgrammaStagione());
    // The judges, in the table's order; an empty table leaves one blank row to pick.
    ImpostaColonne(*giudici_, {{"", 0, -1}, {"NOMINATIVO", 3600, -1}, {"NOTE", 3000, -1}});
    Recordset rs(NomeConnessioneCondivisa());
    QStringList righe;
    if (rs.Open(QueryGiudici()))
        for (; !rs.Eof(); rs.MoveNext())
            righe << QStringList{QString::number(NumeroCome<qint32>(ValoreCampo(rs.Campo(0)))),
                                 TestoCampo(ValoreCampo(rs.Campo(1)), QStringLiteral(" ")),
                                 TestoCampo(ValoreCampo(rs.Campo(2)), QStringLiteral(" "))}
                                 .join(u'\t');
    RiempiGriglia(*giudici_, righe.join(u'\r'), int(righe.size()));
    giudici_->show();
    giudici_->setRow(0);
    righeGara_ = ContaRegistroGiudici(gara.BasCodice);
    // The first five columns are hidden with width 0. CaricaElenco fills all nine, and
    // apriSelettore maps columns 7 and 8 to judges 1 and 2.
    ImpostaColonne(*griglia_, {{"", 0, -1},
                               {"", 0, -1},
                               {"", 0, -1},
                               {"", 0, -1},
                               {"", 0, -1},
                               {"CATEGORIA", 2500, -1},
                               {"SPECIALITA'", 2500, -1},
                               {"GIUDICE 1", 3500, -1},
                               {"GIUDICE 2", 3500, -1}});
    // Set while the combos are filled, sorted and moved to their first entry, then cleared.
    riempimento_ = true;
    CaricaComboTabella(cbSpecial_, cbSpeCod_, QStringLiteral("Specialita"), true);
    CaricaComboCategorie(cbCateg_, cbCatCod_, gara.BasProgramma, true);
    cbCateg_->model()->sort(0);
    cbSpecial_->model()->sort(0);
    cbCateg_->setCurrentIndex(0);
    cbSpecial_->setCurrentIndex(0);
    riempimento_ = false;
    selettore_->hide();
    CaricaElenco();
}

void AssGiudici::CaricaElenco()
{
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    ParametriSql p;
    Recordset rs(NomeConnessioneCondivisa());
    int righe = 0;
    if (rs.Open(QueryElencoGiudici(gara, categoria_, specialita_, p), p)) {
        QStringList testo;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList celle;
            // Columns 0, 3 and 4 hold numbers; columns 1, 2, 5 and 6 hold text with a space for
            // missing values; columns 7 and 8 hold the judge names, trimmed and empty when
            // missing.
            for (int c = 0; c < 9; ++c) {
                const ValoreCampo v(rs.Campo(c));
                if (c >= 7)
                    celle << TestoCampo(v, QString()).trimmed();
                else if (c == 1 || c == 2 || c == 5 || c == 6)
                    celle << TestoCampo(v, QStringLiteral(" "));
                else
                    celle << QString::number(NumeroCome<qint32>(v));
            }
            testo << celle.join(u'\t');
        }
        righe = int(testo.size());
        RiempiGriglia(*griglia_, testo.join(u'\r'), righe);
        // Row 0 is the header, so data rows run from 1 to righe; only the two judge columns are
        // tinted.
        for (int r = 1; r <= righe; ++r) {
            griglia_->setCellBackColor(r, 7, ColoreDaValore(0xF0FFFF));
            griglia_->setCellBackColor(r, 8, ColoreDaValore(0xFFF7FF));
        }
    } else {
        // A failed query hides the list, and the counter shows 0 rows.
        griglia_->hide();
    }
    // Rows shown over all rows of the competition: 12 shown out of 40 gives "12/40".
    lbTot_->setText(QString::number(righe) + u'/' + QString::number(righeGara_));
    // Every reload ends with the combo handlers enabled again.
    riempimento_ = false;
}

void AssGiudici::apriSelettore()
{
    const int riga = Proc().RigaMouse;
    const int colonna = Proc().ColonnaMouse;
    // Reacts only to data rows in columns 7 and 8: column 7 gives judge 1 and column 8 judge 2.
    // The clicked row is not remembered, because the pick applies to the current filter values.
    if (riga < 1 || (colonna != 7 && colonna != 8))
        return;
    numeroGiudice_ = colonna - 6;
    lbTit_->setText(QStringLiteral("ASSEGNAZIONE GIUDICE ") + QString::number(numeroGiudice_));
    selettore_->show();
    selettore_->raise();
    giudici_->setFocus();
}

void AssGiudici::sceltoGiudice()
{
    const int riga = giudici_->Row();
    Proc().RigaMouse = riga;
    // A row below 1 is the header or no selection, and nothing is assigned; the row is still
    // copied into Proc().RigaMouse first.
    if (riga < 1)
        return;
    // The code comes from the zero-width column 0 and the name from column 1.
    const qint32 codice = giudici_->TextMatrix(riga, 0).toInt();
    const QString nome = giudici_->TextMatrix(riga, 1).trimmed();
    // The picker closes before the database check, so it closes even when nothing is stored.
    selettore_->hide();
    if (!Proc().DatabaseAperto)
        return;
    // Uses the judge slot fixed by apriSelettore and the current filters, then reloads to show the
    // result.
    AssegnaGiudice(Proc().GaraAttiva.BasCodice, numeroGiudice_, codice, nome, categoria_, specialita_);
    CaricaElenco();
}

void AssGiudici::annulla()
{
    // Set before the combos are reset so their handlers stay quiet; CaricaElenco clears it at the
    // end.
    riempimento_ = true;
    cbCateg_->setCurrentIndex(0);
    cbSpecial_->setCurrentIndex(0);
    categoria_.clear();
    specialita_.clear();
    CaricaElenco();
}

void AssGiudici::DimensionaSelettore(int larghezza, int altezza)
{
    // Takes twips, as the grip handler passes them, and converts them to pixels.
    selettore_->resize(PixelDaTwips(larghezza), PixelDaTwips(altezza));
    disponiSelettore();
}

void AssGiudici::disponiSelettore()
{
    const int w = selettore_->width();
    const int h = selettore_->height();
    const int grip = PixelDaTwips(kGrip);
    // The grips run along the bottom and right edges, and the title leaves room at the right for
    // the exit button. The judge grid is inset 60 twips on the left, 330 from the top and 120 on
    // the right and bottom, and std::max keeps it at least one pixel wide and high when the panel
    // is very small.
    lbSizeY_->setGeometry(0, h - grip, w, grip);
    lbSizeX_->setGeometry(w - grip, 0, grip, h);
    lbTit_->setGeometry(0, 0, w - PixelDaTwips(300), PixelDaTwips(300));
    cmdExit_->setGeometry(w - PixelDaTwips(400), 0, PixelDaTwips(300), PixelDaTwips(300));
    const int alto = PixelDaTwips(330);
    giudici_->setGeometry(PixelDaTwips(60), alto, std::max(1, w - PixelDaTwips(60) - PixelDaTwips(120)),
                          std::max(1, h - alto - PixelDaTwips(120)));
}

bool AssGiudici::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A press on the title hands the drag to TrascinaForm and is consumed.
    if (oggetto == lbTit_ && evento->type() == QEvent::MouseButtonPress) {
        TrascinaForm(selettore_);
        return true;
    }
    if (oggetto == lbSizeX_ || oggetto == lbSizeY_) {
        auto* m = static_cast<QMouseEvent*>(evento);
        // Press, release and move events on the grips are consumed; other event types fall through
        // to the checks below.
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            ridimensionamento_ = true;
            return true;
        case QEvent::MouseButtonRelease:
            ridimensionamento_ = false;
            return true;
        case QEvent::MouseMove: {
            // Moves while no grip is held are swallowed.
            if (!ridimensionamento_)
                return true;
            auto* grip = static_cast<QWidget*>(oggetto);
            if (oggetto == lbSizeY_) {
                // The grip's offset inside the panel plus the mouse position inside the grip gives
                // the new edge. A bottom grip at 150 px with the mouse 5 px into it asks for 155
                // px, which is converted to twips and applied only when it is at least 2100.
                const int altezza = TwipsDaPixel(grip->y() + qRound(m->position().y()));
                if (altezza >= kAltezzaMinimaSelettore)
                    DimensionaSelettore(TwipsDaPixel(selettore_->width()), altezza);
            } else {
                // The same rule applies to the right grip, with a floor of 6000 twips on the
                // width.
                const int larghezza = TwipsDaPixel(grip->x() + qRound(m->position().x()));
                if (larghezza >= kLarghezzaMinimaSelettore)
                    DimensionaSelettore(larghezza, TwipsDaPixel(selettore_->height()));
            }
            return true;
        }
        default:
            break;
        }
    }
    // A press on any filtered button sets riempimento_ until a filter combo next gains focus or
    // the list reloads.
    if (evento->type() == QEvent::MouseButtonPress && qobject_cast<QPushButton*>(oggetto))
        riempimento_ = true;
    if ((oggetto == cbCateg_ || oggetto == cbSpecial_) && evento->type() == QEvent::FocusIn)
        riempimento_ = false;
    return Modulo::eventFilter(oggetto, evento);
}

void AssGiudici::resizeEvent(QResizeEvent* e)
{
    Modulo::resizeEvent(e);
    // After the base handling, the window is held to at least larghezzaMinima_ by altezzaMinima_.
    ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
}

} // namespace brelta
