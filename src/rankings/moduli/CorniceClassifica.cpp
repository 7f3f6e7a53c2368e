/*
 * The frame shared by the ranking viewers: window dressing and minimum size, the race header, the
 * grid, the category and specialty strips, the card popup, the score-correction dialog and command
 * dispatch, plus the stored top-ten setting. A viewer builds its strips with creaStriscia*, stacks
 * its rows with impila and loads through caricaVisoreSpecialita. Its prepara step fills the strips
 * from the active race, and the choices it restores call the viewer's scegliCategoria and
 * scegliSpecialita. In each strip, button i shows voci[i-1], and button 0 is the all button.
 */
#include "rankings/moduli/CorniceClassifica.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "foundations/Archivi.h"
#include "foundations/Clessidra.h"
#include "foundations/Colori.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Impostazioni.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"
#include "foundations/Schede.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "printing/moduli/frmPRT.h"
#include "scoring/moduli/AggPunti.h"
#include "shell/ServiziSottosistemi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace brelta {

namespace {
// Categories past 20 and specialties past 9 are dropped by mid before buttons are made.
constexpr int MaxCategorieStriscia = 20;
constexpr int MaxSpecialitaStriscia = 9;
} // namespace

// A stored value that trims to a positive integer means on; empty or non-numeric text gives 0,
// which means off.
bool LeggiTopTen() { return LeggiImpostazione(Impostazioni::TopTenAbilitato).trimmed().toInt() > 0; }

void ScriviTopTen(bool spunta)
{
    ScriviImpostazione(Impostazioni::TopTenAbilitato, spunta ? QStringLiteral("1") : QStringLiteral("0"));
}

CorniceClassifica::CorniceClassifica(const QString& nome, const QString& titolo, qint32 larghezzaMinima,
                                     qint32 altezzaMinima, QWidget* parent,
                                     std::function<bool(QKeyEvent*)> tastiPropri)
    : Modulo(parent), larghezzaMinima_(larghezzaMinima), altezzaMinima_(altezzaMinima)
{
    // The window position is saved and restored, and the viewer's own key handler is passed
    // through.
    VestiModulo(this, {.nome = nome,
                       .titolo = titolo,
                       .finestra = TipoFinestra::RidimensionabileSenzaMinMax,
                       .posizione = ModoPosizione::PosizioneSalvata,
                       .salvaPosizione = true,
                       .tastiPropri = std::move(tastiPropri)});
    // resizeEvent applies the same twips minimum again on every resize.
    setMinimumSize(PixelDaTwips(larghezzaMinima_), PixelDaTwips(altezzaMinima_));
    // The popup's one action opens the card stored by the last apriMenuScheda, so its target
    // changes with each row.
    Mp_popup_ = new QMenu(QStringLiteral("BASE"), this);
    Mp_popup_->setObjectName(QStringLiteral("Mp_popup"));
    QAction* scheda = Mp_popup_->addAction(QStringLiteral("Skeda Atleta"));
    scheda->setObjectName(QStringLiteral("Mu_SkAtl"));
    connect(scheda, &QAction::triggered, this, [this] { ApriSchedaAtleta(tesseraMenu_, extraMenu_); });
}

QWidget* CorniceClassifica::creaIntestazione()
{
    auto* riga = new QWidget(this);
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(3, 3, 3, 0);
    l->setSpacing(0);
    // Widths are in twips; the club and programme labels take extra width, the others stay at
    // their minimum.
    const std::pair<const char*, int> etichette[] = {
        {"lbAnno", 645}, {"lbProgramma", 3480}, {"lbProgr", 600}, {"lbData", 1455}, {"lbSocieta", 4785}};
    for (const auto& [nome, larghezza] : etichette) {
        QLabel* e = EtichettaGara(riga, nome);
        e->setAlignment(Qt::AlignCenter);
        e->setFrameShape(QFrame::Box);
        e->setMinimumWidth(PixelDaTwips(larghezza));
        l->addWidget(e, nome == QByteArrayView("lbSocieta") || nome == QByteArrayView("lbProgramma") ? 1 : 0);
    }
    return riga;
}

Griglia* CorniceClassifica::creaGriglia()
{
    auto* g = new Griglia(this);
    g->setObjectName(QStringLiteral("FlxGrid1"));
    // Column 0 stays in place when the grid scrolls sideways.
    g->setFixedCols(1);
    g->setFillStyle(Griglia::Riempimento::Ripeti);
    return g;
}

