// CPdfDoc's page tree edits (create, insert from another document, delete,
// move), its page table, and copies of objects from other documents.
#include "document/pdf_doc.h"

#include "api/pdf_api_frame.h"
#include "document/pdf_page.h"
#include "document/pdf_page_tree.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_pdfsdk_progress_control.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string_view>

namespace {

// Keys of a source page that are not copied: the tree link, the structure
// tree link, and what goes through the annotation and action handlers.
constexpr std::string_view kNotCopied[] = {"Parent", "StructParents", "AA", "Annots"};
// The attributes a PDF page may take from its /Pages ancestors. The copy hangs under another
// parent, so whatever it inherited must be written into the page itself.
constexpr const char* kInherited[] = {"Resources", "MediaBox", "CropBox", "Rotate"};

// Object num of dest becomes the copy of source_page: its own entries but
// the links, then the inherited attributes it does not have itself.
void copy_page_entries(CPdfObjectCopier& copier, pdf_document* dest, pdf_obj* source_page, int num)
{
    constexpr const char* kFunction = "CPdfDoc::insert_pages";
    fz_context* ctx = CPsFzContext::base();
    // Gathered in a dictionary of its own and stored under num only at the end, so a copy that
    // fails midway leaves no half-filled page there.
    PdfObjPtr copy = pds_new_dict(ctx, dest);
    const int keys = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_dict_len(ctx, source_page); });
    for (int i = 0; i < keys; ++i) {
        pdf_obj* key = nullptr;
        pdf_obj* value = nullptr;
        const char* name = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
            key = pdf_dict_get_key(ctx, source_page, i);
            value = pdf_dict_get_val(ctx, source_page, i);
            return pdf_to_name(ctx, key);
        });
        const std::string_view text(name ? name : "");
        if (std::find(std::begin(kNotCopied), std::end(kNotCopied), text) != std::end(kNotCopied))
            continue;
        PdfObjPtr copied = copier.copy(value);
        fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { pdf_dict_put(ctx, copy.get(), key, copied.get()); });
    }
    for (const char* key : kInherited) {
        // Asked of the copy, so the page's own value wins: a page with /Rotate 90 keeps it, while
        // one without /MediaBox gets the box that CPdfPageTree::inherited finds for it.
        const bool present =
            fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_dict_gets(ctx, copy.get(), key) != nullptr; });
        pdf_obj* value = present ? nullptr : CPdfPageTree::inherited(ctx, source_page, key);
        if (!value)
            continue;
        PdfObjPtr copied = copier.copy(value);
        fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { pdf_dict_puts(ctx, copy.get(), key, copied.get()); });
    }
    fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { pdf_update_object(ctx, dest, num, copy.get()); });
}

} // namespace

std::uint64_t CPdfDoc::next_serial() noexcept
{
    // The first serial is 1. The copy maps are keyed by this number and not by address, which a
    // later document could reuse once the source is gone.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void CPdfDoc::emit_pages_event(PdfEventType type, int index)
{
    auto event = std::make_unique<CPsEvent>(type);
    event->set_doc(this);
    event->set_index(index);
    CPdfSDK::instance().emit_event(std::move(event));
}

PdfObjPtr CPdfDoc::copy_object(pdf_obj* obj, CPdfDoc& source, const CPdfCopySkipSet& skip)
{
    // The map for a source, keyed by source object number, outlives the call, so objects copied
    // earlier can be referred to again. forget_copy takes a number out of it.
    CPdfObjectCopier copier(_doc, source.doc(), _copy_map[source.serial()], skip);
    return copier.copy(obj);
}

void CPdfDoc::forget_copy(CPdfDoc& source, int source_num)
{
    if (const auto found = _copy_map.find(source.serial()); found != _copy_map.end())
        found->second.erase(source_num);
}

// The page table.

int CPdfDoc::get_page_acquire_count(int index) const noexcept
{
    // The table may be shorter than the page count: a slot past its end, like a null slot, means
    // that the table holds no page object there, hence 0.
    if (index < 0 || static_cast<std::size_t>(index) >= _pages.size() || !_pages[static_cast<std::size_t>(index)])
        return 0;
    return _pages[static_cast<std::size_t>(index)]->ref_count();
}

namespace {

// Restores the rule that a page object's number equals its slot, for the slots from up to but not
// including to.
void renumber(std::vector<CPdfPage*>& pages, std::size_t from, std::size_t to) noexcept
{
    for (std::size_t i = from; i < std::min(to, pages.size()); ++i)
        if (pages[i])
            pages[i]->set_number(static_cast<int>(i));
}

} // namespace

void CPdfDoc::insert_page_entries(int first, int count)
{
    const auto at = static_cast<std::size_t>(std::max(first, 0));
    // Past the end of the table no slots are needed, as missing ones read as null. With 3 slots,
    // inserting 2 at 1 moves the page object of slot 1 to slot 3, and it is renumbered 3.
    if (count > 0 && at < _pages.size())
        _pages.insert(_pages.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), nullptr);
    renumber(_pages, at, _pages.size());
}

