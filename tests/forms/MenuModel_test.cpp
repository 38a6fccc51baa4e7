/*
 * Exercises a menu tree that is kept in memory and addressed by item name and index, together with
 * the table that carries a command to its handler. The menu tests build a small tree with
 * AddTopMenu and AddItem, change it through Load, SetVisible or SetEnabled, then read back order,
 * positions and targets, with an observer noting what the model announces. The last test drives
 * the command table alone, without a menu.
 */
#include "forms/MenuModel.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "forms/CommandTable.h"

namespace {
// Looks at the direct children only and leaves hidden ones out, so one comparison checks order,
// index and visibility together. An item outside any array prints its kNoIndex as -1.
std::vector<std::u16string> Shown(const MenuItem& menu) {
    std::vector<std::u16string> out;
    for (const auto& item : menu.Items())
        if (item->Visible()) out.push_back(item->Name() + u"(" + NumberText(item->Index()) + u")");
    return out;
}

struct Recorder : IMenuObserver {
    std::vector<std::pair<uint16_t, MenuChange>> changes;
    std::vector<uint16_t> loaded;
    void MenuItemChanged(MenuItem& item, MenuChange change) override { changes.push_back({item.CommandId(), change}); }
    void MenuItemLoaded(MenuItem& item) override { loaded.push_back(item.CommandId()); }
};
}  // namespace

TEST(MenuModel, LoadedElementsStandBehindTheArraysLast) {
    MenuModel m;
    MenuItem* top = m.AddTopMenu(u"mnuBase", u"Base");
    m.AddItem(*top, u"mnuA", 0, u"zero");
    m.AddItem(*top, u"mnuA", 1, u"-");
    m.AddItem(*top, u"mnuA", 5, u"five");
    m.AddItem(*top, u"mnuB", kNoIndex, u"after");
    Recorder r;
    // Connected after the four items are in, so whatever it records comes from the Load below.
    m.SetObserver(&r);
    MenuItem* six = m.Load(u"mnuA", 6);
    ASSERT_NE(six, nullptr);
    // The caption matches element 0 ("zero"), not the neighbouring element 5 ("five").
    EXPECT_EQ(six->Caption(), u"zero");
    EXPECT_TRUE(six->Visible() && six->Enabled() && !six->Checked());
    EXPECT_EQ(r.loaded, (std::vector<uint16_t>{six->CommandId()}));
    // The new element goes right after mnuA(5), ahead of mnuB, although mnuB was added earlier.
    EXPECT_EQ(Shown(*top), (std::vector<std::u16string>{u"mnuA(0)", u"mnuA(1)", u"mnuA(5)", u"mnuA(6)", u"mnuB(-1)"}));

    // Taken indexes, unknown arrays and items outside arrays load nothing.
    EXPECT_EQ(m.Load(u"mnuA", 5), nullptr);
    EXPECT_EQ(m.Load(u"mnuC", 1), nullptr);
    EXPECT_EQ(m.Load(u"mnuB", 1), nullptr);
    EXPECT_EQ(m.Load(u"mnuA", -2), nullptr);
    EXPECT_EQ(m.AddItem(*top, u"mnuA", 5, u"again"), nullptr);
}

TEST(MenuModel, HiddenItemsKeepTheirPlace) {
    MenuModel m;
    MenuItem* top = m.AddTopMenu(u"mnuBase", u"Base");
    MenuItem* a0 = m.AddItem(*top, u"mnuA", 0, u"zero");
    MenuItem* sep = m.AddItem(*top, u"mnuA", 1, u"-");
    MenuItem* a5 = m.AddItem(*top, u"mnuA", 5, u"five");
    MenuItem* a6 = m.Load(u"mnuA", 6);
    Recorder r;
    m.SetObserver(&r);
    a5->SetVisible(false);
    // Only a0 and sep are still shown before a6, so it sits at 2 although it is fourth in the
    // list.
    EXPECT_EQ(m.VisiblePosition(*a6), 2);
    // A hidden item's position counts the visible items before it, here a0 and sep. Put back at 2,
    // it pushes a6 on to 3.
    EXPECT_EQ(m.VisiblePosition(*a5), 2);  // where it goes back in
    a5->SetVisible(false);                 // no change, no notice
    a5->SetVisible(true);
    EXPECT_EQ(m.VisiblePosition(*a6), 3);
    EXPECT_EQ(r.changes.size(), 2u);
    EXPECT_EQ(m.VisiblePosition(*a0), 0);
    // Only the caption "-" was given to this item, and that is enough to make it a separator.
    EXPECT_TRUE(sep->IsSeparator());
}

