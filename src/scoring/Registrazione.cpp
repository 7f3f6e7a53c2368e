#include "scoring/Registrazione.h"

namespace brelta {

void RegistraPunteggi() {}

} // namespace brelta
