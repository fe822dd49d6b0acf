/*
 * Turns page objects back into content operators, gathered in _out, and a resource dictionary,
 * gathered in _resources. _state mirrors the graphics state a reader would have at the end of
 * _out, and _saved mirrors its q stack. For each object the writer first leaves the levels that do
 * not fit, then adds the missing marks, clip, placement and state, and then writes the object
 * itself. Forms are written by child writers that share _shared and _added with the root.
 * Rewritten form streams are queued and stored by the root at the very end, so an error while
 * writing leaves them untouched.
 */
#include "content/pds_content_writer.h"

#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "content/pds_content.h"
#include "objects/pds_dictionary.h"
#include "content/pds_form.h"
#include "content/pds_image.h"
#include "sdk/pdf_pdfsdk.h"
#include "objects/pds_object_registry.h"
#include "content/pds_page_object.h"
#include "content/pds_path.h"
#include "content/pds_shading.h"
#include "objects/pds_stream.h"
#include "content/pds_text.h"
#include "sdk/ps_fz_context.h"
#include "content/pds_content_writer_compare.h"
#include "sdk/ps_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <utility>

using pds_content_writer::float_eq;
using pds_content_writer::matrix_eq;

namespace {

constexpr const char* kWriterFunction = "CPdsContentWriter::write";
// The parser leaves forms nested deeper empty: such a form is never rewritten.
constexpr std::size_t kMaxFormDepth = 32;

// A matrix that has no inverse, or one so large that a relative matrix taken from it would lose
// precision, must not become the base for later objects. write_object gives such an object a q and
// Q of its own. [70000 0 0 1 0 0] counts as degenerate although its determinant is 70000.
bool degenerate(const fz_matrix& m) noexcept
{
    const float largest = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
    return m.a * m.d - m.b * m.c == 0.0f || largest > 65536.0f;
}

// Shared path data is equal at once. Two separate paths without points count as different, which
// costs a clip rewrite at most.
bool same_points(const PdsPathData& a, const PdsPathData& b) noexcept
{
    if (&a == &b)
        return true;
    if (a.points.empty() || a.points.size() != b.points.size())
        return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const PdsPathPointData& p = a.points[i];
        const PdsPathPointData& q = b.points[i];
        if (p.type != q.type || p.close != q.close || !float_eq(p.x, q.x) || !float_eq(p.y, q.y))
            return false;
    }
    return true;
}

// Both path pointers must be set. The same outline reached through another matrix counts as a
// different clip.
bool same_clip_path(const PdsClipPath& a, const PdsClipPath& b) noexcept
{
    return a.even_odd == b.even_odd && matrix_eq(a.matrix, b.matrix) && same_points(*a.path, *b.path);
}

// An axis-aligned rectangle as re writes it, exactly.
bool has_dirty_object(const CPdsContent& content) noexcept
{
    for (int i = 0; i < content.size(); ++i)
        if (content.at(i).dirty())
            return true;
    return false;
}

// True when re gives back exactly these corners. The first edge must be horizontal: (10,20)
// (110,20) (110,70) (10,70) passes with w 100 and h 50. The last two sums catch rounding: from x 1
// to x 1e-9, w becomes -1 and the sum 0, so the path stays lines.
bool is_rectangle(const PdsPathData& path) noexcept
{
    const auto& p = path.points;
    if (p.size() != 4 || p[0].type != kPathMoveTo || !p[3].close || p[0].close || p[1].close || p[2].close)
        return false;
    for (int i = 1; i < 4; ++i)
        if (p[static_cast<std::size_t>(i)].type != kPathLineTo)
            return false;
    const float w = p[1].x - p[0].x;
    const float h = p[2].y - p[1].y;
    return p[1].y == p[0].y && p[2].x == p[1].x && p[3].x == p[0].x && p[3].y == p[2].y && p[0].x + w == p[1].x &&
           p[0].y + h == p[2].y;
}

// The four points re made at first, still as re made them: a move, three
// lines, closed at the last and nowhere before.
bool is_rect_subpath(const std::vector<PdsPathPointData>& p, std::size_t first) noexcept
{
    if (first + 3 >= p.size() || p[first].type != kPathMoveTo || !p[first + 3].close)
        return false;
    for (std::size_t i = first + 1; i <= first + 3; ++i)
        if (p[i].type != kPathLineTo || p[i - 1].close)
            return false;
    return true;
}

} // namespace

CPdsContentWriter::CPdsContentWriter(CPdfDoc& doc, bool rewrite_forms)
    : _doc(doc)
    , _ctx(doc.ctx())
    , _rewrite_forms(rewrite_forms)
    , _shared(std::make_shared<Shared>())
    , _added(std::make_shared<std::vector<int>>())
    , _marks(doc.objects())
{
    // pdf_new_dict hands over a reference, which _resources owns from here on.
    fz_context* ctx = _ctx;
    pdf_document* pdf = doc.doc();
    _resources.reset(
        fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_dict(ctx, pdf, 4); }));
    // Content starts with DeviceGray black for fill and stroke, so the mirrored state starts there
    // too.
    const std::shared_ptr<CPdfColorSpace> gray = CPdfColorSpace::load(PDF_NAME(DeviceGray));
    _state.g.fill.color = CPdfColor(gray, {0.0f});
    _state.g.stroke.color = CPdfColor(gray, {0.0f});
}

