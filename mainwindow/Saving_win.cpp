/*
 * Carries out the three save commands and the click on the status bar. Each command leaves the
 * crop view, holds back command lines handed to the window, asks for a path and ends quietly when
 * none is chosen. Save as and the template's preview then go through the composer, while Save
 * preview copies pixels straight from the work area. The composer reports through the flags in the
 * shared application state, so these are read right after it ran.
 */
#include "mainwindow/Saving_win.h"

#include <windows.h>
#include <commdlg.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/CipherKey_win.h"
#include "app/SettingText.h"
#include "app/clsDES.h"
#include "app/modCommon.h"
#include "app/modCommon_win.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/FileUnicode_win.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "compose/IComposeHost.h"
#include "compose/SettingsScript.h"
#include "controls/text/ctlText_win.h"
#include "forms/CommandTable.h"
#include "forms/Dialogs_win.h"
#include "forms/FileDialogRequest_win.h"
#include "image/OwnDCSelection.h"
#include "image/c32bppDIB.h"
#include "mainwindow/MainContext_win.h"
#include "mainwindow/SaveDialogRules.h"
#include "mainwindow/TemplateWriter.h"
#include "mainwindow/frmMain_win.h"
#include "render/layers/CropSelection.h"
#include "windows/frmSave_win.h"

