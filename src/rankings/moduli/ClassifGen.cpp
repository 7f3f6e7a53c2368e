/*
 * Shows the general ranking of the active competition in a grid, either one category at a time or
 * every category together, and drives its prints and its CSV export. Form_Load reads the programme
 * parameters, builds the category strip and the listing rules in regole_, and reselects the
 * remembered category. scegliCategoria writes the choice into the shared Proc() values and calls
 * MostraClassificaGen, which reads the rows, lists them through ElencoClassificaGen and colours
 * the cells. The prints read the same regole_ and Proc().CategoriaScelta: an empty one means every
 * category, and after such a print the grid is reset to every category. Outside team programmes, a
 * double click on a score cell opens a correction, after which the listing is rebuilt.
 */
#include "rankings/moduli/ClassifGen.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "competitions/moduli/RiempiGriglia.h"
#include "foundations/Archivi.h"
#include "foundations/Clessidra.h"
#include "foundations/ColonneElastiche.h"
#include "foundations/Colori.h"
#include "foundations/Esportazioni.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"
#include "printing/RichiestaStampa.h"
#include "printing/StampaReport.h"
#include "printing/moduli/Gstampe.h"
#include "printing/moduli/frmPRT.h"
#include "shell/ServiziSottosistemi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brelta {

namespace {
// ColoreScelto goes on every category button that is not selected; ColoreTutte goes on the "TUTTE"
// button (index 0) when every category is chosen.
constexpr qint32 ColoreScelto = 0xFEFEFE;
constexpr qint32 ColoreTutte = 0x0000FF;
} // namespace

// Command1_ indexes are the actions in comando: 0 exits, 1 opens the printer settings, 2 always
// runs StampaClassificaGen, and 3 runs the team print in team programmes and StampaClassificaGen
// otherwise.
ClassifGen::ClassifGen(QWidget* parent)
    : CorniceClassifica(QStringLiteral("ClassifGen"), QStringLiteral("STAMPA CLASSIFICA GENERALE"), 11340, 4800, parent)
{
    auto* comandi = new QWidget(this);
    auto* riga = new QHBoxLayout(comandi);
    riga->setContentsMargins(3, 0, 3, 0);
    lbTot_ = EtichettaTotale(comandi);
    riga->addWidget(lbTot_);
    riga->addStretch();
    Command1_[2] = PulsanteColorato(comandi, QStringLiteral("Command12"), QStringLiteral("STAMPA &Sintetica"), 0xC0E0FF);
    Command1_[2]->setFont(CarattereWindows(QStringLiteral("Arial Narrow"), 8.25));
    Command1_[3] = PulsanteColorato(comandi, QStringLiteral("Command13"), QStringLiteral("S&TAMPA"), 0xC8D8C8);
    cmdExcel_ = PulsanteColorato(comandi, QStringLiteral("cmdExcel"), QStringLiteral("CSV"), 0xD0D0D0);
    Command1_[1] = PulsanteColorato(comandi, QStringLiteral("Command11"), QStringLiteral("&STAMPANTE"), 0xFEFEE4);
    Command1_[0] = PulsanteStandard(comandi, Pulsante::Uscita, QStringLiteral("Command10"));
    for (QPushButton* b : {Command1_[2], Command1_[3], cmdExcel_, Command1_[1], Command1_[0]}) {
        // Sizes are in twips: the summary-print button is 1365 wide, the others 1140, and all are
        // 320 high.
        b->setFixedSize(PixelDaTwips(b == Command1_[2] ? 1365 : 1140), PixelDaTwips(320));
        riga->addWidget(b);
    }
    lbCateg_ = new QLabel(QStringLiteral("CATEGORIE"), this);
    lbCateg_->setObjectName(QStringLiteral("lbCateg"));
    lbCateg_->setAlignment(Qt::AlignCenter);
    lbCateg_->setFont(CarattereWindows(QStringLiteral("Courier New"), 14.25, true));
    lbCateg_->setAutoFillBackground(true);
    ColoraSfondo(lbCateg_, 0xC0FFFF);
    FlxGrid1_ = creaGriglia();

    impila({comandi, creaStrisciaCategorie(QStringLiteral("TUTTE"), 1545, 420), lbCateg_}, FlxGrid1_);

    // Only the four Command1_ buttons go through comando. The CSV button exports the grid as it is
    // shown, under ClassificaGenTeam in team programmes and ClassificaGen otherwise.
    for (int i = 0; i < 4; ++i)
        connect(Command1_[i], &QPushButton::clicked, this, [this, i] { comando(i); });
    connect(cmdExcel_, &QPushButton::clicked, this, [this] {
        EsportaGrigliaCsv(*FlxGrid1_, squadre_ ? QStringLiteral("ClassificaGenTeam") : QStringLiteral("ClassificaGen"));
    });
    connect(FlxGrid1_, &Griglia::MouseDown, this, [this](int b, int, double x, double y) { mouseGiu(b, x, y); });
    connect(FlxGrid1_, &Griglia::MouseMove, this, [this](int, int, double x, double y) { mouseMosso(x, y); });
    connect(FlxGrid1_, &Griglia::DblClick, this, &ClassifGen::correggi);
    // On each resize the columns are refitted; until Form_Load has recorded the full widths,
    // adattaColonne does nothing.
    AlRidimensionamento(FlxGrid1_, [this] { adattaColonne(); });
    resize(PixelDaTwips(11100), PixelDaTwips(4815));
}

