/*
 * Writes a slideshow program by turning the builder's rows into an encrypted configuration,
 * packing it with music, picture and photos into a temporary archive, and joining that archive to
 * the player's bytes. The order of the archive entries is fixed, and the configuration has to
 * agree with it, so the music is loaded before the configuration text is made. A failing step ends
 * the work before the output path is touched, and the output is replaced in a single last call.
 * Everything that depends on the platform is asked of ISlideshowSystem.
 */
#include "windows/SlideshowWriter.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "app/SettingText.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "app/modLanguage.h"
#include "base/AnsiCodePage.h"
#include "base/BinaryFile.h"
#include "base/ByteOrder.h"
#include "base/ProgressSink.h"
#include "base/ScopeGuard.h"
#include "base/Text.h"
#include "compose/CompositionState.h"
#include "compose/ImageSettings.h"
#include "controls/list/ListboxModel.h"
#include "render/layers/CropSelection.h"
#include "windows/SlideshowRows.h"

namespace {
bool HasX(std::u16string_view text) { return text.find_first_of(u"xX") != std::u16string_view::npos; }

// Compares displayed texts, so the row must have been filled in the language now in use.
std::u16string YesFlag(const ListboxModel& rows, std::u16string_view key) {
    return rows.ListFromKey(key) == UiText(104) ? u"1" : u"0";
}

// The number the time row begins with, in milliseconds.
std::u16string MillisecondsText(std::u16string_view seconds) {
    // "2.5" gives 2500. Results outside the 32-bit range are held at its ends, and halves round by
    // the current rounding mode, by default to the even number.
    const double ms = Val(seconds) * 1000.0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Written as a negated comparison so that a NaN, which fails every ordered comparison, is
    // caught here too and becomes 0.
    if (!(ms >= lo)) return NumberText(ms != ms ? 0 : static_cast<long long>(lo));
    if (ms > hi) return NumberText(static_cast<long long>(hi));
    return NumberText(static_cast<long long>(std::nearbyint(ms)));
}

// One field reads name@@@value||, for example ImageMode@@@0||.
void AddField(std::u16string& text, std::u16string_view name, std::u16string_view value) {
    text += name;
    text += u"@@@";
    text += value;
    text += u"||";
}

void RemoveFile(const std::u16string& path) {
    if (path.empty()) return;
    // The error_code form of remove does not throw on a failed delete, which matters because this
    // runs during scope exit.
    std::error_code ec;
    std::filesystem::remove(PathFromText(path), ec);
}
}  // namespace

SlideshowRect SlideshowPictureRect(const PictureRectValues& r, const ImageSettings& s) {
    // A picture counts as placed only when both its size and its position hold an "x" and the size
    // is not "0x0".
    const bool pictureArea = HasX(s.ImageSize2) && s.ImageSize2 != u"0x0" && HasX(s.ImagePos);
    const bool inset = s.ImageFrameWidth != 0 || s.ImageBackShapeFrameWidth != 0 || s.ImageRadiusSize1 != 0 ||
                       s.ImageRadiusSize2 != 0 || s.ImageRadiusSize3 != 0 || s.ImageRadiusSize4 != 0;
    // The corners are inclusive, hence the + 1: left 10 and right 109 make a width of 100.
    if (!pictureArea && inset) return {r.Left, r.Top, r.Right - r.Left + 1, r.Bottom - r.Top + 1};
    return {r.Left, r.Top, r.Right, r.Bottom};
}

std::u16string SlideshowConfigText(const ListboxModel& p, const ListboxModel& buttons, const SlideshowRect& rect,
                                   bool musicPresent) {
    std::u16string t = u"Kwz||";
    AddField(t, u"ImageTitle", p.ListFromKey(kProgramTitleKey));
    AddField(t, u"ImageTextColor", NumberText(ColorTextToColor(p.ListFromKey(kProgramFontColorKey))));
    AddField(t, u"ImageBackColor", NumberText(ColorTextToColor(p.ListFromKey(kProgramBackColorKey))));
    AddField(t, u"ImageFileName", YesFlag(p, kProgramShowFileNameKey));
    AddField(t, u"ImagePosition", NumberText(rect.x) + u"," + NumberText(rect.y) + u"," + NumberText(rect.width) +
                                      u"," + NumberText(rect.height));
    AddField(t, u"ImageEffect", YesFlag(p, kProgramEffectKey));
    AddField(t, u"ImageMusic", musicPresent ? u"1" : u"0");
    AddField(t, u"ImageLogo", u"1");
    AddField(t, u"ImageAutoStart", YesFlag(p, kProgramAutoPlayKey));
    AddField(t, u"ImageShowTools", YesFlag(p, kProgramShowToolsKey));
    AddField(t, u"ImageTime", MillisecondsText(p.ListFromKey(kProgramImageTimeKey)));
    // Style and arrange are written as choice positions, not texts, so they do not depend on the
    // language.
    AddField(t, u"ImageMode", NumberText(p.ComboListIndexFromKey(kProgramImageStyleKey)));
    AddField(t, u"ImageArrange", NumberText(p.ComboListIndexFromKey(kProgramImageArrangeKey)));
    for (int32_t i = 1; i <= 4; ++i)
        AddField(t, u"ImageAuthor" + NumberText(i),
                 p.ListFromKey(std::u16string(kProgramAuthorInfoKey) + NumberText(i)));
    // Toolbar captions 1 to 5 are texts 490 to 494; the sixth comes from elsewhere in the table.
    for (int32_t i = 1; i <= 5; ++i) AddField(t, u"ImageToolbar" + NumberText(i), UiText(489 + i));
    AddField(t, u"ImageToolbar6", UiText(101));
    if (p.ComboListIndexFromKey(kProgramModeKey) == kProgramAlbum)
        for (int32_t i = 1; i < buttons.ListCount(); ++i)
            AddField(t, u"ImageButton", buttons.ListOther(i) + u"@@@" + buttons.List(i));
    return t;
}

