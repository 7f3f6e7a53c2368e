/*
 * Opens per-athlete and per-club note cards in the editor set in the program's INI. ApriScheda
 * checks kind and code and, when no editor is set, asks for one through the hook installed with
 * impostaGestioneProgrammiUtente. It then makes the note-card folder, creates an almost empty card
 * on request and starts the editor detached through avviatore(). The athlete and club wrappers
 * first put the header of Proc().GaraAttiva on the clipboard. After the card folder is positioned,
 * each way out sets the current folder back to the program folder.
 */
#include "foundations/Schede.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

namespace brelta {

namespace {

// Empty until the shell installs it; ApriScheda then skips the call and reads the setting again,
// which is still empty.
std::function<void()> g_programmiUtente;

QString editorSchede()
{
    // Read fresh at each call, so an editor chosen through the hook is seen at once.
    return LeggiIni(Proc().FileIni, QString::fromLatin1(Impostazioni::SezioneApplicativi), QString::fromLatin1(Impostazioni::PrefissoVarie) + QLatin1Char('1')).trimmed();
}

QString titoloScheda(const QString& tipo)
{
    return Proc().NomeProgramma.toUpper() + QStringLiteral(" - SCHEDA ") + tipo.toUpper();
}

void tornaAllaCartellaProgramma()
{
    if (!Proc().CartellaProgramma.isEmpty())
        QDir::setCurrent(Proc().CartellaProgramma);
}

// Starts the editor on the card; a failure is shown with the program, folder and card.
void avviaEditor(const QString& editor, const QString& scheda, const QString& cartella)
{
    // avviaProgramma gives 0 when the start fails and the child's pid otherwise.
    if (avviatore().avviaProgramma(editor, {scheda}, cartella) != 0)
        return;
    // Tells a path that exists or is found on PATH but would not start from one that does not
    // exist, so the box names the right cause.
    const bool trovato = QFileInfo(editor).isFile() || !QStandardPaths::findExecutable(editor).isEmpty();
    QString testo = trovato ? QStringLiteral("Impossibile avviare il programma. ")
                            : QStringLiteral("Impossibile trovare il file. ");
    testo += QStringLiteral("\r\rPercorso: '") + editor + QStringLiteral("'\r");
    if (!cartella.trimmed().isEmpty())
        testo += QStringLiteral("Cartella: '") + cartella.trimmed() + QStringLiteral("'\r");
    testo += QStringLiteral("Parametri: '") + scheda + QStringLiteral("'");
    MsgBox(testo, Pulsanti::Ok, Icona::Critica, QStringLiteral("RunFile: Errore di esecuzione"));
}

} // namespace

TipoEditorSchede TipoEditor(const QString& percorsoEditor)
{
    const QString p = percorsoEditor.toUpper();
    // Matching is by substring anywhere in the path, so "WINWORD.EXE" counts as WORD. WORDPAD is
    // tested before WORD because "WORDPAD" contains "WORD", and "WORDPAD.EXE" would otherwise be
    // taken for Word.
    if (p.contains(QStringLiteral("EXCEL")))
        return {QStringLiteral("EXCEL"), QStringLiteral(".xls")};
    if (p.contains(QStringLiteral("WORDPAD")))
        return {QStringLiteral("WORDPAD"), QStringLiteral(".doc")};
    if (p.contains(QStringLiteral("WORD")))
        return {QStringLiteral("WORD"), QStringLiteral(".doc")};
    return {QStringLiteral("TESTO"), QStringLiteral(".txt")};
}

bool CodiceSchedaValido(const QString& codice)
{
    if (codice.isEmpty())
        return false;
    // isLetterOrNumber accepts letters and digits of any script, not only ASCII. Dots, slashes,
    // spaces and "_" are all refused, so no code can add a folder part to the name.
    for (const QChar c : codice)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

QString NomeFileScheda(const QString& tipo, const QString& codice, const QString& estensione)
{
    // The extension is not checked here; ApriScheda passes one from TipoEditor.
    if (!CodiceSchedaValido(tipo) || !CodiceSchedaValido(codice))
        return {};
    return QStringLiteral("SK_") + tipo + QLatin1Char('_') + codice + estensione;
}

QString IntestazioneSchede()
{
    const RecordGaraAttiva& g = Proc().GaraAttiva;
    return QString::number(g.BasAnno) + QLatin1Char('-') + g.ProDescrizione + QStringLiteral(" (")
        + QString::number(g.BasProgressivo) + QLatin1Char('.') + QString::number(g.ProNumGare) + QStringLiteral(")  ")
        + TestoData(g.BasData1) + QLatin1Char('\n') + g.SocDescrizione + QStringLiteral("\r\n");
}

QString TestoAppuntiSchedaAtleta(const QString& testoAggiunto)
{
    return IntestazioneSchede() + testoAggiunto + QStringLiteral("\r\n ");
}

void MettiNegliAppunti(const QString& testo)
{
    QClipboard* appunti = QGuiApplication::clipboard();
    // Null when no GUI application exists; nothing is put on the clipboard then.
    if (!appunti)
        return;
    appunti->clear();
    appunti->setText(testo);
}

void impostaGestioneProgrammiUtente(std::function<void()> mostra) { g_programmiUtente = std::move(mostra); }

void ApriScheda(const QString& tipo, const QString& codice)
{
    // Spaces around the code are dropped before the check, so " 123 " opens card 123, while a
    // blank code returns with no box.
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return;
    if (!CodiceSchedaValido(c) || !CodiceSchedaValido(tipo)) {
        MsgBox(QStringLiteral("Codice non valido per una scheda: '") + c + QLatin1Char('\''), Pulsanti::Ok,
               Icona::Esclamazione, titoloScheda(tipo));
        return;
    }

    QString editor = editorSchede();
    if (editor.isEmpty()) {
        if (MsgBox(QStringLiteral("Programma di gestione Testi non impostato\nVuoi impostare il programma per le Schede"),
                   Pulsanti::SiNo, Icona::Domanda, QStringLiteral("GESTIONE TESTI"), 1)
            != Risposta::Si)
            return;
        // The hook is expected to show the user-programs dialog modally, so the editor can be read
        // again right after it.
        if (g_programmiUtente)
            g_programmiUtente();
        editor = editorSchede();
        if (editor.isEmpty()) {
            MsgBox(QStringLiteral("Programma di gestione Testi non impostato"));
            return;
        }
    }

    // The note-card folder, made when missing; the card is named inside it whatever the
    // current folder is, so a folder that cannot be made shows up as a file error.
    const QString cartella = Proc().CartellaSchede.trimmed();
    PosizionaCartella(cartella);
    const TipoEditorSchede tipoEditor = TipoEditor(editor);
    // The extension follows the editor, so a change of editor looks for another file:
    // "SK_Atleta_123.txt" with a text editor, "SK_Atleta_123.xls" with Excel.
    const QString scheda = QDir(cartella).absoluteFilePath(NomeFileScheda(tipo, c, tipoEditor.estensione));

    if (!EsisteFile(scheda, AttributoNormale, true)) {
        if (MsgBox(QStringLiteral("SCHEDA ") + tipoEditor.etichetta + QStringLiteral(" INESISTENTE\nLA VUOI CREARE?"),
                   Pulsanti::SiNo, Icona::Domanda, titoloScheda(tipo), 1)
            != Risposta::Si) {
            tornaAllaCartellaProgramma();
            return;
        }
        // LiberoNumeroFile gives a free file number, and ApriFile returns that same number on
        // success. The new card gets one line holding a blank. When it cannot be made, nothing is
        // written and the editor is still started on the path.
        const int numero = LiberoNumeroFile();
        if (numero > 0 && ApriFile(scheda, numero, ModoScrittura) == numero) {
            ScriviRiga(numero, QStringLiteral(" "));
            ChiudiFile(numero);
        }
    }

    // The editor runs with the card folder as its working folder.
    avviaEditor(editor, scheda, QDir(cartella).absolutePath());
    tornaAllaCartellaProgramma();
}

void ApriSchedaAtleta(const QString& tessera, const QString& testoAggiunto)
{
    MettiNegliAppunti(TestoAppuntiSchedaAtleta(testoAggiunto));
    ApriScheda(QStringLiteral("Atleta"), tessera);
}

void ApriSchedaSocieta(const QString& codiceSocieta)
{
    MettiNegliAppunti(IntestazioneSchede());
    ApriScheda(QStringLiteral("Societa"), codiceSocieta);
}

} // namespace brelta
