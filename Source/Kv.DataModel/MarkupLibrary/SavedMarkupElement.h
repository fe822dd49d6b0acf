/*
 * Holds the state of one saved annotation as public fields with starting values. Nothing here ties
 * the fields to Type or to each other, so code that fills or reads an element has to choose the
 * ones that apply. Copying an element copies its fields, except that the ink path is shared
 * between the copies.
 */
#pragma once

#include "Kv.Cloud/Models/Matrix3x2Dto.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova {

// One annotation of a saved markup-library item: a flat record that serves
// every annotation kind. Fields in the order the library file writes them.
struct SavedMarkupElement
{
    // Reads the default text style; throws InvalidOperationException while
    // the default text styles are not set up.
    SavedMarkupElement();

    Shared::Document::Annotations::AnnotationType Type = Shared::Document::Annotations::AnnotationType::Unknown;
    Shared::Types::Geometry::Rectangle2D Bounds;
    float StrokeThickness = 0;
    // Empty means that no colour was given, which stays distinct from a colour whose value is 0.
    std::optional<Shared::Types::Color::ColorComponents> StrokeColor;
    Shared::Types::Geometry::Enumerations::LineEndStyle StrokeStartStyle = Shared::Types::Geometry::Enumerations::LineEndStyle::None;
    Shared::Types::Geometry::Enumerations::LineEndStyle StrokeEndStyle = Shared::Types::Geometry::Enumerations::LineEndStyle::None;
    // The field bears the name of its enum type, as several below do. The type is therefore
    // written with its namespaces, since the bare name inside this struct means the field.
    Shared::Document::Enumerations::LinePattern LinePattern = Shared::Document::Enumerations::LinePattern::None;
    Shared::Types::Geometry::Enumerations::LineJoin StrokeJoin = Shared::Types::Geometry::Enumerations::LineJoin::Miter;
    std::optional<Shared::Types::Color::ColorComponents> FillColor;
    QString Content = QStringLiteral("");
    // Has no initializer here because the constructor fills it.
    QString FontFamily;
    Shared::Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment =
        Shared::Types::Geometry::Enumerations::HorizontalAlignment::Left;
    Shared::Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment =
        Shared::Types::Geometry::Enumerations::VerticalAlignment::Top;
    Shared::Types::Geometry::Enumerations::FontStyle FontStyle = Shared::Types::Geometry::Enumerations::FontStyle::Normal;
    Shared::Types::Geometry::Enumerations::FontWeight FontWeight = Shared::Types::Geometry::Enumerations::FontWeight::Normal;
    Shared::Types::Geometry::Enumerations::TextDecoration TextDecoration =
        Shared::Types::Geometry::Enumerations::TextDecoration::None;
    // Starts at 0, so any other opacity must be assigned.
    float Opacity = 0;
    bool IsFlattened = false;
    bool IsCloudy = false;
    bool HasDataMeasure = false;
    // An empty optional says that there is no matrix, which a reader can tell from an identity
    // matrix.
    std::optional<Cloud::Models::Matrix3x2Dto> Matrix;
    Shared::Types::Geometry::Enumerations::BlendMode2D BlendMode = Shared::Types::Geometry::Enumerations::BlendMode2D::Normal;
    // No list and an empty list are different states; test the optional before reading the points.
    std::optional<QList<Shared::Types::Geometry::Point2D>> Vertices;
    // Null until a path is assigned. Changing the path through one element shows in every copy of
    // that element.
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> InkVertices;
    // Independent of LinePattern: setting one does not update the other.
    QList<double> LineStyle;
    float ZOrder = 0;
    QString ResourceId;

    Shared::Types::Geometry::Enumerations::BorderStyle BorderStyle() const { return _borderStyle; }
    void SetBorderStyle(Shared::Types::Geometry::Enumerations::BorderStyle value) { _borderStyle = value; }

private:
    Shared::Types::Geometry::Enumerations::BorderStyle _borderStyle = Shared::Types::Geometry::Enumerations::BorderStyle::None;
};

} // namespace Kestrova
