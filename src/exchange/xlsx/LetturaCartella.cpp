/*
 * Reads a workbook into a CartellaLetta of sheets of typed cells, choosing the format from the
 * first eight bytes and handing the older format to LeggiXls. For the zipped format, leggiXlsx
 * bounds all inflation to MassimoEspanso, reads the structure and refuses declared sizes past the
 * bound. It then streams the shared strings, the styles and each sheet, in that order, since cells
 * look up both by index. One ContestoFogli carries the strings, the date flag of each style, the
 * running cell and character counts, and the first limit passed, which stops every later loop.
 * Each sheet gathers cells in a vector keyed by row and column; completa sorts it so that cella()
 * can search it.
 */
#include "exchange/xlsx/LetturaCartella.h"

#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/CopiaXml.h"
#include "exchange/xlsx/StrutturaCartella.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace brelta::xlsx {

namespace {

quint64 chiave(int riga, int colonna)
{
    // The row goes in the high bits and the column in the low 16, so keys order by row, then
    // column. For example, row 2, column 3 gives 2·65536+3 = 131075. Keys stay distinct only while
    // the column fits in 16 bits.
    return (quint64(quint32(riga)) << 16) | quint64(quint16(colonna));
}

template <typename T>
std::optional<T> fallisci(QString* errore, const QString& motivo)
{
    if (errore)
        *errore = motivo;
    return std::nullopt;
}

QString illeggibile(const QString& motivo)
{
    return QStringLiteral("Cartella di lavoro illeggibile: ") + motivo;
}

// A part read as a stream, refused as soon as it holds a run of more than MassimoTratto
// bytes without a "<": the XML reader keeps a text or a blank run whole as one token, and
// no text of a workbook comes near that length (a cell holds at most 32,767 characters).
class XmlLimitato : public QIODevice {
public:
    // The device is opened at once and unbuffered, so each read reaches readData and the run is
    // counted over exactly the bytes the XML reader takes.
    explicit XmlLimitato(std::unique_ptr<QIODevice> sorgente) : sorgente_(std::move(sorgente))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // Once a run is too long, the device reports its end, so a reader polling atEnd stops instead
    // of reading on.
    bool atEnd() const override { return troppoLungo_ || sorgente_->atEnd(); }
    bool troppoLungo() const { return troppoLungo_; }

protected:
    qint64 readData(char* dati, qint64 massimo) override
    {
        // The device stays failed after the limit was passed.
        if (troppoLungo_)
            return -1;
        // At most one block is read per call, so no run grows by more than 64 KiB before it is
        // checked.
        const qint64 n = sorgente_->read(dati, std::min<qint64>(massimo, Blocco));
        if (n <= 0)
            return n;
        // The run before the block's first "<" ends there; the one after its last goes on;
        // those between the two are shorter than a block.
        const char* primo = static_cast<const char*>(std::memchr(dati, '<', size_t(n)));
        // Example with limit M: a run of M−10 bytes carried over, and a block whose first "<" is
        // 20 bytes in, adds 20 and fails. Had the sum stayed within M, the run would restart as
        // the bytes after the block's last "<": 5 when that "<" sits 6 bytes before the block's
        // end.
        if (primo && tratto_ + (primo - dati) > MassimoTratto)
            tratto_ += primo - dati;
        else if (primo)
            tratto_ = (dati + n) - static_cast<const char*>(memrchr(dati, '<', size_t(n))) - 1;
        else
            tratto_ += n;
        if (tratto_ > MassimoTratto) {
            troppoLungo_ = true;
            return -1;
        }
        return n;
    }
    // The device is read-only: every write fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 Blocco = 64 * 1024;
    std::unique_ptr<QIODevice> sorgente_;
    qint64 tratto_ = 0;
    bool troppoLungo_ = false;
};

// Holds the state shared by every part of one workbook. The cell and character limits count across
// all sheets, not per sheet, and stiliData is indexed by a cell's "s" attribute.
struct ContestoFogli {
    QStringList stringhe;
    QList<bool> stiliData;
    bool sistema1904 = false;
    qint64 celle = 0;
    qint64 caratteri = 0;
    // The limit passed, in words; "" while none is.
    QString oltre;
};

// The text of the element the reader stands at the start of, its child elements left out,
// through its end; its characters are counted against the workbook's, and nothing is given
// (with ctx.oltre set) as soon as they pass them.
std::optional<QString> testoElemento(QXmlStreamReader& r, ContestoFogli& ctx)
{
    QString testo;
    int profondita = 1;
    // Only characters at depth 1 are kept, so text inside nested elements is skipped. A truncated
    // or failed stream returns what was gathered and leaves the error to the reader.
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::Characters:
            if (profondita == 1) {
                // The count is raised before the check, so the text that crosses the limit is
                // itself refused.
                ctx.caratteri += r.text().size();
                if (ctx.caratteri > MassimoCaratteri) {
                    ctx.oltre = QStringLiteral("testi troppo lunghi");
                    return std::nullopt;
                }
                testo += r.text();
            }
            break;
        case QXmlStreamReader::StartElement: ++profondita; break;
        case QXmlStreamReader::EndElement:
            // Returns with the reader on the element's own end tag.
            if (--profondita == 0)
                return testo;
            break;
        default: break;
        }
    }
    return testo;
}

