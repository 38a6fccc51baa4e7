// The order in which the loops hand the user's input on, through real
// input (SendInput): a press whose handler lets the messages run (a panel's
// slide, a composition) is handled whole before its release and the keys
// after it, while timers and painting still run inside it.
#include "forms/MessageLoop_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormsTestUtil_win.h"
#include "RealInput_win.h"
#include "forms/PictureBox_win.h"

namespace {
std::vector<std::string>* g_seen = nullptr;

void CALLBACK TimerSeen(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (g_seen) g_seen->push_back("timer");
}

struct PressOrderTest : ::testing::Test {
    TestForm form{[this](TestForm& f) {
        box = f.Children().Add<PictureBox>(u"picDraw");
        box->SetBorderStyle(0);
        box->Move(0, 0, 200, 150);
    }};
    PictureBox* box = nullptr;
    std::vector<std::string> seen;
    int32_t pressesPumping = 1;  // the presses whose handler lets messages run

    void SetUp() override {
        g_seen = &seen;
        ASSERT_TRUE(form.Load());
        form.Move(0, 0, 3000, 2250);
        ShowWindow(form.hWnd(), SW_SHOW);
        SetForegroundWindow(form.hWnd());
        real_input::Settle(200);
        box->MouseDown.Connect([this](int16_t, int16_t, float, float) {
            seen.push_back("down");
            if (pressesPumping-- <= 0) return;
            SetTimer(nullptr, 0, 10, &TimerSeen);
            real_input::Settle(300);
            seen.push_back("down handled");
        });
        box->MouseUp.Connect([this](int16_t, int16_t, float, float) { seen.push_back("up"); });
        box->KeyDown.Connect([this](int16_t& key, int16_t) {
            if (key == VK_F5) seen.push_back("key");
        });
        seen.clear();
    }
    void TearDown() override { g_seen = nullptr; }
};
}  // namespace

TEST_F(PressOrderTest, ATapsReleaseAndTheKeysAfterItWaitForThePressThatLetsMessagesRun) {
    POINT at{100, 75};
    ClientToScreen(box->hWnd(), &at);
    real_input::MoveTo(at);
    // Press, release and a key, all in the queue before the press is handled.
    INPUT f5[2]{};
    for (INPUT& k : f5) {
        k.type = INPUT_KEYBOARD;
        k.ki.wVk = VK_F5;
    }
    f5[1].ki.dwFlags = KEYEVENTF_KEYUP;
    real_input::Send({real_input::MouseEvent(MOUSEEVENTF_LEFTDOWN), real_input::MouseEvent(MOUSEEVENTF_LEFTUP),
                      f5[0], f5[1]});
    real_input::Settle(600);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "timer", "down handled", "up", "key"}));

    // Two taps back to back, far enough apart not to be a double click:
    // each press is handled before its release and the next press.
    pressesPumping = 2;
    seen.clear();
    POINT other{150, 110};
    ClientToScreen(box->hWnd(), &other);
    real_input::Send({real_input::MouseEvent(MOUSEEVENTF_LEFTDOWN), real_input::MouseEvent(MOUSEEVENTF_LEFTUP),
                      real_input::PointerAt(other), real_input::MouseEvent(MOUSEEVENTF_LEFTDOWN),
                      real_input::MouseEvent(MOUSEEVENTF_LEFTUP)});
    real_input::Settle(1000);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "timer", "down handled", "up", "down", "timer", "down handled",
                                              "up"}));
}
