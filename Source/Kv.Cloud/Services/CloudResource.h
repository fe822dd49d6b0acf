/*
 * Describes one piece of cloud data as a plain value that works as a key in both Qt and standard
 * hash containers. The static factories set the type and the fields it needs; the fields are
 * public, so a caller can add to the result afterwards. Both hash functions go through
 * GetHashCode, which keeps them in step with operator==.
 */
#pragma once

#include "Kv.DataModel/Cloud/Enumerations/Enums.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <stop_token>

namespace Kestrova::Cloud::Services {

// One item of cloud data to download or listen to. A value: equal by Type,
// DocumentId, PageId, UserId, Link, ResourceId and AnnotationId (ordinal),
// hashed over the same. A resource used as a key keeps those unchanged.
class CloudResource
{
public:
    using ProgressSink = std::function<void(std::int32_t percent)>;
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    // Overwritten by the factories; a resource built without one keeps this type.
    Enumerations::CloudResourceType Type = Enumerations::CloudResourceType::AnnotationResource;
    // This and the other texts start as empty, not null, the same form the factories store for an
    // absent id.
    QString AnnotationId = QStringLiteral("");
    QString DocumentId = QStringLiteral("");
    QString UserId = QStringLiteral("");
    QString PageId = QStringLiteral("");
    QString ResourceId = QStringLiteral("");
    QString DocumentTemplateId = QStringLiteral("");
    // Where the bytes of a thumbnail or a user profile come from.
    QString Link = QStringLiteral("");
    // -1: no particular version.
    std::int32_t Version = -1;
    // Set only by CreateDocumentPdfResource, and empty there too if the caller gives none, so test
    // it before calling.
    ProgressSink Progress;
    // A default token has no stop state: stop_requested() is simply false, and it can be polled
    // without a check.
    std::stop_token Token;
    // No factory sets this, so a caller that wants it assigns it on the finished resource. It has
    // no effect on equality.
    ExceptionHandler HandleException;

    // Only CreateDocumentResource keeps its token.
    static CloudResource CreateDocumentsResource();
    static CloudResource CreateRecentDocumentsResource();
    // The default version of -1 is the same as the field's own, so leaving it out asks for no
    // particular version.
    static CloudResource CreateDocumentResource(const QString& documentId, std::int32_t version = -1,
                                                std::stop_token token = {});
    static CloudResource CreateDocumentPdfResource(const QString& documentId, ProgressSink progress = {},
                                                   std::stop_token token = {});
    static CloudResource CreateCalibrationResource(const QString& documentId, const QString& pageId,
                                                   std::stop_token token = {});
    static CloudResource CreateAnnotationResource(const QString& documentId, const QString& pageId,
                                                  std::stop_token token = {});
    static CloudResource CreateUsersResource(std::stop_token token = {});
    static CloudResource CreateUserProfileResource(const QString& userId, const QString& link,
                                                   std::stop_token token = {});
    static CloudResource CreateDocumentUserProfileResource(const QString& documentId, const QString& userId,
                                                           const QString& link, std::stop_token token = {});
    static CloudResource CreateThumbnailResource(const QString& documentId, const QString& link,
                                                 std::stop_token token = {});
    static CloudResource CreateBookmarksResource(const QString& documentId, std::stop_token token = {});
    static CloudResource CreateAnnotationDownloadResource(const QString& documentId, const QString& pageId,
                                                          const QString& resourceId, const QString& annotationId,
                                                          std::stop_token token = {});
    static CloudResource CreateUsageResource(std::stop_token token = {});
    static CloudResource CreateConfigResource();
    static CloudResource CreateDocumentTemplatesResource();
    static CloudResource CreatePageTemplateResource(const QString& templateId);
    static CloudResource CreateUserSignaturesResource();

    // As a friend it is found through its arguments.
    friend bool operator==(const CloudResource& a, const CloudResource& b);
    std::size_t GetHashCode() const;

private:
    // The common first step of the factories; it sets Type and nothing else.
    static CloudResource Of(Enumerations::CloudResourceType type);
};

// Has to stay in the class's namespace, where QHash looks it up by argument. The default seed
// allows a direct call with one argument.
std::size_t qHash(const CloudResource& resource, std::size_t seed = 0) noexcept;

} // namespace Kestrova::Cloud::Services

// Specialised outside the namespace above, as the language requires, so that std::unordered_map
// and std::unordered_set take the class without a hasher being named.
template <>
struct std::hash<Kestrova::Cloud::Services::CloudResource>
{
    std::size_t operator()(const Kestrova::Cloud::Services::CloudResource& resource) const noexcept
    {
        return resource.GetHashCode();
    }
};