// The text of a shared or inline string: its runs joined, the phonetic guides left out.
// The reader stands at the start of the element ("si" or "is"); it ends at its end.
std::optional<QString> testoStringa(QXmlStreamReader& r, ContestoFogli& ctx)
{
    QString testo;
    int profondita = 1;
    // inGuida counts the phonetic elements still open, so a "t" inside one is skipped whatever its
    // depth.
    int inGuida = 0;
    while (profondita > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profondita;
            const QStringView n = NomeLocale(r.qualifiedName());
            if (n == u"rPh" || n == u"phoneticPr")
                ++inGuida;
            else if (n == u"t" && !inGuida) {
                // testoElemento consumes the "t" through its end tag, so the depth raised above is
                // lowered again here by hand.
                const std::optional<QString> t = testoElemento(r, ctx);
                // A limit passed inside the text ends the whole string with nothing.
                if (!t)
                    return std::nullopt;
                testo += *t;
                --profondita;
            }
        } else if (r.isEndElement()) {
            --profondita;
            const QStringView n = NomeLocale(r.qualifiedName());
            if ((n == u"rPh" || n == u"phoneticPr") && inGuida)
                --inGuida;
        }
    }
    return testo;
}

// A part of the workbook read as a stream through the reader's limits; the reason it was
// refused in errore when it could not be read whole.
class ParteLetta {
public:
    ParteLetta(ArchivioZip& zip, const QString& parte) : zip_(zip)
    {
        // When the part cannot be opened as a stream, the reader gets no device; aperta() is then
        // false and the callers' loops never run.
        if (auto f = zip.flusso(parte)) {
            dispositivo_ = std::make_unique<XmlLimitato>(std::move(f));
            lettore_.setDevice(dispositivo_.get());
        }
        PreparaLettore(lettore_);
    }
    bool aperta() const { return dispositivo_ != nullptr; }
    QXmlStreamReader& lettore() { return lettore_; }
    // Whether the part was read whole and well formed; otherwise the reason, with what,
    // a limit passed before anything else.
    bool esito(const ContestoFogli& ctx, const QString& cosa, QString* errore) const
    {
        // Causes are checked from the most specific: a workbook limit, the archive's inflation
        // bound, an over-long run, a part that never opened, and last the reader's own error. The
        // first three also make the reader fail, so checking them first keeps a parse error from
        // hiding the real cause.
        QString motivo;
        if (!ctx.oltre.isEmpty())
            motivo = illeggibile(ctx.oltre);
        else if (zip_.oltreMassimo())
            motivo = illeggibile(zip_.errore());
        else if (dispositivo_ && dispositivo_->troppoLungo())
            motivo = illeggibile(QStringLiteral("testo troppo lungo"));
        else if (!dispositivo_)
            motivo = cosa + QStringLiteral(" illeggibile");
        else if (lettore_.hasError())
            motivo = cosa + QStringLiteral(" illeggibile: ") + lettore_.errorString();
        else
            return true;
        if (errore)
            *errore = motivo;
        return false;
    }

private:
    ArchivioZip& zip_;
    std::unique_ptr<XmlLimitato> dispositivo_;
    QXmlStreamReader lettore_;
};

