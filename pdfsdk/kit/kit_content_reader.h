// kit::ContentReader: the top-level elements of a content stream (a form
// XObject, usually an appearance) through MuPDF's interpreter with a
// processor of the kit's own, which tracks the graphics state. Paths keep
// their operators and coordinates as written (in the space the CTM maps
// from); forms are reported, not entered.
#ifndef KESTROVA_PDFSDK_KIT_CONTENT_READER_H
#define KESTROVA_PDFSDK_KIT_CONTENT_READER_H

#include "kit_obj.h"
#include "kit_page.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit {

enum class ContentKind { Path, Text, Image, Form };

struct GraphicsState {
    Matrix ctm;
    double line_width = 1;
    int line_cap = 0;
    int line_join = 0;
    double miter_limit = 10;
    std::vector<double> dashes;
    double dash_phase = 0;
    // Colour spaces by their MuPDF names ("DeviceRGB"); components as given.
    std::string stroke_space = "DeviceGray";
    std::string fill_space = "DeviceGray";
    std::vector<float> stroke_color{0};
    std::vector<float> fill_color{0};
    double stroke_alpha = 1;
    double fill_alpha = 1;
    std::string blend_mode = "Normal";
};

struct ContentElement {
    ContentKind kind = ContentKind::Path;
    GraphicsState state;

    // Paths: pc_path_op values and their coordinates (two per point, four
    // for a rectangle), with how the path was painted.
    std::vector<std::uint8_t> ops;
    std::vector<double> coords;
    bool stroked = false;
    bool filled = false;
    bool even_odd = false;

    // Text: one run per show operator.
    std::string font_name; // the font's base name, without a subset tag
    double font_size = 0;
    int render_mode = 0;
    double rise = 0;
    double leading = 0;
    Matrix text_matrix; // where the run starts
    std::string codes;  // the shown bytes
    std::string text;   // as UTF-8, through the font's Unicode mapping

    // Images and forms: the resource name; images also their pixel size.
    std::string name;
    int width = 0;
    int height = 0;
};

class ContentReader {
public:
    // Appends the elements of a stream to `out`. Resources are the stream's
    // own when `resources` is null. A failure raises kit::Error after the
    // elements read up to it were appended.
    static void read(const Obj& stream, const Obj& resources, std::vector<ContentElement>& out);
    static std::vector<ContentElement> read(const Obj& stream);
    // As above, asking `more` after each appended element whether to go
    // on: once it answers false the interpreter stops parsing the stream,
    // so a caller that needs only its start does not pay for the rest.
    static void read(const Obj& stream, const Obj& resources, std::vector<ContentElement>& out,
                     const std::function<bool(const ContentElement&)>& more);
};

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_CONTENT_READER_H
