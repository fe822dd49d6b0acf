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

    // A new text box with its appearance; Bounds stay as given.
    static std::shared_ptr<DataFreeText>
    CreateNew(std::shared_ptr<IPage> page, const QString& text, const Types::Geometry::Rectangle2D& bounds,
              const QString& fontFamily, Types::Numerics::UFloat fontSize, Types::Color::ColorComponents foreground,
              Types::Color::ColorComponents background, Types::Geometry::Enumerations::VerticalAlignment verticalAlignment,
              Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment,
              Types::Geometry::Enumerations::FontWeight fontWeight, Types::Geometry::Enumerations::FontStyle fontStyle,
              Types::Geometry::Enumerations::TextDecoration textDecoration);
    // The appearance drawn anew from the fields; Bounds stay.
    void RebuildAppearance();
};

} // namespace Kestrova::Shared::Document::Data
