#pragma once

#include "kestrova-ink-lib.h"

#include <cmath>

namespace KvInkLib {

// Vector arithmetic on points: sums and differences take all three
// coordinates, scaling touches x and y only, and lengths and dot products
// are measured in x and y.

inline CKvPoint operator+(const CKvPoint& a, const CKvPoint& b)
{
    return {a.x + b.x, a.y + b.y, a.pressure + b.pressure};
}

inline CKvPoint operator-(const CKvPoint& a, const CKvPoint& b)
{
    return {a.x - b.x, a.y - b.y, a.pressure - b.pressure};
}

inline CKvPoint operator*(const CKvPoint& a, double s)
{
    return {a.x * s, a.y * s, a.pressure};
}

inline double Dot(const CKvPoint& a, const CKvPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

inline double Length(const CKvPoint& a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}

inline double Distance(const CKvPoint& a, const CKvPoint& b)
{
    return Length(a - b);
}

// The direction of a: x and y divided by its length.
inline CKvPoint Unit(const CKvPoint& a)
{
    const double length = Length(a);
    return {a.x / length, a.y / length, a.pressure};
}

// Exact equality of all three coordinates.
inline bool SamePoint(const CKvPoint& a, const CKvPoint& b)
{
    return a.x == b.x && a.y == b.y && a.pressure == b.pressure;
}

// The point at t between a and b, in all three coordinates.
inline CKvPoint Lerp(const CKvPoint& a, const CKvPoint& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.pressure + (b.pressure - a.pressure) * t};
}

inline CKvPoint Mid(const CKvPoint& a, const CKvPoint& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.pressure + b.pressure) / 2};
}

inline bool IsFinite(const CKvPoint& a)
{
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.pressure);
}

} // namespace KvInkLib
