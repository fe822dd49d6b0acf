/*
 * Keeps one cloud document's dashboard entry in step with its metadata record. The record is the
 * source: replacing it raises a property change, which the entry itself listens to in order to
 * copy the fields out and rebuild the texts that depend on them. Create starts an initialisation
 * that loads avatars, works out offline availability and then follows the document stream and the
 * cloud state. Results that arrive late are brought to the UI thread and dropped there once the
 * entry is disposed. Waiters on the initialisation get true when it ran through, false after a
 * failure or an early disposal.
 */
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"

#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/Common/DashboardImageSizes.h"
#include "Kv.App/Views/Dashboard/v2/Tags/IFileTagService.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::Files {

using Cloud::Enumerations::UserRole;
using Common::DashboardImageSizes;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

// Building and initialising are separate steps because Initialize needs shared_from_this, which
// works only once a shared_ptr owns the object. The entry is returned without waiting: it already
// shows its record, while avatars and offline state may follow later.
std::shared_ptr<DashboardOnlineFileModel> DashboardOnlineFileModel::Create(
    std::shared_ptr<Cloud::IDataRepository> dataRepository,
    std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> documentResourceService,
    std::shared_ptr<Cloud::Services::IApiVersionService> apiVersionService,
    std::shared_ptr<Tags::IFileTagService> fileTagService,
    std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState, Record metadataDto)
{
    auto model = std::make_shared<DashboardOnlineFileModel>(
        PassKey{}, std::move(dataRepository), std::move(documentResourceService), std::move(apiVersionService),
        std::move(fileTagService), std::move(fileSystemService), std::move(uiThreadService), std::move(appSettings),
        std::move(appCloudState), std::move(metadataDto));
    FireAndForget(model->Initialize(), QStringLiteral("Unable to initialise a cloud file entry"));
    return model;
}

DashboardOnlineFileModel::DashboardOnlineFileModel(
    PassKey, std::shared_ptr<Cloud::IDataRepository> dataRepository,
    std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> documentResourceService,
    std::shared_ptr<Cloud::Services::IApiVersionService> apiVersionService,
    std::shared_ptr<Tags::IFileTagService> fileTagService,
    std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState, Record metadataDto)
    : _dataRepository(std::move(dataRepository))
    , _documentResourceService(std::move(documentResourceService))
    , _apiVersionService(std::move(apiVersionService))
    , _fileTagService(std::move(fileTagService))
    , _fileSystemService(std::move(fileSystemService))
    , _uiThreadService(std::move(uiThreadService))
    , _appSettings(std::move(appSettings))
    , _appCloudState(std::move(appCloudState))
    , _metadataDto(std::move(metadataDto))
{
    // Checks the members because the parameters have already been moved into them.
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_documentResourceService, "documentResourceService");
    Guard::IsNotNull(_apiVersionService, "apiVersionService");
    Guard::IsNotNull(_fileTagService, "fileTagService");
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    // The order matters: the shared-with text reads the user count that this call sets. The two
    // texts are built by hand because the handler that would rebuild them is connected only
    // afterwards.
    UpdateFromMetadata();
    UpdateDeleteDescription();
    UpdateSharedWithDescription();
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
}

DashboardOnlineFileModel::~DashboardOnlineFileModel()
{
    Dispose();
}

