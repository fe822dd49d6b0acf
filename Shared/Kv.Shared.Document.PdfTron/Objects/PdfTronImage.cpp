/*
 * Decodes an image XObject of a PDF through the kit into PNG bytes and a pixel size. The
 * constructors end in Read, which may build one further image for the soft mask. The finished
 * object keeps no kit handle, so its getters need no access to the document.
 */
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronImage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "kit_image.h"

namespace Kestrova::Shared::Document::PdfTron {

PdfTronImage::PdfTronImage(const kit::Document& document, const kit::ContentElement& element, const kit::Obj& resources)
    : _opacity(element.state.fill_alpha)
{
    const kit::Obj image = resources.get("XObject").get(element.name);
    // An element name that the resources lack fails here, before anything is decoded.
    if (image.is_null())
        throw Diagnostics::ArgumentException(QStringLiteral("The image is not among the resources."),
                                             QStringLiteral("element"));
    Read(document, image, true);
}

PdfTronImage::PdfTronImage(const kit::Document& document, const kit::Obj& image)
{
    Read(document, image, true);
}

PdfTronImage::PdfTronImage(const kit::Document& document, const kit::Obj& image, bool readSoftMask)
{
    Read(document, image, readSoftMask);
}

void PdfTronImage::Read(const kit::Document& document, const kit::Obj& image, bool readSoftMask)
{
    const kit::PngImage png = kit::image_as_png(document, image);
    _size = Types::Geometry::Dimensions(Types::Numerics::UDouble(static_cast<double>(png.width)),
                                        Types::Numerics::UDouble(static_cast<double>(png.height)));
    // The bytes are copied, because the decoded buffer ends with this call.
    _png = QByteArray(reinterpret_cast<const char*>(png.png.data()), static_cast<qsizetype>(png.png.size()));
    // A soft mask has no mask of its own.
    const kit::Obj mask = image.get("SMask");
    // Passing false stops the recursion after one level, and the mask keeps the default opacity of
    // 1.0. The constructor used is private, which rules out std::make_shared.
    if (readSoftMask && !mask.is_null() && mask.is_stream())
        _softMask = std::shared_ptr<PdfTronImage>(new PdfTronImage(document, mask, false));
}

} // namespace Kestrova::Shared::Document::PdfTron
