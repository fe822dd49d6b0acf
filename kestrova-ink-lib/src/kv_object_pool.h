#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace KvInkLib {

// Owns objects whose addresses must stay valid while more are added (the
// caller holds pointers to paths and segments): storage grows by chunks that
// never move, so a stroke of thousands of segments costs a few allocations.
template <class T>
class KvObjectPool {
public:
    template <class... Args>
    T& Create(Args&&... args)
    {
        if (m_chunks.empty() || m_chunks.back().size() == m_chunks.back().capacity())
            AddChunk(0);
        return m_chunks.back().emplace_back(std::forward<Args>(args)...);
    }

    // Makes room for count more objects in one chunk.
    void Reserve(std::size_t count)
    {
        if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < count)
            AddChunk(count);
    }

private:
    void AddChunk(std::size_t count)
    {
        std::vector<T> chunk;
        chunk.reserve(std::max(count, m_nextChunk));
        m_chunks.push_back(std::move(chunk));
        m_nextChunk = std::min<std::size_t>(m_nextChunk * 2, 4096);
    }

    std::vector<std::vector<T>> m_chunks;
    std::size_t m_nextChunk = 16;
};

} // namespace KvInkLib
