/*
 * Keeps a list of procedure and data pairs per event type and calls them when an event is emitted.
 * emit_event owns the event and holds it on a stack while procedures run. They receive only their
 * data pointer and fetch the event through get_event, which reads the top of that stack, so a
 * nested delivery hides the outer one until it ends.
 */
#include "sdk/ps_event_handler.h"

#include "api/pdf_exception.h"

#include <algorithm>

bool CPsEventHandler::add_event(PdfEventType type, PdfEventProc proc, void* data)
{
    std::vector<Registration>& list = _registrations[type];
    const Registration entry{proc, data};
    if (std::find(list.begin(), list.end(), entry) == list.end())
        list.push_back(entry);
    return true;
}

bool CPsEventHandler::remove_event(PdfEventType type, PdfEventProc proc, void* data)
{
    const auto found = _registrations.find(type);
    if (found == _registrations.end())
        return false;
    std::vector<Registration>& list = found->second;
    const auto entry = std::find(list.begin(), list.end(), Registration{proc, data});
    if (entry == list.end())
        return false;
    list.erase(entry);
    return true;
}

bool CPsEventHandler::is_registered(PdfEventType type, const Registration& entry) const
{
    const auto found = _registrations.find(type);
    return found != _registrations.end() &&
           std::find(found->second.begin(), found->second.end(), entry) != found->second.end();
}

void CPsEventHandler::emit_event(std::unique_ptr<CPsEvent> event)
{
    const PdfEventType type = event->GetType();
    const auto found = _registrations.find(type);
    if (found == _registrations.end())
        return;
    // Procedures may register and unregister while we call them.
    const std::vector<Registration> snapshot = found->second;
    _delivering.push_back(std::move(event));
    // Pops and destroys the event also when a procedure throws; otherwise get_event would keep
    // returning a finished event.
    struct PopOnExit {
        std::vector<std::unique_ptr<CPsEvent>>& stack;
        ~PopOnExit() { stack.pop_back(); }
    } pop{_delivering};
    for (const Registration& entry : snapshot) {
        // Checked against the live list each time, since an earlier procedure may have removed
        // this entry.
        if (is_registered(type, entry))
            entry.proc(entry.data);
    }
}

CPsEvent* CPsEventHandler::get_event() const
{
    if (_delivering.empty())
        KV_PDF_RAISE("CPsEventHandler::get_event", kPdfErrorInvalidEvent);
    return _delivering.back().get();
}
