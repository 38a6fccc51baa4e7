// The stand-in settings rows holding the stored settings.
#pragma once
#include "compose/StandInSettingsRows.h"

// Each row holds the stored value of its setting, or its default.
StandInSettingsRows StoredSettingsRows();
