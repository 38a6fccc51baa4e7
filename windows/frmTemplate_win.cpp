/*
 * Lets the user pick a mask file and applies it to the main window. Form_Load searches the mask
 * folder for the kind in App().MaskKind, turns the result into rows and selects the one in use.
 * Listbox1_MouseUp redraws the preview and its information for the selected row, and Form_Load
 * calls it once for the first display. Listbox1_DblClick writes the choice to the settings, resets
 * the placement rows, asks for a new composition and closes. The flag applied_ tells Form_Unload
 * whether MaskKind already matches the stored mask or has to be worked out again.
 */
#include "windows/frmTemplate_win.h"

#include "app/ISettingsRows.h"
#include "app/SettingText.h"
#include "app/clsFindFileApi.h"
#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/BinaryFile.h"
#include "base/Text.h"
#include "base/WideText_win.h"
#include "compose/Composition.h"
#include "controls/list/ctlListbox_win.h"
#include "controls/text/ctlText_win.h"
#include "forms/Dialogs_win.h"
#include "forms/MessageLoop_win.h"
#include "forms/PictureBox_win.h"
#include "render/primitives/ResizedLoading_win.h"
#include "windows/ICompositionRequests.h"
#include "windows/SecondaryWindow_win.h"

namespace {
constexpr int16_t kEscape = 27;

// The look shared by both lists, whose rows can be highlighted but not edited. The scroll effect
// is on for the file list and off for the information list.
void DressPickerList(ctlListbox& list, const AppState& app, bool scrollEffect) {
    DressThemedList(list, app);
    list.SetShowHighlight(true);
    list.SetShowGridLine(true);
    list.SetScrollEffect(scrollEffect);
    list.SetTitleStyle(0);
    list.SetTitleWidth(128);
    list.SetItemHeight(25);
    list.SetShowSystemScrollBar(true);
    list.SetEditable(false);
}
}  // namespace

// The services hold references to the main rows, the composition and the file search, so those
// objects must outlive this form.
frmTemplate::frmTemplate(TemplatePickerServices services) : Form(u"frmTemplate"), services_(std::move(services)) {
    SetBorderStyle(1);  // fixed single
}

// The owner must be stored before Load, because Form_Load places the window over it and takes its
// icon.
void frmTemplate::ShowModalOver(HWND owner) {
    owner_ = owner;
    if (!Load()) return;
    Dialogs().ShowModal(*this, owner);
}

