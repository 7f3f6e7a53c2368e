/*
 * Builds and runs the shared master-table editor window: a status bar with totals and buttons, a
 * mode and help line, a strip of numbered edit boxes and the list grid, or only the boxes and two
 * buttons for a quick insert. Every value and decision goes through the controller c_. Boxes write
 * into it as they change, the grid is filled from its listed rows, and conferma, elimina and
 * annulla return to pulisciMaschera. The sospesi_ flag is shared by every path: while it is set,
 * box changes do not react and leaving a box runs no check. Virtual hooks (caricaPropri,
 * pulisciPropri, mostraPropri, campoLasciato and others) let each derived editor add its own
 * controls and rules.
 */
#include "masterdata/moduli/FinestraEditor.h"
#include "foundations/Colori.h"
#include "foundations/Esportazioni.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace brelta {

namespace {

// Fixed pixel heights of the status bar and the help line; the layout pins these two frames to
// them.
constexpr int kAltezzaStato = 24;     // 360 twips
constexpr int kAltezzaAiuto = 19;     // 285 twips

// Font shared by every edit box, and by the 'M' width used to size boxes that give no width of
// their own.
QFont carattereCaselle() { return CarattereWindows(QStringLiteral("Courier New"), 9.75); }

// Focus moves made inside the window by the user or by the program, as opposed to another
// window (a message box) coming up or going away.
bool spostamentoNellaFinestra(Qt::FocusReason r)
{
    // Focus reasons such as the window becoming active or inactive are left out. Returning from a
    // message box therefore does not run a box's check a second time.
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
           || r == Qt::ShortcutFocusReason || r == Qt::OtherFocusReason;
}

} // namespace

// A colour of 0 or more paints the widget and also its Base role, so text boxes show it. A
// negative colour restores the application's Base, Window and Button brushes and turns autofill
// off, which puts the widget back on its parent's background.
void ImpostaSfondo(QWidget* w, qint32 colore)
{
    if (!w)
        return;
    if (colore >= 0) {
        ColoraSfondo(w, colore);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, ColoreDaWindows(colore));   // text boxes
        w->setPalette(p);
        return;
    }
    QPalette p = w->palette();
    for (QPalette::ColorRole ruolo : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setBrush(ruolo, QApplication::palette().brush(ruolo));
    w->setPalette(p);
    w->setAutoFillBackground(false);
}

// The controller takes ownership of the description, and every later read of field layout, key and
// search rules goes through c_.descrizione().
FinestraEditor::FinestraEditor(DescrizioneEditor descrizione, QWidget* parent)
    : Modulo(parent), c_(std::move(descrizione))
{
    const DescrizioneEditor& d = c_.descrizione();
    // Editors are sizable without minimise and maximise boxes, cascade from the main window
    // with their saved size and save it on closing; a quick insert is a fixed dialog.
    VestiModulo(this,
                {.nome = d.nomeForm,
                 .titolo = d.titolo,
                 .finestra = d.soloInserimento ? TipoFinestra::Dialogo : TipoFinestra::RidimensionabileSenzaMinMax,
                 .posizione = ModoPosizione::Cascata,
                 .salvaPosizione = !d.soloInserimento,
                 .tastiPropri = [this](QKeyEvent* e) { return tastoComune(e); }});
    // All widgets must exist before the size is set, since the minimum is applied to the finished
    // window.
    costruisci();
    if (!d.soloInserimento) {
        // Without a saved size the window opens at its minimum size, capped to the screen.
        QSize minima(PixelDaTwips(d.larghezzaMinima), PixelDaTwips(d.altezzaMinima));
        if (QScreen* s = screen())
            minima = minima.boundedTo(s->availableSize());
        setMinimumSize(minima);
        resize(minima);
    }
}

