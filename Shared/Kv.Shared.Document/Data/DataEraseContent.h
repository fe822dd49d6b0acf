/*
 * Declares the record of a white cover box, which is read from a live object or made by CreateNew.
 * Storage and reading are left to DataShapeBase.
 */
#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Markup/IDocumentEraseContent.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// A white box that covers page content.
class DataEraseContent final : public DataShapeBase
{
public:
    DataEraseContent() = default;
    // Adds nothing to what the base class reads.
    explicit DataEraseContent(const std::shared_ptr<Markup::IDocumentEraseContent>& eraseContent, bool populateElements = false)
        : DataShapeBase(eraseContent, populateElements)
    {
    }
    DataEraseContent(const DataEraseContent&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::EraseContent; }
    // Copies the concrete type, so nothing is cut off when it is called through a base pointer.
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataEraseContent>(*this); }

    // Opaque white over bounds, without a stroke.
    static std::shared_ptr<DataEraseContent> CreateNew(std::shared_ptr<IPage> page,
                                                       const Types::Geometry::Rectangle2D& bounds, const QString& author);
};

} // namespace Kestrova::Shared::Document::Data
