/*
 * Owns an ordered list of page objects and reports its changes. An edit raises will-change before
 * it touches the list, which records the undo state, and did-change after it, which marks the
 * content changed. Events of a form climb through the contents holding it to the page's content,
 * which flags the page and informs the engine and the registered callbacks. append and take raise
 * no events, so a caller that needs them must raise them itself.
 */
#include "content/pds_content.h"

#include "document/pdf_doc.h"
#include "api/pdf_exception.h"
#include "document/pdf_page.h"
#include "sdk/pdf_pdfsdk.h"
#include "content/pds_form.h"
#include "content/pds_page_object.h"
#include "sdk/ps_event.h"

#include <algorithm>
#include <atomic>

CPdsContent::CPdsContent(CPdfDoc& doc, CPdfPage* page, CPdsForm* form, pdf_obj* dict, pdf_obj* resources)
    : _doc(doc)
    , _page(page)
    , _form(form)
    , _dict(pdf_keep_obj(doc.ctx(), dict))
    , _resources(pdf_keep_obj(doc.ctx(), resources))
{
    // One atomic counter serves all contents, so no two share a serial, even when made on
    // different threads.
    static std::atomic<std::uint64_t> serials{0};
    _serial = ++serials;
}

CPdsContent::~CPdsContent()
{
    clear();
    pdf_drop_obj(_doc.ctx(), _resources);
    pdf_drop_obj(_doc.ctx(), _dict);
}

// Goes up through the holders, the innermost form's matrix applied first. A form that is in no
// content yet gives just its own matrix.
fz_matrix CPdsContent::content_matrix() const
{
    if (!_form)
        return fz_identity;
    const CPdsContent* holder = _form->content();
    return holder ? fz_concat(_form->form_matrix(), holder->content_matrix()) : _form->form_matrix();
}

int CPdsContent::index_of(const CPdsPageObject* object) const noexcept
{
    for (size_t i = 0; i < _objects.size(); ++i)
        if (_objects[i].get() == object)
            return static_cast<int>(i);
    return -1;
}

CPdsPageObject& CPdsContent::append(std::unique_ptr<CPdsPageObject> object)
{
    object->set_content(this);
    ++_revision;
    _objects.push_back(std::move(object));
    return *_objects.back();
}

CPdsPageObject& CPdsContent::insert_at(int index, std::unique_ptr<CPdsPageObject> object)
{
    notify(kEventWillChange);
    if (index > size())
        KV_PDF_RAISE("CPdsContent::insert_at", kPdfErrorMalformedInput);
    const size_t at = index < 0 ? _objects.size() : static_cast<size_t>(index);
    object->set_content(this);
    CPdsPageObject& inserted = **_objects.insert(_objects.begin() + static_cast<std::ptrdiff_t>(at), std::move(object));
    notify(kEventDidChange);
    return inserted;
}

// The caller becomes the owner, and the object no longer points to this content. A bad index
// throws from at() before anything has changed.
std::unique_ptr<CPdsPageObject> CPdsContent::take(int index)
{
    auto taken = std::move(_objects.at(static_cast<size_t>(index)));
    _objects.erase(_objects.begin() + index);
    ++_revision;
    taken->set_content(nullptr);
    return taken;
}

void CPdsContent::remove_at(int index)
{
    notify(kEventWillChange);
    take(index);
    notify(kEventDidChange);
}

bool CPdsContent::has_unwritten_changes() const noexcept
{
    if (_changed)
        return true;
    for (const auto& object : _objects)
        if (object->dirty())
            return true;
    return false;
}

void CPdsContent::clear() noexcept
{
    _objects.clear();
    _trailing.clear();
    ++_revision;
}

void CPdsContent::notify(PdfEventType type)
{
    // The undo entry must be made now, while the list is still as it was before the edit.
    if (type == kEventWillChange)
        record_content_undo();
    ++_revision;
    if (type == kEventDidChange || type == kEventDidCreate)
        _changed = true;
    // Each holder runs notify in full, so an edit inside a form also marks the contents around it
    // as changed and moves their revisions. For a form in no content the event ends here.
    if (_form) {
        if (CPdsContent* holder = _form->content())
            holder->notify(type);
        return;
    }
    if (type == kEventDidChange || type == kEventDidCreate)
        _page->set_content_flags(_page->GetFlags() | 0x1);
    // While the document closes, the page is still flagged above, but no event goes out.
    if (_doc.flags() & kDocIsClosing)
        return;
    if (type >= kEventWillChange && type <= kEventDidWrite) {
        // 59..62 go to the engine's dispatcher as 23..26.
        auto event = std::make_unique<CPsEvent>(type - kEventWillChange + kEventPageContentWillChange);
        event->set_doc(&_doc);
        event->set_page(_page);
        CPdfSDK::instance().emit_event(std::move(event));
    }
    _registrations.deliver(type, [&](auto proc, void* data) { proc(this, type, data); });
}

// Unlike at(), which does not check, this raises an error on an index outside the list.
PdsPageObject* CPdsContent::GetObject(int index)
{
    if (index < 0 || index >= size())
        KV_PDF_RAISE("CPdsContent::GetObject", kPdfErrorIndexOutOfBounds);
    return _objects[static_cast<size_t>(index)]->handle();
}

bool CPdsContent::RegisterEvent(PdfEventType type, PdsContentEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdsContent::RegisterEvent", kPdfErrorMalformedInput);
    return _registrations.add(type, proc, data);
}

bool CPdsContent::UnregisterEvent(PdfEventType type, PdsContentEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdsContent::UnregisterEvent", kPdfErrorMalformedInput);
    return _registrations.remove(type, proc, data);
}
