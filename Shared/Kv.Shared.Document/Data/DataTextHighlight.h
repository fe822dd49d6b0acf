#pragma once

#include "Kv.Shared.Document/Data/DataTextReviewBase.h"
#include "Kv.Shared.Document/Markup/IDocumentTextHighlight.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// A highlight over page text.
class DataTextHighlight final : public DataTextReviewBase
{
public:
    DataTextHighlight() = default;
    explicit DataTextHighlight(const std::shared_ptr<Markup::IDocumentTextHighlight>& mark, bool populateElements = false)
        : DataTextReviewBase(mark, populateElements)
    {
    }
    DataTextHighlight(const DataTextHighlight&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::TextHighlight; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataTextHighlight>(*this); }
};

} // namespace Kestrova::Shared::Document::Data