TEST(MenuModel, CommandsAndShortcuts) {
    MenuModel m;
    MenuItem* file = m.AddTopMenu(u"mnuFileBase", u"文件");
    MenuItem* open = m.AddItem(*file, u"mnuOpen", kNoIndex, u"打开", ParseShortcut(u"Ctrl+O"));
    MenuItem* line = m.AddItem(*file, u"mnuLine1", kNoIndex, u"-");
    MenuItem* sub = m.AddItem(*file, u"mnuOption", 5, u"work area");
    MenuItem* board = m.AddItem(*sub, u"mnuOptionCheckerBoard", 0, u"style", ParseShortcut(u"F8"));

    EXPECT_EQ(m.CommandTarget(open->CommandId()), open);
    EXPECT_EQ(m.CommandTarget(line->CommandId()), nullptr);  // separators carry no command
    EXPECT_EQ(m.CommandTarget(sub->CommandId()), nullptr);   // nor do items that open a submenu
    EXPECT_EQ(m.CommandTarget(board->CommandId()), board);
    EXPECT_EQ(m.CommandTarget(9999), nullptr);
    EXPECT_EQ(m.Find(u"mnuOptionCheckerBoard", 0), board);

    // Parsing ignores case, so this text gives the same key as the "Ctrl+O" the item was made
    // with.
    EXPECT_EQ(m.ShortcutTarget(ParseShortcut(u"ctrl+o")), open);
    EXPECT_EQ(m.ShortcutTarget(ParseShortcut(u"F8")), board);
    // The item with F8 stays enabled itself; the lookup has to check the menus above it as well.
    sub->SetEnabled(false);  // a disabled menu above stops the shortcut
    EXPECT_EQ(m.ShortcutTarget(ParseShortcut(u"F8")), nullptr);
    file->SetVisible(false);
    EXPECT_EQ(m.ShortcutTarget(ParseShortcut(u"Ctrl+O")), nullptr);
}

TEST(MenuModel, ShortcutTexts) {
    struct Case {
        const char16_t* text;
        ShortcutKey key;
        const char16_t* shown;
    };
    // The flags after the key code are Ctrl, Shift and Alt in that order. Function keys count up
    // from 0x70, so F8 is 0x70 + 7 = 0x77. A missing key, an unknown modifier or a function key
    // out of range gives the empty key, which prints as empty text.
    const Case cases[] = {
        {u"Ctrl+O", {'O', true, false, false}, u"Ctrl+O"},
        {u"F8", {0x77, false, false, false}, u"F8"},
        {u"F12", {0x7B, false, false, false}, u"F12"},
        {u"Shift+Del", {0x2E, false, true, false}, u"Shift+Del"},
        {u"Ctrl+Shift+s", {'S', true, true, false}, u"Ctrl+Shift+S"},
        {u"Alt+Ins", {0x2D, false, false, true}, u"Alt+Ins"},
        {u"Ctrl+", {}, u""},
        {u"Hyper+A", {}, u""},
        {u"F0", {}, u""},
        {u"F25", {}, u""},
        {u"", {}, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseShortcut(c.text), c.key);
        EXPECT_EQ(ShortcutText(ParseShortcut(c.text)), c.shown);
    }
}

TEST(CommandTable, RoutesByNameWithTheIndexAndAsksTheWindowsAnswer) {
    CommandTable table;
    std::vector<std::pair<std::u16string, int16_t>> calls;
    // The name arrives as a view; the pair makes its own string of it, so the record does not
    // depend on the caller's text.
    const auto record = [&](std::u16string_view name, int16_t index) { calls.emplace_back(name, index); };
    table.Register(u"mnuA", record);
    table.Register(u"mnuOption", record, Request::Choice);
    bool ready = true;
    // Reads `ready` anew at each question, so flipping the flag changes the answer without
    // registering again. While composing, mnuA is refused but mnuOption, registered as a Choice,
    // still runs.
    table.SetAnswers([&](Request kind) { return AnswerFor(kind, ready ? WindowState::Idle : WindowState::Composing); });

    EXPECT_TRUE(table.Dispatch(u"mnuA", 5));
    EXPECT_FALSE(table.Dispatch(u"mnuB", 0));
    ready = false;
    EXPECT_FALSE(table.Dispatch(u"mnuA", 6));
    EXPECT_TRUE(table.Dispatch(u"mnuOption", 9));
    EXPECT_EQ(calls, (std::vector<std::pair<std::u16string, int16_t>>{{u"mnuA", 5}, {u"mnuOption", 9}}));

    // A handler may replace itself while it runs.
    ready = true;
    int second = 0;
    // The first Dispatch runs this outer handler, which only swaps in the inner one, so `second`
    // stays 0; the second Dispatch raises it to 1. The table must keep the running handler alive
    // while its entry is overwritten.
    table.Register(u"mnuA", [&](std::u16string_view, int16_t) {
        table.Register(u"mnuA", [&](std::u16string_view, int16_t) { ++second; });
    });
    EXPECT_TRUE(table.Dispatch(u"mnuA", 0));
    EXPECT_TRUE(table.Dispatch(u"mnuA", 0));
    EXPECT_EQ(second, 1);
}
