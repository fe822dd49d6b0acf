#include "Kv.App/Services/DocumentHost.h"

#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

SharedTask<std::shared_ptr<IDocumentHost::ContextDoc>> LoadOnThreadPool(DocumentHost::LoadContextDocCallback callback)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto loading = callback();
    co_return co_await std::move(loading);
}

SharedTask<void> Completed()
{
    co_return;
}

} // namespace

void DocumentHostModel::SetIsAvailable(bool value)
{
    if (_isAvailable.exchange(value) != value)
        PropertyChanged.Raise(QStringLiteral("IsAvailable"));
}

void DocumentHostModel::SetPageCount(int32_t value)
{
    if (_pageCount.exchange(value) != value)
        PropertyChanged.Raise(QStringLiteral("PageCount"));
}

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
    if (contextDoc)
        SetDocument(std::move(contextDoc));
}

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
}

DocumentHost::~DocumentHost()
{
    _pageCountConnection.Disconnect();
}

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
    return _doc ? std::nullopt : _pendingStub;
}

std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentHost::DocumentModel() const
{
    std::lock_guard lock(_mutex);
    return _documentModel;
}

std::shared_ptr<DocumentOperationManager> DocumentHost::OperationManager() const
{
    std::lock_guard lock(_mutex);
    return _operationManager;
}

void DocumentHost::SetDocument(std::shared_ptr<ContextDoc> contextDoc)
{
    if (!contextDoc)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A document host needs a document."));
    QString oldCloudId;
    bool cloudChanged = false;
    bool nameChanged = false;
    {
        std::lock_guard lock(_mutex);
        if (_doc == contextDoc)
            return;
        if (_doc)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The host holds another document."));
        _doc = contextDoc;
        _pendingStub.reset();
        oldCloudId = _cloudId;
        if (const QString cloudId = contextDoc->CloudId(); cloudId != _cloudId) {
            _cloudId = cloudId;
            cloudChanged = oldCloudId.isEmpty() != cloudId.isEmpty();
        }
        if (const QString name = contextDoc->DisplayName(); !name.isEmpty() && name != _displayName) {
            _displayName = name;
            nameChanged = true;
        }
        auto model = std::make_shared<DocumentHostModel>();
        model->SetPageCount(static_cast<int32_t>(contextDoc->PageCount().Value()));
        model->SetIsAvailable(true);
        std::weak_ptr<DocumentHostModel> weakModel = model;
        std::weak_ptr<ContextDoc> weakDoc = contextDoc;
        _pageCountConnection = contextDoc->PageCount().Changed.Subscribe([weakModel, weakDoc](const auto&, const auto&) {
            const auto target = weakModel.lock();
            const auto doc = weakDoc.lock();
            if (target && doc)
                target->SetPageCount(static_cast<int32_t>(doc->PageCount().Value()));
        });
        _documentModel = std::move(model);
    }
    _ready.TrySetResult();
    Raise("Doc");
    Raise("DocumentModel");
    if (nameChanged)
        Raise("DisplayName");
    if (cloudChanged)
        Raise("IsCloud");
}

void DocumentHost::SetOperationManager(std::shared_ptr<DocumentOperationManager> operationManager)
{
    {
        std::lock_guard lock(_mutex);
        if (_operationManager == operationManager)
            return;
        _operationManager = std::move(operationManager);
    }
    Raise("OperationManager");
}

bool DocumentHost::IsLoading() const { return _isLoading.load(); }

void DocumentHost::SetIsLoading(bool value)
{
    if (_isLoading.exchange(value) != value)
        Raise("IsLoading");
}

bool DocumentHost::IsConverting() const { return _isConverting.load(); }

void DocumentHost::SetIsConverting(bool value)
{
    if (_isConverting.exchange(value) != value)
        Raise("IsConverting");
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
        if (_initialiseStarted || _doc || !_loadContextDocCallback)
            return Completed();
        _initialiseStarted = true;
    }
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
        if (!doc)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document could not be opened."));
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
        _ready.TrySetException(failure);
        std::rethrow_exception(failure);
    }
}

SharedTask<void> DocumentHost::WaitForInitialization()
{
    return _ready.Task();
}

void DocumentHost::Dispose()
{
    if (_disposed.exchange(true))
        return;
    std::shared_ptr<ContextDoc> doc;
    {
        std::lock_guard lock(_mutex);
        _pageCountConnection.Disconnect();
        doc = _doc;
        if (_documentModel)
            _documentModel->SetIsAvailable(false);
    }
    if (doc) {
        try {
            doc->Dispose();
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to close the document of a tab"));
        }
    }
}

void DocumentHost::Raise(const char* propertyName)
{
    try {
        RaisePropertyChanged(QLatin1String(propertyName));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("A document host's change was not handled"));
    }
}

} // namespace Kestrova::Services
