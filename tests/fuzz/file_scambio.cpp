// The exchange file's reader and the import's line split on any input: the bytes are read
// as the import reads a file (UTF-8 after a byte-order mark, Windows-1252 otherwise) and cut
// with the separator the first byte picks. Every record written back as an exported line
// reads back as the same pieces, and each piece goes through the field conversions. Read
// from a file a few bytes at a time the same bytes give the same records; with a small bound
// on a record's length the reader still ends.
#include "exchange/FileScambio.h"
#include "foundations/Cp1252.h"
#include "support/FileAPezzi.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

using namespace brelta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    if (dimensione == 0 || dimensione > 65536)
        return 0;
    static const QString codici[] = {QStringLiteral(";"), QStringLiteral("|"), QStringLiteral("T"), QString()};
    const QChar separatore = CarattereSeparatore(codici[dati[0] % 4]);
    const QByteArray contenuto(reinterpret_cast<const char*>(dati + 1), qsizetype(dimensione - 1));

    const QList<QStringList> record = RecordScambio(TestoFileScambio(contenuto), separatore);
    QString riscritto;
    for (const QStringList& pezzi : record) {
        if (pezzi.isEmpty())
            std::abort();   // every record has at least one piece
        riscritto += RigaScambio(pezzi, separatore) + QStringLiteral("\r\n");
        for (const QString& p : pezzi) {
            (void)ValorePerCampo(p, TipoCampoScambio::Intero);
            (void)ValorePerCampo(p, TipoCampoScambio::Reale);
            (void)RappresentabileCp1252(p);
        }
    }
    // Written back, each record gains the empty piece after its closing separator.
    const QList<QStringList> riletti = RecordScambio(riscritto, separatore);
    if (riletti.size() != record.size())
        std::abort();
    for (qsizetype i = 0; i < record.size(); ++i) {
        QStringList r = riletti[i];
        if (r.isEmpty() || !r.last().isEmpty())
            std::abort();
        r.removeLast();
        if (r != record[i])
            std::abort();
    }
    (void)Cp1252DaTesto(riscritto);

    // The import's way: the file read a block at a time, cut anywhere (the second byte gives
    // the size of each read and the bound of the second pass).
    const qint64 pezzo = dimensione > 1 ? 1 + dati[1] % 7 : 1;
    for (const qsizetype massimo : {MassimoRecordScambio, qsizetype(1 + pezzo * 3)}) {
        test::FileAPezzi file(contenuto, pezzo);
        LettoreScambio lettore(file, separatore, massimo);
        QList<QStringList> letti;
        QStringList pezzi;
        qsizetype troppoLunghi = 0;
        for (RecordLetto r; (r = lettore.prossimo(pezzi)) != RecordLetto::Fine;) {
            if (r == RecordLetto::TroppoLungo)
                ++troppoLunghi;
            else
                letti << pezzi;
            if (letti.size() + troppoLunghi > contenuto.size() + 1)
                std::abort();   // more records than the bytes allow: the reader does not end
        }
        if (massimo == MassimoRecordScambio && (troppoLunghi != 0 || letti != record))
            std::abort();
    }
    return 0;
}
