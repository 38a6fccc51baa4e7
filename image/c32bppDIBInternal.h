// Members reserved to the image classes (readers, writers, copies): the
// ImageType setter and the kept source bytes. Only image/ includes this.
#pragma once
#include <vector>

#include "image/c32bppDIB.h"

struct c32bppDIBInternal {
    static void SetImageType(c32bppDIB& image, int32_t type) { image.imageType_ = type; }
    static void SetOriginalFormat(c32bppDIB& image, std::vector<uint8_t> bytes) {
        image.originalFormat_ = std::move(bytes);
    }
};
