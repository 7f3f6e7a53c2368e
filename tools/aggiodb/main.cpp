// AggioDB: brings the data database up to the structure of the model database.
//
//   AggioDB "model|data|S|"      (the form the program uses; paths unquoted, blanks kept)
//   AggioDB model data [S]
//
// "S" also updates the programme-and-season copies of the template tables. The update is one
// transaction: on any failure the data database is left as it was. Exit status 0 on success,
// 1 when the update failed, 2 when the command line could not be read; the reason goes to the
// standard error, the changes made to the standard output.
#include "shell/StrutturaDatabase.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList argomenti = QCoreApplication::arguments().mid(1);

    QString errore;
    const auto a = brelta::LeggiArgomentiAggiornatore(argomenti, &errore);
    if (!a) {
        err << "AggioDB: " << errore << Qt::endl;
        return brelta::AggioDBArgomentiErrati;
    }
    const brelta::EsitoStruttura esito = brelta::AggiornaStrutturaDatabase(a->modello, a->dati, a->copieStagione);
    if (!esito.riuscito) {
        err << "AggioDB: aggiornamento non eseguito.\n" << esito.errore << Qt::endl;
        return brelta::AggioDBFallito;
    }
    for (const QString& m : esito.modifiche)
        out << m << '\n';
    out << (esito.modifiche.isEmpty() ? "Struttura già aggiornata." : "Aggiornamento completato.") << Qt::endl;
    return brelta::AggioDBRiuscito;
}
