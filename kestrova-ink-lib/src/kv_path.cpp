#include "kv_path.h"

#include <array>
#include <limits>
#include <utility>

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

template <class... Args>
CKvSegment& CKvPath::Emplace(Args&&... args)
{
    // A segment left in the pool by a failed push_back is freed with the
    // geometry.
    CKvSegment& added = m_pool->Create(std::forward<Args>(args)...);
    m_segments.push_back(&added);
    return added;
}

CKvSegment& CKvPath::Append(const CKvSegment& segment)
{
    return Emplace(segment);
}

void CKvPath::AppendMove(const CKvPoint& point)
{
    Emplace(kMove, std::array<CKvPoint, 4>{point, CKvPoint{}, CKvPoint{}, CKvPoint{}});
}

void CKvPath::AppendLine(const CKvPoint& from, const CKvPoint& to)
{
    Emplace(kLine, std::array<CKvPoint, 4>{from, to, CKvPoint{}, CKvPoint{}});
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