// Ends all following of outside events. It can be called more than once, and the destructor calls
// it as well, so an owner may dispose the entry early.
void DashboardOnlineFileModel::Dispose()
{
    if (_disposed)
        return;
    // Set before anything is taken down, so that work still under way sees it and drops its
    // result.
    _disposed = true;
    _cloudStateChanged.Disconnect();
    _ownChanged.Disconnect();
    for (auto& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
    // Whoever still waits learns that the entry will not follow the stream.
    _initialized.TrySetResult(false);
}

void DashboardOnlineFileModel::SetMetadataDto(Record value)
{
    // Records compare without their tags, which the chips follow as well.
    if (value == _metadataDto && value.Tags == _metadataDto.Tags)
        return;
    // The record is stored before the change is raised, since the entry's own handler reads it
    // from the member and copies its fields from there.
    _metadataDto = std::move(value);
    RaisePropertyChanged("MetadataDto");
}

// For the user's own documents the name is built from the settings, with the last name cut to its
// initial: "First" and "Last" give "First L". For those of others the record supplies it.
QString DashboardOnlineFileModel::Author() const
{
    if (!IsOwnedByMe())
        return _metadataDto.GetUserAuthor();
    const QString first = _appSettings->Get(AppData::Settings::Keys::UserFirstName);
    const QString last = _appSettings->Get(AppData::Settings::Keys::UserLastName);
    return QStringLiteral("%1 %2").arg(first, last.isEmpty() ? QString() : last.left(1));
}

void DashboardOnlineFileModel::SetDetailsThumbnail(const QImage& value)
{
    if (_thumbnails.SetDetails(value))
        RaisePropertyChanged("DetailsThumbnail");
}

// Gives what the slot holds now, null at first, and starts at most one load per size at a time. A
// disposed entry starts none, since its result would be dropped anyway.
QImage DashboardOnlineFileModel::Thumbnail(ThumbnailSize size)
{
    if (_thumbnails.Image(size).isNull() && !_thumbnails.IsLoading(size) && !_disposed) {
        _thumbnails.SetLoading(size, true);
        FireAndForget(LoadThumbnail(size), QStringLiteral("Failed to load the thumbnail of a cloud document"));
    }
    return _thumbnails.Image(size);
}

// Fetches the picture in the dimensions of the asked size and stores it on the UI thread, where
// the store raises the change that makes the view read again.
SharedTask<void> DashboardOnlineFileModel::LoadThumbnail(ThumbnailSize size)
{
    auto self = shared_from_this();
    using Sizes = DashboardImageSizes;
    const std::uint32_t width = size == Grid ? Sizes::GridImageWidth : size == List ? Sizes::ListImageWidth : Sizes::DetailsImageWidth;
    const std::uint32_t height =
        size == Grid ? Sizes::GridImageHeight : size == List ? Sizes::ListImageHeight : Sizes::DetailsImageHeight;
    QImage image;
    try {
        auto loading = _documentResourceService->GetSizedThumbnail(_metadataDto, width, height);
        image = co_await std::move(loading);
    } catch (...) {
        // The next read asks again.
        Logger::WithProperty(QStringLiteral("documentId"), _metadataDto.Id)
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to load the thumbnail of a cloud document"))
            .Write();
    }
    // Reached after a failed load as well, with a null image.
    auto storing = _uiThreadService->InvokeAsync(
        [this, self, size, image] {
            // Cleared before the checks below, so that a load without a picture does not block the
            // next attempt.
            _thumbnails.SetLoading(size, false);
            if (image.isNull() || _disposed)
                return;
            _thumbnails.Store(size, image, [this](const char* name) { RaisePropertyChanged(name); });
        },
        false);
    co_await std::move(storing);
}

bool DashboardOnlineFileModel::IsTagType(Tags::TagType type) const
{
    using Tags::TagType;
    switch (type) {
    case TagType::All:
    case TagType::Cloud:
    case TagType::Custom:
        return true;
    case TagType::Device:
        return false;
    case TagType::SharedByMe:
        return IsOwnedByMe() && _userCount > 0;
    case TagType::SharedWithMe:
        return !IsOwnedByMe() && _userCount > 0;
    }
    return false;
}

// Runs its steps one after the other in a single try block, so a failure skips the steps after it;
// the entry then stays as its record describes it.
SharedTask<void> DashboardOnlineFileModel::Initialize()
{
    // The stream and cloud state handlers hold only this weak pointer. A strong one would keep the
    // entry alive through its own subscriptions. The strong one below lasts just as long as the
    // coroutine.
    const std::weak_ptr<DashboardOnlineFileModel> weak = weak_from_this();
    auto self = shared_from_this();
    try {
        auto avatars = LoadAvatars();
        co_await std::move(avatars);
        auto offline = ComputeOfflineAvailability();
        const bool downloaded = co_await std::move(offline);
        // The entry can be disposed during any wait. Dispose has then already answered the
        // waiters, and nothing may be subscribed after it, as nobody would take the subscription
        // down.
        if (_disposed)
            co_return;
        SetValue(_isDownloaded, downloaded, "IsDownloaded");
        // Available when the online service can be reached or the document is stored locally; it
        // is false only when both are missing. It reads _isDownloaded, so that is set first.
        SetValue(_isAvailableOffline, _appCloudState->IsAvailableOnlineApi() || _isDownloaded, "IsAvailableOffline");

        auto documents = _dataRepository->GetDocuments();
        Cloud::CacheStream<Cloud::DocumentListEvent> stream = co_await std::move(documents);
        if (_disposed)
            co_return;
        // Without a stream the entry still counts as initialised, but it does not hear of changed
        // records.
        if (stream) {
            // The UI service is captured by its own pointer, so the handler can post without
            // touching the entry.
            _subscriptions.push_back(stream->Subscribe([weak, ui = _uiThreadService](const Cloud::DocumentListEvent& e) {
                ui->Invoke(
                    [weak, e] {
                        // Checked again on the UI thread, because the entry may have gone or been
                        // disposed between the event and this call.
                        if (auto model = weak.lock(); model && !model->_disposed)
                            model->OnDocumentsEvent(e);
                    },
                    false);
            }));
        }
        // Answered once the stream is subscribed, so whoever waited can count on later events
        // reaching the entry.
        _initialized.TrySetResult(true);
        // Only a change of the online availability matters here; the offline state is then worked
        // out anew.
        _cloudStateChanged = _appCloudState->PropertyChanged.Subscribe([weak](const QString& name) {
            if (name != QLatin1String("IsAvailableOnlineApi"))
                return;
            if (auto model = weak.lock())
                FireAndForget(model->OnCloudStateChanged(), QStringLiteral("Unable to follow the cloud state"));
        });
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), _metadataDto.Id)
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to initialise a cloud file entry"))
            .Write();
        // Waiters must not wait for good: the entry stays listed with its record.
        _initialized.TrySetResult(false);
    }
}

