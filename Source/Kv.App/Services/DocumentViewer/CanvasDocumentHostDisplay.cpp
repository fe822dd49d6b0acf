/*
 * Adapts the window's signed page numbers and its document host to the unsigned interface the
 * viewer uses. Page state is read from and written to the wrapped display at each call, and two of
 * its events are raised again from here. The search highlight and hits live in this object, and
 * their setters raise PropertyChanged themselves.
 */
#include "Kv.App/Services/DocumentViewer/CanvasDocumentHostDisplay.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <algorithm>
#include <cstdint>

namespace Kestrova::Services::DocumentViewer {

CanvasDocumentHostDisplay::CanvasDocumentHostDisplay(std::shared_ptr<AppData::UI::DocumentHostDisplay> display)
    : _display(std::move(display))
{
    Shared::Diagnostics::Guard::IsNotNull(_display, "display");
    // Other property names of the display stop here; the search names are raised by the setters
    // below.
    _connections.push_back(_display->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("ActivePageNumber"))
            PropertyChanged.Raise(name);
    }));
    _connections.push_back(_display->FocusPageNumberChanged.Subscribe([this](int32_t pageNumber) {
        // Zero and negative numbers are dropped, since a cast would turn -1 into page 4294967295.
        if (pageNumber > 0)
            FocusPageNumberChanged.Raise(static_cast<std::uint32_t>(pageNumber));
    }));
}

std::uint32_t CanvasDocumentHostDisplay::ActivePageNumber() const
{
    // A negative page reads as 0 instead of wrapping to a huge unsigned number.
    return static_cast<std::uint32_t>(std::max(_display->ActivePageNumber(), 0));
}

void CanvasDocumentHostDisplay::SetActivePageNumber(std::uint32_t pageNumber, bool withHistory)
{
    // The display logs and ignores pages beyond the document.
    _display->SetActivePageNumber(static_cast<int32_t>(std::min<std::uint32_t>(pageNumber, INT32_MAX)), withHistory);
}

bool CanvasDocumentHostDisplay::IsDisplaying(const IContextDocForView* document) const
{
    const auto& host = _display->DocumentHost();
    if (!document || !host)
        return false;
    if (const auto* tab = dynamic_cast<const IDocumentHost*>(host.get())) {
        // A host that has a context is judged by that pointer alone, even if the ids are equal.
        // The cast brings both sides to the same base type before they are compared.
        if (const auto doc = tab->Doc())
            return static_cast<const IContextDocForView*>(doc.get()) == document;
    }
    // Two null ids would compare equal, so a host without an id matches nothing.
    return !host->UniqueDocId().isNull() && host->UniqueDocId() == document->UniqueDocId();
}

void CanvasDocumentHostDisplay::SetSearchHighlight(SearchHighlightValue value)
{
    if (value == _searchHighlight)
        return;
    // Stored before the event, so a handler that reads the highlight back gets the new value.
    _searchHighlight = value;
    PropertyChanged.Raise(QStringLiteral("SearchHighlight"));
}

void CanvasDocumentHostDisplay::SetSearchHits(SearchHitList value)
{
    if (value == _searchHits)
        return;
    _searchHits = std::move(value);
    PropertyChanged.Raise(QStringLiteral("SearchHits"));
}

void CanvasDocumentHostDisplay::RenderOccurred()
{
    _display->RenderOccurred();
}

} // namespace Kestrova::Services::DocumentViewer
