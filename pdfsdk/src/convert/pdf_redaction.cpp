/*
 * Takes the content under redaction boxes out of a document's pages and paints the redactions'
 * overlays there. Apply goes page by page: page_redactions picks the boxes, then apply_page
 * rewrites the content before it removes covered annotations and burns the overlays in.
 * redact_content recurses through forms with a matrix that leads from their coordinates to the
 * page, and redact_object meets one object with one box after another. _image_uses, counted before
 * the first change, tells which streams are drawn more than once. _page is the page
 * follow_clip_text searches, so it is set before any content is touched.
 */
#include "convert/pdf_redaction.h"

#include "annots/pdf_annot.h"
#include "api/pdf_api_frame.h"
#include "api/pdf_exception.h"
#include "content/pds_content.h"
#include "content/pds_form.h"
#include "content/pds_image.h"
#include "content/pds_path.h"
#include "content/pds_shading.h"
#include "content/pds_text.h"
#include "content/ps_clipper_extensions.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "document/pdf_page_tree.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"

#include <array>

namespace {

constexpr const char* kApply = "CPdfRedaction::Apply";

// A page held for the work on it; let go however the work ends.
class RedactionPageHold {
public:
    explicit RedactionPageHold(CPdfPage& page) noexcept : _page(page) {}
    RedactionPageHold(const RedactionPageHold&) = delete;
    RedactionPageHold& operator=(const RedactionPageHold&) = delete;
    ~RedactionPageHold()
    {
        // Only when the work failed already: that failure is the one told.
        if (_held) {
            // An exception leaving a destructor would end the program.
            try {
                _page.release();
            } catch (...) {
            }
        }
    }
    // The last reference writes changed content back: a refused write-back
    // fails the run, since later saves pass the page by with its old content.
    void release()
    {
        // Cleared first: if the page's release throws, the destructor must not release a second
        // time.
        _held = false;
        _page.release();
    }

private:
    CPdfPage& _page;
    bool _held = true;
};

// The result is the upright bounding box, so a turned object counts as larger than it is: a unit
// square turned by 45 degrees becomes about 1.41 wide. Tests made with it lean towards touching a
// box, and an object found inside a box really is.
fz_rect mapped(const fz_rect& rect, const fz_matrix& m) noexcept
{
    return fz_transform_rect(rect, m);
}

// The rectangle's corners through m, in the helper's order: top edge, then
// bottom edge.
std::array<float, 8> quad_through(const fz_rect& r, const fz_matrix& m) noexcept
{
    // For the rectangle 0,0 to 10,5 and the identity this gives 0,5, 10,5, 0,0, 10,0. The corners
    // are kept apart because a rotation makes the box a slanted quad in the target space.
    std::array<float, 8> q{};
    const fz_point corners[] = {{r.x0, r.y1}, {r.x1, r.y1}, {r.x0, r.y0}, {r.x1, r.y0}};
    for (std::size_t i = 0; i < 4; ++i) {
        const fz_point p = fz_transform_point(corners[i], m);
        q[i * 2] = p.x;
        q[i * 2 + 1] = p.y;
    }
    return q;
}

} // namespace

CPdfRedaction::CPdfRedaction(CPdfDoc& doc)
    : _doc(doc)
{
}

CPdfRedaction::~CPdfRedaction() = default;

// Edges count: a rectangle that ends at x 10 touches one that starts at x 10.
bool CPdfRedaction::touches(const fz_rect& a, const fz_rect& b) noexcept
{
    return !(a.x1 < b.x0 || a.x0 > b.x1 || a.y1 < b.y0 || a.y0 > b.y1);
}

// Edges may coincide, so a rectangle lies inside itself.
bool CPdfRedaction::inside(const fz_rect& a, const fz_rect& b) noexcept
{
    return a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1;
}

// The object number of the stream an image or form draws, 0 for other kinds and when there is no
// stream. It is the key of _image_uses and what drop_resource is given.
int CPdfRedaction::xobject_number(const CPdsPageObject& object) const
{
    pdf_obj* stream = nullptr;
    if (object.kind() == kPdsPageImage)
        stream = static_cast<const CPdsImage&>(object).xobject();
    else if (object.kind() == kPdsPageForm)
        stream = static_cast<const CPdsForm&>(object).stream();
    return stream ? pdf_obj_parent_num(_doc.ctx(), stream) : 0;
}

