#pragma once

#include "kv_object_pool.h"
#include "kv_segment.h"

#include <cstddef>
#include <vector>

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
    std::vector<CKvSegment*> m_segments;
    bool m_close = true;
    bool m_fill = true;
    int m_fillMode = 0;
};

} // namespace KvInkLib
