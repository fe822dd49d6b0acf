#include "objects/pds_event_raise.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_event.h"

void pds_raise_event(PdfEventType type, PdfDoc* doc, PdsObject* object, std::string_view name, int index)
{
    auto event = std::make_unique<CPsEvent>(type);
    event->set_doc(doc);
    event->set_object(object);
    event->set_name(std::string(name));
    event->set_index(index);
    CPdfSDK::instance().emit_event(std::move(event));
}
