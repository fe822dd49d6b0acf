#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Markup/IDocumentSnapshot.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Document::Data {

// A pasted page region; its appearance holds the copied content.
class DataSnapshot final : public DataMarkupBase
{
public:
    DataSnapshot() = default;
    explicit DataSnapshot(const std::shared_ptr<Markup::IDocumentSnapshot>& snapshot, bool populateElements = false)
        : DataMarkupBase(snapshot, populateElements)
    {
    }
    DataSnapshot(const DataSnapshot&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Snapshot; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataSnapshot>(*this); }

    // The content is placed into bounds as it is.
    static std::shared_ptr<DataSnapshot> CreateNew(std::shared_ptr<IPage> page, const Types::Geometry::Rectangle2D& bounds,
                                                   const QString& author,
                                                   std::shared_ptr<Objects::IDocumentObject> referenceContent);
};

} // namespace Kestrova::Shared::Document::Data
