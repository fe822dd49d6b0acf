/*
 * Draws PDF pages onto a cairo context through a MuPDF device. pdf_render_page_to_cairo clips the
 * context, creates the device, runs the page through it, then closes and drops it. The pd_
 * callbacks translate MuPDF's calls into path, clip and bitmap calls on the driver; what the
 * driver does not take is captured, which means that MuPDF draws it into a raster that is then
 * painted onto the context. Three stacks must unwind in step: the device's containers, the
 * driver's saved states and cairo's own saves and groups.
 */
#include "render/pdf_win_printing.h"

#include "render/ps_cancel_device.h"
#include "render/ps_glyph_masks.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <new>

namespace {

// Used as a symmetric bound: the lowest value produced below is minus this one, so negating a
// saturated number cannot overflow.
constexpr int kPrintIntMax = std::numeric_limits<int>::max();
// Rasters MuPDF draws for the driver stay below this many pixels; larger
// boxes are drawn at a lower resolution.
constexpr double kMaxRasterPixels = 1 << 25;
// cairo's own limit on image surfaces.
constexpr int kMaxSurfaceSide = 32767;

// Converts to int by dropping the fraction, so -2.7 gives -2. Casting a double outside int's range
// is undefined, hence the clamps: 3e9 gives 2147483647, and NaN, which fails both comparisons, is
// turned into 0 first.
int print_saturate(double v) noexcept
{
    if (std::isnan(v))
        return 0;
    if (v <= -kPrintIntMax)
        return -kPrintIntMax;
    if (v >= kPrintIntMax)
        return kPrintIntMax;
    return static_cast<int>(v);
}

// Rounds outward to whole units, so the result covers the whole input: 1.2 to 3.1 becomes 1 to 4,
// and a left edge of -0.5 becomes -1.
PsDevRect outer_rect(const fz_rect& r) noexcept
{
    return PsDevRect{print_saturate(std::floor(r.x0)), print_saturate(std::floor(r.y0)),
                     print_saturate(std::ceil(r.x1)), print_saturate(std::ceil(r.y1))};
}

// Disjoint inputs give an empty rectangle, not one of negative size: 0 to 10 against 20 to 30
// first yields left 20 and right 10, then right is raised to 20.
PsDevRect intersect(const PsDevRect& a, const PsDevRect& b) noexcept
{
    PsDevRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// The alpha is the top byte, so 0x00FFFFFF counts as invisible whatever its colour bytes say.
bool visible(PsArgb color) noexcept
{
    return (color >> 24) > 0;
}

// A null matrix stands for the identity, which lets callers pass points that are already
// transformed.
fz_point apply(const fz_matrix* m, float x, float y) noexcept
{
    const fz_point p{x, y};
    return m ? fz_transform_point(p, *m) : p;
}

// Both libraries compute x' = a*x + c*y + e and y' = b*x + d*y + f, and cairo's initialiser takes
// the coefficients in that same order, so nothing is transposed.
cairo_matrix_t to_cairo(const fz_matrix& m) noexcept
{
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.e, m.f);
    return c;
}

// The rectangle a path of one axis-aligned four-sided figure covers under an
// axis-aligned matrix.
bool path_rect(const std::vector<PsPathPoint>& path, const fz_matrix* m, fz_rect* out) noexcept
{
    // Accepts a move followed by three lines, or by four lines when the last returns to the start.
    // The output is written only on success.
    const std::size_t n = path.size();
    if (n < 4 || n > 5 || path[0].kind != PsPathPoint::kMove)
        return false;
    for (std::size_t i = 1; i < n; ++i)
        if (path[i].kind != PsPathPoint::kLine)
            return false;
    if (n == 5 && (path[4].x != path[0].x || path[4].y != path[0].y))
        return false;
    // Only a pure scale (b and c zero) or a quarter turn with scale (a and d zero) keeps upright
    // sides upright.
    if (m && !((m->b == 0 && m->c == 0) || (m->a == 0 && m->d == 0)))
        return false;
    // The index wraps, so the closing side from the fourth point to the first is tested too. A
    // side passes when its ends share x or share y.
    for (std::size_t i = 0; i < 4; ++i) {
        const PsPathPoint& p = path[i];
        const PsPathPoint& q = path[(i + 1) % 4];
        if (p.x != q.x && p.y != q.y)
            return false;
    }
    fz_rect r = fz_empty_rect;
    for (std::size_t i = 0; i < 4; ++i)
        r = fz_include_point_in_rect(r, apply(m, path[i].x, path[i].y));
    // A degenerate figure is a line, not an area.
    if (r.x0 == r.x1 || r.y0 == r.y1)
        return false;
    *out = r;
    return true;
}

// Copies the bitmap into a surface of cairo's own, which the caller must destroy; the source
// buffer can be reused afterwards. Masks take one byte a pixel, colours four. Null means that the
// size is out of range or that cairo could not create the surface.
cairo_surface_t* to_surface(const PsBitmap& bitmap)
{
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kMaxSurfaceSide || bitmap.height > kMaxSurfaceSide)
        return nullptr;
    const cairo_format_t format = bitmap.is_mask ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_RGB24;
    cairo_surface_t* surface = cairo_image_surface_create(format, bitmap.width, bitmap.height);
    // cairo reports a failed creation through the status of the returned surface, not through a
    // null pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Direct pixel access has to be bracketed: flush before writing, mark dirty after, or cairo
    // may work from contents it cached earlier.
    cairo_surface_flush(surface);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int dst_stride = cairo_image_surface_get_stride(surface);
    const std::size_t row = static_cast<std::size_t>(bitmap.width) * (bitmap.is_mask ? 1 : 4);
    // Rows are copied one at a time because the strides can differ: a mask 5 pixels wide may come
    // with 5 bytes a row, while cairo pads its rows to a multiple of four.
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(dst + static_cast<std::size_t>(y) * dst_stride,
                    bitmap.pixels + static_cast<std::size_t>(y) * bitmap.stride, row);
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

// Saves the context's state, which the destructor restores, so the context must outlive this
// object. The sizes are the right and bottom edges of the clip in user units at creation time,
// which is why the caller sets its clip first.
CPdfWinRenderDevice::CPdfWinRenderDevice(cairo_t* cr, bool clear_white)
    : _cr(cr)
{
    cairo_save(cr);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    _pixel_width = print_saturate(std::floor(x1));
    _pixel_height = print_saturate(std::floor(y1));
    // An empty clip gives no usable size; the largest one then stands for no limit.
    if (_pixel_width <= 0 || _pixel_height <= 0)
        _pixel_width = _pixel_height = kPrintIntMax;
    // Vector targets get rasters at their fallback resolution.
    double dx = 1, dy = 0;
    // The length of a transformed unit vector is the number of device units in one user unit: a
    // context scaled by 2 gives 2, also when it is rotated.
    cairo_user_to_device_distance(cr, &dx, &dy);
    double scale = std::hypot(dx, dy);
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        double ppi_x = 72, ppi_y = 72;
        cairo_surface_get_fallback_resolution(target, &ppi_x, &ppi_y);
        // A vector target counts in points, so the scale grows by resolution over 72: a fallback
        // of 300 gives 300 / 72, about 4.17 pixels a point.
        scale *= ppi_x / 72;
    }
    // The bounds keep the scale above zero, since end_capture divides by it, and stop a very high
    // resolution from asking for huge rasters.
    _raster_scale = static_cast<float>(std::clamp(scale, 0.01, 16.0));
    if (clear_white) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
}

// Pops the states still open, each with its layers, before undoing the constructor's save; in the
// other order cairo's saves and groups would no longer nest. The flush completes pending drawing
// on the target.
CPdfWinRenderDevice::~CPdfWinRenderDevice()
{
    while (!_states.empty())
        RestoreState(false);
    cairo_restore(_cr);
    cairo_surface_flush(cairo_get_target(_cr));
}

// Unknown ids give 0, the same answer as bits per pixel, so 0 does not tell a caller that an id is
// supported.
int CPdfWinRenderDevice::GetDeviceCaps(int id) const noexcept
{
    switch (id) {
    case kCapPixelWidth:
    case kCapWidth:
        return _pixel_width;
    case kCapPixelHeight:
    case kCapHeight:
        return _pixel_height;
    case kCapBitsPerPixel:
        return 0;
    case kCapRender:
        return 2;
    default:
        return 0;
    }
}

// cairo's state and the tracked clip box are saved together, and RestoreState brings both back.
// Layers opened from now on are recorded in this new entry, whose list starts empty.
void CPdfWinRenderDevice::SaveState()
{
    cairo_save(_cr);
    _states.push_back(SavedState{{}, _clip_set, _clip});
}

