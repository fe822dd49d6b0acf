/*
 * Reads and edits a document's structure tree through three walks: one finds or removes parent
 * tree keys, one maps page MCIDs to elements, and one rebuilds the parent tree from the elements'
 * kids. Reads go through pds_struct, while nearly all edits go through the document's object
 * wrappers. Methods that need a root call root_dict, which raises when there is none, so a caller
 * that accepts a missing root has to test root() first. The walks pass each dictionary to a
 * CPsWalkGuard before entering it, since a broken file can make /Kids or /K loop. Pointers are
 * resolved before they serve as map keys or are compared, so that a reference and its target count
 * as one object.
 */
#include "structure/pds_struct_tree.h"

#include "api/pdf_exception.h"
#include "content/pds_content.h"
#include "content/pds_page_object.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_event_raise.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_pdfsdk_progress_control.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_walk_guard.h"
#include "structure/pds_struct_element.h"
#include "structure/pds_struct_read.h"

#include <algorithm>
#include <vector>

namespace {

// Contents whose MCIDs are kept at most; older ones are forgotten.
constexpr std::size_t kMaxKeptContents = 64;

// The kids of a structure dictionary as stored: the /K array's entries or
// the single /K.
std::vector<pdf_obj*> stored_kids(fz_context* ctx, pdf_obj* dict)
{
    std::vector<pdf_obj*> kids;
    pdf_obj* raw = pds_struct::raw_entry(ctx, dict, "K");
    // The resolved value only decides between array and single kid. A single kid is handed back as
    // stored, just like array entries, so callers resolve each one themselves.
    pdf_obj* k = pds_struct::resolve(ctx, raw);
    if (!k)
        return kids;
    if (pds_struct::is_array(ctx, k)) {
        const int n = pds_struct::array_len(ctx, k);
        kids.reserve(static_cast<std::size_t>(std::max(n, 0)));
        for (int i = 0; i < n; ++i)
            kids.push_back(pds_struct::array_get(ctx, k, i));
    } else {
        kids.push_back(raw);
    }
    return kids;
}

// The value under key in a number tree node, walking /Kids; null when absent.
pdf_obj* number_tree_lookup(fz_context* ctx, pdf_obj* node, int key, CPsWalkGuard& guard)
{
    // A null node fails the dictionary test too, so a missing parent tree or a broken /Kids entry
    // ends here as "not found".
    if (!pds_struct::is_dict(ctx, node) || !guard.first_visit(node))
        return nullptr;
    // Named so that it lives until the call returns and covers the recursion below.
    const auto level = guard.descend();
    pdf_obj* nums = pds_struct::entry(ctx, node, "Nums");
    // Keys sit at even positions and values right after them: in [0 A 5 B] the length 4 gives 2
    // pairs, and key 5 is found at 2 with its value at 3. An odd entry at the end is ignored by
    // the division.
    if (pds_struct::is_array(ctx, nums)) {
        // Scanned, not halved: files do not always keep their keys sorted.
        const int n = pds_struct::array_len(ctx, nums) / 2;
        for (int i = 0; i < n; ++i) {
            pdf_obj* k = pds_struct::resolve(ctx, pds_struct::array_get(ctx, nums, 2 * i));
            if (pds_struct::is_int(ctx, k) && pds_struct::to_int(ctx, k) == key)
                return pds_struct::resolve(ctx, pds_struct::array_get(ctx, nums, 2 * i + 1));
        }
    }
    // Reached when this node's own /Nums has no match, so a node carrying both arrays is searched
    // fully. A child whose match resolves to null counts as no match, and the next child is tried.
    pdf_obj* kids = pds_struct::entry(ctx, node, "Kids");
    const int n = pds_struct::is_array(ctx, kids) ? pds_struct::array_len(ctx, kids) : 0;
    for (int i = 0; i < n; ++i)
        if (pdf_obj* found =
                number_tree_lookup(ctx, pds_struct::resolve(ctx, pds_struct::array_get(ctx, kids, i)), key, guard))
            return found;
    return nullptr;
}

// Removes one pair and stops, first looking in the node's own /Nums and then in its /Kids. Returns
// whether something was removed, which is what ends the recursion in the callers above it.
bool number_tree_remove(CPdfDoc& doc, pdf_obj* node, int key, CPsWalkGuard& guard)
{
    fz_context* ctx = doc.ctx();
    if (!pds_struct::is_dict(ctx, node) || !guard.first_visit(node))
        return false;
    const auto level = guard.descend();
    if (CPdsDictionary* dict = doc.wrap_dict(node)) {
        if (CPdsArray* nums = as_array(dict->element("Nums"))) {
            // With 6 entries i runs 2, 1, 0; with an empty array it starts at -1 and the loop is
            // skipped.
            for (int i = nums->count() / 2 - 1; i >= 0; --i) {
                pdf_obj* k = pds_struct::resolve(ctx, nums->raw_element(2 * i));
                if (pds_struct::is_int(ctx, k) && pds_struct::to_int(ctx, k) == key) {
                    // The value goes before the key: removing the key first would shift the value
                    // down to 2 * i, and the second removal would hit the wrong entry.
                    nums->remove_element(2 * i + 1);
                    nums->remove_element(2 * i);
                    return true;
                }
            }
        }
    }
    pdf_obj* kids = pds_struct::entry(ctx, node, "Kids");
    const int n = pds_struct::is_array(ctx, kids) ? pds_struct::array_len(ctx, kids) : 0;
    for (int i = 0; i < n; ++i)
        if (number_tree_remove(doc, pds_struct::resolve(ctx, pds_struct::array_get(ctx, kids, i)), key, guard))
            return true;
    return false;
}

// An integer entry of a dictionary, or fallback when it is none.
int int_entry(fz_context* ctx, pdf_obj* dict, const char* key, int fallback)
{
    pdf_obj* value = pds_struct::entry(ctx, dict, key);
    return pds_struct::is_int(ctx, value) ? pds_struct::to_int(ctx, value) : fallback;
}

// Makes an indirect reference to obj, or PDF null when obj has object number 0, since a direct
// object has no number to refer to. Objects meant to be linked through this must therefore be
// indirect already.
PdfObjPtr reference_or_null(CPdfDoc& doc, pdf_obj* obj)
{
    CPdsObject* object = doc.objects().wrap(obj, nullptr);
    if (!object || object->id() == 0)
        return PdfObjPtr(PDF_NULL);
    return pds_new_reference(doc.ctx(), doc.doc(), object->id(), object->gen());
}

} // namespace

