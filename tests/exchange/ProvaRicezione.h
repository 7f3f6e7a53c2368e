#pragma once
// The test install of the returned workbooks: the registration install of ProvaModuli with
// the categories of "GAF", the athletes, registrations and scores tables of 2026, a fixed
// clock, and a counting stand-in for the rebuild of the score work table.
#include "exchange/ModuliRicevuti.h"
#include "exchange/ProvaModuli.h"
#include "foundations/Impostazioni.h"
#include "shell/ServiziSottosistemi.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace brelta::test {

inline const QDate nata2015(2015, 4, 1);  // 11 in 2026: A2
inline const QDate nata2017(2017, 6, 2);  // 9: A1

class ProvaRicezione : public ::testing::Test, public ProvaModuli {
protected:
    int ricostruzioni = 0;
    const QDateTime adesso{QDate(2026, 5, 10), QTime(10, 37, 41)};

    ProvaRicezione()
    {
        amb.fissaAdesso(adesso);
        db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello) VALUES ('A1', 'Allieve 1', 1),"
                  " ('A2', 'Allieve 2', 2)");
        db.esegui("INSERT INTO uCatXProgr (Programma, Categoria, AnniMin, AnniMax) VALUES ('GAF', 'A1', 8, 9),"
                  " ('GAF', 'A2', 10, 11)");
        for (const char* t : {"Atleta_", "Iscrizioni_", "Punteggi_"})
            db.creaTabellaProgrammaStagione(t, "GAF_26");
        attiva(12, 2026, "GAF");
        ScriviImpostazione(Impostazioni::AtletiPrefissoTessera, "zz");
        RegistraGeneraTabPunteggi([this] { ++ricostruzioni; });
    }
    ~ProvaRicezione() override { RegistraGeneraTabPunteggi({}); }

    // The dispatch row of a club read through a connection of its own: mark, date received,
    // new, known and wrong athletes, found flag, error mark.
    QVariantList spedizione(qint32 societa, qint32 gara = 12) const
    {
        const auto r = LetturaSeparata(amb).righe(
            "SELECT ModRicevi, ModDataRicez, ModAtlNew, ModAtlOld, ModAtlErr, ModEsisteFile, ModErrori"
            " FROM xModuliGara_GAF_26 WHERE ModGara = ? AND ModSocieta = ?",
            {gara, societa});
        return r.isEmpty() ? QVariantList() : r.first();
    }
    QStringList iscritte() const
    {
        return LetturaSeparata(amb).testi(
            "SELECT i.GarTessera, a.AtlDescrizione, a.AtlCategoria, a.AtlSocieta FROM Iscrizioni_GAF_26 i"
            " JOIN Atleta_GAF_26 a ON a.AtlCodice = i.GarTessera WHERE i.GarCodice = 12 ORDER BY a.AtlDescrizione");
    }
    void marca(qint32 societa) const
    {
        db.esegui("UPDATE xModuliGara_GAF_26 SET ModRicevi = 'X' WHERE ModGara = 12 AND ModSocieta = ?", {societa});
    }
};

} // namespace brelta::test
