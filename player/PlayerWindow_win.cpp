/*
 * Builds the player's window as an album, a screen saver or a preview, composes slides off screen
 * and shows them at once or by a cross-fade. Create lays out the stage, makes the frame buffers
 * and may start the slide timer; from then on Proc hands messages to OnMessage. The timer and the
 * tool buttons go through Step to ShowFrame, which has ComposeFrame draw into shown_ or, for a
 * fade, into next_; Paint only copies or blends these frames. While fadeStep_ is above 0, next_
 * holds a frame that has not yet become the current one. WM_DESTROY stops timers and music.
 */
#include "player/PlayerWindow_win.h"

#include <shellapi.h>

#include <algorithm>

#include "base/WideText_win.h"

namespace {
constexpr wchar_t kClassName[] = L"PellagoPlayer";
constexpr UINT_PTR kSlideTimer = 1;
constexpr UINT_PTR kFadeTimer = 2;
// Milliseconds between two weights of a fade. ShowFrame starts at step 1 and the fade ends at step
// 10, so nine ticks make it last about 360 ms.
constexpr UINT kFadeInterval = 40;
constexpr int32_t kFadeSteps = 10;
// A button's command number is this plus its index, so the captions, the boxes and the cases under
// WM_COMMAND must keep the same order.
constexpr int kFirstTool = 101;  // play, pause, back, forward, information, close
constexpr int32_t kMouseSlack = 4;  // pixels a screen saver ignores
constexpr int32_t kNotePadding = 10;
// Used both to measure the frame and to create the window, so the two agree. It has no sizing
// border, and WS_CLIPCHILDREN keeps Paint from drawing over the tool buttons.
constexpr DWORD kAlbumStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Calls a system function that fills a buffer with a folder and returns its length. Trailing
// backslashes go, so "C:\Temp\" and "C:\Temp" give the same text; on failure the result is empty.
std::wstring Folder(UINT(WINAPI* get)(LPWSTR, UINT)) {
    wchar_t buffer[MAX_PATH] = {};
    const UINT n = get(buffer, MAX_PATH);
    // For a buffer that is too small these functions return the size they need, not a length, so
    // such an n must not be used to read the buffer.
    std::wstring path(buffer, n < MAX_PATH ? n : 0);
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

// GetTempPathW takes its size first; this swaps the arguments to fit Folder.
UINT WINAPI TempPath(LPWSTR buffer, UINT size) { return GetTempPathW(size, buffer); }

std::wstring ProgramFolder() {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer);
    return path.substr(0, path.find_last_of(L'\\') == std::wstring::npos ? 0 : path.find_last_of(L'\\'));
}

void Fill(HDC dc, const RECT& r, int32_t color) {
    // Only the low three bytes are colour. A value in the high byte of a COLORREF would select a
    // palette form, so it is masked off: -1 becomes plain white.
    const UniqueGdiObject brush(CreateSolidBrush(static_cast<COLORREF>(color & 0xFFFFFF)));
    FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

// What the system gives the album window: the work area of the screen, its
// frame around a client area, its smallest size.
WindowMetrics AlbumWindowMetrics() {
    // Starts as the whole screen, which stays in place if the work area cannot be read.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{0, 0, 0, 0};
    // Grown from an empty client area, the rectangle ends up with negative left and top, so right
    // minus left is exactly what the frame adds.
    AdjustWindowRectEx(&frame, kAlbumStyle, FALSE, 0);
    return {{work.left, work.top, work.right - work.left, work.bottom - work.top},
            frame.right - frame.left,
            frame.bottom - frame.top,
            GetSystemMetrics(SM_CXMINTRACK),
            GetSystemMetrics(SM_CYMINTRACK)};
}

// The note for a picture the player cannot show, in the system's tip
// colours, centred on the part of `area` inside the stage (on the whole
// stage when none of it is).
void DrawCannotShow(HDC dc, const SlideshowBox& area, int32_t stageWidth, int32_t stageHeight,
                    const std::u16string& name) {
    // The sums are made in 64 bits because a scaled box may reach the ends of the 32-bit range. On
    // a stage 640 wide, an area at x 600 with width 200 is cut to 600..640, so the note centres on
    // 620.
    const int64_t left = std::max<int64_t>(0, area.x), top = std::max<int64_t>(0, area.y);
    const int64_t right = std::min<int64_t>(stageWidth, int64_t{area.x} + area.width);
    const int64_t bottom = std::min<int64_t>(stageHeight, int64_t{area.y} + area.height);
    const bool inside = left < right && top < bottom;
    const int64_t cx = inside ? (left + right) / 2 : stageWidth / 2;
    const int64_t cy = inside ? (top + bottom) / 2 : stageHeight / 2;

    std::wstring text = L"此图片无法显示。";
    if (!name.empty()) text += L"\n" + ToWide(name);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT measured{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only sizes the rectangle; as it starts at 0, right and bottom
    // are the text's width and height. DT_NOPREFIX keeps an "&" in a file name as it is.
    DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_NOPREFIX | DT_CENTER);
    const int32_t w = measured.right + 2 * kNotePadding, h = measured.bottom + 2 * kNotePadding;
    const int32_t x = static_cast<int32_t>(cx - w / 2), y = static_cast<int32_t>(cy - h / 2);
    RECT box{x, y, x + w, y + h};
    FillRect(dc, &box, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_INFOTEXT));
    RECT inner{x + kNotePadding, y + kNotePadding, x + w - kNotePadding, y + h - kNotePadding};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(dc, text.c_str(), -1, &inner, DT_NOPREFIX | DT_CENTER);
    SelectObject(dc, oldFont);
}

void Draw(c32bppDIB& picture, HDC dc, const SlidePlacement& p) {
    // An empty picture or place is skipped, so callers may pass an album without an image or the
    // zero placement PlaceSlide returns.
    if (!picture.HasImage() || p.dest.width <= 0 || p.dest.height <= 0) return;
    RenderOptions o;
    o.destX = p.dest.x;
    o.destY = p.dest.y;
    o.destWidth = p.dest.width;
    o.destHeight = p.dest.height;
    o.srcX = p.source.x;
    o.srcY = p.source.y;
    o.srcWidth = p.source.width;
    o.srcHeight = p.source.height;
    picture.Render(dc, o);
}
}  // namespace