// The two maps receive *this before _elements and the MCID index are constructed, because they are
// declared earlier. Their constructors may keep the reference but must not call into the tree.
CPdsStructTree::CPdsStructTree(CPdfDoc& doc)
    : _doc(doc)
    , _role_map(*this)
    , _class_map(*this)
{
}

// Defined here, where CPdsStructElement is complete; the header only forward-declares it, and the
// unique_ptrs in _elements need the full type to delete it.
CPdsStructTree::~CPdsStructTree() = default;

fz_context* CPdsStructTree::ctx() const noexcept
{
    return _doc.ctx();
}

bool CPdsStructTree::retain_pdfua()
{
    return CPdfSDK::instance().settings().retain_pdfua();
}

// A /StructTreeRoot that is not a dictionary is treated like a missing one, so create() would
// replace it.
pdf_obj* CPdsStructTree::root()
{
    pdf_obj* catalog = _doc.catalog();
    pdf_obj* value = catalog ? pds_struct::entry(ctx(), catalog, "StructTreeRoot") : nullptr;
    return pds_struct::is_dict(ctx(), value) ? value : nullptr;
}

CPdsDictionary& CPdsStructTree::root_dict(const char* function)
{
    CPdsDictionary* dict = _doc.wrap_dict(root());
    if (!dict)
        KV_PDF_RAISE(function, kPdfErrorInvalidStructTree);
    return *dict;
}

// Wraps the root dictionary as if it were an element, because its /K has the same form. The public
// child methods get their kid handling from this.
CPdsStructElement& CPdsStructTree::root_element(const char* function)
{
    return get_struct_element_from_object(root_dict(function).obj());
}

