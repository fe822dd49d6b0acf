#include "pds_event_raise.h"

void pds_raise_event(PdfEventType, PdfDoc*, PdsObject*, std::string_view, int)
{
}
