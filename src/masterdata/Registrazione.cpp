#include "masterdata/Registrazione.h"

namespace brelta {

void RegistraAnagrafiche() {}

} // namespace brelta
