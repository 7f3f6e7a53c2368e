// The program Paltor: a thin entry that hands over to the start-up.
#include "shell/Avvio.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    brelta::AvviaFondamenta(app.arguments());
    QMainWindow w;
    w.setObjectName(QStringLiteral("Startup"));
    w.setWindowTitle(brelta::TitoloPrincipale());
    w.resize(393, 461);  // 5900 x 6920 twips
    w.show();
    return app.exec();
}