// Finishes the layers of one state, newest first because cairo groups nest. A plain clip needs no
// work here, as the cairo_restore that follows removes it.
void CPdfWinRenderDevice::undo_pushes(SavedState& state)
{
    for (auto it = state.pushes.rbegin(); it != state.pushes.rend(); ++it) {
        if (it->kind == Push::kStrokeLayer) {
            // What was drawn since SetClip_PathStroke becomes the source, and stroking the saved
            // path with it lets the drawing show only where the stroke falls.
            cairo_pop_group_to_source(_cr);
            build_path(it->path, nullptr);
            apply_stroke(it->state, nullptr, true);
            // Must follow apply_stroke, which has just set the width from the unscaled state; the
            // stored width already includes the matrix.
            cairo_set_line_width(_cr, it->width);
            cairo_stroke(_cr);
        } else if (it->kind == Push::kMaskLayer) {
            // The group is popped even without a mask, since it has to be balanced. Its contents
            // are then not painted, so a mask that could not be built hides everything drawn under
            // it.
            cairo_pop_group_to_source(_cr);
            if (it->mask) {
                cairo_pattern_t* pattern = cairo_pattern_create_for_surface(it->mask);
                cairo_pattern_set_matrix(pattern, &it->mask_matrix);
                cairo_mask(_cr, pattern);
                cairo_pattern_destroy(pattern);
                cairo_surface_destroy(it->mask);
                it->mask = nullptr;
            }
        }
    }
    // With keep_saved the entry stays on the stack, and an emptied list stops a later restore from
    // popping the same groups again.
    state.pushes.clear();
}

// Ends the latest state. With keep_saved, the state goes back to what it was at SaveState but
// stays open for further drawing.
void CPdfWinRenderDevice::RestoreState(bool keep_saved)
{
    // With nothing saved, only the tracked clip is forgotten; cairo's state is left alone, as a
    // restore here would undo the constructor's save.
    if (_states.empty()) {
        _clip_set = false;
        return;
    }
    SavedState& top = _states.back();
    // Layers must be popped before the restore: their groups were pushed after the matching save,
    // and cairo treats a restore across an open group as an error.
    undo_pushes(top);
    cairo_restore(_cr);
    _clip_set = top.clip_set;
    _clip = top.clip;
    // The entry stays on the stack in this case, so cairo needs a new save to match it.
    if (keep_saved)
        cairo_save(_cr);
    else
        _states.pop_back();
}

// Records the limit without clipping cairo; pdf_render_page_to_cairo sets the same rectangle on
// the context itself.
void CPdfWinRenderDevice::SetBaseClip(const PsDevRect& rect) noexcept
{
    _base_clip = rect;
    _base_clip_set = true;
}

// Answers with the narrowest box known: the tracked clip, then the base clip, then the device
// size. begin_capture relies on it to limit its raster.
bool CPdfWinRenderDevice::GetClipBox(PsDevRect* out) const noexcept
{
    if (_clip_set)
        *out = _clip;
    else if (_base_clip_set)
        *out = _base_clip;
    else if (_pixel_width < 1 || _pixel_height < 1)
        *out = PsDevRect{-kPrintIntMax, -kPrintIntMax, kPrintIntMax, kPrintIntMax};
    else
        *out = PsDevRect{0, 0, _pixel_width, _pixel_height};
    return true;
}

// Narrows the tracked box only; the caller clips cairo. _clip must hold a valid box beforehand,
// which SetClip_PathFill ensures by filling it from GetClipBox.
void CPdfWinRenderDevice::intersect_clip(PsDevRect rect) noexcept
{
    if (_base_clip_set)
        rect = intersect(rect, _base_clip);
    _clip = intersect(_clip, rect);
}

// Replaces cairo's current path with this one, transformed point by point. Because the matrix is
// applied here and not on the context, line widths and dashes have to be scaled separately.
void CPdfWinRenderDevice::build_path(const std::vector<PsPathPoint>& path, const fz_matrix* matrix) const
{
    cairo_new_path(_cr);
    const std::size_t n = path.size();
    // Repeats are detected on the raw points and the shift is made after the transform: a line
    // from (5, 5) to (5, 5) under the identity ends at (6, 5).
    auto point = [&](std::size_t i) {
        fz_point p = apply(matrix, path[i].x, path[i].y);
        // Zero-length segments still show.
        if (i > 0 && path[i].x == path[i - 1].x && path[i].y == path[i - 1].y)
            p.x += 1.0f;
        return p;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const PsPathPoint& p = path[i];
        // A curve takes three entries in a row, two control points and the end. With fewer than
        // three left, the entry is drawn as a line, so the index cannot run past the vector.
        if (p.kind == PsPathPoint::kBezier && i + 2 < n) {
            const fz_point a = point(i), b = point(i + 1), c = point(i + 2);
            cairo_curve_to(_cr, a.x, a.y, b.x, b.y, c.x, c.y);
            i += 2;
        } else {
            const fz_point a = point(i);
            if (p.kind == PsPathPoint::kMove)
                cairo_move_to(_cr, a.x, a.y);
            else
                cairo_line_to(_cr, a.x, a.y);
        }
        // After a curve the index stands on its end point, which is the entry where walk_close
        // puts the flag.
        if (path[i].close)
            cairo_close_path(_cr);
    }
}

void CPdfWinRenderDevice::set_color(PsArgb color) const
{
    cairo_set_source_rgba(_cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          (color >> 24) / 255.0);
}

// Loads width, caps, joins and dashes into the context for the next stroke. The path is already
// transformed, so lengths are multiplied by the matrix's expansion, the square root of its area
// factor: scales of 2 and 8 give 4. A width of practically zero counts as 1 before that.
void CPdfWinRenderDevice::apply_stroke(const PsGraphState& state, const fz_matrix* matrix, bool)
{
    const float w = std::fabs(state.line_width) < 1e-4f ? 1.0f : state.line_width;
    const float scale = matrix ? fz_matrix_expansion(*matrix) : 1.0f;
    cairo_set_line_width(_cr, w * scale);
    // cairo has a single cap setting for both ends of a line, so the start cap decides.
    switch (state.start_cap) {
    case FZ_LINECAP_ROUND:
        cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
        break;
    case FZ_LINECAP_SQUARE:
        cairo_set_line_cap(_cr, CAIRO_LINE_CAP_SQUARE);
        break;
    default:
        cairo_set_line_cap(_cr, CAIRO_LINE_CAP_BUTT);
    }
    switch (state.join) {
    case FZ_LINEJOIN_ROUND:
        cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
        break;
    case FZ_LINEJOIN_BEVEL:
        cairo_set_line_join(_cr, CAIRO_LINE_JOIN_BEVEL);
        break;
    default:
        cairo_set_line_join(_cr, CAIRO_LINE_JOIN_MITER);
    }
    cairo_set_miter_limit(_cr, std::max(1.0f, state.miter_limit));
    // cairo refuses negative dashes and all-zero patterns by failing the
    // context: those stay solid.
    double total = 0;
    bool valid = !state.dashes.empty();
    for (const float d : state.dashes) {
        // Written as a negated comparison so that NaN is caught along with negative lengths.
        if (!(d >= 0) || !std::isfinite(d))
            valid = false;
        total += d;
    }
    if (valid && total > 0) {
        double dashes[32];
        // Must not exceed the array above; load_state clamps dash lists to the same 32.
        const std::size_t count = std::min<std::size_t>(state.dashes.size(), 32);
        for (std::size_t i = 0; i < count; ++i)
            dashes[i] = state.dashes[i] * scale;
        cairo_set_dash(_cr, dashes, static_cast<int>(count), state.dash_phase * scale);
    } else {
        cairo_set_dash(_cr, nullptr, 0, 0);
    }
}

// Clips later drawing to the path's inside until the enclosing state is restored, and narrows the
// tracked box to match.
bool CPdfWinRenderDevice::SetClip_PathFill(const std::vector<PsPathPoint>& path, const fz_matrix* matrix,
                                           PsFillMode fill)
{
    // An empty path means no clip here. Callers that want everything hidden pass a figure without
    // area instead, as pd_clip_path does.
    if (path.empty())
        return true;
    // The tracked box needs a starting value before it can be narrowed.
    if (!_clip_set) {
        GetClipBox(&_clip);
        _clip_set = true;
    }
    // Clips are undone by RestoreState, so there must be an entry to attach this one to.
    if (_states.empty())
        SaveState();
    fz_rect rect{};
    if (path_rect(path, matrix, &rect)) {
        // Rectangles clip to whole units, rounded outward: 10.3 to 20.6 becomes 10 to 21. With
        // antialiasing off for this clip, its edges do not blend partly covered pixels.
        PsDevRect r = outer_rect(rect);
        if (_base_clip_set)
            r = intersect(r, _base_clip);
        intersect_clip(r);
        cairo_new_path(_cr);
        cairo_rectangle(_cr, r.left, r.top, static_cast<double>(r.right) - r.left,
                        static_cast<double>(r.bottom) - r.top);
        cairo_set_antialias(_cr, CAIRO_ANTIALIAS_NONE);
        cairo_clip(_cr);
        cairo_set_antialias(_cr, CAIRO_ANTIALIAS_DEFAULT);
    } else {
        build_path(path, matrix);
        // The extents have to be read before cairo_clip, which consumes the current path.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_path_extents(_cr, &x0, &y0, &x1, &y1);
        cairo_set_fill_rule(_cr, fill == PsFillMode::kAlternate ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_clip(_cr);
        intersect_clip(PsDevRect{print_saturate(x0), print_saturate(y0), print_saturate(x1), print_saturate(y1)});
    }
    _states.back().pushes.push_back(Push{Push::kClip, {}, {}});
    return true;
}

// cairo cannot clip to a stroke. Drawing is therefore diverted into a group, and undo_pushes later
// strokes the path with that group as the source; until the state ends, nothing drawn here reaches
// the target.
bool CPdfWinRenderDevice::SetClip_PathStroke(const std::vector<PsPathPoint>& path, const fz_matrix* matrix,
                                             const PsGraphState& state)
{
    if (path.empty())
        return true;
    if (_states.empty())
        SaveState();
    Push push{Push::kStrokeLayer, {}, state};
    push.path.reserve(path.size());
    for (const PsPathPoint& p : path) {
        // The points are stored transformed because the matrix is not kept; undo_pushes rebuilds
        // the path with a null matrix.
        const fz_point d = apply(matrix, p.x, p.y);
        push.path.push_back(PsPathPoint{d.x, d.y, p.kind, p.close});
    }
    const float w = std::fabs(state.line_width) < 1e-4f ? 1.0f : state.line_width;
    // The same width rule as in apply_stroke, worked out now while the matrix is at hand.
    push.width = w * (matrix ? fz_matrix_expansion(*matrix) : 1.0f);
    // Dashes go into the device's space with the path.
    if (matrix)
        for (float& d : push.state.dashes)
            d *= fz_matrix_expansion(*matrix);
    push.state.dash_phase *= matrix ? fz_matrix_expansion(*matrix) : 1.0f;
    cairo_push_group(_cr);
    _states.back().pushes.push_back(std::move(push));
    return true;
}

// Works like the stroke clip: drawing is collected in a group and painted through the mask when
// the state ends. The mask is copied into a surface, so the caller's pixels need not live that
// long.
bool CPdfWinRenderDevice::SetClip_Mask(const PsBitmap& mask, const fz_matrix& matrix)
{
    if (_states.empty())
        SaveState();
    Push push{Push::kMaskLayer, {}, {}};
    // The first factor shrinks the mask to the unit square and the second places that square: in a
    // mask 100 pixels wide, column 50 goes to 0.5 and from there to the middle of the drawn area.
    const fz_matrix to_device = fz_concat(fz_scale(1.0f / mask.width, 1.0f / mask.height), matrix);
    cairo_matrix_t m = to_cairo(to_device);
    // Pattern matrices run from user space to the pattern, hence the inverse. A matrix without one
    // leaves the mask null, and undo_pushes then discards the group.
    if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS) {
        push.mask = to_surface(mask);
        push.mask_matrix = m;
    }
    cairo_push_group(_cr);
    _states.back().pushes.push_back(std::move(push));
    return true;
}

