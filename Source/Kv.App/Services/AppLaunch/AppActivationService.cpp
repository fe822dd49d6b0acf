/*
 * Turns an activation request (file paths, one file, a cloud id, an invite, a link, a login or the
 * document builder) into work on one window. Local files are matched by access token against the
 * tabs already there, then opened or merely shown; invites and links are first exchanged for a
 * cloud id and then take the cloud path. The shared window list decides which window is used, and
 * that window's own services are reached through the activation windows. A request that finds no
 * window ends quietly. The methods are coroutines, so tabs and windows may change across each
 * co_await.
 */
#include "Kv.App/Services/AppLaunch/AppActivationService.h"

#include "Kv.App/Services/AppLaunch/IActivationWindows.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/AppLaunch/IAppActivationWindowedService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace Kestrova::Services::AppLaunch {

using AppData::Window::AppModelWindow;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

namespace {

// A tab the last session left, still waiting for its document, is the
// file's tab already: opening the file again would give it a second one.
std::shared_ptr<IDocumentHost> RestoredTabWithToken(const AppData::Window::AppModelWindows& windows, const QString& token)
{
    // The caller has already asked for a loaded document with this token, so only tabs that still
    // hold a stub are of interest. The first match wins, in window order and then tab order. The
    // token must not be empty, because it would equal that of a stub without one; the caller sorts
    // such files out first.
    for (const auto& window : windows.Windows()) {
        for (const auto& host : *window->DocumentHosts()) {
            if (host && !host->IsCloud() && host->PendingStub() && host->SourceFileAccessToken() == token)
                return host;
        }
    }
    return nullptr;
}

} // namespace

AppActivationService::AppActivationService(std::shared_ptr<IFileSystemService> fileSystemService,
                                           std::shared_ptr<IDocumentHostQueryService> documentHostQueryService,
                                           std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
                                           std::shared_ptr<IActivationWindows> windows)
    : _fileSystemService(std::move(fileSystemService)), _documentHostQueryService(std::move(documentHostQueryService)),
      _appModelWindows(std::move(appModelWindows)), _windows(std::move(windows))
{
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_documentHostQueryService, "documentHostQueryService");
    Guard::IsNotNull(_appModelWindows, "appModelWindows");
    Guard::IsNotNull(_windows, "windows");
}

// Until this has run _documentService is null, and accepting an invite or consuming a link stops
// after the login check.
void AppActivationService::FinalizeConstruction(std::shared_ptr<Cloud::Services::IDocumentService> documentService)
{
    Guard::IsNotNull(documentService, "documentService");
    _documentService = std::move(documentService);
}

