#pragma once

#include "Kv.Shared.Canvas/Interop/KvGeometry.h"

#include <optional>

namespace Kestrova::Shared::Canvas::Interop {

enum class KvPenShape {
    Circle = 0,
    Rectangle = 1,
};

// Pen attributes for ink creation; owned by the root.
class KvInkAttributes final : public KvInkBase
{
public:
    explicit KvInkAttributes(void* handle) : KvInkBase(handle) {}

    void SetPenShape(KvPenShape shape);
};

// The library's root, one per process; it is never destroyed.
class KvInk final : public KvInkBase
{
public:
    KvInk();

    std::optional<KvGeometry> CreateGeometry();
    std::optional<KvInkAttributes> CreateInkAttributes();
    int GetErrorType() const;
};

} // namespace Kestrova::Shared::Canvas::Interop
