// The slideshow's configuration as the player reads it from entry 0 of the
// payload: deciphered with the program's built-in key text, read in the
// system's ANSI code page as the builder wrote it, the word "Kwz" first,
// then fields "Name@@@Value" separated by "||". Each field is split at its
// first "@@@" only (a button's value holds its own "@@@"). Names the player
// does not know are ignored; a number that does not read keeps the field's
// default.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The album picture's slide area and the album buttons, in pixels of the
// album picture (entry 2).
struct SlideshowBox {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SlideshowBox&) const = default;
};

struct SlideshowButton {
    SlideshowBox box;
    std::u16string target;
    bool operator==(const SlideshowButton&) const = default;
};

// How the slides are placed (ImageMode): the crop positions of the
// composition, and stretching.
enum class SlideMode : int32_t { Centre = 0, High = 1, Low = 2, Random = 3, Stretch = 4, Auto = 5 };
// Where the slides go (ImageArrange): 0 inside ImagePosition over the album
// picture, 1 there under it, 2 the album picture alone first, then the
// slides over the whole window.
enum class SlideArrange : int32_t { InsideOver = 0, InsideUnder = 1, TitleFirst = 2 };

struct SlideshowConfig {
    std::u16string ImageTitle;
    int32_t ImageTextColor = 0;
    int32_t ImageBackColor = 0xE1D6D5;
    bool ImageFileName = false;
    SlideshowBox ImagePosition;
    bool ImageEffect = true;
    bool ImageMusic = false;
    bool ImageLogo = true;
    bool ImageAutoStart = true;
    bool ImageShowTools = true;
    int32_t ImageTime = 3000;  // ms per slide, above 0
    SlideMode ImageMode = SlideMode::Auto;
    SlideArrange ImageArrange = SlideArrange::TitleFirst;
    std::array<std::u16string, 4> ImageAuthor;
    std::array<std::u16string, 6> ImageToolbar;
    std::vector<SlideshowButton> ImageButton;
};

enum class ConfigRefusal { None, NotEnciphered, NotASlideshow };

// From the configuration text itself (CR LF at its end allowed); nothing
// when it does not begin with the field "Kwz".
std::optional<SlideshowConfig> ParseSlideshowConfig(std::u16string_view text);
// From entry 0's enciphered bytes.
std::optional<SlideshowConfig> ReadSlideshowConfig(std::span<const uint8_t> entry, ConfigRefusal* refusal = nullptr);
