// Coverage masks of glyphs for drawing text onto raster targets. A glyph's
// outline is filled once for each size, slant and sub-pixel phase it is
// drawn at, and a run of text is composited from those masks into one
// coverage image: a page of text costs a few hundred fills instead of one
// outline fill per glyph. Vector targets (PDF, recording) keep outlines.
#ifndef KESTROVA_PDFSDK_PS_GLYPH_MASKS_H
#define KESTROVA_PDFSDK_PS_GLYPH_MASKS_H

#include "render/pdf_win_printing.h"

#include <cairo.h>
#include <mupdf/fitz.h>

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class CPsGlyphMasks {
public:
    CPsGlyphMasks() = default;
    CPsGlyphMasks(const CPsGlyphMasks&) = delete;
    CPsGlyphMasks& operator=(const CPsGlyphMasks&) = delete;
    ~CPsGlyphMasks();

    // Whether text drawn on cr may go through masks: a raster target at
    // one device pixel a unit, on whole pixels.
    static bool applies(cairo_t* cr);

    // Starts a run of text drawn on cr.
    void begin_run();
    // Adds a glyph: its outline in glyph space and the matrix from glyph
    // space to cr's device space. False when the glyph is too large for a
    // mask (the run must then be drawn as outlines).
    bool add(const void* font, int gid, const std::vector<PsPathPoint>& outline, const fz_matrix& to_device);
    // Paints the run's coverage in colour onto cr, within its clip.
    void paint_run(cairo_t* cr, PsArgb color);

private:
    struct Mask {
        int x0 = 0, y0 = 0; // offset from the glyph's pixel origin
        int width = 0, height = 0, stride = 0;
        cairo_surface_t* surface = nullptr; // A8, owned; null when blank
    };
    struct Placed {
        const Mask* mask;
        int x, y; // the glyph's pixel origin
    };
    using Key = std::tuple<const void*, int, long, long, long, long, int, int>;

    std::optional<Mask> rasterize(const std::vector<PsPathPoint>& outline, const fz_matrix& at_phase);

    std::map<Key, Mask> _masks;
    std::vector<Placed> _run;
    std::int64_t _cached_pixels = 0;
};

#endif
