// The flat interface: each function forwards to the interface operation of
// its first argument.  Nothing may throw across it.
#include "kestrova-ink-lib.h"

#include "kv_geometry.h"
#include "kv_ink.h"
#include "kv_ink_attributes.h"
#include "kv_path.h"
#include "kv_segment.h"

namespace {

// Handles are the interface pointers themselves, seen from C as opaque types.
KvInkLib::KvInk* Object(KvInk* handle) { return reinterpret_cast<KvInkLib::KvInk*>(handle); }
// The overloads are told apart by handle type alone, and the cast checks nothing at run time: a
// handle must have come from the matching Handle overload. A null handle stays null, so a function
// that calls through its handle needs one that is not null.
KvInkLib::KvInkAttributes* Object(KvInkAttributes* handle) { return reinterpret_cast<KvInkLib::KvInkAttributes*>(handle); }
KvInkLib::KvGeometry* Object(KvGeometry* handle) { return reinterpret_cast<KvInkLib::KvGeometry*>(handle); }
KvInkLib::KvPath* Object(KvPath* handle) { return reinterpret_cast<KvInkLib::KvPath*>(handle); }
KvInkLib::KvSegment* Object(KvSegment* handle) { return reinterpret_cast<KvInkLib::KvSegment*>(handle); }

// Takes the interface pointer, not a pointer to the implementing class, since Object casts
// straight back to the interface. Null stays null, so an operation's null result reaches the C
// caller as a null handle.
KvInk* Handle(KvInkLib::KvInk* object) { return reinterpret_cast<KvInk*>(object); }
KvInkAttributes* Handle(KvInkLib::KvInkAttributes* object) { return reinterpret_cast<KvInkAttributes*>(object); }
KvGeometry* Handle(KvInkLib::KvGeometry* object) { return reinterpret_cast<KvGeometry*>(object); }
KvPath* Handle(KvInkLib::KvPath* object) { return reinterpret_cast<KvPath*>(object); }
KvSegment* Handle(KvInkLib::KvSegment* object) { return reinterpret_cast<KvSegment*>(object); }

} // namespace

extern "C" {

KvInk* GetKvInk(void)
{
    // The static_cast comes first because it can adjust the address to the interface part of the
    // object; the reinterpret_cast inside Handle never does.
    return Handle(static_cast<KvInkLib::KvInk*>(&KvInkLib::CKvInk::Instance()));
}

void KvInkDestroy(KvInk* ink)
{
    // Nothing is deleted here; what is released is up to the object's own Destroy.
    Object(ink)->Destroy();
}

int KvInkGetErrorType(KvInk* ink)
{
    return Object(ink)->GetErrorType();
}

KvGeometry* KvInkCreateGeometry(KvInk* ink)
{
    return Handle(Object(ink)->CreateGeometry());
}

KvInkAttributes* KvInkCreateInkAttributes(KvInk* ink)
{
    return Handle(Object(ink)->CreateInkAttributes());
}

void KvInkAttributesSetPenShape(KvInkAttributes* attributes, int shape)
{
    Object(attributes)->SetPenShape(shape);
}

KvPath* KvGeometryAddPath(KvGeometry* geometry)
{
    // Whatever is thrown, of any type, ends here as a null handle; the exception's kind and
    // message are dropped, so the caller can test only for null.
    try {
        return Handle(Object(geometry)->AddPath());
    } catch (...) {
        return nullptr;
    }
}

KvGeometry* KvGeometryCreateInk(KvGeometry* geometry, KvInkAttributes* attributes, double tolerance)
{
    // Null attributes are not stopped here: they reach CreateInk as a null pointer.
    return Handle(Object(geometry)->CreateInk(Object(attributes), tolerance));
}

KvGeometry* KvGeometryUpdateInk(KvGeometry* geometry, double tolerance)
{
    // The sign of tolerance must survive the call. InkUpdater::UpdateInk reads -1 as a request for
    // the envelope, another negative value such as -0.5 as triangulation with tolerance 0.5, and
    // zero or more as snapping.
    return Handle(Object(geometry)->UpdateInk(tolerance));
}

void KvGeometryDestroy(KvGeometry* geometry)
{
    Object(geometry)->Destroy();
}

KvGeometry* KvGeometryFlatten(KvGeometry* geometry, double tolerance)
{
    return Handle(Object(geometry)->Flatten(tolerance));
}

const char* KvGeometryGetAnnot(KvGeometry* geometry)
{
    // The pointer is passed on without a copy, so the text lives only as long as GetAnnot's own
    // result does.
    return Object(geometry)->GetAnnot();
}

int KvGeometryGetNumPaths(KvGeometry* geometry)
{
    return Object(geometry)->GetNumPaths();
}

KvPath* KvGeometryGetPath(KvGeometry* geometry, int index)
{
    // The index is not checked against the path count here.
    return Handle(Object(geometry)->GetPath(index));
}

KvGeometry* KvGeometryOutline(KvGeometry* geometry, double tolerance)
{
    return Handle(Object(geometry)->Outline(tolerance));
}

KvGeometry* KvGeometrySimplify(KvGeometry* geometry, int simplification, double tolerance)
{
    return Handle(Object(geometry)->Simplify(simplification, tolerance));
}

KvGeometry* KvGeometrySmooth(KvGeometry* geometry, double tolerance, double sharpness)
{
    return Handle(Object(geometry)->Smooth(tolerance, sharpness));
}

KvSegment* KvPathAddSegment(KvPath* path, int type)
{
    // As when adding a path, a throw becomes null, so test the result before adding points to it.
    try {
        return Handle(Object(path)->AddSegment(type));
    } catch (...) {
        return nullptr;
    }
}

int KvPathGetNumSegments(KvPath* path)
{
    return Object(path)->GetNumSegments();
}

KvSegment* KvPathGetSegment(KvPath* path, int index)
{
    return Handle(Object(path)->GetSegment(index));
}

void KvPathSetClose(KvPath* path, bool close)
{
    Object(path)->SetClose(close);
}

void KvPathSetFill(KvPath* path, bool fill)
{
    Object(path)->SetFill(fill);
}

void KvPathSetFillMode(KvPath* path, int mode)
{
    Object(path)->SetFillMode(mode);
}

void KvSegmentAddPoint(KvSegment* segment, int index, CKvPoint point)
{
    Object(segment)->AddPoint(index, point);
}

CKvPoint KvSegmentGetPoint(KvSegment* segment, int index)
{
    // The caller gets a copy: changing it leaves the segment as it was.
    return Object(segment)->GetPoint(index);
}

int KvSegmentGetType(KvSegment* segment)
{
    return Object(segment)->GetType();
}

const char* GetSVG(KvGeometry* geometry, bool force)
{
    return Object(geometry)->GetSVG(force);
}

} // extern "C"
