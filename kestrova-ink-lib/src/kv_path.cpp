#include "kv_path.h"

#include <limits>

namespace KvInkLib {

KvSegment* CKvPath::AddSegment(int type)
{
    if (m_segments.empty() && type != kMove)
        return nullptr;
    return &Append(CKvSegment(type));
}

int CKvPath::GetNumSegments()
{
    return static_cast<int>(std::min<std::size_t>(m_segments.size(), std::numeric_limits<int>::max()));
}

KvSegment* CKvPath::GetSegment(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_segments.size())
        return nullptr;
    return m_segments[index];
}

CKvSegment& CKvPath::Append(const CKvSegment& segment)
{
    // A segment left in the pool by a failed push_back is freed with the
    // geometry.
    CKvSegment& added = m_pool->Create(segment);
    m_segments.push_back(&added);
    return added;
}

void CKvPath::AppendMove(const CKvPoint& point)
{
    Append(CKvSegment(kMove, {point, CKvPoint{}, CKvPoint{}, CKvPoint{}}));
}

void CKvPath::AppendLine(const CKvPoint& from, const CKvPoint& to)
{
    Append(CKvSegment(kLine, {from, to, CKvPoint{}, CKvPoint{}}));
}

void CKvPath::Insert(std::size_t index, const CKvSegment& segment)
{
    CKvSegment& added = m_pool->Create(segment);
    m_segments.insert(index, &added);
}

void CKvPath::Reserve(std::size_t count)
{
    m_segments.reserve(count);
    m_pool->Reserve(count);
}

void CKvPath::CopyFlags(const CKvPath& other)
{
    m_close = other.m_close;
    m_fill = other.m_fill;
    m_fillMode = other.m_fillMode;
}

} // namespace KvInkLib
