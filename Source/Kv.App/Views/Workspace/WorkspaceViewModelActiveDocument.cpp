// The tab shown: its host and document attached to the view, the status view
// models over it, the workspace flags and the shown document remembered for
// the next start.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Views/Workspace/WorkspacePageManagerPart.h"
#include "Kv.App/Views/Workspace/WorkspaceTabsPart.h"
#include "Kv.App/Views/Workspace/WorkspaceNotifier.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <mutex>

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

// Remembers the shown document for the next start; a quick run of tab
// switches writes the file at most twice in half a second, the last time
// with the document shown then.
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::SaveSelectedDocAsync(
    std::shared_ptr<Services::ICacheService2> cache, std::shared_ptr<Shared::Types::Async::AsyncCapacitor> throttler,
    std::shared_ptr<ShownDocument> shown)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    try {
        auto requesting = throttler->RequestExecute();
        if (!co_await std::move(requesting))
            co_return;
        std::optional<QUuid> id;
        {
            std::lock_guard lock(shown->Mutex);
            id = shown->UniqueDocId;
        }
        if (!id)
            co_return;
        auto saving = cache->Save(id);
        co_await std::move(saving);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceVM - Failed to save the selected doc."));
    }
}

// The view model already has this scale: it is not handed back.
void WorkspaceViewModel::ScaleChanged(double scale)
{
    if (std::isnan(scale) || std::abs(scale - _viewerScale) <= ViewerScaleTolerance)
        return;
    SetProperty(_viewerScale, scale, "ViewerScale");
    if (_operationsItem)
        _operationsItem->SetViewerScale(scale);
}

void WorkspaceViewModel::ZoomLockChanged(bool isLocked) { SetProperty(_isZoomLocked, isLocked, "IsZoomLocked"); }

void WorkspaceViewModel::PageNavigationDetailsChanged(bool canMoveBack, bool canMoveForward)
{
    if (SetProperty(_canMovePageBack, canMoveBack, "CanMovePageBack"))
        CommandPageHistoryBack.Refresh();
    if (SetProperty(_canMovePageForward, canMoveForward, "CanMovePageForward"))
        CommandPageHistoryForward.Refresh();
    // The chrome's history buttons follow the same answers.
    if (_operationsItem) {
        _operationsItem->SetIsHistoryBackAvailable(canMoveBack);
        _operationsItem->SetIsHistoryForwardAvailable(canMoveForward);
    }
}

const std::shared_ptr<AppData::Window::AppModelWindow::DocumentHostCollection>& WorkspaceViewModel::Tabs() const
{
    return _services.Window->DocumentHosts();
}

// Following the displayed tab

void WorkspaceViewModel::SynchroniseActiveDocumentHost()
{
    auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_services.DocumentHostDisplay->DocumentHost());
    if (!_tabs->SetDisplayedHost(std::move(host)))
        return;
    _hostConnections.clear();
    if (const auto& shown = DocumentHost()) {
        _hostConnections.push_back(Notifier(*shown).PropertyChanged.Subscribe([this](const QString& name) {
            // A host may report from the flow that loaded its document.
            _services.UIThread->Invoke([weak = weak_from_this(), name] {
                auto self = weak.lock();
                if (!self)
                    return;
                if (name.isEmpty() || name == u"Doc")
                    self->SynchroniseActiveContextDoc();
                if (name.isEmpty() || name == u"DocumentModel")
                    self->SynchroniseActiveDocumentModel();
                if (name.isEmpty() || name == u"DisplayName")
                    self->NotifyPropertyChanged("DocumentHostName");
                if (name.isEmpty() || name == u"OperationManager")
                    self->SynchroniseOperationManager();
                if (name.isEmpty() || name == u"IsLoading")
                    self->SynchroniseDocumentHostIsLoading();
            }, false);
        }));
    }
    NotifyPropertyChanged("DocumentHost", {"DocumentHostName", "DocumentHostId", "DocumentHostIndex"});
    SynchroniseStatusViewModels();
    SynchroniseDocumentHostIsLoading();
    SynchroniseActiveContextDoc();
    SynchroniseActiveDocumentModel();
}