bool CPdfRedaction::used_elsewhere(const CPdsPageObject& object) const
{
    const int num = xobject_number(object);
    // Without a number the uses cannot have been counted, so the stream is taken as shared and
    // gets copied rather than changed in place.
    if (num <= 0)
        return true;
    const auto found = _image_uses.find(num);
    // A number that was never counted reads as not shared.
    return found != _image_uses.end() && found->second > 1;
}

bool CPdfRedaction::AddRedaction(PdfAnnot* redaction)
{
    // A null entry is kept (it counts) and passed by when applying.
    CPdfAnnot* annot = redaction ? annot_from_handle(redaction) : nullptr;
    // An annotation of another document would place its streams here.
    if (redaction && (!annot || &annot->doc() != &_doc))
        KV_PDF_RAISE("CPdfRedaction::AddRedaction", kPdfErrorMalformedInput);
    // One entry, even a null one, makes the list non-empty, and page_redactions then no longer
    // takes the page's redactions by itself.
    _redactions.push_back(annot);
    return true;
}

bool CPdfRedaction::ClearRedactions()
{
    // With the list empty again, the next Apply takes all redaction annotations found on the
    // pages.
    _redactions.clear();
    return true;
}

bool CPdfRedaction::Apply(bool redact_annotations, PdfCancelProc cancel_proc, void* cancel_data)
{
    const int count = _doc.page_count();
    bool counted = false;
    bool applied = false;
    for (int index = 0; index < count; ++index) {
        // Asked once a page, before the page is acquired. Pages finished earlier keep their
        // changes, as nothing here undoes them.
        if (cancel_proc && cancel_proc(cancel_data))
            KV_PDF_RAISE(kApply, kPdfErrorCancelled);
        auto* page = static_cast<CPdfPage*>(_doc.AcquirePage(index));
        RedactionPageHold hold(*page);
        const std::vector<Box> boxes = page_redactions(*page);
        // The hold's destructor lets the untouched page go.
        if (boxes.empty())
            continue;
        // Counting walks the content of the whole document, so it waits for the first page with a
        // box. It must still come before any change, or streams already replaced or removed would
        // distort the counts.
        if (!counted) {
            count_image_uses();
            counted = true;
        }
        // The document must not keep the removed bytes in an earlier
        // revision: from the first change on, only a full save writes it.
        if (!applied) {
            _doc.require_full_save();
            applied = true;
        }
        apply_page(*page, boxes, redact_annotations);
        hold.release();
    }
    return true;
}

// Despite its name the map counts forms as well as images, one for each time the walk meets them:
// a logo drawn on three pages ends at 3, and used_elsewhere then answers true.
void CPdfRedaction::count_image_uses()
{
    _image_uses.clear();
    const int count = _doc.page_count();
    for (int index = 0; index < count; ++index) {
        auto* page = static_cast<CPdfPage*>(_doc.AcquirePage(index));
        RedactionPageHold hold(*page);
        CPdfPage::enum_page_objects(*page->content(), fz_identity, nullptr,
                                    [&](CPdsPageObject& object, const fz_matrix&, CPdsForm*) {
                                        if (const int num = xobject_number(object))
                                            ++_image_uses[num];
                                        return true;
                                    });
    }
}

std::vector<CPdfRedaction::Box> CPdfRedaction::page_redactions(CPdfPage& page)
{
    std::vector<Box> boxes;
    auto take = [&](CPdfAnnot& annot) {
        // A redaction burned in by an earlier Apply is not taken again.
        if (annot.map_subtype() != kAnnotRedact || _applied.contains(&annot))
            return;
        const PdfRect r = annot.get_rect();
        boxes.push_back(Box{&annot, fz_rect{r.left, r.bottom, r.right, r.top}});
    };
    // Nothing was added by hand, so every redaction annotation of the page is taken.
    if (_redactions.empty()) {
        const int n = page.GetNumAnnots();
        for (int i = 0; i < n; ++i)
            if (CPdfAnnot* annot = page.get_annot(i))
                take(*annot);
        return boxes;
    }
    for (CPdfAnnot* annot : _redactions) {
        if (!annot || annot->map_subtype() != kAnnotRedact)
            continue;
        pdf_obj* page_dict = annot->get_page_dict();
        int number = -1;
        // A page dictionary that the page tree cannot place must not stop the run; -1 matches no
        // page, and the annotation is passed by.
        if (page_dict && !api_attempt([&] { number = CPdfPageTree(_doc).page_index(page_dict); }))
            number = -1;
        if (number == page.number())
            take(*annot);
    }
    return boxes;
}