// Fills, strokes or both. False means that nothing was drawn because the blend mode is not handled
// here; an empty path counts as done.
bool CPdfWinRenderDevice::DrawPath(const std::vector<PsPathPoint>& path, const fz_matrix* matrix,
                                   const PsGraphState* state, PsArgb fill_color, PsArgb stroke_color, PsFillMode fill,
                                   int blend)
{
    if (path.empty())
        return true;
    if (blend != FZ_BLEND_NORMAL)
        return false;
    if (state && stroke_color != 0) {
        fz_rect box = fz_empty_rect;
        for (const PsPathPoint& p : path)
            box = fz_include_point_in_rect(box, apply(matrix, p.x, p.y));
        const PsDevRect r = outer_rect(box);
        // The stroke's colour: the fill may be absent or another colour.
        if (static_cast<long long>(r.right) - r.left <= 0)
            return DrawCosmeticLine(fz_point{static_cast<float>(r.left), static_cast<float>(r.top)},
                                    fz_point{static_cast<float>(r.left), static_cast<float>(r.bottom) + 1},
                                    stroke_color, blend);
        if (static_cast<long long>(r.bottom) - r.top <= 0)
            return DrawCosmeticLine(fz_point{static_cast<float>(r.left), static_cast<float>(r.top)},
                                    fz_point{static_cast<float>(r.right) + 1, static_cast<float>(r.top)},
                                    stroke_color, blend);
    }
    const bool do_fill = visible(fill_color) && fill != PsFillMode::kNone;
    const bool do_stroke = state && visible(stroke_color);
    fz_rect rect{};
    if (path_rect(path, matrix, &rect)) {
        cairo_new_path(_cr);
        cairo_rectangle(_cr, rect.x0, rect.y0, static_cast<double>(rect.x1) - rect.x0,
                        static_cast<double>(rect.y1) - rect.y0);
    } else {
        build_path(path, matrix);
    }
    // The fill goes first so that the stroke lies over it; the preserve variants keep the path for
    // the second step.
    if (do_fill) {
        set_color(fill_color);
        cairo_set_fill_rule(_cr, fill == PsFillMode::kAlternate ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill_preserve(_cr);
    }
    if (do_stroke) {
        set_color(stroke_color);
        apply_stroke(*state, matrix, false);
        cairo_stroke_preserve(_cr);
    }
    // Drops the preserved path, which would otherwise join the next figure that starts without a
    // fresh path.
    cairo_new_path(_cr);
    return true;
}

// Draws a solid line one user unit wide, independent of any stroke state. An invisible colour
// counts as done.
bool CPdfWinRenderDevice::DrawCosmeticLine(fz_point from, fz_point to, PsArgb color, int blend)
{
    if (blend != FZ_BLEND_NORMAL)
        return false;
    if (!visible(color))
        return true;
    // With butt caps a line of no length leaves no mark, so its end moves half a unit to the
    // right.
    if (from.x == to.x && from.y == to.y)
        to.x += 0.5f;
    cairo_new_path(_cr);
    cairo_move_to(_cr, from.x, from.y);
    cairo_line_to(_cr, to.x, to.y);
    set_color(color);
    cairo_set_line_width(_cr, 1.0);
    cairo_set_dash(_cr, nullptr, 0, 0);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(_cr);
    return true;
}

// Places part of a bitmap unscaled, with the source rectangle's corner landing on left, top. False
// means that nothing was drawn.
bool CPdfWinRenderDevice::SetDIBits(const PsBitmap& bitmap, PsArgb color, const PsDevRect& source, int left, int top,
                                    int blend)
{
    const long long sw = static_cast<long long>(source.right) - source.left;
    const long long sh = static_cast<long long>(source.bottom) - source.top;
    if (bitmap.is_mask) {
        const PsDevRect dest{left, top, print_saturate(static_cast<double>(left) + sw),
                             print_saturate(static_cast<double>(top) + sh)};
        // The whole mask is shifted and then clipped to the wanted part: with source.left 10 and
        // left 100 the bitmap starts at 90, and the clip opens at 100.
        return StretchDIBits(bitmap, color, print_saturate(static_cast<double>(left) - source.left),
                             print_saturate(static_cast<double>(top) - source.top), bitmap.width, bitmap.height, &dest,
                             false, blend);
    }
    if (bitmap.has_alpha || blend != FZ_BLEND_NORMAL)
        return false;
    const long long w = std::min<long long>(source.right, bitmap.width) - std::max(source.left, 0);
    const long long h = std::min<long long>(source.bottom, bitmap.height) - std::max(source.top, 0);
    if (w <= 0 || h <= 0)
        return true;
    cairo_surface_t* surface = to_surface(bitmap);
    if (!surface)
        return false;
    cairo_save(_cr);
    cairo_set_source_surface(_cr, surface, static_cast<double>(left) - source.left,
                             static_cast<double>(top) - source.top);
    // Pixels are not resized here, so nearest keeps them unblended.
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_NEAREST);
    cairo_new_path(_cr);
    cairo_rectangle(_cr, left, top, static_cast<double>(w), static_cast<double>(h));
    cairo_fill(_cr);
    cairo_restore(_cr);
    cairo_surface_destroy(surface);
    return true;
}

// Draws the whole bitmap into a box; a negative width or height mirrors it, with left or top then
// naming the far edge. Each false return comes before any drawing, so the caller can draw the same
// bitmap another way.
bool CPdfWinRenderDevice::StretchDIBits(const PsBitmap& bitmap, PsArgb color, int left, int top, int width,
                                        int height, const PsDevRect* clip, bool interpolate, int blend)
{
    if (blend != FZ_BLEND_NORMAL)
        return false;
    // Only masks from one-bit images in a fully opaque colour are drawn here.
    if (bitmap.is_mask && (bitmap.mask_bpp != 1 || (color >> 24) != 0xFF))
        return false;
    if (!bitmap.is_mask && bitmap.has_alpha)
        return false;
    if (width == 0 || height == 0)
        return true;
    double x = left, y = top, w = width, h = height;
    const bool flip_x = w < 0, flip_y = h < 0;
    // Turns a mirrored box into an ordinary one: left 100 with width -40 becomes x 60 and w 40.
    if (flip_x) {
        x += w;
        w = -w;
    }
    if (flip_y) {
        y += h;
        h = -h;
    }
    cairo_surface_t* surface = to_surface(bitmap);
    if (!surface)
        return false;
    cairo_matrix_t m;
    // Maps bitmap pixels into the box. For the mirrored case above the scale is negative and the
    // origin is x + w = 100, so the first column lands at 100 and the last ends at 60.
    cairo_matrix_init(&m, (flip_x ? -w : w) / bitmap.width, 0, 0, (flip_y ? -h : h) / bitmap.height,
                      flip_x ? x + w : x, flip_y ? y + h : y);
    // cairo wants the mapping from user space to pattern; the zero sizes that would have no
    // inverse have returned already.
    cairo_matrix_invert(&m);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &m);
    // Repeats the border pixels outward, so filtering at the edges does not mix in transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    const long long dest_area = static_cast<long long>(w) * static_cast<long long>(h);
    const long long area = static_cast<long long>(bitmap.width) * bitmap.height;
    // For a 100 x 100 bitmap: a 50 x 50 box has less area and takes the area filter; 150 x 150 is
    // 22500, below 4 * 10000, and takes bilinear; 200 x 200 reaches 40000 and stays nearest unless
    // interpolation is asked for.
    if (area > dest_area)
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD); // scaled down with an area filter
    else if (dest_area < 4 * area || interpolate)
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    else
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_save(_cr);
    cairo_new_path(_cr);
    if (clip) {
        cairo_rectangle(_cr, clip->left, clip->top, static_cast<double>(clip->right) - clip->left,
                        static_cast<double>(clip->bottom) - clip->top);
        cairo_clip(_cr);
    }
    cairo_rectangle(_cr, x, y, w, h);
    // cairo_mask paints wherever the clip allows, and the padded pattern has no end, so the box
    // itself has to become the clip.
    if (bitmap.is_mask) {
        cairo_set_antialias(_cr, CAIRO_ANTIALIAS_NONE);
        cairo_clip(_cr);
        set_color(color);
        cairo_mask(_cr, pattern);
    } else {
        cairo_set_source(_cr, pattern);
        cairo_fill(_cr);
    }
    // Takes back the clips, the antialias setting and the source together.
    cairo_restore(_cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
    return true;
}

