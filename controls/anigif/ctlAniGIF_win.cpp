/*
 * Loads, plays and paints an animated GIF. Bytes from a file, an array, a remote read or the saved
 * set go into gifBytes_, and LoadGIFData parses them, makes the surfaces and decodes frame 1. The
 * other frames follow at once or later, and outside the designer the bytes are then freed, since
 * the strip holds what painting needs. playback_ keeps the current frame and the action, while
 * this class supplies timers, sizing and painting. Changes to the strip or the colour tables pause
 * playing first and resume it afterwards.
 */
#include "controls/anigif/ctlAniGIF_win.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "base/BinaryFile.h"
#include "controls/anigif/AniGifSavedSet.h"
#include "controls/WindowTimers_win.h"
#include "forms/PictureResources_win.h"
#include "forms/Surface_win.h"
#include "image/modParsers_win.h"
#include "palette/anigif/AniGifFrameFile.h"

namespace {
constexpr std::u16string_view kRemoteProperty = u"remoteGIF";

// More than a header's worth of data that begins "GIF89a" or "GIF87a" (in
// any case).
bool LooksLikeGif(const std::vector<uint8_t>& data) {
    // This length also covers UserControl_AsyncReadComplete, which reads data[6] to data[9]
    // without a test of its own.
    if (data.size() <= 14) return false;
    std::string head(data.begin(), data.begin() + 6);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head == "gif89a" || head == "gif87a";
}

// The file a picture object keeps of itself (a GIF picture its GIF file),
// as it saves itself into a stream; empty when it cannot.
std::vector<uint8_t> PictureFileBytes(IPicture& picture) {
    ComPtr<IStream> stream;
    // TRUE ties the memory block to the stream, which frees it on release, so the bytes are copied
    // out before the function returns.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return {};
    LONG size = 0;
    if (FAILED(picture.SaveAsFile(stream.get(), TRUE, &size)) || size <= 0) return {};
    HGLOBAL memory = nullptr;
    if (FAILED(GetHGlobalFromStream(stream.get(), &memory))) return {};
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(memory));
    if (!bytes) return {};
    // A global block may be larger than what was asked for, so the length comes from SaveAsFile,
    // and the minimum keeps the copy inside the block.
    std::vector<uint8_t> file(bytes, bytes + std::min<size_t>(static_cast<size_t>(size), GlobalSize(memory)));
    GlobalUnlock(memory);
    return file;
}
}  // namespace

ctlAniGIF::ctlAniGIF(Container& container, std::u16string name, int16_t index)
    : UserControl(container, std::move(name), index) {}

ctlAniGIF::~ctlAniGIF() {
    ClearGIF();
    // The thunk is the procedure given to the timers, so it goes only after ClearGIF has emptied
    // the playback.
    timerCallback_.FreeCallbackThunk();
}

// ---- loading ------------------------------------------------------------

bool ctlAniGIF::LoadAnimatedGIF_File(std::u16string_view fileName) {
    // std::filesystem opens the name with the wide functions, so names
    // outside the ANSI code page ("España.gif" under 936) load too.
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathFromText(fileName));
    // An empty file leaves the held bytes in place, as an empty array does, and LoadGIFData works
    // on those. Once the frames are decoded no bytes are held, and such a call then empties the
    // player.
    if (bytes && !bytes->empty()) gifBytes_ = std::move(*bytes);
    else if (!bytes) gifBytes_.clear();
    return LoadGIFData() > 0;
}

bool ctlAniGIF::LoadAnimatedGIF_Array(std::span<const uint8_t> bytes) {
    if (!bytes.empty()) gifBytes_.assign(bytes.begin(), bytes.end());
    return LoadGIFData() > 0;
}

void ctlAniGIF::LoadAnimatedGIF_Remote(std::u16string_view remotePath) {
    if (remotePath.empty()) return;
    // The property name marks the read as this control's; the two handlers below ignore reads
    // under other names.
    if (!AsyncRead(std::u16string(remotePath), std::u16string(kRemoteProperty))) RemoteLoadFailure.Raise();
}

