#include "Kv.Cloud/Services/DownloadOperations.h"

#include "Kv.Cloud/Exceptions/WebServiceException.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include <QUrl>

#include <vector>

namespace Kestrova::Cloud::Services {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Type = Enumerations::CloudResourceType;

template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name)
{
    if (!service)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    return service;
}

// The value a new subscriber would get first, or null.
template <typename T>
T FirstKept(const CacheStream<T>& stream)
{
    if (!stream)
        return T{};
    auto kept = stream->KeptValues();
    return kept.empty() ? T{} : kept.front();
}

QString PageLockKey(const QString& documentId, const QString& pageId)
{
    return documentId + QLatin1Char('/') + pageId;
}

} // namespace

DownloadOperations::DownloadOperations(std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                       std::shared_ptr<IDocumentService> documentService,
                                       std::shared_ptr<IDocumentDataService> documentDataService,
                                       std::shared_ptr<IUserCloudService> userCloudService,
                                       std::shared_ptr<IDataRepository> dataRepository,
                                       std::shared_ptr<IWebService> webService,
                                       std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appCloudState(Required(std::move(appCloudState), "appCloudState"))
    , _documentService(Required(std::move(documentService), "documentService"))
    , _documentDataService(Required(std::move(documentDataService), "documentDataService"))
    , _userCloudService(Required(std::move(userCloudService), "userCloudService"))
    , _dataRepository(Required(std::move(dataRepository), "dataRepository"))
    , _webService(Required(std::move(webService), "webService"))
    , _appSettings(Required(std::move(appSettings), "appSettings"))
{
}

Shared::Types::Async::AsyncLock<>::LockAwaiter DownloadOperations::LockPage(const QString& documentId,
                                                                          const QString& pageId)
{
    return _pageLocks.Lock(PageLockKey(documentId, pageId));
}

DownloadOperations::Task<void> DownloadOperations::Refresh(CloudResource resource)
{
    if (!_appCloudState->IsAvailableOnlineApi())
        co_return;
    switch (resource.Type) {
    case Type::Documents: {
        auto run = DownloadDocuments();
        co_await run;
        break;
    }
    case Type::RecentDocuments: {
        auto run = DownloadRecentDocuments();
        co_await run;
        break;
    }
    case Type::Document: {
        auto run = DownloadDocument(resource.DocumentId, resource.Version);
        co_await run;
        break;
    }
    case Type::DocumentPdf: {
        auto run = DownloadPdf(resource.DocumentId, resource.Progress);
        co_await run;
        break;
    }
    case Type::Annotation: {
        auto run = DownloadAnnotations(resource.DocumentId, resource.PageId);
        co_await run;
        break;
    }
    case Type::Bookmarks: {
        auto run = DownloadBookmarks(resource.DocumentId);
        co_await run;
        break;
    }
    case Type::Calibration: {
        auto run = DownloadCalibration(resource.DocumentId, resource.PageId);
        co_await run;
        break;
    }
    case Type::UserProfile: {
        auto run = DownloadUserProfile(resource.UserId, resource.Link);
        co_await run;
        break;
    }
    case Type::DocumentUserProfile: {
        auto run = DownloadDocumentUserProfile(resource.DocumentId, resource.UserId, resource.Link);
        co_await run;
        break;
    }
    case Type::DocumentThumbnail: {
        auto run = DownloadThumbnail(resource.DocumentId, resource.Link);
        co_await run;
        break;
    }
    case Type::Usage: {
        auto run = DownloadUsages();
        co_await run;
        break;
    }
    case Type::AnnotationResource: {
        auto run = DownloadAnnotationResource(resource);
        co_await run;
        break;
    }
    case Type::Config: {
        auto run = DownloadConfig();
        co_await run;
        break;
    }
    case Type::UserSignatures: {
        auto run = DownloadSignatures();
        co_await run;
        break;
    }
    case Type::DocumentTemplates: {
        auto run = DownloadDocumentTemplates();
        co_await run;
        break;
    }
    case Type::Users:
    case Type::DocumentTemplatePdf:
        break;
    }
}

// ---- lists

DownloadOperations::Task<void> DownloadOperations::DownloadDocuments()
{
    auto fetch = _documentService->GetDocuments();
    QList<Data::DocumentMetaDataDto> documents = co_await fetch;
    auto store = _dataRepository->SetDocuments(std::move(documents));
    co_await store;
}

DownloadOperations::Task<void> DownloadOperations::DownloadRecentDocuments()
{
    auto fetch = _documentService->GetRecentDocuments();
    QList<Data::RecentDocumentDto> documents = co_await fetch;
    auto store = _dataRepository->SetRecentDocuments(std::move(documents));
    co_await store;
}

DownloadOperations::Task<void> DownloadOperations::DownloadUsages()
{
    auto fetch = _documentService->GetUserStatistics();
    Data::UserStatisticsDto statistics = co_await fetch;
    auto store = _dataRepository->SetUserStatistics(std::move(statistics));
    co_await store;
}

DownloadOperations::Task<void> DownloadOperations::DownloadConfig()
{
    auto fetch = _documentService->GetConfig();
    const Data::ConfigDto config = co_await fetch;
    _appCloudState->SetAnnotationProcessingVersion(config.AnnotationProcessingVersion);
}

// ---- one document

DownloadOperations::Task<Data::DocumentDto> DownloadOperations::DownloadDocument(QString documentId,
                                                                                std::int32_t version)
{
    CachedDocument cached;
    auto has = _dataRepository->HasDocument(documentId);
    if (co_await has) {
        auto get = _dataRepository->GetDocument(documentId);
        cached = FirstKept(co_await get);
    }
    if (cached) {
        if (version == -1) {
            auto current = _documentService->GetDocumentVersion(documentId);
            version = co_await current;
        }
        if (cached->Version == version)
            co_return *cached;
    }
    auto fetch = _documentService->GetDocument(documentId);
    Data::DocumentDto document = co_await fetch;
    auto store = _dataRepository->SetDocument(document);
    co_await store;
    auto stored = _dataRepository->GetDocument(documentId);
    const CachedDocument kept = FirstKept(co_await stored);
    co_return kept ? *kept : document;
}

// ---- binary content, fetched once

DownloadOperations::Task<QByteArray> DownloadOperations::DownloadBytes(QString address)
{
    const QUrl uri(address, QUrl::StrictMode);
    if (address.isEmpty() || !uri.isValid() || uri.isRelative())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Not an absolute address."),
                                                     QStringLiteral("uri"));
    auto download = _webService->Download(uri);
    co_return co_await std::move(download);
}

