/*
 * Builds a ranking test season in a fresh test database and provides helpers for its rows, the
 * viewer's export button and viewer pictures. The constructor first creates the database over amb,
 * then inserts the programme, four specialties, two categories, two clubs and two competitions. It
 * next creates the season tables named with the suffix. Last, it loads the active competition and
 * the programme parameters into the shared process values, so those rows must exist before that
 * load. A reset registered once clears the shared printing, form and password state after each
 * test.
 */
#include "GaraClassifiche.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "printing/GestorePdf.h"
#include "printing/RichiestaStampa.h"
#include "rankings/LancioClassifiche.h"
#include "shell/Password.h"
#include "shell/ServiziSottosistemi.h"
#include "support/AvviatoreFinto.h"
#include "support/Comandi.h"
#include "support/Fotografia.h"
#include "support/PilotaDialoghi.h"
#include "support/Ripristino.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

namespace brelta::test {

namespace {
// After each test of the rankings: no viewer, form registry, form inputs, PDF printer state,
// print request or password strength left over.
const bool ripristino = registraRipristino([] {
    AzzeraVisoriClassifica();
    AzzeraRegistroForm();
    Ingressi() = IngressiForme{};
    AzzeraGestorePdf();
    RichiestaStampa() = ValoriRichiestaStampa{};
    impostaIterazioniPassword(0);
});
} // namespace

// With no code, "SQD" or "GAF" is picked from squadre; "_26" is always appended, so code "XYZ"
// gives "XYZ_26".
GaraClassifiche::GaraClassifiche(bool squadre, const QString& codice)
    : suffisso((codice.isEmpty() ? (squadre ? QStringLiteral("SQD") : QStringLiteral("GAF")) : codice)
               + QStringLiteral("_26"))
{
    // The database is built on amb, which is already constructed because it is declared before db.
    db = std::make_unique<DatabaseProva>(amb);
    const DatabaseProva& d = *db;
    // Dropping the three characters "_26" gives back the programme code, e.g. "GAF_26" → "GAF".
    const QString programma = suffisso.chopped(3);
    // ProSquadraSiNo is 1 only for a team season, and ProNumGare 2 matches the two competitions
    // inserted below.
    d.esegui(QStringLiteral("INSERT INTO Programma (ProCodice, ProDescrizione, ProGenNumProve, ProSpeAtlEscl, ProNumGare,"
                            " ProLivGenNumProve, ProLivSpeNumProve, ProSquadraMax, ProTipoGara, ProSquadraSiNo)"
                            " VALUES (?, 'Artistica', 3, 0, 2, 1, 1, 4, 0, ?)"),
             {programma, squadre ? 1 : 0});
    // Each specialty is inserted and linked to the programme; its description "Specialità <code>"
    // must match what punteggio writes.
    for (const char* cod : {"COR", "PAR", "TRA", "VOL"}) {
        d.esegui(QStringLiteral("INSERT INTO Specialita VALUES (?, ?, 255)"),
                 {QString::fromLatin1(cod), QStringLiteral("Specialità ") + QString::fromLatin1(cod)});
        d.esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES (?, ?, 0)"), {programma, QString::fromLatin1(cod)});
    }
    d.esegui(QStringLiteral("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatGiovaneVecchio)"
                            " VALUES ('C1', 'ALLIEVE', 1, 'G'), ('C2', 'JUNIOR', 2, 'V')"));
    // The second club's name holds a single quote, doubled in the SQL, and a double quote, to test
    // quoting downstream.
    d.esegui(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (1, 'PRO PATRIA'), (2, 'L''ORA \"BLU\"')"));
    // Competition 1 has progressive number 1 and club 1; competition 2 has progressive number 2
    // and club 2.
    d.esegui(QStringLiteral("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasProgressivo, BasSocieta,"
                            " BasData1, BasData2) VALUES (1, 2026, ?, 1, 1, 46151, 46153), (2, 2026, ?, 2, 2, 46200, 46200)"),
             {programma, programma});
    // The season tables are named from the suffix, e.g. "Punteggi_GAF_26".
    for (const char* m : {"Atleta_", "Iscrizioni_", "Punteggi_", "Penalita_"})
        d.creaTabellaProgrammaStagione(QString::fromLatin1(m), suffisso);
    ValoriProcesso& p = Proc();
    // The active competition repeats competition 1's row: code, year, club and the two dates.
    p.GaraAttiva = RecordGaraAttiva{1, 2026, QStringLiteral("Artistica"), 1, 2, QStringLiteral("PRO PATRIA"), 46151, 46153,
                                    0, programma};
    // The parameters are loaded only after the programme row exists.
    CaricaParametriProgramma(programma);
    // Both rankings start out marked as needing a rebuild.
    p.ClassificheDaRigenerare = {true, true};
}

GaraClassifiche::~GaraClassifiche() = default;

QString GaraClassifiche::file() const { return amb.dati() + QStringLiteral("/FexBase.mdb"); }

void GaraClassifiche::punteggio(int gara, const QString& tessera, const QString& spe, double punti,
                                const QString& assente, const QString& cat, const QString& societa, const QString& team,
                                const QString& nome, double data) const
{
    // The category description is derived: C1 becomes ALLIEVE, C2 becomes JUNIOR, and any other
    // code is stored as given; an empty name becomes "ATLETA <tessera>".
    db->esegui(QStringLiteral("INSERT INTO Punteggi_") + suffisso
                   + QStringLiteral(" (WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo, WpnPunteggio, WpnAssente,"
                                    " WpnData, WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {gara,
                cat == QLatin1String("C1")   ? QStringLiteral("ALLIEVE")
                : cat == QLatin1String("C2") ? QStringLiteral("JUNIOR")
                                             : cat,
                QStringLiteral("Specialità ") + spe, nome.isEmpty() ? QStringLiteral("ATLETA ") + tessera : nome, punti,
                assente, data, tessera, societa, cat, spe, team});
}

void GaraClassifiche::iscritto(int gara, const QString& tessera, const QString& cat, int societa, int data,
                               const QString& team) const
{
    // The athlete row is ignored when it already exists, so one athlete can be registered for both
    // competitions; the registration row is added every time.
    db->esegui(QStringLiteral("INSERT OR IGNORE INTO Atleta_") + suffisso
                   + QStringLiteral(" (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta, AtlData) VALUES (?, ?, ?, ?, ?)"),
               {tessera, QStringLiteral("ATLETA ") + tessera, cat, societa, data});
    db->esegui(QStringLiteral("INSERT INTO Iscrizioni_") + suffisso + QStringLiteral(" VALUES (?, ?, ?)"), {gara, tessera, team});
}

QStringList EsportaDalVisore(const GaraClassifiche& g, int tipo, const std::function<void(QDialog*)>& scelta)
{
    // The Temp folder is created and set as the temporary folder before the viewer exports
    // anything.
    QDir(g.amb.base()).mkpath(QStringLiteral("Temp"));
    Proc().CartellaTemp = g.amb.percorso(QStringLiteral("Temp"));
    AvviatoreFinto avvio;
    pilota::Passi passi;
    // The scripted steps are started before MostraForm, so they act on the dialogs the launcher
    // opens: the first runs scelta and then clicks export, the second presses F2.
    passi
        .poi([&](QDialog* d) {
            if (scelta)
                scelta(d);
            pilota::clic(pilota::figlio<QPushButton>(*d, "cmdExcel"));
        })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    // The ranking kind is passed through the form inputs that the launcher reads.
    Ingressi().PwdPrint.plIndexCl = qint16(tipo);
    MostraForm(NomiForm::LanciaClassifica, nullptr);
    // The check fails if any scripted step was never reached.
    EXPECT_TRUE(passi.finiti());
    return avvio.aperti;
}

void FotografaVisore(QWidget& visore, const QString& nome, const std::function<void()>& tra)
{
    // The viewer is resized to a roomy size given in twips, and the 50 ms wait lets it lay out
    // before the picture.
    visore.resize(PixelDaTwips(12375), PixelDaTwips(6000));
    pilota::attendi(50);
    EXPECT_TRUE(fotografa(visore, nome));
    if (tra)
        tra();
    // The viewer is shrunk to its minimum size for the "_min" picture.
    visore.resize(visore.minimumSize());
    pilota::attendi(50);
    EXPECT_TRUE(fotografa(visore, nome + QStringLiteral("_min")));
}

} // namespace brelta::test
