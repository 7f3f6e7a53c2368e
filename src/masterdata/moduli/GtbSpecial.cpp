/*
 * Edits specialties with a colour label kept in step with field 3. Each colour change repaints the
 * label and writes the colour's number into the field, so the stored value matches what shows. The
 * label is disabled on clear and enabled by the editor's action. Its double clicks are caught by
 * the event filter to pick a colour. Export scrolls the list to its first data cell and copies its
 * picture to the clipboard.
 */
#include "masterdata/moduli/GtbSpecial.h"
#include "foundations/Archivi.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "masterdata/EditoriAnagrafici.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace brelta {

namespace {
constexpr int kCampoColore = 3;   // SpeColore, the field after the two boxes
}

GtbSpecial::GtbSpecial(QWidget* parent) : FinestraEditor(DescrizioneSpecialita(), parent)
{
    lbColor_ = new QLabel(QStringLiteral("COLORE"), pannelloCaselle());
    lbColor_->setObjectName(QStringLiteral("lbColor"));
    lbColor_->setAlignment(Qt::AlignCenter);
    lbColor_->setFixedSize(PixelDaTwips(1230), PixelDaTwips(285));
    lbColor_->setFrameShape(QFrame::Box);
    // Double clicks on the label reach eventFilter below.
    lbColor_->installEventFilter(this);
    grigliaCaselle()->addWidget(lbColor_, 1, 2, Qt::AlignLeft);
    impostaColore(ColoreBianco);
    // Until azionePropria enables it, a double click is swallowed without opening the colour
    // choice.
    lbColor_->setEnabled(false);
}

void GtbSpecial::impostaColore(qint32 colore)
{
    ImpostaSfondo(lbColor_, colore);
    // The field holds the colour as a decimal number, so label and field never drift apart.
    c_.impostaValore(kCampoColore, QString::number(colore));
}

void GtbSpecial::pulisciPropri()
{
    impostaColore(ColoreBianco);
    lbColor_->setEnabled(false);
}

void GtbSpecial::mostraPropri(bool daElenco)
{
    // A new record always starts white, whatever the field still holds.
    if (c_.modo() == ControlloreEditor::Inserimento) {
        impostaColore(ColoreBianco);
        return;
    }
    // A field that does not read as a number gives the 0 passed here.
    qint32 colore = NumeroCome<qint32>(ValoreCampo(c_.valore(kCampoColore)), 0);
    // A colour of 0 picked from the list is no colour: white. Typed, the stored value shows.
    if (daElenco && colore == 0)
        colore = ColoreBianco;
    impostaColore(colore);
}

void GtbSpecial::azionePropria() { lbColor_->setEnabled(true); }

bool GtbSpecial::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The double click is always consumed, enabled or not, so the base filter never sees it.
    // ColoreCorrente gets the result even when it is -1, and -1 leaves label and field as they
    // were.
    if (oggetto == lbColor_ && evento->type() == QEvent::MouseButtonDblClick) {
        if (lbColor_->isEnabled()) {
            const qint32 colore = ScegliColore(this);
            Proc().ColoreCorrente = colore;
            if (colore != -1)
                impostaColore(colore);
        }
        return true;
    }
    return FinestraEditor::eventFilter(oggetto, evento);
}

void GtbSpecial::esporta() { CopySelectedPictureToClipboard(*griglia()); }

void GtbSpecial::CopySelectedPictureToClipboard(Griglia& griglia)
{
    // Scrolling first makes the picture start at the first data row and column.
    griglia.setTopRow(griglia.FixedRows());
    griglia.setLeftCol(griglia.FixedCols());
    QClipboard* appunti = QApplication::clipboard();
    appunti->clear();
    appunti->setPixmap(griglia.Immagine());
}

} // namespace brelta