void ctlAniGIF::UserControl_AsyncReadProgress(const AsyncProperty& property) {
    if (property.PropertyName != kRemoteProperty || property.StatusCode != kAsyncStatusError) return;
    // Ended before the event is raised, so a handler that starts another load does not have it
    // cancelled here.
    CancelAsyncRead(kRemoteProperty);
    RemoteLoadFailure.Raise();
}

void ctlAniGIF::UserControl_AsyncReadComplete(const AsyncProperty& property) {
    if (property.PropertyName != kRemoteProperty) return;
    const std::vector<uint8_t>& data = property.Value;
    if (!LooksLikeGif(data)) {
        RemoteLoadFailure.Raise();
        return;
    }
    // The logical screen's size, bytes 7 to 10, little-endian.
    const int32_t width = data[6] | (data[7] << 8), height = data[8] | (data[9] << 8);
    bool cancel = false;
    RemoteLoadComplete.Raise(std::floor(ContainerOf().ToChildScaleX(width)),
                             std::floor(ContainerOf().ToChildScaleY(height)), cancel);
    // The handler can refuse the GIF once it knows the size. This load has touched nothing yet, so
    // what was shown stays.
    if (cancel) return;
    gifBytes_ = data;
    LoadGIFData();
}

void ctlAniGIF::ClearPlayer() {
    gifBytes_.clear();
    LoadGIFData();  // no bytes: everything released, repainted
}

int32_t ctlAniGIF::LoadGIFData() {
    // The old GIF goes first, so a load that fails does not bring it back. The result is the frame
    // count, with 0 for no bytes, no frames found or surfaces that could not be made.
    ClearGIF();
    int32_t count = 0;
    if (!gifBytes_.empty()) {
        index_ = ParseGIF(gifBytes_);
        count = index_.FrameCount();
        if (count > 0 && !BuildFrames()) count = 0;
        if (count == 1 && !DesignMode()) FrameChanged.Raise(1, false);
    }
    // ClearGIF keeps the surfaces' memory, so it is freed here, and the repaint wipes the last
    // picture off.
    if (count == 0) {
        gifBytes_.clear();
        ClearGIF();
        surfaces_.Release();
        Repaint();
    }
    return count;
}

void ctlAniGIF::ClearGIF() {
    playback_.Load({});
    playback_.SetLoops(0);
    index_ = {};
    // The surfaces' memory stays for the next GIF (the frame index is gone,
    // so nothing is drawn from them); a failed load or the end frees it.
    tableCache_.reset();
    stripFrames_ = 0;
    // Zero marks a scale not worked out yet, which UserControl_Show tests for.
    scaleX_ = scaleY_ = 0;
    firstOriented_ = false;
}

bool ctlAniGIF::BuildFrames() {
    const bool design = DesignMode();
    // Needs index_ freshly parsed and gifBytes_ still filled. On false, LoadGIFData does the
    // cleaning up.
    const std::optional<AniSurfacePlan> plan = PlanSurfaces(index_, design);
    if (!plan || !surfaces_.Create(*plan, index_.logicalWidth, index_.logicalHeight)) return false;
    stripFrames_ = plan->stripFrames;
    DecodeFramesIntoStrip(gifBytes_, index_, 1, 1, surfaces_.Strip());
    // Frame 1 is mirrored before it is first shown.
    OrientStripFrames(index_, 1, 1, mirrored_, surfaces_.Strip());
    // Notes that frame 1 already carries the mirroring; a second pass over it in
    // BuildRemainingFrames would turn it back.
    firstOriented_ = true;
    std::vector<int32_t> delays;
    for (const AniFrame& f : index_.frames) delays.push_back(f.Delay);
    playback_.Load(std::move(delays));
    playback_.SetLoops(index_.loops);
    // Set before ResizeToPicture, which only repaints and works out no scale while the current
    // frame is 0.
    playback_.SetCurrentFrame(1);
    if (design) {
        // A designer shows frame 1 at its own size and plays nothing; the
        // bytes stay for the saved set.
        const int32_t word = stretchWord_;
        // Lent to ResizeToPicture for this one call. The real word must come back, because
        // UserControl_WriteProperties saves it.
        stretchWord_ = 4;
        ResizeToPicture();
        stretchWord_ = word;
        firstOriented_ = false;
        return true;
    }
    ResizeToPicture();
    // The rest is decoded later only if delayAnimation_ is not 0, the strip has more than one
    // frame and Start succeeds; otherwise it is done now. Start is tested last so that it is not
    // called when there is nothing to wait for.
    if (delayAnimation_ == 0 || stripFrames_ == 1 || !playback_.Start(true)) BuildRemainingFrames();
    return true;
}

