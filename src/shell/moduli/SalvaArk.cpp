/*
 * A dialog that copies the database file onto a save file, or the save file back onto the database
 * file, as plSavRest_ chooses (0 saves, otherwise restores). Form_Load fills the two path labels
 * from the data and save folders in Proc(), sets the title and shows the save file's date. A left
 * click on a path label opens a file chooser through eventFilter, and the confirm button runs the
 * copy. An event filter on every child routes key presses through Tasto first, so Enter and Esc
 * behave the same whichever control has the focus.
 */
#include "shell/moduli/SalvaArk.h"
#include "foundations/Clessidra.h"
#include "foundations/Forme.h"
#include "foundations/Tastiera.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "foundations/Servizi.h"
#include "shell/StrutturaDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryFile>
#include <QThread>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace brelta {

namespace {
constexpr int kTwip = 15;  // twips per pixel
} // namespace

SalvaArk::SalvaArk(QWidget* parent) : Modulo(parent)
{
    // Fixed dialog border, no close box, no minimise or maximise, not in the task bar;
    // cascades, the placement is not saved. Its keys pass through Tasto (key preview below).
    VestiModulo(this, {.nome = QStringLiteral("SalvaArk"), .titolo = QStringLiteral("SALVATAGGI ARCHIVI"),
                       .finestra = TipoFinestra::DialogoSenzaChiusura, .tasti = TastiComuni::No});
    // Twips turned into pixels: 7545 / 15 = 503 wide and 2370 / 15 = 158 tall, with integer
    // division.
    setFixedSize(7545 / kTwip, 2370 / kTwip);

    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setFont(CarattereWindows(QStringLiteral("Arial"), 15.75, true));
    Label1_->setGeometry(8, 4, width() - 16, 30);

    // The two path labels: index 0 holds the database file and index 1 the save file. Each
    // forwards its mouse presses to eventFilter, which turns a left click into a file choice.
    for (int i = 0; i < 2; ++i) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LbFile%1").arg(i));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setAutoFillBackground(true);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        LbFile_[i] = l;
    }
    LbFile_[0]->setGeometry(8, 40, width() - 16, 20);
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setAlignment(Qt::AlignCenter);
    Label2_->setGeometry(8, 62, width() - 16, 16);
    LbFile_[1]->setGeometry(8, 80, width() - 16, 20);

    Label3_ = new QLabel(QStringLiteral("Ultimo salvataggio del "), this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setGeometry(8, 106, 140, 18);
    Lbdata_ = new QLabel(this);
    Lbdata_->setObjectName(QStringLiteral("Lbdata"));
    QFont g = Lbdata_->font();
    g.setBold(true);
    Lbdata_->setFont(g);
    Lbdata_->move(148, 106);

    cmdM_[0] = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("cmdM0"));
    cmdM_[1] = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("cmdM1"));
    // Confirm sits left of centre and Exit right of centre, each 110 pixels wide, 32 pixels above
    // the bottom edge.
    cmdM_[1]->setGeometry(width() / 2 - 130, height() - 32, 110, 26);
    cmdM_[0]->setGeometry(width() / 2 + 20, height() - 32, 110, 26);
    // Exit closes the dialog with result 0 and copies nothing.
    connect(cmdM_[0], &QPushButton::clicked, this, [this] { done(0); });
    connect(cmdM_[1], &QPushButton::clicked, this, [this] { EseguiSalvataggio(); });

    // Key preview: every key pressed in the dialog passes here first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Runs at each opening. It rebuilds both paths with the fixed file name, so a choice made at an
// earlier opening is dropped. It also re-enables confirm, which the previous copy turned off.
void SalvaArk::Form_Load()
{
    const QString nome = QStringLiteral("FexBase.mdb");
    LbFile_[0]->setText(ImpostaSeparatoreFinale(Proc().CartellaDati, true) + nome);
    LbFile_[1]->setText(ImpostaSeparatoreFinale(Proc().CartellaSalvataggi, true) + nome);
    for (QLabel* l : LbFile_)
        Colora(l, Qt::white);
    // Only 0 means save; any other value of plSavRest_ gives the restore texts and behaviour.
    const bool salva = plSavRest_ == 0;
    Label1_->setText(salva ? QStringLiteral("SALVATAGGIO ARCHIVI") : QStringLiteral("RIPRISTINO ARCHIVI"));
    ColoraTesto(Label1_, salva ? 0xC0 : 0xC00000);
    Label2_->setText(salva ? QStringLiteral("su") : QStringLiteral("da"));
    cmdM_[1]->setEnabled(true);
    MostraDataSalvataggio();
    // Esito is reset to 0 for this opening; nothing in this dialog sets it again.
    Proc().Esito = 0;
}

// Sets the label's Window role and repaints at once, so the colour shows even while a long copy
// keeps the event loop busy.
void SalvaArk::Colora(QLabel* etichetta, const QColor& colore)
{
    QPalette p = etichetta->palette();
    p.setColor(QPalette::Window, colore);
    etichetta->setPalette(p);
    etichetta->repaint();
}

