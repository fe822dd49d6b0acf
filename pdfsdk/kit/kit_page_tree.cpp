/*
 * Adds blank, existing, duplicated and imported pages to a document's page tree and takes pages
 * out of it. The public functions lock the mutex, get the live document, check their indices, run
 * MuPDF through KIT_FZ and call touch() once the tree has changed. The helpers below them are
 * plain MuPDF code that reports failure by fz_throw. Copies of pages are finished, annotations
 * included, before they are linked into the tree, so a copy that fails leaves the tree alone. The
 * small Drop structs release MuPDF objects when a scope is left by return or by exception.
 */
#include "kit_page_tree.h"

#include "kit_error.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// limit is itself allowed. Callers pass page_count() where the index may mean "append", and
// page_count() - 1 where a page must exist; in a document without pages the latter is -1 and
// refuses every index.
void check_index(const Document& document, int index, int limit)
{
    if (index < 0 || index > limit)
        KIT_FAIL(Error::kArgument, "page index out of range");
    (void)document;
}

// A new indirect copy of one annotation, owned by page.
pdf_obj* copy_annotation(fz_context* ctx, pdf_document* doc, pdf_obj* annot, pdf_obj* page)
{
    // The copy is shallow: P is replaced in the new dictionary only, while the indirect objects
    // the annotation refers to stay shared with the original.
    pdf_obj* dict = pdf_copy_dict(ctx, annot);
    pdf_obj* ref = nullptr;
    fz_try(ctx)
    {
        pdf_dict_put(ctx, dict, PDF_NAME(P), page);
        ref = pdf_add_object(ctx, doc, dict);
    }
    fz_always(ctx) pdf_drop_obj(ctx, dict);
    fz_catch(ctx) fz_rethrow(ctx);
    return ref;
}

// Fills fresh with copies of annots; Popup, Parent and IRT of a copy that
// name an original of this page then name its copy.
void fill_annotations(fz_context* ctx, pdf_document* doc, pdf_obj* annots, pdf_obj* fresh, pdf_obj* page)
{
    const int n = pdf_array_len(ctx, annots);
    for (int i = 0; i < n; ++i) {
        pdf_obj* annot = pdf_array_get(ctx, annots, i);
        // Anything but a dictionary stays as it was, keeping the indices in step.
        if (pdf_is_dict(ctx, annot))
            pdf_array_push_drop(ctx, fresh, copy_annotation(ctx, doc, annot, page));
        else
            pdf_array_push(ctx, fresh, annot);
    }
    // The links need a second pass, since an annotation may name one that comes later in the array
    // and has no copy until the first pass is done.
    pdf_obj* keys[3] = {PDF_NAME(Popup), PDF_NAME(Parent), PDF_NAME(IRT)};
    for (int i = 0; i < pdf_array_len(ctx, fresh); ++i) {
        pdf_obj* dict = pdf_array_get(ctx, fresh, i);
        for (pdf_obj* key : keys) {
            // The copied dictionary still holds the original's reference, so its number is looked
            // for in annots. If annots holds objects 7 and 8 and their copies are 20 and 21, a
            // Popup of 8 is found at place 1 and becomes 21. A missing or direct value gives 0 and
            // is passed over; a target not on this page is kept.
            const int target = pdf_to_num(ctx, pdf_dict_get(ctx, dict, key));
            for (int j = 0; target > 0 && j < n; ++j)
                if (pdf_to_num(ctx, pdf_array_get(ctx, annots, j)) == target)
                    pdf_dict_put(ctx, dict, key, pdf_array_get(ctx, fresh, j));
        }
    }
}

