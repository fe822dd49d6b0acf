/*
 * Cuts content out of PDF pages by area and paints over the gap. Redactions are validated and
 * grouped by page, and each page then goes through fixed stages: a check for looping or excessive
 * form nesting, MuPDF's pass over text and image pixels, the kit's own pass over vector paths, and
 * last the overlay. Each stage reads the page content the one before left behind, so their order
 * matters. The path pass recurses through nested forms, replacing those it alters with copies and
 * remembering results for repeated draws. The whole run holds the document's mutex.
 */
#include "kit_redactor.h"

#include "kit_content_filter.h"
#include "kit_document_core.h"
#include "kit_error.h"

#include <mupdf/pdf.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Owns a loaded page for one scope, so a throw from a later MuPDF call still drops it.
struct LoadedRedactorPage {
    fz_context* ctx;
    pdf_page* page;
    ~LoadedRedactorPage() { fz_drop_page(ctx, &page->super); }
};

// Holds the reference pdf_create_annot hands out. Dropping it leaves the annotation on the page,
// where the redaction pass finds it.
struct HeldAnnot {
    fz_context* ctx;
    pdf_annot* annot;
    ~HeldAnnot() { pdf_drop_annot(ctx, annot); }
};

// Appends a content stream operand with four decimals and a trailing space: 0.5 becomes "0.5000 ".
// A value too long for the buffer is written as 0, which keeps the operand count right for the
// operator that follows.
void number(std::string& text, double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    text += ec == std::errc() ? std::string(buffer, end) : std::string("0");
    text += ' ';
}

// Turns one redaction into the rectangles to clear. A positive one gives its area as it stands,
// not clipped to the media box.
std::vector<Rect> areas_of(const Redaction& redaction, const Rect& media)
{
    const Rect a = redaction.area;
    if (!redaction.negative)
        return {a};
    // The bands below and above span the full width; left and right fill only the height between,
    // so the four do not overlap. With media 0 0 612 792 and area 100 200 300 400 they are 0 0 612
    // 200, 0 400 612 792, 0 200 100 400 and 300 200 612 400.
    std::vector<Rect> around{
        {media.x1, media.y1, media.x2, std::max(media.y1, a.y1)}, // below
        {media.x1, std::min(media.y2, a.y2), media.x2, media.y2}, // above
        {media.x1, std::max(media.y1, a.y1), std::max(media.x1, a.x1), std::min(media.y2, a.y2)}, // left
        {std::min(media.x2, a.x2), std::max(media.y1, a.y1), media.x2, std::min(media.y2, a.y2)}, // right
    };
    // An area reaching a media edge leaves an empty or inverted band there. The negated tests also
    // drop rectangles with NaN coordinates. Nothing is left when the area covers the whole media
    // box.
    std::erase_if(around, [](const Rect& r) { return !(r.x2 > r.x1) || !(r.y2 > r.y1); });
    return around;
}

// Joins the page's content into one byte run, whether Contents is a single stream or an array.
// Entries that are not streams are skipped, so a page without content gives no bytes.
std::vector<unsigned char> page_content(const Obj& page)
{
    const Obj contents = page.get("Contents");
    std::vector<unsigned char> bytes;
    auto add = [&](const Obj& stream) {
        if (!stream.is_stream())
            return;
        const std::vector<unsigned char> part = stream.stream_bytes();
        bytes.insert(bytes.end(), part.begin(), part.end());
        // Keeps the last token of one stream from running into the first of the next.
        bytes.push_back('\n');
    };
    if (contents.type() == ObjType::Array) {
        for (int i = 0; i < contents.size(); ++i)
            add(contents.at(i));
    } else {
        add(contents);
    }
    return bytes;
}

// Forms nest rarely more than a few levels; deeper or wider nesting is a
// hostile file, refused rather than redacted in part.
constexpr int kMaxFormDepth = 32;
constexpr int kMaxFormVisits = 10000;

