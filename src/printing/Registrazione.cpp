#include "printing/Registrazione.h"

namespace brelta {

void RegistraStampa() {}

} // namespace brelta
