#pragma once

#include "Kv.DataModel/Cloud/Data/Matrix3x2Dto.h"
#include "Kv.DataModel/Cloud/Enumerations/Enums.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Cloud::Serialization {
template <>
inline constexpr bool IsFlagsEnum<Shared::Types::Geometry::Enumerations::TextDecoration> = true;
}

namespace Kestrova::Cloud::Data {

// An annotation as the cloud service keeps it, one record for every kind.
// Equal by AnnotationId.
struct AnnotationDto
{
    // LastEdited now (UTC), the default text font, revision 1. Throws
    // InvalidOperationException before the default text styles are set.
    AnnotationDto();

    QString AnnotationId;
    QString AnnotationVersion;
    QString ReferenceId;
    QString PageId;
    QString GroupId;
    QString UserId;
    QDateTime Created;
    QDateTime LastEdited;
    Enumerations::CloudAnnotationType Type = Enumerations::CloudAnnotationType::None;
    float StrokeThickness = 0;
    std::optional<Shared::Types::Color::ColorComponents> StrokeColor;
    Enumerations::CloudLineCapStyle StrokeStartStyle = Enumerations::CloudLineCapStyle::None;
    Enumerations::CloudLineCapStyle StrokeEndStyle = Enumerations::CloudLineCapStyle::None;
    Enumerations::CloudLineJoinStyle StrokeJoin = Enumerations::CloudLineJoinStyle::Round;
    std::optional<Shared::Types::Color::ColorComponents> FillColor;
    QString Content;
    QString FontFamily;
    Shared::Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment{};
    Shared::Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment{};
    Shared::Types::Geometry::Enumerations::FontStyle FontStyle{};
    Shared::Types::Geometry::Enumerations::FontWeight FontWeight{};
    Shared::Types::Geometry::Enumerations::TextDecoration TextDecoration{};
    float Opacity = 0;
    bool IsFlattened = false;
    Matrix3x2Dto Matrix;
    Enumerations::CloudBlendMode BlendMode = Enumerations::CloudBlendMode::None;
    QList<Shared::Types::Geometry::Point2D> Vertices;
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> InkVertices;
    QList<double> LineStyle;
    Enumerations::CloudLinePattern LinePattern = Enumerations::CloudLinePattern::None;
    Enumerations::CloudBorderStyle BorderStyle = Enumerations::CloudBorderStyle::None;
    float ZOrder = 0;
    QList<QString> ResourceReferences;
    std::int32_t Revision = 1;
    QString Uri;
    Enumerations::CloudHighlightMode HighlightMode = Enumerations::CloudHighlightMode::None;

    friend bool operator==(const AnnotationDto& a, const AnnotationDto& b) { return a.AnnotationId == b.AnnotationId; }

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("annotationId", self.AnnotationId);
        v("annotationVersion", self.AnnotationVersion);
        v("referenceId", self.ReferenceId);
        v("pageId", self.PageId);
        v("groupId", self.GroupId);
        v("userId", self.UserId);
        v("created", self.Created);
        v("lastEdited", self.LastEdited);
        v("type", self.Type);
        v("strokeThickness", self.StrokeThickness);
        v.Color("strokeColor", self.StrokeColor);
        v("strokeStartStyle", self.StrokeStartStyle);
        v("strokeEndStyle", self.StrokeEndStyle);
        v("strokeJoin", self.StrokeJoin);
        v.Color("fillColor", self.FillColor);
        v("content", self.Content);
        v("fontFamily", self.FontFamily);
        v("horizontalAlignment", self.HorizontalAlignment);
        v("verticalAlignment", self.VerticalAlignment);
        v("fontStyle", self.FontStyle);
        v("fontWeight", self.FontWeight);
        v("textDecoration", self.TextDecoration);
        v("opacity", self.Opacity);
        v("isFlattened", self.IsFlattened);
        v("matrix", self.Matrix);
        v("blendMode", self.BlendMode);
        v.Points("vertices", self.Vertices);
        v.Path("inkVertices", self.InkVertices);
        v("lineStyle", self.LineStyle);
        v("linePattern", self.LinePattern);
        v("borderStyle", self.BorderStyle);
        v("zOrder", self.ZOrder);
        v("resourceReferences", self.ResourceReferences);
        v("revision", self.Revision);
        v("uri", self.Uri);
        v("highlightMode", self.HighlightMode);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationDto)

std::size_t qHash(const AnnotationDto& value, std::size_t seed = 0) noexcept;

// Compares annotation records by AnnotationId.
struct AnnotationDtoComparer
{
    bool Equals(const AnnotationDto& a, const AnnotationDto& b) const { return a.AnnotationId == b.AnnotationId; }
    std::size_t GetHashCode(const AnnotationDto& value) const;
};

} // namespace Kestrova::Cloud::Data
