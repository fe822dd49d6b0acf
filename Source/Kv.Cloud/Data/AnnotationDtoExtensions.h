#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"

#include "Kv.Shared.Diagnostics/Logging/LogBuilder.h"

#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Data {
class DataAnnotationBase;
}
namespace Kestrova::Cloud::Model::Annotations {
class OnlineAnnotation;
}

namespace Kestrova::Cloud::Data {

// Cloud annotation records turned into live objects and document records,
// checked before use, copied and touched.
class AnnotationDtoExtensions
{
public:
    // The live object of the record's kind; null, unlogged, for kinds
    // without one, and null, logged, when the object cannot be built.
    static std::shared_ptr<Model::Annotations::OnlineAnnotation>
    ToAnnotation(const AnnotationDto& annotation, const std::shared_ptr<Shared::Document::IPage>& page, const QString& documentId);
    // The document model's record of the live object, its appearance paths
    // untransformed; a text underline's without appearance. Null when the
    // record has no live object.
    static std::shared_ptr<Shared::Document::Data::DataAnnotationBase>
    ToData(const AnnotationDto& annotation, const std::shared_ptr<Shared::Document::IPage>& page, const QString& documentId);
    // Whether the geometry the kind needs is there and every number is one
    // the drawing can take (records come from other users); a refused
    // record is logged with its reason.
    static bool IsValid(const AnnotationDto& annotation, const QString& documentId);
    // A record that owns copies of everything the source holds.
    static AnnotationDto Clone(const AnnotationDto& annotation);
    // Edited now, one revision on.
    static AnnotationDto& Touch(AnnotationDto& annotation);
    // The document, page, annotation id and kind as log properties.
    static Shared::Diagnostics::Logging::LogBuilder GetLogger(const QString& documentId, const AnnotationDto& annotation);

    // More than this many vertices or ink points is refused.
    static constexpr qsizetype MaximumPointCount = 100000;
};

} // namespace Kestrova::Cloud::Data
