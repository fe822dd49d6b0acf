/*
 * Implements the parts of Point2D that rely on other types: text forms, rotation, projection,
 * matrix and unit conversion, and distances. Parse and ToString follow the user's number format,
 * TryParse and Abbreviation the invariant one. The overloads with a centre or origin shift that
 * point to (0, 0), call the plain overload and shift back. Distances to a rectangle or quad are
 * reduced to the distance between two points.
 */
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathNumber.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::ArgumentNullException;
using Diagnostics::FormatException;
using Diagnostics::Guard;
using Diagnostics::NumberFormatter;
using Numerics::NumberParser;
using Numerics::NumberStyles;

namespace {

std::optional<double> ReadCurrent(const QString& piece)
{
    return NumberParser::TryParseDouble(piece, NumberParser::DefaultFloatStyles, QLocale());
}

// Every invariant number form, the currency sign among them.
std::optional<double> ReadInvariantLenient(const QString& piece)
{
    return PathNumber::TryRead(piece);
}

} // namespace

Point2D Point2D::Parse(const QString& s)
{
    // Null and empty differ: an empty text passes this test, yields no pieces and throws
    // FormatException.
    if (s.isNull())
        throw ArgumentNullException(QStringLiteral("s"));
    // The split comes before any number is read, so a comma within a number separates too:
    // "1,234,5" is three pieces and throws.
    const QStringList pieces = s.split(u',', Qt::SkipEmptyParts);
    std::optional<double> x;
    std::optional<double> y;
    // The tests stop at the first failure, so past this point both values are set.
    if (pieces.size() != 2 || !(x = ReadCurrent(pieces[0].trimmed())) || !(y = ReadCurrent(pieces[1].trimmed())))
        throw FormatException(u'\'' + s + QStringLiteral("' is not a valid point string."));
    return {*x, *y};
}

bool Point2D::TryParse(const QString& s, Point2D& result)
{
    result = {};
    if (s.trimmed().isEmpty())
        return false;
    static const QRegularExpression separators(QStringLiteral("[, ]"));
    // In "1, 2" the comma and the space leave an empty piece between them; skipping it keeps the
    // count at two.
    const QStringList pieces = s.split(separators, Qt::SkipEmptyParts);
    std::optional<double> x;
    std::optional<double> y;
    if (pieces.size() != 2 || !(x = ReadInvariantLenient(pieces[0].trimmed()))
        || !(y = ReadInvariantLenient(pieces[1].trimmed())))
        return false;
    result = {*x, *y};
    return true;
}

Point2D Point2D::ParseOrDefault(const QString& s, Point2D defaultValue)
{
    Point2D result;
    return TryParse(s, result) ? result : defaultValue;
}

QString Point2D::ToString() const
{
    return u'(' + NumberFormatter::Format(_x) + QStringLiteral(", ") + NumberFormatter::Format(_y) + u')';
}

QString Point2D::Abbreviation() const
{
    return NumberFormatter::Format(_x, u"F2", QLocale::c()) + u',' + NumberFormatter::Format(_y, u"F2", QLocale::c());
}

Point2D Point2D::Rotate(Numerics::Angle angle) const noexcept
{
    const double cos = std::cos(angle.Radians());
    const double sin = std::sin(angle.Radians());
    // Both results need the old coordinates. A quarter turn takes (1, 0) to (0, 1), apart from
    // rounding.
    return {_x * cos - _y * sin, _y * cos + _x * sin};
}

Point2D Point2D::Rotate(Numerics::Angle angle, Point2D center) const noexcept
{
    return center + (*this - center).Rotate(angle);
}

Point2D Point2D::Project(Numerics::Angle rotation) const noexcept
{
    const Point2D unit(std::cos(rotation.Radians()), std::sin(rotation.Radians()));
    // Dividing by the unit's own square evens out the rounding in its length. At rotation 0, (3,
    // 4) projects to (3, 0).
    return unit * (Dot(unit) / unit.Dot(unit));
}

Point2D Point2D::Project(Numerics::Angle rotation, Point2D origin) const noexcept
{
    return origin + (*this - origin).Project(rotation);
}

Point2D Point2D::Transform(const Matrix2D& matrix) const noexcept
{
    // The point is a row vector and the third row is the offset: with M11 = M22 = 2, M31 = 10 and
    // the other terms used 0, (3, 4) becomes (16, 8).
    return {_x * matrix.M11() + _y * matrix.M21() + matrix.M31(), _x * matrix.M12() + _y * matrix.M22() + matrix.M32()};
}

Point2D Point2D::Convert(Numerics::LengthUnit fromUnit, Numerics::LengthUnit toUnit) const
{
    return {Numerics::Length::Convert(_x, fromUnit, toUnit), Numerics::Length::Convert(_y, fromUnit, toUnit)};
}

Point2D Point2D::FitIn(const Rectangle2D& rectangle) const
{
    Guard::IsTrue(rectangle.HasDimensions(), u"Cannot fit in empty rectangle.", u"rectangle");
    // As y runs up, the bottom left corner holds both lower bounds and the top right both upper
    // ones.
    return Clamp(*this, rectangle.BottomLeft(), rectangle.TopRight());
}

Numerics::UFloat Point2D::DistanceTo(Point2D point) const
{
    const double dx = point._x - _x;
    const double dy = point._y - _y;
    // The differences and the root are taken in double; just the result is narrowed.
    return Numerics::UFloat(static_cast<float>(std::sqrt(dx * dx + dy * dy)));
}

double Point2D::DistanceTo(const Rectangle2D& rectangle) const
{
    // A point inside is its own nearest point, which gives 0. For a rectangle from (0, 0) to (10,
    // 10), (13, 14) is fitted to (10, 10), at distance 5.
    return static_cast<float>(DistanceTo(FitIn(rectangle)));
}

double Point2D::DistanceTo(const TextQuad2D& quad) const
{
    Matrix2D matrix;
    const Rectangle2D rectangle = quad.AsRightFlowingRect(matrix);
    // Must come before the distance, since FitIn throws for a rectangle without dimensions. The
    // value returned exceeds every finite single-precision distance, so such a quad loses a search
    // for the nearest.
    if (!rectangle.HasDimensions())
        return std::numeric_limits<double>::max();
    // The rectangle belongs with matrix, so the point has to pass through it before the two are
    // compared.
    return Transform(matrix).DistanceTo(rectangle);
}

} // namespace Kestrova::Shared::Types::Geometry
