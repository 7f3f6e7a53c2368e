#pragma once
// The test environment of the table exchange: a fresh database with the athletes table of
// "GAF" 2026, the quick inserts replaced by scripted ones, the kept answers back to No.
#include "exchange/ScambioTesto.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace brelta::test {

class ProvaScambio : public ::testing::Test {
protected:
    ProvaScambio()
    {
        Proc().ParametriProgramma.ProCodice = QStringLiteral("GAF");
        Proc().GaraAttiva.BasAnno = 2026;
        db.creaTabellaProgrammaStagione(QStringLiteral("Atleta_"), QStringLiteral("GAF_26"));
        AzzeraRisposteMantenute();
        InserimentiRapidiScambio i;
        i.societa = [this](const QString& nome) -> qint32 {
            societaChieste << nome;
            if (!creaSocieta)
                return 0;
            db.esegui(QStringLiteral("INSERT INTO Societa (SocDescrizione) VALUES (?)"), {nome});
            return db.valore(QStringLiteral("SELECT MAX(SocCodice) FROM Societa")).toInt();
        };
        i.categoria = [this](const QString& codice) {
            categorieChieste << codice;
            if (creaCategoria)
                db.esegui(QStringLiteral("INSERT INTO Categoria (CatCodice) VALUES (?)"), {codice});
            return creaCategoria;
        };
        installaInserimentiRapidi(std::move(i));
    }
    ~ProvaScambio() override
    {
        installaInserimentiRapidi({});
        AzzeraRisposteMantenute();
    }

    // Writes a file under the base folder; its path.
    QString file(const QString& nome, const QByteArray& contenuto)
    {
        amb.scriviFile(nome, contenuto);
        return amb.percorso(nome);
    }
    static ImpostazioniScambio imp(const QString& modo, const QString& tabella, const QString& file,
                                   const QString& separatore, const QStringList& mappatura, int righeTesta = 0)
    {
        ImpostazioniScambio s;
        s.modo = modo;
        s.tabella = tabella;
        s.file = file;
        s.separatore = separatore;
        s.mappatura = mappatura;
        s.righeTesta = righeTesta;
        return s;
    }
    // Each row as its values joined by "|" (NULL reads as ""), read on a connection of its own.
    QStringList righe(const QString& sql) const { return lettura.testi(sql); }

    AmbienteProva amb;
    DatabaseProva db{amb};
    LetturaSeparata lettura{amb};
    QStringList societaChieste;
    QStringList categorieChieste;
    bool creaSocieta = true;
    bool creaCategoria = true;
};

} // namespace brelta::test
