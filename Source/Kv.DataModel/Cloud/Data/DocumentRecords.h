/*
 * Holds the plain records exchanged with the cloud service about documents. Each record names its
 * members once, in a Members template that takes a visitor and the record, so the same list serves
 * reading and writing. The quoted keys are the names used in the JSON and can differ from the
 * member names. A struct held by value or in std::optional has to be defined before its holder,
 * which fixes much of the order here. Comparers.h builds its document and template equalities on
 * these records.
 */
#pragma once

#include "Kv.DataModel/Cloud/Enumerations/Enums.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>

// The cloud service's documents, their users and pages, and the bodies and
// replies of document operations.
namespace Kestrova::Cloud::Data {

// A user in relation to one document: Role belongs to that relation, so the same person can have
// another role elsewhere.
struct DocumentUserDto
{
    QString Id;
    Enumerations::UserRole Role = Enumerations::UserRole::Reader;
    QString LastName;
    QString FirstName;
    QString Email;
    QString Avatar;

    // Self is deduced as const when a const record is written and as non-const when one is read.
    // Members are passed by name, not as copies, so that a reader can assign to them.
    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("role", self.Role);
        v("lastName", self.LastName);
        v("firstName", self.FirstName);
        v("email", self.Email);
        v("avatar", self.Avatar);
    }
};
KV_CLOUD_RECORD_JSON(DocumentUserDto)

// One entry of the user's document list. Equal when every member but
// Thumbnail and Tags is, RecentUserActivityFrom being the same list object.
struct DocumentMetaDataDto
{
    QString Title;
    QString OwnerId;
    // Both document comparers hash this alone, so records of one document meet in the same bucket
    // even when their contents differ.
    QString Id;
    Enumerations::UserRole Role = Enumerations::UserRole::Reader;
    // Like the other dates here, an invalid QDateTime until it is set; check isValid() before
    // calculating with it.
    QDateTime LastAccessedUtc;
    QDateTime LastModifiedUtc;
    QDateTime UserLastModifiedUtc;
    QDateTime UploadDate;
    std::int32_t UserCount = 0;
    // Null until a list is set. Copies of the record share the list, so a change made through one
    // copy shows in the others.
    std::shared_ptr<QList<DocumentUserDto>> RecentUserActivityFrom;
    // 64 bits wide, since a 32-bit count would end at 2147483647.
    std::int64_t FileSize = 0;
    QString Thumbnail;
    // A set drops duplicates and keeps no order. As equality leaves tags out, a change of tags
    // alone doesn't make DocumentModifiedComparer report the document.
    QSet<QString> Tags;
    std::int32_t AnnotationProcessingVersion = 0;

    // The owner's first name and the first letter of the last name; empty
    // without an owner among the recent users.
    QString Author() const { return GetUserAuthor(); }
    QString GetUserAuthor() const;

    // DocumentModifiedComparer negates this, so it decides which documents count as changed. A new
    // member that isn't compared here can change without being noticed there.
    friend bool operator==(const DocumentMetaDataDto& a, const DocumentMetaDataDto& b);

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("title", self.Title);
        v("ownerId", self.OwnerId);
        v("id", self.Id);
        v("role", self.Role);
        v("lastAccessedUtc", self.LastAccessedUtc);
        v("lastModifiedUtc", self.LastModifiedUtc);
        v("userLastModifiedUtc", self.UserLastModifiedUtc);
        v("uploadDate", self.UploadDate);
        v("userCount", self.UserCount);
        v("recentUserActivityFrom", self.RecentUserActivityFrom);
        v("fileSize", self.FileSize);
        v("thumbnail", self.Thumbnail);
        v("tags", self.Tags);
        // The short key "apv" is also used by DocumentDto and ConfigDto; the three have to stay
        // the same to describe one value.
        v("apv", self.AnnotationProcessingVersion);
        // Author() returns a temporary built from other members, so it goes through Computed:
        // there is no member for a reader to fill.
        v.Computed("author", self.Author());
    }
};
KV_CLOUD_RECORD_JSON(DocumentMetaDataDto)

