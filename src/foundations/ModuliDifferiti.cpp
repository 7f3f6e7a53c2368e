#include "foundations/ModuliDifferiti.h"

#include <QHash>
#include <QMutex>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace brelta {

namespace {

// The folder of the running executable (read from the kernel: no QCoreApplication needed).
QString cartellaEseguibile()
{
    char percorso[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", percorso, sizeof percorso - 1);
    if (n <= 0)
        return QString();
    const QString file = QString::fromLocal8Bit(percorso, int(n));
    return file.left(file.lastIndexOf(QLatin1Char('/')));
}

struct Caricato {
    const void* interfaccia = nullptr;
    QString errore;
};

Caricato carica(const char* modulo)
{
    const QString nome = QString::fromLatin1(modulo) + QStringLiteral(".so");
    QStringList cartelle{cartellaEseguibile()};
#ifdef BRELTA_CARTELLA_MODULI
    cartelle << QStringLiteral(BRELTA_CARTELLA_MODULI);
#endif
    QString motivo;
    for (const QString& cartella : cartelle) {
        if (cartella.isEmpty())
            continue;
        const QByteArray file = (cartella + QLatin1Char('/') + nome).toLocal8Bit();
        if (::access(file.constData(), F_OK) != 0)
            continue;
        void* libreria = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!libreria) {
            motivo = QString::fromLocal8Bit(::dlerror());
            continue;
        }
        using Entrata = const void* (*)();
        const auto entrata = reinterpret_cast<Entrata>(::dlsym(libreria, "brelta_interfaccia"));
        if (!entrata) {
            motivo = QStringLiteral("punto d'ingresso mancante");
            continue;
        }
        return {entrata(), QString()};
    }
    if (motivo.isEmpty())
        motivo = QStringLiteral("file non trovato");
    return {nullptr, QStringLiteral("Modulo %1 non disponibile: %2").arg(nome, motivo)};
}

} // namespace

const void* InterfacciaModulo(const char* modulo, QString* errore)
{
    static QMutex mutex;
    static QHash<QByteArray, Caricato> caricati;
    QMutexLocker blocco(&mutex);
    auto it = caricati.find(QByteArray(modulo));
    if (it == caricati.end())
        it = caricati.insert(QByteArray(modulo), carica(modulo));
    if (errore)
        *errore = it->errore;
    return it->interfaccia;
}

} // namespace brelta
