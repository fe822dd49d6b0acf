#include "ps_pattern_squeeze.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <mupdf/fitz.h>

extern "C" {
int __real_fz_begin_tile_id(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep,
                            fz_matrix ctm, int id);
void __real_fz_end_tile(fz_context* ctx, fz_device* dev);
}

namespace {

// Devices whose last tile begun was left out: its end goes nowhere either.
// Nothing runs on a device between a tile's begin and end once the begin
// answers that the tile needs no contents, so one entry a device is enough.
constexpr int kMaxSkippedTiles = 16;
thread_local const fz_device* skipped_tiles[kMaxSkippedTiles];
thread_local int skipped_tile_count = 0;

} // namespace

namespace ps_pattern {

double squeeze(double a, double b, double c, double d)
{
    // The singular values' squares are the roots of s^2 - sum s + det^2.
    const double sum = a * a + b * b + c * c + d * d;
    const double det = std::fabs(a * d - b * c);
    const double root = std::sqrt(std::max(0.0, sum * sum - 4 * det * det));
    const double shortest = (sum - root) / 2;
    if (!(shortest > 0) || !std::isfinite(sum))
        return std::numeric_limits<double>::infinity();
    return std::sqrt((sum + root) / 2 / shortest);
}

} // namespace ps_pattern

// A tile left out answers "cached", so neither the interpreter nor a display
// list's replay runs its contents, and its end is dropped.
extern "C" int __wrap_fz_begin_tile_id(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep,
                                       float ystep, fz_matrix ctm, int id)
{
    if (ps_pattern::squeeze(ctm.a, ctm.b, ctm.c, ctm.d) > ps_pattern::kMaxPatternSqueeze &&
        skipped_tile_count < kMaxSkippedTiles) {
        fz_warn(ctx, "a tiling pattern squeezed into slivers is left out");
        skipped_tiles[skipped_tile_count++] = dev;
        return 1;
    }
    return __real_fz_begin_tile_id(ctx, dev, area, view, xstep, ystep, ctm, id);
}

extern "C" void __wrap_fz_end_tile(fz_context* ctx, fz_device* dev)
{
    for (int i = skipped_tile_count - 1; i >= 0; --i) {
        if (skipped_tiles[i] == dev) {
            skipped_tiles[i] = skipped_tiles[--skipped_tile_count];
            return;
        }
    }
    __real_fz_end_tile(ctx, dev);
}
