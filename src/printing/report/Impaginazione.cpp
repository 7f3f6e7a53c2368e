/*
 * Turns a template and its rows into pages of positioned items. Impaginatore first prepares every
 * band once: field names become table and column positions, styles become indices into a
 * deduplicated style list, and picture names become paths in the images folder. It then walks the
 * first data set's rows, placing group footers and headers on each change of a group column, then
 * the detail band, and page headers and footers as vertical space runs out. The page total is
 * unknown until the end, so ${pages} is written as a marker character and replaced after the last
 * page; a refusal recorded in errore empties the pages.
 */
#include "printing/report/Impaginazione.h"
#include "foundations/Valori.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace brelta::report {

// Only Testo items are collected; fields are already Testo after layout, so their values are
// included.
QStringList DocumentoImpaginato::testi() const
{
    QStringList t;
    for (const PaginaImpaginata& p : pagine)
        for (const Voce& v : p.voci)
            if (v.tipo == TipoElemento::Testo)
                t << v.testo;
    return t;
}

namespace {

std::optional<double> numeroDa(const QVariant& valore)
{
    switch (valore.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return valore.toDouble();
    default:
        break;
    }
    const QString t = valore.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto n = LeggiNumero(t))
        return n;
    bool ok = false;
    const double v = t.toDouble(&ok);  // a number stored as text with "."
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Marker written for ${pages} while the total is still unknown; esegui replaces it in every
// recorded item.
const QChar kSegnoPagine(0x1);

} // namespace

QString FormattaValore(const QVariant& valore, const QString& formato)
{
    // An invalid or null value, such as a NULL column, prints as nothing whatever the format.
    if (!valore.isValid() || valore.isNull())
        return {};
    if (formato.isEmpty()) {
        // Without a format only floating values go through TestoNumero; integers and text print
        // with toString.
        if (valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float)
            return TestoNumero(valore.toDouble());
        return valore.toString();
    }
    if (formato.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0
        || formato.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0) {
        // A value that already contains a slash is taken as a written date and kept trimmed;
        // otherwise it is read as a day serial, and a non-number prints unchanged.
        const QString testo = valore.toString();
        if (testo.contains(QLatin1Char('/')))
            return testo.trimmed();
        const auto n = numeroDa(valore);
        return n ? TestoData(*n) : testo;
    }
    // A whole part of # and 0, then an optional dot or comma with a decimal part; e.g. "#0.00"
    // captures "#0" and "00". Any other format prints the value with toString.
    static const QRegularExpression schema(QStringLiteral("^([#0]*)(?:[.,]([#0]+))?$"));
    const auto m = schema.match(formato);
    if (!m.hasMatch())
        return valore.toString();
    const auto n = numeroDa(valore);
    if (!n)
        return valore.toString();
    // Zeros in the whole part set the minimum digit count, and every character after the separator
    // is a decimal; e.g. "0000" gives cifre 4 and decimali 0.
    const int cifre = int(m.captured(1).count(QLatin1Char('0')));
    const int decimali = int(m.captured(2).size());
    QString testo = TestoNumero(*n, decimali);
    // Only "#" for the whole part: a zero prints as nothing.
    if (cifre == 0 && decimali == 0 && !m.captured(1).isEmpty() && testo == QLatin1String("0"))
        return {};
    const bool negativo = testo.startsWith(QLatin1Char('-'));
    if (negativo)
        testo.remove(0, 1);
    // The whole part ends at the decimal comma, or covers the whole text. The sign was removed
    // first, so the padding goes after it; e.g. a text "-5" with format "000" becomes "-005".
    const int virgola = testo.indexOf(QLatin1Char(','));
    const int intere = virgola < 0 ? int(testo.size()) : virgola;
    if (intere < cifre)
        testo.prepend(QString(cifre - intere, QLatin1Char('0')));
    return negativo ? QLatin1Char('-') + testo : testo;
}

