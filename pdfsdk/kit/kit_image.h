// Image XObjects of a kit document decoded and written as PNG.
#ifndef KESTROVA_PDFSDK_KIT_IMAGE_H
#define KESTROVA_PDFSDK_KIT_IMAGE_H

#include "kit_document.h"

#include <vector>

namespace kit {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> png;
};

// The image XObject's pixels as PNG (its soft mask is not applied: it is
// an image of its own, SMask). Raises kit::Error with kArgument for an
// object that is not an image, and MuPDF's error when it cannot be decoded.
PngImage image_as_png(const Document& document, const Obj& image);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_IMAGE_H