// Sorts the paths first, then opens what is left. The last path that is a real file decides what
// ends up in front. With a new file A and an open file B, the order A, B opens A in the background
// and then displays B; the order B, A clears lastOpenId at A, so A is opened as the shown one. A
// folder at the end changes nothing, since it is skipped before the reset.
SharedTask<void> AppActivationService::OpenFilesFromActivation(QStringList paths)
{
    using Shared::Canvas::Model::Data::Storage::UserFile;
    using Shared::Canvas::Model::Data::Storage::UserPdfFile;
    using Shared::Services::Storage::FileWrapper;
    using Shared::Services::Storage::StorageType;
    const auto context = Presentation::Context();
    std::vector<std::shared_ptr<UserFile>> requested;
    // Which document the last file named, when it is open already.
    std::optional<QUuid> lastOpenId;
    for (const QString& path : paths) {
        // A folder or a file that is not there is named to the user, not opened.
        const QFileInfo info(path);
        if (!info.isFile()) {
            if (context && context->Files())
                context->Files()->ShowOpenFailure(info.fileName(), info.isDir()       ? OpenFailure::Folder
                                                                   : !info.exists() ? OpenFailure::NotFound
                                                                                    : OpenFailure::Unreadable);
            continue;
        }
        auto wrapped = std::make_shared<FileWrapper>(path, StorageType::External);
        auto checking = _fileSystemService->CheckFutureAccess(wrapped);
        const QString token = co_await std::move(checking);
        // Each file says afresh whether the last one is open: an earlier
        // open file must not keep a later new one from being shown.
        lastOpenId.reset();
        // With no token there is nothing to look up by, so the file skips both searches for an
        // existing tab and is opened from its wrapper.
        if (token.isEmpty()) {
            requested.push_back(UserPdfFile::Create(wrapped));
            continue;
        }
        if (const auto host = _documentHostQueryService->GetLoadedDocumentBySourceFileAccessToken(token)) {
            lastOpenId = host->DocId();
            continue;
        }
        if (const auto restored = RestoredTabWithToken(*_appModelWindows, token)) {
            lastOpenId = restored->DocId();
            continue;
        }
        if (!context || !context->Files())
            continue;
        auto finding = context->Files()->Get(token);
        auto response = co_await std::move(finding);
        // A load without a result adds nothing. If it was the last path, the file before it in
        // requested becomes the one shown.
        if (response.Result())
            requested.push_back(std::move(response).Result());
    }
    if (context) {
        // One file that is not a PDF is enough, and the event is sent once however many there are.
        // Files that were already open are not in requested and do not count.
        const bool fromOutside = std::any_of(requested.begin(), requested.end(), [](const auto& file) {
            return file->Extension() != QLatin1String(".pdf");
        });
        if (fromOutside && context->Campaign())
            context->Campaign()->TrackCreateDocumentEvent(Enumerations::CampaignLocation::ImageOutsideApp);
        if (context->Analytics())
            context->Analytics()->TrackDocumentOpen(Enumerations::FileOpenMethod::Desktop);
    }

    // Every open starts before any is waited for; the last one is shown.
    std::vector<SharedTask<AppData::Window::IAppModelWindowRegistrar::OpenFileResult>> opening;
    // The window is asked for afresh for each file. Of three requested files the flags are false,
    // false, true; when the last path named an open document they are all false, because that
    // document is displayed further down.
    for (std::size_t i = 0; i < requested.size(); ++i) {
        auto window = _appModelWindows->LastActiveWindow();
        if (!window && !_appModelWindows->Windows().empty())
            window = _appModelWindows->Windows().front();
        if (!window)
            continue;
        opening.push_back(window->Registrar()->OpenUserFile(requested[i], !lastOpenId && i + 1 == requested.size()));
    }
    // The results are dropped, but the wait matters: the document that was already open is brought
    // up after these opens are done, so none of them can cover it later.
    for (auto& open : opening)
        (void)co_await std::move(open);

    if (!lastOpenId)
        co_return;
    std::vector<std::shared_ptr<AppModelWindow>> showing;
    for (const auto& window : _documentHostQueryService->GetWindowsWithDocumentId(*lastOpenId))
        showing.push_back(window);
    auto window = ShowingOrLastUsed(showing);
    if (!window)
        co_return;
    _windows->DisplayById(*window, *lastOpenId);
    auto forward = _windows->Show(*window);
    co_await std::move(forward);
}

// Null comes back only when the search over all windows finds nothing either, so callers test the
// result before using it.
std::shared_ptr<AppModelWindow>
AppActivationService::ShowingOrLastUsed(const std::vector<std::shared_ptr<AppModelWindow>>& showing) const
{
    if (auto window = AppData::Window::MostRecentlyUsedWindow(showing, *_appModelWindows))
        return window;
    return AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
}

