#include "Kv.Cloud/Services/CacheKeyFactory.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace Kestrova::Cloud::Services {

namespace {
const QString kCacheKeyDash = QStringLiteral("-");
} // namespace

QString CacheKeyFactory::CreateAnnotationKey(const QString& documentId, const QString& pageId)
{
    return documentId + kCacheKeyDash + pageId;
}

QString CacheKeyFactory::CreateHashKey(const QString& documentId, const QString& pageId)
{
    return documentId + kCacheKeyDash + pageId + QStringLiteral("-hash");
}

QString CacheKeyFactory::CreatePendingCommandsKey(const QString& documentId, const QString& pageId)
{
    return documentId + kCacheKeyDash + pageId + QStringLiteral("-commands");
}

QString CacheKeyFactory::CreatePendingResourcesKey(const QString& documentId, const QString& pageId)
{
    return documentId + kCacheKeyDash + pageId + QStringLiteral("-resources");
}

QString CacheKeyFactory::CreateCalibrationKey(const QString& documentId, const QString& pageId)
{
    return documentId + kCacheKeyDash + pageId + QStringLiteral("-calibration");
}

QString CacheKeyFactory::CreatePendingCalibrationCommandKey(const QString& documentId, const QString& pageId)
{
    return documentId + kCacheKeyDash + pageId + QStringLiteral("-calibration-command");
}

QString CacheKeyFactory::CreateDocumentKey(const QString& documentId)
{
    return documentId + QStringLiteral("-doc");
}

QString CacheKeyFactory::CreateDocumentPdfKey(const QString& documentId)
{
    return documentId + QStringLiteral("-pdf");
}

QString CacheKeyFactory::CreateDocumentThumbnailKey(const QString& documentId)
{
    return documentId + QStringLiteral("-thumbnail");
}

QString CacheKeyFactory::CreateResourceKey(const QString& resourceId)
{
    return resourceId + QStringLiteral("-resource");
}

QString CacheKeyFactory::CreateUserProfileKey(const QString& userId)
{
    return QStringLiteral("user-") + userId + QStringLiteral("-profile");
}

QString CacheKeyFactory::CreateDocumentUserProfileKey(const QString& documentId, const QString& userId)
{
    return QStringLiteral("document-") + documentId + QStringLiteral("-user-") + userId + QStringLiteral("-profile");
}

QString CacheKeyFactory::CreateBookmarkKey(const QString& documentId)
{
    return documentId + QStringLiteral("-bookmarks");
}

QString CacheKeyFactory::CreatePendingBookmarksCommandsKey(const QString& documentId)
{
    return documentId + QStringLiteral("-bookmarks-commands");
}

QString CacheKeyFactory::CreateUserStatisticsKey()
{
    return QStringLiteral("user-statistics");
}

QString CacheKeyFactory::CreateDocumentTemplateKey(const QString& templateId)
{
    return templateId + QStringLiteral("-template.pdf");
}

QString CacheKeyFactory::CreateDocumentTemplateThumbnailKey(const QString& templateId)
{
    return templateId + QStringLiteral("-template-thumbnail");
}

bool CacheKeyFactory::IsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            return false;
    }
    return true;
}

void CacheKeyFactory::ThrowUnlessPlainName(const QString& name, const char* parameter)
{
    if (!IsPlainName(name))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The name must be one plain file name."),
                                                     QString::fromLatin1(parameter));
}

} // namespace Kestrova::Cloud::Services
