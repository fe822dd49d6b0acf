#pragma once

#include "kv_object_pool.h"
#include "kv_segment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace KvInkLib {

class KvPath {
public:
    virtual KvSegment* AddSegment(int type) = 0;
    virtual int GetNumSegments() = 0;
    virtual KvSegment* GetSegment(int index) = 0;
    virtual void SetClose(bool close) = 0;
    virtual void SetFill(bool fill) = 0;
    virtual void SetFillMode(int mode) = 0;

protected:
    ~KvPath() = default;
};

// The segments of a path, in order.  A stroke's circles and connectors
// hold a handful each (a snapped circle up to nine): up to kInline are kept
// in place, so that the thousand paths of a stroke cost no allocation each.
class SegmentList {
public:
    SegmentList() = default;
    SegmentList(SegmentList&& other) noexcept { Take(other); }
    SegmentList(const SegmentList&) = delete;
    SegmentList& operator=(const SegmentList&) = delete;
    SegmentList& operator=(SegmentList&&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CKvSegment* operator[](std::size_t index) const { return Data()[index]; }
    CKvSegment* back() const { return Data()[m_size - 1]; }
    CKvSegment* const* data() const { return Data(); }
    void reserve(std::size_t count)
    {
        if (count > m_capacity)
            Grow(count);
    }
    void push_back(CKvSegment* segment)
    {
        if (m_size == m_capacity)
            Grow(2 * std::size_t{m_capacity});
        Data()[m_size++] = segment;
    }
    // Room for count more at the end, counted: the caller fills them.
    CKvSegment** extend(std::size_t count)
    {
        const std::size_t size = std::size_t{m_size} + count;
        reserve(size);
        CKvSegment** added = Data() + m_size;
        m_size = static_cast<std::uint32_t>(size);
        return added;
    }
    void insert(std::size_t index, CKvSegment* segment)
    {
        if (m_size == m_capacity)
            Grow(2 * std::size_t{m_capacity});
        CKvSegment** data = Data();
        std::copy_backward(data + index, data + m_size, data + m_size + 1);
        data[index] = segment;
        ++m_size;
    }

private:
    static constexpr std::uint32_t kInline = 9;

    CKvSegment* const* Data() const { return m_heap ? m_heap.get() : m_inline; }
    CKvSegment** Data() { return m_heap ? m_heap.get() : m_inline; }
    void Grow(std::size_t capacity);
    void Take(SegmentList& other)
    {
        m_size = other.m_size;
        if (other.m_heap) {
            m_heap = std::move(other.m_heap);
            m_capacity = other.m_capacity;
        } else {
            std::copy(other.m_inline, other.m_inline + other.m_size, m_inline);
        }
        other.m_size = 0;
        other.m_capacity = kInline;
    }

    CKvSegment* m_inline[kInline];
    std::unique_ptr<CKvSegment*[]> m_heap;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;
};

// An ordered list of segments, the first always a move, with its painting
// flags.  The segments live in the geometry's pool.
class CKvPath final : public KvPath {
public:
    explicit CKvPath(KvObjectPool<CKvSegment>& pool) : m_pool(&pool) {}

    KvSegment* AddSegment(int type) override;
    int GetNumSegments() override;
    KvSegment* GetSegment(int index) override;
    void SetClose(bool close) override { m_close = close; }
    void SetFill(bool fill) override { m_fill = fill; }
    void SetFillMode(int mode) override { m_fillMode = mode; }

    bool Close() const { return m_close; }
    bool Fill() const { return m_fill; }
    int FillMode() const { return m_fillMode; }

    std::size_t Size() const { return m_segments.size(); }
    bool Empty() const { return m_segments.empty(); }
    const CKvSegment& operator[](std::size_t index) const { return *m_segments[index]; }
    CKvSegment& operator[](std::size_t index) { return *m_segments[index]; }
    const CKvSegment& Back() const { return *m_segments.back(); }

    // Appends without the first-segment rule; the algorithms keep it
    // themselves.  Inline, so that the segment is written straight into the
    // pool from the caller's numbers.
    CKvSegment& Append(const CKvSegment& segment) { return Emplace(segment); }
    void AppendMove(const CKvPoint& point) { Emplace(kMove, point, CKvPoint{}, CKvPoint{}, CKvPoint{}); }
    void AppendLine(const CKvPoint& from, const CKvPoint& to) { Emplace(kLine, from, to, CKvPoint{}, CKvPoint{}); }
    void AppendBezier(const CKvPoint& p0, const CKvPoint& p1, const CKvPoint& p2, const CKvPoint& p3)
    {
        Emplace(kBezier, p0, p1, p2, p3);
    }
    // Room for count segments side by side at the end, already listed:
    // the caller makes each there at once, in order, with a constructor
    // that cannot throw.  One check of the pool and the list for all.
    CKvSegment* AppendRoom(std::size_t count)
    {
        m_pool->Reserve(count);
        CKvSegment** slots = m_segments.extend(count);
        CKvSegment* room = m_pool->Allocate(count);
        for (std::size_t i = 0; i < count; ++i)
            slots[i] = room + i;
        return room;
    }
    // Copies of every segment of source, appended.
    void AppendCopies(const CKvPath& source);
    // Puts segment at index, moving the later ones up.
    void Insert(std::size_t index, const CKvSegment& segment);
    // The same for a Bezier made in place.
    void InsertBezier(std::size_t index, const CKvPoint& p0, const CKvPoint& p1, const CKvPoint& p2, const CKvPoint& p3)
    {
        CKvSegment& added = m_pool->Create(kBezier, p0, p1, p2, p3);
        m_segments.insert(index, &added);
    }
    void Reserve(std::size_t count);
    // The flags of other, with no segments.
    void CopyFlags(const CKvPath& other);

private:
    template <class... Args>
    CKvSegment& Emplace(Args&&... args)
    {
        // A segment left in the pool by a failed push_back is freed with the
        // geometry.
        CKvSegment& added = m_pool->Create(std::forward<Args>(args)...);
        m_segments.push_back(&added);
        return added;
    }

    KvObjectPool<CKvSegment>* m_pool;
    SegmentList m_segments;
    bool m_close = true;
    bool m_fill = true;
    int m_fillMode = 0;
};

} // namespace KvInkLib
