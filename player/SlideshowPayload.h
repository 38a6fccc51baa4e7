// The payload a slideshow program carries behind its own code: the player's
// length L in the file's last four bytes (little-endian), and the archive of
// the slideshow from byte L - 1 up to those four bytes. Entry 0 is the
// enciphered configuration, entry 1 the music (or the configuration again),
// entry 2 the album picture, entries 3 on the slides.
//
// The program file comes from anywhere a user copies it, so everything read
// from it is checked against the file's real size: a length field that
// leads outside, a count above the entries present, or a truncated tail
// refuses the whole payload, and nothing outside the archive is ever read.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/clsFilePKZ.h"

enum class PayloadRefusal {
    None,
    Unreadable,     // no such file, or it cannot be opened
    TooShort,       // smaller than a length field and an archive header
    BadLength,      // L is 0, negative, or leaves no archive before the tail
    NotAnArchive,   // no "PKZ" header at L - 1
    Damaged,        // fewer entries than the header counts, or fewer than three
};

// The three entries every slideshow has before its slides.
inline constexpr int32_t kSlideshowFixedEntries = 3;

class SlideshowPayload {
public:
    // Opens the payload of `programFile` (normally the running program's own
    // file); on a refusal nothing stays open.
    PayloadRefusal Open(std::u16string_view programFile);
    bool IsOpen() const { return pkz_.IsOpen(); }
    int32_t Count() const { return pkz_.FileCount(); }
    std::u16string Name(int32_t index);
    // The entry's bytes; nothing for an index outside or an entry that
    // cannot be read.
    std::optional<std::vector<uint8_t>> Read(int32_t index);
    void Close() { pkz_.CloseAchive(); }

private:
    std::vector<uint8_t> buffer_;
    clsFilePKZ pkz_{&buffer_};
};