void ctlAniGIF::BuildRemainingFrames() {
    if (stripFrames_ > 1) {
        surfaces_.ForgetLoadedTable();
        DecodeFramesIntoStrip(gifBytes_, index_, 2, stripFrames_, surfaces_.Strip());
    }
    // Skips frame 1 if it was mirrored when loaded. stripFrames_ may be 1, which then leaves
    // nothing to turn.
    OrientStripFrames(index_, firstOriented_ ? 2 : 1, stripFrames_, mirrored_, surfaces_.Strip());
    firstOriented_ = false;
    // The swap gives the memory back, where clear() would keep the capacity. Decoding above needed
    // the bytes, so this cannot come earlier.
    std::vector<uint8_t>().swap(gifBytes_);  // every frame is in the strip
    // Bit 2 is set in modes 2 and 3, so those pass true and modes 0 and 1 pass false.
    playback_.Finish((delayAnimation_ & 2) != 0);
}

void ctlAniGIF::KeepFirstFrameOnly() {
    // Needs at least one frame, since resize would otherwise invent an empty one.
    index_.frames.resize(1);
    index_.blocks.resize(1);
    // With disposal 0, PaintFrame has nothing to undo or save for the one frame left.
    index_.frames[0].Disposal = 0;
    stripFrames_ = 1;
}

// ---- timers ---------------------------------------------------------------

bool ctlAniGIF::SetFrameTimer(AniTimer kind, uint32_t milliseconds) {
    // A TIMERPROC carries no object pointer, so a thunk bound to this control is made on first use
    // and kept for later timers.
    if (!timerProc_)
        timerProc_ = timerCallback_.cb_Callback(
            [this](HWND window, UINT message, UINT_PTR id, DWORD time) { AnimationTimerProc(window, message, id, time); });
    if (!timerProc_) return false;
    // Remembered because a timer can be killed only through the window it was set on.
    timerWindow_ = ContainerOf().ContainerWindow();
    return WindowTimers().Set(timerWindow_, kind == AniTimer::Play ? PlayTimerId() : DecodeTimerId(), milliseconds,
                              timerProc_);
}

void ctlAniGIF::KillFrameTimer(AniTimer kind) {
    WindowTimers().Kill(timerWindow_, kind == AniTimer::Play ? PlayTimerId() : DecodeTimerId());
}

void ctlAniGIF::AnimationTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    // Both timers arrive through the one procedure, and the id tells them apart; other ids are
    // ignored.
    if (id == PlayTimerId()) playback_.TimerFired(AniTimer::Play);
    else if (id == DecodeTimerId()) playback_.TimerFired(AniTimer::DecodeTick);
}

// ---- sizing and painting ------------------------------------------------

AniDisplaySize ctlAniGIF::DisplaySize() {
    Surface& surface = Canvas();
    return GetDisplaySize(Stretch(), AutoSize(), surface.PixelWidth(), surface.PixelHeight(), index_.logicalWidth,
                          index_.logicalHeight);
}

