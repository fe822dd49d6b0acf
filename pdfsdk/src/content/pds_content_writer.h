// CPdsContentWriter: turns the object list of a page or a form XObject
// back into content-stream text and the resource dictionary it names. It
// writes only what changes between consecutive objects, keeping the state
// it has written so far; form XObjects met on the way are rewritten by a
// child writer through the object mutators, so their change is undoable.
//
//   CPdsContentWriter writer(doc);
//   writer.write(*page.content());
//   writer.text();        // the content text, "\n" line ends
//   writer.resources();   // a new direct dictionary of doc
//
// Text objects in the same font and text state that the source showed one
// after another from the pen share one show operator (a TJ array when
// they hold adjustments). Horizontal scaling and rise are already in
// the text objects' matrices: the text never sets Tz or Ts.
#ifndef KESTROVA_PDFSDK_PDS_CONTENT_WRITER_H
#define KESTROVA_PDFSDK_PDS_CONTENT_WRITER_H

#include "content/pds_content_mark.h"
#include "content/pds_graphic_state.h"
#include "objects/pds_object.h"

#include <mupdf/pdf.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CPdfDoc;
class CPdfFont;
class CPdsContent;
class CPdsForm;
class CPdsImage;
class CPdsPageObject;
class CPdsPath;
class CPdsText;
struct PdsPathData;

class CPdsContentWriter final : public CPdsMarkedContentWriter {
public:
    // Decides whether an object is written; all are without one.
    using Filter = std::function<bool(const CPdsPageObject&)>;

    // rewrite_forms: form XObjects get their stream rewritten from their
    // objects; without it (drawing) they are named as they stand.
    explicit CPdsContentWriter(CPdfDoc& doc, bool rewrite_forms = true);
    ~CPdsContentWriter();
    CPdsContentWriter(const CPdsContentWriter&) = delete;
    CPdsContentWriter& operator=(const CPdsContentWriter&) = delete;

    void set_filter(Filter filter) { _filter = std::move(filter); }
    // Forms are named as they are stored, changed or not: what they show
    // is kept elsewhere (an undo entry of their own).
    void name_forms_as_stored() noexcept { _forms_as_stored = true; }
    // The writing starts from the state where a form is drawn, so what the
    // form's objects take from there is not written again.
    void start_from(const PdsGraphicState& g, const PdsTextParams& text)
    {
        _state.g = g;
        _state.text = text;
    }
    // Writes every object of content in list order. Raises 151 for a
    // colour without its space, 4 where writing would lose content.
    void write(const CPdsContent& content);
    const std::string& text() const noexcept { return _out; }
    pdf_obj* resources() const noexcept { return _resources.get(); }
    // Numbers of the objects the writing added to the document (image
    // XObjects made of inline images; when drawing, the copies of changed
    // forms).
    const std::vector<int>& added_objects() const noexcept { return *_added; }

    // The marked-content transitions' side.
    void close_text() override;
    void append(std::string_view text) override
    {
        flush_run();
        _out += text;
    }
    std::string properties_name(pdf_obj* dict) override;
    std::string inline_object(pdf_obj* dict) override;
    std::size_t q_depth() const override { return _saved.size(); }
    void restore_q_depth(std::size_t depth) override;
    std::size_t text_marks() const override { return _text_marks; }

    // The writer's number text: the shortest that reads back as the
    // value at float precision, fixed notation, never a signed zero.
    static void append_number(std::string& out, double value);
    // The shortest decimal near value (at most 9 decimals) whose float
    // reads_back accepts: an operand the reader turns into a stored value
    // by its own float arithmetic comes back as the file wrote it.
    template <class ReadsBack>
    static double shortest_reading_back(double value, ReadsBack reads_back)
    {
        double scale = 1;
        for (int decimals = 0; decimals <= 9; ++decimals, scale *= 10) {
            const double rounded = std::round(value * scale) / scale;
            if (reads_back(static_cast<float>(rounded)))
                return rounded;
        }
        return value;
    }
    // m relative to base (m × base⁻¹), computed in double.
    static fz_matrix relative_matrix(const fz_matrix& m, const fz_matrix& base);

private:
    struct State {
        PdsGraphicState g;
        PdsClip clip;
        fz_matrix ctm = fz_identity;
        PdsTextParams text;
        bool font_set = false;
    };
    // Shared by a writer and its children.
    // A form stream's new text and resources, stored once the whole
    // content is written, so a failure changes nothing.
    struct FormRewrite {
        pdf_obj* stream;
        std::string text;
        PdfObjPtr resources;
    };
    struct Shared {
        std::set<pdf_obj*> rewritten_forms;
        std::vector<pdf_obj*> open_forms;
        std::vector<FormRewrite> rewrites;
        // XObjects the contents drawn (the page's and its forms') dropped.
        std::set<int> dropped;
        // Drawing: changed forms and the temporary copies that show them.
        std::map<pdf_obj*, PdfObjPtr> temporary_forms;
    };

