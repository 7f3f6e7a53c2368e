#pragma once
// The main window's logic without the window: the choice and loading of the default active
// competition, the header's state word and colours, the competition line, the specialties
// and categories that get a button, the pictures of the specialty buttons and the minimum
// size that the buttons ask for. Sizes are in twips (TwipsPerPixel to a pixel).
#include "foundations/Archivi.h"
#include "foundations/GrigliaUnita.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace brelta {

// Colours of the header, 0x00BBGGRR.
inline constexpr qint32 ColoreBluScuro = 0x800000;    // no competition, not begun
inline constexpr qint32 ColoreRossoScuro = 0x80;      // running
inline constexpr qint32 ColoreVerdeScuro = 0x8000;    // chosen by hand and over
inline constexpr qint32 ColoreRigaGara = 0x7000;      // design colour of the competition lines
inline constexpr qint32 ColoreStriscia = 0x404040;    // the button strips and the frames at rest
inline constexpr qint32 ColoreGiallo = 0xFFFF;        // specialty names at rest
inline constexpr qint32 ColoreSfondoProgetto = 0xFEF0EA;  // design background of window and header

// Design sizes (twips).
inline constexpr qint32 LarghezzaMinimaBase = 8200;
inline constexpr qint32 AltezzaMinimaBase = 3860;
inline constexpr qint32 AltezzaStrisciaGara = 825;
inline constexpr qint32 AltezzaStrisciaCategorie = 690;
inline constexpr qint32 AltezzaStrisciaSpecialita = 1450;
inline constexpr qint32 LarghezzaPulsante = 1320;

inline constexpr const char* TestoNessunaGara = "NESSUNA GARA PROGRAMMATA";
inline constexpr const char* TestoGaraAttiva = "GARA ATTIVA";
inline constexpr const char* TestoGaraSuccessiva = "GARA SUCCESSIVA";
inline constexpr const char* TestoGaraImpostata = "GARA IMPOSTATA";

// What the header shows for a competition.
struct IntestazioneGara {
    QString parola;          // lbFisso
    qint32 colore = ColoreBluScuro;  // of lbFisso, lbGara(0) and lbGara(1)
    bool operativa = false;  // GaraOperativa: open for work (menus "&Gara", "&Classifiche", buttons)
    QString riga;            // lbGara(0)
    QString societa;         // lbGara(1)
};

// The header for the competition against today (a day serial). automatica: the competition
// was found by the default choice; otherwise it was chosen by hand. A competition that is
// over counts as chosen by hand whichever way it came.
IntestazioneGara CalcolaIntestazione(const RecordGaraAttiva& gara, qint32 oggi, bool automatica);

// "0007  Programma   (2.5)        10/05/26  -  11/05/26"
QString TestoRigaGara(const RecordGaraAttiva& gara);

// Today as a whole day serial (the program's clock).
qint32 SerialeOggi();

// Clears Proc().GaraAttiva, then fills it with the first competition whose last day is
// today or later (by first day, then code) and loads its programme. True when one was found.
// A query that cannot run finds nothing.
bool CaricaGaraAttivaPredefinita();

// A button of the strips: the name it stands for and its colour.
struct VocePulsante {
    QString nome;
    qint32 colore = 0;
};

// The specialties of the competition's programme, by description.
QList<VocePulsante> SpecialitaDellaGara(qint32 basCodice);
// The distinct categories of the athletes registered for the competition (tables of the
// loaded programme and season), by description. None when those tables are missing.
QList<VocePulsante> CategorieDellaGara(qint32 basCodice);

// The specialty's picture in the images folder: "<name>Tr.gif" at rest, "<name>Rv.gif" while
// its button has the focus. Empty for a name that cannot be a file name.
QString ImmagineSpecialita(const QString& nome, bool evidenziata);

// The minimum width after building n buttons of the given width: their total plus 340 when
// that is larger than the present minimum. Worked out in 32 bits, so any number of buttons
// counts (25 or more of the design width no longer leave the minimum as it was).
qint32 LarghezzaMinimaPerPulsanti(qint32 larghezzaPulsante, int numero, qint32 attuale);
// The minimum height with the three strips shown.
qint32 AltezzaMinimaConStrisce();

// The specialty button that a key presses (Qt key code, F5 the first button, F6 the second
// ... up to F24), 0 for none or beyond the buttons built.
int PulsanteDaTasto(int tasto, int numeroPulsanti);

} // namespace brelta