void ctlAniGIF::ResizeToPicture() {
    // The Move below can lead to UserControl_Resize, which calls this method again. The flag ends
    // that inner call, so the size is worked out once.
    if (resizing_) return;
    if (CurrentFrame() == 0) {
        Repaint();  // the container's picture, as a windowless control shows
        return;
    }
    const AniDisplaySize size = DisplaySize();
    // Stored before the repaint, which hands the scale to PaintFrame.
    scaleX_ = size.scaleX;
    scaleY_ = size.scaleY;
    if (size.width != Canvas().PixelWidth() || size.height != Canvas().PixelHeight()) {
        resizing_ = true;
        // The size is in pixels while Move takes the container's units. Without a change of size
        // the move is left out.
        Move(Left(), Top(), ContainerOf().ToChildScaleX(size.width), ContainerOf().ToChildScaleY(size.height));
        resizing_ = false;
    }
    Repaint();
}

void ctlAniGIF::Repaint() {
    // Callers need no test of their own: without leave to paint or a window, nothing happens, and
    // the state they set is used at the next paint.
    if (!CanRepaint() || !hWnd()) return;
    HDC dc = hDC();
    Surface& surface = Canvas();
    // Under the picture lies what lies under the control.
    const RECT all{0, 0, surface.PixelWidth(), surface.PixelHeight()};
    HBRUSH back = CreateSolidBrush(ResolveColor(BackColor()));
    FillRect(dc, &all, back);
    DeleteObject(back);
    // The layers go from the bottom up: back colour, container's picture, frame, outline. Each
    // covers the one before, so the order matters.
    BlendContainerPicture(dc, 255);
    if (CurrentFrame() > 0) {
        AniPaintState state;
        state.scaleX = scaleX_;
        state.scaleY = scaleY_;
        state.offsetX = offsetX_;
        state.offsetY = offsetY_;
        state.fillBack = backStyle_ == 1;
        state.backColor = ResolveColor(BackColor());
        state.surfaceWidth = surface.PixelWidth();
        state.surfaceHeight = surface.PixelHeight();
        // Scaled frames are written straight into this memory at 4 bytes a pixel, so a surface 100
        // pixels wide has rows of 400 bytes. Without a buffer, surfacePixels stays empty.
        if (surface.Buffer()) {
            state.surfacePixels = {reinterpret_cast<uint8_t*>(surface.Buffer().Row(0)), int64_t{surface.PixelWidth()} * 4,
                                   surface.PixelWidth(), surface.PixelHeight(), 32};
        }
        surfaces_.PaintFrame(index_, CurrentFrame(), dc, state);
    }
    if (DesignMode()) DrawDesignOutline(dc, surface.PixelWidth(), surface.PixelHeight());
    surface.Refresh();
}

