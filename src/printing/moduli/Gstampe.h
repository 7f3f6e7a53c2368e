#pragma once
// The hidden print form of the print protocol. A printing screen fills its print tables,
// sets RichiestaStampa().NomeReport (and NomeFilePdf when it wants one), then calls
// Gstampe::Stampa (load and unload at once). Loading runs the whole print: the printer
// switch, the template, the preview, the print or the PDF, and the settings put back.
// Unloading returns at once: our PDF printer writes in-process, so there is nothing to
// wait for.
#include "stampanti/InterfacciaStampanti.h"

#include <QString>
#include <functional>

class QWidget;

namespace brelta {

class Gstampe {
public:
    using DialogoStampa = std::function<bool(StampanteAperta&, const QString& titolo)>;

    // The folder of the data database the templates read ("" for CartellaDati, as it is at
    // each run).
    static void setPlPathDB(const QString& cartella);
    static void Carica(QWidget* proprietario = nullptr);
    static void Scarica() {}
    static void Stampa(QWidget* proprietario = nullptr)
    {
        Carica(proprietario);
        Scarica();
    }
    // The print dialog of "P" and of the preview's print; an empty function puts the
    // platform's dialog back (tests).
    static void impostaDialogoStampa(DialogoStampa dialogo);
    static DialogoStampa dialogoStampa();
};

} // namespace brelta
