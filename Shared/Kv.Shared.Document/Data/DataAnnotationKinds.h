#pragma once

#include "Kv.Shared.Document/Annotations/Enums.h"

#include <memory>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Document::Data {

class DataAnnotationBase;

// The one table from annotation type to record kind.
class DataAnnotationKinds
{
public:
    // Builds the record of a live annotation with its snapshot constructor.
    using Factory = std::shared_ptr<DataAnnotationBase> (*)(const std::shared_ptr<Annotations::IDocumentAnnotation>&,
                                                           bool populateElements);

    // Unknown fails as not supported; a type that has no record (form
    // fields, SnapshotPreview, EraseContent, numbers that name no type) as
    // out of range.
    static Factory For(Annotations::AnnotationType type);
};

} // namespace Kestrova::Shared::Document::Data