bool leggiStringhe(ArchivioZip& zip, const QString& parte, ContestoFogli& ctx, QString* errore)
{
    ParteLetta p(zip, parte);
    QXmlStreamReader& r = p.lettore();
    // Testing ctx.oltre here stops the loop as soon as any limit is passed.
    while (p.aperta() && !r.atEnd() && ctx.oltre.isEmpty()) {
        r.readNext();
        if (r.isStartElement() && NomeLocale(r.qualifiedName()) == u"si") {
            // The check comes before the append, so the list never holds more than MassimoStringhe
            // entries.
            if (ctx.stringhe.size() >= MassimoStringhe) {
                ctx.oltre = QStringLiteral("troppi testi condivisi");
                break;
            }
            std::optional<QString> testo = testoStringa(r, ctx);
            // An empty result means a limit was recorded in ctx.oltre, which esito then reports.
            if (!testo)
                break;
            ctx.stringhe.append(std::move(*testo));
        }
    }
    return p.esito(ctx, QStringLiteral("Testi condivisi"), errore);
}

// For each cell style (the "s" of a cell), whether it shows a date.
bool leggiStili(ArchivioZip& zip, const QString& parte, ContestoFogli& ctx, QString* errore)
{
    // Holds custom number formats by id, filled from numFmt elements. A custom format takes
    // precedence over a built-in of the same id, but only when its numFmt is met before the xf
    // that uses it.
    QHash<int, bool> formatiData;
    ParteLetta p(zip, parte);
    QXmlStreamReader& r = p.lettore();
    // Only xf elements inside cellXfs are cell styles, and their order is the style index; xf
    // elements elsewhere are skipped.
    bool inStiliCella = false;
    while (p.aperta() && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QStringView n = NomeLocale(r.qualifiedName());
            if (n == u"numFmt")
                formatiData.insert(AttributoLocale(r, u"numFmtId").toInt(), FormatoData(AttributoLocale(r, u"formatCode")));
            else if (n == u"cellXfs")
                inStiliCella = true;
            else if (n == u"xf" && inStiliCella) {
                const int numero = AttributoLocale(r, u"numFmtId").toInt();
                ctx.stiliData.append(formatiData.contains(numero) ? formatiData.value(numero)
                                                                 : FormatoDataPredefinito(numero));
            }
        } else if (r.isEndElement() && NomeLocale(r.qualifiedName()) == u"cellXfs") {
            inStiliCella = false;
        }
    }
    return p.esito(ctx, QStringLiteral("Stili"), errore);
}

CellaLetta numeroOData(double numero, bool data, bool sistema1904)
{
    // A date is given only when the serial yields date text. Otherwise the number stays a number:
    // for example, 5e6 under a date style is past TestoDataCella's range.
    CellaLetta c;
    if (data) {
        const double seriale = SerialeDaNumeroCartella(numero, sistema1904);
        const QString testo = TestoDataCella(seriale);
        if (!testo.isEmpty()) {
            c.tipo = TipoCella::Data;
            c.numero = seriale;
            c.testo = testo;
            return c;
        }
    }
    c.tipo = TipoCella::Numero;
    c.numero = numero;
    c.testo = TestoNumeroCella(numero);
    return c;
}

