#include "Kv.Cloud/Services/DocumentService.h"

#include "Kv.DataModel/Cloud/Extensions/DtoExtensions.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QThread>

#include <cmath>

namespace Kestrova::Cloud::Services {

using ::Kestrova::Services::HttpProgress;
using ::Kestrova::Services::HttpProgressRecord;
using ::Kestrova::Services::HttpProgressStage;
using ::Kestrova::Services::MultipartFormDataContent;
using Shared::Diagnostics::Logging::Logger;

namespace {

std::int32_t Percent(qint64 done, qint64 total)
{
    // Single precision, the quotient first, then truncated.
    const float ratio = static_cast<float>(done) / static_cast<float>(total);
    return static_cast<std::int32_t>(std::trunc(ratio * 100.0f));
}

// Delivers each percentage to the thread the adapter was made on, after the
// transfer's own handler has returned.
HttpProgress OnCallersContext(IDocumentService::ProgressSink progress,
                              std::function<std::optional<std::int32_t>(const HttpProgressRecord&)> percentOf)
{
    if (!progress)
        return {};
    std::shared_ptr<QObject> context(new QObject, [](QObject* object) { object->deleteLater(); });
    if (QThread::currentThread() != context->thread())
        context->moveToThread(QThread::currentThread());
    auto sink = std::make_shared<IDocumentService::ProgressSink>(std::move(progress));
    return [context, sink, percentOf = std::move(percentOf)](const HttpProgressRecord& record) {
        const auto percent = percentOf(record);
        if (!percent)
            return;
        QMetaObject::invokeMethod(
            context.get(), [sink, value = *percent] { (*sink)(value); }, Qt::QueuedConnection);
    };
}

} // namespace

HttpProgress DocumentService::GetUploadHttpProgress(ProgressSink progress)
{
    return OnCallersContext(std::move(progress), [](const HttpProgressRecord& record) -> std::optional<std::int32_t> {
        if (!record.TotalBytesToSend || *record.TotalBytesToSend == 0)
            return std::nullopt;
        return Percent(record.BytesSent, *record.TotalBytesToSend);
    });
}

HttpProgress DocumentService::GetDownloadHttpProgress(ProgressSink progress)
{
    return OnCallersContext(std::move(progress), [](const HttpProgressRecord& record) -> std::optional<std::int32_t> {
        if (record.Stage != HttpProgressStage::ReceivingContent || !record.TotalBytesToReceive ||
            *record.TotalBytesToReceive == 0)
            return std::nullopt;
        return Percent(record.BytesReceived, *record.TotalBytesToReceive);
    });
}

std::shared_ptr<MultipartFormDataContent>
DocumentService::UploadBody(Stream stream, ::Kestrova::Enumerations::FileCompressionType compressionType,
                            const QString& fileName, QByteArray metadata) const
{
    auto body = std::make_shared<MultipartFormDataContent>();
    body->AddStream(QStringLiteral("file"), std::move(stream), QByteArrayLiteral("application/pdf"), fileName,
                    compressionType == ::Kestrova::Enumerations::FileCompressionType::GZip ? QByteArrayLiteral("gzip")
                                                                                          : QByteArray());
    body->AddBytes(QStringLiteral("data"), std::move(metadata), QByteArrayLiteral("application/json; charset=utf-8"));
    return body;
}

DocumentService::Task<Data::UploadPdfResponseDto>
DocumentService::UploadPdf(Stream document, ::Kestrova::Enumerations::FileCompressionType compressionType, QString title,
                           Data::UploadPdfDto record, ProgressSink progress, std::stop_token stop, QString correlationId)
{
    auto body = UploadBody(std::move(document), compressionType, title,
                           Data::DtoExtensions::ToStringContent(record)->Bytes());
    auto request = EndpointRequestFactory::CreatePostRequest(GetUri(), std::move(correlationId), std::move(body),
                                                             GetUploadHttpProgress(std::move(progress)));
    auto send = _webService->Perform<Data::UploadPdfResponseDto>(std::move(request), std::move(stop));
    co_return co_await std::move(send);
}

DocumentService::Task<DocumentService::Stream> DocumentService::DownloadFromRecord(QUrl recordAddress,
                                                                                  ProgressSink progress)
{
    auto fetch = _webService->Perform<Data::DownloadUriDto>(EndpointRequestFactory::CreateGetRequest(recordAddress));
    const Data::DownloadUriDto address = co_await std::move(fetch);
    const QUrl uri = CheckedDownloadAddress(address.Uri);
    auto download = _webService->DownloadToStream(uri, GetDownloadHttpProgress(std::move(progress)));
    co_return co_await download;
}

DocumentService::Task<DocumentService::Stream> DocumentService::DownloadPdf(QString documentId, ProgressSink progress)
{
    auto download = DownloadFromRecord(GetUri({Id(documentId), QStringLiteral("uri")}), std::move(progress));
    co_return co_await download;
}

DocumentService::Task<QByteArray> DocumentService::DownloadThumbnail(Data::DocumentPageDto page)
{
    const QUrl uri = CheckedDownloadAddress(page.RasterBlob);
    auto download = _webService->Download(uri);
    co_return co_await std::move(download);
}

// ---- page templates

DocumentService::Task<QList<Data::Document::DocumentTemplateDto>> DocumentService::GetPageTemplates()
{
    auto fetch = _webService->Perform<QList<Data::Document::DocumentTemplateDto>>(
        EndpointRequestFactory::CreateGetRequest(GetTemplateUri()));
    co_return co_await std::move(fetch);
}

DocumentService::Task<bool> DocumentService::UploadPageTemplatePdf(Stream stream,
                                                                   ::Kestrova::Enumerations::FileCompressionType compressionType,
                                                                   QString fileName,
                                                                   Data::Document::UploadPageTemplatePdfDto record,
                                                                   ProgressSink progress, std::stop_token stop,
                                                                   QString correlationId)
{
    auto body = UploadBody(std::move(stream), compressionType, fileName,
                           Data::DtoExtensions::ToStringContent(record)->Bytes());
    auto request = EndpointRequestFactory::CreatePostRequest(GetTemplateUri(), std::move(correlationId), std::move(body),
                                                             GetUploadHttpProgress(std::move(progress)));
    try {
        auto send = _webService->Perform(std::move(request), std::move(stop));
        const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(send);
        co_return response.IsSuccessStatusCode();
    } catch (const WebServiceException& error) {
        const QString text = error.Response() ? QString::fromUtf8(error.Response()->Content) : QString();
        Logger::AsWarning(QStringLiteral("Unable to create new document template %1").arg(text)).Write();
        throw;
    }
}

DocumentService::Task<DocumentService::Stream> DocumentService::DownloadPageTemplatePdf(QString templateId,
                                                                                       ProgressSink progress)
{
    auto download = DownloadFromRecord(GetTemplateUri({Id(templateId), QStringLiteral("uri")}), std::move(progress));
    co_return co_await download;
}

DocumentService::Task<bool> DocumentService::RemovePageTemplate(QString templateId)
{
    try {
        auto send = _webService->Perform(EndpointRequestFactory::CreateDeleteRequest(GetTemplateUri({Id(templateId)})));
        const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(send);
        co_return response.IsSuccessStatusCode();
    } catch (const WebServiceException& error) {
        // Gone either way.
        if (error.Response() && error.Response()->StatusCode == 404)
            co_return true;
        Logger::WithException(std::current_exception(), true).AsError(QStringLiteral("RemovePageTemplate")).Write();
        throw;
    }
}

DocumentService::Task<bool> DocumentService::EditPageTemplateName(QString templateId, QString name, QString correlationId)
{
    // The one field, named as the service's records are.
    const QJsonObject body{{QStringLiteral("name"), name}};
    auto content = std::make_shared<::Kestrova::Services::StringContent>(
        QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)), QByteArrayLiteral("application/json"));
    auto send = _webService->Perform(
        EndpointRequestFactory::CreatePutRequest(GetTemplateUri({Id(templateId)}), std::move(correlationId), content));
    const ::Kestrova::Services::HttpResponseMessage response = co_await std::move(send);
    co_return response.IsSuccessStatusCode();
}

} // namespace Kestrova::Cloud::Services
