// A workbook library that cannot be loaded: the operation that needs it is refused with the
// reason, nothing stored or filed changes, the program goes on, and the same operation works
// once the library is there again.
#include "exchange/ImportazioneModulo.h"
#include "exchange/InvioModuli.h"
#include "exchange/ProvaRicezione.h"
#include "exchange/RicezioneModuli.h"
#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/LibrerieCartelle.h"
#include "exchange/xlsx/ScritturaCartella.h"
#include "support/Ripristino.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;
using xlsx::LibreriaCartelle;

namespace {

constexpr const char* FileMancante = "libbrelta-mancante.so.0";

void ripristinaLibrerie()
{
    for (LibreriaCartelle l : {LibreriaCartelle::Zip, LibreriaCartelle::Freexl, LibreriaCartelle::Xlsxwriter})
        xlsx::impostaFileLibreria(l, {});
}

const bool ripristino = registraRipristino(ripristinaLibrerie);

// The library is looked for in another file while the object lives: one that does not exist,
// or one that loads without the library's functions.
class Mancante {
public:
    explicit Mancante(LibreriaCartelle l, const char* file = FileMancante) : l_(l) { xlsx::impostaFileLibreria(l, file); }
    ~Mancante() { xlsx::impostaFileLibreria(l_, {}); }
    Mancante(const Mancante&) = delete;
    Mancante& operator=(const Mancante&) = delete;

private:
    LibreriaCartelle l_;
};

// The reason given for the library: its name and what the loader said of the file.
QString motivoAtteso(const char* nome)
{
    return QStringLiteral("Libreria %1 non disponibile: %2").arg(QLatin1String(nome), QLatin1String(FileMancante));
}

// The start of the legacy workbook's signature is all the import looks at before reading.
const QByteArray FirmaXls("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 resto", 14);

class LibrerieRicezione : public ProvaRicezione {};

TEST_F(LibrerieRicezione, ImportRefusedWithTheReasonAndNothingChangesUntilTheLibraryIsBack)
{
    scriviModulo(iscrizioni("ROMA.xlsx"), {{"", "AT01234", "rossi anna", "a2", nata2015}});
    const QByteArray xlsx = amb.leggiFile("Iscrizioni/ROMA.xlsx");
    const struct {
        const char* caso;
        LibreriaCartelle manca;
        const char* nome;
        QByteArray contenuto;
    } casi[] = {
        {".xlsx without libzip", LibreriaCartelle::Zip, "libzip", xlsx},
        {".xls without freexl", LibreriaCartelle::Freexl, "freexl", FirmaXls},
        {".xls without libxlsxwriter for its twin", LibreriaCartelle::Xlsxwriter, "libxlsxwriter", FirmaXls},
    };
    RicezioneModuli r;
    ASSERT_TRUE(r.apri());
    r.ControllaFileRicevuti();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QFile::remove(iscrizioni("ROMA.xlsx"));
        QFile::remove(iscrizioni("ROMA.xls"));
        const QString nome = c.contenuto == xlsx ? "ROMA.xlsx" : "ROMA.xls";
        amb.scriviFile("Iscrizioni/" + nome, c.contenuto);
        marca(1);
        RichiestaImportazione q;
        q.righe = r.CaricaElencoModuli({});
        QList<qint32> segnate;
        q.segnaErrore = [&segnate](qint32 s) { segnate << s; };
        EsitoRicezione e;
        {
            Mancante m(c.manca);
            e = r.Importa(q);
        }
        ASSERT_EQ(e.errori.size(), 1);
        EXPECT_TRUE(e.errori[0].startsWith(motivoAtteso(c.nome))) << e.errori[0].toStdString();
        EXPECT_EQ(e.importati, 0);
        EXPECT_FALSE(e.interrotta);
        EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.ultimo().testo.toStdString();
        // The workbook is not at fault: no error mark, the receive mark kept, the file where it was.
        EXPECT_TRUE(segnate.isEmpty());
        EXPECT_EQ(spedizione(1).value(0).toString(), "X");
        EXPECT_EQ(spedizione(1).value(6).toString().trimmed(), "");
        EXPECT_EQ(amb.leggiFile("Iscrizioni/" + nome), c.contenuto);
        EXPECT_TRUE(iscritte().isEmpty());
    }

    // With the library back the same workbook imports and is filed.
    QFile::remove(iscrizioni("ROMA.xls"));
    amb.scriviFile("Iscrizioni/ROMA.xlsx", xlsx);
    RichiestaImportazione q;
    q.righe = r.CaricaElencoModuli({});
    const EsitoRicezione e = r.Importa(q);
    EXPECT_TRUE(e.errori.isEmpty()) << e.errori.value(0).toStdString();
    EXPECT_EQ(e.importati, 1);
    EXPECT_EQ(iscritte(), QStringList{"1234|ROSSI ANNA|A2|1"});
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Ricevuti_2026/ROMA.xlsx"), xlsx);
}

class LibrerieGenerazione : public ::testing::Test, public ProvaModuli {};