// Runs modally; the form lives only for the duration of exec.
void ClassifGen::Mostra(QWidget* proprietario)
{
    ClassifGen form(proprietario);
    form.exec();
}

void ClassifGen::Form_Load()
{
    ValoriProcesso& p = Proc();
    squadre_ = p.ParametriProgramma.ProSquadraSiNo != 0;
    // The print and export buttons stay hidden until MostraClassificaGen shows a listing with
    // rows. With no open database, or when caricaGara fails, the form stays with seven empty
    // columns.
    for (QPushButton* b : {Command1_[2], Command1_[3], cmdExcel_})
        b->hide();
    lbTot_->clear();
    lbCateg_->hide();
    FlxGrid1_->setCols(7);
    if (!p.DatabaseAperto)
        return;
    if (!caricaGara())
        return;
    const RecordParametriProgramma& pr = p.ParametriProgramma;
    squadre_ = pr.ProSquadraSiNo != 0;
    // The category buttons are 1100 twips wide for competition type 2 and 1545 for any other type.
    caricaCategorie(pr.ProTipoGara == 2 ? 1100 : 1545);
    // regole_ is reset so that a second load does not append specialties to an earlier list. Only
    // the first MaxSpecialitaGara specialties of the competition become score columns.
    regole_ = RegoleElencoGen{};
    for (const PulsanteStriscia& s : SpecialitaGara(p.GaraAttiva.BasCodice, suffisso_).mid(0, MaxSpecialitaGara))
        regole_.specialita << s.codice;
    regole_.squadre = squadre_;
    regole_.tipoGara = pr.ProTipoGara;
    regole_.proGenNumProve = pr.ProGenNumProve;
    regole_.speAtlEscl = pr.ProSpeAtlEscl;
    regole_.obbligatoria = SpecialitaObbligatoria;
    regole_.giovaneVecchioCategorie = LeggiGiovaneVecchioCategorie(categorie_);

    // Columns 0 to 5 are fixed, with the total in column 5. Their headings and widths depend on
    // team programmes and on competition type 1.
    const int n = int(regole_.specialita.size());
    const int centro = int(Allineamento::CentroCentro);
    ImpostaColonne(*FlxGrid1_, {{"PRG", 460, -1},
                                {squadre_ ? "TEAM" : "TESSERA", squadre_ ? 550 : 940, centro},
                                {"SOCIETA'", 3600, -1},
                                {squadre_ ? "ETA'/4" : pr.ProTipoGara == 1 ? "SQUADRA" : "GINNASTA", squadre_ ? 1120 : 3600,
                                 squadre_ ? centro : int(Allineamento::SinistraCentro)},
                                {squadre_ ? "ETA'/3" : pr.ProTipoGara == 1 ? "ETA' MEDIA" : "NASCITA", squadre_ ? 1120 : 1200,
                                 centro},
                                {"TOTALE", 840, centro}});
    FlxGrid1_->setCols(ColonneElencoGen(n));
    // Specialty j goes in column 5 + j. For example, with 4 specialties the scores fill columns 6
    // to 9, and column 10 is then set to width 0.
    for (int j = 1; j <= n; ++j) {
        FlxGrid1_->setTextMatrix(0, 5 + j, regole_.specialita[j - 1]);
        FlxGrid1_->setColWidth(5 + j, 840);
        FlxGrid1_->setColAlignment(5 + j, Allineamento::CentroCentro);
    }
    FlxGrid1_->setColWidth(n + 6, 0);
    FlxGrid1_->setCellBackColor(0, 5, ColoreDaValore(0xCF0000));
    FlxGrid1_->setCellForeColor(0, 5, ColoreDaValore(0x00FFFF));
    SvuotaGriglia(*FlxGrid1_);
    // Wide enough for every column where the screen allows; where it does not, the club and
    // name columns narrow so the scores stay in view.
    larghezzePiene_.clear();
    for (int c = 0; c < FlxGrid1_->Cols(); ++c)
        larghezzePiene_ << FlxGrid1_->ColWidth(c);
    colonneElastiche_ = squadre_ ? QList<int>{2} : QList<int>{2, 3};
    // The form is first widened to the widths LarghezzeAdattate gives with no elastic columns, and
    // adattaColonne then fits them to the width the grid actually got.
    AllargaAlleLarghezze(*this, *FlxGrid1_, LarghezzeAdattate(*FlxGrid1_, larghezzePiene_, {}));
    adattaColonne();

    // The remembered category, by name. One with no button here selects nothing: every button
    // is drawn unselected and the grid keeps only its headings.
    if (p.IndiceCategoriaScelta > 0) {
        if (const int i = IndicePerNome(Didascalie(categorie_), p.CategoriaScelta); i > 0)
            scegliCategoria(i);
        else
            deselezionaCategorie();
    }
}

