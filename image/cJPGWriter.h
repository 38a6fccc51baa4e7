// cJPGWriter: the program's own baseline JPEG encoder, used when the GDI+
// JPEG encoder fails. Writes a JFIF 1.01 stream: Y, Cb and Cr without chroma
// subsampling in one interleaved scan, quantisation tables scaled from the
// standard example tables, and Huffman tables computed for each image.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

class c32bppDIB;

// Encodes `image` at `Quality` (1..255; 100 and above give tables of all
// ones). Transparent and half-transparent pixels are composed over
// `TransparentFillColor` (0x00BBGGRR). True when the complete stream was
// built; `out` then holds exactly the stream. False (no image, quality 0 or
// out of range, a side above 65535, no memory) leaves `out` untouched.
bool EncodeJpeg(const c32bppDIB& image, int32_t Quality, int32_t TransparentFillColor, std::vector<uint8_t>& out);
// The same with a resolution in dots per inch for the JFIF density fields;
// with either value 0 the fields give only the aspect ratio 1:1.
bool EncodeJpeg(const c32bppDIB& image, int32_t Quality, int32_t TransparentFillColor, float xDPI, float yDPI,
                std::vector<uint8_t>& out);

// The density fields of the JFIF header: units 0 (aspect ratio only) or 1
// (dots per inch), then the horizontal and vertical density.
struct JfifDensity {
    uint8_t units = 0;
    uint16_t x = 1, y = 1;
};
// Each resolution rounded to whole dots per inch and kept to 1..65535.
JfifDensity JfifDensityFor(float xDPI, float yDPI);

// The two quantisation tables (luminance, chrominance) in zigzag order for a
// quality; empty tables for quality 0 or above 255.
struct JpegQuantTables {
    std::array<uint8_t, 64> luminance{};
    std::array<uint8_t, 64> chrominance{};
};
bool JpegQuantTablesFor(int32_t Quality, JpegQuantTables& tables);

// Code lengths of an optimal length-limited (16-bit) Huffman code for 256
// symbol counts: BITS (codes of length 1..16) and HUFFVAL (symbols in code
// order). Symbols with count 0 get no code. At least one count must be set.
struct JpegHuffmanSpec {
    std::array<uint8_t, 16> bits{};
    std::vector<uint8_t> values;
};
JpegHuffmanSpec JpegHuffmanFromCounts(const std::array<int64_t, 256>& counts);
