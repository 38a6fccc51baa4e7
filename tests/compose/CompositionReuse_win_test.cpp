// What a composition keeps for the next (the placed source, the work area's
// background with its rulers) gives the pictures that making them anew
// gives: two compositions, one taking what was kept and one making
// everything every time, go through the same edits, and after every edit
// their pictures and work areas match byte for byte, as do the files they
// save (each edit in another format, so every format is saved several
// times). The edits that leave the source's placement as it was must take
// the kept source; the others must place it anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ComposeTestSupport.h"
#include "ProcessScratch.h"
#include "app/modLanguage.h"
#include "base/BinaryFile.h"
#include "compose/ComposeToolkit_win.h"
#include "compose/ComposedPictureSave_win.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ISaveHost.h"
#include "compose/SettingsRowChoices.h"
#include "compose/StandInSettingsRows.h"
#include "image/c32bppDIB.h"
#include "render/layers/ElementRecord.h"

namespace {
namespace fs = std::filesystem;

// The real toolkit, counting the source's preparations (placements and
// fades).
class CountingToolkit : public ComposeToolkit {
public:
    // Counts the call, then hands it on unchanged, so the pictures are the real toolkit's.
    void PlaceSource(CompositionState& state, std::span<const uint8_t> source, const PlacementArgs& args) override {
        ++preparations;
        ComposeToolkit::PlaceSource(state, source, args);
    }
    // Shares the counter with PlaceSource: the test asks whether the source was prepared again,
    // not in which of the two ways.
    std::vector<uint8_t> FadedSource(std::span<const uint8_t> source, int32_t opacity) override {
        ++preparations;
        return ComposeToolkit::FadedSource(source, opacity);
    }
    // Runs on over the toolkit's whole life, saves included, so the tests compare differences and
    // do not reset it.
    int preparations = 0;
};

// Answers yes to every question, so a save that asks is not held up. The edits cycle through seven
// file names on each side, and later saves meet files that are already there.
class SaveHost : public ISaveHost {
public:
    bool AskYesNo(std::u16string_view) override { return true; }
    IAniGifPlayer& Player() override { return player; }
    RecordingPlayer player;
};

// A photo-like picture: smooth ramps under a fine pattern, so that any
// other placement (a pixel off, another scale, another part) changes pixels.
std::vector<uint8_t> PicturePng(int32_t w, int32_t h, int seed) {
    c32bppDIB p;
    EXPECT_TRUE(p.InitializeDIB(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* px = p.BitsPointer() + p.PixelOffset(x, y);
            // The seed shifts this channel by 37 a step, so pictures of seeds 1, 2 and 3 differ in
            // every pixel while their size stays the same.
            px[0] = static_cast<uint8_t>((x * y + seed * 37) & 0xFF);
            px[1] = static_cast<uint8_t>(y * 255 / h);
            px[2] = static_cast<uint8_t>((x * 255 / w) ^ (seed * 0x55));
            // Seeds 1, 2 and 3 flip the bits 0x55, 0xAA and 0xFF of the ramp, a second difference
            // that does not depend on the pattern above.
            px[3] = 255;
        }
    std::vector<uint8_t> png;
    EXPECT_TRUE(p.SaveToStream_PNG(png));
    return png;
}

// A frame mask: opaque white around a clear middle.
std::vector<uint8_t> MaskPng(int32_t w, int32_t h) {
    c32bppDIB p;
    EXPECT_TRUE(p.InitializeDIB(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // A border 12 pixels wide: at 180 x 120 the clear middle is 156 x 96, from (12, 12) to
            // (167, 107).
            const bool frame = x < 12 || y < 12 || x >= w - 12 || y >= h - 12;
            uint8_t* px = p.BitsPointer() + p.PixelOffset(x, y);
            // Colour and alpha are equal, 255 or 0, so the values are the same whether or not
            // colours are premultiplied.
            px[0] = px[1] = px[2] = px[3] = frame ? 255 : 0;
        }
    p.SetAlpha(1);
    std::vector<uint8_t> png;
    EXPECT_TRUE(p.SaveToStream_PNG(png));
    return png;
}

// One composition with everything it works on.
struct Side {
    // Takes its own copy of the application's state, so flags such as DragInProgress or SaveFlags
    // set on one side do not show on the other. The two sides differ only in the reuse flag and
    // the folder they save to.
    Side(const AppState& start, bool reuse, const fs::path& folder) : app(start), folder(folder) {
        fs::create_directories(folder);
        host.useDisk = true;
        // The mask folder lies beside the side's own folder, so both sides read the same mask
        // file.
        host.maskFolder = (folder.parent_path() / "Mask").u16string() + u"\\";
        host.options[ComposeOption::ActionEnabled] = true;
        host.options[ComposeOption::OutputInfo] = true;
        host.options[ComposeOption::ImageOverwrite] = false;
        host.radios[ComposeRadio::ImageSizeControl] = 1;
        // A fixed value gives both sides the same random anchor; with real random numbers their
        // pictures could differ for a reason that has nothing to do with reuse.
        composition.SetRandomSource([] { return 0.375; });
        composition.SetReuse(reuse);
        // The step holds this side's address, so a Side must stay where it was built; the fixture
        // constructs it in place with emplace.
        composition.SetSaveStep(
            [this](Composition& c, std::u16string_view extension) { SaveComposition(c, saveHost, extension); });
    }
    // Changes the row without composing, so an edit can set several rows and compose once.
    void Set(std::u16string_view key, std::u16string_view value) { rows.SetListFromKey(key, value); }

    // The order of these members matters: the host takes the rows, and the composition takes the
    // state objects, host and toolkit by reference, so each must be declared before what uses it.
    AppState app;
    fs::path folder;
    StandInSettingsRows rows = StandInSettingsRows::WithDefaults();
    HeadlessComposeHost host{rows};
    CompositionState state;
    CountingToolkit toolkit;
    Composition composition{app, state, host, toolkit};
    SaveHost saveHost;
};

// A saved file's bytes; a TGA's with its extension area's date stamp (the
// second it was saved, 12 bytes at 367 into the area the footer points to)
// blanked, as two saves may straddle a second.
std::vector<uint8_t> SavedBytes(const fs::path& file) {
    // A file that cannot be read gives no bytes; the test's check on the saved size catches that,
    // as two empty results would compare equal.
    std::vector<uint8_t> bytes = ReadWholeFile(file).value_or(std::vector<uint8_t>{});
    // A TGA footer is the last 26 bytes and opens with the extension area's offset, low byte
    // first.
    if (file.extension() == ".tga" && bytes.size() >= 26) {
        const uint8_t* footer = bytes.data() + bytes.size() - 26;
        // The top byte is widened before its shift, as 24 bits up it could run into the sign of an
        // int.
        const size_t area = footer[0] | footer[1] << 8 | footer[2] << 16 | size_t{footer[3]} << 24;
        // An offset of 0 means there is no extension area. The stamp ends at 367 + 12 = 379 bytes
        // into the area, which must still lie within the file before anything is blanked.
        if (area != 0 && area + 379 <= bytes.size()) std::fill_n(bytes.begin() + area + 367, 12, uint8_t{0});
    }
    return bytes;
}

// Returns a copy of the pixels, so it also serves as a snapshot to hold against a later
// composition.
std::vector<uint8_t> Bits(const c32bppDIB& image) {
    std::vector<uint8_t> bits;
    image.GetDIBbits(bits);
    return bits;
}

class CompositionReuseTest : public ComposeTest {
protected:
    // The application's state and the files come first, since both sides copy App() when they are
    // built: a value set on it afterwards reaches neither. The last step only sets the size; the
    // first composition comes with the test's opening of the photo.
    void SetUp() override {
        ComposeTest::SetUp();
        App().Window.Set(WindowState::Idle);
        App().BatchIdle = true;
        App().ProductTag = u"_Quillmara";
        App().AppTitleText = u"Quillmara 3.9.7 beta";
        App().ReflectionPercentOffset = 0.6f;
        root = ProcessScratchDir() / "source-reuse";
        fs::create_directories(root / "Mask");
        ASSERT_TRUE(ReplaceWholeFile(root / "photo.png", PicturePng(320, 240, 1)));
        ASSERT_TRUE(ReplaceWholeFile(root / "Mask" / "frame.png", MaskPng(180, 120)));
        kept.emplace(App(), true, root / "kept");
        anew.emplace(App(), false, root / "anew");
        Both([](Side& s) { s.Set(u"ImageSize", u"200x150"); });
    }
    // Runs the edit twice, the kept side first. Whatever may happen only once, such as replacing a
    // file both sides read, belongs in an Edit's before.
    void Both(const std::function<void(Side&)>& edit) {
        edit(*kept);
        edit(*anew);
    }
    std::u16string Photo() const { return (root / "photo.png").u16string(); }

    fs::path root;
    // Optional because a Side needs the finished application state and the scratch folder, which
    // exist only during SetUp.
    std::optional<Side> kept, anew;
};

// One step of a running sequence: rows, options and elements set by a step stay for the steps
// after it. Whether a step prepares the source therefore depends on what came before, so moving or
// inserting one can change the expected value of others.
struct Edit {
    const char* what;
    std::function<void(Side&)> apply;  // sets the rows and composes
    bool prepares;                     // whether the source is placed or faded again
    std::function<void()> before = {};  // once, before both sides
};

void Compose(Side& s) { s.composition.CreateImage(); }
// Makes an edit of a single row. Key and value are captured by copy, because the returned function
// outlives this call's parameters.
std::function<void(Side&)> Row(std::u16string key, std::u16string value) {
    return [=](Side& s) {
        s.Set(key, value);
        Compose(s);
    };
}

// Applies each edit to both sides, checks how often the source was prepared, compares sizes,
// pixels and work areas, then saves both and compares the files. The saves are compositions too,
// so they also test that the kept source survives from one edit to the next.
TEST_F(CompositionReuseTest, EveryEditComposesWhatPlacingAnewComposes) {
    // The record is made once and given to both sides, so the element drawn is identical.
    ElementRecord element = StartingElementRecord(u"Kept");
    element.ElementsPos = u"20x30";
    const std::u16string elementRecord = ElementRecordText(element);
    const std::u16string photo = Photo();
    const fs::path photoPath = root / "photo.png";
    const fs::path batchPhoto = root / "batch.png";

    const Edit edits[] = {
        {"opening (File > Open, a second start)", [&](Side& s) { s.composition.OpenImage(photo); }, true},
        {"a refresh", Compose, false},
        {"the background in the frame colour",
         [](Side& s) {
             s.host.radios[ComposeRadio::CreateCheckerBoard] = 1;
             s.Set(u"ImageFrameColor", u"FF8000");
             Compose(s);
         },
         false},
        {"no rulers",
         [](Side& s) {
             s.host.options[ComposeOption::OutputInfo] = false;
             Compose(s);
         },
         false},
        {"no background: the rulers over the last picture",
         [](Side& s) {
             // With no background the work area keeps what it showed, so this step matches only if
             // the two work areas were already equal after the step before.
             s.host.options[ComposeOption::OutputInfo] = true;
             s.host.radios[ComposeRadio::CreateCheckerBoard] = 9;
             Compose(s);
         },
         false},
        {"the checkerboard again",
         [](Side& s) {
             s.host.radios[ComposeRadio::CreateCheckerBoard] = 0;
             Compose(s);
         },
         false},
        {"a corner style and radius",
         [](Side& s) {
             s.Set(u"ImageRadiusTL", CornerStyleTexts()[1]);
             s.Set(u"ImageRadiusSize1", u"24");
             Compose(s);
         },
         false},
        {"the margin", Row(u"ImageFrameWidth", u"8"), true},
        {"the frame line", Row(u"ImageBorderFrameWidth", u"3"), false},
        {"the back shape",
         [](Side& s) {
             s.Set(u"ImageBackShapeColorStyle", ColorStyleTexts()[2]);
             s.Set(u"ImageBackShapeFrameWidth", u"4");
             Compose(s);
         },
         false},
        {"the shadow", Row(u"ImageShadowStyle", ShadowStyleTexts()[1]), false},
        {"the reflection",
         [](Side& s) {
             s.host.options[ComposeOption::ShowImageReflection] = true;
             Compose(s);
         },
         false},
        {"torn edges", Row(u"ImageTornEdge2", u"4"), false},
        {"the tag corner", Row(u"ImageTagRadius", UiText(264)), false},
        {"a light overlay",
         [](Side& s) {
             s.host.radios[ComposeRadio::ImageLight] = 3;
             Compose(s);
         },
         false},
        {"an effect",
         [](Side& s) {
             s.host.settings[u"ImageEffect47"] = u"True";
             Compose(s);
         },
         false},
        {"an element",
         [&](Side& s) {
             s.host.elements.AddItem(u"ScriptElements", u"text", elementRecord, true, u"");
             Compose(s);
         },
         false},
        {"a drag of it",
         [](Side& s) {
             // Composes twice, once during the drag and once after it, and neither may prepare the
             // source. The selection is taken back so that later steps compose with no element
             // chosen.
             s.host.elements.listIndex = 0;
             s.app.DragInProgress = true;
             Compose(s);
             s.app.DragInProgress = false;
             Compose(s);
             s.host.elements.listIndex = -1;
         },
         false},
        {"the back's opacity", Row(u"ImageOpacityBack", u"70"), true},
        {"the output size", Row(u"ImageSize", u"240x160"), true},
        {"a picture area and its place",
         [](Side& s) {
             s.Set(u"ImageSize2", u"120x90");
             s.Set(u"ImagePos", u"30x20");
             Compose(s);
         },
         true},
        {"the area back to none",
         [](Side& s) {
             // An area of 0 x 0 is the whole output again, the placement of two steps earlier. It
             // still counts as a preparation: only the latest placement is kept, not a history of
             // them.
             s.Set(u"ImageSize2", u"0x0");
             s.Set(u"ImagePos", u"0x0");
             Compose(s);
         },
         true},
        {"the crop position", [](Side& s) {
             s.host.radios[ComposeRadio::ImageCut] = 2;
             Compose(s);
         }, true},
        {"a crop region",
         [](Side& s) {
             // The region is set on the state itself, not through a row; the random anchor's step
             // empties it again.
             s.state.CropRegion = {40, 30, 200, 150};
             Compose(s);
         },
         true},
        {"the rotation", Row(u"ImageRotate", u"7.5"), true},
        {"the mirroring", Row(u"ImageFlip", u"X"), true},
        {"stretched",
         [](Side& s) {
             s.host.radios[ComposeRadio::ImageCut] = 4;
             Compose(s);
         },
         true},
        {"high quality",
         [](Side& s) {
             // Flipped from whatever the host holds, so the step is a real change under either
             // default.
             s.host.options[ComposeOption::HighQuality] = !s.host.Option(ComposeOption::HighQuality);
             Compose(s);
         },
         true},
        {"the random anchor",
         [](Side& s) {
             s.host.radios[ComposeRadio::ImageCut] = 3;
             s.state.CropRegion = {};
             Compose(s);
         },
         true},
        {"a refresh at the random anchor", Compose, false},
        {"the mask's size wins",
         [](Side& s) {
             // The output takes the mask's 180 x 120 in place of 240 x 160, so the source has to
             // be placed for another size.
             s.host.settings[u"ImageMask"] = u"frame.png";
             s.host.radios[ComposeRadio::ImageSizeControl] = 0;
             Compose(s);
         },
         true},
        {"the user's size again",
         [](Side& s) {
             // The mask's setting is left alone; the radio by itself brings back the 240 x 160 of
             // the size row, and with it another placement.
             s.host.radios[ComposeRadio::ImageSizeControl] = 1;
             Compose(s);
         },
         true},
        {"the source's own size, faded", Row(u"ImageSize", UiText(255)), true},
        {"faded further", Row(u"ImageOpacityBack", u"50"), true},
        {"a refresh faded", Compose, false},
        {"used as it is", Row(u"ImageOpacityBack", u"100"), false},  // its bytes, not drawn
        {"a refresh as it is", Compose, false},
        {"a size again", Row(u"ImageSize", u"200x150"), true},
        {"a new source under the same path, of the same size", [&](Side& s) { s.composition.OpenImage(photo); },
         true, [&] { ASSERT_TRUE(ReplaceWholeFile(photoPath, PicturePng(320, 240, 2))); }},
        {"reloaded, the same bytes", [&](Side& s) { s.composition.OpenImage(photo, false, true); }, true},
        {"a refresh after it", Compose, false},
        // A batch opens each picture and saves it at once; even one with
        // the bytes of the picture before is placed anew.
        {"a batch's picture: the same bytes under another name",
         [&](Side& s) {
             // Each side's batch saves into its own folder, so neither overwrites the other's
             // file.
             s.host.outputFolder = s.folder.u16string() + u"\\";
             // The flag is down only around the opening, which makes that opening save at once.
             // Left down, the following steps would run as part of a batch.
             s.app.BatchIdle = false;
             s.composition.OpenImage(batchPhoto.u16string());
             s.app.BatchIdle = true;
             EXPECT_TRUE(s.app.SaveFlags[0]) << "the batch's save";
         },
         true, [&] { fs::copy_file(photoPath, batchPhoto, fs::copy_options::overwrite_existing); }},
        {"a refresh after the batch", Compose, false},
    };
    // Seven formats taken in turn: the first edit saves a png, and the eighth, the margin, saves a
    // png again over it.
    const char* const formats[] = {"png", "jpg", "gif", "bmp", "tga", "tif", "ico"};
    int step = 0;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        const int keptBefore = kept->toolkit.preparations, anewBefore = anew->toolkit.preparations;
        // Runs before either side composes, so both read the same new file.
        if (e.before) e.before();
        Both(e.apply);
        // Exactly one preparation, or none, for the whole edit, even when it composes twice as the
        // drag does.
        EXPECT_EQ(kept->toolkit.preparations - keptBefore, e.prepares ? 1 : 0);
        // The side without reuse may prepare in any composition, so it gets a lower bound only.
        // For an edit marked as preparing, this shows that the edit does call for a placement or a
        // fade; for the others the bound is 0.
        EXPECT_GE(anew->toolkit.preparations - anewBefore, e.prepares ? 1 : 0);
        // Stops here without a picture, as two empty images would match in all the comparisons
        // below.
        ASSERT_GT(kept->state.OutputImage.Width(), 0);
        EXPECT_EQ(std::pair(kept->app.OutputWidth, kept->app.OutputHeight),
                  std::pair(anew->app.OutputWidth, anew->app.OutputHeight));
        EXPECT_EQ(kept->state.PictureRect, anew->state.PictureRect);
        // Compared inside EXPECT_TRUE, so a mismatch reports the short message and not a listing
        // of pixel bytes.
        EXPECT_TRUE(Bits(kept->state.OutputImage) == Bits(anew->state.OutputImage)) << "the composed pixels";
        kept->host.workArea.LoadDIBinDC(false);
        anew->host.workArea.LoadDIBinDC(false);
        EXPECT_TRUE(Bits(kept->host.workArea) == Bits(anew->host.workArea)) << "the work area";

        // Saved, each edit in the next format.
        const std::string name = std::string("out.") + formats[step++ % std::size(formats)];
        std::vector<std::vector<uint8_t>> saved;
        for (Side* s : {&*kept, &*anew}) {
            // Read again after the edit, so that only what the save itself prepares is counted.
            const int before = s->toolkit.preparations;
            s->composition.CreateImage((s->folder / name).u16string(), true);
            EXPECT_TRUE(s->app.SaveFlags[0]) << name;
            // Only the reusing side is held to this; the other one makes its source anew for the
            // save as well.
            if (s == &*kept) {
                EXPECT_EQ(s->toolkit.preparations, before) << "the save takes the kept source";
            }
            saved.push_back(SavedBytes(s->folder / name));
        }
        // Guards the comparison below: two missing files would both read as empty and count as
        // equal.
        EXPECT_GT(saved[0].size(), 100u) << name;
        EXPECT_TRUE(saved[0] == saved[1]) << name << " saved byte for byte";
    }
}

// The kept source holds while its bytes stay; bytes replaced without an
// opening (as a paste that the window refuses midway leaves them) are not
// taken for it, and a state emptied meanwhile (the shut-down) places anew.
TEST_F(CompositionReuseTest, TheKeptSourceFollowsTheBytesAndTheState) {
    // Only the reusing side is needed here, as the counter alone tells whether the kept source was
    // taken.
    Side& s = *kept;
    s.composition.OpenImage(Photo());
    ASSERT_EQ(s.toolkit.preparations, 1);
    const std::vector<uint8_t> first = Bits(s.state.OutputImage);
    // The size stays 320 x 240 and no opening takes place, so the new bytes are the only sign that
    // the kept source no longer fits.
    s.state.SourceBytes = PicturePng(320, 240, 3);
    Compose(s);
    EXPECT_EQ(s.toolkit.preparations, 2);
    // The count shows that the source was placed again; this shows that the new bytes were the
    // ones placed.
    EXPECT_FALSE(Bits(s.state.OutputImage) == first);
    // Empties both kept forms, the stream and the picture, while the source's bytes stay. Matching
    // bytes alone must not be enough to take a kept source that is gone.
    s.state.PreparedSourceStream.clear();
    s.state.PreparedSourcePicture.reset();
    Compose(s);
    EXPECT_EQ(s.toolkit.preparations, 3);
    // The source placed after the emptying is kept in its turn, so this refresh leaves the count
    // at 3.
    Compose(s);
    EXPECT_EQ(s.toolkit.preparations, 3);
}
}  // namespace