void ClassifGen::adattaColonne()
{
    if (!larghezzePiene_.isEmpty())
        AdattaColonne(*FlxGrid1_, larghezzePiene_, colonneElastiche_);
}

void ClassifGen::deselezionaCategorie()
{
    for (QPushButton* b : std::as_const(cmdCateg_)) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
        ColoraSfondo(b, ColoreScelto);
    }
}

// Index 0 is the "TUTTE" button, and i > 0 maps to categorie_[i - 1]. Out-of-range indexes change
// nothing. The choice is stored in Proc(), where blocchiStampa and the prints read it.
void ClassifGen::scegliCategoria(int i)
{
    if (i < 0 || i >= cmdCateg_.size())
        return;
    ValoriProcesso& p = Proc();
    p.IndiceCategoriaScelta = qint16(i);
    deselezionaCategorie();
    if (i > 0) {
        const PulsanteStriscia& c = categorie_[i - 1];
        p.CategoriaScelta = c.descrizione;
        // testoStampa_ is the text the single-category print uses for its block.
        testoStampa_ = c.perStampa();
        QFont f = cmdCateg_[i]->font();
        f.setBold(true);
        cmdCateg_[i]->setFont(f);
        ColoraSfondo(cmdCateg_[i], c.colore);
        lbCateg_->setText(c.descrizione);
        ColoraSfondo(lbCateg_, c.colore);
        lbCateg_->show();
    } else {
        p.CategoriaScelta.clear();
        lbCateg_->hide();
        ColoraSfondo(cmdCateg_[0], ColoreTutte);
    }
    MostraClassificaGen();
}

