/*
 * Serves as a base for fakes of the cloud cache: a member that a fake does not override ends in
 * Fail, which throws std::logic_error. The bodies hold no co_await or co_return, so they are plain
 * functions and not coroutines, even where they return a task. The exception therefore leaves the
 * call itself, before a task exists, and not a later await. A test that reaches a member it did
 * not plan for thus stops at that call instead of going on with an empty answer. There is no
 * state, so calls need no order.
 */
#pragma once

#include "Kv.DataModel/Cloud/IDataRepository.h"

#include <stdexcept>

namespace Kestrova::Cloud::Testing {

// A cloud cache whose every member throws: fakes override the few a test
// calls, so a new member of the cache needs no change to each of them.
class UnusedDataRepository : public ::Kestrova::Cloud::IDataRepository
{
public:
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
    // The parameters keep their names although no body reads them; the diagnostic region opened
    // above permits that until the pop after the last member. Arguments taken by value are simply
    // destroyed as the exception unwinds.
    Shared::Types::Async::SharedTask<void> AddDocument(Data::DocumentMetaDataDto data) override { Fail(); }
    Shared::Types::Async::SharedTask<void> RemoveDocument(QString documentId) override { Fail(); }
    // Fails before there is a stream, so a subscriber never comes into being and no error travels
    // through the stream. A fake has to supply both layers: the task, and the stream inside it.
    Shared::Types::Async::SharedTask<CacheStream<DocumentListEvent>> GetDocuments() override { Fail(); }
    Shared::Types::Async::SharedTask<void> SetDocuments(QList<Data::DocumentMetaDataDto> data) override { Fail(); }
    // The setter is not invoked, so a change that a caller packs into it has no effect here. A
    // fake that wants to see the change must run the setter on a record of its own.
    Shared::Types::Async::SharedTask<void>
    SetDocumentMetadataProperty(QString documentId, std::function<void(Data::DocumentMetaDataDto&)> setter) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetDocumentProperty(QString documentId, std::function<void(Data::DocumentDto&)> setter) override { Fail(); }
    Shared::Types::Async::SharedTask<QList<Data::ResourceUploadDto>>
    GetPendingResources(QString documentId, QString pageId) override { Fail(); }
    // Reading and clearing the pending uploads fail separately. A fake for code that reads the
    // list and then clears it needs both overrides, or the test stops at the clearing.
    Shared::Types::Async::SharedTask<CacheStream<PendingUploadList>> GetPendingUploads() override { Fail(); }
    Shared::Types::Async::SharedTask<void> ClearPendingUploads(PendingUploadList pendingUploads) override { Fail(); }
    // Has and Get members do not lean on each other. A fake that overrides GetPdf alone still
    // throws if the tested code asks HasPdf first.
    Shared::Types::Async::SharedTask<bool> HasPdf(QString documentId) override { Fail(); }
    // Throws and does not answer nullopt: a fake that plays a cache without the entry has to
    // return the empty optional itself.
    Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetPdf(QString documentId) override { Fail(); }
    // Nothing is read from the stream; the call just gives up its share of the pointer when it
    // unwinds.
    Shared::Types::Async::SharedTask<void>
    SetPdf(QString documentId, std::shared_ptr<Shared::Services::Storage::ByteStream> stream) override { Fail(); }
    Shared::Types::Async::SharedTask<bool> HasResource(QString resourceId) override { Fail(); }
    Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetResource(QString resourceId) override { Fail(); }
    Shared::Types::Async::SharedTask<void> SetResource(QString resourceId, QByteArray bytes) override { Fail(); }
    // The one member here that is const and hands out its stream without a task around it. Fail is
    // static, so it can be called from this const body as well.
    CacheStream<QString> Resources() const override { Fail(); }
    Shared::Types::Async::SharedTask<QString> GetHash(QString documentId, QString pageId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetHash(QString documentId, QString pageId, QString hash) override { Fail(); }
    Shared::Types::Async::SharedTask<bool> HasDocument(QString id) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<CachedDocument>> GetDocument(QString id) override { Fail(); }
    Shared::Types::Async::SharedTask<void> SetDocument(Data::DocumentDto document) override { Fail(); }
    Shared::Types::Async::SharedTask<void> RemoveDocumentUser(QString documentId, QString userId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    UpdateDocumentUserRole(QString documentId, QString userId, Enumerations::UserRole userRole) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<CachedRecentDocuments>> GetRecentDocuments() override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetRecentDocuments(QList<Data::RecentDocumentDto> documents) override { Fail(); }
    Shared::Types::Async::SharedTask<bool> HasThumbnail(QString documentId) override { Fail(); }
    Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetThumbnail(QString documentId) override { Fail(); }
    Shared::Types::Async::SharedTask<void> SetThumbnail(QString documentId, QByteArray bytes) override { Fail(); }
    // Profiles of a user and profiles of a user within a document are separate members with
    // separate keys. Overriding this group leaves the document ones throwing.
    Shared::Types::Async::SharedTask<bool> HasUserProfile(QString userId) override { Fail(); }
    Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetUserProfile(QString userId) override { Fail(); }
    Shared::Types::Async::SharedTask<void> SetUserProfile(QString userId, QByteArray bytes) override { Fail(); }
    Shared::Types::Async::SharedTask<bool>
    HasDocumentUserProfile(QString documentId, QString userId) override { Fail(); }
    Shared::Types::Async::SharedTask<std::optional<QByteArray>>
    GetDocumentUserProfile(QString documentId, QString userId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetDocumentUserProfile(QString documentId, QString userId, QByteArray bytes) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<CachedUserStatistics>> GetUserStatistics() override { Fail(); }
    Shared::Types::Async::SharedTask<void> SetUserStatistics(Data::UserStatisticsDto data) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<CachedAnnotations>>
    GetAnnotations(QString documentId, QString pageId) override { Fail(); }
    // Fails like the cached lookups, so a fake of GetAnnotations does not cover code that asks for
    // the server's answer. The single form can say "none" with an empty optional, the list form
    // below with an empty list.
    Shared::Types::Async::SharedTask<std::optional<Data::AnnotationDto>>
    GetAnnotationFromServerOnly(QString documentId, QString pageId, QString annotationId) override { Fail(); }
    Shared::Types::Async::SharedTask<QList<Data::AnnotationDto>>
    GetAnnotationsFromServerOnly(QString documentId, QString pageId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetAnnotations(QString documentId, QString pageId, QList<Data::AnnotationDto> data) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    AddAnnotations(QString documentId, QString pageId, QList<Data::AnnotationDto> data) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    RemoveAnnotations(QString documentId, QString pageId, QList<QString> data) override { Fail(); }
    // The single form does not go through the list form. A fake that records AddAnnotations misses
    // an annotation added here; the test ends with the exception instead.
    Shared::Types::Async::SharedTask<void>
    AddAnnotation(QString documentId, QString pageId, Data::AnnotationDto data) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    RemoveAnnotation(QString documentId, QString pageId, QString data) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    AddPendingAnnotationCommands(QString documentId, QString pageId, QList<Data::UploadAnnotationDto> pendingAnnotations, QList<Data::ResourceUploadDto> resources) override { Fail(); }
    // Commands, resources and the state arrive in one call, so a fake that records this step sees
    // them together and needs no order between them.
    Shared::Types::Async::SharedTask<void>
    UpdatePendingAnnotationCommands(QString documentId, QString pageId, AnnotationCommandMap commands, QList<Data::ResourceUploadDto> resources, Enumerations::CommandState state) override { Fail(); }
    Shared::Types::Async::SharedTask<QList<Data::UploadAnnotationDto>>
    GetPendingAnnotationCommands(QString documentId, QString pageId) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<CachedCalibration>>
    GetCalibration(QString documentId, QString pageId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetPendingCalibrationCommand(QString documentId, QString pageId, Data::UploadCalibrationDto calibrationCommand) override { Fail(); }
    Shared::Types::Async::SharedTask<std::optional<Data::UploadCalibrationDto>>
    GetPendingCalibrationCommand(QString documentId, QString pageId) override { Fail(); }
    // The calibration is optional, so a fake has to cope with a call that carries none, not just
    // with replacing one value by another.
    Shared::Types::Async::SharedTask<void>
    SetCalibration(QString documentId, QString pageId, std::optional<Data::CalibrationDto> calibrationDto) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<CachedBookmarks>>
    GetBookmarks(QString documentId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetBookmarks(QString documentId, QList<Data::BookmarkDto> bookmarks) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    AddBookmark(QString documentId, Data::BookmarkDto bookmark) override { Fail(); }
    Shared::Types::Async::SharedTask<void> RemoveBookmark(QString documentId, QString bookmarkId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    UpdateBookmark(QString documentId, Data::BookmarkDto bookmark) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    AddPendingBookmarkCommand(QString documentId, Data::UploadBookmarkDto bookmarkCommand) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    UpdatePendingBookmarkCommands(QString documentId, QList<Data::UploadBookmarkDto> bookmarkCommands) override { Fail(); }
    // An optional around a list: a fake must choose between no value and an empty list, which a
    // caller can tell apart.
    Shared::Types::Async::SharedTask<std::optional<QList<Data::UploadBookmarkDto>>>
    GetBookmarkCommands(QString documentId) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<DocumentTemplatesEvent>> GetDocumentTemplates() override { Fail(); }
    Shared::Types::Async::SharedTask<bool> HasDocumentTemplate(QString templateId) override { Fail(); }
    Shared::Types::Async::SharedTask<std::optional<QByteArray>>
    GetDocumentTemplate(QString templateId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetDocumentTemplates(QList<Data::Document::DocumentTemplateDto> dtos) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetDocumentTemplate(QString templateId, QByteArray bytes) override { Fail(); }
    Shared::Types::Async::SharedTask<bool> HasDocumentTemplateThumbnail(QString templateId) override { Fail(); }
    Shared::Types::Async::SharedTask<std::optional<QByteArray>>
    GetDocumentTemplateThumbnail(QString templateId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    SetDocumentTemplateThumbnail(QString templateId, QByteArray bytes) override { Fail(); }
    Shared::Types::Async::SharedTask<void> DeleteDocumentTemplateThumbnail(QString templateId) override { Fail(); }
    // The template file members deal in IFile pointers, while GetDocumentTemplate and
    // SetDocumentTemplate deal in bytes. A fake that keeps templates as bytes does not serve code
    // that goes through the files.
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    CreateDocumentTemplateFile(QString templateId) override { Fail(); }
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    GetDocumentTemplateFile(QString templateId) override { Fail(); }
    Shared::Types::Async::SharedTask<void> DeleteDocumentTemplateFile(QString templateId) override { Fail(); }
    Shared::Types::Async::SharedTask<QList<Data::UploadUserSignatureDto>>
    GetPendingUserSignatureCommands() override { Fail(); }
    Shared::Types::Async::SharedTask<void> SetUserSignatures(QList<Data::User::UserSignatureDto> signatures) override
    {
        Fail();
    }
    Shared::Types::Async::SharedTask<void>
    UpdatePendingSignatureCommands(QList<Data::UploadUserSignatureDto> commands) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<QList<Data::User::UserSignatureDto>>> GetUserSignatures() override
    {
        Fail();
    }
    // Takes one signature in spite of the plural name; the member that takes a list is
    // SetUserSignatures.
    Shared::Types::Async::SharedTask<void> AddUserSignatures(Data::User::UserSignatureDto signature) override { Fail(); }
    Shared::Types::Async::SharedTask<void> RemoveUserSignature(QString signatureId) override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    AddPendingUserSignatureCommand(Data::UploadUserSignatureDto command) override { Fail(); }
    Shared::Types::Async::SharedTask<CacheStream<QList<Data::PendingUserDataUploadDto>>>
    GetPendingUserDataUploads() override { Fail(); }
    Shared::Types::Async::SharedTask<void>
    ClearPendingUserDataUploads(QList<Data::PendingUserDataUploadDto> pendingUserDataUploads) override { Fail(); }
    // Throws before the directory is touched, so a test that catches the exception finds no
    // partial copy made by this call.
    Shared::Types::Async::SharedTask<void>
    CopyDocumentDataToDirectory(std::shared_ptr<Shared::Services::Storage::IDirectory> directory, QString documentId) override { Fail(); }
#pragma GCC diagnostic pop

protected:
    // The noreturn mark lets bodies with a result type end in this call without a return
    // statement. It must therefore leave by throwing on each path. Being protected, it is also
    // there for fakes that want to refuse a call themselves.
    [[noreturn]] static void Fail() { throw std::logic_error("not used by this test"); }
};

} // namespace Kestrova::Cloud::Testing
