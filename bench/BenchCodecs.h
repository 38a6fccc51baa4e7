// The codecs and effects imgbench can time. Each reader, writer and effect
// adds its row to the tables in BenchCodecs.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class c32bppDIB;

struct EncodeOptions {
    int32_t quality = 80;
    std::string encoder;  // empty: the program's default choice
};

struct BenchDecoder {
    const char* name;
    bool (*claims)(const std::vector<uint8_t>& bytes);
    bool (*decode)(const std::vector<uint8_t>& bytes, c32bppDIB& image, std::string& error);
};

struct BenchEncoder {
    const char* extension;  // lower case, without the dot
    const char* name;       // matched against --encoder; the first row of an extension is its default
    bool (*encode)(const c32bppDIB& image, const EncodeOptions& options, std::vector<uint8_t>& out,
                   std::string& error);
};

struct BenchEffect {
    int32_t index;
    bool (*apply)(c32bppDIB& image, std::string& error);
};

const std::vector<BenchDecoder>& BenchDecoders();
const std::vector<BenchEncoder>& BenchEncoders();
const std::vector<BenchEffect>& BenchEffects();

// Decodes with the named reader, or (no name) the first that claims the bytes.
bool DecodeAny(const std::vector<uint8_t>& bytes, c32bppDIB& image, std::string& error,
               const std::string& reader = "");
// Finds the encoder for an extension (and an --encoder name when given).
const BenchEncoder* FindEncoder(const std::string& extension, const std::string& name);

// --- composition steps (compose-steps)
// The content layer of a composition of a photo at outWidth x outHeight, as
// the program runs it: the placed source as PNG bytes, a rounded white back
// shape, the picture filled into its rounded shape, a light overlay, the
// drop shadow, the reflection, and the output as PNG. GDI+ only; false with
// an error elsewhere.
bool BenchComposeSteps(const std::vector<uint8_t>& photo, int32_t outWidth, int32_t outHeight,
                       std::vector<uint8_t>& outPng, std::string& error);
