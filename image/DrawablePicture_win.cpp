/*
 * Sends bytes with an icon directory straight to the loading chain and offers all others to GDI+
 * first, so a failed GDI+ decode also ends in the chain.
 */
#include "image/DrawablePicture_win.h"

#include "image/GdiPlusBitmap_win.h"
#include "image/GdiPlusDecode_win.h"
#include "image/cICOparser.h"

DrawablePicture::DrawablePicture(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    cICOparser icon;
    if (!icon.ReadDirectory(bytes, 0, 0)) {
        image_ = DecodeImageBytes(bytes);
        if (image_) return;
    }
    if (!pixels_.LoadPicture_Stream(bytes) || !pixels_.HasImage()) return;
    image_ = GdipImage(UprightBitmap(pixels_.BitsPointer(), pixels_.Width(), pixels_.Height(),
                                     PixelFormat32bppPARGB));
}
