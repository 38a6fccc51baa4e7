// The program's own inflater (zlib format, RFC 1950 around RFC 1951), used
// when no zlib library is found or zlib refuses a stream.
//
// Tolerated on purpose: the two header bytes are skipped untested, and the
// Adler-32 trailer is never read, so a stream with a wrong or missing
// checksum still decodes. Input bits past the end of the input read as zero.
// Output stops at the output's size: a literal or match byte beyond it ends
// decoding as success (a stored block that runs past it fails). Output
// shorter than the buffer is no error; the rest of the buffer is zeroed.
#pragma once
#include <cstdint>
#include <span>

bool InflateBuiltIn(std::span<uint8_t> output, std::span<const uint8_t> input);

// How many bytes the zlib stream `input` inflates to, counted up to `limit`
// + 1 (a stream that gives more than `limit` gives limit + 1) without
// keeping them beyond that; a broken stream counts what came before the
// break. Memory: limit + 1 bytes at the most.
int64_t InflatedLength(std::span<const uint8_t> input, int64_t limit);
