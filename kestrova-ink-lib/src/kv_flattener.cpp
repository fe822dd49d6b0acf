/*
 * Builds a new geometry from the input, path by path, with chains of lines in place of Bezier
 * segments. The input is only read, and a throw midway discards the unfinished result.
 */
#include "kv_flattener.h"

#include "kv_bezier.h"
#include "kv_error.h"
#include "kv_geometry.h"

#include <vector>

namespace KvInkLib::Flattener {

std::unique_ptr<CKvGeometry> Flatten(const CKvGeometry& input, double tolerance)
{
    // Returns before the shape check below, so one or two paths are copied whatever segments they
    // hold.
    if (input.Size() < 3)
        return input.Copy();
    if (tolerance == 0)
        tolerance = 0.01;
    auto result = input.MakeEmpty();
    std::vector<CKvPoint> ends;
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& source = input[p];
        // Empty is tested first because source[0] needs a segment to read.
        if (source.Empty() || source[0].Type() != kMove)
            throw KvError(KvErrorType::WrongShape, "path does not start with a move");
        CKvPath& path = result->NewPath();
        for (std::size_t s = 0; s < source.Size(); ++s) {
            const CKvSegment& segment = source[s];
            switch (segment.Type()) {
            case kMove:
            case kLine:
                path.Append(segment);
                break;
            case kBezier: {
                ends.clear();
                Bezier::Flatten(segment.Points(), tolerance, ends);
                // Each line starts where the one before ended: from start S, ends A and B give the
                // lines S-A and A-B.
                CKvPoint start = segment.Point(0);
                for (const CKvPoint& end : ends) {
                    path.AppendLine(start, end);
                    start = end;
                }
                break;
            }
            default:
                break;
            }
        }
    }
    return result;
}

} // namespace KvInkLib::Flattener
