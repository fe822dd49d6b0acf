#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Geometry/MatrixComposition2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrova::Shared::Types::Geometry {

namespace {

constexpr TransformationMode Combined(TransformationMode a, TransformationMode b) noexcept
{
    return static_cast<TransformationMode>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr TransformationMode Skew = Combined(TransformationMode::Rotate, TransformationMode::Scale);

struct CosSin
{
    double cos;
    double sin;
};

// Within a thousandth of a degree of a multiple of a quarter turn the
// elements become exact, so turned pages and annotations stay axis-aligned.
CosSin SnappedCosSin(double radians) noexcept
{
    const double r = std::remainder(radians, 6.28318530717959);
    if (r > -1.74532942764927e-05 && r < 1.74532942764927e-05)
        return {1, 0};
    if (r > 1.57077887350106 && r < 1.57081378008873)
        return {0, 1};
    if (r < -3.14157520029596 || r > 3.14157520029596)
        return {-1, 0};
    if (r > -1.57081378008873 && r < -1.57077887350106)
        return {0, -1};
    return {std::cos(r), std::sin(r)};
}

// Math.Round(value, digits) with ties to even: scale, round, scale back.
double RoundTo(double value, int digits) noexcept
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits > 15 || !(std::fabs(value) < 1e16))
        return value;
    const double power = powers[digits < 0 ? 0 : digits];
    return std::nearbyint(value * power) / power;
}

} // namespace

Matrix2D Matrix2D::CreateTranslation(double offsetX, double offsetY) noexcept
{
    return {1, 0, 0, 1, offsetX, offsetY, TransformationMode::Translate};
}

Matrix2D Matrix2D::CreateTranslation(Point2D offset) noexcept
{
    return CreateTranslation(offset.X(), offset.Y());
}

Matrix2D Matrix2D::CreateScale(double scaleX, double scaleY) noexcept
{
    return {scaleX, 0, 0, scaleY, 0, 0, TransformationMode::Scale};
}

Matrix2D Matrix2D::CreateScale(double uniformScale) noexcept
{
    return CreateScale(uniformScale, uniformScale);
}

Matrix2D Matrix2D::CreateScale(double scaleX, double scaleY, Point2D centerPoint) noexcept
{
    return {scaleX, 0, 0, scaleY, (1 - scaleX) * centerPoint.X(), (1 - scaleY) * centerPoint.Y(),
            TransformationMode::Scale};
}

Matrix2D Matrix2D::CreateScale(double uniformScale, Point2D centerPoint) noexcept
{
    return CreateScale(uniformScale, uniformScale, centerPoint);
}

Matrix2D Matrix2D::CreateFlipX() noexcept
{
    return {-1, 0, 0, 1, 0, 0, TransformationMode::Scale};
}

Matrix2D Matrix2D::CreateFlipX(Point2D centerPoint) noexcept
{
    return {-1, 0, 0, 1, 2 * centerPoint.X(), 0 * centerPoint.Y(), TransformationMode::Scale};
}

Matrix2D Matrix2D::CreateFlipY() noexcept
{
    return {1, 0, 0, -1, 0, 0, TransformationMode::Scale};
}

Matrix2D Matrix2D::CreateFlipY(Point2D centerPoint) noexcept
{
    return {1, 0, 0, -1, 0 * centerPoint.X(), 2 * centerPoint.Y(), TransformationMode::Scale};
}

Matrix2D Matrix2D::CreateSkew(double radiansX, double radiansY) noexcept
{
    return {1, std::tan(radiansY), std::tan(radiansX), 1, 0, 0, Skew};
}

Matrix2D Matrix2D::CreateSkew(double radiansX, double radiansY, Point2D centerPoint) noexcept
{
    const double tanX = std::tan(radiansX);
    const double tanY = std::tan(radiansY);
    return {1, tanY, tanX, 1, -centerPoint.Y() * tanX, -centerPoint.X() * tanY, Skew};
}

Matrix2D Matrix2D::CreateRotation(double radians) noexcept
{
    const auto [cos, sin] = SnappedCosSin(radians);
    return {cos, sin, -sin, cos, 0, 0, TransformationMode::Rotate};
}

Matrix2D Matrix2D::CreateRotation(double radians, Point2D centerPoint) noexcept
{
    const auto [cos, sin] = SnappedCosSin(radians);
    const double x = centerPoint.X();
    const double y = centerPoint.Y();
    return {cos, sin, -sin, cos, (1 - cos) * x + y * sin, (1 - cos) * y - x * sin, TransformationMode::Rotate};
}

bool Matrix2D::IsIdentity() const noexcept
{
    return _m11 == 1 && _m22 == 1 && _m12 == 0 && _m21 == 0 && _m31 == 0 && _m32 == 0;
}

Numerics::Angle Matrix2D::Rotation() const noexcept
{
    const double a = _m11 * _m11 + _m12 * _m12;
    const double b = _m21 * _m21 + _m22 * _m22;
    return Numerics::Angle(-std::atan2(_m21 * a * std::sqrt(b), _m11 * b * std::sqrt(a)));
}

double Matrix2D::ScaleX() const noexcept
{
    return std::sqrt(_m11 * _m11 + _m12 * _m12);
}

double Matrix2D::ScaleY() const noexcept
{
    return std::sqrt(_m21 * _m21 + _m22 * _m22);
}

