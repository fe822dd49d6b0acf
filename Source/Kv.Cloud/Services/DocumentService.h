#pragma once

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/Cloud/Http/MultipartFormDataContent.h"

#include <initializer_list>
#include <source_location>

namespace Kestrova::Cloud::Services {

// The document endpoints as requests over the REST client; no state of its
// own. Ids from the service go into addresses percent-encoded, so none can
// climb the path; download addresses must be https (http only to the
// loopback host of a loopback deployment).
class DocumentService final : public IDocumentService
{
public:
    static inline const QString UsersPath = QStringLiteral("users");
    static inline const QByteArray DocumentVersionHeader = QByteArrayLiteral("x-document-version");
    static inline const QString StatisticsPath = QStringLiteral("annotation-statistics");

    // Throws ArgumentNullException naming "webService" or "apiVersionService".
    DocumentService(std::shared_ptr<IWebService> webService, std::shared_ptr<IApiVersionService> apiVersionService);

    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    Task<void> ChangeUserRole(QString documentId, QString userId, UserRole role) override;
    Task<QString> ConsumeLink(QString linkId) override;
    Task<QString> AcceptInvite(QString inviteId) override;
    Task<QUrl> CreateLink(QString documentId, UserRole role) override;
    Task<void> RevokeLink(QString documentId, UserRole role, bool removeUsers) override;
    Task<void> DeleteDocument(QString documentId) override;
    Task<Stream> DownloadPdf(QString documentId, ProgressSink progress = {}) override;
    Task<QByteArray> DownloadThumbnail(Data::DocumentPageDto page) override;
    Task<Data::DocumentDto> GetDocument(QString documentId) override;
    Task<std::int32_t> GetDocumentVersion(QString documentId) override;
    Task<bool> HasAccess(QString documentId) override;
    Task<QList<Data::DocumentMetaDataDto>> GetDocuments() override;
    Task<void> InviteUser(QString documentId, QString email, UserRole role) override;
    Task<void> Migrate(QString documentId) override;
    Task<void> RevokeAllUsers(QString documentId) override;
    Task<void> RevokeUser(QString documentId, QString userId) override;
    Task<Data::UploadPdfResponseDto> UploadPdf(Stream document, ::Kestrova::Enumerations::FileCompressionType compressionType,
                                               QString title, Data::UploadPdfDto record, ProgressSink progress,
                                               std::stop_token stop, QString correlationId) override;
    Task<void> AddRecentDocument(QString documentId) override;
    Task<QList<Data::RecentDocumentDto>> GetRecentDocuments() override;
    Task<Data::UserStatisticsDto> GetUserStatistics() override;
    Task<Data::User::UserInfoDto> GetUserInfo() override;
    Task<Data::UploadEmailResultDto> EnableEmailUpload() override;
    Task<void> DisableEmailUpload() override;
    Task<void> UpdateEmailAllowList(QStringList toAdd, QStringList toRemove) override;
    Task<Data::RegenerateEmailResultDto> RegenerateUploadEmail() override;
    Task<Data::DocumentAnnotationStatisticsDto> GetDocumentAnnotationStatistics(QString documentId) override;
    Task<Data::AnnotationBulkStatusDto> GetAnnotationUploadBulkStatus(QString documentId, QString correlationId) override;
    Task<void> RenameDocument(QString documentId, QString title, QString correlationId = {}) override;
    Task<Data::ConfigDto> GetConfig() override;
    Task<QList<Data::Document::DocumentTemplateDto>> GetPageTemplates() override;
    Task<bool> UploadPageTemplatePdf(Stream stream, ::Kestrova::Enumerations::FileCompressionType compressionType,
                                     QString fileName, Data::Document::UploadPageTemplatePdfDto record,
                                     ProgressSink progress, std::stop_token stop, QString correlationId) override;
    Task<Stream> DownloadPageTemplatePdf(QString templateId, ProgressSink progress = {}) override;
    Task<bool> RemovePageTemplate(QString templateId) override;
    Task<bool> EditPageTemplateName(QString templateId, QString name, QString correlationId = {}) override;

    // Whole percent of the bytes sent, delivered to the context this is made
    // on; none without a sink.
    static ::Kestrova::Services::HttpProgress GetUploadHttpProgress(ProgressSink progress);
    // Whole percent of the bytes received while the content arrives.
    static ::Kestrova::Services::HttpProgress GetDownloadHttpProgress(ProgressSink progress);

    // The document id a 409 answer names in its first error entry with a
    // state; empty otherwise.
    static QString TryGetDocumentIdFromLinkFailure(const WebServiceException& error);

    // A part is used as it stands ("me/mail-upload/enable"); an id goes
    // through Id first.
    QUrl GetUri(std::initializer_list<QString> parts = {}) const;
    QUrl GetTemplateUri(std::initializer_list<QString> parts = {}) const;
    QUrl GetUserUri(std::initializer_list<QString> parts = {}) const;
    // The id as one path segment.
    static QString Id(const QString& id);

    // A download address the service handed out, refused with
    // WebServiceException unless it is https, or http to the loopback host
    // when the service itself is there.
    QUrl CheckedDownloadAddress(const QString& address) const;

private:
    QUrl Address(const QString& root, std::initializer_list<QString> parts) const;
    std::shared_ptr<::Kestrova::Services::MultipartFormDataContent>
    UploadBody(Stream stream, ::Kestrova::Enumerations::FileCompressionType compressionType, const QString& fileName,
               QByteArray metadata) const;
    Task<Stream> DownloadFromRecord(QUrl recordAddress, ProgressSink progress);
    // Failures are logged under the operation given by where, not this helper.
    Task<QString> OpenSharedDocument(EndpointRequest request, QString description, QString property, QString argument,
                                     std::source_location where);

    std::shared_ptr<IWebService> _webService;
    std::shared_ptr<IApiVersionService> _apiVersionService;
};

} // namespace Kestrova::Cloud::Services
