/*
 * Reads a report template from XML into a ModelloReport with a streaming reader, refusing any
 * element it does not know and any value past a limit. Lettore walks the document from the top:
 * the report element gives the title, base style and page, then each child is a data set, a group
 * or one of six named bands. Each band's elements start from the base style and apply their own
 * attributes over it. Every refusal is thrown as ErroreModello and caught in LeggiModelloDaTesto,
 * which turns it into the error of a LetturaModello. The file also holds the regular-file check,
 * the splitting of ${...} placeholders and the list of fields a template names.
 */
#include "printing/report/Modello.h"

#include <QFile>
#include <QLocale>
#include <QPageSize>
#include <QXmlStreamReader>

#include <cmath>
#include <sys/stat.h>

namespace brelta::report {

namespace {

// Thrown anywhere while reading; carries the message that ends up in LetturaModello::errore.
struct ErroreModello {
    QString testo;
};

// Accepts a comma as the decimal separator, and a missing or blank attribute gives the default;
// e.g. "12,5" reads as 12.5. Non-numeric or non-finite text refuses, as does a magnitude beyond
// LimiteIndiceRipetizione.
double numero(const QXmlStreamAttributes& a, const char* nome, double predefinito = 0)
{
    const QString t = a.value(QLatin1String(nome)).toString().trimmed();
    if (t.isEmpty())
        return predefinito;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ErroreModello{QStringLiteral("valore non numerico per '%1': %2").arg(QLatin1String(nome), t)};
    if (std::fabs(v) > LimiteIndiceRipetizione)
        throw ErroreModello{QStringLiteral("limite superato: '%1' vale %2, oltre %3")
                                .arg(QLatin1String(nome), t)
                                .arg(LimiteIndiceRipetizione)};
    return v;
}

// Case-insensitive: true only for "1", "si" or "true"; anything else, including absence, is false.
bool vero(const QXmlStreamAttributes& a, const char* nome)
{
    const QString t = a.value(QLatin1String(nome)).toString().trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("si") || t == QLatin1String("true");
}

// Splits on commas, trimming items and dropping empty ones; e.g. " a, ,b " gives "a" and "b".
QStringList elenco(const QXmlStreamAttributes& a, const char* nome)
{
    QStringList voci;
    for (const QString& v : a.value(QLatin1String(nome)).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!v.trimmed().isEmpty())
            voci << v.trimmed();
    return voci;
}

// Starts from the inherited style and overrides only what is present; the size falls back to the
// base size through numero's default. An unknown alignment or colour refuses the template.
Stile stileDa(const QXmlStreamAttributes& a, const Stile& base)
{
    Stile s = base;
    if (a.hasAttribute(QLatin1String("carattere")))
        s.carattere = a.value(QLatin1String("carattere")).toString().trimmed();
    s.punti = numero(a, "punti", base.punti);
    if (s.punti > MassimiPuntiCarattere)
        throw ErroreModello{QStringLiteral("limite superato: carattere di %1 punti, oltre %2")
                                .arg(s.punti)
                                .arg(MassimiPuntiCarattere)};
    if (a.hasAttribute(QLatin1String("grassetto")))
        s.grassetto = vero(a, "grassetto");
    if (a.hasAttribute(QLatin1String("corsivo")))
        s.corsivo = vero(a, "corsivo");
    const QString allinea = a.value(QLatin1String("allinea")).toString().trimmed().toLower();
    if (allinea == QLatin1String("destra"))
        s.allinea = Allineamento::Destra;
    else if (allinea == QLatin1String("centro"))
        s.allinea = Allineamento::Centro;
    else if (allinea == QLatin1String("sinistra"))
        s.allinea = Allineamento::Sinistra;
    else if (!allinea.isEmpty())
        throw ErroreModello{QStringLiteral("allineamento sconosciuto: ") + allinea};
    if (a.hasAttribute(QLatin1String("colore"))) {
        const QColor c(a.value(QLatin1String("colore")).toString().trimmed());
        if (!c.isValid())
            throw ErroreModello{QStringLiteral("colore non valido: ") + a.value(QLatin1String("colore")).toString()};
        s.colore = c;
    }
    return s;
}

// The number of a repetition bound: a whole number within the limit, never a value whose
// conversion to int would overflow.
int intero(const QXmlStreamAttributes& a, const char* nome, int predefinito)
{
    // E.g. "2.5" refuses while "3" gives 3; an absent attribute takes the default.
    const double v = numero(a, nome, predefinito);
    if (!std::isfinite(v) || std::fabs(v) > LimiteIndiceRipetizione || v != std::floor(v))
        throw ErroreModello{QStringLiteral("limite superato: '%1' di una ripetizione deve essere un numero intero"
                                           " fra -%2 e %2")
                                .arg(QLatin1String(nome))
                                .arg(LimiteIndiceRipetizione)};
    return int(v);
}

// Formats a count with Italian digit grouping for messages, e.g. 10000 as "10.000".
QString cifre(qint64 n) { return QLocale(QLocale::Italian).toString(n); }

class Lettore {
public:
    explicit Lettore(const QByteArray& xml) : xml_(xml) {}

