/*
 * Builds a new element whose font family comes from the default text style.
 */
#include "Kv.DataModel/MarkupLibrary/SavedMarkupElement.h"

#include "Kv.Shared.Document/TextStyle.h"

namespace Kestrova {

SavedMarkupElement::SavedMarkupElement() : FontFamily(Shared::Document::TextStyle().FontFamily()) {}

} // namespace Kestrova