void CPdfDoc::erase_page_entries(int first, int last)
{
    if (first < 0 || last < first || static_cast<std::size_t>(first) >= _pages.size())
        return;
    const auto begin = _pages.begin() + first;
    // last is inclusive and may lie beyond the table: with 4 slots, erasing 2 to 7 removes slots 2
    // and 3.
    const auto end = _pages.begin() + std::min<std::ptrdiff_t>(last + 1, static_cast<std::ptrdiff_t>(_pages.size()));
    // Page objects of erased slots are parked, not freed, since someone may still hold them;
    // sync_page_entries can seat them again.
    for (auto slot = begin; slot != end; ++slot)
        if (*slot)
            _parked_pages.insert(*slot);
    _pages.erase(begin, end);
    renumber(_pages, static_cast<std::size_t>(first), _pages.size());
}

void CPdfDoc::move_page_entry(int from, int to)
{
    if (from == to || from < 0 || to < 0)
        return;
    const auto needed = static_cast<std::size_t>(std::max(from, to)) + 1;
    if (_pages.size() < needed)
        _pages.resize(needed, nullptr);
    const auto f = _pages.begin() + from;
    const auto t = _pages.begin() + to;
    // Moving 1 to 3 turns A B C D into A C D B; the other branch, 3 to 1, gives A D B C. The slots
    // outside that span keep their numbers.
    if (from < to)
        std::rotate(f, f + 1, t + 1);
    else
        std::rotate(t, f, f + 1);
    renumber(_pages, static_cast<std::size_t>(std::min(from, to)), static_cast<std::size_t>(std::max(from, to)) + 1);
}

// Rebuilds the table from the page dictionaries: each page object, seated or parked, is looked up
// in the page tree and put in the slot of its index. One whose dictionary is not found there is
// parked, so that a later call can seat it.
void CPdfDoc::sync_page_entries() noexcept
{
    std::vector<CPdfPage*> pages;
    for (CPdfPage* page : _pages)
        if (page)
            pages.push_back(page);
    // Seated pages come before parked ones, and the first to claim a slot keeps it.
    pages.insert(pages.end(), _parked_pages.begin(), _parked_pages.end());
    if (pages.empty())
        return;
    _pages.clear();
    _parked_pages.clear();
    CPdfPageTree tree(*this);
    for (CPdfPage* page : pages) {
        int index = -1;
        try {
            const bool found = api_attempt([&] {
                index = tree.page_index(page->dict());
                // The walk up /Parent must have ended at this document's tree.
                if (index >= page_count() || lookup_page(index) != page->dict())
                    index = -1;
            });
            if (!found)
                index = -1;
        } catch (...) {
            index = -1;
        }
        const auto slot = static_cast<std::size_t>(index);
        try {
            if (index < 0 || (slot < _pages.size() && _pages[slot])) {
                _parked_pages.insert(page);
                continue;
            }
            if (_pages.size() <= slot)
                _pages.resize(slot + 1, nullptr);
            _pages[slot] = page;
            page->set_number(index);
        } catch (...) {
            // Out of memory: the page stays out of the table (and is never
            // freed) rather than being destroyed under its holder.
        }
    }
}

// Page tree edits.

