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
#include "support/StampantiFinte.h"
#include "support/TestoPdf.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace brelta::test {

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
