/*
 * Runs the regional viewer on top of CorniceClassifica. The constructor lays out the command row,
 * the two strips, the label block with the specialty picture, and the grid. Form_Load checks the
 * programme's rules before it builds the strips and columns. Choosing a category or specialty
 * writes the shared selection in Proc() and the labels, then rebuilds the listing through mostra;
 * for specialties the flag caricamento_ holds that rebuild back during loading. The CSV export and
 * the card popup read the grid as it stands.
 */
#include "rankings/moduli/VisoreRegionale.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "foundations/Archivi.h"
#include "foundations/Colori.h"
#include "foundations/Esportazioni.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/Messaggi.h"
#include "rankings/moduli/GrigliaRegionale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

namespace {
// This is lbSpec's background while no specialty is chosen, and azzeraSpecialita puts it back.
constexpr qint32 ColoreAttrezzo = 0xFFFFDA;

void grassetto(QPushButton* b, bool si)
{
    QFont f = b->font();
    f.setBold(si);
    b->setFont(f);
}
} // namespace

VisoreRegionale::VisoreRegionale(const QString& nome, const QString& titolo, QWidget* parent)
    : CorniceClassifica(nome, titolo, 11340, 4800, parent)
{
    auto* comandi = new QWidget(this);
    rigaComandi_ = new QHBoxLayout(comandi);
    rigaComandi_->setContentsMargins(3, 0, 3, 0);
    lbTot_ = EtichettaTotale(comandi);
    rigaComandi_->addWidget(lbTot_);
    rigaComandi_->addStretch();
    Command1_[3] = PulsanteColorato(comandi, QStringLiteral("Command13"), QStringLiteral("S&TAMPA"), 0xC8D8C8);
    cmdExcel_ = PulsanteColorato(comandi, QStringLiteral("cmdExcel"), QStringLiteral("CSV"), 0xD0D0D0);
    Command1_[1] = PulsanteColorato(comandi, QStringLiteral("Command11"), QStringLiteral("&STAMPANTE"), 0xFEFEE4);
    Command1_[0] = PulsanteStandard(comandi, Pulsante::Uscita, QStringLiteral("Command10"));
    // Every command button gets the same fixed 1140 x 320 twips, in the order print, CSV, printer,
    // exit.
    for (QPushButton* b : {Command1_[3], cmdExcel_, Command1_[1], Command1_[0]}) {
        b->setFixedSize(PixelDaTwips(1140), PixelDaTwips(320));
        rigaComandi_->addWidget(b);
    }
    // Print and export stay hidden until a listing has rows; the buttons of the row keep their
    // places meanwhile.
    TieniPostoNascosto(Command1_[3]);
    TieniPostoNascosto(cmdExcel_);
    auto* etichette = new QWidget(this);
    auto* righeEt = new QHBoxLayout(etichette);
    righeEt->setContentsMargins(0, 0, 0, 0);
    imgSpec_ = new QLabel(etichette);
    imgSpec_->setObjectName(QStringLiteral("imgSpec"));
    imgSpec_->setFixedSize(PixelDaTwips(600), PixelDaTwips(600));
    imgSpec_->setScaledContents(true);
    imgSpec_->hide();
    auto* testi = new QVBoxLayout;
    testi->setSpacing(0);
    lbCateg_ = etichettaScelta(etichette, "lbCateg", QStringLiteral("CATEGORIE"), 0xFF5050);
    lbSpec_ = etichettaScelta(etichette, "lbSpec", QStringLiteral("ATTREZZO"), ColoreAttrezzo);
    // Hidden until a category is chosen, lbCateg keeps its place: lbSpec and the grid stand
    // under it all the same.
    TieniPostoNascosto(lbCateg_);
    testi->addWidget(lbCateg_);
    testi->addWidget(lbSpec_);
    righeEt->addWidget(imgSpec_);
    // The text column takes all the width left beside the 600-twip picture.
    righeEt->addLayout(testi, 1);

    FlxGrid1_ = creaGriglia();

    impila({comandi, creaStrisciaCategorie(QStringLiteral("TUTTE"), 1545, 420), creaStrisciaSpecialita(QStringLiteral("TUTTI"), 1545, 420), etichette}, FlxGrid1_);
    // The strips as these viewers name them: the categories' pctCat, the specialties' pctSpec.
    pctSpec_->setObjectName(QStringLiteral("pctCat"));
    pctSpecialita_->setObjectName(QStringLiteral("pctSpec"));

    // Slot 0 exits, slot 1 opens the printer settings and slot 3 prints, as eseguiComando reads
    // them.
    for (int i : {0, 1, 3})
        connect(Command1_[i], &QPushButton::clicked, this, [this, i] { comando(i); });
    connect(cmdExcel_, &QPushButton::clicked, this, [this] {
        EsportaClassificaRegionale(*FlxGrid1_, Proc().CategoriaScelta, codiceEsportazione());
        FlxGrid1_->show();
    });
    connect(FlxGrid1_, &Griglia::MouseDown, this, [this](int b, int, double x, double) { mouseGiu(b, x); });
    resize(PixelDaTwips(11340), PixelDaTwips(4815));
}

QStringList VisoreRegionale::codici() const
{
    QStringList c;
    for (const PulsanteStriscia& s : specialita_)
        c << s.codice;
    return c;
}

QString VisoreRegionale::codiceEsportazione() const
{
    const int k = Proc().IndiceSpecialitaScelta;
    // The index is the button's, counted from 1, so button k maps to specialita_[k - 1]. An index
    // of 0 (none chosen) or one past the list gives an empty code.
    return k > 0 && k <= specialita_.size() ? specialita_[k - 1].codice : QString();
}

