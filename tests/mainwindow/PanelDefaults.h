// What the settings panel tests share: the panel as an empty settings key
// shows it.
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