// Draws a bitmap whose unit square is placed by the matrix. False leaves the page untouched, and
// the image callbacks then let MuPDF draw the image instead.
bool CPdfWinRenderDevice::StartDIBits(const PsBitmap& bitmap, int alpha, PsArgb color, const fz_matrix& m,
                                      bool interpolate, int blend)
{
    if (alpha < 255 || bitmap.has_alpha || (bitmap.is_mask && bitmap.mask_bpp > 1))
        return false;
    const PsDevRect r = outer_rect(fz_transform_rect(fz_unit_rect, m));
    // Skew terms below half a unit count as upright, and the image goes to the box rounded
    // outward. Mirroring is passed on as a negative size: a = -50 with e = 150 covers 100 to 150
    // and is sent as left 150, width -50.
    if (std::fabs(m.b) < 0.5f && m.a != 0 && std::fabs(m.c) < 0.5f && m.d != 0) {
        // Row 0 lies at the unit square's top: a negative scale flips.
        const long long w = static_cast<long long>(r.right) - r.left;
        const long long h = static_cast<long long>(r.bottom) - r.top;
        return StretchDIBits(bitmap, color, m.a < 0 ? r.right : r.left, m.d < 0 ? r.bottom : r.top,
                             print_saturate(m.a < 0 ? -static_cast<double>(w) : static_cast<double>(w)),
                             print_saturate(m.d < 0 ? -static_cast<double>(h) : static_cast<double>(h)), nullptr,
                             interpolate, blend);
    }
    if (blend != FZ_BLEND_NORMAL)
        return false;
    if (bitmap.is_mask && (color >> 24) != 0xFF)
        return false;
    // Rotated and skewed bitmaps go through cairo's own transform.
    cairo_surface_t* surface = to_surface(bitmap);
    if (!surface)
        return false;
    // Pixels to the unit square, then to the page; inverted on the next line for the pattern.
    cairo_matrix_t pm = to_cairo(fz_concat(fz_scale(1.0f / bitmap.width, 1.0f / bitmap.height), m));
    if (cairo_matrix_invert(&pm) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        // Without an inverse the image has collapsed to a line or a point and covers no area, so
        // it counts as drawn.
        return true;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &pm);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_save(_cr);
    cairo_new_path(_cr);
    // The unit square's corners in order give the parallelogram that the image covers.
    const fz_point c0 = fz_transform_point(fz_point{0, 0}, m), c1 = fz_transform_point(fz_point{1, 0}, m),
                   c2 = fz_transform_point(fz_point{1, 1}, m), c3 = fz_transform_point(fz_point{0, 1}, m);
    cairo_move_to(_cr, c0.x, c0.y);
    cairo_line_to(_cr, c1.x, c1.y);
    cairo_line_to(_cr, c2.x, c2.y);
    cairo_line_to(_cr, c3.x, c3.y);
    cairo_close_path(_cr);
    if (bitmap.is_mask) {
        cairo_clip(_cr);
        set_color(color);
        cairo_mask(_cr, pattern);
    } else {
        cairo_set_source(_cr, pattern);
        cairo_fill(_cr);
    }
    cairo_restore(_cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
    return true;
}

// ---------------------------------------------------------------------------
// The MuPDF device. Its callbacks run inside MuPDF's fz_try frames and may be
// left by longjmp: what they build lives in the device, not on the stack.

namespace {

// What an opening callback left for its closing one to undo: kState is a driver state, kGroup a
// bare marker with nothing open in cairo, kAlphaGroup a cairo save plus a group.
enum class Container : std::uint8_t { kState, kGroup, kAlphaGroup };

// How a finished group is composited. The stack of these holds one entry for each kAlphaGroup
// among the containers.
struct GroupPaint {
    float alpha;
    cairo_operator_t op;
};

// Glyph outlines by font and glyph; none for glyphs without one. The
// device keeps every font it has outlines of, so no address is reused.
using GlyphCache = std::map<std::pair<const void*, int>, std::optional<std::vector<PsPathPoint>>>;

// MuPDF allocates this as zeroed memory and runs no constructors, so the members are pointers and
// plain numbers, and pd_drop deletes what they own. The base device must stay first, because
// print_device casts its address to this type.
struct PrintDevice {
    fz_device super;
    GlyphCache* glyphs;
    CPsGlyphMasks* masks;
    std::set<fz_font*>* fonts;
    CPdfWinRenderDevice* driver;
    std::vector<Container>* containers;
    std::vector<GroupPaint>* groups;
    std::vector<PsPathPoint>* path;
    // Pixel buffer shared by the image callbacks; a PsBitmap from to_bitmap points into it and is
    // good until the next one is made.
    std::vector<std::uint8_t>* bytes;
    PsGraphState* state;
    // MuPDF draws into this raster until its containers close.
    fz_device* capture;
    // Null during a capture whose area is empty: the calls are swallowed and end_capture has
    // nothing to paint.
    fz_pixmap* raster;
    // Containers open inside the capture. They are counted here and not in the containers vector,
    // which does not change while a capture runs.
    int capture_depth;
    float capture_scale;
};

PrintDevice* print_device(fz_device* dev)
{
    return reinterpret_cast<PrintDevice*>(dev);
}

void walk_move(fz_context*, void* arg, float x, float y)
{
    static_cast<std::vector<PsPathPoint>*>(arg)->push_back(PsPathPoint{x, y, PsPathPoint::kMove, false});
}

void walk_line(fz_context*, void* arg, float x, float y)
{
    static_cast<std::vector<PsPathPoint>*>(arg)->push_back(PsPathPoint{x, y, PsPathPoint::kLine, false});
}

// Stores three entries for one curve, the grouping that build_path reads back.
void walk_curve(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3)
{
    auto* points = static_cast<std::vector<PsPathPoint>*>(arg);
    points->push_back(PsPathPoint{x1, y1, PsPathPoint::kBezier, false});
    points->push_back(PsPathPoint{x2, y2, PsPathPoint::kBezier, false});
    points->push_back(PsPathPoint{x3, y3, PsPathPoint::kBezier, false});
}

// Closing is a flag on the last point, not an entry of its own, so a closed rectangle is four
// points, as path_rect expects.
void walk_close(fz_context*, void* arg)
{
    auto* points = static_cast<std::vector<PsPathPoint>*>(arg);
    if (!points->empty())
        points->back().close = true;
}

// The optional callbacks are null, and MuPDF then expresses rectangles and the short curve forms
// through the first four.
const fz_path_walker kWalker = {walk_move, walk_line, walk_curve, walk_close, nullptr, nullptr, nullptr, nullptr};

// Fills the device's shared point buffer, so points left by an earlier callback are gone unless
// append is set.
void load_path(fz_context* ctx, PrintDevice* d, const fz_path* path, bool append = false)
{
    if (!append)
        d->path->clear();
    fz_walk_path(ctx, path, &kWalker, d->path);
}

void load_state(PrintDevice* d, const fz_stroke_state* stroke)
{
    PsGraphState& s = *d->state;
    s.line_width = stroke->linewidth;
    s.miter_limit = stroke->miterlimit;
    s.start_cap = stroke->start_cap;
    s.end_cap = stroke->end_cap;
    s.join = stroke->linejoin;
    s.dash_phase = stroke->dash_phase;
    // MuPDF's dash array has 32 entries, and the clamp keeps a bad length from reading past it.
    s.dashes.assign(stroke->dash_list, stroke->dash_list + std::clamp(stroke->dash_len, 0, 32));
}

// Packs the colour as alpha, red, green, blue from the top byte down. Without a colour space it is
// black. Values are clamped and rounded: an alpha of 0.5 is 127.5 and becomes 128.
PsArgb to_argb(fz_context* ctx, fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    float rgb[3] = {0, 0, 0};
    if (cs)
        fz_convert_color(ctx, cs, color, fz_device_rgb(ctx), rgb, nullptr, params);
    auto byte = [](float v) { return static_cast<PsArgb>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(alpha) << 24 | byte(rgb[0]) << 16 | byte(rgb[1]) << 8 | byte(rgb[2]);
}

PsDevRect print_clip_box(PrintDevice* d)
{
    PsDevRect r{};
    d->driver->GetClipBox(&r);
    return r;
}

// Starts drawing through MuPDF into a raster over the area (device space)
// within the clip; everything until the containers opened now close goes
// there.
void begin_capture(fz_context* ctx, PrintDevice* d, fz_rect area)
{
    // The area is cut to the current clip first, so no raster is spent on what cannot show.
    const PsDevRect clip = print_clip_box(d);
    const fz_rect limit{static_cast<float>(clip.left), static_cast<float>(clip.top), static_cast<float>(clip.right),
                        static_cast<float>(clip.bottom)};
    area = fz_intersect_rect(area, limit);
    float s = d->driver->raster_scale();
    d->capture_depth = 0;
    if (!fz_is_valid_rect(area) || fz_is_empty_rect(area)) {
        // A device without callbacks ignores what it is sent, yet being non-null it still marks
        // the capture as active, so containers are counted as usual.
        d->capture = fz_new_device_of_size(ctx, sizeof(fz_device)); // draws nothing
        return;
    }
    // Pixels grow with the square of the scale, hence the root: 612 x 792 at scale 16 is about 124
    // million against a limit of about 33.5 million, so the scale drops to about 8.32.
    const double pixels = static_cast<double>(area.x1 - area.x0) * (area.y1 - area.y0) * s * s;
    if (pixels > kMaxRasterPixels)
        s *= static_cast<float>(std::sqrt(kMaxRasterPixels / pixels));
    // The box is in raster pixels, and the pixmap keeps its origin, which end_capture needs to put
    // the raster back in place.
    const fz_irect box = fz_round_rect(fz_transform_rect(area, fz_scale(s, s)));
    d->capture_scale = s;
    // Blue, green, red and alpha bytes, premultiplied, are how cairo's ARGB32 lies in memory on
    // little-endian machines, so end_capture can copy whole rows. The pixmap is stored in the
    // device at once, so pd_drop frees it if a later step throws.
    d->raster = fz_new_pixmap_with_bbox(ctx, fz_device_bgr(ctx), box, nullptr, 1);
    // Starts fully transparent, so pixels that MuPDF does not touch leave the page below as it is.
    fz_clear_pixmap(ctx, d->raster);
    d->capture = fz_new_draw_device(ctx, fz_scale(s, s), d->raster);
}

// Finishes the capture device, paints its raster onto the page and returns the callbacks to direct
// drawing.
void end_capture(fz_context* ctx, PrintDevice* d)
{
    fz_device* capture = d->capture;
    fz_close_device(ctx, capture);
    // Cleared before the drop so that pd_drop cannot drop the same device again; should closing
    // throw, it is still set and pd_drop takes care of it.
    d->capture = nullptr;
    fz_drop_device(ctx, capture);
    fz_pixmap* r = d->raster;
    if (!r)
        return;
    d->raster = nullptr;
    cairo_t* cr = d->driver->context();
    // A surface of cairo's own: vector targets keep it until they are finished.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r->w, r->h);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < r->h; ++y)
            std::memcpy(data + static_cast<std::size_t>(y) * stride, r->samples + static_cast<std::size_t>(y) * r->stride,
                        static_cast<std::size_t>(r->w) * 4);
        cairo_surface_mark_dirty(surface);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        const double s = d->capture_scale;
        cairo_matrix_t m;
        // From user space to raster pixels: at scale 2 with a raster starting at pixel 100, user x
        // 50 becomes 50 * 2 - 100 = 0, the first column. The rectangle below starts at the same
        // place, 100 / 2 = 50.
        cairo_matrix_init(&m, s, 0, 0, s, -r->x, -r->y);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_save(cr);
        cairo_set_source(cr, pattern);
        cairo_new_path(cr);
        cairo_rectangle(cr, r->x / s, r->y / s, r->w / s, r->h / s);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(pattern);
    }
    cairo_surface_destroy(surface);
    fz_drop_pixmap(ctx, r);
}

// Containers opened and closed while capturing; the closing one ends it.
void capture_open(PrintDevice* d)
{
    ++d->capture_depth;
}

void capture_close(fz_context* ctx, PrintDevice* d)
{
    // With a clip inside a mask the depth goes 1, 2, then 1 at the inner pop and 0 at the outer
    // one, which paints the raster.
    if (--d->capture_depth <= 0)
        end_capture(ctx, d);
}

// Passes a call on to the running capture and leaves the callback. It needs a local d and returns
// no value, so it fits void callbacks that open no container; those that do must count it as well.
#define KV_CAPTURED(call)                                                                                              \
    if (d->capture) {                                                                                                  \
        call;                                                                                                          \
        return;                                                                                                        \
    }

void pd_fill_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm,
                  fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    PrintDevice* d = print_device(dev);
    KV_CAPTURED(fz_fill_path(ctx, d->capture, path, even_odd, ctm, cs, color, alpha, params));
    load_path(ctx, d, path);
    d->driver->DrawPath(*d->path, &ctm, nullptr, to_argb(ctx, cs, color, alpha, params), 0,
                        even_odd ? PsFillMode::kAlternate : PsFillMode::kWinding, FZ_BLEND_NORMAL);
}

// The stroke goes out with fill colour 0 and kNone, so DrawPath paints no inside.
void pd_stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    PrintDevice* d = print_device(dev);
    KV_CAPTURED(fz_stroke_path(ctx, d->capture, path, stroke, ctm, cs, color, alpha, params));
    load_path(ctx, d, path);
    load_state(d, stroke);
    d->driver->DrawPath(*d->path, &ctm, d->state, 0, to_argb(ctx, cs, color, alpha, params), PsFillMode::kNone,
                        FZ_BLEND_NORMAL);
}

