/*
 * Computes a page's boxes, rotation and unit from its dictionary and combines crop box and
 * rotation into a device matrix. Boxes and rotation may come from parent nodes of the page tree,
 * while set_rotation writes to the page itself. The methods that touch the dictionary lock the
 * core, and default_matrix builds on their results.
 */
#include "kit_page.h"

#include "kit_error.h"

#include <cmath>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

pdf_obj* box_key(Box which)
{
    switch (which) {
    case Box::Media: return PDF_NAME(MediaBox);
    case Box::Crop: return PDF_NAME(CropBox);
    case Box::Bleed: return PDF_NAME(BleedBox);
    case Box::Trim: return PDF_NAME(TrimBox);
    case Box::Art: return PDF_NAME(ArtBox);
    }
    return PDF_NAME(MediaBox);
}

// The named box as stored (inherited), or nothing.
bool read_box(fz_context* ctx, pdf_obj* page, Box which, fz_rect& rect)
{
    pdf_obj* array = KIT_FZ(ctx, pdf_dict_get_inheritable(ctx, page, box_key(which)));
    // Missing, non-array and short entries count as no box. pdf_to_rect sorts the corners, so [600
    // 800 0 0] reads as 0 0 600 800.
    if (!KIT_FZ(ctx, pdf_is_array(ctx, array)) || KIT_FZ(ctx, pdf_array_len(ctx, array)) < 4)
        return false;
    fz_rect* out = &rect;
    KIT_FZ(ctx, (void)(*out = pdf_to_rect(ctx, array)));
    return !fz_is_empty_rect(rect);
}

Rect to_rect(const fz_rect& r)
{
    return Rect{r.x0, r.y0, r.x1, r.y1};
}

} // namespace

Rect Page::box(Box which) const
{
    if (!_page.handle())
        return {};
    Lock hold(_page.core()->mutex);
    fz_context* ctx = _page.core()->ctx();
    pdf_obj* page = _page.handle();
    // Stands when MediaBox is missing, too short or empty.
    fz_rect media{0, 0, 612, 792};
    fz_rect found{};
    if (read_box(ctx, page, Box::Media, found))
        media = found;
    if (which == Box::Media)
        return to_rect(media);
    fz_rect crop = media;
    // With media 0 0 600 800, a crop box of -10 20 500 900 becomes 0 20 500 800.
    if (read_box(ctx, page, Box::Crop, found))
        crop = fz_intersect_rect(found, media);
    if (which == Box::Crop)
        return to_rect(crop);
    // Clipped to the media box, so these boxes may reach beyond the crop box.
    if (read_box(ctx, page, which, found))
        return to_rect(fz_intersect_rect(found, media));
    return to_rect(crop);
}

int Page::rotation() const
{
    if (!_page.handle())
        return 0;
    Lock hold(_page.core()->mutex);
    fz_context* ctx = _page.core()->ctx();
    pdf_obj* page = _page.handle();
    const long long stored = KIT_FZ(ctx, pdf_to_int64(ctx, pdf_dict_get_inheritable(ctx, page, PDF_NAME(Rotate))));
    // Only multiples of 90 count; others read as 0, as viewers do.
    if (stored % 90 != 0)
        return 0;
    // In C++ the remainder keeps the sign, so 360 is added: -90 gives 270, and 450 gives 90.
    return static_cast<int>(((stored % 360) + 360) % 360);
}

void Page::set_rotation(int degrees)
{
    if (degrees % 90 != 0)
        KIT_FAIL(Error::kArgument, "rotation must be a multiple of 90");
    Lock hold(_page.core()->mutex);
    _page.core()->touch();
    fz_context* ctx = _page.core()->ctx();
    pdf_obj* page = _page.handle();
    const int normal = ((degrees % 360) + 360) % 360;
    // An entry on the page overrides an inherited one and leaves sibling pages as they are.
    KIT_FZ(ctx, pdf_dict_put_int(ctx, page, PDF_NAME(Rotate), normal));
}

double Page::user_unit() const
{
    if (!_page.handle())
        return 1;
    Lock hold(_page.core()->mutex);
    fz_context* ctx = _page.core()->ctx();
    pdf_obj* page = _page.handle();
    // Read from the page alone, since PDF doesn't let UserUnit be inherited.
    const double unit = KIT_FZ(ctx, pdf_to_real(ctx, pdf_dict_get(ctx, page, PDF_NAME(UserUnit))));
    return std::isfinite(unit) && unit > 0 ? unit : 1;
}

Matrix Page::default_matrix() const
{
    const Rect crop = box(Box::Crop);
    const int rotate = rotation();
    // Move the crop box's top left to the origin with y down, then turn.
    const double width = crop.x2 - crop.x1;
    const double height = crop.y2 - crop.y1;
    // Maps (x, y) to (x - x1, y2 - y). fz_concat applies its left matrix first, so the turns below
    // start from this space.
    fz_matrix m = fz_make_matrix(1, 0, 0, -1, -crop.x1, crop.y2);
    switch (rotate) {
    // Turns clockwise and shifts back to positive coordinates: on a 600 by 800 crop box the top
    // left corner (0, 0) moves to (800, 0), the top right of the turned page.
    case 90: m = fz_concat(m, fz_make_matrix(0, 1, -1, 0, height, 0)); break;
    case 180: m = fz_concat(m, fz_make_matrix(-1, 0, 0, -1, width, height)); break;
    case 270: m = fz_concat(m, fz_make_matrix(0, -1, 1, 0, 0, width)); break;
    default: break;
    }
    return Matrix{m.a, m.b, m.c, m.d, m.e, m.f};
}

} // namespace kit