    // The root must be <report>; the base size is 9 points when not given. Each child is
    // dispatched by name, and an unknown name refuses.
    ModelloReport leggi()
    {
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("report"))
            throw ErroreModello{QStringLiteral("il file non e' un modello di stampa")};
        ModelloReport m;
        const auto a = xml_.attributes();
        m.titolo = a.value(QLatin1String("titolo")).toString();
        m.stileBase.carattere = a.value(QLatin1String("carattere")).toString().trimmed();
        m.stileBase.punti = numero(a, "punti", 9);
        if (m.stileBase.punti > MassimiPuntiCarattere)
            throw ErroreModello{QStringLiteral("limite superato: carattere di %1 punti, oltre %2")
                                    .arg(m.stileBase.punti)
                                    .arg(MassimiPuntiCarattere)};
        pagina(m, a);
        // Returns false at the parent's end tag or on an XML error, which controlla reports after
        // the loop.
        while (xml_.readNextStartElement()) {
            const auto nome = xml_.name();
            if (nome == QLatin1String("dati")) {
                const auto d = xml_.attributes();
                // Table, columns and order of one data set; the order of the <dati> elements is
                // the data sets' order.
                Dataset ds{d.value(QLatin1String("tabella")).toString().trimmed(), elenco(d, "colonne"),
                           elenco(d, "ordine")};
                if (ds.tabella.isEmpty())
                    throw ErroreModello{QStringLiteral("un insieme di dati non nomina la tabella")};
                m.dati << ds;
                xml_.skipCurrentElement();
            } else if (nome == QLatin1String("gruppo")) {
                m.gruppi << gruppo(m.stileBase);
            } else if (Banda* b = banda(m, nome)) {
                *b = leggiBanda(m.stileBase);
            } else {
                throw ErroreModello{QStringLiteral("elemento sconosciuto: ") + nome.toString()};
            }
        }
        // Checked after the loop because a malformed document only ends the loop early.
        controlla();
        // A template without a data set has nothing to read rows from.
        if (m.dati.isEmpty())
            throw ErroreModello{QStringLiteral("il modello non nomina alcuna tabella")};
        return m;
    }

private:
    void controlla()
    {
        if (xml_.hasError())
            throw ErroreModello{QStringLiteral("XML non valido alla riga %1: %2")
                                    .arg(xml_.lineNumber())
                                    .arg(xml_.errorString())};
    }

