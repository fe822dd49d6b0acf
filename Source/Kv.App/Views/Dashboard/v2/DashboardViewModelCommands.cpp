/*
 * Carries out the home screen's commands: hiding the onboarding view and the promotion, creating,
 * opening and uploading documents, and acting on a multi-selection. Coroutines that use the view
 * model after a wait first take self, so it outlives the wait even if the window lets go of it.
 * Uploads share one stop source between the operation shown to the user and the transfer, and the
 * sharing variant then waits in WaitForFileItem for the new list item. The batch open, upload,
 * download and remove methods run each item's own command and then leave multi-select mode;
 * combining collects files and sends them to the document builder.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"

#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QTimer>

#include <QtConcurrent/QtConcurrent>
#include <QCoroFuture>

namespace Kestrova::Views::Dashboard::v2 {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
namespace Keys = AppData::Settings::Keys;

} // namespace

// Changes just the flag in memory. No setting is written, so the choice is not remembered beyond
// this view model.
void DashboardViewModel::DoHideOnboardingView()
{
    SetValue(_isOnboardingViewShown, false, "IsOnboardingViewShown");
}

void DashboardViewModel::DoRemoveOnboardingView()
{
    SetValue(_isOnboardingViewShown, false, "IsOnboardingViewShown");
    // Stored in the settings, so the removal can outlast this view model.
    _s.appSettings->Set(Keys::IsDashboardOnboardingViewRemoved, true);
}

SharedTask<void> DashboardViewModel::DoOpenDeveloperSettings()
{
    auto showing = _s.diagnosticService->ShowDiagnosticWindow();
    co_await std::move(showing);
}

void DashboardViewModel::DoOpenPinnedFolders()
{
    _s.appModelWindowRegistrar->ShowPinnedFolders();
}

SharedTask<void> DashboardViewModel::DoNewNotebookPaper()
{
    auto self = shared_from_this();
    // The paper follows the measurement setting: A4 when it is metric, US Letter otherwise.
    const auto size = _s.appSettings->Get(Keys::IsMetric) ? Shared::Document::PaperSize::A4()
                                                         : Shared::Document::PaperSize::USLetter();
    auto creating = _s.documentController->CreateNewPdfAndContextDoc(
        QStringLiteral("New document"), 10, size, Shared::Document::Enumerations::PageOverlayMode::Notebook,
        Shared::Types::Color::ColorComponents::FromHex(QStringLiteral("#FFFFFF")));
    const auto response = co_await std::move(creating);
    // No document, no tab: the failure was the controller's to report.
    if (!response.IsSuccessful() || !response.Result())
        co_return;
    const auto document = response.Result();
    // A false result means no tab was made for the document, so there is nothing to switch to.
    if (!_s.documentHostService->CreateWithDocument(document))
        co_return;
    _s.workspaceService->SetDocumentHostById(document->DocId());
}

SharedTask<void> DashboardViewModel::DoOpenLocalFile()
{
    auto self = shared_from_this();
    try {
        auto picking = _s.fileService->OpenFilesViaFileBrowser({}, false, Enumerations::AcceptedFiles::DocumentFileType);
        const auto hosts = co_await std::move(picking);
        std::shared_ptr<::Kestrova::Services::IDocumentHost> shown;
        // Keeps the last host that opened successfully. With three files of which the third fails,
        // the second is shown; if only the first succeeds, the first is. Null hosts are skipped,
        // and with no success at all the home screen stays up.
        for (const auto& host : hosts)
            if (host && host->ContextResponseStatus() == Controllers::ContextResponseType::Successful)
                shown = host;
        if (!shown)
            co_return;
        // Reached only with a document to show, so a cancelled picker or a failed open neither
        // hides the home screen nor counts as an open. The two tracking calls run once per
        // command, however many files were picked.
        _s.workspaceService->HideDashboard();
        _s.workspaceService->SetDocumentHostById(shown->DocId());
        _s.analytics->TrackDocumentOpen(Enumerations::FileOpenMethod::Desktop);
        _s.campaign->TrackLocalDocumentViewedEvent();
    } catch (...) {
        // Covers the picker as well as the steps after it. The exception is logged and goes no
        // further, so whoever awaits this task sees it complete normally.
        Logger::AsError(QStringLiteral("Failed to open local file from dashboard"))
            .WithException(std::current_exception())
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("DoOpenLocalFile"))
            .Write();
    }
}

SharedTask<void> DashboardViewModel::DoUploadCloudFile()
{
    auto self = shared_from_this();
    auto picking = _s.fileSystemService->BrowseForFile({QStringLiteral(".pdf")});
    auto file = co_await std::move(picking);
    // No file means the picker gave nothing back. Upload is tested as well because it is a
    // callable that may be unset.
    if (!file || !_s.documentOperations->Upload)
        co_return;
    // The operation holds this source and the upload gets a token from it, so a stop requested
    // through the operation reaches the running transfer. Two separate sources would break that
    // link.
    auto stop = std::make_shared<std::stop_source>();
    auto operation = std::make_shared<::Kestrova::Services::DocumentOperationManager>(
        _s.uiThreadService, ::Kestrova::Services::DocumentOperationType::Uploading, file->Name(), stop);
    // Registered before the upload starts, so the status view already has the operation when
    // progress begins.
    _s.documentOpeartionsManagerViewModel->AddOperationManager(operation);
    auto uploading = _s.documentOperations->Upload(file, QString(), file->Name(), operation, true, stop->get_token(), nullptr);
    co_await std::move(uploading);
}

// Looks for the item first and then again after each change to _allFiles, until it appears, the
// time runs out or the view model is disposed. The id is a by-value parameter, which the find
// lambda can refer to because it lives in this coroutine's frame.
SharedTask<void> DashboardViewModel::WaitForFileItem(QString id, FileItemPtr* found)
{
    auto self = shared_from_this();
    auto find = [this, &id]() -> FileItemPtr {
        for (const auto& item : _allFiles)
            if (item->File()->Id() == id)
                return item;
        return nullptr;
    };
    *found = find();
    // An empty id cannot identify a document, so waiting for one would just use up the whole
    // timeout.
    if (*found || id.isEmpty())
        co_return;
    // The new document reaches the list through the data service.
    using Signal = Shared::Types::Async::TaskCompletionSource<void>;
    // The outer pointer lets both callbacks reach whichever signal is current. A completion source
    // finishes only once, so the loop swaps in a fresh one each round, and callbacks holding the
    // first signal directly would no longer wake it.
    auto signal = std::make_shared<std::shared_ptr<Signal>>(std::make_shared<Signal>());
    auto timedOut = std::make_shared<bool>(false);
    // Nothing suspends between the first lookup and this subscription, so on the UI thread no
    // arrival can slip in between the two.
    auto watching = _allFiles.CollectionChanged.Subscribe([signal](const auto&) { (*signal)->TrySetResult(); });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [signal, timedOut] {
        *timedOut = true;
        (*signal)->TrySetResult();
    });
    // Started once, before the loop, so the limit covers the whole wait and not each round. If
    // other documents arrive after 3 and 8 seconds, both wake the loop, but it still ends at 10
    // seconds. The timer belongs to this coroutine's frame and cannot fire after the method has
    // ended.
    timer.start(ShareArrivalTimeoutMs);
    // Each round installs the new signal and then looks again. A timeout also wakes the wait, so
    // one last lookup is made before the loop condition ends it.
    while (!*found && !*timedOut && !_isDisposed) {
        auto waiting = (*signal)->Task();
        co_await std::move(waiting);
        *signal = std::make_shared<Signal>();
        *found = find();
    }
}

SharedTask<void> DashboardViewModel::DoUploadNShareCloudFile()
{
    auto self = shared_from_this();
    auto picking = _s.fileSystemService->BrowseForFile({QStringLiteral(".pdf")});
    auto file = co_await std::move(picking);
    if (!file || !_s.documentOperations->Upload)
        co_return;
    auto stop = std::make_shared<std::stop_source>();
    auto operation = std::make_shared<::Kestrova::Services::DocumentOperationManager>(
        _s.uiThreadService, ::Kestrova::Services::DocumentOperationType::Uploading, file->Name(), stop);
    _s.documentOpeartionsManagerViewModel->AddOperationManager(operation);
    auto uploading = _s.documentOperations->Upload(file, QString(), file->Name(), operation, true, stop->get_token(), nullptr);
    const QString id = co_await std::move(uploading);
    // Lives in this coroutine's frame, which is why its address can be given to WaitForFileItem:
    // the task is awaited right below, before the variable goes away.
    FileItemPtr item;
    auto waiting = WaitForFileItem(id, &item);
    co_await std::move(waiting);
    if (item) {
        // Sharing goes through the list item's own command, so it behaves as if the user had
        // shared that file from the list.
        item->ShareFileCommand.Execute(QVariant());
        co_return;
    }
    auto telling = _s.dialogService->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("ShareNotReadyTitle")),
                                                       Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareNotReadyMessage"), file->Name()));
    co_await std::move(telling);
}

void DashboardViewModel::DoDismissPromo()
{
    // The banner disappears first, then the dismissal is stored and tracked.
    SetValue(_isPromoBannerVisible, false, "IsPromoBannerVisible");
    _s.appSettings->Set(Keys::IsDashboardIosPromoBannerDismissed, true);
    _s.campaign->TrackBannerClick(Enumerations::BannerClickType::Dismiss);
}

QUrl DashboardViewModel::PromoPage(const QString& site)
{
    // Strict parsing rejects malformed text instead of repairing it. An address without a scheme
    // fails the test below, as does any scheme other than http or https.
    QUrl page(site.trimmed(), QUrl::StrictMode);
    const QString scheme = page.scheme().toLower();
    if (!page.isValid() || page.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    // Trailing slashes go before the fixed part is added, so there is no double slash. A path of
    // "/en//" becomes "/en" and then "/en/pdf/ios"; a bare "/" becomes empty and then "/pdf/ios".
    // Any query or fragment in the configured address is replaced.
    QString path = page.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    page.setPath(path + QStringLiteral("/pdf/ios"));
    page.setQuery(QStringLiteral("utm_source=KestrovaPDF&utm_medium=in-app&utm_campaign=ioslaunchbanner-learnmore-uwp"));
    page.setFragment(QString());
    return page;
}

SharedTask<void> DashboardViewModel::DoPromoLearnMore()
{
    auto self = shared_from_this();
    const QUrl page = PromoPage(_s.appSettings->Get(MakerSiteAddress));
    if (page.isEmpty())
        Logger::AsWarning(QStringLiteral("No site is configured for the mobile edition's page")).Write();
    // Unset, the page is empty: the navigation says there is none.
    auto launching = _s.navigationService->LaunchUri(page);
    co_await std::move(launching);
    // Tracked after the launch has returned, so a launch that throws is not counted as a click.
    _s.campaign->TrackBannerClick(Enumerations::BannerClickType::LearnMore);
}

void DashboardViewModel::DoOpenMultipleFiles()
{
    // Walks the result of ToList() and not the live collection, because clearing a mark or running
    // a command could change _selectedFiles in the middle of the loop. The two batch methods below
    // do the same.
    for (const auto& item : _selectedFiles.ToList()) {
        item->SetIsMultiSelected(false);
        item->OpenFileCommand.Execute(QVariant());
    }
    // Left until the loop is done, so the mode does not change while items are still being
    // handled.
    SetIsMultiSelect(false);
}

void DashboardViewModel::DoUploadMultipleFiles()
{
    for (const auto& item : _selectedFiles.ToList()) {
        item->SetIsMultiSelected(false);
        item->UploadFileCommand.Execute(QVariant());
    }
    SetIsMultiSelect(false);
}

void DashboardViewModel::DoDownloadMultipleFiles()
{
    for (const auto& item : _selectedFiles.ToList()) {
        item->SetIsMultiSelected(false);
        item->DownloadFileCommand.Execute(QVariant());
    }
    SetIsMultiSelect(false);
}

SharedTask<void> DashboardViewModel::DoRemoveMultipleFiles()
{
    auto self = shared_from_this();
    if (_selectedFiles.IsEmpty())
        co_return;
    // The question is asked once for the whole batch. Declining it leaves both the marks and
    // multi-select mode untouched.
    if (_isShowAllCloudFiles) {
        auto asking = _s.dialogService->Show2ButtonConfirmation(Localizer::Localize(QStringLiteral("Delete?")),
                                                                Localizer::Localize(QStringLiteral("DeleteDescription")),
                                                                Localizer::Localize(QStringLiteral("DeleteAction")),
                                                                QStringLiteral("Cancel"));
        if (!co_await std::move(asking))
            co_return;
        for (const auto& item : _selectedFiles.ToList()) {
            item->SetIsMultiSelected(false);
            // An item that may not be deleted still loses its mark but is otherwise left alone.
            // The command without a warning is used because the user has already confirmed above.
            if (item->File()->IsDeleteAllowed())
                item->DeleteFileNoWarningCommand.Execute(QVariant());
        }
        SetIsMultiSelect(false);
    } else if (_isShowAllLocalFiles) {
        for (const auto& item : _selectedFiles.ToList()) {
            item->SetIsMultiSelected(false);
            // No batch question for local files; each item's regular delete command is run
            // instead.
            item->DeleteFileCommand.Execute(QVariant());
        }
        SetIsMultiSelect(false);
    }
}

SharedTask<void> DashboardViewModel::DoCombineMultipleFiles()
{
    auto self = shared_from_this();
    // Local files go straight into pairs, while exported collects cloud files as they become
    // ready. Keeping them apart is what puts the local files first.
    QList<DocBuilder::FileToDocBuilderArgs> pairs;
    QList<DocBuilder::FileToDocBuilderArgs> exported;
    QList<SharedTask<void>> exports;
    QStringList failed;
    for (const auto& item : _selectedFiles.ToList()) {
        if (auto local = std::dynamic_pointer_cast<Files::DashboardLocalFileModel>(item->File())) {
            pairs.append({local->File(), local->Name(), std::nullopt});
        } else if (auto online = std::dynamic_pointer_cast<Files::DashboardOnlineFileModel>(item->File())) {
            // Each export adds its file as it finishes; one that fails is
            // named to the user, the others still go.
            exports.append([](std::shared_ptr<DashboardViewModel> owner, std::shared_ptr<Files::DashboardOnlineFileModel> document,
                              QList<DocBuilder::FileToDocBuilderArgs>* into, QStringList* failures) -> SharedTask<void> {
                // This lambda captures nothing and gets everything as parameters. Captures would
                // live in the temporary lambda object, which is gone after this statement, while
                // parameters are copied into the coroutine's frame. The two list pointers stay
                // valid because the outer method awaits every export before it goes on.
                try {
                    auto exporting = document->GetExportFile(owner->_s.documentOperations,
                                                             owner->_s.documentOpeartionsManagerViewModel);
                    auto file = co_await std::move(exporting);
                    if (file)
                        into->append({file, document->Name(), std::nullopt});
                    else
                        failures->append(document->Name());
                } catch (...) {
                    Logger::AsError(QStringLiteral("Failed to export a document for combining"))
                        .WithException(std::current_exception())
                        .WithProperty(QStringLiteral("Id"), document->Id())
                        .Write();
                    failures->append(document->Name());
                }
            }(self, online, &exported, &failed));
        }
    }
    // All exports have to finish before exported and failed are read. Since each one catches its
    // own exceptions, a single failure does not end this loop early.
    for (auto& pending : exports) {
        auto waiting = std::move(pending);
        co_await std::move(waiting);
    }
    // Local files first, then the exports in the order they finished.
    pairs.append(exported);
    // Sent one at a time, each awaited, so the builder gets the files in list order. Selecting
    // local A, cloud B, local C and cloud D, with D exported before B, sends A, C, D, B.
    for (const auto& pair : pairs) {
        auto sending = _s.appModelWindowRegistrar->SendFileToDocBuilder(pair);
        co_await std::move(sending);
    }
    // One message names all failed documents, and it comes after the successful files have been
    // sent, so the dialog does not hold them up.
    if (!failed.isEmpty()) {
        auto telling = _s.dialogService->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("CombineExportFailedTitle")),
                                                           Localizer::LocalizeByKeyOrDefault(QStringLiteral("CombineExportFailedMessage"),
                                                                                             failed.join(QStringLiteral(", "))));
        co_await std::move(telling);
    }
}

} // namespace Kestrova::Views::Dashboard::v2
