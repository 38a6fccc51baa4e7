/*
 * Builds a new element in the editor's rows first and then reads it back from them as a list row.
 * AddElement fills the rows with starting values, writes the kind's values over them, corrects the
 * size, appends and selects the row, and has the image composed before it draws the selection. The
 * editor's refresh stays off from the first write until the row is in the list, so a path that
 * leaves early has to go through GiveEditorBack to turn it on again.
 */
#include "mainwindow/elements/AddElement.h"

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/Text.h"
#include "controls/list/ListboxModel.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/elements/ElementKinds.h"
#include "mainwindow/elements/ElementTextSize.h"
#include "render/layers/ElementRecord.h"

namespace {
// An add that ends early leaves the editor showing the selected element,
// live, rather than the starting values with its change handling off.
void GiveEditorBack(ElementAddParts& p) {
    const int32_t selected = p.elementList.ListIndex();
    if (selected >= 0) {
        // FillElementPanel turns the refresh on itself at its end; the empty branch below has to
        // do it by hand.
        FillElementPanel(p.editor, p.elementList.ListOther(selected), p.start);
    } else {
        p.editor.Clear();
        p.editor.SetRefresh(true);
    }
}

// The picture kind's rows after its dialog; false when the add ends.
bool WritePicture(ElementAddParts& p) {
    const std::optional<std::u16string> path = p.host.ChoosePictureFile();
    if (!path) {
        GiveEditorBack(p);
        return false;
    }
    const IElementAddHost::PictureSize size = p.host.PictureFileSize(*path);
    const std::optional<std::u16string> sizeText = PictureElementSize(p.app.OutputWidth, size.width, size.height);
    if (!sizeText) {
        // The editor is restored before the message is shown, so it does not hold half-written
        // rows while the message is up.
        GiveEditorBack(p);
        p.host.ShowAutoClosingMessage(UiText(336));
        return false;
    }
    // The general kind values go in first, so that the path and size of the chosen picture,
    // written after them, are what remains.
    WriteElementKind(kPictureKind, p.editor, p.app.PicturePointY, p.app.OutputWidth);
    WritePictureKind(p.editor, *path, *sizeText);
    return true;
}

bool HasX(std::u16string_view text) { return text.find(u'x') != std::u16string_view::npos; }
}  // namespace

void AddElement(int16_t index, ElementAddParts& p) {
    AppState& app = p.app;
    if (!app.Window.Runs(Request::Command)) return;
    if (p.host.CropViewShown()) p.host.EndRegionSelect(true);
    // The empty record leaves the rows at their starting values. This call ends by turning the
    // refresh on, which is why it must come before the switch-off below.
    FillElementPanel(p.editor, u"", p.start);

    // Off until the rows are written: the editor's change handling must
    // neither measure, write back nor compose these writes.
    p.editor.SetRefresh(false);
    // A coordinate of -1 means that no point was picked, and the starting position then stays.
    // This comes before the kind's values because kind 11 replaces the position: a point at (40,
    // 25) gives 40x25 here, but 0x25 for that kind.
    if (app.PicturePointX != -1 && app.PicturePointY != -1)
        p.editor.SetListFromKey(u"ElementsPos", NumberText(app.PicturePointX) + u"x" + NumberText(app.PicturePointY));
    if (index == kPictureKind) {
        if (!WritePicture(p)) return;
    } else {
        WriteElementKind(index, p.editor, app.PicturePointY, app.OutputWidth);
    }

    const std::u16string text = p.editor.ListFromKey(u"ElementsText");
    // Shape text 249 is the one the text kinds 0 and 1 write, so their 100x100 is replaced by the
    // measured size. Other shapes keep the size their kind gave them.
    if (!text.empty() && p.editor.ListFromKey(u"ElementsShape") == UiText(249))
        p.editor.SetListFromKey(u"ElementsSize",
                                MeasuredElementSize(text, p.editor.ListFromKey(u"ElementsFont"),
                                                    p.editor.ListFromKey(u"ElementsFontStyle"), p.host.Measurer(),
                                                    p.host.TwipsPerPixel()));
    if (const auto square =
            SquareBadgeSize(p.editor.ListFromKey(u"ElementsShape"), p.editor.ListFromKey(u"ElementsSize")))
        p.editor.SetListFromKey(u"ElementsSize", *square);

    // Both texts are read back from the rows after the size corrections, so the list row and the
    // selected element hold the same final values.
    p.selected.SelectedElementText = EditorDisplayText(p.editor);
    p.selected.SelectedElementRecord = EditorRecordText(p.editor);
    p.elementList.SetRefresh(false);
    const std::u16string title =
        ElementRowTitle(p.editor.ListFromKey(u"ElementsShape"), p.editor.ListFromKey(u"ElementsFontStyle"));
    p.elementList.AddItem(std::u16string(kElementRowKey), p.selected.SelectedElementText,
                          p.selected.SelectedElementRecord, true, title);
    // The new row is the last one, which PickElementRow tests first, so a click on overlapping
    // elements finds it before the older ones.
    p.elementList.SetListIndex(p.elementList.ListCount() - 1);
    const std::u16string pos = p.editor.ListFromKey(u"ElementsPos");
    const std::u16string size = p.editor.ListFromKey(u"ElementsSize");
    p.canvas.SelectionRect = ElementSelectionBox(p.host.PictureOrigin(), pos, size);
    p.elementList.SetRefresh(true);
    p.editor.SetRefresh(true);

    if (!p.host.ElementsEnabled()) p.host.SetElementsEnabled(true);
    // The picked point serves one add; without the reset the next element would land on the same
    // spot.
    app.PicturePointX = -1;
    app.PicturePointY = -1;
    p.host.CreateImage();
    // Again against the output size of this composition.
    if (HasX(pos) && HasX(size)) {
        p.canvas.SelectionRect = ElementSelectionBox(p.host.PictureOrigin(), pos, size);
        p.host.DrawSelection(p.canvas.SelectionRect);
    }
    // The call is a toggle, so it must be made only while the list is hidden. Testing for a count
    // of 1 opens the panel for the first element and leaves it hidden on later adds.
    if (!p.host.ElementListVisible() && p.elementList.ListCount() == 1) p.host.ToggleElementPanel();
}