CPdsStructElement& CPdsStructTree::get_struct_element_from_object(pdf_obj* dict)
{
    pdf_obj* resolved = pds_struct::resolve(ctx(), dict);
    if (!resolved || !pds_struct::is_dict(ctx(), resolved))
        KV_PDF_RAISE("CPdsStructTree::get_struct_element_from_object", kPdfErrorMalformedInput);
    // Keyed by the resolved pointer, so a reference and its target share one wrapper. operator[]
    // leaves an empty slot if the constructor throws, and the next call fills it. References
    // handed out stay valid as the map grows, since the wrapper is held by pointer.
    auto& slot = _elements[resolved];
    if (!slot)
        slot = std::make_unique<CPdsStructElement>(*this, resolved);
    return *slot;
}

void CPdsStructTree::create()
{
    constexpr const char* kFunction = "CPdsStructTree::create";
    if (root())
        return;
    pds_raise_event(kEventStructTreeWillCreate, &_doc, nullptr, {}, -1);
    CPdsDictionary* catalog = _doc.wrap_dict(_doc.catalog());
    if (!catalog)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidStructTree);
    // The new dictionary needs an object number of its own, or the catalog entry below would be
    // written as null.
    CPdsDictionary* made = as_dictionary(_doc.objects().create_object(pds_new_dict(ctx(), _doc.doc()), true));
    made->set_element("Type", pds_new_name(ctx(), "StructTreeRoot").get());
    // Must come before create_parent_tree, which finds the root through the catalog and would
    // raise if it were not linked yet.
    catalog->set_element("StructTreeRoot", reference_or_null(_doc, made->obj()).get());
    create_parent_tree();
    invalidate_index();
    // Reads the result back through the same path later calls use, so the second event is raised
    // only when root and parent tree can really be found.
    if (!get_parent_tree())
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidStructTree);
    pds_raise_event(kEventStructTreeDidCreate, &_doc, nullptr, {}, -1);
}

void CPdsStructTree::remove()
{
    pds_raise_event(kEventStructTreeWillRemove, &_doc, nullptr, {}, -1);
    // The entries are cleared while the root can still be reached; once the catalog entry is gone,
    // root() returns null.
    if (CPdsDictionary* dict = _doc.wrap_dict(root()))
        for (const char* key : {"K", "ParentTree", "ParentTreeNextKey", "RoleMap", "ClassMap"})
            dict->remove_element(key);
    if (CPdsDictionary* catalog = _doc.wrap_dict(_doc.catalog()))
        catalog->remove_element("StructTreeRoot");
    // The index holds element pointers of the tree just dropped, and a root created later must not
    // be answered from them.
    invalidate_index();
    pds_raise_event(kEventStructTreeDidRemove, &_doc, nullptr, {}, -1);
}

// Tells two absences apart: no root raises under the caller's function name, while a root without
// a usable /RoleMap gives null.
pdf_obj* CPdsStructTree::get_role_map(const char* function)
{
    pdf_obj* map = pds_struct::entry(ctx(), root_dict(function).obj(), "RoleMap");
    return pds_struct::is_dict(ctx(), map) ? map : nullptr;
}

pdf_obj* CPdsStructTree::get_class_map(const char* function)
{
    pdf_obj* map = pds_struct::entry(ctx(), root_dict(function).obj(), "ClassMap");
    return pds_struct::is_dict(ctx(), map) ? map : nullptr;
}

pdf_obj* CPdsStructTree::get_parent_tree()
{
    pdf_obj* tree = pds_struct::entry(ctx(), root_dict("CPdsStructTree::get_parent_tree").obj(), "ParentTree");
    return pds_struct::is_dict(ctx(), tree) ? tree : nullptr;
}

// Returns the present parent tree untouched, or links a new one. A /ParentTree of another kind
// counts as missing and is overwritten.
CPdsDictionary& CPdsStructTree::create_parent_tree()
{
    CPdsDictionary& root = root_dict("CPdsStructTree::create_parent_tree");
    if (CPdsDictionary* existing = _doc.wrap_dict(get_parent_tree()))
        return *existing;
    CPdsDictionary* tree = as_dictionary(_doc.objects().create_object(pds_new_dict(ctx(), _doc.doc()), true));
    tree->set_element("Nums", pds_new_array(ctx(), _doc.doc()).get());
    // An empty /Nums has no keys in use, so counting starts again at 0.
    root.set_element("ParentTreeNextKey", pds_new_int(ctx(), 0).get());
    root.set_element("ParentTree", reference_or_null(_doc, tree->obj()).get());
    return *tree;
}

