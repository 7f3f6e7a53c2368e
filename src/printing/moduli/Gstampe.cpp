/*
 * Keeps two run-wide values in function-local statics, the data database folder and an installed
 * print dialog, and hands both to EseguiStampa each time Carica runs a print. The preview that
 * Carica builds gets the same dialog as the direct print, so a dialog installed for tests covers
 * both paths.
 */
#include "printing/moduli/Gstampe.h"
#include "printing/StampaReport.h"
#include "printing/moduli/AnteprimaReport.h"

#include <QApplication>

namespace brelta {

namespace {

QString& cartellaDb()
{
    static QString c;
    return c;
}

Gstampe::DialogoStampa& dialogoInstallato()
{
    static Gstampe::DialogoStampa d;
    return d;
}

bool dialogoPiattaforma(StampanteAperta& stampante, const QString& titolo)
{
    return stampante.dialogoStampa(titolo, QApplication::activeWindow());
}

} // namespace

Gstampe::DialogoStampa Gstampe::dialogoStampa()
{
    // An empty installed function tests false, so the platform's dialog on the active window is
    // used until a non-empty one is installed.
    return dialogoInstallato() ? dialogoInstallato() : Gstampe::DialogoStampa(dialogoPiattaforma);
}

void Gstampe::setPlPathDB(const QString& cartella) { cartellaDb() = cartella; }

void Gstampe::impostaDialogoStampa(DialogoStampa d) { dialogoInstallato() = std::move(d); }

void Gstampe::Carica(QWidget* proprietario)
{
    QWidget* padre = proprietario ? proprietario : QApplication::activeWindow();
    UsciteStampa uscite;
    uscite.anteprima = [padre](const report::DocumentoImpaginato& doc, const QString& titolo) {
        AnteprimaReport anteprima(doc, titolo, padre);
        anteprima.impostaDialogoStampa(dialogoStampa());
        anteprima.exec();
    };
    uscite.dialogoStampa = dialogoStampa();
    EseguiStampa(uscite, cartellaDb());
}

} // namespace brelta
