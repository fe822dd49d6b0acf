/*
 * Draws a run of text as one tinted coverage image. The caller clears the run, adds its glyphs one
 * by one, then paints. Adding looks each glyph up in a cache keyed by font, matrix and sub-pixel
 * phase, and fills the outline into a new A8 mask on a miss. The run holds pointers into that
 * cache, so the cache must not be emptied while glyphs are placed. When adding fails, the glyphs
 * placed so far stay listed until the next run starts.
 */
#include "render/ps_glyph_masks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Larger glyphs are filled as outlines: their masks would cost more than
// they save, and outlines are exact.
constexpr int kMaxMaskSide = 256;
// Masks kept for one drawing at most; past it the cache starts again.
constexpr std::int64_t kMaxCachedPixels = 16 * 1024 * 1024;
// A run's coverage image at most; larger runs are filled as outlines.
constexpr std::int64_t kMaxRunPixels = 64 * 1024 * 1024;

// Steps of 1/256 let matrices that differ only by float noise share a mask: 12.5 and 12.501 both
// give 3200. The mask keeps the shape of whichever matrix came first.
long quantize(float v)
{
    return std::lround(static_cast<double>(v) * 256);
}

// Sub-pixel phases along an axis: fewer for large glyphs, where a quarter
// pixel no longer shows.
int phases(double size)
{
    // Each result must divide 4, because add() rescales phases to quarters for the key.
    return size > 48 ? 1 : size > 24 ? 2 : 4;
}

} // namespace

CPsGlyphMasks::~CPsGlyphMasks()
{
    // Blank glyphs are cached with a null surface, hence the test. _run owns nothing.
    for (auto& [key, mask] : _masks)
        if (mask.surface)
            cairo_surface_destroy(mask.surface);
}

bool CPsGlyphMasks::applies(cairo_t* cr)
{
    // The group target is the surface that drawing reaches now, also between a push and a pop of a
    // group.
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    double sx = 0, sy = 0, ox = 0, oy = 0;
    cairo_surface_get_device_scale(target, &sx, &sy);
    cairo_surface_get_device_offset(target, &ox, &oy);
    // With a fractional offset or another scale, whole-pixel placement of masks would no longer
    // match the device grid.
    return sx == 1 && sy == 1 && ox == std::floor(ox) && oy == std::floor(oy);
}

void CPsGlyphMasks::begin_run()
{
    _run.clear();
}

bool CPsGlyphMasks::add(const void* font, int gid, const std::vector<PsPathPoint>& outline, const fz_matrix& m)
{
    // The bound of half the int range leaves room for the carry and for the mask offsets added
    // later; NaN and infinity must not reach the casts to int.
    if (!std::isfinite(m.e) || !std::isfinite(m.f) || std::fabs(m.e) > static_cast<float>(INT_MAX / 2) || std::fabs(m.f) > static_cast<float>(INT_MAX / 2))
        return false;
    // Horizontal text keeps its baseline on whole pixels and takes phases
    // across, vertical text the other way round.
    const double size = std::sqrt(std::fabs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c));
    const bool horizontal = m.b == 0 && m.c == 0;
    const bool vertical = m.a == 0 && m.d == 0;
    const int px = vertical ? 1 : phases(size);
    const int py = horizontal ? 1 : phases(size);
    const double fx = std::floor(m.e), fy = std::floor(m.f);
    // Rounds to the nearest phase. With px 4, e = 10.3 gives phase 1 of pixel 10, while 10.9 gives
    // phase 4, which is carried below to phase 0 of pixel 11. With px 1 this is plain rounding to
    // a whole pixel.
    int qx = static_cast<int>(std::floor((m.e - fx) * px + 0.5));
    int qy = static_cast<int>(std::floor((m.f - fy) * py + 0.5));
    int ox = static_cast<int>(fx), oy = static_cast<int>(fy);
    if (qx == px) {
        qx = 0;
        ++ox;
    }
    if (qy == py) {
        qy = 0;
        ++oy;
    }
    // Phases are stored in quarters, so 1 of 2 and 2 of 4 both become 2. The font counts only by
    // its address, which must keep meaning the same font while this cache is used.
    const Key key{font, gid, quantize(m.a), quantize(m.b), quantize(m.c), quantize(m.d), qx * 4 / px, qy * 4 / py};
    const Mask* mask = nullptr;
    if (const auto found = _masks.find(key); found != _masks.end()) {
        mask = &found->second;
    } else {
        // Tested before the new mask is made, so the total may pass the limit by one mask.
        if (_cached_pixels > kMaxCachedPixels) {
            // Placed glyphs of this run point into the cache: keep them.
            if (!_run.empty())
                return false;
            for (auto& [k, old] : _masks)
                if (old.surface)
                    cairo_surface_destroy(old.surface);
            _masks.clear();
            _cached_pixels = 0;
        }
        // Only the phase goes into the mask, such as 0.25 for 1 of 4; the whole pixels stay in ox
        // and oy, which lets one mask serve every position.
        fz_matrix at = m;
        at.e = static_cast<float>(static_cast<double>(qx) / px);
        at.f = static_cast<float>(static_cast<double>(qy) / py);
        std::optional<Mask> made = rasterize(outline, at);
        if (!made)
            return false;
        // Map nodes do not move on insertion, so pointers already in _run stay valid.
        mask = &_masks.emplace(key, *made).first->second;
    }
    // A blank glyph succeeds without being placed, so paint_run() can rely on a surface.
    if (mask->surface)
        _run.push_back(Placed{mask, ox, oy});
    return true;
}

