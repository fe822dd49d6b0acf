// Action clipboard handlers: the handler object, the registry look-up of
// an action's handler, the default procedures and the action's clipboard
// operations. A copy lives in the root's clipboard document with its
// destination turned into a page index and its Next chain copied along, so
// it refers to nothing of the document it came from.
#include "annots/pdf_action_handler.h"

#include "document/pdf_action.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_page_tree.h"
#include "document/pdf_view_destination.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "sdk/ps_fz_context.h"

#include <map>
#include <utility>
#include <memory>
#include <set>
#include <vector>

namespace {

// Carries actions between documents through a clipboard handler chosen by the action's S name.
// CPdfAction's operations find the handler with action_handler_of and pass on to its procedures; a
// procedure that is not set has a fixed answer. Of the _base functions, copy_action_base builds
// the copy and returns an ActionClipData as an untyped pointer, can_paste_action_base and
// paste_action_base read it, and destroy_data_action_base frees it, so that call comes last and
// once. CopyRun carries the state one copy shares across its recursion, while Visited belongs to a
// single path.
constexpr const char* kCopyBase = "CPdfActionHandler::copy_action_base";
// A Next chain deeper than this is cut: a hostile file must not run the
// copy out of stack.
constexpr int kMaxChain = 1000;

// What the default copy hands out: the copy, and every entry it made in the
// clipboard's Actions (its Next chain's steps too), so that destroying it
// leaves nothing of it behind.
struct ActionClipData {
    CPdfDoc* doc;
    CPdfAction* action;
    std::vector<int> entries;
};

// Source objects (resolved) on the path being copied -> their copies.
using Visited = std::map<pdf_obj*, pdf_obj*>;

struct CopyRun {
    CPdfDoc& scratch;
    CPdfDoc& source;
    // Source actions whose destination and Next are written already: a
    // chain that meets one again on another path needs nothing more.
    std::set<pdf_obj*> done;
    // Object numbers entered in the scratch's Actions by this copy.
    std::vector<int> entries;
};

// Absent and null entries both give nullptr. The object is borrowed from dict, so callers must not
// drop it.
pdf_obj* resolved_entry(fz_context* ctx, pdf_obj* dict, const char* key)
{
    return fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* value = pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key));
        return pdf_is_null(ctx, value) ? nullptr : value;
    });
}

bool action_is_dict(fz_context* ctx, pdf_obj* obj)
{
    return obj && fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_is_dict(ctx, obj) != 0; });
}

bool is_array(fz_context* ctx, pdf_obj* obj)
{
    return obj && fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_is_array(ctx, obj) != 0; });
}

// The copy as an indirect object of doc (a direct copy is added as a new
// one, so the Actions entry and the wrapper always have a number); copy
// becomes the reference.
pdf_obj* make_indirect(CPdfDoc& doc, PdfObjPtr& copy)
{
    // ref is null when the copy is a reference already. Otherwise copy lets go of the direct
    // object, which the document now holds; the resolved object returned is borrowed.
    fz_context* ctx = doc.ctx();
    pdf_document* pdf = doc.doc();
    pdf_obj* direct = copy.get();
    pdf_obj* ref = fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        return pdf_is_indirect(ctx, direct) ? nullptr : pdf_add_object(ctx, pdf, direct);
    });
    if (ref)
        copy.reset(ref);
    pdf_obj* held = copy.get();
    return fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_resolve_indirect(ctx, held); });
}

// Null when the catalog has no Actions array; callers then make the copy without entering it.
pdf_obj* scratch_actions(CPdfDoc& scratch)
{
    fz_context* ctx = scratch.ctx();
    pdf_obj* catalog = scratch.catalog();
    return fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* actions = pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, catalog, "Actions"));
        return pdf_is_array(ctx, actions) ? actions : nullptr;
    });
}

void put(fz_context* ctx, pdf_obj* dict, const char* key, pdf_obj* value)
{
    fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { pdf_dict_puts(ctx, dict, key, value); });
}

// A reference to an indirect object, the object itself otherwise.
PdfObjPtr stored(CPdfDoc& doc, pdf_obj* obj)
{
    // Copies are handled as resolved dictionaries. Putting one in directly would nest it in its
    // holder, and a Next cycle would become a dictionary that contains itself; a reference such as
    // 12 0 R avoids both.
    fz_context* ctx = doc.ctx();
    const int num = CPdfObjectCopier::indirect_number(ctx, doc.doc(), obj);
    return num > 0 ? pds_new_reference(ctx, doc.doc(), num, 0) : pdf_keep(obj);
}

