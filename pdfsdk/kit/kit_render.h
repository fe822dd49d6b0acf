// Page rendering: each page's contents, annotations and widgets become
// display lists once (under the document mutex), and tiles are drawn from
// them on the calling thread with its own MuPDF context, without the
// document mutex, so tiles of one document render in parallel.
#ifndef KESTROVA_PDFSDK_KIT_RENDER_H
#define KESTROVA_PDFSDK_KIT_RENDER_H

#include "kit_document.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

// The lists of one page in PDF user space (y up, unrotated). A render holds
// them, so they outlive the page or document they came from.
struct PageDisplayLists {
    std::shared_ptr<BaseContext> base;
    fz_display_list* contents = nullptr;
    fz_display_list* annotations = nullptr;
    fz_display_list* widgets = nullptr;
    // Widget rectangles in user space, for highlighting form fields.
    std::vector<Rect> widget_rects;
    // The document's write count the lists were built at.
    std::uint64_t edits = 0;
    // Building them went past the render memory bound (kit_context.h): what
    // would have taken more is not in them.
    bool over_memory_bound = false;

    PageDisplayLists() = default;
    PageDisplayLists(const PageDisplayLists&) = delete;
    PageDisplayLists& operator=(const PageDisplayLists&) = delete;
    ~PageDisplayLists();
};

// Stops a running render from any thread.
class RenderCancel {
public:
    void cancel() noexcept;
    bool cancelled() const noexcept;
    // Makes the object usable for the next render.
    void reset() noexcept;
    fz_cookie* cookie() noexcept { return &_cookie; }

private:
    fz_cookie _cookie{};
};

struct RenderOptions {
    bool annotations = true;
    bool highlight_forms = false;
};

// What a render could not draw.
struct RenderReport {
    // Parts that needed more memory than the render memory bound were left
    // out, by the lists or by this drawing.
    bool over_memory_bound = false;
};

// The lists of page index (0-based): cached on the document and rebuilt
// after any kit write. Raises kit::Error for a closed document or a bad
// index; each build loads the page afresh, so it sees every edit.
std::shared_ptr<const PageDisplayLists> display_lists(const Document& document, int index);

// Draws the lists into width x height BGRA premultiplied pixels (stride
// bytes a row, at least width * 4) through device, PDF user space to
// pixels. The pixels are drawn over, not cleared. Returns false when
// cancelled; raises kit::Error when MuPDF fails. report, when given, says
// what was left out.
bool render(const PageDisplayLists& lists, const Matrix& device, unsigned char* pixels, int width, int height,
            std::size_t stride, const RenderOptions& options, RenderCancel* cancel,
            RenderReport* report = nullptr);

// A PNG of the lists drawn through device over white into width x height
// RGB pixels, every colour inverted when asked. Empty when cancelled;
// raises kit::Error when MuPDF fails.
std::vector<unsigned char> render_png(const PageDisplayLists& lists, const Matrix& device, int width, int height,
                                      const RenderOptions& options, bool invert, RenderCancel* cancel,
                                      RenderReport* report = nullptr);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_RENDER_H