std::optional<CPsGlyphMasks::Mask> CPsGlyphMasks::rasterize(const std::vector<PsPathPoint>& outline,
                                                            const fz_matrix& m)
{
    Mask made;
    fz_rect box = fz_empty_rect;
    // Control points are included too: a Bezier curve stays within their hull, so the box may be
    // loose but never too small.
    for (const PsPathPoint& p : outline)
        box = fz_include_point_in_rect(box, fz_transform_point(fz_point{p.x, p.y}, m));
    if (fz_is_empty_rect(box))
        return made; // a space: nothing to draw
    // Written as a negated less-than so that a NaN extent is refused too.
    if (!(box.x1 - box.x0 < kMaxMaskSide && box.y1 - box.y0 < kMaxMaskSide))
        return std::nullopt;
    // One pixel of margin for antialiasing.
    made.x0 = static_cast<int>(std::floor(box.x0)) - 1;
    // A box from -0.3 to 7.2 along an axis starts at -2 and is 11 pixels long, up to and including
    // pixel 8.
    made.y0 = static_cast<int>(std::floor(box.y0)) - 1;
    made.width = static_cast<int>(std::ceil(box.x1)) + 1 - made.x0;
    made.height = static_cast<int>(std::ceil(box.y1)) + 1 - made.y0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, made.width, made.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -made.x0, -made.y0);
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PsPathPoint& p = outline[i];
        // A curve takes three points. If the outline ends early, the leftover points are drawn as
        // lines instead of reading past the end.
        if (p.kind == PsPathPoint::kBezier && i + 2 < n) {
            const fz_point a = fz_transform_point(fz_point{p.x, p.y}, m);
            const fz_point b = fz_transform_point(fz_point{outline[i + 1].x, outline[i + 1].y}, m);
            const fz_point c = fz_transform_point(fz_point{outline[i + 2].x, outline[i + 2].y}, m);
            cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
            i += 2;
        } else {
            const fz_point a = fz_transform_point(fz_point{p.x, p.y}, m);
            if (p.kind == PsPathPoint::kMove)
                cairo_move_to(cr, a.x, a.y);
            else
                cairo_line_to(cr, a.x, a.y);
        }
        // After a curve, i already stands on its last point, whose flag decides the closing.
        if (outline[i].close)
            cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    // A cairo context keeps its first error, so this one check covers the whole path and the fill.
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (!ok) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    made.stride = cairo_image_surface_get_stride(surface);
    made.surface = surface;
    // Counts the stride, not the width, since row padding takes memory too.
    _cached_pixels += static_cast<std::int64_t>(made.stride) * made.height;
    return made;
}

void CPsGlyphMasks::paint_run(cairo_t* cr, PsArgb color)
{
    if (_run.empty())
        return;
    // The run's box, cut to what the clip lets through.
    long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
    for (const Placed& g : _run) {
        x0 = std::min(x0, static_cast<long long>(g.x) + g.mask->x0);
        y0 = std::min(y0, static_cast<long long>(g.y) + g.mask->y0);
        x1 = std::max(x1, static_cast<long long>(g.x) + g.mask->x0 + g.mask->width);
        y1 = std::max(y1, static_cast<long long>(g.y) + g.mask->y0 + g.mask->height);
    }
    cairo_save(cr);
    // Placed glyphs are in device pixels; under the identity matrix the clip extents are as well.
    cairo_identity_matrix(cr);
    double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    x0 = std::max(x0, static_cast<long long>(std::floor(cx0)));
    y0 = std::max(y0, static_cast<long long>(std::floor(cy0)));
    x1 = std::min(x1, static_cast<long long>(std::ceil(cx1)));
    y1 = std::min(y1, static_cast<long long>(std::ceil(cy1)));
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) > kMaxRunPixels) {
        cairo_restore(cr);
        _run.clear();
        return;
    }
    const int width = static_cast<int>(x1 - x0), height = static_cast<int>(y1 - y0);
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status(coverage) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(coverage);
        unsigned char* out = cairo_image_surface_get_data(coverage);
        const int out_stride = cairo_image_surface_get_stride(coverage);
        for (const Placed& g : _run) {
            const Mask& m = *g.mask;
            const unsigned char* in = cairo_image_surface_get_data(m.surface);
            // Where the mask lands in the coverage image. With gx = -3 the copy starts at mask
            // column 3, which falls on column 0; a mask wholly outside gets an empty range.
            const long long gx = static_cast<long long>(g.x) + m.x0 - x0, gy = static_cast<long long>(g.y) + m.y0 - y0;
            const int sx = static_cast<int>(std::max(0LL, -gx)), sy = static_cast<int>(std::max(0LL, -gy));
            const int ex = static_cast<int>(std::min<long long>(m.width, width - gx));
            const int ey = static_cast<int>(std::min<long long>(m.height, height - gy));
            for (int y = sy; y < ey; ++y) {
                const unsigned char* src = in + static_cast<std::ptrdiff_t>(y) * m.stride;
                unsigned char* dst = out + (gy + y) * out_stride + gx;
                // Coverage over coverage, as overlapping glyphs paint.
                for (int x = sx; x < ex; ++x) {
                    // Two coverages of 128 give 256 - 64 = 192, and 255 with anything stays 255,
                    // so the byte cannot overflow.
                    const unsigned s = src[x];
                    if (s)
                        dst[x] = static_cast<unsigned char>(dst[x] + s - (dst[x] * s + 127) / 255);
                }
            }
        }
        // The bytes were written behind cairo's back; it must be told before it uses the surface.
        cairo_surface_mark_dirty(coverage);
        cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                              (color & 0xFF) / 255.0, (color >> 24) / 255.0);
        // The colour is applied once to the joined coverage, so translucent glyphs that overlap do
        // not darken each other.
        cairo_mask_surface(cr, coverage, static_cast<double>(x0), static_cast<double>(y0));
    }
    cairo_surface_destroy(coverage);
    cairo_restore(cr);
    _run.clear();
}