    // A4 when absent, otherwise A3, A5 or Letter by name, case-insensitive; landscape swaps the
    // sides, e.g. A4 becomes 297 × 210 mm.
    void pagina(ModelloReport& m, const QXmlStreamAttributes& a)
    {
        const QString formato = a.value(QLatin1String("pagina")).toString().trimmed();
        QSizeF mm(210, 297);
        if (formato.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0)
            mm = QPageSize::size(QPageSize::A3, QPageSize::Millimeter);
        else if (formato.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0)
            mm = QPageSize::size(QPageSize::A5, QPageSize::Millimeter);
        else if (formato.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
            mm = QPageSize::size(QPageSize::Letter, QPageSize::Millimeter);
        else if (!formato.isEmpty() && formato.compare(QLatin1String("A4"), Qt::CaseInsensitive) != 0)
            throw ErroreModello{QStringLiteral("formato di pagina sconosciuto: ") + formato};
        if (a.value(QLatin1String("orientamento")).toString().trimmed().toLower() == QLatin1String("orizzontale"))
            mm.transpose();
        m.pagina = mm;
        // Optional; when given, exactly four non-negative numbers: left, top, right, bottom. The
        // list is split on commas, so each value takes a dot decimal.
        const QStringList margini = elenco(a, "margini");
        if (!margini.isEmpty()) {
            if (margini.size() != 4)
                throw ErroreModello{QStringLiteral("i margini sono quattro: sinistro, alto, destro, basso")};
            double v[4];
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                v[i] = margini[i].toDouble(&ok);
                if (!ok || v[i] < 0)
                    throw ErroreModello{QStringLiteral("margine non valido: ") + margini[i]};
            }
            m.margini = QMarginsF(v[0], v[1], v[2], v[3]);
        }
        // Refuses margins that leave no width or height, e.g. 110 + 100 on a 210 mm page.
        if (m.margini.left() + m.margini.right() >= m.pagina.width()
            || m.margini.top() + m.margini.bottom() >= m.pagina.height())
            throw ErroreModello{QStringLiteral("i margini non lasciano spazio sulla pagina")};
    }

    // Maps a child's name to the band it fills, or nullptr; a band named twice keeps the later
    // one.
    static Banda* banda(ModelloReport& m, QStringView nome)
    {
        if (nome == QLatin1String("intestazioneReport"))
            return &m.intestazioneReport;
        if (nome == QLatin1String("intestazionePagina"))
            return &m.intestazionePagina;
        if (nome == QLatin1String("intestazioneColonne"))
            return &m.intestazioneColonne;
        if (nome == QLatin1String("dettaglio"))
            return &m.dettaglio;
        if (nome == QLatin1String("piedePagina"))
            return &m.piedePagina;
        if (nome == QLatin1String("piedeReport"))
            return &m.piedeReport;
        return nullptr;
    }

