// CPdsContentParser: builds the page objects of a content stream through
// MuPDF's content interpreter with a processor of its own, keeping the
// graphic state stack itself (MuPDF's run processor keeps its state
// private). Form XObjects are parsed into their form object's content as
// they are met, depth-limited and with cycles cut.
//
// MuPDF's interpreter hands no unknown operator to a processor: it reports
// one and drops it with its operands. When that happens (or a BX section
// appears) the content is parsed once more with each stream also lexed by
// the engine, and the dropped operators travel as opaque items, placed
// after the known operators that came before them.
#ifndef KESTROVA_PDFSDK_PDS_CONTENT_PARSER_H
#define KESTROVA_PDFSDK_PDS_CONTENT_PARSER_H

#include "content/pds_content_mark.h"
#include "content/pds_content_scanner.h"
#include "content/pds_graphic_state.h"

#include <mupdf/pdf.h>

#include <exception>
#include <utility>
#include <memory>
#include <vector>

class CPdfDoc;
class CPdfFont;
class CPdsContent;
class CPdsPageObject;
struct PdsTextRunData;

class CPdsContentParser {
public:
    static constexpr int kMaxFormDepth = 32;
    // Each level copies the tags around it: deeper marked content is read
    // without its inner tags, and the content then refuses its write-back.
    static constexpr std::size_t kMaxMarkDepth = 256;

    explicit CPdsContentParser(CPdfDoc& doc);
    ~CPdsContentParser();
    CPdsContentParser(const CPdsContentParser&) = delete;
    CPdsContentParser& operator=(const CPdsContentParser&) = delete;

    // Appends the objects of contents (a stream or an array of streams)
    // to content. What MuPDF cannot read of a damaged stream ends the
    // objects there and marks the content incomplete (a write-back would
    // lose the rest); a failure of the engine raises.
    void parse(CPdsContent& content, pdf_obj* contents, pdf_obj* resources);

    struct TextState {
        CPdfFont* font = nullptr;
        float size = 0.0f;
        float char_spacing = 0.0f;
        float word_spacing = 0.0f;
        float scale = 1.0f;
        float leading = 0.0f;
        float rise = 0.0f;
        int render = 0;
    };
    struct State {
        fz_matrix ctm = fz_identity;
        std::shared_ptr<PdsGraphicState> g;
        std::shared_ptr<PdsClip> clip;
        TextState text;
    };
    struct Frame {
        CPdsContent* content = nullptr;
        pdf_obj* resources = nullptr;
        State state;
        std::vector<State> saved;
        explicit Frame(CPdsObjectRegistry& registry) : marks(registry) {}
        // The marks in force and the enclosing ones, innermost last.
        CPdsContentMark marks;
        std::vector<CPdsContentMark> outer_marks;
        // Sequences opened past kMaxMarkDepth, closed before the others.
        std::size_t ignored_marks = 0;
        std::shared_ptr<PdsPathData> path;
        fz_point current{0, 0};
        fz_point subpath_start{0, 0};
        bool pending_clip = false;
        bool clip_even_odd = false;
        fz_matrix tm = fz_identity;
        fz_matrix tlm = fz_identity;
        // A show left the pen where it stands: no operator placed it since.
        bool pen_after_show = false;
        // The marked sequences open at BT.
        std::size_t marks_at_text_begin = 0;
        std::vector<std::shared_ptr<const PdsTextRunData>> text_clip;
        std::vector<PdsOpaqueOp> pending_ops;
        // Operators MuPDF drops, placed by the known operators before them.
        std::vector<PdsUnknownOperator> unknown;
        size_t next_unknown = 0;
        int known = 0;
        bool in_gs = false;
    };

    // The processor's operations (called from MuPDF's interpreter).
    Frame& frame() { return *_frames.back(); }
    // Before each operator's callbacks: the unknown operators before it
    // are carried first. The ExtGState entries of gs count as gs.
    void count_operator();
    void set_in_gs(bool in_gs) { frame().in_gs = in_gs; }
    void saw_compatibility_section() noexcept { _saw_unknown = true; }
    void saw_unknown_operator() noexcept { _saw_unknown = true; }
    // A stream ended early: the content lacks what followed.
    void saw_read_error() noexcept;
    PdsGraphicState& edit_gstate();
    PdsClip& edit_clip();
    void add_object(std::unique_ptr<CPdsPageObject> object);
    void add_opaque(std::string text);
    void mark_begin(const char* tag, pdf_obj* raw, pdf_obj* cooked);
    void mark_end();
    void path_point(float x, float y, PdfPathPointType type);
    void path_close();
    void path_rect(float x, float y, float w, float h);
    void paint_path(bool close, bool stroke, PdfFillRule fill);
    void set_font(const char* name, pdf_font_desc* desc, float size);
    void show_text(pdf_obj* array, const unsigned char* bytes, size_t len);
    void next_line() { text_move(0, -frame().state.text.leading); }
    void text_move(float tx, float ty);
    void set_color(bool stroke, const char* space, fz_colorspace* cs);
    void set_components(bool stroke, int n, const float* values, const char* pattern);
    void set_device_color(bool stroke, const char* space, std::initializer_list<float> values);
    void draw_image(const char* name, fz_image* image);
    void draw_shading(const char* name, fz_shade* shade);
    void draw_form(const char* name, pdf_obj* form);
    void end_text();
    // The colour space the content names: a device family or a resource.
    std::shared_ptr<CPdfColorSpace> color_space(const char* name);
    // A resource of the current content: category /name, or null.
    pdf_obj* resource(pdf_obj* category, const char* name) const;

    std::exception_ptr failure;

private:
    void run(CPdsContent& content, pdf_obj* contents, pdf_obj* resources, State state);

    CPdfDoc& _doc;
    fz_context* _ctx;
    pdf_processor* _proc = nullptr;
    std::vector<std::unique_ptr<Frame>> _frames;
    std::vector<pdf_obj*> _active_forms;
    bool _scan = false;
    bool _saw_unknown = false;
    std::vector<std::pair<pdf_obj*, std::shared_ptr<CPdfColorSpace>>> _spaces;
};

#endif // KESTROVA_PDFSDK_PDS_CONTENT_PARSER_H