// The destination array as a new direct array of scratch with its page
// as an index.
PdfObjPtr index_destination(CPdfDoc& scratch, CPdfDoc& source, pdf_obj* array)
{
    // A first element that is a number is taken as a page index; a page object is looked up in the
    // source's tree. If page_index gives 2 for object 7, [7 0 R /XYZ 0 792 0] becomes [2 /XYZ 0
    // 792 0], which no longer refers to a page of the source.
    fz_context* ctx = scratch.ctx();
    pdf_obj* first = fz_guard(ctx, kCopyBase, kPdfErrorUnknown,
                              [&]() noexcept { return pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, array, 0)); });
    const bool is_number = fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_is_number(ctx, first) != 0; });
    int page = 0;
    if (is_number)
        page = num_cast<int>(fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_to_real(ctx, first); }));
    else
        page = CPdfPageTree(source).page_index(first);
    PdfObjPtr made = pds_new_array(ctx, scratch.doc());
    fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { pdf_array_push_int(ctx, made.get(), page); });
    const int count = fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(ctx, array); });
    for (int i = 1; i < count; ++i) {
        pdf_obj* element = fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_array_get(ctx, array, i); });
        PdfObjPtr copied = scratch.copy_object(element, source, {});
        fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(ctx, made.get(), copied.get()); });
    }
    return made;
}

void write_destination(CopyRun& run, pdf_obj* array, pdf_obj* copy)
{
    PdfObjPtr made = index_destination(run.scratch, run.source, array);
    put(run.scratch.ctx(), copy, "D", made.get());
}

void copy_destination(CopyRun& run, pdf_obj* source_dict, pdf_obj* copy)
{
    pdf_obj* d = resolved_entry(run.source.ctx(), source_dict, "D");
    if (!d)
        return;
    // Named destinations resolve in the source; a name that resolves to
    // nothing leaves the copy without D.
    CPdfViewDestination* dest = run.source.get_view_dest_from_object(d);
    if (dest)
        write_destination(run, dest->obj(), copy);
}

// copy_step and copy_next call each other, one level deeper each time. visited is passed by value
// so that steps of one branch are not taken for a cycle in the next.
CPdfAction& copy_step(CopyRun& run, pdf_obj* source_dict, Visited visited, int depth);

// Next may be an action, an array of actions or a way back to either; anything else is left out.
// At depth 1000 the chain ends, so a straight chain keeps 1001 steps, depths 0 to 1000.
void copy_next(CopyRun& run, pdf_obj* source_dict, pdf_obj* copy, const Visited& visited, int depth)
{
    fz_context* ctx = run.source.ctx();
    // Kept unresolved because next no longer tells whether the array was an indirect object, which
    // the copy follows below.
    pdf_obj* stored_next = fz_guard(ctx, kCopyBase, kPdfErrorUnknown,
                                    [&]() noexcept { return pdf_dict_get(ctx, source_dict, PDF_NAME(Next)); });
    pdf_obj* next = resolved_entry(ctx, source_dict, "Next");
    if (!next || depth >= kMaxChain)
        return;
    if (const auto found = visited.find(next); found != visited.end()) {
        // A cycle on this path closes onto the copy made earlier on it.
        put(ctx, copy, "Next", stored(run.scratch, found->second).get());
        return;
    }
    if (action_is_dict(ctx, next)) {
        CPdfAction& child = copy_step(run, next, visited, depth + 1);
        put(ctx, copy, "Next", stored(run.scratch, child.dict()).get());
        return;
    }
    if (!is_array(ctx, next))
        return;
    const bool indirect =
        fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_is_indirect(ctx, stored_next) != 0; });
    PdfObjPtr array = pds_new_array(ctx, run.scratch.doc());
    pdf_obj* made = indirect ? make_indirect(run.scratch, array) : array.get();
    // The array goes into the copy, and then into mine, before it has elements, so a step that
    // leads back to it closes on made. Elements pushed later show in the copy, which holds the
    // same array.
    put(ctx, copy, "Next", array.get());
    Visited mine = visited;
    mine[next] = made;
    const int count = fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(ctx, next); });
    for (int i = 0; i < count; ++i) {
        pdf_obj* element = fz_guard(ctx, kCopyBase, kPdfErrorUnknown,
                                    [&]() noexcept { return pdf_resolve_indirect_chain(ctx, pdf_array_get(ctx, next, i)); });
        // An element that is no action becomes null and keeps its place: [A 5 B] gives a copy of
        // A, null and a copy of B.
        PdfObjPtr value(PDF_NULL);
        if (action_is_dict(ctx, element))
            value = stored(run.scratch, copy_step(run, element, mine, depth + 1).dict());
        fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(ctx, made, value.get()); });
    }
}