    // The field must be named; the children may only be <intestazione> and <piede>, each read with
    // the base style.
    Gruppo gruppo(const Stile& base)
    {
        Gruppo g;
        g.campo = xml_.attributes().value(QLatin1String("campo")).toString().trimmed();
        g.saltoPagina = vero(xml_.attributes(), "saltoPagina");
        if (g.campo.isEmpty())
            throw ErroreModello{QStringLiteral("un gruppo non nomina il suo campo")};
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("intestazione"))
                g.intestazione = leggiBanda(base);
            else if (xml_.name() == QLatin1String("piede"))
                g.piede = leggiBanda(base);
            else
                throw ErroreModello{QStringLiteral("elemento sconosciuto nel gruppo: ") + xml_.name().toString()};
        }
        return g;
    }

    // Height defaults to 0; every element except lines must end within it, with 0.001 mm
    // tolerance. E.g. an element at y 4 with h 3 in a 6 mm band refuses.
    Banda leggiBanda(const Stile& base)
    {
        Banda b;
        b.altezza = numero(xml_.attributes(), "altezza");
        if (b.altezza < 0)
            throw ErroreModello{QStringLiteral("altezza negativa")};
        leggiElementi(b.elementi, base);
        for (const Elemento& e : std::as_const(b.elementi))
            if (e.tipo != TipoElemento::Linea && e.area.bottom() > b.altezza + 0.001)
                throw ErroreModello{QStringLiteral("un elemento esce dalla sua banda alta %1 mm").arg(b.altezza)};
        return b;
    }

    // livello: the repetitions this list lies in; prodotto: how many times it is repeated.
    void leggiElementi(QList<Elemento>& elementi, const Stile& base, int livello = 0, qint64 prodotto = 1)
    {
        // Reads until the enclosing end tag. A <ripeti> reads its children once as a model, then
        // copies them, so nested repetitions expand from the innermost outward.
        while (xml_.readNextStartElement()) {
            const auto nome = xml_.name();
            const auto a = xml_.attributes();
            if (nome == QLatin1String("ripeti")) {
                // With the defaults da 1 and a 0, a ripeti without its bounds fails the fino < da
                // check.
                const int da = intero(a, "da", 1);
                const int fino = intero(a, "a", 0);
                const double passo = numero(a, "passo");
                if (!std::isfinite(passo) || std::fabs(passo) > LimiteIndiceRipetizione)
                    throw ErroreModello{QStringLiteral("passo di ripetizione non valido")};
                // fino - da is one less than the copies; e.g. da 1, a 10 makes 10 copies with fino
                // - da = 9.
                if (fino < da || fino - da >= MassimoVociRipetizione)
                    throw ErroreModello{QStringLiteral("ripetizione non valida da %1 a %2 (al massimo %3 volte)")
                                            .arg(da)
                                            .arg(fino)
                                            .arg(MassimoVociRipetizione)};
                // Depth counts the enclosing repetitions and is checked before reading the
                // children, so the recursion stays bounded.
                if (livello >= MassimoAnnidamentoRipetizioni)
                    throw ErroreModello{QStringLiteral("limite superato: ripetizioni annidate oltre %1 livelli")
                                            .arg(MassimoAnnidamentoRipetizioni)};
                const qint64 volte = qint64(fino - da) + 1;
                // prodotto is the copies made by all enclosing repetitions, so the total is
                // checked before anything is built; e.g. 10 inside 20 gives 200.
                if (prodotto * volte > MassimoProdottoRipetizioni)
                    throw ErroreModello{QStringLiteral("limite superato: le ripetizioni annidate producono oltre %1 voci")
                                            .arg(cifre(MassimoProdottoRipetizioni))};
                QList<Elemento> modello;
                leggiElementi(modello, base, livello + 1, prodotto * volte);
                // Checked before copying, so an oversized expansion is refused without being
                // built.
                if (elementi.size() + modello.size() * volte > MassimoElementiBanda)
                    throw ErroreModello{QStringLiteral("limite superato: una banda ha oltre %1 elementi")
                                            .arg(cifre(MassimoElementiBanda))};
                // Each copy replaces every # in text, field and condition with the index and moves
                // right by passo per step; e.g. da 1, passo 5: copy 3 moves 10 mm and a field
                // "voce#" becomes "voce3".
                for (int i = da; i <= fino; ++i) {
                    const QString n = QString::number(i);
                    for (Elemento e : std::as_const(modello)) {
                        e.testo.replace(QLatin1Char('#'), n);
                        e.campo.replace(QLatin1Char('#'), n);
                        e.se.replace(QLatin1Char('#'), n);
                        e.area.translate(passo * (i - da), 0);
                        elementi << e;
                    }
                }
                continue;
            }
            Elemento e;
            // se, formato and spessore are read for every element kind.
            e.stile = stileDa(a, base);
            e.se = a.value(QLatin1String("se")).toString();
            e.formato = a.value(QLatin1String("formato")).toString().trimmed();
            e.spessore = numero(a, "spessore", 0.2);
            if (nome == QLatin1String("linea")) {
                e.tipo = TipoElemento::Linea;
                // The two endpoints become the rectangle's corners, so width or height may be
                // negative; the negative-size and band-height checks skip lines.
                e.area = QRectF(QPointF(numero(a, "x1"), numero(a, "y1")), QPointF(numero(a, "x2"), numero(a, "y2")));
                xml_.skipCurrentElement();
            } else {
                e.area = QRectF(numero(a, "x"), numero(a, "y"), numero(a, "w"), numero(a, "h"));
                if (e.area.width() < 0 || e.area.height() < 0)
                    throw ErroreModello{QStringLiteral("dimensioni negative in ") + nome.toString()};
                if (nome == QLatin1String("testo")) {
                    e.tipo = TipoElemento::Testo;
                    // The content up to the end tag is the text, which consumes the element.
                    e.testo = xml_.readElementText();
                    if (e.testo.size() > MassimoCaratteriTesto)
                        throw ErroreModello{QStringLiteral("limite superato: un testo ha oltre %1 caratteri")
                                                .arg(cifre(MassimoCaratteriTesto))};
                } else if (nome == QLatin1String("campo")) {
                    e.tipo = TipoElemento::Campo;
                    e.campo = a.value(QLatin1String("campo")).toString().trimmed();
                    if (e.campo.isEmpty())
                        throw ErroreModello{QStringLiteral("un campo non nomina la colonna")};
                    xml_.skipCurrentElement();
                } else if (nome == QLatin1String("riquadro")) {
                    e.tipo = TipoElemento::Riquadro;
                    xml_.skipCurrentElement();
                } else if (nome == QLatin1String("immagine")) {
                    e.tipo = TipoElemento::Immagine;
                    // Only the file attribute is kept; layout later reduces it to a file name
                    // inside the images folder.
                    e.testo = a.value(QLatin1String("file")).toString().trimmed();
                    xml_.skipCurrentElement();
                } else {
                    throw ErroreModello{QStringLiteral("elemento sconosciuto: ") + nome.toString()};
                }
            }
            elementi << e;
            // Counted after each plain element too, so a band bounded without any ripeti still
            // respects the limit.
            if (elementi.size() > MassimoElementiBanda)
                throw ErroreModello{QStringLiteral("limite superato: una banda ha oltre %1 elementi")
                                        .arg(cifre(MassimoElementiBanda))};
        }
    }

    QXmlStreamReader xml_;
};

} // namespace

