/*
 * Reads and edits one element of the structure tree: its kids under K, its type, texts and
 * attributes. A kid may be an integer MCID, an MCR or OBJR dictionary, or another element;
 * kid_kind sorts them, and the walks for text, page number and removal branch on its answer. New
 * kids are stored by add_struct_child, and removals by index go through take_out_kid. The parent
 * tree, the MCID index and the MCIDs kept for each content live in the shared tree object, so an
 * edit that affects them has to update them in the same call.
 */
#include "structure/pds_struct_element.h"

#include "annots/pdf_annot.h"
#include "api/pdf_exception.h"
#include "content/pds_content.h"
#include "content/pds_form.h"
#include "content/pds_page_object.h"
#include "content/pds_text.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "document/pdf_page_tree.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_event_raise.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk_progress_control.h"
#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "sdk/ps_walk_guard.h"
#include "structure/pds_struct_read.h"
#include "structure/pds_struct_tree.h"

#include <algorithm>
#include <memory>

namespace {

// An indirect object gives a reference by number and generation. A direct one, with id 0, cannot
// be referred to, so a deep copy is returned, and later changes to the original do not reach it.
PdfObjPtr reference_to(CPdfDoc& doc, pdf_obj* obj)
{
    CPdsObject* object = doc.objects().wrap(obj, nullptr);
    if (!object || object->id() == 0)
        return pds_deep_copy(doc.ctx(), obj);
    return pds_new_reference(doc.ctx(), doc.doc(), object->id(), object->gen());
}

// The page number of a page dictionary, -1 for none or a dictionary that
// is no page of the document.
int page_number_of(CPdfDoc& doc, pdf_obj* page)
{
    if (!page)
        return -1;
    // A raised error here just means that the dictionary is no page, so it becomes -1 and walks
    // can go on to the next kid.
    try {
        return CPdfPageTree(doc).page_index(page);
    } catch (const PdfException&) {
        return -1;
    }
}

// Made as an object of its own, so that reference_to can point to it instead of copying it.
CPdsDictionary& new_indirect_dict(CPdfDoc& doc)
{
    return *as_dictionary(doc.objects().create_object(pds_new_dict(doc.ctx(), doc.doc()), true));
}

// Pages acquired by number while a walk reads or changes their content;
// the last one is reused and all go back at the end.
class StructPageHold {
public:
    explicit StructPageHold(CPdfDoc& doc) noexcept : _doc(doc) {}
    ~StructPageHold()
    {
        if (_page)
            _page->release();
    }
    // A copy would release the same page a second time.
    StructPageHold(const StructPageHold&) = delete;
    StructPageHold& operator=(const StructPageHold&) = delete;

    // Null for a number outside the document.
    CPdfPage* page(int number)
    {
        if (number < 0 || number >= _doc.page_count())
            return nullptr;
        // For kids on pages 3, 3 and 5, page 3 is acquired once and released when 5 is asked for.
        // A pointer from an earlier call must not be used after that.
        if (_page && _page->number() == number)
            return _page;
        if (_page)
            _page->release();
        // Cleared first: if AcquirePage raises, the destructor must not release the old page
        // again.
        _page = nullptr;
        _page = static_cast<CPdfPage*>(_doc.AcquirePage(number));
        return _page;
    }

private:
    CPdfDoc& _doc;
    CPdfPage* _page = nullptr;
};

// The text of the objects carrying mcid in content (any tagged object for
// -1), in content order; a form adds the text of its own objects.
void append_text(CPdsStructTree& tree, CPdsContent& content, int mcid, std::string& out, CPsWalkGuard& guard)
{
    // Stops a form that draws itself, directly or through another form, from being read without
    // end.
    if (!guard.first_visit(&content))
        return;
    const auto level = guard.descend();
    auto add = [&](CPdsPageObject& object) {
        if (object.kind() == kPdsPageText)
            out += to_utf8(static_cast<CPdsText&>(object).text());
        else if (object.kind() == kPdsPageForm)
            append_text(tree, static_cast<CPdsForm&>(object).form_content(), -1, out, guard);
    };
    // This is the path for objects inside a form: one mark of whatever kind is enough, and
    // unmarked objects are left out.
    if (mcid == -1) {
        for (int i = 0; i < content.size(); ++i)
            if (content.at(i).marks().count() > 0)
                add(content.at(i));
        return;
    }
    CPdsStructTree::ContentMcids& mcids = tree.content_mcids(content);
    auto found = mcids.objects.find(mcid);
    if (found == mcids.objects.end())
        return;
    // Copied: a form's text may bring the map up to date meanwhile.
    const std::vector<CPdsPageObject*> objects = found->second;
    for (CPdsPageObject* object : objects)
        add(*object);
}

// The form object of content (depth first) drawing stream, or null.
CPdsForm* find_form(CPdsContent& content, pdf_obj* stream)
{
    CPdsForm* found = nullptr;
    CPdfPage::enum_page_objects(content, fz_identity, nullptr, [&](CPdsPageObject& object, const fz_matrix&, CPdsForm*) {
        // Streams are compared by pointer, so a reference to the same stream would not match.
        if (object.kind() == kPdsPageForm && static_cast<CPdsForm&>(object).stream() == stream) {
            found = &static_cast<CPdsForm&>(object);
            return false;
        }
        return true;
    });
    return found;
}

} // namespace

// Null both for a null handle and for one of another class, so callers need a single test.
CPdsStructElement* struct_element_from_handle(PdsStructElement* handle) noexcept
{
    return dynamic_cast<CPdsStructElement*>(handle);
}

// Takes its own reference to the dictionary, so the caller may drop its one.
CPdsStructElement::CPdsStructElement(CPdsStructTree& tree, pdf_obj* dict)
    : _tree(tree)
    , _dict(pdf_keep(dict))
{
}

