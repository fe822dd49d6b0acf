// The workspace's tabs: selecting, moving, closing and reopening them, and
// opening files into new ones.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/IDocumentsController.h"
#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Patterns/CodeTimer.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Controllers::ContextResponseType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

namespace {

QString SignedInUserId(const AppData::User::IAppCloudState& cloud)
{
    const auto user = cloud.User();
    return user ? user->Id() : QString();
}

bool IsOpened(ContextResponseType status)
{
    return status == ContextResponseType::Successful || status == ContextResponseType::AlreadyExists;
}

} // namespace

// Tabs

void WorkspaceViewModel::DoSelectNextDocumentHostWithWrap()
{
    _services.Workspace->SelectNextDocumentHostWithWrap();
}

void WorkspaceViewModel::DoSelectPreviousDocumentHostWithWrap()
{
    _services.Workspace->SelectPreviousDocumentHostWithWrap();
}

void WorkspaceViewModel::SelectTab(int index)
{
    if (auto host = TabAt(index))
        _services.Workspace->SetDocumentHostById(host->DocId());
}

bool WorkspaceViewModel::CanAcceptTabMove(const Chrome::TabMoveDetails& details) const
{
    return Chrome::TabMove::CanAccept(&details, *_services.DocumentHosts);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::MoveDocumentHost(std::shared_ptr<Chrome::TabMoveDetails> details)
{
    return Chrome::TabMove::Move(std::move(details), _services.Workspace, _services.DocumentHosts);
}

WorkspaceViewModel::HostPtr WorkspaceViewModel::TabAt(int index) const
{
    const auto& tabs = Tabs();
    return index >= 0 && index < tabs->Count() ? tabs->At(index) : nullptr;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseDocument(QUuid docId)
{
    auto self = shared_from_this();
    // Disposing the document waits in a nested event loop, which deletes
    // what was let go before it; the control that asked (a tab's close
    // button, whose tab goes) has to be out of its handler first.
    auto yielding = _services.UIThread->InvokeAsync(Services::IUIThreadService::Action([] {}), true);
    co_await std::move(yielding);
    const QList<HostPtr> hosts = Tabs()->ToList();
    const auto count = hosts.size();
    if (count == 0) {
        Logger::AsWarning(
            QStringLiteral("WorkspaceViewModel.CloseContextDoc() - Attempting to close document when doc count is 0"))
            .Write();
        co_return;
    }
    if (count == 1) {
        _services.Workspace->SetDocumentHostById(std::nullopt);
    } else if (_contextDoc && _contextDoc->DocId() == docId) {
        if (hosts.last()->DocId() == docId)
            _services.Workspace->SetDocumentHostById(hosts.at(count - 2)->DocId());
        else
            DoSelectNextDocumentHostWithWrap();
    }
    const QUuid permit = _services.DocumentsController->GetLicenseToKill(docId);
    // The controller removes the tab; awaited here so that the window's list
    // changes on this, the UI, thread.
    co_await _services.DocumentsController->KillContextDoc(docId, permit);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseDocumentHostWithoutSavePromptTask(HostPtr documentHost)
{
    if (!documentHost)
        co_return;
    auto self = shared_from_this();
    // Closing is not idempotent: a second close of the same tab, while the
    // first runs or after it, records and disposes nothing.
    if (_closingHosts.contains(documentHost.get()) || !Tabs()->Contains(documentHost))
        co_return;
    _closingHosts.insert(documentHost.get());
    std::exception_ptr failure;
    try {
        _services.TabPersistence->AddClosedDocumentHost(Services::ClosedDocumentHostData(
            documentHost->CloudId(), documentHost->UniqueDocId(), documentHost->DisplayName(),
            documentHost->SourceFileAccessToken()));
        co_await DoCloseDocument(documentHost->DocId());
    } catch (...) {
        failure = std::current_exception();
    }
    _closingHosts.remove(documentHost.get());
    if (failure)
        std::rethrow_exception(failure);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed)
{
    if (!documentHost || _closingHosts.contains(documentHost.get()))
        co_return;
    auto self = shared_from_this();
    if (!isSavePromptAllowed || documentHost->IsCloud()) {
        co_await DoCloseDocumentHostWithoutSavePromptTask(documentHost);
        co_return;
    }
    using Shared::Services::Localization::Localizer;
    const bool close = co_await _services.DocumentSave->SaveDocumentWithDiscardPrompt(
        documentHost, Localizer::Localize(QStringLiteral("SaveChangesQuestion")),
        Localizer::Localize(QStringLiteral("SaveChangesQuestionDescription")), Localizer::Localize(QStringLiteral("Save")),
        Localizer::Localize(QStringLiteral("Ignore")), Localizer::Localize(QStringLiteral("Cancel")));
    if (close)
        co_await DoCloseDocumentHostWithoutSavePromptTask(documentHost);
}

Services::IDocumentSaveService::CustomSaveAction WorkspaceViewModel::CloseWithoutPromptAction()
{
    return [weak = weak_from_this()](std::shared_ptr<Services::IDocumentHost> host) {
        auto that = weak.lock();
        return that ? CloseAndAnswer(that, std::move(host)) : CloseAndAnswer(nullptr, nullptr);
    };
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseAndAnswer(std::shared_ptr<WorkspaceViewModel> self,
                                                                        HostPtr host)
{
    if (self)
        co_await self->DoCloseDocumentHostWithoutSavePromptTask(std::move(host));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseDocumentHosts(QList<HostPtr> documentHosts)
{
    auto self = shared_from_this();
    QSet<QUuid> ids;
    for (const auto& host : documentHosts) {
        if (host)
            ids.insert(host->DocId());
    }
    QList<HostPtr> loaded;
    for (const auto& host : _services.DocumentHosts->GetLoadedDocuments()) {
        if (ids.contains(host->DocId()))
            loaded << host;
    }
    // A named action: g++ 12 mishandles closures made inside a co_await.
    const auto action = CloseWithoutPromptAction();
    co_await _services.DocumentSave->SaveDocumentsWithPrompt(loaded, action);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::CloseAllDocs(QList<HostPtr> except)
{
    auto self = shared_from_this();
    QSet<QUuid> kept;
    for (const auto& host : except) {
        if (host)
            kept.insert(host->DocId());
    }
    QList<HostPtr> prompted;
    QSet<QUuid> promptedIds;
    for (const auto& host : _services.DocumentHosts->GetLoadedDocuments()) {
        if (!kept.contains(host->DocId())) {
            prompted << host;
            promptedIds.insert(host->DocId());
        }
    }
    const auto action = CloseWithoutPromptAction();
    const bool goAhead = co_await _services.DocumentSave->SaveDocumentsWithPrompt(prompted, action);
    if (!goAhead)
        co_return false;
    // What is left of the prompted tabs failed to save: those stay. The
    // tabs never prompted for (still loading) close without a record.
    QList<QUuid> remaining;
    for (const auto& host : Tabs()->ToList()) {
        if (host && !kept.contains(host->DocId()) && !promptedIds.contains(host->DocId()))
            remaining << host->DocId();
    }
    for (const QUuid& id : remaining)
        co_await DoCloseDocument(id);
    co_return true;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseActiveDocumentHostWithPrompt()
{
    if (!_documentHost)
        co_return;
    auto self = shared_from_this();
    auto host = _documentHost;
    const bool close = co_await _services.DocumentSave->SaveDocumentWithDiscardPrompt(host);
    if (close && host == _documentHost) {
        co_await DoCloseActiveDocumentHost();
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveWhilstClosingTab, std::nullopt);
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseAllDocsAndReport(QList<HostPtr> except)
{
    auto self = shared_from_this();
    if (co_await CloseAllDocs(std::move(except)))
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveWhilstClosingAllTabs, std::nullopt);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseActiveDocumentHost()
{
    if (!_documentHost)
        co_return;
    auto self = shared_from_this();
    co_await DoCloseDocumentHostWithoutSavePromptTask(_documentHost);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ReopenLastDocumentHost()
{
    auto self = shared_from_this();
    const auto record = _services.TabPersistence->LatestClosedDocumentHost();
    if (!record)
        co_return;
    // Dropped whatever happens next, so repeated reopening walks back.
    _services.TabPersistence->RemoveLastClosedDocumentHost();
    if (record->IsCloud()) {
        Logger::AsWarning(QStringLiteral("Reopening a cloud document is not available"))
            .WithProperty(QStringLiteral("CloudId"), record->CloudId())
            .Write();
        co_return;
    }
    const QString token = record->SourceFileAccessToken();
    auto resolving = _services.FileSystem->GetFile(token);
    auto file = co_await std::move(resolving);
    if (!file)
        co_return;
    auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(file, record->SourceFileAccessToken());
    co_await OpenFile(userFile, true);
}

void WorkspaceViewModel::DoCloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed)
{
    FireAndForget(CloseDocumentHost(std::move(documentHost), isSavePromptAllowed),
                  QStringLiteral("Unable to close the tab"));
}

void WorkspaceViewModel::DoCloseDocumentHosts(QList<HostPtr> documentHosts)
{
    FireAndForget(CloseDocumentHosts(std::move(documentHosts)), QStringLiteral("Unable to close the tabs"));
}

void WorkspaceViewModel::DoCloseAllButThisDocumentHost(HostPtr documentHost)
{
    if (!documentHost)
        return;
    FireAndForget(CloseAllDocsAndReport({std::move(documentHost)}), QStringLiteral("Unable to close the other tabs"));
}

void WorkspaceViewModel::OnCloseAllDocuments()
{
    FireAndForget(CloseAllDocsAndReport({}), QStringLiteral("Unable to close all tabs"));
}

void WorkspaceViewModel::DoCommandCloseDocument()
{
    FireAndForget(CloseActiveDocumentHostWithPrompt(), QStringLiteral("Unable to close the tab"));
}

void WorkspaceViewModel::DoReopenLastDocumentHost()
{
    FireAndForget(ReopenLastDocumentHost(), QStringLiteral("Unable to reopen the closed tab"));
}

void WorkspaceViewModel::DoCreateNewWindow()
{
    FireAndForget(_services.NewWindow->TryCreateNewWindow(), QStringLiteral("Unable to open a new window"));
}

// Files

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenFile(std::shared_ptr<UserFile> file, bool select)
{
    Shared::Diagnostics::Guard::IsNotNull(file, "file");
    auto self = shared_from_this();
    // Neither answer pretends the file opened: it waits in the queue.
    if (_services.AppModelApp->IsSelectingDefaultApplication() || !IsActive()) {
        Logger::AsInformation(QStringLiteral("WorkspaceVM.OpenFile() is working with enqueued startup files")).Write();
        _startupQueue.enqueue(file);
        // A file arriving while the default application is chosen ends the choice.
        if (_services.AppModelApp->IsSelectingDefaultApplication() && IsActive())
            FireAndForget(CheckDefaultAppSelection(), QStringLiteral("Unable to check the default application"));
        co_return OpenResponse::Create(ContextResponseType::None);
    }
    const QString path = file->Path();
    if (auto existing = _services.DocumentHostQuery->GetLoadedDocumentBySourceFilePath(path); existing && !path.isEmpty()) {
        _services.DocumentHosts->AddDocumentHostIfUnique(existing);
        if (select)
            _services.Workspace->SetDocumentHostById(existing->DocId());
        co_return OpenResponse(ContextResponseType::Successful, existing->Doc());
    }
    if (!path.isEmpty() && _openingPaths.contains(path)) {
        // A second open of the same file waits for the first and takes its tab.
        const auto pending = _openingPaths.value(path);
        OpenResponse first = co_await pending;
        if (!IsOpened(first.Status()))
            co_return first;
        if (auto existing = _services.DocumentHostQuery->GetLoadedDocumentBySourceFilePath(path)) {
            _services.DocumentHosts->AddDocumentHostIfUnique(existing);
            if (select)
                _services.Workspace->SetDocumentHostById(existing->DocId());
        }
        co_return OpenResponse(ContextResponseType::AlreadyExists, first.Result());
    }
    auto task = OpenFileFlow(file, select);
    if (!path.isEmpty())
        _openingPaths.insert(path, task);
    std::exception_ptr failure;
    OpenResponse response;
    try {
        response = co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!path.isEmpty())
        _openingPaths.remove(path);
    if (failure)
        std::rethrow_exception(failure);
    if (IsOpened(response.Status()) && _commandServices.Campaign) {
        // A bundled sample is told apart by its name alone.
        const bool isSample = _commandServices.Package &&
                              _commandServices.Package->GettingStartedFileNames().contains(file->Name(), Qt::CaseSensitive);
        if (isSample)
            _commandServices.Campaign->TrackSampledDocumentViewedEvent();
        else
            _commandServices.Campaign->TrackLocalDocumentViewedEvent();
    }
    co_return response;
}

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenFileFlow(std::shared_ptr<UserFile> file, bool select)
{
    auto self = shared_from_this();
    auto placeholder = _services.DocumentHosts->CreateWithoutDocument(file->Name(), QString(), nullptr);
    SetLoading(placeholder, true);
    if (select)
        _services.Workspace->SetDocumentHostById(placeholder->DocId());
    OpenResponse response;
    try {
        auto opening = OpenFileWorker(file, QString(), false);
        response = co_await std::move(opening);
    } catch (...) {
        SetLoading(placeholder, false);
        _services.DocumentHosts->RemoveByDocumentId(placeholder->DocId());
        throw;
    }
    SetLoading(placeholder, false);
    auto* host = dynamic_cast<Services::DocumentHost*>(placeholder.get());
    if (IsOpened(response.Status()) && response.Result() && host) {
        // The file may already be a tab of another window: that host wins.
        auto existing = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(response.Result()->DocId());
        if (existing && existing != placeholder) {
            _services.DocumentHosts->RemoveByDocumentId(placeholder->DocId());
            _services.DocumentHosts->AddDocumentHostIfUnique(existing);
            if (select)
                _services.Workspace->SetDocumentHostById(existing->DocId());
        } else {
            host->SetDocument(response.Result());
            if (select)
                _services.Workspace->SetDocumentHostById(placeholder->DocId());
        }
    } else {
        _services.DocumentHosts->RemoveByDocumentId(placeholder->DocId());
    }
    co_return response;
}

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenOnlineFile(std::shared_ptr<UserFile> file, QString cloudId)
{
    Shared::Diagnostics::Guard::IsNotNull(file, "file");
    auto self = shared_from_this();
    if (!cloudId.isEmpty()) {
        if (auto existing = _services.DocumentHostQuery->GetLoadedDocumentByCloudId(cloudId))
            co_return OpenResponse(ContextResponseType::Successful, existing->Doc());
    }
    OpenResponse response = co_await OpenFileWorker(file, cloudId, false);
    RecordRecentCloudDocument(response, cloudId);
    co_return response;
}

void WorkspaceViewModel::FollowSignedInUser()
{
    const auto cloud = _windowServices.CloudState;
    if (!cloud)
        return;
    _signedInUserId = SignedInUserId(*cloud);
    _signedInUserConnection = cloud->PropertyChanged.Subscribe([weak = weak_from_this()](const QString& name) {
        if (!name.isEmpty() && name != u"User")
            return;
        const auto self = weak.lock();
        if (!self)
            return;
        // Raised on the thread that set the user; the tabs are the UI thread's.
        self->_services.UIThread->Invoke([weak] {
            if (auto alive = weak.lock())
                alive->CloseCloudDocumentsOfAnotherUser();
        }, true);
    });
}

void WorkspaceViewModel::CloseCloudDocumentsOfAnotherUser()
{
    const auto cloud = _windowServices.CloudState;
    if (!cloud)
        return;
    const QString previous = std::exchange(_signedInUserId, SignedInUserId(*cloud));
    if (previous.isEmpty() || previous == _signedInUserId)
        return;
    // Their documents are theirs: no tab of one stays, shown or waiting to
    // load, and none is offered again among the recently closed.
    for (const auto& closed : _services.TabPersistence->RecentlyClosedDocumentHosts()) {
        if (!closed.CloudId().isEmpty())
            _services.TabPersistence->RemoveClosedDocumentHost(closed.CloudId());
    }
    for (const auto& host : _services.Window->DocumentHosts()->ToList()) {
        if (host && !host->CloudId().isEmpty())
            FireAndForget(ForgetCloudDocumentHost(host), QStringLiteral("Unable to close the previous user's document"));
    }
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ForgetCloudDocumentHost(HostPtr documentHost)
{
    auto self = shared_from_this();
    if (_closingHosts.contains(documentHost.get()) || !Tabs()->Contains(documentHost))
        co_return;
    _closingHosts.insert(documentHost.get());
    std::exception_ptr failure;
    try {
        co_await DoCloseDocument(documentHost->DocId());
    } catch (...) {
        failure = std::current_exception();
    }
    _closingHosts.remove(documentHost.get());
    if (failure)
        std::rethrow_exception(failure);
}

void WorkspaceViewModel::RecordRecentCloudDocument(const OpenResponse& response, const QString& cloudId) const
{
    const auto documents = _windowServices.Documents;
    const auto cloud = _windowServices.CloudState;
    if (cloudId.isEmpty() || !documents || !cloud || !cloud->IsAvailableOnlineApi() ||
        response.Status() != ContextResponseType::Successful)
        return;
    // The transfer runs on the cloud's network thread; nothing waits for the answer.
    Shared::Types::Async::FireAndForget(documents->AddRecentDocument(cloudId),
                                        QStringLiteral("Unable to record the recent document"));
}

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenFileWorker(std::shared_ptr<UserFile> file, QString cloudId, bool asCopy)
{
    Q_UNUSED(asCopy);
    auto self = shared_from_this();
    Patterns::CodeTimer timer(QStringLiteral("Open file"));
    OpenResponse response = co_await _services.Files->Open(file, cloudId, false);
    Q_UNUSED(self);
    if (_services.Metrics) {
        const auto elapsed = std::chrono::duration_cast<Services::MetricDuration>(timer.Elapsed());
        QString documentType = file ? file->FileType() : QString();
        if (documentType.isEmpty() && file)
            documentType = file->Extension();
        std::uint64_t fileSize = 0;
        try {
            // A file known by its path alone has no storage item to ask.
            if (file && file->File())
                fileSize = co_await file->GetSize();
        } catch (...) {
            // A size the file cannot give is reported as none.
        }
        _services.Metrics->OnDocumentOpen(response.Status(), documentType, elapsed, fileSize);
    }
    co_return response;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OpenFilesBrowser()
{
    auto self = shared_from_this();
    try {
        // Each picked file opens as any other: a tab of its own, or the tab
        // that already shows it. The last one that opened is shown.
        const auto picked = co_await _services.Files->PickFiles();
        HostPtr last;
        for (const auto& file : picked) {
            if (!file)
                continue;
            auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(file);
            const OpenResponse response = co_await OpenFile(userFile, false);
            if (response.Status() == ContextResponseType::Successful && response.Result()) {
                if (auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(response.Result()->DocId()))
                    last = host;
            }
        }
        if (last)
            _services.Workspace->SetDocumentHostById(last->DocId());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceViewModel.OnOpenFilesBrowser()"));
    }
}

void WorkspaceViewModel::OnOpenFilesBrowser()
{
    FireAndForget(OpenFilesBrowser(), QStringLiteral("Unable to open the picked files"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DrainStartupQueue()
{
    auto self = shared_from_this();
    while (!_startupQueue.isEmpty() && IsActive() && !_services.AppModelApp->IsSelectingDefaultApplication()) {
        auto file = _startupQueue.dequeue();
        co_await OpenFile(file, true);
    }
}

} // namespace Kestrova::Views::Workspace
