/*
 * Holds the decisions of a save as functions that touch no file themselves. The extension and the
 * GIF border state choose a SaveWriter, and that value then decides who asks before overwriting
 * and whether the info trailer is added. ReadSaveSettings gathers the writers' options through a
 * reader the caller supplies.
 */
#include "compose/SaveRules.h"

#include "app/SettingText.h"
#include "app/SettingsTable.h"
#include "app/modCommon.h"
#include "base/Text.h"

bool SaveRequested(bool dragInProgress, std::u16string_view outputPath, bool saveNow) {
    return !dragInProgress && !outputPath.empty() && saveNow;
}

float ResolutionForIndex(int32_t index) {
    static constexpr float kDpi[] = {0, 72, 96, 300, 600, 1200, 1600, 2000, 2400, 3000};
    // The bounds check comes before the table is read, so a negative or too large index gives 0.
    return index >= 0 && index < 10 ? kDpi[index] : 0.0f;
}

namespace {
// Folds A to Z only, independent of the locale; other characters pass unchanged.
std::u16string LowerAscii(std::u16string_view text) {
    std::u16string s(text);
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return s;
}
}  // namespace

bool GifBorderInForce(std::u16string_view imageMask, bool maskFileExists, int32_t maskImageType) {
    // A mask named "Frame.GIF" counts, as its ending is folded to "gif" before the comparison.
    const bool gifMask = !imageMask.empty() && LowerAscii(TextAfterLast(imageMask, u'.')) == u"gif";
    return (gifMask && maskFileExists) || maskImageType == 9;
}

// The comparison is exact, so "PNG" would give None: the caller must pass lower case.
SaveWriter WriterForExtension(std::u16string_view extension, bool gifBorderInForce) {
    if (extension == u"png") return SaveWriter::Png;
    if (extension == u"jpg") return SaveWriter::Jpeg;
    if (extension == u"tga") return SaveWriter::Tga;
    if (extension == u"tif") return SaveWriter::Tiff;
    if (extension == u"bmp") return SaveWriter::Bitmap;
    if (extension == u"ico") return SaveWriter::Icon;
    if (extension == u"gif") return gifBorderInForce ? SaveWriter::AnimatedGif : SaveWriter::Gif;
    return SaveWriter::None;
}

bool AsksOwnQuestion(SaveWriter writer) {
    // The TIFF goes through the GDI+ encoder, which would replace a file
    // without asking.
    return writer == SaveWriter::Icon || writer == SaveWriter::AnimatedGif || writer == SaveWriter::Tiff;
}

std::u16string OwnOverwriteQuestion(std::u16string_view outputPath, std::u16string_view question) {
    return std::u16string(outputPath) + u"\r\n" + std::u16string(question);
}

bool GetsOutputInfoTag(SaveWriter writer) { return writer != SaveWriter::None && writer != SaveWriter::Tga; }

std::u16string OutputInfoText(std::u16string_view appTitle, std::u16string_view homePage,
                              std::u16string_view outputPath, int32_t width, int32_t height) {
    // For a 640 by 480 picture saved as "C:\Out\a.png" the last line is "a.png [640x480]".
    return std::u16string(appTitle) + u"\r\n" + std::u16string(homePage) + u"\r\n\r\n" +
           TextAfterLast(outputPath, u'\\') + u" [" + NumberText(width) + u"x" + NumberText(height) + u"]";
}

std::u16string OutputFolderToPrepare(bool outputToSource, std::u16string_view outputFolder) {
    return outputToSource ? std::u16string() : WithBackslash(outputFolder);
}

SaveSettings ReadSaveSettings(const SettingReaderFn& read) {
    // The startup default goes to the reader along with the name; the fallbacks below serve a text
    // that cannot be read as a number or a flag.
    auto text = [&](std::u16string_view name) { return read(name, StartupDefault(name)); };
    auto flag = [&](std::u16string_view name, bool byDefault) {
        return TextToFlag(text(name)).value_or(byDefault);
    };
    SaveSettings s;
    // The setting holds an index, not a resolution: "3" gives 300, and a text without a leading
    // number gives index 0, so no resolution.
    s.Dpi = ResolutionForIndex(LeadingNumberToLong(text(u"ImageDPI")).value_or(0));
    s.Quality = LeadingNumberToLong(text(u"ImageQuality")).value_or(85);
    s.TgaCompress = flag(u"TGACompress", true);
    s.IconFormat = flag(u"IconFormat", false);
    s.GifTransparent = flag(u"GIFTransparent", true);
    s.ImageMask = text(u"ImageMask");
    s.HomePage = text(u"HomePage");
    return s;
}
