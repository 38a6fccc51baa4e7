/*
 * Checks, installs and reads template packages. Checking and reading take the same path: open the
 * archive, test the first entry's length, extract it into a buffer shared with the archive,
 * decipher it there and test the text's bounds. Installing only copies files and does not check
 * the content itself, so a caller has to run IsTemplatePackage first.
 */
#include "compose/TemplatePackage.h"

#include <optional>
#include <vector>

#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "compose/ScriptFormat.h"

namespace {
// Stricter than loading a script into the lists, where one tagged line is enough: here a single
// line without a tag refuses the whole text.
bool IsSettingsScript(std::u16string_view text) {
    const std::vector<std::u16string_view> lines = ScriptLines(text);
    if (lines.empty()) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::u16string> fields = ScriptLineFields(lines[i]);
        if (fields.empty() || !IsScriptTag(fields[0])) return false;
        if (i == 0 && fields[0] != kScriptVersionTag) return false;
    }
    return true;
}

bool CopyWhole(std::u16string_view from, std::u16string_view to) {
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathFromText(from));
    return bytes && ReplaceWholeFile(PathFromText(to), *bytes);
}

// The script entry no longer than a script file may be.
bool ScriptEntryWithinBounds(clsFilePKZ& archive) {
    const std::optional<int32_t> length = archive.GetFileLength(0);
    return length && *length <= kMaxScriptFileBytes;
}

// Needs at least four characters, or the unsigned subtraction wraps; InstallTemplatePackage tests
// the name's length before calling. "a.spz" gives "a.jpg".
std::u16string PreviewOf(std::u16string_view package) {
    return std::u16string(package.substr(0, package.size() - 4)) + u".jpg";
}
}  // namespace

bool IsTemplatePackage(std::u16string_view package, clsDES& cipher, std::u16string_view keyText) {
    std::vector<uint8_t> script;
    clsFilePKZ archive(&script);
    archive.FileName(package);
    if (!archive.OpenAchive()) return false;
    const bool extracted = archive.Signature() == u"PKZ" && archive.FileCount() >= 1 && ScriptEntryWithinBounds(archive) &&
                           archive.ExtractFile(0);
    // Closed before the result is judged, so a refusal leaves no archive open.
    archive.CloseAchive();
    if (!extracted || script.empty() || !cipher.DecryptByte(script, keyText)) return false;
    const std::u16string text = FromAnsiBytes(script);
    return IsSettingsScript(text) && ScriptWithinBounds(text);
}

bool InstallTemplatePackage(std::u16string_view package, std::u16string_view maskFolder) {
    const std::u16string name = LastPathComponent(package);
    // The name is appended to the mask folder as it stands, so it must be a plain file name.
    if (name.size() < 4 || !IsPlainFileName(name)) return false;
    const std::u16string target = std::u16string(maskFolder) + name;
    std::error_code ec;
    // Installing the installed copy itself changes nothing.
    if (std::filesystem::equivalent(PathFromText(package), PathFromText(target), ec)) return true;
    if (!CopyWhole(package, target)) return false;
    const std::u16string preview = PreviewOf(package);
    // The preview is optional: a missing one, or one that fails to copy, does not undo the
    // installation.
    if (std::filesystem::is_regular_file(PathFromText(preview), ec)) CopyWhole(preview, PreviewOf(target));
    return true;
}

TemplateRead ReadTemplateForComposition(const std::u16string& package, std::vector<uint8_t>& buffer,
                                        CompositionState& state, const ISettingsRows& rows,
                                        const std::function<ScriptTipHandler()>& tipHandler) {
    TemplateRead read;
    clsFilePKZ archive(&buffer);
    archive.FileName(package);
    if (archive.OpenAchive() && archive.Signature() == u"PKZ") {
        read.package = true;
        // Emptied before extraction, so that bytes found in it afterwards can only be the script
        // entry's.
        buffer.clear();
        if (!ScriptEntryWithinBounds(archive)) {
            read.refused = true;
            archive.CloseAchive();
            return read;
        }
        archive.ExtractFile(0);
        clsDES cipher;
        if (!buffer.empty() && cipher.DecryptByte(buffer, kDefaultCipherKeyText)) {
            const std::u16string text = FromAnsiBytes(buffer);
            if (!ScriptWithinBounds(text)) {
                read.refused = true;
                buffer.clear();
                archive.CloseAchive();
                return read;
            }
            ReadImageSettings(state, rows, text, tipHandler());
        }
        // The script's bytes must go before the picture is extracted; a package with one entry
        // thus returns an empty buffer. This point is also reached when the script did not
        // decipher, so the picture is still taken.
        buffer.clear();
        if (archive.FileCount() > 1) {
            archive.ExtractFile(1);
            read.picture = true;
        }
    }
    archive.CloseAchive();
    return read;
}
