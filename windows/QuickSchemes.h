// The welcome window's quick schemes: its 31 rows (a custom row, three rows
// that open the template picker for one kind of mask, and 27 schemes for
// common kinds of picture material), what each scheme writes into the main
// window's settings rows, and ApplyQuickScheme, the sequence a release on a
// row runs. The window and the main window are reached through the
// interfaces below, so the sequence runs in tests without either.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ICompositionRequests;
class ISettingsRows;

inline constexpr int32_t kQuickSchemeRowCount = 31;

struct QuickSchemeRow {
    std::u16string key;
    std::u16string text;  // from the UI texts in force
};

// The rows in list order; a row's position is what UserMode stores.
std::vector<QuickSchemeRow> QuickSchemeRows();

// One write of a scheme into the settings rows: the value text, or, when
// choice is 0 or more, the position in the row's own choice list.
struct QuickSchemeWrite {
    std::u16string key;
    std::u16string text;
    int32_t choice = -1;
    bool operator==(const QuickSchemeWrite&) const = default;
};

// The writes of the scheme keyed "0" to "27", in the order they are made;
// empty for any other key. UI texts are those in force.
std::vector<QuickSchemeWrite> QuickSchemeWrites(std::u16string_view key);

// 0, 1 or 2 for the rows that open the template picker ("png", "gif",
// "tpl"); -1 for every other key.
int32_t PickerMaskKind(std::u16string_view key);

// What ApplyQuickScheme needs of the welcome window.
class IQuickSchemeWindow {
public:
    virtual ~IQuickSchemeWindow() = default;
    virtual int32_t ListIndex() const = 0;
    virtual int32_t ListCount() const = 0;
    virtual std::u16string ListKey(int32_t index) const = 0;
    virtual std::u16string List(int32_t index) const = 0;
    virtual void LetMessagesRun() = 0;
    // False once the window has closed.
    virtual bool IsOpen() const = 0;
    // A Yes/No question with Yes as the default; true for Yes.
    virtual bool AskYesNo(const std::u16string& question) = 0;
    // While held, the countdown neither counts nor closes the window.
    virtual void HoldCountdown(bool hold) = 0;
    // Disables the countdown and hides its button.
    virtual void StopCountdown() = 0;
    virtual void Close() = 0;
};

// What it needs of the main window.
struct QuickSchemeTargets {
    ISettingsRows& rows;
    ICompositionRequests& composition;
    std::function<void(std::u16string_view name, std::u16string_view value)> writeSetting;
    std::function<void(int32_t maskKind)> setMaskKind;
    std::function<void()> clearCropSelection;
    std::function<void()> showTemplatePicker;  // modal; returns when it closed
};

// The list's release on row `index` (-1 for none): a row that is not the
// selected one does nothing; a scheme row asks first and, on Yes, writes
// UserMode, drops the mask and writes the scheme with the rows' Refresh off;
// a picker row opens the picker. Both then compose once and close the
// window. On No nothing changes and the countdown goes on.
void ApplyQuickScheme(int32_t index, IQuickSchemeWindow& window, const QuickSchemeTargets& targets);