CPdfDoc& CPdsStructElement::doc() const noexcept
{
    return _tree.doc();
}

// Edits go through this wrapper, while plain reads use obj() with the pds_struct helpers. Raises
// when the dictionary cannot be wrapped.
CPdsDictionary& CPdsStructElement::dict() const
{
    CPdsDictionary* wrapped = doc().wrap_dict(obj());
    if (!wrapped)
        KV_PDF_RAISE("CPdsStructElement::dict", kPdfErrorInvalidObject);
    return *wrapped;
}

// A missing or null K means no kids, an array counts its items, and another value is one kid: K 7
// gives 1, K [7 9] gives 2.
int CPdsStructElement::kid_count() const
{
    fz_context* ctx = doc().ctx();
    pdf_obj* k = pds_struct::entry(ctx, obj(), "K");
    if (!k || k == PDF_NULL)
        return 0;
    return pds_struct::is_array(ctx, k) ? pds_struct::array_len(ctx, k) : 1;
}

// Returns the kid as stored, possibly a reference that the caller must resolve. A K that is not an
// array is itself kid 0. The error is raised under the caller's function name.
pdf_obj* CPdsStructElement::get_kid_object(int index, const char* function) const
{
    if (index < 0 || index >= kid_count())
        KV_PDF_RAISE(function, kPdfErrorIndexOutOfBounds);
    fz_context* ctx = doc().ctx();
    pdf_obj* raw = pds_struct::raw_entry(ctx, obj(), "K");
    pdf_obj* k = pds_struct::resolve(ctx, raw);
    return pds_struct::is_array(ctx, k) ? pds_struct::array_get(ctx, k, index) : raw;
}

// An integer is an MCID on the page, and MCR and OBJR are told by their Type. A dictionary that is
// neither counts as an element, even without a Type. Stm in an MCR means that the MCID belongs to
// that stream and not to the page.
PdfStructElementType CPdsStructElement::kid_kind(int index, const char* function) const
{
    fz_context* ctx = doc().ctx();
    pdf_obj* kid = pds_struct::resolve(ctx, get_kid_object(index, function));
    if (pds_struct::is_int(ctx, kid))
        return kPdsStructChildPageContent;
    if (!pds_struct::is_dict(ctx, kid))
        return kPdsStructChildInvalid;
    if (pds_struct::has_type(ctx, kid, "MCR"))
        return pds_struct::raw_entry(ctx, kid, "Stm") ? kPdsStructChildStreamContent : kPdsStructChildPageContent;
    return pds_struct::has_type(ctx, kid, "OBJR") ? kPdsStructChildObject : kPdsStructChildElement;
}

// Elements, OBJR kids and an MCR without an integer MCID give -1.
int CPdsStructElement::kid_mcid(int index, const char* function) const
{
    fz_context* ctx = doc().ctx();
    pdf_obj* kid = pds_struct::resolve(ctx, get_kid_object(index, function));
    if (pds_struct::is_int(ctx, kid))
        return pds_struct::to_int(ctx, kid);
    if (pds_struct::is_dict(ctx, kid) && pds_struct::has_type(ctx, kid, "MCR")) {
        pdf_obj* mcid = pds_struct::entry(ctx, kid, "MCID");
        return pds_struct::is_int(ctx, mcid) ? pds_struct::to_int(ctx, mcid) : -1;
    }
    return -1;
}

// Stream content gives its stream and an OBJR its object, either of them null when the entry leads
// nowhere. An element or a page MCR gives its own dictionary, and an integer gives null.
pdf_obj* CPdsStructElement::get_kid_target(int index, const char* function) const
{
    fz_context* ctx = doc().ctx();
    pdf_obj* kid = pds_struct::resolve(ctx, get_kid_object(index, function));
    switch (kid_kind(index, function)) {
    case kPdsStructChildStreamContent:
        return pds_struct::entry(ctx, kid, "Stm");
    case kPdsStructChildObject:
        return pds_struct::entry(ctx, kid, "Obj");
    default:
        return pds_struct::is_int(ctx, kid) ? nullptr : kid;
    }
}

// Pg in the kid's own MCR or OBJR wins; otherwise the page comes from this element or its nearest
// ancestor with one. The Pg of a kid that is itself an element is not looked at.
pdf_obj* CPdsStructElement::kid_page(int index, const char* function) const
{
    fz_context* ctx = doc().ctx();
    pdf_obj* kid = pds_struct::resolve(ctx, get_kid_object(index, function));
    if (pds_struct::is_dict(ctx, kid) &&
        (pds_struct::has_type(ctx, kid, "MCR") || pds_struct::has_type(ctx, kid, "OBJR"))) {
        pdf_obj* pg = pds_struct::entry(ctx, kid, "Pg");
        if (pds_struct::is_dict(ctx, pg))
            return pg;
    }
    return page_dict(true);
}

// Finds the nearest Pg along the P links, starting with this element; with walk_up false no
// ancestor is asked. The guard ends the walk if the links form a loop.
pdf_obj* CPdsStructElement::page_dict(bool walk_up) const
{
    fz_context* ctx = doc().ctx();
    CPsWalkGuard guard;
    for (pdf_obj* at = obj(); at && pds_struct::is_dict(ctx, at) && guard.first_visit(at);
         at = pds_struct::entry(ctx, at, "P")) {
        pdf_obj* pg = pds_struct::entry(ctx, at, "Pg");
        if (pds_struct::is_dict(ctx, pg))
            return pg;
        if (!walk_up)
            break;
    }
    return nullptr;
}

// Gives -1 when no Pg is found or when it is no page of the document.
int CPdsStructElement::get_page_number_up(bool walk_up) const
{
    return page_number_of(doc(), page_dict(walk_up));
}

