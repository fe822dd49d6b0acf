/*
 * Works out once, from the settled screen, which pixels are the page's text and which are its
 * white, then measures how much of them other screens show. The constructor marks the white
 * pixels, shrinks them, picks the largest connected area, grows it back and sorts the pixels
 * inside its bounds into two index lists. The queries only walk those lists and compare a screen
 * with the kept settled pixels. Since indices are positions in a row-after-row array, a screen
 * passed in must have the settled screen's width and height.
 */
#include "PageTextPixels.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace start_from_outside {

namespace {

// White: a page's paper; dark: its text's ink, more than half covered.
constexpr int PaperLevel = 245;
constexpr int InkLuma = 128;
// White gaps narrower than this do not join areas.
constexpr int OpeningSize = 5;
// Every seventh page pixel is enough to judge the white and keeps the check of each screen short.
constexpr std::uint32_t WhiteSampleStep = 7;

// Shifts of 16, 8 and 0 pick red, green and blue out of 0x00RRGGBB.
int Channel(std::uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xff);
}

bool Paper(std::uint32_t pixel)
{
    return Channel(pixel, 16) >= PaperLevel && Channel(pixel, 8) >= PaperLevel && Channel(pixel, 0) >= PaperLevel;
}

int Luma(std::uint32_t pixel)
{
    // The weights add up to 1000, so the result stays within 0 to 255. Pure red, for example,
    // gives 299 * 255 / 1000 = 76 and counts as ink.
    return (299 * Channel(pixel, 16) + 587 * Channel(pixel, 8) + 114 * Channel(pixel, 0)) / 1000;
}

bool Ink(std::uint32_t pixel)
{
    return Luma(pixel) <= InkLuma;
}

// mask shrunk (grow false) or grown by OpeningSize / 2 in each direction.
std::vector<char> Square(const std::vector<char>& mask, int width, int height, bool grow)
{
    // A reach of 2 makes a 5 by 5 square. Shrinking wipes out a white strip 4 pixels wide, while
    // one 5 wide keeps a line of one pixel that growing widens to 5 again.
    const int reach = OpeningSize / 2;
    std::vector<char> across(mask.size(), 0);
    std::vector<char> result(mask.size(), 0);
    // The square is done as a pass along rows and then one along columns over its result, which
    // costs 5 + 5 looks a pixel instead of 25.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool value = !grow;
            for (int dx = -reach; dx <= reach; ++dx) {
                const int nx = x + dx;
                // Positions beyond the screen count as unset, so shrinking also clears the 2
                // outermost pixels along each screen edge.
                const bool inside = nx >= 0 && nx < width && mask[static_cast<std::size_t>(y) * width + nx];
                value = grow ? (value || inside) : (value && inside);
            }
            across[static_cast<std::size_t>(y) * width + x] = value;
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool value = !grow;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int ny = y + dy;
                const bool inside = ny >= 0 && ny < height && across[static_cast<std::size_t>(ny) * width + x];
                value = grow ? (value || inside) : (value && inside);
            }
            result[static_cast<std::size_t>(y) * width + x] = value;
        }
    return result;
}

// Fills from seed over pixels where member(index) holds, marking them with
// label; the number filled.
template <typename Member>
std::size_t Fill(std::vector<int>& labels, int label, std::size_t seed, int width, int height, Member member)
{
    std::deque<std::size_t> open{seed};
    // Pixels are labelled when queued, not when taken out, so none is queued twice and the count
    // is exact.
    labels[seed] = label;
    std::size_t filled = 0;
    while (!open.empty()) {
        const std::size_t at = open.front();
        open.pop_front();
        ++filled;
        const int x = static_cast<int>(at % width);
        const int y = static_cast<int>(at / width);
        // At the screen's edges these sums can wrap or leave the array, so an entry may be used
        // only after its valid flag has been checked.
        const std::size_t next[] = {at - 1, at + 1, at - width, at + width};
        const bool valid[] = {x > 0, x + 1 < width, y > 0, y + 1 < height};
        for (int k = 0; k < 4; ++k)
            if (valid[k] && labels[next[k]] == 0 && member(next[k])) {
                labels[next[k]] = label;
                open.push_back(next[k]);
            }
    }
    return filled;
}

} // namespace