// The writer for a form drawn by parent. The delegated constructor gives it its own text, marks
// and resource dictionary; the shared records then replace the fresh ones. A form inherits the
// graphics state at Do, so the state is copied. The matrix and clip start anew, because the child
// writes in the form's own space and no Q inside the form could end a clip set outside it.
CPdsContentWriter::CPdsContentWriter(CPdsContentWriter& parent, const State& state)
    : CPdsContentWriter(parent._doc, parent._rewrite_forms)
{
    _root = false;
    _shared = parent._shared;
    _added = parent._added;
    _filter = parent._filter;
    _state = state;
    _state.ctm = fz_identity;
    _state.clip = PdsClip{};
}

CPdsContentWriter::~CPdsContentWriter() = default;

void CPdsContentWriter::append_number(std::string& out, double value)
{
    // What PDF cannot express becomes 0 rather than a token readers reject.
    if (!std::isfinite(value))
        value = 0;
    char buffer[128];
    std::to_chars_result done;
    const auto as_float = static_cast<float>(value);
    if (value == 0 || as_float == 0) {
        // Never a signed zero.
        out += '0';
        return;
    }
    // PDF numbers have no exponent form, hence the fixed format: 0.1f gives "0.1" and 0.00001f
    // gives "0.00001".
    if (std::isfinite(as_float))
        // The shortest text that reads back as the stored value.
        done = std::to_chars(buffer, buffer + sizeof buffer, as_float, std::chars_format::fixed);
    else
        done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    out.append(buffer, static_cast<std::size_t>(done.ptr - buffer));
}

void CPdsContentWriter::number(double value)
{
    append_number(_out, value);
}

// Returns the matrix that cm needs to turn base into m, that is m times the inverse of base. The
// determinant of base must not be zero; place checks that first. With base [2 0 0 2 10 10] and m
// [4 0 0 4 30 50] the inverse is [0.5 0 0 0.5 -5 -5], which gives [2 0 0 2 10 20].
fz_matrix CPdsContentWriter::relative_matrix(const fz_matrix& m, const fz_matrix& base)
{
    // In double: one rounding to float per component.
    const double det = static_cast<double>(base.a) * base.d - static_cast<double>(base.b) * base.c;
    const double ia = base.d / det;
    const double ib = -base.b / det;
    const double ic = -base.c / det;
    const double id = base.a / det;
    const double ie = -(base.e * ia + base.f * ic);
    const double if_ = -(base.e * ib + base.f * id);
    const auto component = [](double x, double y, double u, double v, double w = 0) {
        return static_cast<float>(x * u + y * v + w);
    };
    return fz_matrix{component(m.a, m.b, ia, ic), component(m.a, m.b, ib, id), component(m.c, m.d, ia, ic),
                     component(m.c, m.d, ib, id), component(m.e, m.f, ia, ic, ie), component(m.e, m.f, ib, id, if_)};
}

// Leaves a space at the end, so the operator can follow directly.
void CPdsContentWriter::matrix(const fz_matrix& m)
{
    for (const float v : {m.a, m.b, m.c, m.d, m.e, m.f}) {
        number(v);
        _out += ' ';
    }
}

void CPdsContentWriter::log_skipped(std::string_view what) const
{
    ps_log(PsLogLevel::Warning, std::string("Content writer: ") + std::string(what));
}

// Resources.

int CPdsContentWriter::indirect_number(pdf_obj* obj) const
{
    fz_context* ctx = _ctx;
    pdf_document* pdf = _doc.doc();
    return fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept {
        if (pdf_is_indirect(ctx, obj))
            return pdf_to_num(ctx, obj);
        // A resolved object knows only the number of the indirect object it lies in. That object
        // is loaded and compared by address, so a dictionary nested inside object 12 gives 0, not
        // 12. For callers 0 means there is nothing to refer to and the object has to be copied.
        const int num = pdf_obj_parent_num(ctx, obj);
        if (num <= 0 || num >= pdf_xref_len(ctx, pdf))
            return 0;
        pdf_obj* loaded = pdf_load_object(ctx, pdf, num);
        const bool same = loaded == obj;
        pdf_drop_obj(ctx, loaded);
        return same ? num : 0;
    });
}

// Gathers the object numbers that this content and the forms below it dropped. A level adds its
// own numbers before the depth test, and the depth limit also ends the walk should forms contain
// each other.
void CPdsContentWriter::collect_dropped(const CPdsContent& content, std::set<int>& into, int depth)
{
    into.insert(content.dropped_resources().begin(), content.dropped_resources().end());
    if (static_cast<std::size_t>(depth) >= kMaxFormDepth)
        return;
    for (int i = 0; i < content.size(); ++i)
        if (content.at(i).kind() == kPdsPageForm)
            collect_dropped(static_cast<const CPdsForm&>(content.at(i)).form_content(), into, depth + 1);
}