void CPdfRedaction::apply_page(CPdfPage& page, const std::vector<Box>& boxes, bool redact_annotations)
{
    _page = &page;
    // Content goes first and the overlays last: an overlay flattened into the page earlier would
    // lie under its own box and be redacted with the rest.
    redact_content(*page.content(), fz_identity, boxes);
    page.number_objects();
    if (redact_annotations) {
        // Backwards, since removing annotation 3 moves the ones after it down but leaves 0 to 2 in
        // place.
        for (int i = page.GetNumAnnots() - 1; i >= 0; --i) {
            CPdfAnnot* annot = page.get_annot(i);
            // Redaction annotations are left for burn_in, even where two of them overlap.
            if (!annot || annot->map_subtype() == kAnnotRedact)
                continue;
            const PdfRect r = annot->get_rect();
            const fz_rect rect{r.left, r.bottom, r.right, r.top};
            for (const Box& box : boxes) {
                if (touches(rect, box.rect)) {
                    page.remove_annot(*annot, 0);
                    // One box is enough, and annot must not be used once removed.
                    break;
                }
            }
        }
    }
    for (const Box& box : boxes)
        burn_in(page, box);
    _page = nullptr;
}

void CPdfRedaction::burn_in(CPdfPage& page, const Box& box)
{
    CPdfAnnot& annot = *box.annot;
    // Marked before the work, so a redaction whose overlay fails is not taken up by a later Apply.
    _applied.insert(&annot);
    CPdsStream* overlay = nullptr;
    fz_context* ctx = _doc.ctx();
    pdf_obj* ro = fz_guard(ctx, "CPdfRedaction::burn_in", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* value = pdf_dict_gets(ctx, annot.dict(), "RO");
        // The /RO stream has precedence; the appearance stream below is asked for only when there
        // is none.
        return pdf_is_stream(ctx, value) ? value : nullptr;
    });
    if (ro)
        overlay = as_stream(_doc.objects().wrap(ro, nullptr));
    if (!overlay)
        overlay = annot.get_appearance_stream(kAppearanceDown);
    // Without resources of its own the overlay would be parsed, and written
    // back, with the page's.
    if (overlay && !as_dictionary(overlay->dict().element("Resources")))
        overlay->dict().set_element("Resources", pds_new_dict(ctx, _doc.doc()).get());
    page.flatten_annot(annot, overlay);
}

// Redacts the objects of one content, the page's or a form's; m leads from its coordinates to the
// page, where the boxes are. The first pass only notes what goes and what is new, so that indexes
// hold while objects are examined; the second pass changes the list.
void CPdfRedaction::redact_content(CPdsContent& content, const fz_matrix& m, const std::vector<Box>& boxes)
{
    const int count = content.size();
    std::vector<bool> remove(static_cast<std::size_t>(count), false);
    std::vector<std::vector<std::unique_ptr<CPdsPageObject>>> made(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CPdsPageObject& object = content.at(i);
        const fz_rect rect = mapped(object.rect(), m);
        bool gone = false;
        // Lying wholly in a single box is enough to go, without the rules for its kind. An object
        // spread over two adjoining boxes is inside neither and takes the longer way through
        // redact_object.
        for (const Box& box : boxes)
            gone = gone || inside(rect, box.rect);
        if (!gone)
            gone = redact_object(object, m, boxes, made[static_cast<std::size_t>(i)]);
        remove[static_cast<std::size_t>(i)] = gone;
    }
    // From the end, so the indexes before stay as they were.
    for (int i = count - 1; i >= 0; --i) {
        auto& extra = made[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < extra.size(); ++k) {
            extra[k]->link_to(content);
            // New pieces go right behind their source to keep the drawing order: for object 2 with
            // two pieces they land at 3 and 4, and object 2 can then still be removed at its own
            // index.
            content.insert_at(i + 1 + static_cast<int>(k), std::move(extra[k]));
        }
        if (remove[static_cast<std::size_t>(i)]) {
            CPdsPageObject& object = content.at(i);
            if (object.kind() == kPdsPageText)
                follow_clip_text(&static_cast<CPdsText&>(object).run(), nullptr);
            // Named on in the resources, the stream would be saved whole.
            if (const int num = xobject_number(object))
                content.drop_resource(num);
            content.RemoveObject(object.handle());
        }
    }
}

