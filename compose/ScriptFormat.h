// The settings script's text form: CRLF lines of fields joined by "###",
// field 0 the tag. A field may hold any text: "###", a "#" at its end, CR,
// LF and the escape character itself are written as the escape character
// followed by a letter. Users cannot type the escape character (U+001B), so
// a script written before escaping existed reads exactly as it did.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::u16string_view kScriptVersionTag = u"ScriptVersion";
inline constexpr std::u16string_view kScriptElementsTag = u"ScriptElements";
inline constexpr std::u16string_view kScriptSettingTag = u"ScriptSetting";
inline constexpr std::u16string_view kScriptTipTag = u"ScriptTip";

// Shows a script's tip text; the caller decides how (the information box
// by default, see ScriptTipBox_win.h).
using ScriptTipHandler = std::function<void(const std::u16string& tip)>;

// The fields, escaped and joined, followed by CR LF.
std::u16string ScriptLine(std::initializer_list<std::u16string_view> fields);
// The lines of a script text: each run of text that a CR LF ends. A last run
// without its line end is no line, so a text without any line break has
// none.
std::vector<std::u16string_view> ScriptLines(std::u16string_view text);
// A line's fields with their escapes undone.
std::vector<std::u16string> ScriptLineFields(std::u16string_view line);

// One of the four tags above.
bool IsScriptTag(std::u16string_view tag);

// What a script may carry, so that reading one (Action.spt at every start,
// a template at every composition) costs a start seconds at the most: each
// element line is an element drawn at every composition (a small text about
// 0.7 ms under Wine, and a start composes twice, so a thousand take a start
// about two seconds of work), each tip line a box the user must close. The
// program writes one tip at the most, and a project of a thousand elements
// is more than a list of 25-pixel rows is worked with. A file of more bytes
// is not deciphered: four times the thousand elements at their longest
// ordinary records.
inline constexpr size_t kMaxScriptElements = 1000;
inline constexpr size_t kMaxScriptTips = 10;
inline constexpr int64_t kMaxScriptFileBytes = int64_t{4} << 20;
// Whether the script's lines are within those counts.
bool ScriptWithinBounds(std::u16string_view text);

std::u16string EscapeScriptField(std::u16string_view field);
std::u16string UnescapeScriptField(std::u16string_view field);