// Reads the save file's modification time. The confirm button can be disabled here but is never
// re-enabled here, so the only way back is Form_Load.
void SalvaArk::MostraDataSalvataggio()
{
    const QString file = LbFile_[1]->text();
    if (EsisteFile(file, AttributoNormale, true)) {
        const QDateTime t = QFileInfo(file).lastModified();
        // The date and time as the standard text gives them: a time of midnight is left out.
        const QString testo = t.time() == QTime(0, 0) ? TestoData(SerialeDaData(t.date())) : TestoDataOra(t);
        // A blank goes before and after the text, and two blanks are inserted after its first ten
        // characters. When the time is left out, mid(10) is empty.
        Lbdata_->setText(u' ' + testo.left(10) + QStringLiteral("  ") + testo.mid(10) + u' ');
    } else {
        Lbdata_->setText(QStringLiteral(" "));
        // In restore mode a missing save file leaves nothing to restore, so confirm is turned off.
        if (plSavRest_ == 1)
            cmdM_[1]->setEnabled(false);
    }
    Lbdata_->adjustSize();
}

// indice 0 is the database label and 1 the save label. The title suffix is picked by [indice][save
// ? 0 : 1].
void SalvaArk::ScegliFile(int indice)
{
    const bool salva = plSavRest_ == 0;
    static const char* suffissi[2][2] = {{":  file da SALVARE", ":  file da RIPRISTINARE"},
                                        {":  file su cui SALVARE", ":  file da cui RIPRISTINARE"}};
    const QString titolo = Label1_->text() + QString::fromUtf8(suffissi[indice][salva ? 0 : 1]);
    const QString cartella = indice == 0 ? Proc().CartellaDati : Proc().CartellaSalvataggi;
    const QString filtro = QStringLiteral("Tutti i file (*.*);;DataBase (*.mdb)");
    // The file to be read must exist: it is chosen with the open dialog; the file to be
    // written with the save dialog.
    const bool daLeggere = (indice == 0) == salva;
    const QString scelto = daLeggere
        ? dialoghi().scegliFileDaAprire(titolo, cartella, filtro)
        : dialoghi().scegliFileDaSalvare(titolo, ImpostaSeparatoreFinale(cartella, true) + QStringLiteral("FexBase.mdb"), filtro);
    // An empty result means the chooser was cancelled, and the label keeps its old path.
    if (scelto.isEmpty())
        return;
    LbFile_[indice]->setText(scelto);
    // A new save file changes the date shown and, in restore mode, can turn confirm off.
    if (indice == 1)
        MostraDataSalvataggio();
}

// Reached from the confirm button's click. It does nothing once the button is disabled.
void SalvaArk::EseguiSalvataggio()
{
    if (!cmdM_[1]->isEnabled())
        return;
    const QString database = LbFile_[0]->text();
    // The existence check is always made on the database label, whichever direction the copy goes.
    if (!EsisteFile(database, AttributoNormale, true)) {
        MsgBox(QStringLiteral("Il file originario non esiste!"));
        return;
    }
    // The database label turns orange while the copy runs and green when it succeeds. On failure
    // it stays orange.
    Colora(LbFile_[0], QColor(255, 192, 128));
    MostraClessidra();
    const QString salvataggio = LbFile_[1]->text();
    const EsitoCopiaDatabase e =
        plSavRest_ == 0 ? SalvaDatabase(database, salvataggio) : RipristinaDatabase(salvataggio, database);
    NascondiClessidra();
    if (e.riuscito) {
        Colora(LbFile_[0], QColor(128, 255, 128));
    } else {
        MsgBox(QStringLiteral("ERRORE DURANTE IL SALVATAGGIO DI \n") + database + u'\n' + QString::number(e.numero)
               + QStringLiteral(": ") + e.descrizione);
    }
    // One copy per opening.
    cmdM_[1]->setEnabled(false);
}

// Returning true consumes the event. Other mouse events and keys that Tasto leaves go on to
// QDialog.
bool SalvaArk::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i)
            if (oggetto == LbFile_[i] && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
                ScegliFile(i);
                return true;
            }
    } else if (evento->type() == QEvent::KeyPress && Tasto(static_cast<QKeyEvent*>(evento))) {
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Keys that reach the dialog itself, not through a child's filter, get the same treatment.
void SalvaArk::keyPressEvent(QKeyEvent* evento)
{
    if (!Tasto(evento))
        QDialog::keyPressEvent(evento);
}

// Handles Enter and Esc here and passes every other key to GestisciTastiComuni, whose result says
// whether the key was used.
bool SalvaArk::Tasto(QKeyEvent* k)
{
    // Enter moves to the next control.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    // The dialog has no close box: Esc does not close it.
    if (k->key() == Qt::Key_Escape)
        return true;
    return GestisciTastiComuni(this, k);
}

} // namespace brelta
