// A template package handed to the program: the check before it is
// installed, and the steps a composition takes with it up to the settings it
// reads (the archive, its enciphered script, the size it names and its
// picture).
#include <vector>

#include "FuzzFile.h"
#include "FuzzSupport.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "base/AnsiCodePage.h"
#include "compose/CompositionPreparation.h"
#include "compose/CompositionState.h"
#include "compose/ReadImageSettings.h"
#include "compose/StandInSettingsRows.h"
#include "compose/TemplatePackage.h"
#include "image/c32bppDIB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = FuzzInputFile(data, size);
    clsDES check;
    IsTemplatePackage(path, check, kDefaultCipherKeyText);

    std::vector<uint8_t> buffer;
    clsFilePKZ archive(&buffer);
    archive.FileName(path);
    if (archive.OpenAchive() && archive.Signature() == u"PKZ") {
        buffer.clear();
        archive.ExtractFile(0);
        clsDES cipher;
        CompositionState state;
        if (!buffer.empty() && cipher.DecryptByte(buffer, kDefaultCipherKeyText)) {
            const StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
            ReadImageSettings(state, rows, FromAnsiBytes(buffer), [](const std::u16string&) {});
            SizeFromWidthByHeight(state.Settings.ImageSize);
        }
        buffer.clear();
        if (archive.FileCount() > 1) {
            archive.ExtractFile(1);
            c32bppDIB mask(FuzzAllocator());
            mask.LoadPicture_Stream(buffer);
        }
    }
    archive.CloseAchive();
    return 0;
}