// Size is checked before parsing. An ErroreModello from the reader becomes the result's error and
// leaves modello empty.
LetturaModello LeggiModelloDaTesto(const QByteArray& xml)
{
    LetturaModello esito;
    if (xml.size() > MassimaDimensioneModello) {
        esito.errore = QStringLiteral("limite superato: il modello supera %1 byte").arg(cifre(MassimaDimensioneModello));
        return esito;
    }
    try {
        Lettore l(xml);
        esito.modello = l.leggi();
    } catch (const ErroreModello& e) {
        esito.errore = e.testo;
    }
    return esito;
}

LetturaModello LeggiModello(const QString& percorso)
{
    // Only a regular file of bounded size: a pipe or a device would block or never end.
    QString motivo;
    if (!FileRegolareEntro(percorso, MassimaDimensioneModello, &motivo))
        return {std::nullopt, motivo};
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("impossibile leggere il file ") + percorso};
    // Reads one byte past the limit, so a file that grew after the stat check still fails the size
    // check in LeggiModelloDaTesto.
    return LeggiModelloDaTesto(f.read(MassimaDimensioneModello + 1));
}

// stat follows symbolic links, so a link to a regular file within the size passes; a missing file,
// directory, pipe or device fails, with its reason in motivo when given.
bool FileRegolareEntro(const QString& percorso, qint64 massimo, QString* motivo)
{
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0) {
        if (motivo)
            *motivo = QStringLiteral("impossibile leggere il file ") + percorso;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        if (motivo)
            *motivo = QStringLiteral("non e' un file normale: ") + percorso;
        return false;
    }
    if (st.st_size > massimo) {
        if (motivo)
            *motivo = QStringLiteral("limite superato: il file %1 supera %2 byte").arg(percorso, cifre(massimo));
        return false;
    }
    return true;
}