void CPdsContentWriter::keep_unused_resources(pdf_obj* source)
{
    // Resource-less annotation appearances are drawn by some readers with
    // the page's resources, by name: what the content's resources name
    // stays under that name where the writer left it free. XObjects the
    // contents dropped stay out.
    fz_context* ctx = _ctx;
    pdf_obj* resources = _resources.get();
    const std::set<int>& dropped = _shared->dropped;
    fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept {
        fz_try(ctx)
        {
            pdf_obj* from = pdf_resolve_indirect(ctx, source);
            // Leaving fz_try by break is allowed in MuPDF, while a return would leave its error
            // stack out of step.
            if (!pdf_is_dict(ctx, from))
                break;
            for (int i = 0; i < pdf_dict_len(ctx, from); ++i) {
                pdf_obj* key = pdf_dict_get_key(ctx, from, i);
                pdf_obj* value = pdf_dict_get_val(ctx, from, i);
                pdf_obj* category = pdf_resolve_indirect(ctx, value);
                // An entry that is not a dictionary, such as a ProcSet array, is taken whole and
                // only when the writer has none under that key.
                if (!pdf_is_dict(ctx, category)) {
                    if (!pdf_dict_get(ctx, resources, key))
                        pdf_dict_put_drop(ctx, resources, key, pdf_deep_copy_obj(ctx, category));
                    continue;
                }
                pdf_obj* into = pdf_dict_get(ctx, resources, key);
                if (!pdf_is_dict(ctx, into))
                    into = pdf_dict_put_dict(ctx, resources, key, pdf_dict_len(ctx, category));
                const bool xobjects = pdf_name_eq(ctx, key, PDF_NAME(XObject));
                for (int j = 0; j < pdf_dict_len(ctx, category); ++j) {
                    pdf_obj* name = pdf_dict_get_key(ctx, category, j);
                    pdf_obj* entry = pdf_dict_get_val(ctx, category, j);
                    // The writer's own resource holds this name and the written text refers to it,
                    // so the source's entry must not replace it.
                    if (pdf_dict_get(ctx, into, name))
                        continue;
                    if (xobjects && pdf_is_indirect(ctx, entry) && dropped.contains(pdf_to_num(ctx, entry)))
                        continue;
                    // A reference is shared as it is. A direct object is copied, so that a change
                    // in one dictionary does not show in the other.
                    if (pdf_is_indirect(ctx, entry))
                        pdf_dict_put(ctx, into, name, entry);
                    else
                        pdf_dict_put_drop(ctx, into, name, pdf_deep_copy_obj(ctx, entry));
                }
                // The category may have been made just above and then received nothing.
                if (pdf_dict_len(ctx, into) == 0)
                    pdf_dict_del(ctx, resources, key);
            }
        }
        fz_catch(ctx)
        {
            // Keeping them is a courtesy: the content's own are in place.
        }
    });
}

// Gives an object that can be named in this document. Objects of this document, or bound to none,
// come back as they are. One from another document is copied once and the copy is kept in
// _localised, so the returned pointer is borrowed and lives as long as that entry. The source
// document must still be known to the SDK, otherwise this raises.
pdf_obj* CPdsContentWriter::localise(pdf_obj* obj)
{
    fz_context* ctx = _ctx;
    pdf_document* bound = fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_get_bound_document(ctx, obj); });
    if (!bound || bound == _doc.doc())
        return obj;
    if (const auto found = _localised.find(obj); found != _localised.end()) {
        pdf_obj* held = found->second.get();
        return fz_guard(ctx, kWriterFunction, kPdfErrorUnknown,
                        [&]() noexcept { return pdf_resolve_indirect(ctx, held); });
    }
    CPdfDoc* source = CPdfSDK::instance().find_doc(bound);
    if (!source)
        KV_PDF_RAISE(kWriterFunction, kPdfErrorInvalidObject);
    PdfObjPtr copy = _doc.copy_object(obj, *source, {});
    pdf_obj* held = copy.get();
    pdf_obj* local = fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect(ctx, held); });
    _localised.emplace(obj, std::move(copy));
    return local;
}

// Returns the resource name for obj in the given category and adds the entry when there is none
// yet. The name comes back without its slash and unescaped; callers pass it through
// pdf_name_syntax. remember must be false for an object that is released soon after the call:
// _names is keyed by address, and a later object at the same address would get the wrong name.
std::string CPdsContentWriter::realise(pdf_obj* obj, pdf_obj* category, const char* prefix, bool remember)
{
    const auto found = remember ? _names.find(obj) : _names.end();
    if (found != _names.end())
        return found->second;
    // Another document's resource is named by its copy in this one.
    if (pdf_obj* local = localise(obj); local != obj) {
        // The copy belongs to this document, so the recursion goes one level deep. Both addresses
        // then lead to the same name.
        const std::string name = realise(local, category, prefix, remember);
        if (remember)
            _names.emplace(obj, name);
        return name;
    }
    const int num = indirect_number(obj);
    fz_context* ctx = _ctx;
    pdf_document* pdf = _doc.doc();
    pdf_obj* resources = _resources.get();
    pdf_obj* dict = fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* sub = pdf_dict_get(ctx, resources, category);
        if (!pdf_is_dict(ctx, sub))
            sub = pdf_dict_put_dict(ctx, resources, category, 4);
        return sub;
    });
    // A resource this writer named already keeps that name; a new one
    // gets the prefix and the first counter from 0 not yet in use.
    std::string name;
    const int index = fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept {
        for (int i = 0; i < pdf_dict_len(ctx, dict); ++i) {
            pdf_obj* value = pdf_dict_get_val(ctx, dict, i);
            // References match by object number or by the object they resolve to. Direct entries
            // match by address or, when obj has no number of its own, by equal value, so equal
            // direct dictionaries share one entry.
            const bool same = pdf_is_indirect(ctx, value)
                                  ? (num > 0 && pdf_to_num(ctx, value) == num) || pdf_resolve_indirect(ctx, value) == obj
                                  : value == obj || (num == 0 && pdf_objcmp(ctx, value, obj) == 0);
            if (same)
                return i;
        }
        return -1;
    });
    if (index >= 0) {
        name = fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_name(ctx, pdf_dict_get_key(ctx, dict, index)); });
    } else {
        // Gaps are filled: with F0 and F2 in use, the next font becomes F1.
        for (int counter = 0;; ++counter) {
            name = prefix + std::to_string(counter);
            const char* key = name.c_str();
            if (!fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_dict_gets(ctx, dict, key) != nullptr; }))
                break;
        }
        const char* key = name.c_str();
        fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept {
            // A numbered object is entered as a reference, so the resource stays shared; a direct
            // one is copied. The dictionary keeps its own reference to value, hence the drop on
            // both outcomes.
            pdf_obj* value = num > 0 ? pdf_new_indirect(ctx, pdf, num, 0) : pdf_deep_copy_obj(ctx, obj);
            fz_try(ctx) { pdf_dict_puts(ctx, dict, key, value); }
            fz_always(ctx) { pdf_drop_obj(ctx, value); }
            fz_catch(ctx) { fz_rethrow(ctx); }
        });
    }
    if (remember)
        _names.emplace(obj, name);
    return name;
}

