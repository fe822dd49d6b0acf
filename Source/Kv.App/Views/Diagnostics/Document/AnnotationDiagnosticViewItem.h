#pragma once

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Views::Diagnostics::Document {

// One row of the current-document page's annotation list. The bounds are
// read anew on every access.
class AnnotationDiagnosticViewItem final
{
public:
    explicit AnnotationDiagnosticViewItem(std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> annotation);

    const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>& Annotation() const { return _annotation; }
    // The cloud record as indented JSON; none for a local annotation.
    const std::optional<QString>& AnnotationDto() const { return _annotationDto; }
    Shared::Types::Geometry::Rectangle2D Bounds() const;
    // Empty when the annotation has no appearance.
    Shared::Types::Geometry::Rectangle2D AppearanceBounds() const;

private:
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> _annotation;
    std::optional<QString> _annotationDto;
};

} // namespace Kestrova::Views::Diagnostics::Document
