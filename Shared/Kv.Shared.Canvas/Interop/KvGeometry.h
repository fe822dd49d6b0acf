#pragma once

#include "Kv.Shared.Canvas/Interop/KvPath.h"

#include <optional>

namespace Kestrova::Shared::Canvas::Interop {

class KvInkAttributes;

// A library geometry, owned: destroyed exactly once, by Destroy or by the
// destructor. Every transforming operation leaves this geometry as it is
// and answers a new one, or none when the library fails.
class KvGeometry final : public KvInkBase
{
public:
    // Takes ownership of handle (which may be null).
    explicit KvGeometry(void* handle) : KvInkBase(handle) {}
    ~KvGeometry();
    KvGeometry(KvGeometry&& other) noexcept : KvInkBase(other.m_obj) { other.m_obj = nullptr; }
    KvGeometry& operator=(KvGeometry&& other) noexcept;
    KvGeometry(const KvGeometry&) = delete;
    KvGeometry& operator=(const KvGeometry&) = delete;

    // None when out of memory.
    std::optional<KvPath> AddPath();
    int GetNumPaths() const;
    std::optional<KvPath> GetPath(int index) const;

    std::optional<KvGeometry> CreateInk(const KvInkAttributes& attributes, double tolerance) const;
    std::optional<KvGeometry> UpdateInk(double tolerance) const;
    std::optional<KvGeometry> Outline(double tolerance) const;
    std::optional<KvGeometry> Smooth(double tolerance, double sharpness) const;
    std::optional<KvGeometry> Flatten(double tolerance) const;
    std::optional<KvGeometry> Simplify(int simplification, double tolerance) const;

    // Releases the library object; later calls fail with "Invalid object".
    void Destroy();
};

} // namespace Kestrova::Shared::Canvas::Interop
