#pragma once

#include "Kv.Shared.Document/Data/DataTextReviewBase.h"
#include "Kv.Shared.Document/Markup/IDocumentTextRedactionPreview.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// Page text marked for redaction.
class DataTextRedactionPreview final : public DataTextReviewBase
{
public:
    DataTextRedactionPreview() = default;
    explicit DataTextRedactionPreview(const std::shared_ptr<Markup::IDocumentTextRedactionPreview>& mark, bool populateElements = false)
        : DataTextReviewBase(mark, populateElements)
    {
    }
    DataTextRedactionPreview(const DataTextRedactionPreview&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::TextRedactionPreview; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataTextRedactionPreview>(*this); }
};

} // namespace Kestrova::Shared::Document::Data