void VisoreRegionale::Form_Load()
{
    ValoriProcesso& p = Proc();
    // The old listing is hidden and cleared before any check, so a form that returns early shows
    // nothing stale.
    mostraComandi(false, false);
    lbTot_->clear();
    lbCateg_->hide();
    FlxGrid1_->setCols(6);
    if (!p.DatabaseAperto || !caricaGara())
        return;
    // caricamento_ keeps scegliSpecialita from rebuilding the listing while the strips and columns
    // are still being set up.
    caricamento_ = true;
    const QList<PulsanteStriscia> specialita = SpecialitaProgrammaGara(p.GaraAttiva.BasCodice);
    QStringList tutti;
    for (const PulsanteStriscia& s : specialita)
        tutti << s.codice;
    regole_ = RegoleRegionaliAttive(tutti);
    // The rules are checked against every specialty code of the programme. A refusal shows its
    // message and returns before valido_ is set.
    if (const auto rifiuto = RifiutoRegionale(regole_)) {
        caricamento_ = false;
        MsgBox(*rifiuto);
        return;
    }
    valido_ = true;
    carica();
    caricaStrisceEque(LarghezzaStrisceRegionali, specialita);
    // Read from categorie_ as it stands once the strips are loaded.
    regole_.giovaneVecchioCategorie = LeggiGiovaneVecchioCategorie(categorie_);
    impostaGriglia();
    lbCateg_->hide();
    caricamento_ = false;
    // The remembered category, by name: one with no button here selects nothing.
    const int i = IndicePerNome(Didascalie(categorie_), p.CategoriaScelta);
    // Both a stored index above 0 and a button with the same name are needed.
    if (p.IndiceCategoriaScelta > 0 && i > 0)
        scegliCategoria(i);
}

void VisoreRegionale::azzeraSpecialita()
{
    ValoriProcesso& p = Proc();
    p.IndiceSpecialitaScelta = 0;
    p.SpecialitaScelta.clear();
    // The loop starts at 1 because button 0 is the "all" button and never turns bold here.
    for (int i = 1; i < cmdSpec_.size(); ++i)
        grassetto(cmdSpec_[i], false);
    lbSpec_->setText(QStringLiteral("ATTREZZO"));
    ColoraSfondo(lbSpec_, ColoreAttrezzo);
    imgSpec_->hide();
}

void VisoreRegionale::scegliCategoria(int i)
{
    // Button 0 ("all") and indexes outside the strip do nothing. Button i maps to categorie_[i -
    // 1].
    if (i < 1 || i >= cmdCateg_.size())
        return;
    ValoriProcesso& p = Proc();
    p.IndiceCategoriaScelta = qint16(i);
    for (int j = 1; j < cmdCateg_.size(); ++j)
        grassetto(cmdCateg_[j], j == i);
    const PulsanteStriscia& c = categorie_[i - 1];
    p.CategoriaScelta = c.descrizione;
    testoStampa_ = c.perStampa();
    lbCateg_->setText(c.descrizione);
    ColoraSfondo(lbCateg_, c.colore);
    lbCateg_->show();
    // A category choice always rebuilds the listing, including Form_Load's reselection, which runs
    // after caricamento_ is cleared.
    mostra();
}

void VisoreRegionale::scegliSpecialita(int i)
{
    if (i < 1 || i >= cmdSpec_.size())
        return;
    ValoriProcesso& p = Proc();
    p.IndiceSpecialitaScelta = qint16(i);
    for (int j = 1; j < cmdSpec_.size(); ++j)
        grassetto(cmdSpec_[j], j == i);
    const PulsanteStriscia& s = specialita_[i - 1];
    p.SpecialitaScelta = s.descrizione;
    lbSpec_->setText(s.descrizione);
    ColoraSfondo(lbSpec_, s.colore);
    mostraImmagineSpecialita(imgSpec_, s.descrizione);
    lbSpec_->show();
    // While loading, only the buttons, labels and picture change, and no listing is built.
    if (!caricamento_)
        mostra();
}

QList<QStringList> VisoreRegionale::righeGriglia() const
{
    QList<QStringList> righe;
    // A hidden grid gives no rows, whatever cells it still holds.
    if (FlxGrid1_->isHidden())
        return righe;
    for (int r = 1; r < FlxGrid1_->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < FlxGrid1_->Cols(); ++c)
            celle << FlxGrid1_->TextMatrix(r, c);
        // Rows whose first cell starts with '-' or whose second cell is blank are left out.
        if (!celle[0].startsWith(u'-') && !celle[1].trimmed().isEmpty())
            righe << celle;
    }
    return righe;
}

void VisoreRegionale::mostraComandi(bool stampa, bool esporta)
{
    // An empty listing offers neither export nor print, so neither writes an earlier one.
    Command1_[3]->setVisible(stampa);
    cmdExcel_->setVisible(esporta);
}

void VisoreRegionale::comando(int i)
{
    // While printing, the print button and the specialty strip are disabled, so the chosen
    // specialty cannot change partway through.
    eseguiComando(i, {Command1_[3], pctSpecialita_}, [this] { stampa(); });
}

void VisoreRegionale::mouseGiu(int pulsante, double x)
{
    // A click on the header sorts by the column in Proc().ColonnaMouse, with the mouse button
    // choosing the direction.
    if (ClicSuIntestazione(*FlxGrid1_, x)) {
        OrdinaColonnaReg(*FlxGrid1_, Proc().ColonnaMouse, pulsante);
        return;
    }
    // Button 1 on a row does nothing. Any other button on a data row opens the card menu under
    // that row's name.
    if (pulsante == 1 || FlxGrid1_->Row() < 1)
        return;
    const int r = FlxGrid1_->Row();
    apriMenuSchedaRiga(*FlxGrid1_, r);
}

} // namespace brelta
