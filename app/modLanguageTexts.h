// The built-in UI texts (ids 101 to 508, only the ids in use) and the 118
// built-in pixel-effect names.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

struct BuiltinText {
    int32_t id;
    std::u16string_view text;
};

// Sorted by id.
std::span<const BuiltinText> BuiltinTexts();
std::span<const std::u16string_view> BuiltinEffectNames();