// On false `out` is empty, whatever it held before or was partly loaded with, so HasImage can be
// relied on afterwards.
bool LoadShownPicture(std::span<const uint8_t> bytes, c32bppDIB& out) {
    out.DestroyDIB();
    if (out.LoadPicture_Stream(bytes) && out.Width() > 0 && out.Height() > 0) return true;
    out.DestroyDIB();
    return false;
}

bool FrameBuffer::Make(HDC like, int32_t width, int32_t height) {
    Reset();
    // Made like the given device, not like the new memory context, whose own starting bitmap is
    // monochrome. A size of zero is raised to one pixel.
    bitmap_.reset(CreateCompatibleBitmap(like, std::max(1, width), std::max(1, height)));
    dc_.reset(CreateCompatibleDC(like));
    if (!bitmap_ || !dc_) return false;
    old_ = SelectObject(dc_.get(), bitmap_.get());
    return true;
}

void FrameBuffer::Reset() {
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first, then the context and the bitmap are released.
    if (dc_ && old_) SelectObject(dc_.get(), old_);
    old_ = nullptr;
    dc_.reset();
    bitmap_.reset();
}

// The payload and the album are held by reference and must outlive the window. Entries before
// kSlideshowFixedEntries are not slides; the tick count as seed lets random placement differ
// between runs.
PlayerWindow::PlayerWindow(SlideshowPayload& payload, SlideshowConfig config, c32bppDIB& album)
    : payload_(payload), config_(std::move(config)), album_(album), random_(GetTickCount()) {
    // The slides in the payload's order; one that cannot be shown shows
    // the album picture and the player's note for its time.
    for (int32_t i = kSlideshowFixedEntries; i < payload_.Count(); ++i) slides_.push_back(i);
}

