#pragma once

#include "Kv.App/Converters/IValueConverter.h"

#include <QMarginsF>
#include <QPainterPath>

namespace Kestrova::Converters {

// A border style's preview line (a QPainterPath): the cloudy line for Cloud,
// a straight one otherwise. The parameter "length,thickness[,x[,y]]" is kept
// for later conversions; a part that does not parse keeps its old value.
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

private:
    void ApplyParameter(const QVariant& parameter) const;
    QPainterPath Cloud() const;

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

// The margin of a stacked list of n items (a QMarginsF).
class ListSizeToThicknessConverter : public IValueConverter
{
public:
    int Offset() const { return -5; }
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

} // namespace Kestrova::Converters