std::string CPdsContentWriter::properties_name(pdf_obj* dict)
{
    if (dict)
        return pdf_name_syntax(realise(dict, PDF_NAME(Properties), "MC"));
    // A missing /Properties entry stays a name that leads to no properties.
    fz_context* ctx = _ctx;
    pdf_document* pdf = _doc.doc();
    // This dictionary is released on return, so it is realised without being remembered. Further
    // missing entries still find the same name, because empty dictionaries compare equal.
    PdfObjPtr empty(
        fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_dict(ctx, pdf, 0); }));
    return pdf_name_syntax(realise(empty.get(), PDF_NAME(Properties), "MC", false));
}

std::string CPdsContentWriter::inline_object(pdf_obj* dict)
{
    if (!dict)
        return "<<>>";
    fz_context* ctx = _ctx;
    // Given no buffer, pdf_sprint_obj allocates the text. It is freed below once out holds a copy.
    char* text = fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept {
        size_t len = 0;
        return pdf_sprint_obj(ctx, nullptr, 0, &len, dict, 1, 0);
    });
    std::string out = text ? text : "";
    fz_free(ctx, text);
    return out;
}

// Names are cached per font pointer, null included. A null font, or one without a dictionary, is
// written as a plain Type1 Helvetica. That dictionary is made afresh each time and not remembered
// by address, but equal values match in realise, so all such fonts share one resource.
std::string CPdsContentWriter::realise_font(const CPdfFont* font)
{
    const auto found = _font_names.find(font);
    if (found != _font_names.end())
        return found->second;
    std::string name;
    if (font && font->dict()) {
        name = realise(font->dict(), PDF_NAME(Font), "F");
    } else {
        fz_context* ctx = _ctx;
        pdf_document* pdf = _doc.doc();
        PdfObjPtr standard(fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_obj* dict = pdf_new_dict(ctx, pdf, 3);
            fz_try(ctx)
            {
                pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Font));
                pdf_dict_put(ctx, dict, PDF_NAME(Subtype), PDF_NAME(Type1));
                pdf_dict_put_name(ctx, dict, PDF_NAME(BaseFont), "Helvetica");
            }
            fz_catch(ctx)
            {
                pdf_drop_obj(ctx, dict);
                fz_rethrow(ctx);
            }
            return dict;
        }));
        name = realise(standard.get(), PDF_NAME(Font), "F", false);
    }
    _font_names.emplace(font, name);
    return name;
}

// State.

void CPdsContentWriter::push()
{
    // q is not allowed between BT and ET. The text must also end before the state is saved, since
    // ending it may add clipping text that belongs to the outer level.
    close_text();
    _saved.push_back(_state);
    _out += "q\n";
}

void CPdsContentWriter::restore_q_depth(std::size_t depth)
{
    while (_saved.size() > depth)
        pop();
}

// Ends the innermost q level; without one it does nothing. Marked sequences and the text object
// opened inside must close before the Q.
void CPdsContentWriter::pop()
{
    if (_saved.empty())
        return;
    // Sequences opened inside this level end before its Q.
    _marks.close_above(_saved.size() - 1, *this);
    close_text();
    // This has to follow close_text: pending clipping text is added to the inner state there and
    // goes away with it. Done earlier, the outer state would claim a clip that Q removes.
    _state = std::move(_saved.back());
    _saved.pop_back();
    _out += "Q\n";
    // The placement q itself has just been left. With the placement at level 3, going from three
    // saved states to two clears it, which also ends the loop in close_levels.
    if (_saved.size() < _placement_level)
        _placement_level = 0;
}

void CPdsContentWriter::begin_text()
{
    if (_in_text)
        return;
    _out += "BT\n";
    _in_text = true;
    // Remembers how many marked sequences were open at BT, so that close_text ends just those
    // begun inside the text object.
    _text_marks = static_cast<std::size_t>(_marks.open_count());
    _state.font_set = false;
    // BT resets the text matrices, so the tracked line starts at the identity.
    _line = fz_identity;
    _text_next.reset();
}

void CPdsContentWriter::close_text()
{
    if (!_in_text)
        return;
    // The order matters: text still held back has to be written first, then the sequences opened
    // inside are ended so they nest within BT and ET, and ET comes last.
    flush_run();
    _marks.close_to(_text_marks, *this);
    _out += "ET\n";
    _in_text = false;
    _text_clip_saved = false;
    write_clip_text_end();
}

