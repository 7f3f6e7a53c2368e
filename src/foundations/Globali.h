#pragma once
// The process-wide values that the start-up fills and every screen reads.
// One instance for the run; tests reset it with Proc() = ValoriProcesso{}.
#include "foundations/Archivi.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;

namespace brelta {

struct ValoriProcesso {
    // Program and settings file
    QString NomeProgramma = QStringLiteral("Paltor"); // the executable's name: caption, "Paltor.ini"
    QString CartellaProgramma;                         // the program folder, no trailing separator
    QString FileIni;                                   // full path of the settings file
    QString UtenteWindows;                             // the user's login name (13 characters at most)
    QString TitoloFinestraCercata;                     // tag of the second-copy box ("Paltor -")
    bool ModalitaSilenziosa = true;                    // false only while the second copy is checked
    int Esito = 0;                                     // the shared result cell
    QString TestoMessaggio;                            // a message composed before it is shown
    QStringList NomiFogli;                             // the sheet names of the workbook being read
    int NumeroFile = 0;                                // the number of the text file of an exchange run

    // Folder layout
    QString NomeOperatore;
    QString NumeroAmbiente;
    QString SezionePercorsi = QStringLiteral("PATH");
    QString CartellaBase;
    QString CartellaDati;
    QString CartellaDati0;
    QString CartellaSalvataggi;
    QString CartellaModuli;
    QString CartellaImmagini;
    QString CartellaTemp;
    QString CartellaIscrizioni;
    QString CartellaSchede;
    QString CartellaImpExp;
    QString ProgrammaZip;

    // General settings
    QString NomeStampante;
    QString TipoStampa = QStringLiteral("V");
    int TimeoutCancellazione = 3;                      // extra 20-second periods of a file deletion
    QString ProgrammaRicercaFile;                      // the desktop's file search (blank: open the folder)
    QString PasswordStampa;
    QString StampantePdf;
    bool PdfAbilitato = false;
    QString CartellaPdf;                               // the PDF printer's output folder, no trailing separator
    int TimeoutPdf = 0;
    int LogPdf = 0;
    int VerificaConnessionePdf = 0;
    int PrioritaPdf = 0;                               // PDF printer's process priority, 0 "bassa" .. 3 "real time"

    // Database
    QString StringaConnessione;
    QString PercorsoDatabase;
    QString PercorsoDatabaseModello;
    bool DatabaseAperto = false;

    // Forms, keyboard and focus
    QPointer<QWidget> FormPrincipale;                  // the main window: origin of the cascade
    QString TestoPrimaModifica;                        // the text a box had on entry (Ctrl+Z)
    QPoint PosizioneCursore;                           // saved mouse position, screen pixels
    qint32 AltezzaBarraTask = 0;                       // taskbar height, twips
    qint32 LarghezzaBarraTask = 0;                     // taskbar width, twips
    quint8 LatoBarraTask = 0;                          // 0 bottom, 1 right, 2 top, 3 left

    // Grids: the row and column under the mouse at the last press on a list grid
    int RigaMouse = 0;
    int ColonnaMouse = 0;

    // Main window: the specialty and category chosen last (description and button index,
    // "" and 0 for none), which the score screens and ranking viewers preselect; the two
    // ranking flags (competition, season) that mark the ranking tables out of date
    QString SpecialitaScelta;
    qint16 IndiceSpecialitaScelta = 0;
    QString CategoriaScelta;
    qint16 IndiceCategoriaScelta = 0;
    std::array<bool, 2> ClassificheDaRigenerare{};

    // PDF output and preview, prepared at start-up
    QString CartellaPdfIniziale;                       // the PDF folder as the settings give it
    QString SottocartellaPdf;                          // a pending sub-folder of the next PDF
    quint8 LayoutAnteprima = 0;                        // [STAMPA] PREVIEW
    quint8 ZoomAnteprima = 0;                          // [STAMPA] ZOOM

    // Shared records (Archivi.h); all start cleared
    RecordGaraAttiva GaraAttiva;
    RecordParametriProgramma ParametriProgramma;
    RecordAtleta AtletaCorrente;
    RecordSocieta SocietaCorrente;
    RecordCategoria CategoriaCorrente;
    RecordCategorieGruppo CategorieGruppo{};
    qint32 ColoreCorrente = 0;                          // colour of the specialty or category looked up last

    // System services
    QString ProgrammaSuoni = QStringLiteral("aplay -q"); // sound player and its arguments; blank: beep

    // Update check and network addresses
    int EsitoVerifica = 0;          // the last update check's answer (see VerificaAggiornamenti)
    QString NomeHostLocale;         // the host name as LeggiIpLocale last read it
    QString TestoIpPubblico;        // the last reply of the public-address lookup page
};

ValoriProcesso& Proc();

} // namespace brelta
