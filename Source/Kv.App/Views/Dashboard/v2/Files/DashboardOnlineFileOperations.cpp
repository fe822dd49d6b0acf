/*
 * Carries out what a user can ask of a cloud document entry: open, delete, download, export and
 * view on the web. Each asynchronous operation first takes shared ownership of the entry, then
 * awaits a service or function passed in and turns the outcome into state, log entries or
 * messages. Downloads and exports also create an operation manager around a stop source, list it
 * in the status view model when there is one, and pass the token to the worker. The web path is
 * synchronous: OpenOnWeb builds an address with WebAddressOf and gives it to the launcher.
 */
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/IFileTagService.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::Files {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using OperationType = ::Kestrova::Services::DocumentOperationType;
using OperationManager = ::Kestrova::Services::DocumentOperationManager;

// Used when the operations object is null or the needed function in it is unset. The caller then
// returns before it raises a busy flag, so the entry's state is untouched.
void LogUnavailableCloudOperation(const char* name)
{
    Logger::AsWarning(QStringLiteral("The document operation is not available"))
        .WithProperty(QStringLiteral("Operation"), QString::fromLatin1(name))
        .Write();
}

// Clears a busy flag however the operation ends.
template <typename Set>
struct CloudBusyFlag
{
    // Raises the flag at once; the destructor lowers it on a normal end, an early co_return and an
    // exception alike. In the operations it is declared after self, so it is destroyed first and
    // the setter still finds a live entry.
    explicit CloudBusyFlag(Set set) : _set(std::move(set)) { _set(true); }
    ~CloudBusyFlag() { _set(false); }
    // A copy would lower the flag when it died, while the operation was still running.
    CloudBusyFlag(const CloudBusyFlag&) = delete;
    CloudBusyFlag& operator=(const CloudBusyFlag&) = delete;

private:
    Set _set;
};

} // namespace

SharedTask<void> DashboardOnlineFileModel::OpenFile(std::shared_ptr<::Kestrova::Services::ITabPersistenceService> tabPersistence,
                                                    Operations operations)
{
    // Keeps the entry alive across the suspension below, even if the dashboard drops it meanwhile.
    // The lambda in the busy flag holds only the bare this pointer.
    auto self = shared_from_this();
    if (_isOpenInProgress)
        co_return;
    // One of the two is enough: a downloaded document opens while the cloud is away, and one that
    // is not downloaded needs the cloud.
    if (!_appCloudState->IsAvailableOnlineApi() && !_isDownloaded)
        co_return;
    if (!operations || !operations->OpenCloudDocument) {
        LogUnavailableCloudOperation("OpenCloudDocument");
        co_return;
    }
    CloudBusyFlag busy([this](bool on) { SetIsOpenInProgress(on); });
    // Drops the closed-tab record for this id before the document opens again. Without a
    // persistence service this step is skipped and the document still opens.
    if (tabPersistence)
        tabPersistence->RemoveClosedDocumentHost(_metadataDto.Id);
    auto opening = operations->OpenCloudDocument(_metadataDto.Id, _name);
    co_await std::move(opening);
}

SharedTask<void> DashboardOnlineFileModel::OpenInNewWindow(std::shared_ptr<::Kestrova::Services::WindowManagement::INewWindowService> newWindowService)
{
    auto self = shared_from_this();
    if (_isOpenInProgress || !newWindowService)
        co_return;
    CloudBusyFlag busy([this](bool on) { SetIsOpenInProgress(on); });
    // Hands over the whole record, where OpenFile passes only the id and the name.
    auto opening = newWindowService->TryCreateCloudDocumentInNewWindow(_metadataDto);
    co_await std::move(opening);
}