// Clipping text takes effect at ET. Until then the runs wait in _pending_clip_text, and here they
// join the clip of the current level.
void CPdsContentWriter::write_clip_text_end()
{
    if (_pending_clip_text.empty())
        return;
    auto& texts = _state.clip.texts;
    texts.insert(texts.end(), _pending_clip_text.begin(), _pending_clip_text.end());
    _pending_clip_text.clear();
}

// Brings the CTM to m with a single cm. It does nothing when m is already in force, and raises
// when the current CTM has no inverse, since no cm could lead from there to m. cm may not stand
// inside a text object, so that is closed first. The wanted matrix is recorded, not the product of
// the rounded numbers.
void CPdsContentWriter::place(const fz_matrix& m)
{
    if (matrix_eq(m, _state.ctm))
        return;
    if (_state.ctm.a * _state.ctm.d - _state.ctm.b * _state.ctm.c == 0.0f)
        KV_PDF_RAISE(kWriterFunction, kPdfErrorNotImplemented);
    close_text();
    matrix(relative_matrix(m, _state.ctm));
    _out += "cm\n";
    _state.ctm = m;
}

// Objects.

void CPdsContentWriter::write(const CPdsContent& content)
{
    // Content the parse could not read whole would come back without the rest.
    if (_rewrite_forms && content.incomplete())
        KV_PDF_RAISE(kWriterFunction, kPdfErrorNotImplemented);
    // Both caches are keyed by address and hold just for this content. Names given earlier stay in
    // _resources, where realise finds them again.
    _names.clear();
    _font_names.clear();
    // The whole tree is gathered before anything is written, because child writers consult the
    // same set when they keep unused resources.
    if (_root)
        collect_dropped(content, _shared->dropped, 0);
    for (int i = 0; i < content.size(); ++i) {
        const CPdsPageObject& object = content.at(i);
        if (!_filter || _filter(object))
            write_object(object);
    }
    // Trailing operators were not part of the last text run's block, so ET comes before them.
    close_text();
    // Operators after the last object keep their place at the end.
    const auto& trailing = const_cast<CPdsContent&>(content).trailing_ops();
    if (!trailing.empty()) {
        for (const PdsOpaqueOp& op : trailing) {
            _out += op.text;
            _out += '\n';
        }
    }
    // An empty mark ends the sequences still open, and the loop then balances each q left with a
    // Q.
    _marks.transition(CPdsContentMark(_doc.objects()), *this);
    while (!_saved.empty())
        pop();
    // This follows the objects so that names given while writing win over the source's names.
    keep_unused_resources(content.resources());
    if (_root)
        store_form_rewrites();
}

void CPdsContentWriter::store_form_rewrites()
{
    CPdsObjectRegistry& objects = _doc.objects();
    // The queue is emptied before the loop, so a second write with this writer does not store
    // these forms again.
    for (FormRewrite& rewrite : std::exchange(_shared->rewrites, {})) {
        CPdsStream* wrapper = as_stream(objects.wrap(rewrite.stream, nullptr));
        if (!wrapper)
            KV_PDF_RAISE(kWriterFunction, kPdfErrorNotImplemented);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(rewrite.text.data());
        wrapper->set_data(std::span<const std::uint8_t>(bytes, rewrite.text.size()), true);
        CPdsDictionary& dict = wrapper->dict();
        // The new data is plain text; the old filter entries would make a reader decode it
        // wrongly.
        dict.remove_element("Filter");
        dict.remove_element("DecodeParms");
        CPdsObject* resources = objects.adopt(std::move(rewrite.resources), &dict);
        dict.set_element("Resources", resources->obj());
    }
}

// Writes one object with what leads to it. Levels are left before marks are opened. The clip is
// written before the placement, so it survives when the placement ends, and the graphics state is
// written before the object's own q, so the next object can go on using it.
void CPdsContentWriter::write_object(const CPdsPageObject& object)
{
    const PdfPageObjectType kind = object.kind();
    if (kind != kPdsPageText)
        close_text();
    _run_mark = kind == kPdsPageText ? _out.size() : std::string::npos;
    fz_matrix m = object.object_matrix();
    if (kind == kPdsPageForm) {
        // The form's own /Matrix comes on top of the CTM at Do.
        const auto& form = static_cast<const CPdsForm&>(object);
        const fz_matrix own = pdf_dict_get_matrix(_ctx, form.stream(), PDF_NAME(Matrix));
        if (own.a * own.d - own.b * own.c == 0.0f) {
            log_skipped("a form with a degenerate /Matrix");
            return;
        }
        // Do puts the form's matrix in front of the CTM, so the CTM needed is the inverse of that
        // matrix times form_matrix. With /Matrix [2 0 0 2 0 0] and form_matrix [2 0 0 2 50 50],
        // the cm must lead to [1 0 0 1 50 50].
        m = fz_concat(fz_invert_matrix(own), form.form_matrix());
    }
    // Images and objects with a degenerate matrix get their own q and Q around cm. Text takes no
    // cm here, and the other kinds use the shared placement level below.
    const bool saved = kind == kPdsPageImage || (kind != kPdsPageText && degenerate(m));
    // The levels to leave come first: their Q ends the marked sequences
    // opened inside them, which the transition then opens again.
    close_levels(object, m, saved);
    // Sequences the source began inside its text object open inside ours,
    // so the runs between them share one text object as they did.
    const std::size_t inside_text = kind == kPdsPageText && object.leading_ops().empty()
                                        ? static_cast<const CPdsText&>(object).run().outer_marks
                                        : SIZE_MAX;
    _marks.transition(object.marks(), *this, inside_text);
    for (const PdsOpaqueOp& op : object.leading_ops()) {
        _out += op.text;
        _out += '\n';
    }
    write_clip(object);
    if (kind != kPdsPageText && !saved && !matrix_eq(m, _state.ctm)) {
        // Opens the level that later objects of the same matrix share: three paths placed alike
        // need one q and one cm.
        push();
        _placement_level = _saved.size();
        place(m);
    }
    write_gstate(object);
    if (saved)
        push();
    // This writes a cm only for objects with their own q; the others were placed above or already
    // stand at m.
    if (kind != kPdsPageText)
        place(m);
    switch (kind) {
    case kPdsPageText:
        // Closing the text object for the clip or state above ended the
        // sequences begun inside it.
        _marks.transition(object.marks(), *this, inside_text);
        write_text(static_cast<const CPdsText&>(object));
        break;
    case kPdsPageForm:
        write_form(static_cast<const CPdsForm&>(object));
        break;
    case kPdsPageImage:
        write_image(static_cast<const CPdsImage&>(object));
        break;
    case kPdsPagePath:
        write_path(static_cast<const CPdsPath&>(object));
        break;
    case kPdsPageShading: {
        pdf_obj* shading = static_cast<const CPdsShading&>(object).shading();
        if (!shading) {
            log_skipped("a shading without its resource");
            break;
        }
        _out += '/';
        _out += pdf_name_syntax(realise(pdf_resolve_indirect(_ctx, shading), PDF_NAME(Shading), "Sh"));
        _out += " sh\n";
        break;
    }
    default:
        break;
    }
    if (saved)
        pop();
}

