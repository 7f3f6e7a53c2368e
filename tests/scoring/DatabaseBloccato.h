#pragma once
// What the tests of a name search under another program's lock share: the database kept in
// rollback-journal mode, another connection holding an exclusive lock with a write pending,
// the waits for the busy database counted without sleeping, and the screen reactivated as
// when the box over it closes.
#include "foundations/Database.h"
#include "support/Ambiente.h"
#include "support/LetturaSeparata.h"
#include "support/PilotaDialoghi.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <sqlite3.h>

namespace brelta::test {

// The databases opened while it lives keep the rollback journal, as on a network file system:
// make it before the test's database.
struct GiornaleRollback {
    GiornaleRollback()
    {
        impostaRilevaFileSystemRete([](const QString&) { return true; });
    }
    ~GiornaleRollback() { impostaRilevaFileSystemRete({}); }
    GiornaleRollback(const GiornaleRollback&) = delete;
    GiornaleRollback& operator=(const GiornaleRollback&) = delete;
};

// Another program's exclusive lock on the test install's database, with a write pending,
// until rilascia (or its end).
class BloccoEsclusivo {
public:
    explicit BloccoEsclusivo(const AmbienteProva& amb) : altro_(amb)
    {
        altro_.righe(QStringLiteral("BEGIN EXCLUSIVE"));
        altro_.righe(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (9, 'ALTRO')"));
        attivo_ = true;
    }
    ~BloccoEsclusivo() { rilascia(); }
    void rilascia()
    {
        if (attivo_)
            altro_.righe(QStringLiteral("ROLLBACK"));
        attivo_ = false;
    }

private:
    LetturaSeparata altro_;
    bool attivo_ = false;
};

// Counts the waits for a busy database on every open connection of the process: each wait
// is a statement finding the database locked (the busy handler's first call for it). The
// handler gives up at once, so that the test never sleeps; the connections get their usual
// busy timeout back afterwards.
class ConteggioAttese {
public:
    ConteggioAttese()
    {
        for (const QString& nome : QSqlDatabase::connectionNames())
            if (sqlite3* h = ManigliaMotore(QSqlDatabase::database(nome, false))) {
                sqlite3_busy_handler(h, &ConteggioAttese::occupato, this);
                maniglie_ << h;
            }
    }
    ~ConteggioAttese()
    {
        for (sqlite3* h : maniglie_)
            sqlite3_busy_timeout(h, 1000);
    }
    ConteggioAttese(const ConteggioAttese&) = delete;
    ConteggioAttese& operator=(const ConteggioAttese&) = delete;
    int attese = 0;

private:
    static int occupato(void* p, int volte)
    {
        if (volte == 0)
            ++static_cast<ConteggioAttese*>(p)->attese;
        return 0;
    }
    QList<sqlite3*> maniglie_;
};

// The screen active again, as when a box shown over it closes.
inline void RiattivaDopoBox(QDialog* schermo)
{
    {
        QDialog box(schermo);
        box.show();
        pilota::attiva(&box);
    }
    pilota::attiva(schermo);
    pilota::attendi(30);
}

} // namespace brelta::test