bool CPdfRedaction::redact_object(CPdsPageObject& object, const fz_matrix& m, const std::vector<Box>& boxes,
                                  std::vector<std::unique_ptr<CPdsPageObject>>& made)
{
    for (const Box& box : boxes) {
        // What earlier boxes made of the object meets this one too.
        const std::size_t before = made.size();
        for (std::size_t k = 0; k < before; ++k) {
            if (!made[k] || !touches(mapped(made[k]->rect(), m), box.rect))
                continue;
            Outcome outcome = apply_rule(*made[k], m, box.rect);
            if (outcome.remove)
                made[k].reset();
            for (auto& extra : outcome.made)
                made.push_back(std::move(extra));
        }
        std::erase_if(made, [](const auto& p) { return !p; });
        if (!touches(mapped(object.rect(), m), box.rect))
            continue;
        Outcome outcome = apply_rule(object, m, box.rect);
        if (outcome.remove) {
            made.clear();
            return true;
        }
        for (auto& extra : outcome.made)
            made.push_back(std::move(extra));
        strip_marks(object);
        const PdsGraphicState* g = object.gstate().get();
        // A pattern colour also gets the box cut out of the object's clip, on top of what the rule
        // for its kind did.
        if (g && (g->fill.is_pattern() || g->stroke.is_pattern()))
            clip_out(object, m, box.rect);
    }
    if (object.kind() == kPdsPageForm) {
        auto& form = static_cast<CPdsForm&>(object);
        // The form's matrix applies first, then m: with a form moved by 100 and m the identity, an
        // object at x 5 is tested at x 105.
        const fz_matrix inner = fz_concat(form.form_matrix(), m);
        // Content outside the form's box may still lie under a box: the
        // form is not to change for the others drawing it either.
        if (used_elsewhere(form)) {
            // The walk reports false when the callback stopped it, so meets is true as soon as one
            // object touches a box.
            const bool meets = !CPdfPage::enum_page_objects(
                form.form_content(), inner, &form, [&](CPdsPageObject& o, const fz_matrix& at, CPdsForm*) {
                    for (const Box& box : boxes)
                        if (touches(mapped(o.rect(), at), box.rect))
                            return false;
                    return true;
                });
            if (meets)
                replace_form(form);
        }
        // Runs once with all boxes, after the loop, because the rule for forms only readies the
        // form itself. The form object stays, even when its content ends up empty.
        redact_content(form.form_content(), inner, boxes);
        form.set_dirty();
        form.form_content().notify(kEventWillChange);
        form.form_content().notify(kEventDidChange);
    }
    return false;
}

void CPdfRedaction::replace_form(CPdsForm& form)
{
    // Read before the copy is made, since afterwards the form names its new stream.
    const int old = xobject_number(form);
    form.replace_with_copy(true);
    // content() is the content that draws the form, form_content() what is inside it; the old
    // stream's name is in the resources of the first.
    if (CPdsContent* holder = form.content(); holder && old > 0)
        holder->drop_resource(old);
}

// Applies the rule for the object's kind to one box. The outcome says whether the object is to go
// and which new objects belong behind it; the caller does both, so no rule touches the content's
// list.
CPdfRedaction::Outcome CPdfRedaction::apply_rule(CPdsPageObject& object, const fz_matrix& m, const fz_rect& box)
{
    switch (object.kind()) {
    case kPdsPageText:
        return redact_text(static_cast<CPdsText&>(object), m, box);
    case kPdsPagePath:
        return redact_path(static_cast<CPdsPath&>(object), m, box);
    case kPdsPageImage:
        return redact_image(static_cast<CPdsImage&>(object), m, box);
    case kPdsPageShading: {
        // A shading has no points or characters to take out, so the box is only cut from where it
        // paints.
        clip_out(object, m, box);
        auto& shading = static_cast<CPdsShading&>(object);
        if (CPdsDictionary* dict = as_dictionary(_doc.objects().wrap(shading.shading(), nullptr)))
            dict->remove_element("Metadata");
        return {};
    }
    case kPdsPageForm: {
        auto& form = static_cast<CPdsForm&>(object);
        // Others draw the form too: this object gets a copy of its own,
        // with the forms and images inside, before anything in it changes.
        // A form drawn once is changed where it is, so that no stream
        // with the covered content stays behind in the resources.
        if (used_elsewhere(object))
            replace_form(form);
        // After the replacement, so that the copy loses its metadata and not the stream others
        // draw.
        if (CPdsStream* stream = as_stream(_doc.objects().wrap(form.stream(), nullptr)))
            stream->dict().remove_element("Metadata");
        return {};
    }
    default:
        KV_PDF_RAISE("CPdfRedaction::apply_rule", kPdfErrorUnknown);
    }
}

