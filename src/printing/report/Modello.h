#pragma once
// The report template: an XML file that says what to print and where, with no scripting
// and no SQL in it. Read once into this plain model; the data step and the layout step
// work from it.
//
// <report titolo="..." pagina="A4" orientamento="verticale|orizzontale"
//         margini="sinistro,alto,destro,basso" carattere="DejaVu Sans" punti="9">
//   <dati tabella="zClassificaSpe" colonne="wCsPrg,wCsNominativo" ordine="wCsCategoria,wCsPrg"/>
//   <dati tabella="wGaraAttiva"/>                 (further data sets: their first row)
//   <intestazioneReport altezza="10"> ... </intestazioneReport>
//   <intestazionePagina altezza="12"> ... </intestazionePagina>
//   <intestazioneColonne altezza="6"> ... </intestazioneColonne>
//   <gruppo campo="wCsCategoria" saltoPagina="1">
//     <intestazione altezza="8"> ... </intestazione>  <piede altezza="4"> ... </piede>
//   </gruppo>
//   <dettaglio altezza="5"> ... </dettaglio>
//   <piedePagina altezza="8"> ... </piedePagina>
//   <piedeReport altezza="8"> ... </piedeReport>
// </report>
//
// Inside a band, in millimetres from the band's top left corner:
//   <testo x y w h [carattere punti grassetto corsivo allinea colore se]>Pagina ${page} di ${pages}</testo>
//   <campo x y w h campo="wCsData" formato="data|0.00|0000|#" .../>
//     ("#": a whole number, nothing for zero)
//   <linea x1 y1 x2 y2 spessore/>   <riquadro x y w h spessore/>   <immagine x y w h file="logo.png"/>
//   <ripeti da="1" a="9" passo="15"> items whose "#" becomes 1..9, each shifted right by passo </ripeti>
// Placeholders: ${tabella.campo} or ${campo} (the first data set), optionally ${...:formato};
// ${page} and ${pages}. An item with se="${...}" is printed only when that text is not blank.
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace brelta::report {

enum class Allineamento { Sinistra, Centro, Destra };

struct Stile {
    QString carattere;
    double punti = 9;
    bool grassetto = false;
    bool corsivo = false;
    Allineamento allinea = Allineamento::Sinistra;
    QColor colore = Qt::black;

    bool operator==(const Stile&) const = default;
};

enum class TipoElemento { Testo, Campo, Linea, Riquadro, Immagine };

struct Elemento {
    TipoElemento tipo = TipoElemento::Testo;
    QRectF area;          // mm in the band; a line runs from topLeft to bottomRight
    QString testo;        // text with placeholders; the file of a picture
    QString campo;        // the field of a field item: "tabella.campo" or "campo"
    QString formato;
    QString se;           // printed only when this text, filled in, is not blank
    Stile stile;
    double spessore = 0.2; // mm, lines and boxes
};

struct Banda {
    double altezza = 0;   // mm
    QList<Elemento> elementi;
    bool presente() const { return altezza > 0 || !elementi.isEmpty(); }
};

struct Gruppo {
    QString campo;
    bool saltoPagina = false;
    Banda intestazione;
    Banda piede;
};

struct Dataset {
    QString tabella;
    QStringList colonne;  // empty: every column of the table
    QStringList ordine;   // ORDER BY columns, each optionally followed by " DESC"
};

struct ModelloReport {
    QString titolo;
    QSizeF pagina{210, 297};       // mm, as printed (already turned for landscape)
    QMarginsF margini{10, 10, 10, 10};
    Stile stileBase;
    QList<Dataset> dati;           // the first is the one the detail band runs over
    Banda intestazioneReport, intestazionePagina, intestazioneColonne, dettaglio, piedePagina, piedeReport;
    QList<Gruppo> gruppi;          // outermost first
};

struct LetturaModello {
    std::optional<ModelloReport> modello;
    QString errore;                // why the file was refused
};

// The limits of a template, a file a user can swap: each refusal names its limit.
inline constexpr qint64 MassimaDimensioneModello = 1024 * 1024;    // bytes of the file
inline constexpr int LimiteIndiceRipetizione = 1000000;            // |da|, |a| and |passo| of a repetition
inline constexpr int MassimoVociRipetizione = 100;                 // times one repetition runs
inline constexpr int MassimoAnnidamentoRipetizioni = 3;            // repetitions one inside another
inline constexpr qint64 MassimoProdottoRipetizioni = 1000;         // times the innermost item is repeated
inline constexpr int MassimoElementiBanda = 5000;                  // items of one band, repetitions expanded
inline constexpr int MassimoCaratteriTesto = 4000;                 // characters of one text item
inline constexpr double MassimiPuntiCarattere = 400;               // font size in points
inline constexpr qint64 MassimoVociDocumento = 1000000;            // items one document draws
inline constexpr qint64 MassimaDimensioneImmagine = 16 * 1024 * 1024; // bytes of a picture file

// Reads the template file: only a regular file within MassimaDimensioneModello.
LetturaModello LeggiModello(const QString& percorso);

// Whether the path names a regular file of at most massimo bytes; motivo says why not.
bool FileRegolareEntro(const QString& percorso, qint64 massimo, QString* motivo = nullptr);

// A text cut into its literal parts and its placeholders.
struct Pezzo {
    enum class Tipo { Letterale, Campo, Pagina, Pagine };
    Tipo tipo = Tipo::Letterale;
    QString testo;    // the literal text
    QString tabella;  // a field's table; "" for the first data set
    QString campo;
    QString formato;
};
QList<Pezzo> ScomponiTesto(const QString& testo);

// Every field the template reads (groups, field items, placeholders), as (table, field);
// the table is "" for the first data set.
QList<QPair<QString, QString>> CampiUsati(const ModelloReport& m);
LetturaModello LeggiModelloDaTesto(const QByteArray& xml);

} // namespace brelta::report
