// The slideshow program writer's portable part: the configuration text
// field by field, the payload archive's entries, and the program file's
// layout. A slideshow program is the player's bytes except the last one,
// then the payload archive, then the player's length L as a little-endian
// 32-bit integer: the payload starts at byte L - 1, over the player's last
// byte (the one pad byte the program carries the player with).
//
// The system's part (the player resource, temporary files, the folder
// search, the composed picture, progress) comes through ISlideshowSystem.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class clsDES;
class IProgressSink;
class ListboxModel;
struct ImageSettings;
struct PictureRectValues;

// The picture's rectangle in the composed picture: x, y, width, height.
struct SlideshowRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SlideshowRect&) const = default;
};

// The composition keeps the picture area of a framed picture as its inner
// corners (left, top, right, bottom, the last two inclusive); placed and
// unframed pictures as x, y, width, height. The configuration wants the
// latter in every case.
SlideshowRect SlideshowPictureRect(const PictureRectValues& rect, const ImageSettings& settings);

// The configuration line, CR LF not included. `properties` are the
// builder's property rows, `buttons` its button rows (row 0 the header);
// `musicPresent` says whether entry 1 is the music.
std::u16string SlideshowConfigText(const ListboxModel& properties, const ListboxModel& buttons,
                                   const SlideshowRect& pictureRect, bool musicPresent);

// The program file: `player` without its last byte, `payload`, then the
// player's length. Empty when the player is empty or the result would not
// fit the format's 32-bit lengths.
std::vector<uint8_t> AssembleSlideshowProgram(std::span<const uint8_t> player, std::span<const uint8_t> payload);

class ISlideshowSystem {
public:
    virtual ~ISlideshowSystem() = default;
    // The player program with its pad byte (resource 101 "CUSTOM").
    virtual std::vector<uint8_t> PlayerBytes() = 0;
    // A new, empty, uniquely named file in the temporary folder; empty
    // when none can be made.
    virtual std::u16string NewTempFile() = 0;
    // The "*.jpg" files directly in `folder`, in the folder search's order.
    virtual std::vector<std::u16string> FindPictures(std::u16string_view folder) = 0;
    // The composed picture as PNG bytes; empty when there is none.
    virtual std::vector<uint8_t> PicturePng() = 0;
    virtual IProgressSink& Progress() = 0;
};

struct SlideshowJob {
    const ListboxModel& properties;
    const ListboxModel& buttons;
    SlideshowRect pictureRect;
    std::u16string outputPath;
    std::u16string productName;
    clsDES& cipher;
};

// Builds the program file at job.outputPath. True only when the whole file
// was written; otherwise an existing file there is kept byte for byte. The
// temporary files are gone afterwards in every case.
bool WriteSlideshowProgram(const SlideshowJob& job, ISlideshowSystem& system);
