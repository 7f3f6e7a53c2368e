/*
 * Builds and drives the specialty ranking dialog on CorniceClassifica's frame. The constructor
 * stacks a command row, the category and specialty strips, the choice labels with the specialty
 * image, and the grid. Form_Load fills the strips and the six columns through
 * caricaVisoreSpecialita, with caricamento_ set so the choices it restores list nothing, then
 * lists once. Each strip click records the chosen index and text in Proc() and relists.
 * MostraClassificaSpe rebuilds the grid from ClassificaGen and sets speCod_, which correggi needs
 * before it changes a score; the print copies the grid as shown.
 */
#include "rankings/moduli/ClassifSpe.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "competitions/moduli/RiempiGriglia.h"
#include "foundations/Archivi.h"
#include "foundations/Clessidra.h"
#include "foundations/Colori.h"
#include "foundations/Esportazioni.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"
#include "printing/RichiestaStampa.h"
#include "printing/moduli/Gstampe.h"
#include "scoring/moduli/AggPunti.h"
#include "shell/ServiziSottosistemi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace brelta {

namespace {

// A coloured check box with its text on the left of the box; larghezza is in twips and becomes the
// minimum width.
QCheckBox* casella(QWidget* padre, const char* nome, const QString& testo, int larghezza, qint32 colore)
{
    auto* c = ControlloNominato<QCheckBox>(padre, QLatin1String(nome), testo);
    c->setLayoutDirection(Qt::RightToLeft);   // the box on the right of the text
    c->setAutoFillBackground(true);
    c->setMinimumWidth(PixelDaTwips(larghezza));
    ColoraSfondo(c, colore);
    return c;
}

} // namespace

// The frame gets the 11280 by 4800 twips minimum; the resize at the end opens the window taller
// than that minimum.
ClassifSpe::ClassifSpe(QWidget* parent)
    : CorniceClassifica(QStringLiteral("ClassifSpe"), QStringLiteral("STAMPA CLASSIFICA DI SPECIALITA'"), 11280, 4800,
                        parent)
{
    auto* comandi = new QWidget(this);
    auto* riga = new QHBoxLayout(comandi);
    riga->setContentsMargins(3, 0, 3, 0);
    lbTot_ = EtichettaTotale(comandi);
    riga->addWidget(lbTot_);
    Check1_ = casella(comandi, "Check1", QStringLiteral("Podio Classifica Generale"), 2535, 0xC0FFFF);
    chkTopTen_ = casella(comandi, "chkTopTen", QStringLiteral("Solo i primi 10"), 1545, 0xC0E0FF);
    riga->addWidget(Check1_);
    riga->addWidget(chkTopTen_);
    riga->addStretch();
    // Only slots 0, 1 and 3 of Command1_ are filled, and the slot index is the command number
    // comando passes on.
    Command1_[3] = PulsanteColorato(comandi, QStringLiteral("Command13"), QStringLiteral("S&TAMPA"), 0xC8D8C8);
    Command1_[1] = PulsanteColorato(comandi, QStringLiteral("Command11"), QStringLiteral("&STAMPANTE"), 0xFEFEE4);
    cmdExcel_ = PulsanteColorato(comandi, QStringLiteral("cmdExcel"), QStringLiteral("CSV"), 0xD0D0D0);
    Command1_[0] = PulsanteStandard(comandi, Pulsante::Uscita, QStringLiteral("Command10"));
    for (QPushButton* b : {Command1_[3], Command1_[1], cmdExcel_, Command1_[0]}) {
        b->setFixedSize(PixelDaTwips(1140), PixelDaTwips(320));
        // Every button but CSV takes the narrow font.
        if (b != cmdExcel_)
            b->setFont(CarattereWindows(QStringLiteral("Arial Narrow"), 8.25));
        riga->addWidget(b);
    }
    // This screen has no "all" choice: the template buttons never show.
    QWidget* categorie = creaStrisciaCategorie(QStringLiteral("TUTTE"), 1545, 420);
    QWidget* specialita = creaStrisciaSpecialita(QStringLiteral("TUTTI"), 1590, 420);
    cmdCateg_[0]->hide();
    cmdSpec_[0]->hide();

    auto* scelte = new QWidget(this);
    auto* g = new QGridLayout(scelte);
    g->setContentsMargins(3, 0, 3, 0);
    g->setSpacing(2);
    // The image spans both label rows in column 0, and column 1 takes all the extra width.
    imgSpec_ = new QLabel(scelte);
    imgSpec_->setObjectName(QStringLiteral("imgSpec"));
    imgSpec_->setFixedSize(PixelDaTwips(735), PixelDaTwips(690));
    imgSpec_->setScaledContents(true);
    lbCateg_ = etichettaScelta(scelte, "lbCateg", QStringLiteral("CATEGORIE"), 0xC0FFFF);
    lbSpec_ = etichettaScelta(scelte, "lbSpec", QStringLiteral("ATTREZZO"), 0xC0FFC0);
    g->addWidget(imgSpec_, 0, 0, 2, 1);
    g->addWidget(lbCateg_, 0, 1);
    g->addWidget(lbSpec_, 1, 1);
    g->setColumnStretch(1, 1);

    FlxGrid1_ = creaGriglia();

    // impila puts the race header on top and gives the grid all the spare height.
    impila({comandi, categorie, specialita, scelte}, FlxGrid1_);

    // Command 0 closes, 1 opens the printer settings and 3 prints, as eseguiComando decides by
    // index.
    for (int i : {0, 1, 3})
        connect(Command1_[i], &QPushButton::clicked, this, [this, i] { comando(i); });
    connect(cmdExcel_, &QPushButton::clicked, this,
            [this] { EsportaGrigliaCsv(*FlxGrid1_, QStringLiteral("ClassificaGen")); });
    // The podium box only changes which rows are greyed, so a click relists at once.
    connect(Check1_, &QCheckBox::clicked, this, [this] { MostraClassificaSpe(); });
    // Only the user's click writes the setting; the value read at opening writes nothing.
    connect(chkTopTen_, &QCheckBox::clicked, this, [this](bool spunta) {
        if (!caricamento_)
            ScriviTopTen(spunta);
    });
    // MouseMove stores the row and column in Proc(); the right-click menu, the tooltip and the
    // double-click correction all read them from there.
    connect(FlxGrid1_, &Griglia::MouseDown, this, [this](int b, int, double x, double y) { mouseGiu(b, x, y); });
    connect(FlxGrid1_, &Griglia::MouseMove, this, [this](int, int, double x, double y) { mouseMosso(x, y); });
    connect(FlxGrid1_, &Griglia::DblClick, this, &ClassifSpe::correggi);
    resize(PixelDaTwips(11280), PixelDaTwips(5355));
}

