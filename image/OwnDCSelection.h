// An image's pixels selected into its own DC for a scope: selected when this
// is made, taken out again when it ends unless they were selected before, so
// a caller's own selection stays as it was.
#pragma once
#include "image/c32bppDIB.h"

class OwnDCSelection {
public:
    explicit OwnDCSelection(c32bppDIB& image)
        : image_(image), wasSelected_(image.SelectedInOwnDC()), dc_(image.LoadDIBinDC(true)) {}
    ~OwnDCSelection() {
        if (!wasSelected_) image_.LoadDIBinDC(false);
    }
    OwnDCSelection(const OwnDCSelection&) = delete;
    OwnDCSelection& operator=(const OwnDCSelection&) = delete;

    // Null when the pixels cannot be selected (no picture, heap memory).
    HDC__* dc() const { return dc_; }

private:
    c32bppDIB& image_;
    bool wasSelected_;
    HDC__* dc_;
};
