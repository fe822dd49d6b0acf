// Random strokes and parameters through the flat interface.  Every input
// builds a few geometries, runs a few operations on them and their results,
// reads everything back and destroys it all: no crash, no hang, no leak.
#include "kestrova-ink-lib.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Turns a byte string into strokes and a short sequence of library calls. Input decodes the bytes,
// BuildGeometry makes one to three starting geometries from them, and up to ten steps each pick a
// geometry, a tolerance and an operation. Results join the same list, so a later step can work on
// the output of an earlier one. FlattenedSize estimates the work beforehand, and operations whose
// estimate is too large are skipped to keep an input's running time bounded.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Reads the fuzzer's bytes as values; zeros once they run out.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_position >= m_size; }
    std::uint8_t Byte() { return m_position < m_size ? m_data[m_position++] : 0; }
    int Word() { return Byte() << 8 | Byte(); }

    template <std::size_t N>
    double Pick(const double (&values)[N])
    {
        return values[Byte() % N];
    }

    // Gives mostly values from -512 to just under 512 in steps of 1/64, sometimes -8 to just under
    // 8 in steps of 1/16, or a special value. m_last is shared by both axes, so a repeated y takes
    // the x read just before it. Once the bytes run out, the result is -512.
    double Coordinate()
    {
        static constexpr double special[] = {0, -0.0, 1e-9, 1e6, -1e6, 4.7e13, -1e300, kNaN, kInf, -kInf, 0.5};
        const std::uint8_t kind = Byte();
        if (kind < 200)
            m_last = (Word() - 32768) / 64.0;
        else if (kind < 235)
            m_last = (Byte() - 128) / 16.0;
        else if (kind < 250)
            m_last = Pick(special);
        // Otherwise the coordinate before again: repeated points.
        return m_last;
    }

    double Radius()
    {
        static constexpr double special[] = {0, -1, 1e-6, kNaN, kInf, 1e6};
        return Byte() < 230 ? Byte() / 16.0 : Pick(special);
    }

    double Tolerance()
    {
        // Besides ordinary bounds, the table reaches the modes of KvGeometryUpdateInk: -1 joins
        // the connectors, -2.7 truncates to depth 2 and -40 lies beyond the depth limit of 32.
        static constexpr double values[] = {0, -1, -2.7, -40, -1e9, kNaN, kInf, -kInf, 1e-12, 1e-3, 0.01, 0.1, 0.4, 1, 10};
        return Byte() < 200 ? Pick(values) : Byte() / 100.0;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    double m_last = 0;
};

CKvPoint ReadPoint(Input& input)
{
    const double x = input.Coordinate();
    const double y = input.Coordinate();
    return {x, y, input.Radius()};
}

KvGeometry* BuildGeometry(KvInk* ink, Input& input)
{
    KvGeometry* geometry = KvInkCreateGeometry(ink);
    const int paths = input.Byte() % 6 + 1;
    int beziers = 0;
    for (int p = 0; p < paths; ++p) {
        KvPath* path = KvGeometryAddPath(geometry);
        const std::uint8_t flags = input.Byte();
        // Zero bits keep the path's defaults: closed, filled, mode 0. Flags of 0xC1 give an open,
        // filled path of mode 3, which counts as nonzero like any mode but 1.
        KvPathSetClose(path, (flags & 1) == 0);
        KvPathSetFill(path, (flags & 2) == 0);
        KvPathSetFillMode(path, flags >> 6);
        const int segments = input.Byte() % 48;
        CKvPoint current = ReadPoint(input);
        for (int s = 0; s < segments; ++s) {
            int type = input.Byte() % 8;
            // An empty path accepts nothing but a move, so the first segment is forced to be one.
            // After that 0 to 3 give a line, 4 and 5 a Bezier, 6 a move, and 7 stays as a type
            // that operations ignore.
            type = s == 0 ? kMove : type < 4 ? kLine : type < 6 ? kBezier : type == 6 ? kMove : 7;
            // The count runs across the geometry's paths: at most 12 Beziers, or 12 * 4096 = 49152
            // lines once flattened.
            if (type == kBezier && ++beziers > 12)
                type = kLine;
            KvSegment* segment = KvPathAddSegment(path, type);
            if (!segment)
                break;
            KvSegmentAddPoint(segment, 0, current);
            if (type == kMove)
                continue;
            const int used = type == kBezier ? 4 : 2;
            for (int i = 1; i < used; ++i)
                KvSegmentAddPoint(segment, i, ReadPoint(input));
            // The next segment starts at this end point, so the pieces join; a move skips this
            // line and leaves current as it is.
            current = KvSegmentGetPoint(segment, used - 1);
        }
    }
    return geometry;
}

