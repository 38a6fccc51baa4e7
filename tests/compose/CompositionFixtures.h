// The composition tests' fixtures over a recording toolkit: the
// composition with stand-in rows and a headless host, template packages
// on the disk, and a source opened for the layer tests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ComposeTestSupport.h"
#include "RecordingToolkit.h"
#include "app/TestFiles.h"
#include "app/clsDES.h"
#include "app/clsFilePKZ.h"
#include "app/modLanguage.h"
#include "base/AnsiCodePage.h"
#include "compose/Composition.h"
#include "compose/HeadlessComposeHost.h"
#include "compose/ScriptFormat.h"
#include "compose/SettingsRowChoices.h"
#include "compose/StandInSettingsRows.h"

using Lines = std::vector<std::string>;

// Builds a Composition over the recording toolkit and the headless host, so a test reads what was
// asked for from the toolkit's log. SetUp fills the members in the order they depend on each
// other: the host takes the rows, then the composition takes the state, the host and the toolkit.
// They are declared in that order too, so the composition is destroyed before what it was given.
class CompositionTest : public ComposeTest {
protected:
    void SetUp() override {
        ComposeTest::SetUp();
        App().Window.Set(WindowState::Idle);
        App().BatchIdle = true;
        App().ProductTag = u"_Quillmara";
        App().ReflectionPercentOffset = 0.6f;
        rows.emplace(StandInSettingsRows::WithDefaults());
        host.emplace(*rows);
        composition.emplace(App(), state, *host, toolkit);
        composition->SetTipHandler([this](const std::u16string& tip) { tips.push_back(tip); });
        // The names appear in the log in place of the images, as in "render pen onto layer", and
        // the expected lines of the tests depend on them.
        toolkit.Name(state.OutputImage, "output");
        toolkit.Name(state.MaskImage, "mask");
        toolkit.Name(state.PenLayer, "pen");
        // The clock stands still, which is why the status texts can expect exactly 0.000s for a
        // composition.
        host->fixedTick = 1000;
    }
    void Set(std::u16string_view key, std::u16string_view value) { rows->SetListFromKey(key, value); }
    // The bytes are given as a size text: "70x46" makes a picture that opens as 70 x 46.
    void Source(const std::u16string& path, const std::string& bytes) { host->files[path] = PictureBytes(bytes); }

    std::optional<StandInSettingsRows> rows;
    std::optional<HeadlessComposeHost> host;
    CompositionState state;
    RecordingToolkit toolkit;
    std::optional<Composition> composition;
    std::vector<std::u16string> tips;
};

// Template packages on the disk, in the mask folder.
class TemplateTest : public CompositionTest {
protected:
    void SetUp() override {
        CompositionTest::SetUp();
        host->useDisk = true;
        // File names are appended to the folder as they are, so it has to end in a slash.
        host->maskFolder = folder.Text() + u"/";
        Set(u"ImageSize", u"800x600");
        Set(u"ImageFrameWidth", u"0");
    }
    // Writes a template package into the scratch folder and selects it as the mask, so the next
    // CreateImage composes with it. Without a picture the package holds the script alone, for
    // tests where just its settings or elements matter.
    std::u16string Package(const std::u16string& name, const std::u16string& script,
                           std::optional<std::string> picture) {
        std::vector<uint8_t> bytes = ToAnsiBytes(ScriptLine({kScriptVersionTag, u"1.0.000"}) + script);
        clsDES cipher;
        EXPECT_TRUE(cipher.EncryptByte(bytes, kDefaultCipherKeyText));
        clsFilePKZ pkz;
        pkz.FileName(folder.Text(std::filesystem::path(name)));
        EXPECT_TRUE(pkz.CreateAchive());
        EXPECT_TRUE(pkz.AddByteFile(u"Quillmara.spt", bytes));
        if (picture) EXPECT_TRUE(pkz.AddByteFile(u"mask.png", PictureBytes(*picture)));
        // The header is brought up to date after the last file is added and before the package is
        // closed.
        EXPECT_TRUE(pkz.UpDateHeader());
        pkz.CloseAchive();
        host->settings[u"ImageMask"] = name;
        return folder.Text(std::filesystem::path(name));
    }
    ScratchFolder folder;
};

// Opens a 70 x 46 source in SetUp. The opening places it already, so the log and the placements
// are emptied for a test to count from zero.
class LayersTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        Source(u"D:\\a.jpg", "70x46");
        composition->OpenImage(u"D:\\a.jpg");
        toolkit.log.clear();
        toolkit.placements.clear();
    }
    // One pen dot on a pen layer of the output size.
    void DrawOnPenLayer(int32_t w, int32_t h) {
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(state.PenLayer.InitializeDIB(w, h));
        std::memset(state.PenLayer.BitsPointer() + state.PenLayer.PixelOffset(5, 5), 255, 4);
    }
    // The drawing calls, without the work area's.
    Lines Layers() const {
        return toolkit.Only({"place", "shape", "effect", "light", "texture", "tag", "element", "render", "torn",
                             "shadow", "reflection", "perspective"});
    }
    void EveryLayerOn() {
        Set(u"ImageSize", u"300x200");
        // Drawn at the output's size, because a composition that finds another size starts the pen
        // layer again empty.
        DrawOnPenLayer(300, 200);
        Set(u"ImageFrameWidth", u"10");
        Set(u"ImageBackShapeColorStyle", ColorStyleTexts()[1]);
        Set(u"ImageBackShapeFrameWidth", u"2");
        Set(u"ImagePNGOpacity", u"100");
        Set(u"ImageTagRadius", UiText(261));
        Set(u"ImageTornEdge1", u"3");
        Set(u"ImageShadowStyle", ShadowStyleTexts()[1]);
        Set(u"ImageBorderFrameWidth", u"3");
        host->settings[u"ImageEffect4"] = u"True";
        host->settings[u"ImageEffect11"] = u"True";
        // A template: one element of its own and its picture as the mask.
        Package(u"t.spz", ScriptLine({kScriptElementsTag, u"t", u"True", u"a||b"}), "300x200");
        host->radios[ComposeRadio::ImageLight] = 2;
        host->radios[ComposeRadio::ImageDraw] = 1;
        host->options[ComposeOption::ShowImageReflection] = true;
        host->options[ComposeOption::ImageStyle] = true;
        host->elements.AddItem(u"ScriptElements", u"row 0", u"r0||x", true, u"");
        host->elements.AddItem(u"ScriptElements", u"row 1", u"r1||x", true, u"");
    }
};
