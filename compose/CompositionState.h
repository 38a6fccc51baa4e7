// What the composition keeps between its steps and from one composition to
// the next. The composition owns it and passes it to the steps.
#pragma once
#include <string>
#include <vector>

#include "compose/ImageSettings.h"

struct CompositionState {
    // Refilled before every composition from the settings rows, then from a
    // template's script; a field a reading leaves keeps its last value.
    ImageSettings Settings;
    // The whole "ScriptElements" lines of an applied template's script, in
    // the order read; the composition draws them and then empties the list.
    std::vector<std::u16string> ScriptElementLines;
};
