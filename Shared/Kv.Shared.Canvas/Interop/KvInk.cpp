/*
 * Wraps the C calls of the ink library in typed C++ objects. Work starts at KvInk, which hands out
 * geometries and attributes; geometries give paths, and paths give segments. The calling methods
 * follow one pattern: check the handle, take InkLock, cast the stored void pointer back to its
 * library type and call. When the library yields no object the caller gets an empty optional,
 * while an invalid wrapper is an error.
 */
#include "Kv.Shared.Canvas/Interop/KvInk.h"

#include <kestrova-ink-lib.h>

namespace Kestrova::Shared::Canvas::Interop {

namespace {

::KvGeometry* G(void* handle) { return static_cast<::KvGeometry*>(handle); }
::KvPath* P(void* handle) { return static_cast<::KvPath*>(handle); }
::KvSegment* S(void* handle) { return static_cast<::KvSegment*>(handle); }

// Turns a library result into an owning object. The temporary KvGeometry is moved into the
// optional and left with a null handle, so its destructor frees nothing.
std::optional<KvGeometry> Wrap(::KvGeometry* handle)
{
    if (handle == nullptr)
        return std::nullopt;
    return KvGeometry(handle);
}

} // namespace

// Segments.

int KvSegment::GetType() const
{
    CheckBaseObj();
    auto lock = InkLock();
    return KvSegmentGetType(S(m_obj));
}

KvPoint KvSegment::GetPoint(int index) const
{
    CheckBaseObj();
    auto lock = InkLock();
    const CKvPoint p = KvSegmentGetPoint(S(m_obj), index);
    return {p.x, p.y, p.pressure};
}

void KvSegment::AddPoint(int index, const KvPoint& point)
{
    CheckBaseObj();
    auto lock = InkLock();
    // The index is the point's place within its segment: 0 for a Start, 0 and 1 for a Line, 0 to 3
    // for a Bezier.
    KvSegmentAddPoint(S(m_obj), index, CKvPoint{point.x, point.y, point.presure});
}

// Paths.

int KvPath::GetNumSegments() const
{
    CheckBaseObj();
    auto lock = InkLock();
    return KvPathGetNumSegments(P(m_obj));
}

std::optional<KvSegment> KvPath::GetSegment(int index) const
{
    CheckBaseObj();
    auto lock = InkLock();
    if (auto* segment = KvPathGetSegment(P(m_obj), index))
        return KvSegment(segment);
    return std::nullopt;
}

std::optional<KvSegment> KvPath::AddSegment(KvSegmentKind kind)
{
    CheckBaseObj();
    auto lock = InkLock();
    if (auto* segment = KvPathAddSegment(P(m_obj), static_cast<int>(kind)))
        return KvSegment(segment);
    return std::nullopt;
}

void KvPath::SetClose(bool close)
{
    CheckBaseObj();
    auto lock = InkLock();
    KvPathSetClose(P(m_obj), close);
}

void KvPath::SetFill(bool fill)
{
    CheckBaseObj();
    auto lock = InkLock();
    KvPathSetFill(P(m_obj), fill);
}

void KvPath::SetFillMode(int mode)
{
    CheckBaseObj();
    auto lock = InkLock();
    KvPathSetFillMode(P(m_obj), mode);
}

// Geometries.

KvGeometry::~KvGeometry()
{
    // A moved-from or already destroyed geometry has a null handle and needs neither lock nor
    // call.
    if (m_obj != nullptr) {
        auto lock = InkLock();
        KvGeometryDestroy(G(m_obj));
    }
}

KvGeometry& KvGeometry::operator=(KvGeometry&& other) noexcept
{
    // Without this test, assigning an object to itself would destroy the very handle it is meant
    // to keep.
    if (this != &other) {
        Destroy();
        m_obj = other.m_obj;
        other.m_obj = nullptr;
    }
    return *this;
}

void KvGeometry::Destroy()
{
    if (m_obj == nullptr)
        return;
    auto lock = InkLock();
    KvGeometryDestroy(G(m_obj));
    // Cleared so that the destructor does not free the handle a second time.
    m_obj = nullptr;
}

std::optional<KvPath> KvGeometry::AddPath()
{
    CheckBaseObj();
    auto lock = InkLock();
    if (auto* path = KvGeometryAddPath(G(m_obj)))
        return KvPath(path);
    return std::nullopt;
}

int KvGeometry::GetNumPaths() const
{
    CheckBaseObj();
    auto lock = InkLock();
    return KvGeometryGetNumPaths(G(m_obj));
}

std::optional<KvPath> KvGeometry::GetPath(int index) const
{
    CheckBaseObj();
    auto lock = InkLock();
    if (auto* path = KvGeometryGetPath(G(m_obj), index))
        return KvPath(path);
    return std::nullopt;
}

std::optional<KvGeometry> KvGeometry::CreateInk(const KvInkAttributes& attributes, double tolerance) const
{
    CheckBaseObj();
    // CheckBaseObj looks at this geometry alone, so the attributes are checked separately. Invalid
    // ones throw, whereas a failed library call gives an empty optional.
    if (!attributes.IsValid())
        throw KvInkInvalidObject();
    auto lock = InkLock();
    return Wrap(KvGeometryCreateInk(G(m_obj), static_cast<::KvInkAttributes*>(attributes.Handle()), tolerance));
}

std::optional<KvGeometry> KvGeometry::UpdateInk(double tolerance) const
{
    CheckBaseObj();
    auto lock = InkLock();
    return Wrap(KvGeometryUpdateInk(G(m_obj), tolerance));
}

std::optional<KvGeometry> KvGeometry::Outline(double tolerance) const
{
    CheckBaseObj();
    auto lock = InkLock();
    return Wrap(KvGeometryOutline(G(m_obj), tolerance));
}

std::optional<KvGeometry> KvGeometry::Smooth(double tolerance, double sharpness) const
{
    CheckBaseObj();
    auto lock = InkLock();
    return Wrap(KvGeometrySmooth(G(m_obj), tolerance, sharpness));
}

std::optional<KvGeometry> KvGeometry::Flatten(double tolerance) const
{
    CheckBaseObj();
    auto lock = InkLock();
    return Wrap(KvGeometryFlatten(G(m_obj), tolerance));
}

std::optional<KvGeometry> KvGeometry::Simplify(int simplification, double tolerance) const
{
    CheckBaseObj();
    auto lock = InkLock();
    // The simplification number goes to the library as it is.
    return Wrap(KvGeometrySimplify(G(m_obj), simplification, tolerance));
}

// Attributes and the root.

void KvInkAttributes::SetPenShape(KvPenShape shape)
{
    CheckBaseObj();
    auto lock = InkLock();
    KvInkAttributesSetPenShape(static_cast<::KvInkAttributes*>(m_obj), static_cast<int>(shape));
}

// The base starts with null because the lock must be held before GetKvInk is called, and a base
// initializer would run before it is taken.
KvInk::KvInk() : KvInkBase(nullptr)
{
    auto lock = InkLock();
    m_obj = GetKvInk();
}

std::optional<KvGeometry> KvInk::CreateGeometry()
{
    CheckBaseObj();
    auto lock = InkLock();
    return Wrap(KvInkCreateGeometry(static_cast<::KvInk*>(m_obj)));
}

std::optional<KvInkAttributes> KvInk::CreateInkAttributes()
{
    CheckBaseObj();
    auto lock = InkLock();
    if (auto* attributes = KvInkCreateInkAttributes(static_cast<::KvInk*>(m_obj)))
        return KvInkAttributes(attributes);
    return std::nullopt;
}

int KvInk::GetErrorType() const
{
    CheckBaseObj();
    // The lock covers this read alone: another thread may use the library between a failing call
    // and this one unless the caller holds InkLock around both.
    auto lock = InkLock();
    return KvInkGetErrorType(static_cast<::KvInk*>(m_obj));
}

} // namespace Kestrova::Shared::Canvas::Interop
