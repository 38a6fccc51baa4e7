// The rules of saving the composed picture, as plain functions of texts and
// numbers: whether a composition saves, the resolution, the writer an output
// extension chooses, which writers ask about an existing file themselves,
// which files get the program-info trailer and what the trailer says. The
// file system, the settings store and the writers are the save step's.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Saves only outside a drag, with a path, when asked to.
bool SaveRequested(bool dragInProgress, std::u16string_view outputPath, bool saveNow);

// Dots per inch for the ImageDPI index, both axes: 0 none, 72, 96, 300, 600,
// 1200, 1600, 2000, 2400, 3000; any other index none.
float ResolutionForIndex(int32_t index);

// An animated GIF border is in force when ImageMask names a ".gif" (any
// case) that exists in the Mask folder, or the mask picture came from a GIF
// (image type 9).
bool GifBorderInForce(std::u16string_view imageMask, bool maskFileExists, int32_t maskImageType);

enum class SaveWriter { None, Png, Jpeg, Tga, Tiff, Bitmap, Icon, AnimatedGif, Gif };

// The writer of an output extension (lower case, as the composition gives
// it): "png", "jpg", "tga", "tif", "bmp", "ico", "gif" (animated over a GIF
// border in force); anything else, "jpeg" and "tiff" among them, none.
SaveWriter WriterForExtension(std::u16string_view extension, bool gifBorderInForce);

// The writers whose file the save step guards with its own question (the
// others ask inside the writer).
bool AsksOwnQuestion(SaveWriter writer);
// The question's text: the path, CR LF and the question (UI text 245).
std::u16string OwnOverwriteQuestion(std::u16string_view outputPath, std::u16string_view question);

// Every saved picture gets the trailer but a TGA, whose footer must stay the
// file's last 26 bytes for its readers to find the extension area.
bool GetsOutputInfoTag(SaveWriter writer);
// The trailer's text: the title, CR LF, the home page, CR LF, CR LF, the
// file name of the path (after its last "\"), " [", width, "x", height, "]".
std::u16string OutputInfoText(std::u16string_view appTitle, std::u16string_view homePage,
                              std::u16string_view outputPath, int32_t width, int32_t height);

// The output folder to make before writing (with a trailing backslash), or
// empty when the picture goes beside its source.
std::u16string OutputFolderToPrepare(bool outputToSource, std::u16string_view outputFolder);

// The settings the writers take, each read from the store with its default.
struct SaveSettings {
    float Dpi = 0;               // ImageDPI through the table
    int32_t Quality = 85;        // ImageQuality
    bool TgaCompress = true;     // TGACompress
    bool IconFormat = false;     // IconFormat: add the 8-bit image
    bool GifTransparent = true;  // GIFTransparent: optimise the animation
    std::u16string ImageMask;    // ImageMask
    std::u16string HomePage;     // HomePage, the trailer's second line
};
using SettingReaderFn = std::function<std::u16string(std::u16string_view name, std::u16string_view defaultValue)>;
SaveSettings ReadSaveSettings(const SettingReaderFn& read);