std::size_t qHash(const DocumentMetaDataDto& value, std::size_t seed = 0) noexcept;

struct DocumentPageDto
{
    QString Id;
    // Gives the page its place in the document; the key in DocumentDto::Pages doesn't.
    std::int32_t PageNumber = 0;
    QString RasterBlob;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("pageNo", self.PageNumber);
        v("rasterBlob", self.RasterBlob);
    }
};
KV_CLOUD_RECORD_JSON(DocumentPageDto)

namespace Document {

// The share link that grants each role.
struct ShareLinksDto
{
    // One link per role, in fixed members instead of a map: a further role needs a new member and
    // a new key.
    QString Reader;
    QString Collaborator;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("reader", self.Reader);
        v("collaborator", self.Collaborator);
    }
};
KV_CLOUD_RECORD_JSON(ShareLinksDto)

// A page template; equal only to itself.
struct DocumentTemplateDto
{
    // Two template records with the same Id are still unequal by themselves;
    // DocumentTemplateComparer is the one that matches them by Id.
    QString Id;
    QString Name;
    QString PageSize;
    QString UserId;
    QString Blob;
    QString ThumbnailBlob;
    QDateTime CreatedDate;
    QDateTime UpdatedDate;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("name", self.Name);
        v("pageSize", self.PageSize);
        v("userId", self.UserId);
        v("blob", self.Blob);
        v("thumbnailBlob", self.ThumbnailBlob);
        v("createdDate", self.CreatedDate);
        v("updatedDate", self.UpdatedDate);
    }
};
KV_CLOUD_RECORD_JSON(DocumentTemplateDto)

} // namespace Document

struct DocumentTemplatesRootDto
{
    // Held by pointer, so copying the list keeps the same template objects. That matters to
    // DocumentTemplateModifiedComparer, which compares addresses.
    QList<std::shared_ptr<Document::DocumentTemplateDto>> Templates;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("templates", self.Templates);
    }
};
KV_CLOUD_RECORD_JSON(DocumentTemplatesRootDto)

// One document in full.
struct DocumentDto
{
    QString Id;
    QString OwnerId;
    QString Title;
    // Stored text here, read and written like any member, whereas DocumentMetaDataDto works its
    // author out from the recent users.
    QString Author;
    QDateTime CreateDate;
    QList<DocumentUserDto> Users;
    // QMap iterates in the order of its text keys, where "10" comes before "2". Sort by PageNumber
    // when the page order matters.
    QMap<QString, DocumentPageDto> Pages;
    QString Thumbnail;
    // No value means the record carries no links at all, which differs from links that are present
    // with empty texts.
    std::optional<Document::ShareLinksDto> ShareLinks;
    std::int32_t Version = 0;
    // Separate from Version, with its own key; ConfigDto carries a number under the same key.
    std::int32_t AnnotationProcessingVersion = 0;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("ownerId", self.OwnerId);
        v("title", self.Title);
        v("author", self.Author);
        v("createDate", self.CreateDate);
        v("users", self.Users);
        v("pages", self.Pages);
        v("thumbnail", self.Thumbnail);
        v("shareLinks", self.ShareLinks);
        v("version", self.Version);
        v("apv", self.AnnotationProcessingVersion);
    }
};
KV_CLOUD_RECORD_JSON(DocumentDto)

struct GetDocumentResponseDto
{
    // Empty when no document was filled in, so test it before use; a default DocumentDto would
    // look like a real one with blank members.
    std::optional<DocumentDto> Document;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("document", self.Document);
    }
};
KV_CLOUD_RECORD_JSON(GetDocumentResponseDto)

struct GetDocumentsReponseDto
{
    QList<DocumentMetaDataDto> Documents;
    // Belongs to this reply's Documents and is kept as plain text that nothing here interprets.
    QString ContinuationToken;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("documents", self.Documents);
        v("continuationToken", self.ContinuationToken);
    }
};
KV_CLOUD_RECORD_JSON(GetDocumentsReponseDto)

