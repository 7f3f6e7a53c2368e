#pragma once
// A test install ready to print: the database with a filled ranking print table, the
// sample template in the templates folder, a PDF folder, and a scripted printer list
// whose queues write PDF files that tests can read back with pdftotext.
#include "printing/GestorePdf.h"
#include "printing/RichiestaStampa.h"
#include "printing/Stampanti.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/StampaValori.h"

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <memory>

namespace brelta::test {

struct StampantiFinte : SistemaStampanti {
    QStringList code{QStringLiteral("Ufficio"), QStringLiteral("Laser Piano 2")};
    QString predefinitaDesktop = QStringLiteral("Ufficio");
    QString cartella;                  // where each queue writes <queue>.pdf
    mutable QStringList aperte;        // the queues printed on, in order

    StampantiFinte() { installaSistemaStampanti(this); }
    ~StampantiFinte() override { installaSistemaStampanti(nullptr); }
    QStringList nomi() const override { return code; }
    QString predefinita() const override { return predefinitaDesktop; }
    std::unique_ptr<QPrinter> apri(const QString& nome) const override
    {
        if (!code.contains(nome))
            return nullptr;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(cartella + QLatin1Char('/') + nome + QStringLiteral(".pdf"));
        aperte << nome;
        return p;
    }
};

// The text of a PDF as pdftotext reads it (pages da..a, 1-based; 0 for all).
QString TestoPdf(const QString& percorso, int da = 0, int a = 0);

// The printing tests' own sample template (tests/fixtures/stampa), whatever the shipped one becomes.
QByteArray ModelloCampione(const QString& nome = QStringLiteral("ClassificaSpe.rep"));

class ProvaStampa : public ::testing::Test {
protected:
    ProvaStampa();
    ~ProvaStampa() override;

    // wGaraAttiva and zClassificaSpe: `allieve` rows of category "Allieve", then 5 of "Junior".
    void riempiClassifica(int allieve = 110);
    // The print settings: configured printer and output kind; the PDF printer is ours.
    void impostaStampa(const QString& stampante, const QString& tipo);
    QString pdf(const QString& nome) const { return amb.percorso(QStringLiteral("Pdf/") + nome); }
    QStringList filePdf() const;

    AmbienteProva amb;
    DatabaseProva db{amb};
    StampantiFinte stampanti;
};

} // namespace brelta::test
