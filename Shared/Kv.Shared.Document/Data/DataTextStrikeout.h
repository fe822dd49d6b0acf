/*
 * Holds a strike-out's values as a record that can be built from live markup or copied from
 * another record, with stroke thickness added to what the base class keeps.
 */
#pragma once

#include "Kv.Shared.Document/Data/DataTextReviewBase.h"
#include "Kv.Shared.Document/Markup/IDocumentTextStrikeout.h"

#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// A strike-out of page text.
class DataTextStrikeout final : public DataTextReviewBase
{
public:
    DataTextStrikeout() = default;
    // The mark must not be null, because its thickness is read here after the base has been built
    // from the same mark.
    explicit DataTextStrikeout(const std::shared_ptr<Markup::IDocumentTextStrikeout>& mark, bool populateElements = false)
        : DataTextReviewBase(mark, populateElements), _strokeThickness(mark->StrokeThickness())
    {
    }
    DataTextStrikeout(const DataTextStrikeout&) = default;

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::TextStrikeout; }
    // Copies through the final type, so the thickness survives a clone made through a base
    // pointer.
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataTextStrikeout>(*this); }

    Types::Numerics::UFloat StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(Types::Numerics::UFloat value) { _strokeThickness = value; }

private:
    Types::Numerics::UFloat _strokeThickness;
};

} // namespace Kestrova::Shared::Document::Data
