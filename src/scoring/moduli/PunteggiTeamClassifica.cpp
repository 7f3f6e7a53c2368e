// The team score screen around its list: the standings grid FlxGrid1 with the current team's
// labels, the penalty panel, the partial-scores strip, the absence questions, the list's and
// the history's mouse and keys, and the commands. The rest of the form is PunteggiTeam.cpp.
#include "foundations/Archivi.h"
#include "foundations/Clessidra.h"
#include "foundations/Esportazioni.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Schede.h"
#include "foundations/Valori.h"
#include "scoring/ClassificaTeam.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/BarraAiuto.h"
#include "scoring/moduli/PannelloPenalita.h"
#include "scoring/moduli/PezziSchermi.h"
#include "scoring/moduli/PunteggiTeam.h"
#include "shell/ServiziSottosistemi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace brelta {

namespace {

// A left click (or double click) on a label, passed on without taking the label's other events.
class FiltroClic : public QObject {
public:
    // The parent is the form, so Qt deletes the filter with it. tipo picks the event to react to:
    // a press by default, a double click for the specialty picture.
    FiltroClic(QObject* genitore, std::function<void(QObject*)> clic, QEvent::Type tipo = QEvent::MouseButtonPress)
        : QObject(genitore), clic_(std::move(clic)), tipo_(tipo)
    {
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // The static_cast holds because in every use here tipo_ is a mouse button event type. Any
        // other event type, or a button other than the left one, passes by untouched.
        if (evento->type() == tipo_ && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
            clic_(oggetto);
        // Returning false lets every event, the caught clicks included, still reach the label.
        return false;
    }

private:
    std::function<void(QObject*)> clic_;
    QEvent::Type tipo_;
};

} // namespace

void PunteggiTeam::collegaEventiClassifica()
{
    // The panel must exist before the button is connected. After a confirmed penalty the standings
    // are read again, so the team's total shows the new penalty.
    pctPenalita_ = new PannelloPenalita(this);
    pctPenalita_->dopoConferma = [this] { AggiornaGrigliaPunti(); };
    connect(cmdPenalita_, &QPushButton::clicked, this, [this] { apriPenalita(); });

    connect(FlxGrid1_, &Griglia::Click, this, [this] { clicClassifica(); });
    connect(FlxGrid1_, &Griglia::DblClick, this, [this] {
        // A double click on the standings reopens a history row only while the last-entry labels
        // are showing.
        if (lbUltimo_[2]->isVisible())
            RiapriDaStoria();
    });
    CollegaGrigliaTotali(FlxGrid1_, [this] { eliminaRigaSquadra(); },
                         [this](int pulsante, double x) { ordinaClassifica(pulsante, x); }, grigliaToccata_);

    connect(DataGrid1_, &GrigliaDati::MouseMove, this, [this](int, int, double, double y) { pctHelp_->MostraPerElenco(*DataGrid1_, y); });
    connect(DataGrid1_, &GrigliaDati::DblClick, this, [this] { doppioClicElenco(); });
    connect(DataGrid1_, &GrigliaDati::MouseDown, this, [this](int pulsante, int, double x, double y) { mouseElenco(pulsante, x, y); });
    // c is taken by reference. Enter moves to the score column so that doppioClicElenco takes its
    // entry branch, and c = 0 swallows the key. Every other key starts the name search with its
    // character.
    connect(DataGrid1_, &GrigliaDati::KeyPress, this, [this](int& c) {
        if (c == 13) {
            DataGrid1_->setCol(ColonneTeam::Punteggio);
            c = 0;
            doppioClicElenco();
            return;
        }
        AvviaRicerca(QChar(c));
    });
    connect(pctHelp_->cmdStory, &QPushButton::clicked, this, [this] {
        // The history button toggles the panel. Before showing it, the history is read again in
        // its default order (empty field, button 0).
        if (pctStory_->isVisible()) {
            pctStory_->hide();
            return;
        }
        AggiornaStoria(QString(), 0);
        pctStory_->show();
        pctStory_->raise();
    });
    connect(DataGridStory_, &GrigliaDati::DblClick, this, [this] { RiapriDaStoria(); });
    connect(DataGridStory_, &GrigliaDati::MouseDown, this, [this](int pulsante, int, double x, double y) {
        // Only clicks on the history header count: they re-sort it by the field under the mouse,
        // with the button choosing the order.
        if (ClicSuIntestazioneDataGrid(*DataGridStory_, x, y))
            AggiornaStoria(DataGridStory_->NomeCampo(Proc().ColonnaMouse), pulsante);
    });

    connect(Command1_[1], &QPushButton::clicked, this, [this] { Iscrizioni(); });
    connect(Command1_[2], &QPushButton::clicked, this, [this] { RipristinaPunteggi(); });
    connect(Command1_[3], &QPushButton::clicked, this, [this] {
        SalvaCsv();
        // After the CSV save, focus returns to the name box, but only when that box can take it.
        if (Txt_[1]->isVisible() && Txt_[1]->isEnabled())
            Txt_[1]->setFocus(Qt::OtherFocusReason);
    });
    // The ranking buttons come alive with their kind's viewer, as on the individual screen.
    for (int i : {1, 2})
        cmdClassif_[i]->setEnabled(ClassificaDisponibile(i));
    connect(cmdClassif_[1], &QPushButton::clicked, this, [this] { Classifica(1); });
    connect(cmdClassif_[2], &QPushButton::clicked, this, [this] { Classifica(2); });
    connect(cmdExcel_, &QPushButton::clicked, this, [this] {
        // The entry is cleared before the export of AdodcR_'s records to CSV.
        PulisciInserimento();
        EsportaRecordsetCsv(*AdodcR_, QStringLiteral("wPunteggi"), false, true);
    });

    // The strip's cells jump to the athlete's score in that specialty; the last entry back to it.
    auto* striscia = new FiltroClic(this, [this](QObject* o) {
        // The 13 strip labels go by index: label 0 holds the name, the odd ones hold codes and the
        // even ones hold texts. The index tells clicStriscia which specialty was clicked.
        for (int i = 0; i <= 12; ++i)
            if (o == lbPunPar_[i])
                clicStriscia(i);
    });
    for (QLabel* l : lbPunPar_)
        l->installEventFilter(striscia);
    auto* ultimo = new FiltroClic(this, [this](QObject* o) {
        // The two lbClos labels open their own specialty. Any of the last-entry labels reopens
        // from history instead.
        if (o == lbClos_[1] || o == lbClos_[2])
            clicClos();
        else
            RiapriDaStoria();
    });
    for (int i = 0; i <= 6; ++i)
        lbUltimo_[i]->installEventFilter(ultimo);
    lbClos_[1]->installEventFilter(ultimo);
    lbClos_[2]->installEventFilter(ultimo);
    // Only a double click on the specialty picture switches between its two picture files.
    imgSpec_->installEventFilter(new FiltroClic(this, [this](QObject*) { CambiaImmagine(); }, QEvent::MouseButtonDblClick));
}

// ---- Standings ----

QStringList PunteggiTeam::codiciApparati() const
{
    // The specialty buttons' codes, in button order, tell the standings query which apparatus
    // columns to read.
    QStringList codici;
    for (const PulsanteSpecialita& p : s_.Specialita)
        codici << p.codice;
    return codici;
}

void PunteggiTeam::AggiornaGrigliaPunti()
{
    SvuotaGriglia(*FlxGrid1_);
    // Repainting stops while rows are added; it is turned back on at the end.
    FlxGrid1_->setRedraw(false);
    // The team labels are cleared first, so they stay empty when no row matches the current team.
    lbClos_[1]->clear();
    lbClos_[2]->clear();
    ErroriPasso errori;
    const QList<RigaClassificaTeam> righe =
        LeggiClassificaTeam(Proc().GaraAttiva.BasCodice, s_.CategoriaPrimaRiga, codiciApparati(), errori);
    errori.mostra();
    for (const RigaClassificaTeam& r : righe) {
        // With NascondiChiusi set, closed teams get no grid row. Their labels are still filled
        // below when one of them is the current team.
        if (!s_.NascondiChiusi || !r.chiusa) {
            FlxGrid1_->AddItem(r.celle().join(QLatin1Char('\t')));
            const int riga = FlxGrid1_->Rows() - 1;
            const QList<qint32> colori = r.colori();
            // Only colours other than the window background are painted, and only for columns the
            // grid has.
            for (int c = 0; c < colori.size() && c < FlxGrid1_->Cols(); ++c)
                if (colori[c] != ColoreSfondoFinestra)
                    FlxGrid1_->setCellBackColor(riga, c, ColoreDaWindows(colori[c]));
        }
        // The current team's labels, shown or hidden in the grid.
        if (!SquadraCorrente(r, lbClSoc_->text().trimmed(), lbClTeam_->text().trimmed(), s_.CategoriaPrimaRiga))
            continue;
        const EtichetteSquadra e = EtichetteSquadraCorrente(r, s_.SpecialitaPrimaRiga);
        lbClos_[1]->setText(e.codice);
        lbClos_[2]->setText(e.punti);
        SfondoPunteggi(lbClos_[1], e.coloreCodice);
        SfondoPunteggi(lbClos_[2], e.colorePunti);
        lbUltimo_[5]->setText(e.chiusi);
        lbUltimo_[6]->setText(e.netto);
        for (int i : {0, 1, 2, 3, 4, 6})
            SfondoPunteggi(lbUltimo_[i], e.coloreUltimo);
        SfondoPunteggi(lbUltimo_[5], e.coloreChiusi);
        lbPenalita_->setText(e.penalita);
        lbPenalita_->setVisible(e.penalitaVisibile);
        // After a save the last entry shows its team's count, total and apparatus.
        if (lbUltimo_[0]->isVisible())
            for (QLabel* l : {lbUltimo_[5], lbUltimo_[6], lbClos_[1], lbClos_[2]})
                l->show();
    }
    // Row 1 is removed only when there are more than two rows. A grid with just a header and one
    // row keeps that row.
    if (FlxGrid1_->Rows() > 2)
        FlxGrid1_->RemoveItem(1);
    FlxGrid1_->setRedraw(true);
}

// A team row selects its club in the club filter: the list shows the team's members.
void PunteggiTeam::clicClassifica()
{
    // Row 0 is the header, and a row with an empty club cell (column 1) selects nothing.
    const int r = FlxGrid1_->Row();
    if (r < 1 || FlxGrid1_->TextMatrix(r, 1).isEmpty())
        return;
    SelezionaSocieta(FlxGrid1_->TextMatrix(r, 1));
}

void PunteggiTeam::eliminaRigaSquadra()
{
    const int r = FlxGrid1_->Row();
    // The row's key comes from its cells: column 0 is the category, 1 the club and 2 the team, all
    // within the active competition.
    if (r < 1 || FlxGrid1_->TextMatrix(r, 1).isEmpty())
        return;
    ErroriPasso errori;
    EseguiPasso(QStringLiteral("DELETE FROM wPuntiTeam WHERE WptGara = ? AND WptSocieta = ? AND WptTeam = ? AND WptCatCod = ?"),
                ParametriSql(QVariantList{Proc().GaraAttiva.BasCodice, FlxGrid1_->TextMatrix(r, 1),
                                          FlxGrid1_->TextMatrix(r, 2), FlxGrid1_->TextMatrix(r, 0)}),
                errori);
    errori.mostra();
    AggiornaGrigliaPunti();   // refilled either way: it shows what the table holds
}

void PunteggiTeam::ordinaClassifica(int pulsante, double x)
{
    // Only header clicks sort. Button 1 sorts ascending, button 2 descending, and any other button
    // does nothing.
    if (!ClicSuIntestazione(*FlxGrid1_, x) || (pulsante != 1 && pulsante != 2))
        return;
    grigliaToccata_ = false;
    const int c = Proc().ColonnaMouse;
    const bool crescente = pulsante == 1;
    FlxGrid1_->setCol(c);
    // The category code as a number, the rest as text that minds case.
    FlxGrid1_->Ordina(c, c == 0 ? (crescente ? TipoOrdinamento::NumericoCrescente : TipoOrdinamento::NumericoDecrescente)
                                : (crescente ? TipoOrdinamento::TestoCrescente
                                             : TipoOrdinamento::TestoDecrescente));
    // After a sort the selection goes back to the first data row.
    FlxGrid1_->setRow(1);
}

// ---- Penalties ----

void PunteggiTeam::apriPenalita()
{
    // A category and a specialty count as chosen only when their 1-based index is above 0 and
    // their first-row code is not empty.
    const bool categoria = s_.IndiceCategoria > 0 && !s_.CategoriaPrimaRiga.isEmpty();
    const bool specialita = s_.IndiceSpecialita > 0 && !s_.SpecialitaPrimaRiga.isEmpty();
    // MotivoPenalitaNonAmmessa gives a reason only when the penalty may not be given. That reason
    // is shown, and the panel stays closed.
    if (const auto motivo = MotivoPenalitaNonAmmessa(categoria, specialita, s_.Societa, lbClSoc_->text())) {
        MsgBox(*motivo, Pulsanti::Ok, Icona::Esclamazione, QStringLiteral("PENALITA' DI SQUADRA"));
        return;
    }
    const ChiavePenalita chiave{Proc().GaraAttiva.BasCodice, lbClSoc_->text().trimmed(), s_.CategoriaPrimaRiga,
                                s_.SpecialitaPrimaRiga, lbClTeam_->text().trimmed()};
    // The team is appended to the panel title only when there is one, for example "Club - B".
    const QString team = chiave.team.isEmpty() ? QString() : QStringLiteral(" - ") + chiave.team;
    // Under the button, inside the form however narrow it is.
    const QPoint sotto = cmdPenalita_->mapTo(this, QPoint(0, cmdPenalita_->height()));
    // qMax(0, …) keeps the upper bound from going below 0 when the panel is wider than the form.
    // Example: form 400 wide, panel 300, button at x 350 gives x 100; a panel 500 wide gives x 0.
    pctPenalita_->move(qBound(0, sotto.x(), qMax(0, width() - pctPenalita_->width())),
                       qBound(0, sotto.y(), qMax(0, height() - pctPenalita_->height())));
    pctPenalita_->Apri(chiave, chiave.societa + team + QLatin1Char('\n') + s_.CategoriaScelta + QStringLiteral(" - ")
                                   + s_.SpecialitaScelta);
}

// ---- The strip ----

void PunteggiTeam::MostraPunPar(const QString& tessera, const QString& nome)
{
    // Every strip label is cleared and hidden first, so an athlete with fewer pairs shows none of
    // the last athlete's.
    for (QLabel* l : lbPunPar_) {
        l->clear();
        l->hide();
    }
    QHash<QString, qint32> colori;
    for (const PulsanteSpecialita& p : s_.Specialita)
        colori.insert(p.codice.toCaseFolded(), p.coloreSpecialita);
    // The index is 1-based with 0 for none, so index 3 reads Categorie[2] and index 0 gives an
    // empty code.
    const QString categoria = s_.IndiceCategoria > 0 ? s_.Categorie[s_.IndiceCategoria - 1].codice : QString();
    ErroriPasso errori;
    const StrisciaAtleta striscia = StrisciaTeam(Proc().GaraAttiva.BasCodice, tessera, categoria, colori, errori);
    errori.mostra();
    // Pair k fills labels 2k+1 (its code, with colour) and 2k+2 (its text). Pair 0 uses labels 1
    // and 2, pair 2 uses labels 5 and 6.
    for (int k = 0; k < striscia.coppie.size(); ++k) {
        const CoppiaStriscia& c = striscia.coppie[k];
        lbPunPar_[2 * k + 1]->setText(c.codice);
        lbPunPar_[2 * k + 2]->setText(c.testo);
        SfondoPunteggi(lbPunPar_[2 * k + 1], c.coloreCodice);
        lbPunPar_[2 * k + 1]->show();
        lbPunPar_[2 * k + 2]->show();
    }
    lbPunPar_[0]->setText(QStringLiteral(" ") + nome);
    lbPunPar_[0]->show();
    pctPunPar_->show();
}

void PunteggiTeam::clicStriscia(int i)
{
    // The name comes from label 0. With no athlete shown, a click does nothing.
    const QString nome = lbPunPar_[0]->text().trimmed();
    if (nome.isEmpty())
        return;
    chkF12_->setChecked(true);
    // A click on the name sorts by column 10. A click on any other label sorts by name.
    s_.ColonnaOrdine = i == 0 ? 10 : ColonneTeam::Nominativo;
    // (i + 1) / 2 turns a label into a 1-based specialty: labels 1 and 2 give 1, labels 3 and 4
    // give 2, and label 0 gives 0.
    cmdSpec_Click((i + 1) / 2);
    Txt_[1]->show();
    Txt_[1]->setEnabled(true);
    Txt_[1]->setFocus(Qt::OtherFocusReason);
    // The name is written last, after the specialty and sort order are set.
    Txt_[1]->setText(nome);
}

// lbClos shows the current specialty: its click opens that specialty for the last athlete.
void PunteggiTeam::clicClos()
{
    // Nothing happens until there is a last entry, whose name is in lbUltimo_[0].
    const QString nome = lbUltimo_[0]->text().trimmed();
    if (nome.isEmpty())
        return;
    chkF12_->setChecked(true);
    // The button is clicked only when the matching specialty is not already the current one, so
    // the list is not reloaded for nothing.
    for (int i = 0; i < s_.NumeroSpecialita(); ++i)
        if (s_.Specialita[i].codice == lbClos_[1]->text() && s_.IndiceSpecialita != i + 1)
            cmdSpec_Click(i + 1);
    Txt_[1]->show();
    Txt_[1]->setEnabled(true);
    Txt_[1]->setFocus(Qt::OtherFocusReason);
    Txt_[1]->setText(nome);
}

// ---- Absence ----

void PunteggiTeam::ImpostaAssenza(const QString& stato, bool haPunteggio)
{
    const DomandeAssenza d = DomandeAssenzaDi(stato, haPunteggio, s_.NomeCorrente);
    const QString titolo = QStringLiteral("ASSENZA ATLETA");
    // Events stay suspended while the questions are open. The second question is asked only after
    // a yes to the first.
    s_.EventiSospesi = true;
    const bool si = MsgBox(d.prima, Pulsanti::SiNo, Icona::Domanda, titolo, 2) == Risposta::Si
        && MsgBox(d.seconda, Pulsanti::SiNo, Icona::Domanda, titolo, 2) == Risposta::Si;
    s_.EventiSospesi = false;
    // No to either question stores nothing, not even the current apparatus.
    if (!si)
        return;
    // The score is saved for the row's specialty, or for the first-row specialty when the row gave
    // none. The score is 0 and the absence kind comes from the questions.
    Salva(RichiestaPunteggio{s_.TesseraCorrente, lbClSpe_->text().isEmpty() ? s_.SpecialitaPrimaRiga : lbClSpe_->text(),
                             d.tipo, 0, true});
}

// ---- The list ----

void PunteggiTeam::doppioClicElenco()
{
    if (!s_.SelezioneCompleta)
        return;
    pctDatiAtl_->hide();
    const int riga = DataGrid1_->Row();
    // A negative row means no row is selected.
    if (riga < 0)
        return;
    s_.EventiSospesi = true;
    const auto valore = [&](const char* campo) { return DataGrid1_->Valore(riga, QString::fromLatin1(campo)); };
    const QString nome = valore("WpnNominativo").toString();
    // The clicked column decides the action. The name or score columns open the score box, the
    // absent column asks about absence, and the card and club columns open their forms.
    switch (DataGrid1_->Col()) {
    case ColonneTeam::Nominativo:
    case ColonneTeam::Punteggio:
        Txt_[1]->show();
        Txt_[1]->setEnabled(s_.InserimentoConsentito);
        Txt_[1]->setText(nome);
        Txt_[2]->show();
        Txt_[2]->setText(TestoValoreGriglia(valore("WpnPunteggio")));
        txDato_[0]->setText(TestoData(valore("WpnData").toDouble()));
        txDato_[1]->setText(valore("WpnTessera").toString());
        lbTessera_->setText(valore("WpnTessera").toString());
        txDato_[2]->setText(valore("WpnSocieta").toString());
        lbClSoc_->setText(valore("WpnSocieta").toString());
        lbClSpe_->setText(valore("WpnSpeCod").toString());
        txDato_[2]->setFixedWidth(PixelDaTwips(3660));
        txDato_[3]->setText(valore("WpnTeam").toString());
        lbClTeam_->setText(valore("WpnTeam").toString());
        txDato_[3]->show();
        pctDatiAtl_->show();
        // Focus goes to the score box, ready to type the score.
        Txt_[2]->setFocus(Qt::OtherFocusReason);
        break;
    case ColonneTeam::Assente:
        s_.NomeCorrente = nome;
        Txt_[1]->setText(nome);
        Txt_[1]->setEnabled(true);
        s_.TesseraCorrente = valore("WpnTessera").toString();
        lbTessera_->setText(s_.TesseraCorrente);
        lbClSoc_->setText(valore("WpnSocieta").toString());
        lbClTeam_->setText(valore("WpnTeam").toString());
        lbClSpe_->setText(valore("WpnSpeCod").toString());
        // The row counts as having a score only when its score in thousandths is above 0.
        ImpostaAssenza(valore("WpnAssente").toString(), MillesimiDaReale(valore("WpnPunteggio").toDouble()) > 0);
        break;
    case 7:   // WpnTessera
        // The athletes form opens with this name preset.
        Ingressi().AtletiGara.plAgNome = nome;
        MostraForm(QString::fromLatin1(NomiForm::AtletiGara), this);
        break;
    case ColonneTeam::Societa:
        Ingressi().GtbSocieta.plSoce = valore("WpnSocieta").toString();
        MostraForm(QString::fromLatin1(NomiForm::GtbSocieta), this);
        break;
    default: break;
    }
}

void PunteggiTeam::mouseElenco(int pulsante, double x, double y)
{
    // Header clicks re-sort, and the list is rebuilt only when Ordina reports a change. A click
    // off the rows gives no result.
    const auto premuta = premutoElenco(x, y, [&](int colonna) {
        if (s_.Ordina(colonna, pulsante))
            AggiornaElenco();
    });
    if (!premuta)
        return;
    s_.NomeCorrente = premuta->nome;
    s_.TesseraCorrente = premuta->tessera;
    // The left button shows the athlete's strip. Any other button opens the row's menu.
    if (pulsante == 1) {
        MostraPunPar(s_.TesseraCorrente, s_.NomeCorrente.trimmed());
        return;
    }
    // The row's pop-up menu: the athlete's note card.
    MenuSchedaAtleta(this, *DataGrid1_, premuta->riga, s_.NomeCorrente, s_.TesseraCorrente, lbSpec_->text());
}

// ---- History ----

void PunteggiTeam::AggiornaStoria(const QString& campo, int pulsante)
{
    // An empty field with button 0 gives the default order. Otherwise the field and button pick
    // the sort, and the club filter narrows the rows.
    const QueryElenco q = QueryStoriaPunteggi(s_.NomiCampi, s_.Societa, campo, pulsante);
    AdodcSt_->setRecordSource(q.sql, ParametriSql(q.valori));
    AdodcSt_->Refresh();
    DataGridStory_->impostaDati(AdodcSt_->Recordset().NomiCampi(), AdodcSt_->Recordset().Righe());
}

void PunteggiTeam::RiapriDaStoria()
{
    // The history is read again when it is empty or hidden, so a reopen uses current rows.
    if (DataGridStory_->ConteggioRighe() == 0 || !pctStory_->isVisible())
        AggiornaStoria(QString(), 0);
    // With no row selected, the first row is used.
    const int r = qMax(0, DataGridStory_->Row());
    // This stops an empty history: row 0 is not below a count of 0.
    if (r >= DataGridStory_->ConteggioRighe())
        return;
    const QString categoria = DataGridStory_->Valore(r, QStringLiteral("WpnCategoria")).toString().trimmed();
    const QString specialita = DataGridStory_->Valore(r, QStringLiteral("WpnSpecialita")).toString().trimmed();
    const QString nome = DataGridStory_->Valore(r, QStringLiteral("WpnNominativo")).toString().trimmed();
    chkF12_->setChecked(true);
    // The name box is cleared with events suspended, so the clearing itself starts no search.
    s_.EventiSospesi = true;
    Txt_[1]->clear();
    s_.EventiSospesi = false;
    // Category and specialty are matched by description, ignoring case. They are switched only
    // when they differ from the current choice.
    if (categoria != s_.CategoriaScelta)
        for (int i = 0; i < s_.NumeroCategorie(); ++i)
            if (s_.Categorie[i].descrizione.compare(categoria, Qt::CaseInsensitive) == 0) {
                cmdCateg_Click(i + 1);
                break;
            }
    if (specialita != s_.SpecialitaScelta)
        for (int i = 0; i < s_.NumeroSpecialita(); ++i)
            if (s_.Specialita[i].descrizione.compare(specialita, Qt::CaseInsensitive) == 0) {
                cmdSpec_Click(i + 1);
                break;
            }
    Txt_[1]->show();
    Txt_[1]->setEnabled(true);
    Txt_[1]->setText(nome);
    pctStory_->hide();
    chkF12_->setChecked(false);
}

// ---- Commands ----

void PunteggiTeam::Iscrizioni()
{
    // Events are suspended while the entries form is open. The list is read again once it returns.
    s_.EventiSospesi = true;
    MostraForm(QString::fromLatin1(NomiForm::Iscrizioni), this);
    s_.EventiSospesi = false;
    AggiornaElenco();
}

void PunteggiTeam::RipristinaPunteggi()
{
    // An empty result means nothing was restored. true means the scores were rebuilt, which shows
    // the backup picture.
    const std::optional<bool> ricostruita = s_.RipristinaPunteggi();
    if (!ricostruita)
        return;
    if (*ricostruita)
        immagineBackup(QStringLiteral("Via.ico"));
    AggiornaElenco();
    if (Txt_[1]->isVisible())
        Txt_[1]->setFocus(Qt::OtherFocusReason);
}

void PunteggiTeam::SalvaCsv()
{
    const std::optional<EsitoBackup> esito = s_.CopiaESalvaCsv();
    // The picture is shown for every outcome except Fallito, or when nothing happened.
    if (esito && *esito != EsitoBackup::Fallito)
        immagineBackup(QStringLiteral("Via.ico"));
}

void PunteggiTeam::Classifica(int indice)
{
    // Scores not yet saved to CSV are saved before the ranking opens.
    if (s_.CsvDaSalvare)
        SalvaCsv();
    s_.EventiSospesi = true;
    ApriClassifica(indice, this);
    s_.EventiSospesi = false;
}

// The other picture file of the specialty ("Rv.gif" or "Tr.gif"); the list stays as it is.
void PunteggiTeam::CambiaImmagine()
{
    // The flag flips even with no specialty chosen, so the next specialty picks up this side.
    s_.ImmagineRovesciata = !s_.ImmagineRovesciata;
    if (s_.SpecialitaScelta.trimmed().isEmpty())
        return;
    s_.PercorsoImmagine = ImpostaSeparatoreFinale(Proc().CartellaImmagini, true) + s_.SpecialitaScelta
        + (s_.ImmagineRovesciata ? QStringLiteral("Rv.gif") : QStringLiteral("Tr.gif"));
    // When the file is missing, an empty path is shown instead.
    mostraImmagine(EsisteFile(s_.PercorsoImmagine, 0, true) ? s_.PercorsoImmagine : QString());
}

void PunteggiTeam::immagineBackup(const QString& file) { ImmagineBackup(Image1_, file); }

} // namespace brelta
