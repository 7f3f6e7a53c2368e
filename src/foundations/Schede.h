#pragma once
// Note cards: one free document per athlete or club, "SK_" + kind + "_" + code + extension
// in the note-card folder (Proc().CartellaSchede), opened in the editor set in the settings
// ([APPLICATIVI] Varie1). Before opening, the header of the active competition goes on the
// clipboard so that the user can paste it into the card.
#include <QString>

#include <functional>

namespace brelta {

// The editor's kind, from its path in capitals: "EXCEL" -> ".xls", else "WORDPAD" -> ".doc",
// else "WORD" -> ".doc", else "TESTO" -> ".txt".
struct TipoEditorSchede {
    QString etichetta;   // "EXCEL", "WORDPAD", "WORD" or "TESTO"
    QString estensione;  // ".xls", ".doc" or ".txt"
};
TipoEditorSchede TipoEditor(const QString& percorsoEditor);

// Whether a code may become part of a card's file name: letters and digits only, so that
// no code can reach outside the note-card folder.
bool CodiceSchedaValido(const QString& codice);
// "SK_" + kind + "_" + code + extension; "" when the code is not valid.
QString NomeFileScheda(const QString& tipo, const QString& codice, const QString& estensione);

// The header of the active competition (Proc().GaraAttiva): year "-" programme " ("
// progressive "." competitions ")  " first day dd/mm/yyyy, LF, host club, CR LF.
QString IntestazioneSchede();
// The header followed by the caller's text, CR LF and one blank.
QString TestoAppuntiSchedaAtleta(const QString& testoAggiunto);
// Empties the clipboard and puts the text on it.
void MettiNegliAppunti(const QString& testo);

// Finds or creates the card of that kind and code and opens it in the editor. A blank code
// opens nothing; a code that is not letters and digits is refused with a box.
void ApriScheda(const QString& tipo, const QString& codice);
// The clipboard header with the extra line, then the athlete's card.
void ApriSchedaAtleta(const QString& tessera, const QString& testoAggiunto);
// The clipboard header, then the club's card.
void ApriSchedaSocieta(const QString& codiceSocieta);

// What "set it now" does when no editor is set: the shell installs the user-programs dialog
// here (shown modally). With nothing installed the question's Yes sets nothing.
void impostaGestioneProgrammiUtente(std::function<void()> mostra);

} // namespace brelta
