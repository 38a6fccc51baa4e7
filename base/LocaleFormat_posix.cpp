// Natively the formats are the defaults (those of simplified Chinese).
#include "base/LocaleFormat.h"

LocaleFormats QueryLocaleFormats() { return LocaleFormats{}; }