PageTextPixels::PageTextPixels(const std::vector<std::uint32_t>& settled, int width, int height) : _settled(settled)
{
    const std::size_t size = settled.size();
    std::vector<char> paper(size, 0);
    for (std::size_t i = 0; i < size; ++i)
        paper[i] = Paper(settled[i]);
    const std::vector<char> core = Square(paper, width, height, false);

    // The largest white area left after the thin gaps are cut.
    std::vector<int> labels(size, 0);
    int largest = 0;
    std::size_t largestSize = 0;
    int label = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (core[i] && labels[i] == 0) {
            // Labels count up from 1, because 0 means not yet visited.
            const std::size_t filled = Fill(labels, ++label, i, width, height, [&](std::size_t at) { return core[at] != 0; });
            if (filled > largestSize) {
                largestSize = filled;
                largest = label;
            }
        }
    // Without a white area both lists stay empty, so Found() is false and the shares are 0.
    if (largest == 0)
        return;
    std::vector<char> page(size, 0);
    for (std::size_t i = 0; i < size; ++i)
        page[i] = labels[i] == largest;
    // Each core pixel had a wholly white square around it, so growing gives back the area's width
    // without covering a single dark pixel.
    page = Square(page, width, height, true);

    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (page[static_cast<std::size_t>(y) * width + x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }

    // What is not page but reaches the page's bounds from inside is around
    // it; the rest is enclosed by the page: its text.
    std::vector<int> around(size, 0);
    const auto inBounds = [&](std::size_t at) {
        const int x = static_cast<int>(at % width);
        const int y = static_cast<int>(at / width);
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    const auto outsidePage = [&](std::size_t at) { return inBounds(at) && !page[at]; };
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            const bool edge = x == left || x == right || y == top || y == bottom;
            // Starting at the bounds' edge, the fill takes in what lies outside a page that is no
            // plain rectangle, such as a dark notch in its side. Letters ringed by page pixels are
            // not reached.
            if (edge && !page[at] && around[at] == 0)
                Fill(around, 1, at, width, height, outsidePage);
        }
    std::uint32_t counter = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (page[at]) {
                // Takes the 7th, 14th, 21st page pixel and so on, so MinimumWhite's 2000 samples
                // stand for at least 14000 page pixels.
                if (++counter % WhiteSampleStep == 0)
                    _white.push_back(static_cast<std::uint32_t>(at));
            } else if (around[at] == 0 && Ink(settled[at])) {
                _text.push_back(static_cast<std::uint32_t>(at));
            }
        }
}

double PageTextPixels::Share(const std::vector<std::uint32_t>& indices, const std::vector<std::uint32_t>& screen) const
{
    if (indices.empty())
        return 0;
    std::size_t same = 0;
    for (const std::uint32_t at : indices) {
        const std::uint32_t now = screen[at];
        const std::uint32_t then = _settled[at];
        // All three channels must be close: a settled 20 matches up to 52, but a single channel at
        // 53 rules the pixel out.
        if (std::abs(Channel(now, 16) - Channel(then, 16)) <= Tolerance &&
            std::abs(Channel(now, 8) - Channel(then, 8)) <= Tolerance &&
            std::abs(Channel(now, 0) - Channel(then, 0)) <= Tolerance)
            ++same;
    }
    return static_cast<double>(same) / static_cast<double>(indices.size());
}

double PageTextPixels::InkReached(const std::vector<std::uint32_t>& screen) const
{
    if (_text.empty())
        return 0;
    double reached = 0;
    for (const std::uint32_t at : _text) {
        const int settled = Luma(_settled[at]);
        // Ink has a luma of at most 128, so the divisor is at least 127. A pixel settling at 55
        // that is now at 155 has come 100 of 200, or 0.5; one darker than its settled colour is
        // held at 1. Only brightness counts here, so anything dark at that spot adds to the sum.
        const double share = static_cast<double>(255 - Luma(screen[at])) / static_cast<double>(255 - settled);
        reached += std::clamp(share, 0.0, 1.0);
    }
    return reached / static_cast<double>(_text.size());
}

double PageTextPixels::TextDrawn(const std::vector<std::uint32_t>& screen) const
{
    return Share(_text, screen);
}

double PageTextPixels::WhiteDrawn(const std::vector<std::uint32_t>& screen) const
{
    return Share(_white, screen);
}

bool PageTextPixels::Shows(const std::vector<std::uint32_t>& screen) const
{
    // Text alone would not do: a window still all black matches black text fully, but none of the
    // page's white.
    return Found() && TextDrawn(screen) >= Drawn && WhiteDrawn(screen) >= Drawn;
}

} // namespace start_from_outside
