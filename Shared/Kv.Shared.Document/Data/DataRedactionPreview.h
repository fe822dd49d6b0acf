#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// The record of an area marked for redaction.
class DataRedactionPreview final : public DataShapeBase
{
public:
    DataRedactionPreview() = default;
    explicit DataRedactionPreview(const std::shared_ptr<Markup::IDocumentRedactionPreview>& preview, bool populateElements = false)
        : DataShapeBase(preview, populateElements)
    {
    }
    DataRedactionPreview(const DataRedactionPreview&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::RedactionPreview; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataRedactionPreview>(*this); }

    // As a new rectangle, with the redaction preview's appearance.
    static std::shared_ptr<DataRedactionPreview> CreateNew(std::shared_ptr<IPage> page,
                                                           const Types::Geometry::Rectangle2D& bounds,
                                                           Types::Numerics::UFloat strokeThickness,
                                                           Types::Color::ColorComponents strokeColor,
                                                           Types::Color::ColorComponents fillColor,
                                                           QList<double> dashedPattern,
                                                           Types::Geometry::Enumerations::BorderStyle borderStyle);
};

} // namespace Kestrova::Shared::Document::Data