std::vector<uint8_t> AssembleSlideshowProgram(std::span<const uint8_t> player, std::span<const uint8_t> payload) {
    // This test must come first, since the size below subtracts one from the player's length.
    if (player.empty()) return {};
    // A player of 1000 bytes and a payload of 500 make 999 + 500 + 4 = 1503 bytes; the payload
    // starts at offset 999 and the last four bytes hold 1000.
    const uint64_t total = player.size() - 1 + payload.size() + 4;
    if (player.size() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) || total > kMaxFormatFileSize)
        return {};
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(total));
    out.insert(out.end(), player.begin(), player.end() - 1);
    out.insert(out.end(), payload.begin(), payload.end());
    AppendLE32(out, static_cast<uint32_t>(player.size()));
    return out;
}

bool WriteSlideshowProgram(const SlideshowJob& job, ISlideshowSystem& system) {
    const ListboxModel& p = job.properties;
    if (job.outputPath.empty()) return false;

    // The music is read first, so the configuration says what entry 1 is.
    const std::u16string musicPath = p.ListFromKey(kProgramMusicFileKey);
    // A music file that cannot be read leaves this empty, and the slideshow is built as if none
    // had been chosen.
    std::optional<std::vector<uint8_t>> music;
    if (!musicPath.empty()) music = ReadWholeFile(PathFromText(musicPath));

    std::u16string configFile, payloadFile;
    // Set up before the names are filled in and holding them by reference, so each return from
    // here on removes whatever files exist by then.
    ScopeExit removeTemporaries([&] {
        RemoveFile(configFile);
        RemoveFile(payloadFile);
    });
    // The configuration entry is named after a temporary file of its own.
    configFile = system.NewTempFile();
    payloadFile = system.NewTempFile();
    if (configFile.empty() || payloadFile.empty()) return false;

    // The line end is added before encryption and so is encrypted with the text.
    std::vector<uint8_t> config =
        ToAnsiBytes(SlideshowConfigText(p, job.buttons, job.pictureRect, music.has_value()) + u"\r\n");
    // The player knows only the built-in key, so it is part of the format.
    if (!job.cipher.EncryptByte(config, kDefaultCipherKeyText)) return false;
    // Only the name of this temporary file is used; the encrypted bytes go into the archive
    // straight from memory.
    const std::u16string configName = LastPathComponent(configFile);

    const std::vector<uint8_t> picture = system.PicturePng();
    if (picture.empty()) return false;

    clsFilePKZ pkz;
    pkz.FileName(payloadFile);
    if (!pkz.CreateAchive()) return false;
    bool fixedEntries = pkz.AddByteFile(configName, config);
    // Without music the configuration is added a second time to fill entry 1, so that the picture
    // is entry 2 either way.
    fixedEntries = fixedEntries && (music ? pkz.AddByteFile(LastPathComponent(musicPath), *music)
                                          : pkz.AddByteFile(configName, config));
    fixedEntries = fixedEntries && pkz.AddByteFile(job.productName + u".png", picture);
    if (!fixedEntries) return false;

    const std::u16string folder = p.ListFromKey(kProgramImageFolderKey);
    // Photos follow the three fixed entries. An empty folder or no match is no failure: the
    // program is then built without them.
    if (p.ListFromKey(kProgramEnableImageShowKey) == UiText(104) && !folder.empty()) {
        const std::vector<std::u16string> pictures = system.FindPictures(folder);
        if (!pictures.empty()) {
            IProgressSink& progress = system.Progress();
            progress.SetMax(static_cast<int32_t>(pictures.size()));
            for (size_t i = 0; i < pictures.size(); ++i) {
                pkz.AddFile(pictures[i]);  // an unreadable photo is left out
                progress.Value(static_cast<int32_t>(i + 1));
                progress.PumpMessages();
            }
        }
    }
    const bool headerWritten = pkz.UpDateHeader();
    // The archive is closed before the header result is tested, so it is no longer open when it is
    // read back or deleted.
    pkz.CloseAchive();
    if (!headerWritten) return false;

    const std::optional<std::vector<uint8_t>> payload = ReadWholeFile(PathFromText(payloadFile));
    if (!payload) return false;
    const std::vector<uint8_t> program = AssembleSlideshowProgram(system.PlayerBytes(), *payload);
    if (program.empty()) return false;
    // The first and only write to the output path; the returns above leave an existing file as it
    // was.
    return ReplaceWholeFile(PathFromText(job.outputPath), program);
}
