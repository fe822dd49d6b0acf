/*
 * Holds the document behind one tab together with its page model, and tells listeners when the
 * tab's state changes. A document arrives through the first constructor, through Initialise and
 * its load callback, or through ConvertToCloud; all three end in SetDocument, which makes a model
 * and then binds it asynchronously. Document, model, ids and title are guarded by _mutex, while
 * the simple flags are atomics whose exchange shows whether an event is due. Events are raised
 * after the lock is released, so that handlers can read the host. WaitForInitialization follows
 * _ready, which the load and the binding complete.
 */
#include "Kv.App/Services/DocumentHost.h"

#include "Kv.App/Services/Contracts/IDocBuilderReceipt.h"
#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.App/Concepts/FileManagement/Disk/Documents/CloudPdfDocument.h"
#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// Moves to the pool before calling the callback, so that its synchronous part also runs off the
// caller's thread. The callback is taken by value and so lives in the coroutine frame until the
// load ends.
SharedTask<std::shared_ptr<IDocumentHost::ContextDoc>> LoadOnThreadPool(DocumentHost::LoadContextDocCallback callback)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto loading = callback();
    co_return co_await std::move(loading);
}

// Gives an already finished task to Initialise, which is not a coroutine itself and so does its
// checks directly in the caller.
SharedTask<void> Completed()
{
    co_return;
}

} // namespace

DocumentHost::DocumentHost(std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                           std::shared_ptr<IUIBannerStackService> uiBannerStackService,
                           std::shared_ptr<AppData::User::AppUserState> appUserState,
                           std::shared_ptr<AppData::User::IAppCloudState> appCloudState, QString displayName,
                           QString cloudId, std::shared_ptr<ContextDoc> contextDoc)
    : _diskStores(std::move(diskStores))
    , _uiBannerStackService(std::move(uiBannerStackService))
    , _appUserState(std::move(appUserState))
    , _appCloudState(std::move(appCloudState))
    , _displayName(std::move(displayName))
    , _cloudId(std::move(cloudId))
{
    RequireServices();
    // No shared pointer owns the host yet, so nothing reached from here may use shared_from_this;
    // BindModel works with _alive instead.
    if (contextDoc)
        SetDocument(std::move(contextDoc));
}

// Only stores what is needed to load later. Until Initialise has brought a document, the ids, the
// access token and the stub given here answer for it.
DocumentHost::DocumentHost(std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                           std::shared_ptr<IUIBannerStackService> uiBannerStackService,
                           std::shared_ptr<AppData::User::AppUserState> appUserState,
                           std::shared_ptr<AppData::User::IAppCloudState> appCloudState, QString displayName,
                           QString cloudId, QString sourceFileAccessToken, QUuid uniqueDocId,
                           LoadContextDocCallback loadContextDocCallback, std::optional<ContextDocStub> pendingStub)
    : _diskStores(std::move(diskStores))
    , _uiBannerStackService(std::move(uiBannerStackService))
    , _appUserState(std::move(appUserState))
    , _appCloudState(std::move(appCloudState))
    , _displayName(std::move(displayName))
    , _cloudId(std::move(cloudId))
    , _sourceFileAccessToken(std::move(sourceFileAccessToken))
    , _uniqueDocId(uniqueDocId)
    , _pendingStub(std::move(pendingStub))
    , _loadContextDocCallback(std::move(loadContextDocCallback))
{
    RequireServices();
}

// Both constructors call this before any document is taken, because CreateModel uses _diskStores
// without a check of its own.
void DocumentHost::RequireServices() const
{
    Shared::Diagnostics::Guard::IsNotNull(_diskStores, "diskStores");
    Shared::Diagnostics::Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
    Shared::Diagnostics::Guard::IsNotNull(_appUserState, "appUserState");
}

DocumentHost::~DocumentHost()
{
    *_alive = false;
    // The flag is cleared first, so a model callback or a binding that comes later finds it false
    // and leaves the host's members alone.
    _modelConnection.Disconnect();
}

// The answer can change during the host's life: its own id before a document is set, the
// document's id while one is held, and its own again after Dispose.
QUuid DocumentHost::DocId() const
{
    std::lock_guard lock(_mutex);
    return _doc ? _doc->DocId() : _ownId;
}

QUuid DocumentHost::UniqueDocId() const
{
    std::lock_guard lock(_mutex);
    return _doc ? _doc->UniqueDocId() : _uniqueDocId;
}

