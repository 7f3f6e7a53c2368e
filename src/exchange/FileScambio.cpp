#include "exchange/FileScambio.h"

#include "foundations/Cp1252.h"
#include "foundations/Esportazioni.h"
#include "foundations/Valori.h"

#include <QIODevice>
#include <QStringDecoder>

#include <cmath>
#include <cstring>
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
    LettoreScambio lettore(testo, separatore);
    QStringList pezzi;
    while (lettore.prossimo(pezzi) != RecordLetto::Fine)
        record << pezzi;
    return record;
}

namespace {

constexpr qint64 BloccoLettura = 64 * 1024;

// Where the whole UTF-8 characters of a block end: before a character cut by the block's end.
qsizetype fineCaratteriInteri(QByteArrayView blocco)
{
    const qsizetype n = blocco.size();
    for (qsizetype k = 1; k <= 3 && k <= n; ++k) {
        const auto b = static_cast<unsigned char>(blocco[n - k]);
        if ((b & 0xC0) == 0x80)
            continue;
        const qsizetype lunghezza = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return lunghezza > k ? n - k : n;
    }
    return n;
}

} // namespace

LettoreScambio::LettoreScambio(QIODevice& file, QChar separatore, qsizetype massimo)
    : file_(&file), separatore_(separatore), massimo_(massimo),
      // Room for what a read returns after the few bytes held back from the read before.
      buffer_(BloccoLettura + 4, Qt::Uninitialized)
{
}

LettoreScambio::LettoreScambio(const QString& testo, QChar separatore, qsizetype massimo)
    : separatore_(separatore), massimo_(massimo), testo_(testo), fineFile_(true)
{
}

// The next block of the file, decoded, in place of the one read; false at the end. Past a
// record's bound (finoACapo) the bytes before the next line break are passed over undecoded:
// CR and LF are those bytes in both encodings, and never part of a UTF-8 character.
//
// Every read goes into the one buffer the reader keeps and is decoded into the room the text
// already has, so that a read costs what it returns: a file handed out a few bytes at a time
// (a pipe, a slow share) costs no block's allocation a read.
bool LettoreScambio::riempi(bool finoACapo)
{
    // Emptied, its room kept for the next block's text.
    testo_.resize(0);
    pos_ = 0;
    while (testo_.isEmpty() && !fineFile_) {
        const qsizetype prima = resto_.size();
        std::memcpy(buffer_.data(), resto_.constData(), size_t(prima));
        resto_.clear();
        const qint64 letti = file_->read(buffer_.data() + prima, BloccoLettura);
        if (letti <= 0) {
            fineFile_ = true;
            errore_ = letti < 0;
        }
        QByteArrayView blocco(buffer_.constData(), prima + qMax<qint64>(0, letti));
        if (codifica_ == Codifica::DaVedere) {
            // The byte-order mark is looked for in the file's first three bytes.
            if (blocco.size() < 3 && !fineFile_) {
                resto_ = blocco.toByteArray();
                continue;
            }
            codifica_ = blocco.startsWith("\xEF\xBB\xBF") ? Codifica::Utf8 : Codifica::Cp1252;
            if (codifica_ == Codifica::Utf8)
                blocco = blocco.sliced(3);
        }
        if (finoACapo) {
            // The first CR or LF of the block; none, the whole block is passed over.
            const char* b = blocco.data();
            const auto* cr = static_cast<const char*>(std::memchr(b, '\r', size_t(blocco.size())));
            const auto* lf = static_cast<const char*>(std::memchr(b, '\n', size_t(cr ? cr - b : blocco.size())));
            if (!cr && !lf)
                continue;
            blocco = blocco.sliced((lf ? lf : cr) - b);
            finoACapo = false;
        }
        if (codifica_ == Codifica::Cp1252) {
            testo_.resize(blocco.size());
            DecodificaCp1252(blocco, testo_.data());
            continue;
        }
        // A character cut by the block's end waits for the rest of its bytes; at the end of the
        // file what is left is decoded as it stands. Only the text's start drops a byte-order
        // mark, as a decoding of the whole file does.
        const qsizetype interi = fineFile_ ? blocco.size() : fineCaratteriInteri(blocco);
        resto_ = blocco.sliced(interi).toByteArray();
        const QByteArrayView daDecodificare = blocco.first(interi);
        QStringConverter::Flags modo = QStringConverter::Flag::Stateless;
        if (!inizioTesto_)
            modo |= QStringConverter::Flag::ConvertInitialBom;
        QStringDecoder utf8(QStringConverter::Utf8, modo);
        inizioTesto_ = inizioTesto_ && interi == 0;
        testo_.resize(utf8.requiredSpace(interi));
        testo_.truncate(utf8.appendToBuffer(testo_.data(), daDecodificare) - testo_.constData());
    }
    return !testo_.isEmpty();
}