// Leaves q levels until the rest can be reached by adding operators alone: first a placement that
// does not fit, then ExtGState entries the object lacks, then clips it does not have.
void CPdsContentWriter::close_levels(const CPdsPageObject& object, const fz_matrix& m, bool saved)
{
    const PdfPageObjectType kind = object.kind();
    // Objects are placed from the CTM outside any placement, in a q of
    // their own that later objects of the same matrix share: a chain of
    // relative cm operators would add up their rounding.
    if (_placement_level > 0 && (kind == kPdsPageText || saved || !matrix_eq(m, _state.ctm)))
        while (_placement_level > 0)
            pop();
    // An ExtGState entry without an initial value ends only with the Q of
    // the level it was set in.
    pdf_obj* extras = object.gstate() ? object.gstate()->ext_extras.get() : nullptr;
    while (!_saved.empty() && lacks_uninitialisable(_state.g.ext_extras.get(), extras))
        pop();
    static const PdsClip kNone;
    const PdsClip& next = object.clip() ? *object.clip() : kNone;
    // Clipping text of the open block takes effect at its ET.
    if (!_pending_clip_text.empty() && next.texts.size() > _state.clip.texts.size())
        close_text();
    for (;;) {
        const PdsClip& current = _state.clip;
        std::size_t paths = 0;
        // The clip in force must be a leading part of the wanted one. With paths A, B in force and
        // A, C wanted, levels are left until only A remains, and write_clip then adds C. Text runs
        // are compared by pointer, not by content.
        while (paths < current.paths.size() && paths < next.paths.size() &&
               same_clip_path(current.paths[paths], next.paths[paths]))
            ++paths;
        std::size_t texts = 0;
        while (texts < current.texts.size() && texts < next.texts.size() && current.texts[texts] == next.texts[texts])
            ++texts;
        if (paths == current.paths.size() && texts == current.texts.size())
            break;
        // A clip cannot be taken back but by the Q of its level.
        if (_saved.empty())
            KV_PDF_RAISE(kWriterFunction, kPdfErrorNotImplemented);
        pop();
    }
}

// Adds the part of the clip that is still missing. It relies on close_levels having made the
// current clip a leading part of the wanted one, so comparing the counts is enough.
void CPdsContentWriter::write_clip(const CPdsPageObject& object)
{
    static const PdsClip kNone;
    const PdsClip& next = object.clip() ? *object.clip() : kNone;
    const std::size_t have_paths = _state.clip.paths.size();
    const std::size_t have_texts = _state.clip.texts.size();
    if (next.paths.size() == have_paths && next.texts.size() == have_texts)
        return;
    // The additions get a level of their own, whose Q can take them back for a later object.
    push();
    for (std::size_t i = have_paths; i < next.paths.size(); ++i) {
        const PdsClipPath& clip = next.paths[i];
        // A clip path keeps its own matrix. Its points are mapped by that matrix and then by the
        // inverse of the CTM, so no cm is needed.
        write_path_points(*clip.path, fz_concat(clip.matrix, fz_invert_matrix(_state.ctm)));
        _out += clip.even_odd ? "W* n\n" : "W n\n";
        _state.clip.paths.push_back(clip);
    }
    // Clipping text written elsewhere (its object filtered out or in
    // another content) would leave the clip short.
    for (std::size_t i = have_texts; i < next.texts.size(); ++i) {
        const PdsTextRunData& run = *next.texts[i];
        // Only render modes 4 to 7 add text to the clip; a run in mode 2, for example, cannot
        // supply one.
        if (run.params.render_mode < 4 || run.params.render_mode > 7)
            KV_PDF_RAISE(kWriterFunction, kPdfErrorNotImplemented);
        // Mode 7 paints nothing: the run as clip only.
        PdsTextRunData clip_only = run;
        clip_only.params.render_mode = 7;
        _text_clip_saved = true;
        CPdsText text(_doc, std::make_shared<const PdsTextRunData>(std::move(clip_only)));
        write_text(text);
        // What is recorded is the original run, not the clip_only copy, since close_levels
        // compares runs by pointer. A copy would never match, and the clip would be written again
        // for each object.
        _pending_clip_text.assign(1, next.texts[i]);
        if (_in_text) {
            close_text();
        } else {
            // Skipped (a font of unknown type): the clip is taken as it stands.
            write_clip_text_end();
            _text_clip_saved = false;
        }
    }
}

