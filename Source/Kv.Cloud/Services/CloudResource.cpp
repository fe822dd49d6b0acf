/*
 * Makes the values that say which cloud data is wanted, and defines when two of them are the same.
 * Each factory starts from Of, which sets the type and leaves the other fields at their defaults,
 * and then fills in what that type needs. Ids and links pass through StoredId on the way in.
 * operator== and GetHashCode read the same seven fields, and both have to change together if one
 * does.
 */
#include "Kv.Cloud/Services/CloudResource.h"

#include <QHashFunctions>

namespace Kestrova::Cloud::Services {

using Enumerations::CloudResourceType;

namespace {

// An absent id is stored as the empty text.
QString StoredId(const QString& value)
{
    // Qt compares a null and an empty text as equal, so operator== would not notice the
    // difference; code that tests isNull() would.
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

// A default CloudResource already carries a type, AnnotationResource, so a factory that did not go
// through here would pass for that one.
CloudResource CloudResource::Of(CloudResourceType type)
{
    CloudResource resource;
    resource.Type = type;
    return resource;
}

CloudResource CloudResource::CreateDocumentsResource()
{
    return Of(CloudResourceType::Documents);
}

CloudResource CloudResource::CreateRecentDocumentsResource()
{
    return Of(CloudResourceType::RecentDocuments);
}

CloudResource CloudResource::CreateDocumentResource(const QString& documentId, std::int32_t version,
                                                    std::stop_token token)
{
    CloudResource resource = Of(CloudResourceType::Document);
    resource.DocumentId = StoredId(documentId);
    // Version and Token take no part in operator==: requests for versions 3 and 4 of one document
    // are equal and have the same hash.
    resource.Version = version;
    resource.Token = std::move(token);
    return resource;
}

CloudResource CloudResource::CreateDocumentPdfResource(const QString& documentId, ProgressSink progress,
                                                       std::stop_token)
{
    CloudResource resource = Of(CloudResourceType::DocumentPdf);
    resource.DocumentId = StoredId(documentId);
    // May be an empty function, the default in the header. Calling an empty std::function throws
    // std::bad_function_call, so it has to be tested before use.
    resource.Progress = std::move(progress);
    return resource;
}

CloudResource CloudResource::CreateCalibrationResource(const QString& documentId, const QString& pageId,
                                                       std::stop_token)
{
    // Type alone separates this from the annotation resource of the same page, which has the same
    // two ids.
    CloudResource resource = Of(CloudResourceType::Calibration);
    resource.DocumentId = StoredId(documentId);
    resource.PageId = StoredId(pageId);
    return resource;
}

CloudResource CloudResource::CreateAnnotationResource(const QString& documentId, const QString& pageId,
                                                      std::stop_token)
{
    CloudResource resource = Of(CloudResourceType::Annotation);
    resource.DocumentId = StoredId(documentId);
    resource.PageId = StoredId(pageId);
    return resource;
}

CloudResource CloudResource::CreateUsersResource(std::stop_token)
{
    return Of(CloudResourceType::Users);
}

CloudResource CloudResource::CreateUserProfileResource(const QString& userId, const QString& link, std::stop_token)
{
    CloudResource resource = Of(CloudResourceType::UserProfile);
    resource.UserId = StoredId(userId);
    // The link is part of the identity: the same user with another link is a different resource,
    // not an update of the first.
    resource.Link = StoredId(link);
    return resource;
}

CloudResource CloudResource::CreateDocumentUserProfileResource(const QString& documentId, const QString& userId,
                                                               const QString& link, std::stop_token)
{
    CloudResource resource = Of(CloudResourceType::DocumentUserProfile);
    resource.DocumentId = StoredId(documentId);
    resource.UserId = StoredId(userId);
    resource.Link = StoredId(link);
    return resource;
}

CloudResource CloudResource::CreateThumbnailResource(const QString& documentId, const QString& link, std::stop_token)
{
    CloudResource resource = Of(CloudResourceType::DocumentThumbnail);
    resource.DocumentId = StoredId(documentId);
    resource.Link = StoredId(link);
    return resource;
}

CloudResource CloudResource::CreateBookmarksResource(const QString& documentId, std::stop_token)
{
    CloudResource resource = Of(CloudResourceType::Bookmarks);
    resource.DocumentId = StoredId(documentId);
    return resource;
}

CloudResource CloudResource::CreateAnnotationDownloadResource(const QString& documentId, const QString& pageId,
                                                              const QString& resourceId, const QString& annotationId,
                                                              std::stop_token)
{
    CloudResource resource = Of(CloudResourceType::AnnotationResource);
    resource.DocumentId = StoredId(documentId);
    resource.PageId = StoredId(pageId);
    // Keeps two resources of one annotation apart, as the other three ids are then the same.
    resource.ResourceId = StoredId(resourceId);
    resource.AnnotationId = StoredId(annotationId);
    return resource;
}

CloudResource CloudResource::CreateUsageResource(std::stop_token)
{
    return Of(CloudResourceType::Usage);
}

CloudResource CloudResource::CreateConfigResource()
{
    return Of(CloudResourceType::Config);
}

CloudResource CloudResource::CreateDocumentTemplatesResource()
{
    return Of(CloudResourceType::DocumentTemplates);
}

CloudResource CloudResource::CreatePageTemplateResource(const QString& templateId)
{
    CloudResource resource = Of(CloudResourceType::DocumentTemplatePdf);
    resource.DocumentTemplateId = StoredId(templateId);
    return resource;
}

CloudResource CloudResource::CreateUserSignaturesResource()
{
    return Of(CloudResourceType::UserSignatures);
}

// Field order matters only for speed, with the cheap type comparison before the texts.
bool operator==(const CloudResource& a, const CloudResource& b)
{
    return a.Type == b.Type && a.DocumentId == b.DocumentId && a.PageId == b.PageId && a.UserId == b.UserId
           && a.Link == b.Link && a.ResourceId == b.ResourceId && a.AnnotationId == b.AnnotationId;
}

std::size_t CloudResource::GetHashCode() const
{
    // The leading :: is needed. This namespace declares a qHash of its own, which hides Qt's
    // global ones from an unqualified call with an int.
    std::size_t hash = ::qHash(static_cast<int>(Type));
    // Each field read here must also be compared in operator==, or equal resources could get
    // different hashes and be missed in a table. XOR ignores order, so document "a" with page "b"
    // and document "b" with page "a" share a hash; operator== tells them apart.
    for (const QString* part : {&DocumentId, &PageId, &UserId, &Link, &ResourceId, &AnnotationId})
        hash ^= ::qHash(*part);
    return hash;
}

// QHash finds this by the argument's namespace and passes its own seed. With seed 0 the result is
// that of GetHashCode, and so that of std::hash as well.
std::size_t qHash(const CloudResource& resource, std::size_t seed) noexcept
{
    return resource.GetHashCode() ^ seed;
}

} // namespace Kestrova::Cloud::Services
