// The rules that settle, before a composition, which source files are read,
// the output size, the picture area and the default save path. Plain texts
// and numbers in, values out: the file system and the settings rows are the
// caller's.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PixelSize {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const PixelSize&) const = default;
};

// True when the text after the last "." of the path (all of it without a
// ".") contains, in any case, one of the picture words the opening reads:
// jpg, jpeg, gif, bmp, wmf, emf, png, dib, tif, tiff, and tga, ico and cur,
// which the open dialog offers and the program's own readers read.
bool NamesReadablePicture(std::u16string_view path);

// The text after the last "." of the path (all of it without a "."), in
// lower case (ASCII letters).
std::u16string LowerExtension(std::u16string_view path);

// A "W x H" text split at its first "x" in either case, each side read as
// its leading number (0 when there is none): "800x" gives 800 by 0,
// "640X480" 640 by 480. No "x" gives nothing.
std::optional<PixelSize> SizeFromWidthByHeight(std::u16string_view text);

// The output size the ImageSize text asks for. `ownSizeText` is the text
// that means the source's own size; `source` is the decoded source's size,
// nothing when no source is loaded (a source that does not decode is 0 by
// 0). Nothing means the output size stays as it was: the own size or a
// percentage without a source. A text that is none of the forms gives 0 by 0.
std::optional<PixelSize> OutputSizeFromText(std::u16string_view sizeText, std::u16string_view ownSizeText,
                                            std::optional<PixelSize> source);

// The picture area inside the output: ImageSize2 when it holds an "x" and is
// not "0x0", else the output size.
PixelSize PictureAreaFromText(std::u16string_view areaText, PixelSize output);

struct OutputPathParts {
    std::u16string SourcePath;     // empty: no source file
    bool SourceExists = false;
    int32_t FormatIndex = 1;        // the ImageFormat setting
    bool OutputToSource = false;    // save beside the source
    std::u16string OutputFolder;
    bool MaskSet = false;           // a mask file is set and exists
    std::u16string SizeText;        // ImageSize
    std::u16string MaskTag;         // UI text 155
    std::u16string ProductTag;      // "_" + product name
};

// The default save path: empty without an existing source file; else the
// base (beside the source, or the output folder and the source's file name
// without extension), a size tag ("_" + mask tag with a mask, "_" + the
// size text otherwise, none for an icon without a mask), the product tag and
// the format's extension.
std::u16string DefaultOutputPath(const OutputPathParts& parts);
