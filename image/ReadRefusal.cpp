/*
 * Turns a refusal reason into a fixed string literal, which the caller must not free.
 */
#include "image/ReadRefusal.h"

const char* ReadRefusalName(ReadRefusal refusal) {
    switch (refusal) {
        case ReadRefusal::None: return "none";
        case ReadRefusal::NotMine: return "not mine";
        case ReadRefusal::Truncated: return "truncated";
        case ReadRefusal::BadHeader: return "bad header";
        case ReadRefusal::BadChecksum: return "bad checksum";
        case ReadRefusal::TooLarge: return "too large";
        case ReadRefusal::BadData: return "bad data";
    }
    // Reached only by a value that matches no enumerator.
    return "?";
}
