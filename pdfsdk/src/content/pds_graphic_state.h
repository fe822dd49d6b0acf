// The graphic state a content parse gives each page object, as plain
// data: shared, never changed once an object holds it (a change makes a
// new copy), so thousands of objects of one state cost one copy.
#ifndef KESTROVA_PDFSDK_PDS_GRAPHIC_STATE_H
#define KESTROVA_PDFSDK_PDS_GRAPHIC_STATE_H

#include "content/pdf_color.h"
#include "objects/pds_object.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class CPdfFont;
struct PdsPathData;
struct PdsTextRunData;

// A kept pdf_obj that copies by sharing.
using PdsObjRef = std::shared_ptr<pdf_obj>;
inline PdsObjRef pds_obj_ref(pdf_obj* obj)
{
    return obj ? PdsObjRef(pdf_keep(obj).release(), PdfObjDrop{}) : PdsObjRef();
}

// A colour as the content names it (the space's name, a resource name
// or a device family, and the pattern's resource name) with the colour
// object the getters lend out.
struct PdsColorValue {
    std::string space = "DeviceGray";
    std::string pattern;
    CPdfColor color;

    bool is_pattern() const noexcept
    {
        return color.space() && color.space()->family() == kColorSpacePattern;
    }
};

struct PdsGraphicState {
    float line_width = 1.0f;
    float miter_limit = 10.0f;
    int line_cap = 0;
    int line_join = 0;
    std::vector<float> dash;
    float dash_phase = 0.0f;
    std::string rendering_intent;
    PdsColorValue fill;
    PdsColorValue stroke;
    float fill_alpha = 1.0f;
    float stroke_alpha = 1.0f;
    std::string blend_mode = "Normal";
    PdsObjRef soft_mask;
    bool fill_overprint = false;
    bool stroke_overprint = false;
    int overprint_mode = 0;
    // The matrix in force when an ExtGState set the soft mask.
    fz_matrix smask_matrix = fz_identity;
    // ExtGState entries the fields above do not hold (transfer functions,
    // halftones, stroke adjustment, ...), as one dictionary, so a rewrite
    // keeps them.
    PdsObjRef ext_extras;
};

// Whether an ExtGState key is one the graphic state or the text state
// holds in a field of its own (or the parser carries as an operator).
inline bool pds_ext_gstate_key_kept(const char* key) noexcept
{
    static constexpr const char* kKept[] = {"Type", "LW", "LC", "LJ", "ML", "D", "RI", "FL", "Font",
                                           "BM", "SMask", "CA", "ca", "OP", "op", "OPM"};
    for (const char* kept : kKept)
        if (std::strcmp(kept, key) == 0)
            return true;
    return false;
}

// The text state values a text object keeps. Horizontal scaling and rise
// are folded into each object's matrix and origin when it is made.
struct PdsTextParams {
    CPdfFont* font = nullptr;
    float font_size = 0.0f;
    float char_spacing = 0.0f;
    float word_spacing = 0.0f;
    int render_mode = 0;
};

// The clip in force: paths with their matrix and rule, and text runs of
// the clipping render modes (kept by their text objects' shared data).
struct PdsClipPath {
    std::shared_ptr<const PdsPathData> path;
    fz_matrix matrix;
    bool even_odd;
};
struct PdsClip {
    std::vector<PdsClipPath> paths;
    std::vector<std::shared_ptr<const PdsTextRunData>> texts;
};

// The blend mode's number (0 Normal ... 15 Luminosity).
inline int blend_mode_number(const std::string& name)
{
    return fz_lookup_blendmode(name.c_str());
}

// An operator the object model has no place for (marked-content points,
// Type 3 glyph metrics, flatness, operators MuPDF does not know), kept as
// its content-stream text so a rewrite loses nothing.
struct PdsOpaqueOp {
    std::string text;
};

#endif // KESTROVA_PDFSDK_PDS_GRAPHIC_STATE_H
