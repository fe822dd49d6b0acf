/*
 * Holds the non-template part of the cubic Bezier code. Flatten passes the curve to FlattenHalving
 * and collects the line ends, and Split arranges the points from SplitAt into two curves.
 */
#include "kv_bezier.h"

#include "kv_error.h"
#include "kv_point.h"

#include <cmath>

namespace KvInkLib::Bezier {

void ThrowNotFinite()
{
    throw KvError(KvErrorType::InvalidNumber, "Bezier is not finite");
}

void Flatten(const Points& curve, double tolerance, std::vector<CKvPoint>& ends)
{
    // Written as a negation so that NaN is refused too.
    if (!(tolerance > 0))
        throw KvError(KvErrorType::InvalidNumber, "flattening tolerance must be above zero");
    const auto end = [&ends](const CKvPoint& point) { ends.push_back(point); };
    FlattenHalving(curve, tolerance, 0, [](const CKvPoint& a, const CKvPoint& b) { return Mid(a, b); }, end);
}

CKvPoint Evaluate(const Points& c, double t)
{
    const CKvPoint p01 = Lerp(c[0], c[1], t);
    const CKvPoint p12 = Lerp(c[1], c[2], t);
    const CKvPoint p23 = Lerp(c[2], c[3], t);
    return Lerp(Lerp(p01, p12, t), Lerp(p12, p23, t), t);
}

void Split(const Points& c, double t, Points& first, Points& second)
{
    const Halves halves = SplitAt(c, t);
    // c[3] is still read after this assignment, so first must not be the same array as c.
    first = {c[0], halves.p01, halves.p012, halves.q};
    second = {halves.q, halves.p123, halves.p23, c[3]};
}

} // namespace KvInkLib::Bezier