CPdfAction& copy_step(CopyRun& run, pdf_obj* source_dict, Visited visited, int depth)
{
    // Both entries can refer to other objects of the source, a page or further steps, so they are
    // kept out of the plain copy and written below in their own form.
    static const CPdfCopySkipSet kExcluded = {"D", "Next"};
    fz_context* ctx = run.scratch.ctx();
    PdfObjPtr copy = run.scratch.copy_object(source_dict, run.source, kExcluded);
    pdf_obj* copied = make_indirect(run.scratch, copy);
    // Entered in Actions, so the copy stays referenced.
    if (pdf_obj* actions = scratch_actions(run.scratch)) {
        pdf_obj* reference = copy.get();
        fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(ctx, actions, reference); });
        run.entries.push_back(CPdfObjectCopier::indirect_number(ctx, run.scratch.doc(), copied));
    }
    // Recorded before copy_next runs, so that a Next leading back here closes on this copy instead
    // of making another.
    visited[source_dict] = copied;
    CPdfAction& made = *run.scratch.get_action_from_object(copied);
    // True the first time this run meets source_dict, so a shared step is expanded once. visited
    // knows just its own path: with 20 levels whose Next arrays each name the following step
    // twice, expanding both would take 2^20 = 1048576 copies at the last level.
    if (run.done.insert(source_dict).second) {
        copy_destination(run, source_dict, copied);
        copy_next(run, source_dict, copied, visited, depth);
    }
    return made;
}

// The pointer carries no type to check: data must come from copy_action_base and not have been
// destroyed yet.
ActionClipData* clip_data(void* data)
{
    return static_cast<ActionClipData*>(data);
}

CPdfDoc* doc_of(PdfDoc* doc) noexcept
{
    return doc ? dynamic_cast<CPdfDoc*>(doc) : nullptr;
}

} // namespace

CPdfActionHandler::CPdfActionHandler(std::string type)
    : CPsClipboardHandler(std::move(type), kPdfErrorInvalidActionHandler)
{
}

// Removal goes by type name, so a retired handler returns first; it could otherwise take out a
// later handler registered under the same name.
void CPdfActionHandler::Destroy()
{
    if (retired())
        return;
    // Retires this handler: nothing of it is touched afterwards.
    CPdfSDK::instance().remove_action_handler(type());
}

