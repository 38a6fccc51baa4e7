#include "mainwindow/elements/ElementListCommands.h"

#include "app/modLanguage.h"
#include "app/modMain.h"
#include "base/Text.h"
#include "compose/ScriptFormat.h"
#include "controls/list/ListboxModel.h"
#include "mainwindow/canvas/CanvasState.h"
#include "mainwindow/canvas/ElementHitRect.h"
#include "mainwindow/elements/ElementEditorRows.h"
#include "mainwindow/elements/ElementKinds.h"
#include "mainwindow/elements/ElementTextSize.h"
#include "mainwindow/elements/SelectedElement.h"
#include "render/layers/ElementRecord.h"

namespace {
bool HasX(std::u16string_view text) { return text.find(u'x') != std::u16string_view::npos; }

// The handles go where a press on the work area hits the element, so that
// a release there writes back the element's true place; a box that would
// not be drawn is emptied, so no release writes another element's box.
void ShowHandles(ElementListParts& p, const ElementHitBox& hit) {
    const WorkAreaPoint o = p.host.PictureOrigin();
    p.canvas.SelectionRect = {static_cast<float>(o.x + hit.left), static_cast<float>(o.y + hit.top),
                              static_cast<float>(hit.width), static_cast<float>(hit.height)};
    p.host.DrawSelection(p.canvas.SelectionRect);
}

void Compose(ElementListParts& p) {
    if (p.host.ReadyForChange()) p.host.CreateImage();
}

void Copy(ElementListParts& p) {
    ListboxModel& list = p.elementList;
    if (p.host.WorkAreaVisible() && p.app.Window.Runs(Request::Command) && list.ListCount() >= 1) {
        const int32_t sel = list.ListIndex();
        if (sel >= 0) {
            list.SetRefresh(false);
            list.AddItem(std::u16string(kElementRowKey), list.List(sel), list.ListOther(sel), true,
                         list.TitleText(sel));
            list.SetListIndex(list.ListCount() - 1);
            list.SetRefresh(true);
        }
        Compose(p);
    } else if (list.ListCount() == 0) {
        // Only an empty list is closed: rows that are there stay drawn.
        CloseEmptyElementList(p);
    }
}

void Remove(ElementListParts& p) {
    ListboxModel& list = p.elementList;
    const int32_t sel = list.ListIndex();
    if (sel >= 0 && list.ListCount() >= 1) {
        list.RemoveItem(sel);
        if (list.ListCount() == 0) {
            CloseEmptyElementList(p);
            // Else the removed elements would come back at the next start.
            p.host.DeleteActionScript();
        }
        DropElementSelection(p);
    } else {
        p.editor.Clear();
        if (list.ListCount() == 0) CloseEmptyElementList(p);
    }
}

void ClearAll(ElementListParts& p) {
    ListboxModel& list = p.elementList;
    if (p.host.WorkAreaVisible() && p.app.Window.Runs(Request::Command) && list.ListCount() >= 1) {
        if (p.host.Ask(UiText(328))) {
            list.Clear();
            p.host.DeleteActionScript();
            CloseEmptyElementList(p);
        }
        DropElementSelection(p);
    } else {
        p.editor.Clear();
        if (list.ListCount() == 0) CloseEmptyElementList(p);
    }
}

// A text deciphered from a project is a script only when it starts with
// the version line.
bool IsScriptText(std::u16string_view text) {
    const std::vector<std::u16string_view> lines = ScriptLines(text);
    return !lines.empty() && ScriptLineFields(lines.front())[0] == kScriptVersionTag;
}
}  // namespace

void CloseEmptyElementList(ElementListParts& p) {
    if (p.host.ElementsEnabled()) p.host.SetElementsEnabled(false);
    if (p.host.ElementListVisible()) p.host.ToggleElementPanel();
}

void DropElementSelection(ElementListParts& p) {
    p.editor.Clear();
    p.canvas.SelectionRect = {};
    p.elementList.SetListIndex(-1);
    Compose(p);
}

namespace {
// The selected row in the editor and its handles on the work area; a click
// also switches element drawing on.
void ShowSelectedRow(ElementListParts& p, bool switchDrawingOn) {
    ListboxModel& list = p.elementList;
    const int32_t sel = list.ListIndex();
    if (sel < 0 || list.ListOther(sel).find(kElementFieldSeparator) == std::u16string::npos) return;
    const std::u16string record = list.ListOther(sel);
    if (list.ListKey(sel) == kElementRowKey) {
        p.host.FillElementPanel(record);
        if (switchDrawingOn && !p.host.ElementsEnabled()) {
            p.host.SetElementsEnabled(true);
            p.host.CreateImage();
        }
    }
    if (!HasX(p.editor.ListFromKey(u"ElementsPos"))) {
        p.canvas.SelectionRect = {};
        return;
    }
    ShowHandles(p, ElementHitRect(record, p.app.OutputWidth, p.app.OutputHeight));
}
}  // namespace