namespace {
// The system's save dialog as every save command fills it: one filter pair
// "*.ext", the extension as default, no question before replacing a file
// (the writers ask), no test that the path exists.
std::optional<std::wstring> AskSavePath(HWND owner, std::u16string_view extension, const std::u16string& folder) {
    const std::wstring pattern = ToWide(SaveDialogPattern(extension));
    // For "jpg" this is "*.jpg", NUL, "*.jpg", NUL, NUL: the first text is shown, the second
    // filters, and the extra NUL ends the list. The NULs are appended as single characters because
    // a literal would be cut at its first one.
    std::wstring filter = pattern + L'\0' + pattern + L'\0' + L'\0';
    // The request keeps bare pointers into this string and the filter, so both must live until the
    // dialog has closed.
    const std::wstring defaultExtension = ToWide(extension);
    FileDialogRequest dialog(owner, ToWide(folder));
    OPENFILENAMEW& request = dialog.Fields();
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    request.lpstrFilter = filter.c_str();
    request.Flags = OFN_EXPLORER;
    request.lpstrDefExt = defaultExtension.c_str();
    if (!dialog.AskSave()) return std::nullopt;
    std::wstring path = dialog.ChosenPath();
    if (path.empty()) return std::nullopt;
    return path;
}

// Does nothing unless both hooks are set and the crop view is showing.
void LeaveCropView(MainContext& c) {
    if (c.hooks.cropViewShown && c.hooks.cropViewShown() && c.hooks.endRegionSelect) c.hooks.endRegionSelect(true);
}

std::u16string SaveFolder(MainContext& c) {
    return SaveInitialFolder(c.host.Option(ComposeOption::OutputToSource), c.app.SourcePath, c.host.OutputFolder());
}

// `defaultValue` goes to the settings read as text; `fallback` is the result when the text that
// comes back is no number.
int32_t StoredNumber(MainContext& c, std::u16string_view name, std::u16string_view defaultValue, int32_t fallback) {
    return TextToLong(c.host.ReadSetting(name, defaultValue)).value_or(fallback);
}

// What a save writes is what the user saw when naming the file: a command
// line handed over from the save dialog on is taken after the save (one
// handed over while the options window is open is taken at once).
void SaveAs(MainContext& c) {
    LeaveCropView(c);
    // Cleared first, so that a true value after the options window can only have been set while it
    // was open; a value left from an earlier save would otherwise count as consent.
    c.app.SaveFlags[1] = false;
    {
        // The inner block destroys the options window before the save dialog opens over the same
        // owner.
        frmSave options(HostWindowSettings(c.host));
        options.ShowModalOver(c.form.hWnd());
    }
    if (!c.app.SaveFlags[1]) return;
    const frmMain::HandOverHold hold(c.form);
    // Read only now, so that a format stored while the options window was open decides the
    // extension.
    const std::u16string extension = FormatExtension(StoredNumber(c, u"ImageFormat", u"1", -1));
    const std::optional<std::wstring> path = AskSavePath(c.form.hWnd(), extension, SaveFolder(c));
    if (!path) return;
    c.composer.CreateImage(ToU16(*path), true);
}

void SavePreview(MainContext& c) {
    const frmMain::HandOverHold hold(c.form);
    LeaveCropView(c);
    const std::optional<std::wstring> path = AskSavePath(c.form.hWnd(), u"jpg", SaveFolder(c));
    if (!path) return;
    c.host.KeepWorkAreaPicture();
    RECT client{};
    // A client rectangle starts at (0, 0), so its right and bottom serve below as width and
    // height.
    GetClientRect(c.form.hWnd(), &client);
    // The canvas is centred and never smaller than the screen: its left and
    // top edges lie at or above the window's.
    int32_t x = 0, y = 0;
    if (const Control* picDraw = c.form.FindControl(u"picDraw")) {
        // A canvas at Left -200.4 gives x = 200: the window's left edge lies 200 pixels inside the
        // drawing. Without the control the block starts at (0, 0).
        x = static_cast<int32_t>(std::lround(std::fabs(picDraw->Left())));
        y = static_cast<int32_t>(std::lround(std::fabs(picDraw->Top())));
    }
    SaveWorkAreaBlock(c.host.WorkAreaDC(), x, y, client.right, client.bottom,
                      c.host.Option(ComposeOption::HighQuality), *path, StoredNumber(c, u"ImageQuality", u"85", 85));
}

void TellUser(MainContext& c, const std::u16string& text, UINT icon) {
    Dialogs().MessageBox(c.form.hWnd(), ToWide(text), ToWide(c.app.ProductName), MB_OK | icon);
}

// The order matters: an unsuitable name is refused before anything is written, the package is
// written next, and the preview is composed last, so a failed preview costs no package.
void SaveTemplate(MainContext& c) {
    const frmMain::HandOverHold hold(c.form);
    LeaveCropView(c);
    const std::u16string maskFolder = c.host.MaskFolder();  // with its trailing backslash
    // Drops the last character without looking at it, which relies on the trailing backslash. The
    // full form is still needed below, where file names are appended to it.
    const std::u16string maskFolderBare = maskFolder.empty() ? maskFolder : maskFolder.substr(0, maskFolder.size() - 1);
    const std::u16string folder =
        TemplateInitialFolder(FolderExists(ToWide(maskFolderBare)), maskFolderBare, c.host.OutputFolder());
    const std::optional<std::wstring> chosen = AskSavePath(c.form.hWnd(), u"spz", folder);
    if (!chosen) return;
    const std::u16string path = ToU16(*chosen);
    if (PreviewWouldReplacePackage(path)) {
        TellUser(c, UiText(499) + u"\r\n" + path, MB_ICONEXCLAMATION);
        return;
    }
    clsDES cipher;
    const std::vector<uint8_t> script =
        EncipheredScript(ScriptMode::Both, u"", c.host.ElementList(), c.rows, cipher, CipherKeyText());
    const std::u16string imageMask = c.host.ReadSetting(u"ImageMask", u"");
    // The file test is skipped for an empty mask name, since the joined path would then be the
    // folder itself.
    const std::u16string maskFile =
        TemplateMaskFile(c.host.RadioIndex(ComposeRadio::ImageSizeControl), imageMask, maskFolder,
                         !imageMask.empty() && c.host.FileExists(maskFolder + imageMask));
    // The entry takes the running program's base name, so renaming the program file changes the
    // entry's name.
    const std::u16string entryName = GetBaseName(ToU16(GetExePath()), u'.') + u".spt";
    if (!WriteTemplatePackage({path, entryName, script, maskFile})) {
        TellUser(c, UiText(499) + u"\r\n" + path, MB_ICONEXCLAMATION);
        return;
    }
    // The package stays when its preview cannot be made.
    const std::u16string preview = TemplatePreviewPath(path);
    // The outcome shows in two flags: SaveFlags[0] and SaveDeclined. Either one counts as success
    // below; with neither set the message names the preview path, not the package.
    c.composer.CreateImage(preview, true);
    // A preview the user chose not to write over is kept, and the package
    // is saved all the same.
    if (c.app.SaveFlags[0] || c.app.SaveDeclined) TellUser(c, UiText(434), 0);
    else TellUser(c, UiText(499) + u"\r\n" + preview, MB_ICONEXCLAMATION);
}

}  // namespace

