#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// The record of a rectangle, an image stamp or a cloud rectangle.
class DataRectangle final : public DataShapeBase
{
public:
    DataRectangle() = default;
    explicit DataRectangle(const std::shared_ptr<Markup::IDocumentRectangle>& rectangle, bool populateElements = false)
        : DataShapeBase(rectangle, populateElements)
    {
    }
    DataRectangle(const DataRectangle&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Rectangle; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataRectangle>(*this); }
};

} // namespace Kestrova::Shared::Document::Data