void ElementListClick(ElementListParts& p) { ShowSelectedRow(p, true); }

void ElementListSelectionChange(ElementListParts& p) { ShowSelectedRow(p, false); }

void ElementListItemChange(ElementListParts& p, int32_t index) {
    if (!p.elementList.Refresh()) return;
    p.elementList.SetListIndex(index);
    ElementListClick(p);
    p.host.UpdateSelectedElement();
}

std::u16string ElementListTip(const ListboxModel& list, int32_t index) {
    if (index < 0) return {};
    return u"<" + NumberText(index + 1) + u"/" + NumberText(list.ListCount()) + u"> " + list.List(index);
}

void ElementActionClick(ElementListParts& p, int16_t index) {
    if (p.host.CropViewShown()) p.host.EndRegionSelect(true);
    switch (index) {
    case 1: Copy(p); break;
    case 3: Remove(p); break;
    case 4: ClearAll(p); break;
    case 11:
        p.host.SetElementsEnabled(!p.host.ElementsEnabled());
        Compose(p);
        break;
    default: break;
    }
}

void ElementArrangeClick(ElementListParts& p, int16_t index) {
    if (p.host.CropViewShown()) p.host.EndRegionSelect(true);
    ListboxModel& list = p.elementList;
    const int32_t sel = list.ListIndex();
    if (list.ListCount() == 0 || sel < 0) return;
    list.SetRefresh(false);
    if (index == 2 && sel != list.ListCount() - 1) {
        list.SetItemArrange(sel, 1);
        Compose(p);
    } else if (index == 3 && sel != 0) {
        list.SetItemArrange(sel, 0);
        Compose(p);
    }
    list.SetRefresh(true);
}

void ElementProjectClick(ElementListParts& p, int16_t index) {
    if (!p.app.Window.Runs(Request::Command) || (index != 0 && index != 1)) return;
    if (p.host.CropViewShown()) p.host.EndRegionSelect(true);
    if (index == 1 && p.elementList.ListCount() >= 1 && !p.host.Ask(UiText(328))) return;
    const std::optional<std::u16string> path = p.host.ChooseProjectFile(index == 0);
    if (!path) return;
    if (index == 0) {
        if (!p.host.SaveProject(*path)) p.host.ShowMessage(UiText(499));
        return;
    }
    // A file that gives no script changes nothing at all.
    const std::optional<std::u16string> text = p.host.ReadProject(*path);
    if (!text || !IsScriptText(*text) || !p.host.LoadProject(*text)) {
        p.host.ShowMessage(UiText(309));
        return;
    }
    if (!p.host.ElementsEnabled()) p.host.SetElementsEnabled(true);
    if (!p.host.ElementListVisible()) p.host.ToggleElementPanel();
    p.host.CreateImage();
}

std::u16string ElementEditorTip(const ListboxModel& editor, int32_t index) {
    if (index < 0 || index >= editor.ListCount() || editor.List(index).empty()) return {};
    return editor.TitleText(index) + u" [" + editor.List(index) + u"]";
}

void ElementEditorItemChange(ElementListParts& p) {
    ListboxModel& editor = p.editor;
    if (!editor.Refresh()) return;
    editor.SetRefresh(false);
    // Each key typed into the text row comes here while its editor is open:
    // the size is fitted to what it holds, and written without closing it
    // (a keyed write of the row's value would commit the edit after one key).
    const std::u16string text = editor.ShownTextFromKey(u"ElementsText");
    if (!text.empty() && editor.ListFromKey(u"ElementsShape") == UiText(249))
        editor.SetTextFromKey(u"ElementsSize",
                              MeasuredElementSize(text, editor.ListFromKey(u"ElementsFont"),
                                                  editor.ListFromKey(u"ElementsFontStyle"), p.host.Measurer(),
                                                  p.host.TwipsPerPixel()));
    if (const auto square = SquareBadgeSize(editor.ListFromKey(u"ElementsShape"), editor.ListFromKey(u"ElementsSize")))
        editor.SetTextFromKey(u"ElementsSize", *square);
    editor.SetRefresh(true);
    // The list raises one commit twice (Enter in a choice row's field), and
    // the commit of a typed text once more after its last key: a record the
    // picture shows already is not written back and composed again.
    const int32_t row = p.elementList.ListIndex();
    if (p.host.IsNewChange(NumberText(row) + u'\n' + EditorRecordText(editor) + u'\n' + EditorDisplayText(editor)))
        p.host.UpdateSelectedElement();
    const std::u16string pos = editor.ListFromKey(u"ElementsPos");
    const std::u16string size = editor.ListFromKey(u"ElementsSize");
    if (!HasX(pos) || !HasX(size)) {
        p.canvas.SelectionRect = {};
        return;
    }
    ShowHandles(p, ElementHitRect(pos, size, editor.ListFromKey(u"ElementsPos2"), p.app.OutputWidth,
                                  p.app.OutputHeight));
}
