#pragma once

#include "Kv.Shared.Document/Data/DataTextReviewBase.h"
#include "Kv.Shared.Document/Markup/IDocumentTextSquiggly.h"

#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// A squiggly underline of page text.
class DataTextSquiggly final : public DataTextReviewBase
{
public:
    DataTextSquiggly() = default;
    explicit DataTextSquiggly(const std::shared_ptr<Markup::IDocumentTextSquiggly>& mark, bool populateElements = false)
        : DataTextReviewBase(mark, populateElements), _strokeThickness(mark->StrokeThickness())
    {
    }
    DataTextSquiggly(const DataTextSquiggly&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::TextSquiggly; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataTextSquiggly>(*this); }

    // 1 in a new record.
    Types::Numerics::UFloat StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(Types::Numerics::UFloat value) { _strokeThickness = value; }

private:
    Types::Numerics::UFloat _strokeThickness{1.0F};
};

} // namespace Kestrova::Shared::Document::Data