void ClassifGen::MostraClassificaGen()
{
    MostraClessidra();
    const ValoriProcesso& p = Proc();
    const int indice = p.IndiceCategoriaScelta;
    // G/V is empty for "TUTTE" and for an index past categorie_.
    const QString gv = indice > 0 && indice <= categorie_.size() ? categorie_[indice - 1].giovaneVecchio : QString();
    ErroriPasso errori;
    const ElencoGen elenco = ElencoClassificaGen(LeggiClassificaGen(p.GaraAttiva.BasCodice, squadre_, errori), regole_,
                                                 p.CategoriaScelta, gv);
    // The total is elenco.atleti and not the row count, because separator rows are listed as rows
    // too.
    lbTot_->setText(QString::number(elenco.atleti));
    QStringList righe;
    for (const RigaElencoGen& r : elenco.righe)
        righe << r.celle.join(u'\t');
    // The rows are joined with tabs between cells and carriage returns between rows. Row 0 of the
    // grid is the heading, so listing row k lands in grid row k + 1.
    RiempiGriglia(*FlxGrid1_, righe.join(u'\r'), int(elenco.righe.size()));
    const bool vuoto = elenco.righe.isEmpty();
    // An empty listing offers neither export nor print, so neither writes an earlier one.
    for (QPushButton* b : {Command1_[3], cmdExcel_})
        b->setVisible(!vuoto);
    // The summary print is offered only in team programmes.
    Command1_[2]->setVisible(!vuoto && squadre_);
    if (!vuoto) {
        const int ultima = FlxGrid1_->Cols() - 1;
        for (int k = 0; k < elenco.righe.size(); ++k) {
            const RigaElencoGen& r = elenco.righe[k];
            const int g = k + 1;
            // A separator row is shaded from column 1 to the last column and gets no other marks.
            if (r.separatore) {
                for (int c = 1; c <= ultima; ++c)
                    FlxGrid1_->setCellBackColor(g, c, ColoreDaValore(0xE0E0E0));
                continue;
            }
            // The columns listed in r.scartate get their own shade. Rows marked primi have columns
            // 1 to 4 shaded, and every row that is not a separator has its total in column 5
            // shaded and bold.
            for (int c : r.scartate)
                FlxGrid1_->setCellBackColor(g, c, ColoreDaValore(0x90FFFF));
            if (r.primi)
                for (int c = 1; c <= 4; ++c)
                    FlxGrid1_->setCellBackColor(g, c, ColoreDaValore(0xE0FFFF));
            FlxGrid1_->setCellBackColor(g, 5, ColoreDaValore(0xE0E0FF));
            FlxGrid1_->setCellFontBold(g, 5, true);
        }
    }
    NascondiClessidra();
}

void ClassifGen::comando(int i)
{
    if (i == 0) {
        reject();
        return;
    }
    // The print buttons and the specialty strip are disabled for the whole call and enabled again
    // afterwards, whatever its outcome.
    Command1_[2]->setEnabled(false);
    Command1_[3]->setEnabled(false);
    pctSpec_->setEnabled(false);
    if (i == 1)
        frmPRT::Mostra(this);
    else if (i == 2 || !squadre_)
        StampaClassificaGen();
    else
        StampaClassificaGenTeam();
    Command1_[2]->setEnabled(true);
    Command1_[3]->setEnabled(true);
    pctSpec_->setEnabled(true);
}

