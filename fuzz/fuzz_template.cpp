// A template package handed to the program: the check before it is
// installed, and the steps a composition takes with it up to the settings it
// reads (the archive, its enciphered script, the size it names and its
// picture).
// Seeds: fuzz/template
#include <vector>

#include "FuzzFile.h"
#include "FuzzSupport.h"
#include "app/clsDES.h"
#include "compose/CompositionPreparation.h"
#include "compose/CompositionState.h"
#include "compose/StandInSettingsRows.h"
#include "compose/TemplatePackage.h"
#include "image/c32bppDIB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = FuzzInputFile(data, size);
    clsDES check;
    IsTemplatePackage(path, check, kDefaultCipherKeyText);

    std::vector<uint8_t> buffer;
    CompositionState state;
    const StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
    const TemplateRead read =
        ReadTemplateForComposition(path, buffer, state, rows, [] { return ScriptTipHandler{}; });
    if (read.package) SizeFromWidthByHeight(state.Settings.ImageSize);
    if (read.picture) {
        c32bppDIB mask(FuzzAllocator());
        mask.LoadPicture_Stream(buffer);
    }
    return 0;
}
