/*
 * Builds and drives the team specialty ranking dialog on CorniceClassifica's frame. Form_Load
 * fills the strips and adds a hidden card column and a score column for each team member after the
 * five fixed columns, up to coppie_. Unlike ClassifSpe, the TUTTE buttons stay and every choice,
 * index 0 included, relists at once. Mouse moves store the row and column in Proc(): pressing on a
 * member's score shows the name or opens the card menu, releasing hides the name, and a double
 * click corrects the member's score.
 */
#include "rankings/moduli/ClassifSpeTeam.h"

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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace brelta {

ClassifSpeTeam::ClassifSpeTeam(QWidget* parent)
    : CorniceClassifica(QStringLiteral("ClassifSpeTeam"), QStringLiteral("STAMPA CLASSIFICA DI SPECIALITA' PER TEAM"),
                        11280, 4800, parent)
{
    auto* comandi = new QWidget(this);
    auto* riga = new QHBoxLayout(comandi);
    riga->setContentsMargins(3, 0, 3, 0);
    lbTot_ = EtichettaTotale(comandi);
    riga->addWidget(lbTot_);
    riga->addStretch();
    Command1_[3] = PulsanteColorato(comandi, QStringLiteral("Command13"), QStringLiteral("S&TAMPA"), 0xC8D8C8);
    Command1_[1] = PulsanteColorato(comandi, QStringLiteral("Command11"), QStringLiteral("&STAMPANTE"), 0xFEFEE4);
    cmdExcel_ = PulsanteColorato(comandi, QStringLiteral("cmdExcel"), QStringLiteral("CSV"), 0xD0D0D0);
    Command1_[0] = PulsanteStandard(comandi, Pulsante::Uscita, QStringLiteral("Command10"));
    for (QPushButton* b : {Command1_[3], Command1_[1], cmdExcel_, Command1_[0]}) {
        b->setFixedSize(PixelDaTwips(1140), PixelDaTwips(320));
        if (b != cmdExcel_)
            b->setFont(CarattereWindows(QStringLiteral("Arial Narrow"), 8.25));
        riga->addWidget(b);
    }
    // Both strips keep their TUTTE/TUTTI button, which chooses index 0.
    QWidget* categorie = creaStrisciaCategorie(QStringLiteral("TUTTE"), 1590, 420);
    QWidget* specialita = creaStrisciaSpecialita(QStringLiteral("TUTTI"), 1590, 420);

    auto* scelte = new QWidget(this);
    auto* g = new QGridLayout(scelte);
    g->setContentsMargins(3, 0, 3, 0);
    g->setSpacing(2);
    imgSpec_ = new QLabel(scelte);
    imgSpec_->setObjectName(QStringLiteral("imgSpec"));
    imgSpec_->setFixedSize(PixelDaTwips(735), PixelDaTwips(690));
    imgSpec_->setScaledContents(true);
    lbCateg_ = etichettaScelta(scelte, "lbCateg", QStringLiteral("CATEGORIE"), 0xC0FFFF);
    lbSpec_ = etichettaScelta(scelte, "lbSpec", QStringLiteral("ATTREZZO"), 0xC0FFC0);
    // Shows the member's name while a score is pressed, to the right of the specialty label.
    lbNome_ = new QLabel(QStringLiteral("Label1"), scelte);
    lbNome_->setObjectName(QStringLiteral("lbNome"));
    lbNome_->setAlignment(Qt::AlignCenter);
    lbNome_->setFont(CarattereWindows(QStringLiteral("Courier New"), 12));
    lbNome_->setFrameShape(QFrame::Box);
    lbNome_->setAutoFillBackground(true);
    lbNome_->setMinimumWidth(PixelDaTwips(4830));
    ColoraSfondo(lbNome_, 0xC0FFFF);
    g->addWidget(imgSpec_, 0, 0, 2, 1);
    g->addWidget(lbCateg_, 0, 1);
    g->addWidget(lbSpec_, 1, 1);
    g->addWidget(lbNome_, 1, 2);
    g->setColumnStretch(1, 1);

    FlxGrid1_ = creaGriglia();

    impila({comandi, categorie, specialita, scelte}, FlxGrid1_);

    for (int i : {0, 1, 3})
        connect(Command1_[i], &QPushButton::clicked, this, [this, i] { comando(i); });
    // The hidden card columns have no width, so the export leaves them out.
    connect(cmdExcel_, &QPushButton::clicked, this,
            [this] { EsportaGrigliaCsv(*FlxGrid1_, QStringLiteral("ClassificaSpe")); });
    connect(FlxGrid1_, &Griglia::MouseDown, this, [this](int b, int, double x, double y) { mouseGiu(b, x, y); });
    // Releasing any button hides and clears the name.
    connect(FlxGrid1_, &Griglia::MouseUp, this, [this] {
        lbNome_->hide();
        lbNome_->clear();
    });
    connect(FlxGrid1_, &Griglia::MouseMove, this, [this] { mouseMosso(); });
    connect(FlxGrid1_, &Griglia::DblClick, this, &ClassifSpeTeam::correggi);
    resize(PixelDaTwips(11280), PixelDaTwips(5355));
}

void ClassifSpeTeam::Mostra(QWidget* proprietario)
{
    ClassifSpeTeam form(proprietario);
    form.exec();
}

void ClassifSpeTeam::Form_Load()
{
    // Six widgets stay hidden until a choice shows them, and the grid starts with 5 columns that
    // prepara widens. There is no loading flag here, so each restored choice lists at once.
    caricaVisoreSpecialita({Command1_[3], cmdExcel_, imgSpec_, lbNome_, lbCateg_, lbSpec_}, *FlxGrid1_, 5, [this] {
        // A negative ProSquadraMax gives no member columns, and one above MaxCoppieSquadra gives
        // MaxCoppieSquadra.
        coppie_ = std::clamp(int(Proc().ParametriProgramma.ProSquadraMax), 0, MaxCoppieSquadra);
        caricaCategorie(1590);
        caricaSpecialita(1590);
        const int centro = int(Allineamento::CentroCentro);
        ImpostaColonne(*FlxGrid1_, {{"PRG", 460, -1},
                                    {"TEAM", 550, centro},
                                    {"SOCIETA'", 3500, -1},
                                    {"SPECIALITA'", 2300, int(Allineamento::SinistraCentro)},
                                    {"TOTALE", 800, centro}});
        // Each member's card (hidden) and score.
        FlxGrid1_->setCols(5 + 2 * coppie_);
        // Member i has its card in column 3+2i and its score in 4+2i. With 2 members, columns 5
        // and 7 hold the cards, 6 and 8 the scores, 9 columns in all; zero width hides the cards.
        for (int i = 1; i <= coppie_; ++i) {
            FlxGrid1_->setTextMatrix(0, 3 + 2 * i, QStringLiteral(" "));
            FlxGrid1_->setColWidth(3 + 2 * i, 0);
            FlxGrid1_->setColAlignment(3 + 2 * i, Allineamento::DestraCentro);
            FlxGrid1_->setTextMatrix(0, 4 + 2 * i, QStringLiteral("PT.%1").arg(i));
            FlxGrid1_->setColWidth(4 + 2 * i, 800);
            FlxGrid1_->setColAlignment(4 + 2 * i, Allineamento::CentroCentro);
        }
        // The TOTALE header, column 4, gets its own colours.
        FlxGrid1_->setCellBackColor(0, 4, ColoreDaValore(0xCF0000));
        FlxGrid1_->setCellForeColor(0, 4, ColoreDaValore(0x00FFFF));
        SvuotaGriglia(*FlxGrid1_);
    });
}

void ClassifSpeTeam::scegliCategoria(int i)
{
    // Index 0 is TUTTE: it clears the chosen text, removes every highlight and hides the label;
    // indexes past the strip are ignored.
    if (i < 0 || i >= cmdCateg_.size())
        return;
    ValoriProcesso& p = Proc();
    p.IndiceCategoriaScelta = qint16(i);
    if (i > 0) {
        const PulsanteStriscia& c = categorie_[i - 1];
        p.CategoriaScelta = c.descrizione;
        evidenziaScelta(cmdCateg_, i, c.colore);
        lbCateg_->setText(c.descrizione);
        ColoraSfondo(lbCateg_, c.colore);
        lbCateg_->show();
    } else {
        p.CategoriaScelta.clear();
        evidenziaScelta(cmdCateg_, 0, 0);
        lbCateg_->hide();
    }
    // Relists on every accepted call, including the choices restored during load.
    MostraClassificaSpeTeam();
}

void ClassifSpeTeam::scegliSpecialita(int i)
{
    if (i < 0 || i >= cmdSpec_.size())
        return;
    ValoriProcesso& p = Proc();
    p.IndiceSpecialitaScelta = qint16(i);
    if (i > 0) {
        const PulsanteStriscia& s = specialita_[i - 1];
        p.SpecialitaScelta = s.descrizione;
        evidenziaScelta(cmdSpec_, i, s.colore);
        lbSpec_->setText(s.descrizione);
        ColoraSfondo(lbSpec_, s.colore);
        mostraImmagineSpecialita(imgSpec_, s.descrizione);
        lbSpec_->show();
    } else {
        p.SpecialitaScelta.clear();
        evidenziaScelta(cmdSpec_, 0, 0);
        lbSpec_->hide();
    }
    MostraClassificaSpeTeam();
}

void ClassifSpeTeam::MostraClassificaSpeTeam()
{
    MostraClessidra();
    const ValoriProcesso& p = Proc();
    ErroriPasso errori;
    // The listing gets the race code, the chosen category and specialty texts (empty after TUTTE),
    // and the member count.
    const QList<QStringList> elenco =
        ElencoClassificaSpeTeam({p.GaraAttiva.BasCodice, p.CategoriaScelta, p.SpecialitaScelta, coppie_}, errori);
    lbTot_->setText(QString::number(elenco.size()));
    QStringList righe;
    for (const QStringList& r : elenco)
        righe << r.join(u'\t');
    RiempiGriglia(*FlxGrid1_, righe.join(u'\r'), int(elenco.size()));
    // An empty listing offers neither export nor print, so neither writes an earlier one.
    for (QPushButton* b : {Command1_[3], cmdExcel_})
        b->setVisible(!elenco.isEmpty());
    // Grid rows 1 to n match the listing rows; the TOTALE cell is coloured and bold.
    for (int r = 1; r <= elenco.size(); ++r) {
        FlxGrid1_->setCellBackColor(r, 4, ColoreDaValore(ColorePuntiSpe));
        FlxGrid1_->setCellFontBold(r, 4, true);
    }
    NascondiClessidra();
}

void ClassifSpeTeam::comando(int i)
{
    // The print button and both strips are disabled while printing.
    eseguiComando(i, {Command1_[3], pctSpec_, pctSpecialita_}, [this] { StampaClassificaSpeTeam(); });
}

void ClassifSpeTeam::StampaClassificaSpeTeam()
{
    MostraClessidra();
    const ValoriProcesso& p = Proc();
    // Each row under its own category's print label, "TUTTE" chosen or not.
    const auto etichetta = [this](const QString& categoria) {
        // A category missing from the strip prints under its own name; a found one uses its
        // button's print label.
        const int i = IndicePerNome(Didascalie(categorie_), categoria);
        return i > 0 ? categorie_[i - 1].perStampa() : categoria;
    };
    ErroriPasso errori;
    // The print is built from the race code, the choices, suffisso_ and the label lambda rather
    // than from the grid's rows.
    if (ScriviStampaSpeTeam({p.GaraAttiva.BasCodice, p.CategoriaScelta, p.SpecialitaScelta, coppie_}, suffisso_, etichetta,
                            errori)) {
        RichiestaStampa().NomeReport = ModelloElencoTeam;
        RichiestaStampa().NomeFilePdf = NomePdfElencoTeam(p.GaraAttiva.BasProgressivo, p.CategoriaScelta, p.SpecialitaScelta);
        Gstampe::Stampa(this);
    } else {
        errori.mostra();
    }
    NascondiClessidra();
}

void ClassifSpeTeam::mouseGiu(int pulsante, double x, double y)
{
    Q_UNUSED(y);
    // On the header, the left button sorts ascending and button 2 descending. Any other button
    // sorts column 0 as case-free text descending, and on other columns only selects the column.
    if (ClicSuIntestazione(*FlxGrid1_, x)) {
        const int c = Proc().ColonnaMouse;
        FlxGrid1_->setCol(c);
        if (pulsante == 1 || pulsante == 2)
            FlxGrid1_->Ordina(c, c == 0 ? (pulsante == 1 ? TipoOrdinamento::NumericoCrescente
                                                         : TipoOrdinamento::NumericoDecrescente)
                                        : (pulsante == 1 ? TipoOrdinamento::TestoCrescente
                                                         : TipoOrdinamento::TestoDecrescente));
        else if (c == 0)
            FlxGrid1_->Ordina(c, TipoOrdinamento::TestoNoCaseDecrescente);
        FlxGrid1_->setRow(1);
        return;
    }
    const ValoriProcesso& p = Proc();
    const int r = p.RigaMouse;
    const int c = p.ColonnaMouse;
    // Only a data row in column 5 or beyond counts; the card is read from the column just left of
    // the one pressed, where each member's hidden card sits beside the score.
    if (r < 1 || c < 5 || r >= FlxGrid1_->Rows())
        return;
    TesseraScheda_ = FlxGrid1_->TextMatrix(r, c - 1);
    // A card with no athlete loaded ends here, with nothing shown.
    const QString nome = CaricaAtletaCorrente(TesseraScheda_);
    if (nome.isEmpty())
        return;
    // The left button shows the name only while it is held, since MouseUp hides it; other buttons
    // open the card menu below the row at the TOTALE column.
    if (pulsante == 1) {
        lbNome_->setText(nome);
        lbNome_->show();
        return;
    }
    const QPoint dove = FlxGrid1_->mapTo(this, QPoint(PixelDaTwips(FlxGrid1_->ColPos(4) + 30),
                                                      PixelDaTwips(FlxGrid1_->RowPos(r) + FlxGrid1_->RowHeight(r) + 30)));
    apriMenuScheda(TesseraScheda_, nome, dove, QString());
}

void ClassifSpeTeam::mouseMosso()
{
    ValoriProcesso& p = Proc();
    p.RigaMouse = FlxGrid1_->MouseRow();
    p.ColonnaMouse = FlxGrid1_->MouseCol();
}

void ClassifSpeTeam::correggi()
{
    ValoriProcesso& p = Proc();
    const int r = p.RigaMouse;
    const int c = p.ColonnaMouse;
    const int is = p.IndiceSpecialitaScelta;
    // Only member columns after 5 on a data row, with a chosen specialty inside the strip and a
    // card in the column to the left.
    if (r < 1 || c <= 5 || r >= FlxGrid1_->Rows() || p.SpecialitaScelta.isEmpty() || is < 1 || is > specialita_.size())
        return;
    const QString tessera = FlxGrid1_->TextMatrix(r, c - 1);
    if (tessera.trimmed().isEmpty())
        return;
    // Sends the chosen button's specialty code, the member's name loaded from the card, the card
    // and the club; the dialog opens 700 twips left of TOTALE.
    if (correggiCella(*FlxGrid1_, r, c,
                      {specialita_[is - 1].codice, CaricaAtletaCorrente(tessera), tessera, FlxGrid1_->TextMatrix(r, 2),
                       FlxGrid1_->ColPos(4) - 700, 860}))
        MostraClassificaSpeTeam();
    // The ClassificaGara flag is set to false again after the dialog closes, whatever it returned.
    p.ClassificheDaRigenerare[ClassificaGara] = false;
}

} // namespace brelta
