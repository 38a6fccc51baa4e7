// Reading the saved property sets of the program's own controls: an absent
// key gives its default, and a present entry whose text does not convert
// leaves the field as creation set it (`current`), where PropertySet alone
// would answer the default for both.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/PropertySet.h"

int32_t ReadSavedInt32(const PropertySet& set, std::u16string_view key, int32_t def, int32_t current);
int16_t ReadSavedInt16(const PropertySet& set, std::u16string_view key, int16_t def, int16_t current);
uint8_t ReadSavedByte(const PropertySet& set, std::u16string_view key, uint8_t def, uint8_t current);
int32_t ReadSavedColor(const PropertySet& set, std::u16string_view key, int32_t def, int32_t current);
bool ReadSavedBool(const PropertySet& set, std::u16string_view key, bool def, bool current);
std::u16string ReadSavedText(const PropertySet& set, std::u16string_view key, const std::u16string& def,
                             const std::u16string& current);
FontSpec ReadSavedFont(const PropertySet& set, std::u16string_view key, const FontSpec& def, const FontSpec& current);
// A 64-bit number kept as its decimal text (the set has no double members).
double ReadSavedDouble(const PropertySet& set, std::u16string_view key, double def, double current);
void WriteSavedDouble(PropertySet& set, std::u16string_view key, double value, double def);
