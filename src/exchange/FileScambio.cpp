#include "exchange/FileScambio.h"

#include "foundations/Cp1252.h"
#include "foundations/Esportazioni.h"
#include "foundations/Valori.h"

#include <cmath>
#include <limits>

namespace brelta {

QChar CarattereSeparatore(const QString& codice)
{
    if (codice == QLatin1String("|"))
        return QLatin1Char('|');
    if (codice == QLatin1String("T"))
        return QLatin1Char('\t');
    return QLatin1Char(';');
}

QString RigaScambio(const QStringList& valori, QChar separatore)
{
    QString riga;
    for (const QString& v : valori) {
        riga += ValoreCsv(v, separatore);
        riga += separatore;
    }
    return riga;
}

QString TestoValoreScambio(const QVariant& valore)
{
    if (!valore.isValid() || valore.isNull())
        return QString();
    switch (valore.typeId()) {
    case QMetaType::QString:
        return valore.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(valore.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return TestoNumero(valore.toDouble());
    case QMetaType::QByteArray:
        return TestoDaCp1252(valore.toByteArray());
    default:
        return valore.toString();
    }
}

bool RappresentabileCp1252(const QString& testo)
{
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        // ASCII and Latin-1 beyond the C1 block are the same codes; the rest is looked up.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || u == u'?')
            continue;
        if (Cp1252DaTesto(QString(c)) == "?")
            return false;
    }
    return true;
}

QString TestoFileScambio(const QByteArray& contenuto)
{
    if (contenuto.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(contenuto.mid(3));
    return TestoDaCp1252(contenuto);
}

QList<QStringList> RecordScambio(const QString& testo, QChar separatore)
{
    QList<QStringList> record;
    QStringList pezzi;
    QString pezzo;
    const qsizetype n = testo.size();
    qsizetype i = 0;
    bool inizioPezzo = true;
    bool recordAperto = false;
    const auto chiudiRecord = [&] {
        pezzi << pezzo;
        record << pezzi;
        pezzi.clear();
        pezzo.clear();
        inizioPezzo = true;
        recordAperto = false;
    };
    while (i < n) {
        const QChar c = testo[i];
        recordAperto = true;
        if (inizioPezzo && c == QLatin1Char('"')) {
            // A quoted value: up to the closing quote, "" standing for one quote.
            inizioPezzo = false;
            ++i;
            while (i < n) {
                if (testo[i] == QLatin1Char('"')) {
                    if (i + 1 < n && testo[i + 1] == QLatin1Char('"')) {
                        pezzo += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                pezzo += testo[i++];
            }
            continue;
        }
        inizioPezzo = false;
        if (c == separatore) {
            pezzi << pezzo;
            pezzo.clear();
            inizioPezzo = true;
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            if (c == QLatin1Char('\r') && i < n && testo[i] == QLatin1Char('\n'))
                ++i;
            chiudiRecord();
        } else {
            pezzo += c;
            ++i;
        }
    }
    if (recordAperto)
        chiudiRecord();
    return record;
}

std::optional<QVariant> ValorePerCampo(const QString& pezzo, TipoCampoScambio tipo)
{
    if (tipo == TipoCampoScambio::Testo)
        return QVariant(pezzo);
    const std::optional<double> numero = LeggiNumero(pezzo);
    if (!numero || !std::isfinite(*numero))
        return std::nullopt;
    if (tipo == TipoCampoScambio::Reale)
        return QVariant(*numero);
    const double arrotondato = std::round(*numero);
    if (std::fabs(arrotondato) > 9.0e18)
        return std::nullopt;
    return QVariant(qint64(arrotondato));
}

} // namespace brelta