TEST_F(LibrerieGenerazione, GenerationRefusedWithTheReasonRecordsNothingUntilTheLibraryIsBack)
{
    InvioModuli invio;
    ASSERT_TRUE(invio.apri());
    ASSERT_TRUE(invio.InserisciSocietaMancanti());
    ASSERT_TRUE(invio.CambiaInvio(5, true));
    // An earlier workbook of the club, which a generation would replace.
    amb.scriviFile("Iscrizioni/Iscrizioni_0012_0005.xlsx", "vecchio");
    const QList<RigaGenerazione> righe{{"0005", "Senza Posta", "X"}};
    RichiestaModulo base = richiestaModulo("0005", "Senza Posta");
    const InvioMail nessunaPosta = [](const IngressiInviaMail&) { return 1; };
    {
        Mancante m(LibreriaCartelle::Zip);
        EXPECT_EQ(invio.Genera(righe, base, nessunaPosta), 0);
    }
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith(motivoAtteso("libzip"))) << amb.dialoghi.ultimo().testo.toStdString();
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "MODULI NON GENERATI");
    const QVariantList prima = riga("xModuliGara_GAF_26", 12, 5);
    EXPECT_EQ(prima.value(0).toString(), "X");
    EXPECT_EQ(prima.value(1).toDouble(), 0.0);
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Iscrizioni_0012_0005.xlsx"), "vecchio");
    EXPECT_FALSE(QFile::exists(iscrizioni("DaInviare_2026/Iscrizioni_0012_0005.xlsx")));

    // With the library back the club's workbook is made, headed and filed as still to send.
    EXPECT_EQ(invio.Genera(righe, base, nessunaPosta), 1);
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 5).value(2).toString(), "NO");
    EXPECT_TRUE(FoglioXml(iscrizioni("DaInviare_2026/Iscrizioni_0012_0005.xlsx")).contains("Senza Posta"));
}

// Each reader and writer of the spreadsheet layer refuses itself alone when its library is
// missing, and the program goes on to the next.
TEST(LibrerieCartelle, EveryReaderAndWriterRefusesWithTheReason)
{
    QTemporaryDir dir;
    const QString modello = dir.filePath("modello.xlsx");
    ASSERT_TRUE(QFile::copy(kCartellaModelliXlsx + "/Iscrizioni_Base.xlsx", modello));
    QFile f(modello);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    f.close();
    const QString xls = dir.filePath("vecchio.xls");
    QFile fx(xls);
    ASSERT_TRUE(fx.open(QIODevice::WriteOnly) && fx.write(FirmaXls) == FirmaXls.size());
    fx.close();
    const auto motivo = [](const auto& esito, const QString& errore) { return esito ? QString() : errore; };
    const struct {
        const char* caso;
        LibreriaCartelle manca;
        const char* nome;
        std::function<QString()> prova;   // the reason the operation gave, "" when it did not refuse
        const char* file = FileMancante;  // where the library is looked for
        const char* motivo = FileMancante;
    } casi[] = {
        {"archive", LibreriaCartelle::Zip, "libzip",
         [&] {
             xlsx::ArchivioZip a;
             return a.apri(modello, true) ? QString() : a.errore();
         }},
        {"archive, a library of another version", LibreriaCartelle::Zip, "libzip",
         [&] {
             xlsx::ArchivioZip a;
             return a.apri(modello, true) ? QString() : a.errore();
         },
         "libc.so.6", "funzione zip_close mancante"},
        {"workbook in memory", LibreriaCartelle::Zip, "libzip",
         [&] {
             QString e;
             return motivo(xlsx::LeggiCartellaDati(dati, &e), e);
         }},
        {"legacy workbook", LibreriaCartelle::Freexl, "freexl",
         [&] {
             QString e;
             return motivo(xlsx::LeggiCartella(xls, &e), e);
         }},
        {"texts into a sheet", LibreriaCartelle::Zip, "libzip",
         [&] {
             const auto esito = xlsx::ScriviTestiFoglio(modello, "MODULO INDIVIDUALI", {{{5, 3}, "X"}});
             return motivo(esito, esito.errore);
         }},
        {"a defined name", LibreriaCartelle::Zip, "libzip",
         [&] {
             const auto esito = xlsx::ScriviNomeDefinito(modello, "Titolo", {{QString("X")}});
             return motivo(esito, esito.errore);
         }},
        {"the .xlsx twin", LibreriaCartelle::Xlsxwriter, "libxlsxwriter",
         [&] {
             QString e;
             return ScriviGemelloXlsx({}, dir.filePath("gemello.xlsx"), {}, {}, &e) ? QString() : e;
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        {
            Mancante m(c.manca, c.file);
            const QString e = c.prova();
            EXPECT_TRUE(e.contains(QStringLiteral("Libreria %1 non disponibile: %2").arg(c.nome, c.motivo)))
                << e.toStdString();
        }
        // With the library back the operation gets past it (the legacy file is only a signature,
        // so its reading goes on to refuse the contents).
        const QString e = c.prova();
        EXPECT_FALSE(e.contains(QStringLiteral("non disponibile"))) << e.toStdString();
    }
}

} // namespace
