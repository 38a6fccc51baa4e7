/*
 * Saves pictures into a scratch folder and checks the result by its bytes, by the trailer
 * FileTagRead finds and by what reference tools on the host make of it. SavingTest builds the jobs
 * and passes them to SaveComposedPicture with a host whose answer a test sets beforehand and whose
 * questions and player it inspects afterwards. SaveThroughComposition instead opens a source in a
 * Composition and lets its save step do the writing. The overwrite hook and the encoder observer
 * are set through free functions, outside the fixtures' own state, so they are cleared with
 * nullptr after use.
 */
#include "TestPaths.h"
#include "compose/ComposedPictureSave_win.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "ComposeTestSupport.h"
#include "app/modFileTAG.h"
#include "app/modLanguage.h"
#include "ProcessScratch.h"
#include "base/BinaryFile.h"
#include "base/ByteOrder.h"
#include "base/LocaleFormat.h"
#include "base/WideText_win.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ISaveHost.h"
#include "compose/StandInSettingsRows.h"
#include "image/SaveQuestions_win.h"
#include "image/cGDIPlus_win.h"
#include "image/c32bppDIB.h"
#include "palette/GifBorderFixture.h"
#include "palette/anigif/IAniGifPlayer.h"
#include "render/HostTool_win.h"

namespace {

// The headless host's player, which also keeps the file it was given.
class RecordingPlayer : public ::RecordingPlayer {
public:
    // Reports success without opening the file, so the steps a save takes after loading can be
    // checked without real playback.
    bool LoadAnimatedGIF_File(std::u16string_view f) override {
        file = std::u16string(f);
        return true;
    }
    std::u16string file;
};

// Answers with whatever the test put in answer and keeps the questions in order. They pile up over
// several saves until the test clears them.
class RecordingHost : public ISaveHost {
public:
    bool AskYesNo(std::u16string_view text) override {
        questions.emplace_back(text);
        return answer;
    }
    IAniGifPlayer& Player() override { return player; }
    bool answer = true;
    std::vector<std::u16string> questions;
    RecordingPlayer player;
};

// 240 x 320: red across, green down, blue 128, with a see-through 10 x 10
// corner at the top left.
void Photo(c32bppDIB& p, int32_t w = 240, int32_t h = 320) {
    // A failed ASSERT leaves this helper but not the calling test, which would go on with a
    // picture that was not filled.
    ASSERT_TRUE(p.InitializeDIB(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* px = p.BitsPointer() + p.PixelOffset(x, y);
            const bool clear = x < 10 && y < 10;
            // The bytes run blue, green, red, alpha. See-through pixels are zero in all four,
            // which also fits colours premultiplied by alpha.
            px[0] = clear ? 0 : 128;
            // The cast keeps the low byte, so green starts again below row 255: row 300 gets 300 -
            // 256 = 44.
            px[1] = clear ? 0 : static_cast<uint8_t>(y);
            px[2] = clear ? 0 : static_cast<uint8_t>(x);
            px[3] = clear ? 0 : 255;
        }
    p.SetAlpha(2);
}

// A file that cannot be read and an empty one both give an empty vector; tests that need to know
// whether a file exists ask GetFileAttributesW.
std::vector<uint8_t> FileBytes(const std::wstring& path) {
    const std::optional<std::string> s = ReadHostFile(path);
    return s ? std::vector<uint8_t>(s->begin(), s->end()) : std::vector<uint8_t>{};
}

void PutFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps line feed bytes from being widened on Windows, and trunc drops what was
    // there, so the file holds just these bytes.
    std::ofstream f(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool SayYes(std::wstring_view) { return true; }

class SavingTest : public ComposeTest {
protected:
    void SetUp() override {
        // The base goes first: it copies App() before the title below is changed, so its TearDown
        // brings the earlier title back.
        ComposeTest::SetUp();
        App().AppTitleText = u"Quillmara 3.9.7 beta";
        folder_ = HostScratchFolder();
        Photo(photo_);
        // No test may wait on a box: an unexpected question replaces.
        OverrideOverwriteQuestion(SayYes);
    }
    void TearDown() override {
        OverrideOverwriteQuestion(nullptr);
        ComposeTest::TearDown();
    }
    // Path and HostPath name the same file, once for the Windows calls and once for the tools run
    // on the host.
    std::wstring Path(const std::wstring& name) const { return folder_.windows + L"\\" + name; }
    std::string HostPath(const std::string& name) const { return folder_.host + "/" + name; }
    ComposedSave Job(const std::wstring& name, const c32bppDIB& picture) const {
        ComposedSave job;
        // The job holds a pointer, so the picture must live until the save is done.
        job.Picture = &picture;
        job.OutputPath = ToU16(Path(name));
        const size_t dot = name.rfind(L'.');
        // A name without a dot becomes its own extension: rfind gives npos, npos + 1 wraps to 0,
        // and "photo" yields "photo".
        job.Extension = ToU16(name.substr(dot + 1));
        job.OutputWidth = picture.Width();
        job.OutputHeight = picture.Height();
        job.AskBeforeReplacing = true;
        job.OutputToSource = true;
        job.AppTitle = App().AppTitleText;
        job.ProductName = u"Quillmara";
        job.Settings.HomePage = u"https://brantwyk.example/quillmara";
        return job;
    }
    // Builds the text a save is expected to append. The size is the output size, which may differ
    // from the picture's: the animated test saves a 200 x 130 picture and expects [200x100].
    std::vector<uint8_t> Trailer(const std::string& fileName, int32_t w, int32_t h) const {
        const std::string text = "Quillmara 3.9.7 beta\r\nhttps://brantwyk.example/quillmara\r\n\r\n" + fileName +
                                 " [" + std::to_string(w) + "x" + std::to_string(h) + "]\r\n";
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    HostFolder folder_;
    c32bppDIB photo_;
    RecordingHost host_;
};

// Each format reopens at the output size in a reference decoder, and all
// but the TGA end in the trailer.
TEST_F(SavingTest, EveryFormatReopensAtTheOutputSize) {
    // The icon case needs a smaller picture, because an icon directory entry has one byte for each
    // side and cannot describe a height of 320.
    c32bppDIB icon;
    Photo(icon, 64, 48);
    struct Case {
        const wchar_t* name;
        const c32bppDIB* picture;
        const char* check;  // prints the size, given the file (cut at the trailer)
        const char* size;
    };
    // The expected texts are compared whole: sed ends its line with a line feed, while identify
    // -format adds none. The TIFF case also reads pixel (0, 0), which is see-through in the photo
    // and must come out white.
    const Case cases[] = {
        {L"photo.png", &photo_, "pngcheck -q $F >&2 && identify -format '%w %h' $F", "240 320"},
        {L"photo.jpg", &photo_, "djpeg $F | identify -format '%w %h' -", "240 320"},
        {L"photo.gif", &photo_, "giftext $F | sed -n 's/.*Screen Size - Width = \\([0-9]*\\), Height = \\([0-9]*\\).*/\\1 \\2/p'", "240 320\n"},
        {L"photo.bmp", &photo_, "identify -format '%w %h' $F", "240 320"},
        {L"photo.tga", &photo_, "identify -format '%w %h' $F", "240 320"},
        {L"photo.tif", &photo_, "identify -format '%w %h %[pixel:p{0,0}] ' $F", "240 320 srgb(255,255,255) "},
        {L"icon.ico", &icon, "icotool -l $F | sed 's/.*--width=\\([0-9]*\\) --height=\\([0-9]*\\).*/\\1 \\2/'", "64 48\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToU16(c.name).size());
        const std::wstring path = Path(c.name);
        // A file left from an earlier run would otherwise pass for this save's result.
        DeleteFileW(path.c_str());
        // Taken before the save, as the lower bound for the stamps compared below; after, read
        // once both TGA versions exist, is the upper one.
        const DateTimeValue before = LocalNow();
        ASSERT_EQ(SaveComposedPicture(Job(c.name, *c.picture), host_), SaveOutcome::Saved)
            << std::string(c.name, c.name + wcslen(c.name));
        std::vector<uint8_t> bytes = FileBytes(path);
        const std::string name(c.name, c.name + wcslen(c.name));
        const std::vector<uint8_t> entry = Trailer(name, c.picture->Width(), c.picture->Height());
        if (name.ends_with(".tga")) {
            // Exactly what the writer makes: its footer stays the last bytes.
            // The extension area stamps the second of writing, so the two
            // writes agree but for a stamp that lies between them.
            std::vector<uint8_t> tga;
            ASSERT_TRUE(photo_.SaveToStream_TGA(tga, true, false, true));
            const DateTimeValue after = LocalNow();
            ASSERT_EQ(bytes.size(), tga.size());
            // The footer takes 26 bytes and the extension area 495; a shorter file would make the
            // reads below run out of bounds.
            ASSERT_GE(bytes.size(), 26u + 495u);
            // The footer begins with the offset of the extension area. The stamp lies behind its
            // size field, author name and author comments: 2 + 41 + 324 = 367.
            const size_t stamp = ReadLE32(&bytes[bytes.size() - 26]) + size_t{367};  // month, day, year, h, m, s
            ASSERT_LE(stamp + 12, bytes.size() - 26);
            const auto moment = [&](const std::vector<uint8_t>& file) {
                const auto at = [&](size_t i) { return static_cast<int32_t>(ReadLE16(&file[stamp + 2 * i])); };
                // Put year first, so that comparing tuples compares times. In the stored order,
                // month first, a December would sort after the January that follows it.
                return std::tuple{at(2), at(0), at(1), at(3), at(4), at(5)};
            };
            const auto tuple = [](const DateTimeValue& t) {
                return std::tuple{t.year, t.month, t.day, t.hour, t.minute, t.second};
            };
            EXPECT_LE(tuple(before), moment(bytes));
            EXPECT_LE(moment(bytes), moment(tga));
            EXPECT_LE(moment(tga), tuple(after));
            // With the file's stamp copied over the other one, the two must agree in all their
            // bytes.
            std::copy(bytes.begin() + stamp, bytes.begin() + stamp + 12, tga.begin() + stamp);
            EXPECT_EQ(bytes, tga);
            ASSERT_GE(bytes.size(), 18u);
            // The length 18 is given because the closing zero byte belongs to the signature, and a
            // plain C string would end before it.
            EXPECT_EQ(std::string(bytes.end() - 18, bytes.end()), std::string("TRUEVISION-XFILE.\0", 18));
            // Appended text would push the footer away from the end of the file, where TGA readers
            // look for it.
            EXPECT_FALSE(FileTagRead(ToU16(path)).has_value());
        } else {
            EXPECT_EQ(FileTagRead(ToU16(path)), entry) << name;
            // The text, the name "Quillmara", then start, length and name length.
            ASSERT_GT(bytes.size(), entry.size() + 21);
            const size_t start = bytes.size() - 21 - entry.size();
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + start, bytes.end() - 12),
                      [&] { auto v = entry; v.insert(v.end(), {'Q', 'u', 'i', 'l', 'l', 'm', 'a', 'r', 'a'}); return v; }());
            // The stored start counts from 1. With 1000 bytes of picture and an 80 byte text,
            // start is 1000, the number reads 1001 and the file is 1000 + 80 + 21 = 1101 bytes
            // long.
            EXPECT_EQ(ReadSignedLE32(&bytes[bytes.size() - 12]), static_cast<int32_t>(start + 1));
            EXPECT_EQ(ReadSignedLE32(&bytes[bytes.size() - 8]), static_cast<int32_t>(entry.size()));
            EXPECT_EQ(ReadSignedLE32(&bytes[bytes.size() - 4]), 9);
            // Cut back to the picture data, so the tools judge what the writer made and do not
            // stumble over the trailer.
            bytes.resize(start);
        }
        const std::string cut = WriteHostFile("cut-" + name, bytes);
        std::string command = c.check;
        // Replaces all the marks, as the PNG check names the file twice. The loop ends because the
        // path put in does not itself contain the mark.
        for (size_t at; (at = command.find("$F")) != std::string::npos;) command.replace(at, 2, cut);
        const auto seen = RunHostCommand(command);
        if (!seen) {
            // A failure is noted without leaving the test, so the remaining formats still get
            // their turn.
            ADD_FAILURE() << name << ": the reference tool refused the file or is out of reach";
            continue;
        }
        EXPECT_EQ(*seen, c.size) << name;
    }
}

TEST_F(SavingTest, ExtensionsNoWriterTakesWriteNothing) {
    // Only the short spellings jpg and tif have writers; the last name has no dot, so Job hands
    // over "photo" as the extension.
    for (const wchar_t* name : {L"photo.jpeg", L"photo.tiff", L"photo"}) {
        const ComposedSave job = Job(name, photo_);
        EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Failed);
        EXPECT_EQ(GetFileAttributesW(Path(name).c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// An empty picture (a source that did not decode) writes nothing.
TEST_F(SavingTest, NoPictureNoFile) {
    c32bppDIB none;
    ComposedSave job = Job(L"none.png", photo_);
    job.Picture = &none;
    DeleteFileW(Path(L"none.png").c_str());
    EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Failed);
    // Now the picture is good and the output size is zero, which must fail just the same.
    job.Picture = &photo_;
    job.OutputWidth = 0;
    job.OutputHeight = 0;
    EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Failed);
    EXPECT_EQ(GetFileAttributesW(Path(L"none.png").c_str()), INVALID_FILE_ATTRIBUTES);
}

struct EncoderSeen {
    CLSID encoder{};
    std::vector<std::pair<GUID, ULONG>> params;
    float dpiX = 0, dpiY = 0;
};
// Observe returns nothing, so what it saw is left here for the test to read after the save.
EncoderSeen g_seen;
void Observe(Gdiplus::GpImage* image, const CLSID& encoder, const Gdiplus::EncoderParameters* params) {
    // Starting afresh keeps parameters of an earlier save out of the list; a null params then
    // leaves it empty.
    g_seen = {};
    g_seen.encoder = encoder;
    // Reads the value as one ULONG, which suits compression and depth; a parameter of another type
    // or with several values would need its own handling.
    for (UINT i = 0; params && i < params->Count; ++i)
        g_seen.params.emplace_back(params->Parameter[i].Guid, *static_cast<const ULONG*>(params->Parameter[i].Value));
    Gdiplus::DllExports::GdipGetImageHorizontalResolution(image, &g_seen.dpiX);
    Gdiplus::DllExports::GdipGetImageVerticalResolution(image, &g_seen.dpiY);
}

// ImageDPI 3 gives 300 dots per inch in the PNG, JPEG and BMP and at the TIFF
// encoder (which gets depth 24 and no compression); ImageDPI 0 none.
TEST_F(SavingTest, ResolutionAndTheTiffEncoder) {
    for (const float dpi : {300.0f, 0.0f}) {
        SCOPED_TRACE(dpi);
        // The second pass saves over the files of the first. That goes through because SayYes
        // agrees for the writers that ask themselves and host_.answer starts out true for the
        // TIFF.
        auto save = [&](const wchar_t* name) {
            ComposedSave job = Job(name, photo_);
            job.Settings.Dpi = dpi;
            EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Saved);
            return FileBytes(Path(name));
        };
        const std::vector<uint8_t> png = save(L"dpi.png");
        // The -1 leaves out the string's closing zero. The match points at the chunk's type, so
        // its data starts 4 bytes on: x at 4, y at 8, the unit at 12.
        const auto phys = std::search(png.begin(), png.end(), std::begin("pHYs"), std::end("pHYs") - 1);
        if (dpi == 0) {  // none from us; the encoder may write its own default
            EXPECT_TRUE(phys == png.end() || ReadBE32(&*(phys + 4)) != 11811u);
        } else {
            ASSERT_NE(phys, png.end());
            // 300 dots per inch are 300 / 0.0254 = 11811.02 per metre, rounded to 11811.
            EXPECT_EQ(ReadBE32(&*(phys + 4)), 11811u);  // pixels per metre
            EXPECT_EQ(ReadBE32(&*(phys + 8)), 11811u);
            EXPECT_EQ(*(phys + 12), 1);  // per metre
        }
        const std::vector<uint8_t> bmp = save(L"dpi.bmp");
        // The vertical resolution fills bytes 42 to 45. It and the horizontal one at 38 follow the
        // 14 byte file header and the first 24 bytes of the info header.
        ASSERT_GT(bmp.size(), 46u);
        EXPECT_EQ(ReadSignedLE32(&bmp[38]), dpi == 0 ? 0 : 11811);
        EXPECT_EQ(ReadSignedLE32(&bmp[42]), dpi == 0 ? 0 : 11811);
        if (dpi != 0) {
            const std::vector<uint8_t> jpg = save(L"dpi.jpg");
            const auto seen = RunHostCommand("identify -format '%x %y %U' " + WriteHostFile("dpi-seen.jpg", jpg));
            ASSERT_TRUE(seen);
            EXPECT_EQ(*seen, "300 300 PixelsPerInch");
        }

        // Watches the TIFF save alone and is taken off at once, so the PNG, BMP and JPEG saves of
        // this test do not reach Observe.
        ObserveImageEncoding(Observe);
        save(L"dpi.tif");
        ObserveImageEncoding(nullptr);
        // The TIFF encoder's class id, compression 6 (none) and depth 24.
        CLSID tiff;
        CLSIDFromString(L"{557CF405-1A04-11D3-9A73-0000F81EF32E}", &tiff);
        EXPECT_TRUE(IsEqualGUID(g_seen.encoder, tiff));
        GUID compression, depth;
        CLSIDFromString(L"{E09D739D-CCD4-44EE-8EBA-3FBF8BE4FC58}", &compression);
        CLSIDFromString(L"{66087055-AD66-4C7C-9A18-38A2310B8337}", &depth);
        // The order counts as well: compression comes first, depth second.
        ASSERT_EQ(g_seen.params.size(), 2u);
        EXPECT_TRUE(IsEqualGUID(g_seen.params[0].first, compression));
        EXPECT_EQ(g_seen.params[0].second, 6u);
        EXPECT_TRUE(IsEqualGUID(g_seen.params[1].first, depth));
        EXPECT_EQ(g_seen.params[1].second, 24u);
        if (dpi != 0) {
            EXPECT_EQ(g_seen.dpiX, 300.0f);
            EXPECT_EQ(g_seen.dpiY, 300.0f);
        } else {
            // With no resolution set the image keeps some default, so all that is asked is that it
            // is not the 300 of the first pass.
            EXPECT_NE(g_seen.dpiX, 300.0f);
        }
    }
}

std::vector<std::wstring> g_asked;
// Notes the name before declining, so a test can tell that the writer's own question was asked and
// how often.
bool SayNo(std::wstring_view name) {
    g_asked.emplace_back(name);
    return false;
}

// Icons, animated GIFs and TIFFs ask through the host with the path and UI
// text 245; No leaves the old file byte for byte. The other writers ask
// their own question. Without ImageOverwrite nobody asks.
TEST_F(SavingTest, QuestionsBeforeReplacing) {
    const std::vector<uint8_t> border = gif_border_fixture::BorderGif();
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    struct Case {
        const wchar_t* name;
        bool border;
        bool throughHost;
    };
    // A GIF is listed twice because GifBorder decides who asks: over a border the host does,
    // without one the writer.
    const Case cases[] = {{L"q.ico", false, true},  {L"q.gif", true, true},  {L"q.tif", false, true},
                          {L"q.png", false, false}, {L"q.gif", false, false}, {L"q.bmp", false, false},
                          {L"q.jpg", false, false}, {L"q.tga", false, false}};
    // Takes the place of the SayYes set in SetUp; TearDown clears it whichever hook is in force.
    OverrideOverwriteQuestion(SayNo);
    for (const Case& c : cases) {
        const std::string name(c.name, c.name + wcslen(c.name));
        SCOPED_TRACE(name + (c.border ? " over a border" : ""));
        ComposedSave job = Job(c.name, photo_);
        job.GifBorder = c.border;
        // Set even where GifBorder is off, so the plain cases also show that the bytes alone do
        // not make a save animated.
        job.BorderBytes = border;
        PutFile(Path(c.name), old);
        host_.questions.clear();
        g_asked.clear();
        host_.answer = false;
        // The animated case may leave the player showing, so it is hidden again before a declined
        // save is checked for leaving it alone.
        host_.player.visible = false;
        EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Declined);
        EXPECT_EQ(FileBytes(Path(c.name)), old);
        if (c.throughHost) {
            ASSERT_EQ(host_.questions.size(), 1u);
            EXPECT_EQ(host_.questions[0], job.OutputPath + u"\r\n" + UiText(245));
            EXPECT_TRUE(g_asked.empty());
        } else {
            EXPECT_TRUE(host_.questions.empty());
            EXPECT_EQ(g_asked.size(), 1u);
        }
        EXPECT_FALSE(host_.player.visible);

        // Yes replaces it.
        if (c.throughHost) {
            host_.answer = true;
            EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Saved);
            EXPECT_NE(FileBytes(Path(c.name)), old);
            // The old bytes go back, so the next save again has a file to replace and the
            // comparison after it can tell that it did.
            PutFile(Path(c.name), old);
        }
        // Without the option nobody asks.
        host_.questions.clear();
        g_asked.clear();
        job.AskBeforeReplacing = false;
        EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Saved);
        EXPECT_NE(FileBytes(Path(c.name)), old);
        EXPECT_TRUE(host_.questions.empty());
        EXPECT_TRUE(g_asked.empty());
    }
}

