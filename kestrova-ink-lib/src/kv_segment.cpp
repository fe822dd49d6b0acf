/*
 * Keeps point access within the four slots: a write outside 0 to 3 is dropped, a read there gives
 * point 0.
 */
#include "kv_segment.h"

namespace KvInkLib {

void CKvSegment::AddPoint(int index, CKvPoint point)
{
    if (index >= 0 && index < 4)
        m_points[index] = point;
}

CKvPoint CKvSegment::GetPoint(int index)
{
    return m_points[index >= 0 && index < 4 ? index : 0];
}

} // namespace KvInkLib
