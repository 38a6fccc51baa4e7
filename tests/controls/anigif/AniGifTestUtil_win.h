// Shared by the player's Wine tests: a shown form holding players, the
// manual frame timers, fixture files and GIFs built in code.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "base/BinaryFile.h"
#include "controls/WindowTimers_win.h"
#include "controls/anigif/ctlAniGIF_win.h"
#include "forms/FormsTestUtil_win.h"
#include "palette/anigif/GifBuilder.h"

inline std::u16string FixturePath(const char* name) {
    const std::string path = std::string(QM_FIXTURE_DIR) + "/anigif/" + name;
    return std::u16string(path.begin(), path.end());
}

inline std::vector<uint8_t> FixtureBytes(const char* name) {
    return ReadWholeFile(PathFromText(FixturePath(name))).value_or(std::vector<uint8_t>{});
}

struct PlayerTest : ::testing::Test {
    WindowTimerRecorder timers;
    TestForm form;
    void SetUp() override {
        ASSERT_TRUE(form.Load());
        form.Move(0, 0, 400 * 15, 300 * 15);
        ShowInactive(form);
    }
    void TearDown() override { form.Unload(); }
    ctlAniGIF* AddPlayer(const char16_t* name, int32_t x, int32_t y, int32_t w, int32_t h,
                         const PropertySet* design = nullptr) {
        ctlAniGIF* p = form.Children().Add<ctlAniGIF>(name, kNoIndex, design);
        if (p) p->Move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
        return p;
    }
    bool Step(ctlAniGIF& p) { return timers.Fire(p.PlayTimerId()); }
};

// Frames of n x 1 pixels, all of index 1, each with delay 0 (or `delay`).
inline std::vector<uint8_t> Frames(int32_t n, uint16_t delay = 0, uint16_t loops = 0, bool loopBlock = false) {
    GifBuilder g(4);
    if (loopBlock) g.Loop(loops);
    for (int32_t i = 0; i < n; ++i) g.Control(1, delay).Fill(0, 0, 2, 1, 1);
    g.End();
    return g.bytes;
}
