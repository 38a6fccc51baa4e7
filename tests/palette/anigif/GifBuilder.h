// Small GIF files built byte by byte for the player's tests, so each case
// shows the one block it is about.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "image/GifLzw.h"

struct GifBuilder {
    std::vector<uint8_t> bytes;

    // Signature and screen; a global table of `entries` (a power of two,
    // 0 for none) with entry i = (i, 2i, 3i).
    explicit GifBuilder(int32_t entries = 4, const std::string& signature = "GIF89a", uint16_t w = 0, uint16_t h = 0) {
        bytes.assign(signature.begin(), signature.end());
        AppendLE16(bytes, w);
        AppendLE16(bytes, h);
        bytes.push_back(entries ? static_cast<uint8_t>(0x80 | (Bits(entries) - 1)) : 0);
        bytes.push_back(0);
        bytes.push_back(0);
        Table(entries);
    }
    static int32_t Bits(int32_t entries) {
        int32_t b = 1;
        while ((1 << b) < entries) ++b;
        return b;
    }
    void Table(int32_t entries) {
        for (int32_t i = 0; i < entries; ++i) bytes.insert(bytes.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)});
    }
    GifBuilder& Loop(uint16_t loops, uint8_t subLength = 3) {
        bytes.insert(bytes.end(), {0x21, 0xFF, 11});
        for (char c : std::string("NETSCAPE2.0")) bytes.push_back(static_cast<uint8_t>(c));
        // The sub-block: 1 and the count, cut or padded to subLength bytes.
        std::vector<uint8_t> payload = {1, static_cast<uint8_t>(loops), static_cast<uint8_t>(loops >> 8)};
        payload.resize(subLength, 0);
        bytes.push_back(subLength);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        bytes.push_back(0);
        return *this;
    }
    GifBuilder& Control(uint8_t disposalBits, uint16_t delay, int32_t transparent = -1) {
        bytes.insert(bytes.end(), {0x21, 0xF9, 4, static_cast<uint8_t>(disposalBits << 2 | (transparent >= 0))});
        AppendLE16(bytes, delay);
        bytes.push_back(static_cast<uint8_t>(transparent >= 0 ? transparent : 0));
        bytes.push_back(0);
        return *this;
    }
    // An image of w x h whose pixels are `pixels` (rows top first), with a
    // local table of `localEntries` when above 0.
    GifBuilder& Image(uint16_t left, uint16_t top, uint16_t w, uint16_t h, const std::vector<uint8_t>& pixels,
                      int32_t localEntries = 0, bool interlaced = false) {
        bytes.push_back(0x2C);
        AppendLE16(bytes, left);
        AppendLE16(bytes, top);
        AppendLE16(bytes, w);
        AppendLE16(bytes, h);
        bytes.push_back(static_cast<uint8_t>((localEntries ? 0x80 | (Bits(localEntries) - 1) : 0) | (interlaced ? 0x40 : 0)));
        Table(localEntries);
        bytes.push_back(8);
        LzwEncode(pixels, 8, bytes);
        bytes.push_back(0);
        return *this;
    }
    // A w x h image all of one index.
    GifBuilder& Fill(uint16_t left, uint16_t top, uint16_t w, uint16_t h, uint8_t index, int32_t localEntries = 0) {
        return Image(left, top, w, h, std::vector<uint8_t>(size_t(w) * h, index), localEntries);
    }
    GifBuilder& End() {
        bytes.push_back(0x3B);
        return *this;
    }
};
