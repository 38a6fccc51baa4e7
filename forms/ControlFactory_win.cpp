/*
 * Makes controls from kind names by looking up a maker function in one map. RegisterControlKind
 * writes to the same map, so a program's own kind is made just as a standard one is.
 */
#include "forms/ControlFactory_win.h"

#include <map>

#include "forms/CheckBox_win.h"
#include "forms/ComboBox_win.h"
#include "forms/CommandButton_win.h"
#include "forms/Frame_win.h"
#include "forms/Label_win.h"
#include "forms/OptionButton_win.h"
#include "forms/PictureBox_win.h"
#include "forms/ScrollBar_win.h"
#include "forms/TextBox_win.h"

namespace {
std::map<std::u16string, ControlMaker, std::less<>>& Makers() {
    // Built at the first call, so a registration that runs before main still finds the standard
    // kinds in place. std::less<> lets find take a string view without building a string.
    static std::map<std::u16string, ControlMaker, std::less<>> makers = {
        {u"CheckBox", MakerOf<CheckBox>()},   {u"ComboBox", MakerOf<ComboBox>()},
        {u"CommandButton", MakerOf<CommandButton>()}, {u"Frame", MakerOf<Frame>()},
        {u"HScrollBar", MakerOf<HScrollBar>()}, {u"Label", MakerOf<Label>()},
        {u"OptionButton", MakerOf<OptionButton>()}, {u"PictureBox", MakerOf<PictureBox>()},
        {u"TextBox", MakerOf<TextBox>()},     {u"VScrollBar", MakerOf<VScrollBar>()},
    };
    return makers;
}
}  // namespace

void RegisterControlKind(std::u16string kind, ControlMaker maker) { Makers()[std::move(kind)] = std::move(maker); }

std::unique_ptr<Control> MakeControl(std::u16string_view kind, Container& container, std::u16string name, int16_t index) {
    auto& makers = Makers();
    // Kind names are compared with regard to case, unlike the names of controls.
    auto it = makers.find(kind);
    if (it == makers.end() || !it->second) return nullptr;
    std::unique_ptr<Control> control = it->second(container, std::move(name), index);
    // Returning null here also deletes the control that got no window.
    if (!control || !control->hWnd()) return nullptr;
    return control;
}