// Copies the top level of a dictionary, without the keys in leaving_out. Anything but a dictionary
// gives an empty one, so callers can pass a missing entry. The extra slot leaves room for the
// entry they add afterwards.
Obj copy_dict(Document& document, const Obj& dict, std::initializer_list<std::string_view> leaving_out = {})
{
    Obj copy = document.new_dict(dict.type() == ObjType::Dict ? dict.size() + 1 : 1);
    if (dict.type() != ObjType::Dict)
        return copy;
    for (int i = 0; i < dict.size(); ++i) {
        const std::string key = dict.key_at(i);
        if (std::find(leaving_out.begin(), leaving_out.end(), key) == leaving_out.end())
            copy.put(key, dict.value_at(i));
    }
    return copy;
}

// Gives nothing for an array of the wrong shape, leaving the default to the caller.
std::optional<Matrix> matrix_of(const Obj& array)
{
    if (array.type() != ObjType::Array || array.size() != 6)
        return std::nullopt;
    double v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = array.at(i).to_real();
    return Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Applies m first and by second; the order matters. Scaling by 2 and then moving by 10 takes x = 3
// to 16, while the other way round gives 26.
Matrix then(const Matrix& m, const Matrix& by)
{
    return {m.a * by.a + m.b * by.c,        m.a * by.b + m.b * by.d,        m.c * by.a + m.d * by.c,
            m.c * by.b + m.d * by.d,        m.e * by.a + m.f * by.c + by.e, m.e * by.b + m.f * by.d + by.f};
}

// Tests the upright bounds of the transformed BBox against the boxes. Under rotation these bounds
// can be larger than the form itself, so it may report a form that misses, which costs only a
// needless filtering. A form without a usable BBox counts as meeting.
bool form_meets(const Obj& form, const Matrix& full, const std::vector<Rect>& boxes)
{
    const Obj bbox = form.get("BBox");
    if (bbox.type() != ObjType::Array || bbox.size() != 4)
        return true;
    // Inverted infinite bounds, so the first corner sets all four.
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    const double xs[2] = {bbox.at(0).to_real(), bbox.at(2).to_real()};
    const double ys[2] = {bbox.at(1).to_real(), bbox.at(3).to_real()};
    for (const double x : xs)
        for (const double y : ys) {
            const double px = full.a * x + full.c * y + full.e, py = full.b * x + full.d * y + full.f;
            x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
        }
    // Inclusive comparisons: a form that only touches a box edge is filtered too.
    for (const Rect& r : boxes)
        if (x1 <= r.x2 && x2 >= r.x1 && y1 <= r.y2 && y2 >= r.y1)
            return true;
    return false;
}

// Drops path painting over the boxes in content and in every form it
// draws over them. A form drawn over a box gets a filtered copy under a new
// name (the original may be drawn elsewhere, or by other pages).
class FormFilter {
public:
    FormFilter(Document& document, const std::vector<Rect>& boxes) : _document(document), _boxes(boxes) {}

    struct Result {
        std::vector<unsigned char> bytes;
        bool changed = false;
        Obj resources; // the resources to use with bytes
        bool new_resources = false;
    };

    // Filters one content stream; start maps its coordinates to the page space the boxes are in.
    // It recurses through filtered_form for each form drawn, with depth counting the levels. The
    // resources passed in are left unchanged: when forms were replaced, the result carries a copy.
    Result filter(const std::vector<unsigned char>& content, const Obj& resources, const Matrix& start, int depth)
    {
        std::vector<std::pair<std::string, Obj>> added;
        std::vector<std::string> replaced, kept;
        const Obj xobjects = resources.get("XObject");
        // Called for each XObject drawn, with the matrix in force there. Returning a name makes
        // the content draw that instead; returning nothing leaves the draw alone.
        auto hook = [&](const std::string& name, const Matrix& ctm) -> std::optional<std::string> {
            const std::optional<Obj> copy = filtered_form(xobjects.get(name), resources, ctm, depth);
            if (!copy) {
                kept.push_back(name);
                return std::nullopt;
            }
            // The same form drawn again under the same matrix yields the same cached copy, which
            // keeps the name it was given.
            for (const auto& [given, stream] : added)
                if (stream.object_number() == copy->object_number())
                    return given;
            std::string fresh;
            for (int n = static_cast<int>(added.size());; ++n) {
                fresh = "KvRedacted" + std::to_string(n);
                if (xobjects.get(fresh).is_null())
                    break;
            }
            added.emplace_back(fresh, *copy);
            replaced.push_back(name);
            return fresh;
        };
        ContentFilterResult filtered = drop_paths_in(content, _boxes, start, hook);
        Result result{std::move(filtered.bytes), filtered.dropped > 0 || !added.empty(), resources};
        if (!added.empty()) {
            result.new_resources = true;
            result.resources = copy_dict(_document, resources);
            Obj names = copy_dict(_document, xobjects);
            // One name can be drawn both over a box and away from it. The original entry goes only
            // when every draw was replaced; otherwise the content still needs it.
            for (const std::string& name : replaced)
                if (std::find(kept.begin(), kept.end(), name) == kept.end())
                    names.erase(name);
            for (const auto& [name, stream] : added)
                names.put(name, stream);
            result.resources.put("XObject", names);
        }
        return result;
    }

private:
    // The filtered copy of a form drawn under ctm, or none when it stays.
    std::optional<Obj> filtered_form(const Obj& form, const Obj& outer_resources, const Matrix& ctm, int depth)
    {
        // Images and other XObjects are left alone here, as MuPDF's pass has dealt with image
        // pixels.
        if (!form.is_stream() || form.get("Subtype").type() != ObjType::Name ||
            form.get("Subtype").to_name() != "Form")
            return std::nullopt;
        // The form's own Matrix applies before the matrix of the place it is drawn.
        const Matrix full = then(matrix_of(form.get("Matrix")).value_or(Matrix{}), ctm);
        if (!form_meets(form, full, _boxes))
            return std::nullopt;
        // Counted before the cache lookup, so repeated draws of one form use up the limit as well.
        if (depth >= kMaxFormDepth || ++_visits > kMaxFormVisits)
            KIT_FAIL(Error::kArgument, "forms nested too deeply to redact");
        // A form without resources of its own uses those of what draws it.
        const Obj own = form.get("Resources");
        // The result depends on where the form lands and, when it has no resources of its own, on
        // whose it borrows. Both belong in the key beside the object number.
        const auto key = std::make_tuple(form.object_number(), own.is_null() ? outer_resources.handle() : nullptr,
                                         full.a, full.b, full.c, full.d, full.e, full.f);
        // A stored empty result is an answer too: the form was filtered and stays as it is.
        if (const auto found = _done.find(key); found != _done.end())
            return found->second;
        Result inner = filter(form.stream_bytes(), own.is_null() ? outer_resources : own, full, depth + 1);
        std::optional<Obj> copy;
        if (inner.changed) {
            // The left-out stream entries describe the original encoded bytes, not the decoded
            // ones written here. Resources are set anew, so a form that borrowed its drawer's now
            // names them itself.
            Obj dict = copy_dict(_document, form, {"Length", "Filter", "DecodeParms", "Resources"});
            if (!inner.resources.is_null())
                dict.put("Resources", inner.resources);
            copy = _document.add_stream(dict, inner.bytes, true);
        }
        _done.emplace(key, copy);
        return copy;
    }

    Document& _document;
    // Held by reference: the vector must outlive the filter.
    const std::vector<Rect>& _boxes;
    int _visits = 0;
    // Results by form, borrowed resources and full matrix, shared by all levels of the recursion.
    std::map<std::tuple<int, pdf_obj*, double, double, double, double, double, double>, std::optional<Obj>> _done;
};

// MuPDF's redaction enters every form drawn, and a form drawing itself
// makes it fail leaking what it made: such nesting is refused before
// anything changes.
void check_forms(const std::vector<unsigned char>& content, const Obj& resources, std::vector<int>& open,
                 std::set<int>& checked, int& visits)
{
    const Obj xobjects = resources.get("XObject");
    std::vector<std::string> names;
    // Run only to collect the names drawn; the bytes it returns are discarded.
    drop_paths_in(content, {}, Matrix{}, [&names](const std::string& name, const Matrix&) -> std::optional<std::string> {
        names.push_back(name);
        return std::nullopt;
    });
    for (const std::string& name : names) {
        const Obj form = xobjects.get(name);
        if (!form.is_stream() || form.get("Subtype").type() != ObjType::Name || form.get("Subtype").to_name() != "Form")
            continue;
        const int number = form.object_number();
        // open holds the chain of forms being walked. If A draws B and B draws A, A is still in it
        // when met again.
        if (std::find(open.begin(), open.end(), number) != open.end())
            KIT_FAIL(Error::kArgument, "a form draws itself");
        // A form whose walk finished is not entered again, so shared forms do not multiply the
        // work.
        if (checked.contains(number))
            continue;
        if (static_cast<int>(open.size()) >= kMaxFormDepth || ++visits > kMaxFormVisits)
            KIT_FAIL(Error::kArgument, "forms nested too deeply to redact");
        open.push_back(number);
        const Obj own = form.get("Resources");
        check_forms(form.stream_bytes(), own.is_null() ? resources : own, open, checked, visits);
        open.pop_back();
        checked.insert(number);
    }
}

// The page's resources, inherited from the page tree where it has none.
Obj page_resources(const Obj& page)
{
    Obj node = page;
    // The level limit ends the climb when Parent links form a loop.
    for (int level = 0; level < 64 && !node.is_null(); ++level) {
        Obj resources = node.get("Resources");
        if (!resources.is_null())
            return resources;
        node = node.get("Parent");
    }
    return {};
}

// Redacts one page in a single pass for all its redactions. The form check comes before the first
// change, so a refusal there leaves the page as it was.
void redact_page(Document& document, int index, const std::vector<Redaction>& redactions,
                 const RedactionAppearance& appearance)
{
    const CorePtr& core = document.core();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    Page page = document.page(index);
    Obj dict = page.object();
    const Rect media = page.box(Box::Media);

    // Every area of every redaction on the page, in user space. It can be empty, when negative
    // areas cover the whole media box; MuPDF's pass is then skipped but borders are still drawn.
    std::vector<Rect> boxes;
    for (const Redaction& r : redactions)
        for (const Rect& area : areas_of(r, media))
            boxes.push_back(area);
    {
        std::vector<int> open;
        std::set<int> checked;
        int visits = 0;
        check_forms(page_content(dict), page_resources(dict), open, checked, visits);
    }

    // Redact annotations of the page's own stay out of MuPDF's reach.
    std::vector<std::pair<int, Obj>> kept;
    Obj annots = dict.get("Annots");
    if (annots.type() == ObjType::Array) {
        // Backwards, so erasing does not shift the entries still to be visited and each index kept
        // is the original one.
        for (int i = annots.size() - 1; i >= 0; --i) {
            const Obj entry = annots.at(i);
            if (entry.type() == ObjType::Dict && entry.get("Subtype").type() == ObjType::Name &&
                entry.get("Subtype").to_name() == "Redact") {
                kept.emplace_back(i, entry);
                annots.erase(i);
            }
        }
    }
    auto restore = [&] {
        Obj now = dict.get("Annots");
        if (kept.empty())
            return;
        if (now.type() != ObjType::Array) {
            now = document.new_array(static_cast<int>(kept.size()));
            dict.put("Annots", now);
            now = dict.get("Annots");
        }
        // Kept entries are in falling index order, so the reverse walk inserts the lowest first
        // and each lands at its old place: with 1 and 3 taken from five entries, 1 goes in before
        // 3. The clamp covers an array that has since become shorter.
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            now.insert(std::min(it->first, now.size()), it->second);
    };
    try {
        if (!boxes.empty()) {
            const std::vector<unsigned char> original = page_content(dict);
            // Put in place before the page is loaded, so MuPDF's pass works on this single joined
            // stream.
            dict.put("Contents", document.add_stream(document.new_dict(1), with_text_matrices(original), true));
            LoadedRedactorPage loaded{ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, index))};
            fz_matrix ctm = fz_identity;
            fz_matrix* into = &ctm;
            KIT_FZ(ctx, pdf_page_transform(ctx, loaded.page, nullptr, into));
            for (const Rect& r : boxes) {
                HeldAnnot annot{ctx, KIT_FZ(ctx, pdf_create_annot(ctx, loaded.page, PDF_ANNOT_REDACT))};
                // The boxes are in PDF user space, while pdf_set_annot_rect takes MuPDF's page
                // space, so each goes through the page transform first.
                const fz_rect area = fz_transform_rect(
                    fz_make_rect(static_cast<float>(r.x1), static_cast<float>(r.y1), static_cast<float>(r.x2),
                                 static_cast<float>(r.y2)),
                    ctm);
                KIT_FZ(ctx, pdf_set_annot_rect(ctx, annot.annot, area));
            }
            // The zero turns off MuPDF's own black boxes; the overlay below does the painting.
            pdf_redact_options options{0, PDF_REDACT_IMAGE_PIXELS};
            pdf_redact_options* chosen = &options;
            KIT_FZ(ctx, pdf_redact_page(ctx, doc, loaded.page, chosen));
        }

        // Paths first, those of forms included, then the overlay drawn after
        // everything else.
        FormFilter forms(document, boxes);
        // Content and resources are read afresh, because MuPDF's pass may have replaced both.
        FormFilter::Result filtered = forms.filter(page_content(dict), page_resources(dict), Matrix{}, 0);
        // Set on the page itself even when the resources were inherited, so other pages under the
        // same tree node keep theirs.
        if (filtered.new_resources)
            dict.put("Resources", filtered.resources);
        std::string overlay = "q\n";
        for (const Redaction& r : redactions) {
            const auto& color = r.negative ? appearance.negative_overlay : appearance.positive_overlay;
            for (const Rect& area : areas_of(r, media)) {
                // Without a colour nothing is painted, though the content under the area is still
                // removed.
                if (color) {
                    for (const double c : *color)
                        number(overlay, c);
                    overlay += "rg ";
                    // The re operator takes a corner, width and height: area 100 200 300 400 is
                    // written as 100 200 200 200.
                    for (const double v : {area.x1, area.y1, area.x2 - area.x1, area.y2 - area.y1})
                        number(overlay, v);
                    overlay += "re f\n";
                }
            }
            // The border follows the redaction's own area, so for a negative one it frames the
            // part that remains.
            if (appearance.border && appearance.border_width > 0) {
                for (const double c : appearance.border_color)
                    number(overlay, c);
                overlay += "RG ";
                number(overlay, appearance.border_width);
                overlay += "w ";
                for (const double v : {r.area.x1, r.area.y1, r.area.x2 - r.area.x1, r.area.y2 - r.area.y1})
                    number(overlay, v);
                overlay += "re S\n";
            }
        }
        overlay += "Q\n";
        std::vector<unsigned char> bytes = std::move(filtered.bytes);
        // The page's own content is wrapped so its state cannot reach the overlay.
        bytes.insert(bytes.begin(), {'q', '\n'});
        bytes.insert(bytes.end(), {'Q', '\n'});
        bytes.insert(bytes.end(), overlay.begin(), overlay.end());
        const Obj stream = document.add_stream(document.new_dict(1), bytes, true);
        dict.put("Contents", stream);
    } catch (...) {
        // The page's own Redact annotations go back on failure as well, before the error travels
        // on.
        restore();
        throw;
    }
    restore();
    // An incremental save would keep the cut content in the file's earlier
    // revision: the next save rewrites the file.
    core->file.next_save_full = true;
    core->touch();
}

} // namespace

// Checks all redactions before touching a page, so a bad one among them throws with nothing
// changed. Grouping by page lets each page be rewritten once, in rising page order, with its
// redactions in the order given.
void redact(Document& document, const std::vector<Redaction>& redactions, const RedactionAppearance& appearance)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    std::map<int, std::vector<Redaction>> by_page;
    const int count = document.page_count();
    for (const Redaction& r : redactions) {
        if (r.page_index < 0 || r.page_index >= count)
            KIT_FAIL(Error::kArgument, "redaction page index out of range");
        // Written as negated comparisons so that NaN coordinates are refused too. An area of zero
        // width or height passes.
        if (!(r.area.x2 >= r.area.x1) || !(r.area.y2 >= r.area.y1))
            KIT_FAIL(Error::kArgument, "redaction area is not a rectangle");
        by_page[r.page_index].push_back(r);
    }
    for (const auto& [index, list] : by_page)
        redact_page(document, index, list, appearance);
}

} // namespace kit
