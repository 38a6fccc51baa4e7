// What the composition helpers need of the main window's element list: the
// row count and selecting no row. The list control implements it; the
// helpers never see the window.
#pragma once
#include <cstdint>

class IElementList {
public:
    virtual ~IElementList() = default;
    virtual int32_t ListCount() const = 0;
    // Selects a row (-1: none); the control hides its editor and scrolls.
    virtual void SetListIndex(int32_t index) = 0;
};