    CPdsContentWriter(CPdsContentWriter& parent, const State& state);

    void write_object(const CPdsPageObject& object);
    // The Q levels the object's clip and state cannot stay in, then
    // (after its marks) the clip it adds.
    void close_levels(const CPdsPageObject& object, const fz_matrix& m, bool saved);
    void write_clip(const CPdsPageObject& object);
    void write_gstate(const CPdsPageObject& object);
    void write_line_style(const PdsGraphicState& g);
    void write_colors(const PdsGraphicState& g);
    void write_color(const PdsColorValue& color, bool stroke);
    void write_color_space(const PdsColorValue& color, bool stroke);
    void write_ext_gstate(const PdsGraphicState& g);
    void write_ext_extras(pdf_obj* dict, pdf_obj* was, pdf_obj* now);
    // Whether was holds a carried entry without an initial value that
    // now lacks; whether now sets one that was does not hold as it is.
    bool lacks_uninitialisable(pdf_obj* was, pdf_obj* now) const;
    bool sets_uninitialisable(pdf_obj* was, pdf_obj* now) const;
    void write_path_points(const PdsPathData& path, const fz_matrix& map);
    void write_path(const CPdsPath& path);
    void write_image(const CPdsImage& image);
    void write_form(const CPdsForm& form);
    void store_form_rewrites();
    // A new stream object of the document copying the form's dictionary
    // with text as its content and these resources; its number goes into
    // the added objects. Returns the resolved stream.
    pdf_obj* temporary_form(pdf_obj* form, const std::string& text, pdf_obj* resources);
    void write_text(const CPdsText& text);
    // Moves the pen to m; true when the run goes on in the pending run.
    bool write_text_position(const fz_matrix& m, bool follows_previous);
    // The pending run as its show operator (empty when it holds nothing);
    // the run is cleared.
    std::string take_run();
    void flush_run();
    void append_run_number(double value);
    void append_run_string(std::string_view bytes, bool hex);
    void write_clip_text_end();
    // Places the CTM at m with a cm.
    void place(const fz_matrix& m);
    void push();
    void pop();
    void begin_text() override;
    void number(double value);
    void matrix(const fz_matrix& m);

    // The resource's name in category (prefix and a counter), bound to a
    // reference for an indirect object, to a copy otherwise. An object
    // that dies with the call is not remembered: its address comes back.
    std::string realise(pdf_obj* obj, pdf_obj* category, const char* prefix, bool remember = true);
    // obj when it belongs to the writer's document (or to none); else its
    // copy there, made once per source object (raises 120 when its
    // document is no longer open).
    pdf_obj* localise(pdf_obj* obj);
    // Adds what the content's own resources name under names the writer
    // left free.
    void keep_unused_resources(pdf_obj* source);
    static void collect_dropped(const CPdsContent& content, std::set<int>& into, int depth);
    std::string realise_font(const CPdfFont* font);
    // The indirect object number of a resolved object, 0 for a direct one.
    int indirect_number(pdf_obj* obj) const;
    void log_skipped(std::string_view what) const;

    CPdfDoc& _doc;
    fz_context* _ctx;
    bool _rewrite_forms;
    bool _forms_as_stored = false;
    bool _root = true;
    std::shared_ptr<Shared> _shared;
    std::shared_ptr<std::vector<int>> _added;
    Filter _filter;
    PdfObjPtr _resources;
    std::string _out;
    State _state;
    std::vector<State> _saved;
    std::map<pdf_obj*, std::string> _names;
    std::map<const CPdfFont*, std::string> _font_names;
    // Copies of other documents' objects, kept while the writer lives.
    std::map<pdf_obj*, PdfObjPtr> _localised;
    CPdsMarkedContentState _marks;
    // The depth of the q that holds the current placement, 0 for none.
    std::size_t _placement_level = 0;
    bool _in_text = false;
    // The marked sequences open at the text object's BT.
    std::size_t _text_marks = 0;
    // A q opened for the clipping text of the open text block.
    bool _text_clip_saved = false;
    // Runs of clipping render modes in the open text block: the clip
    // takes them at ET.
    std::vector<std::shared_ptr<const PdsTextRunData>> _pending_clip_text;
    // Runs that go on from the pen are shown by one operator: the run
    // being collected and its bytes not yet encoded.
    struct PendingRun {
        std::string encoded;
        std::string raw;
        bool hex = false;
        bool array = false;
        bool last_was_number = false;
    };
    PendingRun _run;
    // The line matrix of the open text block, relative to the CTM.
    fz_matrix _line = fz_identity;
    // Where the reader's pen stands after the last run shown since the
    // line matrix was set (content space); none while it stands at the line.
    std::optional<fz_matrix> _text_next;
    // Where the output stood when the text object being written began:
    // what its marks and state write goes after the pending run.
    std::size_t _run_mark = std::string::npos;
};

#endif // KESTROVA_PDFSDK_PDS_CONTENT_WRITER_H