PlayerWindow::~PlayerWindow() {
    // DestroyWindow sends WM_DESTROY before it returns, while the members OnMessage uses still
    // live. A window the user has closed has already set wnd_ to null.
    if (wnd_) DestroyWindow(wnd_);
}

// Takes a payload entry, not a position in slides_. The name is set even when loading fails, since
// the note shows it.
bool PlayerWindow::LoadSlide(int32_t entry, c32bppDIB& out, std::u16string& name) {
    const std::optional<std::vector<uint8_t>> bytes = payload_.Read(entry);
    name = payload_.Name(entry);
    return bytes && LoadShownPicture(*bytes, out);
}

bool PlayerWindow::Create(const PlayerStart& start) {
    // Set before the window exists, because messages sent during its creation already reach
    // OnMessage, which reads run_.
    run_ = start.run;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);

    const std::wstring title = ToWide(config_.ImageTitle);
    DWORD style = kAlbumStyle;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    const PictureExtent extent = AlbumExtent(album_.Width(), album_.Height(), config_.ImagePosition);
    const bool tools = run_ == PlayerRun::Album && config_.ImageShowTools;
    // Worked out for every run: the preview also composes on this stage, and the screen saver
    // replaces it below.
    const AlbumWindowLayout layout = LayOutAlbumWindow(extent, tools, AlbumWindowMetrics());
    stage_ = layout.stage;
    int32_t x = layout.window.x, y = layout.window.y, cx = layout.window.width, cy = layout.window.height;
    if (run_ == PlayerRun::ScreenSaver) {
        style = WS_POPUP;
        exStyle = WS_EX_TOPMOST;
        x = 0;
        y = 0;
        cx = GetSystemMetrics(SM_CXSCREEN);
        cy = GetSystemMetrics(SM_CYSCREEN);
        stage_ = PlaceOnStage(extent, cx, cy);
    } else if (run_ == PlayerRun::Preview) {
        // The album window's stage, drawn shrunk into the preview.
        parent = reinterpret_cast<HWND>(static_cast<uintptr_t>(start.previewWindow));
        // The handle is a number from the command line, so it may name no window, or one closed
        // since.
        if (!IsWindow(parent)) return false;
        RECT r{};
        GetClientRect(parent, &r);
        style = WS_CHILD | WS_VISIBLE;
        x = y = 0;
        cx = r.right;
        cy = r.bottom;
    }
    // `this` travels as the creation parameter, and Proc picks it up in WM_NCCREATE.
    wnd_ = CreateWindowExW(exStyle, kClassName, title.c_str(), style, x, y, cx, cy, parent, nullptr,
                           wc.hInstance, this);
    if (!wnd_) return false;

    // Both frames must exist before the first frame is composed and UpdateWindow asks for a paint.
    // On failure wnd_ stays set and the destructor closes the window.
    HDC screen = GetDC(wnd_);
    const bool made =
        shown_.Make(screen, stage_.width, stage_.height) && next_.Make(screen, stage_.width, stage_.height);
    ReleaseDC(wnd_, screen);
    if (!made) return false;
    CreateTools(layout.tools);

    // Layer order 2 and an album without slides open on the picture alone;
    // an album picture that cannot be shown opens on the note that says so.
    current_ = (config_.ImageArrange == SlideArrange::TitleFirst || slides_.empty() || !album_.HasImage()) ? -1 : 0;
    // The first frame goes straight into shown_, without a fade, as there is nothing to fade from.
    ComposeFrame(shown_.dc(), current_);
    if (run_ == PlayerRun::Album && config_.ImageMusic) {
        // Folder has removed the trailing backslash, so it is added again. The result of Play is
        // not needed: without music the slides still run.
        if (const std::optional<std::vector<uint8_t>> music = payload_.Read(1))
            music_.Play(*music, Folder(TempPath) + L"\\");
    }
    // The system counts these calls; WM_DESTROY makes the matching one that brings the pointer
    // back.
    if (run_ == PlayerRun::ScreenSaver) ShowCursor(FALSE);
    ShowWindow(wnd_, SW_SHOWNORMAL);
    UpdateWindow(wnd_);
    // The screen saver and the preview have no play button, so they start by themselves whatever
    // the configuration says.
    if (config_.ImageAutoStart || run_ != PlayerRun::Album) Play(true);
    return true;
}