// One cell from its type, style, stored value and inline text.
CellaLetta cellaDa(const ContestoFogli& ctx, QStringView tipo, int stile, const std::optional<QString>& valore,
                   const std::optional<QString>& inlinea)
{
    CellaLetta c;
    // An inline string comes from "is", never from "v"; each branch that finds nothing usable
    // returns c as constructed.
    if (tipo == u"inlineStr") {
        if (inlinea) {
            c.tipo = TipoCella::Testo;
            c.testo = *inlinea;
        }
        return c;
    }
    if (!valore)
        return c;
    if (tipo == u"s") {
        bool ok = false;
        // A shared-string index that does not parse or is out of range leaves the cell as
        // constructed, and an empty cell is then skipped by leggiFoglio.
        const int indice = valore->trimmed().toInt(&ok);
        if (ok && indice >= 0 && indice < ctx.stringhe.size()) {
            c.tipo = TipoCella::Testo;
            c.testo = ctx.stringhe.at(indice);
        }
        return c;
    }
    if (tipo == u"str") {
        c.tipo = TipoCella::Testo;
        c.testo = *valore;
        return c;
    }
    if (tipo == u"b") {
        c.tipo = TipoCella::Booleano;
        // Only "1" or "true", in any case, is true. True is stored as −1, which valore() turns
        // back into true through numero != 0.
        const bool vero = valore->trimmed() == u"1" || valore->trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
        c.numero = vero ? -1 : 0;
        c.testo = vero ? QStringLiteral("True") : QStringLiteral("False");
        return c;
    }
    if (tipo == u"e") {
        c.tipo = TipoCella::Errore;
        c.testo = valore->trimmed();
        return c;
    }
    if (tipo == u"d") {
        // Tries an ISO date-time first, then a bare ISO date at midnight. When neither parses, or
        // the date has no text, the stored string is kept as text.
        QDateTime quando = QDateTime::fromString(valore->trimmed(), Qt::ISODateWithMs);
        if (!quando.isValid())
            quando = QDateTime(QDate::fromString(valore->trimmed(), Qt::ISODate), QTime(0, 0));
        const double seriale = quando.isValid() ? SerialeDaData(quando) : 0;
        const QString testo = quando.isValid() ? TestoDataCella(seriale) : QString();
        if (!testo.isEmpty()) {
            c.tipo = TipoCella::Data;
            c.numero = seriale;
            c.testo = testo;
        } else {
            c.tipo = TipoCella::Testo;
            c.testo = *valore;
        }
        return c;
    }
    // Any other type, including none, is read as a number; a value that does not parse, or is not
    // finite, is kept as text.
    bool ok = false;
    const double numero = valore->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(numero)) {
        c.tipo = TipoCella::Testo;
        c.testo = *valore;
        return c;
    }
    // A missing or out-of-range style index means the number is not a date.
    const bool data = stile >= 0 && stile < ctx.stiliData.size() && ctx.stiliData.at(stile);
    return numeroOData(numero, data, ctx.sistema1904);
}

