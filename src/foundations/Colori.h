#pragma once
// The colour dialog with the 16 custom colours kept in the table Colori (64 rows: colour k
// holds red, green, blue and a 0 byte at ColInd 4k .. 4k+3), and the conversions between
// the stored colour values (32-bit, red in the low byte: 0x00BBGGRR) and QColor.
#include <QColor>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace brelta {

inline constexpr int NumeroColoriPersonalizzati = 16;
using ColoriDialogo = std::array<QColor, NumeroColoriPersonalizzati>;

// 0x00BBGGRR -> QColor (the high byte is ignored); QColor -> 0x00BBGGRR.
QColor ColoreDaValore(qint32 valore);
qint32 ValoreDaColore(const QColor& colore);

// The 64 bytes as read from Colori, and which of them were read.
struct ColoriPersonalizzati {
    std::array<quint8, 64> byte{};
    std::array<bool, 64> letto{};

    // Colour k from its bytes; letto(k) when all four were read.
    QColor colore(int k) const;
    bool completo(int k) const;
    ColoriDialogo colori() const;
};

// Reads the custom colours ("SELECT * FROM Colori ORDER BY ColInd" on the shared connection).
// Rows outside 0..63 or holding no byte value are passed over. A failed read shows the
// database errors (the silent ones excepted) and leaves every byte 0 and unread.
ColoriPersonalizzati LeggiColoriPersonalizzati();

// Writes back the colours the dialog returned, in one transaction, one UPDATE per byte
// (the fourth byte of each colour becomes 0). A colour is written when it was read whole
// or when the user changed it: colours that could not be read are not overwritten with
// the black the dialog was given in their place. Rows are never inserted. False when an
// update failed (its error box was shown and nothing was written).
bool ScriviColoriPersonalizzati(const ColoriPersonalizzati& letti, const ColoriDialogo& dopo);

// The dialog itself: it starts on the given colour with the custom colours, which it may
// change in place; the chosen colour, or nothing for Cancel. Replaceable for tests.
using FinestraColori = std::function<std::optional<QColor>(QWidget* proprietario, const QColor& iniziale,
                                                           ColoriDialogo& personalizzati)>;
// Installs a replacement; an empty function puts the real QColorDialog back.
void impostaFinestraColori(FinestraColori finestra);

// The colour dialog owned by the given window, with the stored custom colours. The chosen
// colour (0x00BBGGRR), or -1 when cancelled or when the database is not open (no dialog
// then). After OK the custom colours are stored.
qint32 ScegliColore(QWidget* proprietario);

} // namespace brelta
