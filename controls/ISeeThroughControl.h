// What the main window asks of a see-through control (ctlButton,
// ctlListbox, ctlText, ctlScrollbar): the weight with which the picture of
// the window behind it is laid over its own drawing, and a new blend of
// that picture once it changed behind the control or the control moved
// over another part of it. Either costs one paint.
#pragma once
#include <cstdint>

class ISeeThroughControl {
public:
    // 0 opaque ... 255 only the picture behind. A new value repaints the
    // control over the picture as it is now (with the control's change
    // notices); the value it already has does nothing.
    virtual uint8_t Transparent() const = 0;
    virtual void SetTransparent(uint8_t alpha) = 0;
    // Paints the control again over the picture now behind it; its values
    // and notices stay as they are.
    virtual void BlendBackgroundAgain() = 0;

protected:
    ~ISeeThroughControl() = default;
};
