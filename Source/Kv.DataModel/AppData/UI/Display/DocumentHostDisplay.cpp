/*
 * Keeps a window's shown host and its active page number in step. Setting a host drops the old
 * subscriptions, announces the new host, follows its page model and then clamps the page number
 * into it; later changes of the model, its page count or its availability run the same clamp. Page
 * requests from outside are checked first, then either stored directly or handed to a registered
 * history action. Two flags hold such requests back while the host changes or the page falls to 0.
 */
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"

namespace Kestrova::AppData::UI {

using Shared::Diagnostics::Logging::Logger;

DocumentHostDisplay::DocumentHostDisplay(std::function<void()> clearSelection)
    : _clearSelection(std::move(clearSelection))
{
}

// Replaces whatever callback the constructor was given. The lambda keeps a reference, so the
// canvas state must outlive every later SetDocumentHost call.
void DocumentHostDisplay::FinaliseConstruction(Shared::Canvas::Model::UI::State::ICanvasModelUI& canvasModelUI)
{
    _clearSelection = [&canvasModelUI] { canvasModelUI.SelectedAnnotations().Clear(); };
}

void DocumentHostDisplay::SetDocumentHost(std::shared_ptr<IDocumentHost> host)
{
    // This and the render flag below come before the equality test: setting the same host again
    // clears the selection and rearms the first render, but counts no showing and raises nothing.
    if (_clearSelection)
        _clearSelection();
    _isFirstRenderHasOccurred = false;
    if (host == _documentHost)
        return;
    Logger::AsVerbose(QStringLiteral("Set Document Host"))
        .WithProperty(QStringLiteral("documentHostId"), host ? host->UniqueDocId().toString(QUuid::WithoutBraces) : QString())
        .Write();
    // Handlers of the DocumentHost notification may ask for a page; until the new model is
    // followed, SetActivePageNumber ignores them.
    _isChangingDocumentHosts = true;
    try {
        _hostConnection.reset();
        _modelConnection.reset();
        _listenedModel.reset();
        _documentHost = std::move(host);
        ++_showings;
        if (PropertyChanged.HasSubscribers())
            PropertyChanged.Raise(QStringLiteral("DocumentHost"));
        ListenToModel();
        if (auto* notifier = dynamic_cast<Shared::Foundation::INotifyPropertyChanged*>(_documentHost.get())) {
            // Held weakly, so the subscription does not keep the host alive, and a notice from a
            // host no longer shown fails the comparison.
            std::weak_ptr<IDocumentHost> weakHost = _documentHost;
            _hostConnection = notifier->PropertyChanged.Subscribe([this, weakHost](const QString& name) {
                // An empty name is taken to cover the model as well.
                if ((name.isEmpty() || name == QLatin1String("DocumentModel")) && weakHost.lock() == _documentHost) {
                    ListenToModel();
                    SynchronizeActivePageNumber();
                }
            });
        }
    } catch (...) {
        _isChangingDocumentHosts = false;
        throw;
    }
    _isChangingDocumentHosts = false;
    // The number carried over from the previous host is fitted only now, with the flag down and
    // the new model known.
    SynchronizeActivePageNumber();
}

void DocumentHostDisplay::ListenToModel()
{
    auto model = _documentHost ? _documentHost->DocumentModel() : nullptr;
    if (model == _listenedModel)
        return;
    _modelConnection.reset();
    _listenedModel.reset();
    if (!model)
        return;
    // A strong pointer in a handler held by the model's own event would make the model keep itself
    // alive.
    std::weak_ptr<IDisplayedDocumentModel> weak = model;
    _modelConnection = model->PropertyChanged.Subscribe([this, weak](const QString& name) {
        // Only the shown document's pages matter.
        if ((name == QLatin1String("PageCount") || name == QLatin1String("IsAvailable")) && weak.lock() == _listenedModel)
            SynchronizeActivePageNumber();
    });
    _listenedModel = std::move(model);
}

void DocumentHostDisplay::SetActivePageNumber(int32_t pageNumber, bool withHistory, std::source_location caller)
{
    if (pageNumber == _activePageNumber || _isNoActivePage || _isChangingDocumentHosts || !_documentHost)
        return;
    const auto model = _documentHost->DocumentModel();
    if (!model || !model->IsAvailable())
        return;
    const int32_t pageCount = model->PageCount();
    const auto log = [&](Shared::Diagnostics::Logging::LogBuilder builder) {
        builder.WithProperty(QStringLiteral("callerMemberName"), QString::fromUtf8(caller.function_name()))
            .WithProperty(QStringLiteral("pageNumber"), pageNumber)
            .WithProperty(QStringLiteral("pageCount"), pageCount)
            .WithProperty(QStringLiteral("withHistory"), withHistory)
            .WithProperty(QStringLiteral("callerLineNumber"), static_cast<int32_t>(caller.line()))
            .WithProperty(QStringLiteral("callerFilePath"), QString::fromUtf8(caller.file_name()))
            .Write();
    };
    try {
        log(Logger::AsVerbose(QStringLiteral("Attempting to set active page number")));
        // With 10 pages, 0 and 11 both throw; with a count of 0, any page from 1 up throws.
        if ((pageCount > 0 && pageNumber < 1) || pageNumber > pageCount)
            throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"));
        if (withHistory)
            SetActivePageNumberWithHistory(pageNumber);
        else
            SetActivePage(pageNumber);
    } catch (...) {
        // Ends every failure inside the try, including one thrown by the history action or a page
        // observer, so the caller sees no exception.
        log(Logger::WithException(std::current_exception()).AsError(QStringLiteral("Error setting active page number")));
    }
}

void DocumentHostDisplay::RegisterSetActivePageNumberWithHistory(std::function<void(int32_t)> action)
{
    _doSetActivePageNumberWithHistory = std::move(action);
}

// Stores no page itself: without a registered action the active page stays as it is.
void DocumentHostDisplay::SetActivePageNumberWithHistory(int32_t pageNumber)
{
    if (_doSetActivePageNumberWithHistory)
        _doSetActivePageNumberWithHistory(pageNumber);
}

void DocumentHostDisplay::SynchronizeActivePageNumber()
{
    const auto model = _documentHost ? _documentHost->DocumentModel() : nullptr;
    if (model && model->IsAvailable() && model->PageCount() > 0) {
        const int32_t count = model->PageCount();
        // An active page of 7 becomes 5 in a document of 5 pages, 3 stays 3, and 0 becomes 1.
        const int32_t page = std::min(_activePageNumber, count);
        SetActivePage(page != 0 ? page : 1);
        return;
    }
    // Observers told of page 0 cannot set another page from their handler while this is up; the
    // catch lowers it again if one throws.
    _isNoActivePage = true;
    try {
        SetActivePage(0);
    } catch (...) {
        _isNoActivePage = false;
        throw;
    }
    _isNoActivePage = false;
}

void DocumentHostDisplay::FocusOnPageNumber(int32_t pageNumber)
{
    FocusPageNumberChanged.Raise(pageNumber);
}

void DocumentHostDisplay::RenderOccurred()
{
    if (_isFirstRenderHasOccurred)
        return;
    // Set before raising, so a handler that reports a render itself does not raise the event
    // twice.
    _isFirstRenderHasOccurred = true;
    FirstRenderOccurred.Raise();
}

void DocumentHostDisplay::SetActivePage(int32_t value)
{
    if (value == _activePageNumber)
        return;
    // Stored before the notice, so observers read the new number. No range check happens here;
    // callers bring a fitting value.
    _activePageNumber = value;
    if (PropertyChanged.HasSubscribers())
        PropertyChanged.Raise(QStringLiteral("ActivePageNumber"));
}

} // namespace Kestrova::AppData::UI
