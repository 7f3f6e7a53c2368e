/*
 * Edits a settings file in a grid. Form_Load reads the file named by plFileIni into a clsGestINI,
 * and EsponiGrid writes its Vista rows into the grid. vista_ keeps that same list so that each
 * grid row maps back to a section or a key. A click or a movement key opens the single edit box
 * casella_ over a cell. registra hands the box's text to the model when the box moves on or loses
 * the focus, then rewrites the cell from the model. conferma registers the last edit and writes
 * the whole file back.
 */
#include "shell/moduli/GestINI.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/LarghezzeColonne.h"
#include "foundations/Messaggi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace brelta {

namespace {

const QString NomeGestINI = QStringLiteral("GestINI");

struct StatoGestINI {
    QString plFileIni;
};

StatoGestINI& stato() { return ProprietaModulo<StatoGestINI>(); }

// The client area at opening, in twips; after that, disponi lays the controls out from the real
// size.
constexpr int kLarghezzaInterna = 6840;
constexpr int kAltezzaInterna = 7200;
constexpr int kAltezzaPulsanti = 450;

// Converts a rectangle measured in twips to pixels, one side at a time, for setGeometry.
QRect rettangolo(int sinistra, int cima, int larghezza, int altezza)
{
    return QRect(PixelDaTwips(sinistra), PixelDaTwips(cima), PixelDaTwips(larghezza), PixelDaTwips(altezza));
}

} // namespace

void EsponiGrid(const clsGestINI& ini, Griglia& flxGrid)
{
    SvuotaGriglia(flxGrid);
    // When nothing was loaded the grid stays as SvuotaGriglia left it, without even the caption
    // row.
    if (!ini.Caricato())
        return;
    flxGrid.setRedraw(false);
    flxGrid.setCols(3);
    const char* const titoli[3] = {"SEZIONE", "VARIABILE", "VALORE"};
    const int larghezze[3] = {1800, 2000, 4000};
    for (int c = 0; c < 3; ++c) {
        flxGrid.setColWidth(c, larghezze[c]);
        flxGrid.setColAlignment(c, Allineamento::SinistraCentro);
        flxGrid.setTextMatrix(0, c, QString::fromLatin1(titoli[c]));
    }
    // Cells are written one by one, so that a tab inside a name or value stays in its cell.
    const QList<clsGestINI::RigaVista> vista = ini.Vista();
    // With an empty view the row count is not set, so the grid keeps whatever count SvuotaGriglia
    // left.
    if (!vista.isEmpty())
        flxGrid.setRows(1 + int(vista.size()));
    const QList<IniSection>& sezioni = ini.Sezioni();
    for (int i = 0; i < vista.size(); ++i) {
        // Each view entry holds a section index and a key index, and a negative key marks the
        // section's own row. Example: a section with two keys gives three rows, first its name in
        // column 0, then each key's name and value in columns 1 and 2.
        const IniSection& s = sezioni[vista[i].sezione];
        const int r = i + 1;
        if (vista[i].chiave < 0) {
            flxGrid.setTextMatrix(r, 0, s.Name);
            flxGrid.setTextMatrix(r, 1, QString());
            flxGrid.setTextMatrix(r, 2, QString());
        } else {
            const IniKey& k = s.Keys[vista[i].chiave];
            flxGrid.setTextMatrix(r, 0, QString());
            flxGrid.setTextMatrix(r, 1, k.Name);
            flxGrid.setTextMatrix(r, 2, k.Value);
        }
    }
    flxGrid.setRedraw(true);
}

void GestINI::plFileIni(const QString& LFileINI) { stato().plFileIni = LFileINI; }

void GestINI::azzeraProprieta() { stato() = StatoGestINI{}; }

