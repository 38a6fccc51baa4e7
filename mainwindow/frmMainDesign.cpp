/*
 * Builds the main window's design as one text of nested Begin and End blocks and parses it into a
 * LayoutNode. Two helpers write the list and picture box blocks; the other controls are appended
 * as literals. The order of the appends is the order of creation and so decides what lies in front
 * at first. A block left without its End would take in the controls that follow it.
 */
#include "mainwindow/frmMainDesign.h"

#include "controls/list/ListStoredSets.h"

namespace {
constexpr std::u16string_view kHidden = u"        Visible = False\r\n";

// extra has to consist of whole lines ending in CRLF, since the End line is appended directly to
// it.
std::u16string ListBlock(std::u16string_view name, StoredList stored, std::u16string_view extra) {
    std::u16string t = u"    Begin ctlListbox " + std::u16string(name) + u"\r\n";
    t += StoredListSetText(stored);
    t += extra;
    return t + u"    End\r\n";
}

// Picture boxes are placed and drawn in pixels and have no border.
std::u16string PictureBlock(std::u16string_view name, std::u16string_view extra, std::u16string_view children) {
    std::u16string t = u"    Begin PictureBox " + std::u16string(name) + u"\r\n";
    t += u"        ScaleMode = 3\r\n        BorderStyle = 0\r\n";
    t += extra;
    // Children come after the box's own properties and bring complete Begin and End blocks.
    t += children;
    return t + u"    End\r\n";
}
}  // namespace

std::u16string MainWindowLayoutText() {
    // The form's own size is in twips, while the controls inside are in pixels: at 15 twips per
    // pixel, 13500 by 9000 is 900 by 600 pixels.
    std::u16string t = u"Begin Form frmMain\r\n"
                       u"    Width = 13500\r\n"
                       u"    Height = 9000\r\n"
                       u"    ScaleMode = 3\r\n"
                       u"    Font = \"Trebuchet MS\", 8.25, False, False, 0, False, False, 400\r\n";
    t += ListBlock(u"Listbox1", StoredList::SettingsGrid, u"        Width = 210\r\n        Height = 400\r\n");
    // Button1 begins at 210, where the width of Listbox1 ends.
    t += u"    Begin ctlButton Button1\r\n        Left = 210\r\n        Width = 7\r\n        Height = 400\r\n    End\r\n"
         u"    Begin ctlButton Button2\r\n        Height = 6\r\n        Width = 400\r\n    End\r\n"
         u"    Begin ctlButton Button3\r\n        Width = 110\r\n        Height = 24\r\n    End\r\n"
         u"    Begin ctlButton Button4\r\n        Width = 17\r\n        Height = 17\r\n        Visible = False\r\n"
         u"    End\r\n";
    t += ListBlock(u"Listbox2", StoredList::ElementList, kHidden);
    t += ListBlock(u"Listbox3", StoredList::ElementEditor, kHidden);
    t += ListBlock(u"Listbox4", StoredList::PopupPanel, kHidden);
    // Button5(0) is 120 wide, so Left = 124 leaves a gap of 4 pixels before Button5(1).
    t += PictureBlock(u"picTop", u"        AutoRedraw = True\r\n        Height = 30\r\n        Visible = False\r\n",
                      u"        Begin ctlButton Button5(0)\r\n            Width = 120\r\n            Height = 24\r\n"
                      u"        End\r\n"
                      u"        Begin ctlButton Button5(1)\r\n            Left = 124\r\n            Width = 120\r\n"
                      u"            Height = 24\r\n        End\r\n");
    t += u"    Begin ctlText Text2\r\n        Width = 220\r\n        Height = 23\r\n    End\r\n";
    t += PictureBlock(u"picRegion", u"        DrawMode = 6\r\n        Visible = False\r\n", u"");
    // 17 px thick in the system's visual style; the first one lies across.
    // Made before picDraw: a child made earlier lies above the later ones,
    // and the bars lie over the work area's edges.
    t += u"    Begin ctlScrollbar ctlScrollbar1\r\n        Height = 17\r\n        Orientation = 1\r\n"
         u"        Style = 2\r\n        Visible = False\r\n    End\r\n"
         u"    Begin ctlScrollbar ctlScrollbar2\r\n        Width = 17\r\n        Style = 2\r\n"
         u"        Visible = False\r\n    End\r\n";
    t += PictureBlock(u"picDraw", u"        AutoRedraw = True\r\n        Left = 216\r\n",
                      u"        Begin ctlAniGIF ctlAniGIF1\r\n            Width = 32\r\n            Height = 32\r\n"
                      u"        End\r\n");
    // Left open here: the swatches below become children of Text1. It starts disabled, and
    // SetUpButtonsAndFields enables it during the load.
    t += u"    Begin ctlText Text1\r\n        Height = 23\r\n        Enabled = False\r\n        ShowBorder = 0\r\n";
    // Six swatches side by side; the layout code moves them to the right end.
    constexpr const char16_t* kSwatchLeft[6] = {u"40", u"56", u"72", u"88", u"104", u"120"};
    for (int i = 0; i < 6; ++i) {
        // The index is made as one character, which works for 0 to 9 only. For i = 2 this gives
        // Button6(2) at Left = 72. SetUpButtonsAndFields runs over the same indexes 0 to 5, so a
        // changed count has to be changed there too.
        t += u"        Begin ctlButton Button6(" + std::u16string(1, static_cast<char16_t>(u'0' + i)) +
             u")\r\n            Left = " + kSwatchLeft[i] +
             u"\r\n            Top = 6\r\n            Width = 12\r\n            Height = 12\r\n            ShowCorner = False\r\n        End\r\n";
    }
    // The first End closes Text1, the second the form.
    t += u"    End\r\nEnd\r\n";
    return t;
}

// Built and parsed anew at each call. Form_Load registers the control kinds before it loads this
// layout.
LayoutNode MainWindowLayout() { return ParseFormLayout(MainWindowLayoutText()); }
