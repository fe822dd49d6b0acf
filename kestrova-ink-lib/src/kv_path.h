#pragma once

#include "kv_object_pool.h"
#include "kv_segment.h"

#include <algorithm>
#include <cstddef>
#include <memory>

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
// hold a handful each: up to kInline are kept in place, so that the
// thousand paths of a stroke cost no allocation each.
class SegmentList {
public:
    SegmentList() = default;
    SegmentList(SegmentList&& other) noexcept { Take(other); }
    SegmentList(const SegmentList&) = delete;
    SegmentList& operator=(const SegmentList&) = delete;
    SegmentList& operator=(SegmentList&&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CKvSegment* operator[](std::size_t index) const { return m_data[index]; }
    CKvSegment* back() const { return m_data[m_size - 1]; }
    void reserve(std::size_t count)
    {
        if (count > m_capacity)
            Grow(count);
    }
    void push_back(CKvSegment* segment)
    {
        if (m_size == m_capacity)
            Grow(2 * m_capacity);
        m_data[m_size++] = segment;
    }
    void insert(std::size_t index, CKvSegment* segment)
    {
        if (m_size == m_capacity)
            Grow(2 * m_capacity);
        std::copy_backward(m_data + index, m_data + m_size, m_data + m_size + 1);
        m_data[index] = segment;
        ++m_size;
    }

private:
    static constexpr std::size_t kInline = 10;

    void Grow(std::size_t capacity)
    {
        auto heap = std::make_unique_for_overwrite<CKvSegment*[]>(capacity);
        std::copy(m_data, m_data + m_size, heap.get());
        m_heap = std::move(heap);
        m_data = m_heap.get();
        m_capacity = capacity;
    }
    void Take(SegmentList& other)
    {
        m_size = other.m_size;
        if (other.m_heap) {
            m_heap = std::move(other.m_heap);
            m_data = m_heap.get();
            m_capacity = other.m_capacity;
        } else {
            std::copy(other.m_inline, other.m_inline + other.m_size, m_inline);
        }
        other.m_data = other.m_inline;
        other.m_size = 0;
        other.m_capacity = kInline;
    }

    CKvSegment* m_inline[kInline];
    std::unique_ptr<CKvSegment*[]> m_heap;
    CKvSegment** m_data = m_inline;
    std::size_t m_size = 0;
    std::size_t m_capacity = kInline;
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
    // themselves.
    CKvSegment& Append(const CKvSegment& segment);
    void AppendMove(const CKvPoint& point);
    void AppendLine(const CKvPoint& from, const CKvPoint& to);
    // Puts segment at index, moving the later ones up.
    void Insert(std::size_t index, const CKvSegment& segment);
    void Reserve(std::size_t count);
    // The flags of other, with no segments.
    void CopyFlags(const CKvPath& other);

private:
    KvObjectPool<CKvSegment>* m_pool;
    SegmentList m_segments;
    bool m_close = true;
    bool m_fill = true;
    int m_fillMode = 0;
};

} // namespace KvInkLib