// Each use makes one setter that hands its member, the new procedure and its own name to set_proc;
// SetCopyProc passes "CPdfActionHandler::SetCopyProc". decltype gives each setter the procedure
// type of its member.
#define KV_SET_PROC(method, field)                            \
    void CPdfActionHandler::method(decltype(field) proc)      \
    {                                                         \
        set_proc(field, proc, "CPdfActionHandler::" #method); \
    }
KV_SET_PROC(SetCanCopyProc, _can_copy)
KV_SET_PROC(SetCopyProc, _copy)
KV_SET_PROC(SetCanPasteProc, _can_paste)
KV_SET_PROC(SetPasteProc, _paste)
KV_SET_PROC(SetDestroyDataProc, _destroy_data)
KV_SET_PROC(SetDestroyProc, _destroy)
#undef KV_SET_PROC

bool CPdfActionHandler::can_copy(CPdfAction& action)
{
    // An unset procedure means yes, even when _copy is unset too and copy() would return null.
    return !_can_copy || _can_copy(&action);
}

void* CPdfActionHandler::copy(CPdfAction& action)
{
    // An unset _copy gives null without asking _can_copy, while a refusal by _can_copy raises, so
    // callers can tell the two apart.
    if (!_copy)
        return nullptr;
    if (_can_copy && !_can_copy(&action))
        KV_PDF_RAISE("CPdfActionHandler::copy", kPdfErrorActionCopy);
    return _copy(&action);
}

bool CPdfActionHandler::can_paste(PdfDoc* doc, void* data)
{
    return !_can_paste || _can_paste(doc, data);
}

CPdfAction* CPdfActionHandler::paste(PdfDoc* doc, void* data)
{
    if (!_paste)
        return nullptr;
    // The procedure is asked again here, so a caller that skipped can_paste() still gets the
    // refusal, as an exception.
    if (_can_paste && !_can_paste(doc, data))
        KV_PDF_RAISE("CPdfActionHandler::paste", kPdfErrorActionPaste);
    PdfAction* pasted = _paste(doc, data);
    return pasted ? action_from_handle(pasted) : nullptr;
}

void CPdfActionHandler::destroy_data(void* data)
{
    if (_destroy_data && data)
        _destroy_data(data);
}

void* CPdfActionHandler::copy_action_base(PdfAction* handle)
{
    CPdfAction* action = handle ? action_from_handle(handle) : nullptr;
    if (!action)
        KV_PDF_RAISE(kCopyBase, kPdfErrorMalformedInput);
    CopyRun run{CPdfSDK::instance().get_clipboard_doc(), action->doc(), {}, {}};
    CPdfAction* copied = nullptr;
    if (action->dict()) {
        copied = &copy_step(run, action->dict(), {}, 0);
    } else {
        // A bare destination becomes a go-to action of its own.
        fz_context* ctx = run.scratch.ctx();
        // Takes the same form as a copy from copy_step, an indirect dictionary entered in Actions,
        // so pasting and destroying need no case for it.
        PdfObjPtr dict = pds_new_dict(ctx, run.scratch.doc());
        put(ctx, dict.get(), "S", pds_new_name(ctx, "GoTo").get());
        pdf_obj* made = make_indirect(run.scratch, dict);
        if (pdf_obj* actions = scratch_actions(run.scratch)) {
            pdf_obj* reference = dict.get();
            fz_guard(ctx, kCopyBase, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(ctx, actions, reference); });
            run.entries.push_back(CPdfObjectCopier::indirect_number(ctx, run.scratch.doc(), made));
        }
        if (CPdfViewDestination* dest = action->view_destination())
            write_destination(run, dest->obj(), made);
        copied = run.scratch.get_action_from_object(made);
    }
    return new ActionClipData{&run.scratch, copied, std::move(run.entries)};
}

bool CPdfActionHandler::can_paste_action_base(PdfDoc* handle, void* data)
{
    CPdfDoc* doc = doc_of(handle);
    if (!doc || !data)
        KV_PDF_RAISE("CPdfActionHandler::can_paste_action_base", kPdfErrorMalformedInput);
    CPdfAction& copied = *clip_data(data)->action;
    fz_context* ctx = copied.doc().ctx();
    pdf_obj* d = copied.dict() ? resolved_entry(ctx, copied.dict(), "D") : nullptr;
    if (!d)
        return true;
    const PdfActionType type = copied.GetSubtype();
    // -1 means no page to test and passes whatever the page count. Indexes start at 0: in a
    // document of 5 pages index 4 passes and 5 does not.
    int page = -1;
    if (type == kActionGoTo || type == kActionGoToR || type == kActionGoToE) {
        CPdfViewDestination* dest = copied.doc().get_view_dest_from_object(d);
        page = dest ? dest->GetPageNum(&copied.doc()) : -1;
    }
    return page < doc->page_count();
}

PdfAction* CPdfActionHandler::paste_action_base(PdfDoc* handle, void* data)
{
    CPdfDoc* doc = doc_of(handle);
    if (!doc || !data)
        KV_PDF_RAISE("CPdfActionHandler::paste_action_base", kPdfErrorMalformedInput);
    ActionClipData& clip = *clip_data(data);
    // Nothing is left out, so the Next chain comes along and D stays a page index, now counted in
    // the target. The page is not tested here; the handler's paste() asks _can_paste, when set,
    // before its paste procedure runs.
    PdfObjPtr copy = doc->copy_object(clip.action->dict(), *clip.doc, {});
    fz_context* ctx = doc->ctx();
    pdf_obj* held = copy.get();
    pdf_obj* dict = fz_guard(ctx, "CPdfActionHandler::paste_action_base", kPdfErrorUnknown,
                             [&]() noexcept { return pdf_resolve_indirect(ctx, held); });
    return doc->get_action_from_object(dict);
}