int CPdsStructTree::get_parent_tree_next_key(const char* function)
{
    return int_entry(ctx(), root_dict(function).obj(), "ParentTreeNextKey", 0);
}

void CPdsStructTree::set_parent_tree_next_key(int key, const char* function)
{
    root_dict(function).set_element("ParentTreeNextKey", pds_new_int(ctx(), key).get());
}

CPdsArray& CPdsStructTree::create_parent_tree_array()
{
    constexpr const char* kFunction = "CPdsStructTree::create_parent_tree_array";
    // Read before create_parent_tree, which sets the stored counter to 0 when it makes a tree. If
    // no tree exists but the counter says 7, the entry still gets key 7 and the counter ends at 8.
    const int key = get_parent_tree_next_key(kFunction);
    CPdsDictionary& tree = create_parent_tree();
    CPdsArray* nums = as_array(tree.element("Nums"));
    // The new pair is appended to the top node, so a parent tree that has only /Kids there is
    // refused.
    if (!nums)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidStructTree);
    nums->insert_element(nums->count(), pds_new_int(ctx(), key).get());
    nums->insert_element(nums->count(), pds_new_array(ctx(), _doc.doc()).get());
    CPdsArray* made = as_array(nums->element(nums->count() - 1));
    // Looks the key up again to prove that it leads to the new array. If the counter was stale and
    // key 3 already existed, the scan would return the older value, and this raises instead of
    // handing out an array that look-ups never reach.
    if (!made || lookup_parent_tree(key) != made->obj())
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidStructTree);
    // The counter moves on only after the check, so a key that failed it is not counted as used.
    set_parent_tree_next_key(key + 1, kFunction);
    return *made;
}

pdf_obj* CPdsStructTree::lookup_parent_tree(int key)
{
    // Tested here because get_parent_tree raises without a root, while this look-up promises null.
    if (!root())
        return nullptr;
    CPsWalkGuard guard;
    return number_tree_lookup(ctx(), get_parent_tree(), key, guard);
}

void CPdsStructTree::remove_parent_tree_key(int key)
{
    if (!root())
        return;
    CPsWalkGuard guard;
    number_tree_remove(_doc, get_parent_tree(), key, guard);
}

void CPdsStructTree::remove_parent_tree_entry(pdf_obj* owner, int mcid)
{
    // Owners with an array value are handled first. A negative mcid means the kid was not marked
    // content, so it falls through to the single /StructParent key.
    pdf_obj* parents = pds_struct::entry(ctx(), owner, "StructParents");
    if (pds_struct::is_int(ctx(), parents) && mcid >= 0) {
        CPdsArray* array =
            as_array(_doc.objects().wrap(lookup_parent_tree(pds_struct::to_int(ctx(), parents)), nullptr));
        // The slot is set to null rather than removed, because the position is the MCID: dropping
        // 1 from [A B C] must give [A null C], or C would answer for MCID 1. An mcid past the end
        // has nothing to clear.
        if (array && array->count() > mcid)
            array->set_element(mcid, PDF_NULL);
        return;
    }
    pdf_obj* parent = pds_struct::entry(ctx(), owner, "StructParent");
    if (pds_struct::is_int(ctx(), parent))
        remove_parent_tree_key(pds_struct::to_int(ctx(), parent));
}

