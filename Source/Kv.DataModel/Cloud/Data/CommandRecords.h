#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"
#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"
#include "Kv.DataModel/Cloud/Data/CalibrationDto.h"
#include "Kv.DataModel/Cloud/Data/UserSignatureDto.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// Local changes on their way to the service: the commands, their queue
// entries in the cache, the markers of pending uploads and the bodies and
// replies of uploads.
namespace Kestrova::Cloud::Data {

// A new id: 32 lower-case hexadecimal digits.
QString NewCloudId();

// One change to one annotation; equal by Id. A delete is this record, an
// add or update the derived one with the annotation's new state.
struct BaseAnnotationCommandDto
{
    // For the reader; Id is read.
    BaseAnnotationCommandDto() = default;
    BaseAnnotationCommandDto(Enumerations::AnnotationCommandType type, QString annotId, std::int32_t currentRevision);
    virtual ~BaseAnnotationCommandDto() = default;

    Enumerations::AnnotationCommandType Type = Enumerations::AnnotationCommandType::AddAnnot;
    QString Id;
    QString AnnotId;
    std::int32_t CurrentRevision = 0;
    QString TraceId() const { return Id; }

    friend bool operator==(const BaseAnnotationCommandDto& a, const BaseAnnotationCommandDto& b) { return a.Id == b.Id; }

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("commandType", self.Type);
        v("id", self.Id);
        v("annotId", self.AnnotId);
        v("currentRevision", self.CurrentRevision);
        v.Computed("traceId", self.TraceId());
    }

    // The class name written as "$type" by the cache.
    virtual const char* CloudTypeName() const;
    virtual void WriteMembers(Serialization::RecordWriter& writer) const { Members(writer, *this); }
    virtual void ReadMembers(const Serialization::RecordReader& reader) { Members(reader, *this); }
    // The record of the class "$type" names; without one, the derived
    // class when the object carries an annotation.
    static std::shared_ptr<BaseAnnotationCommandDto> CreateFromJson(const nlohmann::json& json);

    // Whether the revision of the service's record of the annotation (none
    // when it holds none) shows this command applied or overtaken: past the
    // revision the command started from, or gone after a delete.
    bool IsSettledBy(std::optional<std::int32_t> serviceRevision) const;
};

std::size_t qHash(const BaseAnnotationCommandDto& value, std::size_t seed = 0) noexcept;

struct AnnotationChangeCommandDto final : BaseAnnotationCommandDto
{
    AnnotationChangeCommandDto() = default;
    // AnnotId and CurrentRevision (the revision before this one) from the annotation.
    AnnotationChangeCommandDto(AnnotationDto annotation, Enumerations::AnnotationCommandType type);

    std::optional<AnnotationDto> Annotation;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        BaseAnnotationCommandDto::Members(v, self);
        v("annotation", self.Annotation);
    }

    const char* CloudTypeName() const override;
    void WriteMembers(Serialization::RecordWriter& writer) const override { Members(writer, *this); }
    void ReadMembers(const Serialization::RecordReader& reader) override { Members(reader, *this); }
};

using AnnotationCommand = std::shared_ptr<BaseAnnotationCommandDto>;

// Equal and hashed by Id.
struct ResourceUploadDto
{
    QString MimeType;
    // The resource's bytes as the uploader encodes them.
    QString Data;
    QString Id;

    friend bool operator==(const ResourceUploadDto& a, const ResourceUploadDto& b) { return a.Id == b.Id; }

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("mimeType", self.MimeType);
        v("data", self.Data);
        v("id", self.Id);
    }
};
KV_CLOUD_RECORD_JSON(ResourceUploadDto)

std::size_t qHash(const ResourceUploadDto& value, std::size_t seed = 0) noexcept;

struct AnnotationUploadRootDto
{
    QList<AnnotationCommand> Commands;
    QList<ResourceUploadDto> Resources;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("commands", self.Commands);
        v("resources", self.Resources);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationUploadRootDto)

