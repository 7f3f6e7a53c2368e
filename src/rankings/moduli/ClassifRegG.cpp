#include "rankings/moduli/ClassifRegG.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "foundations/Archivi.h"
#include "foundations/FileCartelle.h"
#include "foundations/Clessidra.h"
#include "foundations/Colori.h"
#include "foundations/Esportazioni.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "printing/RichiestaStampa.h"
#include "printing/moduli/Gstampe.h"
#include "printing/moduli/frmPRT.h"
#include "rankings/moduli/GrigliaRegionale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

namespace {
constexpr int LarghezzaStrisce = 10950;

void grassetto(QPushButton* b, bool si)
{
    QFont f = b->font();
    f.setBold(si);
    b->setFont(f);
}

QLabel* etichettaScelta(QWidget* parent, const char* nome, const QString& testo, qint32 colore)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(CarattereWindows(QStringLiteral("Courier New"), 14.25, true));
    l->setAutoFillBackground(true);
    ColoraSfondo(l, colore);
    return l;
}
} // namespace

ClassifRegG::ClassifRegG(QWidget* parent)
    : CorniceClassifica(QStringLiteral("ClassifRegG"), QStringLiteral("STAMPA CLASSIFICA GENERALE REGIONALE"), 11340,
                        4800, parent)
{
    auto* comandi = new QWidget(this);
    auto* riga = new QHBoxLayout(comandi);
    riga->setContentsMargins(3, 0, 3, 0);
    lbTot_ = EtichettaTotale(comandi);
    riga->addWidget(lbTot_);
    Check1_ = new QCheckBox(QStringLiteral("Podio Classifica Generale"), comandi);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check2_ = new QCheckBox(QStringLiteral("Visualizza tutti i punteggi "), comandi);
    Check2_->setObjectName(QStringLiteral("Check2"));
    Check2_->setChecked(true);
    riga->addWidget(Check1_);
    riga->addWidget(Check2_);
    riga->addStretch();
    cmdCosa_ = PulsanteColorato(comandi, QStringLiteral("cmdCosa"), QStringLiteral("&SPECIALITA'"), 0xC0FFC0);
    Command1_[3] = PulsanteColorato(comandi, QStringLiteral("Command13"), QStringLiteral("S&TAMPA"), 0xC8D8C8);
    cmdExcel_ = PulsanteColorato(comandi, QStringLiteral("cmdExcel"), QStringLiteral("CSV"), 0xD0D0D0);
    Command1_[1] = PulsanteColorato(comandi, QStringLiteral("Command11"), QStringLiteral("&STAMPANTE"), 0xFEFEE4);
    Command1_[0] = PulsanteStandard(comandi, Pulsante::Uscita, QStringLiteral("Command10"));
    for (QPushButton* b : {cmdCosa_, Command1_[3], cmdExcel_, Command1_[1], Command1_[0]}) {
        b->setFixedSize(PixelDaTwips(1140), PixelDaTwips(320));
        riga->addWidget(b);
    }
    auto* etichette = new QWidget(this);
    auto* righeEt = new QHBoxLayout(etichette);
    righeEt->setContentsMargins(0, 0, 0, 0);
    imgSpec_ = new QLabel(etichette);
    imgSpec_->setObjectName(QStringLiteral("imgSpec"));
    imgSpec_->setFixedSize(PixelDaTwips(600), PixelDaTwips(600));
    imgSpec_->setScaledContents(true);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(0);
    lbCateg_ = etichettaScelta(etichette, "lbCateg", QStringLiteral("CATEGORIE"), 0xFF5050);
    lbSpec_ = etichettaScelta(etichette, "lbSpec", QStringLiteral("ATTREZZO"), 0xFFFFDA);
    testi->addWidget(lbCateg_);
    testi->addWidget(lbSpec_);
    righeEt->addWidget(imgSpec_);
    righeEt->addLayout(testi, 1);

    FlxGrid1_ = new Griglia(this);
    FlxGrid1_->setObjectName(QStringLiteral("FlxGrid1"));
    FlxGrid1_->setFixedCols(1);
    FlxGrid1_->setFillStyle(Griglia::Riempimento::Ripeti);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(2);
    colonna->addWidget(creaIntestazione());
    colonna->addWidget(comandi);
    colonna->addWidget(creaStrisciaCategorie(QStringLiteral("TUTTE"), 1545, 420));
    colonna->addWidget(creaStrisciaSpecialita(QStringLiteral("TUTTI"), 1545, 420));
    colonna->addWidget(etichette);
    colonna->addWidget(FlxGrid1_, 1);
    // The strips as this viewer names them: the categories' pctCat, the specialties' pctSpec.
    pctSpec_->setObjectName(QStringLiteral("pctCat"));
    pctSpecialita_->setObjectName(QStringLiteral("pctSpec"));

    for (int i : {0, 1, 3})
        connect(Command1_[i], &QPushButton::clicked, this, [this, i] { comando(i); });
    connect(cmdExcel_, &QPushButton::clicked, this, [this] {
        const ValoriProcesso& p = Proc();
        const int k = p.IndiceSpecialitaScelta;
        const QString codice = !vistaGenerale_ && k > 0 && k <= specialita_.size() ? specialita_[k - 1].codice : QString();
        EsportaClassificaRegionale(*FlxGrid1_, p.CategoriaScelta, codice);
        FlxGrid1_->show();
    });
    connect(cmdCosa_, &QPushButton::clicked, this, [this] {
        vistaGenerale_ = !vistaGenerale_;
        ImpostaGrigliaReg();
        MostraVistaReg();
    });
    connect(Check1_, &QCheckBox::clicked, this, [this] { MostraVistaReg(); });
    connect(Check2_, &QCheckBox::clicked, this, [this] {
        ImpostaGrigliaReg();
        MostraVistaReg();
    });
    connect(FlxGrid1_, &Griglia::MouseDown, this, [this](int b, int, double x, double) { mouseGiu(b, x); });
    resize(PixelDaTwips(11340), PixelDaTwips(4815));
}

