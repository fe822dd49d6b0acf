// The per-call change maps of the editing members and the notifications
// raised from them once the write scope is released.
#pragma once

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document.Portable/PortableValues.h"

namespace Kestrova::Shared::Document::PdfTron::Changes {

// The page's entry, made with the action when the page is new to the call.
inline Elements::ElementChangeArgs& EntryOf(PdfTronDocument::PageChanges& changes, const std::shared_ptr<PdfTronPage>& page,
                                            Enumerations::PageElementAction action)
{
    for (auto& [known, args] : changes)
        if (known == page)
            return args;
    changes.append({page, Elements::ElementChangeArgs(action)});
    return changes.last().second;
}

// Page notifications, one document notification when annotations changed,
// then the viewport notifications.
inline void NotifyPages(PdfTronDocument& document, const PdfTronDocument::PageChanges& annotations,
                        const PdfTronDocument::PageChanges& viewports)
{
    Portable::NotifyPages(document, annotations, viewports);
}

} // namespace Kestrova::Shared::Document::PdfTron::Changes
