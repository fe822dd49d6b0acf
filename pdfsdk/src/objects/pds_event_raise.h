// How the object layer raises engine-wide events: the one place that knows
// the SDK root's dispatcher.
#ifndef KESTROVA_PDFSDK_PDS_EVENT_RAISE_H
#define KESTROVA_PDFSDK_PDS_EVENT_RAISE_H

#include "kestrovapdfsdk.h"

#include <string_view>

// A record of type carrying doc, object, name and index (each may be
// none: null, empty, -1), delivered to the procedures registered for type.
void pds_raise_event(PdfEventType type, PdfDoc* doc, PdsObject* object, std::string_view name, int index);

#endif // KESTROVA_PDFSDK_PDS_EVENT_RAISE_H