void ClassifRegG::Mostra(QWidget* proprietario)
{
    ClassifRegG form(proprietario);
    form.exec();
}

QStringList ClassifRegG::codici() const
{
    QStringList c;
    for (const PulsanteStriscia& s : specialita_)
        c << s.codice;
    return c;
}

void ClassifRegG::Form_Load()
{
    ValoriProcesso& p = Proc();
    for (QPushButton* b : {Command1_[3], cmdExcel_, cmdCosa_})
        b->hide();
    lbTot_->clear();
    lbCateg_->hide();
    FlxGrid1_->setCols(6);
    if (!p.DatabaseAperto || !caricaGara())
        return;
    caricamento_ = true;
    const QList<PulsanteStriscia> specialita = SpecialitaProgrammaGara(p.GaraAttiva.BasCodice);
    QStringList tutti;
    for (const PulsanteStriscia& s : specialita)
        tutti << s.codice;
    regole_ = RegoleRegionaliAttive(tutti);
    if (const auto rifiuto = RifiutoRegionale(regole_)) {
        caricamento_ = false;
        MsgBox(*rifiuto);
        return;
    }
    valido_ = true;
    caricaStrisceEque(LarghezzaStrisce, specialita);
    vistaGenerale_ = true;
    cmdCosa_->setVisible(regole_.livSpeNumProve != 0);
    ImpostaGrigliaReg();
    lbCateg_->hide();
    caricamento_ = false;
    // The remembered category, by name: one with no button here selects nothing.
    const int i = IndicePerNome(Didascalie(categorie_), p.CategoriaScelta);
    if (p.IndiceCategoriaScelta > 0 && i > 0)
        scegliCategoria(i);
}

void ClassifRegG::ImpostaGrigliaReg()
{
    ValoriProcesso& p = Proc();
    p.IndiceSpecialitaScelta = 0;
    p.SpecialitaScelta.clear();
    for (int i = 1; i < cmdSpec_.size(); ++i)
        grassetto(cmdSpec_[i], false);
    cmdCosa_->setText(vistaGenerale_ ? QStringLiteral("&SPECIALITA'") : QStringLiteral("&GENERALE"));
    pctSpecialita_->setVisible(!vistaGenerale_);
    lbSpec_->setText(QStringLiteral("ATTREZZO"));
    ColoraSfondo(lbSpec_, 0xFFFFDA);
    lbSpec_->setVisible(!vistaGenerale_);
    imgSpec_->hide();
    Check1_->setVisible(!vistaGenerale_);
    Check2_->setVisible(vistaGenerale_);
    ImpostaIntestazioneReg(*FlxGrid1_, ColonneRegionaleG(regole_, vistaGenerale_, Check2_->isChecked()));
}

void ClassifRegG::scegliCategoria(int i)
{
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
    MostraVistaReg();
}

void ClassifRegG::scegliSpecialita(int i)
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
    const QPixmap immagine(ImpostaSeparatoreFinale(p.CartellaImmagini, true) + s.descrizione + QStringLiteral("Rv.gif"));
    imgSpec_->setPixmap(immagine);
    imgSpec_->setVisible(!immagine.isNull());
    lbSpec_->show();
    if (!caricamento_)
        MostraVistaReg();
}