int CPdsStructElement::get_first_page_number() const
{
    CPsWalkGuard guard;
    return first_page_number(guard);
}

// Goes through the kids in order, depth first. kid_page falls back to this element's own or
// inherited Pg, so a kid element is entered just when that gives no page. An element without kids
// gives -1 even if it has a Pg.
int CPdsStructElement::first_page_number(CPsWalkGuard& guard) const
{
    if (!guard.first_visit(obj()))
        return -1;
    const auto level = guard.descend();
    constexpr const char* kFunction = "CPdsStructElement::get_first_page_number";
    const int n = kid_count();
    for (int i = 0; i < n; ++i) {
        const int page = page_number_of(doc(), kid_page(i, kFunction));
        if (page != -1)
            return page;
        const PdfStructElementType kind = kid_kind(i, kFunction);
        if (kind == kPdsStructChildInvalid)
            break;
        if (kind == kPdsStructChildElement) {
            // The guard is passed down, so an element met again gives -1 and the search moves on.
            const int below = _tree.get_struct_element_from_object(get_kid_target(i, kFunction)).first_page_number(guard);
            if (below != -1)
                return below;
        }
    }
    return -1;
}

// The stored type is the name under S. Mapping is one step through the role map; an unmapped type,
// or a document without a structure root, gives the stored name back.
std::string CPdsStructElement::get_mapped_type(bool mapped) const
{
    fz_context* ctx = doc().ctx();
    const std::string type = pds_struct::name_of(ctx, pds_struct::raw_entry(ctx, obj(), "S"));
    if (!mapped)
        return type;
    CPdsRoleMap* map = static_cast<CPdsRoleMap*>(_tree.root() ? _tree.GetRoleMap() : nullptr);
    const std::string to = map ? map->direct_map(type) : std::string();
    return to.empty() ? type : to;
}

std::string CPdsStructElement::get_content()
{
    std::string out;
    CPsWalkGuard guard;
    collect_content(out, guard);
    return out;
}

