#pragma once
// The busy cursor over the whole program during long operations. The two calls do not
// nest: a second MostraClessidra changes nothing, and one NascondiClessidra ends the busy
// state.
class QWidget;

namespace brelta {

void MostraClessidra();
void NascondiClessidra();
bool ClessidraVisibile();
// The form that was active when the busy cursor came on; nullptr when it is off.
QWidget* FormOccupata();

// The busy cursor for the life of a scope.
class Clessidra {
public:
    Clessidra() { MostraClessidra(); }
    ~Clessidra() { NascondiClessidra(); }
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
};

} // namespace brelta