void pd_clip_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_rect scissor)
{
    PrintDevice* d = print_device(dev);
    if (d->capture) {
        // Counted so that the matching pop is recognised as belonging to the capture.
        capture_open(d);
        fz_clip_path(ctx, d->capture, path, even_odd, ctm, scissor);
        return;
    }
    load_path(ctx, d, path);
    // The save has to come before the clip, because pd_pop_clip removes the clip by restoring this
    // state.
    d->driver->SaveState();
    d->containers->push_back(Container::kState);
    // The driver would read an empty path as no clip at all. Two equal points enclose no area, so
    // with them everything up to the pop is hidden.
    if (d->path->empty()) // nothing is inside an empty path
        d->path->assign({{0, 0, PsPathPoint::kMove, false}, {0, 0, PsPathPoint::kLine, true}});
    d->driver->SetClip_PathFill(*d->path, &ctm, even_odd ? PsFillMode::kAlternate : PsFillMode::kWinding);
}

void pd_clip_stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                         fz_matrix ctm, fz_rect scissor)
{
    PrintDevice* d = print_device(dev);
    if (d->capture) {
        capture_open(d);
        fz_clip_stroke_path(ctx, d->capture, path, stroke, ctm, scissor);
        return;
    }
    load_path(ctx, d, path);
    load_state(d, stroke);
    d->driver->SaveState();
    d->containers->push_back(Container::kState);
    // The effect comes late: drawing is collected until pd_pop_clip restores the state, and only
    // then painted through the stroke.
    d->driver->SetClip_PathStroke(*d->path, &ctm, *d->state);
}

// A glyph's outline in its own space, read once per drawing; false when it
// has none (Type 3 and bitmap fonts) or MuPDF failed.
bool glyph_outline(fz_context* ctx, PrintDevice* d, fz_font* font, int gid, const std::vector<PsPathPoint>** out)
{
    // A cached entry may also say that the glyph has no outline; that answer is returned without
    // asking MuPDF again.
    GlyphCache& cache = *d->glyphs;
    const auto key = std::make_pair(static_cast<const void*>(font), gid);
    if (const auto found = cache.find(key); found != cache.end()) {
        *out = found->second ? &*found->second : nullptr;
        return found->second.has_value();
    }
    // One reference for each font, taken at its first glyph and given back in pd_drop. It keeps
    // the address used as the cache key from passing to another font.
    if (d->fonts->insert(font).second)
        fz_keep_font(ctx, font);
    // Volatile because it is assigned inside fz_try and read after a possible longjmp, where an
    // ordinary local could have lost its value.
    fz_path* volatile outline = nullptr;
    fz_try(ctx) outline = fz_outline_glyph(ctx, font, gid, fz_identity);
    fz_catch(ctx) outline = nullptr;
    // Creates the entry as having no outline, so a failure is remembered simply by leaving it that
    // way.
    auto& slot = cache[key];
    if (!outline)
        return false;
    // Map entries do not move when others are added, so this pointer stays good while the run
    // collects more glyphs.
    std::vector<PsPathPoint>* points = &slot.emplace();
    volatile bool loaded = true;
    fz_try(ctx) fz_walk_path(ctx, outline, &kWalker, points);
    fz_always(ctx) fz_drop_path(ctx, outline);
    fz_catch(ctx) loaded = false;
    if (!loaded) {
        // Throws away a half-read outline and leaves the entry marked as having none.
        slot.reset();
        return false;
    }
    *out = points;
    return true;
}

// Adds a transformed copy of the cached outline to the shared path; the cache keeps the glyph's
// own coordinates for other sizes and places.
bool append_glyph(fz_context* ctx, PrintDevice* d, fz_font* font, int gid, fz_matrix trm)
{
    const std::vector<PsPathPoint>* points = nullptr;
    if (!glyph_outline(ctx, d, font, gid, &points))
        return false;
    for (PsPathPoint p : *points) {
        const fz_point q = fz_transform_point(fz_point{p.x, p.y}, trm);
        p.x = q.x;
        p.y = q.y;
        d->path->push_back(p);
    }
    return true;
}

