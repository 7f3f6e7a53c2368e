// The floor of the start-up benchmark (bench/avvio): a minimal Qt 6 program that opens the
// same database file, reads one row and shows a main window, then ends. With "--testo" the
// window also shows one line of text (a menu title and a status message): the second floor,
// which pays for the font database and one drawn text, as every window with words does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (!db.open())
            return 1;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM BaseGara")) || !q.next())
            return 1;
    }
    QMainWindow finestra;
    if (argc > 2 && qstrcmp(argv[2], "--testo") == 0) {
        finestra.menuBar()->addMenu(QStringLiteral("&File"));
        finestra.statusBar()->showMessage(QStringLiteral("Pronto"));
    }
    finestra.resize(1024, 700);
    finestra.show();
    QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    return app.exec();
}
