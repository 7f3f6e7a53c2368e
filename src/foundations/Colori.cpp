/*
 * Lets the user pick a colour, with the dialog's custom colours kept in table Colori, where each
 * colour takes four rows (red, green, blue, 0) with ColInd 4k to 4k+3. ScegliColore reads the
 * rows, runs the dialog (a hook set by impostaFinestraColori, or Qt's own dialog when none is
 * set), writes the custom colours back and returns the choice as red | green<<8 | blue<<16, or -1.
 */
#include "foundations/Colori.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"

#include <QColorDialog>

namespace brelta {

namespace {

// Empty by default; when empty, finestraQt is used.
FinestraColori g_finestra;

// Custom colours go into the dialog before it opens and are read back even on cancel.
std::optional<QColor> finestraQt(QWidget* proprietario, const QColor& iniziale, ColoriDialogo& personalizzati)
{
    for (int k = 0; k < NumeroColoriPersonalizzati; ++k)
        QColorDialog::setCustomColor(k, personalizzati[k]);
    // Qt's own dialog: the desktop's native one may ignore the custom colours.
    QColorDialog dialogo(iniziale.isValid() ? iniziale : QColor(Qt::white), proprietario);
    dialogo.setOption(QColorDialog::DontUseNativeDialog, true);
    const bool confermato = dialogo.exec() == QDialog::Accepted;
    for (int k = 0; k < NumeroColoriPersonalizzati; ++k)
        personalizzati[k] = QColorDialog::customColor(k);
    if (!confermato)
        return std::nullopt;
    return dialogo.selectedColor();
}

} // namespace

QColor ColoreDaValore(qint32 valore)
{
    // A stored value never means a system colour: the high byte is dropped.
    return ColoreDaWindows(qint64(quint32(valore) & 0xFFFFFFu));
}

// Red 0x12, green 0x34 and blue 0x56 give 0x563412.
qint32 ValoreDaColore(const QColor& colore)
{
    const QColor c = colore.toRgb();
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

QColor ColoriPersonalizzati::colore(int k) const
{
    // Uses bytes 4k to 4k+2; the fourth byte is not read.
    return QColor(byte[4 * k], byte[4 * k + 1], byte[4 * k + 2]);
}

bool ColoriPersonalizzati::completo(int k) const
{
    return letto[4 * k] && letto[4 * k + 1] && letto[4 * k + 2] && letto[4 * k + 3];
}

ColoriDialogo ColoriPersonalizzati::colori() const
{
    ColoriDialogo c;
    for (int k = 0; k < NumeroColoriPersonalizzati; ++k)
        c[k] = colore(k);
    return c;
}

ColoriPersonalizzati LeggiColoriPersonalizzati()
{
    ColoriPersonalizzati c;
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT ColInd, ColRgb FROM Colori ORDER BY ColInd"))) {
        for (const ErroreDb& e : rs.Errori())
            if (ErroreDaMostrare(e.numero))
                MostraErroreDb(e);
        return c;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        bool okIndice = false;
        bool okByte = false;
        const qlonglong indice = rs.Campo(0).toLongLong(&okIndice);
        const qlonglong valore = rs.Campo(1).toLongLong(&okByte);
        // Rows with an unreadable or out-of-range index or value are skipped. A missing byte stays
        // 0 and unread.
        if (!okIndice || !okByte || indice < 0 || indice > 63 || valore < 0 || valore > 255)
            continue;
        c.byte[indice] = quint8(valore);
        c.letto[indice] = true;
    }
    return c;
}

bool ScriviColoriPersonalizzati(const ColoriPersonalizzati& letti, const ColoriDialogo& dopo)
{
    Transazione t;
    for (int k = 0; k < NumeroColoriPersonalizzati; ++k) {
        const QColor nuovo = dopo[k].isValid() ? dopo[k].toRgb() : QColor(Qt::black);
        const bool cambiato = ValoreDaColore(nuovo) != ValoreDaColore(letti.colore(k));
        // A colour is written when all four of its rows were read or when its value changed;
        // UPDATE touches only rows that already exist.
        if (!letti.completo(k) && !cambiato)
            continue;
        const int parti[4] = {nuovo.red(), nuovo.green(), nuovo.blue(), 0};
        for (int j = 0; j < 4; ++j) {
            if (!EseguiSql(QStringLiteral("UPDATE Colori SET ColRgb = ? WHERE ColInd = ?"), {parti[j], 4 * k + j}))
                return false;   // the transaction rolls back
        }
    }
    // True with no active transaction, or when the commit succeeds.
    return !t.Attiva() || t.Conferma();
}

void impostaFinestraColori(FinestraColori finestra) { g_finestra = std::move(finestra); }

qint32 ScegliColore(QWidget* proprietario)
{
    // Without a database nothing is read and -1 is returned.
    if (!Proc().DatabaseAperto)
        return -1;
    const ColoriPersonalizzati letti = LeggiColoriPersonalizzati();
    ColoriDialogo personalizzati = letti.colori();
    const std::optional<QColor> scelto =
        g_finestra ? g_finestra(proprietario, QColor(), personalizzati) : finestraQt(proprietario, QColor(), personalizzati);
    // Cancelling, or an invalid colour, gives -1 without writing the custom colours.
    if (!scelto || !scelto->isValid())
        return -1;
    ScriviColoriPersonalizzati(letti, personalizzati);
    return ValoreDaColore(*scelto);
}

} // namespace brelta