void CPdsStructTree::build_index()
{
    _mcid_index.clear();
    fz_context* c = ctx();
    CPsWalkGuard guard;
    // The first owner met depth first wins, as a search in kid order finds it.
    auto visit = [&](auto&& self, pdf_obj* dict, pdf_obj* inherited) -> void {
        if (!guard.first_visit(dict))
            return;
        const auto level = guard.descend();
        pdf_obj* pg = pds_struct::entry(c, dict, "Pg");
        // An element without its own /Pg takes the page of its nearest ancestor that has one. The
        // page is passed down the recursion, so siblings do not affect each other.
        pdf_obj* page = pds_struct::is_dict(c, pg) ? pg : inherited;
        for (pdf_obj* raw : stored_kids(c, dict)) {
            pdf_obj* kid = pds_struct::resolve(c, raw);
            if (pds_struct::is_int(c, kid)) {
                // A bare integer kid is an MCID on the current page; with no page known it cannot
                // be filed and is left out. try_emplace keeps an owner that is already there.
                if (page)
                    _mcid_index[page].try_emplace(pds_struct::to_int(c, kid), dict);
            } else if (pds_struct::is_dict(c, kid)) {
                if (pds_struct::has_type(c, kid, "MCR")) {
                    // With /Stm the MCID is numbered within that stream, not the page. Filing it
                    // under the page could shadow the page's own content with the same number.
                    if (pds_struct::raw_entry(c, kid, "Stm"))
                        continue;
                    pdf_obj* own = pds_struct::entry(c, kid, "Pg");
                    // The kid's own /Pg takes precedence over the inherited page, as one element
                    // may span several pages.
                    pdf_obj* at = pds_struct::is_dict(c, own) ? own : page;
                    const int mcid = int_entry(c, kid, "MCID", -1);
                    if (at && mcid >= 0)
                        _mcid_index[at].try_emplace(mcid, dict);
                } else if (!pds_struct::has_type(c, kid, "OBJR")) {
                    self(self, kid, page);
                }
            }
        }
    };
    if (pdf_obj* r = root())
        visit(visit, r, nullptr);
    // Set last, so a walk cut short by an exception leaves the index marked as not built, and the
    // next look-up clears it and starts over. A missing root still counts as built, with an empty
    // index.
    _index_built = true;
}

pdf_obj* CPdsStructTree::find_struct_element_for_mcid(int mcid, pdf_obj* page)
{
    // Called for its exception alone; without it a missing root would look like an MCID nobody
    // owns.
    root_dict("CPdsStructTree::find_struct_element_for_mcid");
    if (!_index_built)
        build_index();
    auto on_page = _mcid_index.find(pds_struct::resolve(ctx(), page));
    if (on_page == _mcid_index.end())
        return nullptr;
    auto found = on_page->second.find(mcid);
    return found == on_page->second.end() ? nullptr : found->second;
}

void CPdsStructTree::index_added(pdf_obj* page, int mcid, pdf_obj* element)
{
    // Nothing to do before the index is built, since the build reads the edited tree anyway.
    // Afterwards an MCID that already has an owner keeps it, as in build_index.
    if (_index_built && page)
        _mcid_index[pds_struct::resolve(ctx(), page)].try_emplace(mcid, element);
}

void CPdsStructTree::index_removed(pdf_obj* page, int mcid, pdf_obj* element)
{
    if (!_index_built)
        return;
    auto on_page = _mcid_index.find(pds_struct::resolve(ctx(), page));
    if (on_page == _mcid_index.end())
        return;
    auto found = on_page->second.find(mcid);
    // Erased only if this element is the recorded owner. When two elements claim one MCID,
    // removing the one not recorded must leave the other's entry alone.
    if (found != on_page->second.end() && found->second == element)
        on_page->second.erase(found);
}

void CPdsStructTree::invalidate_index() noexcept
{
    _index_built = false;
    _mcid_index.clear();
}

// Searches the tree afresh on each call, depth first, and returns the dictionary whose kid list
// holds the object reference, not the reference itself.
pdf_obj* CPdsStructTree::find_element_for_object(pdf_obj* obj)
{
    fz_context* c = ctx();
    pdf_obj* target = pds_struct::resolve(c, obj);
    CPsWalkGuard guard;
    auto visit = [&](auto&& self, pdf_obj* dict) -> pdf_obj* {
        if (!guard.first_visit(dict))
            return nullptr;
        const auto level = guard.descend();
        for (pdf_obj* raw : stored_kids(c, dict)) {
            pdf_obj* kid = pds_struct::resolve(c, raw);
            if (!pds_struct::is_dict(c, kid) || pds_struct::has_type(c, kid, "MCR"))
                continue;
            if (pds_struct::has_type(c, kid, "OBJR")) {
                if (pds_struct::entry(c, kid, "Obj") == target)
                    return dict;
            } else if (pdf_obj* found = self(self, kid)) {
                return found;
            }
        }
        return nullptr;
    };
    pdf_obj* r = root();
    // A null target must not start the walk: it would equal the /Obj of a reference that has none
    // and report a wrong holder.
    return r && target ? visit(visit, r) : nullptr;
}

