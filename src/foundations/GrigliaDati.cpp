/*
 * Keeps a query result (field names and rows of values) and mirrors it into a Griglia whose row 0
 * is the caption row, so data row i is grid row i + 1 throughout. Column settings live in
 * colonne_, which grows on demand and is kept when new data is bound. applicaColonna pushes one
 * column's caption, width and alignment to the grid, and ricostruisci redraws everything from
 * campi_, righe_ and colonne_. While rows are being filled, inCarica_ is set so the grid's
 * RowColChange is not passed on.
 */
#include "foundations/GrigliaDati.h"

#include <algorithm>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

namespace brelta {

QString TestoValoreGriglia(const QVariant& valore)
{
    if (!valore.isValid() || valore.isNull())
        return {};
    switch (valore.typeId()) {
    case QMetaType::Bool:
        return valore.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return valore.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valore.toDouble();
        // Whole doubles below 1e15 in size print without decimals, so 3.0 gives "3"; any other
        // value uses the shortest C-locale form with the point turned into a comma, so 2.5 gives
        // "2,5".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QLocale::c().toString(d, 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QDate:
        return valore.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime t = valore.toDateTime();
        // A date-time at exactly midnight is shown as a bare date, so it reads the same as a
        // QDate.
        if (t.time() == QTime(0, 0))
            return t.date().toString(QStringLiteral("dd/MM/yyyy"));
        return t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return valore.toString();
    }
}

GrigliaDati::GrigliaDati(QWidget* parent)
    : QWidget(parent)
    , griglia_(new Griglia(this))
{
    griglia_->setObjectName(QStringLiteral("griglia"));
    // One fixed row holds the captions; setRows(1) leaves the grid with only that row until data
    // is bound.
    griglia_->consentiSoloFisse(true);
    griglia_->setFixedCols(0);
    griglia_->setFixedRows(1);
    griglia_->setRows(1);
    griglia_->setCols(1);
    griglia_->setRow(0);
    griglia_->setSelectionMode(Griglia::ModoSelezione::PerRiga);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(griglia_);
    setFocusProxy(griglia_);

    connect(griglia_, &Griglia::MouseDown, this, &GrigliaDati::MouseDown);
    connect(griglia_, &Griglia::MouseUp, this, &GrigliaDati::MouseUp);
    connect(griglia_, &Griglia::MouseMove, this, &GrigliaDati::MouseMove);
    connect(griglia_, &Griglia::Click, this, &GrigliaDati::Click);
    connect(griglia_, &Griglia::DblClick, this, &GrigliaDati::DblClick);
    connect(griglia_, &Griglia::KeyDown, this, &GrigliaDati::KeyDown);
    connect(griglia_, &Griglia::KeyPress, this, &GrigliaDati::KeyPress);
    connect(griglia_, &Griglia::GotFocus, this, &GrigliaDati::GotFocus);
    connect(griglia_, &Griglia::LostFocus, this, &GrigliaDati::LostFocus);
    // Passed on only outside ricostruisci and inserisciRighe, which set the current row themselves
    // while inCarica_ is true.
    connect(griglia_, &Griglia::RowColChange, this, [this] {
        if (!inCarica_)
            Q_EMIT RowColChange();
    });
}

void GrigliaDati::impostaDati(const QStringList& campi, const QList<QVariantList>& righe)
{
    campi_ = campi;
    righe_ = righe;
    ricostruisci();
}

void GrigliaDati::inserisciRighe(int riga, const QList<QVariantList>& righe)
{
    if (righe.isEmpty())
        return;
    // Out-of-range positions are clamped, so -5 inserts at the top and any value past the end
    // appends.
    riga = std::clamp(riga, 0, int(righe_.size()));
    inCarica_ = true;
    Griglia& g = *griglia_;
    g.setRedraw(false);
    const int n = g.Cols();
    for (int i = 0; i < righe.size(); ++i) {
        // Example: riga 2 with three rows puts them at data rows 2..4, grid rows 3..5; each
        // earlier insertion in this loop has already shifted the later positions.
        righe_.insert(riga + i, righe[i]);
        g.AddItem(QString(), riga + i + 1);
        for (int c = 0; c < n; ++c) {
            // Only g.Cols() columns are filled; a row with fewer values gets the empty text for
            // the rest, since a missing value is an invalid QVariant.
            const QVariant v = righe[i].value(c);
            // An empty Formato, or a column with no settings, falls back to TestoValoreGriglia.
            const Formato& f = c < colonne_.size() ? colonne_[c].formato : Formato{};
            g.setTextMatrix(riga + i + 1, c, f ? f(v) : TestoValoreGriglia(v));
        }
    }
    g.setRow(riga + 1);
    g.rendiVisibile(riga + 1, -1);
    g.setRedraw(true);
    inCarica_ = false;
}

int GrigliaDati::IndiceCampo(const QString& nome) const
{
    // When names repeat, the first field matching regardless of case wins.
    for (int i = 0; i < campi_.size(); ++i)
        if (campi_[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant GrigliaDati::Valore(int riga, int campo) const
{
    if (riga < 0 || riga >= righe_.size())
        return {};
    // A field index out of range, including -1 from IndiceCampo, gives an invalid QVariant.
    return righe_[riga].value(campo);
}

QVariant GrigliaDati::Valore(int riga, const QString& campo) const
{
    return Valore(riga, IndiceCampo(campo));
}

QString GrigliaDati::Testo(int riga, int colonna) const
{
    return griglia_->TextMatrix(riga + 1, colonna);
}

GrigliaDati::Colonna& GrigliaDati::colonna(int c)
{
    // Pads with default columns so a setting can be given before its column has data; the public
    // callers reject a negative c before calling.
    while (colonne_.size() <= c)
        colonne_.append(Colonna{});
    return colonne_[c];
}

QString GrigliaDati::Caption(int c) const
{
    if (c < 0)
        return {};
    // A caption once set wins even when empty; otherwise the field name, or the empty text past
    // the last field.
    if (c < colonne_.size() && colonne_[c].captionImpostata)
        return colonne_[c].caption;
    return campi_.value(c);
}

void GrigliaDati::setCaption(int c, const QString& testo)
{
    if (c < 0)
        return;
    colonna(c).caption = testo;
    colonna(c).captionImpostata = true;
    applicaColonna(c);
}

int GrigliaDati::ColWidth(int c) const
{
    return c >= 0 && c < colonne_.size() ? colonne_[c].larghezza : Colonna{}.larghezza;
}

void GrigliaDati::setColWidth(int c, int twips)
{
    if (c < 0)
        return;
    // Negative widths become 0, the same width applicaColonna gives a hidden column.
    colonna(c).larghezza = std::max(0, twips);
    applicaColonna(c);
}

bool GrigliaDati::ColVisible(int c) const
{
    return c >= 0 && c < colonne_.size() ? colonne_[c].visibile : true;
}

void GrigliaDati::setColVisible(int c, bool si)
{
    if (c < 0)
        return;
    colonna(c).visibile = si;
    applicaColonna(c);
}

Allineamento GrigliaDati::ColAlignment(int c) const
{
    return c >= 0 && c < colonne_.size() ? colonne_[c].allineamento : Allineamento::Generale;
}

void GrigliaDati::setColAlignment(int c, Allineamento a)
{
    if (c < 0)
        return;
    colonna(c).allineamento = a;
    applicaColonna(c);
}

void GrigliaDati::setFormatoColonna(int c, Formato f)
{
    if (c < 0)
        return;
    colonna(c).formato = std::move(f);
    // A column past the fields is only stored for a later bind; a field's column is redrawn at
    // once.
    if (c < campi_.size())
        ricostruisci();
}

int GrigliaDati::ColLeft(int c) const
{
    return griglia_->ColPos(c);
}

int GrigliaDati::RowHeight() const
{
    return griglia_->altezzaRigaPredefinita();
}

void GrigliaDati::setRowHeight(int twips)
{
    // The header height is read before and put back after, so changing the data rows' default
    // leaves the caption row as it was.
    const int intestazione = griglia_->RowHeight(0);
    griglia_->setAltezzaRigaPredefinita(twips);
    griglia_->setRowHeight(0, intestazione);
}

int GrigliaDati::HeaderHeight() const
{
    return griglia_->RowHeight(0);
}

void GrigliaDati::setHeaderHeight(int twips)
{
    griglia_->setRowHeight(0, twips);
}

void GrigliaDati::applicaColonna(int c)
{
    // Settings for a column the grid does not have yet stay in colonne_ and are applied by
    // ricostruisci.
    if (c < 0 || c >= griglia_->Cols())
        return;
    const Colonna& col = colonna(c);
    griglia_->setTextMatrix(0, c, Caption(c));
    griglia_->setColWidth(c, col.visibile ? col.larghezza : 0);
    griglia_->setColAlignment(c, col.allineamento);
}

void GrigliaDati::ricostruisci()
{
    inCarica_ = true;
    Griglia& g = *griglia_;
    g.setRedraw(false);
    // With no fields bound, the columns already configured set the count, and the grid always
    // keeps at least one column.
    const int n = std::max<int>(1, campi_.isEmpty() ? colonne_.size() : campi_.size());
    g.setCols(n);
    g.setRows(1 + int(righe_.size()));
    for (int c = 0; c < n; ++c)
        applicaColonna(c);
    for (int r = 0; r < righe_.size(); ++r) {
        const QVariantList& valori = righe_[r];
        for (int c = 0; c < n; ++c) {
            const QVariant v = valori.value(c);
            const Formato& f = c < colonne_.size() ? colonne_[c].formato : Formato{};
            g.setTextMatrix(r + 1, c, f ? f(v) : TestoValoreGriglia(v));
        }
    }
    // Without data the current row is the caption row 0, which Row() reports as -1.
    g.setRow(righe_.isEmpty() ? 0 : 1);
    g.setTopRow(1);
    g.setRedraw(true);
    inCarica_ = false;
}

int GrigliaDati::Row() const
{
    const int r = griglia_->Row();
    // Grid row 0 (the caption) and anything past the data map to -1; grid row 3 is data row 2.
    return r >= 1 && r - 1 < righe_.size() ? r - 1 : -1;
}

void GrigliaDati::setRow(int riga)
{
    if (riga < 0 || riga >= righe_.size())
        return;
    griglia_->setRow(riga + 1);
    griglia_->rendiVisibile(riga + 1, -1);
}

int GrigliaDati::RowContaining(double yTwips) const
{
    const int r = griglia_->RigaA(yTwips);
    return r >= 1 && r - 1 < righe_.size() ? r - 1 : -1;
}

int GrigliaDati::ColContaining(double xTwips) const
{
    return griglia_->ColonnaA(xTwips);
}

int GrigliaDati::RowTop(int riga) const
{
    return griglia_->RowPos(riga + 1);
}

int GrigliaDati::MouseRow() const
{
    const int r = griglia_->MouseRow();
    return r >= 1 && r - 1 < righe_.size() ? r - 1 : -1;
}

} // namespace brelta
