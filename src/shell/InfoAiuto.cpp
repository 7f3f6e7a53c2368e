/*
 * Supplies what the about box and the keyboard help show and run. The about box's three actions
 * live in one function-local static that starts from the defaults. impostaAzioniInformazioni can
 * replace some of them, ripristinaAzioniInformazioni resets them, and azioniInformazioni hands out
 * a reference to the static. TestoVersioneInformazioni formats the version caption, and
 * ContenutoAiuto returns the fixed help table.
 */
#include "shell/InfoAiuto.h"
#include "shell/moduli/Aggiorna.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Processi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QKeyEvent>

namespace brelta {

namespace {

void infoProduttorePredefinito(QWidget* proprietario)
{
    // Runs the information program from the program's own folder, owned by the given widget.
    RunFile(proprietario, Proc().CartellaProgramma + QStringLiteral("/InfoMarvo.exe"), QString(), QString(), 1);
}

AzioniInformazioni predefinite()
{
    return {[] { VerificaAggiornamenti(true); }, infoProduttorePredefinito, MostraInfoSistema};
}

AzioniInformazioni& azioni()
{
    // Built on first use, so the defaults are in place before any caller replaces or reads them.
    static AzioniInformazioni a = predefinite();
    return a;
}

} // namespace

void impostaAzioniInformazioni(const AzioniInformazioni& nuove)
{
    // Empty std::function members are skipped, so a caller can replace one action and keep the
    // other two.
    if (nuove.verificaAggiornamenti)
        azioni().verificaAggiornamenti = nuove.verificaAggiornamenti;
    if (nuove.infoProduttore)
        azioni().infoProduttore = nuove.infoProduttore;
    if (nuove.infoSistema)
        azioni().infoSistema = nuove.infoSistema;
}

void ripristinaAzioniInformazioni() { azioni() = predefinite(); }

const AzioniInformazioni& azioniInformazioni() { return azioni(); }

QString TestoVersioneInformazioni(const QString& versioneCompleta)
{
    const QStringList p = versioneCompleta.split(QLatin1Char('.'));
    auto numero = [&p](int i) { return i < p.size() ? QString::number(p[i].toUInt()) : QStringLiteral("0"); };
    return QStringLiteral("Versione ") + numero(0) + QLatin1Char('.') + numero(1) + QLatin1Char('.') + numero(3);
}
QList<GruppoAiuto> ContenutoAiuto()
{
    // The groups appear in this order. The colours are hex texts, and the leading spaces are part
    // of the key captions.
    return {
        {QStringLiteral("TASTI D'USCITA"), QStringLiteral("#800000"),
         {{QStringLiteral(" ESCAPE"), QStringLiteral(" Annulla le operazioni in corso")},
          {QStringLiteral(" F2"), QStringLiteral(" Uscita dalla Funzione attuale")},
          {QStringLiteral(" Ctrl + F2"), QStringLiteral(" Uscita diretta forzata dal Programma")}}},
        {QStringLiteral("UTILITA'"), QStringLiteral("#000080"),
         {{QStringLiteral(" Ctrl + F"), QStringLiteral(" Ricerca di un file")},
          {QStringLiteral(" Ctrl + Shift + C "), QStringLiteral(" Calcolatrice")}}},
        {QStringLiteral("ASSISTENZA"), QStringLiteral("#008000"),
         {{QStringLiteral(" Ctrl + 0"), QStringLiteral(" Cattura il 'Desktop' e lo invia tramite Email")},
          {QStringLiteral(" Ctrl + 1"), QStringLiteral(" Cattura la 'Finestra' attiva e la invia tramite Email")}}},
        {QStringLiteral("PUNTEGGI"), QStringLiteral("#800080"),
         {{QStringLiteral("  0"), QStringLiteral(" Ha preso 0 (Zero) come punteggio")},
          {QStringLiteral("  P"), QStringLiteral(" Pulisce il punteggio inserito (come mai inserito)")},
          {QStringLiteral("  X"), QStringLiteral(" Non ha partecipato alla Gara")},
          {QStringLiteral("  *"), QStringLiteral(" Nel 'Nome' ricerca qualsiasi carattere  (asterisco)")},
          {QStringLiteral(" F11"), QStringLiteral("Cerca la stringa all'inizio del nome o su tutto il nome")},
          {QStringLiteral(" F12"), QStringLiteral("Cerca tutte le Atlete o solo quelle senza il punteggio")},
          {QStringLiteral(" Pag. Up"), QStringLiteral("Richiama l'ultimo punteggio inserito")},
          {QStringLiteral(" Pag. Down"), QStringLiteral("Si posiziona sulla Griglia dei Punteggi")}}},
        {QStringLiteral("CLASSIFICHE"), QStringLiteral("#0000ff"),
         {{QStringLiteral(" DoppioClick"), QStringLiteral(" Sul Punteggio per modificarlo")}}},
    };
}

} // namespace brelta
