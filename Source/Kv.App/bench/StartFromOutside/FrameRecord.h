// The screens of one start, each kept only as what changed since the one
// before (a start shows a few dozen different screens; whole ones would
// take hundreds of megabytes).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace start_from_outside {

class FrameRecord
{
public:
    FrameRecord(int width, int height);

    // Keeps the screen when it differs from the last one kept; true then.
    bool Add(double ms, const std::uint32_t* pixels);
    int Count() const { return static_cast<int>(_frames.size()); }
    // The last screen kept.
    const std::vector<std::uint32_t>& Last() const { return _last; }
    // Each kept screen in order, whole, with its time; stops when visit
    // returns false.
    void Replay(const std::function<bool(double ms, const std::vector<std::uint32_t>& pixels)>& visit) const;

private:
    struct Run
    {
        std::uint32_t Start = 0;
        std::uint32_t Length = 0;
    };
    struct Frame
    {
        double Ms = 0;
        std::vector<Run> Runs;
        std::vector<std::uint32_t> Pixels;
    };

    std::size_t _size;
    std::vector<std::uint32_t> _last;
    std::vector<Frame> _frames;
};

} // namespace start_from_outside
