/*
 * Loads a module's shared library on first request and keeps its interface pointer, or the reason
 * it failed, for the rest of the process. carica tries each candidate folder in turn.
 * InterfacciaModulo first swaps in a test substitute name, then caches the result under one mutex
 * that also guards the substitutes.
 */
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
    // readlink adds no terminator, so the length n is passed on explicitly; one byte of the buffer
    // is held back.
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
    // The first folder whose file loads and exports the entry point wins; a later folder is tried
    // only after a failure, and motivo keeps the last failure's reason.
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

QMutex g_mutex;
QHash<QByteArray, QByteArray> g_sostituti;

} // namespace

const void* InterfacciaModulo(const char* modulo, QString* errore)
{
    static QHash<QByteArray, Caricato> caricati;
    QMutexLocker blocco(&g_mutex);
    // The cache is keyed by the name actually loaded, so a failure is cached too and never
    // retried; asking again returns the same error.
    const QByteArray nome = g_sostituti.value(QByteArray(modulo), QByteArray(modulo));
    auto it = caricati.find(nome);
    if (it == caricati.end())
        it = caricati.insert(nome, carica(nome.constData()));
    if (errore)
        *errore = it->errore;
    return it->interfaccia;
}

void impostaSostitutoModulo(const char* modulo, const QByteArray& sostituto)
{
    QMutexLocker blocco(&g_mutex);
    if (sostituto.isEmpty())
        g_sostituti.remove(QByteArray(modulo));
    else
        g_sostituti.insert(QByteArray(modulo), sostituto);
}

} // namespace brelta
