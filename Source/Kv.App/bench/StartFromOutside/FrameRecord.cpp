/*
 * Stores a sequence of screens as differences and rebuilds them on demand. Add compares a new
 * screen with the last one kept and saves the changed stretches as runs, with their pixels end to
 * end in one list. Replay copies these runs onto a screen of zeros, frame by frame, so the frames
 * must be applied from the first on.
 */
#include "FrameRecord.h"

#include <algorithm>
#include <cstring>

namespace start_from_outside {

namespace {

// Changed pixels closer than this are kept as one run.
constexpr std::uint32_t FrameRunGap = 16;

} // namespace

FrameRecord::FrameRecord(int width, int height)
    : _size(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)), _last(_size, 0)
{
}

bool FrameRecord::Add(double ms, const std::uint32_t* pixels)
{
    if (!_frames.empty() && std::memcmp(pixels, _last.data(), _size * sizeof(std::uint32_t)) == 0)
        return false;
    Frame frame;
    frame.Ms = ms;
    std::size_t i = 0;
    while (i < _size) {
        // In the first frame each pixel counts as changed, even one equal to the zeros in _last,
        // so one run covers the whole screen.
        if (pixels[i] == _last[i] && !_frames.empty()) {
            ++i;
            continue;
        }
        Run run{static_cast<std::uint32_t>(i), 0};
        std::size_t end = i + 1;
        std::size_t same = 0;
        // Changes at 10 and 20 alone give one run from 10 with length 11; 16 equal pixels in a row
        // end a run.
        for (std::size_t j = i + 1; j < _size && same < FrameRunGap; ++j) {
            if (pixels[j] == _last[j] && !_frames.empty()) {
                ++same;
            } else {
                same = 0;
                end = j + 1;
            }
        }
        run.Length = static_cast<std::uint32_t>(end - i);
        frame.Pixels.insert(frame.Pixels.end(), pixels + i, pixels + end);
        std::copy(pixels + i, pixels + end, _last.begin() + static_cast<std::ptrdiff_t>(i));
        frame.Runs.push_back(run);
        i = end;
    }
    _frames.push_back(std::move(frame));
    return true;
}

void FrameRecord::Replay(const std::function<bool(double, const std::vector<std::uint32_t>&)>& visit) const
{
    std::vector<std::uint32_t> screen(_size, 0);
    for (const Frame& frame : _frames) {
        std::size_t offset = 0;
        for (const Run& run : frame.Runs) {
            std::copy_n(frame.Pixels.begin() + static_cast<std::ptrdiff_t>(offset), run.Length,
                        screen.begin() + run.Start);
            offset += run.Length;
        }
        if (!visit(frame.Ms, screen))
            return;
    }
}

} // namespace start_from_outside