SharedTask<void> DashboardOnlineFileModel::DeleteFile(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                                                      std::shared_ptr<Cloud::IDataRepository> dataRepository,
                                                      std::shared_ptr<::Kestrova::Services::IDialogService> dialogService,
                                                      bool showWarning)
{
    auto self = shared_from_this();
    CloudBusyFlag busy([this](bool on) { SetIsDeleteInProgress(on); });
    bool failed = false;
    try {
        if (showWarning) {
            // Only the wording differs between owner and guest; both cases make the same
            // DeleteDocument call below.
            const bool owner = _isDeleteAllowed;
            auto asking = dialogService->Show2ButtonConfirmation(
                Localizer::Localize(owner ? QStringLiteral("Delete?") : QStringLiteral("Remove?")),
                Localizer::Localize(owner ? QStringLiteral("DeleteDescription") : QStringLiteral("RemoveDescription")),
                Localizer::Localize(owner ? QStringLiteral("DeleteAction") : QStringLiteral("RemoveAction")),
                Localizer::Localize(QStringLiteral("Cancel")));
            // Declining leaves everything in place. The busy flag is lowered on the way out, and
            // no failure is reported.
            if (!co_await std::move(asking))
                co_return;
        }
        // Copied because the record may be replaced while the calls below are suspended. All three
        // steps must act on the same document.
        const QString id = _metadataDto.Id;
        // The cloud goes first: if it refuses, the exception skips the next two steps, and the
        // local record and its tags stay. If the repository step throws, the tags are kept as
        // well.
        auto deleting = documentService->DeleteDocument(id);
        co_await std::move(deleting);
        auto removing = dataRepository->RemoveDocument(id);
        co_await std::move(removing);
        _fileTagService->RemoveDocumentTags(id);
    } catch (...) {
        Logger::AsError(QStringLiteral("Failed to delete cloud file"))
            .WithException(std::current_exception())
            .WithProperty(QStringLiteral("documentId"), _metadataDto.Id)
            .Write();
        // A catch block cannot contain co_await, so the failure is only noted here and the dialog
        // is shown after the handler.
        failed = true;
    }
    // A failure that was only logged left the user guessing.
    if (failed && dialogService) {
        auto telling = dialogService->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("CloudDeleteFailedTitle")),
                                                        Localizer::LocalizeByKeyOrDefault(QStringLiteral("CloudDeleteFailedMessage"), _name));
        co_await std::move(telling);
    }
}

SharedTask<void> DashboardOnlineFileModel::DownloadFile(Operations operations, Status status,
                                                        std::function<void()> openAction,
                                                        std::function<void()> retryAction)
{
    auto self = shared_from_this();
    if (!operations || !operations->DownloadAllDocumentData) {
        LogUnavailableCloudOperation("DownloadAllDocumentData");
        co_return;
    }
    CloudBusyFlag busy([this](bool on) { SetIsDownloadInProgress(on); });
    // Shared between this method and the operation manager. A stop requested through the manager
    // reaches the worker by the token and is seen again after the await.
    auto stop = std::make_shared<std::stop_source>();
    auto operation = std::make_shared<OperationManager>(_uiThreadService, OperationType::Retrieving, _name, stop);
    if (status)
        status->AddOperationManager(operation);
    const QString retry = Localizer::Localize(QStringLiteral("Retry"));
    try {
        auto downloading = operations->DownloadAllDocumentData(_metadataDto.Id, operation, stop->get_token());
        const bool complete = co_await std::move(downloading);
        // The stop is tested before the result: a download that returns true after a stop request
        // still counts as aborted, and both offline flags keep their old values.
        if (stop->stop_requested()) {
            operation->SetOperationAborted();
        } else if (complete) {
            // Only a complete download opens without the network.
            SetValue(_isDownloaded, true, "IsDownloaded");
            SetValue(_isAvailableOffline, true, "IsAvailableOffline");
            operation->SetOperationCompletedSuccessfully(openAction, Localizer::Localize(QStringLiteral("Open")));
        } else {
            // An incomplete download without an exception ends like a failed one, with a retry
            // offered. The offline flags are not cleared, so an earlier complete download still
            // counts.
            operation->SetOperationCompletedWithFailure(QString(), retryAction, retry);
        }
    } catch (...) {
        Logger::AsError(QStringLiteral("Exception downloading document"))
            .WithException(std::current_exception())
            .WithProperty(QStringLiteral("Id"), _metadataDto.Id)
            .Write();
        operation->SetOperationCompletedWithFailure(QString(), retryAction, retry);
    }
}

SharedTask<void> DashboardOnlineFileModel::ExportPdf(Operations operations, Status status)
{
    auto self = shared_from_this();
    if (!operations || !operations->ExportDocument) {
        LogUnavailableCloudOperation("ExportDocument");
        co_return;
    }
    // Raised before the picker opens, so CanExportFile already answers false while the user is
    // choosing a target.
    CloudBusyFlag busy([this](bool on) { SetIsExportInProgress(on); });
    const ::Kestrova::Services::IFilePickerFacade::FileTypeChoices choices{
        {QStringLiteral("Documents"), {QStringLiteral(".pdf")}}};
    auto picking = _fileSystemService->BrowseForSave(
        choices, Localizer::LocalizeByKeyOrDefault(QStringLiteral("ExportedDocument"), _name));
    auto target = co_await std::move(picking);
    // No target means the user chose none. Returning here keeps an operation that never started
    // out of the status list.
    if (!target)
        co_return;
    auto stop = std::make_shared<std::stop_source>();
    auto operation = std::make_shared<OperationManager>(_uiThreadService, OperationType::Exporting, _name, stop);
    if (status)
        status->AddOperationManager(operation);
    auto exporting = operations->ExportDocument(_metadataDto.Id, target, operation, stop->get_token());
    co_await std::move(exporting);
}

