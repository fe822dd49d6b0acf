#pragma once

// Enumerations of the Geometry namespace. Q_NAMESPACE may appear once per
// namespace, so every named enumeration of Geometry is declared here.

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Types::Geometry {
Q_NAMESPACE

// Which kinds of transform a matrix was composed from. Rotate | Scale marks
// a skew.
enum class TransformationMode : uint8_t { None = 0, Translate = 1, Rotate = 2, Scale = 4 };
Q_FLAG_NS(TransformationMode)

constexpr TransformationMode operator|(TransformationMode a, TransformationMode b)
{
    return static_cast<TransformationMode>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

constexpr TransformationMode operator&(TransformationMode a, TransformationMode b)
{
    return static_cast<TransformationMode>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}

constexpr TransformationMode& operator|=(TransformationMode& a, TransformationMode b)
{
    return a = a | b;
}

constexpr bool HasFlag(TransformationMode value, TransformationMode flag)
{
    return (value & flag) == flag;
}

// The kind of a path segment; stored in one byte.
enum class PathSegmentType : uint8_t { Line = 0, Bezier = 1, QuadraticBezier = 2, Arc = 3 };
Q_ENUM_NS(PathSegmentType)

} // namespace Kestrova::Shared::Types::Geometry
