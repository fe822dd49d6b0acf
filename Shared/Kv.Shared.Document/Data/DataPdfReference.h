#pragma once

#include "Kv.Shared.Document/Data/DataPageElementBase.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Document::Data {

// Refers to a live page element as it is, without copying it.
class DataPdfReference final : public DataPageElementBase
{
public:
    // Page and Index from the element; Bounds stay empty.
    explicit DataPdfReference(std::shared_ptr<Elements::IDocumentElement> element);
    DataPdfReference(const DataPdfReference&) = default;

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Annotation; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataPdfReference>(*this); }

    const std::shared_ptr<Elements::IDocumentElement>& Element() const { return _element; }
    void SetElement(std::shared_ptr<Elements::IDocumentElement> value) { _element = std::move(value); }
    // The annotation's id; "" for any other element.
    QString Id() const;

private:
    std::shared_ptr<Elements::IDocumentElement> _element;
};

} // namespace Kestrova::Shared::Document::Data