CPdfPage* CPdfDoc::create_page(int index, float width, float height)
{
    const int count = page_count();
    // With 5 pages, -1 to 5 are accepted: 5 appends, and -1 becomes 0 below, the front.
    if (index < -1 || index > count)
        KV_PDF_RAISE("CPdfDoc::CreatePage", kPdfErrorIndexOutOfBounds);
    emit_pages_event(kEventDocWillInsertPages, index);
    const int at = std::max(index, 0);
    // Built before anything refers to it: nothing here is an edit.
    const int num = fz_guard(_ctx, "CPdfDoc::create_page", kPdfErrorUnknown, [&]() noexcept {
        const int n = pdf_create_object(_ctx, _doc);
        pdf_obj* page = pdf_new_dict(_ctx, _doc, 4);
        fz_try(_ctx)
        {
            pdf_dict_put(_ctx, page, PDF_NAME(Type), PDF_NAME(Page));
            pdf_obj* box = pdf_dict_put_array(_ctx, page, PDF_NAME(MediaBox), 4);
            pdf_array_push_int(_ctx, box, 0);
            pdf_array_push_int(_ctx, box, 0);
            pdf_array_push_real(_ctx, box, width);
            pdf_array_push_real(_ctx, box, height);
            pdf_dict_put_int(_ctx, page, PDF_NAME(Rotate), 0);
            pdf_dict_put_dict(_ctx, page, PDF_NAME(Resources), 0);
            pdf_update_object(_ctx, _doc, n, page);
        }
        // The object table took its own reference in pdf_update_object, so ours is dropped on
        // success and on failure alike.
        fz_always(_ctx) { pdf_drop_obj(_ctx, page); }
        fz_catch(_ctx) { fz_rethrow(_ctx); }
        return n;
    });
    CPdsDictionary* page = as_dictionary(objects().wrap_indirect(num));
    if (!page)
        KV_PDF_RAISE("CPdfDoc::create_page", kPdfErrorUnknown);
    page->mark_modified();
    // The tree first, then the table, then AcquirePage: until the slots have shifted, slot at
    // belongs to the page that used to be there.
    CPdfPageTree(*this).insert_page(at, *page);
    insert_page_entries(at, 1);
    PdfPage* made = AcquirePage(at);
    emit_pages_event(kEventDocDidInsertPages, at);
    emit_pages_event(kEventDocDidChangePages, at);
    return static_cast<CPdfPage*>(made);
}

PdfPage* CPdfDoc::CreatePage(int index, const PdfRect* media_box)
{
    if (!media_box)
        KV_PDF_RAISE("CPdfDoc::CreatePage", kPdfErrorMalformedInput);
    // Only the size survives: a box from 10, 20 to 110, 220 becomes 0 0 100 200. Testing the
    // differences also catches infinite or NaN edges and an overflow in the subtraction.
    const float width = media_box->right - media_box->left;
    const float height = media_box->top - media_box->bottom;
    if (!std::isfinite(width) || !std::isfinite(height))
        KV_PDF_RAISE("CPdfDoc::CreatePage", kPdfErrorMalformedInput);
    return create_page(index, width, height);
}

void CPdfDoc::insert_pages(int after, CPdfDoc& source, int first, int last, PdfPageInsertFlags flags,
                           CPdfSDKProgressControl& progress)
{
    constexpr const char* kFunction = "CPdfDoc::insert_pages";
    kv_unused(flags);
    progress.check_cancel(kFunction);
    const int count = last >= first ? last - first + 1 : 0;
    // Checked before anything changes, so a bad range inserts nothing.
    if (count > 0) {
        if (first < 0 || last >= source.page_count())
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidPageObject);
        // after is the page in front of the new ones: -1 inserts at the start, page_count() - 1 at
        // the end.
        if (after < -1 || after >= page_count())
            KV_PDF_RAISE(kFunction, kPdfErrorInsertPage);
    }
    // Taken first: inserting pages of this document into itself moves them.
    std::vector<PdfObjPtr> pages;
    for (int k = first; k <= last; ++k) {
        pdf_obj* page = source.lookup_page(k);
        if (!page)
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidPageObject);
        pages.push_back(pdf_keep(page));
    }
    emit_pages_event(kEventDocWillChangePages, first);
    emit_pages_event(kEventDocWillInsertPages, first);

    const CPdfCopySkipSet nothing;
    CPdfObjectCopier copier(_doc, source.doc(), _copy_map[source.serial()], nothing);
    CPdfPageTree tree(*this);
    int inserted = 0;
    int incomplete = 0; // the source page being copied
    try {
        for (const PdfObjPtr& source_page : pages) {
            const int num = fz_guard(_ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_create_object(_ctx, _doc); });
            // The new number is registered before the content is copied, so that an object
            // pointing back at its page finds the copy instead of starting a second one.
            // incomplete marks the page as unfinished until it is in the tree.
            incomplete = CPdfObjectCopier::indirect_number(_ctx, source.doc(), source_page.get());
            copier.register_copy(incomplete, num);
            copy_page_entries(copier, _doc, source_page.get(), num);
            CPdsDictionary* page = as_dictionary(objects().wrap_indirect(num));
            if (!page)
                KV_PDF_RAISE(kFunction, kPdfErrorUnknown);
            page->mark_modified();
            // With after 2, three pages land at 3, 4 and 5.
            tree.insert_page(after + 1 + inserted, *page);
            incomplete = 0;
            ++inserted;
        }
    } catch (...) {
        // The pages inserted so far stay, and so do their slots; a page
        // copied only in part is not taken for a copy later.
        if (incomplete)
            copier.forget_copy(incomplete);
        insert_page_entries(after + 1, inserted);
        throw;
    }
    insert_page_entries(after + 1, inserted);
    // Runs once all copies have their places, so the page numbers passed on no longer shift.
    for (int k = 0; k < inserted; ++k)
        carry_over(source, pages[static_cast<std::size_t>(k)].get(), after + 1 + k);
    emit_pages_event(kEventDocDidInsertPages, first);
    emit_pages_event(kEventDocDidChangePages, first);
}

