#include "image/DataCapacity.h"

#include <algorithm>

int64_t LzwMostValues(int64_t dataBytes, int32_t minCodeSize) {
    if (dataBytes <= 0 || minCodeSize < 1 || minCodeSize > 11) return 0;
    constexpr int64_t kTableSize = 4096;
    const int64_t roots = (int64_t{1} << minCodeSize) + 2;  // the roots, clear and end
    const int64_t longest = kTableSize - roots + 1;          // an entry's length in a full table
    int64_t bits = dataBytes * 8, table = roots, width = minCodeSize + 1, values = 0;
    // Without a clear the table only grows: the longest run of values.
    for (int64_t n = 1; bits >= width; ++n) {
        bits -= width;
        values += std::min(n, longest);
        if (n >= 2 && table < kTableSize && ++table == (int64_t{1} << width) && width < 12) ++width;
        if (table == kTableSize) return values + bits / 12 * longest;
    }
    return values;
}
