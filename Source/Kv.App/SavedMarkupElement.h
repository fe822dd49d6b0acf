#pragma once

#include "Kv.DataModel/Cloud/Data/Matrix3x2Dto.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova {

// One annotation of a saved markup, flat for every kind. The members are in
// their order in the library file; BorderStyle comes last.
class SavedMarkupElement
{
public:
    using AnnotationType = ::Kestrova::Shared::Document::Annotations::AnnotationType;
    using ColorComponents = ::Kestrova::Shared::Types::Color::ColorComponents;
    using LineEndStyle = ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle;
    using LinePatternValue = ::Kestrova::Shared::Document::Enumerations::LinePattern;
    using LineJoin = ::Kestrova::Shared::Types::Geometry::Enumerations::LineJoin;
    using HorizontalAlignmentValue = ::Kestrova::Shared::Types::Geometry::Enumerations::HorizontalAlignment;
    using VerticalAlignmentValue = ::Kestrova::Shared::Types::Geometry::Enumerations::VerticalAlignment;
    using FontStyleValue = ::Kestrova::Shared::Types::Geometry::Enumerations::FontStyle;
    using FontWeightValue = ::Kestrova::Shared::Types::Geometry::Enumerations::FontWeight;
    using TextDecorationValue = ::Kestrova::Shared::Types::Geometry::Enumerations::TextDecoration;
    using BlendMode2D = ::Kestrova::Shared::Types::Geometry::Enumerations::BlendMode2D;
    using BorderStyleValue = ::Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle;
    using Point2D = ::Kestrova::Shared::Types::Geometry::Point2D;
    using Rectangle2D = ::Kestrova::Shared::Types::Geometry::Rectangle2D;
    using PathGeometry2D = ::Kestrova::Shared::Types::Geometry::PathGeometry2D;
    using Matrix3x2Dto = ::Kestrova::Cloud::Data::Matrix3x2Dto;

    // Takes the default text style's family: fails with an invalid-operation
    // error before the default styles are set.
    SavedMarkupElement();

    AnnotationType Type = AnnotationType::Unknown;
    Rectangle2D Bounds;
    // The font size for free text and callouts.
    float StrokeThickness = 0;
    // The text colour for free text and callouts.
    std::optional<ColorComponents> StrokeColor;
    LineEndStyle StrokeStartStyle = LineEndStyle::None;
    LineEndStyle StrokeEndStyle = LineEndStyle::None;
    LinePatternValue LinePattern = LinePatternValue::None;
    LineJoin StrokeJoin = LineJoin::Miter;
    // The background of a callout.
    std::optional<ColorComponents> FillColor;
    QString Content = QStringLiteral("");
    // In its PDF form.
    QString FontFamily;
    HorizontalAlignmentValue HorizontalAlignment = HorizontalAlignmentValue::Left;
    VerticalAlignmentValue VerticalAlignment = VerticalAlignmentValue::Top;
    FontStyleValue FontStyle = FontStyleValue::Normal;
    FontWeightValue FontWeight = FontWeightValue::Normal;
    TextDecorationValue TextDecoration = TextDecorationValue::None;
    float Opacity = 0;
    bool IsFlattened = false;
    bool IsCloudy = false;
    bool HasDataMeasure = false;
    std::optional<Matrix3x2Dto> Matrix;
    BlendMode2D BlendMode = BlendMode2D::Normal;
    std::optional<QList<Point2D>> Vertices;
    std::shared_ptr<PathGeometry2D> InkVertices;
    // The dash pattern.
    QList<double> LineStyle;
    float ZOrder = 0;
    // The image of an image stamp or the PDF of a snapshot; null for none.
    QString ResourceId;

    BorderStyleValue BorderStyle() const { return _borderStyle; }
    void SetBorderStyle(BorderStyleValue value) { _borderStyle = value; }

private:
    BorderStyleValue _borderStyle = BorderStyleValue::None;
};

// The library file's form: members in the order above, absent values as
// null, enumerations as integers. Reading matches member names without
// regard to case, ignores unknown ones and keeps defaults for missing ones;
// a member of the wrong kind throws FormatException naming it.
void to_json(nlohmann::ordered_json& json, const SavedMarkupElement& element);
void from_json(const nlohmann::json& json, SavedMarkupElement& element);

} // namespace Kestrova