bool CPdfDoc::InsertPages(int index, PdfDoc* src_doc, int index_from, int index_to, PdfPageInsertFlags insert_flags,
                          PdfCancelProc cancel_proc, void* cancel_data)
{
    CPdfDoc* source = dynamic_cast<CPdfDoc*>(src_doc);
    // The cast gives null for a null pointer and for a PdfDoc that is no CPdfDoc.
    if (!source)
        KV_PDF_RAISE("CPdfDoc::InsertPages", kPdfErrorMalformedInput);
    CPdfSDKProgressControl progress(cancel_proc, cancel_data, 0, 1, 1);
    insert_pages(index, *source, index_from, index_to, insert_flags, progress);
    return true;
}

void CPdfDoc::delete_pages(int first, int last, CPdfSDKProgressControl& progress)
{
    constexpr const char* kFunction = "CPdfDoc::delete_pages";
    progress.check_cancel(kFunction);
    emit_pages_event(kEventDocWillChangePages, first);
    emit_pages_event(kEventDocWillDeletePages, first);
    CPdfPageTree tree(*this);
    // last + 1 stands for nothing deleted, which erase_page_entries takes as an empty range.
    int deleted_from = last + 1;
    try {
        // Back to front, so the numbers still to be deleted do not shift. If deleting 2 to 5 is
        // cancelled after 5 and 4, deleted_from is 4 and the table loses slots 4 and 5.
        for (int i = last; i >= first; --i) {
            progress.check_cancel(kFunction);
            tree.delete_page(i);
            deleted_from = i;
        }
    } catch (...) {
        // A cancelled deletion keeps the pages it deleted: the table follows.
        erase_page_entries(deleted_from, last);
        throw;
    }
    erase_page_entries(first, last);
    emit_pages_event(kEventDocDidDeletePages, first);
    emit_pages_event(kEventDocDidChangePages, first);
}

bool CPdfDoc::DeletePages(int index_from, int index_to, PdfCancelProc cancel_proc, void* cancel_data)
{
    constexpr const char* kFunction = "CPdfDoc::DeletePages";
    const int count = page_count();
    // At least one page must stay: of 5 pages, 0 to 4 gives 5 + 0 - 4 = 1 and is refused, while 1
    // to 4 gives 2 and leaves one page.
    if (index_from < 0 || index_from >= count || index_to < 0 || index_to >= count ||
        static_cast<long long>(count) + index_from - index_to < 2)
        KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
    // Looked through before anything is deleted, so one acquired page refuses the whole range.
    for (int i = index_to; i >= index_from; --i)
        if (get_page_acquire_count(i) > 0)
            KV_PDF_RAISE(kFunction, kPdfErrorObjectInUse);
    CPdfSDKProgressControl progress(cancel_proc, cancel_data, 0, 1, 1);
    delete_pages(index_from, index_to, progress);
    return true;
}

void CPdfDoc::move_page(int to, int from)
{
    constexpr const char* kFunction = "CPdfDoc::MovePage";
    const int count = page_count();
    if (from < 0 || from >= count || to < 0 || to >= count)
        KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
    CPdsDictionary* page = wrap_dict(lookup_page(from));
    if (!page || page->id() == 0)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidPageObject);
    emit_pages_event(kEventDocWillChangePages, from);
    emit_pages_event(kEventDocWillInsertPages, from);
    CPdfPageTree tree(*this);
    // The page is in the tree twice for a moment, so one of the two positions is shifted by one.
    // Moving 1 to 3 in A B C D inserts at 4, A B C D B, and deletes at 1, A C D B. Moving 3 to 1
    // inserts at 1, A D B C D, and deletes at 4, A D B C. Equal positions leave the order as it
    // was.
    tree.insert_page(from < to ? to + 1 : to, *page);
    tree.delete_page(from >= to ? from + 1 : from);
    move_page_entry(from, to);
    emit_pages_event(kEventDocDidInsertPages, from);
    emit_pages_event(kEventDocDidChangePages, from);
}

bool CPdfDoc::MovePage(int index_to, int index_from)
{
    move_page(index_to, index_from);
    return true;
}

int CPdfDoc::GetPageNumFromObject(PdsObject* page_dict)
{
    constexpr const char* kFunction = "CPdfDoc::GetPageNumFromObject";
    if (!page_dict)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    CPdsObject* object = pds_object_from_handle(page_dict);
    // An object of another document is refused here, as its dictionary has no place in this page
    // tree.
    if (!object || &object->registry() != &objects())
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    return CPdfPageTree(*this).page_index(object->obj());
}
