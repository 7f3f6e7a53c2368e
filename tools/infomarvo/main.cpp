// InfoMarvo: the maker's information box, opened from the about box and the "?" menu. It
// shows the program's name, version, build date and licence, and the folders in use: the
// program folder, the settings file and the folders of the active data location, read from
// the settings file beside it (Paltor.ini) as the program itself reads them.
//
//   InfoMarvo [--cartella-programma DIR] [--testo]
//
// --testo writes the same lines to the standard output instead of showing a window.
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Servizi.h"
#include "foundations/Traduzioni.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

struct Riga {
    QString didascalia;
    QString valore;
};

QString dataBuild()
{
    const QDate d = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString::fromLatin1(__DATE__);
}

// The licence: the first line of "LICENZA.txt" in the program folder or its parent.
QString licenza(const QString& programma)
{
    for (const QString& f : {programma + QStringLiteral("/LICENZA.txt"), programma + QStringLiteral("/../LICENZA.txt")}) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QString::fromUtf8(file.readLine()).trimmed();
    }
    return QStringLiteral("Licenza d'uso del produttore (MARVO)");
}

QList<Riga> righe(const QString& programma)
{
    using namespace brelta;
    const QString nome = QStringLiteral("Paltor");
    const QString ini = programma + QLatin1Char('/') + nome + QStringLiteral(".ini");
    QList<Riga> r = {
        {QStringLiteral("Programma"), nome + QStringLiteral(" - Gestione GARE di Ginnastica")},
        {QStringLiteral("Versione"), QStringLiteral(BRELTA_VERSION)},
        {QStringLiteral("Data di compilazione"), dataBuild()},
        {QStringLiteral("Licenza"), licenza(programma)},
        {QStringLiteral("Cartella del programma"), programma},
        {QStringLiteral("File dei parametri"), QFileInfo::exists(ini) ? ini : ini + QStringLiteral(" (non presente)")},
    };
    // The active data location: [BASE] POSIZ names its section; its base folder is FILE,
    // else the program folder's parent.
    const QString numero = LeggiIni(ini, QString::fromLatin1(Impostazioni::BasePosizione.sezione),
                                    QString::fromLatin1(Impostazioni::BasePosizione.chiave));
    const QString sezione = QString::fromLatin1(Impostazioni::SezionePercorsi) + numero.trimmed();
    QString base = LeggiIni(ini, sezione, QString::fromLatin1(Impostazioni::ChiaveBaseAmbiente));
    if (base.trimmed().isEmpty())
        base = QDir::cleanPath(programma + QStringLiteral("/.."));
    r.append({QStringLiteral("Cartella base"), base});
    for (const CartellaAmbiente& c : TabellaCartelle()) {
        QString valore = *c.chiave ? LeggiIni(ini, sezione, QString::fromLatin1(c.chiave)) : QString();
        if (valore.trimmed().isEmpty())
            valore = base + QLatin1Char('/') + QString::fromLatin1(c.sottocartella);
        const QString didascalia = *c.didascalia ? QString::fromLatin1(c.didascalia) : QString::fromLatin1(c.sottocartella);
        r.append({didascalia, valore});
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const bool testo = [&] {
        for (int i = 1; i < argc; ++i)
            if (QByteArray(argv[i]) == "--testo")
                return true;
        return false;
    }();
    if (testo && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    brelta::InstallaTraduzioniQt();
    const QString programma = QDir::cleanPath(brelta::CartellaProgrammaDaArgomenti(QCoreApplication::arguments()));
    const QList<Riga> elenco = righe(programma);

    if (testo) {
        QTextStream out(stdout);
        for (const Riga& r : elenco)
            out << r.didascalia << ": " << r.valore << '\n';
        return 0;
    }

    QDialog finestra;
    brelta::VestiFinestra(&finestra, {.nome = QStringLiteral("InfoMarvo"),
                                      .titolo = QStringLiteral("INFORMAZIONI SUL PROGRAMMA")});
    auto* colonna = new QVBoxLayout(&finestra);
    auto* modulo = new QFormLayout;
    for (const Riga& r : elenco) {
        auto* valore = new QLabel(r.valore, &finestra);
        valore->setTextFormat(Qt::PlainText);
        valore->setTextInteractionFlags(Qt::TextSelectableByMouse);
        modulo->addRow(r.didascalia, valore);
    }
    colonna->addLayout(modulo);
    QPushButton* uscita = brelta::PulsanteStandard(&finestra, brelta::Pulsante::Uscita, QStringLiteral("cmdUscita"));
    uscita->setAutoDefault(true);
    QObject::connect(uscita, &QPushButton::clicked, &finestra, &QDialog::accept);
    colonna->addWidget(uscita, 0, Qt::AlignRight);
    finestra.exec();
    return 0;
}
