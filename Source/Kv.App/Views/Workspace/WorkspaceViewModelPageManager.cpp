// The page manager behind the workspace: made for the displayed document,
// fed its structure and appearance changes, shown as the overlay.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <QBuffer>

namespace Kestrova::Views::Workspace {

using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Types::Async::FireAndForget;

namespace {

// Holds the view model until its disposal has run.
Shared::Types::Async::SharedTask<void> DisposeDroppedPageManager(WorkspaceViewModel::PageManagerPtr pageManager)
{
    auto disposing = pageManager->DisposeAsync();
    co_await std::move(disposing);
}

} // namespace

WorkspaceViewModel::PageManagerPtr WorkspaceViewModel::PageManagerVM()
{
    if (!_pageManagerVM && _pageManagerFactory && _contextDoc &&
        _contextDoc->LoadingState().Value() == DocLoadingState::Ready)
        _pageManagerVM = _pageManagerFactory(this);
    return _pageManagerVM;
}

void WorkspaceViewModel::SetOverlayVM(std::shared_ptr<Shared::Foundation::INotifyPropertyChanged> value)
{
    if (value == _overlayVM)
        return;
    _overlayVM = std::move(value);
    NotifyPropertyChanged("OverlayVM");
}

bool WorkspaceViewModel::CloseOverlay()
{
    if (!_overlayVM)
        return false;
    // Its view would unload it on leaving; no view does yet.
    if (_pageManagerVM && _overlayVM == _pageManagerVM)
        FireAndForget(_pageManagerVM->Unload(), QStringLiteral("Unable to unload the page manager"));
    SetOverlayVM(nullptr);
    return true;
}

void WorkspaceViewModel::DropPageManager()
{
    auto dropped = std::exchange(_pageManagerVM, nullptr);
    if (!dropped)
        return;
    if (_overlayVM == dropped)
        SetOverlayVM(nullptr);
    FireAndForget(DisposeDroppedPageManager(std::move(dropped)), QStringLiteral("Unable to dispose the page manager"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoShowPageManager()
{
    auto self = shared_from_this();
    auto pageManager = PageManagerVM();
    if (!pageManager)
        co_return;
    SetOverlayVM(pageManager);
    auto yielding = _services.UIThread->InvokeAsync(Services::IUIThreadService::Action([] {}), true);
    co_await std::move(yielding);
    // Its view loads it when shown; until that view exists the workspace
    // does, so the thumbnails are there either way.
    auto loading = pageManager->Load();
    co_await std::move(loading);
    const auto active = _services.DocumentHostDisplay->ActivePageNumber();
    auto focusing = pageManager->FocusOnPage(static_cast<std::uint32_t>(std::max(active, 0)));
    co_await std::move(focusing);
}

void WorkspaceViewModel::DoShowSettingsFromPageManager()
{
    DoShowSettings();
}

void WorkspaceViewModel::SubscribePageManagerSources(const std::shared_ptr<ContextDoc>& doc)
{
    _pageManagerConnections.clear();
    const auto weak = weak_from_this();
    const auto ui = _services.UIThread;
    _pageManagerConnections.push_back(
        doc->DocStructureChanged.Subscribe([weak](const std::shared_ptr<ContextDoc>&,
                                                  const Shared::Document::StructureChangedArgs& args) {
            FireAndForget(ForwardStructureChange(weak, args), QStringLiteral("Unable to update the page manager"));
        }));
    _pageManagerConnections.push_back(doc->PageAppearanceChanged.Subscribe(
        [weak](const std::shared_ptr<ContextDoc>&, const QList<std::uint32_t>& pages) {
            FireAndForget(ForwardPageAppearances(weak, pages), QStringLiteral("Unable to update the page manager"));
        }));
    // A document that leaves the ready state takes its page manager along.
    _pageManagerConnections.push_back(doc->LoadingState().Changed.Subscribe([weak, ui](const auto&, const auto& e) {
        if (e.NewValue() == DocLoadingState::Ready)
            return;
        ui->Invoke([weak] {
            if (auto self = weak.lock())
                self->DropPageManager();
        }, false);
    }));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ForwardStructureChange(std::weak_ptr<WorkspaceViewModel> weak,
                                                                                Shared::Document::StructureChangedArgs args)
{
    auto self = weak.lock();
    if (!self)
        co_return;
    // A hop the UI thread has already run when it is awaited goes on on
    // this thread: hop again.
    while (!self->_services.UIThread->IsUIThread()) {
        auto moving = self->_services.UIThread->InvokeAsync(Services::IUIThreadService::Action([] {}), true);
        co_await std::move(moving);
    }
    // None is made for a change: one made later reads the document afresh.
    if (auto pageManager = self->_pageManagerVM) {
        auto updating = pageManager->UpdateDocumentStructure(std::move(args));
        co_await std::move(updating);
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ForwardPageAppearances(std::weak_ptr<WorkspaceViewModel> weak,
                                                                                QList<std::uint32_t> pages)
{
    auto self = weak.lock();
    if (!self)
        co_return;
    // A hop the UI thread has already run when it is awaited goes on on
    // this thread: hop again.
    while (!self->_services.UIThread->IsUIThread()) {
        auto moving = self->_services.UIThread->InvokeAsync(Services::IUIThreadService::Action([] {}), true);
        co_await std::move(moving);
    }
    if (auto pageManager = self->_pageManagerVM) {
        auto updating = pageManager->UpdatePageAppearances(std::move(pages));
        co_await std::move(updating);
    }
}

// IPageManagerVmDelegate

std::uint32_t WorkspaceViewModel::GetPageCount()
{
    return _contextDoc ? _contextDoc->PageCount().Value() : 0;
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> WorkspaceViewModel::GetDataEditor()
{
    if (!_contextDoc)
        return nullptr;
    // Shares the document's ownership: a worker still editing keeps it.
    return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(_contextDoc, &_contextDoc->DataEditor());
}

QString WorkspaceViewModel::GetCurrentDocumentName()
{
    return _contextDoc ? _contextDoc->SourceName().Value() : QString();
}

WorkspaceViewModel::SharedTask<std::shared_ptr<QIODevice>>
WorkspaceViewModel::GetThumb(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height, std::stop_token token)
{
    auto doc = _contextDoc;
    auto cache = doc ? doc->ThumbCache() : nullptr;
    if (!cache)
        co_return nullptr;
    auto getting = cache->GetThumb(pageNumber, width, height, std::move(token));
    QByteArray bytes = co_await std::move(getting);
    if (bytes.isEmpty())
        co_return nullptr;
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    co_return buffer;
}

Shared::Document::PaperSize WorkspaceViewModel::GetPaperSize(std::uint32_t pageNumber)
{
    auto document = _contextDoc ? _contextDoc->Document() : nullptr;
    auto page = document && pageNumber >= 1 && pageNumber <= document->PageCount() ? document->GetPage(pageNumber) : nullptr;
    return page ? page->PaperSize() : Shared::Document::PaperSize();
}

bool WorkspaceViewModel::GetIsLocked()
{
    return _contextDoc &&
           (_contextDoc->LoadingState().Value() == DocLoadingState::PasswordRequired || _contextDoc->IsCorrupt());
}

bool WorkspaceViewModel::GetIsOnline()
{
    return _contextDoc && _contextDoc->IsOnline();
}

} // namespace Kestrova::Views::Workspace