// Builds every control once, in this order: status bar, help line, box strip, hidden search box,
// then grid. Nothing here reads the table; Form_Load fills the window later.
void FinestraEditor::costruisci()
{
    const DescrizioneEditor& d = c_.descrizione();
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);
    principale->setSpacing(0);

    // Status bar: the totals and the buttons.
    const bool elenco = !d.soloInserimento;
    pctStatus_ = new QFrame(this);
    pctStatus_->setObjectName(QStringLiteral("pctStatus"));
    pctStatus_->setFixedHeight(kAltezzaStato);
    lbTot_ = new QLabel(pctStatus_);
    lbTot_->setObjectName(QStringLiteral("lbTot"));
    QFont grassetto = lbTot_->font();
    grassetto.setBold(true);
    lbTot_->setFont(grassetto);
    ColoraTesto(lbTot_, 0x80);
    lbTot_->move(6, 6);
    // The totals label and the help line only have meaning when there is a list, so a quick insert
    // hides both.
    lbTot_->setVisible(elenco);
    struct Posto {
        int indice;       // 0 "&USCITA", 1 "&ANNULLA", 2 "&ELIMINA", 3 "&CONFERMA"
        Pulsante tipo;
        int x;            // twips
    };
    // pulsanti_ is indexed by the meaning of the button, not by its position. Index 2 is Elimina
    // and index 3 Conferma, wherever each sits on the bar.
    static const Posto elencoPulsanti[] = {{3, Pulsante::Conferma, 1395},
                                           {2, Pulsante::Elimina, 2520},
                                           {1, Pulsante::Annulla, 3645},
                                           {0, Pulsante::Uscita, 5895}};
    // The quick insert: "&CONFERMA" is Command1(1) at the left, "&USCITA" Command1(0) at its right.
    static const Posto inserimento[] = {{3, Pulsante::Conferma, 90}, {0, Pulsante::Uscita, 1605}};
    const QFont narrow = CarattereWindows(QStringLiteral("Arial Narrow"), 8.25);
    // Creates one button, places it at its twip position with a 320-twip height, and records it
    // under its meaning index. Elimina alone gets its own colour; -1 leaves the style's default.
    auto crea = [&](const Posto& p, int larghezza, int numero) {
        QPushButton* b = PulsanteStandard(pctStatus_, p.tipo, QStringLiteral("Command1%1").arg(numero),
                                          p.tipo == Pulsante::Elimina ? 0xC0E0FF : -1);
        b->setGeometry(PixelDaTwips(p.x), 1, PixelDaTwips(larghezza), PixelDaTwips(320));
        b->setFont(narrow);
        pulsanti_[p.indice] = b;
    };
    if (elenco) {
        for (const Posto& p : elencoPulsanti)
            crea(p, 1140, p.indice);
        // The export button does not appear in pulsanti_, so the loops over pulsanti_ skip it and
        // it is handled separately below.
        esporta_ = PulsanteColorato(pctStatus_, QStringLiteral("cmdExcel"), QString(), 0xD0D0D0);
        esporta_->setGeometry(PixelDaTwips(4770), 1, PixelDaTwips(1140), PixelDaTwips(320));
        // The style's picture is read from its file once, not at every editor that opens.
        static const QIcon salva = style()->standardIcon(QStyle::SP_DialogSaveButton);
        esporta_->setIcon(salva);
        esporta_->setToolTip(QStringLiteral("Esporta l'elenco"));
        connect(pulsanti_[2], &QPushButton::clicked, this, [this] { elimina(); });
        connect(pulsanti_[1], &QPushButton::clicked, this, [this] { annulla(); });
        connect(esporta_, &QPushButton::clicked, this, [this] {
            // sospesi_ is set before the export and before closing, so the box being left does not
            // run its check while the focus moves away.
            sospesi_ = true;
            esporta();
        });
    } else {
        // In a quick insert only indices 0 and 3 get buttons. Indices 1 and 2 stay empty, and no
        // signal is connected to them.
        crea(inserimento[0], 1455, 1);
        crea(inserimento[1], 1455, 0);
    }
    connect(pulsanti_[3], &QPushButton::clicked, this, [this] { conferma(); });
    connect(pulsanti_[0], &QPushButton::clicked, this, [this] {
        sospesi_ = true;
        reject();
    });
    principale->addWidget(pctStatus_);

    // Mode and help line.
    picture1_ = new QFrame(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setFixedHeight(kAltezzaAiuto);
    ImpostaSfondo(picture1_, 0xEFF1FC);
    lbAzione_ = new QLabel(picture1_);
    lbAzione_->setObjectName(QStringLiteral("lbAzione"));
    lbAzione_->setFont(grassetto);
    lbAzione_->setGeometry(PixelDaTwips(1530), 2, 120, kAltezzaAiuto - 4);
    lbHelp_ = new QLabel(picture1_);
    lbHelp_->setObjectName(QStringLiteral("lbHelp"));
    lbHelp_->move(PixelDaTwips(1530) + 124, 2);
    principale->addWidget(picture1_);
    picture1_->setVisible(elenco);

    // The edit strip.
    pctBase_ = new QWidget(this);
    pctBase_->setObjectName(QStringLiteral("pctBase"));
    // Each field takes two grid columns: the label at colonna*2 and the box at colonna*2+1. A
    // field at colonna 2 therefore uses columns 4 and 5.
    strato_ = new QGridLayout(pctBase_);
    strato_->setContentsMargins(6, 4, 6, 4);
    strato_->setHorizontalSpacing(4);
    strato_->setVerticalSpacing(2);
    const QFont fc = carattereCaselle();
    // Box numbers start at 1 and match field index i-1. Box 0 is a hidden placeholder, so caselle_
    // and etichette_ both have d.caselle+1 entries.
    for (int i = 0; i <= d.caselle; ++i) {
        auto* t = new QLineEdit(pctBase_);
        t->setObjectName(QStringLiteral("Txt%1").arg(i));
        t->setFont(fc);
        caselle_ << t;
        if (i == 0) {
            ImpostaSfondo(t, ColoreFuoco);
            t->hide();
            etichette_ << nullptr;
            continue;
        }
        const CampoTabella& campo = d.campi.at(i - 1);
        if (campo.larghezzaMassima > 0)
            t->setMaxLength(campo.larghezzaMassima);
        // A width in twips wins. Otherwise the box is wide enough for its maximum length in 'M's,
        // with at least 3. With an 8-pixel 'M', maximum 5 gives 8*5+8 = 48 pixels, and maximum 0
        // gives 8*3+8 = 32.
        const int larghezza = campo.larghezzaCasella > 0
            ? PixelDaTwips(campo.larghezzaCasella)
            : QFontMetrics(fc).horizontalAdvance(QLatin1Char('M')) * qMax(3, campo.larghezzaMassima) + 8;
        t->setFixedWidth(larghezza);
        if (campo.allineamento == Allineamento::CentroCentro)
            t->setAlignment(Qt::AlignCenter);
        t->setEnabled(campo.abilitato);
        t->setVisible(campo.visibile);
        QLabel* l = nullptr;
        if (!campo.etichetta.isEmpty()) {
            l = new QLabel(campo.etichetta, pctBase_);
            l->setObjectName(QStringLiteral("Label1%1").arg(i));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setBuddy(t);
            strato_->addWidget(l, campo.riga, campo.colonna * 2);
        }
        // A null entry is appended for a field without a label, so etichette_ stays indexed by box
        // number.
        etichette_ << l;
        // Only the first box, when it is hidden and sits at row 0 and column 0, stays out of the
        // layout.
        if (campo.visibile || campo.riga > 0 || campo.colonna > 0 || i > 1)
            strato_->addWidget(t, campo.riga, campo.colonna * 2 + 1, Qt::AlignLeft);
        t->installEventFilter(this);
        // Typing filters: capitals, then the field's kind, then the code-character rule.
        const bool regolaChiave = i == 1 && d.caratteriChiave;
        const bool maiuscolo = campo.maiuscolo;
        const TipoCampo tipo = campo.tipo;
        if (maiuscolo || tipo != TipoCampo::Libero || regolaChiave)
            InstallaFiltroTasti(t, [this, maiuscolo, tipo, regolaChiave](int& codice) {
                if (maiuscolo)
                    FiltraMaiuscole(codice);
                switch (tipo) {
                case TipoCampo::Cifre: FiltraCifre(codice); break;
                case TipoCampo::Decimali: FiltraDecimali(codice); break;
                case TipoCampo::Data: FiltraData(codice); break;
                case TipoCampo::Libero: break;
                }
                if (regolaChiave && codice != 0 && !ControlloreEditor::carattereChiaveAmmesso(codice)) {
                    codice = 0;
                    // The message is deferred out of the key handler. Showing it under sospesi_
                    // stops the focus loss it causes from running the box's check, and the focus
                    // then goes back to box 1.
                    QTimer::singleShot(0, this, [this] {
                        sospesi_ = true;
                        MsgBox(ControlloreEditor::messaggioCarattereChiave());
                        sospesi_ = false;
                        daiFuoco(1);
                    });
                }
                return codice;
            });
        // The value reaches the controller on every change, even a programmatic one. Only the
        // editor's reaction in casellaCambiata is held back while sospesi_ is set.
        connect(t, &QLineEdit::textChanged, this, [this, i](const QString& testo) {
            c_.impostaValore(i, testo);
            if (!sospesi_)
                casellaCambiata(i);
        });
    }
    // An empty stretching column after the last one keeps the boxes packed to the left.
    strato_->setColumnStretch(strato_->columnCount(), 1);
    principale->addWidget(pctBase_);

    txtRic_ = new QLineEdit(this);
    txtRic_->setObjectName(QStringLiteral("TxtRic"));
    txtRic_->hide();

    if (elenco) {
        griglia_ = new Griglia(this);
        griglia_->setObjectName(QStringLiteral("FlxGrid1"));
        // Hidden (insert mode, a search that finds nothing) the list keeps its place empty, so
        // the boxes and buttons above it stay where they are.
        TieniPostoNascosto(griglia_);
        principale->addWidget(griglia_, 1);
        // A double click and Enter (code 13) both load the selected row. Enter is zeroed so the
        // grid does not act on it as well.
        connect(griglia_, &Griglia::DblClick, this, [this] { caricaDaGriglia(); });
        connect(griglia_, &Griglia::KeyPress, this, [this](int& carattere) {
            if (carattere == 13) {
                carattere = 0;
                caricaDaGriglia();
            }
        });
        connect(griglia_, &Griglia::MouseDown, this, [this](int pulsante, int, double x, double) {
            if (!ClicSuIntestazione(*griglia_, x))
                return;
            // A column that shows no field of the table does not sort.
            const int c = colonne_.value(Proc().ColonnaMouse, -1);
            if (c >= 0 && c < c_.descrizione().campi.size())
                ordinaDaIntestazione(c, pulsante == 1);
        });
        connect(griglia_, &Griglia::GotFocus, this, [this] {
            // With the focus in the list, no box is active. Annulla is shown so the user can leave
            // the list.
            campoAttivo_ = 0;
            pulsanti_[1]->show();
            if (c_.descrizione().ricerca == RicercaElenco::SullaColonnaOrdine) {
                // The earlier sospesi_ value is restored instead of being cleared, because this
                // can run in the middle of a suspended sequence such as vaiAllElenco.
                const bool prima = sospesi_;
                sospesi_ = true;
                txtRic_->clear();
                c_.svuotaRicerca();
                sospesi_ = prima;
            }
        });
    } else {
        // A quick insert has no list, so the window shrinks to fit its boxes and cannot be
        // resized.
        principale->addStretch(1);
        principale->setSizeConstraint(QLayout::SetFixedSize);
    }

    // Buttons take the focus without running the box's check (see focusUscito).
    for (QPushButton* b : pulsanti_)
        if (b)
            b->installEventFilter(this);
    if (esporta_)
        esporta_->installEventFilter(this);

}