// The page copy is shallow and may share its Annots array with the source page. A fresh array is
// needed, or adding an annotation to one page would show it on the other.
void copy_annotations(fz_context* ctx, pdf_document* doc, pdf_obj* copy)
{
    pdf_obj* annots = pdf_dict_get(ctx, copy, PDF_NAME(Annots));
    if (!pdf_is_array(ctx, annots))
        return;
    pdf_obj* fresh = pdf_new_array(ctx, doc, pdf_array_len(ctx, annots));
    fz_try(ctx)
    {
        fill_annotations(ctx, doc, annots, fresh, copy);
        // The array replaces the old one only when it is filled, because fill_annotations reads
        // the old one until its end.
        pdf_dict_put(ctx, copy, PDF_NAME(Annots), fresh);
    }
    fz_always(ctx) pdf_drop_obj(ctx, fresh);
    fz_catch(ctx) fz_rethrow(ctx);
}

// A new indirect page dictionary copied from src, with the inherited
// entries made its own. The caller owns the reference.
pdf_obj* copy_page(fz_context* ctx, pdf_document* doc, pdf_obj* src)
{
    pdf_obj* copy = pdf_copy_dict(ctx, src);
    pdf_obj* ref = nullptr;
    fz_try(ctx)
    {
        // These values may come from a parent node. The copy can land under a different parent,
        // where a Rotate of 90 set on the old one would no longer reach it, so they are written
        // into the copy itself. An entry the page already has wins.
        pdf_obj* inherited[4] = {PDF_NAME(MediaBox), PDF_NAME(CropBox), PDF_NAME(Resources), PDF_NAME(Rotate)};
        for (pdf_obj* key : inherited)
            if (!pdf_dict_get(ctx, copy, key))
                if (pdf_obj* value = pdf_dict_get_inheritable(ctx, src, key))
                    pdf_dict_put(ctx, copy, key, value);
        // The copy is not in the tree yet; it gets its Parent from the insertion.
        pdf_dict_del(ctx, copy, PDF_NAME(Parent));
        ref = pdf_add_object(ctx, doc, copy);
        // This comes after pdf_add_object because the P entry of each copied annotation must refer
        // to the page as an indirect object.
        copy_annotations(ctx, doc, ref);
    }
    fz_always(ctx) pdf_drop_obj(ctx, copy);
    fz_catch(ctx)
    {
        pdf_drop_obj(ctx, ref);
        fz_rethrow(ctx);
    }
    return ref;
}

// Frees the graft map when import_pages ends, whether by return or by exception.
struct DropGraft {
    fz_context* ctx;
    pdf_graft_map* map;
    ~DropGraft() { pdf_drop_graft_map(ctx, map); }
};

// A copy in the map's document of one annotation of src without its links
// to pages and other annotations (grafting those would pull in the source's
// page tree); the caller owns the reference.
pdf_obj* graft_annotation(fz_context* ctx, pdf_graft_map* map, pdf_document* dst, pdf_obj* annot, pdf_obj* page)
{
    // The links are deleted from a shallow copy, so the source document's annotation keeps them.
    pdf_obj* loose = pdf_copy_dict(ctx, annot);
    pdf_obj* grafted = nullptr;
    pdf_obj* ref = nullptr;
    fz_try(ctx)
    {
        pdf_dict_del(ctx, loose, PDF_NAME(P));
        pdf_dict_del(ctx, loose, PDF_NAME(Popup));
        pdf_dict_del(ctx, loose, PDF_NAME(Parent));
        pdf_dict_del(ctx, loose, PDF_NAME(IRT));
        grafted = pdf_graft_mapped_object(ctx, map, loose);
        // page already belongs to the destination, so P is set after grafting and does not pass
        // through the map.
        pdf_dict_put(ctx, grafted, PDF_NAME(P), page);
        ref = pdf_add_object(ctx, dst, grafted);
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, loose);
        pdf_drop_obj(ctx, grafted);
    }
    fz_catch(ctx) fz_rethrow(ctx);
    return ref;
}