void ClassifRegG::MostraVistaReg()
{
    if (!valido_)
        return;
    const ValoriProcesso& p = Proc();
    if (!vistaGenerale_ && p.CategoriaScelta.isEmpty()) {
        FlxGrid1_->hide();
        return;
    }
    MostraClessidra();
    const int indice = p.IndiceCategoriaScelta;
    const QString gv = indice > 0 && indice <= categorie_.size() ? categorie_[indice - 1].giovaneVecchio : QString();
    const QList<RigaRegionale> righe = RigheRegionaliAttive(codici());
    const ElencoReg elenco =
        vistaGenerale_ ? ElencoRegionaleGenerale(righe, regole_, p.CategoriaScelta, gv, Check2_->isChecked())
                       : ElencoRegionaleVistaSpecialita(righe, regole_, p.CategoriaScelta, gv, p.IndiceSpecialitaScelta,
                                                        Check1_->isChecked());
    lbTot_->setText(QString::number(elenco.lette));
    RiempiElencoReg(*FlxGrid1_, elenco);
    // An empty listing offers neither export nor print, so neither writes an earlier one.
    const bool righePiene = !elenco.righe.isEmpty();
    Command1_[3]->setVisible(righePiene && vistaGenerale_);
    cmdExcel_->setVisible(righePiene);
    NascondiClessidra();
}

void ClassifRegG::comando(int i)
{
    if (i == 0) {
        reject();
        return;
    }
    if (i == 1) {
        frmPRT::Mostra(this);
        return;
    }
    Command1_[3]->setEnabled(false);
    pctSpecialita_->setEnabled(false);
    StampaClassificaReg();
    Command1_[3]->setEnabled(true);
    pctSpecialita_->setEnabled(true);
}

void ClassifRegG::StampaClassificaReg()
{
    MostraClessidra();
    ValoriProcesso& p = Proc();
    const bool tutte = p.CategoriaScelta.isEmpty();
    QList<BloccoStampaReg> blocchi;
    if (!tutte) {
        // The grid as it shows the chosen category, a header sort included.
        BloccoStampaReg b{testoStampa_, {}};
        for (int r = 1; r < FlxGrid1_->Rows(); ++r) {
            QStringList celle;
            for (int c = 0; c < FlxGrid1_->Cols(); ++c)
                celle << FlxGrid1_->TextMatrix(r, c);
            if (!celle[0].trimmed().isEmpty() && !celle[0].startsWith(u'-'))
                b.righe << celle;
        }
        blocchi << b;
    } else {
        // Every category button in turn, each with its own places, G/V and print text.
        const QList<RigaRegionale> righe = RigheRegionaliAttive(codici());
        for (const PulsanteStriscia& c : categorie_) {
            BloccoStampaReg b{c.perStampa(), {}};
            for (const RigaElencoReg& r :
                 ElencoRegionaleGenerale(righe, regole_, c.descrizione, c.giovaneVecchio, Check2_->isChecked()).righe)
                b.righe << r.celle;
            blocchi << b;
            testoStampa_ = c.perStampa();
        }
    }
    ErroriPasso errori;
    if (ScriviStampaRegionale(blocchi, regole_, errori)) {
        RichiestaStampa().NomeReport = ModelloClassificaReg(p.ParametriProgramma.ProNumGare, p.ParametriProgramma.ProCodice);
        RichiestaStampa().NomeFilePdf = NomePdfClassificaReg(p.CategoriaScelta, p.GaraAttiva.BasCodice);
        Gstampe::Stampa(this);
    } else {
        errori.mostra();
    }
    if (tutte) {
        // After a print of every category the grid shows every category again.
        p.IndiceCategoriaScelta = 0;
        p.CategoriaScelta.clear();
        lbCateg_->hide();
        MostraVistaReg();
    }
    NascondiClessidra();
}

void ClassifRegG::mouseGiu(int pulsante, double x)
{
    if (ClicSuIntestazione(*FlxGrid1_, x)) {
        OrdinaColonnaReg(*FlxGrid1_, Proc().ColonnaMouse, pulsante);
        return;
    }
    if (pulsante == 1 || FlxGrid1_->Row() < 1)
        return;
    const int r = FlxGrid1_->Row();
    const QPoint dove = FlxGrid1_->mapTo(this, QPoint(PixelDaTwips(FlxGrid1_->ColPos(3) + 30),
                                                      PixelDaTwips(FlxGrid1_->RowPos(r) + FlxGrid1_->RowHeight(0) + 30)));
    apriMenuScheda(FlxGrid1_->TextMatrix(r, 1), FlxGrid1_->TextMatrix(r, 3), dove, QString());
}

} // namespace brelta
