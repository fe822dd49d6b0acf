/*
 * Serves as a base for fakes of the document service: whatever a fake does not override throws
 * std::logic_error through Fail. The overrides are plain functions and not coroutines, so the
 * exception comes out of the call and not out of the await on its task. Code that starts a task
 * now and awaits it later therefore fails at the start. The class holds no state, and its
 * parameters are unnamed because no body uses them.
 */
#pragma once

#include "Kv.Cloud/Services/IDocumentService.h"

#include <stdexcept>

namespace Kestrova::Cloud::Testing {

// A document service whose every member throws: fakes override the few a test calls.
class UnusedDocumentService : public ::Kestrova::Cloud::Services::IDocumentService
{
public:
    // Public aliases, so a fake derived from this class can write its overrides in the same short
    // form.
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;
    using DocumentTemplates = QList<::Kestrova::Cloud::Data::Document::DocumentTemplateDto>;

    Task<void> ChangeUserRole(QString, QString, UserRole) override { Fail(); }
    Task<QString> ConsumeLink(QString) override { Fail(); }
    Task<QString> AcceptInvite(QString) override { Fail(); }
    Task<QUrl> CreateLink(QString, UserRole) override { Fail(); }
    Task<void> RevokeLink(QString, UserRole, bool) override { Fail(); }
    Task<void> DeleteDocument(QString) override { Fail(); }
    // The progress sink is not called before the throw, so a test that counts progress steps sees
    // none from here.
    Task<Stream> DownloadPdf(QString, ProgressSink) override { Fail(); }
    Task<QByteArray> DownloadThumbnail(::Kestrova::Cloud::Data::DocumentPageDto) override { Fail(); }
    Task<::Kestrova::Cloud::Data::DocumentDto> GetDocument(QString) override { Fail(); }
    Task<std::int32_t> GetDocumentVersion(QString) override { Fail(); }
    Task<bool> HasAccess(QString) override { Fail(); }
    Task<QList<::Kestrova::Cloud::Data::DocumentMetaDataDto>> GetDocuments() override { Fail(); }
    Task<void> InviteUser(QString, QString, UserRole) override { Fail(); }
    Task<void> Migrate(QString) override { Fail(); }
    Task<void> RevokeAllUsers(QString) override { Fail(); }
    Task<void> RevokeUser(QString, QString) override { Fail(); }
    // The stop token is not looked at: a call whose stop was already requested gets the same
    // logic_error, not a cancelled task. A fake that tests cancelling has to check the token
    // itself.
    Task<::Kestrova::Cloud::Data::UploadPdfResponseDto> UploadPdf(Stream, ::Kestrova::Enumerations::FileCompressionType,
                                                                  QString, ::Kestrova::Cloud::Data::UploadPdfDto,
                                                                  ProgressSink, std::stop_token, QString) override
    {
        Fail();
    }
    Task<void> AddRecentDocument(QString) override { Fail(); }
    Task<QList<::Kestrova::Cloud::Data::RecentDocumentDto>> GetRecentDocuments() override { Fail(); }
    Task<::Kestrova::Cloud::Data::UserStatisticsDto> GetUserStatistics() override { Fail(); }
    Task<::Kestrova::Cloud::Data::User::UserInfoDto> GetUserInfo() override { Fail(); }
    Task<::Kestrova::Cloud::Data::UploadEmailResultDto> EnableEmailUpload() override { Fail(); }
    Task<void> DisableEmailUpload() override { Fail(); }
    Task<void> UpdateEmailAllowList(QStringList, QStringList) override { Fail(); }
    Task<::Kestrova::Cloud::Data::RegenerateEmailResultDto> RegenerateUploadEmail() override { Fail(); }
    // Statistics and bulk status are separate calls; a fake for code that polls one of them leaves
    // the other throwing.
    Task<::Kestrova::Cloud::Data::DocumentAnnotationStatisticsDto> GetDocumentAnnotationStatistics(QString) override
    {
        Fail();
    }
    Task<::Kestrova::Cloud::Data::AnnotationBulkStatusDto> GetAnnotationUploadBulkStatus(QString, QString) override
    {
        Fail();
    }
    Task<void> RenameDocument(QString, QString, QString) override { Fail(); }
    Task<::Kestrova::Cloud::Data::ConfigDto> GetConfig() override { Fail(); }
    Task<DocumentTemplates> GetPageTemplates() override { Fail(); }
    // The result type is bool, but a refusal here is the exception and not false. A fake that
    // plays a rejected upload must return false itself.
    Task<bool> UploadPageTemplatePdf(Stream, ::Kestrova::Enumerations::FileCompressionType, QString,
                                     ::Kestrova::Cloud::Data::Document::UploadPageTemplatePdfDto, ProgressSink,
                                     std::stop_token, QString) override
    {
        Fail();
    }
    Task<Stream> DownloadPageTemplatePdf(QString, ProgressSink) override { Fail(); }
    Task<bool> RemovePageTemplate(QString) override { Fail(); }
    Task<bool> EditPageTemplateName(QString, QString, QString) override { Fail(); }

protected:
    // Static and noreturn, so any override can end in it whatever its result type is. The message
    // shows in a test log that the document service was reached, not the data repository.
    [[noreturn]] static void Fail() { throw std::logic_error("This document service call is not expected here"); }
};

} // namespace Kestrova::Cloud::Testing