bool CPdfActionHandler::destroy_data_action_base(void* data)
{
    // Ownership is taken first, so the struct is freed on each return below and on an exception.
    std::unique_ptr<ActionClipData> clip(clip_data(data));
    if (!clip || !clip->doc || !clip->action || !clip->action->dict())
        return true;
    CPdfDoc& scratch = *clip->doc;
    fz_context* ctx = scratch.ctx();
    pdf_obj* actions = scratch_actions(scratch);
    if (!actions)
        return true;
    // One entry for each the copy made: a step copied twice (two paths to
    // it) was entered twice.
    std::multiset<int> left(clip->entries.begin(), clip->entries.end());
    // 0 is no object number an entry could match; left in, it would keep the loop below from
    // stopping early.
    left.erase(0);
    fz_guard(ctx, "CPdfActionHandler::destroy_data_action_base", kPdfErrorUnknown, [&]() noexcept {
        // Runs from the end, where copies are appended, and a deletion then shifts just the
        // elements already seen. With Actions holding 8, 3, 9, 8 and entries 8 and 9, the last two
        // go and the first 8 stays for the copy that entered it. Erasing by iterator takes one
        // occurrence and keeps repeats.
        for (int i = pdf_array_len(ctx, actions) - 1; i >= 0 && !left.empty(); --i) {
            pdf_obj* entry = pdf_array_get(ctx, actions, i);
            if (!pdf_is_indirect(ctx, entry))
                continue;
            if (const auto found = left.find(pdf_to_num(ctx, entry)); found != left.end()) {
                left.erase(found);
                pdf_array_delete(ctx, actions, i);
            }
        }
    });
    return true;
}

// Gives an empty pointer when dest is null or resolves to nothing in source; otherwise a direct
// array that the caller has to store.
PdfObjPtr page_index_destination(CPdfDoc& scratch, CPdfDoc& source, pdf_obj* dest)
{
    CPdfViewDestination* resolved = dest ? source.get_view_dest_from_object(dest) : nullptr;
    return resolved ? index_destination(scratch, source, resolved->obj()) : PdfObjPtr();
}

CPdfActionHandler& action_handler_of(CPdfAction& action)
{
    // A bare destination has no dictionary and goes to the GoTo handler, the type copy_action_base
    // gives its copy.
    std::string type = "GoTo";
    if (action.dict()) {
        fz_context* ctx = action.doc().ctx();
        pdf_obj* dict = action.dict();
        type = pds_name_bytes(ctx, fz_guard(ctx, "CPdfAction::get_action_handler", kPdfErrorUnknown,
                                            [&]() noexcept { return pdf_dict_get(ctx, dict, PDF_NAME(S)); }));
    }
    CPdfSDK& root = CPdfSDK::instance();
    CPdfActionHandler* handler = root.find_action_handler(type);
    // A type without a handler gets one on first use, so callers receive a reference and need no
    // null test.
    return handler ? *handler : root.register_action_handler(type);
}

// The action's clipboard operations.

bool CPdfAction::can_copy()
{
    return action_handler_of(*this).can_copy(*this);
}

bool CPdfAction::can_paste(CPdfDoc& doc, void* data)
{
    return action_handler_of(*this).can_paste(&doc, data);
}

void* CPdfAction::copy()
{
    return action_handler_of(*this).copy(*this);
}

CPdfAction* CPdfAction::paste(CPdfDoc& doc, void* data)
{
    // The handler is that of this action, not of the one data was copied from, so both need the
    // same S type for the data to be understood.
    return action_handler_of(*this).paste(&doc, data);
}

void CPdfAction::destroy_clipboard_data(void* data)
{
    action_handler_of(*this).destroy_data(data);
}

bool CPdfAction::CanCopy()
{
    return can_copy();
}

bool CPdfAction::CanPaste(PdfDoc* dest_doc, void* data)
{
    // Goes to the handler directly because can_paste() takes a reference, which cannot carry a
    // null dest_doc; the procedure gets the pointer as given, and can_paste_action_base raises on
    // null.
    return action_handler_of(*this).can_paste(dest_doc, data);
}

void* CPdfAction::Copy()
{
    return copy();
}

PdfAction* CPdfAction::Paste(PdfDoc* dest_doc, void* data)
{
    return action_handler_of(*this).paste(dest_doc, data);
}

void CPdfAction::DestroyClipboardData(void* data)
{
    destroy_clipboard_data(data);
}

// Defined where CPdfActionHandler is a complete type, which delete needs to run its destructor.
void CPsLayerDelete::operator()(CPdfActionHandler* object) const noexcept
{
    delete object;
}
