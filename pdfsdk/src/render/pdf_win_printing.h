// The render and print device over a cairo context the application owns:
// CPdfWinRenderDevice turns paths, clips, lines and bitmaps into cairo
// calls and keeps the clip; CPdfWindowsPrintDevice is the MuPDF device that
// feeds it, drawing what the driver declines (text as glyph outlines, or
// from glyph masks on raster targets;
// shadings, soft masks, blend modes, tiles and images with alpha through
// MuPDF's rasteriser into an image over their box at the target's
// resolution).
#ifndef KESTROVA_PDFSDK_PDF_WIN_PRINTING_H
#define KESTROVA_PDFSDK_PDF_WIN_PRINTING_H

#include "render/pdf_page_render.h"

#include <cairo.h>
#include <mupdf/fitz.h>

#include <cstdint>
#include <vector>

// An integer rectangle in device pixels, right and bottom exclusive.
struct PsDevRect {
    int left, top, right, bottom;
};

struct PsPathPoint {
    enum Kind : std::uint8_t { kMove, kLine, kBezier };
    float x, y;
    Kind kind;
    bool close; // the figure closes after this point
};

struct PsGraphState {
    float line_width = 1;
    float miter_limit = 10;
    fz_linecap start_cap = FZ_LINECAP_BUTT;
    fz_linecap end_cap = FZ_LINECAP_BUTT;
    fz_linejoin join = FZ_LINEJOIN_MITER;
    float dash_phase = 0;
    std::vector<float> dashes;
};

enum class PsFillMode { kNone, kWinding, kAlternate };

// Colours are 0xAARRGGBB; a colour with alpha 0 is not drawn.
using PsArgb = std::uint32_t;

// A bitmap the driver reads: 4 bytes a pixel blue, green, red, unused for
// colour bitmaps, 1 byte a pixel of coverage for masks. Not owned.
struct PsBitmap {
    const std::uint8_t* pixels;
    int width, height, stride;
    bool is_mask;
    bool has_alpha;
    int mask_bpp; // the mask's bits per pixel in its source
};

enum PsDeviceCap { kCapPixelWidth = 2, kCapPixelHeight, kCapBitsPerPixel, kCapWidth, kCapHeight, kCapRender };

class CPdfWinRenderDevice {
public:
    // The context must be valid; the driver saves its state and restores
    // it on destruction. Clears the target to opaque white unless told not to.
    CPdfWinRenderDevice(cairo_t* cr, bool clear_white);
    ~CPdfWinRenderDevice();
    CPdfWinRenderDevice(const CPdfWinRenderDevice&) = delete;
    CPdfWinRenderDevice& operator=(const CPdfWinRenderDevice&) = delete;

    static constexpr int kDeviceTypePrinter = 1;
    int GetDeviceType() const noexcept { return kDeviceTypePrinter; }
    int GetDeviceCaps(int id) const noexcept;
    void SaveState();
    void RestoreState(bool keep_saved);
    void SetBaseClip(const PsDevRect& rect) noexcept;
    bool SetClip_PathFill(const std::vector<PsPathPoint>& path, const fz_matrix* matrix, PsFillMode fill);
    bool SetClip_PathStroke(const std::vector<PsPathPoint>& path, const fz_matrix* matrix, const PsGraphState& state);
    // Clips what follows to the coverage of a mask drawn under the matrix
    // (the unit square onto the device), until the state is restored.
    bool SetClip_Mask(const PsBitmap& mask, const fz_matrix& matrix);
    bool DrawPath(const std::vector<PsPathPoint>& path, const fz_matrix* matrix, const PsGraphState* state,
                  PsArgb fill_color, PsArgb stroke_color, PsFillMode fill, int blend);
    bool FillRectWithBlend() const noexcept { return false; }
    bool DrawCosmeticLine(fz_point from, fz_point to, PsArgb color, int blend);
    bool GetClipBox(PsDevRect* out) const noexcept;
    bool GetDIBits() const noexcept { return false; }
    bool SetDIBits(const PsBitmap& bitmap, PsArgb color, const PsDevRect& source, int left, int top, int blend);
    bool StretchDIBits(const PsBitmap& bitmap, PsArgb color, int left, int top, int width, int height,
                       const PsDevRect* clip, bool interpolate, int blend);
    bool StartDIBits(const PsBitmap& bitmap, int alpha, PsArgb color, const fz_matrix& matrix, bool interpolate,
                     int blend);
    bool DrawDeviceText() const noexcept { return false; }
    bool DrawShading() const noexcept { return false; }

    cairo_t* context() const noexcept { return _cr; }
    // Device pixels per unit of the context's space, for rasters the
    // driver's caller draws itself.
    float raster_scale() const noexcept { return _raster_scale; }
    int depth() const noexcept { return static_cast<int>(_states.size()); }

private:
    struct Push {
        enum Kind { kClip, kStrokeLayer, kMaskLayer } kind;
        std::vector<PsPathPoint> path; // stroke layers: device space
        PsGraphState state;
        float width = 0;
        cairo_surface_t* mask = nullptr; // mask layers, owned
        cairo_matrix_t mask_matrix{};
    };
    struct SavedState {
        std::vector<Push> pushes;
        bool clip_set;
        PsDevRect clip;
    };

    void build_path(const std::vector<PsPathPoint>& path, const fz_matrix* matrix) const;
    void set_color(PsArgb color) const;
    void apply_stroke(const PsGraphState& state, const fz_matrix* matrix, bool hollow_path_built);
    void undo_pushes(SavedState& state);
    void intersect_clip(PsDevRect rect) noexcept;

    cairo_t* _cr; // not owned
    int _pixel_width;
    int _pixel_height;
    float _raster_scale;
    std::vector<SavedState> _states;
    bool _clip_set = false;
    PsDevRect _clip{};
    bool _base_clip_set = false;
    PsDevRect _base_clip{};
};

// A MuPDF device drawing through a new driver over the context. Throws as
// MuPDF does (call inside fz_try); the caller drops it.
fz_device* pdf_new_windows_print_device(fz_context* ctx, cairo_t* cr, bool clear_white);

// Draws the job's page (its samples are unused) into the context; never
// throws, as pdf_render_page.
PdfPageRenderResult pdf_render_page_to_cairo(fz_context* ctx, const PdfPageRenderJob& job, cairo_t* cr,
                                             bool clear_white) noexcept;

#endif // KESTROVA_PDFSDK_PDF_WIN_PRINTING_H
