#include "Kv.Cloud/Services/DocumentDataService.h"

#include "Kv.Cloud/Services/Private/CloudUriBuilder.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Extensions/DtoExtensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Cloud::Services {

using Data::DtoExtensions;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;

namespace {

QString Segment(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

} // namespace

DocumentDataService::DocumentDataService(std::shared_ptr<IWebService> webService,
                                         std::shared_ptr<IApiVersionService> apiVersionService,
                                         std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                         std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _webService(std::move(webService)), _apiVersionService(std::move(apiVersionService)),
      _appCloudState(std::move(appCloudState)), _appSettings(std::move(appSettings))
{
    Guard::IsNotNull(_appSettings, "appSettings");
}

QString DocumentDataService::Append(QString text, std::initializer_list<QString> segments)
{
    for (const QString& segment : segments) {
        if (!segment.startsWith(QLatin1Char('?')))
            text += QLatin1Char('/');
        text += segment;
    }
    return text;
}

QUrl DocumentDataService::GetUri(const QString& documentId, std::initializer_list<QString> segments) const
{
    const QString base = _apiVersionService->GetFullUrl() + QStringLiteral("/documents/") + Segment(documentId) +
                         QStringLiteral("/data");
    return QUrl(Append(base, segments), QUrl::StrictMode);
}

QUrl DocumentDataService::GetAnnotationUri(const QString& documentId, const QString& pageId,
                                           std::initializer_list<QString> segments) const
{
    const QString base = _apiVersionService->GetFullUrl() + QStringLiteral("/documents/") + Segment(documentId) +
                         QStringLiteral("/data/") + Segment(pageId) + QStringLiteral("/annotations");
    return QUrl(Append(base, segments), QUrl::StrictMode);
}

DocumentDataService::Task<bool> DocumentDataService::IsHashUpToDate(QString documentId, QString pageId, QString hash)
{
    auto fetch = _webService->Perform<Data::CheckHashDto>(
        EndpointRequestFactory::CreateGetRequest(GetAnnotationUri(documentId, pageId, {Segment(hash)})));
    const Data::CheckHashDto answer = co_await std::move(fetch);
    co_return answer.IsUpToDate;
}

DocumentDataService::Task<Data::AnnotationIndexDto> DocumentDataService::GetAnnotationIndex(QString documentId,
                                                                                            QString pageId)
{
    auto fetch = _webService->Perform<Data::AnnotationIndexDto>(
        EndpointRequestFactory::CreateGetRequest(GetAnnotationUri(documentId, pageId)));
    co_return co_await std::move(fetch);
}

DocumentDataService::Task<QList<Data::AnnotationRootDto>>
DocumentDataService::GetAnnotations(QString documentId, QString pageId, QStringList annotationIds)
{
    if (annotationIds.isEmpty())
        co_return QList<Data::AnnotationRootDto>();
    Data::AnnotationFetchBatchDto body;
    body.AnnotationIds = std::move(annotationIds);
    auto request = EndpointRequestFactory::CreatePostRequest(
        GetAnnotationUri(documentId, pageId, {QStringLiteral("fetch-batch")}), EndpointRequestFactory::NewCorrelationId(),
        DtoExtensions::ToStringContent(body));
    auto send = _webService->Perform(request);
    const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(send);
    const QByteArray content = response.Content.trimmed();
    if (content.isEmpty() || content == "null")
        throw WebServiceException(QStringLiteral("Invalid rootDto object returned from server"), std::move(request),
                                  response);
    Data::AnnotationRootsDto roots = IWebService::ReadDto<Data::AnnotationRootsDto>(content);
    // The annotation carries the server's revision of its root.
    for (Data::AnnotationRootDto& root : roots.Annotations)
        if (root.Annotation)
            root.Annotation->Revision = root.Revision;
    co_return roots.Annotations;
}

DocumentDataService::Task<QList<Data::UploadAnnotationResponseDto>>
DocumentDataService::SendCommands(QString documentId, QString pageId, Data::AnnotationUploadRootDto root,
                                  std::stop_token stop, QString correlationId)
{
    if (root.Commands.isEmpty())
        co_return QList<Data::UploadAnnotationResponseDto>();
    if (_appSettings->Get(AppData::Settings::Keys::FileLogMode) == DetailedFileLogMode) {
        QStringList annotationIds;
        for (const auto& command : root.Commands)
            annotationIds.append(command ? command->AnnotId : QString());
        QStringList resourceIds;
        for (const auto& resource : root.Resources)
            resourceIds.append(resource.Id);
        Logger::AsVerbose(QStringLiteral("Upload annotations"))
            .WithProperty(QStringLiteral("AnnotationIds"), annotationIds.join(QLatin1Char(',')))
            .WithProperty(QStringLiteral("ResourceIds"), resourceIds.join(QLatin1Char(',')))
            .WithProperty(QStringLiteral("PageId"), pageId)
            .WithProperty(QStringLiteral("DocumentId"), documentId)
            .Write();
    }
    Private::CloudUriBuilder builder;
    builder.AppendPath(_apiVersionService->GetFullUrl())
        .AppendPath(QStringLiteral("documents"))
        .AppendPathSegment(documentId)
        .AppendPath(QStringLiteral("data"))
        .AppendPathSegment(pageId)
        .AppendPath(QStringLiteral("annotations"))
        .AppendQuery(QStringLiteral("apv"), QString::number(_appCloudState->AnnotationProcessingVersion()));
    auto send = _webService->Perform<QList<Data::UploadAnnotationResponseDto>>(
        EndpointRequestFactory::CreatePostRequest(builder.Build(), std::move(correlationId),
                                                  DtoExtensions::ToStringContent(root)),
        std::move(stop));
    co_return co_await std::move(send);
}

DocumentDataService::Task<QList<Data::UploadAnnotationResponseDto>>
DocumentDataService::UploadBulkAnnotations(QString documentId, Data::Annotation::AnnotationBulkUploadDto bulk,
                                           QString correlationId, std::stop_token stop)
{
    auto send = _webService->Perform<QList<Data::UploadAnnotationResponseDto>>(
        EndpointRequestFactory::CreatePostRequest(GetUri(documentId, {QStringLiteral("bulk-annotations")}),
                                                  std::move(correlationId), DtoExtensions::ToStringContent(bulk.Root)),
        std::move(stop));
    co_return co_await std::move(send);
}

DocumentDataService::Task<QList<Data::BookmarkDto>> DocumentDataService::GetBookmarks(QString documentId)
{
    auto fetch = _webService->Perform<Data::BookmarksDto>(
        EndpointRequestFactory::CreateGetRequest(GetUri(documentId, {QStringLiteral("bookmarks")})));
    const Data::BookmarksDto answer = co_await std::move(fetch);
    co_return answer.Bookmarks;
}

DocumentDataService::Task<void> DocumentDataService::SendBookmarkCommands(QString documentId,
                                                                          QList<Data::BookmarkCommandDto> commands,
                                                                          std::stop_token stop, QString correlationId)
{
    auto send = _webService->Perform(
        EndpointRequestFactory::CreatePostRequest(GetUri(documentId, {QStringLiteral("bookmarks")}),
                                                  std::move(correlationId), DtoExtensions::ToStringContent(commands)),
        std::move(stop));
    co_await std::move(send);
}

DocumentDataService::Task<std::optional<Data::CalibrationDto>> DocumentDataService::GetCalibration(QString documentId,
                                                                                                  QString pageId)
{
    auto fetch = _webService->Perform<Data::CalibrationRootDto>(
        EndpointRequestFactory::CreateGetRequest(GetUri(documentId, {Segment(pageId), QStringLiteral("calibration")})));
    const Data::CalibrationRootDto answer = co_await std::move(fetch);
    co_return answer.Calibration;
}

DocumentDataService::Task<void> DocumentDataService::SetCalibration(QString documentId, QString pageId,
                                                                    Data::CalibrationDto calibration,
                                                                    QString correlationId)
{
    auto send = _webService->Perform(EndpointRequestFactory::CreatePutRequest(
        GetUri(documentId, {Segment(pageId), QStringLiteral("calibration")}), std::move(correlationId),
        DtoExtensions::ToStringContent(calibration)));
    co_await std::move(send);
}

DocumentDataService::Task<void> DocumentDataService::DeleteCalibration(QString documentId, QString pageId)
{
    auto send = _webService->Perform(EndpointRequestFactory::CreateDeleteRequest(
        GetUri(documentId, {Segment(pageId), QStringLiteral("calibration")})));
    co_await std::move(send);
}

} // namespace Kestrova::Cloud::Services