struct UploadAnnotationResponseDto
{
    QString CmdId;
    QString AnnotId;
    bool IsSuccess = false;
    QString Error;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("cmdId", self.CmdId);
        v("annotId", self.AnnotId);
        v("isSuccess", self.IsSuccess);
        v("error", self.Error);
    }
};
KV_CLOUD_RECORD_JSON(UploadAnnotationResponseDto)

struct CorrelationResultDto
{
    QString CommandId;
    QString AnnotId;
    bool IsSuccess = false;
    QString Error;
    QString CurrentHash;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("cmdId", self.CommandId);
        v("annotId", self.AnnotId);
        v("isSuccess", self.IsSuccess);
        v("error", self.Error);
        v("currHash", self.CurrentHash);
    }
};
KV_CLOUD_RECORD_JSON(CorrelationResultDto)

struct UploadCorrelationDto
{
    QString CorrelationId;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("correlationId", self.CorrelationId);
    }
};
KV_CLOUD_RECORD_JSON(UploadCorrelationDto)

struct AnnotationBulkStatusDto
{
    bool Done = false;
    std::int32_t PagesComplete = 0;
    std::int32_t PagesCount = 0;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("done", self.Done);
        v("pagesComplete", self.PagesComplete);
        v("pagesCount", self.PagesCount);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationBulkStatusDto)

struct AnnotationUploadStatusDto
{
    std::int32_t Count = 0;
    std::int32_t Processed = 0;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("count", self.Count);
        v("processed", self.Processed);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationUploadStatusDto)

namespace Annotation {

// Commands grouped under a key.
struct AnnotationBulkUploadDto
{
    QMap<QString, QList<AnnotationCommand>> Root;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("root", self.Root);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationBulkUploadDto)

// Upload progress of a document's pages, built in memory.
class AnnotationUploadStatus
{
public:
    AnnotationUploadStatus(QString documentId, QMap<QString, AnnotationUploadStatusDto> status, bool done)
        : _documentId(std::move(documentId)), _status(std::move(status)), _done(done)
    {
    }

    const QString& DocumentId() const { return _documentId; }
    const QMap<QString, AnnotationUploadStatusDto>& Status() const { return _status; }
    bool Done() const { return _done; }

private:
    QString _documentId;
    QMap<QString, AnnotationUploadStatusDto> _status;
    bool _done;
};

} // namespace Annotation

struct BookmarkCommandDto
{
    // For the reader; Id is read.
    BookmarkCommandDto() = default;
    // A new Id.
    BookmarkCommandDto(BookmarkDto bookmark, Enumerations::BookmarkAction action);

    QString Id;
    BookmarkDto Bookmark;
    Enumerations::BookmarkAction BookmarkAction = Enumerations::BookmarkAction::Add;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("bookmark", self.Bookmark);
        v("bookmarkAction", self.BookmarkAction);
    }
};
KV_CLOUD_RECORD_JSON(BookmarkCommandDto)

namespace User {

struct UserSignatureCommandDto
{
    UserSignatureCommandDto() = default;
    UserSignatureCommandDto(UserSignatureDto userSignature, Enumerations::UserSignatureAction action)
        : UserSignature(std::move(userSignature)), UserSignatureAction(action)
    {
    }

    // The signature's.
    QString Id() const { return UserSignature.Id; }
    UserSignatureDto UserSignature;
    Enumerations::UserSignatureAction UserSignatureAction = Enumerations::UserSignatureAction::Add;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v.Computed("id", self.Id());
        v("userSignature", self.UserSignature);
        v("userSignatureAction", self.UserSignatureAction);
    }
};
KV_CLOUD_RECORD_JSON(UserSignatureCommandDto)

} // namespace User

// One queued command as the cache keeps it: Pending until sent, Sent while
// its reply is awaited, Acknowledged after it.
template <typename T>
struct UploadCommand
{
    UploadCommand() = default;
    explicit UploadCommand(T data) : Data(std::move(data)) {}

    Enumerations::CommandState State = Enumerations::CommandState::Pending;
    T Data{};
    // When it was last sent; invalid until then.
    QDateTime TimeSent;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("state", self.State);
        v("data", self.Data);
        v("timeSent", self.TimeSent);
    }
};

struct UploadAnnotationDto : UploadCommand<AnnotationCommand>
{
    using UploadCommand::UploadCommand;
};
KV_CLOUD_RECORD_JSON(UploadAnnotationDto)

