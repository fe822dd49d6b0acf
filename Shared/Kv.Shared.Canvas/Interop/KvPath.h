#pragma once

#include "Kv.Shared.Canvas/Interop/KvSegment.h"

#include <optional>

namespace Kestrova::Shared::Canvas::Interop {

// A path of a library geometry; it belongs to its geometry.
class KvPath final : public KvInkBase
{
public:
    explicit KvPath(void* handle) : KvInkBase(handle) {}

    int GetNumSegments() const;
    // None when index is out of range.
    std::optional<KvSegment> GetSegment(int index) const;
    // None when the path is empty and kind is not Start, or out of memory.
    std::optional<KvSegment> AddSegment(KvSegmentKind kind);
    void SetClose(bool close);
    void SetFill(bool fill);
    void SetFillMode(int mode);
};

} // namespace Kestrova::Shared::Canvas::Interop
