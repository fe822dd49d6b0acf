// The tabs part's opening of files: into a placeholder tab, or the tab that
// already holds the file, and the files that wait for the workspace.
#include "Kv.App/Views/Workspace/WorkspaceTabsPart.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Patterns/CodeTimer.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QFileInfo>

namespace Kestrova::Views::Workspace {

using Controllers::ContextResponseType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

namespace {

bool IsOpenedStatus(ContextResponseType status)
{
    return status == ContextResponseType::Successful || status == ContextResponseType::AlreadyExists;
}

} // namespace

WorkspaceTabsPart::SharedTask<WorkspaceTabsPart::OpenResponse>
WorkspaceTabsPart::OpenFile(std::shared_ptr<UserFile> file, bool select)
{
    Shared::Diagnostics::Guard::IsNotNull(file, "file");
    auto self = shared_from_this();
    auto owner = HoldOwner();
    // Neither answer pretends the file opened: it waits in the queue.
    if (_services.AppModelApp->IsSelectingDefaultApplication() || !IsOwnerActive()) {
        Logger::AsInformation(QStringLiteral("WorkspaceVM.OpenFile() is working with enqueued startup files")).Write();
        _startupQueue.enqueue(file);
        if (_services.AppModelApp->IsSelectingDefaultApplication() && IsOwnerActive() && _owner.EndDefaultAppChoice)
            FireAndForget(_owner.EndDefaultAppChoice(), QStringLiteral("Unable to check the default application"));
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
        if (!IsOpenedStatus(first.Status()))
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
    // Told whatever the open answered.
    if (_reporting.Campaign) {
        // A bundled sample is told apart by its name alone.
        const bool isSample = _reporting.Package &&
                              _reporting.Package->GettingStartedFileNames().contains(file->Name(), Qt::CaseSensitive);
        if (isSample)
            _reporting.Campaign->TrackSampledDocumentViewedEvent();
        else
            _reporting.Campaign->TrackLocalDocumentViewedEvent();
    }
    co_return response;
}

WorkspaceTabsPart::SharedTask<WorkspaceTabsPart::OpenResponse>
WorkspaceTabsPart::OpenFileFlow(std::shared_ptr<UserFile> file, bool select)
{
    auto self = shared_from_this();
    auto placeholder = _services.DocumentHosts->CreateWithoutDocument(file->Name(), QString(), nullptr);
    // An office file or a picture is turned into a PDF first, which takes a
    // while: the tab shows that it is being converted.
    const QString suffix = QFileInfo(file->Name()).suffix();
    const bool converting = !suffix.isEmpty() && suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0;
    if (converting)
        placeholder->SetIsConverting(true);
    SetLoading(placeholder, true);
    // What the window showed, for a file that does not open.
    const ShownBefore before{_displayedHost, _services.Workspace->IsDashboardActive(),
                             _services.Workspace->IsDocBuilderActive()};
    if (select)
        _services.Workspace->SetDocumentHostById(placeholder->DocId());
    OpenResponse response;
    try {
        auto opening = OpenFileWorker(file, QString(), false);
        response = co_await std::move(opening);
    } catch (...) {
        placeholder->SetIsConverting(false);
        SetLoading(placeholder, false);
        DropPlaceholder(placeholder, before);
        throw;
    }
    placeholder->SetIsConverting(false);
    SetLoading(placeholder, false);
    auto* host = dynamic_cast<Services::DocumentHost*>(placeholder.get());
    if (IsOpenedStatus(response.Status()) && response.Result() && host) {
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
        DropPlaceholder(placeholder, before);
    }
    co_return response;
}

void WorkspaceTabsPart::DropPlaceholder(const HostPtr& placeholder, const ShownBefore& before)
{
    // Shown while its file opened: the window goes back to what it showed.
    if (_displayedHost == placeholder) {
        const auto tabs = _services.DocumentHosts->GetLoadedDocuments();
        const bool stillThere = before.Host && before.Host != placeholder && tabs.contains(before.Host);
        if (stillThere)
            _services.Workspace->SetDocumentHostById(before.Host->DocId());
        else
            _services.Workspace->SelectDocumentHostBeforeRemoveOf(placeholder);
        if (before.IsDashboardActive)
            _services.Workspace->ShowDashboard();
        else if (before.IsDocBuilderActive)
            FireAndForget(_services.Workspace->ShowDocBuilder(), QStringLiteral("Unable to show the document builder"));
    }
    _services.DocumentHosts->RemoveByDocumentId(placeholder->DocId());
}

WorkspaceTabsPart::SharedTask<WorkspaceTabsPart::OpenResponse>
WorkspaceTabsPart::OpenOnlineFile(std::shared_ptr<UserFile> file, QString cloudId)
{
    Shared::Diagnostics::Guard::IsNotNull(file, "file");
    auto self = shared_from_this();
    auto owner = HoldOwner();
    if (!cloudId.isEmpty()) {
        if (auto existing = _services.DocumentHostQuery->GetLoadedDocumentByCloudId(cloudId))
            co_return OpenResponse(ContextResponseType::Successful, existing->Doc());
    }
    // The account hears of the document while the cloud answers, before
    // and whatever the open.
    RecordRecentCloudDocument(cloudId);
    OpenResponse response = co_await OpenFileWorker(file, cloudId, false);
    co_return response;
}

void WorkspaceTabsPart::RecordRecentCloudDocument(const QString& cloudId) const
{
    const auto documents = _cloud.Documents;
    const auto cloud = _cloud.CloudState;
    if (cloudId.isEmpty() || !documents || !cloud || !cloud->IsAvailableOnlineApi())
        return;
    // The transfer runs on the cloud's network thread; nothing waits for the answer.
    FireAndForget(documents->AddRecentDocument(cloudId), QStringLiteral("Unable to record the recent document"));
}

WorkspaceTabsPart::SharedTask<WorkspaceTabsPart::OpenResponse>
WorkspaceTabsPart::OpenFileWorker(std::shared_ptr<UserFile> file, QString cloudId, bool asCopy)
{
    Q_UNUSED(asCopy);
    auto self = shared_from_this();
    auto owner = HoldOwner();
    Patterns::CodeTimer timer(QStringLiteral("Open file"));
    OpenResponse response = co_await _services.Files->Open(file, cloudId, false);
    // The file may have come while the user was making this the default
    // application: that choice ends first, and the open is not measured.
    if (_services.AppModelApp->IsSelectingDefaultApplication()) {
        if (_owner.EndDefaultAppChoice) {
            auto checking = _owner.EndDefaultAppChoice();
            co_await std::move(checking);
        }
        co_return response;
    }
    if (_services.Metrics) {
        const auto elapsed = std::chrono::duration_cast<Services::MetricDuration>(timer.Elapsed());
        const QString documentType = cloudId.isEmpty() ? QStringLiteral("Local") : QStringLiteral("Cloud");
        const std::uint64_t fileSize = response.Result() ? response.Result()->FileSize().Value() : 0;
        _services.Metrics->OnDocumentOpen(response.Status(), documentType, elapsed, fileSize);
    }
    co_return response;
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::OpenFilesBrowser()
{
    auto self = shared_from_this();
    auto owner = HoldOwner();
    try {
        // The files controller makes a tab per picked document or image, or
        // answers the tab that already shows it. The last one that opened is
        // shown and counted.
        auto picking =
            _services.Files->OpenFilesViaFileBrowser({}, false, Enumerations::AcceptedFiles::DocumentAndImageFileTypes);
        const auto hosts = co_await std::move(picking);
        HostPtr last;
        for (const auto& host : hosts) {
            if (host && host->ContextResponseStatus() == ContextResponseType::Successful)
                last = host;
        }
        if (last) {
            _services.Workspace->SetDocumentHostById(last->DocId());
            if (_reporting.Analytics)
                _reporting.Analytics->TrackDocumentOpen(Enumerations::FileOpenMethod::Desktop);
            if (_reporting.Campaign)
                _reporting.Campaign->TrackLocalDocumentViewedEvent();
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceViewModel.OnOpenFilesBrowser()"));
    }
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::DrainStartupQueue()
{
    auto self = shared_from_this();
    auto owner = HoldOwner();
    while (!_startupQueue.isEmpty() && IsOwnerActive() && !_services.AppModelApp->IsSelectingDefaultApplication()) {
        auto file = _startupQueue.dequeue();
        co_await OpenFile(file, true);
    }
}

} // namespace Kestrova::Views::Workspace
