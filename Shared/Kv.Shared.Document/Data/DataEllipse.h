#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// The record of an ellipse.
class DataEllipse final : public DataShapeBase
{
public:
    DataEllipse() = default;
    explicit DataEllipse(const std::shared_ptr<Markup::IDocumentEllipse>& ellipse, bool populateElements = false)
        : DataShapeBase(ellipse, populateElements)
    {
    }
    DataEllipse(const DataEllipse&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Ellipse; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataEllipse>(*this); }
};

} // namespace Kestrova::Shared::Document::Data
