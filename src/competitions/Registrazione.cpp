#include "competitions/Registrazione.h"

namespace brelta {

void RegistraGare() {}

} // namespace brelta
