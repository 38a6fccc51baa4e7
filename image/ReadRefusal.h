// Why an own reader gave no picture. Callers get the reader's bool (whether
// it claims the bytes); behind it each reader keeps one of these, which the
// tests assert and a caller may show.
#pragma once
#include <cstdint>

enum class ReadRefusal : uint8_t {
    None,         // a picture came out
    NotMine,      // not the reader's format: not claimed
    Truncated,    // the bytes end before what the format needs
    BadHeader,    // the header's fields are impossible or not supported
    BadChecksum,  // a stored checksum does not match
    TooLarge,     // beyond ImageLimits.h, or no memory for the picture
    BadData,      // the picture data cannot be decoded
};

// The English name, for messages and test output.
const char* ReadRefusalName(ReadRefusal refusal);

// What every own reader keeps of its last load: why it gave no picture.
class RefusalRecord {
public:
    ReadRefusal Refusal() const { return refusal_; }

protected:
    void StartLoad() { refusal_ = ReadRefusal::None; }
    // Notes the reason and gives the reader's False.
    bool Refuse(ReadRefusal why) {
        refusal_ = why;
        return false;
    }
    // A load that claims the bytes yet gives no picture.
    void NoteRefusal(ReadRefusal why) { refusal_ = why; }

private:
    ReadRefusal refusal_ = ReadRefusal::None;
};
