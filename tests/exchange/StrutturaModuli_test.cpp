// An old database whose dispatch copies were made before their unique index: the structure
// update keeps the newest row of each competition and club, makes the index, and goes on.
#include "shell/StrutturaDatabase.h"
#include "support/LetturaSeparata.h"
#include "support/StampaValori.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Runs the statements on the database file through a connection of its own.
void esegui(const QString& percorso, const QStringList& istruzioni)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vecchia"));
        db.setDatabaseName(percorso);
        ASSERT_TRUE(db.open());
        for (const QString& sql : istruzioni) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vecchia"));
}

TEST(StrutturaModuli, OldDispatchCopyWithDuplicateRowsKeepsTheNewestAndGetsItsIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString modello = QStringLiteral(BRELTA_MODEL_DB);
    const QString dati = dir.filePath("FexBase.mdb");
    ASSERT_TRUE(QFile::copy(modello, dati));
    QFile::setPermissions(dati, QFile::ReadOwner | QFile::WriteOwner);
    const QString tabella = LetturaSeparata(dati)
                                .valore("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'xModuliGara_'")
                                .toString();
    ASSERT_FALSE(tabella.isEmpty());
    // The template and two copies from before the index; one copy holds a club twice, and
    // rows without a key, which the index allows.
    esegui(dati, {"DROP INDEX xModuliGara_GaraSocieta",
                  QString(tabella).replace("xModuliGara_", "xModuliGara_GAF_26"),
                  QString(tabella).replace("xModuliGara_", "xModuliGara_SQD_25"),
                  "INSERT INTO xModuliGara_GAF_26 (ModGara, ModSocieta, ModSocDescr) VALUES (12, 1, 'vecchia'),"
                  " (12, 2, 'unica'), (12, 1, 'nuova'), (13, 1, 'altra gara'), (NULL, 3, 'a'), (NULL, 3, 'b')",
                  "INSERT INTO xModuliGara_SQD_25 (ModGara, ModSocieta, ModSocDescr) VALUES (7, 1, 'sola')"});

    const EsitoStruttura esito = AggiornaStrutturaDatabase(modello, dati, true);
    ASSERT_TRUE(esito.riuscito) << esito.errore.toStdString();
    EXPECT_TRUE(esito.modifiche.contains("Righe doppie tolte da xModuliGara_GAF_26: 1")) << esito.modifiche.join("|").toStdString();
    for (const char* indice : {"xModuliGara_GaraSocieta", "xModuliGara_GAF_26_GaraSocieta", "xModuliGara_SQD_25_GaraSocieta"})
        EXPECT_TRUE(esito.modifiche.contains(QStringLiteral("Indice aggiunto: %1").arg(indice))) << indice;

    LetturaSeparata lettura(dati);
    EXPECT_EQ(lettura.testi("SELECT ModGara, ModSocieta, ModSocDescr FROM xModuliGara_GAF_26 ORDER BY rowid"),
              (QStringList{"12|2|unica", "12|1|nuova", "13|1|altra gara", "|3|a", "|3|b"}));
    EXPECT_EQ(lettura.testi("SELECT ModSocDescr FROM xModuliGara_SQD_25"), QStringList{"sola"});
    // The index holds from now on.
    esegui(dati, {"INSERT INTO xModuliGara_GAF_26 (ModGara, ModSocieta) VALUES (12, 3)"});
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("doppia"));
        db.setDatabaseName(dati);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_FALSE(q.exec("INSERT INTO xModuliGara_GAF_26 (ModGara, ModSocieta) VALUES (12, 3)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("doppia"));
    // A second update finds nothing to do.
    EXPECT_TRUE(AggiornaStrutturaDatabase(modello, dati, true).modifiche.isEmpty());
}

} // namespace
