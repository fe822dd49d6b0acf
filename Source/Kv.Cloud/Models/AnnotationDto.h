/*
 * Holds one annotation record as plain values and declares the two functions that turn it to and
 * from JSON. The library finds these by argument-dependent lookup, so they must stay in the
 * namespace of the record. The struct checks no values itself.
 */
#pragma once

#include "Kv.Cloud/Models/CloudEnums.h"
#include "Kv.Cloud/Models/Matrix3x2Dto.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Cloud::Models {

// An annotation as the cloud service keeps it. Members that a conversion
// does not name keep these defaults.
struct AnnotationDto
{
    QString AnnotationId;
    std::int32_t AnnotationVersion = 0;
    QString ReferenceId;
    QString PageId;
    QString GroupId;
    QString UserId;
    QDateTime Created;
    QDateTime LastEdited;
    CloudAnnotationType Type = CloudAnnotationType::None;
    float StrokeThickness = 0;
    // No value stands for no colour, which stays distinct from a fully transparent one.
    std::optional<Shared::Types::Color::ColorComponents> StrokeColor;
    CloudLineCapStyle StrokeStartStyle = CloudLineCapStyle::None;
    CloudLineCapStyle StrokeEndStyle = CloudLineCapStyle::None;
    CloudLineJoinStyle StrokeJoin = CloudLineJoinStyle::Round;
    std::optional<Shared::Types::Color::ColorComponents> FillColor;
    QString Content;
    QString FontFamily;
    // The empty braces give the enumerator numbered zero, whatever its name is.
    Shared::Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment{};
    Shared::Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment{};
    Shared::Types::Geometry::Enumerations::FontStyle FontStyle{};
    Shared::Types::Geometry::Enumerations::FontWeight FontWeight{};
    Shared::Types::Geometry::Enumerations::TextDecoration TextDecoration{};
    // Starts at 0, not 1, so a record read without an opacity has 0.
    float Opacity = 0;
    bool IsFlattened = false;
    Matrix3x2Dto Matrix;
    CloudBlendMode BlendMode = CloudBlendMode::None;
    QList<Shared::Types::Geometry::Point2D> Vertices;
    // Null until set. Copies of the record share one geometry, so a change made through one copy
    // shows in the others.
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> InkVertices;
    QList<double> LineStyle;
    CloudLinePattern LinePattern = CloudLinePattern::None;
    CloudBorderStyle BorderStyle = CloudBorderStyle::None;
    float ZOrder = 0;
    QList<QString> ResourceReferences;
    std::int32_t Revision = 0;
    QString Uri;
    CloudHighlightMode HighlightMode = CloudHighlightMode::None;
};

void to_json(nlohmann::json& json, const AnnotationDto& value);
// Sets just the members found in the JSON; reading into a used record leaves its old values for
// the rest.
void from_json(const nlohmann::json& json, AnnotationDto& value);

} // namespace Kestrova::Cloud::Models
