/*
 * Times a list control on a form: adding rows, looking up a key and moving a row, or repainting at
 * two scroll positions. One command name selects the row measurements and any other the painting.
 * Both refill the list for their cases and switch Refresh off or on before the clock starts, so
 * the setting in force is part of what is measured.
 */
#include "bench/BenchListbox.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/Text.h"
#include "controls/list/ctlListbox_win.h"
#include "bench/BenchForm_win.h"
#include "bench/BenchClock.h"
#include "forms/Form_win.h"

namespace {
void Report(const char* what, const std::vector<double>& times) { std::printf("%-44s %10.3f ms\n", what, Median(times)); }

ListItemArgs Row(int32_t i) {
    return {.ListKey = u"key" + NumberText(i), .Text = u"value " + NumberText(i), .Title = u"标题 " + NumberText(i)};
}

// Keys run from key0 up to one below the count; OneAddAt goes on from there, so its keys stay
// distinct.
void Fill(ctlListbox& list, int32_t count) {
    for (int32_t i = 0; i < count; ++i) list.AddItem(Row(i));
}

// The cost of one AddItem with Refresh on once the list holds `rows` rows.
double OneAddAt(ctlListbox& list, int32_t rows) {
    list.SetRefresh(false);
    list.Clear();
    Fill(list, rows);
    list.SetRefresh(true);
    // The result is a mean over 50 adds, during which the list grows: the figure for 100 rows
    // covers 100 to 149.
    constexpr int kAdds = 50;
    return TimeMs([&] {
               for (int i = 0; i < kAdds; ++i) list.AddItem(Row(rows + i));
           }) /
           kAdds;
}

int Rows(ctlListbox& list, int repeat) {
    std::vector<double> off, on, at100, at10000, reads, arrange;
    for (int r = 0; r < repeat; ++r) {
        list.SetRefresh(false);
        list.Clear();
        off.push_back(TimeMs([&] { Fill(list, 10000); }));
        list.Clear();
        list.SetRefresh(true);
        on.push_back(TimeMs([&] { Fill(list, 10000); }));
        // Row 9,999, the last of 10,000. It is read before the arrangement below, which moves that
        // row to the front.
        const std::u16string last = list.ListKey(list.ListCount() - 1);
        size_t total = 0;
        reads.push_back(TimeMs([&] {
            for (int i = 0; i < 10000; ++i) total += list.ListFromKey(last).size();
        }));
        // The summed lengths show that the reads found text; 0 means the lookup failed.
        if (total == 0) return 1;
        arrange.push_back(TimeMs([&] { list.SetItemArrangeToIndex(list.ListCount() - 1, 0); }));
        at100.push_back(OneAddAt(list, 100));
        at10000.push_back(OneAddAt(list, 10000));
    }
    Report("10,000 AddItem, Refresh off", off);
    Report("10,000 AddItem, Refresh on", on);
    Report("one AddItem, Refresh on, at 100 rows", at100);
    Report("one AddItem, Refresh on, at 10,000 rows", at10000);
    Report("10,000 ListFromKey of the last key", reads);
    Report("ItemArrangeToIndex last to first", arrange);
    return 0;
}

int Paint(ctlListbox& list, int repeat) {
    for (int32_t rows : {46, 10000}) {
        list.SetRefresh(false);
        list.Clear();
        list.SetTitleStyle(2);
        list.SetTitleWidth(110);
        list.SetItemHeight(25);
        list.SetEditable(true);
        Fill(list, rows);
        list.SetRefresh(true);
        std::vector<double> top, middle;
        for (int r = 0; r < repeat; ++r) {
            list.ScrollBarChild()->SetValue(0);
            // The scroll bar moves outside the timed call, so the figure is the Redraw alone.
            top.push_back(TimeMs([&] { list.Redraw(0, u"bench"); }));
            list.ScrollBarChild()->SetValue(5000);
            middle.push_back(TimeMs([&] { list.Redraw(1, u"bench"); }));
        }
        const std::string name = rows == 46 ? "settings grid (46 rows)" : "10,000 rows";
        Report((name + ", at the top").c_str(), top);
        Report((name + ", scrolled half way").c_str(), middle);
    }
    return 0;
}
}  // namespace

int ListboxCommand(const std::string& command, int repeat) {
    BenchForm form;
    if (!form.Load()) return 1;
    auto* list = form.Children().Add<ctlListbox>(u"Listbox1");
    if (!list) return 1;
    list->Move(0, 0, 300, 700);
    const int rc = command == "listrows" ? Rows(*list, repeat) : Paint(*list, repeat);
    // The form is unloaded whatever the measurement returned.
    form.Unload();
    return rc;
}