namespace {

// A Pezzo whose table and column names are resolved to positions in DatiReport; -1 when a name is
// not found, which later prints nothing.
struct PezzoPronto {
    Pezzo::Tipo tipo;
    QString testo;
    int tabella = -1;
    int colonna = -1;
    QString formato;
};

// A template element ready to place: a field has become Testo, stile indexes doc_.stili, conSe
// marks a non-blank condition, and conPagine marks a ${pages} in the text.
struct ElementoPronto {
    TipoElemento tipo;
    QRectF area;
    QList<PezzoPronto> testo;
    QList<PezzoPronto> se;
    bool conSe = false;
    bool conPagine = false;
    int stile = 0;
    double spessore = 0.2;
    QString immagine;
};

struct BandaPronta {
    double altezza = 0;
    bool presente = false;
    QList<ElementoPronto> elementi;
};

// colonna is -1 when the group's field is not in the first data set; such a group changes only on
// the first row.
struct GruppoPronto {
    int colonna = -1;
    bool saltoPagina = false;
    BandaPronta intestazione, piede;
};

class Impaginatore {
public:
    // All preparation happens here, before esegui, so styles are registered and picture files
    // checked once per element rather than once per row.
    Impaginatore(const ModelloReport& m, const DatiReport& dati, const QString& cartellaImmagini)
        : m_(m), dati_(dati), cartellaImmagini_(cartellaImmagini)
    {
        doc_.titolo = m.titolo;
        doc_.pagina = m.pagina;
        intestazioneReport_ = prepara(m.intestazioneReport);
        intestazionePagina_ = prepara(m.intestazionePagina);
        intestazioneColonne_ = prepara(m.intestazioneColonne);
        dettaglio_ = prepara(m.dettaglio);
        piedePagina_ = prepara(m.piedePagina);
        piedeReport_ = prepara(m.piedeReport);
        for (const Gruppo& g : m.gruppi)
            gruppi_ << GruppoPronto{colonnaDi(QString(), g.campo), g.saltoPagina, prepara(g.intestazione), prepara(g.piede)};
        // The y where the page footer begins; body bands must end above it. E.g. A4 with a 10 mm
        // bottom margin and a 15 mm footer gives 297 - 10 - 15 = 272.
        fondo_ = m.pagina.height() - m.margini.bottom() - piedePagina_.altezza;
    }

    DocumentoImpaginato esegui()
    {
        // Only the first data set drives the rows; other data sets feed fields from their first
        // row. With no data set, vuote_ is empty, and one page with headers and footers still
        // comes out.
        const QList<QVariantList>& righe = dati_.tabelle.isEmpty() ? vuote_ : dati_.tabelle[0].righe;
        // The first page's headers read its first row, as every later page's headers read theirs.
        nuovaPagina(righe.isEmpty() ? nullptr : &righe.first());
        const QVariantList* precedente = nullptr;
        for (const QVariantList& riga : righe) {
            if (!doc_.errore.isEmpty())
                break;
            // cambio is the outermost group whose value changed, or gruppi_.size() when none did;
            // the first row changes every group (cambio 0).
            int cambio = int(gruppi_.size());
            for (int g = 0; g < gruppi_.size(); ++g)
                if (!precedente
                    || (gruppi_[g].colonna >= 0 && (*precedente)[gruppi_[g].colonna] != riga[gruppi_[g].colonna])) {
                    cambio = g;
                    break;
                }
            // Footers close from the innermost group out to the changed one, reading the previous
            // row's values; headers then open from the changed group inward.
            if (precedente)
                for (int g = int(gruppi_.size()) - 1; g >= cambio; --g)
                    metti(gruppi_[g].piede, precedente);
            for (int g = cambio; g < gruppi_.size(); ++g) {
                // No break while the body is still empty, so a group that starts a page never
                // leaves a blank one.
                if (gruppi_[g].saltoPagina && !corpoVuoto_)
                    nuovaPagina(&riga);
                // A group header never stays alone at the foot of a page.
                if (gruppi_[g].intestazione.presente && !corpoVuoto_
                    && y_ + gruppi_[g].intestazione.altezza + dettaglio_.altezza > fondo_ + 1e-6)
                    nuovaPagina(&riga);
                metti(gruppi_[g].intestazione, &riga);
            }
            metti(dettaglio_, &riga);
            precedente = &riga;
        }
        // After the last row every group footer closes, innermost first; with no rows none do, and
        // the report footer is placed with a null row.
        if (precedente)
            for (int g = int(gruppi_.size()) - 1; g >= 0; --g)
                metti(gruppi_[g].piede, precedente);
        metti(piedeReport_, precedente);
        // The last page gets its footer here; earlier pages get theirs when nuovaPagina opens the
        // next one.
        chiudiPagina(precedente);
        // A refused document keeps only its error, with no pages.
        if (!doc_.errore.isEmpty()) {
            doc_.pagine.clear();
            return std::move(doc_);
        }
        const QString totale = QString::number(doc_.pagine.size());
        // Each recorded (page, item) gets the final count; e.g. on a 3-page document "${page} di
        // ${pages}" on page 2 reads "2 di 3".
        for (const auto& [pagina, voce] : std::as_const(conPagine_))
            doc_.pagine[pagina].voci[voce].testo.replace(kSegnoPagine, totale);
        return std::move(doc_);
    }

private:
    // The table index is also returned through indiceTabella, so valuta can tell the first data
    // set (read from the current row) from the others.
    int colonnaDi(const QString& tabella, const QString& campo, int* indiceTabella = nullptr) const
    {
        const int t = dati_.tabellaDi(tabella);
        if (indiceTabella)
            *indiceTabella = t;
        return t < 0 ? -1 : dati_.tabelle[t].indice(campo);
    }