void frmTemplate::Form_Load() {
    const AppState& app = App();
    // The opener sets MaskKind before showing the window; here it decides the caption and the
    // files searched for.
    const int32_t kind = app.MaskKind;
    SetWindowLongPtrW(hWnd(), GWL_STYLE,
                      GetWindowLongPtrW(hWnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SetScaleMode(kScalePixels);
    PlaceCentredOver(hWnd(), owner_, static_cast<int32_t>(DesignPx(9390)), static_cast<int32_t>(DesignPx(5070)));

    Picture1 = Children().Add<PictureBox>(u"Picture1");
    Picture1->SetBorderStyle(0);
    Picture1->SetScaleMode(kScalePixels);
    Picture1->SetAutoRedraw(true);
    Picture1->Move(DesignPx(120), DesignPx(120), DesignPx(3600), DesignPx(2760));
    Listbox2 = Children().Add<ctlListbox>(u"Listbox2");
    Listbox2->Move(DesignPx(120), DesignPx(2970), DesignPx(3600), DesignPx(1650));
    Listbox1 = Children().Add<ctlListbox>(u"Listbox1");
    Listbox1->Move(DesignPx(3810), DesignPx(120), DesignPx(5460), DesignPx(4500));
    Text1 = Children().Add<ctlText>(u"Text1");
    // In twips the bar starts at 5070 - 345 = 4725. Both lists end at 4620 (120 + 4500 and 2970 +
    // 1650), so 105 stay free above it.
    Text1->Move(0, DesignPx(5070) - DesignPx(345), DesignPx(9390), DesignPx(345));
    // The handler takes no row from the event; it asks the list for its selection, which lets
    // Form_Load call it as well.
    Listbox1->MouseUp.Connect([this](int16_t, int16_t, float, float, int32_t) { Listbox1_MouseUp(); });
    Listbox1->DblClick.Connect([this] { Listbox1_DblClick(); });
    Listbox1->KeyDown.Connect([this](int16_t& keyCode, int16_t) { CloseOnEscape(keyCode); });

    // 1.
    SetCaption(UiText(MaskPickerCaptionId(kind)));
    TakeOwnerIcon(hWnd(), owner_);
    Canvas().SetBackColor(app.ThemeLightColor);
    // Handles the messages already waiting, so a handler may run while the lists are still empty.
    // The handlers cope with that by testing the selected index.
    DoEvents();
    ApplySecondaryWindowOpacity(hWnd(), services_.settings.read);
    // 2.
    DressThemedStatusBar(*Text1, app);
    // 3.
    Listbox1->SetRefresh(false);
    DressPickerList(*Listbox1, app, true);
    // 4. and 5.
    std::vector<std::u16string> found;
    // A kind without a file pattern skips the search, and the rows are then made from an empty
    // list of names.
    if (const std::u16string_view pattern = MaskFilePattern(kind); !pattern.empty()) {
        clsFindFileApi search(services_.files);
        search.FindFiles(services_.maskFolder, pattern, kFindFiles, false);
        // Files counts from 1, so three hits are Files(1) to Files(3).
        for (int32_t i = 1; i <= search.Count(); ++i) found.push_back(search.Files(i).value_or(u""));
    }
    // The list is filled from rows_ in the same order, so an index in Listbox1 is also an index in
    // rows_. Listbox1_DblClick relies on this; sorting or filtering one without the other would
    // apply the wrong file.
    rows_ = MaskPickerRows(found);
    if (rows_.empty()) {
        Listbox1->SetDefaultText(UiText(309));
    } else {
        for (const MaskPickerRow& row : rows_)
            Listbox1->AddItem({.ListKey = row.key, .Text = row.text, .TextOther = row.other,
                               .SelectThumbPictureType = row.thumbKind});
        // Opens on the row that belongs to the stored ImageMask.
        Listbox1->SetListIndex(MaskPickerSelection(rows_, services_.settings.read(u"ImageMask", u"")));
    }
    // 6.
    Listbox1->SetRefresh(true);
    Picture1->Canvas().SetBackColor(app.ThemeLightColor);
    Listbox2->SetRefresh(false);
    DressPickerList(*Listbox2, app, false);
    Listbox2->SetRefresh(true);
    // Acts as if the opening row had been clicked, which fills the preview and the information
    // list. The selection, Picture1 and Listbox2 must be ready by now.
    Listbox1_MouseUp();
    // 8. and 9.
    ShowStatus();
}

void frmTemplate::ShowStatus() { Text1->SetText(MaskPickerStatus(Listbox1->ListIndex(), Listbox1->ListCount())); }

void frmTemplate::DrawOutline() {
    const float w = Picture1->ScaleWidth(), h = Picture1->ScaleHeight();
    // The last pixel lies at size - 1: a box 240 x 184 pixels large gets its outline from 0, 0 to
    // 239, 183. At the full size the right and bottom edges would fall outside.
    Picture1->Canvas().Line(0, 0, w - 1, h - 1, Listbox1->BorderColor(), LineKind::Box);
    Picture1->Refresh();
}

// Reads the whole file and loads it as a picture to fit the box. Bytes that give no picture clear
// the box, so the preview of an earlier row does not stay behind.
bool frmTemplate::ShowThumbnail(const std::u16string& path) {
    const std::vector<uint8_t> bytes = services_.readFile(path);
    const int32_t w = static_cast<int32_t>(Picture1->ScaleWidth()), h = static_cast<int32_t>(Picture1->ScaleHeight());
    ComPtr<IPicture> thumb = LoadThumbnailFromBytes(bytes, w, h, -1, true, false);
    Picture1->Canvas().SetPicture(thumb ? SurfacePicture::FromPicture(thumb.get()) : SurfacePicture());
    return static_cast<bool>(thumb);
}

// Rebuilds the preview and the information rows for the current selection. Kind 2 shows a preview
// only if its file exists and otherwise leaves the picture alone; the other kinds clear the
// picture when the row has no preview file.
void frmTemplate::Listbox1_MouseUp() {
    const int32_t kind = App().MaskKind;
    ShowStatus();
    Listbox2->SetRefresh(false);
    Listbox2->Clear();
    const int32_t selected = Listbox1->ListIndex();
    // With nothing selected the index is negative and must not reach ListOther; the empty text
    // stands for no file.
    const std::u16string other = selected >= 0 ? Listbox1->ListOther(selected) : std::u16string();
    const std::u16string preview = MaskPreviewFile(kind, services_.maskFolder, other);
    if (kind == 2) {
        // A package without its JPEG keeps the picture shown before.
        if (!preview.empty() && services_.fileExists(preview)) {
            ShowThumbnail(preview);
            Listbox2->AddItem({.ListKey = u"", .Text = other});
        }
    } else if (preview.empty()) {
        Picture1->Canvas().SetPicture(SurfacePicture());
    } else {
        // The thumbnail is loaded before the size row is made, because that row reads
        // LoadedPicture(). A picture of 640 by 480 adds a row ending in "640x480".
        ShowThumbnail(preview);
        Listbox2->AddItem({.ListKey = u"", .Text = other});
        Listbox2->AddItem({.ListKey = u"", .Text = UiText(138) + u": " + NumberText(LoadedPicture().width) + u"x" +
                                                      NumberText(LoadedPicture().height)});
    }
    // Drawn again in every case, since setting a picture replaces what the box showed, outline
    // included.
    DrawOutline();
    Listbox2->SetRefresh(true);
}

// Applies the selected row. PlanMaskApply decides what is to change, and this method carries it
// out in order: settings first, then the placement rows, then the composition, so that the new
// image is made with the new values in place.
void frmTemplate::Listbox1_DblClick() {
    const int32_t selected = Listbox1->ListIndex();
    // A double click can also arrive with nothing selected or in an empty list; nothing is applied
    // then and the window stays open.
    if (selected < 0 || selected >= static_cast<int32_t>(rows_.size())) return;
    AppState& app = App();
    const int32_t format = TextToLong(services_.settings.read(u"ImageFormat", u"1")).value_or(1);
    const MaskApply apply = PlanMaskApply(app.MaskKind, rows_[static_cast<size_t>(selected)], format);
    app.MaskKind = apply.maskKind;
    // The stored mode is one higher than the kind, so kind 2 is written as "3".
    if (apply.writesUserMode) services_.settings.write(u"UserMode", NumberText(apply.maskKind + 1));
    services_.settings.write(u"ImageMask", apply.imageMask);
    // The output format changes only if the user answers Yes; after a No the mask is applied all
    // the same.
    if (apply.asksGifFormat &&
        Dialogs().MessageBox(hWnd(), ToWide(UiText(503)), ToWide(app.ProductName), MB_YESNO) == IDYES)
        services_.settings.write(u"ImageFormat", u"2");
    ISettingsRows& rows = services_.mainRows;
    // Refreshing stays off until the reset and the composition are done, so the panel is not
    // redrawn for each row.
    rows.SetRefresh(false);
    ResetPlacementRows(rows);
    if (services_.clearCropSelection) services_.clearCropSelection();
    services_.composition.CreateImage(u"", false);
    rows.SetRefresh(true);
    // Must be set before Unload, because Form_Unload reads it to decide whether to put MaskKind
    // back.
    applied_ = true;
    Unload();
}

void frmTemplate::CloseOnEscape(int16_t keyCode) {
    // The close is posted, so the list's key handler has returned before the window goes away.
    if (keyCode == kEscape) PostMessageW(hWnd(), WM_CLOSE, 0, 0);
}

void frmTemplate::Form_KeyDown(int16_t& keyCode, int16_t) { CloseOnEscape(keyCode); }

void frmTemplate::Form_Unload(bool&) {
    // A close without applying leaves the kind of the mask still in force:
    // the opener's kind would lock or free the settings panel by a mask
    // that is not the one ImageMask names.
    if (applied_) return;
    // The empty name is tested first: the folder joined with nothing is the folder itself, and
    // asking whether that exists would say nothing about a mask.
    const std::u16string mask = services_.settings.read(u"ImageMask", u"");
    App().MaskKind = MaskKindOfFile(mask, !mask.empty() && services_.fileExists(services_.maskFolder + mask));
}
