/*
 * Turns styles, path elements and signatures into what a preview can draw: painter paths, dash
 * lists, margins or Quick items. The style converters accept an enumeration or its number and
 * throw for other input. The border converter first copies its text parameter into its own fields,
 * then draws from them, so those fields carry over between calls and also form the key of its
 * cloud cache. The path and signature converters need Engine set to create shapes.
 */
#include "Kv.App/Converters/GeometryPreviewConverters.h"

#include "Kv.App/Controls/Toolbar/PathMarkup.h"
#include "Kv.App/Enums.h"
#include "Kv.App/Extensions/DashedPatternExtensions.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QHashFunctions>
#include <QLocale>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kestrova::Converters {

namespace {

using Shared::Types::Geometry::Enumerations::BorderStyle;
using Shared::Types::Geometry::Enumerations::LineEndStyle;

// Accepts the exact enumeration or an int, which is how QML usually passes one. The number is not
// checked against the members, and other types, even a numeric string, give nothing.
template <typename E>
std::optional<E> GeometryPreviewEnum(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<E>())
        return value.value<E>();
    if (value.metaType() == QMetaType::fromType<int>())
        return static_cast<E>(value.toInt());
    return std::nullopt;
}

// Reads by the default locale. Text that is no number leaves the field as it was, so callers set
// their default beforehand.
template <typename T>
void GeometryPreviewParse(const QString& text, T& field)
{
    bool ok = false;
    const double number = QLocale().toDouble(text.trimmed(), &ok);
    if (ok)
        field = static_cast<T>(number);
}

} // namespace

// Reads "length,thickness[,offsetX[,offsetY]]". Fewer than two parts change nothing, so "40" is
// ignored while "40,2" sets length and thickness and keeps both offsets.
void BorderStyleToPathGeometryConverter::ApplyParameter(const QVariant& parameter) const
{
    if (parameter.metaType() != QMetaType::fromType<QString>())
        return;
    const QStringList parts = parameter.toString().split(u',');
    if (parts.size() < 2)
        return;
    GeometryPreviewParse(parts[0], _length);
    GeometryPreviewParse(parts[1], _thickness);
    if (parts.size() > 2)
        GeometryPreviewParse(parts[2], _offsetX);
    if (parts.size() > 3)
        GeometryPreviewParse(parts[3], _offsetY);
}

// Keys that compare equal must hash alike, so a field may be hashed here only if the comparison
// uses it too.
size_t BorderStyleToPathGeometryConverter::CloudKeyHash::operator()(const CloudKey& key) const noexcept
{
    return qHashMulti(0, key.Length, key.Thickness, key.OffsetX, key.OffsetY);
}

QPainterPath BorderStyleToPathGeometryConverter::Cloud() const
{
    const CloudKey key{_length, _thickness, _offsetX, _offsetY};
    if (const auto found = _clouds.find(key); found != _clouds.end())
        return found->second;
    QPainterPath cloud = DrawCloud();
    ++_cloudsDrawn;
    // Emptied as a whole when full, before the insertion, so the cache never holds more than
    // CloudCacheSize entries. A drawing that throws is neither counted nor stored.
    if (_clouds.size() >= CloudCacheSize)
        _clouds.clear();
    _clouds.emplace(key, cloud);
    return cloud;
}

QPainterPath BorderStyleToPathGeometryConverter::DrawCloud() const
{
    using namespace Shared::Document::Geometry;
    using Shared::Types::Numerics::UFloat;
    const float radius = 5 * _thickness;
    // The negated comparisons also catch NaN, which a plain test for less than zero would let
    // through.
    if (!(_thickness >= 0) || !(radius >= 0))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("value"), _thickness, QString());
    // A flat two-point shape. Thickness 2 gives radius 10, so a length of 100 is widened to 125.
    const Shared::Types::Geometry::Polygon2D shape{{0, 0}, {radius * 2.5 + _length, 0}};
    const auto cloud = Graphics::FluffyCloud::CreateFromShape(shape, UFloat(radius), UFloat(_thickness), std::nullopt);
    const auto drawn = cloud.DrawFluffyLine(_offsetX, _offsetY * 0.5);
    if (drawn.isEmpty())
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), 0, QStringLiteral("The cloud drew nothing."));
    const auto path = std::dynamic_pointer_cast<Elements::Path2D>(drawn.first());
    if (!path)
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("The cloud drew no path."));
    if (!path->Data())
        return {};
    return Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*path->Data());
}

QVariant BorderStyleToPathGeometryConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    const auto style = GeometryPreviewEnum<BorderStyle>(value);
    if (!style)
        throw Shared::Diagnostics::ArgumentException();
    // Must come before Cloud(), which takes its cache key from these fields.
    ApplyParameter(parameter);
    if (*style == BorderStyle::Cloud)
        return QVariant::fromValue(Cloud());
    // Length 50, thickness 2 and offsets 3 and 4 give a line from (3, 6) to (53, 6).
    QPainterPath line(QPointF(_offsetX, _thickness + _offsetY));
    line.lineTo(_length + _offsetX, _thickness + _offsetY);
    return QVariant::fromValue(line);
}

QVariant StrokeStyleToDashedPatternConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    auto style = GeometryPreviewEnum<StrokeStyles>(value);
    if (!style)
        throw Shared::Diagnostics::ArgumentException();
    if (*style == StrokeStyles::Unknown)
        style = StrokeStyles::None;
    double scale = 1;
    if (parameter.metaType() == QMetaType::fromType<QString>())
        GeometryPreviewParse(parameter.toString(), scale);
    // A style without a pattern gives an empty list. A scale of "2" would turn dashes of 4 and 2
    // into 8 and 4.
    QList<double> dashes = DashedPatternExtensions::ToData(*style).value_or(QList<double>{});
    for (double& entry : dashes)
        entry *= scale;
    return QVariant::fromValue(dashes);
}

// The style is drawn at fixed sizes; _atStart, set by the converter and not the binding, picks the
// end of the line.
QVariant LineEndStyleToPathConverter::Convert(const QVariant& value, const QVariant&) const
{
    using Shared::Types::Numerics::UFloat;
    const auto style = GeometryPreviewEnum<LineEndStyle>(value);
    if (!style)
        throw Shared::Diagnostics::ArgumentException();
    const QString data =
        Shared::Document::Geometry::Graphics::LineArrow::VectorGeometryString(UFloat(25.0f), UFloat(3.0f), *style, _atStart);
    const auto path = Controls::Toolbar::PathMarkup::Parse(data);
    if (!path)
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("The line end's path data does not parse."));
    return QVariant::fromValue(*path);
}

QVariant PathConverter::Convert(const QVariant& value, const QVariant&) const
{
    using Shared::Document::Geometry::Elements::Path2D;
    // Comes before the type check, which would throw for an empty variant.
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<Path2D>>())
        throw Shared::Diagnostics::ArgumentException();
    const auto element = value.value<std::shared_ptr<Path2D>>();
    if (!element || !Engine)
        return {};
    QQuickItem* shape = Shared::Canvas::Extensions::UIExtensions::ToSystem(*element, *Engine, nullptr);
    if (!shape)
        return {};
    auto* path = shape->property("shapePath").value<QObject*>();
    if (Stroke)
        path->setProperty("strokeColor", *Stroke);
    if (Fill)
        path->setProperty("fillColor", *Fill);
    // A thickness that is NaN, infinite or negative leaves the width the shape already has;
    // likewise an unset Stroke or Fill leaves its colour.
    if (std::isfinite(StrokeThickness) && StrokeThickness >= 0)
        path->setProperty("strokeWidth", StrokeThickness);
    return QVariant::fromValue(shape);
}

QVariant PathConverter::ConvertBack(const QVariant& value, const QVariant&) const
{
    const auto* shape = value.value<QQuickItem*>();
    if (!shape)
        return {};
    return QVariant::fromValue(Shared::Canvas::Extensions::UIExtensions::ToPortable(*shape));
}

QVariant SignatureToCanvasConverter::Convert(const QVariant& value, const QVariant&) const
{
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<Signature>>())
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("The value is no signature."));
    const auto signature = value.value<std::shared_ptr<Signature>>();
    if (!signature)
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("The value is no signature."));
    auto* canvas = new QQuickItem();
    canvas->setObjectName(QStringLiteral("SignatureCanvas"));
    // A signature without a path still gives a canvas, only an empty one.
    const auto& path = signature->Path();
    if (!path)
        return QVariant::fromValue(canvas);
    if (const auto& size = path->Size())
        canvas->setSize({static_cast<double>(size->Width()), static_cast<double>(size->Height())});
    if (Engine) {
        // Passing the canvas places the shape in it visually; setParent also makes the canvas
        // delete it.
        if (QQuickItem* shape = Shared::Canvas::Extensions::UIExtensions::ToSystem(*path, *Engine, canvas))
            shape->setParent(canvas);
    }
    return QVariant::fromValue(canvas);
}

QVariant ListSizeToThicknessConverter::Convert(const QVariant& value, const QVariant&) const
{
    // The first entry adds nothing, so 0 and 1 both give left -20 and bottom -30. Three entries
    // give k = 2, hence left -30 and bottom -20.
    const int k = std::max(value.toInt() - 1, 0);
    return QVariant::fromValue(QMarginsF(-20 - 5.0 * k, 0, 0, 5.0 * k - 30));
}

} // namespace Kestrova::Converters
