/*
 * Runs undo and redo for a document by executing recorded entries in reverse while recording the
 * opposite ones. The document owns its steps in two lists, newest at the back, and a step changes
 * lists each time it executes successfully. Executing a step first executes the newer ones in the
 * same list, so changes come off in the opposite order to how they were made. Events go out around
 * these moves, and their procedures may call back in, which is why the lists are searched again
 * after them. A failed execution puts its changes back and leaves the step where it was.
 */
#include "document/pdf_doc_undo.h"

#include "document/pdf_doc.h"
#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_event.h"
#include "sdk/ps_log.h"

#include <algorithm>
#include <set>

namespace {

// Records nothing: what a roll-back changes is not a change to keep.
class CPdsDiscardRecorder final : public CPdsUndoRecorder {
public:
    // The entry arrives by value, so it is destroyed on return.
    void add_entry(std::unique_ptr<CPdsUndoEntry>) override {}
};

using UndoList = std::vector<std::unique_ptr<CPdfDocUndo>>;

} // namespace

CPdfDocUndo::CPdfDocUndo(CPdfDoc& doc, std::u16string title, void* data)
    : _doc(doc)
    , _title(std::move(title))
    , _data(data)
{
}

// The event goes out while the members are still intact, so a procedure can query the step. Its
// exceptions are caught because one leaving a destructor would end the program. Recording is
// dropped last, so that change tracking holds no pointer to a dead step.
CPdfDocUndo::~CPdfDocUndo()
{
    try {
        raise(kEventUndoWillDestroy);
    } catch (...) {
        ps_log(PsLogLevel::Error, "CPdfDocUndo: the will-destroy event failed");
    }
    CPdsChangeTracking::forget(*this);
}

void CPdfDocUndo::raise(PdfEventType type)
{
    auto event = std::make_unique<CPsEvent>(type);
    event->set_doc(&_doc);
    event->set_undo(this);
    CPdfSDK::instance().emit_event(std::move(event));
}

void CPdfDocUndo::add_entry(std::unique_ptr<CPdsUndoEntry> entry)
{
    _entries.push_back(std::move(entry));
}

bool CPdfDocUndo::BeginOperation()
{
    CPdsChangeTracking::begin_recording(*this);
    return true;
}

// Raises when change tracking does not accept the end for this step, for example when
// BeginOperation was not called before.
bool CPdfDocUndo::EndOperation()
{
    if (!CPdsChangeTracking::end_recording(*this))
        KV_PDF_RAISE("CPdfDocUndo::EndOperation", kPdfErrorMalformedInput);
    return true;
}

int CPdfDocUndo::GetTitle(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(_title, buffer, len);
}

bool CPdfDocUndo::Execute()
{
    execute();
    return true;
}

void CPdfDocUndo::execute()
{
    constexpr const char* kFunction = "CPdfDocUndo::Execute";
    // A procedure called from inside the execution asking for it again.
    if (_executing)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    _executing = true;
    // Clears the flag on each way out, exceptions included. It is set up after the check above, so
    // a refused nested call leaves the outer call's flag standing.
    struct Finished {
        bool& executing;
        ~Finished() { executing = false; }
    } finished{_executing};
    // Changed page objects are written back first, so the step undoes
    // from what the pages show.
    _doc.flush_page_contents();

    // With undo steps A, B, C, executing A runs C, then B, then A, and leaves the redo list as C,
    // B, A. A is then the newest redo step, so executing C from there restores A, B, C. Both
    // references are chosen before _undo flips and stay fixed for the rest of the call.
    UndoList& own = _undo ? _doc.undo_list() : _doc.redo_list();
    UndoList& other = _undo ? _doc.redo_list() : _doc.undo_list();
    const auto listed = [&] {
        return std::any_of(own.begin(), own.end(), [this](const auto& step) { return step.get() == this; });
    };
    if (!listed())
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    raise(kEventUndoWillExecute);
    // Newer steps of the same list go first: each moves itself to the other list.
    while (listed() && own.back().get() != this)
        own.back()->execute();
    // The event and the newer steps may have run procedures that changed the lists, so membership
    // is tested once more before entries are touched.
    if (!listed())
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);

    // The entries move out so that _entries can collect the opposite ones during the run. The keys
    // are cleared with them: otherwise first_content_record would report a content as already
    // recorded and the new entries would lack its snapshot.
    std::vector<std::unique_ptr<CPdsUndoEntry>> taken = std::move(_entries);
    _entries.clear();
    _content_keys.clear();
    // Entries recorded as 1, 2, 3 execute as 3, 2, 1, since a later change may rest on an earlier
    // one.
    std::reverse(taken.begin(), taken.end());
    CPdsChangeTracking::begin_recording(*this);
    try {
        for (auto& entry : taken)
            entry->execute();
    } catch (...) {
        // Recording into this step ends before the roll-back, which reads _entries and must not
        // have them grow meanwhile. The pages are synced afterwards, from the entries the
        // roll-back has restored.
        CPdsChangeTracking::stop_recording(*this);
        roll_back(std::move(taken));
        sync_pages(_entries);
        throw;
    }
    CPdsChangeTracking::stop_recording(*this);
    sync_pages(taken);
    taken.clear();

    // A procedure may have made new steps meanwhile: look this one up.
    const auto at = std::find_if(own.begin(), own.end(), [this](const auto& step) { return step.get() == this; });
    // Held here, the step survives the removal of its slot and passes to the other list without
    // being destroyed.
    std::unique_ptr<CPdfDocUndo> self = std::move(*at);
    own.erase(at);
    other.push_back(std::move(self));
    _undo = !_undo;
    // Sent with the step already in its new list and is_undo() flipped. The step still counts as
    // executing, so a procedure that executes it again from here is refused.
    raise(kEventUndoDidExecute);
}

