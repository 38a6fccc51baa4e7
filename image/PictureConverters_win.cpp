#include "image/PictureConverters_win.h"

const PictureConverterSet& PictureConverters() {
    static const PictureConverterSet converters;
    return converters;
}
