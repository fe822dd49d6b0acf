// Helpers of the render tests: matrices, and drawing a page over white as
// viewers and mutool show it.
#pragma once

#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_render.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kit_render_test {

using kit_test::marked_pdf;

// The device matrix from PDF user space to pixels of the box at scale,
// unrotated: the top left of box lands on pixel (0, 0).
inline kit::Matrix user_to_pixels(const kit::Rect& box, double scale)
{
    return kit::Matrix{scale, 0, 0, -scale, -box.x1 * scale, box.y2 * scale};
}

inline kit::Matrix concat(const kit::Matrix& first, const kit::Matrix& then)
{
    return kit::Matrix{first.a * then.a + first.b * then.c,
                       first.a * then.b + first.b * then.d,
                       first.c * then.a + first.d * then.c,
                       first.c * then.b + first.d * then.d,
                       first.e * then.a + first.f * then.c + then.e,
                       first.e * then.b + first.f * then.d + then.f};
}

struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // r, g, b
    int at(int x, int y, int channel) const
    {
        return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 +
                      static_cast<std::size_t>(channel)];
    }
};

// Premultiplied BGRA over white.
inline Rgb over_white(const std::vector<std::uint8_t>& bgra, int width, int height)
{
    Rgb out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)};
    for (std::size_t i = 0; i < out.pixels.size() / 3; ++i) {
        const int alpha = bgra[i * 4 + 3];
        for (int c = 0; c < 3; ++c)
            out.pixels[i * 3 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::min(255, bgra[i * 4 + static_cast<std::size_t>(2 - c)] + 255 - alpha));
    }
    return out;
}

inline std::vector<std::uint8_t> draw(const kit::PageDisplayLists& lists, const kit::Matrix& device, int width,
                                      int height, kit::RenderOptions options = {}, bool* completed = nullptr)
{
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const bool done = kit::render(lists, device, bgra.data(), width, height, static_cast<std::size_t>(width) * 4,
                                  options, nullptr);
    if (completed)
        *completed = done;
    return bgra;
}

} // namespace kit_render_test