bool leggiFoglio(ArchivioZip& zip, const QString& parte, ContestoFogli& ctx, FoglioLetto& foglio, QString* errore)
{
    ParteLetta p(zip, parte);
    QXmlStreamReader& r = p.lettore();
    // riga and colonna track the position for rows and cells without an "r": each such cell sits
    // one column right of the last, and each such row one below the last.
    int riga = 0;
    int colonna = 0;
    while (p.aperta() && !r.atEnd() && ctx.oltre.isEmpty()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView n = NomeLocale(r.qualifiedName());
        if (n == u"row") {
            bool ok = false;
            const int numero = AttributoLocale(r, u"r").toInt(&ok);
            // Example: a row with r="5" followed by one without r gives rows 5 and 6. An r outside
            // 1..MaxRighe counts as missing.
            riga = ok && numero >= 1 && numero <= MaxRighe ? numero : riga + 1;
            colonna = 0;
            continue;
        }
        if (n != u"c")
            continue;
        // A cell met before any row element goes in row 1.
        if (riga < 1)
            riga = 1;
        // The attributes in one pass: this runs for every cell.
        std::optional<Cella> cella;
        QString tipo;
        int stile = -1;
        for (const QXmlStreamAttribute& a : r.attributes()) {
            const QStringView nome = NomeLocale(a.qualifiedName());
            if (nome == u"r")
                cella = LeggiRiferimentoCella(a.value());
            else if (nome == u"t")
                tipo = a.value().toString();
            else if (nome == u"s") {
                bool ok = false;
                const int n = a.value().toInt(&ok);
                stile = ok ? n : -1;
            }
        }
        if (cella) {
            // A cell reference, when one is read, sets both row and column, and overrides the
            // number given by the row element.
            riga = cella->riga;
            colonna = cella->colonna;
        } else {
            ++colonna;
        }
        std::optional<QString> valore;
        std::optional<QString> inlinea;
        // The cell's children are walked to its end tag. A v or is directly under c is read by a
        // function that consumes its end tag, so only other elements raise the depth; of several
        // v, the last one stands.
        int profondita = 1;
        while (profondita > 0 && !r.atEnd() && ctx.oltre.isEmpty()) {
            r.readNext();
            if (r.isStartElement()) {
                const QStringView figlio = NomeLocale(r.qualifiedName());
                if (figlio == u"v" && profondita == 1)
                    valore = testoElemento(r, ctx);
                else if (figlio == u"is" && profondita == 1)
                    inlinea = testoStringa(r, ctx);
                else
                    ++profondita;
            } else if (r.isEndElement()) {
                --profondita;
            }
        }
        if (!ctx.oltre.isEmpty())
            break;
        // Positions out of range are still read through, which keeps the stream in step, but they
        // are not stored.
        if (riga > MaxRighe || colonna < 1 || colonna > MaxColonne)
            continue;
        CellaLetta c = cellaDa(ctx, tipo, stile, valore, inlinea);
        if (c.tipo == TipoCella::Vuota)
            continue;
        // Only non-empty cells count toward MassimoCelle, and the count runs over all sheets of
        // the workbook.
        if (++ctx.celle > MassimoCelle) {
            ctx.oltre = QStringLiteral("troppe celle");
            break;
        }
        foglio.imposta(riga, colonna, std::move(c));
    }
    return p.esito(ctx, QStringLiteral("Foglio '%1'").arg(foglio.nome), errore);
}

