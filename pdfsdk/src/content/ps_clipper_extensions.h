// PsClipperExtensions::PathClippingHelper: cuts a quadrilateral out of the
// outline of a vector path, on Clipper's integer geometry. The path's
// points and the quadrilateral are in the same space (the path's own);
// curves are flattened on the way in.
//
// The quadrilateral is eight numbers x1, y1 .. x4, y4: q1 and q2 along one
// side, q3 and q4 along the opposite one, so its outline runs q1, q2, q4, q3.
#ifndef KESTROVA_PDFSDK_PS_CLIPPER_EXTENSIONS_H
#define KESTROVA_PDFSDK_PS_CLIPPER_EXTENSIONS_H

#include "content/pds_path.h"

#include <clipper.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace PsClipperExtensions {

class PathClippingHelper {
public:
    static constexpr double kScale = 10000.0;
    static constexpr double kInverseScale = 0.0001;
    // Flattened points one helper makes at most: a hostile path cannot
    // make curves cost unbounded memory.
    static constexpr std::size_t kMaxFlattenedPoints = 4000000;

    PathClippingHelper(const std::vector<PdsPathPointData>& points, const std::array<float, 8>& quad);

    float tolerance() const noexcept { return _tolerance; }
    const ClipperLib::Paths& subject() const noexcept { return _subject; }
    // Whether the bounding box of any subject polygon meets the quadrilateral.
    bool intersects() const;
    // Replaces path with the subject polygons minus the quadrilateral: fill
    // type 2 the non-zero rule, anything else even-odd; closed for filled
    // outlines, open polylines otherwise. Raises 1 when Clipper fails (path
    // unchanged), 13 or 14 for a coordinate no float holds.
    void clip(int fill_type, bool closed, std::vector<PdsPathPointData>& path);

    static ClipperLib::cInt to_int(float value) noexcept;
    static float to_float(ClipperLib::cInt value);

private:
    void flatten(const fz_point& p0, const fz_point& p1, const fz_point& p2, const fz_point& p3, int depth,
                 ClipperLib::Path& into);
    void append(const fz_point& p, ClipperLib::Path& into);

    float _tolerance = 0.01f;
    ClipperLib::Clipper _clipper;
    ClipperLib::Paths _subject;
    ClipperLib::Path _clip;
    std::array<float, 8> _quad;
    std::size_t _flattened = 0;
};

} // namespace PsClipperExtensions

#endif // KESTROVA_PDFSDK_PS_CLIPPER_EXTENSIONS_H