// Paths, images and forms.

void CPdsContentWriter::write_path_points(const PdsPathData& path, const fz_matrix& map)
{
    // Points go through map in double and are written in the space then in force. A null map is
    // not possible: callers pass the identity when the CTM already places the path.
    const auto coordinate = [&](double value) {
        number(value);
        _out += ' ';
    };
    // In double: the identity gives the stored value back exactly.
    const auto point = [&](float x, float y) {
        coordinate(static_cast<double>(x) * map.a + static_cast<double>(y) * map.c + map.e);
        coordinate(static_cast<double>(x) * map.b + static_cast<double>(y) * map.d + map.f);
    };
    const auto& points = path.points;
    // re can express scaling and shifting but not rotation or skew; under any other map the four
    // corners are written as lines.
    const bool axis_aligned = map.b == 0 && map.c == 0;
    std::vector<PdsPathData::Rect> rects = path.rects;
    // A path made through the interface that is one rectangle is one re.
    if (!path.from_content && rects.empty() && is_rectangle(path))
        rects.push_back(PdsPathData::Rect{0, points[2].x - points[0].x, points[2].y - points[0].y});
    std::size_t next_rect = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PdsPathPointData& p = points[i];
        // Records for points already passed, such as a rectangle whose points were changed since,
        // are skipped.
        while (next_rect < rects.size() && rects[next_rect].first < i)
            ++next_rect;
        if (axis_aligned && next_rect < rects.size() && rects[next_rect].first == i && is_rect_subpath(points, i)) {
            // Width and height come from the record, not from the corners, so the source's numbers
            // come back unrounded. A rectangle at (10,20) of 100 by 50 under a scale of 2 gives
            // "20 40 200 100 re".
            const PdsPathData::Rect& rect = rects[next_rect];
            point(p.x, p.y);
            coordinate(static_cast<double>(rect.w) * map.a);
            coordinate(static_cast<double>(rect.h) * map.d);
            _out += "re\n";
            // Together with the loop's own step this passes the four points of the rectangle.
            i += 3;
            continue;
        }
        if (p.type == kPathBezierTo) {
            // A curve takes three points in a row, two controls and the end. When they are not all
            // there, the path is closed and the remaining points are left out.
            if (i + 2 >= points.size() || points[i + 1].type != kPathBezierTo || points[i + 2].type != kPathBezierTo) {
                _out += "h\n";
                return;
            }
            point(p.x, p.y);
            point(points[i + 1].x, points[i + 1].y);
            point(points[i + 2].x, points[i + 2].y);
            _out += "c\n";
            i += 2;
            // i now stands on the end point, whose close flag is the one that counts.
            if (points[i].close)
                _out += "h\n";
            continue;
        }
        point(p.x, p.y);
        _out += p.type == kPathMoveTo ? "m\n" : "l\n";
        if (p.close)
            _out += "h\n";
    }
}

// Writes the points unmapped, as write_object has already placed the CTM, and picks one painting
// operator from fill rule and stroke. Even-odd with stroke gives B*, winding alone gives f, and
// neither fill nor stroke gives n.
void CPdsContentWriter::write_path(const CPdsPath& path)
{
    const PdfFillRule fill = path.fill_rule();
    if (fill < kFillRuleNone || fill > kFillRuleWinding)
        KV_PDF_RAISE(kWriterFunction, kPdfErrorNotImplemented);
    // A path without points paints nothing.
    if (path.path().points.empty())
        return;
    write_path_points(path.path(), fz_identity);
    const bool stroke = path.stroke();
    if (fill == kFillRuleNone)
        _out += stroke ? "S" : "n";
    else if (fill == kFillRuleEvenOdd)
        _out += stroke ? "B*" : "f*";
    else
        _out += stroke ? "B" : "f";
    _out += '\n';
}

void CPdsContentWriter::write_image(const CPdsImage& image)
{
    const fz_matrix m = image.object_matrix();
    // The image is a unit square under this matrix; with either axis of zero length it covers no
    // area.
    if ((m.a == 0 && m.b == 0) || (m.c == 0 && m.d == 0)) {
        log_skipped("an image with a degenerate matrix");
        return;
    }
    pdf_obj* stream = image.xobject() ? pdf_resolve_indirect(_ctx, image.xobject()) : nullptr;
    PdfObjPtr made;
    if (!stream) {
        // An inline image becomes an image XObject of its own.
        fz_context* ctx = _ctx;
        pdf_document* pdf = _doc.doc();
        fz_image* fz = image.image();
        if (!fz)
            KV_PDF_RAISE(kWriterFunction, kPdfErrorNotImplemented);
        made.reset(
            fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_add_image(ctx, pdf, fz); }));
        stream = made.get();
        // The object number goes into the list shared by all writers of this tree, which records
        // the objects made on the way.
        _added->push_back(pdf_to_num(ctx, stream));
    }
    _out += '/';
    // The reference in made ends with this function, so its address must not enter _names.
    _out += pdf_name_syntax(realise(stream, PDF_NAME(XObject), "Im", !made));
    _out += " Do\n";
}

