#pragma once
// Records every program start and every opening with the associated program instead of
// doing it; installed for its lifetime. A program started with a standard input "runs" for
// giriInEsecuzione tests of the wait (or until ended when it never ends) and then gives the
// exit status uscita.
#include "foundations/Servizi.h"

#include <QList>
#include <optional>
#include <gtest/gtest.h>

namespace brelta::test {

struct AvviatoreFinto : Avviatore {
    struct Avvio {
        QString programma;
        QStringList argomenti;
        QString cartella;
        QByteArray ingresso;
    };
    QList<Avvio> avvii;
    QStringList aperti;
    qint64 pid = 4242;               // 0: the start fails
    bool apre = true;                // false: the opening fails
    bool programmiVietati = false;   // true: any program start fails the test
    std::optional<int> uscita = 0;   // exit status of a program started with a standard input
    int giriInEsecuzione = 0;        // tests of the wait that still find it running
    bool nonTermina = false;         // true: it runs until ended
    QList<qint64> terminati;         // the ids ended

    AvviatoreFinto() { installaAvviatore(this); }
    ~AvviatoreFinto() override { installaAvviatore(nullptr); }

    qint64 avviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartella) override
    {
        if (programmiVietati)
            ADD_FAILURE() << "unexpected program start: " << programma.toStdString();
        avvii << Avvio{programma, argomenti, cartella};
        return pid;
    }
    qint64 avviaConIngresso(const QString& programma, const QStringList& argomenti, const QByteArray& ingresso,
                            const QString& cartella) override
    {
        if (programmiVietati)
            ADD_FAILURE() << "unexpected program start: " << programma.toStdString();
        avvii << Avvio{programma, argomenti, cartella, ingresso};
        return pid;
    }
    bool inEsecuzione(qint64 p) override
    {
        if (p != pid)
            return Avviatore::inEsecuzione(p);
        if (!terminati.isEmpty())
            return false;
        return nonTermina || giriInEsecuzione-- > 0;
    }
    std::optional<int> codiceUscita(qint64 p) override { return p == pid && terminati.isEmpty() ? uscita : std::nullopt; }
    void terminaAvviato(qint64 p) override { terminati << p; }
    bool apriConAssociato(const QString& fileOLink) override
    {
        aperti << fileOLink;
        return apre;
    }
};

} // namespace brelta::test
