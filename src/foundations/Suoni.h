#pragma once
// Sounds: a wave file played by the outside player of the settings (Proc().ProgrammaSuoni:
// the program and its arguments, the file is added last), or the system beep when no
// player is set or the player cannot be started. The player is started with an argument
// list through the program starter, never through a shell.
#include <QString>

#include <functional>

namespace brelta {

// Plays the file. A blank path or a missing file is silent. With wait the call returns when
// the player has ended (at most five minutes, with the event loop running); with repeat the
// sound plays again each time it ends, until FermaSuono or the next RiproduciSuono (repeat
// never waits). A new sound stops the one playing.
void RiproduciSuono(const QString& percorso, bool attendi, bool ripeti);
// Stops the sound playing, if any.
void FermaSuono();

// The beep; replaceable for tests (an empty function puts QApplication::beep back).
void impostaSegnaleAcustico(std::function<void()> segnale);
// Sounds the beep through that seam.
void SegnaleAcustico();

} // namespace brelta