void ClassifSpe::Mostra(QWidget* proprietario)
{
    ClassifSpe form(proprietario);
    form.exec();
}

void ClassifSpe::Form_Load()
{
    // Cleared first, so a correction is refused until a listing has set the specialty code.
    speCod_.clear();
    // Print, CSV, image and both choice labels stay hidden until a choice shows them; the grid
    // gets 6 columns before prepara runs.
    const bool scelte = caricaVisoreSpecialita({Command1_[3], cmdExcel_, imgSpec_, lbCateg_, lbSpec_}, *FlxGrid1_, 6, [this] {
        // The choices made while loading list nothing: the listing comes once, at the end.
        caricamento_ = true;
        chkTopTen_->setChecked(LeggiTopTen());
        const RecordParametriProgramma& pr = Proc().ParametriProgramma;
        // The programme's ProSpeAtlEscl value is kept and passed unchanged into every listing.
        esclusi_ = pr.ProSpeAtlEscl;
        // Category buttons are 1100 twips wide when ProTipoGara is 2, otherwise 1545.
        caricaCategorie(pr.ProTipoGara == 2 ? 1100 : 1545);
        caricaSpecialita(1590);
        const int centro = int(Allineamento::CentroCentro);
        // Columns 3 and 4 depend on ProTipoGara: 1 gives SQUADRA and ETA' MEDIA, any other value
        // gives GINNASTA and NASCITA.
        ImpostaColonne(*FlxGrid1_, {{"PRG", 460, -1},
                                    {"TESSERA", 940, centro},
                                    {"SOCIETA'", 3600, -1},
                                    {pr.ProTipoGara == 1 ? "SQUADRA" : "GINNASTA", 3600, int(Allineamento::SinistraCentro)},
                                    {pr.ProTipoGara == 1 ? "ETA' MEDIA" : "NASCITA", 1200, centro},
                                    {"PUNTI", 800, centro}});
        FlxGrid1_->setCellBackColor(0, 5, ColoreDaValore(0xCF0000));
        FlxGrid1_->setCellForeColor(0, 5, ColoreDaValore(0x00FFFF));
        SvuotaGriglia(*FlxGrid1_);
    });
    // Cleared after loading so later clicks list; if caricaVisoreSpecialita returned early,
    // prepara never set it and it is already false.
    caricamento_ = false;
    // Lists only when a previous choice was restored; MostraClassificaSpe itself still returns
    // unless both a category and a specialty are set.
    if (scelte)
        MostraClassificaSpe();
}