CPdfRedaction::Outcome CPdfRedaction::redact_text(CPdsText& text, const fz_matrix& m, const fz_rect& box)
{
    const PdsTextRunData& run = text.run();
    // Character boxes are in the run's own space: the run's matrix leads to the content, m from
    // there to the page.
    const fz_matrix to_page = fz_concat(run.matrix, m);
    const int count = text.num_chars();
    std::vector<bool> keep(static_cast<std::size_t>(count), true);
    bool any_dropped = false;
    for (int i = 0; i < count; ++i) {
        fz_rect glyph;
        // Without a font no glyph has a box: the whole run is under it.
        const bool covered = !text.char_box(i, glyph) || touches(mapped(glyph, to_page), box);
        if (covered) {
            keep[static_cast<std::size_t>(i)] = false;
            any_dropped = true;
        }
    }
    Outcome outcome;
    if (!any_dropped)
        return outcome;
    const PdsTextRunData* old_run = &run;
    // Keeps the old run alive while keep_chars puts another in its place: follow_clip_text finds
    // it by address, which must not be reused meanwhile.
    const std::shared_ptr<const PdsTextRunData> hold = text.shared_run();
    // No character is left. The clips that use the run are then seen to when redact_content
    // removes the object.
    if (!text.keep_chars(keep)) {
        outcome.remove = true;
        return outcome;
    }
    follow_clip_text(old_run, text.shared_run());
    return outcome;
}

CPdfRedaction::Outcome CPdfRedaction::redact_path(CPdsPath& path, const fz_matrix& m, const fz_rect& box)
{
    Outcome outcome;
    const PdsPathData& data = path.path();
    if (data.points.empty()) {
        outcome.remove = true;
        return outcome;
    }
    // The box is brought into the path's space, not the path to the page, so the points that
    // remain keep their coordinates and the object its matrix.
    const fz_matrix to_path = fz_invert_matrix(fz_concat(path.object_matrix(), m));
    PsClipperExtensions::PathClippingHelper helper(data.points, quad_through(box, to_path));
    if (!helper.intersects())
        return outcome;
    const bool filled = path.fill_rule() != kFillRuleNone;
    const bool stroked = path.stroke();
    // A path that paints nothing but reaches under the box is removed, not clipped.
    if (!filled && !stroked) {
        outcome.remove = true;
        return outcome;
    }
    std::vector<PdsPathPointData> areas;
    std::vector<PdsPathPointData> lines;
    // The fill and the outline are clipped apart, as cutting an area closes it along the box while
    // a line is just cut. For a path with both, the fill may survive and the stroke not, or the
    // reverse.
    if (filled)
        helper.clip(path.fill_rule(), true, areas);
    if (stroked)
        helper.clip(path.fill_rule(), false, lines);
    if (areas.empty() && lines.empty()) {
        outcome.remove = true;
        return outcome;
    }
    if (filled && stroked && !areas.empty() && !lines.empty()) {
        // One object fills what is left, a new one strokes what is left.
        std::unique_ptr<CPdsPageObject> copy = path.make_copy();
        auto& strokes = static_cast<CPdsPath&>(*copy);
        strokes.replace_path(std::move(lines), true, kFillRuleNone);
        path.replace_path(std::move(areas), false, path.fill_rule());
        outcome.made.push_back(std::move(copy));
        return outcome;
    }
    // One kind is left: a path once filled and stroked becomes fill only, or stroke only.
    if (!areas.empty())
        path.replace_path(std::move(areas), false, path.fill_rule());
    else
        path.replace_path(std::move(lines), true, kFillRuleNone);
    return outcome;
}