// The links between the source annotations, repointed at their copies.
void relink(fz_context* ctx, pdf_obj* originals, pdf_obj* copies)
{
    // Unlike in fill_annotations, the copies have lost their links here, so the targets are read
    // from the originals. Place i in both arrays stands for the same annotation, which is how a
    // target found at place j leads to its copy. A link to something outside the page's array is
    // left out.
    pdf_obj* keys[3] = {PDF_NAME(Popup), PDF_NAME(Parent), PDF_NAME(IRT)};
    const int n = pdf_array_len(ctx, originals);
    for (int i = 0; i < n && i < pdf_array_len(ctx, copies); ++i) {
        pdf_obj* original = pdf_array_get(ctx, originals, i);
        pdf_obj* copy = pdf_array_get(ctx, copies, i);
        if (!pdf_is_dict(ctx, copy))
            continue;
        for (pdf_obj* key : keys) {
            const int target = pdf_to_num(ctx, pdf_dict_get(ctx, original, key));
            for (int j = 0; target > 0 && j < n; ++j)
                if (pdf_to_num(ctx, pdf_array_get(ctx, originals, j)) == target)
                    pdf_dict_put(ctx, copy, key, pdf_array_get(ctx, copies, j));
        }
    }
}

void graft_annotations(fz_context* ctx, pdf_graft_map* map, pdf_document* dst, pdf_obj* src_page, pdf_obj* page)
{
    pdf_obj* annots = pdf_dict_get(ctx, src_page, PDF_NAME(Annots));
    if (!pdf_is_array(ctx, annots))
        return;
    pdf_obj* fresh = pdf_new_array(ctx, dst, pdf_array_len(ctx, annots));
    fz_try(ctx)
    {
        for (int i = 0; i < pdf_array_len(ctx, annots); ++i) {
            pdf_obj* annot = pdf_array_get(ctx, annots, i);
            // An entry that is not a dictionary becomes a null rather than being dropped, so that
            // relink can pair the two arrays by place.
            if (pdf_is_dict(ctx, annot))
                pdf_array_push_drop(ctx, fresh, graft_annotation(ctx, map, dst, annot, page));
            else
                pdf_array_push(ctx, fresh, PDF_NULL);
        }
        // All copies must exist before this call, since links can point forward in the array.
        relink(ctx, annots, fresh);
        pdf_dict_put(ctx, page, PDF_NAME(Annots), fresh);
    }
    fz_always(ctx) pdf_drop_obj(ctx, fresh);
    fz_catch(ctx) fz_rethrow(ctx);
}

// A copy in dst of a source page with the entries it inherits made its
// own and copies of its annotations, not yet in dst's page tree. The caller
// owns the reference.
pdf_obj* graft_page(fz_context* ctx, pdf_graft_map* map, pdf_document* dst, pdf_obj* src_page)
{
    // Only these entries are carried over, each looked up through the page's parents as well,
    // because the source's parent nodes do not come along. Annots is handled separately; a page
    // entry not listed here stays behind in the source.
    pdf_obj* const keys[] = {PDF_NAME(Contents), PDF_NAME(Resources), PDF_NAME(MediaBox),
                             PDF_NAME(CropBox),  PDF_NAME(BleedBox),  PDF_NAME(TrimBox),
                             PDF_NAME(ArtBox),   PDF_NAME(Rotate),    PDF_NAME(UserUnit)};
    pdf_obj* dict = pdf_new_dict(ctx, dst, 12);
    pdf_obj* ref = nullptr;
    // ref is set inside fz_try and read in fz_catch. fz_var keeps its value from being lost when
    // MuPDF jumps out with longjmp.
    fz_var(ref);
    fz_try(ctx)
    {
        pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Page));
        for (pdf_obj* key : keys)
            if (pdf_obj* value = pdf_dict_get_inheritable(ctx, src_page, key))
                pdf_dict_put_drop(ctx, dict, key, pdf_graft_mapped_object(ctx, map, value));
        // The page becomes an object first, as its annotations need a reference to it for P; if
        // they fail, the catch below drops the page.
        ref = pdf_add_object(ctx, dst, dict);
        graft_annotations(ctx, map, dst, src_page, ref);
    }
    fz_always(ctx) pdf_drop_obj(ctx, dict);
    fz_catch(ctx)
    {
        pdf_drop_obj(ctx, ref);
        fz_rethrow(ctx);
    }
    return ref;
}

