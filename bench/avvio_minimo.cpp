// The floor of the start-up benchmark (bench/avvio): a minimal Qt 6 program that opens the
// same database file, reads one row and shows a main window, then ends.
//   --testo     the window also shows one line of text (a menu title and a status message):
//               the second floor, which pays for the font database and one drawn text, as
//               every window with words does;
//   --finestra  the window shows the words the program's main window shows on the benchmark's
//               competition, in the same fonts and about the same places: its ten menu titles,
//               the competition header and its button, four category and four specialty
//               buttons with the specialties' labels, at that window's size (547 x 457). Plain
//               Qt widgets and no program logic: what drawing that window's text costs by itself.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QVariant>

namespace {

QFont carattere(qreal punti, bool grassetto = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

void testiFinestra(QMainWindow& finestra)
{
    finestra.setFont(carattere(8.25));
    for (const char* titolo : {"&File", "&Archivi", "&Preparativi", "&Gara", "&Classifiche", "|", "&Utilità",
                               "&Parametri", "&Varie", "&?"})
        finestra.menuBar()->addMenu(QString::fromUtf8(titolo));
    auto* centro = new QWidget(&finestra);
    finestra.setCentralWidget(centro);
    const auto etichetta = [centro](const char* testo, const QFont& f, QRect r) {
        auto* l = new QLabel(QString::fromUtf8(testo), centro);
        l->setFont(f);
        l->setGeometry(r);
    };
    const auto pulsante = [centro](const char* testo, const QFont& f, QRect r) {
        auto* p = new QPushButton(QString::fromUtf8(testo), centro);
        p->setFlat(true);
        p->setFont(f);
        p->setGeometry(r);
    };
    etichetta("GARA ATTIVA", carattere(11.25, true), QRect(200, 0, 370, 18));
    etichetta("0012  Artistica Femm.   (2.4)        15/12/26  -  16/12/26", carattere(11.25), QRect(12, 17, 370, 18));
    etichetta("SOCIETA 1", carattere(11.25), QRect(54, 33, 370, 18));
    pulsante("&Imposta Gara attiva", carattere(9), QRect(486, 0, 59, 56));
    const char* categorie[4] = {"Allieve", "Junior", "Master", "Senior"};
    const char* specialita[4] = {"Corpo libero", "Parallele", "Trave", "Volteggio"};
    for (int i = 0; i < 4; ++i) {
        pulsante(categorie[i], carattere(8.25), QRect(1 + 88 * i, 80, 86, 28));
        pulsante(specialita[i], carattere(8.25), QRect(1 + 88 * i, 120, 86, 64));
        etichetta(specialita[i], carattere(8.25), QRect(12 + 88 * i, 192, 86, 14));
    }
}

} // namespace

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
    const QByteArray modo = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool parole = modo == "--finestra";
    if (modo == "--testo") {
        finestra.menuBar()->addMenu(QStringLiteral("&File"));
        finestra.statusBar()->showMessage(QStringLiteral("Pronto"));
    } else if (parole) {
        testiFinestra(finestra);
    }
    finestra.resize(parole ? QSize(547, 457) : QSize(1024, 700));
    finestra.show();
    QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    return app.exec();
}