Matrix2D Matrix2D::Negative() const noexcept
{
    return {-_m11, -_m12, -_m21, -_m22, -_m31, -_m32, _composition};
}

Matrix2D Matrix2D::Inverse() const noexcept
{
    const double inv = 1 / (_m11 * _m22 - _m12 * _m21);
    return {_m22 * inv,
            -_m12 * inv,
            -_m21 * inv,
            _m11 * inv,
            (_m32 * _m21 - _m22 * _m31) * inv,
            (_m12 * _m31 - _m32 * _m11) * inv,
            _composition};
}

Matrix2D Matrix2D::Transpose() const noexcept
{
    return {_m11, _m21, _m12, _m22, 0, 0, TransformationMode::None};
}

Matrix2D Matrix2D::Multiply(const Matrix2D& b) const noexcept
{
    return {_m11 * b._m11 + _m12 * b._m21,
            _m11 * b._m12 + _m12 * b._m22,
            _m21 * b._m11 + _m22 * b._m21,
            _m21 * b._m12 + _m22 * b._m22,
            _m31 * b._m11 + _m32 * b._m21 + b._m31,
            _m31 * b._m12 + _m32 * b._m22 + b._m32,
            Combined(_composition, b._composition)};
}

Matrix2D Matrix2D::Multiply(double value) const noexcept
{
    return {_m11 * value, _m12 * value, _m21 * value, _m22 * value,
            _m31 * value, _m32 * value, TransformationMode::None};
}

Matrix2D Matrix2D::Add(const Matrix2D& b) const noexcept
{
    return {_m11 + b._m11, _m12 + b._m12, _m21 + b._m21, _m22 + b._m22,
            _m31 + b._m31, _m32 + b._m32, Combined(_composition, b._composition)};
}

Matrix2D Matrix2D::Substract(const Matrix2D& b) const noexcept
{
    return {_m11 - b._m11, _m12 - b._m12, _m21 - b._m21, _m22 - b._m22,
            _m31 - b._m31, _m32 - b._m32, Combined(_composition, b._composition)};
}

bool Matrix2D::TryInvert(Matrix2D& result) const noexcept
{
    const double determinant = _m22 * _m11 - _m21 * _m12;
    if (std::fabs(determinant) < 1.40129846432482e-45) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        result = {nan, nan, nan, nan, nan, nan, TransformationMode::None};
        return false;
    }
    result = Inverse();
    return true;
}

Matrix2D Matrix2D::Round(int digits) const noexcept
{
    return {RoundTo(_m11, digits), RoundTo(_m12, digits), RoundTo(_m21, digits), RoundTo(_m22, digits),
            RoundTo(_m31, digits), RoundTo(_m32, digits), _composition};
}

Matrix2D Matrix2D::Interpolate(const Matrix2D& to, double amount) const noexcept
{
    return {_m11 + (to._m11 - _m11) * amount, _m12 + (to._m12 - _m12) * amount,
            _m21 + (to._m21 - _m21) * amount, _m22 + (to._m22 - _m22) * amount,
            _m31 + (to._m31 - _m31) * amount, _m32 + (to._m32 - _m32) * amount,
            _composition};
}

MatrixComposition2D Matrix2D::Decompose(Point2D center) const
{
    const double scaleX = ScaleX();
    const double scaleY = ScaleY();
    const Numerics::Angle rotation = Rotation();
    const Matrix2D unrotate = CreateRotation(-rotation.Radians(), center);
    const Matrix2D unscale(1 / scaleX, 0, 0, 1 / scaleY, (1 - 1 / scaleX) * center.X(), (1 - 1 / scaleY) * center.Y(),
                           TransformationMode::Scale);
    const Matrix2D rest = unrotate * unscale * *this;
    return MatrixComposition2D(rotation, scaleX, scaleY, rest.Translation(), center);
}

bool Matrix2D::EqualTo(const Matrix2D& other, double tolerance) const noexcept
{
    return std::fabs(_m11 - other._m11) <= tolerance && std::fabs(_m12 - other._m12) <= tolerance
           && std::fabs(_m21 - other._m21) <= tolerance && std::fabs(_m22 - other._m22) <= tolerance
           && std::fabs(_m31 - other._m31) <= tolerance && std::fabs(_m32 - other._m32) <= tolerance;
}

QString Matrix2D::ToString(int precision) const
{
    const QString format = u'F' + QString::number(std::max(precision, 0));
    const auto text = [&format](double value) { return Diagnostics::NumberFormatter::Format(value, format); };
    const QString separator = QStringLiteral(", ");
    constexpr double turn = 6.283185307179586;
    double degrees = std::fmod(Rotation().Radians(), turn);
    if (degrees < 0)
        degrees += turn;
    degrees *= 57.29577951308232;
    return text(_m11) + separator + text(_m12) + separator + text(_m21) + separator + text(_m22) + separator
           + text(_m31) + separator + text(_m32) + QStringLiteral(" :: T=") + text(_m31) + u',' + text(_m32)
           + QStringLiteral("  R=") + text(degrees) + QStringLiteral("  S=") + text(ScaleX()) + u'x'
           + text(ScaleY());
}

QString Matrix2D::ToString() const
{
    return QStringLiteral("Kestrova.Shared.Types.Geometry.Matrix2D (") + ToString(4) + u')';
}

} // namespace Kestrova::Shared::Types::Geometry
