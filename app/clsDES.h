// clsDES: the program's file cipher. DES (FIPS 46-3) in CBC mode with an
// all-zero initialisation vector over a plain frame:
//   two random 32-bit words, the plain length n (32-bit signed, LE), the n
//   plain bytes, zero bytes up to the next multiple of 8.
// Every enciphered file of the program (scripts, element projects, the
// script inside a template) is this frame and nothing else, so the frame
// layout and the key rules below must not change.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The key text every enciphered file of the program is written under. It is
// the default of the cipher-key setting; callers pass the setting's value.
inline constexpr std::u16string_view kDefaultCipherKeyText = u"tWemxoLab7";

// The DES block cipher: the 16 round keys of one 64-bit key.
class DesKeySchedule {
public:
    // The all-zero key.
    DesKeySchedule();
    // Key bytes in DES bit order (bit 1 = 0x80 of byte 0); the parity bits
    // are dropped by PC-1.
    explicit DesKeySchedule(const std::array<uint8_t, 8>& key);

    void EncipherBlock(uint8_t* block) const;
    void DecipherBlock(uint8_t* block) const;

private:
    uint64_t Crypt(uint64_t block, bool decipher) const;
    std::array<uint64_t, 16> subkeys_{};
};

// CBC over `data` (a multiple of 8 bytes) in place. `afterBlock` is told the
// offset of every block when it has been processed.
void DesCbcEncipher(const DesKeySchedule& keys, std::span<uint8_t> data, std::array<uint8_t, 8> iv,
                    const std::function<void(size_t)>& afterBlock = {});
void DesCbcDecipher(const DesKeySchedule& keys, std::span<uint8_t> data, std::array<uint8_t, 8> iv,
                    const std::function<void(size_t)>& afterBlock = {});

class clsDES {
public:
    // Receives 0 first, then rising percentages, 100 last, once per call of
    // EncryptByte or DecryptByte (and of every method built on them).
    using ProgressHandler = std::function<void(int32_t percent)>;
    // Gives a whole number from 0 to 2147483647 for the frame's random words.
    using RandomSource = std::function<int32_t()>;

    clsDES();

    void SetProgressHandler(ProgressHandler handler) { progress_ = std::move(handler); }
    // The random words are never read back; tests fix them to compare frames.
    void SetRandomSource(RandomSource source) { random_ = std::move(source); }

    // Applies a key text: at most its first 8 characters count, as their
    // first bytes in the ANSI code page, zero-filled to 8 bytes. The same text
    // again (compared with case) keeps the round keys; an empty text is the
    // all-zero key. The methods below take a key text too: an empty one there
    // keeps the key last applied.
    void Key(std::u16string_view newValue);

    // Replaces `bytes` by its enciphered frame. Fails (bytes unchanged) only
    // when the frame would exceed the 32-bit signed length.
    bool EncryptByte(std::vector<uint8_t>& bytes, std::u16string_view key = {});
    // Replaces an enciphered frame by its plain bytes. Fails, leaving `bytes`
    // unchanged, when the length is below 16 or not a multiple of 8, or the
    // stored length is not from 1 to the length minus 12.
    bool DecryptByte(std::vector<uint8_t>& bytes, std::u16string_view key = {});

    // The whole of `sourceFile`, enciphered (deciphered), becomes the whole
    // content of `destFile`; the two may be the same file. The destination is
    // replaced only once its new content has been written completely. Fails
    // without writing when the source is missing, unreadable or empty.
    bool EncryptFile(std::u16string_view sourceFile, std::u16string_view destFile, std::u16string_view key = {});
    bool DecryptFile(std::u16string_view sourceFile, std::u16string_view destFile, std::u16string_view key = {});
    // The deciphered content of `sourceFile` as text from the ANSI code page.
    std::optional<std::u16string> DecryptFileToString(std::u16string_view sourceFile, std::u16string_view key = {});

    // Texts through the ANSI code page; the enciphered bytes survive the trip
    // only where that code page maps every single byte to one character.
    std::optional<std::u16string> EncryptString(std::u16string_view text, std::u16string_view key = {});
    std::optional<std::u16string> DecryptString(std::u16string_view text, std::u16string_view key = {});

private:
    void ApplyKeyArgument(std::u16string_view key);
    bool CryptFile(std::u16string_view sourceFile, std::u16string_view destFile, std::u16string_view key,
                   bool encipher);

    std::u16string lastKey_;
    DesKeySchedule keys_;
    ProgressHandler progress_;
    RandomSource random_;
};
