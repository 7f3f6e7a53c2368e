#pragma once
// The process-wide values that the start-up fills and every screen reads.
// One instance for the run; tests reset it with Proc() = ValoriProcesso{}.
#include <QString>

namespace brelta {

struct ValoriProcesso {
    // Program and settings file
    QString NomeProgramma = QStringLiteral("Paltor"); // the executable's name: caption, "Paltor.ini"
    QString CartellaProgramma;                         // the program folder, no trailing separator
    QString FileIni;                                   // full path of the settings file
    QString UtenteWindows;                             // the user's login name (13 characters at most)
    QString TitoloFinestraCercata;
    bool ModalitaSilenziosa = true;
    int Esito = 0;                                     // the shared result cell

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
    int TimeoutPdf = 0;
    int LogPdf = 0;
    int VerificaConnessionePdf = 0;
    QString CartellaPdf;                               // where PDF files go, no trailing separator
    int PrioritaPdf = 0;                               // PDF printer's process priority, 0 "bassa" .. 3 "real time"

    // Database
    QString StringaConnessione;
    QString PercorsoDatabase;
    QString PercorsoDatabaseModello;
    bool DatabaseAperto = false;
};

ValoriProcesso& Proc();

} // namespace brelta
