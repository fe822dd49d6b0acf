#pragma once

#include "Kv.App/Converters/IValueConverter.h"

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>

#include <limits>
#include <optional>
#include <unordered_map>

class QQmlEngine;

namespace Kestrova::Converters {

// A border style's preview line (a QPainterPath): the cloudy line for Cloud,
// a straight one otherwise. The parameter "length,thickness[,x[,y]]" is kept
// for later conversions; a part that does not parse keeps its old value.
// Used on the UI thread.
class BorderStyleToPathGeometryConverter : public IValueConverter
{
public:
    double Length() const { return _length; }
    float Thickness() const { return _thickness; }
    double OffsetX() const { return _offsetX; }
    double OffsetY() const { return _offsetY; }
    // A negative thickness fails the cloudy line with
    // ArgumentOutOfRangeException ("value"); an empty drawing fails out of
    // range too. Both leave a binding without a geometry.
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    // The cloudy lines drawn so far; the others came from the cache.
    int CloudsDrawn() const { return _cloudsDrawn; }

private:
    // A picker shows the same few clouds on every row: they are kept by
    // their four numbers, up to CloudCacheSize of them.
    struct CloudKey
    {
        double Length;
        float Thickness;
        double OffsetX;
        double OffsetY;
        bool operator==(const CloudKey&) const = default;
    };
    struct CloudKeyHash
    {
        size_t operator()(const CloudKey& key) const noexcept;
    };
    static constexpr size_t CloudCacheSize = 32;

    void ApplyParameter(const QVariant& parameter) const;
    QPainterPath Cloud() const;
    QPainterPath DrawCloud() const;

    mutable std::unordered_map<CloudKey, QPainterPath, CloudKeyHash> _clouds;
    mutable int _cloudsDrawn = 0;

    // Views set these through the parameter of a one-way binding.
    mutable double _length = 10;
    mutable float _thickness = 2;
    mutable double _offsetX = 0;
    mutable double _offsetY = 0;
};

// A stroke style's dash entries (QList<double>) times the scale parameter;
// Unknown and None give an empty list, a solid line.
class StrokeStyleToDashedPatternConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

// A 25-long, 3-thick preview line with the line end at its start or its end.
class LineEndStyleToPathConverter : public IValueConverter
{
public:
    explicit LineEndStyleToPathConverter(bool atStart) : _atStart(atStart) {}
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;

private:
    bool _atStart;
};

class LineEndStartStyleToPathConverter : public LineEndStyleToPathConverter
{
public:
    LineEndStartStyleToPathConverter() : LineEndStyleToPathConverter(true) {}
};

class LineEndEndStyleToPathConverter : public LineEndStyleToPathConverter
{
public:
    LineEndEndStyleToPathConverter() : LineEndStyleToPathConverter(false) {}
};

// A path element (std::shared_ptr<Path2D>) as a Qt Quick Shapes item made
// on Engine; null for null, for an element without figures and without an
// engine. The item has no parent: the caller owns it. Stroke and Fill, when
// set, replace the element's colours; StrokeThickness does when it is a
// number and 0 or more. Converting back reads the element a shape shows.
class PathConverter : public IValueConverter
{
public:
    explicit PathConverter(QQmlEngine* engine = nullptr) : Engine(engine) {}

    QQmlEngine* Engine;
    std::optional<QColor> Stroke;
    std::optional<QColor> Fill;
    double StrokeThickness = std::numeric_limits<double>::quiet_NaN();

    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
};

// A stored signature (std::shared_ptr<Signature>) as a parentless item named
// "SignatureCanvas", as large as its path element, holding the path as a
// Shape made on Engine (empty without one). Another value throws
// InvalidCastException.
class SignatureToCanvasConverter : public IValueConverter
{
public:
    explicit SignatureToCanvasConverter(QQmlEngine* engine = nullptr) : Engine(engine) {}

    QQmlEngine* Engine;

    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

// The margin of a stacked list of n items (a QMarginsF).
class ListSizeToThicknessConverter : public IValueConverter
{
public:
    int Offset() const { return -5; }
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

} // namespace Kestrova::Converters
