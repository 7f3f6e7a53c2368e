/*
 * Provides the temporary install each test runs in. AmbienteProva makes a fresh temporary folder
 * with "bin", "Dati" and "Dati0", resets the process-wide values and copies the model database in.
 * It also installs a fixed clock, a program end that throws and a registry file inside the folder.
 * Its destructor removes these hooks and resets the values again. All instances share the single
 * time in g_adesso, which fissaAdesso moves.
 */
#include "support/Ambiente.h"
#include "foundations/Globali.h"
#include "foundations/Registro.h"
#include "foundations/Servizi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace brelta::test {

namespace {
// Read by the installed clock at each call, so a later change through fissaAdesso is seen at once.
QDateTime g_adesso;
}

AmbienteProva::AmbienteProva(bool conDatabase)
{
    // Stops before any path is derived from a folder that does not exist.
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    // Reset first, so only the paths set next differ from the defaults.
    Proc() = ValoriProcesso{};
    QDir(base()).mkpath(QStringLiteral("bin"));
    QDir(base()).mkpath(QStringLiteral("Dati"));
    QDir(base()).mkpath(QStringLiteral("Dati0"));
    Proc().CartellaProgramma = programma();
    Proc().FileIni = programma() + QStringLiteral("/Paltor.ini");
    if (conDatabase) {
        QFile::copy(QStringLiteral(BRELTA_MODEL_DB), dati() + QStringLiteral("/FexBase.mdb"));
        // Owner read and write are set so the data copy is writable, whatever permissions the
        // model file had.
        QFile::setPermissions(dati() + QStringLiteral("/FexBase.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        QFile::copy(QStringLiteral(BRELTA_MODEL_DB), base() + QStringLiteral("/Dati0/FexBase0.mdb"));
    }
    g_adesso = QDateTime(QDate(2026, 5, 10), QTime(10, 30, 0));
    // The clock returns g_adesso each time it is asked, so time never advances on its own.
    impostaOrologio([] { return g_adesso; });
    // Ending the program throws ProcessoTerminato with the exit code instead of stopping the test
    // run.
    impostaFineProcesso([](int codice) { throw ProcessoTerminato{codice}; });
    impostaFileRegistro(base() + QStringLiteral("/registry.ini"));
}

AmbienteProva::~AmbienteProva()
{
    // Empty hooks and default values, so nothing points into this temporary folder once it is
    // gone.
    impostaOrologio({});
    impostaFineProcesso({});
    impostaFileRegistro({});
    Proc() = ValoriProcesso{};
}

QString AmbienteProva::base() const { return QDir::cleanPath(dir_.path()); }
QString AmbienteProva::programma() const { return base() + QStringLiteral("/bin"); }
QString AmbienteProva::dati() const { return base() + QStringLiteral("/Dati"); }
QString AmbienteProva::percorso(const QString& relativo) const { return base() + QLatin1Char('/') + relativo; }

void AmbienteProva::scriviFile(const QString& relativo, const QByteArray& contenuto) const
{
    const QString p = percorso(relativo);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write fixture file");
    f.write(contenuto);
}

QByteArray AmbienteProva::leggiFile(const QString& relativo) const
{
    QFile f(percorso(relativo));
    // A missing or unreadable file gives an empty array rather than an error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void AmbienteProva::fissaAdesso(const QDateTime& t) { g_adesso = t; }

void creaDatabaseDaSchema(const QString& percorso)
{
    // QFile::copy does not overwrite, so any old file is removed first.
    QFile::remove(percorso);
    if (!QFile::copy(QStringLiteral(BRELTA_MODEL_DB), percorso))
        throw std::runtime_error("cannot copy the model database");
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
}

// Both copies go into the base folder itself, not into "Dati". A copy fails if the file already
// exists, since QFile::copy does not overwrite.
QPair<QString, QString> CopieModelloPerAggiornatore(const AmbienteProva& amb)
{
    const QString modello = amb.percorso(QStringLiteral("FexBase0.mdb"));
    const QString dati = amb.percorso(QStringLiteral("FexBase.mdb"));
    if (!QFile::copy(QStringLiteral(BRELTA_MODEL_DB), modello) || !QFile::copy(QStringLiteral(BRELTA_MODEL_DB), dati))
        throw std::runtime_error("model database not copied");
    QFile::setPermissions(dati, QFile::ReadOwner | QFile::WriteOwner);
    return {modello, dati};
}

} // namespace brelta::test