bool LettoreScambio::leggibile()
{
    guarda();
    return !errore_;
}

// The next character (its code) without taking it; -1 at the end.
int LettoreScambio::guarda()
{
    if (pos_ == testo_.size() && !riempi())
        return -1;
    return testo_[pos_].unicode();
}

RecordLetto LettoreScambio::prossimo(QStringList& pezzi)
{
    pezzi.clear();
    QString pezzo;
    bool letto = false;       // a character of the record was read
    bool inizioPezzo = true;
    bool virgolette = false;  // inside a quoted piece
    bool lungo = false;       // past the bound: read on to the line break, nothing kept
    qsizetype lunghezza = 0;
    const auto conta = [&](qsizetype n) {
        lunghezza += n;
        if (lunghezza > massimo_ && !lungo) {
            lungo = true;
            pezzi.clear();
            pezzo.clear();
        }
    };
    const auto aCapo = [](int c) { return c == '\r' || c == '\n'; };
    // A line break taken: CR LF, LF or CR.
    const auto prendiFineRiga = [&] {
        if (testo_[pos_++] == QLatin1Char('\r') && guarda() == '\n')
            ++pos_;
    };
    for (int c = guarda(); c >= 0; c = guarda()) {
        letto = true;
        const QChar* t = testo_.constData();
        const qsizetype n = testo_.size();
        if (lungo) {
            while (pos_ < n && !aCapo(t[pos_].unicode()))
                ++pos_;
            if (pos_ < n) {
                prendiFineRiga();
                return RecordLetto::TroppoLungo;
            }
            riempi(true);
        } else if (virgolette) {
            if (c == '"') {
                // The closing quote, or "" standing for one quote.
                ++pos_;
                conta(1);
                if (guarda() == '"') {
                    ++pos_;
                    conta(1);
                    pezzo += QLatin1Char('"');
                } else {
                    virgolette = false;
                }
                continue;
            }
            // Up to the next quote, line breaks included; not a character past the bound.
            qsizetype fine = pos_;
            while (fine < n && t[fine] != QLatin1Char('"'))
                ++fine;
            const qsizetype resta = massimo_ - lunghezza;
            const qsizetype quanti = fine - pos_ > resta ? resta + 1 : fine - pos_;
            pezzo.append(t + pos_, quanti);
            pos_ += quanti;
            conta(quanti);
        } else if (inizioPezzo && c == '"') {
            ++pos_;
            conta(1);
            inizioPezzo = false;
            virgolette = true;
        } else if (c == separatore_.unicode()) {
            ++pos_;
            conta(1);
            pezzi << pezzo;
            pezzo.clear();
            inizioPezzo = true;
        } else if (aCapo(c)) {
            prendiFineRiga();
            pezzi << pezzo;
            return RecordLetto::Pezzi;
        } else {
            // Up to the next separator or line break.
            qsizetype fine = pos_ + 1;
            while (fine < n && t[fine] != separatore_ && !aCapo(t[fine].unicode()))
                ++fine;
            pezzo.append(t + pos_, fine - pos_);
            conta(fine - pos_);
            pos_ = fine;
            inizioPezzo = false;
        }
    }
    if (!letto || errore_) {
        pezzi.clear();
        return RecordLetto::Fine;
    }
    if (lungo)
        return RecordLetto::TroppoLungo;
    pezzi << pezzo;
    return RecordLetto::Pezzi;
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
