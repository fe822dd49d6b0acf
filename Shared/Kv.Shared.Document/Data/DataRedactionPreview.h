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
};

} // namespace Kestrova::Shared::Document::Data