GestINI::GestINI(QWidget* parent)
    : Modulo(parent)
{
    // Sizable; cascades with its saved size, saves its placement when it closes.
    VestiModulo(this, {.nome = NomeGestINI, .finestra = TipoFinestra::Ridimensionabile,
                       .salvaPosizione = true, .tasti = TastiComuni::No});

    // One fixed row holds the captions and one fixed column holds the section names.
    MSFlexGrid1_ = new Griglia(this);
    MSFlexGrid1_->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1_->setFixedRows(1);
    MSFlexGrid1_->setCols(3);
    MSFlexGrid1_->setFixedCols(1);

    // The one edit box is moved over whichever cell is open and stays hidden until the first cell
    // opens. The filter catches its focus loss and its movement keys.
    casella_ = new QLineEdit(this);
    casella_->setObjectName(QStringLiteral("casella"));
    casella_->setFrame(false);
    casella_->setFont(CarattereWindows(QStringLiteral("Consolas"), 9.75));
    QPalette p = casella_->palette();
    p.setColor(QPalette::Base, ColoreDaWindows(0x00FFFF));
    casella_->setPalette(p);
    casella_->hide();
    casella_->installEventFilter(this);

    Command1_[0] = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("Command10"));
    Command1_[1] = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("Command11"));
    for (QPushButton* b : Command1_)
        b->setFont(CarattereWindows(QStringLiteral("Arial Narrow")));

    connect(Command1_[0], &QPushButton::clicked, this, [this] { conferma(); });
    connect(Command1_[1], &QPushButton::clicked, this, [this] { reject(); });
    // A press is passed to ClicSuIntestazione with its horizontal position only.
    connect(MSFlexGrid1_, &Griglia::MouseDown, this, [this](int, int, double x, double) {
        ClicSuIntestazione(*MSFlexGrid1_, x);
    });
    connect(MSFlexGrid1_, &Griglia::Click, this, [this] {
        const int r = Proc().RigaMouse;
        const int c = Proc().ColonnaMouse;
        // The caption row (and a press beyond the last row or column) opens nothing.
        if (r < MSFlexGrid1_->FixedRows() || c < 0)
            return;
        // A press on a section's name (the fixed column) edits that name; any other press
        // edits the grid's current cell, which the press has just made the cell under it.
        if (c < MSFlexGrid1_->FixedCols())
            apriCasella(r, c);
        else
            apriCasella(MSFlexGrid1_->Row(), MSFlexGrid1_->Col());
    });
    connect(MSFlexGrid1_, &Griglia::Scroll, this, [this] { posizionaCasella(); });
    // Each keystroke is copied into the cell only while that cell is editable; the model is
    // changed only later, by registra.
    connect(casella_, &QLineEdit::textEdited, this, [this](const QString& testo) {
        if (modificabile(rigaCasella_, colonnaCasella_))
            MSFlexGrid1_->setTextMatrix(rigaCasella_, colonnaCasella_, testo);
    });

    resize(PixelDaTwips(kLarghezzaInterna), PixelDaTwips(kAltezzaInterna));
    disponi();
}

GestINI::~GestINI()
{
    // The box loses the focus while it is being destroyed: no edit may reach a model that
    // is already gone.
    casella_->removeEventFilter(this);
}

void GestINI::Form_Load()
{
    file_ = stato().plFileIni;
    setWindowTitle(QStringLiteral("GESTIONE FILE:  '") + file_.toUpper() + QLatin1Char('\''));
    // Only an unreadable file is reported and the dialog still opens; conferma then skips the save
    // when Caricato() is false.
    if (ini_.LoadINI(file_) == clsGestINI::Caricamento::Illeggibile)
        MsgBox(QStringLiteral("Impossibile leggere il file:") + QLatin1Char('\n') + file_);
    EsponiGrid(ini_, *MSFlexGrid1_);
    // vista_ must be the list EsponiGrid just used, or grid rows would map to the wrong sections
    // and keys.
    vista_ = ini_.Vista();
    // elenco and conteggio are handed to CaricaLarghezzeColonne and not read afterwards.
    QString elenco;
    int conteggio = 0;
    CaricaLarghezzeColonne(*MSFlexGrid1_, NomeGestINI, elenco, conteggio);
}

void GestINI::conferma()
{
    // The pending edit in the box reaches the model before the file is written.
    registra();
    // A file that could not be read is never written over.
    if (ini_.Caricato() && !ini_.SaveINI(file_)) {
        MsgBox(QStringLiteral("Impossibile salvare il file:") + QLatin1Char('\n') + file_ + QLatin1Char('\n')
               + QStringLiteral("Il file non è stato modificato."));
        return;
    }
    accept();
}

void GestINI::Form_Unload()
{
    QString elenco;
    // The placement is saved after this (by Modulo), so its keys land in the rewritten file.
    SalvaLarghezzeColonne(*MSFlexGrid1_, NomeGestINI, elenco, 0);
}