// The node holding page needle (0-based) and the page's place among its kids.
void locate_page(fz_context* ctx, pdf_document* doc, int needle, pdf_obj** parent, int* at)
{
    pdf_obj* node = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Pages");
    for (int depth = 0; node && depth < 64; ++depth) {
        pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
        pdf_obj* next = nullptr;
        const int n = pdf_array_len(ctx, kids);
        for (int k = 0; k < n && !next; ++k) {
            pdf_obj* kid = pdf_array_get(ctx, kids, k);
            // Having Kids is enough to be treated as an inner node, so one with a missing or wrong
            // Type is still not taken for a page.
            if (pdf_name_eq(ctx, pdf_dict_get(ctx, kid, PDF_NAME(Type)), PDF_NAME(Pages)) ||
                pdf_dict_get(ctx, kid, PDF_NAME(Kids))) {
                // A missing Count reads as 0 and the subtree is passed over. A negative one is
                // treated as 0 too, since subtracting it would push needle further away.
                const int c = pdf_dict_get_int(ctx, kid, PDF_NAME(Count));
                if (needle < c)
                    next = kid;
                else
                    needle -= std::max(c, 0);
            } else if (needle == 0) {
                *parent = node;
                *at = k;
                return;
            } else {
                --needle;
            }
        }
        node = next;
    }
    fz_throw(ctx, FZ_ERROR_GENERIC, "page not found in the page tree");
}

// Puts the pages into the tree before page at (after the last one when at
// is the count) with one look-up: inserting them one by one walks the
// tree once per page, quadratic in a long merge.
void insert_pages(fz_context* ctx, pdf_document* doc, int at, const std::vector<pdf_obj*>& refs)
{
    if (refs.empty())
        return;
    const int count = pdf_count_pages(ctx, doc);
    pdf_obj* parent = nullptr;
    int i = 0;
    // There is no page to locate in an empty document, so the new pages go directly under the root
    // node.
    if (count == 0) {
        parent = pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Pages");
    } else if (at == count) {
        // No page has the number count, so the last page is located and the new ones go right
        // behind it, under the same parent.
        locate_page(ctx, doc, count - 1, &parent, &i);
        ++i;
    } else {
        locate_page(ctx, doc, at, &parent, &i);
    }
    pdf_obj* kids = pdf_dict_get(ctx, parent, PDF_NAME(Kids));
    if (!pdf_is_array(ctx, kids))
        fz_throw(ctx, FZ_ERROR_GENERIC, "page tree without kids");
    // The same number is added to the Count of the receiving node and of its ancestors in the loop
    // at the end; locate_page relies on those counts to choose a subtree.
    const int added = static_cast<int>(refs.size());
    for (int k = 0; k < added; ++k) {
        // Adding k keeps the order of refs: three pages put in at place 2 take places 2, 3 and 4.
        pdf_array_insert(ctx, kids, refs[static_cast<std::size_t>(k)], i + k);
        pdf_dict_put(ctx, refs[static_cast<std::size_t>(k)], PDF_NAME(Parent), parent);
    }
    // A malformed tree may loop through its parents.
    for (int depth = 0; parent && depth < 64; ++depth, parent = pdf_dict_get(ctx, parent, PDF_NAME(Parent)))
        pdf_dict_put_int(ctx, parent, PDF_NAME(Count), pdf_dict_get_int(ctx, parent, PDF_NAME(Count)) + added);
}

// The page objects of the document in order, by one walk of its tree (a
// look-up by number walks it each time). A tree whose nodes share kids or
// lie about their counts is cut off at the document's page count. Both
// vectors come reserved (pages for the count, stack for 64 levels), so
// nothing here allocates while MuPDF may jump out; answers the pages found.
struct TreeFrame {
    // Borrowed from the document; the walk takes no reference.
    pdf_obj* node;
    // The place of the kid to visit next, so the walk can resume here after a subtree is done.
    int next;
};
// Also sizes the reservation in all_pages; the two must stay in step, or push_back could allocate
// inside the MuPDF call.
constexpr std::size_t kMaxTreeDepth = 64;