void WorkspaceViewModel::SynchroniseActiveContextDoc()
{
    auto doc = DocumentHost() ? DocumentHost()->Doc() : nullptr;
    if (doc == _contextDoc && doc)
        return;
    if (_contextDoc)
        DetachContextDoc();
    _tabs->NextGeneration();
    _contextDoc = doc;
    {
        std::lock_guard lock(_shownDocument->Mutex);
        _shownDocument->UniqueDocId = doc ? std::optional<QUuid>(doc->UniqueDocId()) : std::nullopt;
    }
    if (!doc) {
        SynchroniseIsVisibleDocumentViewAccessDenied();
        NotifyPropertyChanged("DocumentState");
        return;
    }
    SubscribePageManagerSources(doc);
    SubscribeMainMenuSources(doc);
    auto loaded = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(doc->DocId());
    if (!loaded) {
        NotifyPropertyChanged("DocumentState");
        return;
    }
    FireAndForget(loaded->Initialise(), QStringLiteral("Unable to initialise the document host"));
    SynchroniseIsVisibleDocumentViewAccessDenied();
    if (doc->HasAccess())
        ShowAccessibleContextDoc(doc);
    else
        ShowContextDocWhenAccessible(doc);
    NotifyPropertyChanged("DocumentState");
}

void WorkspaceViewModel::ShowAccessibleContextDoc(const std::shared_ptr<ContextDoc>& doc)
{
    doc->SetLastAccessed(QDateTime::currentDateTimeUtc());
    FireAndForget(AttachContextDoc(doc, _tabs->Generation()), QStringLiteral("Unable to attach the document"));
    if (_commandServices.AppModelUI)
        _commandServices.AppModelUI->SetIsToolbarEnabled(doc->AreToolsEnabled());
    if (_selectedDocumentCache)
        FireAndForget(SaveSelectedDocAsync(_selectedDocumentCache, _selectedDocumentSaves, _shownDocument),
                      QStringLiteral("Unable to save the selected document"));
}

// A cloud document's access follows the user's document list, which a link
// just taken may not name yet: the document shows once access comes.
void WorkspaceViewModel::ShowContextDocWhenAccessible(const std::shared_ptr<ContextDoc>& doc)
{
    _accessConnection = Notifier(*doc).PropertyChanged.Subscribe(
        [weak = weak_from_this(), weakDoc = std::weak_ptr<ContextDoc>(doc)](const QString& name) {
            if (!name.isEmpty() && name != u"HasAccess")
                return;
            const auto self = weak.lock();
            if (!self)
                return;
            self->_services.UIThread->Invoke([weak, weakDoc] {
                const auto inner = weak.lock();
                const auto doc = weakDoc.lock();
                if (!inner || !doc || doc != inner->_contextDoc || !inner->_accessConnection.IsConnected() ||
                    !doc->HasAccess())
                    return;
                inner->_accessConnection.Disconnect();
                inner->SynchroniseIsVisibleDocumentViewAccessDenied();
                inner->ShowAccessibleContextDoc(doc);
                inner->NotifyPropertyChanged("DocumentState");
            }, false);
        });
}