    QList<PezzoPronto> preparaTesto(const QList<Pezzo>& pezzi, bool* conPagine)
    {
        QList<PezzoPronto> pronti;
        for (const Pezzo& p : pezzi) {
            PezzoPronto pp{p.tipo, p.testo, -1, -1, p.formato};
            if (p.tipo == Pezzo::Tipo::Campo)
                pp.colonna = colonnaDi(p.tabella, p.campo, &pp.tabella);
            if (p.tipo == Pezzo::Tipo::Pagine && conPagine)
                *conPagine = true;
            pronti << pp;
        }
        return pronti;
    }

    // Styles are deduplicated by equality, so identical styles share one index and one font in
    // DisegnaPagina.
    int stile(const Stile& s)
    {
        const int i = int(doc_.stili.indexOf(s));
        if (i >= 0)
            return i;
        doc_.stili << s;
        return int(doc_.stili.size()) - 1;
    }

    BandaPronta prepara(const Banda& b)
    {
        BandaPronta p;
        p.altezza = b.altezza;
        p.presente = b.presente();
        for (const Elemento& e : b.elementi) {
            ElementoPronto ep;
            ep.tipo = e.tipo;
            ep.area = e.area;
            ep.stile = stile(e.stile);
            ep.spessore = e.spessore;
            if (e.tipo == TipoElemento::Testo) {
                ep.testo = preparaTesto(ScomponiTesto(e.testo), &ep.conPagine);
            } else if (e.tipo == TipoElemento::Campo) {
                // "t.c" splits at the first dot into table and column; without a dot the table is
                // empty, meaning the first data set. The field is then handled as a one-piece
                // text.
                const int punto = e.campo.indexOf(QLatin1Char('.'));
                Pezzo pz{Pezzo::Tipo::Campo, {}, punto < 0 ? QString() : e.campo.left(punto),
                         punto < 0 ? e.campo : e.campo.mid(punto + 1), e.formato};
                ep.testo = preparaTesto({pz}, nullptr);
                ep.tipo = TipoElemento::Testo;
            } else if (e.tipo == TipoElemento::Immagine) {
                // Only a file of the images folder: a name never leads elsewhere.
                const QString file = QFileInfo(e.testo).fileName();
                // An empty name gives no path, so the item draws nothing.
                ep.immagine = file.isEmpty() ? QString() : cartellaImmagini_ + QLatin1Char('/') + file;
                QString motivo;
                // Only an existing file that fails the regular-file or size check refuses the
                // document; a missing file does not, and only the first reason is kept.
                if (!ep.immagine.isEmpty() && QFileInfo::exists(ep.immagine)
                    && !FileRegolareEntro(ep.immagine, MassimaDimensioneImmagine, &motivo) && doc_.errore.isEmpty())
                    doc_.errore = QStringLiteral("immagine non ammessa: ") + motivo;
            }
            // A blank condition means the element always shows; otherwise it shows only when the
            // condition evaluates to non-blank text for the row.
            if (!e.se.trimmed().isEmpty()) {
                ep.conSe = true;
                ep.se = preparaTesto(ScomponiTesto(e.se), nullptr);
            }
            p.elementi << ep;
        }
        return p;
    }

    QString valuta(const QList<PezzoPronto>& pezzi, const QVariantList* riga) const
    {
        // A single literal is returned as it is, without building a new string.
        if (pezzi.size() == 1 && pezzi[0].tipo == Pezzo::Tipo::Letterale)
            return pezzi[0].testo;
        QString t;
        for (const PezzoPronto& p : pezzi) {
            switch (p.tipo) {
            case Pezzo::Tipo::Letterale:
                t += p.testo;
                break;
            case Pezzo::Tipo::Pagina:
                // Pages placed so far, which is the current page's 1-based number, because disponi
                // always adds to the last page.
                t += QString::number(doc_.pagine.size());
                break;
            case Pezzo::Tipo::Pagine:
                t += kSegnoPagine;
                break;
            case Pezzo::Tipo::Campo: {
                const QVariantList* r = nullptr;
                // Table 0 reads the current row, and any later data set its first row. An unknown
                // table or column (-1), or a null row such as the report footer's with no data,
                // adds nothing.
                if (p.tabella == 0)
                    r = riga;
                else if (p.tabella > 0 && !dati_.tabelle[p.tabella].righe.isEmpty())
                    r = &dati_.tabelle[p.tabella].righe.first();
                if (r && p.colonna >= 0)
                    t += FormattaValore(r->at(p.colonna), p.formato);
                break;
            }
            }
        }
        return t;
    }