void ClassifSpe::scegliCategoria(int i)
{
    // Button i shows categorie_[i-1]; index 0, the hidden TUTTE button, and indexes past the strip
    // are ignored.
    if (i < 1 || i >= cmdCateg_.size())
        return;
    ValoriProcesso& p = Proc();
    const PulsanteStriscia& c = categorie_[i - 1];
    p.IndiceCategoriaScelta = qint16(i);
    p.CategoriaScelta = c.descrizione;
    // The category's print label is kept for the print header.
    testoStampa_ = c.perStampa();
    evidenziaScelta(cmdCateg_, i, c.colore);
    lbCateg_->setText(c.descrizione);
    ColoraSfondo(lbCateg_, c.colore);
    lbCateg_->show();
    // While loading, the choice is only recorded and nothing is listed.
    if (!caricamento_)
        MostraClassificaSpe();
}

void ClassifSpe::scegliSpecialita(int i)
{
    if (i < 1 || i >= cmdSpec_.size())
        return;
    ValoriProcesso& p = Proc();
    const PulsanteStriscia& s = specialita_[i - 1];
    p.IndiceSpecialitaScelta = qint16(i);
    p.SpecialitaScelta = s.descrizione;
    evidenziaScelta(cmdSpec_, i, s.colore);
    lbSpec_->setText(s.descrizione);
    ColoraSfondo(lbSpec_, s.colore);
    // The image, read from the image folder, is hidden when the file is missing.
    mostraImmagineSpecialita(imgSpec_, s.descrizione);
    lbSpec_->show();
    if (!caricamento_)
        MostraClassificaSpe();
}

void ClassifSpe::MostraClassificaSpe()
{
    const ValoriProcesso& p = Proc();
    const int ic = p.IndiceCategoriaScelta;
    const int is = p.IndiceSpecialitaScelta;
    // Both a category and a specialty of this screen's buttons are needed.
    if (p.CategoriaScelta.isEmpty() || p.SpecialitaScelta.isEmpty() || ic < 1 || ic > categorie_.size() || is < 1
        || is > specialita_.size())
        return;
    MostraClessidra();
    const PulsanteStriscia& c = categorie_[ic - 1];
    // Kept for correggi, which sends it with a score correction.
    speCod_ = specialita_[is - 1].codice;
    ErroriPasso errori;
    // ClassificaGen of the active race is filtered by category text, young/old marker, specialty
    // code, esclusi_ and the podium box.
    const ElencoSpe elenco = ElencoClassificaSpe(LeggiClassificaGen(p.GaraAttiva.BasCodice, false, errori),
                                                 {c.descrizione, c.giovaneVecchio, speCod_, esclusi_, Check1_->isChecked()});
    // The label shows elenco.atleti rather than the count of grid rows.
    lbTot_->setText(QString::number(elenco.atleti));
    QStringList righe;
    for (const RigaElencoSpe& r : elenco.righe)
        righe << r.celle.join(u'\t');
    // Cells are joined by tabs and rows by carriage returns, the text RiempiGriglia takes together
    // with the row count.
    RiempiGriglia(*FlxGrid1_, righe.join(u'\r'), int(elenco.righe.size()));
    const bool vuoto = elenco.righe.isEmpty();
    // An empty listing offers neither export nor print, so neither writes an earlier one.
    for (QPushButton* b : {Command1_[3], cmdExcel_})
        b->setVisible(!vuoto);
    // Grid row k+1 holds listing row k: excluded rows are greyed on columns 1 to 5, and the others
    // get a coloured, bold score in column 5.
    for (int k = 0; k < elenco.righe.size(); ++k) {
        const int g = k + 1;
        if (elenco.righe[k].escluso) {
            for (int col = 1; col <= 5; ++col)
                FlxGrid1_->setCellBackColor(g, col, ColoreDaValore(ColoreEsclusoSpe));
        } else {
            FlxGrid1_->setCellBackColor(g, 5, ColoreDaValore(ColorePuntiSpe));
            FlxGrid1_->setCellFontBold(g, 5, true);
        }
    }
    NascondiClessidra();
}