SharedTask<void>
AppActivationService::OpenFileFromActivation(std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile> file)
{
    Guard::IsNotNull(file, "file");
    // Stays empty for a file without a key, or one no window shows; the file then goes to the
    // window used last.
    std::vector<std::shared_ptr<AppModelWindow>> showing;
    // Without a key every document with no token of its own would match.
    if (!file->Key().isEmpty()) {
        for (const auto& window : _documentHostQueryService->GetWindowsWithSourceFileAccessToken(file->Key()))
            showing.push_back(window);
    }
    auto window = ShowingOrLastUsed(showing);
    if (!window)
        co_return;
    // The file is moved away here, so its key has to be read before this line.
    auto opening = window->Registrar()->OpenUserFile(std::move(file), true);
    (void)co_await std::move(opening);
    auto forward = _windows->Show(*window);
    co_await std::move(forward);
}

SharedTask<void> AppActivationService::OpenCloudFileFromActivation(QString cloudId)
{
    // The windowed open checks the cloud state itself.
    auto ensuring = EnsureLogin();
    (void)co_await std::move(ensuring);

    std::vector<std::shared_ptr<AppModelWindow>> showing;
    for (const auto& window : _documentHostQueryService->GetWindowsWithCloudId(cloudId))
        showing.push_back(window);
    // There is no fall-back to other windows at this point: null means that no window shows the
    // document, and the code below has one open it.
    if (const auto window = AppData::Window::MostRecentlyUsedWindow(showing, *_appModelWindows)) {
        auto forward = _windows->Show(*window);
        co_await std::move(forward);
        // The tabs are read after the wait for the window. If the tab was closed meanwhile nothing
        // matches, and the window is simply left in front.
        for (const auto& host : *window->DocumentHosts()) {
            if (host && host->CloudId() == cloudId) {
                _windows->Display(*window, host);
                break;
            }
        }
        co_return;
    }
    const auto window = AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
    const auto service = window ? _windows->ActivationServiceOf(*window) : nullptr;
    if (!service)
        co_return;
    auto opening = service->OpenCloudFileFromActivation(cloudId);
    co_await std::move(opening);
}

// Exchanges the invite for its document's cloud id and continues on the cloud path. That path
// checks the login again, which returns at once without a question while the online API is
// available. An empty id ends the request.
SharedTask<void> AppActivationService::AcceptInviteFromActivation(QString inviteId)
{
    auto ensuring = EnsureLogin();
    if (!co_await std::move(ensuring) || !_documentService)
        co_return;
    auto accepting = _documentService->AcceptInvite(inviteId);
    const QString cloudId = co_await std::move(accepting);
    if (cloudId.isEmpty())
        co_return;
    auto opening = OpenCloudFileFromActivation(cloudId);
    co_await std::move(opening);
}

SharedTask<void> AppActivationService::ConsumeLinkFromActivation(QString linkId)
{
    auto ensuring = EnsureLogin();
    // The login is asked for before the document service is tested, so the user may see the
    // sign-in question even when the service has not been set.
    if (!co_await std::move(ensuring) || !_documentService)
        co_return;
    auto consuming = _documentService->ConsumeLink(linkId);
    const QString cloudId = co_await std::move(consuming);
    if (cloudId.isEmpty())
        co_return;
    auto opening = OpenCloudFileFromActivation(cloudId);
    co_await std::move(opening);
}

SharedTask<void> AppActivationService::LaunchLogin()
{
    const auto window = AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
    const auto service = window ? _windows->ActivationServiceOf(*window) : nullptr;
    if (!service)
        co_return;
    auto signingIn = service->LaunchLogin();
    co_await std::move(signingIn);
}

SharedTask<void> AppActivationService::LaunchDocBuilder()
{
    const auto window = AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
    if (!window)
        co_return;
    auto showing = _windows->ShowDocBuilder(*window);
    co_await std::move(showing);
}

// False covers a refused or failed login as well as there being no window, or no service for it,
// to ask through.
SharedTask<bool> AppActivationService::EnsureLogin()
{
    const auto window = AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
    const auto service = window ? _windows->ActivationServiceOf(*window) : nullptr;
    if (!service)
        co_return false;
    auto ensuring = service->EnsureLoginForDocumentOpenOperation();
    co_return co_await std::move(ensuring);
}

} // namespace Kestrova::Services::AppLaunch
