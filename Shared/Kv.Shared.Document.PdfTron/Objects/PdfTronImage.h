#pragma once

#include "Kv.Shared.Document/Objects/IDocumentImage.h"

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Numerics/Proportion.h"

#include "kit_content_reader.h"
#include "kit_document.h"

#include <QByteArray>

#include <memory>

namespace Kestrova::Shared::Document::PdfTron {

// An image of a page's content: its size in pixels and its pixels as PNG,
// held in memory; a soft mask is an image of its own.
class PdfTronImage final : public Objects::IDocumentImage
{
public:
    // An image element of a content stream, its XObject looked up in
    // resources (XObject). Its fill opacity must lie in 0..1 ("Value must
    // be between 0 and 1."). The caller holds a scope of the document.
    PdfTronImage(const kit::Document& document, const kit::ContentElement& element, const kit::Obj& resources);
    // An image XObject; a kit error when it cannot be decoded.
    PdfTronImage(const kit::Document& document, const kit::Obj& image);

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Image; }
    Types::Geometry::Dimensions Size() const override { return _size; }
    Types::Numerics::Proportion Opacity() const override { return _opacity; }
    QByteArray Stream() const override { return _png; }
    std::shared_ptr<Objects::IDocumentImage> SoftMask() const override { return _softMask; }

private:
    PdfTronImage(const kit::Document& document, const kit::Obj& image, bool readSoftMask);
    void Read(const kit::Document& document, const kit::Obj& image, bool readSoftMask);

    Types::Geometry::Dimensions _size;
    Types::Numerics::Proportion _opacity{1.0};
    QByteArray _png;
    std::shared_ptr<Objects::IDocumentImage> _softMask;
};

} // namespace Kestrova::Shared::Document::PdfTron
