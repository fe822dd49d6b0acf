#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Markup {
class IDocumentTextReview;
}

namespace Kestrova::Shared::Document::Data {

// The record of a mark over page text: one quad per line fragment, each
// running along its text line.
class DataTextReviewBase : public DataMarkupBase
{
public:
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }
    // Absent in a new record: the creator assigns the list.
    const std::optional<QList<Types::Geometry::TextQuad2D>>& Regions() const { return _regions; }
    void SetRegions(std::optional<QList<Types::Geometry::TextQuad2D>> value) { _regions = std::move(value); }

    // Cuts what the subtrahends cover out of Regions, in place, keeping the
    // order. A subtrahend removes only what it covers over the whole
    // height of a fragment on the same text line. Appearance and Bounds
    // are left to the caller.
    void SubtractRegions(const QList<Types::Geometry::TextQuad2D>& subtrahends);

protected:
    DataTextReviewBase() = default;
    DataTextReviewBase(const std::shared_ptr<Markup::IDocumentTextReview>& textReview, bool populateElements);
    DataTextReviewBase(const DataTextReviewBase&) = default;

private:
    Types::Color::ColorComponents _color;
    std::optional<QList<Types::Geometry::TextQuad2D>> _regions;
};

} // namespace Kestrova::Shared::Document::Data