QString DocumentHost::CloudId() const
{
    std::lock_guard lock(_mutex);
    return _cloudId;
}

QString DocumentHost::SourceFileAccessToken() const
{
    std::lock_guard lock(_mutex);
    return _doc ? _doc->SourceFileAccessToken() : _sourceFileAccessToken;
}

QString DocumentHost::DisplayName() const
{
    std::lock_guard lock(_mutex);
    return _displayName;
}

bool DocumentHost::IsCloud() const
{
    std::lock_guard lock(_mutex);
    return !_cloudId.isEmpty();
}

std::shared_ptr<IDocumentHost::ContextDoc> DocumentHost::Doc() const
{
    std::lock_guard lock(_mutex);
    return _doc;
}

std::optional<IDocumentHost::ContextDocStub> DocumentHost::PendingStub() const
{
    std::lock_guard lock(_mutex);
    // The stub stands in only while there is no document; SetDocument also drops it for good, so
    // it does not come back after Dispose.
    return _doc ? std::nullopt : _pendingStub;
}

std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentHost::DocumentModel() const
{
    std::lock_guard lock(_mutex);
    return _documentModel;
}

// Returns the same object as DocumentModel, through the interface used for page work.
std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> DocumentHost::PageModel() const
{
    std::lock_guard lock(_mutex);
    return _documentModel;
}

std::shared_ptr<DocumentOperationManager> DocumentHost::OperationManager() const
{
    std::lock_guard lock(_mutex);
    return _operationManager;
}

// Takes a document the host does not yet have. The same document again does nothing, and a
// different one is refused, which is why ConvertToCloud clears _doc before calling this.
void DocumentHost::SetDocument(std::shared_ptr<ContextDoc> contextDoc)
{
    if (!contextDoc)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("document"));
    QString oldCloudId;
    bool cloudChanged = false;
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> model;
    {
        std::lock_guard lock(_mutex);
        if (_doc == contextDoc)
            return;
        if (_doc)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The host holds another document."));
        _doc = contextDoc;
        _pendingStub.reset();
        oldCloudId = _cloudId;
        // A document without a cloud id leaves the host's id alone. IsCloud changes only when the
        // first id arrives: from empty to "a" raises it, while from "a" to "b" swaps the id
        // silently, as the host was a cloud one before.
        if (const QString cloudId = contextDoc->CloudId(); !cloudId.isEmpty() && cloudId != _cloudId) {
            _cloudId = cloudId;
            cloudChanged = oldCloudId.isEmpty();
        }
        // The former model must stop reporting before the new one is made, or its title and
        // unsaved state could still trigger refreshes.
        _modelConnection.Disconnect();
    }
    // A model that cannot be made is tried again a few times, each failure
    // logged; the tab then has its document without pages.
    constexpr int attempts = 6;
    // Runs outside the lock, since CreateModel calls CloudId and DocId, which take _mutex
    // themselves. _doc and _cloudId are already set by now, so the model gets the document's id
    // and the right kind is chosen.
    for (int attempt = 0; attempt < attempts && !model; ++attempt)
        model = CreateModel(contextDoc);
    if (!model) {
        Logger::AsCritical(QStringLiteral("DocumentModel is not set when ContextDoc is"))
            .WithProperty(QStringLiteral("DocId"), contextDoc->DocId().toString())
            .WithProperty(QStringLiteral("SourceName"), contextDoc->SourceName().Value())
            .WithProperty(QStringLiteral("DisplayName"), contextDoc->DisplayName())
            .WithProperty(QStringLiteral("IsCloud"), IsCloud())
            .WithProperty(QStringLiteral("CloudId"), CloudId())
            .Write();
    }
    {
        std::lock_guard lock(_mutex);
        if (model)
            _documentModel = model;
    }
    // Both fields are in place before the first event, so a handler of Doc can already read the
    // new model.
    Raise("Doc");
    if (model)
        Raise("DocumentModel");
    if (cloudChanged)
        Raise("IsCloud");
    if (!model) {
        // With no model there is nothing to bind, so waiters are released here; BindModel would
        // otherwise do it.
        _ready.TrySetResult();
        return;
    }
    // The returned task is not awaited. BindModel logs a binding failure itself and signals its
    // end through _ready.
    BindModel(_alive, std::move(model), std::move(contextDoc));
}

