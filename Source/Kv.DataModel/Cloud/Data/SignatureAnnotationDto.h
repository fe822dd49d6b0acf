#pragma once

#include "Kv.DataModel/Cloud/Data/Matrix3x2Dto.h"
#include "Kv.DataModel/Cloud/Enumerations/Enums.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Cloud::Data {

// One drawn element of a cloud signature: the annotation record's drawing
// members. Equal by AnnotationId.
struct SignatureAnnotationDto
{
    QString AnnotationId;
    QString UserId;
    Enumerations::CloudAnnotationType Type = Enumerations::CloudAnnotationType::None;
    float StrokeThickness = 0;
    std::optional<Shared::Types::Color::ColorComponents> StrokeColor;
    Enumerations::CloudLineCapStyle StrokeStartStyle = Enumerations::CloudLineCapStyle::None;
    Enumerations::CloudLineCapStyle StrokeEndStyle = Enumerations::CloudLineCapStyle::None;
    Enumerations::CloudLineJoinStyle StrokeJoin = Enumerations::CloudLineJoinStyle::Round;
    std::optional<Shared::Types::Color::ColorComponents> FillColor;
    float Opacity = 0;
    Matrix3x2Dto Matrix;
    Enumerations::CloudBlendMode BlendMode = Enumerations::CloudBlendMode::None;
    QList<Shared::Types::Geometry::Point2D> Vertices;
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> InkVertices;
    QList<double> LineStyle;
    float ZOrder = 0;
    QList<QString> ResourceReferences;
    Enumerations::CloudBorderStyle BorderStyle = Enumerations::CloudBorderStyle::None;

    friend bool operator==(const SignatureAnnotationDto& a, const SignatureAnnotationDto& b)
    {
        return a.AnnotationId == b.AnnotationId;
    }

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("annotationId", self.AnnotationId);
        v("userId", self.UserId);
        v("type", self.Type);
        v("strokeThickness", self.StrokeThickness);
        v.Color("strokeColor", self.StrokeColor);
        v("strokeStartStyle", self.StrokeStartStyle);
        v("strokeEndStyle", self.StrokeEndStyle);
        v("strokeJoin", self.StrokeJoin);
        v.Color("fillColor", self.FillColor);
        v("opacity", self.Opacity);
        v("matrix", self.Matrix);
        v("blendMode", self.BlendMode);
        v.Points("vertices", self.Vertices);
        v.Path("inkVertices", self.InkVertices);
        v("lineStyle", self.LineStyle);
        v("zOrder", self.ZOrder);
        v("resourceReferences", self.ResourceReferences);
        v("borderStyle", self.BorderStyle);
    }
};
KV_CLOUD_RECORD_JSON(SignatureAnnotationDto)

} // namespace Kestrova::Cloud::Data
