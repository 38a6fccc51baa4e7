// The choices of a choice field: its ComboBoxItems text turned into the
// items of the drop-down list, and the sort of the font list.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The items for the text: parts split at "|" (empty parts kept); a text
// without "|" and "#" as the one item; one of the macros ("#Font#",
// "#FontSize#", "#Percent100#", "#Percent100A5#", "#Percent100A10#",
// "#Percent10#", "#Boolean#", "#YesNo#", matched exactly); a range
// "#from-to-step#"; nothing for any other "#" text. An empty text gives
// nullopt: the list keeps what it holds. fontNames serves "#Font#", whose
// items come sorted.
std::optional<std::vector<std::u16string>> ExpandChoiceList(std::u16string_view items,
                                                            const std::vector<std::u16string>& fontNames);

// Ascending by UTF-16 code units, case-sensitive: "Arial" before "arial",
// "10" before "9".
void SortChoiceTexts(std::vector<std::u16string>& items);

// A range never yields more than this many items (a mistyped bound would
// otherwise fill the list for minutes).
inline constexpr size_t kMaxRangeItems = 32767;
