#pragma once

#include "Kv.Shared.Canvas/Interop/KvInkBase.h"

namespace Kestrova::Shared::Canvas::Interop {

enum class KvSegmentKind {
    Start = 0,
    Line = 1,
    Bezier = 2,
};

// A segment of a library path; it belongs to its geometry.
class KvSegment final : public KvInkBase
{
public:
    explicit KvSegment(void* handle) : KvInkBase(handle) {}

    int GetType() const;
    // Index 0 to 3; the library answers point 0 for any other index.
    KvPoint GetPoint(int index) const;
    void AddPoint(int index, const KvPoint& point);
};

} // namespace Kestrova::Shared::Canvas::Interop
