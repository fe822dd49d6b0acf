/*
 * Writes a snap result as one line of text, filling numbered placeholders from its fields in
 * argument order.
 */
#include "Kv.Shared.Canvas/Services/Snapping/SnapResult.h"

#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"

namespace Kestrova::Shared::Canvas::Services::Snapping {

QString SnapResult::ToString() const
{
    // The cast hands the formatter a fixed 64-bit signed count.
    return Types::Numerics::CompositeFormatter::Format(
        u"(Displacement={0}, AlignmentLines={1}, IsSnappedOnX={2}, SnapX={3}, IsSnappedOnY ={4}, SnapY={5})",
        Displacement, static_cast<int64_t>(AlignmentLines.size()), IsSnappedOnX, SnapX, IsSnappedOnY, SnapY);
}

} // namespace Kestrova::Shared::Canvas::Services::Snapping