DownloadOperations::Task<void> DownloadOperations::DownloadPdf(QString documentId, CloudResource::ProgressSink progress)
{
    auto has = _dataRepository->HasPdf(documentId);
    if (co_await has)
        co_return;
    auto download = _documentService->DownloadPdf(documentId, std::move(progress));
    const IDocumentService::Stream content = co_await download;
    auto store = _dataRepository->SetPdf(documentId, content);
    co_await store;
}

DownloadOperations::Task<void> DownloadOperations::DownloadThumbnail(QString documentId, QString link)
{
    auto has = _dataRepository->HasThumbnail(documentId);
    if (co_await has)
        co_return;
    auto download = DownloadBytes(link);
    QByteArray bytes = co_await download;
    auto store = _dataRepository->SetThumbnail(documentId, std::move(bytes));
    co_await store;
}

DownloadOperations::Task<void> DownloadOperations::DownloadUserProfile(QString userId, QString link)
{
    auto has = _dataRepository->HasUserProfile(userId);
    if (co_await has || link.isEmpty())
        co_return;
    auto download = DownloadBytes(link);
    QByteArray bytes = co_await download;
    auto store = _dataRepository->SetUserProfile(userId, std::move(bytes));
    co_await store;
}

DownloadOperations::Task<void> DownloadOperations::DownloadDocumentUserProfile(QString documentId, QString userId,
                                                                               QString link)
{
    auto has = _dataRepository->HasDocumentUserProfile(documentId, userId);
    if (co_await has || link.isEmpty())
        co_return;
    auto download = DownloadBytes(link);
    QByteArray bytes = co_await download;
    auto store = _dataRepository->SetDocumentUserProfile(documentId, userId, std::move(bytes));
    co_await store;
}

DownloadOperations::Task<void> DownloadOperations::DownloadAnnotationResource(CloudResource resource)
{
    auto fetch = _documentDataService->GetAnnotations(resource.DocumentId, resource.PageId, {resource.AnnotationId});
    const QList<Data::AnnotationRootDto> roots = co_await fetch;
    if (roots.isEmpty())
        co_return;
    const auto& resources = roots.front().Resources;
    const auto found = resources.constFind(resource.ResourceId);
    if (found == resources.constEnd())
        co_return;
    auto download = DownloadBytes(found->Uri);
    QByteArray bytes = co_await download;
    auto store = _dataRepository->SetResource(resource.ResourceId, std::move(bytes));
    co_await store;
}

// ---- a page's annotations