// The lines a geometry may flatten into at worst, with tolerance: each
// halving divides a curve's measure by about eight, down to 4096 lines.
double FlattenedSize(KvGeometry* geometry, double tolerance)
{
    double size = 0;
    for (int p = 0; p < KvGeometryGetNumPaths(geometry); ++p) {
        KvPath* path = KvGeometryGetPath(geometry, p);
        for (int s = 0; s < KvPathGetNumSegments(path); ++s) {
            KvSegment* segment = KvPathGetSegment(path, s);
            if (KvSegmentGetType(segment) != kBezier) {
                size += 1;
                continue;
            }
            const CKvPoint a = KvSegmentGetPoint(segment, 0);
            const CKvPoint b = KvSegmentGetPoint(segment, 1);
            const CKvPoint c = KvSegmentGetPoint(segment, 2);
            const double measure = std::abs((b.y - a.y) * (c.x - b.x) - (b.x - a.x) * (c.y - b.y));
            // With measure 80 and tolerance 0.01, the base-8 logarithm of 8000 is about 4.3; three
            // spare levels make 7.3, rounded up to 8, so 256 lines. A tolerance not above zero, or
            // a measure that is infinite or NaN, counts as the full 12 levels.
            const double levels = tolerance > 0 && measure < kInf ? std::log(measure / tolerance) / std::log(8.0) + 3 : 12;
            size += std::exp2(std::fmin(12, std::fmax(0, std::ceil(levels))));
        }
    }
    return size;
}

void ReadBack(KvGeometry* geometry)
{
    volatile double sink = 0;
    // The loops go one step past both ends on purpose: paths and segments out of range come back
    // null, points out of range as point 0. The volatile sink keeps the compiler from dropping the
    // reads.
    for (int p = -1; p <= KvGeometryGetNumPaths(geometry); ++p) {
        KvPath* path = KvGeometryGetPath(geometry, p);
        if (!path)
            continue;
        for (int s = -1; s <= KvPathGetNumSegments(path); ++s) {
            KvSegment* segment = KvPathGetSegment(path, s);
            if (!segment)
                continue;
            for (int i = -1; i <= 4; ++i)
                sink = sink + KvSegmentGetPoint(segment, i).x + KvSegmentGetType(segment);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    KvInk* ink = GetKvInk();
    std::vector<KvGeometry*> geometries;
    const int strokes = input.Byte() % 3 + 1;
    for (int i = 0; i < strokes; ++i)
        geometries.push_back(BuildGeometry(ink, input));
    KvInkAttributes* attributes = KvInkCreateInkAttributes(ink);

    for (int step = 0; step < 10 && !input.Empty() && !geometries.empty(); ++step) {
        const std::size_t index = input.Byte() % geometries.size();
        KvGeometry* target = geometries[index];
        const double tolerance = input.Tolerance();
        const double lines = FlattenedSize(target, tolerance == 0 ? 0.01 : tolerance);
        KvGeometry* result = nullptr;
        switch (input.Byte() % 10) {
        case 0:
            KvInkAttributesSetPenShape(attributes, input.Byte() % 4 == 0 ? kRectangle : kCircle);
            if (lines < 20000)
                result = KvGeometryCreateInk(target, attributes, tolerance);
            break;
        case 1: {
            // Side-triangle mode repeats a side's last triangles at every
            // level down to the depth asked (32 at most): its result grows
            // as paths times depth.
            const double depth = tolerance < 0 && tolerance != -1 ? std::fmin(-tolerance, 32) : 1;
            if (KvGeometryGetNumPaths(target) * depth < 50000)
                result = KvGeometryUpdateInk(target, tolerance);
            break;
        }
        case 2:
            if (lines < 100000)
                result = KvGeometryFlatten(target, tolerance);
            break;
        case 3:
            if (lines < 100000)
                result = KvGeometryOutline(target, tolerance);
            break;
        case 4:
            if (lines < 20000)
                result = KvGeometrySimplify(target, input.Byte() % 3, tolerance);
            break;
        case 5: {
            static constexpr double sharpness[] = {0, 40, 1, 179, 100, -30, kNaN, 1000};
            if (lines < 20000)
                result = KvGeometrySmooth(target, tolerance, input.Pick(sharpness));
            break;
        }
        case 6: {
            const char* text = GetSVG(target, input.Byte() & 1);
            // Walks the text to its terminator. The geometry owns it, so it is not freed here.
            if (text)
                (void)std::strlen(text);
            break;
        }
        case 7: {
            const char* text = KvGeometryGetAnnot(target);
            if (text)
                (void)std::strlen(text);
            break;
        }
        case 8:
            KvGeometryDestroy(target);
            // The handle must leave the list with its geometry, or a later step or the final
            // read-back would use freed memory.
            geometries.erase(geometries.begin() + static_cast<std::ptrdiff_t>(index));
            break;
        default:
            ReadBack(target);
            break;
        }
        if (result)
            geometries.push_back(result);
    }
    for (KvGeometry* geometry : geometries)
        ReadBack(geometry);
    // Frees the surviving geometries and the attributes, so nothing piles up in the root from one
    // input to the next.
    KvInkDestroy(ink);
    return KvInkGetErrorType(ink) == 1 ? 0 : -1;
}