void CPdsStructTree::remove_annot_from_struct_tree(pdf_obj* annot)
{
    pdf_obj* holder = find_element_for_object(annot);
    if (!holder)
        return;
    CPdsStructElement& element = get_struct_element_from_object(holder);
    // Stops after one removal, because the indices of the remaining kids may have shifted by then.
    for (int i = element.kid_count() - 1; i >= 0; --i) {
        if (element.kid_kind(i, "CPdsStructTree::remove_annot_from_struct_tree") == kPdsStructChildObject &&
            element.get_kid_target(i, "CPdsStructTree::remove_annot_from_struct_tree") ==
                pds_struct::resolve(ctx(), annot)) {
            CPdfSDKProgressControl progress;
            element.remove_child(i, true, progress);
            return;
        }
    }
}

// Returns the MCID table of a content, refilled when the content changed. The reference should not
// be kept across a call for another content, since that call may empty the whole map.
CPdsStructTree::ContentMcids& CPdsStructTree::content_mcids(CPdsContent& content)
{
    auto found = _content_mcids.find(&content);
    // Only a content not yet kept triggers this, and then the map is emptied as a whole instead of
    // picking one to drop.
    if (found == _content_mcids.end() && _content_mcids.size() >= kMaxKeptContents)
        _content_mcids.clear();
    ContentMcids& kept = _content_mcids[&content];
    // The address alone does not identify a content, as a new one can reuse it after the old one
    // is destroyed; serial and revision have to match as well.
    if (kept.serial == content.serial() && kept.revision == content.revision())
        return kept;
    kept = ContentMcids{};
    for (int i = 0; i < content.size(); ++i) {
        const int m = content.at(i).mcid();
        if (m < 0)
            continue;
        kept.objects[m].push_back(&content.at(i));
        // Objects with MCIDs 0, 4 and 4 give next = 5, and the list for 4 holds both. Gaps are not
        // reused, and content without MCIDs gives 0.
        kept.next = std::max(kept.next, m + 1);
    }
    // Stamped after the fill, so an entry left half filled by an exception does not carry the
    // content's current stamp.
    kept.serial = content.serial();
    kept.revision = content.revision();
    return kept;
}

// Reserves nothing: until the content changes, repeated calls return the same number, so a caller
// tags one object before asking for the next.
int CPdsStructTree::get_next_mcid(CPdsPageObject& object)
{
    if (!object.page() || !object.content())
        KV_PDF_RAISE("CPdsStructTree::get_next_mcid", kPdfErrorInvalidPageObject);
    return content_mcids(*object.content()).next;
}

PdsDictionary* CPdsStructTree::GetObject()
{
    CPdsDictionary* dict = _doc.wrap_dict(root());
    return dict ? static_cast<PdsDictionary*>(dict) : nullptr;
}

// The returned object is a member of the tree; null only reports that the file has no class map.
// Without a root this raises.
PdsClassMap* CPdsStructTree::GetClassMap()
{
    return get_class_map("CPdsStructTree::get_class_map") ? &_class_map : nullptr;
}

PdsClassMap* CPdsStructTree::CreateClassMap()
{
    constexpr const char* kFunction = "CPdsStructTree::create_class_map";
    if (!get_class_map(kFunction))
        root_dict(kFunction).set_element("ClassMap", pds_new_dict(ctx(), _doc.doc()).get());
    return &_class_map;
}

// Also returns true when there was no class map to remove. The _class_map member itself lives on.
bool CPdsStructTree::RemoveClassMap()
{
    root_dict("CPdsStructTree::remove_class_map").remove_element("ClassMap");
    return true;
}

