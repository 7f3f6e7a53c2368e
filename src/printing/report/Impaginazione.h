#pragma once
// The layout step: a template and its rows become pages of positioned items, a plain
// model that the renderers paint and that tests read. Everything is in millimetres from
// the page's top left corner.
#include "printing/report/Dati.h"
#include "printing/report/Modello.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

namespace brelta::report {

struct Voce {
    TipoElemento tipo = TipoElemento::Testo;  // a field becomes a text
    QRectF area;
    QString testo;      // the text shown; the full path of a picture
    int stile = 0;      // position in DocumentoImpaginato::stili
    double spessore = 0.2;
};

struct PaginaImpaginata {
    QList<Voce> voci;
};

struct DocumentoImpaginato {
    QString titolo;
    QSizeF pagina{210, 297};
    QList<Stile> stili;
    QList<PaginaImpaginata> pagine;
    // Not empty: the document was refused (a limit of the template or its pictures) and
    // must not be printed.
    QString errore;
    // Every text of the pages in reading order, one a line (tests, searches).
    QStringList testi() const;
};

// A value as a format shows it:
//   ""                as it is; a real number with the decimal comma
//   "data"            a day serial as dd/mm/yyyy
//   "0.00", "#0.0"    a number with that many decimals and the decimal comma
//   "0000"            a whole number with at least that many digits
// A text that is no number prints as it is, whatever the format.
QString FormattaValore(const QVariant& valore, const QString& formato);

// Lays the rows out; pictures are looked for in the images folder. A picture that is no
// regular file or exceeds MassimaDimensioneImmagine, or more than MassimoVociDocumento
// items, refuse the document (errore).
DocumentoImpaginato Impagina(const ModelloReport& m, const DatiReport& dati, const QString& cartellaImmagini);

} // namespace brelta::report