std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel>
DocumentHost::CreateModel(const std::shared_ptr<ContextDoc>& contextDoc) const
{
    try {
        std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> model;
        // The host's cloud id, not the document's, picks the kind of model. An empty one means a
        // file on disk, found by its access token.
        if (CloudId().isEmpty()) {
            // The cast gives null both for a missing file and for one that is no document model;
            // either ends in the exception below.
            model = std::dynamic_pointer_cast<::Kestrova::DocumentManagement::IDocumentModel>(
                _diskStores->GetFileAsDiskPdfDocument(contextDoc->SourceFileAccessToken()));
            if (model) {
                const bool unreadable = contextDoc->IsPasswordProtected() || contextDoc->IsCorrupt();
                // A protected or corrupt document counts as one page, and its own page count is
                // not read at all.
                model->SetPageCount(unreadable ? 1 : static_cast<std::int32_t>(contextDoc->PageCount().Value()));
            }
        } else {
            model = std::make_shared<::Kestrova::FileManagement::CloudPdfDocument>();
            const auto pages = contextDoc->PageCount().Value();
            // Without access, or with a count of zero, the cloud model keeps the page count it was
            // made with.
            if (contextDoc->HasAccess() && pages != 0)
                model->SetPageCount(static_cast<std::int32_t>(pages));
        }
        if (!model)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Unable to create Document model"));
        model->SetId(DocId());
        model->SetThumbCache(contextDoc->ThumbCache());
        return model;
    } catch (...) {
        Logger::WithException(std::current_exception(), false)
            .AsCritical(QStringLiteral("Failed to create document model"))
            .WithProperty(QStringLiteral("DocId"), contextDoc->DocId().toString())
            .WithProperty(QStringLiteral("DisplayName"), contextDoc->DisplayName())
            .WithProperty(QStringLiteral("CloudId"), CloudId())
            .Write();
        // Null rather than an exception tells SetDocument to try again.
        return nullptr;
    }
}

// alive outlives the host: the binding may end on the pool after the tab
// has gone.
SharedTask<void> DocumentHost::BindModel(std::shared_ptr<bool> alive,
                                         std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> model,
                                         std::shared_ptr<ContextDoc> contextDoc)
{
    // A failed binding is only logged. The model stays in place and is still subscribed to below,
    // so the tab keeps its title and waiters are still released.
    try {
        auto binding = model->SetContextDoc(contextDoc);
        co_await std::move(binding);
    } catch (...) {
        Logger::WithException(std::current_exception(), false)
            .AsCritical(QStringLiteral("Failed to create document data models"))
            .WithProperty(QStringLiteral("IsOnline"), contextDoc->IsOnline())
            .Write();
    }
    // This must come before any member is touched, _mutex included, because the host may have been
    // destroyed during the await.
    if (!*alive)
        co_return;
    {
        std::lock_guard lock(_mutex);
        // ConvertToCloud may have put another model in place while this one was binding, or the
        // tab may have closed. Subscribing then would let an outdated model drive the title and
        // the unsaved mark.
        if (_documentModel != model || _disposed.load()) {
            _ready.TrySetResult();
            co_return;
        }
        std::weak_ptr<bool> weakAlive = alive;
        // The model can outlive the host, so the callback checks the flag before using this. It
        // holds the flag weakly, and a flag that is gone counts as a dead host.
        _modelConnection = model->PropertyChanged.Subscribe([this, weakAlive](const QString& name) {
            if (const auto living = weakAlive.lock(); living && *living)
                OnModelChanged(name);
        });
    }
    // Both refreshes follow the subscription, to pick up what changed before it was made. _ready
    // comes last, so waiters find the title and unsaved state up to date.
    RefreshDisplayName();
    RefreshUnsavedChanges();
    _ready.TrySetResult();
}

void DocumentHost::OnModelChanged(const QString& name)
{
    // Only these two model properties are mirrored by the host; changes to others are ignored.
    if (name == u"IsUnsavedChanges")
        RefreshUnsavedChanges();
    else if (name == u"DisplayName")
        RefreshDisplayName();
}

void DocumentHost::RefreshDisplayName()
{
    const auto model = PageModel();
    if (!model)
        return;
    QString name = model->DisplayName();
    // Only a null title is logged as missing; an empty but non-null one is accepted as it is.
    if (name.isNull()) {
        Logger::AsWarning(QStringLiteral("Document Tab has no title"))
            .WithProperty(QStringLiteral("cloudId"), CloudId())
            .WithProperty(QStringLiteral("docId"), DocId().toString())
            .Write();
        name = QStringLiteral("");
    }
    {
        std::lock_guard lock(_mutex);
        if (_displayName == name)
            return;
        _displayName = name;
    }
    Raise("DisplayName");
}

