/*
 * Converts between PAM bytes and the program's bitmaps, and reads and writes whole files. PAM
 * stores straight RGBA from the top row down, while the bitmap holds premultiplied BGRA, so both
 * directions reorder the channels and scale by alpha. ReadPam checks the whole header and the data
 * length before it allocates the image. The file helpers know nothing of the format and only pass
 * byte vectors.
 */
#include "bench/PamFile.h"

#include <cstdio>
#include <cstring>

#include "image/c32bppDIB.h"

namespace {
// Reads the next header token; false at the end of the bytes.
bool NextToken(const std::vector<uint8_t>& b, size_t& pos, std::string& token) {
    // Skips white space and # comments, then takes bytes up to the next one that is a space or
    // lower. The position stays on that separator, which ReadPam relies on to find the first pixel
    // byte. A # inside a token is kept as part of it.
    token.clear();
    while (pos < b.size()) {
        if (b[pos] == '#') {
            while (pos < b.size() && b[pos] != '\n') ++pos;
        } else if (b[pos] == ' ' || b[pos] == '\t' || b[pos] == '\r' || b[pos] == '\n') {
            ++pos;
        } else {
            break;
        }
    }
    while (pos < b.size() && b[pos] > ' ') token.push_back(static_cast<char>(b[pos++]));
    return !token.empty();
}

bool ToNumber(const std::string& s, long& v) {
    // Nine digits at most keep the value below 2^31, so it fits a 32-bit long. Signs are rejected
    // too, and v is meaningful only when the result is true.
    if (s.empty() || s.size() > 9) return false;
    v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return true;
}
}  // namespace

bool ReadPam(const std::vector<uint8_t>& b, c32bppDIB& image, std::string& error) {
    image.DestroyDIB();
    if (b.size() < 3 || b[0] != 'P' || b[1] != '7') {
        error = "not a PAM file";
        return false;
    }
    size_t pos = 2;
    long width = -1, height = -1, depth = -1, maxval = -1;
    std::string key, value;
    // Keys may come in any order and a repeated key overwrites the earlier value. An unknown key
    // is ignored as long as a number follows it.
    for (;;) {
        if (!NextToken(b, pos, key)) {
            error = "truncated PAM header";
            return false;
        }
        if (key == "ENDHDR") break;
        // The one key whose value is text, so it must be handled before the number check. A
        // missing value shows up when the next key is read.
        if (key == "TUPLTYPE") {
            NextToken(b, pos, value);
            continue;
        }
        if (!NextToken(b, pos, value)) {
            error = "truncated PAM header";
            return false;
        }
        long v = 0;
        if (!ToNumber(value, v)) {
            error = "bad PAM header value " + value;
            return false;
        }
        if (key == "WIDTH") width = v;
        else if (key == "HEIGHT") height = v;
        else if (key == "DEPTH") depth = v;
        else if (key == "MAXVAL") maxval = v;
    }
    // Skips one line end and no more, since the first pixel byte may itself have the value of a
    // newline.
    if (pos < b.size() && b[pos] == '\n') ++pos;  // the line end after ENDHDR
    if (width <= 0 || height <= 0 || (depth != 3 && depth != 4) || maxval != 255) {
        error = "unsupported PAM (needs WIDTH, HEIGHT, DEPTH 3 or 4, MAXVAL 255)";
        return false;
    }
    // Nine-digit sides and a depth of 4 give less than 4 * 10^18, which fits 64 bits. Bytes left
    // over after the pixels are ignored.
    const uint64_t need = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * static_cast<uint64_t>(depth);
    if (need > b.size() - pos) {
        error = "PAM pixel data is truncated";
        return false;
    }
    if (!image.InitializeDIB(static_cast<int32_t>(width), static_cast<int32_t>(height))) {
        error = "image too large";
        return false;
    }
    const uint8_t* s = b.data() + pos;
    bool anyTransparent = false, anySemi = false;
    for (long y = 0; y < height; ++y) {
        // The offset is looked up for each row, because bitmap rows need not lie in the file's
        // order.
        uint8_t* d = image.BitsPointer() + image.PixelOffset(0, static_cast<int32_t>(y));
        for (long x = 0; x < width; ++x, s += depth, d += 4) {
            const uint32_t a = depth == 4 ? s[3] : 255;
            if (a == 0) {
                std::memset(d, 0, 4);
                anyTransparent = true;
                continue;
            }
            // Red 200 at alpha 128 is stored as 200 * 128 / 255 = 100. Rounding down means
            // WritePam returns 199, so semi-transparent pixels may not survive a round trip
            // exactly.
            d[0] = static_cast<uint8_t>(s[2] * a / 255);
            d[1] = static_cast<uint8_t>(s[1] * a / 255);
            d[2] = static_cast<uint8_t>(s[0] * a / 255);
            d[3] = static_cast<uint8_t>(a);
            if (a != 255) anySemi = true;
        }
    }
    // Any partial alpha gives 2, fully clear pixels among opaque ones give 1, and an opaque
    // picture gives 0.
    image.SetAlpha(anySemi ? 2 : (anyTransparent ? 1 : 0));
    return true;
}

std::vector<uint8_t> WritePam(const c32bppDIB& image) {
    std::vector<uint8_t> out;
    if (!image.HasImage()) return out;
    char header[160];
    const int n = std::snprintf(header, sizeof header,
                                "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                                image.Width(), image.Height());
    out.assign(header, header + n);
    out.reserve(out.size() + static_cast<size_t>(image.Width()) * image.Height() * 4);
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* s = image.BitsPointer() + image.PixelOffset(0, y);
        for (int32_t x = 0; x < image.Width(); ++x, s += 4) {
            const uint32_t a = s[3];
            uint32_t r = s[2], g = s[1], b = s[0];
            if (a == 0) {
                r = g = b = 0;
            } else if (a != 255) {
                // Undoes the premultiplication. The result fits a byte only while the stored
                // colour is no larger than its alpha; alpha 0 is handled above and so never
                // divides.
                r = r * 255 / a;
                g = g * 255 / a;
                b = b * 255 / a;
            }
            out.push_back(static_cast<uint8_t>(r));
            out.push_back(static_cast<uint8_t>(g));
            out.push_back(static_cast<uint8_t>(b));
            out.push_back(static_cast<uint8_t>(a));
        }
    }
    return out;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error, and ferror tells them apart. After an error
    // the bytes read so far remain in the vector.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. Buffered data may fail to
    // reach the disk only at this point, so its result counts as well.
    return std::fclose(f) == 0 && ok;
}