void ctlAniGIF::DrawDesignOutline(HDC dc, int32_t width, int32_t height) {
    // Dotted, in the window-frame colour, along the surface's edges.
    UniqueGdiObject pen(CreatePen(PS_DOT, 1, ResolveColor(static_cast<int32_t>(0x80000006))));
    HGDIOBJ oldPen = SelectObject(dc, pen.get());
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    Rectangle(dc, 0, 0, width, height);
    // The DC is shared with the other drawing, so its state goes back, and the pen must be out of
    // the DC before its owner lets it go.
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void ctlAniGIF::UserControl_Resize() { ResizeToPicture(); }

void ctlAniGIF::UserControl_Show() {
    if (CurrentFrame() == 0) return;
    if (scaleX_ == 0 || scaleY_ == 0) {
        const AniDisplaySize size = DisplaySize();
        scaleX_ = size.scaleX;
        scaleY_ = size.scaleY;
    }
    // Starts a player found at action 2, whether UserControl_Hide or a caller put it there.
    if (Action() == 2 && !DesignMode()) playback_.Start(false);
}

void ctlAniGIF::UserControl_Hide() {
    // Action 0 is left alone, so the next UserControl_Show does not start a player that was not
    // running.
    if (Action() != 0) SetAction(2);
}

void ctlAniGIF::UserControl_Terminate() {
    ClearGIF();
    surfaces_.Release();
}

// ---- members --------------------------------------------------------------

ComPtr<IPicture> ctlAniGIF::AnimatedGIF() const {
    if (CurrentFrame() == 0) return {};
    // Built from the strip's indices and not from gifBytes_, which is gone once the frames are
    // decoded. The result is a file of the current frame alone.
    const std::vector<uint8_t> file = WriteFrameGif(index_, CurrentFrame(), surfaces_.Strip());
    return PictureFromBytes(file, 0, file.size());
}

void ctlAniGIF::SetAnimatedGIF(IPicture* picture) {
    if (!DesignMode()) return;
    gifBytes_.clear();
    // The picture's own file is taken, because a drawn picture would have lost the other frames. A
    // null picture leaves no bytes and so empties the player.
    if (picture) gifBytes_ = PictureFileBytes(*picture);
    LoadGIFData();
    PropertyChanged(u"AnimatedGIF");
}

void ctlAniGIF::SetAction(int32_t act) {
    if (DesignMode()) return;
    playback_.SetAction(act);
}

void ctlAniGIF::SetAutoSize(bool on) {
    if (on == AutoSize()) return;
    // on differs from the present state here, so flipping the flag sets it rightly and leaves the
    // mode bits alone. Turning it off keeps the size the control has.
    stretchWord_ ^= 8;
    if (on) ResizeToPicture();
    PropertyChanged(u"AutoSize");
}

void ctlAniGIF::SetEnabled(bool enabled) {
    UserControl::SetEnabled(enabled);
    PropertyChanged(u"Enabled");
}

int32_t ctlAniGIF::ActualWidth() const {
    return static_cast<int32_t>(std::floor(ContainerOf().ToChildScaleX(index_.logicalWidth)));
}

int32_t ctlAniGIF::ActualHeight() const {
    return static_cast<int32_t>(std::floor(ContainerOf().ToChildScaleY(index_.logicalHeight)));
}

void ctlAniGIF::SetStretch(int32_t mode) {
    if (mode < 0 || mode > 4 || mode == Stretch()) return;
    // Keeps the AutoSize flag: word 9 with the new mode 3 becomes 3 | 8 = 11.
    stretchWord_ = mode | (stretchWord_ & 8);
    const int32_t before = Action();
    // Action 2 holds the playing while size and scale change; the former action comes back below.
    SetAction(2);
    ResizeToPicture();
    SetAction(before);
    if (before != 1) Repaint();
    PropertyChanged(u"Stretch");
}

void ctlAniGIF::SetMinFrameDelay(int32_t milliseconds) {
    const int32_t old = MinFrameDelay();
    playback_.SetMinFrameDelay(milliseconds);
    // Compared after the call, so a request that leaves the delay as it was is not reported as a
    // change.
    if (MinFrameDelay() != old) PropertyChanged(u"Delay");
}

void ctlAniGIF::SetLoops(int32_t count) {
    if (count == Loops()) return;
    playback_.SetLoops(count);
    PropertyChanged(u"Loops");
}

void ctlAniGIF::SetMirrored(int32_t style) {
    if (style < 0 || style > 3) return;
    // Without a frame there is nothing to turn, so the style is only stored, and BuildFrames
    // applies it to the next GIF.
    if (CurrentFrame() == 0 || style == mirrored_) {
        if (style != mirrored_) PropertyChanged(u"Mirrored");
        mirrored_ = style;
        return;
    }
    const bool playing = Action() == 1;
    if (playing) SetAction(2);
    // While the decoding tick is pending only frame 1 is in the strip; the
    // others are mirrored to the new value once decoded.
    OrientStripFrames(index_, 1, firstOriented_ ? 1 : stripFrames_, mirrored_ ^ style, surfaces_.Strip());
    // mirrored_ ^ style leaves just the bits that change: from 1 to 3 it is 2. Strip and canvas
    // are turned by that difference, so nothing has to be decoded again.
    surfaces_.OrientCanvas(mirrored_ ^ style);
    mirrored_ = style;
    if (playing) SetAction(1);
    else Repaint();
    PropertyChanged(u"Mirrored");
}

void ctlAniGIF::SetDelayAnimation(int32_t mode) {
    if (mode < 0 || mode > 3 || mode == delayAnimation_) return;
    delayAnimation_ = mode;
    PropertyChanged(u"DelayAnimation");
}

void ctlAniGIF::SetMouseIcon(const PictureRef& icon) {
    mouseIcon_ = icon;
    UserControl::SetMouseIcon(LoadPictureResource(icon).get());
    if (icon.empty()) Control::SetMousePointer(0);
    PropertyChanged(u"MouseIcon");
}

void ctlAniGIF::SetMousePointer(int16_t pointer) {
    Control::SetMousePointer(pointer);
    PropertyChanged(u"MousePointer");
}

void ctlAniGIF::SetOffsetX(int32_t offset) {
    offsetX_ = offset;
    // A playing animation takes the offset up with its next frame; otherwise the control must be
    // repainted here.
    if (Action() != 1) Repaint();
    PropertyChanged(u"OffsetX");
}

void ctlAniGIF::SetOffsetY(int32_t offset) {
    offsetY_ = offset;
    if (Action() != 1) Repaint();
    PropertyChanged(u"OffsetY");
}

void ctlAniGIF::SetBackColor(int32_t color) {
    UserControl::SetBackColor(color);
    if (DesignMode() && backStyle_ == 1) Repaint();
    PropertyChanged(u"BackColor");
}

void ctlAniGIF::SetBackStyle(int32_t style) {
    if (style != 0 && style != 1) return;
    backStyle_ = style;
    if (DesignMode()) Repaint();
    PropertyChanged(u"BackStyle");
}

void ctlAniGIF::SetSteppedDelay(int32_t milliseconds) {
    playback_.SetSteppedDelay(milliseconds);
    PropertyChanged(u"SteppedDelay");
}

std::optional<std::vector<int32_t>> ctlAniGIF::GetPalette(int32_t frameIndex) const {
    if (CurrentFrame() == 0 || frameIndex < 0 || frameIndex > index_.FrameCount()) return std::nullopt;
    // Table 0 is the shared one, asked for with frame index 0. Frames count from 1, so index 3
    // looks at frames[2].
    const int32_t table = frameIndex == 0 ? 0 : index_.frames[static_cast<size_t>(frameIndex - 1)].TableIndex;
    if (frameIndex > 0 && table == 0) return std::nullopt;  // the frame has no table of its own
    if (!index_.HasTable(table)) return std::nullopt;
    return index_.tables[static_cast<size_t>(table)];
}

bool ctlAniGIF::SetPalette(int32_t frameIndex, std::span<const int32_t> entries) {
    if (CurrentFrame() == 0 || entries.empty() || frameIndex < 0) return false;
    const bool playing = Action() == 1;
    if (playing) SetAction(2);
    bool done = false;
    if (frameIndex <= index_.FrameCount()) {
        const int32_t table = frameIndex == 0 ? 0 : index_.frames[static_cast<size_t>(frameIndex - 1)].TableIndex;
        if ((frameIndex == 0 || table != 0) && index_.HasTable(table)) {
            AniColorTable& t = index_.tables[static_cast<size_t>(table)];
            // The table keeps its size: one of 16 colours takes the first 16 of 256 entries and
            // refuses a list of 8. Other frames that use the same table change with it.
            if (entries.size() >= t.size()) {
                std::copy(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(t.size()), t.begin());
                // The strip remembers only the table's number, so without this it would go on
                // drawing with the old colours.
                surfaces_.ForgetLoadedTable();
                done = true;
            }
        }
    }
    if (playing) SetAction(1);
    else Repaint();
    return done;
}

bool ctlAniGIF::CacheColorTables() {
    // One copy is held at a time, and a second call is refused so that edited colours do not
    // replace the ones kept. ClearGIF drops the copy, as it fits only the GIF it came from.
    if (tableCache_) return false;
    tableCache_ = index_.tables;
    return true;
}

bool ctlAniGIF::RestoreColorTables(bool releaseCache) {
    if (!tableCache_) return false;
    index_.tables = *tableCache_;
    surfaces_.ForgetLoadedTable();
    if (releaseCache) tableCache_.reset();
    return true;
}

// ---- saved set and mouse ------------------------------------------------

void ctlAniGIF::UserControl_ReadProperties(const PropertySet& set) {
    const AniGifSavedSet v = ReadAniGifSet(set);
    // The fields are set directly or through the base classes, because the control's own setters
    // would report each as changed. They come before LoadGIFData, which sizes, mirrors and paints
    // by them.
    gifBytes_ = v.gif;
    playback_.SetMinFrameDelay(v.delay);
    stretchWord_ = v.stretchWord;
    delayAnimation_ = v.delayLoad;
    mirrored_ = v.mirror;
    UserControl::SetEnabled(v.enabled);
    mouseIcon_ = v.mouseIcon;
    UserControl::SetMouseIcon(LoadPictureResource(mouseIcon_).get());
    Control::SetMousePointer(v.mousePointer);
    UserControl::SetBackColor(v.backColor);
    backStyle_ = v.backStyle;
    playback_.SetSteppedDelay(v.stepDelay);
    offsetX_ = v.offsetX;
    offsetY_ = v.offsetY;
    // Comes last, because ClearGIF sets the loops to 0 and BuildFrames puts in the GIF's own
    // count; the saved count must replace that one.
    if (LoadGIFData() > 0) playback_.SetLoops(ReadAniGifLoops(set));
}

void ctlAniGIF::UserControl_WriteProperties(PropertySet& set) {
    AniGifSavedSet v;
    // In the designer the bytes are still held, since BuildFrames returns there before
    // BuildRemainingFrames could free them.
    v.gif = gifBytes_;
    v.delay = static_cast<int16_t>(MinFrameDelay());
    v.stretchWord = stretchWord_;
    v.loops = Loops();
    v.delayLoad = delayAnimation_;
    v.mirror = mirrored_;
    v.mouseIcon = mouseIcon_;
    v.mousePointer = Control::MousePointer();
    v.enabled = Enabled();
    v.offsetX = offsetX_;
    v.offsetY = offsetY_;
    v.backColor = BackColor();
    v.backStyle = backStyle_;
    v.stepDelay = SteppedDelay();
    WriteAniGifSet(set, v);
}

// Rounds down twice, so a position of 10.7 counts as pixel 10 before it is scaled, and the scaled
// value is cut to a whole unit again.
void ctlAniGIF::RaiseMouse(Event<int16_t, int16_t, float, float>& event, int16_t b, int16_t s, float x, float y) {
    // Surface pixels into the container's units, rounded down.
    event.Raise(b, s, std::floor(ContainerOf().ToChildScaleX(static_cast<int32_t>(std::floor(x)))),
                std::floor(ContainerOf().ToChildScaleY(static_cast<int32_t>(std::floor(y)))));
}

void ctlAniGIF::UserControl_MouseDown(int16_t b, int16_t s, float x, float y) { RaiseMouse(MouseDown, b, s, x, y); }
void ctlAniGIF::UserControl_MouseMove(int16_t b, int16_t s, float x, float y) { RaiseMouse(MouseMove, b, s, x, y); }
void ctlAniGIF::UserControl_MouseUp(int16_t b, int16_t s, float x, float y) { RaiseMouse(MouseUp, b, s, x, y); }