// Takes text and metadata that can repeat the covered content out of the object's marked-content
// properties. The object is flagged and its listeners told only when a key was really there.
void CPdfRedaction::strip_marks(CPdsPageObject& object)
{
    static constexpr const char* kKeys[] = {"Metadata", "Alt", "ActualText", "E", "Private", "T"};
    const CPdsContentMark& marks = object.marks();
    fz_context* ctx = _doc.ctx();
    bool changed = false;
    for (std::size_t i = 0; i < marks.count(); ++i) {
        const CPdsContentMarkItem& tag = marks.tag(i);
        pdf_obj* properties = tag.properties.get();
        if (!properties)
            continue;
        if (tag.kind == CPdsContentMarkItem::kPropertyResource) {
            // Values elsewhere in the document stay: only the link goes.
            if (CPdsDictionary* dict = as_dictionary(_doc.objects().wrap(properties, nullptr)))
                for (const char* key : kKeys)
                    changed = dict->remove_element(key) || changed;
            continue;
        }
        // The tag's own inline dictionary, written out with the content.
        fz_guard(ctx, "CPdfRedaction::strip_marks", kPdfErrorUnknown, [&]() noexcept {
            pdf_obj* dict = pdf_resolve_indirect(ctx, properties);
            if (!pdf_is_dict(ctx, dict))
                return;
            for (const char* key : kKeys) {
                if (pdf_dict_gets(ctx, dict, key)) {
                    pdf_dict_dels(ctx, dict, key);
                    changed = true;
                }
            }
        });
    }
    if (changed) {
        object.set_dirty();
        object.emit(kEventWillChange);
        object.emit(kEventDidChange);
    }
}

void CPdfRedaction::clip_out(CPdsPageObject& object, const fz_matrix& m, const fz_rect& box)
{
    // One unit wider on each side, so that the outer edge does not shave the object: 10 to 50
    // becomes 9 to 51.
    const fz_rect own = fz_expand_rect(object.rect(), 1);
    // The clip is in the content's coordinates, so the box comes back from the page through the
    // inverse of m.
    const std::array<float, 8> q = quad_through(box, fz_invert_matrix(m));
    auto path = std::make_shared<PdsPathData>();
    auto add = [&](float x, float y, PdfPathPointType type, bool close) {
        path->points.push_back(PdsPathPointData{x, y, type, close});
    };
    add(own.x0, own.y0, kPathMoveTo, false);
    add(own.x1, own.y0, kPathLineTo, false);
    add(own.x1, own.y1, kPathLineTo, false);
    add(own.x0, own.y1, kPathLineTo, true);
    // q1, q2, q4, q3 runs round the box.
    add(q[0], q[1], kPathMoveTo, false);
    add(q[2], q[3], kPathLineTo, false);
    add(q[6], q[7], kPathLineTo, false);
    add(q[4], q[5], kPathLineTo, true);
    // A copy, because other objects may share the clip. The paths already in it stay, so this one
    // can only narrow what is painted.
    auto clip = object.clip() ? std::make_shared<PdsClip>(*object.clip()) : std::make_shared<PdsClip>();
    clip->paths.push_back(PdsClipPath{std::move(path), fz_identity, true});
    object.emit(kEventWillChange);
    object.set_clip(std::move(clip));
    object.set_dirty();
    object.emit(kEventDidChange);
}

// Text in render modes 4 to 7 also clips what follows it, so clips hold on to its run. This
// replaces the old run by the new one in the clips of the page's objects, or takes it out when
// new_run is null; otherwise the dropped characters would live on there.
void CPdfRedaction::follow_clip_text(const PdsTextRunData* old_run,
                                     const std::shared_ptr<const PdsTextRunData>& new_run)
{
    if (!_page || !old_run || old_run->params.render_mode < 4)
        return;
    CPdfPage::enum_page_objects(*_page->content(), fz_identity, nullptr,
                                [&](CPdsPageObject& object, const fz_matrix&, CPdsForm*) {
                                    const PdsClip* clip = object.clip().get();
                                    if (!clip)
                                        return true;
                                    bool holds = false;
                                    // Compared by address: an equal but separate run is another
                                    // text.
                                    for (const auto& run : clip->texts)
                                        holds = holds || run.get() == old_run;
                                    if (!holds)
                                        return true;
                                    // Clips are shared between objects, so each object found gets
                                    // a changed copy.
                                    auto changed = std::make_shared<PdsClip>(*clip);
                                    std::erase_if(changed->texts, [&](const auto& run) {
                                        return run.get() == old_run && !new_run;
                                    });
                                    for (auto& run : changed->texts)
                                        if (run.get() == old_run)
                                            run = new_run;
                                    object.set_clip(std::move(changed));
                                    object.set_dirty();
                                    return true;
                                });
}

// Made on first use and kept by the document, so later calls see the same list of redactions and
// the same record of those applied. The caller does not own the pointer.
PdfRedactor* CPdfDoc::GetRedactor()
{
    if (!_redactor)
        _redactor = std::make_shared<CPdfRedaction>(*this);
    return _redactor.get();
}