void ClassifSpe::comando(int i)
{
    // The print button and both strips are disabled during the print, so no click changes the grid
    // while it is being copied.
    eseguiComando(i, {Command1_[3], pctSpec_, pctSpecialita_}, [this] { StampaClassificaSpe(); });
}

void ClassifSpe::StampaClassificaSpe()
{
    MostraClessidra();
    const ValoriProcesso& p = Proc();
    // The grid as shown, a header sort included.
    QList<QStringList> righe;
    // Row 0 is the header, and rows whose card column 1 is blank are skipped.
    for (int r = 1; r < FlxGrid1_->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < FlxGrid1_->Cols(); ++c)
            celle << FlxGrid1_->TextMatrix(r, c);
        if (!celle[1].trimmed().isEmpty())
            righe << celle;
    }
    ErroriPasso errori;
    // On success the report template and PDF name go through RichiestaStampa before Gstampe
    // prints; otherwise the collected errors are shown.
    if (ScriviStampaClassificaSpe(righe, chkTopTen_->isChecked(), testoStampa_, p.SpecialitaScelta, errori)) {
        RichiestaStampa().NomeReport = ModelloClassificaSpe;
        RichiestaStampa().NomeFilePdf = NomePdfClassificaSpe(p.CategoriaScelta, p.SpecialitaScelta);
        Gstampe::Stampa(this);
    } else {
        errori.mostra();
    }
    NascondiClessidra();
}

void ClassifSpe::mouseGiu(int pulsante, double x, double y)
{
    Q_UNUSED(y);
    // A header click sorts by the column the last mouse move stored: the left button sorts
    // ascending, any other button descending.
    if (ClicSuIntestazione(*FlxGrid1_, x)) {
        const int c = Proc().ColonnaMouse;
        const bool su = pulsante == 1;
        // The place as a number, every other column (scores and dates too) as text.
        FlxGrid1_->Ordina(c, c == 0 ? (su ? TipoOrdinamento::NumericoCrescente : TipoOrdinamento::NumericoDecrescente)
                                    : (su ? TipoOrdinamento::TestoCrescente : TipoOrdinamento::TestoDecrescente));
        // After a sort the current row goes back to the first data row.
        FlxGrid1_->setRow(1);
        return;
    }
    // Only a non-left click on a data row opens the card menu; column 1, the card column, becomes
    // the current column first.
    if (pulsante == 1 || FlxGrid1_->Row() < 1)
        return;
    const int r = FlxGrid1_->Row();
    FlxGrid1_->setCol(1);
    apriMenuSchedaRiga(*FlxGrid1_, r);
}

void ClassifSpe::mouseMosso(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    // The tooltip is cleared on every move and set again only over the score cell of a data row,
    // naming the entry in column 3.
    FlxGrid1_->setToolTipText(QString());
    ValoriProcesso& p = Proc();
    p.RigaMouse = FlxGrid1_->MouseRow();
    p.ColonnaMouse = FlxGrid1_->MouseCol();
    if (p.RigaMouse >= 1 && p.ColonnaMouse == 5)
        FlxGrid1_->setToolTipText(QStringLiteral("Doppio-Click per modificare i Punti di: '\t")
                                  + FlxGrid1_->TextMatrix(p.RigaMouse, 3) + u'\'');
}

void ClassifSpe::correggi()
{
    ValoriProcesso& p = Proc();
    const int r = p.RigaMouse;
    const int c = p.ColonnaMouse;
    // Only the score cell of a data row that has a card, and only after a listing has set speCod_.
    // Columns 3, 1 and 2 give the name, card and club. The card opens 260 twips left of column 3,
    // or 860 twips above the row when it would pass the screen bottom.
    if (r < 1 || c != 5 || r >= FlxGrid1_->Rows() || speCod_.isEmpty()
        || FlxGrid1_->TextMatrix(r, 1).trimmed().isEmpty())
        return;
    // Relists only when the dialog saved a new score.
    if (correggiCella(*FlxGrid1_, r, c,
                      {speCod_, FlxGrid1_->TextMatrix(r, 3), FlxGrid1_->TextMatrix(r, 1), FlxGrid1_->TextMatrix(r, 2),
                       FlxGrid1_->ColPos(3) - 260, 860}))
        MostraClassificaSpe();
}

} // namespace brelta