// Placeholders may carry ":format"; "page" and "pages" are the page number and total, and anything
// else is a field, optionally prefixed by a table and a dot. E.g. "Tot ${r.importo:0.00}" gives
// the literal "Tot " and field importo of table r with format "0.00".
QList<Pezzo> ScomponiTesto(const QString& testo)
{
    QList<Pezzo> pezzi;
    int da = 0;
    auto letterale = [&](int fino) {
        if (fino > da)
            pezzi << Pezzo{Pezzo::Tipo::Letterale, testo.mid(da, fino - da), {}, {}, {}};
    };
    while (da < testo.size()) {
        const int inizio = testo.indexOf(QLatin1String("${"), da);
        // The first } after ${ closes it, so a placeholder never contains }; an unclosed ${ stays
        // literal text.
        const int fine = inizio < 0 ? -1 : testo.indexOf(QLatin1Char('}'), inizio + 2);
        if (fine < 0) {
            letterale(testo.size());
            break;
        }
        letterale(inizio);
        QString nome = testo.mid(inizio + 2, fine - inizio - 2).trimmed();
        Pezzo p;
        const int dueP = nome.indexOf(QLatin1Char(':'));
        if (dueP >= 0) {
            p.formato = nome.mid(dueP + 1).trimmed();
            nome = nome.left(dueP).trimmed();
        }
        if (nome == QLatin1String("page")) {
            p.tipo = Pezzo::Tipo::Pagina;
        } else if (nome == QLatin1String("pages")) {
            p.tipo = Pezzo::Tipo::Pagine;
        } else {
            p.tipo = Pezzo::Tipo::Campo;
            const int punto = nome.indexOf(QLatin1Char('.'));
            p.tabella = punto < 0 ? QString() : nome.left(punto).trimmed();
            p.campo = punto < 0 ? nome : nome.mid(punto + 1).trimmed();
        }
        pezzi << p;
        // Scanning resumes just after the closing brace.
        da = fine + 1;
    }
    return pezzi;
}

// Lists every (table, field) pair the template names: field elements, fields in texts and
// conditions of all bands, and each group's field. Duplicates are kept, and a pair without a dot
// has an empty table.
QList<QPair<QString, QString>> CampiUsati(const ModelloReport& m)
{
    QList<QPair<QString, QString>> campi;
    auto riferimento = [&](const QString& nome) {
        const int punto = nome.indexOf(QLatin1Char('.'));
        campi << qMakePair(punto < 0 ? QString() : nome.left(punto).trimmed(),
                           punto < 0 ? nome.trimmed() : nome.mid(punto + 1).trimmed());
    };
    auto testo = [&](const QString& t) {
        for (const Pezzo& p : ScomponiTesto(t))
            if (p.tipo == Pezzo::Tipo::Campo)
                campi << qMakePair(p.tabella, p.campo);
    };
    auto banda = [&](const Banda& b) {
        for (const Elemento& e : b.elementi) {
            if (e.tipo == TipoElemento::Campo)
                riferimento(e.campo);
            if (e.tipo == TipoElemento::Testo)
                testo(e.testo);
            // Conditions are scanned for every element kind, since any element may carry se.
            testo(e.se);
        }
    };
    for (const Banda* b : {&m.intestazioneReport, &m.intestazionePagina, &m.intestazioneColonne, &m.dettaglio,
                           &m.piedePagina, &m.piedeReport})
        banda(*b);
    for (const Gruppo& g : m.gruppi) {
        riferimento(g.campo);
        banda(g.intestazione);
        banda(g.piede);
    }
    return campi;
}

} // namespace brelta::report
