/*
 * Builds the fixture database for the score tests and sets the process up on it. The constructor
 * fills the master tables, creates the programme-and-season tables with suffix "GAF_26", and
 * registers the athletes through atleta. It then adds competition 2's own registrations and stored
 * scores, makes competition 1 active and loads the programme's parameters. Order matters: athletes
 * must exist before punteggioSalvato, whose insert joins on them. The destructor calls
 * AzzeraTabellaPunteggi before the database object goes away.
 */
#include "GaraProva.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"

#include <QDir>
#include <stdexcept>

namespace brelta::test {

GaraProva::GaraProva(int tipoGara, bool squadre)
{
    const bool acrobatica = tipoGara == TipoGaraAcrobat;
    // Every athlete gets team "A" in an acrobatic or a team programme, and an empty team
    // otherwise.
    const QString team = acrobatica || squadre ? QStringLiteral("A") : QString();
    db = std::make_unique<DatabaseProva>(amb);
    // The temporary folder lives inside the test environment and is created before anything can
    // write to it.
    Proc().CartellaTemp = amb.percorso(QStringLiteral("Temp"));
    QDir().mkpath(Proc().CartellaTemp);
    const DatabaseProva& d = *db;
    // Team size bounds are 3 and 5 only for a team programme; otherwise they are 0, as for the
    // acrobatic case.
    d.esegui(QStringLiteral("INSERT INTO Programma (ProCodice, ProDescrizione, ProGenNumProve, ProPunteggioMin,"
                            " ProPunteggioMax, ProTipoGara, ProSquadraSiNo, ProSquadraMin, ProSquadraMax)"
                            " VALUES ('GAF', 'Artistica', 3, 5, 10, ?, ?, ?, ?)"),
             {tipoGara, squadre ? 1 : 0, squadre ? 3 : 0, squadre ? 5 : 0});
    // Each specialty is inserted and also linked to programme GAF, so the programme offers all
    // four.
    for (const auto& [cod, nome] : {std::pair{"COR", "Corpo libero"}, {"PAR", "Parallele"}, {"TRA", "Trave"},
                                    {"VOL", "Volteggio"}}) {
        d.esegui(QStringLiteral("INSERT INTO Specialita VALUES (?, ?, 255)"), {QString::fromUtf8(cod), QString::fromUtf8(nome)});
        d.esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)"), {QString::fromUtf8(cod)});
    }
    d.esegui(QStringLiteral("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatGiovaneVecchio, CatColore,"
                            " CatNoParallele) VALUES ('A1', 'ALLIEVE', 1, 'G', 0, 0), ('J1', 'JUNIOR', 2, 'V', 0, 1)"));
    d.esegui(QStringLiteral("INSERT INTO uCatXProgr VALUES ('GAF', 'A1', 0, 0), ('GAF', 'J1', 0, 0)"));
    d.esegui(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (1, 'PRO PATRIA'), (2, 'VIRTUS')"));
    d.esegui(QStringLiteral("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasProgressivo, BasSocieta,"
                            " BasData1, BasData2) VALUES (1, 2026, 'GAF', 1, 1, 46150, 46152),"
                            " (2, 2026, 'GAF', 2, 2, 46200, 46200)"));
    // The acrobatic programme adds the start value and element value tables, and the team
    // programme adds the penalties table.
    QStringList tabelle{QStringLiteral("Atleta_"), QStringLiteral("Iscrizioni_"), QStringLiteral("Punteggi_")};
    if (acrobatica)
        tabelle << QStringLiteral("Iniziali_") << QStringLiteral("Parziali_");
    if (squadre)
        tabelle << QStringLiteral("Penalita_");
    for (const QString& m : tabelle)
        d.creaTabellaProgrammaStagione(m, QStringLiteral("GAF_26"));

    atleta(QStringLiteral("0001"), QStringLiteral("ROSSI ANNA"), QStringLiteral("A1"), 1, 40000, 1, team);
    atleta(QStringLiteral("0002"), QStringLiteral("BIANCHI BEA"), QStringLiteral("A1"), 2, 40100, 1, team);
    atleta(QStringLiteral("0003"), QStringLiteral("VERDI CARLA"), QStringLiteral("J1"), 1, 39000, 1, team);
    // A card and a name holding both ' and " exercise quoting in the SQL and text the tests build.
    atleta(QStringLiteral("A'\"4"), QStringLiteral("O'NEIL \"DORA\""), QStringLiteral("J1"), 2, 39100, 1, team);
    // With teams, 0001, 0005 and 0006 are all ALLIEVE of club 1 in team "A", which gives that team
    // three members.
    if (!team.isEmpty()) {
        atleta(QStringLiteral("0005"), QStringLiteral("NERI ELSA"), QStringLiteral("A1"), 1, 40200, 1, team);
        atleta(QStringLiteral("0006"), QStringLiteral("GIALLI FEDE"), QStringLiteral("A1"), 1, 40400, 1, team);
    }
    // Competition 2: its own registrations and stored scores, never touched by competition 1.
    d.esegui(QStringLiteral("INSERT INTO Iscrizioni_GAF_26 VALUES (2, '0001', ''), (2, '0003', '')"));
    punteggioSalvato(2, QStringLiteral("0001"), QStringLiteral("COR"), 8.75);
    // Competition 2's second stored score is an absence: 0 points with "X".
    punteggioSalvato(2, QStringLiteral("0003"), QStringLiteral("TRA"), 0, QStringLiteral("X"));

    RecordGaraAttiva& g = Proc().GaraAttiva;
    g.BasCodice = 1;
    g.BasAnno = 2026;
    g.BasProgramma = QStringLiteral("GAF");
    g.ProDescrizione = QStringLiteral("Artistica");
    // A programme that cannot be loaded throws, so the test never runs on a half-built setup.
    if (!CaricaParametriProgramma(QStringLiteral("GAF")))
        throw std::runtime_error("programme not loaded");
    AzzeraTabellaPunteggi();
}

GaraProva::~GaraProva()
{
    // The registered entry points are put back after each test (RipristinoPunteggi.cpp).
    AzzeraTabellaPunteggi();
    db.reset();
}

QString GaraProva::percorsoDb() const { return amb.dati() + QStringLiteral("/FexBase.mdb"); }

void GaraProva::atleta(const QString& tessera, const QString& nome, const QString& categoria, int societa, int data,
                       int gara, const QString& team) const
{
    // INSERT OR IGNORE keeps the first data of an athlete already in the season, while the
    // registration below is always added. A date of 0 is stored as NULL.
    db->esegui(QStringLiteral("INSERT OR IGNORE INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta,"
                              " AtlData) VALUES (?, ?, ?, ?, ?)"),
               {tessera, nome, categoria, societa, data == 0 ? QVariant() : QVariant(data)});
    db->esegui(QStringLiteral("INSERT INTO Iscrizioni_GAF_26 VALUES (?, ?, ?)"), {gara, tessera, team});
}

void GaraProva::squadraB() const
{
    // Club 3 is inserted first so that the athlete's club joins in later queries.
    db->esegui(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (3, ?)"),
               {QStringLiteral("L'AQUILA \"B\"")});
    atleta(QStringLiteral("0007"), QStringLiteral("ROSSO 50%_X"), QStringLiteral("A1"), 3, 40400, 1, QStringLiteral("B"));
}

void GaraProva::punteggioSalvato(int gara, const QString& tessera, const QString& specialita, double punti,
                                 const QString& assente) const
{
    // The row takes its descriptions from the joined tables. If the athlete, category, club or
    // specialty is missing, the SELECT is empty and nothing is inserted, with no error.
    db->esegui(QStringLiteral(
                   "INSERT INTO Punteggi_GAF_26 SELECT ?, c.CatDescrizione, s.SpeDescrizione, a.AtlDescrizione, ?, ?,"
                   " a.AtlData, a.AtlCodice, so.SocDescrizione, c.CatCodice, s.SpeCodice, ''"
                   " FROM Atleta_GAF_26 a JOIN Categoria c ON c.CatCodice = a.AtlCategoria"
                   " JOIN Societa so ON so.SocCodice = a.AtlSocieta JOIN Specialita s ON s.SpeCodice = ?"
                   " WHERE a.AtlCodice = ?"),
               {gara, punti, assente, specialita, tessera});
}

} // namespace brelta::test
