#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace Kestrova::AppData::User {
class AppUserState;
class IAppCloudState;
}

namespace Kestrova::FileManagement {
class IDiskStoreOperations;
}

namespace Kestrova::Services {

class DocumentOperationManager;
class IDocBuilderReceipt;
class IUIBannerStackService;

// One tab's document. Create it with std::make_shared; the document is
// closed on Dispose, not on destruction, since several windows may hold the
// host.
class DocumentHost final : public IDocumentHost,
                           public Shared::Foundation::NotifyBase2,
                           public std::enable_shared_from_this<DocumentHost>
{
public:
    using LoadContextDocCallback = std::function<Shared::Types::Async::SharedTask<std::shared_ptr<ContextDoc>>()>;

    // Around an opened document, or a placeholder when contextDoc is null.
    // Throws ArgumentNullException naming the first missing one of
    // diskStores, uiBannerStackService and appUserState.
    DocumentHost(std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                 std::shared_ptr<IUIBannerStackService> uiBannerStackService,
                 std::shared_ptr<AppData::User::AppUserState> appUserState,
                 std::shared_ptr<AppData::User::IAppCloudState> appCloudState, QString displayName, QString cloudId,
                 std::shared_ptr<ContextDoc> contextDoc);
    // For a document opened later, by Initialise through the callback;
    // pendingStub is what the tab file keeps of it meanwhile.
    DocumentHost(std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                 std::shared_ptr<IUIBannerStackService> uiBannerStackService,
                 std::shared_ptr<AppData::User::AppUserState> appUserState,
                 std::shared_ptr<AppData::User::IAppCloudState> appCloudState, QString displayName, QString cloudId,
                 QString sourceFileAccessToken, QUuid uniqueDocId, LoadContextDocCallback loadContextDocCallback,
                 std::optional<ContextDocStub> pendingStub = std::nullopt);
    ~DocumentHost() override;

    QUuid DocId() const override;
    QUuid UniqueDocId() const override;
    QString CloudId() const override;
    QString SourceFileAccessToken() const override;
    QString DisplayName() const override;
    bool IsCloud() const override;
    std::shared_ptr<ContextDoc> Doc() const override;
    std::optional<ContextDocStub> PendingStub() const override;
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override;
    // The page-structure model of the document: a disk model for a local
    // file, a cloud model otherwise; null until attached or when it could
    // not be made.
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> PageModel() const;
    std::shared_ptr<DocumentOperationManager> OperationManager() const override;

    using UploadStatus = ::Kestrova::Cloud::Enumerations::UploadStatus;
    bool IsUploading() const { return _isUploading.load(); }
    bool IsUploadError() const override { return _isUploadError.load(); }
    void SetUploadStatus(UploadStatus status) override;
    // The build that produced this tab, if one did; raises "DocBuilderReceipt".
    std::shared_ptr<IDocBuilderReceipt> DocBuilderReceipt() const;
    void SetDocBuilderReceipt(std::shared_ptr<IDocBuilderReceipt> receipt);
    // Loading, converting or uploading.
    bool IsBusy() const override { return _isBusy.load(); }
    // Only a local host whose disk model reports changes has unsaved ones.
    bool IsUnsavedChanges() const override { return _isUnsavedChanges.load(); }

    Shared::Types::Async::SharedTask<void> Initialise() override;
    Shared::Types::Async::SharedTask<void> WaitForInitialization() override;
    // Disposes the document and lets it go: Doc is null afterwards.
    void Dispose() override;

    // Sets the document once; a later call with another document is refused
    // (InvalidOperationException), the same one does nothing.
    void SetDocument(std::shared_ptr<ContextDoc> contextDoc) override;

    // The open road's state of a placeholder tab; each raises its name on a
    // change, possibly off the UI thread.
    bool IsLoading() const override;
    void SetIsLoading(bool value) override;
    bool IsConverting() const override;
    void SetIsConverting(bool value) override;
    ::Kestrova::Controllers::ContextResponseType ContextResponseStatus() const override;
    void SetContextResponseStatus(::Kestrova::Controllers::ContextResponseType value) override;
    ::Kestrova::Enumerations::SourceDocumentFormatType SourceDocumentFormat() const override;
    void SetSourceDocumentFormat(::Kestrova::Enumerations::SourceDocumentFormatType value) override;
    // One running operation per host: while the current one has not
    // completed, another is refused (InvalidOperationException).
    void SetOperationManager(std::shared_ptr<DocumentOperationManager> operationManager);
    void ClearOperationManager();
    // Turns a local tab into a cloud one once the cloud document has come;
    // a host with a cloud id already stays as it is. Failures are logged.
    Shared::Types::Async::SharedTask<void>
    ConvertToCloud(QString cloudId, Shared::Types::Async::SharedTask<std::shared_ptr<ContextDoc>> document);
    bool IsDisposed() const { return _disposed.load(); }

    std::optional<AudioPreviewIconData> GetAudioPreviewAnnotation() const override
    {
        std::lock_guard lock(_mutex);
        return _audioPreviewAnnotation;
    }
    void SetAudioPreviewAnnotation(std::optional<AudioPreviewIconData> value) override
    {
        std::lock_guard lock(_mutex);
        _audioPreviewAnnotation = value;
    }

private:
    void RequireServices() const;
    Shared::Types::Async::SharedTask<void> InitialiseFlow(std::shared_ptr<DocumentHost> self);
    void Raise(const char* propertyName);
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel>
    CreateModel(const std::shared_ptr<ContextDoc>& contextDoc) const;
    Shared::Types::Async::SharedTask<void> BindModel(std::shared_ptr<bool> alive,
                                                     std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> model,
                                                     std::shared_ptr<ContextDoc> contextDoc);
    void OnModelChanged(const QString& name);
    void RefreshDisplayName();
    void RefreshUnsavedChanges();
    void RefreshBusy();

    std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> _diskStores;
    std::shared_ptr<IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<AppData::User::AppUserState> _appUserState;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;

    mutable std::recursive_mutex _mutex;
    const QUuid _ownId = QUuid::createUuid();
    QString _displayName;
    QString _cloudId;
    QString _sourceFileAccessToken;
    QUuid _uniqueDocId;
    std::shared_ptr<ContextDoc> _doc;
    std::optional<ContextDocStub> _pendingStub;
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> _documentModel;
    std::shared_ptr<DocumentOperationManager> _operationManager;
    LoadContextDocCallback _loadContextDocCallback;
    bool _initialiseStarted = false;
    Shared::Types::Async::TaskCompletionSource<void> _ready;
    Shared::Types::Framework::EventConnection _modelConnection;
    // Checked by a model binding that ends after the host is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::atomic<bool> _disposed = false;
    std::atomic<bool> _isLoading = false;
    std::atomic<bool> _isConverting = false;
    std::atomic<bool> _isUploading = false;
    std::atomic<bool> _isUploadError = false;
    std::shared_ptr<IDocBuilderReceipt> _docBuilderReceipt;
    std::atomic<bool> _isBusy = false;
    std::atomic<bool> _isUnsavedChanges = false;
    std::atomic<::Kestrova::Controllers::ContextResponseType> _contextResponseStatus =
        ::Kestrova::Controllers::ContextResponseType::None;
    std::atomic<::Kestrova::Enumerations::SourceDocumentFormatType> _sourceDocumentFormat =
        ::Kestrova::Enumerations::SourceDocumentFormatType::PDF;
    std::optional<AudioPreviewIconData> _audioPreviewAnnotation;
};

} // namespace Kestrova::Services