struct UploadBookmarkDto : UploadCommand<BookmarkCommandDto>
{
    using UploadCommand::UploadCommand;
};
KV_CLOUD_RECORD_JSON(UploadBookmarkDto)

struct UploadCalibrationDto : UploadCommand<CalibrationDto>
{
    explicit UploadCalibrationDto(CalibrationDto data = {}) : UploadCommand(std::move(data)) {}
};
KV_CLOUD_RECORD_JSON(UploadCalibrationDto)

struct UploadUserSignatureDto : UploadCommand<User::UserSignatureCommandDto>
{
    explicit UploadUserSignatureDto(User::UserSignatureCommandDto data = {}) : UploadCommand(std::move(data)) {}
};
KV_CLOUD_RECORD_JSON(UploadUserSignatureDto)

// Something of Type waits to be uploaded for this page: equal whatever the
// Type, by PageId and DocumentId.
struct PendingUploadDto
{
    QString PageId;
    QString DocumentId;
    Enumerations::DataType Type = Enumerations::DataType::Annotation;

    friend bool operator==(const PendingUploadDto& a, const PendingUploadDto& b)
    {
        return a.PageId == b.PageId && a.DocumentId == b.DocumentId;
    }

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("pageId", self.PageId);
        v("documentId", self.DocumentId);
        v("type", self.Type);
    }
};
KV_CLOUD_RECORD_JSON(PendingUploadDto)

std::size_t qHash(const PendingUploadDto& value, std::size_t seed = 0) noexcept;

// The user's own data waits to be uploaded; equal by UserId.
struct PendingUserDataUploadDto
{
    QString UserId;
    Enumerations::DataType Type = Enumerations::DataType::Signature;

    friend bool operator==(const PendingUserDataUploadDto& a, const PendingUserDataUploadDto& b)
    {
        return a.UserId == b.UserId;
    }

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("userId", self.UserId);
        v("type", self.Type);
    }
};
KV_CLOUD_RECORD_JSON(PendingUserDataUploadDto)

std::size_t qHash(const PendingUserDataUploadDto& value, std::size_t seed = 0) noexcept;

struct UploadPdfPageDto
{
    std::int32_t Number = 0;
    QString Id;
    std::int32_t AnnotationCount = 0;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("number", self.Number);
        v("id", self.Id);
        v("annotationCount", self.AnnotationCount);
    }
};
KV_CLOUD_RECORD_JSON(UploadPdfPageDto)

struct UploadPdfDto
{
    QString Id;
    QList<UploadPdfPageDto> Pages;
    std::int32_t AnnotationProcessingVersion = 0;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("pages", self.Pages);
        v("apv", self.AnnotationProcessingVersion);
    }
};
KV_CLOUD_RECORD_JSON(UploadPdfDto)

struct UploadPdfResponseDto
{
    QString CorrelationId;
    QString DocumentId;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("correlationId", self.CorrelationId);
        v("documentId", self.DocumentId);
    }
};
KV_CLOUD_RECORD_JSON(UploadPdfResponseDto)

namespace Document {

struct UploadPageTemplatePdfDto
{
    QString Id;
    QString Name;
    QString PageSize;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("name", self.Name);
        v("pageSize", self.PageSize);
    }
};
KV_CLOUD_RECORD_JSON(UploadPageTemplatePdfDto)

// How an upload of a document went, built in memory.
class DocumentUploadStatus
{
public:
    DocumentUploadStatus(QString documentId, ::Kestrova::Enumerations::DocumentUploadStatusType type,
                         QString failureReason)
        : _type(type), _failureReason(std::move(failureReason)), _documentId(std::move(documentId))
    {
    }

    ::Kestrova::Enumerations::DocumentUploadStatusType Type() const { return _type; }
    const QString& FailureReason() const { return _failureReason; }
    const QString& DocumentId() const { return _documentId; }

private:
    ::Kestrova::Enumerations::DocumentUploadStatusType _type;
    QString _failureReason;
    QString _documentId;
};

} // namespace Document

} // namespace Kestrova::Cloud::Data
