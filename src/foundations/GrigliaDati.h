#pragma once
// The record-bound grid: the rows of a query result under a caption row, one column per
// field. Rows are counted from 0 among the data rows (the caption row is not one); -1 is
// "no row". The column layout (captions, widths, visibility, alignment, formats) belongs to
// the grid and stays when new data is bound, as long as the column exists.
#include "foundations/Griglia.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace brelta {

// The text a data grid shows for a value: nothing for Null, whole numbers as they are,
// other numbers with the decimal comma, dates as dd/mm/yyyy (with the time when there is one),
// booleans as "Vero"/"Falso".
QString TestoValoreGriglia(const QVariant& valore);

class GrigliaDati : public QWidget {
    Q_OBJECT
public:
    using Formato = std::function<QString(const QVariant&)>;

    explicit GrigliaDati(QWidget* parent = nullptr);

    // Binds a result: the field names and the rows (each a list of values in field order).
    // The first row becomes current (none when there are no rows) and is scrolled into view.
    void impostaDati(const QStringList& campi, const QList<QVariantList>& righe);
    // Inserts rows (values in field order) before data row riga, leaving the others as they
    // are; the first inserted row becomes current and is scrolled into view.
    void inserisciRighe(int riga, const QList<QVariantList>& righe);
    int ConteggioCampi() const { return int(campi_.size()); }
    QString NomeCampo(int campo) const { return campi_.value(campo); }
    int IndiceCampo(const QString& nome) const;     // case ignored; -1 when missing
    const QStringList& campi() const { return campi_; }
    int ConteggioRighe() const { return int(righe_.size()); }
    QVariant Valore(int riga, int campo) const;
    QVariant Valore(int riga, const QString& campo) const;
    QString Testo(int riga, int colonna) const;      // as shown

    // ---- Columns (index = field position), twips ----
    // A caption never given shows the field's name.
    QString Caption(int c) const;
    void setCaption(int c, const QString& testo);
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    bool ColVisible(int c) const;
    void setColVisible(int c, bool si);
    Allineamento ColAlignment(int c) const;
    void setColAlignment(int c, Allineamento a);
    void setFormatoColonna(int c, Formato f);        // empty: TestoValoreGriglia
    int ColLeft(int c) const;                         // left of the column as drawn now

    int RowHeight() const;                            // every data row
    void setRowHeight(int twips);
    int HeaderHeight() const;
    void setHeaderHeight(int twips);

    // ---- Current cell and hit tests ----
    int Row() const;
    void setRow(int riga);                            // also scrolls the row into view
    int Col() const { return griglia_->Col(); }
    void setCol(int c) { griglia_->setCol(c); }
    int TopRow() const { return griglia_->TopRow() - 1; }
    void setTopRow(int riga) { griglia_->setTopRow(riga + 1); }
    // Data row at y / column at x (twips from the grid's top-left); -1 on the caption row,
    // below the last row, or beyond the last column.
    int RowContaining(double yTwips) const;
    int ColContaining(double xTwips) const;
    int RowTop(int riga) const;                       // top of a data row as drawn now
    int MouseRow() const;                             // data row under the mouse, or -1
    int MouseCol() const { return griglia_->MouseCol(); }

    // The grid that draws it all (colours, fonts, tooltips, picture).
    Griglia& griglia() { return *griglia_; }
    const Griglia& griglia() const { return *griglia_; }

Q_SIGNALS:
    void MouseDown(int pulsante, int shift, double x, double y);
    void MouseUp(int pulsante, int shift, double x, double y);
    void MouseMove(int pulsante, int shift, double x, double y);
    void Click();
    void DblClick();
    void KeyDown(int& tasto, Qt::KeyboardModifiers modificatori);
    void KeyPress(int& carattere);
    void RowColChange();
    void GotFocus();
    void LostFocus();

private:
    struct Colonna {
        QString caption;
        bool captionImpostata = false;
        int larghezza = 1440;
        bool visibile = true;
        Allineamento allineamento = Allineamento::Generale;
        Formato formato;
    };
    Colonna& colonna(int c);
    void applicaColonna(int c);
    void ricostruisci();

    Griglia* griglia_;
    QStringList campi_;
    QList<QVariantList> righe_;
    QList<Colonna> colonne_;
    bool inCarica_ = false;
};

} // namespace brelta