void PlayerWindow::CreateTools(const std::vector<SlideshowBox>& boxes) {
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // Stops at the shorter of the two lists; without a tool strip there are no boxes and no
    // buttons are made.
    for (size_t i = 0; i < boxes.size() && i < config_.ImageToolbar.size(); ++i) {
        const SlideshowBox& at = boxes[i];
        HWND b = CreateWindowExW(0, L"BUTTON", ToWide(config_.ImageToolbar[i]).c_str(),
                                 WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, at.x, at.y, at.width, at.height, wnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstTool + static_cast<int>(i))),
                                 GetModuleHandleW(nullptr), nullptr);
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void PlayerWindow::Play(bool on) {
    playing_ = on;
    // Setting a timer that already runs replaces it, so pressing play again restarts the full
    // slide time. Pausing stops only this timer, and a running fade still finishes.
    if (on) SetTimer(wnd_, kSlideTimer, static_cast<UINT>(config_.ImageTime), nullptr);
    else KillTimer(wnd_, kSlideTimer);
}

void PlayerWindow::Step(int32_t by) {
    if (slides_.empty()) return;
    const int32_t n = static_cast<int32_t>(slides_.size());
    // From the album picture alone, forward goes to the first slide and back to the last.
    // Otherwise it wraps; the extra + n is needed because % keeps the sign: with 5 slides, from 0
    // by -1, (-1 % 5 + 5) % 5 gives 4.
    const int32_t target = current_ < 0 ? (by > 0 ? 0 : n - 1) : ((current_ + by) % n + n) % n;
    ShowFrame(target);
}

void PlayerWindow::ShowFrame(int32_t slide) {
    // The fade timer stops first, and an unfinished fade is copied into shown_ before next_ is
    // overwritten. The new fade then starts from a whole frame.
    KillTimer(wnd_, kFadeTimer);
    if (fadeStep_ > 0) {  // a fade still running ends on its slide
        BitBlt(shown_.dc(), 0, 0, stage_.width, stage_.height, next_.dc(), 0, 0, SRCCOPY);
        current_ = fadeNext_;
        fadeStep_ = 0;
    }
    if (config_.ImageEffect) {
        ComposeFrame(next_.dc(), slide);
        // current_ stays on the old slide until the last fade tick takes fadeNext_ over.
        fadeNext_ = slide;
        fadeStep_ = 1;
        SetTimer(wnd_, kFadeTimer, kFadeInterval, nullptr);
    } else {
        ComposeFrame(shown_.dc(), slide);
        current_ = slide;
    }
    InvalidateRect(wnd_, nullptr, FALSE);
}

void PlayerWindow::ComposeFrame(HDC dc, int32_t slide) {
    // Clears the whole stage, since the buffer still holds an earlier frame and the pictures may
    // not cover it.
    Fill(dc, RECT{0, 0, stage_.width, stage_.height}, config_.ImageBackColor);
    const SlidePlacement albumPlace{{0, 0, album_.Width(), album_.Height()}, stage_.album};
    const SlideshowBox stage{0, 0, stage_.width, stage_.height};
    if (slide < 0) {
        if (album_.HasImage()) Draw(album_, dc, albumPlace);
        else DrawCannotShow(dc, stage, stage_.width, stage_.height, payload_.Name(2));
        return;
    }
    const SlideshowBox& pos = config_.ImagePosition;
    // With the title first, slides use the full stage; otherwise the slide area, given in album
    // pixels, is moved and scaled with the album picture.
    const SlideshowBox area = config_.ImageArrange == SlideArrange::TitleFirst ? stage : stage_.ToStage(pos);
    c32bppDIB picture;
    std::u16string name;
    if (!LoadSlide(slides_[static_cast<size_t>(slide)], picture, name)) {
        Draw(album_, dc, albumPlace);
        DrawCannotShow(dc, area, stage_.width, stage_.height, name);
        return;
    }
    // Drawn for every mode, though only random placement uses it; this keeps PlaceSlide free of
    // state.
    const double random = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    const SlidePlacement place = PlaceSlide(config_.ImageMode, picture.Width(), picture.Height(), area, random);
    // The order of drawing is the layer order: here the album goes beneath the slide, while
    // InsideUnder draws it afterwards, so the slide shows only where the album lets it through.
    if (config_.ImageArrange == SlideArrange::InsideOver) Draw(album_, dc, albumPlace);
    Draw(picture, dc, place);
    if (config_.ImageArrange == SlideArrange::InsideUnder) Draw(album_, dc, albumPlace);
    // The name comes last and so lies above both pictures, near the lower left corner of the area.
    if (config_.ImageFileName) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, static_cast<COLORREF>(config_.ImageTextColor & 0xFFFFFF));
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        const std::wstring text = ToWide(name);
        TextOutW(dc, area.x + 4, area.y + area.height - 18, text.c_str(), static_cast<int>(text.size()));
        SelectObject(dc, old);
    }
}

