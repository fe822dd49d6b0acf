#pragma once

#include "kestrova-ink-lib.h"

#include <array>
#include <cstring>

namespace KvInkLib {

class KvSegment {
public:
    virtual void AddPoint(int index, CKvPoint point) = 0;
    virtual int GetType() = 0;
    virtual CKvPoint GetPoint(int index) = 0;

protected:
    ~KvSegment() = default;
};

// A move, line or Bezier with its four points (unused ones stay zero).
class CKvSegment final : public KvSegment {
public:
    explicit CKvSegment(int type) : m_type(type) {}
    CKvSegment(int type, const std::array<CKvPoint, 4>& points) : m_type(type), m_points(points) {}
    // Point by point: built in place, no array is written first and then
    // copied (reading it back wider than it was written stalls).
    CKvSegment(int type, const CKvPoint& p0, const CKvPoint& p1, const CKvPoint& p2, const CKvPoint& p3)
        : m_type(type), m_points{p0, p1, p2, p3}
    {
    }

    void AddPoint(int index, CKvPoint point) override;
    int GetType() override { return m_type; }
    CKvPoint GetPoint(int index) override;

    int Type() const { return m_type; }
    const CKvPoint& Point(int index) const { return m_points[index]; }
    CKvPoint& Point(int index) { return m_points[index]; }
    const std::array<CKvPoint, 4>& Points() const { return m_points; }
    std::array<CKvPoint, 4>& Points() { return m_points; }
    void SetType(int type) { m_type = type; }

private:
    int m_type;
    std::array<CKvPoint, 4> m_points{};
};

// Sets p's x and y to to's in one store.  A snapped corner is copied
// whole to the lines' shared ends at once, and a wide load from two
// narrow stores waits for both to land.
inline void SetPlanar(CKvPoint& p, const CKvPoint& to)
{
    std::memcpy(&p, &to, 2 * sizeof(double));
}

} // namespace KvInkLib