// Expects taken in execution order, as execute() reversed it. The entries recorded during the
// failed run are executed newest first to restore the state before it.
void CPdfDocUndo::roll_back(std::vector<std::unique_ptr<CPdsUndoEntry>> taken) noexcept
{
    try {
        std::vector<std::unique_ptr<CPdsUndoEntry>> opposite = std::move(_entries);
        _entries.clear();
        _content_keys.clear();
        // Putting changes back makes changes itself; this recorder takes them so that they do not
        // end up in a step still open.
        CPdsDiscardRecorder discard;
        CPdsChangeTracking::begin_recording(discard);
        try {
            for (auto entry = opposite.rbegin(); entry != opposite.rend(); ++entry)
                (*entry)->execute();
        } catch (...) {
            ps_log(PsLogLevel::Error, "CPdfDocUndo: a failed step could not be put back in full");
        }
        CPdsChangeTracking::forget(discard);
        // A second reversal brings back recording order, which the next execute() relies on. It is
        // reached even if putting back failed, because the inner catch just logs.
        std::reverse(taken.begin(), taken.end());
        _entries = std::move(taken);
    } catch (...) {
        ps_log(PsLogLevel::Error, "CPdfDocUndo: a failed step lost its entries");
    }
}

// The set starts with this step's document and removes duplicates, so a document named by many
// entries is synced once. If gathering or syncing throws, at least this step's own document is
// brought up to date.
void CPdfDocUndo::sync_pages(const std::vector<std::unique_ptr<CPdsUndoEntry>>& entries) noexcept
{
    try {
        std::set<CPdfDoc*> docs{&_doc};
        for (const auto& entry : entries)
            if (CPdsObjectRegistry* registry = entry->changed_registry())
                if (auto* doc = dynamic_cast<CPdfDoc*>(registry->pdf_doc()))
                    docs.insert(doc);
        for (CPdfDoc* doc : docs) {
            doc->sync_page_entries();
            doc->drop_stale_page_contents();
        }
    } catch (...) {
        _doc.sync_page_entries();
        _doc.drop_stale_page_contents();
    }
}

// The document's lists.

PdfDocUndo* CPdfDoc::CreateUndo(const char16_t* title, void* client_data)
{
    if (!title)
        KV_PDF_RAISE("CPdfDoc::CreateUndo", kPdfErrorMalformedInput);
    // The step is in the list before the event goes out, so a procedure can already find it
    // through GetUndo. The document keeps ownership; the caller gets a borrowed pointer.
    _undos.push_back(std::make_unique<CPdfDocUndo>(*this, std::u16string(wide_view(title)), client_data));
    CPdfDocUndo* step = _undos.back().get();
    auto event = std::make_unique<CPsEvent>(kEventUndoDidCreate);
    event->set_doc(this);
    event->set_undo(step);
    CPdfSDK::instance().emit_event(std::move(event));
    return step;
}

// Index 0 is the oldest step and the last index is the one to undo next.
PdfDocUndo* CPdfDoc::GetUndo(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _undos.size())
        KV_PDF_RAISE("CPdfDoc::GetUndo", kPdfErrorMalformedInput);
    return _undos[static_cast<std::size_t>(index)].get();
}

// Index 0 is the step undone first; the last index is the one to redo next.
PdfDocUndo* CPdfDoc::GetRedo(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _redos.size())
        KV_PDF_RAISE("CPdfDoc::GetRedo", kPdfErrorMalformedInput);
    return _redos[static_cast<std::size_t>(index)].get();
}

// Count is how many of the oldest steps stay: with five steps and a count of 2, the three newest
// are destroyed, newest first. A count at or above the size removes nothing.
void CPdfDoc::clear_undo_list(std::vector<std::unique_ptr<CPdfDocUndo>>& list, int count, const char* function)
{
    // A negative count compares as a huge unsigned one: nothing goes.
    const auto keep = static_cast<std::size_t>(static_cast<unsigned int>(count));
    while (list.size() > keep) {
        // A step still executing is on the call stack.
        if (list.back()->is_executing())
            KV_PDF_RAISE(function, kPdfErrorMalformedInput);
        // The step leaves the list before it is destroyed, because its destructor raises an event
        // whose procedure may look at the list.
        std::unique_ptr<CPdfDocUndo> last = std::move(list.back());
        list.pop_back();
        last.reset();
    }
}

bool CPdfDoc::ClearUndos(int index)
{
    clear_undo_list(_undos, index, "CPdfDoc::ClearUndos");
    return true;
}

bool CPdfDoc::ClearRedos(int count)
{
    clear_undo_list(_redos, count, "CPdfDoc::ClearRedos");
    return true;
}

// Each step is taken out before its destructor raises its event, and the list is tested again each
// round. The destructor catches event failures itself, which fits noexcept here.
void CPdfDoc::destroy_undo_lists() noexcept
{
    // Newest first, redo records before undo records.
    for (UndoList* list : {&_redos, &_undos}) {
        while (!list->empty()) {
            std::unique_ptr<CPdfDocUndo> last = std::move(list->back());
            list->pop_back();
            last.reset();
        }
    }
}