std::optional<CartellaLetta> leggiXlsx(ArchivioZip& zip, QString* errore)
{
    // Every part read below counts against one bound on what the workbook may inflate.
    zip.impostaMassimoEspanso(MassimoEspanso);
    QString motivo;
    // When the structure failed because the inflation bound was passed, the archive's reason is
    // reported, since motivo would then only describe a failed parse.
    const auto s = LeggiStruttura(zip, &motivo);
    if (!s)
        return fallisci<CartellaLetta>(errore, zip.oltreMassimo() ? illeggibile(zip.errore()) : motivo);
    // The parts to read, by the sizes the archive gives: a workbook that says it is too big
    // is refused before anything of it is inflated (one that lies is stopped while read).
    const auto presente = [&](const QString& parte) { return !parte.isEmpty() && zip.contiene(parte); };
    // The sum starts from what reading the structure already inflated, so the check covers the
    // whole bound.
    qint64 dichiarati = zip.espansi();
    for (const QString& parte : {s->parteStringhe, s->parteStili})
        if (presente(parte))
            dichiarati += zip.dimensione(parte).value_or(0);
    for (const FoglioCartella& f : s->fogli)
        if (presente(f.parte))
            dichiarati += zip.dimensione(f.parte).value_or(0);
    if (dichiarati > MassimoEspanso)
        return fallisci<CartellaLetta>(
            errore, illeggibile(QStringLiteral("contenuto espanso oltre %1 MB").arg(MassimoEspanso / (1024 * 1024))));

    ContestoFogli ctx;
    ctx.sistema1904 = s->sistema1904;
    // Strings and styles come before any sheet because cellaDa looks up both. A missing part
    // leaves its list empty, so "s" cells are dropped and no style counts as a date.
    if (presente(s->parteStringhe) && !leggiStringhe(zip, s->parteStringhe, ctx, errore))
        return std::nullopt;
    if (presente(s->parteStili) && !leggiStili(zip, s->parteStili, ctx, errore))
        return std::nullopt;
    CartellaLetta cartella;
    cartella.formato = FormatoCartella::Xlsx;
    cartella.sistema1904 = s->sistema1904;
    for (const FoglioCartella& f : s->fogli) {
        FoglioLetto foglio;
        foglio.nome = f.nome;
        // A sheet without a part of its own (a chart sheet) is listed with no cells.
        if (presente(f.parte)) {
            if (!leggiFoglio(zip, f.parte, ctx, foglio, errore))
                return std::nullopt;
            // completa must run before cella() searches this sheet.
            foglio.completa();
        }
        cartella.fogli.append(std::move(foglio));
    }
    return cartella;
}

} // namespace

ValoreCampo CellaLetta::valore() const
{
    // Booleans were stored with numero as −1 or 0, and errors come out as their text.
    switch (tipo) {
    case TipoCella::Vuota: return ValoreCampo::nullo();
    case TipoCella::Numero: return ValoreCampo(numero);
    case TipoCella::Data: return ValoreCampo::data(numero);
    case TipoCella::Booleano: return ValoreCampo(numero != 0);
    case TipoCella::Testo:
    case TipoCella::Errore: return ValoreCampo(testo);
    }
    return ValoreCampo::nullo();
}

const CellaLetta& FoglioLetto::cella(int riga, int colonna) const
{
    static const CellaLetta vuota;
    // The lookup is a binary search by key, correct once completa has run or the cells came in
    // order. Positions out of range, or never stored, give a static empty cell that lives for the
    // whole program.
    if (riga < 1 || colonna < 1 || colonna > MaxColonne)
        return vuota;
    const quint64 k = chiave(riga, colonna);
    const auto it = std::lower_bound(celle.begin(), celle.end(), k,
                                     [](const VoceCella& v, quint64 c) { return v.chiave < c; });
    return it != celle.end() && it->chiave == k ? it->cella : vuota;
}

void FoglioLetto::imposta(int riga, int colonna, CellaLetta c)
{
    const quint64 k = chiave(riga, colonna);
    // Any key not strictly above the last one, including a cell given twice, marks the sheet
    // unsorted, so completa will sort and merge it.
    if (!celle.empty() && k <= celle.back().chiave)
        inOrdine_ = false;
    celle.push_back({k, std::move(c)});
    ultimaRiga = std::max(ultimaRiga, riga);
    ultimaColonna = std::max(ultimaColonna, colonna);
}

void FoglioLetto::completa()
{
    // Cells that arrived in strictly rising key order are already sorted and unique.
    if (inOrdine_)
        return;
    // stable_sort keeps cells of equal key in arrival order, so the merge below keeps the last one
    // to arrive.
    std::stable_sort(celle.begin(), celle.end(), [](const VoceCella& a, const VoceCella& b) { return a.chiave < b.chiave; });
    // Of a cell given twice, the last value stands.
    std::vector<VoceCella> uniche;
    uniche.reserve(celle.size());
    for (VoceCella& v : celle) {
        if (!uniche.empty() && uniche.back().chiave == v.chiave)
            uniche.back() = std::move(v);
        else
            uniche.push_back(std::move(v));
    }
    celle = std::move(uniche);
    inOrdine_ = true;
}

