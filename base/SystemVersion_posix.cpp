// Natively the program sees an NT 10 system.
#include "base/SystemVersion.h"

SystemVersion QuerySystemVersion() { return SystemVersion{}; }