PdsObject* CPdsStructTree::GetChildObject(int index)
{
    CPdsStructElement& element = root_element("CPdsStructTree::get_child");
    pdf_obj* kid = element.get_kid_object(index, "CPdsStructTree::GetChildObject");
    CPdsObject* object = _doc.objects().wrap(kid, &element.dict());
    return object ? object->handle() : nullptr;
}

int CPdsStructTree::GetNumChildren()
{
    return root_element("CPdsStructTree::get_num_children").kid_count();
}

PdsRoleMap* CPdsStructTree::GetRoleMap()
{
    return get_role_map("CPdsStructTree::get_role_map") ? &_role_map : nullptr;
}

PdsRoleMap* CPdsStructTree::CreateRoleMap()
{
    constexpr const char* kFunction = "CPdsStructTree::create_role_map";
    if (!get_role_map(kFunction))
        root_dict(kFunction).set_element("RoleMap", pds_new_dict(ctx(), _doc.doc()).get());
    return &_role_map;
}

bool CPdsStructTree::RemoveRoleMap()
{
    root_dict("CPdsStructTree::remove_role_map").remove_element("RoleMap");
    return true;
}

PdsStructElement* CPdsStructTree::GetStructElementFromObject(PdsObject* object)
{
    constexpr const char* kFunction = "CPdsStructTree::GetStructElementFromObject";
    CPdsObject* wrapped = object ? pds_object_from_handle(object) : nullptr;
    // The object must belong to this document's registry, or a dictionary of another document
    // would enter this tree's wrapper map.
    if (!wrapped || &wrapped->registry() != &_doc.objects() || wrapped->kind() != kPdsDictionary)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    return &get_struct_element_from_object(wrapped->obj());
}

bool CPdsStructTree::RemoveChild(int index)
{
    CPdsStructElement& element = root_element("CPdsStructTree::remove_child");
    // The index is checked against the root's kids here, so a bad one is reported under this
    // function's name before anything changes.
    if (index < 0 || index >= element.kid_count())
        KV_PDF_RAISE("CPdsStructTree::RemoveChild", kPdfErrorIndexOutOfBounds);
    CPdfSDKProgressControl progress;
    element.remove_child(index, true, progress);
    return true;
}

bool CPdsStructTree::AddChild(PdsStructElement* element, int index)
{
    CPdsStructElement* child = struct_element_from_handle(element);
    // An element of another tree is refused, since its dictionary belongs to a different document.
    if (!child || &child->tree() != this)
        KV_PDF_RAISE("CPdsStructTree::AddChild", kPdfErrorMalformedInput);
    root_element("CPdsStructTree::add_child").attach_struct_child(*child, index);
    return true;
}

PdsStructElement* CPdsStructTree::AddNewChild(const char16_t* type, int index)
{
    if (!type)
        KV_PDF_RAISE("CPdsStructTree::AddNewChild", kPdfErrorMalformedInput);
    CPdsStructElement& parent = root_element("CPdsStructTree::add_new_child");
    return &CPdsStructElement::new_struct_element(*this, &parent, utf16_to_pdf_text_string(wide_view(type)), index);
}

PdfDoc* CPdsStructTree::GetDoc()
{
    return &_doc;
}