QStringList CartellaLetta::nomiFogli() const
{
    QStringList nomi;
    for (const FoglioLetto& f : fogli)
        nomi.append(f.nome);
    return nomi;
}

const FoglioLetto* CartellaLetta::foglio(const QString& nome) const
{
    // Gives the first sheet of exactly that name, as a pointer into fogli that holds only while
    // fogli is unchanged.
    for (const FoglioLetto& f : fogli)
        if (f.nome == nome)
            return &f;
    return nullptr;
}

std::optional<FormatoCartella> FormatoDa(const QByteArray& inizio)
{
    static const QByteArray zip("PK\x03\x04", 4);
    static const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Compares the leading bytes with the two fixed signatures; input shorter than a signature
    // never matches it.
    if (inizio.startsWith(zip))
        return FormatoCartella::Xlsx;
    if (inizio.startsWith(ole))
        return FormatoCartella::Xls;
    return std::nullopt;
}

std::optional<FormatoCartella> FormatoFile(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Eight bytes cover the longer signature; a file that cannot be opened gives nothing.
    return FormatoDa(f.read(8));
}

std::optional<CartellaLetta> LeggiXlsx(const QByteArray& dati, QString* errore)
{
    ArchivioZip zip;
    if (!zip.apriDati(dati))
        return fallisci<CartellaLetta>(errore, QStringLiteral("Cartella di lavoro illeggibile: ") + zip.errore());
    return leggiXlsx(zip, errore);
}

std::optional<CartellaLetta> LeggiXlsxFile(const QString& percorso, QString* errore)
{
    ArchivioZip zip;
    if (!zip.apri(percorso, true))
        return fallisci<CartellaLetta>(errore, QStringLiteral("Cartella di lavoro illeggibile: ") + zip.errore());
    return leggiXlsx(zip, errore);
}

std::optional<CartellaLetta> LeggiCartella(const QString& percorso, QString* errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return fallisci<CartellaLetta>(errore, QStringLiteral("Impossibile aprire il file %1").arg(percorso));
    const QByteArray inizio = f.read(8);
    f.close();
    // An unknown format maps to a value that matches no case, so it falls through to the refusal
    // below.
    switch (FormatoDa(inizio).value_or(FormatoCartella(-1))) {
    case FormatoCartella::Xlsx: return LeggiXlsxFile(percorso, errore);
    case FormatoCartella::Xls: return LeggiXls(percorso, errore);
    }
    return fallisci<CartellaLetta>(errore, QStringLiteral("Il file %1 non è una cartella di lavoro").arg(percorso));
}

std::optional<CartellaLetta> LeggiCartellaDati(const QByteArray& dati, QString* errore)
{
    switch (FormatoDa(dati.left(8)).value_or(FormatoCartella(-1))) {
    case FormatoCartella::Xlsx: return LeggiXlsx(dati, errore);
    case FormatoCartella::Xls: {
        // freexl reads files only.
        QTemporaryFile f;
        // The data must be fully written and flushed before LeggiXls opens the file by name.
        // QTemporaryFile removes the file when f leaves scope, which happens after the read.
        if (!f.open() || f.write(dati) != dati.size() || !f.flush())
            return fallisci<CartellaLetta>(errore, QStringLiteral("Cartella di lavoro .xls non leggibile"));
        return LeggiXls(f.fileName(), errore);
    }
    }
    return fallisci<CartellaLetta>(errore, QStringLiteral("I dati non sono una cartella di lavoro"));
}

bool FormatoDataPredefinito(int numero)
{
    // Built-in format ids in these four ranges are taken as dates. An id with its own numFmt never
    // reaches here, since leggiStili looks it up first.
    return (numero >= 14 && numero <= 22) || (numero >= 27 && numero <= 36) || (numero >= 45 && numero <= 47)
        || (numero >= 50 && numero <= 58);
}

