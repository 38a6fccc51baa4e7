/*
 * Checks calls into a real zlib library at two levels: cCDECL calls an export by library name,
 * function name and a list of integer arguments, while ZlibBinding searches a list of library
 * names and offers typed calls. The CRC-32 of one short text is expected from both. The list of
 * names outlives a single test, so the tests that replace it run in a fixture that clears the
 * replacement afterwards. The first name in the default list has to be a zlib that loads, or the
 * tests fail.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "image/ZlibBinding.h"
#include "image/c32bppDIB.h"
#include "image/cCDECL.h"

namespace {
const std::string kCheck = "123456789";  // CRC-32 0xCBF43926

intptr_t SumOfThree(intptr_t a, intptr_t b, intptr_t c) { return a + b + c; }

std::string Zlib() { return ZlibLibraryNames().front(); }

// Arguments travel as plain integers: the starting checksum 0, the address of the text and its
// length 9. The address stays valid because kCheck lives as long as the program.
std::vector<intptr_t> Crc32Args() {
    return {0, reinterpret_cast<intptr_t>(kCheck.data()), static_cast<intptr_t>(kCheck.size())};
}

TEST(RuntimeCaller, ReturnTypesCutTheResult) {
    struct Case {
        int32_t type;
        int64_t expected;
    };
    // One checksum is cut to the width asked for: the low byte of 0xCBF43926 is 0x26 and its low
    // 16 bits are 0x3926. At 32 bits the top bit is set, so the expected value is the negative
    // number -873187034.
    for (const Case& c : {Case{kReturnByte, 0x26}, Case{kReturnInt16, 0x3926},
                          Case{kReturnInt32, static_cast<int32_t>(0xCBF43926u)}}) {
        cCDECL call;
        const CallResult r = call.CallFunc(Zlib(), c.type, "crc32", Crc32Args());
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.integer, c.expected) << "type " << c.type;
    }
}

TEST(RuntimeCaller, KeepsTheLastLibraryAndFunction) {
    cCDECL call;
    const auto args = Crc32Args();
    ASSERT_TRUE(call.CallFunc(Zlib(), kReturnInt32, "crc32", args).ok());
    ASSERT_TRUE(call.CallFunc(Zlib(), kReturnInt32, "crc32", args).ok());
    EXPECT_EQ(call.ResolveCount(), 1);
    std::string upper = Zlib();
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(call.CallFunc(upper, kReturnInt32, "crc32", args).ok()) << "library names compare without case";
    EXPECT_EQ(call.ResolveCount(), 1);
    ASSERT_TRUE(call.CallFunc(Zlib(), kReturnInt32, "adler32", args).ok());
    ASSERT_TRUE(call.CallFunc(Zlib(), kReturnInt32, "crc32", args).ok());
    // Only the last function is remembered: adler32 displaces crc32, so going back to crc32
    // resolves once more and the count runs 1, 2, 3.
    EXPECT_EQ(call.ResolveCount(), 3);
    const CallResult sum = call.CallPointer(kReturnInt32, reinterpret_cast<void*>(&SumOfThree),
                                            std::vector<intptr_t>{1, 20, 300});
    ASSERT_TRUE(sum.ok());
    EXPECT_EQ(sum.integer, 321);
    ASSERT_TRUE(call.CallFunc(Zlib(), kReturnInt32, "crc32", args).ok());
    EXPECT_EQ(call.ResolveCount(), 4) << "CallPointer forgets the function";
}

TEST(RuntimeCaller, ErrorsCarryTheirNumbers) {
    const std::vector<intptr_t> many(17, 0);
    struct Case {
        const char* what;
        CallResult result;
        uint32_t number;
        std::string_view source, description;
    };
    cCDECL call;
    // The calls run in the order listed on one shared object, so each error must be right whatever
    // failed before it. The null address comes with 17 arguments, so the count has to be refused
    // before the address is called. The last case names a real function with good arguments,
    // leaving only the return type to fail.
    const Case cases[] = {
        {"no library", call.CallFunc("qm-no-such-library", kReturnInt32, "f", {}), 0x80040000u,
         "cCallFunc2.CallFunc", "DLL failed load"},
        {"no export", call.CallFunc(Zlib(), kReturnInt32, "qm_no_such_export", {}), 0x80040001u,
         "cCallFunc2.CallFunc", "Function not found"},
        {"17 arguments", call.CallFunc(Zlib(), kReturnInt32, "crc32", many), 0x80040002u, "cCallFunc2.CallFunc",
         "Too many parameters"},
        {"17 arguments by address", call.CallPointer(kReturnInt32, nullptr, many), 0x80040003u,
         "cCallFunc2.CallPointer", "Too many parameters"},
        {"return type 7", call.CallFunc(Zlib(), 7, "crc32", Crc32Args()), 0x80040004u, "cCallFunc2.CallCommon",
         "Unknown return type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.result.ok());
        EXPECT_EQ(c.result.error->number, c.number);
        EXPECT_EQ(c.result.error->source, c.source);
        EXPECT_EQ(c.result.error->description, c.description);
    }
}

class ZlibSearch : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a list set by one test does not reach the next.
    void TearDown() override { OverrideZlibLibraryNames(std::nullopt); }
};

TEST_F(ZlibSearch, BindingCompressesInflatesAndChecksums) {
    std::optional<ZlibBinding> writer = ZlibBinding::BindZlibForWriting();
    std::optional<ZlibBinding> reader = ZlibBinding::BindZlibForReading();
    ASSERT_TRUE(writer && reader);
    EXPECT_TRUE(writer->HasCompress2());
    const std::vector<uint8_t> check(kCheck.begin(), kCheck.end());
    EXPECT_EQ(reader->Crc32(check), 0xCBF43926u);
    std::vector<uint8_t> data(10000);
    // The first 1000 bytes are 0 and each later thousand repeats with period 251, so the data must
    // compress to less than its own size.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 251 * (i / 1000));
    std::vector<uint8_t> z(data.size() + 100), back(data.size());
    size_t zLength = 0, backLength = 0;
    // Both ways of compressing (the plain call, and the stream made with the
    // strategy for filtered rows) inflate back to the data.
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "filtered rows" : "plain");
        // Cleared in each round, so the second cannot pass on bytes left by the first.
        std::fill(back.begin(), back.end(), 0);
        ASSERT_EQ(writer->Compress(z, zLength, data, filtered), 0);
        EXPECT_LT(zLength, data.size());
        ASSERT_EQ(reader->Uncompress(back, backLength, std::span<const uint8_t>(z.data(), zLength)), 0);
        EXPECT_EQ(backLength, data.size());
        EXPECT_EQ(back, data);
    }
    // Ten bytes cannot hold the 10000 that z inflates to, so a nonzero status is expected. z and
    // zLength still hold the filtered result of the last round.
    std::vector<uint8_t> small(10);
    EXPECT_NE(reader->Uncompress(small, backLength, std::span<const uint8_t>(z.data(), zLength)), 0);
}

TEST_F(ZlibSearch, NamesAreTriedInOrderAndNoneMeansNoZlib) {
    // Must be read before the override, which replaces the list this name comes from.
    const std::string real = ZlibLibraryNames().front();
    OverrideZlibLibraryNames(std::vector<std::string>{"qm-missing-zlib", real});
    std::optional<ZlibBinding> found = ZlibBinding::BindZlibForReading();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ZlibLibraryName(), real);
    EXPECT_TRUE(c32bppDIB(HeapPixelAllocator()).isZlibEnabled());
    OverrideZlibLibraryNames(std::vector<std::string>{"qm-missing-zlib"});
    EXPECT_FALSE(ZlibBinding::BindZlibForReading());
    EXPECT_FALSE(ZlibBinding::BindZlibForWriting());
    EXPECT_FALSE(c32bppDIB(HeapPixelAllocator()).isZlibEnabled());
}

}  // namespace
