/*
 * Test fixture that builds a test environment and a test database on it, points the process
 * settings file into the environment's program folder, and fills the master data the competition
 * tests share. Tests then add competition rows with gara and make one active with attiva, which
 * writes the process globals and loads that programme's parameters. tabelle and conta read the
 * shared connection back for checks. The destructor clears the form registry and resets the
 * process values, so the next test starts from defaults.
 */
#pragma once
// A test install with the master data the competition tests share: four programmes (plain,
// team, acrobatic, team-acrobatic), two clubs, two categories of the plain programme.
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "shell/ServiziSottosistemi.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/Fotografia.h"
#include "support/Comandi.h"
#include "support/StampaValori.h"

#include <QSqlQuery>
#include <QWidget>
#include <ostream>

namespace brelta::test {

struct ProvaGare {
    AmbienteProva amb;
    // Built from amb, so amb must stay declared first: members are constructed in declaration
    // order.
    DatabaseProva db{amb};

    ProvaGare()
    {
        Proc().FileIni = amb.programma() + QStringLiteral("/Paltor.ini");
        // Each row is code, description, team flag and type flag; the flags are kept as text and
        // converted with toInt when bound.
        const char* programmi[][4] = {{"GAF", "Artistica Femm", "0", "0"},
                                      {"SQD", "Squadre", "1", "0"},
                                      {"ACR", "Acrobatica", "0", "1"},
                                      {"SQA", "Acro Squadre", "1", "1"}};
        for (const auto& p : programmi)
            db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProNumGare, ProSquadraSiNo, ProTipoGara,"
                      " ProSquadraMax, ProEslcusiva) VALUES (?, ?, 3, ?, ?, 4, 0)",
                      {p[0], p[1], QString(p[2]).toInt(), QString(p[3]).toInt()});
        // The doubled apostrophe is SQL escaping, so the stored name keeps a single one.
        db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (1, 'Ginnastica Roma'), (2, 'Virtus d''Aosta')");
        db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello) VALUES ('A1', 'Allieve 1', 1),"
                  " ('J1', 'Junior 1', 2), ('S1', 'Senior', 3)");
        // Only A1 and J1 belong to GAF; S1 is in no programme.
        db.esegui("INSERT INTO uCatXProgr (Programma, Categoria) VALUES ('GAF', 'A1'), ('GAF', 'J1')");
        db.esegui("INSERT INTO Specialita (SpeCodice, SpeDescrizione, SpeColore) VALUES ('VOL', 'Volteggio', 255),"
                  " ('COR', 'Corpo Libero', 65280)");
        // Only GAF gets specialties here; VOL is obligatory and COR is not.
        db.esegui("INSERT INTO uSpeXProgr (Programma, Specialita, Obbligatoria) VALUES ('GAF', 'VOL', 1), ('GAF', 'COR', 0)");
    }
    ~ProvaGare()
    {
        AzzeraRegistroForm();
        // Replacing the whole struct drops the active competition and the settings path set by the
        // constructor.
        Proc() = ValoriProcesso{};
    }

    // A competition row as a fixture (no checks, no copies).
    void gara(qint32 codice, qint32 anno, const QString& programma, int progressivo, qint32 data1 = 46150,
              qint32 data2 = 46151, qint32 societa = 1) const
    {
        // A positional insert, so the values must follow the column order of BaseGara; the three
        // zeros fill the columns between club and dates.
        db.esegui("INSERT INTO BaseGara VALUES (?, ?, ?, ?, ?, 0, 0, 0, ?, ?)",
                  {codice, anno, programma, progressivo, societa, data1, data2});
    }
    // Makes the competition active with its programme, as the chooser would.
    void attiva(qint32 codice, qint32 anno, const QString& programma) const
    {
        Proc().GaraAttiva.BasCodice = codice;
        Proc().GaraAttiva.BasAnno = anno;
        Proc().GaraAttiva.BasProgramma = programma;
        // GaraAttiva gets only code, year and programme here; any other field a test needs must be
        // set on it afterwards.
        CaricaParametriProgramma(programma);
    }
    // The tables whose names begin with the text, in creation order.
    QStringList tabelle(const QString& inizio) const
    {
        QSqlQuery q(ConnessioneCondivisa());
        // Ordering by rowid gives creation order; in SQLite LIKE ignores ASCII case and an
        // underscore in the prefix matches any single character.
        q.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE ? ORDER BY rowid");
        q.addBindValue(inizio + "%");
        q.exec();
        QStringList nomi;
        while (q.next())
            nomi << q.value(0).toString();
        return nomi;
    }
    // Returns the first value from db.valore converted with toInt, so a non-numeric or null result
    // gives 0.
    int conta(const QString& sql, const QVariantList& valori = {}) const { return db.valore(sql, valori).toInt(); }
};

} // namespace brelta::test