// Draws a form in one of three ways. When forms are rewritten, its objects are written by a child
// and queued for storing, and the form is named as before. Otherwise a changed form is drawn
// through a temporary copy. A form that is unchanged, already handled or in the middle of being
// written is simply named.
void CPdsContentWriter::write_form(const CPdsForm& form)
{
    pdf_obj* stream = form.stream();
    const auto found = _names.find(stream);
    auto& shared = *_shared;
    // A form that draws itself, directly or through others, is on this list and is only named,
    // which ends the recursion.
    const bool open = std::find(shared.open_forms.begin(), shared.open_forms.end(), stream) != shared.open_forms.end();
    // A form read only in part is named as it stands while nothing in it changed.
    const CPdsContent& inner = form.form_content();
    // An incomplete form with changes is not kept, so the child's write raises instead of losing
    // the part that was not read.
    const bool keep = inner.incomplete() && !inner.changed() && !has_dirty_object(inner);
    // rewritten_forms is shared by the whole tree, so a form drawn in several places is written
    // and queued once.
    if (found == _names.end() && _rewrite_forms && !_forms_as_stored && !keep && !open &&
        shared.open_forms.size() < kMaxFormDepth && !shared.rewritten_forms.contains(stream)) {
        close_text();
        CPdsContentWriter child(*this, _state);
        shared.open_forms.push_back(stream);
        // Takes the form off the open list even when the child raises.
        struct Pop {
            std::vector<pdf_obj*>& forms;
            ~Pop() { forms.pop_back(); }
        } pop_form{shared.open_forms};
        child.write(form.form_content());
        shared.rewritten_forms.insert(stream);
        // Checked before queueing, so an unusable stream stops the write before any form has been
        // stored.
        if (!as_stream(_doc.objects().wrap(stream, nullptr)))
            KV_PDF_RAISE(kWriterFunction, kPdfErrorNotImplemented);
        // The child's text and resources move to the queue. The form keeps its object, so the name
        // written below stays right once the new data is stored.
        shared.rewrites.push_back(FormRewrite{stream, std::move(child._out), std::move(child._resources)});
    }
    // Drawing shows a changed form as it is now: its objects go into a
    // temporary copy of the form, which the drawing deletes again.
    if (found == _names.end() && !_rewrite_forms && !_forms_as_stored && !open &&
        shared.open_forms.size() < kMaxFormDepth && !inner.incomplete() && (inner.changed() || has_dirty_object(inner))) {
        pdf_obj* drawn = nullptr;
        // The copy is made at the first drawing and reused by every writer of the tree.
        if (const auto made = shared.temporary_forms.find(stream); made != shared.temporary_forms.end()) {
            drawn = made->second.get();
        } else {
            close_text();
            CPdsContentWriter child(*this, _state);
            shared.open_forms.push_back(stream);
            struct Pop {
                std::vector<pdf_obj*>& forms;
                ~Pop() { forms.pop_back(); }
            } pop_form{shared.open_forms};
            child.write(inner);
            drawn = temporary_form(stream, child._out, child._resources.get());
        }
        _out += '/';
        _out += pdf_name_syntax(realise(drawn, PDF_NAME(XObject), "Fm"));
        _out += " Do\n";
        return;
    }
    _out += '/';
    _out += pdf_name_syntax(realise(stream, PDF_NAME(XObject), "Fm"));
    _out += " Do\n";
}

// Adds a stream with the form's dictionary but new data and resources, so BBox and Matrix carry
// over and the stored form is not touched. The result is a borrowed pointer to the resolved
// stream.
pdf_obj* CPdsContentWriter::temporary_form(pdf_obj* form, const std::string& text, pdf_obj* resources)
{
    fz_context* ctx = _ctx;
    pdf_document* pdf = _doc.doc();
    pdf_obj* ref = fz_guard(ctx, kWriterFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* dict = pdf_copy_dict(ctx, form);
        fz_buffer* data = nullptr;
        pdf_obj* made = nullptr;
        fz_try(ctx)
        {
            // The text is stored unfiltered, so entries describing the old data must not be copied
            // with the rest; pdf_add_stream deals with the length.
            pdf_dict_del(ctx, dict, PDF_NAME(Filter));
            pdf_dict_del(ctx, dict, PDF_NAME(DecodeParms));
            pdf_dict_del(ctx, dict, PDF_NAME(Length));
            pdf_dict_put(ctx, dict, PDF_NAME(Resources), resources);
            data = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(text.data()),
                                                  text.size());
            made = pdf_add_stream(ctx, pdf, data, dict, 0);
        }
        fz_always(ctx)
        {
            fz_drop_buffer(ctx, data);
            pdf_drop_obj(ctx, dict);
        }
        fz_catch(ctx) fz_rethrow(ctx);
        return made;
    });
    PdfObjPtr held(ref);
    _added->push_back(pdf_to_num(ctx, ref));
    pdf_obj* resolved = pdf_resolve_indirect(ctx, ref);
    // The cache owns the reference from here on, and later drawings of the same form find it under
    // the original stream.
    _shared->temporary_forms.emplace(form, std::move(held));
    return resolved;
}