    void disponi(const BandaPronta& b, const QVariantList* riga, double y)
    {
        PaginaImpaginata& pagina = doc_.pagine.last();
        // Grows by every element of the band, including those whose condition later skips them.
        voci_ += b.elementi.size();
        // Past the limit nothing more is placed; esegui stops at the next row and discards the
        // pages.
        if (voci_ > MassimoVociDocumento) {
            if (doc_.errore.isEmpty())
                doc_.errore = QStringLiteral("limite superato: il documento disegna oltre %1 voci")
                                  .arg(QLocale(QLocale::Italian).toString(MassimoVociDocumento));
            return;
        }
        // Element areas are relative to the band: x moves by the left margin, y by the band's
        // position.
        const QPointF origine(m_.margini.left(), y);
        for (const ElementoPronto& e : b.elementi) {
            if (e.conSe && valuta(e.se, riga).trimmed().isEmpty())
                continue;
            Voce v;
            v.tipo = e.tipo;
            v.area = e.area.translated(origine);
            v.stile = e.stile;
            v.spessore = e.spessore;
            if (e.tipo == TipoElemento::Testo)
                v.testo = valuta(e.testo, riga);
            else if (e.tipo == TipoElemento::Immagine)
                v.testo = e.immagine;
            if (e.conPagine)
                conPagine_ << qMakePair(int(doc_.pagine.size()) - 1, int(pagina.voci.size()));
            pagina.voci << std::move(v);
        }
    }

    void metti(const BandaPronta& b, const QVariantList* riga)
    {
        if (!b.presente)
            return;
        // A band taller than a whole page body still goes on its own page, over the foot.
        if (y_ + b.altezza > fondo_ + 1e-6 && !corpoVuoto_)
            nuovaPagina(riga);
        disponi(b, riga, y_);
        // From here on the page has body content, so the next band that does not fit breaks the
        // page.
        y_ += b.altezza;
        corpoVuoto_ = false;
    }

    // Header bands at the top of a page are placed without the overflow check and leave the body
    // marked empty.
    void testata(const BandaPronta& b, const QVariantList* riga)
    {
        if (!b.presente)
            return;
        disponi(b, riga, y_);
        y_ += b.altezza;
    }

    // The closing page's footer is evaluated with the row passed in. The new page starts at the
    // top margin, and the report header goes on page 1 only.
    void nuovaPagina(const QVariantList* riga = nullptr)
    {
        if (!doc_.pagine.isEmpty())
            chiudiPagina(riga);
        doc_.pagine.append(PaginaImpaginata{});
        y_ = m_.margini.top();
        if (doc_.pagine.size() == 1)
            testata(intestazioneReport_, riga);
        testata(intestazionePagina_, riga);
        testata(intestazioneColonne_, riga);
        corpoVuoto_ = true;
    }

    void chiudiPagina(const QVariantList* riga)
    {
        if (piedePagina_.presente)
            disponi(piedePagina_, riga, m_.pagina.height() - m_.margini.bottom() - piedePagina_.altezza);
    }

    const ModelloReport& m_;
    const DatiReport& dati_;
    const QString cartellaImmagini_;
    const QList<QVariantList> vuote_;
    DocumentoImpaginato doc_;
    BandaPronta intestazioneReport_, intestazionePagina_, intestazioneColonne_, dettaglio_, piedePagina_, piedeReport_;
    QList<GruppoPronto> gruppi_;
    // (page, item) positions whose text holds the ${pages} marker.
    QList<QPair<int, int>> conPagine_;
    double y_ = 0;
    double fondo_ = 0;
    // Running total of band elements placed, checked against MassimoVociDocumento.
    qint64 voci_ = 0;
    // True while no body band has been placed since the page started.
    bool corpoVuoto_ = true;
};

} // namespace

// The Impaginatore keeps references to the template and the data, which outlive it within this
// call.
DocumentoImpaginato Impagina(const ModelloReport& m, const DatiReport& dati, const QString& cartellaImmagini)
{
    return Impaginatore(m, dati, cartellaImmagini).esegui();
}

} // namespace brelta::report
