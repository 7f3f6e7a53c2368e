#pragma once
// The column layouts of the returned registration workbooks, stored by name in the table
// xImpIscrizioni, with no widget: the list of names (the built-in "INDIVIDUALE" inserted into
// an empty table), the lookup of one layout, the store that replaces a layout of the same
// name in one transaction, the delete after its question, and the name of the current layout
// in the settings file. The record goes through the master-table editor's controller, so the
// key lookup and the insert-or-update are the ones every master table uses.
#include "exchange/RegoleRighe.h"
#include "masterdata/ControlloreEditor.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brelta {

// The built-in layout's name.
inline constexpr const char* NomeParametroPredefinito = "INDIVIDUALE";

class ParametriModulo {
public:
    ParametriModulo();

    // The names of the stored layouts in the table's order; into an empty table the built-in
    // layout is inserted first.
    QStringList ElencaParametriModulo();
    // The stored layout of that name (the letter case aside), nothing when there is none.
    std::optional<ParametroImportazione> leggi(const QString& nome);

    enum class Esito { Memorizzato, NomeVuoto, FoglioVuoto, Errore };
    // Stores the layout under p.IxCodice (trimmed), replacing the stored one of that name: a
    // blank name or a blank sheet is refused with its message (nothing is written), a
    // database failure shows its error and leaves the table as it was.
    Esito memorizza(const ParametroImportazione& p);
    // Asks "Confermi l'eliminazione del Tipo" (No the default); on Yes deletes the layout of
    // that name in one transaction. True when a row went.
    bool elimina(const QString& nome);

    // The current layout's name in the settings ([ISCRIZIONI] PARAMETRO, trimmed; the
    // built-in one when missing or blank), and its change.
    static QString NomeCorrente();
    static void ImpostaNomeCorrente(const QString& nome);
    // The first of the names that holds the programme's code, "" when none (or no code).
    static QString ParametroDelProgramma(const QStringList& nomi, const QString& codiceProgramma);

    // A layout from the panel's texts: the nine numbers (blank or not a number gives 0) and
    // the sheet (a blank text gives one blank).
    static ParametroImportazione DaTesti(const QString& nome, const QStringList& numeri, const QString& foglio);
    // The panel's texts of a layout: the nine numbers, then the sheet.
    static QStringList Testi(const ParametroImportazione& p);

private:
    void caricaValori(const ParametroImportazione& p);
    ControlloreEditor editor_;
};

} // namespace brelta
