// The plain rules of the File and Capture commands: the size a created
// picture takes and the JPEG quality of a capture. Texts in, values out; the
// window and the files are the commands'.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "compose/CompositionPreparation.h"

// The blank picture Create makes for the ImageSize text: the last output
// size for the own-size text (`ownSizeText`) or a percentage; a "W x H" text
// split at its first "x" in either case, as the composition reads it; no
// size for any other text (the command then shows its message).
std::optional<PixelSize> CreatedPictureSize(std::u16string_view sizeText, std::u16string_view ownSizeText,
                                            PixelSize lastOutput);

// The ImageQuality text as a capture's JPEG quality: a number from 0 to 255
// (rounded); nothing otherwise, and the capture then writes no file.
std::optional<int32_t> CaptureQuality(std::u16string_view qualityText);