void DocumentHost::RefreshUnsavedChanges()
{
    const auto model = PageModel();
    const auto disk = ::Kestrova::FileManagement::DocumentModelConversions::AsDiskDocument(model);
    // Unsaved changes count only for a disk document in a host without a cloud id, so the mark
    // goes out once the host has become a cloud one and this runs again.
    const bool value = CloudId().isEmpty() && disk && disk->IsUnsavedChanges();
    if (_isUnsavedChanges.exchange(value) != value)
        Raise("IsUnsavedChanges");
}

// Splits one status into two flags. Going from Uploading to UploadError raises IsUploading, then
// IsBusy if nothing else is running, then IsUploadError. A status that is neither of the two
// clears both flags.
void DocumentHost::SetUploadStatus(UploadStatus status)
{
    const bool uploading = status == UploadStatus::Uploading;
    const bool error = status == UploadStatus::UploadError;
    if (_isUploading.exchange(uploading) != uploading) {
        Raise("IsUploading");
        RefreshBusy();
    }
    if (_isUploadError.exchange(error) != error)
        Raise("IsUploadError");
}

std::shared_ptr<IDocBuilderReceipt> DocumentHost::DocBuilderReceipt() const
{
    std::lock_guard lock(_mutex);
    return _docBuilderReceipt;
}

void DocumentHost::SetDocBuilderReceipt(std::shared_ptr<IDocBuilderReceipt> receipt)
{
    {
        std::lock_guard lock(_mutex);
        if (_docBuilderReceipt == receipt)
            return;
        _docBuilderReceipt = std::move(receipt);
    }
    Raise("DocBuilderReceipt");
}

// Must run after every change to one of the three flags it combines. If loading ends while an
// upload goes on, the value stays true and no event is raised.
void DocumentHost::RefreshBusy()
{
    const bool value = _isLoading.load() || _isConverting.load() || _isUploading.load();
    if (_isBusy.exchange(value) != value)
        Raise("IsBusy");
}

SharedTask<void> DocumentHost::ConvertToCloud(QString cloudId, SharedTask<std::shared_ptr<ContextDoc>> document)
{
    if (cloudId.isEmpty())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("CloudId"));
    // A host that is already in the cloud finishes here without waiting for the document it was
    // given.
    if (!CloudId().isEmpty())
        co_return;
    try {
        auto doc = co_await std::move(document);
        // Thrown before the host is changed, so when no document comes the local one stays in
        // place. The handler below logs this and other failures, and the caller sees a task that
        // ended normally.
        if (!doc)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No cloud document came"));
        {
            std::lock_guard lock(_mutex);
            // Set first so that the cloud model is chosen; the local
            // document gives way to the cloud one.
            _cloudId = cloudId;
            _doc = nullptr;
        }
        SetDocument(std::move(doc));
        // Raised here because SetDocument saw a cloud id that was already set and so did not count
        // the change itself.
        Raise("IsCloud");
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to convert to cloud document"))
            .WithProperty(QStringLiteral("cloudId"), cloudId)
            .Write();
    }
}

void DocumentHost::SetOperationManager(std::shared_ptr<DocumentOperationManager> operationManager)
{
    if (!operationManager)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("operationManager"));
    {
        std::lock_guard lock(_mutex);
        if (_operationManager == operationManager)
            return;
        // Check and replacement share one lock, so two callers cannot both start an operation. A
        // completed manager may be replaced directly, without ClearOperationManager.
        if (_operationManager && !_operationManager->IsOperationComplete()) {
            Logger::AsError(QStringLiteral("A previous document operation has not completed before starting a new one"))
                .WithProperty(QStringLiteral("old - Title"), _operationManager->Title())
                .WithProperty(QStringLiteral("new - Title"), operationManager->Title())
                .Write();
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Previous document operation not ended"));
        }
        _operationManager = std::move(operationManager);
    }
    Raise("OperationManager");
}

// Drops the manager whether or not its operation is complete, unlike SetOperationManager, which
// insists on completion.
void DocumentHost::ClearOperationManager()
{
    {
        std::lock_guard lock(_mutex);
        if (!_operationManager)
            return;
        _operationManager.reset();
    }
    Raise("OperationManager");
}

bool DocumentHost::IsLoading() const { return _isLoading.load(); }

