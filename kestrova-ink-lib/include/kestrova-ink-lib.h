/* kestrova-ink-lib: ink geometry's flat interface.
 *
 * The library holds pen-stroke geometry (geometries of paths of segments of
 * points) and turns it into other geometry: ink outlines built from pen-tip
 * circles, flattened, outlined, simplified and smoothed geometry, and SVG
 * and PDF path text.
 *
 * Every function takes the object it acts on as its first argument; handles
 * must be live objects of the right kind (they are not validated).  Every
 * operation that makes a geometry leaves its input unchanged and returns a
 * new geometry owned by the root, or null on failure; destroy it with
 * KvGeometryDestroy (or all at once with KvInkDestroy).  Paths and segments
 * belong to their geometry.  The error type reads 1 and no operation
 * changes it.  Texts are 8-bit ASCII.  Usable from C and C++.
 */
#ifndef KESTROVA_INK_LIB_H
#define KESTROVA_INK_LIB_H

#if defined(KV_INK_BUILDING)
#define KV_INK_EXPORT __attribute__((visibility("default")))
#else
#define KV_INK_EXPORT
#endif

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KvInk KvInk;
typedef struct KvInkAttributes KvInkAttributes;
typedef struct KvGeometry KvGeometry;
typedef struct KvPath KvPath;
typedef struct KvSegment KvSegment;

/* A point in the caller's plane units; the third coordinate is carried
 * along (ink creation reads it as the pen radius). */
typedef struct CKvPoint {
    double x;
    double y;
    double pressure;
} CKvPoint;

/* Segment types.  A line carries its start in point 0 and its end in point
 * 1; a Bezier its start, two control points and its end in points 0 to 3.
 * Other values are stored and ignored by every operation. */
typedef enum KvSegmentType {
    kMove = 0,
    kLine = 1,
    kBezier = 2
} KvSegmentType;

typedef enum KvPenShape {
    kCircle = 0,
    kRectangle = 1
} KvPenShape;

typedef enum KvSimplification {
    kCubicsAndLines = 0,
    kLines = 1
} KvSimplification;

/* The library's root; always the same object. */
KV_INK_EXPORT KvInk* GetKvInk(void);

/* Destroys every geometry and attributes object the root owns; the root
 * stays usable. */
KV_INK_EXPORT void KvInkDestroy(KvInk* ink);

/* The root's error type: always 1. */
KV_INK_EXPORT int KvInkGetErrorType(KvInk* ink);

/* A new empty geometry owned by the root; null on failure. */
KV_INK_EXPORT KvGeometry* KvInkCreateGeometry(KvInk* ink);

/* A new attributes object (pen shape kCircle) owned by the root until
 * KvInkDestroy; null on failure. */
KV_INK_EXPORT KvInkAttributes* KvInkCreateInkAttributes(KvInk* ink);

/* Stores the pen shape (a KvPenShape). */
KV_INK_EXPORT void KvInkAttributesSetPenShape(KvInkAttributes* attributes, int shape);

/* Appends a new empty path (closed, filled, fill mode 0); null when out of
 * memory. */
KV_INK_EXPORT KvPath* KvGeometryAddPath(KvGeometry* geometry);

/* Ink geometry from a stroke's centre line: a circle at every point (radius
 * = pressure) and a connector along the outer tangents of each neighbouring
 * pair.  tolerance flattens Beziers (0 selects 0.01).  Null when the pen
 * shape is not kCircle or on failure. */
KV_INK_EXPORT KvGeometry* KvGeometryCreateInk(KvGeometry* geometry, KvInkAttributes* attributes, double tolerance);

/* Repairs ink geometry (circle, circle, connector, circle, connector, ...).
 * tolerance -1 joins the connectors into one envelope; any other negative
 * value cuts the stroke's sides into triangles to depth trunc(-tolerance);
 * 0, positive or NaN snaps the connectors' corners onto their circles.
 * Null on failure. */
KV_INK_EXPORT KvGeometry* KvGeometryUpdateInk(KvGeometry* geometry, double tolerance);

/* Removes the geometry from the root and destroys it with its paths and
 * segments; a geometry the root does not own is left alone. */
KV_INK_EXPORT void KvGeometryDestroy(KvGeometry* geometry);

/* Beziers replaced by lines within tolerance (an area bound; 0 selects
 * 0.01); a geometry of fewer than three paths is copied.  Null on failure. */
KV_INK_EXPORT KvGeometry* KvGeometryFlatten(KvGeometry* geometry, double tolerance);

/* The path text of the geometry in PDF content syntax ("m l c h f f* S");
 * owned by the geometry until the next call or its destruction.  Null on
 * failure. */
KV_INK_EXPORT const char* KvGeometryGetAnnot(KvGeometry* geometry);

KV_INK_EXPORT int KvGeometryGetNumPaths(KvGeometry* geometry);

/* The path at index; null when index is out of range. */
KV_INK_EXPORT KvPath* KvGeometryGetPath(KvGeometry* geometry, int index);

/* The union of all paths (nonzero rule) as polygons of lines, Beziers
 * flattened within tolerance (0 selects 0.01).  Null for a geometry without
 * paths, an open path, a coordinate out of range or on failure. */
KV_INK_EXPORT KvGeometry* KvGeometryOutline(KvGeometry* geometry, double tolerance);

/* Polylines thinned to within tolerance (a distance; 0 or less selects
 * 0.2); simplification is accepted and not used.  Null on failure. */
KV_INK_EXPORT KvGeometry* KvGeometrySimplify(KvGeometry* geometry, int simplification, double tolerance);

/* Polylines split at corners sharper than sharpness degrees (0 selects 40)
 * and fitted with cubic Beziers within tolerance (a bound on squared
 * distances; 0 selects 0.01).  Null on failure. */
KV_INK_EXPORT KvGeometry* KvGeometrySmooth(KvGeometry* geometry, double tolerance, double sharpness);

/* Appends a new segment (points zero) of type; null when the path is empty
 * and type is not kMove, or when out of memory. */
KV_INK_EXPORT KvSegment* KvPathAddSegment(KvPath* path, int type);

KV_INK_EXPORT int KvPathGetNumSegments(KvPath* path);

/* The segment at index; null when index is out of range. */
KV_INK_EXPORT KvSegment* KvPathGetSegment(KvPath* path, int index);

/* The path's flags: close (default true), fill (default true) and fill
 * mode (default 0; 1 fills even-odd, any other value nonzero). */
KV_INK_EXPORT void KvPathSetClose(KvPath* path, bool close);
KV_INK_EXPORT void KvPathSetFill(KvPath* path, bool fill);
KV_INK_EXPORT void KvPathSetFillMode(KvPath* path, int mode);

/* Stores point at index 0 to 3; any other index is ignored. */
KV_INK_EXPORT void KvSegmentAddPoint(KvSegment* segment, int index, CKvPoint point);

/* The point at index 0 to 3; any other index yields point 0. */
KV_INK_EXPORT CKvPoint KvSegmentGetPoint(KvSegment* segment, int index);

KV_INK_EXPORT int KvSegmentGetType(KvSegment* segment);

/* The geometry as SVG path data ("M L C Z"), cached on the geometry: a
 * call without force returns the cached text when there is one, and the
 * cache is not refreshed when paths change.  Owned by the geometry until
 * the next call or its destruction.  Null on failure (the cache is then
 * unchanged). */
KV_INK_EXPORT const char* GetSVG(KvGeometry* geometry, bool force);

#ifdef __cplusplus
}
#endif

#endif /* KESTROVA_INK_LIB_H */