// The text's glyphs as outlines in user space.
bool load_glyphs(fz_context* ctx, PrintDevice* d, const fz_text* text)
{
    // Gathers the whole text into one path before anything is drawn. If one glyph has no outline
    // the text is given up as a whole, and since nothing is on the page yet, the caller can
    // capture all of it without drawing parts twice.
    d->path->clear();
    for (const fz_text_span* span = text->head; span; span = span->next) {
        for (int i = 0; i < span->len; ++i) {
            const fz_text_item& item = span->items[i];
            // MuPDF marks items that carry a character but no glyph with a negative number.
            if (item.gid < 0)
                continue;
            // The span's matrix gives size and direction, the item gives the position.
            fz_matrix trm = span->trm;
            trm.e = item.x;
            trm.f = item.y;
            if (!append_glyph(ctx, d, span->font, item.gid, trm))
                return false;
        }
    }
    return true;
}

// The text's glyphs as one run of masks on a raster target; false when a
// glyph has no outline or is too large, and outlines must draw it.
bool load_mask_run(fz_context* ctx, PrintDevice* d, const fz_text* text, fz_matrix ctm)
{
    // Adds the glyphs to a run that pd_fill_text paints only when all were accepted, so a false
    // return leaves the page untouched for the outline route.
    cairo_t* cr = d->driver->context();
    if (!CPsGlyphMasks::applies(cr))
        return false;
    // Masks are placed in the target's pixels, so cairo's own matrix has to be applied after
    // MuPDF's.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const fz_matrix to_device = fz_concat(ctm, fz_matrix{static_cast<float>(m.xx), static_cast<float>(m.yx),
                                                          static_cast<float>(m.xy), static_cast<float>(m.yy),
                                                          static_cast<float>(m.x0), static_cast<float>(m.y0)});
    d->masks->begin_run();
    for (const fz_text_span* span = text->head; span; span = span->next) {
        for (int i = 0; i < span->len; ++i) {
            const fz_text_item& item = span->items[i];
            if (item.gid < 0)
                continue;
            const std::vector<PsPathPoint>* points = nullptr;
            if (!glyph_outline(ctx, d, span->font, item.gid, &points))
                return false;
            fz_matrix trm = span->trm;
            trm.e = item.x;
            trm.f = item.y;
            if (!d->masks->add(span->font, item.gid, *points, fz_concat(trm, to_device)))
                return false;
        }
    }
    return true;
}

// Sizes the raster to the text's bounds; for stroked text these include the line's width, hence
// the stroke argument.
void begin_text_capture(fz_context* ctx, PrintDevice* d, const fz_text* text, const fz_stroke_state* stroke,
                        fz_matrix ctm)
{
    begin_capture(ctx, d, fz_bound_text(ctx, text, stroke, ctm));
}

// Tries three routes in turn: glyph masks, then outlines through the driver, then a raster drawn
// by MuPDF for fonts without outlines.
void pd_fill_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
                  const float* color, float alpha, fz_color_params params)
{
    PrintDevice* d = print_device(dev);
    KV_CAPTURED(fz_fill_text(ctx, d->capture, text, ctm, cs, color, alpha, params));
    if (load_mask_run(ctx, d, text, ctm)) {
        d->masks->paint_run(d->driver->context(), to_argb(ctx, cs, color, alpha, params));
        return;
    }
    if (load_glyphs(ctx, d, text)) {
        // All glyphs form one path filled in one step, so a translucent colour is not laid down
        // twice where glyphs overlap.
        d->driver->DrawPath(*d->path, &ctm, nullptr, to_argb(ctx, cs, color, alpha, params), 0, PsFillMode::kWinding,
                            FZ_BLEND_NORMAL);
        return;
    }
    // This capture opens no container, so it is ended directly and not through the depth count.
    begin_text_capture(ctx, d, text, nullptr, ctm);
    fz_fill_text(ctx, d->capture, text, ctm, cs, color, alpha, params);
    end_capture(ctx, d);
}

void pd_stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                    fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    PrintDevice* d = print_device(dev);
    KV_CAPTURED(fz_stroke_text(ctx, d->capture, text, stroke, ctm, cs, color, alpha, params));
    if (load_glyphs(ctx, d, text)) {
        load_state(d, stroke);
        d->driver->DrawPath(*d->path, &ctm, d->state, 0, to_argb(ctx, cs, color, alpha, params), PsFillMode::kNone,
                            FZ_BLEND_NORMAL);
        return;
    }
    begin_text_capture(ctx, d, text, stroke, ctm);
    fz_stroke_text(ctx, d->capture, text, stroke, ctm, cs, color, alpha, params);
    end_capture(ctx, d);
}

void pd_clip_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor)
{
    PrintDevice* d = print_device(dev);
    if (d->capture) {
        capture_open(d);
        fz_clip_text(ctx, d->capture, text, ctm, scissor);
        return;
    }
    if (!load_glyphs(ctx, d, text)) {
        // The capture outlives this call: everything drawn until the matching pop goes into the
        // raster, where MuPDF applies the clip itself.
        begin_capture(ctx, d, scissor);
        capture_open(d);
        fz_clip_text(ctx, d->capture, text, ctm, scissor);
        return;
    }
    d->driver->SaveState();
    d->containers->push_back(Container::kState);
    // Text that consists of blanks has outlines without points; as a clip it has to hide
    // everything, so it gets the figure without area.
    if (d->path->empty())
        d->path->assign({{0, 0, PsPathPoint::kMove, false}, {0, 0, PsPathPoint::kLine, true}});
    d->driver->SetClip_PathFill(*d->path, &ctm, PsFillMode::kWinding);
}

void pd_clip_stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                         fz_matrix ctm, fz_rect scissor)
{
    PrintDevice* d = print_device(dev);
    if (d->capture) {
        capture_open(d);
        fz_clip_stroke_text(ctx, d->capture, text, stroke, ctm, scissor);
        return;
    }
    if (!load_glyphs(ctx, d, text)) {
        begin_capture(ctx, d, scissor);
        capture_open(d);
        fz_clip_stroke_text(ctx, d->capture, text, stroke, ctm, scissor);
        return;
    }
    load_state(d, stroke);
    d->driver->SaveState();
    d->containers->push_back(Container::kState);
    d->driver->SetClip_PathStroke(*d->path, &ctm, *d->state);
}

void pd_ignore_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm)
{
    PrintDevice* d = print_device(dev);
    if (d->capture)
        fz_ignore_text(ctx, d->capture, text, ctm);
}

// Shadings have no driver call, so they go through a raster limited to their own bounds and the
// clip.
void pd_fill_shade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
                   fz_color_params params)
{
    PrintDevice* d = print_device(dev);
    KV_CAPTURED(fz_fill_shade(ctx, d->capture, shade, ctm, alpha, params));
    begin_capture(ctx, d, fz_bound_shade(ctx, shade, ctm));
    fz_fill_shade(ctx, d->capture, shade, ctm, alpha, params);
    end_capture(ctx, d);
}

// The image's pixels at the size it is drawn, as the driver reads them;
// null when it has alpha or its own mask (MuPDF draws those).
fz_pixmap* image_pixels(fz_context* ctx, PrintDevice* d, fz_image* image, fz_matrix ctm, bool mask)
{
    // The result is owned by the caller. For a mask the pixmap must have a single component; for a
    // colour image alpha is refused, because the driver's colour surfaces have none.
    if (!mask && image->mask)
        return nullptr;
    const float s = d->driver->raster_scale();
    // Includes the raster scale, so MuPDF can choose a decoded size that suits the target's
    // resolution and not just the size in user units.
    fz_matrix scaled = fz_post_scale(ctm, s, s);
    int w = 0, h = 0;
    fz_pixmap* pix = fz_get_pixmap_from_image(ctx, image, nullptr, &scaled, &w, &h);
    if (mask ? pix->n != 1 : pix->alpha) {
        fz_drop_pixmap(ctx, pix);
        return nullptr;
    }
    if (!mask && (pix->n != 3 || pix->colorspace != fz_device_bgr(ctx))) {
        // Registered with fz_var because it is set inside fz_try. The source pixmap is dropped
        // whether or not the conversion succeeds, and the error travels on after that.
        fz_pixmap* converted = nullptr;
        fz_var(converted);
        fz_try(ctx) converted = fz_convert_pixmap(ctx, pix, fz_device_bgr(ctx), nullptr, nullptr, fz_default_color_params, 0);
        fz_always(ctx) fz_drop_pixmap(ctx, pix);
        fz_catch(ctx) fz_rethrow(ctx);
        pix = converted;
    }
    return pix;
}

// Copies the pixels into the device's buffer without row padding, so the pixmap can be dropped at
// once. Masks stay at one byte a pixel; colours grow from three bytes to four, the layout that
// to_surface copies.
PsBitmap to_bitmap(PrintDevice* d, const fz_pixmap* pix, bool mask, int bpc)
{
    const int n = mask ? 1 : 4;
    std::vector<std::uint8_t>& bytes = *d->bytes;
    bytes.assign(static_cast<std::size_t>(pix->w) * pix->h * n, 0);
    for (int y = 0; y < pix->h; ++y) {
        const unsigned char* s = pix->samples + static_cast<std::size_t>(y) * pix->stride;
        std::uint8_t* o = bytes.data() + static_cast<std::size_t>(y) * pix->w * n;
        if (mask) {
            std::memcpy(o, s, static_cast<std::size_t>(pix->w));
            continue;
        }
        for (int x = 0; x < pix->w; ++x, s += 3, o += 4) {
            o[0] = s[0];
            o[1] = s[1];
            o[2] = s[2];
            o[3] = 0xFF;
        }
    }
    // The last value is the depth of the image, not of these bytes: a one-bit mask arrives here as
    // whole bytes but is still passed as 1, which is what the driver checks.
    return PsBitmap{bytes.data(), pix->w, pix->h, pix->w * n, mask, false, bpc};
}

