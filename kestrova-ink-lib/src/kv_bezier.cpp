#include "kv_bezier.h"

#include "kv_error.h"
#include "kv_point.h"

#include <cmath>

namespace KvInkLib::Bezier {
namespace {

void FlattenPart(const Points& c, double tolerance, int depth, std::vector<CKvPoint>& ends)
{
    const double measure = std::abs((c[1].y - c[0].y) * (c[2].x - c[1].x) - (c[1].x - c[0].x) * (c[2].y - c[1].y));
    if (!std::isfinite(measure))
        throw KvError(KvErrorType::InvalidNumber, "Bezier is not finite");
    if (tolerance > measure || depth >= kMaxDepth) {
        ends.push_back(c[3]);
        return;
    }
    const CKvPoint m01 = Mid(c[0], c[1]);
    const CKvPoint m12 = Mid(c[1], c[2]);
    const CKvPoint m23 = Mid(c[2], c[3]);
    const CKvPoint m012 = Mid(m01, m12);
    const CKvPoint m123 = Mid(m12, m23);
    const CKvPoint m = Mid(m012, m123);
    FlattenPart({c[0], m01, m012, m}, tolerance, depth + 1, ends);
    FlattenPart({m, m123, m23, c[3]}, tolerance, depth + 1, ends);
}

} // namespace

void Flatten(const Points& curve, double tolerance, std::vector<CKvPoint>& ends)
{
    if (!(tolerance > 0))
        throw KvError(KvErrorType::InvalidNumber, "flattening tolerance must be above zero");
    FlattenPart(curve, tolerance, 0, ends);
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
    const CKvPoint p01 = Lerp(c[0], c[1], t);
    const CKvPoint p12 = Lerp(c[1], c[2], t);
    const CKvPoint p23 = Lerp(c[2], c[3], t);
    const CKvPoint p012 = Lerp(p01, p12, t);
    const CKvPoint p123 = Lerp(p12, p23, t);
    const CKvPoint q = Lerp(p012, p123, t);
    first = {c[0], p01, p012, q};
    second = {q, p123, p23, c[3]};
}

} // namespace KvInkLib::Bezier
