#include "compose/TipText.h"

#include <algorithm>
#include <vector>

namespace {
constexpr std::u16string_view kEllipsis = u"\u2026";

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The characters of `line` that fit in `width`: measured on a prefix no
// longer than a line of one-pixel characters could be.
size_t FitOf(std::u16string_view line, int32_t width, const TipFit& fit) {
    const size_t probe = std::min(line.size(), static_cast<size_t>(std::max(width, 1)) + 1);
    return std::min(fit(line.substr(0, probe), width), probe);
}

// Where `rest`, wider than the room, breaks: the characters its first line
// keeps (its spaces at the break aside) and where the next one starts.
std::pair<size_t, size_t> BreakOf(std::u16string_view rest, size_t fitting) {
    size_t n = fitting;
    const size_t space = rest.substr(0, n + 1).find_last_of(u' ');
    if (space != std::u16string_view::npos && space > 0) n = space;
    else if (n > 0 && IsHighSurrogate(rest[n - 1])) --n;
    if (n == 0) n = IsHighSurrogate(rest[0]) && rest.size() > 1 ? 2 : 1;
    size_t kept = n, next = n;
    while (kept > 0 && rest[kept - 1] == u' ') --kept;
    while (next < rest.size() && rest[next] == u' ') ++next;
    return {kept, next};
}
}  // namespace

std::u16string FittedTipText(std::u16string_view tip, TipRoom room, const TipFit& fit) {
    const size_t most = static_cast<size_t>(std::max(room.lines, 1));
    std::vector<std::u16string_view> shown;
    bool changed = false, cut = false;
    size_t start = 0;
    while (start <= tip.size() && !cut) {
        // The tip's own line from `start`, ended by CR LF, LF or CR.
        size_t end = tip.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = tip.size();
        std::u16string_view rest = tip.substr(start, end - start);
        start = end + (tip.substr(end, 2) == u"\r\n" ? 2 : 1);
        do {
            if (shown.size() == most) {
                cut = true;
                break;
            }
            const size_t fitting = FitOf(rest, room.width, fit);
            if (fitting >= rest.size()) {
                shown.push_back(rest);
                break;
            }
            const auto [kept, next] = BreakOf(rest, fitting);
            shown.push_back(rest.substr(0, kept));
            rest.remove_prefix(next);
            changed = true;
        } while (!rest.empty());
    }
    if (!changed && !cut) return std::u16string(tip);
    std::u16string text;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) text += u"\r\n";
        if (!cut || i + 1 < shown.size()) {
            text += shown[i];
            continue;
        }
        // The last line gives up characters until the ellipsis fits.
        std::u16string last(shown[i]);
        while (!last.empty() && FitOf(last + std::u16string(kEllipsis), room.width, fit) < last.size() + 1) {
            last.pop_back();
            if (!last.empty() && IsHighSurrogate(last.back())) last.pop_back();
        }
        text += last + std::u16string(kEllipsis);
    }
    return text;
}
