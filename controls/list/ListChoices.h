// The choices of a row: its ComboBoxItems as pieces between "|" (what the
// keyed choice members count), and what the row's list editor offers,
// with the choice macros and numeric ranges expanded.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Split at every "|"; empty pieces count, a text without "|" is one piece.
std::vector<std::u16string> ChoicePieces(std::u16string_view items);

struct RowChoices {
    enum class Source {
        Listed,        // the items below
        ScreenFonts,   // the screen's font names, sorted
        WindowsFolder  // the entries of the Windows folder
    };
    Source source = Source::Listed;
    std::vector<std::u16string> items;
};

// What the list editor of a row of this ItemMode (1, 8 or 11) offers.
RowChoices ChoicesOfRow(int32_t itemMode, std::u16string_view comboBoxItems);

// "#a-b-c#": a, a + c ... up to b (a missing or unreadable part is 0, a step
// below 1 is 1); none when a > b. At most kMaxRangeChoices entries.
std::vector<std::u16string> NumericRangeChoices(std::u16string_view text);
inline constexpr int32_t kMaxRangeChoices = 65536;

// Ascending by code units, so upper-case letters come before lower-case.
void SortChoices(std::vector<std::u16string>& choices);
