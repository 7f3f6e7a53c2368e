#pragma once
// The database of a test environment, opened as the start-up opens it: the data folder and
// the connection string in Proc(), the three query runners on the same file, the shared
// connection open. ChiudiDatabase() (or the guard below) closes everything again.
#include "support/Ambiente.h"

#include <QString>
#include <QVariant>

namespace brelta::test {

// Opens the environment's Dati/FexBase.mdb; false when it did not open (the boxes are in
// amb.dialoghi).
bool ApriDatabaseProva(const AmbienteProva& amb);
// The same on the database of a data folder (a child process on its parent's database).
bool ApriDatabaseDellaCartella(const QString& dati);
// The same with the paths that save, restore and the structure update use: the save folder
// "Save" (created), the data database and the model "Dati0/FexBase0.mdb".
bool ApriDatabaseConSalvataggi(const AmbienteProva& amb);

// Opens on construction (throws when it cannot), closes on destruction. Declare it after
// the AmbienteProva it uses.
class DatabaseProva {
public:
    explicit DatabaseProva(const AmbienteProva& amb);
    ~DatabaseProva();
    DatabaseProva(const DatabaseProva&) = delete;
    DatabaseProva& operator=(const DatabaseProva&) = delete;

    // Runs fixture SQL on the shared connection, positional values bound in order; throws
    // std::runtime_error with the database's message when it fails. No box is shown.
    void esegui(const QString& sql, const QVariantList& valori = {}) const;
    // The first column of the first row, an invalid QVariant when there is none; throws on failure.
    QVariant valore(const QString& sql, const QVariantList& valori = {}) const;
    // Creates the copy of a programme-and-season template ("Atleta_", "GAF_17"); throws on failure.
    void creaTabellaProgrammaStagione(const QString& modello, const QString& suffisso) const;
};

} // namespace brelta::test