// A target held open cannot be replaced: the save fails and the old file
// stays, with no trailer added.
TEST_F(SavingTest, TargetHeldOpenKeepsTheOldFile) {
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    for (const wchar_t* name : {L"held.png", L"held.bmp", L"held.ico", L"held.tif"}) {
        const std::string n(name, name + wcslen(name));
        PutFile(Path(name), old);
        // Sharing for reading only lets others read the file, but not open it for writing, delete
        // it or rename over it while the handle is open.
        HANDLE held = CreateFileW(Path(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ComposedSave job = Job(name, photo_);
        // No question is asked, so a failure here comes from the held file and not from a refusal.
        job.AskBeforeReplacing = false;
        EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Failed) << n;
        CloseHandle(held);
        EXPECT_EQ(FileBytes(Path(name)), old) << n;
    }
}

// The output folder is made when missing, unless the picture goes beside
// its source.
TEST_F(SavingTest, OutputFolderIsMade) {
    const std::wstring folder = Path(L"made\\deeper");
    // Emptied from the inside out, since RemoveDirectoryW takes only empty folders. Both levels
    // must be gone for the first save to fail and the second to show that it makes them.
    DeleteFileW((folder + L"\\photo.png").c_str());  // an earlier run's (Wine reuses process ids)
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(Path(L"made").c_str());
    ComposedSave job = Job(L"made\\deeper\\photo.png", photo_);
    job.Extension = u"png";
    job.OutputFolder = ToU16(folder);
    job.OutputToSource = true;
    EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Failed);  // the folder is missing
    job.OutputToSource = false;
    EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Saved);
    EXPECT_NE(GetFileAttributesW((folder + L"\\photo.png").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A good animated save plays the file over the picture; an unloadable
// border writes nothing and leaves the player alone.
TEST_F(SavingTest, AnimatedBorderSaveAndPreview) {
    const std::vector<uint8_t> border = gif_border_fixture::BorderGif();
    c32bppDIB picture;
    gif_border_fixture::FlatPicture(picture, 200, 130);  // taller than the output: a reflection
    ComposedSave job = Job(L"anim.gif", picture);
    job.OutputHeight = 100;
    job.GifBorder = true;
    job.PictureLeft = 40;
    job.PictureTop = 30;
    // Has the right GIF signature but breaks off one byte into the header, so a look at the first
    // six bytes would not be enough to reject it.
    const std::vector<uint8_t> junk = {'G', 'I', 'F', '8', '9', 'a', 1};
    job.BorderBytes = junk;
    DeleteFileW(Path(L"anim.gif").c_str());
    EXPECT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Failed);
    EXPECT_EQ(GetFileAttributesW(Path(L"anim.gif").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(host_.player.file.empty());
    EXPECT_FALSE(host_.player.visible);

    job.BorderBytes = border;
    ASSERT_EQ(SaveComposedPicture(job, host_), SaveOutcome::Saved);
    EXPECT_EQ(host_.player.file, job.OutputPath);
    // Left and top are one more than the job's 40 and 30, and the size is that of the whole
    // picture, 200 x 130, not the output height of 100.
    EXPECT_EQ(host_.player.placed, (std::vector<float>{41, 31, 200, 130}));
    EXPECT_EQ(host_.player.backStyle, 0);
    EXPECT_EQ(host_.player.stretch, 2);
    EXPECT_EQ(host_.player.delay, 1);
    EXPECT_TRUE(host_.player.visible);
    EXPECT_EQ(FileTagRead(job.OutputPath), Trailer("anim.gif", 200, 100));
    const auto seen = RunHostCommand("identify -format '%W %H,' " + HostPath("anim.gif"));
    ASSERT_TRUE(seen);
    // identify prints the canvas size once per frame, so four repeats mean four frames. Their
    // height is 130, although the trailer above says 100.
    EXPECT_EQ(*seen, "200 130,200 130,200 130,200 130,");
}

// The save step bound to the composition: a batch run saves every result
// under its default path with the trailer, and a source that did not decode
// writes nothing and reports the failure.
class SaveThroughComposition : public ComposeTest {
protected:
    // Says No to questions put through the host. The PNG saves of these tests do not depend on it,
    // as that writer asks through the hook, where SayYes is set.
    struct Asker : ISaveHost {
        explicit Asker(IAniGifPlayer& p) : player(p) {}
        bool AskYesNo(std::u16string_view) override { return false; }
        IAniGifPlayer& Player() override { return player; }
        IAniGifPlayer& player;
    };
    void SetUp() override {
        ComposeTest::SetUp();
        App().Window.Set(WindowState::Idle);
        App().BatchIdle = false;
        App().ProductTag = u"_Quillmara";
        App().AppTitleText = u"Quillmara 3.9.7 beta";
        // Built in order of use: the host is given the rows, the asker refers to the host's
        // player, and the composition works on the host. Changing the order would dereference an
        // empty optional.
        rows.emplace(StandInSettingsRows::WithDefaults());
        host.emplace(*rows);
        host->useDisk = true;
        folder = HostScratchFolder().windows + L"\\batch";
        host->outputFolder = ToU16(folder);
        // With this off, files go to outputFolder, which the save makes if it is missing.
        host->options[ComposeOption::OutputToSource] = false;
        host->options[ComposeOption::ImageOverwrite] = true;
        host->options[ComposeOption::ImageRegionAuto] = false;
        host->settings[u"ImageFormat"] = u"1";
        OverrideOverwriteQuestion(SayYes);  // a file an earlier run left is replaced
        asker.emplace(host->player);
        composition.emplace(App(), state, *host, toolkit);
        // The lambda captures the fixture and looks up asker when the step runs, so both must
        // still be there whenever the composition saves.
        composition->SetSaveStep(
            [this](Composition& c, std::u16string_view extension) { SaveComposition(c, *asker, extension); });
    }
    void TearDown() override {
        OverrideOverwriteQuestion(nullptr);
        ComposeTest::TearDown();
    }
    // Members are destroyed in reverse order, so the composition goes first and the rows it
    // reaches through the host go last. Keep a new member behind what it refers to.
    std::optional<StandInSettingsRows> rows;
    std::optional<HeadlessComposeHost> host;
    std::optional<Asker> asker;
    CompositionState state;
    ComposeToolkit toolkit;
    std::optional<Composition> composition;
    std::wstring folder;
};

TEST_F(SaveThroughComposition, ABatchSavesUnderTheDefaultPath) {
    // Set before OpenImage, because in this setup opening the source already runs through to the
    // save.
    rows->SetListFromKey(u"ImageSize", u"240x320");
    std::string rose = std::string(QM_FIXTURE_DIR) + "/compose/rose.jpg";
    for (char& c : rose)
        if (c == '/') c = '\\';
    // Widens byte by byte, which is right for plain ASCII paths only.
    composition->OpenImage(std::u16string(rose.begin(), rose.end()));
    // The default name joins the source's name, the output size and the ProductTag from SetUp:
    // rose, _240x320, _Quillmara.
    const std::u16string saved = ToU16(folder) + u"\\rose_240x320_Quillmara.png";
    // rfind from position 0 tests for a prefix, so the status may go on after the path.
    EXPECT_EQ(host->statusText.rfind(UiText(349) + u" " + saved, 0), 0u)
        << std::string(host->statusText.begin(), host->statusText.end());
    EXPECT_TRUE(App().SaveFlags[0]);
    const std::string text = "Quillmara 3.9.7 beta\r\nhttps://brantwyk.example/quillmara\r\n\r\n"
                             "rose_240x320_Quillmara.png [240x320]\r\n";
    EXPECT_EQ(FileTagRead(saved), std::vector<uint8_t>(text.begin(), text.end()));
    c32bppDIB back;
    ASSERT_TRUE(back.LoadPicture_File(ToWide(saved)));
    EXPECT_EQ(back.Width(), 240);
    EXPECT_EQ(back.Height(), 320);
    // Removed so that a later run starts without it; SayYes would cover a file left by a test that
    // stopped early.
    DeleteFileW(ToWide(saved).c_str());
}

TEST_F(SaveThroughComposition, AnUndecodableSourceInABatchWritesNothing) {
    const std::u16string broken = (ProcessScratchDir() / "broken.jpg").u16string();
    // 64 equal bytes of 0x5A lack the FF D8 that opens a JPEG, so the file exists and can be read
    // but does not decode.
    ASSERT_TRUE(ReplaceWholeFile(PathFromText(broken), std::vector<uint8_t>(64, 0x5A)));
    rows->SetListFromKey(u"ImageSize", u"800x600");
    // Deleted beforehand, or a leftover would look as if the failed source had been saved.
    DeleteFileW((folder + L"\\broken_800x600_Quillmara.png").c_str());
    composition->OpenImage(broken);
    std::filesystem::remove(PathFromText(broken));
    EXPECT_FALSE(App().SaveFlags[0]);
    // The failure has to reach the user as UI text 499, here too checked as a prefix because more
    // follows it.
    EXPECT_EQ(host->statusText.rfind(UiText(499) + u" ", 0), 0u) << std::string(host->statusText.begin(), host->statusText.end());
    EXPECT_EQ(GetFileAttributesW((folder + L"\\broken_800x600_Quillmara.png").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