// Copies the block into an image of its own, makes it opaque and encodes it. A null work area, an
// image that cannot be made or a missing device context gives false before any file is written.
bool SaveWorkAreaBlock(HDC__* workArea, int32_t x, int32_t y, int32_t width, int32_t height, bool highQuality,
                       const std::wstring& path, int32_t quality) {
    c32bppDIB image;
    if (!workArea || !image.InitializeDIB(width, height)) return false;
    image.SetHighQualityInterpolation(highQuality);
    {
        // The image is selected into a device context only for this block, so the selection has
        // ended before the pixel bytes are changed directly.
        OwnDCSelection selection(image);
        if (!selection.dc()) return false;
        BitBlt(reinterpret_cast<HDC>(selection.dc()), 0, 0, width, height, reinterpret_cast<HDC>(workArea), x, y,
               SRCCOPY);
    }
    // What the window shows is opaque: GDI leaves the alpha bytes 0.
    uint8_t* bits = image.BitsPointer();
    // Pixels take four bytes with alpha last, so the loop starts at 3: a picture 2 pixels wide and
    // 1 high has 8 bytes, and bytes 3 and 7 are set. The 64-bit product cannot overflow for large
    // pictures.
    for (int64_t i = 3, n = static_cast<int64_t>(image.scanWidth()) * image.Height(); i < n; i += 4) bits[i] = 255;
    image.SetAlpha(0);
    return image.SaveToFile_JPG(path, quality, 0, true, 0, 0);
}

void StatusBarLinkClick(MainContext& c, ctlText& status) {
    const std::u16string path = c.app.OutputPath;
    // All three must hold: a path is known, the last save succeeded and the file is still there.
    if (path.empty() || !c.app.SaveFlags[0] || !FileExistsUnicode(ToWide(path).c_str(), true)) return;
    Dialogs().ShellOpen(c.form.hWnd(), L"Open", ToWide(path), L"", L"", SW_SHOWNORMAL);
    // Both copies of the path are emptied, and the empty one in the application state makes the
    // next click return at the first test.
    c.app.OutputPath.clear();
    c.state.OutputPath.clear();
    status.SetText(UiText(344));
}

void RegisterSaving(MainContext& context) {
    // The handlers keep this plain pointer, so the context must outlive the command table and the
    // status bar's events.
    MainContext* c = &context;
    context.commands.Register(u"mnuSaveAs", [c](std::u16string_view, int16_t) { SaveAs(*c); });
    context.commands.Register(u"mnuSavePreview", [c](std::u16string_view, int16_t) { SavePreview(*c); });
    context.commands.Register(u"mnuSaveTemplate", [c](std::u16string_view, int16_t) { SaveTemplate(*c); });
    // The cast gives null when the control is missing or of another type; the menu commands work
    // without it.
    if (auto* status = dynamic_cast<ctlText*>(context.form.FindControl(u"Text1"))) {
        status->Click.Connect([c, status] {
            // Clicks are ignored until the application reports that it is ready.
            if (c->app.ReadyFlag()) StatusBarLinkClick(*c, *status);
        });
        status->KeyDown.Connect([c](int16_t& keyCode, int16_t& shift) {
            if (c->hooks.keyDown) c->hooks.keyDown(keyCode, shift);
        });
    }
}
