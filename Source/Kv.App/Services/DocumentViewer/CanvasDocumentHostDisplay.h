#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}

namespace Kestrova::Services::DocumentViewer {

// The window's document display as the viewer sees it: the active page and
// the shown document are the display's, the search highlight and hits are
// kept here.
// Changes of the display's "ActivePageNumber" and its focus requests are
// passed on. UI thread only.
class CanvasDocumentHostDisplay final : public Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay
{
public:
    using IContextDocForView = Shared::Canvas::Model::Data::ContextDoc::IContextDocForView;

    // Throws ArgumentNullException ("display").
    explicit CanvasDocumentHostDisplay(std::shared_ptr<AppData::UI::DocumentHostDisplay> display);

    std::uint32_t ActivePageNumber() const override;
    void SetActivePageNumber(std::uint32_t pageNumber, bool withHistory) override;
    // True when the display's host holds this document: the same context,
    // or for a host that does not show its context, the same unique id.
    bool IsDisplaying(const IContextDocForView* document) const override;
    SearchHighlightValue SearchHighlight() const override { return _searchHighlight; }
    void SetSearchHighlight(SearchHighlightValue value) override;
    const SearchHitList& SearchHits() const override { return _searchHits; }
    void SetSearchHits(SearchHitList value) override;
    void RenderOccurred() override;

    const std::shared_ptr<AppData::UI::DocumentHostDisplay>& Display() const { return _display; }

private:
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _display;
    SearchHighlightValue _searchHighlight;
    SearchHitList _searchHits;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Services::DocumentViewer