struct RecentDocumentDto
{
    QString Title;
    QString Owner;
    QDateTime LastAccessedUtc;
    QString Id;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("title", self.Title);
        v("owner", self.Owner);
        v("lastAccessedUtc", self.LastAccessedUtc);
        v("id", self.Id);
    }
};
KV_CLOUD_RECORD_JSON(RecentDocumentDto)

struct RecentDocumentsDto
{
    QList<RecentDocumentDto> Documents;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("documents", self.Documents);
    }
};
KV_CLOUD_RECORD_JSON(RecentDocumentsDto)

struct RenameDocumentDto
{
    QString Title;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("title", self.Title);
    }
};
KV_CLOUD_RECORD_JSON(RenameDocumentDto)

struct InviteUserDto
{
    QString Invitee;
    // Sent under "inviteeRole", while ChangeUserRoleDto sends its role under "role"; the two
    // bodies aren't interchangeable.
    Enumerations::UserRole InviteeRole = Enumerations::UserRole::Reader;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("invitee", self.Invitee);
        v("inviteeRole", self.InviteeRole);
    }
};
KV_CLOUD_RECORD_JSON(InviteUserDto)

struct ChangeUserRoleDto
{
    Enumerations::UserRole Role = Enumerations::UserRole::Reader;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("role", self.Role);
    }
};
KV_CLOUD_RECORD_JSON(ChangeUserRoleDto)

struct CheckHashDto
{
    // Starts as false, so a record that was never filled counts as out of date.
    bool IsUpToDate = false;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("isUpToDate", self.IsUpToDate);
    }
};
KV_CLOUD_RECORD_JSON(CheckHashDto)

struct DownloadUriDto
{
    QString Uri;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("uri", self.Uri);
    }
};
KV_CLOUD_RECORD_JSON(DownloadUriDto)

struct AcceptDocumentLinkDto
{
    QString DocumentId;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("documentId", self.DocumentId);
    }
};
KV_CLOUD_RECORD_JSON(AcceptDocumentLinkDto)

struct DocumentIdDto
{
    // Same shape as AcceptDocumentLinkDto but a type of its own, nested as the CustomState of an
    // error below.
    QString DocumentId;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("documentId", self.DocumentId);
    }
};
KV_CLOUD_RECORD_JSON(DocumentIdDto)

struct AcceptDocumentLinkErrorDto
{
    QString ErrorCode;
    QString ErrorMessage;
    QString PropertyName;
    // Has a value only when the error names a document; check it before reading DocumentId.
    std::optional<DocumentIdDto> CustomState;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("errorCode", self.ErrorCode);
        v("errorMessage", self.ErrorMessage);
        v("propertyName", self.PropertyName);
        v("customState", self.CustomState);
    }
};
KV_CLOUD_RECORD_JSON(AcceptDocumentLinkErrorDto)

struct RootAcceptDocumentLinkErrorDto
{
    // Errors come as a list that can be empty, so check before taking the first.
    QList<AcceptDocumentLinkErrorDto> Errors;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("errors", self.Errors);
    }
};
KV_CLOUD_RECORD_JSON(RootAcceptDocumentLinkErrorDto)

struct DocumentAnnotationStatisticsDto
{
    // One number per page key. QMap::value() returns 0 for a missing key, so contains() is needed
    // to tell an absent page from a stored 0.
    QMap<QString, std::int32_t> Pages;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("pages", self.Pages);
    }
};
KV_CLOUD_RECORD_JSON(DocumentAnnotationStatisticsDto)

struct ConfigDto
{
    std::int32_t AnnotationProcessingVersion = 0;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("apv", self.AnnotationProcessingVersion);
    }
};
KV_CLOUD_RECORD_JSON(ConfigDto)

struct RootConfigDto
{
    // Test this before reading the version: an absent config and a config holding the default 0
    // are different cases.
    std::optional<ConfigDto> Config;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("config", self.Config);
    }
};
KV_CLOUD_RECORD_JSON(RootConfigDto)

} // namespace Kestrova::Cloud::Data
