/*
 * Helps rewrite an XML part read without namespace processing, so qualified names and xmlns
 * attributes pass through as plain text. Tokens to keep are copied with CopiaToken and
 * CopiaInizio, whole elements are dropped with SaltaElemento, and new text is filtered through
 * TestoXmlValido before it is written.
 */
#include "exchange/xlsx/CopiaXml.h"

namespace brelta::xlsx {

QStringView NomeLocale(QStringView qualificato)
{
    // Only the first colon splits, so "a:b:c" gives "b:c".
    const qsizetype i = qualificato.indexOf(u':');
    return i < 0 ? qualificato : qualificato.sliced(i + 1);
}

QString PrefissoDi(QStringView qualificato)
{
    const qsizetype i = qualificato.indexOf(u':');
    // first(i + 1) keeps the colon, so prefix plus local name gives back the qualified name;
    // without a colon the result is a null string.
    return i < 0 ? QString() : qualificato.first(i + 1).toString();
}

QString AttributoLocale(const QXmlStreamReader& r, QStringView locale)
{
    // Attributes beginning with "xmlns" are skipped, so a declaration such as "xmlns:r" is not
    // taken for an attribute of local name "r". When several prefixes share a local name, the
    // first one listed wins.
    for (const QXmlStreamAttribute& a : r.attributes())
        if (NomeLocale(a.qualifiedName()) == locale && !a.qualifiedName().startsWith(u"xmlns"))
            return a.value().toString();
    return {};
}

void PreparaLettore(QXmlStreamReader& r)
{
    // With namespace processing off, qualifiedName() is the name exactly as written, which the
    // copy functions and NomeLocale rely on.
    r.setNamespaceProcessing(false);
}

void CopiaInizio(QXmlStreamReader& r, QXmlStreamWriter& w)
{
    w.writeStartElement(r.qualifiedName().toString());
    for (const QXmlStreamAttribute& a : r.attributes())
        w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

void CopiaToken(QXmlStreamReader& r, QXmlStreamWriter& w)
{
    switch (r.tokenType()) {
    case QXmlStreamReader::StartDocument:
        // The version falls back to "1.0" when the source declares none, and standalone is written
        // only when the source declared it.
        if (r.isStandaloneDocument())
            w.writeStartDocument(r.documentVersion().isEmpty() ? QStringLiteral("1.0") : r.documentVersion().toString(), true);
        else
            w.writeStartDocument(r.documentVersion().isEmpty() ? QStringLiteral("1.0") : r.documentVersion().toString());
        break;
    case QXmlStreamReader::EndDocument:
        w.writeEndDocument();
        break;
    case QXmlStreamReader::StartElement:
        CopiaInizio(r, w);
        break;
    case QXmlStreamReader::EndElement:
        w.writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        if (r.isCDATA())
            w.writeCDATA(r.text().toString());
        else
            w.writeCharacters(r.text().toString());
        break;
    case QXmlStreamReader::Comment:
        w.writeComment(r.text().toString());
        break;
    case QXmlStreamReader::ProcessingInstruction:
        w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                     r.processingInstructionData().toString());
        break;
    case QXmlStreamReader::EntityReference:
        w.writeEntityReference(r.name().toString());
        break;
    // A DTD is not copied, and tokens that carry nothing write nothing.
    case QXmlStreamReader::DTD:
    case QXmlStreamReader::NoToken:
    case QXmlStreamReader::Invalid:
        break;
    }
}

void SaltaElemento(QXmlStreamReader& r)
{
    // The reader must stand on a start element, which counts as level 1. The loop stops on the
    // matching end element, or when the input ends or fails.
    int livello = 1;
    while (livello > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            ++livello;
        else if (r.isEndElement())
            --livello;
    }
}

QString TestoXmlValido(const QString& testo)
{
    QString fuori;
    fuori.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        const char16_t u = c.unicode();
        // A high surrogate followed by a low one is a valid pair: both units are copied and the
        // index moves past the low one.
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) {
            fuori += c;
            fuori += testo[++i];
            continue;
        }
        // Any surrogate reaching here has no partner.
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        // Tab, LF and CR are the only characters below 0x20 that XML 1.0 allows.
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        fuori += c;
    }
    return fuori;
}

} // namespace brelta::xlsx
