/*
 * Checks the DES block cipher and its CBC mode against known ciphertexts, then the frames that
 * clsDES builds around byte vectors, files and strings. A frame holds two random 32-bit words, a
 * little-endian length at offset 8 and the data from offset 12, filled up to a multiple of 8 and
 * enciphered in CBC mode with a zero starting vector. The random words change the ciphertext, so
 * tests that compare exact frames fix them through SetRandomWords first. A clsDES object remembers
 * its last key, so a call without one relies on an earlier call on the same object.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "TestPaths.h"
#include "base/AnsiCodePage.h"
#include "app/clsDES.h"
#include "TestFiles.h"

namespace {

// Exactly eight bytes are read whatever the length of the text, so it must give at least eight;
// any after the eighth are dropped.
std::array<uint8_t, 8> Block(std::string_view hex) {
    const auto v = FromHex(hex);
    std::array<uint8_t, 8> b{};
    std::copy_n(v.begin(), 8, b.begin());
    return b;
}

// Random words fixed at 0x01020304 and 0x7FFFFFFF.
clsDES FixedCipher() {
    clsDES des;
    int calls = 0;
    // The counter is captured by value, so it stays valid inside the returned object. It is not
    // reset between frames: only the first frame gets both words, a later one gets 0x7FFFFFFF
    // twice.
    des.SetRandomWords([calls]() mutable { return ++calls == 1 ? 0x01020304 : 0x7FFFFFFF; });
    return des;
}

TEST(DesBlock, KnownAnswers) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    // In the row with flipped parity 0x13 becomes 0x12 and 0x34 becomes 0x35: only the lowest bit
    // of each key byte changes, and DES does not use that bit.
    const Case cases[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        // FIPS 81 ECB example: "Now is the time for all ".
        {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
        {"0123456789ABCDEF", "68652074696D6520", "6A271787AB8883F9"},
        {"0123456789ABCDEF", "666F7220616C6C20", "893D51EC4B563B53"},
        // The parity bits do not count: the same key with every parity bit flipped.
        {"123556789ABDDEF0", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0000000000000000", "0000000000000000", "8CA64DE9C1B123A7"},
        {"0101010101010101", "0000000000000000", "8CA64DE9C1B123A7"},
    };
    for (const auto& c : cases) {
        const DesKeySchedule keys(Block(c.key));
        auto block = Block(c.plain);
        keys.EncipherBlock(block.data());
        EXPECT_EQ(block, Block(c.cipher)) << c.key << " " << c.plain;
        keys.DecipherBlock(block.data());
        EXPECT_EQ(block, Block(c.plain)) << c.key << " " << c.plain;
    }
}

TEST(DesBlock, CbcKnownAnswerOfFips81) {
    const DesKeySchedule keys(Block("0123456789ABCDEF"));
    std::vector<uint8_t> data = Bytes("Now is the time for all ");
    std::vector<size_t> offsets;
    // Works in place and reports the byte offset of each block, so 24 bytes give 0, 8 and 16.
    // Deciphering needs the same starting vector, or the first block comes out wrong.
    DesCbcEncipher(keys, data, Block("1234567890ABCDEF"), [&](size_t off) { offsets.push_back(off); });
    EXPECT_EQ(data, FromHex("E5C7CDDE872BF27C 43E934008C389C0F 683788499A7C05F6"));
    EXPECT_EQ(offsets, (std::vector<size_t>{0, 8, 16}));
    DesCbcDecipher(keys, data, Block("1234567890ABCDEF"));
    EXPECT_EQ(data, Bytes("Now is the time for all "));
}

// Expected frames from `openssl enc -des-cbc -nopad -iv 0000000000000000`
// over the same plain frame (random words 0x01020304, 0x7FFFFFFF).
TEST(clsDES, FramesMatchOpenSslCbc) {
    struct Case {
        std::string_view plain;
        const char* cipher;
    };
    // Each row starts with the same eight bytes, because the random words, key and starting vector
    // are the same. The second block holds the length and the first four data bytes: "abcd" fills
    // 8 + 4 + 4 = 16 bytes exactly, while "abcde" needs 17 and grows to 24.
    const Case cases[] = {
        {"", "1DA0A419236B072C4EFA1F41D7CD54DE"},
        {"abcd", "1DA0A419236B072C837FB2FA5DD9B291"},
        {"abcde", "1DA0A419236B072C6E1C7CAB298F30C53640F91A71B05DD6"},
        {"Hello, world", "1DA0A419236B072CFC049BEB3A45F9D3B9DE41526D20171B"},
        {"ScriptVersion###2\r\n", "1DA0A419236B072C0E1EE6151860AB507C7DEED844827464121AC677A374CE80"},
    };
    for (const auto& c : cases) {
        clsDES des = FixedCipher();
        std::vector<uint8_t> bytes = Bytes(c.plain);
        ASSERT_TRUE(des.EncryptByte(bytes, kDefaultCipherKeyText));
        EXPECT_EQ(bytes, FromHex(c.cipher)) << c.plain;
        // The empty text gives a frame with the stored length 0, which DecryptByte refuses, so
        // there is no way back to test.
        if (!c.plain.empty()) {
            ASSERT_TRUE(clsDES().DecryptByte(bytes, kDefaultCipherKeyText));
            EXPECT_EQ(bytes, Bytes(c.plain));
        }
    }
}

TEST(clsDES, LongFrameMatchesOpenSsl) {
    std::vector<uint8_t> plain(1000);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>((i * 7 + 3) % 256);
    const auto expected = ReadAll(QM_FIXTURE_DIR "/app/des_frame_cipher1000.bin");
    // 8 + 4 + 1000 = 1012 bytes, filled up to the next multiple of 8.
    ASSERT_EQ(expected.size(), 1016u);

    clsDES des;
    int calls = 0;
    des.SetRandomWords([&] { return ++calls == 1 ? 123456789 : 987654321; });
    std::vector<uint8_t> bytes = plain;
    ASSERT_TRUE(des.EncryptByte(bytes, u"Q!z9$KeyExtra"));  // only "Q!z9$Key" counts
    EXPECT_EQ(bytes, expected);
    ASSERT_TRUE(clsDES().DecryptByte(bytes, u"Q!z9$Key"));
    EXPECT_EQ(bytes, plain);
}

TEST(clsDES, KeyRules) {
    // Plain "xyz" under random words 5 and 6; ciphers from openssl with the key bytes given.
    const std::vector<uint8_t> underAbc = FromHex("58BFC186D6EB2423BF7A109FA0EA67AA");      // 6162630000000000
    const std::vector<uint8_t> underZero = FromHex("50A9FCF5ECD82CBE7CCABE3157CEF567");     // 0000000000000000
    const std::vector<uint8_t> underUpperT = FromHex("A08A7DAA69DD6507F7231A58B34897AF");  // "TWemxoLa"
    // Restarts the random words for each call, so every frame gets 5 and 6 and differs by its key
    // alone. The object comes by reference because the key it keeps between calls is under test.
    auto encipher = [](clsDES& des, std::u16string_view key) {
        int calls = 0;
        des.SetRandomWords([calls]() mutable { return ++calls == 1 ? 5 : 6; });
        std::vector<uint8_t> bytes = Bytes("xyz");
        EXPECT_TRUE(des.EncryptByte(bytes, key));
        return bytes;
    };
    clsDES fresh;
    EXPECT_EQ(encipher(fresh, u""), underZero) << "a new object uses the all-zero key";
    clsDES des;
    EXPECT_EQ(encipher(des, u"abc"), underAbc);
    EXPECT_EQ(encipher(des, u""), underAbc) << "an empty key keeps the last one";
    EXPECT_EQ(encipher(des, u"TWemxoLab7"), underUpperT) << "case counts";
    // An empty key argument means "no change", but the property replaces the key even then. The
    // next call passes an empty argument and so shows what the property left.
    des.Key(u"");
    EXPECT_EQ(encipher(des, u""), underZero) << "the property applies even an empty text";

    // Ten characters act as the first eight.
    clsDES a = FixedCipher(), b = FixedCipher();
    std::vector<uint8_t> x = Bytes("same"), y = Bytes("same");
    a.EncryptByte(x, u"tWemxoLab7");
    b.EncryptByte(y, u"tWemxoLa");
    EXPECT_EQ(x, y);
}

TEST(clsDES, KeyCountsCharactersButTakesBytesOfTheCodePage) {
    // Six characters: the key is the first six bytes of their ANSI form.
    const std::u16string text = u"中文密码ab";
    const std::vector<uint8_t> ansi = ToAnsiBytes(text);
    ASSERT_GE(ansi.size(), 6u);
    if (ansi.size() == 10) {  // code page 936
        EXPECT_EQ(std::vector<uint8_t>(ansi.begin(), ansi.begin() + 6), FromHex("D6D0CEC4C3DC"));
    }
    // The number of key bytes is the character count, six here, but the bytes come from the ANSI
    // form. In code page 936 that form has 4 * 2 + 2 = 10 bytes, so only the first three
    // characters reach the key. The last two key bytes stay zero.
    std::array<uint8_t, 8> key{};
    std::copy_n(ansi.begin(), 6, key.begin());
    std::vector<uint8_t> bytes = Bytes("payload!");
    clsDES des = FixedCipher();
    ASSERT_TRUE(des.EncryptByte(bytes, text));
    DesCbcDecipher(DesKeySchedule(key), bytes, {});
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 20), Bytes("payload!"));
}

TEST(clsDES, FrameSizesAndRandomPrefix) {
    for (auto [n, size] : {std::pair{0, 16}, {4, 16}, {5, 24}, {12, 24}, {13, 32}}) {
        std::vector<uint8_t> bytes(static_cast<size_t>(n), 0x41);
        ASSERT_TRUE(clsDES().EncryptByte(bytes, kDefaultCipherKeyText));
        EXPECT_EQ(bytes.size(), static_cast<size_t>(size)) << n;
    }
    // Two encipherings of the same bytes differ and both come back.
    std::vector<uint8_t> a = Bytes("twice"), b = Bytes("twice");
    clsDES des;
    des.EncryptByte(a, kDefaultCipherKeyText);
    // Uses the key remembered from the call before. The results differ because new random words
    // fill the first block and CBC carries the difference into the blocks after it.
    des.EncryptByte(b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(des.DecryptByte(a));
    EXPECT_TRUE(des.DecryptByte(b));
    EXPECT_EQ(a, Bytes("twice"));
    EXPECT_EQ(b, Bytes("twice"));
}

TEST(clsDES, InvalidFramesFailAndLeaveTheBytes) {
    clsDES des = FixedCipher();
    std::vector<uint8_t> empty;
    // Also leaves the default key in the object, which the call for "abcde" below needs because it
    // passes none.
    des.EncryptByte(empty, kDefaultCipherKeyText);  // stored length 0
    std::vector<uint8_t> good = Bytes("abcde");
    des.EncryptByte(good);
    // Frames under the right key ("tWemxoLa") whose stored length is 13 in a
    // 24-byte frame (one more than follows it) and -1.
    const DesKeySchedule keys(Block("744987342FF85E38"));
    std::vector<uint8_t> longLength(24, 0);
    longLength[8] = 13;
    DesCbcEncipher(keys, longLength, {});
    std::vector<uint8_t> negative(16, 0);
    // Four 0xFF bytes read as a signed 32-bit number give -1, which a check against the upper
    // limit alone would let through.
    negative[8] = negative[9] = negative[10] = negative[11] = 0xFF;
    DesCbcEncipher(keys, negative, {});
    // The same 24-byte frame with the length 12 is accepted.
    std::vector<uint8_t> exact(24, 0);
    exact[8] = 12;
    DesCbcEncipher(keys, exact, {});
    EXPECT_TRUE(clsDES().DecryptByte(exact, kDefaultCipherKeyText));
    EXPECT_EQ(exact.size(), 12u);

    const std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(8, 1),
        std::vector<uint8_t>(good.begin(), good.end() - 1),         // 23 bytes
        std::vector<uint8_t>(good.begin(), good.begin() + 15),      // 15 bytes
        std::vector<uint8_t>(good.begin(), good.begin() + 17),      // 17 bytes
        empty,
        longLength,
        negative,
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        std::vector<uint8_t> bytes = bad[i];
        EXPECT_FALSE(clsDES().DecryptByte(bytes, kDefaultCipherKeyText)) << i;
        EXPECT_EQ(bytes, bad[i]) << i;
    }
}

TEST(clsDES, ProgressRaisesEachPercentageOnceFromZeroToHundred) {
    struct Case {
        size_t plain;
        std::vector<int32_t> expected;
    };
    // The percentage is cut to a whole number: 8 of 24 bytes give 33 and 16 of 24 give 66.
    const Case cases[] = {
        {4, {0, 50, 100}},          // 16-byte frame
        {12, {0, 33, 66, 100}},     // 24-byte frame
    };
    for (const auto& c : cases) {
        for (bool encipher : {true, false}) {
            std::vector<uint8_t> bytes(c.plain, 7);
            clsDES des;
            // Done before the handler is set, so this progress is not recorded. It also stores the
            // key that the DecryptByte call below goes without.
            if (!encipher) des.EncryptByte(bytes, kDefaultCipherKeyText);
            std::vector<int32_t> seen;
            des.SetProgressHandler([&](int32_t p) { seen.push_back(p); });
            ASSERT_TRUE(encipher ? des.EncryptByte(bytes, kDefaultCipherKeyText) : des.DecryptByte(bytes));
            EXPECT_EQ(seen, c.expected) << c.plain << (encipher ? " enciphering" : " deciphering");
        }
    }
    // Many blocks: strictly rising, 0 first, 100 last, never more than 101 calls.
    std::vector<uint8_t> big(80000, 1);
    std::vector<int32_t> seen;
    clsDES des;
    des.SetProgressHandler([&](int32_t p) { seen.push_back(p); });
    // 80012 bytes fill up to 80016, which is 10002 blocks. Many blocks share a percentage, and a
    // value is raised only when it changes.
    des.EncryptByte(big, kDefaultCipherKeyText);
    ASSERT_EQ(seen.size(), 101u);
    for (int32_t i = 0; i <= 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
}

TEST(clsDES, FilesInPlaceAndToText) {
    ScratchFolder dir;
    const auto file = dir.dir() / "Action.spt";
    WriteAll(file, Bytes("ScriptVersion###2\r\nScriptTip###hello\r\n"));
    // Source and destination are one path, so the content must be read completely before the file
    // is replaced.
    ASSERT_TRUE(clsDES().EncryptFile(dir.Text("Action.spt"), dir.Text("Action.spt"), kDefaultCipherKeyText));
    const auto enciphered = ReadAll(file);
    // 38 bytes of text and 12 bytes before it make 50, filled up to 56.
    EXPECT_EQ(enciphered.size(), 56u);
    EXPECT_NE(enciphered, Bytes("ScriptVersion###2\r\nScriptTip###hello\r\n"));
    EXPECT_EQ(clsDES().DecryptFileToString(dir.Text("Action.spt"), kDefaultCipherKeyText),
              u"ScriptVersion###2\r\nScriptTip###hello\r\n");
    // Only our own file is left in the folder (no temporary copy).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), std::filesystem::directory_iterator()), 1);

    ASSERT_TRUE(clsDES().DecryptFile(dir.Text("Action.spt"), dir.Text("plain.txt"), kDefaultCipherKeyText));
    EXPECT_EQ(ReadAll(dir.dir() / "plain.txt"), Bytes("ScriptVersion###2\r\nScriptTip###hello\r\n"));
}

TEST(clsDES, FileFailuresKeepTheDestination) {
    ScratchFolder dir;
    WriteAll(dir.dir() / "dest", Bytes("keep me"));
    WriteAll(dir.dir() / "empty", {});
    WriteAll(dir.dir() / "garbage", Bytes("not a frame at all!"));
    clsDES des;
    EXPECT_FALSE(des.EncryptFile(dir.Text("missing"), dir.Text("dest"), kDefaultCipherKeyText));
    // An empty file is refused, although EncryptByte accepts an empty vector.
    EXPECT_FALSE(des.EncryptFile(dir.Text("empty"), dir.Text("dest")));
    EXPECT_FALSE(des.DecryptFile(dir.Text("garbage"), dir.Text("dest")));
    EXPECT_FALSE(des.DecryptFileToString(dir.Text("garbage")).has_value());
    EXPECT_FALSE(des.DecryptFileToString(dir.Text("missing")).has_value());
    EXPECT_EQ(ReadAll(dir.dir() / "dest"), Bytes("keep me"));
    // A destination that cannot be written (its folder is missing) fails.
    WriteAll(dir.dir() / "src", Bytes("abc"));
    EXPECT_FALSE(des.EncryptFile(dir.Text("src"), dir.Text("no-folder/dest")));
    EXPECT_EQ(ReadAll(dir.dir() / "src"), Bytes("abc"));
}

TEST(clsDES, Strings) {
    clsDES des;
    const auto enciphered = des.EncryptString(u"plain text", kDefaultCipherKeyText);
    ASSERT_TRUE(enciphered.has_value());
    EXPECT_NE(*enciphered, u"plain text");
    // Five characters are too few for a frame. The 16 of the next text are a valid size, so that
    // one fails only at the length check. Both calls use the key left by EncryptString.
    EXPECT_FALSE(des.DecryptString(u"short").has_value());
    EXPECT_FALSE(des.DecryptString(u"sixteen letters!").has_value());  // deciphers to a garbage length
}

}  // namespace
