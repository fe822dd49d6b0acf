#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"

#include <memory>

namespace Kestrova::Testing::Document {

class MemoryAnnotation;

// The record a MemoryDocument hands back for an annotation whose kind has
// no record class: the shared values of any type.
class MemoryRecord final : public Shared::Document::Data::DataShapeBase
{
public:
    explicit MemoryRecord(const std::shared_ptr<MemoryAnnotation>& annotation);
    MemoryRecord(const MemoryRecord&) = default;

    Shared::Document::Annotations::AnnotationType Type() const override { return _type; }
    std::shared_ptr<Shared::Document::Data::DataPageElementBase> Clone() const override
    {
        return std::make_shared<MemoryRecord>(*this);
    }

private:
    Shared::Document::Annotations::AnnotationType _type;
};

} // namespace Kestrova::Testing::Document