void WorkspaceViewModel::DetachContextDoc()
{
    Logger::AsVerbose(QStringLiteral("Detach Document Handlers"))
        .WithProperty(QStringLiteral("DocId"), _contextDoc->DocId().toString())
        .Write();
    _contextDoc.reset();
    _docConnections.clear();
    _accessConnection.Disconnect();
    _pageManager->Unsubscribe();
    DropPageManager();
    ClearMainMenuDocument();
    SetDocumentVM(nullptr);
    if (_protractor)
        _protractor->DisableProtractor();
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::AttachContextDoc(std::shared_ptr<ContextDoc> doc,
                                                                          std::uint64_t generation)
{
    auto self = shared_from_this();
    Logger::AsVerbose(QStringLiteral("Attach Document Handlers"))
        .WithProperty(QStringLiteral("DocId"), doc->DocId().toString())
        .Write();
    if (_protractor)
        _protractor->EnsureProtractor();
    if (!_documentViewModelFactory)
        co_return;
    auto viewModel = _documentViewModelFactory(doc);
    if (!viewModel)
        co_return;
    try {
        co_await viewModel->Initialize();
    } catch (...) {
        viewModel->Dispose();
        throw;
    }
    // A switch meanwhile (A, B, A included) made this view model stale.
    if (!_tabs->IsCurrentGeneration(generation) || doc != _contextDoc || IsDisposed()) {
        viewModel->Dispose();
        co_return;
    }
    SetDocumentVM(viewModel);
    ShowReadOnlyNoticeIfNeeded(*doc, *viewModel);
    _docConnections.clear();
    _docConnections.push_back(SubscribeDocumentData(*doc));
    FollowDocumentLayoutMode(viewModel);
    _docConnections.push_back(Notifier(*doc).PropertyChanged.Subscribe([weak = weak_from_this()](const QString& name) {
        if (!name.isEmpty() && name != u"HasAccess" && name != u"IsOnline" && name != u"IsMigrating" &&
            name != u"AreToolsEnabled")
            return;
        if (auto that = weak.lock()) {
            that->_services.UIThread->Invoke([weak, name] {
                auto inner = weak.lock();
                if (!inner)
                    return;
                inner->SynchroniseIsVisibleDocumentViewAccessDenied();
                if ((name.isEmpty() || name == u"AreToolsEnabled") && inner->_contextDoc &&
                    inner->_commandServices.AppModelUI)
                    inner->_commandServices.AppModelUI->SetIsToolbarEnabled(inner->_contextDoc->AreToolsEnabled());
            }, false);
        }
    }));
    ScaleChanged(viewModel->Scale());
}

// The page arrows show only for paged layouts, which the document's view
// reports as the user changes them.
void WorkspaceViewModel::FollowDocumentLayoutMode(const std::shared_ptr<IDocumentViewModel>& viewModel)
{
    const auto document = std::dynamic_pointer_cast<Parts::Document::DocumentViewModel>(viewModel);
    if (!document) {
        SetDocumentLayoutMode(Shared::Document::Enumerations::DocLayoutMode::Undefined);
        return;
    }
    _docConnections.push_back(document->PropertyChanged.Subscribe(
        [weak = weak_from_this(), view = std::weak_ptr(document)](const QString& name) {
            if (!name.isEmpty() && name != u"DocLayoutMode")
                return;
            const auto self = weak.lock();
            const auto source = view.lock();
            if (self && source && source == self->_documentVM)
                self->SetDocumentLayoutMode(source->GetDocLayoutMode());
        }));
    SetDocumentLayoutMode(document->GetDocLayoutMode());
}

void WorkspaceViewModel::SetDocumentVM(std::shared_ptr<IDocumentViewModel> value)
{
    if (value == _documentVM)
        return;
    auto old = std::exchange(_documentVM, std::move(value));
    NotifyPropertyChanged("DocumentVM", {"IsDocumentReady", "DocumentState"});
    if (old)
        old->Dispose();
}

void WorkspaceViewModel::SynchroniseDocumentHostIsLoading()
{
    const auto& host = DocumentHost();
    SetProperty(_isDocumentHostLoading, host && host->IsLoading(), "IsDocumentHostLoading");
}

namespace {

Shared::Types::Async::SharedTask<void> NothingToRefresh()
{
    co_return;
}

} // namespace

void WorkspaceViewModel::MakeStatusViewModels()
{
    // Closing from a status view closes the displayed tab without a prompt.
    auto closeActive = [weak = weak_from_this()] {
        auto self = weak.lock();
        if (self && self->DocumentHost())
            FireAndForget(self->DoCloseDocumentHostWithoutSavePromptTask(self->DocumentHost()),
                          QStringLiteral("Unable to close the document"));
    };
    _statusViewModels.Loading = std::make_shared<LoadingViewModel>();
    _statusViewModels.Converting = std::make_shared<ConvertingViewModel>(_services.UIThread);
    // Its sign-in comes with the window's services.
    _statusViewModels.Unavailable = std::make_shared<UnavailableViewModel>(nullptr, closeActive);
    // Its refresh fetches the shown tab again; a workspace gone refreshes nothing.
    _statusViewModels.AccessDenied = std::make_shared<AccessDeniedViewModel>(
        [weak = weak_from_this()] {
            auto self = weak.lock();
            return self ? self->DoRefreshCurrentTab() : NothingToRefresh();
        },
        closeActive);
    if (_commandServices.Navigation)
        _statusViewModels.Migrating =
            std::make_shared<DocumentMigratingViewModel>(_commandServices.Navigation, closeActive, _commandServices.HelpHost);
    _convertingConnection = Notifier(*_statusViewModels.Converting).PropertyChanged.Subscribe(
        [weak = weak_from_this()](const QString& name) {
        if (!name.isEmpty() && name != u"IsVisible")
            return;
        if (auto self = weak.lock())
            self->SynchroniseIsVisibleDocumentViewConvertingDocument();
    });
    SynchroniseIsVisibleDocumentViewConvertingDocument();
    _statusViewModels.Operation = std::make_shared<ActiveDocumentOperationManagerViewModel>(
        _services.UIThread, [weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self)
                return;
            if (auto host = std::dynamic_pointer_cast<Services::DocumentHost>(self->DocumentHost()))
                host->ClearOperationManager();
        });
    SynchroniseStatusViewModels();
}