bool GestINI::modificabile(int riga, int colonna) const
{
    // Grid row r shows vista_[r - 1], so the caption row 0 and any row past the view are never
    // editable. A section row allows only column 0, and a key row only columns 1 and 2.
    const int i = riga - 1;
    if (i < 0 || i >= vista_.size())
        return false;
    if (vista_[i].chiave < 0)
        return colonna == 0;
    return colonna == 1 || colonna == 2;
}

QString GestINI::testoModello(int riga, int colonna) const
{
    const int i = riga - 1;
    // Outside the view the grid's own text is returned.
    if (i < 0 || i >= vista_.size())
        return MSFlexGrid1_->TextMatrix(riga, colonna);
    const IniSection& s = ini_.Sezioni()[vista_[i].sezione];
    if (vista_[i].chiave < 0)
        return colonna == 0 ? s.Name : QString();
    const IniKey& k = s.Keys[vista_[i].chiave];
    switch (colonna) {
    case 1: return k.Name;
    case 2: return k.Value;
    default: return QString();
    }
}

void GestINI::apriCasella(int riga, int colonna)
{
    registra();
    // registra runs first even when the target is out of range, so the previous edit is not lost;
    // in that case the box stays on its old cell.
    if (riga < 0 || riga >= MSFlexGrid1_->Rows() || colonna < 0 || colonna >= MSFlexGrid1_->Cols())
        return;
    rigaCasella_ = riga;
    colonnaCasella_ = colonna;
    // The shared mouse cell is set to the opened cell, so it matches the box also when keys moved
    // it.
    Proc().RigaMouse = riga;
    Proc().ColonnaMouse = colonna;
    posizionaCasella();
    // Read-only cells still open the box and take the focus, so the arrow keys can pass across
    // them.
    casella_->setReadOnly(!modificabile(riga, colonna));
    casella_->setText(MSFlexGrid1_->TextMatrix(riga, colonna));
    // The trimmed starting text is what registra compares against, so an edit that changes only
    // outer spaces is not sent to the model.
    testoIniziale_ = casella_->text().trimmed();
    casella_->raise();
    casella_->show();
    casella_->setFocus();
    SelezionaTesto(casella_);
}

void GestINI::posizionaCasella()
{
    // There is nothing to place before the first cell is opened.
    if (rigaCasella_ < 0)
        return;
    const Griglia& g = *MSFlexGrid1_;
    // The current cell by its own measures; the section names stand in the fixed column,
    // which never becomes current, so those are measured by column and row.
    const bool corrente = rigaCasella_ == g.Row() && colonnaCasella_ == g.Col();
    const int sinistra = corrente ? g.CellLeft() : g.ColPos(colonnaCasella_);
    const int cima = corrente ? g.CellTop() : g.RowPos(rigaCasella_);
    const int larghezza = corrente ? g.CellWidth() : g.ColWidth(colonnaCasella_);
    const int altezza = corrente ? g.CellHeight() : g.RowHeight(rigaCasella_);
    // The grid measures in twips from its viewport; the origin is converted to pixels and mapped
    // into this dialog, the box's parent.
    const QPoint origine = g.viewport()->mapTo(this, QPoint(PixelDaTwips(sinistra), PixelDaTwips(cima)));
    casella_->setGeometry(QRect(origine, QSize(PixelDaTwips(larghezza), PixelDaTwips(altezza))));
}