// Replaces the profile pictures with a fresh set. The list is emptied at once and stays empty
// until the new pictures arrive.
SharedTask<void> DashboardOnlineFileModel::LoadAvatars()
{
    auto self = shared_from_this();
    // Numbers the loads so that the latest wins. If load 1 is still waiting when load 2 starts,
    // the member is 2 and the late answer of load 1 is dropped; otherwise both would append and
    // pictures would show twice.
    const int generation = ++_avatarGeneration;
    _userProfiles.Clear();
    auto loading = _documentResourceService->GetUserProfiles(_metadataDto.Id);
    const QList<QImage> pictures = co_await std::move(loading);
    auto storing = _uiThreadService->InvokeAsync(
        [this, self, generation, pictures] {
            if (generation != _avatarGeneration || _disposed)
                return;
            for (const QImage& picture : pictures)
                _userProfiles.Add(picture);
        },
        false);
    co_await std::move(storing);
}

// Both the PDF and the document must be stored locally; the second is asked for only when the
// first is there.
SharedTask<bool> DashboardOnlineFileModel::ComputeOfflineAvailability()
{
    // A copy, because the record can be replaced while the first answer is awaited.
    const QString id = _metadataDto.Id;
    auto hasPdf = _dataRepository->HasPdf(id);
    if (!co_await std::move(hasPdf))
        co_return false;
    auto hasDocument = _dataRepository->HasDocument(id);
    co_return co_await std::move(hasDocument);
}

// Works out the offline state again after the cloud state changed, by the same rule as Initialize.
// The lookup is repeated too, since files may have been stored or removed in the meantime.
SharedTask<void> DashboardOnlineFileModel::OnCloudStateChanged()
{
    auto self = shared_from_this();
    auto offline = ComputeOfflineAvailability();
    const bool downloaded = co_await std::move(offline);
    auto storing = _uiThreadService->InvokeAsync(
        [this, self, downloaded] {
            // The entry may have been disposed during the lookup; its properties then stay as they
            // are.
            if (_disposed)
                return;
            // Must precede the next line, which reads the new value.
            SetValue(_isDownloaded, downloaded, "IsDownloaded");
            SetValue(_isAvailableOffline, _appCloudState->IsAvailableOnlineApi() || _isDownloaded,
                     "IsAvailableOffline");
        },
        false);
    co_await std::move(storing);
}

