#pragma once

#include "Kv.Shared.Types/Geometry/Enums.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/FloatMinMax.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Types::Geometry {

class MatrixComposition2D;

// An affine transform of the plane applied to row vectors: (x, y) maps to
// (x*M11 + y*M21 + M31, x*M12 + y*M22 + M32), so A * B applies A first.
// Composition records which kinds of transform went in; it never takes part
// in arithmetic or equality. The default value is the identity.
class Matrix2D
{
public:
    constexpr Matrix2D() noexcept = default;
    constexpr Matrix2D(double m11, double m12, double m21, double m22, double m31, double m32,
                       TransformationMode composition) noexcept
        : _m11(m11), _m12(m12), _m21(m21), _m22(m22), _m31(m31), _m32(m32), _composition(composition)
    {
    }

    static constexpr Matrix2D Identity() noexcept { return {}; }

    constexpr double M11() const noexcept { return _m11; }
    constexpr double M12() const noexcept { return _m12; }
    constexpr double M21() const noexcept { return _m21; }
    constexpr double M22() const noexcept { return _m22; }
    constexpr double M31() const noexcept { return _m31; }
    constexpr double M32() const noexcept { return _m32; }
    constexpr TransformationMode Composition() const noexcept { return _composition; }

    static Matrix2D CreateTranslation(double offsetX, double offsetY) noexcept;
    static Matrix2D CreateTranslation(Point2D offset) noexcept;
    static Matrix2D CreateScale(double scaleX, double scaleY) noexcept;
    static Matrix2D CreateScale(double uniformScale) noexcept;
    static Matrix2D CreateScale(double scaleX, double scaleY, Point2D centerPoint) noexcept;
    static Matrix2D CreateScale(double uniformScale, Point2D centerPoint) noexcept;
    static Matrix2D CreateFlipX() noexcept;
    static Matrix2D CreateFlipX(Point2D centerPoint) noexcept;
    static Matrix2D CreateFlipY() noexcept;
    static Matrix2D CreateFlipY(Point2D centerPoint) noexcept;
    static Matrix2D CreateSkew(double radiansX, double radiansY) noexcept;
    static Matrix2D CreateSkew(double radiansX, double radiansY, Point2D centerPoint) noexcept;
    // Counter-clockwise in a y-up frame. Angles within a thousandth of a
    // degree of a quarter turn give exact zeros and ones.
    static Matrix2D CreateRotation(double radians) noexcept;
    static Matrix2D CreateRotation(Numerics::Angle angle) noexcept { return CreateRotation(angle.Radians()); }
    static Matrix2D CreateRotation(double radians, Point2D centerPoint) noexcept;
    static Matrix2D CreateRotation(Numerics::Angle angle, Point2D centerPoint) noexcept
    {
        return CreateRotation(angle.Radians(), centerPoint);
    }

    // Exact; false on not-a-number.
    bool IsIdentity() const noexcept;
    Point2D Translation() const noexcept { return {_m31, _m32}; }
    // The angle of a rotation matrix, in [-pi, pi].
    Numerics::Angle Rotation() const noexcept;
    double ScaleX() const noexcept;
    double ScaleY() const noexcept;
    double Determinant() const noexcept { return _m11 * _m22 - _m12 * _m21; }
    Matrix2D Negative() const noexcept;
    // Unchecked: a singular matrix gives infinite or not-a-number elements.
    Matrix2D Inverse() const noexcept;
    Matrix2D Transpose() const noexcept;

    // this * matrix: this applies first.
    Matrix2D Multiply(const Matrix2D& matrix) const noexcept;
    Matrix2D Multiply(double value) const noexcept;
    Matrix2D Add(const Matrix2D& matrix) const noexcept;
    Matrix2D Substract(const Matrix2D& matrix) const noexcept;
    // False, with every element of result not-a-number, for a singular matrix.
    bool TryInvert(Matrix2D& result) const noexcept;
    // To digits decimals, ties to even; digits above 15 keep the elements,
    // digits below 0 count as 0.
    Matrix2D Round(int digits) const noexcept;
    // Keeps this matrix's composition.
    Matrix2D Interpolate(const Matrix2D& toMatrix, double amount) const noexcept;
    // Rotation, scale and translation about center. The scales are the row
    // lengths, so only a uniform scale or no rotation decomposes exactly.
    MatrixComposition2D Decompose(Point2D center) const;

    // Every element within tolerance; false on not-a-number.
    bool EqualTo(const Matrix2D& other, double tolerance) const noexcept;
    bool Equals(const Matrix2D& other) const noexcept { return *this == other; }
    // The six elements exactly (not-a-number equal, +0 equal to -0).
    friend bool operator==(const Matrix2D& a, const Matrix2D& b) noexcept
    {
        return Numerics::FloatEquals(a._m11, b._m11) && Numerics::FloatEquals(a._m12, b._m12)
               && Numerics::FloatEquals(a._m21, b._m21) && Numerics::FloatEquals(a._m22, b._m22)
               && Numerics::FloatEquals(a._m31, b._m31) && Numerics::FloatEquals(a._m32, b._m32);
    }
    std::int32_t GetHashCode() const noexcept
    {
        std::int32_t hash = Numerics::HashOf(_m11);
        for (const double element : {_m12, _m21, _m22, _m31, _m32})
            hash = Numerics::CombineHash(hash, Numerics::HashOf(element));
        return hash;
    }

    friend Matrix2D operator*(const Matrix2D& a, const Matrix2D& b) noexcept { return a.Multiply(b); }
    friend Matrix2D operator*(const Matrix2D& a, double b) noexcept { return a.Multiply(b); }
    friend Matrix2D operator+(const Matrix2D& a, const Matrix2D& b) noexcept { return a.Add(b); }
    friend Matrix2D operator-(const Matrix2D& a, const Matrix2D& b) noexcept { return a.Substract(b); }
    friend Matrix2D operator-(const Matrix2D& a) noexcept { return a.Negative(); }

    // The elements, then translation, rotation in degrees and scales, each
    // with precision decimals in the user's number format.
    QString ToString(int precision) const;
    QString ToString() const;

private:
    double _m11 = 1;
    double _m12 = 0;
    double _m21 = 0;
    double _m22 = 1;
    double _m31 = 0;
    double _m32 = 0;
    TransformationMode _composition = TransformationMode::None;
};

} // namespace Kestrova::Shared::Types::Geometry

template <>
struct std::hash<Kestrova::Shared::Types::Geometry::Matrix2D>
{
    std::size_t operator()(const Kestrova::Shared::Types::Geometry::Matrix2D& matrix) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(matrix.GetHashCode()));
    }
};