DownloadOperations::Task<void> DownloadOperations::DownloadAnnotations(QString documentId, QString pageId)
{
    auto hashing = _dataRepository->GetHash(documentId, pageId);
    const QString hash = co_await hashing;
    auto checking = _documentDataService->IsHashUpToDate(documentId, pageId, hash);
    if (co_await checking)
        co_return;
    auto indexing = _documentDataService->GetAnnotationIndex(documentId, pageId);
    const Data::AnnotationIndexDto index = co_await indexing;

    Task<void> resources;
    {
        // From the read of the cached list to its write: a change stored by
        // the notification handlers in between would otherwise be lost.
        auto held = co_await LockPage(documentId, pageId);

        // The service's list alone: a queued command's copy is no record of
        // the service's, to stand in for a fetch or be written as one.
        auto reading = _dataRepository->GetAnnotationsFromServerOnly(documentId, pageId);
        QList<Data::AnnotationDto> working = co_await reading;

        QStringList fetchIds;
        QSet<QString> indexed;
        for (const auto& entry : index.Annotations) {
            indexed.insert(entry.Id);
            const auto record = std::find_if(working.begin(), working.end(),
                                             [&](const Data::AnnotationDto& a) { return a.AnnotationId == entry.Id; });
            if (record == working.end()) {
                fetchIds.append(entry.Id);
            } else if (record->Revision != entry.Revision) {
                fetchIds.append(entry.Id);
                working.erase(record);
            }
        }
        const bool fetched = !fetchIds.isEmpty();
        if (fetched) {
            auto fetch = _documentDataService->GetAnnotations(documentId, pageId, fetchIds);
            QList<Data::AnnotationRootDto> roots = co_await fetch;
            for (const auto& root : roots)
                if (root.Annotation)
                    working.append(*root.Annotation);
            resources = DownloadResources(std::move(roots));
        }
        const auto removed = working.removeIf([&](const Data::AnnotationDto& a) { return !indexed.contains(a.AnnotationId); });
        if (removed > 0 || fetched) {
            auto storing = _dataRepository->SetAnnotations(documentId, pageId, std::move(working));
            co_await storing;
            auto storingHash = _dataRepository->SetHash(documentId, pageId, index.ClientHash);
            co_await storingHash;
        }
    }

    auto pendingRead = _dataRepository->GetPendingAnnotationCommands(documentId, pageId);
    const QList<Data::UploadAnnotationDto> pending = co_await pendingRead;
    AnnotationCommandMap confirmed;
    for (const auto& command : pending) {
        if (!command.Data)
            continue;
        // The hub's records of a command may have come before the page
        // listened: the service's index shows it as well.
        const auto indexed = std::find_if(index.Annotations.cbegin(), index.Annotations.cend(),
                                          [&](const auto& entry) { return entry.Id == command.Data->AnnotId; });
        const bool shown = command.Data->IsSettledBy(
            indexed == index.Annotations.cend() ? std::nullopt : std::optional(indexed->Revision));
        if (IsConfirmed(command.State, command.TimeSent) ||
            (command.State == Enumerations::CommandState::Sent && shown))
            confirmed.insert(command.Data->Id, command.Data);
    }
    auto acknowledging = _dataRepository->UpdatePendingAnnotationCommands(documentId, pageId, std::move(confirmed), {},
                                                                          Enumerations::CommandState::Acknowledged);
    co_await acknowledging;

    if (resources.IsValid())
        co_await resources;
}

DownloadOperations::Task<void> DownloadOperations::DownloadResources(QList<Data::AnnotationRootDto> roots)
{
    for (const auto& root : roots) {
        for (auto entry = root.Resources.constBegin(); entry != root.Resources.constEnd(); ++entry) {
            auto has = _dataRepository->HasResource(entry.key());
            if (co_await has)
                continue;
            auto download = DownloadBytes(entry->Uri);
            QByteArray bytes = co_await download;
            auto store = _dataRepository->SetResource(entry.key(), std::move(bytes));
            co_await store;
        }
    }
}

bool DownloadOperations::IsConfirmed(Enumerations::CommandState state, const QDateTime& timeSent) const
{
    return state == Enumerations::CommandState::Sent && timeSent.isValid() && timeSent.addSecs(60) <= UtcNow();
}

// ---- bookmarks, signatures, calibration

DownloadOperations::Task<void> DownloadOperations::DownloadBookmarks(QString documentId)
{
    auto fetch = _documentDataService->GetBookmarks(documentId);
    QList<Data::BookmarkDto> bookmarks = co_await fetch;
    auto store = _dataRepository->SetBookmarks(documentId, std::move(bookmarks));
    co_await store;
    auto reading = _dataRepository->GetBookmarkCommands(documentId);
    std::optional<QList<Data::UploadBookmarkDto>> commands = co_await reading;
    if (!commands)
        co_return;
    for (auto& command : *commands)
        if (IsConfirmed(command.State, command.TimeSent))
            command.State = Enumerations::CommandState::Acknowledged;
    auto update = _dataRepository->UpdatePendingBookmarkCommands(documentId, std::move(*commands));
    co_await update;
}

