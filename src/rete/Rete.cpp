// The module "brelta_rete": web reads through Qt Network (see InterfacciaRete.h).
#include "foundations/ModuliDifferiti.h"
#include "rete/InterfacciaRete.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace brelta {

namespace {

// Connection-level failures (refused, closed, host not found, time limits, proxy trouble) become
// NonConnesso; every other code, such as TLS or protocol errors, becomes Connessione.
EsitoRete Classifica(QNetworkReply::NetworkError errore)
{
    switch (errore) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return EsitoRete::NonConnesso;
    default:
        return EsitoRete::Connessione;
    }
}

class Rete final : public InterfacciaRete {
public:
    RispostaRete leggi(const QUrl& indirizzo, int attesaMassimaMs, qint64 massimoByte) const override
    {
        // The manager lives only for this read; the reply below is declared after it, so it is
        // destroyed first, while the manager still exists.
        QNetworkAccessManager rete;
        // Qt's default, said here because the callers rely on it: never from https down to http.
        rete.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkRequest richiesta(indirizzo);
        // Both Qt's own cache and intermediate caches (through the two headers) are told not to
        // serve or keep this answer.
        richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        richiesta.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        richiesta.setRawHeader("Cache-Control", "no-cache");
        richiesta.setRawHeader("Pragma", "no-cache");
        const std::unique_ptr<QNetworkReply> risposta(rete.get(richiesta));

        // The abort calls below end the reply with a cancel error, so these flags are what tell a
        // time limit or an oversized body apart from a real failure.
        bool scaduto = false;
        bool troppoGrande = false;
        QEventLoop ciclo;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, risposta.get(), [&] {
            scaduto = true;
            risposta->abort();
        });
        // downloadProgress reports the bytes received so far: with massimoByte 1000, a report of
        // 1200 aborts the read.
        QObject::connect(risposta.get(), &QNetworkReply::downloadProgress, risposta.get(),
                         [&](qint64 ricevuti, qint64) {
                             if (ricevuti > massimoByte) {
                                 troppoGrande = true;
                                 risposta->abort();
                             }
                         });
        QObject::connect(risposta.get(), &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
        timer.start(attesaMassimaMs);
        // A reply already finished has nothing left to emit, so the loop is entered only while it
        // is still running; user input stays queued meanwhile.
        if (!risposta->isFinished())
            ciclo.exec(QEventLoop::ExcludeUserInputEvents);
        timer.stop();

        RispostaRete r;
        const QVariant stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (troppoGrande) {
            r.esito = EsitoRete::TroppoGrande;
        } else if (!scaduto && stato.isValid()) {
            r.esito = EsitoRete::Risposta;
            r.statoHttp = stato.toInt();
            r.corpo = risposta->readAll();
        } else {
            r.esito = scaduto ? EsitoRete::NonConnesso : Classifica(risposta->error());
            r.errore = risposta->errorString();
        }
        return r;
    }
};

} // namespace

} // namespace brelta

// The module's entry point: a function-local static built on the first call, handed out as a
// pointer to the interface.
extern "C" BRELTA_ENTRATA_MODULO const void* brelta_interfaccia()
{
    static const brelta::Rete rete;
    return static_cast<const brelta::InterfacciaRete*>(&rete);
}
