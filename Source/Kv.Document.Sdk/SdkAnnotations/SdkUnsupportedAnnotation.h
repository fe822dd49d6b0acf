#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"

namespace Kestrova::Sdk {

// An annotation the application does not model (kind Unknown): never
// valid, never hit. It keeps its place in the page's annotation order.
class SdkUnsupportedAnnotation final : public SdkAnnotationBase
{
public:
    bool IsValid() const override { return false; }
    bool HitTest(Shared::Types::Geometry::Point2D) const override { return false; }
    bool HitTest(const Shared::Types::Geometry::Line2D&) const override { return false; }
    bool HitTest(const Shared::Types::Geometry::Rectangle2D&) const override { return false; }
    bool HitTest(const Shared::Types::Geometry::Circle2D&) const override { return false; }

private:
    SdkUnsupportedAnnotation(std::shared_ptr<PdfAnnot> annotation, const std::shared_ptr<IPage>& page,
                             std::int32_t index)
        : SdkAnnotationBase(std::move(annotation), AnnotationType::Unknown, page, index)
    {
    }
    friend class SdkAnnotationBase;
};

} // namespace Kestrova::Sdk