void WorkspaceViewModel::SynchroniseStatusViewModels()
{
    if (_statusViewModels.Loading)
        _statusViewModels.Loading->SetDocumentHost(DocumentHost());
    if (_statusViewModels.Converting)
        _statusViewModels.Converting->SetDocumentHost(DocumentHost());
    SynchroniseOperationManager();
}

void WorkspaceViewModel::SynchroniseOperationManager()
{
    const auto host = std::dynamic_pointer_cast<Services::DocumentHost>(DocumentHost());
    auto manager = host ? host->OperationManager() : nullptr;
    const bool visible = manager != nullptr;
    // One handler, on the manager shown; a new manager takes it over.
    if (manager != _shownOperationManager) {
        _operationManagerConnection.Disconnect();
        _shownOperationManager = manager;
        if (manager) {
            _operationManagerConnection = manager->PropertyChanged.Subscribe(
                [weak = weak_from_this(), ui = _services.UIThread](const QString& name) {
                ui->Invoke([weak, name] {
                    if (auto self = weak.lock())
                        self->OnOperationManagerPropertyChanged(name);
                }, false);
            });
        }
    }
    if (_statusViewModels.Operation)
        _statusViewModels.Operation->SetOperationManager(std::move(manager));
    SetProperty(_isOperationVisible, visible, "IsVisibleDocumentOperationManager");
}

void WorkspaceViewModel::SynchroniseIsVisibleDocumentViewAccessDenied()
{
    const bool denied = _contextDoc && !_contextDoc->HasAccess();
    if (SetProperty(_isAccessDenied, denied, "IsVisibleDocumentViewAccessDenied"))
        NotifyPropertyChanged("DocumentState");
    SynchroniseDocumentStatusFlags();
}

