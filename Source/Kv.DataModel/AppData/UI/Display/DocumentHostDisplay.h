#pragma once

#include "Kv.DataModel/AppData/UI/Display/IDocumentHost.h"
#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>

namespace Kestrova::AppData::UI {

// Which document host a window shows, and its active page (1-based, 0 when
// there is none).
class DocumentHostDisplay : public IDocumentHostDisplay
{
public:
    // clearSelection runs before every host change (the window's selection
    // belongs to the old document).
    explicit DocumentHostDisplay(std::function<void()> clearSelection = {});
    // The window's canvas state: its selected annotations are cleared before
    // every host change.
    void FinaliseConstruction(Shared::Canvas::Model::UI::State::ICanvasModelUI& canvasModelUI);

    const std::shared_ptr<IDocumentHost>& DocumentHost() const override { return _documentHost; }
    int32_t ActivePageNumber() const override { return _activePageNumber; }

    void SetDocumentHost(std::shared_ptr<IDocumentHost> host);
    // Counts the host changes: a host shown again is a new showing, whose
    // views are not the ones of the last time.
    std::uint64_t ShowingCount() const { return _showings.load(); }
    // Out-of-range pages are logged and ignored.
    void SetActivePageNumber(int32_t pageNumber, bool withHistory = false,
                             std::source_location caller = std::source_location::current()) override;
    void RegisterSetActivePageNumberWithHistory(std::function<void(int32_t)> action);
    void SetActivePageNumberWithHistory(int32_t pageNumber);
    // Clamps the active page into the shown document.
    void SynchronizeActivePageNumber();
    void FocusOnPageNumber(int32_t pageNumber) override;
    // The first call after each host change raises FirstRenderOccurred.
    void RenderOccurred();

    Shared::Types::Framework::Event<QString> PropertyChanged;
    Shared::Types::Framework::Event<> FirstRenderOccurred;
    Shared::Types::Framework::Event<int32_t> FocusPageNumberChanged;

private:
    void SetActivePage(int32_t value);
    // Follows the shown host's page model: a host shown while its document
    // still loads gets its model later.
    void ListenToModel();

    std::function<void()> _clearSelection;
    std::shared_ptr<IDocumentHost> _documentHost;
    std::shared_ptr<IDisplayedDocumentModel> _listenedModel;
    std::optional<Shared::Types::Framework::EventConnection> _modelConnection;
    std::optional<Shared::Types::Framework::EventConnection> _hostConnection;
    std::function<void(int32_t)> _doSetActivePageNumberWithHistory;
    int32_t _activePageNumber = 0;
    bool _isNoActivePage = false;
    bool _isChangingDocumentHosts = false;
    bool _isFirstRenderHasOccurred = false;
    std::atomic<std::uint64_t> _showings{0};
};

} // namespace Kestrova::AppData::UI
