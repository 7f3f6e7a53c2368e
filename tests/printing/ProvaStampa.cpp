/*
 * A printing fixture that points the process folders for data, modules, PDFs and images into a
 * scratch test environment, creates them, sends the fake printers' output to a Coda folder, and
 * writes the sample template as Moduli/ClassificaSpe.rep. The PDF manager and the print request
 * are reset on both construction and destruction, so no test sees another's state.
 * riempiClassifica fills the data, impostaStampa chooses a printer, and filePdf lists what was
 * produced.
 */
#include "ProvaStampa.h"
#include "foundations/Globali.h"

#include <QDir>
#include <QFile>

namespace brelta::test {

QByteArray ModelloCampione(const QString& nome)
{
    QFile f(QStringLiteral(BRELTA_FIXTURES "/stampa/") + nome);
    // A missing sample template is reported as a test failure, and the empty bytes read from the
    // unopened file are returned anyway.
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "sample template missing: " << nome.toStdString();
    return f.readAll();
}

ProvaStampa::ProvaStampa()
{
    ValoriProcesso& p = Proc();
    p.CartellaDati = amb.dati();
    p.CartellaModuli = amb.percorso(QStringLiteral("Moduli"));
    p.CartellaPdf = amb.percorso(QStringLiteral("Pdf"));
    p.CartellaImmagini = amb.percorso(QStringLiteral("Images"));
    QDir().mkpath(p.CartellaModuli);
    QDir().mkpath(p.CartellaPdf);
    QDir().mkpath(amb.percorso(QStringLiteral("Coda")));
    stampanti.cartella = amb.percorso(QStringLiteral("Coda"));
    amb.scriviFile(QStringLiteral("Moduli/ClassificaSpe.rep"), ModelloCampione());
    AzzeraGestorePdf();
    RichiestaStampa() = ValoriRichiestaStampa{};
}

ProvaStampa::~ProvaStampa()
{
    AzzeraGestorePdf();
    RichiestaStampa() = ValoriRichiestaStampa{};
}

// One header row, then allieve + 5 standings rows: the first allieve are Allieve placed 1…allieve,
// and the last five are Junior placed 1…5, as i - allieve. With i = 12, the name is "Atleta 012"
// and the score "2,35".
void ProvaStampa::riempiClassifica(int allieve)
{
    db.esegui("INSERT INTO wGaraAttiva (GatAnno, GatProgramma, GatProgrAtt, GatProgrTot, GatSocieta, GatData1, GatData2) "
              "VALUES (2026, 'GAF Gold', 1, 3, 'Ginnastica Brelta', 46150, 46152)");
    // One transaction for all the inserts.
    db.esegui("BEGIN");
    for (int i = 1; i <= allieve + 5; ++i) {
        const bool junior = i > allieve;
        db.esegui("INSERT INTO zClassificaSpe VALUES (?, ?, 'Trave', ?, ?, 40000, 'Brelta', ?)",
                  {junior ? i - allieve : i, junior ? "Junior" : "Allieve", QString::number(i),
                   QStringLiteral("Atleta %1").arg(i, 3, 10, QLatin1Char('0')),
                   QStringLiteral("%1,35").arg(i % 10)});
    }
    db.esegui("COMMIT");
}

// Sets the chosen printer and print type and turns on PDF output under the fixture's PDF printer
// name.
void ProvaStampa::impostaStampa(const QString& stampante, const QString& tipo)
{
    ValoriProcesso& p = Proc();
    p.NomeStampante = stampante;
    p.TipoStampa = tipo;
    p.StampantePdf = QString::fromLatin1(kNomeStampantePdf);
    p.PdfAbilitato = true;
}

QStringList ProvaStampa::filePdf() const
{
    // Only files, sorted by name.
    return QDir(amb.percorso(QStringLiteral("Pdf"))).entryList(QDir::Files, QDir::Name);
}

} // namespace brelta::test