SharedTask<std::shared_ptr<DashboardOnlineFileModel::IFile>> DashboardOnlineFileModel::GetExportFile(Operations operations,
                                                                                                     Status status)
{
    auto self = shared_from_this();
    if (!operations || !operations->ExportDocument) {
        LogUnavailableCloudOperation("ExportDocument");
        co_return nullptr;
    }
    auto temp = _fileSystemService->AppData()->TempState();
    // The name becomes one plain file name in the temporary folder.
    QString fileName = _name;
    // Both separators are replaced so the name cannot lead into another folder: "a/b\c" becomes
    // "a_b_c". The names "." and ".." have no separator to replace but still mean folders, so they
    // get the fixed name, as an empty one does.
    fileName.replace(u'/', u'_').replace(u'\\', u'_');
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        fileName = QStringLiteral("Document.pdf");
    // Runs outside the try blocks, so a failure to create the file reaches the caller as an
    // exception, not as null.
    auto creating = temp->CreateFile(fileName, Shared::Services::Storage::CollisionOption::GenerateUniqueName);
    auto file = co_await std::move(creating);
    auto stop = std::make_shared<std::stop_source>();
    auto operation = std::make_shared<OperationManager>(_uiThreadService, OperationType::SendToDocBuilder, _name, stop);
    if (status)
        status->AddOperationManager(operation);
    bool exported = true;
    try {
        auto exporting = operations->ExportDocument(_metadataDto.Id, file, operation, stop->get_token());
        co_await std::move(exporting);
        // The worker can end without throwing and still have failed, so the manager's state and
        // the stop request count too. Any one of the three makes the copy unusable.
        exported = !operation->IsOperationFailed() && !operation->IsOperationAborted() && !stop->stop_requested();
    } catch (...) {
        Logger::AsError(QStringLiteral("Failed to export document for the document builder"))
            .WithException(std::current_exception())
            .WithProperty(QStringLiteral("Id"), _metadataDto.Id)
            .Write();
        exported = false;
    }
    // Reached on success and failure alike, because exceptions from the export are caught above.
    operation->FlagForRemoval();
    if (exported)
        co_return file;
    // A half-written copy never reaches the builder.
    try {
        // Has its own handler: if the delete fails, that is only logged and the caller still gets
        // null.
        auto deleting = file->Delete(true);
        co_await std::move(deleting);
    } catch (...) {
        Logger::AsWarning(QStringLiteral("Failed to delete a failed export")).WithException(std::current_exception()).Write();
    }
    co_return nullptr;
}

QUrl DashboardOnlineFileModel::WebAddressOf(const QString& webUrl, const QString& documentId)
{
    // StrictMode makes a malformed address invalid instead of having it repaired.
    const QUrl base(webUrl, QUrl::StrictMode);
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty() || documentId.isEmpty())
        return {};
    QString path = base.path(QUrl::FullyEncoded);
    // Removes all trailing slashes, so a base path of "/app//" becomes "/app" and the id "a/b"
    // gives "/app/documents/a%2Fb".
    while (path.endsWith(u'/'))
        path.chop(1);
    // Encodes the slash, question mark and hash, so an id cannot add path levels, a query or a
    // fragment.
    const QByteArray id = QUrl::toPercentEncoding(documentId);
    QUrl address = base;
    address.setQuery(QString());
    address.setFragment(QString());
    // TolerantMode reads the path as already encoded. DecodedMode would encode the percent signs a
    // second time.
    address.setPath(path + QStringLiteral("/documents/") + QString::fromLatin1(id), QUrl::TolerantMode);
    // Checks the finished address again, so the result keeps the scheme and host of the base or is
    // empty.
    if (address.scheme() != QLatin1String("https") || address.host() != base.host())
        return {};
    return address;
}

void DashboardOnlineFileModel::OpenOnWeb()
{
    const QUrl address = WebAddressOf(_apiVersionService->GetWebUrl(), _metadataDto.Id);
    if (address.isEmpty()) {
        Logger::AsWarning(QStringLiteral("The web address of the document is not safe to open"))
            .WithProperty(QStringLiteral("Id"), _metadataDto.Id)
            .Write();
        return;
    }
    if (!_webLauncher)
        return;
    // A command handler cannot wait for the task, so it is detached with a text for the case that
    // it fails. The fully encoded form keeps the id's escapes.
    Shared::Types::Async::FireAndForget(_webLauncher(address.toString(QUrl::FullyEncoded)),
                                        QStringLiteral("Failed to open the document on the web"));
}

} // namespace Kestrova::Views::Dashboard::v2::Files
