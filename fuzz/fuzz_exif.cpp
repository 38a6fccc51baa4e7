// The own EXIF reader and every cExif getter over any bytes.
// Seeds: exif
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/ExifReader.h"
#include "image/cExif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Fuzz the TIFF block directly as well: wrap the bytes in an APP1.
    std::vector<uint8_t> wrapped = {0xFF, 0xD8, 0xFF, 0xE1};
    // The APP1 length field has 16 bits, so this cap keeps n + 8 below 65536; longer input is cut
    // in the wrapped copy only.
    const size_t n = size > 65000 ? 65000 : size;
    // The length counts its own two bytes and the six of the Exif marker, high byte first: n =
    // 65000 gives 65008, written FD F0.
    wrapped.push_back(static_cast<uint8_t>((n + 8) >> 8));
    wrapped.push_back(static_cast<uint8_t>(n + 8));
    wrapped.insert(wrapped.end(), {'E', 'x', 'i', 'f', 0, 0});
    wrapped.insert(wrapped.end(), data, data + n);
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>(data, data + size), wrapped}) {
        for (const GDIPPropertyItem& item : ReadJpegExifItems(bytes)) {
            item.ParseString();
            // Runs to one past the count so that indexes without a value are tried too; 64 bounds
            // the work when the count is huge.
            for (int32_t i = 0; i <= item.ValueCount() + 1 && i < 64; ++i) {
                item.ParseShort(i);
                item.ParseLong(i);
                item.ParseRational(i);
            }
        }
        cExif exif;
        if (!exif.LoadFormStream(bytes, u"")) continue;
        exif.EXIFmake();
        exif.EXIFtaken();
        exif.EXIFmodified();
        exif.EXIFFNumber();
        exif.ExifExposureTime();
        exif.ExifShutterSpeed();
        exif.EXIFdistance();
        exif.EXIFflash();
        exif.EXIFiso();
        exif.EXIFlightsource();
        exif.EXIFscene();
        exif.EXIFprogram();
        exif.ExifExposureProg();
        exif.EXIFversion();
        exif.EXIFcomment();
        exif.EXIFxpTitle();
    }
    return 0;
}