// For a chosen category, the grid is copied in its shown order. Rows whose first cell is blank or
// starts with '-' are skipped; the tooltip and the correction skip the same '-' rows.
QList<BloccoStampa> ClassifGen::blocchiStampa()
{
    const ValoriProcesso& p = Proc();
    QList<BloccoStampa> blocchi;
    if (!p.CategoriaScelta.isEmpty()) {
        // The grid as it shows the chosen category, a header sort included.
        BloccoStampa b{p.CategoriaScelta, testoStampa_, {}};
        for (int r = 1; r < FlxGrid1_->Rows(); ++r) {
            QStringList celle;
            for (int c = 0; c < FlxGrid1_->Cols(); ++c)
                celle << FlxGrid1_->TextMatrix(r, c);
            if (!celle[0].trimmed().isEmpty() && !celle[0].startsWith(u'-'))
                b.righe << celle;
        }
        blocchi << b;
        return blocchi;
    }
    // Every category button in turn, each with its own places, G/V and print text.
    ErroriPasso errori;
    // The rows are read once and then listed per category. A category with no rows still adds an
    // empty block.
    const QList<RigaLetta> righe = LeggiClassificaGen(p.GaraAttiva.BasCodice, squadre_, errori);
    for (const PulsanteStriscia& c : categorie_) {
        BloccoStampa b{c.descrizione, c.perStampa(), {}};
        for (const RigaElencoGen& r : ElencoClassificaGen(righe, regole_, c.descrizione, c.giovaneVecchio).righe)
            b.righe << r.celle;
        blocchi << b;
    }
    return blocchi;
}

// riuscita must point to a bool; on failure the errors are shown, but the blocks are returned
// anyway.
QList<BloccoStampa> ClassifGen::PreparaStampaTutte(bool* riuscita)
{
    const QList<BloccoStampa> blocchi = blocchiStampa();
    ErroriPasso errori;
    *riuscita = ScriviStampaClassificaGen(blocchi, squadre_, int(regole_.specialita.size()), errori);
    if (!*riuscita)
        errori.mostra();
    return blocchi;
}

void ClassifGen::ricaricaTutte()
{
    // After a print of every category the grid shows every category again.
    Proc().IndiceCategoriaScelta = 0;
    Proc().CategoriaScelta.clear();
    MostraClassificaGen();
}

void ClassifGen::StampaClassificaGen()
{
    MostraClessidra();
    const ValoriProcesso& p = Proc();
    // tutte is taken before printing, because ricaricaTutte depends on it after the print.
    const bool tutte = p.CategoriaScelta.isEmpty();
    bool riuscita = false;
    PreparaStampaTutte(&riuscita);
    if (riuscita) {
        // ModelloClassificaGen tries candidate model names through the callback. Each candidate is
        // set as NomeReport without its last four characters (a 12-character name is tried as its
        // first 8) and is accepted when CercaModuloStampa finds a report-manager module. The
        // returned value then overwrites NomeReport.
        RichiestaStampa().NomeReport =
            ModelloClassificaGen(squadre_, p.ParametriProgramma.ProCodice, [](const QString& modello) {
                RichiestaStampa().NomeReport = modello.chopped(4);
                return !CercaModuloStampa(MotoreStampa::ReportManager).isEmpty();
            });
        RichiestaStampa().NomeFilePdf =
            NomePdfClassificaGen(p.CategoriaScelta, p.GaraAttiva.BasProgressivo, p.GaraAttiva.BasCodice);
        Gstampe::Stampa(this);
    }
    // The reset to every category happens even when writing the print failed.
    if (tutte)
        ricaricaTutte();
    NascondiClessidra();
}

void ClassifGen::StampaClassificaGenTeam()
{
    MostraClessidra();
    const ValoriProcesso& p = Proc();
    const bool tutte = p.CategoriaScelta.isEmpty();
    bool riuscita = false;
    const QList<BloccoStampa> blocchi = PreparaStampaTutte(&riuscita);
    // The team details are written only after the general blocks were written, and the print runs
    // only when both writes succeeded.
    if (riuscita) {
        ErroriPasso errori;
        riuscita = ScriviStampaSquadre(blocchi, regole_.specialita, p.GaraAttiva.BasCodice, suffisso_, errori);
        if (!riuscita)
            errori.mostra();
    }
    if (riuscita) {
        RichiestaStampa().NomeReport = ModelloSquadreDettaglio;
        RichiestaStampa().NomeFilePdf = NomePdfSquadreDettaglio(p.CategoriaScelta, p.GaraAttiva.BasProgressivo);
        Gstampe::Stampa(this);
    }
    if (tutte)
        ricaricaTutte();
    NascondiClessidra();
}

