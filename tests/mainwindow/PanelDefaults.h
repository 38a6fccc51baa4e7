// What the settings panel tests share: the panel as an empty settings key
// shows it, and a language file that lacks one text.
#pragma once
#include <string>
#include <vector>

#include "app/modLanguageTexts.h"
#include "base/Text.h"

// Headers as "[title]", every other row its default value, in row order.

inline const std::vector<std::u16string>& PanelDefaultsShown() {
    static const std::vector<std::u16string> shown = {
        u"[基本设置]", u"原始尺寸", u"0", u"FFFFFF", u"0", u"100", u"0", u"0",
        u"[边角设置]", u"圆角", u"0", u"圆角", u"0", u"圆角", u"0", u"圆角", u"0",
        u"[立体化设置]", u"0", u"透明", u"FFFFFF", u"CDCDCD", u"2D2D2D", u"100",
        u"[阴影设置]", u"无", u"0", u"3",
        u"[随机撕边效果]", u"0", u"0", u"0", u"0",
        u"[标签]", u"无", u"60", u"CE", u"CE", u"100",
        u"[图片嵌入]", u"0x0", u"0x0",
        u"[图片旋转]", u"0", u"0", u"无",
    };
    return shown;
}

// The lines of a language file with every built-in text but `missing`.
inline std::u16string LanguageFileWithout(int32_t missing) {
    std::u16string lines;
    for (const BuiltinText& t : BuiltinTexts())
        if (t.id != missing) lines += NumberText(t.id) + u" " + std::u16string(t.text) + u"\r\n";
    return lines;
}
