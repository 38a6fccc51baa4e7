// Whether the platform's JPEG encoder honours the quality it is given. Some
// GDI+ builds (Wine's) take the quality parameter and ignore it, so that
// every quality gives the same file; the savers then write JPEG through the
// program's own encoder, where a quality means the same as on Windows.
#pragma once
#include <optional>

// Found once per process: one small picture encoded through GDI+ at two
// qualities; two identical files (or an encoder that fails) mean the quality
// is not honoured.
bool GdiPlusJpegHonoursQuality();
// Test seam: a fixed answer in place of the probe's; nullopt gives the
// probe's answer back.
void OverrideJpegQualityProbe(std::optional<bool> honours);
