#pragma once
// A fresh install for one test: a temporary base folder with the program folder "bin",
// "Dati/FexBase.mdb" made from the model, and the process-wide values reset to it.
// The clock is fixed, the boxes are scripted and the program end throws ProcessoTerminato.
#include "support/DialoghiFinti.h"

#include <QDateTime>
#include <QString>
#include <QPair>
#include <QTemporaryDir>

namespace brelta::test {

struct ProcessoTerminato {
    int codice;
};

class AmbienteProva {
public:
    explicit AmbienteProva(bool conDatabase = true);
    ~AmbienteProva();

    QString base() const;                      // the base folder
    QString programma() const;                 // base/bin
    QString dati() const;                      // base/Dati
    QString percorso(const QString& relativo) const;  // base/relativo
    void scriviFile(const QString& relativo, const QByteArray& contenuto) const;
    QByteArray leggiFile(const QString& relativo) const;

    void fissaAdesso(const QDateTime& t);
    DialoghiFinti dialoghi;

private:
    QTemporaryDir dir_;
};

// Makes an empty database from the schema at the given path.
void creaDatabaseDaSchema(const QString& percorso);

// The model database copied into the base folder twice, as the structure updater's model
// ("FexBase0.mdb") and its data database ("FexBase.mdb", writable): the two paths.
QPair<QString, QString> CopieModelloPerAggiornatore(const AmbienteProva& amb);

} // namespace brelta::test
