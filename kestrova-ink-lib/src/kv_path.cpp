/*
 * Grows a path's segment list and gives the checked, bulk and in-between ways of adding segments,
 * which are made in the geometry's pool while the list holds pointers to them.
 */
#include "kv_path.h"

#include <array>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace KvInkLib {

void SegmentList::Grow(std::size_t capacity)
{
    if (capacity > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many segments in a path");
    auto heap = std::make_unique_for_overwrite<CKvSegment*[]>(capacity);
    // Copied before m_heap changes, since Data() must still read the old storage; a failed
    // allocation leaves the list intact.
    std::copy(Data(), Data() + m_size, heap.get());
    m_heap = std::move(heap);
    m_capacity = static_cast<std::uint32_t>(capacity);
}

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

void CKvPath::Insert(std::size_t index, const CKvSegment& segment)
{
    CKvSegment& added = m_pool->Create(segment);
    m_segments.insert(index, &added);
}

void CKvPath::AppendCopies(const CKvPath& source)
{
    static_assert(std::is_nothrow_copy_constructible_v<CKvSegment>);
    const std::size_t count = source.Size();
    CKvSegment* copies = AppendRoom(count);
    // Fetched after AppendRoom, which may move the list when source is this path; count was taken
    // before for the same reason.
    CKvSegment* const* from = source.m_segments.data();
    for (std::size_t i = 0; i < count; ++i)
        ::new (static_cast<void*>(copies + i)) CKvSegment(*from[i]);
}

void CKvPath::Reserve(std::size_t count)
{
    // The list takes count as a total, the pool as an addition: with 5 segments, Reserve(12) lists
    // 7 more but pools 12 more.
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
