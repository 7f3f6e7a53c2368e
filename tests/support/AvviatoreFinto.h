#pragma once
// Records every program start and every opening with the associated program instead of
// doing it; installed for its lifetime.
#include "foundations/Servizi.h"

#include <QList>
#include <gtest/gtest.h>

namespace brelta::test {

struct AvviatoreFinto : Avviatore {
    struct Avvio {
        QString programma;
        QStringList argomenti;
        QString cartella;
    };
    QList<Avvio> avvii;
    QStringList aperti;
    qint64 pid = 4242;               // 0: the start fails
    bool apre = true;                // false: the opening fails
    bool programmiVietati = false;   // true: any program start fails the test

    AvviatoreFinto() { installaAvviatore(this); }
    ~AvviatoreFinto() override { installaAvviatore(nullptr); }

    qint64 avviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartella) override
    {
        if (programmiVietati)
            ADD_FAILURE() << "unexpected program start: " << programma.toStdString();
        avvii << Avvio{programma, argomenti, cartella};
        return pid;
    }
    bool apriConAssociato(const QString& fileOLink) override
    {
        aperti << fileOLink;
        return apre;
    }
};

} // namespace brelta::test
