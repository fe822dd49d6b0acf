// CPsEventHandler: the engine-wide event dispatcher, one on the root. It
// keeps the procedures registered per event type and the stack of events
// being delivered (deliveries nest when a procedure causes further events).
// Touched only under the API lock.
#ifndef KESTROVA_PDFSDK_PS_EVENT_HANDLER_H
#define KESTROVA_PDFSDK_PS_EVENT_HANDLER_H

#include "sdk/ps_event.h"

#include <map>
#include <memory>
#include <vector>

class CPsEventHandler {
public:
    // Adds (proc, data) to the type's list; true, also when it is there
    // already (it is not added twice).
    bool add_event(PdfEventType type, PdfEventProc proc, void* data);
    // Removes the first entry with proc and data; false when none matches.
    bool remove_event(PdfEventType type, PdfEventProc proc, void* data);

    // Delivers event to the procedures of its type, in registration order,
    // and destroys it. A procedure added during the delivery waits for the
    // next event; one removed during it is no longer called.
    void emit_event(std::unique_ptr<CPsEvent> event);
    // The innermost event being delivered; raises 360 outside a delivery.
    CPsEvent* get_event() const;

private:
    struct Registration {
        PdfEventProc proc;
        void* data;
        bool operator==(const Registration&) const = default;
    };

    bool is_registered(PdfEventType type, const Registration& entry) const;

    // A type's list stays once made, also when it becomes empty.
    std::map<PdfEventType, std::vector<Registration>> _registrations;
    std::vector<std::unique_ptr<CPsEvent>> _delivering;
};

#endif // KESTROVA_PDFSDK_PS_EVENT_HANDLER_H