void GestINI::registra()
{
    // inRegistrazione_ stops re-entry, for example a FocusOut raised while a message box from this
    // same call is shown.
    if (inRegistrazione_ || rigaCasella_ < 0 || !modificabile(rigaCasella_, colonnaCasella_))
        return;
    inRegistrazione_ = true;
    const QString testo = casella_->text();
    if (testo.trimmed() != testoIniziale_) {
        // The entry is copied, so it stays usable while the model changes.
        const clsGestINI::RigaVista voce = vista_[rigaCasella_ - 1];
        bool fatto = false;
        switch (colonnaCasella_) {
        // Section names are stored trimmed, while key names and values keep the text as typed.
        case 0: fatto = ini_.RinominaSezione(voce.sezione, testo.trimmed()); break;
        case 1: fatto = ini_.RinominaChiave(voce.sezione, voce.chiave, testo); break;
        case 2: fatto = ini_.ImpostaValore(voce.sezione, voce.chiave, testo); break;
        }
        // A refused section rename whose name is already used by another section (case ignored)
        // gets its own message; any other refusal gets the general rule for its column.
        if (!fatto && colonnaCasella_ == 0 && ini_.SezioneGiaPresente(voce.sezione, testo))
            MsgBox(QStringLiteral("La sezione [") + testo.trimmed()
                   + QStringLiteral("] esiste già (le maiuscole non contano): nome non ammesso."));
        else if (!fatto)
            MsgBox(colonnaCasella_ == 2 ? QStringLiteral("Valore non ammesso: non può contenere un a capo.")
                                        : QStringLiteral("Nome non ammesso: non può essere vuoto né contenere "
                                                         "\"=\", \"]\", un a capo o iniziare con \"[\"."));
    }
    // The cell, and the box while it stays on it, show what the file will hold.
    const QString modello = testoModello(rigaCasella_, colonnaCasella_);
    MSFlexGrid1_->setTextMatrix(rigaCasella_, colonnaCasella_, modello);
    if (casella_->text() != modello)
        casella_->setText(modello);
    // The baseline moves to the stored text, so a second call without new typing changes nothing.
    testoIniziale_ = modello.trimmed();
    inRegistrazione_ = false;
}

bool GestINI::sposta(int tasto)
{
    const Griglia& g = *MSFlexGrid1_;
    int r = rigaCasella_;
    int c = colonnaCasella_;
    switch (tasto) {
    case Qt::Key_Right:
        // Horizontal moves wrap to column 1 and skip the section-name column. With 3 columns,
        // Right from 2 gives 1, and Left from 1 gives 2.
        c = c + 1 < g.Cols() ? c + 1 : 1;
        break;
    case Qt::Key_Left:
        c = c <= 1 ? g.Cols() - 1 : c - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Down or Enter past the last row wraps to row 1, the first below the caption, and Up from
        // row 1 wraps to the last row.
        r = r + 1 < g.Rows() ? r + 1 : 1;
        break;
    case Qt::Key_Up:
        r = r <= 1 ? g.Rows() - 1 : r - 1;
        break;
    default:
        return false;
    }
    // The edit is stored while rigaCasella_ and colonnaCasella_ still name the old cell, before
    // the grid's current cell moves.
    registra();
    MSFlexGrid1_->setRow(r);
    // The fixed column cannot become current, so on a section name only the row moves.
    if (c >= MSFlexGrid1_->FixedCols())
        MSFlexGrid1_->setCol(c);
    // A target row out of view is scrolled to the top.
    if (!MSFlexGrid1_->RowIsVisible(r))
        MSFlexGrid1_->setTopRow(r);
    apriCasella(r, c);
    return true;
}

bool GestINI::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == casella_) {
        if (evento->type() == QEvent::FocusOut) {
            registra();
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const int tasto = k->key();
            // Where the caret stands decides whether Left and Right belong to the text or to the
            // grid.
            const bool allaFine = casella_->cursorPosition() >= casella_->text().size();
            const bool allInizio = casella_->cursorPosition() == 0;
            // Left and Right move the caret inside the text, and leave the cell at its ends.
            if ((tasto == Qt::Key_Right && !allaFine) || (tasto == Qt::Key_Left && !allInizio))
                return false;
            // Keys with Ctrl or Alt go on to the box unchanged.
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            if (sposta(tasto))
                return true;  // Enter too is taken here: no beep, no default button
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void GestINI::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    disponi();
    // The box follows its cell after the grid has been resized.
    posizionaCasella();
}

void GestINI::disponi()
{
    // The buttons share the bottom strip in two equal halves, and the grid fills the rest with
    // 30-twip margins. Example: 6840 wide by 7200 high gives buttons 3390 wide at 30 and 3420, and
    // a grid 6780 wide by 6690 high.
    const int larghezza = TwipsDaPixel(width());
    const int altezza = TwipsDaPixel(height());
    const int h = kAltezzaPulsanti + 30;
    const int meta = std::max(0, (larghezza - 60) / 2);
    Command1_[0]->setGeometry(rettangolo(30, altezza - h, meta, kAltezzaPulsanti));
    Command1_[1]->setGeometry(rettangolo(30 + meta, altezza - h, meta, kAltezzaPulsanti));
    MSFlexGrid1_->setGeometry(rettangolo(30, 30, std::max(0, larghezza - 60), std::max(0, altezza - h - 30)));
}

} // namespace brelta
