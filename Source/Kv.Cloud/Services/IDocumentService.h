#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/Data/UserRecords.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Cloud::Services {

// The cloud's endpoints for documents as a whole: lists, versions, sharing,
// the user's account, page templates and PDF transfer. Failures of the REST
// client reach the caller unless a member says otherwise.
class IDocumentService
{
public:
    // Whole percent, on the context the operation was called from.
    using ProgressSink = std::function<void(std::int32_t percent)>;
    using Stream = std::shared_ptr<Shared::Services::Storage::ByteStream>;
    using UserRole = ::Kestrova::Cloud::Enumerations::UserRole;

    virtual ~IDocumentService() = default;

    virtual Shared::Types::Async::SharedTask<void> ChangeUserRole(QString documentId, QString userId, UserRole role) = 0;
    // The shared document's id; empty when no document can be opened.
    virtual Shared::Types::Async::SharedTask<QString> ConsumeLink(QString linkId) = 0;
    virtual Shared::Types::Async::SharedTask<QString> AcceptInvite(QString inviteId) = 0;
    // The share link for a reader or a collaborator; an owner link is refused
    // with ArgumentException before anything is sent.
    virtual Shared::Types::Async::SharedTask<QUrl> CreateLink(QString documentId, UserRole role) = 0;
    virtual Shared::Types::Async::SharedTask<void> RevokeLink(QString documentId, UserRole role, bool removeUsers) = 0;
    virtual Shared::Types::Async::SharedTask<void> DeleteDocument(QString documentId) = 0;
    // The PDF, read from a temporary file that goes with the stream.
    virtual Shared::Types::Async::SharedTask<Stream> DownloadPdf(QString documentId, ProgressSink progress = {}) = 0;
    virtual Shared::Types::Async::SharedTask<QByteArray> DownloadThumbnail(Data::DocumentPageDto page) = 0;
    virtual Shared::Types::Async::SharedTask<Data::DocumentDto> GetDocument(QString documentId) = 0;
    // -1 when the service names no version, 0 when it names none readable.
    virtual Shared::Types::Async::SharedTask<std::int32_t> GetDocumentVersion(QString documentId) = 0;
    // Never fails: any failure is false.
    virtual Shared::Types::Async::SharedTask<bool> HasAccess(QString documentId) = 0;
    // Every page of the list, in the service's order.
    virtual Shared::Types::Async::SharedTask<QList<Data::DocumentMetaDataDto>> GetDocuments() = 0;
    virtual Shared::Types::Async::SharedTask<void> InviteUser(QString documentId, QString email, UserRole role) = 0;
    virtual Shared::Types::Async::SharedTask<void> Migrate(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<void> RevokeAllUsers(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<void> RevokeUser(QString documentId, QString userId) = 0;
    // The stream is read from its position while it is sent; the caller keeps
    // it until the operation ends.
    virtual Shared::Types::Async::SharedTask<Data::UploadPdfResponseDto>
    UploadPdf(Stream document, ::Kestrova::Enumerations::FileCompressionType compressionType, QString title,
              Data::UploadPdfDto record, ProgressSink progress, std::stop_token stop, QString correlationId) = 0;
    virtual Shared::Types::Async::SharedTask<void> AddRecentDocument(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<QList<Data::RecentDocumentDto>> GetRecentDocuments() = 0;
    virtual Shared::Types::Async::SharedTask<Data::UserStatisticsDto> GetUserStatistics() = 0;
    virtual Shared::Types::Async::SharedTask<Data::User::UserInfoDto> GetUserInfo() = 0;
    virtual Shared::Types::Async::SharedTask<Data::UploadEmailResultDto> EnableEmailUpload() = 0;
    virtual Shared::Types::Async::SharedTask<void> DisableEmailUpload() = 0;
    virtual Shared::Types::Async::SharedTask<void> UpdateEmailAllowList(QStringList toAdd, QStringList toRemove) = 0;
    virtual Shared::Types::Async::SharedTask<Data::RegenerateEmailResultDto> RegenerateUploadEmail() = 0;
    virtual Shared::Types::Async::SharedTask<Data::DocumentAnnotationStatisticsDto>
    GetDocumentAnnotationStatistics(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<Data::AnnotationBulkStatusDto>
    GetAnnotationUploadBulkStatus(QString documentId, QString correlationId) = 0;
    virtual Shared::Types::Async::SharedTask<void> RenameDocument(QString documentId, QString title,
                                                                  QString correlationId = {}) = 0;
    virtual Shared::Types::Async::SharedTask<Data::ConfigDto> GetConfig() = 0;

    // Page templates, under "/documents/templates".
    virtual Shared::Types::Async::SharedTask<QList<Data::Document::DocumentTemplateDto>> GetPageTemplates() = 0;
    // True when the service answers with a success status.
    virtual Shared::Types::Async::SharedTask<bool>
    UploadPageTemplatePdf(std::shared_ptr<Shared::Services::Storage::ByteStream> stream,
                          ::Kestrova::Enumerations::FileCompressionType compressionType, QString fileName,
                          Data::Document::UploadPageTemplatePdfDto record, ProgressSink progress, std::stop_token stop,
                          QString correlationId) = 0;
    virtual Shared::Types::Async::SharedTask<Stream> DownloadPageTemplatePdf(QString templateId,
                                                                             ProgressSink progress = {}) = 0;
    // True also when the template is already gone.
    virtual Shared::Types::Async::SharedTask<bool> RemovePageTemplate(QString templateId) = 0;
    virtual Shared::Types::Async::SharedTask<bool> EditPageTemplateName(QString templateId, QString name,
                                                                        QString correlationId) = 0;
};

} // namespace Kestrova::Cloud::Services
