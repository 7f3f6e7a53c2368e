// The program Paltor: a thin entry that hands over to the start-up.
#include "foundations/Globali.h"
#include "foundations/Servizi.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    brelta::Proc().CartellaProgramma = brelta::CartellaProgrammaDaArgomenti(app.arguments());
    QMainWindow w;
    w.setWindowTitle(brelta::Proc().NomeProgramma);
    w.show();
    return app.exec();
}
