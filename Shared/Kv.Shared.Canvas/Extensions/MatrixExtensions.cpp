/*
 * Builds QTransforms for moving, scaling, rotating and skewing, and appends them to an existing
 * matrix. The instance operations convert degrees once through ToRadians, then multiply by the
 * result of a Create function, which expects radians.
 */
#include "Kv.Shared.Canvas/Extensions/MatrixExtensions.h"

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::Extensions {

namespace {

double ToRadians(double degrees)
{
    // Whole turns are dropped first and the sign is kept: 450 becomes 90, -450 becomes -90, and
    // 720 gives exactly 0.
    return std::fmod(degrees, 360.0) * (std::numbers::pi / 180.0);
}

} // namespace

QTransform MatrixExtensions::Translate(const QTransform& m, double offsetX, double offsetY)
{
    return m * QTransform(1, 0, 0, 1, offsetX, offsetY);
}

QTransform MatrixExtensions::Scale(const QTransform& m, double scaleX, double scaleY)
{
    return m * CreateScaling(scaleX, scaleY);
}

QTransform MatrixExtensions::ScaleAt(const QTransform& m, double scaleX, double scaleY, double centerX, double centerY)
{
    return m * CreateScaling(scaleX, scaleY, centerX, centerY);
}

QTransform MatrixExtensions::Rotate(const QTransform& m, double angle)
{
    return m * CreateRotationRadians(ToRadians(angle));
}

QTransform MatrixExtensions::RotateAt(const QTransform& m, double angle, double centerX, double centerY)
{
    return m * CreateRotationRadians(ToRadians(angle), centerX, centerY);
}

QTransform MatrixExtensions::Skew(const QTransform& m, double skewX, double skewY)
{
    return m * CreateSkewRadians(ToRadians(skewX), ToRadians(skewY));
}

QTransform MatrixExtensions::CreateRotationRadians(double angle)
{
    return CreateRotationRadians(angle, 0, 0);
}

QTransform MatrixExtensions::CreateRotationRadians(double angle, double centerX, double centerY)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The offsets hold the center in place: 90 degrees about (10, 0) gives offsets (10, -10),
    // which bring (10, 0) back to itself.
    return {c, s, -s, c, centerX * (1 - c) + centerY * s, centerY * (1 - c) - centerX * s};
}

QTransform MatrixExtensions::CreateScaling(double scaleX, double scaleY)
{
    return {scaleX, 0, 0, scaleY, 0, 0};
}

QTransform MatrixExtensions::CreateScaling(double scaleX, double scaleY, double centerX, double centerY)
{
    // Scaling by 2 about x = 10 gives offset -10, so 10 maps to 20 - 10 = 10.
    return {scaleX, 0, 0, scaleY, centerX - centerX * scaleX, centerY - centerY * scaleY};
}

QTransform MatrixExtensions::CreateSkewRadians(double skewX, double skewY)
{
    // The X angle shifts x by y * tan(skewX), hence its place in m21.
    return {1, std::tan(skewY), std::tan(skewX), 1, 0, 0};
}

QTransform MatrixExtensions::Round(const QTransform& m, int decimalsAfterRound)
{
    const double factor = std::pow(10.0, decimalsAfterRound);
    const auto round = [factor](double value) { return std::round(value * factor) / factor; };
    // With two decimals 0.7071 becomes 71 / 100 = 0.71. The result is affine: projective elements
    // of m are not carried over.
    return {round(m.m11()), round(m.m12()), round(m.m21()), round(m.m22()), m.dx(), m.dy()};
}

} // namespace Kestrova::Shared::Canvas::Extensions
