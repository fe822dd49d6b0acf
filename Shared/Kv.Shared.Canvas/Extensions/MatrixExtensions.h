#pragma once

#include <QTransform>

namespace Kestrova::Shared::Canvas::Extensions {

// Affine operations on Qt's 2-D matrix. QTransform maps row vectors, so
// every new operation is applied after the existing one (m × operation).
// Angles are in degrees unless the name says radians.
class MatrixExtensions
{
public:
    static QTransform Multiply(const QTransform& m1, const QTransform& m2) { return m1 * m2; }
    static QTransform Translate(const QTransform& m, double offsetX, double offsetY);
    static QTransform Scale(const QTransform& m, double scaleX, double scaleY);
    static QTransform ScaleAt(const QTransform& m, double scaleX, double scaleY, double centerX, double centerY);
    static QTransform Rotate(const QTransform& m, double angle);
    static QTransform RotateAt(const QTransform& m, double angle, double centerX, double centerY);
    static QTransform Skew(const QTransform& m, double skewX, double skewY);
    static QTransform CreateRotationRadians(double angle);
    static QTransform CreateRotationRadians(double angle, double centerX, double centerY);
    static QTransform CreateScaling(double scaleX, double scaleY);
    static QTransform CreateScaling(double scaleX, double scaleY, double centerX, double centerY);
    static QTransform CreateSkewRadians(double skewX, double skewY);
    // The four linear elements to that many decimals; the offsets stay.
    static QTransform Round(const QTransform& m, int decimalsAfterRound);
    static bool HasInverse(const QTransform& m) { return m.m11() * m.m22() - m.m12() * m.m21() != 0; }
};

} // namespace Kestrova::Shared::Canvas::Extensions