bool FormatoData(const QString& codice)
{
    // Only the first section (positive numbers) decides; quoted text, escaped characters,
    // fill and padding characters and bracketed colours or locales are not date parts.
    bool tra = false;
    for (qsizetype i = 0; i < codice.size(); ++i) {
        const QChar c = codice.at(i);
        if (tra) {
            if (c == u'"')
                tra = false;
            continue;
        }
        switch (c.unicode()) {
        case u'"': tra = true; continue;
        case u'\\':
        case u'_':
        // Each of these takes the next character as a literal or a width, so that character is
        // skipped: "\d" does not make a date.
        case u'*': ++i; continue;
        // A ";" ends the first section; with no date part found before it, the format is not a
        // date.
        case u';': return false;
        case u'[': {
            const qsizetype fine = codice.indexOf(u']', i);
            // A bracket that is never closed ends the check as not a date.
            if (fine < 0)
                return false;
            const QString dentro = codice.mid(i + 1, fine - i - 1).toLower();
            // Elapsed hours, minutes or seconds ("[h]:mm").
            if (!dentro.isEmpty() && (dentro.count(u'h') == dentro.size() || dentro.count(u'm') == dentro.size()
                                      || dentro.count(u's') == dentro.size()))
                return true;
            i = fine;
            continue;
        }
        default: break;
        }
        // Outside quotes and brackets, any d, m, y, h or s in either case makes a date: "0.00" has
        // none, "dd/mm" has.
        switch (c.toLower().unicode()) {
        case u'd':
        case u'm':
        case u'y':
        case u'h':
        case u's':
            return true;
        default: break;
        }
    }
    return false;
}

double SerialeDaNumeroCartella(double numero, bool sistema1904)
{
    // Worked: in the 1904 system, 0 gives 1462. Otherwise 59 gives 60 and 61 stays 61, so values
    // below 60 move up by one and 60 itself is left unchanged.
    if (sistema1904)
        return numero + 1462;
    return numero < 60 ? numero + 1 : numero;
}

QString TestoNumeroCella(double numero)
{
    // Whole numbers, the most of a sheet, without the general number formatting.
    if (numero == std::floor(numero) && std::fabs(numero) < 1e15)
        return QString::number(qint64(numero));
    return ValoreCampo(numero).testo();
}

QString TestoDataCella(double seriale)
{
    // Serials that are not finite, or beyond ±3,000,000, give no text, which numeroOData takes as
    // not a date.
    if (!std::isfinite(seriale) || std::fabs(seriale) > 3e6)
        return {};
    // Whole days, the most of a sheet, written without the date-time conversions.
    if (seriale == std::floor(seriale)) {
        // Day 0 is 30/12/1899, so serial 2 gives 01/01/1900.
        const QDate d = QDate(1899, 12, 30).addDays(qint64(seriale));
        // Years outside 100–9999 give no text, so the four digits written below are enough.
        if (!d.isValid() || d.year() < 100 || d.year() > 9999)
            return {};
        // The date is written as dd/mm/yyyy digit by digit, with leading zeros, so year 100
        // becomes "0100".
        char16_t t[10] = {char16_t(u'0' + d.day() / 10),   char16_t(u'0' + d.day() % 10),   u'/',
                          char16_t(u'0' + d.month() / 10), char16_t(u'0' + d.month() % 10), u'/',
                          char16_t(u'0' + d.year() / 1000), char16_t(u'0' + d.year() / 100 % 10),
                          char16_t(u'0' + d.year() / 10 % 10), char16_t(u'0' + d.year() % 10)};
        return QString(reinterpret_cast<const QChar*>(t), 10);
    }
    // Fractional serials go through DataDaSeriale and ValoreCampo's date text; an invalid date
    // gives no text.
    if (!DataDaSeriale(seriale).isValid())
        return {};
    return ValoreCampo::data(seriale).testo();
}

} // namespace brelta::xlsx
