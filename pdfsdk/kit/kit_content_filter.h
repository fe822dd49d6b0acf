// A filter over content stream bytes that drops vector path painting whose
// bounds meet any of a set of boxes (MuPDF 1.21's redaction keeps paths).
#ifndef KESTROVA_PDFSDK_KIT_CONTENT_FILTER_H
#define KESTROVA_PDFSDK_KIT_CONTENT_FILTER_H

#include "kit_page.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct ContentFilterResult {
    std::vector<unsigned char> bytes;
    // Painted paths dropped; a clipping path keeps its clip and loses its
    // paint only.
    std::size_t dropped = 0;
};

// Copies the content, operator by operator, leaving out the construction
// and painting of each path whose bounds (in the space the content starts
// in, through q/Q/cm) meet a box. Everything else, inline images included,
// is copied byte for byte. Malformed content is copied from the first
// token the filter cannot read, unchanged; it never reads outside the
// bytes and its operand stack is bounded.
ContentFilterResult drop_paths_in(const std::vector<unsigned char>& content, const std::vector<Rect>& boxes);

// Called for each XObject drawn (Do) with its resource name (decoded, no
// slash) and the matrix from its space to the space the content starts
// in; answers the name to draw instead, or none to keep the drawing.
using XObjectHook = std::function<std::optional<std::string>(const std::string& name, const Matrix& ctm)>;

// The same for content that starts under `start` (a form's matrix and the
// CTM it is drawn under), handing each Do to the hook.
ContentFilterResult drop_paths_in(const std::vector<unsigned char>& content, const std::vector<Rect>& boxes,
                                  const Matrix& start, const XObjectHook& on_xobject);

// The outline of a closed polygon (x, y pairs) as a clipping path that
// paints nothing: "x y m x y l ... h W n". Empty for no points.
std::vector<unsigned char> clipping_path(const std::vector<std::array<double, 2>>& region);

// Answers the box an XObject covers in the space it is drawn in (an
// image's unit square, a form's BBox through its Matrix), or none when it
// is unknown.
using XObjectBounds = std::function<std::optional<Rect>(const std::string& name)>;

// The content clipped to the region: its clipping path first, then the
// content with every path painting, image, inline image and XObject whose
// bounds miss the region's bounding box left out. Text, marked content and
// graphics state are copied unchanged, as are clipping paths (their clip
// still applies) and shadings (bounded by the clip). Malformed content is
// copied from the first token the filter cannot read, unchanged.
std::vector<unsigned char> keep_within(const std::vector<unsigned char>& content,
                                       const std::vector<std::array<double, 2>>& region,
                                       const XObjectBounds& bounds_of);

// The content with an explicit identity text matrix after every BT (what BT
// sets anyway). MuPDF 1.21's redaction filter does not reset its line
// matrix at BT when a whole text object before it was removed, and moves
// the next text object by the removed one's offset; an explicit Tm keeps
// it in place. Malformed content is left as it is from there on.
std::vector<unsigned char> with_text_matrices(const std::vector<unsigned char>& content);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_CONTENT_FILTER_H