// Rebuilds the parent tree from the elements alone, without consulting the old one. A first pass
// collects which elements own the content of each page or stream and which refer to an object; a
// second numbers these owners from 0 and writes a flat /Nums.
bool CPdsStructTree::UpdateParentTree()
{
    constexpr const char* kFunction = "CPdsStructTree::update_parent_tree_v2";
    CPdsDictionary& root = root_dict(kFunction);
    fz_context* c = ctx();
    struct Owner {
        bool content = false;
        std::vector<pdf_obj*> elements; // by MCID, null where none
        pdf_obj* element = nullptr;     // an object kid's
    };
    // Ordered by pointer value, so the keys given out below do not follow page order.
    std::map<pdf_obj*, Owner> owners;
    CPsWalkGuard guard;
    auto place = [&](pdf_obj* owner, int mcid, pdf_obj* element) {
        if (!owner || mcid < 0)
            return;
        Owner& entry_of = owners[owner];
        entry_of.content = true;
        // Grown to fit the MCID: if 5 comes first, there are 6 slots and 0 to 4 stay null until
        // claimed. A later claim on the same MCID replaces the earlier one.
        if (entry_of.elements.size() <= static_cast<std::size_t>(mcid))
            entry_of.elements.resize(static_cast<std::size_t>(mcid) + 1, nullptr);
        entry_of.elements[static_cast<std::size_t>(mcid)] = element;
    };
    auto visit = [&](auto&& self, pdf_obj* dict, pdf_obj* inherited) -> void {
        if (!guard.first_visit(dict))
            return;
        const auto level = guard.descend();
        pdf_obj* pg = pds_struct::entry(c, dict, "Pg");
        pdf_obj* page = pds_struct::is_dict(c, pg) ? pg : inherited;
        for (pdf_obj* raw : stored_kids(c, dict)) {
            pdf_obj* kid = pds_struct::resolve(c, raw);
            if (pds_struct::is_int(c, kid)) {
                place(page, pds_struct::to_int(c, kid), dict);
            } else if (pds_struct::is_dict(c, kid)) {
                if (pds_struct::has_type(c, kid, "MCR")) {
                    const int mcid = int_entry(c, kid, "MCID", -1);
                    if (pdf_obj* stm = pds_struct::raw_entry(c, kid, "Stm")) {
                        // Content inside a form is owned by the form's stream, so here, unlike in
                        // the MCID index, it is recorded under that stream.
                        place(pds_struct::resolve(c, stm), mcid, dict);
                    } else {
                        pdf_obj* own = pds_struct::entry(c, kid, "Pg");
                        place(pds_struct::is_dict(c, own) ? own : page, mcid, dict);
                    }
                } else if (pds_struct::has_type(c, kid, "OBJR")) {
                    pdf_obj* target = pds_struct::entry(c, kid, "Obj");
                    if (!target)
                        continue;
                    Owner& entry_of = owners[target];
                    // The first reference to an object wins, and an owner that already has marked
                    // content keeps its array entry.
                    if (!entry_of.element && !entry_of.content)
                        entry_of.element = dict;
                } else {
                    self(self, kid, page);
                }
            }
        }
    };
    visit(visit, root.obj(), nullptr);

    PdfObjPtr nums = pds_new_array(c, _doc.doc());
    int n = 0;
    for (auto& [owner, value] : owners) {
        CPdsObject* wrapped = _doc.objects().wrap(owner, nullptr);
        CPdsDictionary* dict = as_dictionary(wrapped);
        if (!dict)
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
        const bool annot = pds_struct::name_of(c, pds_struct::raw_entry(c, dict->obj(), "Type")) == "Annot";
        dict->set_element(annot ? "StructParent" : "StructParents", pds_new_int(c, n).get());
        PdfObjPtr key = pds_new_int(c, n);
        PdfObjPtr item;
        if (value.content) {
            item = pds_new_array(c, _doc.doc());
            for (pdf_obj* element : value.elements) {
                // Unclaimed MCIDs are written as null, so that entry i still answers for MCID i.
                PdfObjPtr ref = element ? reference_or_null(_doc, element) : PdfObjPtr(PDF_NULL);
                fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(c, item.get(), ref.get()); });
            }
        } else {
            item = reference_or_null(_doc, value.element);
        }
        // Key and value are pushed together to keep /Nums in pairs. MuPDF arrays take their own
        // reference, so the local pointers may release theirs.
        fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_array_push(c, nums.get(), key.get());
            pdf_array_push(c, nums.get(), item.get());
        });
        ++n;
    }
    PdfObjPtr tree = pds_new_dict(c, _doc.doc());
    fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept { pdf_dict_put(c, tree.get(), PDF_NAME(Nums), nums.get()); });
    root.set_element("ParentTree", tree.get());
    // Three owners use keys 0 to 2, so 3 is the next free one, which create_parent_tree_array then
    // takes.
    root.set_element("ParentTreeNextKey", pds_new_int(c, n).get());
    return true;
}
