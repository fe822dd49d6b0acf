#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// A sticky note; its text is Contents.
class DataNote final : public DataMarkupBase
{
public:
    DataNote() = default;
    explicit DataNote(const std::shared_ptr<Markup::IDocumentNote>& note, bool populateElements = false)
        : DataMarkupBase(note, populateElements)
    {
    }
    DataNote(const DataNote&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Note; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataNote>(*this); }
};

} // namespace Kestrova::Shared::Document::Data
