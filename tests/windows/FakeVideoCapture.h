// A video-capture system with drivers of our choosing: it lists them, makes
// one capture window, answers the capture messages as a driver would and
// keeps every call in order.
#pragma once
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "windows/IVideoCapture.h"
#include "windows/modWebcam.h"

// Keeps one piece of driver state, `connected`, which a connect message sets, a disconnect clears,
// and the status, save, dialog and preview answers depend on. Creating, sending, positioning and
// destroying each append a `Call`, so one list shows their order across methods; asking for a
// driver description leaves no entry. A test fills `drivers` and the two hooks first, runs the
// code, then reads `calls`, directly or through `Messages` and `LastSend`. A refused message is
// logged like an answered one.
class FakeVideoCapture : public IVideoCapture {
public:
    struct Driver {
        std::string name, version;
        uint32_t width = 320, height = 240;
        bool connects = true;
    };
    struct Call {
        enum Kind { Create, Send, Position, Destroy } kind = Send;
        uint32_t message = 0;
        // For a Create entry this holds the window id, since that call has no message parameters.
        std::uintptr_t wParam = 0;
        std::intptr_t lParam = 0;
        bool recordZeroed = false;  // a record handed in was all zero bytes
        std::string text;           // the path of WM_CAP_FILE_SAVEDIBA
        int32_t x = 0, y = 0, width = 0, height = 0;
        uint32_t flags = 0;
    };

    static Call Of(Call::Kind kind) {
        Call c;
        c.kind = kind;
        return c;
    }

    // Keyed by driver index, so a list with gaps can be set up; an index missing here fails both
    // the description and the connect.
    std::map<int32_t, Driver> drivers;
    WindowHandle windowToMake = 0x5150;  // 0: no capture window, as under Wine
    static constexpr std::intptr_t kCallback = 0x7777;
    // Writes the frame; the message's answer.
    std::function<bool(const std::string& path)> saveFrame = [](const std::string&) { return true; };
    // What the driver dialogs do (the format dialog may change the size).
    std::function<void()> formatDialog;

    std::vector<Call> calls;
    // -1 while no driver is connected; 0 is a valid driver index.
    int32_t connected = -1;
    // Counts attempts, so it rises even when `windowToMake` is 0.
    int32_t created = 0;
    WindowHandle parent = 0;

    bool GetDriverDescription(int32_t index, DescriptionBuffer& name, DescriptionBuffer& version) override {
        auto it = drivers.find(index);
        if (it == drivers.end()) return false;
        // No terminator is written, and bytes past the text keep what the caller put there. A name
        // longer than the buffer is cut to its size.
        std::memcpy(name.data(), it->second.name.data(), std::min(name.size(), it->second.name.size()));
        std::memcpy(version.data(), it->second.version.data(), std::min(version.size(), it->second.version.size()));
        return true;
    }
    WindowHandle CreateCaptureWindow(std::u16string_view, uint32_t style, int32_t x, int32_t y, int32_t width,
                                     int32_t height, WindowHandle parentWindow, int32_t id) override {
        ++created;
        parent = parentWindow;
        Call c = Of(Call::Create);
        c.flags = style;
        c.x = x, c.y = y, c.width = width, c.height = height;
        c.wParam = static_cast<std::uintptr_t>(id);
        calls.push_back(c);
        return windowToMake;
    }
    std::intptr_t SendCaptureMessage(WindowHandle window, uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override {
        Call c = Of(Call::Send);
        c.message = message, c.wParam = wParam, c.lParam = lParam;
        // For many messages lParam is a plain number, so the pointer is followed only in the cases
        // below that carry an address.
        auto* record = reinterpret_cast<uint8_t*>(lParam);
        switch (message) {
        case WM_CAP_DRIVER_GET_CAPS:
        case WM_CAP_GET_STATUS:
            // wParam is the record's size in bytes. The check has to come before the second
            // switch, which overwrites the record.
            c.recordZeroed = std::all_of(record, record + wParam, [](uint8_t b) { return b == 0; });
            break;
        case WM_CAP_FILE_SAVEDIBA:
            c.text = reinterpret_cast<const char*>(lParam);
            break;
        default:
            break;
        }
        // Logged before the answer is worked out, so a `saveFrame` or `formatDialog` hook already
        // finds its own message at the end of `calls`.
        calls.push_back(c);
        switch (message) {
        case WM_CAP_DRIVER_CONNECT: {
            auto it = drivers.find(static_cast<int32_t>(wParam));
            // A failed connect leaves `connected` as it was: with driver 0 connected, a connect to
            // an unlisted 5 answers 0 and driver 0 stays.
            if (it == drivers.end() || !it->second.connects) return 0;
            connected = it->first;
            return 1;
        }
        case WM_CAP_DRIVER_DISCONNECT:
            connected = -1;
            return 1;
        case WM_CAP_DRIVER_GET_CAPS:
            std::memset(record, 0xAB, wParam);  // the answer is not read
            return connected >= 0;
        case WM_CAP_GET_STATUS: {
            if (connected < 0) return 0;
            const Driver& d = drivers[connected];
            // The filler makes every field other than the two sizes hold a value no driver would
            // plausibly give; the record must have room for at least 8 bytes.
            std::memset(record, 0xCD, wParam);
            std::memcpy(record, &d.width, 4);
            std::memcpy(record + 4, &d.height, 4);
            return 1;
        }
        case WM_CAP_FILE_SAVEDIBA:
            // Without a connected driver the hook is not run, so no frame gets written.
            return connected >= 0 && saveFrame(c.text);
        case WM_CAP_DLG_VIDEOFORMAT:
            // The hook runs before the answer and may change a driver's size; the next
            // WM_CAP_GET_STATUS reads the map again and reports the new one.
            if (formatDialog) formatDialog();
            return connected >= 0;
        case WM_CAP_DLG_VIDEOSOURCE:
        case WM_CAP_SET_PREVIEW:
        case WM_CAP_SET_PREVIEWRATE:
            return connected >= 0;
        default:
            return 1;
        }
    }
    void SetWindowPosition(WindowHandle, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags) override {
        Call c = Of(Call::Position);
        c.x = x, c.y = y, c.width = width, c.height = height, c.flags = flags;
        calls.push_back(c);
    }
    void DestroyWindow(WindowHandle) override { calls.push_back(Of(Call::Destroy)); }
    std::intptr_t StatusCallback() override { return kCallback; }

    // The sent messages in order, as their numbers.
    std::vector<uint32_t> Messages() const {
        std::vector<uint32_t> out;
        for (const Call& c : calls)
            if (c.kind == Call::Send) out.push_back(c.message);
        return out;
    }
    // Null when the message was never sent. The pointer goes into `calls`, so it must not be kept
    // across another recorded call.
    const Call* LastSend(uint32_t message) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->kind == Call::Send && it->message == message) return &*it;
        return nullptr;
    }
};