void PlayerWindow::Paint(HDC dc) {
    RECT client{};
    GetClientRect(wnd_, &client);
    HDC source = shown_.dc();
    if (fadeStep_ > 0) {
        // The next frame over the shown one with a rising weight.
        if (!back_.dc()) back_.Make(dc, stage_.width, stage_.height);
        // Each paint starts again from the untouched shown frame. Blending onto the previous
        // result would add up the weights and finish the fade too early.
        BitBlt(back_.dc(), 0, 0, stage_.width, stage_.height, shown_.dc(), 0, 0, SRCCOPY);
        // Step 1 gives 255 * 1 / 10 = 25 and step 9 gives 229; full weight is not needed, since
        // step 10 swaps the frames. The final 0 means the pixels' own alpha is ignored.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(255 * fadeStep_ / kFadeSteps), 0};
        AlphaBlend(back_.dc(), 0, 0, stage_.width, stage_.height, next_.dc(), 0, 0, stage_.width, stage_.height, blend);
        source = back_.dc();
    }
    if (run_ == PlayerRun::Preview) {
        // HALFTONE averages pixels when shrinking, where the default mode would drop lines.
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, stage_.width, stage_.height, SRCCOPY);
    } else {
        BitBlt(dc, 0, 0, stage_.width, stage_.height, source, 0, 0, SRCCOPY);
        // The tool strip below the stage, and what a system that made the
        // window larger than asked adds beside it.
        const RECT strip{0, stage_.height, client.right, client.bottom};
        if (client.bottom > stage_.height) FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
        if (client.right > stage_.width)
            Fill(dc, RECT{stage_.width, 0, client.right, stage_.height}, config_.ImageBackColor);
    }
}

