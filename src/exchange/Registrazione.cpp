#include "exchange/Registrazione.h"

namespace brelta {

void RegistraScambio()
{
}

} // namespace brelta
