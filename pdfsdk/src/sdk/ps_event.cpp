/*
 * Copies an event's name out under the shared buffer rule.
 */
#include "sdk/ps_event.h"

#include "sdk/pdf_text.h"

int CPsEvent::GetName(char16_t* buffer, int len)
{
    return copy_pdf_text_to_buffer(_name, buffer, len);
}
