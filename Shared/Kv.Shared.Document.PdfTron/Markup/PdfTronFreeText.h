#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableFreeText.h"

namespace Kestrova::Shared::Document::PdfTron {

// A kit FreeText. Without a size in DA, 12 and the warning "Unable to get
// font size from annotation".
class PdfTronFreeText : public Portable::FreeTextOf<PdfTronMarkupBase>
{
public:
    // The appearance drawn anew on the box.
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;

protected:
    PdfTronFreeText(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page, std::int32_t index);
    friend class PdfTronAnnotationBase;
    Portable::FreeTextEntries ReadText() const override;
    // The callout as the conventions read it; none leaves it as it was.
    void ReadCallout(Portable::CalloutEntries& callout) const;
};

using PdfTronFreeTextCallout = Portable::FreeTextCalloutOf<PdfTronFreeText>;

} // namespace Kestrova::Shared::Document::PdfTron