// Appends the text to out kid by kid, with nothing put between the pieces. OBJR kids add no text,
// and content whose page cannot be found is passed over.
void CPdsStructElement::collect_content(std::string& out, CPsWalkGuard& guard)
{
    if (!guard.first_visit(obj()))
        return;
    const auto level = guard.descend();
    constexpr const char* kFunction = "CPdsStructElement::get_content";
    StructPageHold pages(doc());
    const int n = kid_count();
    for (int i = 0; i < n; ++i) {
        switch (kid_kind(i, kFunction)) {
        case kPdsStructChildElement:
            _tree.get_struct_element_from_object(get_kid_target(i, kFunction)).collect_content(out, guard);
            break;
        case kPdsStructChildPageContent: {
            CPdfPage* page = pages.page(page_number_of(doc(), kid_page(i, kFunction)));
            if (CPdsContent* content = page ? page->content() : nullptr) {
                // Each kid gets a new guard. One shared by the loop would refuse a second kid on
                // the same page, because that content would already count as visited.
                CPsWalkGuard contents;
                append_text(_tree, *content, kid_mcid(i, kFunction), out, contents);
            }
            break;
        }
        case kPdsStructChildStreamContent: {
            pdf_obj* stream = get_kid_target(i, kFunction);
            // The MCR has a Stm entry, or it would not be of this kind, but the entry leads to no
            // object.
            if (!stream)
                KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
            CPdfPage* page = pages.page(page_number_of(doc(), kid_page(i, kFunction)));
            CPdsContent* content = page ? page->content() : nullptr;
            // The MCID is counted within the stream, so the form that draws this stream is looked
            // up on the page and its content is read instead of the page's.
            if (CPdsForm* form = content ? find_form(*content, stream) : nullptr) {
                CPsWalkGuard contents;
                append_text(_tree, form->form_content(), kid_mcid(i, kFunction), out, contents);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Stores one kid in the parent's K: a reference to kid when there is one, else the plain integer
// mcid. Index -1 appends. K goes from missing to a single value and then to an array. The MCID
// index and the parent tree are left to the callers.
void CPdsStructElement::add_struct_child(CPdfDoc& doc, CPdsDictionary& parent, CPdsDictionary* kid, int mcid,
                                         int index)
{
    constexpr const char* kFunction = "CPdsStructElement::add_struct_child";
    fz_context* ctx = doc.ctx();
    pdf_obj* raw = parent.raw_element("K");
    pdf_obj* k = pds_struct::resolve(ctx, raw);
    if (k == PDF_NULL)
        k = nullptr;
    const int count = !k ? 0 : pds_struct::is_array(ctx, k) ? pds_struct::array_len(ctx, k) : 1;
    if (index == -1)
        index = count;
    if (kid)
        kid->set_element("P", reference_to(doc, parent.obj()).get());
    PdfObjPtr added = kid ? reference_to(doc, kid->obj()) : pds_new_int(ctx, mcid);
    if (!k) {
        if (index != 0)
            KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
        parent.set_element("K", added.get());
    } else if (!pds_struct::is_array(ctx, k)) {
        if (index < 0 || index >= 2)
            KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
        // An integer or a reference moves into the array unchanged; a dictionary that lies
        // directly in K goes through reference_to.
        PdfObjPtr old = (pds_struct::is_int(ctx, k) || raw != k) ? pdf_keep(raw) : reference_to(doc, k);
        PdfObjPtr array = pds_new_array(ctx, doc.doc());
        fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
            // With the single kid 7 and a new 9, index 0 gives [9 7] and index 1 gives [7 9].
            pdf_array_push(ctx, array.get(), index == 0 ? added.get() : old.get());
            pdf_array_push(ctx, array.get(), index == 0 ? old.get() : added.get());
        });
        parent.set_element("K", array.get());
    } else {
        // An index equal to count is allowed and appends.
        if (index < 0 || index > count)
            KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
        CPdsArray* array = as_array(parent.element("K"));
        if (!array)
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
        array->insert_element(index, added.get());
    }
}

// Takes child out of its old parent's K and then adds it here, so index counts the kids left after
// the removal. This matters when the old parent is this element: with kids A, B, C, attaching A at
// index 1 gives B, A, C.
void CPdsStructElement::attach_struct_child(CPdsStructElement& child, int index)
{
    // Without retain_pdfua the tree is left as it is.
    if (!CPdsStructTree::retain_pdfua())
        return;
    fz_context* ctx = doc().ctx();
    pdf_obj* old_parent = pds_struct::entry(ctx, child.obj(), "P");
    if (CPdsDictionary* old = pds_struct::is_dict(ctx, old_parent) ? doc().wrap_dict(old_parent) : nullptr) {
        pdf_obj* k = pds_struct::resolve(ctx, old->raw_element("K"));
        if (pds_struct::is_array(ctx, k)) {
            CPdsArray* array = as_array(old->element("K"));
            for (int i = 0; array && i < array->count(); ++i) {
                // The array may hold references, so each item is resolved before the pointers are
                // compared.
                if (pds_struct::resolve(ctx, array->raw_element(i)) == child.obj()) {
                    array->remove_element(i);
                    break;
                }
            }
        } else if (k == child.obj()) {
            old->remove_element("K");
        }
    }
    add_struct_child(doc(), dict(), &child.dict(), -1, index);
    // A whole subtree may have changed place, so the index is dropped instead of being patched.
    _tree.invalidate_index();
}

// Makes the dictionary with its S name. It is linked to the parent, in both directions, when there
// is a parent and retain_pdfua is on; otherwise the element stays loose until it is attached.
CPdsStructElement& CPdsStructElement::new_struct_element(CPdsStructTree& tree, CPdsStructElement* parent,
                                                         const std::string& type, int index)
{
    CPdfDoc& doc = tree.doc();
    CPdsDictionary& made = new_indirect_dict(doc);
    made.set_element("S", pds_new_name(doc.ctx(), type).get());
    if (parent && CPdsStructTree::retain_pdfua())
        add_struct_child(doc, parent->dict(), &made, -1, index);
    // PDF/UA asks for a unique ID on Note elements. The type is compared as given, before role
    // mapping.
    if (type == "Note")
        made.set_element("ID", pds_new_string(doc.ctx(), new_uuid_text()).get());
    return tree.get_struct_element_from_object(made.obj());
}

// Takes a kid out of K without touching what it refers to. From an array of two or more, one item
// goes. With one item left, or a single value, K itself goes, and for a single value Pg goes with
// it. Callers that need kid_page must read it first.
void CPdsStructElement::take_out_kid(int index)
{
    fz_context* ctx = doc().ctx();
    CPdsDictionary& d = dict();
    pdf_obj* k = pds_struct::resolve(ctx, d.raw_element("K"));
    if (pds_struct::is_array(ctx, k) && pds_struct::array_len(ctx, k) > 1) {
        if (CPdsArray* array = as_array(d.element("K")))
            array->remove_element(index);
        return;
    }
    // Worked out before K is removed, because k may be freed with it.
    const bool single = !pds_struct::is_array(ctx, k);
    d.remove_element("K");
    if (single)
        d.remove_element("Pg");
}

// Starts a removal with a new guard, which remove_child_guarded then shares down the whole
// subtree.
void CPdsStructElement::remove_child(int index, bool upkeep, CPdfSDKProgressControl& progress)
{
    CPsWalkGuard guard;
    remove_child_guarded(index, upkeep, progress, guard);
}

// With upkeep, the links that lead back from the kid are undone first and the kid is taken out of
// K last, since the helpers that find its page, MCID and target read it from K. Without upkeep, it
// is just taken out of K.
void CPdsStructElement::remove_child_guarded(int index, bool upkeep, CPdfSDKProgressControl& progress,
                                             CPsWalkGuard& guard)
{
    constexpr const char* kFunction = "CPdsStructElement::remove_child";
    // An element without kids is accepted whatever the index.
    if (kid_count() == 0)
        return;
    if (index < 0 || index >= kid_count())
        KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
    if (upkeep) {
        fz_context* ctx = doc().ctx();
        const bool retain = CPdsStructTree::retain_pdfua();
        switch (kid_kind(index, kFunction)) {
        case kPdsStructChildElement: {
            pdf_obj* kid = get_kid_target(index, kFunction);
            if (!pds_struct::is_dict(ctx, kid))
                KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
            progress.check_cancel(kFunction);
            // A kid met before (a cycle) is taken out without going in again.
            if (guard.first_visit(kid)) {
                const auto level = guard.descend();
                CPdsStructElement& child = _tree.get_struct_element_from_object(kid);
                const int n = child.kid_count();
                CPdfSDKProgressControl steps = progress.child(n);
                // Goes from the last kid to the first, so that a removal does not shift the kids
                // still to come: with 3 kids the indexes are 2, 1, 0.
                for (int i = n - 1; i >= 0; --i) {
                    CPdfSDKProgressControl part = steps.child(1);
                    child.remove_child_guarded(i, true, part, guard);
                    steps.step();
                }
            }
            break;
        }
        case kPdsStructChildObject: {
            pdf_obj* target = get_kid_target(index, kFunction);
            if (!pds_struct::is_dict(ctx, target))
                KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
            if (retain) {
                // StructParent is the annotation's key into the parent tree, so the entry is
                // removed before the key.
                _tree.remove_parent_tree_entry(target, -1);
                if (CPdsDictionary* annot = doc().wrap_dict(target))
                    annot->remove_element("StructParent");
            }
            break;
        }
        case kPdsStructChildPageContent: {
            const int mcid = kid_mcid(index, kFunction);
            if (mcid == -1)
                KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
            if (retain) {
                // Read while the kid is still in K, because take_out_kid may remove the Pg that
                // the page comes from.
                pdf_obj* page_obj = kid_page(index, kFunction);
                StructPageHold pages(doc());
                if (CPdfPage* page = pages.page(page_number_of(doc(), page_obj))) {
                    CPdsContent* content = page->content();
                    CPdsStructTree::ContentMcids& mcids = _tree.content_mcids(*content);
                    auto found = mcids.objects.find(mcid);
                    if (found != mcids.objects.end()) {
                        // A copy, because taking tags off may change the kept lists while the loop
                        // runs.
                        const std::vector<CPdsPageObject*> objects = found->second;
                        for (CPdsPageObject* object : objects)
                            object->marks().remove_tags_by_flags(CPdsContentMark::kFlagMcid);
                    }
                }
                // Done even when the page could not be acquired, because this needs just the
                // page's dictionary.
                if (page_obj)
                    _tree.remove_parent_tree_entry(page_obj, mcid);
                _tree.index_removed(page_obj, mcid, obj());
            }
            break;
        }
        case kPdsStructChildStreamContent: {
            const int mcid = kid_mcid(index, kFunction);
            pdf_obj* stream = get_kid_target(index, kFunction);
            if (mcid == -1 || !stream)
                KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
            if (retain)
                _tree.remove_parent_tree_entry(stream, mcid);
            break;
        }
        default:
            // A kid of no known kind raises here, so it can be taken out just with upkeep off.
            KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
        }
    }
    take_out_kid(index);
}

// Adds the kid to dest before taking it out here. Elements, OBJR kids and stream content keep
// their dictionaries. Page content may need another form, because a plain integer MCID relies on
// the page of the element that holds it.
void CPdsStructElement::move_child(int index, CPdsStructElement* dest, int dest_index)
{
    constexpr const char* kFunction = "CPdsStructElement::move_child";
    if (index < 0 || index >= kid_count())
        KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
    const PdfStructElementType kind = kid_kind(index, kFunction);
    if (kind == kPdsStructChildInvalid)
        KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
    if (!dest)
        KV_PDF_RAISE("CPdsStructElement::MoveChild", kPdfErrorMalformedInput);
    CPdsDictionary* kid = nullptr;
    int mcid = -1;
    if (kind == kPdsStructChildPageContent) {
        mcid = kid_mcid(index, kFunction);
        pdf_obj* page = kid_page(index, kFunction);
        pdf_obj* dest_page = dest->page_dict(true);
        // On the same page the MCID goes over as a plain integer. A dest without a page takes the
        // kid's page as its own Pg. For a dest on another page an MCR names the page: MCID 4 on
        // page 2, moved to an element on page 5, becomes an MCR with MCID 4 and Pg pointing to
        // page 2.
        if (dest_page != page) {
            if (!dest_page) {
                if (page)
                    dest->dict().set_element("Pg", reference_to(doc(), page).get());
            } else {
                kid = &new_indirect_dict(doc());
                if (page)
                    kid->set_element("Pg", reference_to(doc(), page).get());
                kid->set_element("MCID", pds_new_int(doc().ctx(), mcid).get());
                kid->set_element("Type", pds_new_name(doc().ctx(), "MCR").get());
            }
        }
    } else {
        kid = doc().wrap_dict(pds_struct::resolve(doc().ctx(), get_kid_object(index, kFunction)));
        if (!kid)
            KV_PDF_RAISE(kFunction, kPdfErrorStructElementNotFound);
    }
    add_struct_child(doc(), dest->dict(), kid, mcid, dest_index);
    take_out_kid(dest == this && dest_index < index ? index + 1 : index);
    _tree.invalidate_index();
}

// Takes out the page content kids with this MCID on this page; kids that point into a stream are
// not matched. Going backwards keeps the indexes right: kids 4, 9, 4 with mcid 4 lose index 2 and
// then index 0, which leaves 9.
void CPdsStructElement::remove_mcid_kid(int mcid, pdf_obj* page)
{
    constexpr const char* kFunction = "CPdsStructElement::remove_mcid_kid";
    // Pages are compared by pointer below, so a reference has to be followed first.
    page = pds_struct::resolve(doc().ctx(), page);
    for (int i = kid_count() - 1; i >= 0; --i) {
        if (kid_kind(i, kFunction) == kPdsStructChildPageContent && kid_mcid(i, kFunction) == mcid &&
            kid_page(i, kFunction) == page) {
            take_out_kid(i);
            _tree.index_removed(page, mcid, obj());
        }
    }
}

// Gives the object a new MCID and links it both ways: the kid in K leads to the content, and the
// parent tree array of the owning page or form leads from the MCID back to this element. The mark
// comes first, then the kid and the index, then the parent tree.
void CPdsStructElement::add_page_object(PdsPageObject* handle, int index)
{
    constexpr const char* kFunction = "CPdsStructElement::AddPageObject";
    CPdsPageObject* object = handle ? pds_page_object_from_handle(handle) : nullptr;
    // An object of another document is refused, since the references made below name objects of
    // this one.
    if (!object || &object->doc() != &doc())
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    fz_context* ctx = doc().ctx();
    emit(kEventStructElementWillChange, index);
    CPdsContent* content = object->content();
    CPdfPage* page = object->page();
    if (!page || !content)
        KV_PDF_RAISE("CPdsStructTree::get_next_mcid", kPdfErrorInvalidPageObject);
    // Read before the old tags go, so that a number freed by their removal is not used again: if
    // the object holds the highest MCID, 6, it now gets 7.
    const int mcid = _tree.content_mcids(*content).next;
    // Tagged or artifact content leaves its old sequence first.
    if (object->marks().find_artifact_tag() >= 0 || object->marks().find_mcid_tag() >= 0)
        object->remove_tags(CPdsContentMark::kFlagMcid | CPdsContentMark::kFlagArtifact);
    // Fetched again, because removing tags may have changed the content and with it the kept
    // MCIDs.
    CPdsStructTree::ContentMcids& mcids = _tree.content_mcids(*content);
    PdfObjPtr properties = pds_new_dict(ctx, doc().doc());
    fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { pdf_dict_put_int(ctx, properties.get(), PDF_NAME(MCID), mcid); });
    // The tag goes after the object's existing marks and is named by the role-mapped type.
    object->marks().insert_tag_at(static_cast<int>(object->marks().count()), get_mapped_type(true), properties.get(),
                                  false);
    // The kept MCIDs follow the tag just made, without a new scan.
    mcids.objects[mcid].push_back(object);
    // With next at 7 the new MCID is 7 and next becomes 8.
    mcids.next = std::max(mcids.next, mcid + 1);
    mcids.revision = content->revision();

    // Just the element's own Pg counts here; a page inherited from an ancestor gives -1.
    const int own_page = get_page_number_up(false);
    const int content_page = page->number();
    CPdsDictionary* kid = nullptr;
    pdf_obj* owner = nullptr;
    if (content->is_page()) {
        owner = page->dict();
        // An element with neither page nor kids takes the object's page as its own, so the kid can
        // be a plain integer. When there are kids already, a new Pg could change the page they are
        // taken to be on, so an MCR that names its page is added instead.
        if (own_page == -1 && kid_count() == 0) {
            dict().set_element("Pg", reference_to(doc(), page->dict()).get());
        } else if (own_page != content_page) {
            kid = &new_indirect_dict(doc());
            kid->set_element("Type", pds_new_name(ctx, "MCR").get());
            kid->set_element("Pg", reference_to(doc(), page->dict()).get());
            kid->set_element("MCID", pds_new_int(ctx, mcid).get());
        }
    } else {
        // In a form the MCIDs are counted within its stream, so a plain integer would not do: the
        // kid is an MCR that names the stream, and also the page when it is not the element's own.
        owner = content->dict();
        kid = &new_indirect_dict(doc());
        kid->set_element("Type", pds_new_name(ctx, "MCR").get());
        kid->set_element("MCID", pds_new_int(ctx, mcid).get());
        kid->set_element("Stm", reference_to(doc(), owner).get());
        if (own_page != content_page)
            kid->set_element("Pg", reference_to(doc(), page->dict()).get());
    }
    add_struct_child(doc(), dict(), kid, mcid, index);
    // The index is kept for page content; an MCID inside a form's stream is not entered.
    if (content->is_page())
        _tree.index_added(owner, mcid, obj());

    // The owner's parent tree entry refers to this element at index mcid.
    CPdsDictionary* owner_dict = as_dictionary(doc().objects().wrap(owner, nullptr));
    if (!owner_dict)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    constexpr const char* kTree = "CPdsStructTree::create_parent_tree_array";
    pdf_obj* parents = pds_struct::entry(ctx, owner_dict->obj(), "StructParents");
    int key = 0;
    // A key that the owner already has is used again, so that its MCIDs share one parent tree
    // array. Otherwise the tree's next key is taken and written to the owner.
    if (pds_struct::is_int(ctx, parents)) {
        key = pds_struct::to_int(ctx, parents);
    } else {
        _tree.create_parent_tree();
        key = _tree.get_parent_tree_next_key(kTree);
        owner_dict->set_element("StructParents", pds_new_int(ctx, key).get());
    }
    pdf_obj* value = _tree.lookup_parent_tree(key);
    // A page or form needs an array with a slot for each MCID, so a value of another kind under
    // its key is dropped and an array is made below.
    if (value && !pds_struct::is_array(ctx, value)) {
        _tree.remove_parent_tree_key(key);
        value = nullptr;
    }
    CPdsArray* array = nullptr;
    if (value) {
        array = as_array(doc().objects().wrap(value, nullptr));
    } else {
        // The entry goes under the owner's own key, so the two stay linked
        // even when the key was taken from the file.
        const int next = _tree.get_parent_tree_next_key(kTree);
        // The next key is set to key while the array is made. With key 3 and next 10 it becomes 3
        // and afterwards 10 again, so that keys from 4 to 9, which may be in use, are not handed
        // out.
        if (key != next)
            _tree.set_parent_tree_next_key(key, kTree);
        array = &_tree.create_parent_tree_array();
        if (key < next)
            _tree.set_parent_tree_next_key(next, kTree);
    }
    if (!array)
        KV_PDF_RAISE(kTree, kPdfErrorInvalidStructTree);
    PdfObjPtr ref = reference_to(doc(), obj());
    if (mcid < array->count())
        array->set_element(mcid, ref.get());
    else
        array->insert_element(mcid, ref.get());
    emit(kEventStructElementDidChange, index);
}

// Makes a child element for the annotation, of type Link for a link and Annot for the rest, and
// gives it one kid, an OBJR that refers to the annotation.
CPdsStructElement& CPdsStructElement::add_annot(PdfAnnot* handle, int index)
{
    constexpr const char* kFunction = "CPdsStructElement::add_annot";
    CPdfAnnot* annot = annot_from_handle(handle);
    if (!annot || &annot->doc() != &doc())
        KV_PDF_RAISE("CPdsStructElement::AddAnnot", kPdfErrorMalformedInput);
    fz_context* ctx = doc().ctx();
    CPdsStructElement& made =
        new_struct_element(_tree, this, annot->map_subtype() == kAnnotLink ? "Link" : "Annot", index);
    pdf_obj* page = pds_struct::resolve(ctx, annot->get_page_dict());
    if (!page)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidAnnot);
    CPdsDictionary& objr = new_indirect_dict(doc());
    objr.set_element("Type", pds_new_name(ctx, "OBJR").get());
    objr.set_element("Obj", reference_to(doc(), annot->dict()).get());
    // A new element has no Pg of its own, so the OBJR names the page.
    if (made.page_dict(false) != page)
        objr.set_element("Pg", reference_to(doc(), page).get());
    add_struct_child(doc(), made.dict(), &objr, -1, -1);
    if (CPdsDictionary* annot_dict = doc().wrap_dict(annot->dict()))
        annot_dict->set_element("StructParent",
                                pds_new_int(ctx, _tree.get_parent_tree_next_key("CPdsStructTree::get_parent_tree_next_key")).get());
    return made;
}

// Reports a change under this element's dictionary. The index is the child position passed by the
// caller; the text and type setters pass -1, as no child is concerned.
void CPdsStructElement::emit(PdfEventType type, int index)
{
    pds_raise_event(type, &doc(), dict().handle(), {}, index);
}

int CPdsStructElement::get_text(const char* key, char16_t* buffer, int len) const
{
    fz_context* ctx = doc().ctx();
    return copy_wstring_to_buffer(pds_value_text(ctx, pds_struct::entry(ctx, obj(), key)), buffer, len);
}

// The null check comes before the first event, so listeners do not hear of a change that never
// happens. The two events then enclose the edit.
bool CPdsStructElement::set_text(const char* key, const char16_t* text, const char* function)
{
    if (!text)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    emit(kEventStructElementWillChange, -1);
    dict().set_element(key, pds_new_text_string(doc().ctx(), wide_view(text)).get());
    emit(kEventStructElementDidChange, -1);
    return true;
}

int CPdsStructElement::GetType(bool mapped, char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(pdf_text_to_utf16(get_mapped_type(mapped)), buffer, len);
}

// Sets S and, with retain_pdfua, renames the MCID tags of the page content this element holds
// directly, so that they carry the new name. Content under kid elements or in form streams keeps
// its tags.
bool CPdsStructElement::SetType(const char16_t* type)
{
    constexpr const char* kFunction = "CPdsStructElement::SetType";
    if (!type)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    const std::string name = utf16_to_pdf_text_string(wide_view(type));
    emit(kEventStructElementWillChange, -1);
    dict().set_element("S", pds_new_name(doc().ctx(), name).get());
    if (CPdsStructTree::retain_pdfua()) {
        StructPageHold pages(doc());
        const int n = kid_count();
        for (int i = 0; i < n; ++i) {
            if (kid_kind(i, kFunction) != kPdsStructChildPageContent)
                continue;
            const int mcid = kid_mcid(i, kFunction);
            CPdfPage* page = pages.page(page_number_of(doc(), kid_page(i, kFunction)));
            CPdsContent* content = page ? page->content() : nullptr;
            // A kid whose content cannot be reached is passed over; the type change stands.
            if (!content || mcid < 0)
                continue;
            CPdsStructTree::ContentMcids& mcids = _tree.content_mcids(*content);
            auto found = mcids.objects.find(mcid);
            if (found == mcids.objects.end())
                continue;
            // Copied, because renaming a tag may change the kept lists during the loop.
            const std::vector<CPdsPageObject*> objects = found->second;
            for (CPdsPageObject* object : objects) {
                const int tag = object->marks().find_mcid_tag();
                if (tag >= 0)
                    object->marks().rename_tag_at(tag, name);
            }
        }
    }
    emit(kEventStructElementDidChange, -1);
    return true;
}

int CPdsStructElement::GetActualText(char16_t* buffer, int len)
{
    return get_text("ActualText", buffer, len);
}

bool CPdsStructElement::SetActualText(const char16_t* alt)
{
    return set_text("ActualText", alt, "CPdsStructElement::SetActualText");
}

int CPdsStructElement::GetAlt(char16_t* buffer, int len)
{
    return get_text("Alt", buffer, len);
}

bool CPdsStructElement::SetAlt(const char16_t* alt)
{
    return set_text("Alt", alt, "CPdsStructElement::SetAlt");
}

int CPdsStructElement::GetTitle(char16_t* buffer, int len)
{
    return get_text("T", buffer, len);
}

bool CPdsStructElement::SetTitle(const char16_t* title)
{
    return set_text("T", title, "CPdsStructElement::SetTitle");
}

int CPdsStructElement::GetAbbreviation(char16_t* buffer, int len)
{
    return get_text("E", buffer, len);
}

// The page of this element or of its nearest ancestor with a Pg, -1 when there is none; the pages
// named by its kids are not looked at.
int CPdsStructElement::GetPageNumber()
{
    return get_page_number_up(true);
}

// Without an A entry even index 0 raises, because the count is 0. An item of an array is wrapped
// with the array as its holder and the array with this element's dictionary; a single object
// belongs to the dictionary directly.
PdsObject* CPdsStructElement::GetAttrObject(int index)
{
    constexpr const char* kFunction = "CPdsStructElement::GetAttrObject";
    fz_context* ctx = doc().ctx();
    pdf_obj* raw = pds_struct::raw_entry(ctx, obj(), "A");
    pdf_obj* a = pds_struct::resolve(ctx, raw);
    if (index < 0 || index >= GetNumAttrObjects())
        KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
    CPdsObject* item = nullptr;
    if (pds_struct::is_array(ctx, a))
        item = doc().objects().wrap(pds_struct::array_get(ctx, a, index), doc().objects().wrap(raw, &dict()));
    else
        item = doc().objects().wrap(raw, &dict());
    return item ? item->handle() : nullptr;
}

// Takes a dictionary or an array that belongs to this document and is not yet placed elsewhere,
// and stores it as the whole value of A.
bool CPdsStructElement::AddAttrObj(PdsObject* object)
{
    CPdsObject* value = object ? pds_object_from_handle(object) : nullptr;
    if (!value || (value->kind() != kPdsDictionary && value->kind() != kPdsArray))
        KV_PDF_RAISE("CPdsStructElement::add_attr_object", kPdfErrorMalformedInput);
    if (&value->registry() != &doc().objects() || !value->is_unplaced())
        KV_PDF_RAISE("CPdfSDK::get_ptr_for_object", kPdfErrorInvalidObject);
    return dict().Put(u"A", object);
}

// Removes A as a whole, so an array goes with its attribute objects.
bool CPdsStructElement::RemoveAttrObj()
{
    dict().remove_element("A");
    return true;
}

PdsDictionary* CPdsStructElement::GetObject()
{
    return &dict();
}

// Hands out the kid as stored: for page content that is the integer or the MCR dictionary, not the
// content it stands for.
PdsObject* CPdsStructElement::GetChildObject(int index)
{
    pdf_obj* kid = get_kid_object(index, "CPdsStructElement::GetChildObject");
    CPdsObject* object = doc().objects().wrap(kid, &dict());
    return object ? object->handle() : nullptr;
}

PdfStructElementType CPdsStructElement::GetChildType(int index)
{
    return kid_kind(index, "CPdsStructElement::GetChildType");
}

// For a kid that is an element, this is the page of the current element or its ancestors, as
// kid_page finds it; -1 when there is none.
int CPdsStructElement::GetChildPageNumber(int index)
{
    return page_number_of(doc(), kid_page(index, "CPdsStructElement::GetChildPageNumber"));
}

int CPdsStructElement::GetChildMcid(int index)
{
    return kid_mcid(index, "CPdsStructElement::GetChildMcid");
}

// Counts as kid_count does: 0 for a missing or null A, the length of an array, 1 for another
// value. GetAttrObject takes its upper bound from here.
int CPdsStructElement::GetNumAttrObjects()
{
    fz_context* ctx = doc().ctx();
    pdf_obj* a = pds_struct::entry(ctx, obj(), "A");
    if (!a || a == PDF_NULL)
        return 0;
    return pds_struct::is_array(ctx, a) ? pds_struct::array_len(ctx, a) : 1;
}

int CPdsStructElement::GetNumChildren()
{
    return kid_count();
}

// P of a top-level element is the structure root, so the dictionary returned need not be an
// element's. Null when P holds no dictionary.
PdsDictionary* CPdsStructElement::GetParentObject()
{
    fz_context* ctx = doc().ctx();
    pdf_obj* parent = pds_struct::entry(ctx, obj(), "P");
    CPdsDictionary* wrapped = pds_struct::is_dict(ctx, parent) ? doc().wrap_dict(parent) : nullptr;
    return wrapped ? static_cast<PdsDictionary*>(wrapped) : nullptr;
}

int CPdsStructElement::GetId(char16_t* buffer, int len)
{
    return get_text("ID", buffer, len);
}

bool CPdsStructElement::SetId(const char16_t* id)
{
    return set_text("ID", id, "CPdsStructElement::SetId");
}

int CPdsStructElement::GetLang(char16_t* buffer, int len)
{
    return get_text("Lang", buffer, len);
}

bool CPdsStructElement::SetLang(const char16_t* lang)
{
    return set_text("Lang", lang, "CPdsStructElement::SetLang");
}

// The index is checked here because remove_child returns without an error when there are no kids;
// so index 0 on an empty element raises.
bool CPdsStructElement::RemoveChild(int index)
{
    if (index < 0 || index >= kid_count())
        KV_PDF_RAISE("CPdsStructElement::RemoveChild", kPdfErrorIndexOutOfBounds);
    CPdfSDKProgressControl progress;
    remove_child(index, true, progress);
    return true;
}

// A null dest, or a handle of another class, passes this check and is refused in move_child, after
// the index has been checked.
bool CPdsStructElement::MoveChild(int index, PdsStructElement* dest_element, int dest_index)
{
    CPdsStructElement* dest = struct_element_from_handle(dest_element);
    if (dest && &dest->tree() != &_tree)
        KV_PDF_RAISE("CPdsStructElement::MoveChild", kPdfErrorMalformedInput);
    move_child(index, dest, dest_index);
    return true;
}

// Child and parent must be of the same tree, because the index that attach_struct_child resets is
// that tree's.
bool CPdsStructElement::AddChild(PdsStructElement* element, int index)
{
    CPdsStructElement* child = struct_element_from_handle(element);
    if (!child || &child->tree() != &_tree)
        KV_PDF_RAISE("CPdsStructElement::AddChild", kPdfErrorMalformedInput);
    attach_struct_child(*child, index);
    return true;
}

// The element is returned even when retain_pdfua is off and it was not linked to this one.
PdsStructElement* CPdsStructElement::AddNewChild(const char16_t* type, int index)
{
    if (!type)
        KV_PDF_RAISE("CPdsStructElement::AddNewChild", kPdfErrorMalformedInput);
    return &new_struct_element(_tree, this, utf16_to_pdf_text_string(wide_view(type)), index);
}

bool CPdsStructElement::AddPageObject(PdsPageObject* object, int index)
{
    add_page_object(object, index);
    return true;
}

// Returns the new element made around the annotation, which is where further kids or texts for it
// belong.
PdsStructElement* CPdsStructElement::AddAnnot(PdfAnnot* annot, int index)
{
    return &add_annot(annot, index);
}

PdsStructTree* CPdsStructElement::GetStructTree()
{
    return &_tree;
}