// The index of the album button under a client point, or -1; outside the album run there are none.
// Where buttons overlap, the first in the list wins.
int32_t PlayerWindow::ButtonAt(int32_t x, int32_t y) const {
    if (run_ != PlayerRun::Album) return -1;
    for (size_t i = 0; i < config_.ImageButton.size(); ++i) {
        const SlideshowBox b = stage_.ToStage(config_.ImageButton[i].box);
        // The right and bottom edges are outside: a box at 100 with width 50 covers 100 to 149.
        // The sums are in 64 bits so that a very wide box cannot overflow.
        if (x >= b.x && y >= b.y && x < int64_t{b.x} + b.width && y < int64_t{b.y} + b.height)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void PlayerWindow::OpenButtonAt(int32_t x, int32_t y) {
    const int32_t i = ButtonAt(x, y);
    if (i < 0) return;
    // Folders without their backslash: the targets add their own.
    const TargetFolders f{ToU16(ProgramFolder()), ToU16(Folder(GetWindowsDirectoryW)),
                          ToU16(Folder(GetSystemDirectoryW)), ToU16(Folder(TempPath))};
    // Macros are replaced before the target is classified, because a text starting with
    // "#AppPath#" becomes a local path only then.
    const std::wstring target = ToWide(ExpandTargetMacros(config_.ImageButton[static_cast<size_t>(i)].target, f));
    switch (ClassifyTarget(ToU16(target))) {
    case TargetKind::WebAddress:
    case TargetKind::MailAddress:
        break;
    case TargetKind::LocalPath:
        // A path must exist at the moment of the click; web and mail addresses go to the shell
        // without this test.
        if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) return;
        break;
    case TargetKind::Nothing:
        return;
    }
    ShellExecuteW(wnd_, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void PlayerWindow::ShowInformation(HWND owner, const SlideshowConfig& c) {
    std::wstring text = ToWide(c.ImageTitle);
    for (const std::u16string& line : c.ImageAuthor)
        if (!line.empty()) text += L"\r\n" + ToWide(line);
    MessageBoxW(owner, text.c_str(), ToWide(c.ImageTitle).c_str(), MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK PlayerWindow::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The object is tied to the window here, and wnd_ is set at once because OnMessage needs it
    // before CreateWindowExW returns. Messages that come earlier find no object and get the
    // default handling.
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<PlayerWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->wnd_ = wnd;
    }
    auto* self = reinterpret_cast<PlayerWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    return self ? self->OnMessage(msg, wp, lp) : DefWindowProcW(wnd, msg, wp, lp);
}

LRESULT PlayerWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    const bool saver = run_ == PlayerRun::ScreenSaver;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd_, &ps);
        Paint(dc);
        EndPaint(wnd_, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased: Paint covers the client area itself, and erasing first
        // would flicker.
        return 1;
    case WM_TIMER:
        if (wp == kFadeTimer) {
            // The tick that reaches kFadeSteps makes the next frame the shown one and sets the
            // step to 0, so the paint that follows copies it without blending.
            if (++fadeStep_ >= kFadeSteps) {
                KillTimer(wnd_, kFadeTimer);
                BitBlt(shown_.dc(), 0, 0, stage_.width, stage_.height, next_.dc(), 0, 0, SRCCOPY);
                current_ = fadeNext_;
                fadeStep_ = 0;
            }
            InvalidateRect(wnd_, nullptr, FALSE);
        } else if (wp == kSlideTimer) {
            Step(1);
        }
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wp) - kFirstTool) {
        case 0: Play(true); break;
        case 1: Play(false); break;
        case 2: Step(-1); break;
        case 3: Step(1); break;
        case 4: ShowInformation(wnd_, config_); break;
        case 5: DestroyWindow(wnd_); break;
        default: break;
        }
        return 0;
    case WM_SETCURSOR:
        if (!saver && LOWORD(lp) == HTCLIENT) {
            // This message carries no position, so the pointer is asked for and converted to
            // client pixels. Returning TRUE keeps the default handling from setting the arrow
            // again.
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(wnd_, &p);
            if (ButtonAt(p.x, p.y) >= 0) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        break;
    case WM_LBUTTONUP:
        // The coordinates are signed 16-bit values; without the cast, a point left of or above the
        // window would become a large positive number.
        if (!saver) OpenButtonAt(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        break;
    case WM_MOUSEMOVE:
        if (saver) {
            const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            // Windows can send a move without the mouse having moved, as when a window appears, so
            // the first one only sets the reference. From x 500, a move to 504 is ignored and 505
            // closes the saver.
            if (firstMouse_.x < 0) firstMouse_ = p;
            else if (std::abs(p.x - firstMouse_.x) > kMouseSlack || std::abs(p.y - firstMouse_.y) > kMouseSlack)
                DestroyWindow(wnd_);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (saver) {
            DestroyWindow(wnd_);
            return 0;
        }
        break;
    case WM_ACTIVATEAPP:
        // wp is 0 when another program becomes active, and the saver then gives way.
        if (saver && !wp) DestroyWindow(wnd_);
        break;
    case WM_DESTROY:
        // The timers need the handle, so wnd_ is cleared after them; that in turn keeps the
        // destructor from destroying the window twice. PostQuitMessage ends the message loop.
        KillTimer(wnd_, kSlideTimer);
        KillTimer(wnd_, kFadeTimer);
        music_.Stop();
        if (saver) ShowCursor(TRUE);
        wnd_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(wnd_, msg, wp, lp);
}
