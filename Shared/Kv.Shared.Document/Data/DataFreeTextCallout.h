#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataTextBoxFields.h"
#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <memory>

namespace Kestrova::Shared::Document::Markup {
class IDocumentFreeTextCallout;
}

namespace Kestrova::Shared::Document::Data {

// The record of a text box with a leader line: from LineStart (where it
// points to) over LineKnee to LineEnd on the box's side. Bounds cover the
// box, the leader and its end marker.
class DataFreeTextCallout final : public DataMarkupBase, public DataTextBoxFields
{
public:
    DataFreeTextCallout() = default;
    explicit DataFreeTextCallout(const std::shared_ptr<Markup::IDocumentFreeTextCallout>& freeText,
                                 bool populateElements = false);
    DataFreeTextCallout(const DataFreeTextCallout&) = default;

    // The default box of a new callout: 8 × 4 font sizes (turned with the
    // page), 12 points beyond the knee in the leader's main direction.
    static Types::Geometry::Rectangle2D GetTextContainer(Types::Geometry::Point2D start, Types::Geometry::Point2D knee,
                                                         float fontSize = 16,
                                                         Document::PageRotation rotation = Document::PageRotation::None);

    using VerticalAlignmentValue = Types::Geometry::Enumerations::VerticalAlignment;
    using HorizontalAlignmentValue = Types::Geometry::Enumerations::HorizontalAlignment;
    using FontWeightValue = Types::Geometry::Enumerations::FontWeight;
    using FontStyleValue = Types::Geometry::Enumerations::FontStyle;
    using TextDecorationValue = Types::Geometry::Enumerations::TextDecoration;
    using LineEndStyleValue = Types::Geometry::Enumerations::LineEndStyle;

    // A new callout with its appearance; Bounds are the appearance's.
    static std::shared_ptr<DataFreeTextCallout>
    CreateNew(std::shared_ptr<IPage> page, const QString& text, const QString& fontFamily, Types::Numerics::UFloat fontSize,
              Types::Color::ColorComponents foreground, Types::Color::ColorComponents background,
              Types::Geometry::Point2D start, Types::Geometry::Point2D knee, Types::Geometry::Point2D lineEnd,
              LineEndStyleValue lineEndStyle, const Types::Geometry::Rectangle2D& textContainer,
              VerticalAlignmentValue verticalAlignment, HorizontalAlignmentValue horizontalAlignment,
              FontWeightValue fontWeight, FontStyleValue fontStyle, TextDecorationValue textDecoration);
    // The leader ends on the box's side nearest the knee.
    static std::shared_ptr<DataFreeTextCallout>
    CreateNew(std::shared_ptr<IPage> page, const QString& text, const Types::Geometry::Rectangle2D& textContainer,
              const QString& fontFamily, Types::Numerics::UFloat fontSize, Types::Color::ColorComponents foreground,
              Types::Color::ColorComponents background, Types::Geometry::Point2D start, Types::Geometry::Point2D knee,
              LineEndStyleValue lineEndStyle, VerticalAlignmentValue verticalAlignment,
              HorizontalAlignmentValue horizontalAlignment, FontWeightValue fontWeight, FontStyleValue fontStyle,
              TextDecorationValue textDecoration);
    // In the default box beyond the knee (GetTextContainer).
    static std::shared_ptr<DataFreeTextCallout>
    CreateNew(std::shared_ptr<IPage> page, const QString& text, const QString& fontFamily, Types::Numerics::UFloat fontSize,
              Types::Color::ColorComponents foreground, Types::Color::ColorComponents background,
              Types::Geometry::Point2D start, Types::Geometry::Point2D knee, LineEndStyleValue lineEndStyle,
              VerticalAlignmentValue verticalAlignment, HorizontalAlignmentValue horizontalAlignment,
              FontWeightValue fontWeight, FontStyleValue fontStyle, TextDecorationValue textDecoration);
    // The appearance drawn anew from the fields; Bounds stay.
    void RebuildAppearance();

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::FreeTextCallout; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataFreeTextCallout>(*this); }

    Types::Geometry::Point2D LineStart() const { return _lineStart; }
    void SetLineStart(Types::Geometry::Point2D value) { _lineStart = value; }
    Types::Geometry::Point2D LineKnee() const { return _lineKnee; }
    void SetLineKnee(Types::Geometry::Point2D value) { _lineKnee = value; }
    Types::Geometry::Point2D LineEnd() const { return _lineEnd; }
    void SetLineEnd(Types::Geometry::Point2D value) { _lineEnd = value; }
    // The marker at LineStart.
    Types::Geometry::Enumerations::LineEndStyle LineEndStyle() const { return _lineEndStyle; }
    void SetLineEndStyle(Types::Geometry::Enumerations::LineEndStyle value) { _lineEndStyle = value; }
    // The text box, page space.
    const Types::Geometry::Rectangle2D& TextContainer() const { return _textContainer; }
    void SetTextContainer(const Types::Geometry::Rectangle2D& value) { _textContainer = value; }

    // Maps the leader's points and the box, then draws the callout anew:
    // the box stays axis-aligned and the text upright.
    void Transform(const Types::Geometry::Matrix2D& matrix) override;

private:
    Types::Geometry::Point2D _lineStart;
    Types::Geometry::Point2D _lineKnee;
    Types::Geometry::Point2D _lineEnd;
    Types::Geometry::Enumerations::LineEndStyle _lineEndStyle = Types::Geometry::Enumerations::LineEndStyle::None;
    Types::Geometry::Rectangle2D _textContainer;
};

} // namespace Kestrova::Shared::Document::Data
