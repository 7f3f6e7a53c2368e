#include "rankings/Registrazione.h"

namespace brelta {

void RegistraClassifiche()
{
}

} // namespace brelta
