#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataTextBoxFields.h"

#include <memory>

namespace Kestrova::Shared::Document::Markup {
class IDocumentFreeText;
}

namespace Kestrova::Shared::Document::Data {

// The record of a text box; the text is Contents.
class DataFreeText final : public DataMarkupBase, public DataTextBoxFields
{
public:
    DataFreeText() = default;
    explicit DataFreeText(const std::shared_ptr<Markup::IDocumentFreeText>& freeText, bool populateElements = false);
    DataFreeText(const DataFreeText&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::FreeText; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataFreeText>(*this); }
};

} // namespace Kestrova::Shared::Document::Data
