// The program Paltor: the main window runs the start-up and then the program.
//
// Options: --cartella-programma DIR (the program folder, for tests and the run command);
// --cattura FILE (once the main window shows, its picture is saved as PNG and the program
// quits without the program end: used to look at the window on a screenless machine);
// --esci-dopo-avvio and --esci-dopo-preparazione (start-up measurement, see below).
#include "foundations/Database.h"
#include "foundations/Traduzioni.h"
#include "competitions/Registrazione.h"
#include "exchange/Registrazione.h"
#include "masterdata/Registrazione.h"
#include "printing/Registrazione.h"
#include "rankings/Registrazione.h"
#include "scoring/Registrazione.h"
#include "shell/Avvio.h"
#include "shell/moduli/MenuPrincipale.h"
#include "shell/moduli/Startup.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Before the first widget: the menu bar's arrow without image plugins.
    QApplication::setStyle(brelta::CreaStileProgramma());
    // Qt's own dialogs and standard buttons speak Italian.
    brelta::InstallaTraduzioniQt();
    const QStringList argomenti = app.arguments();

    const int cattura = argomenti.indexOf(QStringLiteral("--cattura"));
    if (cattura >= 0) {
        // A box or dialog waiting for an answer on a screen nobody sees would hold the
        // capture for ever.
        QTimer::singleShot(30000, [] {
            std::fputs("Paltor --cattura: the main window did not show within 30 seconds\n", stderr);
            std::_Exit(2);
        });
    }

    brelta::CollegaServiziShell();
    brelta::RegistraStampa();
    brelta::RegistraAnagrafiche();
    brelta::RegistraGare();
    brelta::RegistraPunteggi();
    brelta::RegistraClassifiche();
    brelta::RegistraScambio();
    // The window shows before the score work table is rebuilt.
    brelta::SequenzaAvvio avvio(argomenti, brelta::VociAvvioFinestraPrima());
    avvio.Form_Initialize();
    brelta::Startup finestra;
    if (!avvio.Form_Load(finestra))
        return 0;
    finestra.show();

    // Start-up measurement (bench/avvio): the program ends once its window has shown; with
    // --esci-dopo-preparazione, once the steps after its first paint have run as well (the
    // score work table rebuilt: ready for the first score). This step is installed after
    // those steps, so the first paint reaches it first: what it queues comes after theirs.
    const auto esci = [&app] {
        brelta::ChiudiDatabase();
        app.exit(0);
    };
    if (argomenti.contains(QStringLiteral("--esci-dopo-avvio")))
        QTimer::singleShot(0, &finestra, esci);
    else if (argomenti.contains(QStringLiteral("--esci-dopo-preparazione")))
        brelta::DopoPrimaPittura(&finestra, [&finestra, esci] { QTimer::singleShot(0, &finestra, esci); });

    if (cattura >= 0 && cattura + 1 < argomenti.size()) {
        const QString file = argomenti.at(cattura + 1);
        QTimer::singleShot(500, &finestra, [&app, &finestra, file] {
            const bool salvata = finestra.grab().save(file, "PNG");
            brelta::ChiudiDatabase();
            app.exit(salvata ? 0 : 1);
        });
    }
    return app.exec();
}
