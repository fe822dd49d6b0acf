#include "Kv.Cloud/Services/CacheKeyFactory.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <QCryptographicHash>

namespace Kestrova::Cloud::Services {

namespace {
const QString kCacheKeyDash = QStringLiteral("-");
// Room left under a file name's 255 bytes for ".journal" and ".corrupt2".
constexpr qsizetype kLongestQueueName = 200;

// Letters and digits as they are, every other UTF-8 byte as %XX: one text
// for each id, holding no '-', '_' or '.' of its own.
QString Escaped(const QString& id)
{
    QString escaped;
    for (const char byte : id.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            escaped.append(QLatin1Char(static_cast<char>(c)));
        else
            escaped.append(QStringLiteral("%%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper());
    }
    return escaped;
}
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
    // Every other key holds a '-', and the escaped ids none: no other file's
    // name, nor another page's queue or journal, can be this one.
    const QString name = QStringLiteral("commands_") + Escaped(documentId) + QLatin1Char('_') + Escaped(pageId);
    if (name.size() <= kLongestQueueName)
        return name;
    return QStringLiteral("commandsh_") +
           QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString CacheKeyFactory::CreateLegacyPendingCommandsKey(const QString& documentId, const QString& pageId)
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