// Turns one property change into those that follow from it. A new record leads to
// UpdateFromMetadata, whose changes to the user count and the delete permission come back through
// here and rebuild the two texts.
void DashboardOnlineFileModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String("UserCount"))
        UpdateSharedWithDescription();
    else if (name == QLatin1String("MetadataDto"))
        UpdateFromMetadata();
    else if (name == QLatin1String("IsDeleteAllowed"))
        UpdateDeleteDescription();
}

// Looks for this entry's document among the modified records; events without such a list are
// ignored.
void DashboardOnlineFileModel::OnDocumentsEvent(const Cloud::DocumentListEvent& event)
{
    if (!event || !event->Modified)
        return;
    for (const Record& record : *event->Modified) {
        if (record.Id != _metadataDto.Id)
            continue;
        // Does nothing when the record is equal, tags included. The avatars below are reloaded
        // regardless, since they are fetched separately and are no part of that comparison.
        SetMetadataDto(record);
        FireAndForget(LoadAvatars(), QStringLiteral("Unable to load the avatars of a cloud document"));
        // One match is enough: the entry stands for a single document id.
        return;
    }
}

// Copies the record into the bound properties. Sharing, renaming and deleting all hang on the
// owner role. It runs from the constructor and again for each new record.
void DashboardOnlineFileModel::UpdateFromMetadata()
{
    const Record& record = _metadataDto;
    const bool owner = record.Role == UserRole::Owner;
    SetValue(_name, record.Title, "Name");
    SetValue(_isSharable, owner, "IsSharable");
    SetValue(_isRenameAllowed, owner, "IsRenameAllowed");
    SetValue(_lastModified, record.LastModifiedUtc, "LastModified");
    SetValue(_lastModifiedByMe, record.UserLastModifiedUtc, "LastModifiedByMe");
    SetValue(_lastAccessed, record.LastAccessedUtc, "LastAccessed");
    SetValue(_createdUploaded, record.UploadDate, "CreatedUploaded");
    SetValue(_isDeleteAllowed, owner, "IsDeleteAllowed");
    SetValue(_fileSize, record.FileSize, "FileSize");
    SetValue(_tagsCount, static_cast<std::int32_t>(record.Tags.size()), "TagsCount");
    // Derived from the count set just above, so the two lines must keep their order.
    SetValue(_hasTag, _tagsCount > 0, "HasTag");
    // One user is taken off: a record with 1 user gives 0, which IsTagType reads as not shared.
    SetValue(_userCount, record.UserCount - 1, "UserCount");
    // Passes the tags on with the document id, so the tag service hears of them with each new
    // record.
    _fileTagService->AddDocumentTags(record.Tags, record.Id);
}

// Owners are offered to delete the document, others to remove it. The role test is the one that
// sets IsDeleteAllowed, so a change of that property is the right moment to rebuild the text.
void DashboardOnlineFileModel::UpdateDeleteDescription()
{
    const bool owner = _metadataDto.Role == UserRole::Owner;
    SetValue(_deleteDescription, Localizer::Localize(owner ? QStringLiteral("Delete") : QStringLiteral("Remove")),
             "DeleteDescription");
}

void DashboardOnlineFileModel::UpdateSharedWithDescription()
{
    // The plural text starts at two: a record with 3 users gives a count of 2 and the plural,
    // while counts of 1 and 0 take the singular key.
    const QString key = _userCount > 1 ? QStringLiteral("SharedWithPlural") : QStringLiteral("SharedWith");
    SetValue(_sharedWithDescription, Localizer::LocalizeByKeyOrDefault(key, _userCount), "SharedWithDescription");
}

} // namespace Kestrova::Views::Dashboard::v2::Files