// Draws the pixmap through the driver and drops it.
bool draw_bitmap(fz_context* ctx, PrintDevice* d, fz_pixmap* pix, bool mask, int bpc, PsArgb color, fz_matrix ctm,
                 bool interpolate)
{
    // The copy comes first, so the pixmap is released before drawing and cannot be leaked by it.
    const PsBitmap bitmap = to_bitmap(d, pix, mask, bpc);
    fz_drop_pixmap(ctx, pix);
    return d->driver->StartDIBits(bitmap, 255, color, ctm, interpolate, FZ_BLEND_NORMAL);
}

fz_matrix raster_matrix(PrintDevice*, fz_matrix ctm)
{
    return ctm;
}

// Opaque images go to the driver as bitmaps. Translucent ones, those with alpha or a mask, and
// those that the driver declines are drawn by MuPDF into a raster over the image's box.
void pd_fill_image(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
                   fz_color_params params)
{
    PrintDevice* d = print_device(dev);
    KV_CAPTURED(fz_fill_image(ctx, d->capture, image, ctm, alpha, params));
    bool drawn = false;
    if (alpha >= 1) {
        fz_pixmap* pix = image_pixels(ctx, d, image, ctm, false);
        if (pix)
            drawn = draw_bitmap(ctx, d, pix, false, 8, 0, raster_matrix(d, ctm), image->interpolate != 0);
    }
    if (drawn)
        return;
    begin_capture(ctx, d, fz_transform_rect(fz_unit_rect, ctm));
    fz_fill_image(ctx, d->capture, image, ctm, alpha, params);
    end_capture(ctx, d);
}

void pd_fill_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* cs,
                        const float* color, float alpha, fz_color_params params)
{
    PrintDevice* d = print_device(dev);
    KV_CAPTURED(fz_fill_image_mask(ctx, d->capture, image, ctm, cs, color, alpha, params));
    bool drawn = false;
    const PsArgb argb = to_argb(ctx, cs, color, alpha, params);
    // These are the driver's own conditions for masks; testing them first avoids decoding an image
    // that it would refuse.
    if (image->bpc == 1 && (argb >> 24) == 0xFF) {
        fz_pixmap* pix = image_pixels(ctx, d, image, ctm, true);
        if (pix)
            drawn = draw_bitmap(ctx, d, pix, true, image->bpc, argb, ctm, image->interpolate != 0);
    }
    if (drawn)
        return;
    begin_capture(ctx, d, fz_transform_rect(fz_unit_rect, ctm));
    fz_fill_image_mask(ctx, d->capture, image, ctm, cs, color, alpha, params);
    end_capture(ctx, d);
}

void pd_clip_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor)
{
    PrintDevice* d = print_device(dev);
    if (d->capture) {
        capture_open(d);
        fz_clip_image_mask(ctx, d->capture, image, ctm, scissor);
        return;
    }
    // Decoding can throw, so it comes before the state is saved and the container recorded.
    fz_pixmap* pix = image_pixels(ctx, d, image, ctm, true);
    d->driver->SaveState();
    d->containers->push_back(Container::kState);
    // Without a usable mask the clip hides everything. The state is open already, so the matching
    // pop still finds its partner.
    if (!pix) {
        d->path->assign({{0, 0, PsPathPoint::kMove, false}, {0, 0, PsPathPoint::kLine, true}});
        d->driver->SetClip_PathFill(*d->path, nullptr, PsFillMode::kWinding);
        return;
    }
    const PsBitmap bitmap = to_bitmap(d, pix, true, image->bpc);
    fz_drop_pixmap(ctx, pix);
    d->driver->SetClip_Mask(bitmap, ctm);
}

void pd_pop_clip(fz_context* ctx, fz_device* dev)
{
    PrintDevice* d = print_device(dev);
    if (d->capture) {
        // The pop goes to the capture first, because closing the last container paints the raster
        // and drops that device.
        fz_pop_clip(ctx, d->capture);
        capture_close(ctx, d);
        return;
    }
    if (d->containers->empty() || d->containers->back() != Container::kState)
        return; // unbalanced input: MuPDF warns already
    d->containers->pop_back();
    d->driver->RestoreState(false);
}

// Soft masks have no counterpart in the driver. The capture started here takes in the mask and
// everything drawn under it, up to the pop that ends the masked part.
void pd_begin_mask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs, const float* bc,
                   fz_color_params params)
{
    PrintDevice* d = print_device(dev);
    if (!d->capture)
        begin_capture(ctx, d, area);
    capture_open(d);
    fz_begin_mask(ctx, d->capture, area, luminosity, cs, bc, params);
}

// Does not lower the depth: in MuPDF the end of a mask turns it into a clip, and the later
// pop_clip is what closes the container counted in pd_begin_mask.
void pd_end_mask(fz_context* ctx, fz_device* dev)
{
    PrintDevice* d = print_device(dev);
    if (d->capture)
        fz_end_mask(ctx, d->capture);
}

// Modes not listed, normal among them, are painted with plain over.
cairo_operator_t blend_operator(int mode) noexcept
{
    switch (mode) {
    case FZ_BLEND_MULTIPLY: return CAIRO_OPERATOR_MULTIPLY;
    case FZ_BLEND_SCREEN: return CAIRO_OPERATOR_SCREEN;
    case FZ_BLEND_OVERLAY: return CAIRO_OPERATOR_OVERLAY;
    case FZ_BLEND_DARKEN: return CAIRO_OPERATOR_DARKEN;
    case FZ_BLEND_LIGHTEN: return CAIRO_OPERATOR_LIGHTEN;
    case FZ_BLEND_COLOR_DODGE: return CAIRO_OPERATOR_COLOR_DODGE;
    case FZ_BLEND_COLOR_BURN: return CAIRO_OPERATOR_COLOR_BURN;
    case FZ_BLEND_HARD_LIGHT: return CAIRO_OPERATOR_HARD_LIGHT;
    case FZ_BLEND_SOFT_LIGHT: return CAIRO_OPERATOR_SOFT_LIGHT;
    case FZ_BLEND_DIFFERENCE: return CAIRO_OPERATOR_DIFFERENCE;
    case FZ_BLEND_EXCLUSION: return CAIRO_OPERATOR_EXCLUSION;
    case FZ_BLEND_HUE: return CAIRO_OPERATOR_HSL_HUE;
    case FZ_BLEND_SATURATION: return CAIRO_OPERATOR_HSL_SATURATION;
    case FZ_BLEND_COLOR: return CAIRO_OPERATOR_HSL_COLOR;
    case FZ_BLEND_LUMINOSITY: return CAIRO_OPERATOR_HSL_LUMINOSITY;
    default: return CAIRO_OPERATOR_OVER;
    }
}

// Groups become cairo groups composited with their alpha and blend mode,
// which vector targets keep as such; a raster of MuPDF's own could not see
// what lies below the group there. Knockout groups go to MuPDF.
void pd_begin_group(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated, int knockout,
                    int blendmode, float alpha)
{
    // Inside a capture the group simply goes along to MuPDF, counted as a container.
    PrintDevice* d = print_device(dev);
    if (!d->capture && !knockout) {
        // An opaque group in normal mode is drawn straight onto the page; the marker is there so
        // that pd_end_group finds its partner.
        if (alpha >= 1 && blendmode == FZ_BLEND_NORMAL) {
            d->containers->push_back(Container::kGroup);
        } else {
            // The group's surface covers its area only.
            cairo_t* cr = d->driver->context();
            // Holds the clip to the group's area and is undone by the last restore in
            // pd_end_group.
            cairo_save(cr);
            const PsDevRect box = print_clip_box(d);
            const fz_rect r = fz_intersect_rect(
                area, fz_rect{static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
                              static_cast<float>(box.bottom)});
            cairo_new_path(cr);
            // An invalid area adds no rectangle, and clipping to the resulting empty path keeps
            // the group from painting anything.
            if (fz_is_valid_rect(r))
                cairo_rectangle(cr, std::floor(r.x0), std::floor(r.y0), std::ceil(r.x1) - std::floor(r.x0),
                                std::ceil(r.y1) - std::floor(r.y0));
            cairo_clip(cr);
            // Drawing now goes to a separate surface; the alpha and the operator are stored
            // because they are applied only when the group ends.
            cairo_push_group(cr);
            d->containers->push_back(Container::kAlphaGroup);
            d->groups->push_back(GroupPaint{alpha, blend_operator(blendmode)});
        }
        return;
    }
    if (!d->capture)
        begin_capture(ctx, d, area);
    capture_open(d);
    fz_begin_group(ctx, d->capture, area, cs, isolated, knockout, blendmode, alpha);
}