void DocumentHost::SetIsLoading(bool value)
{
    if (_isLoading.exchange(value) != value) {
        // The flag's own event comes before IsBusy is recomputed, so a handler of IsLoading may
        // still read the former IsBusy.
        Raise("IsLoading");
        RefreshBusy();
    }
}

bool DocumentHost::IsConverting() const { return _isConverting.load(); }

void DocumentHost::SetIsConverting(bool value)
{
    if (_isConverting.exchange(value) != value) {
        Raise("IsConverting");
        RefreshBusy();
    }
}

::Kestrova::Controllers::ContextResponseType DocumentHost::ContextResponseStatus() const
{
    return _contextResponseStatus.load();
}

void DocumentHost::SetContextResponseStatus(::Kestrova::Controllers::ContextResponseType value)
{
    if (_contextResponseStatus.exchange(value) != value)
        Raise("ContextResponseStatus");
}

::Kestrova::Enumerations::SourceDocumentFormatType DocumentHost::SourceDocumentFormat() const
{
    return _sourceDocumentFormat.load();
}

void DocumentHost::SetSourceDocumentFormat(::Kestrova::Enumerations::SourceDocumentFormatType value)
{
    if (_sourceDocumentFormat.exchange(value) != value)
        Raise("SourceDocumentFormat");
}

SharedTask<void> DocumentHost::Initialise()
{
    {
        std::lock_guard lock(_mutex);
        // Does nothing when a load has begun, a document is held or there is no callback. A second
        // caller during a load therefore gets a finished task at once and must use
        // WaitForInitialization to wait for the document.
        if (_initialiseStarted || _doc || !_loadContextDocCallback)
            return Completed();
        _initialiseStarted = true;
    }
    // Needs the host to be owned by a shared_ptr; otherwise shared_from_this throws.
    return InitialiseFlow(shared_from_this());
}

// self keeps the host alive until the load has ended.
SharedTask<void> DocumentHost::InitialiseFlow(std::shared_ptr<DocumentHost> self)
{
    auto keep = std::move(self);
    std::exception_ptr failure;
    try {
        auto loading = LoadOnThreadPool(_loadContextDocCallback);
        auto doc = co_await std::move(loading);
        if (!doc) {
            // Nothing to open yet: a later Initialise tries again, and
            // waiters are released with no document.
            {
                std::lock_guard lock(_mutex);
                // Only an empty result reopens the way for another load. After an exception the
                // flag stays set, and later Initialise calls return at once.
                _initialiseStarted = false;
            }
            _ready.TrySetResult();
            co_return;
        }
        // The document is made ready before SetDocument, as creating the model reads its page
        // count and its protected and corrupt states.
        auto ready = doc->EnsurePdfDocIsReady();
        co_await std::move(ready);
        if (_disposed.load()) {
            // Closed while it loaded: the document has no tab to go to.
            doc->Dispose();
            _ready.TrySetCanceled();
            co_return;
        }
        SetDocument(std::move(doc));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Waiters on _ready and the caller of Initialise both receive the same exception.
        _ready.TrySetException(failure);
        std::rethrow_exception(failure);
    }
}

// The task ends when the model has been bound, but also when no document came or no model could be
// made, so callers should check Doc and DocumentModel afterwards. A failed load passes its
// exception on, and closing during the load cancels it.
SharedTask<void> DocumentHost::WaitForInitialization()
{
    return _ready.Task();
}

void DocumentHost::Dispose()
{
    // Set before the lock is taken, and BindModel reads it under that lock. A binding that ends
    // around now either sees the flag and does not subscribe, or has subscribed already and is
    // disconnected below.
    if (_disposed.exchange(true))
        return;
    std::shared_ptr<ContextDoc> doc;
    {
        std::lock_guard lock(_mutex);
        _modelConnection.Disconnect();
        doc = _doc;
    }
    if (doc) {
        try {
            // Called without the lock, so that closing the document may call back into the host. A
            // failure is logged and the tab still lets go of the document.
            doc->Dispose();
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to close the document of a tab"));
        }
        // Nothing reaches a closed document through its tab; the model stays.
        {
            std::lock_guard lock(_mutex);
            _doc = nullptr;
        }
        Raise("Doc");
    }
}

// A handler's exception stops here, so that a faulty listener cannot break off a state change
// halfway, for instance between the Doc event and the binding in SetDocument.
void DocumentHost::Raise(const char* propertyName)
{
    try {
        RaisePropertyChanged(QLatin1String(propertyName));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("A document host's change was not handled"));
    }
}

} // namespace Kestrova::Services
