#include "base/Numbers.h"

#include <cmath>
#include <limits>

int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // nearbyint uses the current rounding mode, which the program never
    // changes from round-to-nearest-even.
    const double r = std::nearbyint(value);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}