void pd_end_group(fz_context* ctx, fz_device* dev)
{
    PrintDevice* d = print_device(dev);
    if (d->capture) {
        fz_end_group(ctx, d->capture);
        capture_close(ctx, d);
        return;
    }
    // A driver state on top means that this end has no matching group, so the stacks are left as
    // they are.
    if (d->containers->empty() || d->containers->back() == Container::kState)
        return;
    const Container kind = d->containers->back();
    d->containers->pop_back();
    if (kind == Container::kAlphaGroup) {
        cairo_t* cr = d->driver->context();
        const GroupPaint paint = d->groups->back();
        d->groups->pop_back();
        cairo_pop_group_to_source(cr);
        // Confines the operator to this one paint, which would otherwise carry over to later
        // drawing.
        cairo_save(cr);
        cairo_set_operator(cr, paint.op);
        cairo_paint_with_alpha(cr, paint.alpha);
        cairo_restore(cr);
        cairo_restore(cr); // the clip to the group's area
    }
}

// Tiling patterns go to a capture, so MuPDF does the repeating. The value returned is the
// capture's own answer, which the interpreter uses to tell whether the tile's contents have to be
// run.
int pd_begin_tile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep,
                  fz_matrix ctm, int id)
{
    PrintDevice* d = print_device(dev);
    if (!d->capture)
        begin_capture(ctx, d, area);
    capture_open(d);
    return fz_begin_tile_id(ctx, d->capture, area, view, xstep, ystep, ctm, id);
}

void pd_end_tile(fz_context* ctx, fz_device* dev)
{
    PrintDevice* d = print_device(dev);
    if (!d->capture)
        return;
    fz_end_tile(ctx, d->capture);
    capture_close(ctx, d);
}

void pd_render_flags(fz_context* ctx, fz_device* dev, int set, int clear)
{
    PrintDevice* d = print_device(dev);
    if (d->capture)
        fz_render_flags(ctx, d->capture, set, clear);
}

void pd_set_default_colorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* cs)
{
    PrintDevice* d = print_device(dev);
    if (d->capture)
        fz_set_default_colorspaces(ctx, d->capture, cs);
}

// Closes what the page left open and paints it as if the missing ends had come. A capture goes
// first, since it lies inside the containers recorded before it; each round lowers its depth, so
// the loop ends.
void pd_close(fz_context* ctx, fz_device* dev)
{
    PrintDevice* d = print_device(dev);
    while (d->capture)
        capture_close(ctx, d);
    while (!d->containers->empty()) {
        if (d->containers->back() == Container::kState)
            pd_pop_clip(ctx, dev);
        else
            pd_end_group(ctx, dev);
    }
}

// Also runs for a device that was only partly built or not closed, so members may be null and
// containers may still be open. After a regular close the containers are empty and only memory is
// released.
void pd_drop(fz_context* ctx, fz_device* dev)
{
    PrintDevice* d = print_device(dev);
    fz_drop_device(ctx, d->capture);
    fz_drop_pixmap(ctx, d->raster);
    // What a failed run left open goes back in order, unpainted.
    if (d->driver && d->containers) {
        cairo_t* cr = d->driver->context();
        for (auto it = d->containers->rbegin(); it != d->containers->rend(); ++it) {
            if (*it == Container::kAlphaGroup) {
                // Popping the group balances cairo's stack, and destroying the pattern discards
                // what it holds. The restore then matches the save made before the group.
                cairo_pattern_destroy(cairo_pop_group(cr));
                cairo_restore(cr);
            }
            else if (*it == Container::kState)
                d->driver->RestoreState(false);
        }
    }
    // Has to come after the loop, which still uses the driver; its destructor then returns the
    // context to the state it had at creation.
    delete d->driver;
    delete d->containers;
    delete d->groups;
    delete d->path;
    delete d->bytes;
    delete d->state;
    delete d->masks;
    delete d->glyphs;
    // The fonts go after the glyph cache, whose keys are their addresses.
    if (d->fonts)
        for (fz_font* font : *d->fonts)
            fz_drop_font(ctx, font);
    delete d->fonts;
}

} // namespace

// Builds the device that the caller must close and drop. It does not own the context, which has to
// live until the drop.
fz_device* pdf_new_windows_print_device(fz_context* ctx, cairo_t* cr, bool clear_white)
{
    auto* d = reinterpret_cast<PrintDevice*>(fz_new_device_of_size(ctx, sizeof(PrintDevice)));
    // The nothrow form is used throughout because a C++ exception must not cross MuPDF's C frames;
    // a failed allocation is found by the test below.
    d->driver = new (std::nothrow) CPdfWinRenderDevice(cr, clear_white);
    d->containers = new (std::nothrow) std::vector<Container>();
    d->groups = new (std::nothrow) std::vector<GroupPaint>();
    d->path = new (std::nothrow) std::vector<PsPathPoint>();
    d->bytes = new (std::nothrow) std::vector<std::uint8_t>();
    d->state = new (std::nothrow) PsGraphState();
    d->glyphs = new (std::nothrow) GlyphCache();
    d->masks = new (std::nothrow) CPsGlyphMasks();
    d->fonts = new (std::nothrow) std::set<fz_font*>();
    fz_device& dev = d->super;
    // Set before the test so that dropping a half-built device already releases the parts that
    // exist.
    dev.drop_device = pd_drop;
    if (!d->driver || !d->containers || !d->groups || !d->path || !d->bytes || !d->state || !d->glyphs || !d->masks || !d->fonts) {
        fz_drop_device(ctx, &dev);
        // Jumps to the caller's fz_catch, so the device has to be dropped first.
        fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory");
    }
    dev.close_device = pd_close;
    dev.fill_path = pd_fill_path;
    dev.stroke_path = pd_stroke_path;
    dev.clip_path = pd_clip_path;
    dev.clip_stroke_path = pd_clip_stroke_path;
    dev.fill_text = pd_fill_text;
    dev.stroke_text = pd_stroke_text;
    dev.clip_text = pd_clip_text;
    dev.clip_stroke_text = pd_clip_stroke_text;
    dev.ignore_text = pd_ignore_text;
    dev.fill_shade = pd_fill_shade;
    dev.fill_image = pd_fill_image;
    dev.fill_image_mask = pd_fill_image_mask;
    dev.clip_image_mask = pd_clip_image_mask;
    dev.pop_clip = pd_pop_clip;
    dev.begin_mask = pd_begin_mask;
    dev.end_mask = pd_end_mask;
    dev.begin_group = pd_begin_group;
    dev.end_group = pd_end_group;
    dev.begin_tile = pd_begin_tile;
    dev.end_tile = pd_end_tile;
    dev.render_flags = pd_render_flags;
    dev.set_default_colorspaces = pd_set_default_colorspaces;
    return &dev;
}

// Renders one page job onto the context and leaves its graphics state as it was. MuPDF's errors do
// not escape: they come back as kFailed.
PdfPageRenderResult pdf_render_page_to_cairo(fz_context* ctx, const PdfPageRenderJob& job, cairo_t* cr,
                                             bool clear_white) noexcept
{
    fz_cookie cookie;
    // The cookie must start zeroed, since its abort field is read at the end and progress fields
    // are counted from it.
    std::memset(&cookie, 0, sizeof cookie);
    cairo_save(cr);
    // Clears any path the caller left, which would otherwise become part of the clip.
    cairo_new_path(cr);
    cairo_rectangle(cr, job.clip.x0, job.clip.y0, static_cast<double>(job.clip.x1) - job.clip.x0,
                    static_cast<double>(job.clip.y1) - job.clip.y0);
    // Has to happen before the device is created, because the driver takes its size from the clip
    // in force.
    cairo_clip(cr);
    const bool drawn = fz_attempt(ctx, [&]() noexcept {
        fz_device* print = nullptr;
        fz_device* cancel = nullptr;
        // Both pointers are set inside fz_try and read in fz_always, so they are registered to
        // keep their values across a longjmp.
        fz_var(print);
        fz_var(cancel);
        fz_try(ctx)
        {
            print = pdf_new_windows_print_device(ctx, cr, clear_white);
            // The cast works because the base device is the first member. The driver gets the same
            // rectangle that cairo was clipped to, so its tracked boxes agree with the context.
            reinterpret_cast<PrintDevice*>(print)->driver->SetBaseClip(
                PsDevRect{job.clip.x0, job.clip.y0, job.clip.x1, job.clip.y1});
            fz_device* dev = print;
            // The wrapper stands in front of the print device and shares the cookie with
            // pdf_run_page; without a cancel callback the page runs directly into the print
            // device.
            if (job.cancel)
                dev = cancel = ps_new_cancel_device(ctx, print, job.cancel, job.cancel_data, &cookie);
            pdf_run_page(ctx, job, dev, &cookie);
            if (cancel)
                fz_close_device(ctx, cancel);
            // Closing is what paints captures and groups the page left open, so it belongs to the
            // successful path; after an error the drop below discards or unwinds them.
            fz_close_device(ctx, print);
        }
        fz_always(ctx)
        {
            // The wrapper goes before the device it was built around. Either may still be null
            // here, which MuPDF accepts.
            fz_drop_device(ctx, cancel);
            fz_drop_device(ctx, print);
        }
        fz_catch(ctx) fz_rethrow(ctx);
    });
    cairo_restore(cr);
    // cairo does not report errors call by call: the first one sticks to the context, so one look
    // at the end covers the whole page. Failure outranks cancellation.
    if (!drawn || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return PdfPageRenderResult::kFailed;
    return cookie.abort ? PdfPageRenderResult::kCancelled : PdfPageRenderResult::kDone;
}

#undef KV_CAPTURED
