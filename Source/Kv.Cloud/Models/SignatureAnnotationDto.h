#pragma once

#include "Kv.Cloud/Models/CloudEnums.h"
#include "Kv.Cloud/Models/Matrix3x2Dto.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Cloud::Models {

// One drawn element of a cloud signature.
struct SignatureAnnotationDto
{
    QString AnnotationId;
    QString UserId;
    CloudAnnotationType Type = CloudAnnotationType::None;
    float StrokeThickness = 0;
    std::optional<Shared::Types::Color::ColorComponents> StrokeColor;
    CloudLineCapStyle StrokeStartStyle = CloudLineCapStyle::None;
    CloudLineCapStyle StrokeEndStyle = CloudLineCapStyle::None;
    CloudLineJoinStyle StrokeJoin = CloudLineJoinStyle::Round;
    std::optional<Shared::Types::Color::ColorComponents> FillColor;
    float Opacity = 0;
    Matrix3x2Dto Matrix;
    CloudBlendMode BlendMode = CloudBlendMode::None;
    QList<Shared::Types::Geometry::Point2D> Vertices;
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> InkVertices;
    QList<double> LineStyle;
    CloudBorderStyle BorderStyle = CloudBorderStyle::None;
    float ZOrder = 0;
    QList<QString> ResourceReferences;
};

// Camel-case members, enumerations by name. Reading throws FormatException
// for a member of the wrong kind or an unknown enumeration name.
void to_json(nlohmann::json& json, const SignatureAnnotationDto& value);
void from_json(const nlohmann::json& json, SignatureAnnotationDto& value);

} // namespace Kestrova::Cloud::Models
