// The row rules of a returned workbook on any cell texts: the card, name, team and category
// forms, the birth date, the START composition, the category position, the age decision and
// the team count of a sequence of rows.
#include "exchange/RegoleRighe.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>

using namespace brelta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    if (dimensione < 8 || dimensione > 4096)
        return 0;
    // A small programme from the first bytes, the rows from the rest (cells split by tabs,
    // rows by line feeds).
    RecordParametriProgramma p;
    p.NumCategorie = quint8(dati[0] % (MaxCategorieProgramma + 1));
    for (int i = 0; i < p.NumCategorie; ++i) {
        p.Categoria[size_t(i)] = QString(QChar(u'A' + i % 26));
        p.AnniMin[size_t(i)] = quint8(dati[1 + i % 3] % 40);
        p.AnniMax[size_t(i)] = quint8(p.AnniMin[size_t(i)] + dati[4] % 20);
    }
    const int minimo = dati[5] % 6;
    const int massimo = dati[6] % 8;
    const bool colonna = dati[7] & 1;
    const QString testo = QString::fromUtf8(reinterpret_cast<const char*>(dati + 8), qsizetype(dimensione - 8));
    StatoSquadra squadra;
    (void)ModelloFoglio(testo);
    for (const QString& riga : testo.split(u'\n')) {
        const QStringList c = riga.split(u'\t');
        // Upper-casing may lengthen a card ("ß" is "SS"); the quotation mark never stays.
        const QString tessera = TesseraDaCella(c.value(0));
        if (tessera.contains(QChar(0x201C)))
            std::abort();
        const QString nome = NomeDaCella(c.value(1));
        const QString sq = SquadraDaCella(c.value(2), colonna);
        if (sq.isEmpty())
            std::abort();
        const auto data = DataNascitaDaTesto(c.value(3), 2026);
        if (data && data->year() + 3 >= 2026)
            std::abort();
        const std::optional<int> eta = data ? std::optional<int>(2026 - data->year()) : std::nullopt;
        QString categoria = CategoriaDaCella(c.value(4));
        if (!CategoriaBaby(categoria))
            categoria = CategoriaStart(c.value(5), categoria, eta);
        const int posizione = PosizioneCategoria(p, categoria.left(1));
        if (posizione < 0 || posizione > p.NumCategorie)
            std::abort();
        if (posizione > 0 && eta)
            (void)DecisioneEta(*eta, posizione, p);
        // The import ends the sheet at a report; here the count starts again.
        const EsitoSquadra e = ContaSquadra(squadra, sq, categoria, nome, minimo, massimo, colonna);
        if (e == EsitoSquadra::Ok && massimo > 0 && colonna && squadra.conta > massimo)
            std::abort();
        if (e != EsitoSquadra::Ok)
            squadra = {};
    }
    (void)UltimaSquadraSottoMinimo(squadra, minimo);
    return 0;
}