void ClassifGen::mouseGiu(int pulsante, double x, double y)
{
    Q_UNUSED(y);
    // A header click sorts by Proc().ColonnaMouse. Columns 2 and 3 sort as case-insensitive text
    // and the others numerically; button 1 sorts ascending and any other button descending. The
    // current row then goes back to 1.
    if (ClicSuIntestazione(*FlxGrid1_, x)) {
        const int c = Proc().ColonnaMouse;
        const bool testo = c == 2 || c == 3;
        const bool su = pulsante == 1;
        FlxGrid1_->Ordina(c, testo ? (su ? TipoOrdinamento::TestoNoCaseCrescente : TipoOrdinamento::TestoNoCaseDecrescente)
                                   : (su ? TipoOrdinamento::NumericoCrescente : TipoOrdinamento::NumericoDecrescente));
        FlxGrid1_->setRow(1);
        return;
    }
    // Off the header, button 1 or a click with no row selected does nothing; any other button
    // opens the row's card menu with column 1 made current.
    if (pulsante == 1 || FlxGrid1_->Row() < 1)
        return;
    const int r = FlxGrid1_->Row();
    FlxGrid1_->setCol(1);
    apriMenuSchedaRiga(*FlxGrid1_, r);
}

void ClassifGen::mouseMosso(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    // The tooltip is cleared on each move. It reappears only over a score cell (column 6 up to
    // Cols() - 2) of a row not starting with '-', and only in individual programmes.
    FlxGrid1_->setToolTipText(QString());
    if (squadre_)
        return;
    ValoriProcesso& p = Proc();
    // The row and column under the mouse are kept in Proc(), where correggi reads them on a double
    // click. In team programmes they are not updated here.
    p.RigaMouse = FlxGrid1_->MouseRow();
    p.ColonnaMouse = FlxGrid1_->MouseCol();
    if (p.RigaMouse >= 1 && p.ColonnaMouse >= 6 && p.ColonnaMouse < FlxGrid1_->Cols() - 1
        && !FlxGrid1_->TextMatrix(p.RigaMouse, 0).startsWith(u'-'))
        FlxGrid1_->setToolTipText(QStringLiteral("Doppio Click per modificare il Punteggio di: '\t")
                                  + FlxGrid1_->TextMatrix(p.RigaMouse, 3) + u'\'');
}

void ClassifGen::correggi()
{
    ValoriProcesso& p = Proc();
    const int r = p.RigaMouse;
    const int c = p.ColonnaMouse;
    const int n = int(regole_.specialita.size());
    // Only score columns 6 to n + 5 qualify, and column c maps to regole_.specialita[c - 6]; with
    // c = 7, for example, it is the second specialty. Separator rows and rows with a blank column
    // 1 are ignored.
    if (squadre_ || r < 1 || c < 6 || c > n + 5 || r >= FlxGrid1_->Rows()
        || FlxGrid1_->TextMatrix(r, 0).startsWith(u'-') || FlxGrid1_->TextMatrix(r, 1).trimmed().isEmpty())
        return;
    // The dialog's left edge 5180 twips left of the cell; 1180 above the row without room below.
    if (correggiCella(*FlxGrid1_, r, c,
                      {regole_.specialita[c - 6], FlxGrid1_->TextMatrix(r, 3), FlxGrid1_->TextMatrix(r, 1),
                       FlxGrid1_->TextMatrix(r, 2), FlxGrid1_->ColPos(c) - 5180, 1180}))
        MostraClassificaGen();
}

} // namespace brelta