void CorniceClassifica::impila(std::initializer_list<QWidget*> sopra, QWidget* griglia,
                               std::initializer_list<QWidget*> sotto)
{
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(2);
    colonna->addWidget(creaIntestazione());
    for (QWidget* w : sopra)
        colonna->addWidget(w);
    // Hidden until a listing fills it, the grid keeps its place: the rows above keep their
    // heights and places.
    TieniPostoNascosto(griglia);
    colonna->addWidget(griglia, 1);
    for (QWidget* w : sotto)
        colonna->addWidget(w);
}

namespace {
QPushButton* pulsanteStriscia(QWidget* striscia, const QString& nome, const QString& testo, int larghezza, int altezza)
{
    auto* b = PulsanteColorato(striscia, nome, testo);
    b->setFixedSize(PixelDaTwips(larghezza), PixelDaTwips(altezza));
    return b;
}
} // namespace

QWidget* CorniceClassifica::creaStrisciaCategorie(const QString& tutte, int larghezzaTwips, int altezzaTwips)
{
    pctSpec_ = new QWidget(this);
    pctSpec_->setObjectName(QStringLiteral("pctSpec"));
    auto* l = new QHBoxLayout(pctSpec_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Only the all button exists until caricaStriscia adds the others before the stretch.
    cmdCateg_ = {pulsanteStriscia(pctSpec_, QStringLiteral("cmdCateg0"), tutte, larghezzaTwips, altezzaTwips)};
    l->addWidget(cmdCateg_[0]);
    l->addStretch();
    connect(cmdCateg_[0], &QPushButton::clicked, this, [this] { scegliCategoria(0); });
    return pctSpec_;
}

QWidget* CorniceClassifica::creaStrisciaSpecialita(const QString& tutti, int larghezzaTwips, int altezzaTwips)
{
    pctSpecialita_ = new QWidget(this);
    auto* l = new QHBoxLayout(pctSpecialita_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    cmdSpec_ = {pulsanteStriscia(pctSpecialita_, QStringLiteral("cmdSpec0"), tutti, larghezzaTwips, altezzaTwips)};
    l->addWidget(cmdSpec_[0]);
    l->addStretch();
    connect(cmdSpec_[0], &QPushButton::clicked, this, [this] { scegliSpecialita(0); });
    return pctSpecialita_;
}

bool CorniceClassifica::caricaGara()
{
    suffisso_ = SuffissoProgrammaStagione();
    MostraIntestazioneGara(this);
    if (!CaricaParametriProgramma(Proc().GaraAttiva.BasProgramma)) {
        MsgBox(QStringLiteral("Programma inesistente"));
        return false;
    }
    suffisso_ = SuffissoProgrammaStagione();
    return true;
}

void CorniceClassifica::caricaStriscia(QWidget* striscia, QList<QPushButton*>& pulsanti,
                                      const QList<PulsanteStriscia>& voci, const QString& nomeBase, int larghezzaTwips,
                                      bool categorie)
{
    // Buttons from an earlier load are deleted, keeping button 0, so a reload neither duplicates
    // buttons nor shifts indexes.
    while (pulsanti.size() > 1)
        delete pulsanti.takeLast();
    auto* l = static_cast<QHBoxLayout*>(striscia->layout());
    // New buttons copy button 0's height, turned back into twips for pulsanteStriscia.
    const int altezza = TwipsDaPixel(pulsanti[0]->height());
    pulsanti[0]->setFixedWidth(PixelDaTwips(larghezzaTwips));
    for (int i = 1; i <= voci.size(); ++i) {
        const PulsanteStriscia& v = voci[i - 1];
        // A blank description still shows a button.
        QPushButton* b = pulsanteStriscia(striscia, nomeBase + QString::number(i),
                                          v.descrizione.isEmpty() ? QStringLiteral(" ") : v.descrizione, larghezzaTwips,
                                          altezza);
        ColoraSfondo(b, v.colore);
        // Inserting at i keeps the buttons in list order, after button 0 and before the stretch.
        l->insertWidget(i, b);
        pulsanti << b;
        // Both strips use the same loop, and the flag decides which override runs with index i.
        connect(b, &QPushButton::clicked, this, [this, i, categorie] {
            if (categorie)
                scegliCategoria(i);
            else
                scegliSpecialita(i);
        });
    }
}

void CorniceClassifica::caricaCategorie(int larghezzaTwips)
{
    categorie_ = CategorieGara(Proc().GaraAttiva.BasCodice, suffisso_).mid(0, MaxCategorieStriscia);
    caricaStriscia(pctSpec_, cmdCateg_, categorie_, QStringLiteral("cmdCateg"), larghezzaTwips, true);
}

void CorniceClassifica::caricaSpecialita(int larghezzaTwips)
{
    specialita_ = SpecialitaGara(Proc().GaraAttiva.BasCodice, suffisso_).mid(0, MaxSpecialitaStriscia);
    caricaStriscia(pctSpecialita_, cmdSpec_, specialita_, QStringLiteral("cmdSpec"), larghezzaTwips, false);
}

void CorniceClassifica::caricaStrisceEque(int larghezzaTwips, const QList<PulsanteStriscia>& specialita)
{
    categorie_ = CategorieGara(Proc().GaraAttiva.BasCodice, suffisso_).mid(0, MaxCategorieStriscia);
    // The total width is split evenly: 9000 twips over 6 categories gives 1500 each, and an empty
    // list divides by 1.
    caricaStriscia(pctSpec_, cmdCateg_, categorie_, QStringLiteral("cmdCateg"),
                   larghezzaTwips / std::max<int>(1, int(categorie_.size())), true);
    // This layout has no all buttons.
    cmdCateg_[0]->hide();
    // A viewer without a specialty strip stops after the categories.
    if (!pctSpecialita_)
        return;
    specialita_ = specialita.mid(0, MaxSpecialitaStriscia);
    caricaStriscia(pctSpecialita_, cmdSpec_, specialita_, QStringLiteral("cmdSpec"),
                   larghezzaTwips / std::max<int>(1, int(specialita_.size())), false);
    cmdSpec_[0]->hide();
}

bool CorniceClassifica::caricaVisoreSpecialita(std::initializer_list<QWidget*> nascosti, Griglia& griglia,
                                               int colonne, const std::function<void()>& prepara)
{
    for (QWidget* w : nascosti)
        w->hide();
    lbTot_->clear();
    griglia.setCols(colonne);
    const ValoriProcesso& p = Proc();
    // With no open database or no programme, prepara never runs and false is returned.
    if (!p.DatabaseAperto || !caricaGara())
        return false;
    prepara();
    // The previous choice is looked up again by its text, and only if an index had been chosen
    // before; a text no longer in the strip restores nothing.
    const int c = p.IndiceCategoriaScelta > 0 ? IndicePerNome(Didascalie(categorie_), p.CategoriaScelta) : 0;
    const int s = p.IndiceSpecialitaScelta > 0 ? IndicePerNome(Didascalie(specialita_), p.SpecialitaScelta) : 0;
    if (c > 0)
        scegliCategoria(c);
    if (s > 0)
        scegliSpecialita(s);
    NascondiClessidra();
    // True when a category or specialty was restored, which tells the caller whether there is
    // anything to list.
    return c > 0 || s > 0;
}

void CorniceClassifica::apriMenuScheda(const QString& tessera, const QString& nome, const QPoint& dove,
                                      const QString& extra)
{
    tesseraMenu_ = tessera;
    extraMenu_ = extra;
    // The action's text names the athlete; the & gives it S as its keyboard shortcut.
    Mp_popup_->actions().constFirst()->setText(QStringLiteral("&Scheda di ") + nome);
    Mp_popup_->popup(mapToGlobal(dove));
}

void CorniceClassifica::apriMenuSchedaRiga(const Griglia& griglia, int riga)
{
    // Opens just below the row at column 3, taking the card from column 1 and the name from column
    // 3.
    const QPoint dove = griglia.mapTo(this, QPoint(PixelDaTwips(griglia.ColPos(3) + 30),
                                                   PixelDaTwips(griglia.RowPos(riga) + griglia.RowHeight(0) + 30)));
    apriMenuScheda(griglia.TextMatrix(riga, 1), griglia.TextMatrix(riga, 3), dove, QString());
}

void CorniceClassifica::resizeEvent(QResizeEvent* e)
{
    Modulo::resizeEvent(e);
    // Not applied while the window is minimized.
    if (!isMinimized())
        ApplicaDimensioniMinime(this, larghezzaMinima_, altezzaMinima_);
}

void CorniceClassifica::evidenziaScelta(const QList<QPushButton*>& pulsanti, int scelto, qint32 colore)
{
    // Button 0 is never restyled. The chosen button turns bold in its colour and the rest go plain
    // on 0xFEFEFE, so scelto 0 clears every highlight.
    for (int i = 1; i < pulsanti.size(); ++i) {
        QFont f = pulsanti[i]->font();
        f.setBold(i == scelto);
        pulsanti[i]->setFont(f);
        ColoraSfondo(pulsanti[i], i == scelto ? colore : 0xFEFEFE);
    }
}

void CorniceClassifica::mostraImmagineSpecialita(QLabel* immagine, const QString& specialita)
{
    const QPixmap figura(ImpostaSeparatoreFinale(std::as_const(Proc().CartellaImmagini), true) + specialita
                         + QStringLiteral("Rv.gif"));
    immagine->setPixmap(figura);
    // The label hides when the image file cannot be loaded.
    immagine->setVisible(!figura.isNull());
}

QLabel* CorniceClassifica::etichettaScelta(QWidget* padre, const char* nome, const QString& testo, qint32 colore)
{
    auto* e = new QLabel(testo, padre);
    e->setObjectName(QLatin1String(nome));
    e->setAlignment(Qt::AlignCenter);
    e->setFont(CarattereWindows(QStringLiteral("Courier New"), 14.25, true));
    e->setAutoFillBackground(true);
    e->setFixedHeight(PixelDaTwips(330));
    ColoraSfondo(e, colore);
    return e;
}

bool CorniceClassifica::correggiCella(Griglia& griglia, int r, int c, const CorrezioneCella& v)
{
    ValoriProcesso& p = Proc();
    // Set false before the dialog, so a true value read afterwards can only come from this dialog
    // saving.
    p.ClassificheDaRigenerare[ClassificaGara] = false;
    AggPunti::setPlTipo(1);
    AggPunti::setPlSpeCod(v.speCod);
    AggPunti::setPlNome(v.nome);
    // The cell text is read as thousandths; text that cannot be read opens the dialog at 0.
    AggPunti::setPlPunti(MillesimiDa(griglia.TextMatrix(r, c).trimmed()).value_or(0));
    AggPunti::setPlTessera(v.tessera);
    AggPunti::setPlSocieta(v.societa);
    const QPoint origine = griglia.mapTo(this, QPoint(0, 0));
    // Screen position in twips: the window's y plus the grid's offset, then the row top, row
    // height and 620. For example, alto 2000, row at 3000 and height 255 give 5875, which is kept
    // when the screen is at least 7375 twips tall; otherwise the dialog opens v.sopra above the
    // row.
    const int alto = TwipsDaPixel(y()) + TwipsDaPixel(origine.y());
    AggPunti::setPlPosX(TwipsDaPixel(x()) + TwipsDaPixel(origine.x()) + v.xGriglia);
    int posY = alto + griglia.RowPos(r) + griglia.RowHeight(1) + 620;
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (schermo && posY + 1500 > TwipsDaPixel(schermo->geometry().height()))
        posY = alto + griglia.RowPos(r) - v.sopra;
    AggPunti::setPlPosY(posY);
    griglia.setRow(r);
    griglia.setCol(c);
    // The cell turns blue while the dialog is open and goes back to the default colour when
    // nothing was saved.
    griglia.setCellForeColor(r, c, ColoreDaValore(0x0000EF));
    {
        // The dialog is destroyed at the end of this block, before the flag is read.
        AggPunti dialogo(this);
        dialogo.exec();
    }
    const bool salvata = p.ClassificheDaRigenerare[ClassificaGara];
    if (!salvata)
        griglia.setCellForeColor(r, c, QColor());
    return salvata;
}

void CorniceClassifica::eseguiComando(int i, const QList<QWidget*>& bloccati, const std::function<void()>& stampa)
{
    // Command 0 closes and 1 opens the printer settings. Any other index prints, with the widgets
    // in bloccati disabled during the call.
    if (i == 0) {
        reject();
        return;
    }
    if (i == 1) {
        frmPRT::Mostra(this);
        return;
    }
    for (QWidget* w : bloccati)
        w->setEnabled(false);
    stampa();
    for (QWidget* w : bloccati)
        w->setEnabled(true);
}

} // namespace brelta