// The derived editor sees each window key first. Home in list mode then jumps to the first box, if
// that box can take the focus.
bool FinestraEditor::tastoComune(QKeyEvent* e)
{
    if (tastoFinestra(e))
        return true;
    if (e->key() == Qt::Key_Home && e->modifiers() == Qt::NoModifier && c_.modo() == ControlloreEditor::Elenco) {
        QLineEdit* prima = casella(c_.descrizione().primaCasella);
        if (prima && prima->isVisible() && prima->isEnabled()) {
            prima->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

// Calls riempiGriglia only when the controller reports that the order actually changed.
void FinestraEditor::ordinaDaIntestazione(int campo, bool crescente)
{
    if (c_.ordina(campo, crescente))
        riempiGriglia();
}

// Sets up the header row and the column formats. Cells are filled later by riempiGriglia.
void FinestraEditor::impostaGriglia()
{
    if (!griglia_)
        return;
    const DescrizioneEditor& d = c_.descrizione();
    Griglia& g = *griglia_;
    colonne_ = d.ordineColonne();
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setCols(colonne_.size());
    g.setSelectionMode(Griglia::ModoSelezione::PerRiga);
    g.setBackColor(ColoreDaWindows(0xFBFCF5));
    g.setBackColorFixed(ColoreDaWindows(0xC09B5C));
    g.setForeColorFixed(ColoreDaWindows(0xC0FFFF));
    for (int col = 0; col < colonne_.size(); ++col) {
        const int c = colonne_.at(col);
        // Indices below campi.size() are table fields; the rest point into aggiunte. With 5
        // fields, index 6 is aggiunte[1].
        if (c < d.campi.size()) {
            const CampoTabella& campo = d.campi.at(c);
            g.setColWidth(col, campo.larghezzaColonna);
            g.setColAlignment(col, campo.allineamento);
            g.setTextMatrix(0, col, campo.intestazione);
        } else {
            const ColonnaAggiunta& a = d.aggiunte.at(c - d.campi.size());
            g.setColWidth(col, a.larghezza);
            g.setColAlignment(col, a.allineamento);
            g.setTextMatrix(0, col, a.intestazione);
        }
    }
}

void FinestraEditor::Form_Load()
{
    const DescrizioneEditor& d = c_.descrizione();
    sospesi_ = false;
    campoAttivo_ = 0;
    // mostraValori runs after the reset and again after caricaPropri, because the editor's own
    // load may write values into the controller.
    if (d.soloInserimento) {
        // One new row: the boxes empty, insert mode, the first box that can be typed in.
        sospesi_ = true;
        c_.preparaElenco();
        c_.impostaModo(ControlloreEditor::Inserimento);
        pulisciPropri();
        mostraValori();
        caricaPropri();
        mostraValori();
        sospesi_ = false;
        // The loop stops at the first visible, enabled box. If there is none, the focus is left
        // unset.
        for (int i = 1; i <= d.caselle; ++i)
            if (casella(i)->isVisible() && casella(i)->isEnabled()) {
                daiFuoco(i);
                break;
            }
        dopoCaricamento();
        return;
    }
    impostaGriglia();
    // The window is never narrower or lower than its controls need (an editor's own controls
    // are added after the base is built), so that no control lies over another.
    if (layout()) {
        // The minimum already set is widened to what the layout needs, which may include controls
        // an editor added, and is then capped to the screen again.
        QSize minima = minimumSize().expandedTo(layout()->minimumSize());
        if (QScreen* s = screen())
            minima = minima.boundedTo(s->availableSize());
        setMinimumSize(minima);
        resize(size().expandedTo(minima));
    }
    // Opened at its designed size, the window is as wide as its list's columns where the
    // screen allows, so that no column lies off the window.
    if (griglia_)
        AllargaAlleColonne(*this, *griglia_);
    if (!c_.apri(false)) {   // pulisciMaschera lists just below
        // A table that cannot be read: the list stays empty, the window still works.
        c_.impostaModo(ControlloreEditor::Elenco);
    }
    caricaPropri();
    pulisciMaschera(false);
    dopoCaricamento();
}

void FinestraEditor::Form_Unload() { scaricaPropri(); }

// A description with no key fields uses box 1 as its key.
int FinestraEditor::casellaChiave() const
{
    const DescrizioneEditor& d = c_.descrizione();
    return d.chiave.isEmpty() ? 1 : d.chiave.first();
}

void FinestraEditor::mostraValori()
{
    const bool prima = sospesi_;
    sospesi_ = true;
    // Only boxes whose text differs are written, so unchanged boxes keep their cursor and
    // selection. The writes run under sospesi_, so they do not set off casellaCambiata.
    for (int i = 1; i < caselle_.size(); ++i)
        if (caselle_.at(i)->text() != c_.valore(i))
            caselle_.at(i)->setText(c_.valore(i));
    sospesi_ = prima;
}

// Returns the window to list mode. Buttons 1 to 3 are hidden so only Uscita stays, the key box
// gets back its normal font and colour, and the list is reloaded or emptied as the editor's
// elencoAllaPulizia decides.
void FinestraEditor::pulisciMaschera(bool aggiornato)
{
    const DescrizioneEditor& d = c_.descrizione();
    puliziaAggiornata_ = aggiornato;
    // The shared outcome and message are cleared before anything else can report an error.
    Proc().Esito = 0;
    Proc().TestoMessaggio.clear();
    sospesi_ = true;
    lbAzione_->clear();
    for (int i = 1; i <= 3; ++i)
        pulsanti_[i]->hide();
    c_.preparaElenco();
    txtRic_->clear();
    QLineEdit* chiave = casella(casellaChiave());
    if (chiave) {
        QFont f = chiave->font();
        f.setBold(false);
        chiave->setFont(f);
        const CampoTabella& campo = d.campi.at(casellaChiave() - 1);
        // A typed-code key keeps its key colour in list mode; any other rule returns the key box
        // to the window background.
        ImpostaSfondo(chiave, d.regola == RegolaChiave::CodiceDigitato ? ColoreChiave : -1);
        chiave->setEnabled(campo.abilitato);
        chiave->setVisible(campo.visibile);
    }
    pulisciPropri();
    const bool elenco = elencoAllaPulizia(aggiornato);
    if (elenco)
        c_.caricaElenco();
    else
        c_.svuotaElenco();
    c_.contaRecord();
    mostraValori();
    riempiGriglia(elenco);
    lbTot_->setText(c_.testoTotale());
    lbTot_->adjustSize();
    // The focus goes to the key box if it can take it, and otherwise to the description's first
    // box.
    const int primo = chiave && chiave->isVisible() && chiave->isEnabled() ? casellaChiave() : d.primaCasella;
    daiFuoco(primo);
}

// Fills the list from the controller's rows. With no rows and sempre false the grid is hidden;
// with sempre true it is cleared and shown with one blank row, because the row count is 1 + max(1,
// n): 0 rows give 2 grid rows.
void FinestraEditor::riempiGriglia(bool sempre)
{
    if (!griglia_)
        return;
    Griglia& g = *griglia_;
    const DescrizioneEditor& d = c_.descrizione();
    const int n = c_.righeElencate();
    if (n > 0 || sempre) {
        g.setRedraw(false);
        SvuotaGriglia(g);
        g.setRows(1 + qMax(1, n));
        // Column by column: each column's formatting and background are worked out once.
        for (int col = 0; col < colonne_.size(); ++col) {
            const int c = colonne_.at(col);
            // Each column's texts are fetched once and hold one entry per listed row, indexed like
            // the grid rows minus the header.
            const QStringList testi = c_.testiColonna(c);
            for (int r = 0; r < n; ++r)
                g.setTextMatrix(r + 1, col, testi.at(r));
            if (c >= d.campi.size() && d.aggiunte.at(c - d.campi.size()).sfondo >= 0) {
                const QColor sfondo = ColoreDaWindows(d.aggiunte.at(c - d.campi.size()).sfondo);
                for (int r = 0; r < n; ++r)
                    g.setCellBackColor(r + 1, col, sfondo);
            }
        }
        for (int r = 0; r < n; ++r) {
            // A zero colour leaves the row as it is. colonneColorate holds grid column numbers,
            // and any number outside the grid is skipped.
            if (const qint32 colore = c_.coloreRiga(r))
                for (int col : d.colonneColorate)
                    if (col >= 0 && col < colonne_.size())
                        g.setCellBackColor(r + 1, col, ColoreCellaDaWindows(colore));
        }
        g.setRow(1);
        // The cursor goes to column 1, or to column 0 when the grid has a single column.
        g.setCol(qMin(1, int(colonne_.size()) - 1));
        g.setRedraw(true);
        g.show();
    } else {
        g.hide();
    }
    lbTot_->setText(c_.testoTotale());
    lbTot_->adjustSize();
}

// Enters the change or insert state. The key is locked in bold, the mode is shown, Annulla,
// Elimina and Conferma appear, and the focus moves to the box after the key.
void FinestraEditor::mostraAzione()
{
    const DescrizioneEditor& d = c_.descrizione();
    sospesi_ = true;
    QLineEdit* chiave = casella(casellaChiave());
    if (chiave) {
        QFont f = chiave->font();
        f.setBold(true);
        chiave->setFont(f);
        chiave->setEnabled(false);
    }
    if (c_.modo() == ControlloreEditor::Variazione) {
        ImpostaSfondo(chiave, ColoreVariazione);
        lbAzione_->setText(QStringLiteral("VARIAZIONE"));
        ColoraTesto(lbAzione_, 0x8000);
    } else if (c_.modo() == ControlloreEditor::Inserimento) {
        ImpostaSfondo(chiave, ColoreInserimento);
        lbAzione_->setText(QStringLiteral("INSERIMENTO"));
        ColoraTesto(lbAzione_, 0x80);
        griglia_->hide();
    }
    for (int i = 1; i <= 3; ++i)
        pulsanti_[i]->show();
    lbHelp_->clear();
    azionePropria();
    daiFuoco(d.casellaDopoChiave);
}

// Looks the typed key up in the controller and shows what it found. mostraAction then sets change
// or insert mode according to the mode the controller reports.
void FinestraEditor::cercaChiave()
{
    sospesi_ = true;
    lbAzione_->clear();
    c_.cercaChiave();
    mostraValori();
    mostraPropri(false);
    sospesi_ = false;
    mostraAzione();
}

void FinestraEditor::caricaDaGriglia()
{
    lbAzione_->clear();
    if (!griglia_)
        return;
    // The clicked row is recorded even when nothing gets loaded.
    Proc().RigaMouse = griglia_->Row();
    if (!griglia_->isVisible() || c_.righeElencate() == 0 || griglia_->Row() < 1)
        return;
    sospesi_ = true;
    // Grid row 1 is listed row 0, since row 0 holds the captions. If the load fails, the window
    // stays in list mode.
    if (!c_.caricaRiga(griglia_->Row() - 1)) {
        sospesi_ = false;
        return;
    }
    mostraValori();
    mostraPropri(true);
    sospesi_ = false;
    mostraAzione();
}

bool FinestraEditor::vaiAllElenco()
{
    if (!griglia_ || c_.righeElencate() <= 0)
        return false;
    // sospesi_ stays set so that the box losing the focus to the grid runs no check. The grid's
    // focus handling puts the earlier value back.
    sospesi_ = true;
    griglia_->show();
    griglia_->setFocus(Qt::OtherFocusReason);
    griglia_->selezionaIntervallo(1, 0, 1, griglia_->Cols() - 1);
    return true;
}

// Ends every suspended sequence. A box that cannot take the focus, or a window that is not active,
// resumes the checks here; otherwise focusEntrato does it.
void FinestraEditor::daiFuoco(int i)
{
    QLineEdit* t = casella(i);
    if (!t || !t->isVisible() || !t->isEnabled()) {
        sospesi_ = false;
        return;
    }
    // A box that already has the focus gets no new FocusIn, so its entry handling is called
    // directly.
    if (t->hasFocus())
        focusEntrato(i);
    else
        t->setFocus(Qt::OtherFocusReason);
    if (!isActiveWindow())
        sospesi_ = false;   // no focus event will come: the checks resume now
}

void FinestraEditor::conferma()
{
    // Every box's check first: clicking past a box never stores what its check refuses.
    if (const int esito = c_.controllaTutti()) {
        sospesi_ = true;
        Proc().Esito = esito;
        c_.mostraErroreCampo(esito);
        daiFuoco(esito);
        return;
    }
    if (!primaDiMemorizzare())
        return;
    sospesi_ = true;
    const bool memorizzato = c_.memorizza();
    // A quick insert closes after the store whether it succeeded or not, and dopoMemorizzato
    // receives the result. A failed store in the full editor keeps the entries so they can be
    // corrected.
    if (c_.descrizione().soloInserimento) {
        dopoMemorizzato(memorizzato);
        accept();
    } else if (memorizzato) {
        pulisciMaschera(true);
    } else {
        sospesi_ = false;
    }
}

void FinestraEditor::elimina()
{
    sospesi_ = true;
    // Whether anything was deleted is up to the controller. If it reports a failure, the window
    // stays as it was with sospesi_ still set.
    if (c_.elimina())
        pulisciMaschera(true);
}

void FinestraEditor::annulla()
{
    sospesi_ = true;
    pulisciMaschera(false);
}

void FinestraEditor::esporta()
{
    if (griglia_)
        EsportaGrigliaCsv(*griglia_, c_.descrizione().tabella);
}

QString FinestraEditor::testoAiuto(int i) const
{
    // A typed-code key box points to F4; any empty box explains the '*' wildcard; a box that has
    // text shows no help.
    if (i == casellaChiave() && c_.descrizione().regola == RegolaChiave::CodiceDigitato)
        return QStringLiteral("'F4' = Alla selezione dall'elenco ");
    if (ControlloreEditor::vuoto(c_.valore(i)))
        return QStringLiteral("Per la ricerca usare l'asterisco (*) per indicare 'qualsiasi carattere'");
    return QString();
}

void FinestraEditor::posizionaAiuto(int i)
{
    QLineEdit* t = casella(i);
    if (!t)
        return;
    lbHelp_->adjustSize();
    // A field's own help position in twips wins over the box's left edge. If the text would run
    // past the window, it is moved left: at width 600 with 200-pixel help at x 500, x becomes
    // 600-200 minus 80 twips in pixels.
    const int propria = c_.descrizione().campi.value(i - 1).posizioneAiuto;
    int x = propria > 0 ? PixelDaTwips(propria) : t->mapTo(this, QPoint(0, 0)).x();
    if (x + lbHelp_->width() > width())
        x = qMax(0, width() - lbHelp_->width() - PixelDaTwips(80));
    lbHelp_->move(x, lbHelp_->y());
}

void FinestraEditor::focusEntrato(int i)
{
    campoAttivo_ = i;
    sospesi_ = false;
    if (c_.modo() == ControlloreEditor::Elenco) {
        lbHelp_->setText(testoAiuto(i));
        posizionaAiuto(i);
    }
    // A typed-code key box keeps its key colour even while it has the focus.
    if (i != casellaChiave() || c_.descrizione().regola != RegolaChiave::CodiceDigitato)
        ImpostaSfondo(casella(i), ColoreFuoco);
    SelezionaTesto(casella(i));
    casellaEntrata(i);
}

void FinestraEditor::focusUscito(int i, QFocusEvent* evento)
{
    // Back to the window's background; the key box keeps the colour of its mode.
    const bool chiave = i == casellaChiave()
        && (c_.modo() != ControlloreEditor::Elenco || c_.descrizione().regola == RegolaChiave::CodiceDigitato);
    if (!chiave)
        ImpostaSfondo(casella(i), -1);
    if (sospesi_ || !spostamentoNellaFinestra(evento->reason()))
        return;
    QWidget* verso = QApplication::focusWidget();
    const bool versoPulsante = verso == pulsanti_[0] || verso == pulsanti_[1] || verso == pulsanti_[2]
                               || verso == pulsanti_[3] || verso == esporta_;
    // A click or shortcut on a button skips the check, so Annulla or Uscita can leave a box that
    // holds an invalid value. Conferma checks every box itself.
    if (versoPulsante && (evento->reason() == Qt::MouseFocusReason || evento->reason() == Qt::ShortcutFocusReason))
        return;
    // The check runs once the focus has settled, outside the focus change; not when the
    // focus has come back into the box meanwhile (it has not been left).
    QTimer::singleShot(0, this, [this, i] {
        if (isVisible() && !sospesi_ && !casella(i)->hasFocus())
            campoLasciato(i);
    });
}

// Annulla is shown only while the box has text. In list mode each keystroke narrows the list, and
// a box that has reached its full length moves the focus on.
void FinestraEditor::casellaCambiata(int i)
{
    QLineEdit* t = casella(i);
    if (pulsanti_[1])
        pulsanti_[1]->setVisible(!ControlloreEditor::vuoto(t->text()));
    if (c_.modo() == ControlloreEditor::Elenco) {
        c_.digitato(i, t->text());
        txtRic_->setText(c_.testoRicerca());
        riempiGriglia();
    }
    AvanzaSeCompleto(t);
}

void FinestraEditor::campoLasciato(int i)
{
    const DescrizioneEditor& d = c_.descrizione();
    // In list mode, leaving the key-search box with a value looks that key up instead of checking
    // the box.
    if (c_.modo() == ControlloreEditor::Elenco && i == d.casellaRicercaChiave
        && !ControlloreEditor::vuoto(c_.valore(i))) {
        cercaChiave();
        return;
    }
    // A result above 0 is the number of the box to return to with the error shown. The check is
    // suspended until daiFuoco resumes it.
    const int esito = c_.controllaCampo(i);
    Proc().Esito = esito;
    if (esito > 0) {
        sospesi_ = true;
        c_.mostraErroreCampo(esito);
        daiFuoco(esito);
    }
}

bool FinestraEditor::tastoInCasella(int i, QKeyEvent* e)
{
    if (tastoCasella(i, e))
        return true;
    const DescrizioneEditor& d = c_.descrizione();
    const int tasto = e->key();
    const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    // F4 is taken in the typed-code key box even when the list is empty, and then it does nothing.
    if (i == casellaChiave() && d.regola == RegolaChiave::CodiceDigitato && tasto == Qt::Key_F4) {
        if (c_.righeElencate() > 0)
            vaiAllElenco();
        return true;
    }
    const bool codiceDigitato = i == casellaChiave() && d.regola == RegolaChiave::CodiceDigitato;
    // Enter on a non-empty box in list mode searches on that box's column. If the list has rows,
    // the focus moves to it; otherwise Enter falls through to move between boxes.
    if (invio && c_.modo() == ControlloreEditor::Elenco && !codiceDigitato
        && !ControlloreEditor::vuoto(casella(i)->text()) && d.ricerca == RicercaElenco::SullaColonnaOrdine) {
        c_.impostaColonnaOrdine(i - 1);
        c_.impostaRicerca(casella(i)->text());
        txtRic_->setText(c_.testoRicerca());
        riempiGriglia();
        if (vaiAllElenco())
            return true;
    }
    if (invio || tasto == Qt::Key_Up || tasto == Qt::Key_Down) {
        // Keypad Enter is treated as Return, so SpostaFocus sees only Return, Up and Down.
        int codice = tasto == Qt::Key_Enter ? int(Qt::Key_Return) : tasto;
        int indice = i;
        SpostaFocus(this, codice, indice, d.ultima(), d.primaCasella);
        return true;
    }
    return false;
}

// The chosen colour is stored as its decimal number in the field's text.
void FinestraEditor::impostaColoreEtichetta(QLabel* etichetta, int campo, qint32 colore)
{
    ImpostaSfondo(etichetta, colore);
    c_.impostaValore(campo, QString::number(colore));
}

// Every double click on the label is consumed, even while the label is disabled. A result of -1
// from the picker means nothing was chosen, and the field is left unchanged.
bool FinestraEditor::doppioClicColore(QObject* oggetto, QEvent* evento, QLabel* etichetta, int campo)
{
    if (oggetto != etichetta || evento->type() != QEvent::MouseButtonDblClick)
        return false;
    if (etichetta->isEnabled()) {
        const qint32 colore = ScegliColore(this);
        Proc().ColoreCorrente = colore;
        if (colore != -1)
            impostaColoreEtichetta(etichetta, campo, colore);
    }
    return true;
}

bool FinestraEditor::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* box = qobject_cast<QLineEdit*>(oggetto);
    // indexOf gives -1 for objects that are not boxes and 0 for the hidden placeholder, so only
    // boxes 1 and up get the box handling.
    const int i = box ? int(caselle_.indexOf(box)) : -1;
    if (i > 0) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            focusEntrato(i);
            break;
        case QEvent::FocusOut:
            focusUscito(i, static_cast<QFocusEvent*>(evento));
            break;
        case QEvent::KeyPress:
            if (tastoInCasella(i, static_cast<QKeyEvent*>(evento)))
                return true;
            break;
        default:
            break;
        }
    } else if (evento->type() == QEvent::FocusIn && oggetto != griglia_) {
        campoAttivo_ = 0;   // a button
    }
    return Modulo::eventFilter(oggetto, evento);
}

} // namespace brelta
