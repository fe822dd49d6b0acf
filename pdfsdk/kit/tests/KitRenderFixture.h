// Pages the render tests draw: a red rectangle in the contents, a blue
// square annotation with its own appearance, a text widget; and a helper
// that draws a page over white, as viewers and mutool show it.
#pragma once

#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_render.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kit_render_test {

// One page 200 x 100 with the given /Rotate.
inline std::string marked_pdf(int rotate = 0)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [7 0 R] >> >>");
    objects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate " + std::to_string(rotate) +
                      " /Contents 4 0 R /Annots [5 0 R 7 0 R] >>");
    objects.push_back(kit_test::stream_object("", "1 0 0 rg 20 20 60 40 re f 0 g 10 80 5 5 re f"));
    objects.push_back("<< /Type /Annot /Subtype /Square /Rect [120 20 180 80] /AP << /N 6 0 R >> >>");
    objects.push_back(kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 60 60]",
                                              "0 0 1 rg 0 0 60 60 re f"));
    objects.push_back("<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [20 70 90 90] /AP << /N 8 0 R >> >>");
    objects.push_back(kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 70 20]",
                                              "0 1 0 rg 0 0 70 20 re f"));
    return kit_test::pdf_of_objects(objects);
}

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
