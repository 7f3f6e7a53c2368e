#pragma once
// After each test the process is put back as it was before the first one: the current
// folder, every seam of foundations, every form's kept properties and the process-wide
// values. A test binary whose subsystem has seams of its own registers their reset here,
// so that each binary also passes when run whole as one process.
#include <functional>

namespace brelta::test {

// Adds a reset run after each test (call it from a static initializer of the test binary).
bool registraRipristino(std::function<void()> ripristino);
// Runs every reset now (the listener that main installs calls it after each test).
void ripristinaTutto();
// Installs the listener in GoogleTest; main calls it once.
void installaRipristino();

} // namespace brelta::test