int walk_pages(fz_context* ctx, pdf_document* doc, int count, std::vector<pdf_obj*>& pages, std::vector<TreeFrame>& stack)
{
    // Limits the rounds, not just the pages found: a looping tree without any pages would
    // otherwise never end. For 10 pages it starts at 1064.
    long long budget = 4LL * count + 1024;
    stack.push_back({pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Pages"), 0});
    while (!stack.empty() && static_cast<int>(pages.size()) < count && --budget > 0) {
        TreeFrame& top = stack.back();
        pdf_obj* kids = pdf_dict_get(ctx, top.node, PDF_NAME(Kids));
        if (top.next >= pdf_array_len(ctx, kids)) {
            stack.pop_back();
            continue;
        }
        // next moves on before the kid is entered, so when the kid's frame is popped the walk goes
        // on with its sibling.
        pdf_obj* kid = pdf_array_get(ctx, kids, top.next++);
        if (pdf_name_eq(ctx, pdf_dict_get(ctx, kid, PDF_NAME(Type)), PDF_NAME(Pages)) ||
            pdf_dict_get(ctx, kid, PDF_NAME(Kids))) {
            // A subtree below the depth limit is skipped. Its pages are then missing from the
            // result, which all_pages reports as an error.
            if (stack.size() < kMaxTreeDepth)
                stack.push_back({kid, 0});
        } else if (pdf_is_dict(ctx, kid)) {
            pages.push_back(kid);
        }
    }
    return static_cast<int>(pages.size());
}

// The result is indexed by page number and holds borrowed pointers, so the caller keeps the mutex
// locked and the document open while using it.
std::vector<pdf_obj*> all_pages(const Document& document)
{
    const CorePtr& core = document.core();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    const int count = document.page_count();
    std::vector<pdf_obj*> pages;
    pages.reserve(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<TreeFrame> stack;
    stack.reserve(kMaxTreeDepth + 1);
    // A short result must not get through: import_pages checks its page numbers against
    // page_count() only and then uses them as indices into this vector.
    if (KIT_FZ(ctx, walk_pages(ctx, doc, count, pages, stack)) < count)
        KIT_FAIL(Error::kArgument, "the page tree holds fewer pages than it counts");
    return pages;
}

// Holds one reference to each copied page until import_pages ends. The page tree and the returned
// Page objects have their own, so dropping these is right after success as well as after failure.
struct DropRefs {
    fz_context* ctx;
    std::vector<pdf_obj*> refs;
    ~DropRefs()
    {
        for (pdf_obj* ref : refs)
            pdf_drop_obj(ctx, ref);
    }
};

} // namespace

int import_pages(Document& document, int index, const Document& source, const std::vector<int>& pages,
                 std::vector<Page>* copied)
{
    const CorePtr& core = document.core();
    const CorePtr& other = source.core();
    if (core == other)
        KIT_FAIL(Error::kArgument, "a document cannot import its own pages");
    // With one fixed order, a thread importing from A into B and another importing from B into A
    // cannot each hold one mutex and wait for the other.
    std::recursive_mutex& first = core.get() < other.get() ? core->mutex : other->mutex;
    std::recursive_mutex& second = core.get() < other.get() ? other->mutex : core->mutex;
    Lock hold_first(first);
    Lock hold_second(second);
    fz_context* ctx = core->ctx();
    pdf_document* dst = core->live();
    other->live(); // raises for a closed source
    check_index(document, index, document.page_count());
    const int source_count = source.page_count();
    // Every number is checked before anything is copied. A number may occur twice and then gives
    // two separate copies.
    for (int page : pages)
        if (page < 0 || page >= source_count)
            KIT_FAIL(Error::kArgument, "source page out of range");
    // One map serves the whole import, so an object used by several pages, such as a font, is
    // copied into the destination once.
    DropGraft map{ctx, KIT_FZ(ctx, pdf_new_graft_map(ctx, dst))};
    pdf_graft_map* graft = map.map;
    DropRefs copies{ctx, {}};
    // With the room reserved, push_back cannot fail to allocate and lose the reference graft_page
    // has just returned.
    copies.refs.reserve(pages.size());
    const std::vector<pdf_obj*> in_source = all_pages(source);
    for (int page : pages)
        copies.refs.push_back(KIT_FZ(ctx, graft_page(ctx, graft, dst, in_source[static_cast<std::size_t>(page)])));
    const std::vector<pdf_obj*>& refs = copies.refs;
    // Linking starts only when every page has been copied, so a failure at the third page leaves
    // none of the first two in the tree.
    KIT_FZ(ctx, insert_pages(ctx, dst, index, refs));
    core->touch();
    if (copied) {
        copied->clear();
        // Obj takes over the reference it is given, so each handle gets one of its own besides the
        // one DropRefs will drop.
        for (pdf_obj* ref : refs)
            copied->emplace_back(Obj(core, pdf_keep_obj(ctx, ref)));
    }
    return static_cast<int>(pages.size());
}

Page duplicate_page(Document& document, int from, int index)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    check_index(document, from, document.page_count() - 1);
    check_index(document, index, document.page_count());
    // Looked up before the insertion, so from counts in the old numbering: with from 2 and index
    // 0, the original ends up as page 3.
    pdf_obj* src = KIT_FZ(ctx, pdf_lookup_page_obj(ctx, doc, from));
    pdf_obj* ref = KIT_FZ(ctx, copy_page(ctx, doc, src));
    // Takes over the reference from copy_page, which is thus released if the insertion below
    // raises.
    Obj held(core, ref);
    KIT_FZ(ctx, pdf_insert_page(ctx, doc, index, ref));
    core->touch();
    return Page(held);
}

// Releases the content buffer on every way out; fz_drop_buffer accepts the null that empty
// contents leave here.
struct DropBuffer {
    fz_context* ctx;
    fz_buffer* buffer;
    ~DropBuffer() { fz_drop_buffer(ctx, buffer); }
};

Page insert_blank_page(Document& document, int index, const Rect& box, const std::string& contents)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    check_index(document, index, document.page_count());
    // Written as a negated comparison so that a NaN coordinate is refused along with empty and
    // reversed boxes.
    if (!(box.x2 > box.x1) || !(box.y2 > box.y1))
        KIT_FAIL(Error::kArgument, "empty page box");
    const fz_rect media = fz_make_rect(static_cast<float>(box.x1), static_cast<float>(box.y1),
                                       static_cast<float>(box.x2), static_cast<float>(box.y2));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(contents.data());
    const std::size_t length = contents.size();
    DropBuffer buffer{ctx, contents.empty() ? nullptr : KIT_FZ(ctx, fz_new_buffer_from_copied_data(ctx, bytes, length))};
    fz_buffer* data = buffer.buffer;
    // This only creates the page object; it becomes part of the document's pages through
    // pdf_insert_page below.
    pdf_obj* page = KIT_FZ(ctx, pdf_add_page(ctx, doc, media, 0, nullptr, data));
    Obj held(core, page);
    KIT_FZ(ctx, pdf_insert_page(ctx, doc, index, page));
    core->touch();
    return Page(held);
}

void insert_page(Document& document, int index, const Page& page)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    check_index(document, index, document.page_count());
    pdf_obj* dict = page.object().handle();
    // Object numbers have a meaning only within their own document, so a page from another one
    // cannot be linked in; import_pages is the way to copy it.
    if (!dict || page.object().core() != core)
        KIT_FAIL(Error::kArgument, "page of another document");
    KIT_FZ(ctx, pdf_insert_page(ctx, doc, index, dict));
    core->touch();
}

void remove_page(Document& document, int index)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    // Unlike an insertion, a removal needs an existing page, hence the limit of one less than the
    // count.
    check_index(document, index, document.page_count() - 1);
    KIT_FZ(ctx, pdf_delete_page(ctx, doc, index));
    core->touch();
}

} // namespace kit
