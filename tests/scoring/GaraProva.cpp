#include "GaraProva.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <stdexcept>

namespace brelta::test {

LetturaSeparata::LetturaSeparata(const QString& percorso)
    : nome_(QStringLiteral("lettura_") + QUuid::createUuid().toString(QUuid::Id128))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    db.setDatabaseName(percorso);
    if (!db.open())
        throw std::runtime_error("separate connection did not open");
}

LetturaSeparata::~LetturaSeparata()
{
    {
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

QList<QVariantList> LetturaSeparata::righe(const QString& sql, const QVariantList& valori) const
{
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    if (!q.prepare(sql))
        throw std::runtime_error(("read refused: " + sql + " -- " + q.lastError().text()).toStdString());
    for (int i = 0; i < valori.size(); ++i)
        q.bindValue(i, valori[i]);
    if (!q.exec())
        throw std::runtime_error(("read failed: " + sql + " -- " + q.lastError().text()).toStdString());
    QList<QVariantList> r;
    while (q.next()) {
        QVariantList riga;
        for (int i = 0; i < q.record().count(); ++i)
            riga << q.value(i);
        r << riga;
    }
    return r;
}

QVariant LetturaSeparata::valore(const QString& sql, const QVariantList& valori) const
{
    const auto r = righe(sql, valori);
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

GaraProva::GaraProva(int tipoGara)
{
    db = std::make_unique<DatabaseProva>(amb);
    Proc().CartellaTemp = amb.percorso(QStringLiteral("Temp"));
    QDir().mkpath(Proc().CartellaTemp);
    const DatabaseProva& d = *db;
    d.esegui(QStringLiteral("INSERT INTO Programma (ProCodice, ProDescrizione, ProGenNumProve, ProPunteggioMin,"
                            " ProPunteggioMax, ProTipoGara, ProSquadraSiNo) VALUES ('GAF', 'Artistica', 3, 5, 10, ?, 0)"),
             {tipoGara});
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
    for (const char* m : {"Atleta_", "Iscrizioni_", "Punteggi_"})
        d.creaTabellaProgrammaStagione(QString::fromUtf8(m), QStringLiteral("GAF_26"));

    atleta(QStringLiteral("0001"), QStringLiteral("ROSSI ANNA"), QStringLiteral("A1"), 1, 40000);
    atleta(QStringLiteral("0002"), QStringLiteral("BIANCHI BEA"), QStringLiteral("A1"), 2, 40100);
    atleta(QStringLiteral("0003"), QStringLiteral("VERDI CARLA"), QStringLiteral("J1"), 1, 39000);
    atleta(QStringLiteral("A'\"4"), QStringLiteral("O'NEIL \"DORA\""), QStringLiteral("J1"), 2, 39100);
    // Competition 2: its own registrations and stored scores, never touched by competition 1.
    d.esegui(QStringLiteral("INSERT INTO Iscrizioni_GAF_26 VALUES (2, '0001', ''), (2, '0003', '')"));
    punteggioSalvato(2, QStringLiteral("0001"), QStringLiteral("COR"), 8.75);
    punteggioSalvato(2, QStringLiteral("0003"), QStringLiteral("TRA"), 0, QStringLiteral("X"));

    RecordGaraAttiva& g = Proc().GaraAttiva;
    g.BasCodice = 1;
    g.BasAnno = 2026;
    g.BasProgramma = QStringLiteral("GAF");
    g.ProDescrizione = QStringLiteral("Artistica");
    if (!CaricaParametriProgramma(QStringLiteral("GAF")))
        throw std::runtime_error("programme not loaded");
    AzzeraTabellaPunteggi();
}

GaraProva::~GaraProva()
{
    AzzeraTabellaPunteggi();
    AzzeraRegistroForm();
    RegistraGeneraTabPunteggi({});
    db.reset();
}

QString GaraProva::percorsoDb() const { return amb.dati() + QStringLiteral("/FexBase.mdb"); }

void GaraProva::atleta(const QString& tessera, const QString& nome, const QString& categoria, int societa, int data,
                       int gara, const QString& team) const
{
    db->esegui(QStringLiteral("INSERT OR IGNORE INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta,"
                              " AtlData) VALUES (?, ?, ?, ?, ?)"),
               {tessera, nome, categoria, societa, data == 0 ? QVariant() : QVariant(data)});
    db->esegui(QStringLiteral("INSERT INTO Iscrizioni_GAF_26 VALUES (?, ?, ?)"), {gara, tessera, team});
}

void GaraProva::punteggioSalvato(int gara, const QString& tessera, const QString& specialita, double punti,
                                 const QString& assente) const
{
    db->esegui(QStringLiteral(
                   "INSERT INTO Punteggi_GAF_26 SELECT ?, c.CatDescrizione, s.SpeDescrizione, a.AtlDescrizione, ?, ?,"
                   " a.AtlData, a.AtlCodice, so.SocDescrizione, c.CatCodice, s.SpeCodice, ''"
                   " FROM Atleta_GAF_26 a JOIN Categoria c ON c.CatCodice = a.AtlCategoria"
                   " JOIN Societa so ON so.SocCodice = a.AtlSocieta JOIN Specialita s ON s.SpeCodice = ?"
                   " WHERE a.AtlCodice = ?"),
               {gara, punti, assente, specialita, tessera});
}

} // namespace brelta::test