void WorkspaceViewModel::SynchroniseActiveDocumentModel()
{
    _modelConnections.clear();
    _documentModel = DocumentHost() ? DocumentHost()->DocumentModel() : nullptr;
    if (!_documentModel) {
        SynchroniseNavigationControls();
        return;
    }
    _modelConnections.push_back(_documentModel->PropertyChanged.Subscribe([weak = weak_from_this()](QString name) {
        if (!name.isEmpty() && name != u"PageCount" && name != u"DocumentLayoutMode" && name != u"IsUnsavedChanges")
            return;
        // The model reports from the thread that changed it.
        if (auto self = weak.lock()) {
            self->_services.UIThread->Invoke([weak, name] {
                auto inner = weak.lock();
                if (!inner || !inner->_documentModel)
                    return;
                if (name.isEmpty() || name == u"PageCount")
                    inner->SetActiveDocumentPageCount(inner->_documentModel->PageCount());
                if (name.isEmpty() || name == u"DocumentLayoutMode")
                    inner->SynchroniseNavigationControls();
                if (name.isEmpty() || name == u"IsUnsavedChanges")
                    inner->SynchroniseDiskDocumentWithUnsavedChanges();
            }, false);
        }
    }));
    SetActiveDocumentPageCount(_documentModel->PageCount());
    SynchroniseActiveDocumentActivePageNumber();
}

// The document's own page count, once it is open, is the truth the tab's
// model and the page box follow.
void WorkspaceViewModel::FollowContextDocPageCount(const std::shared_ptr<ContextDoc>& doc)
{
    auto apply = [weak = weak_from_this(), weakDoc = std::weak_ptr<ContextDoc>(doc)] {
        const auto self = weak.lock();
        if (!self)
            return;
        // Always queued: the count may change in the middle of an edit.
        self->_services.UIThread->Invoke([weak, weakDoc] {
            const auto inner = weak.lock();
            const auto current = weakDoc.lock();
            if (!inner || !current || current != inner->_contextDoc || !inner->DocumentHost())
                return;
            const auto count = static_cast<int32_t>(std::min<std::uint32_t>(
                current->PageCount().Value(), static_cast<std::uint32_t>(std::numeric_limits<int32_t>::max())));
            inner->SetActiveDocumentPageCount(count);
            // A model holds at least one page; a document not yet read has none to give.
            const auto host = std::dynamic_pointer_cast<Services::DocumentHost>(inner->DocumentHost());
            if (const auto model = host ? host->PageModel() : nullptr; model && count >= 1)
                model->SetPageCount(count);
        }, true);
    };
    _pageCountConnection = doc->PageCount().Changed.Subscribe([apply](const auto&, const auto&) { apply(); });
    apply();
}

// The display's page is the viewer's own: it is shown as reported.
void WorkspaceViewModel::SynchroniseActiveDocumentActivePageNumber()
{
    const int32_t page = _services.DocumentHostDisplay->ActivePageNumber();
    if (page >= 1 && SetProperty(_activePageNumber, page, "ActiveDocumentActivePageNumber"))
        SynchroniseNavigationControls();
}

void WorkspaceViewModel::SynchroniseWorkspaceFlags()
{
    const bool dashboard = _services.Workspace->IsDashboardActive();
    const bool builder = _services.Workspace->IsDocBuilderActive();
    const bool changedDashboard = SetProperty(_isDashboardActive, dashboard, "IsDashboardActive");
    const bool changedBuilder = SetProperty(_isDocBuilderActive, builder, "IsDocBuilderActive");
    if (changedDashboard || changedBuilder)
        NotifyPropertyChanged("IsChromeExpanderVisible");
}

std::shared_ptr<WorkspaceViewModel::ContextDoc> WorkspaceViewModel::GetContextDocFromDocId(QUuid docId) const
{
    auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId);
    if (!host || !host->Doc()) {
        Logger::AsWarning(QStringLiteral("Could not find context doc from docId"))
            .WithProperty(QStringLiteral("docId"), docId.toString())
            .Write();
        return nullptr;
    }
    return host->Doc();
}

} // namespace Kestrova::Views::Workspace
