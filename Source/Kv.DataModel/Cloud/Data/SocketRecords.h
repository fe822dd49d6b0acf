#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationRecords.h"
#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"
#include "Kv.DataModel/Cloud/Data/CalibrationDto.h"
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/Data/SignatureAnnotationDto.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace Kestrova::Cloud::Serialization {
template <>
struct EnumWireNames<Enumerations::WebSignatureStatus>
{
    static const char* Name(Enumerations::WebSignatureStatus value)
    {
        switch (value) {
        case Enumerations::WebSignatureStatus::Ready: return "ready";
        case Enumerations::WebSignatureStatus::Ok: return "ok";
        case Enumerations::WebSignatureStatus::Submit: return "submit";
        }
        return nullptr;
    }
};
} // namespace Kestrova::Cloud::Serialization

// The real-time hubs' messages: the envelope and its payloads.
namespace Kestrova::Cloud::Data {

struct RootSocketDto
{
    QString CorrelationId;
    Enumerations::SocketNotificationType NotificationType = Enumerations::SocketNotificationType::Annotation;
    QString SourceUserId;
    // The payload record, left unread until the handler knows its kind.
    nlohmann::json Payload;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("correlationId", self.CorrelationId);
        v("notificationType", self.NotificationType);
        v("sourceUserId", self.SourceUserId);
        v("payload", self.Payload);
    }
};
KV_CLOUD_RECORD_JSON(RootSocketDto)

struct BroadcastSocketDto
{
    std::int32_t AnnotationProcessingVersion = 0;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("apv", self.AnnotationProcessingVersion);
    }
};
KV_CLOUD_RECORD_JSON(BroadcastSocketDto)

struct DocumentListenActionDto
{
    QString DocumentId;
    QString DisplayName;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("documentId", self.DocumentId);
        v("displayName", self.DisplayName);
    }
};
KV_CLOUD_RECORD_JSON(DocumentListenActionDto)

namespace Annotation {

struct AnnotationSocketDto
{
    QString AnnotationId;
    QString DocumentId;
    QString PageId;
    Enumerations::AnnotationSaveStatusType AnnotationSaveStatus = Enumerations::AnnotationSaveStatusType::None;
    Enumerations::AnnotationCommandType Type = Enumerations::AnnotationCommandType::AddAnnot;
    // The annotation command, read by whoever handles it.
    nlohmann::json Command;
    QList<AnnotationErrorDto> Errors;
    // The hub message's, naming the upload that made the change; not read
    // from the record.
    QString CorrelationId;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("annotationId", self.AnnotationId);
        v("documentId", self.DocumentId);
        v("pageId", self.PageId);
        v("annotationSaveStatus", self.AnnotationSaveStatus);
        v("type", self.Type);
        v("pageAnnotation", self.Command);
        v("errors", self.Errors);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationSocketDto)

} // namespace Annotation

namespace Bookmark {

struct BookmarkSocketDto
{
    QString Id;
    QString DocumentId;
    Enumerations::BookmarkActionType Type = Enumerations::BookmarkActionType::Add;
    std::optional<BookmarkDto> Bookmark;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("documentId", self.DocumentId);
        v("bookmarkAction", self.Type);
        v("bookmark", self.Bookmark);
    }
};
KV_CLOUD_RECORD_JSON(BookmarkSocketDto)

} // namespace Bookmark

namespace Callibration {

struct CalibrationSocketDto
{
    QString DocumentId;
    QString PageId;
    std::optional<CalibrationDto> Calibration;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("documentId", self.DocumentId);
        v("pageId", self.PageId);
        v("calibration", self.Calibration);
    }
};
KV_CLOUD_RECORD_JSON(CalibrationSocketDto)

} // namespace Callibration

namespace User {

// Something changed in the user's own data.
struct SelfSocketDto
{
    Enumerations::SelfSocketAction ActionPerformed = Enumerations::SelfSocketAction::SignatureSaved;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("actionPerformed", self.ActionPerformed);
    }
};
KV_CLOUD_RECORD_JSON(SelfSocketDto)

// A signature drawn on another device, sent through the anonymous hub.
struct RootWebSignatureDto
{
    Enumerations::WebSignatureStatus Status = Enumerations::WebSignatureStatus::Ready;
    std::optional<SignatureAnnotationDto> Annotation;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("status", self.Status);
        v("annotation", self.Annotation);
    }
};
KV_CLOUD_RECORD_JSON(RootWebSignatureDto)

} // namespace User

namespace Document {

// A change to a document or to the document list.
struct DocumentSocketDto
{
    QString DocumentId;
    QString PageId;
    Enumerations::DocumentSocketAction ActionPerformed = Enumerations::DocumentSocketAction::None;
    bool Success = false;
    QString Changed;
    QString ActionUser;
    QList<QString> ActionUsers;
    QMap<QString, AnnotationUploadStatusDto> Status;
    bool Done = false;
    QString Title;
    QString OwnerId;
    QString Thumbnail;
    QString FailureReason;
    QString FirstName;
    QString LastName;
    QString Avatar;
    std::optional<DocumentMetaDataDto> ListModel;
    Enumerations::UserRole Role = Enumerations::UserRole::Reader;
    QString Email;
    QString Version;
    QList<QString> AddTags;
    QList<QString> RemoveTags;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("documentId", self.DocumentId);
        v("pageId", self.PageId);
        v("actionPerformed", self.ActionPerformed);
        v("success", self.Success);
        v("changed", self.Changed);
        v("actionUser", self.ActionUser);
        v("actionUsers", self.ActionUsers);
        v("status", self.Status);
        v("done", self.Done);
        v("title", self.Title);
        v("ownerId", self.OwnerId);
        v("thumbnail", self.Thumbnail);
        v("failureReason", self.FailureReason);
        v("firstName", self.FirstName);
        v("lastName", self.LastName);
        v("avatar", self.Avatar);
        v("listModel", self.ListModel);
        v("role", self.Role);
        v("email", self.Email);
        v("version", self.Version);
        v("addTags", self.AddTags);
        v("removeTags", self.RemoveTags);
    }
};
KV_CLOUD_RECORD_JSON(DocumentSocketDto)

// A page's data pushed by the per-document hub.
struct DocumentDataActionDto
{
    QString CorrelationId;
    QString DocumentId;
    QString PageId;
    Enumerations::DocumentDataActionType Type = Enumerations::DocumentDataActionType::Bookmark;
    // The page data's JSON as text.
    QString Payload;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("correlationId", self.CorrelationId);
        v("documentId", self.DocumentId);
        v("pageId", self.PageId);
        v("notificationType", self.Type);
        v("payload", self.Payload);
    }
};
KV_CLOUD_RECORD_JSON(DocumentDataActionDto)

} // namespace Document

} // namespace Kestrova::Cloud::Data
