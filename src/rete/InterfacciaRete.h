#pragma once
// Web reads, kept out of the program's start-up: Qt Network (with its TLS, proxy and Kerberos
// libraries) lives in the module "brelta_rete" (src/rete/), loaded the first time a page is read
// (foundations/ModuliDifferiti.h). This header is the whole contract between the program and
// the module: it holds no code of the program's libraries.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace brelta {

inline constexpr const char* kModuloRete = "brelta_rete";

// How a read ended, as the callers classify it.
enum class EsitoRete {
    Risposta,       // the server answered, whatever its status
    NonConnesso,    // no connection: refused, closed, host not found, time limit, proxy unreachable
    Connessione,    // any other failure (secure channel, protocol, redirect refused)
    TroppoGrande,   // the body grew beyond the limit given
};

struct RispostaRete {
    EsitoRete esito = EsitoRete::Connessione;
    int statoHttp = 0;      // with Risposta
    QByteArray corpo;       // with Risposta
    QString errore;         // otherwise: the network layer's own description
};

class InterfacciaRete {
public:
    virtual ~InterfacciaRete() = default;
    // One GET of an http or https address, bypassing every cache, with the message loop
    // running (user input held back) until the answer or attesaMassimaMs. Redirects are
    // followed unless they lead from https to http. A body beyond massimoByte is refused.
    virtual RispostaRete leggi(const QUrl& indirizzo, int attesaMassimaMs, qint64 massimoByte) const = 0;
};

} // namespace brelta
