/*
 * Runs the dialog for one password of the settings on behalf of a caller. The caller sets
 * plFunzione and plChiediPwd before building it, and the constructor hands both to a
 * FlussoPasswordSezione. Each answer of that flow is copied into pgNewPwd before the dialog closes
 * or stays open. In the request mode only leaving box 0 acts, and in the change mode only
 * CONFERMA.
 */
#include "shell/moduli/GesPwdPrt.h"
#include "foundations/Modulo.h"

#include <QGroupBox>
#include <QLineEdit>

namespace brelta {

namespace {

struct ProprietaGesPwdPrt {
    bool plChiediPwd = false;
    QString plFunzione;
    QString pgNewPwd;
};

ProprietaGesPwdPrt& proprieta() { return ProprietaModulo<ProprietaGesPwdPrt>(); }

} // namespace

void GesPwdPrt::plChiediPwd(bool richiesta) { proprieta().plChiediPwd = richiesta; }
void GesPwdPrt::plFunzione(const QString& chiave) { proprieta().plFunzione = chiave; }
QString GesPwdPrt::pgNewPwd() { return proprieta().pgNewPwd; }
void GesPwdPrt::azzeraProprieta() { proprieta() = ProprietaGesPwdPrt{}; }

GesPwdPrt::GesPwdPrt(QWidget* parent)
    : FinestraPassword(parent, true), flusso_(proprieta().plFunzione, proprieta().plChiediPwd)
{
    setObjectName(QStringLiteral("GesPwdPrt"));
    // pgNewPwd is overwritten from the new flow at once, so a reader never sees the answer of an
    // earlier opening.
    proprieta().pgNewPwd = flusso_.risultato();
    preparaModo(modoRichiesta(), flusso_.primaImpostazione());
}

void GesPwdPrt::casellaZeroLasciata(const QString& testo)
{
    if (modoRichiesta())
        esegui(flusso_.richiesta(testo));
}

void GesPwdPrt::conferma()
{
    if (!modoRichiesta())
        esegui(flusso_.conferma(casella(0)->text(), casella(1)->text(), casella(2)->text()));
}

void GesPwdPrt::abbandona() { reject(); }

void GesPwdPrt::reject()
{
    // Closing is never an answer: not granted, or nothing changed.
    flusso_.abbandona();
    proprieta().pgNewPwd = flusso_.risultato();
    QDialog::reject();
}

void GesPwdPrt::esegui(EsitoPassword esito)
{
    proprieta().pgNewPwd = flusso_.risultato();
    switch (esito) {
    case EsitoPassword::Chiudi:
    case EsitoPassword::Termina:
        // The dialog is accepted when the request was granted with "OK", or when the change
        // produced anything but "!"; otherwise it is rejected. QDialog::reject is called directly,
        // bypassing this class's reject(), which would call flusso_.abbandona() on the flow.
        if (flusso_.risultato() == QLatin1String("OK") || (!modoRichiesta() && flusso_.risultato() != QLatin1String("!")))
            accept();
        else
            QDialog::reject();
        break;
    case EsitoPassword::Resta:
        restaAperta(flusso_.campoFocus(), flusso_.svuotaNuove());
        break;
    }
}

} // namespace brelta
