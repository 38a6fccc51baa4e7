// Members reserved to the image classes (readers, writers, copies, the
// system's device paths): the ImageType setter, the kept source bytes, the
// device paths' cache. Only image/ includes this.
#pragma once
#include <memory>
#include <vector>

#include "image/c32bppDIB.h"

struct c32bppDIBInternal {
    static void SetImageType(c32bppDIB& image, int32_t type) { image.imageType_ = type; }
    static void SetOriginalFormat(c32bppDIB& image, std::vector<uint8_t> bytes) {
        image.originalFormat_ = std::move(bytes);
    }
    static std::unique_ptr<ImageDeviceCache>& DeviceCache(c32bppDIB& image) { return image.deviceCache_; }
};
