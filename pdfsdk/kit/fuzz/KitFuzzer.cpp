// One input through the kit: open from memory, count the pages, draw page 1
// at most 64 pixels a side, save to memory and open the saved bytes. Kit
// errors are the expected answer to bad input; anything else is a finding.
#include "kit_document.h"
#include "kit_error.h"
#include "kit_render.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void DrawFirstPage(const kit::Document& document)
{
    const kit::Page page = document.page(0);
    const kit::Rect box = page.box(kit::Box::Crop);
    const double width = box.x2 - box.x1, height = box.y2 - box.y1;
    if (!(width > 0 && height > 0))
        return;
    const double scale = 64 / std::max(width, height);
    const int w = std::clamp(static_cast<int>(std::ceil(width * scale)), 1, 64);
    const int h = std::clamp(static_cast<int>(std::ceil(height * scale)), 1, 64);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const kit::Matrix device{scale, 0, 0, -scale, -box.x1 * scale, box.y2 * scale};
    auto lists = kit::display_lists(document, 0);
    kit::render(*lists, device, pixels.data(), w, h, static_cast<std::size_t>(w) * 4, {true, true}, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        kit::Document document = kit::Document::open_bytes(std::vector<unsigned char>(data, data + size));
        if (document.needs_password() && !document.authenticate(""))
            return 0;
        if (document.page_count() > 0)
            DrawFirstPage(document);
        std::vector<unsigned char> saved = document.save_to_buffer();
        kit::Document reopened = kit::Document::open_bytes(std::move(saved));
        (void)reopened.page_count();
    } catch (const kit::Error&) {
    }
    return 0;
}
