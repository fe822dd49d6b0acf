/*
 * Declares two annotation classes that CreateFrom falls back on: a general markup object, and an
 * object for entries of unknown kind, which still holds its index.
 */
#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"

#include "Kv.Shared.Document.Portable/Annotations/PortableMarkupBase.h"

namespace Kestrova::Shared::Document::PdfTron {

// A markup annotation of a kit page.
class PdfTronMarkupBase : public Portable::MarkupOf<PdfTronAnnotationBase>
{
protected:
    // Not public, so that outside code gets its objects through the friend's Make, which also
    // reads them.
    PdfTronMarkupBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page, std::int32_t index);
    friend class PdfTronAnnotationBase;
};

// An annotation the application does not model: never valid, never hit.
class PdfTronUnsupportedAnnotation final : public PdfTronAnnotationBase
{
public:
    bool IsValid() const override { return false; }
    // The overloads are overridden together, because the inherited rectangle test would still go
    // by the bounds.
    bool HitTest(Types::Geometry::Point2D) const override { return false; }
    bool HitTest(const Types::Geometry::Line2D&) const override { return false; }
    bool HitTest(const Types::Geometry::Rectangle2D&) const override { return false; }
    bool HitTest(const Types::Geometry::Circle2D&) const override { return false; }

private:
    PdfTronUnsupportedAnnotation(kit::Obj annotation, const std::shared_ptr<IPage>& page, std::int32_t index)
        : PdfTronAnnotationBase(std::move(annotation), AnnotationType::Unknown, page, index)
    {
    }
    friend class PdfTronAnnotationBase;
};

} // namespace Kestrova::Shared::Document::PdfTron