DownloadOperations::Task<void> DownloadOperations::DownloadSignatures()
{
    auto fetch = _userCloudService->GetSignatures();
    QList<Data::User::UserSignatureDto> signatures = co_await fetch;
    auto store = _dataRepository->SetUserSignatures(std::move(signatures));
    co_await store;
    auto reading = _dataRepository->GetPendingUserSignatureCommands();
    QList<Data::UploadUserSignatureDto> commands = co_await reading;
    for (auto& command : commands)
        if (IsConfirmed(command.State, command.TimeSent))
            command.State = Enumerations::CommandState::Acknowledged;
    auto update = _dataRepository->UpdatePendingSignatureCommands(std::move(commands));
    co_await update;
}

DownloadOperations::Task<void> DownloadOperations::DownloadCalibration(QString documentId, QString pageId)
{
    auto fetch = _documentDataService->GetCalibration(documentId, pageId);
    const std::optional<Data::CalibrationDto> calibration = co_await fetch;
    auto store = _dataRepository->SetCalibration(documentId, pageId, calibration);
    co_await store;
    auto reading = _dataRepository->GetPendingCalibrationCommand(documentId, pageId);
    std::optional<Data::UploadCalibrationDto> pending = co_await reading;
    if (!pending || !calibration || !(pending->Data == *calibration))
        co_return;
    pending->State = Enumerations::CommandState::Acknowledged;
    auto update = _dataRepository->SetPendingCalibrationCommand(documentId, pageId, std::move(*pending));
    co_await update;
}

// ---- page templates

DownloadOperations::Task<void> DownloadOperations::DownloadDocumentTemplates()
{
    auto fetch = _documentService->GetPageTemplates();
    QList<Data::Document::DocumentTemplateDto> templates = co_await fetch;
    std::vector<Task<void>> downloads;
    downloads.reserve(static_cast<std::size_t>(templates.size()) * 2);
    for (const auto& item : templates) {
        downloads.push_back(DownloadTemplateThumbnail(item.Id, item.ThumbnailBlob));
        downloads.push_back(DownloadTemplatePdf(item.Id, item.Blob));
    }
    const auto count = templates.size();
    auto store = _dataRepository->SetDocumentTemplates(std::move(templates));
    std::exception_ptr storeError;
    try {
        co_await store;
    } catch (...) {
        // The started downloads still run to their end before this fails.
        storeError = std::current_exception();
    }
    auto all = Shared::Types::Async::WhenAll(std::move(downloads));
    co_await all;
    if (storeError)
        std::rethrow_exception(storeError);
    Logger::Write(SeverityLevel::Information, QStringLiteral("Download document templates, count: %1").arg(count));
}

DownloadOperations::Task<void> DownloadOperations::DownloadTemplateThumbnail(QString templateId, QString address)
{
    // A template the service has made no picture of yet is still a template:
    // its missing thumbnail must not fail the refresh of every template.
    if (address.isEmpty())
        co_return;
    auto has = _dataRepository->HasDocumentTemplateThumbnail(templateId);
    if (co_await has)
        co_return;
    auto download = DownloadBytes(address);
    QByteArray bytes = co_await download;
    auto store = _dataRepository->SetDocumentTemplateThumbnail(templateId, std::move(bytes));
    co_await store;
    Logger::Write(SeverityLevel::Information,
                  QStringLiteral("Download template thumbnail ") + templateId + QStringLiteral(", thumbnailBlog: ") + address);
}

DownloadOperations::Task<void> DownloadOperations::DownloadTemplatePdf(QString templateId, QString address)
{
    auto has = _dataRepository->HasDocumentTemplate(templateId);
    if (co_await has)
        co_return;
    const QUrl uri(address, QUrl::StrictMode);
    if (address.isEmpty() || !uri.isValid() || uri.isRelative())
        throw WebServiceException(QStringLiteral("invalid template blob url"));
    auto download = _webService->Download(uri);
    QByteArray bytes = co_await std::move(download);
    auto store = _dataRepository->SetDocumentTemplate(templateId, std::move(bytes));
    co_await store;
    Logger::Write(SeverityLevel::Information, QStringLiteral("Download template pdf ") + templateId);
}

} // namespace Kestrova::Cloud::Services
