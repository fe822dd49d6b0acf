/*
 * Turns ids into the file names of the cloud cache and turns some of those names back into ids. A
 * page's name runs from kind and raw ids through Escaped and PageKey, while LegacyKeyOf goes the
 * other way, splitting a name and undoing the escaping to rebuild the old dash-joined one. Most
 * names made from a single id join it unescaped to a fixed text, so an id with a '/' in it is
 * caught only by IsPlainName. The results depend on the arguments alone, as no state is kept
 * between calls.
 */
#include "Kv.Cloud/Services/CacheKeyFactory.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <QCryptographicHash>
#include <QStringList>

#include <optional>

namespace Kestrova::Cloud::Services {

namespace {
const QString kCacheKeyDash = QStringLiteral("-");
// Room left under a file name's 255 bytes for ".journal" and ".corrupt2".
constexpr qsizetype kLongestPageKey = 200;

// Letters and digits as they are, every other UTF-8 byte as %XX: one text
// for each id, holding no '-', '_' or '.' of its own.
QString Escaped(const QString& id)
{
    // Working on UTF-8 bytes keeps the result pure ASCII, so its size() is also its length in
    // bytes. "a-b" becomes "a%2Db", and a two-byte letter such as "é" becomes "%C3%A9".
    QString escaped;
    for (const char byte : id.toUtf8()) {
        // Where char is signed, a byte from 0x80 up is negative; without this cast uint(c) would
        // give eight hex digits instead of two.
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            escaped.append(QLatin1Char(static_cast<char>(c)));
        else
            escaped.append(QStringLiteral("%%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper());
    }
    return escaped;
}

// The ids back from Escaped; none for a text Escaped cannot have made.
std::optional<QString> Unescaped(const QString& text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%')) {
            // Both hex digits must be there: in "a%2" the '%' is at 1 and the size is 3, so 1 + 2
            // >= 3 refuses it.
            if (i + 2 >= text.size())
                return std::nullopt;
            bool ok = false;
            const int value = text.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            bytes.append(static_cast<char>(value));
            i += 2;
        } else if (c.isLetterOrNumber() && c.unicode() < 0x80) {
            bytes.append(static_cast<char>(c.unicode()));
        } else {
            return std::nullopt;
        }
    }
    const QString id = QString::fromUtf8(bytes);
    // Escaping again catches what the loop lets through: lower-case digits ("%2d"), a sign that
    // toInt accepts ("%+5"), a letter escaped without need ("%41" is "A"), and bytes that are not
    // UTF-8, which fromUtf8 replaces.
    if (Escaped(id) != text)
        return std::nullopt;
    return id;
}

// A page's file of one kind: the kind, then both ids escaped, each after a
// '_'. The escaped ids hold no '_', so the name says which kind, document
// and page it is, and no other kind's or page's name is the same; none holds
// the '-' of the names the other files have.
QString PageKey(const QString& kind, const QString& documentId, const QString& pageId)
{
    // Kind "hash", document "a-b" and page "p1" give "hash_a%2Db_p1".
    const QString name = kind + QLatin1Char('_') + Escaped(documentId) + QLatin1Char('_') + Escaped(pageId);
    if (name.size() <= kLongestPageKey)
        return name;
    // The SHA-256 of the full name is 64 hex digits, so the length no longer depends on the ids.
    // The ids cannot be read back from it, and with one '_' instead of two the name cannot equal
    // an unhashed one.
    return kind + QStringLiteral("h_") +
           QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Each page kind with the ending its file had before it had its own name.
struct PageKind
{
    // Must be the same text the Create function passes to PageKey, since LegacyKeyOf compares it
    // with the first part of the name.
    const char* Kind;
    const char* LegacyEnding;
};
// "commands" and "documentuserprofile" are not listed, so LegacyKeyOf gives an empty text for
// them; their old names come from functions of their own.
constexpr PageKind kPageKinds[] = {
    {"annotations", ""},
    {"hash", "-hash"},
    {"resources", "-resources"},
    {"calibration", "-calibration"},
    {"calibrationcommand", "-calibration-command"},
};

// The ids go in unescaped, so different files can meet in one name: the annotations of page
// "b-hash" and the hash of page "b", both in document "a", are "a-b-hash".
QString LegacyPageKey(const QString& documentId, const QString& pageId, const char* ending)
{
    return documentId + kCacheKeyDash + pageId + QString::fromLatin1(ending);
}
} // namespace

QString CacheKeyFactory::CreateAnnotationKey(const QString& documentId, const QString& pageId)
{
    return PageKey(QStringLiteral("annotations"), documentId, pageId);
}

QString CacheKeyFactory::CreateHashKey(const QString& documentId, const QString& pageId)
{
    return PageKey(QStringLiteral("hash"), documentId, pageId);
}

QString CacheKeyFactory::CreatePendingCommandsKey(const QString& documentId, const QString& pageId)
{
    return PageKey(QStringLiteral("commands"), documentId, pageId);
}

QString CacheKeyFactory::CreateLegacyPendingCommandsKey(const QString& documentId, const QString& pageId)
{
    return documentId + kCacheKeyDash + pageId + QStringLiteral("-commands");
}

QString CacheKeyFactory::CreatePendingResourcesKey(const QString& documentId, const QString& pageId)
{
    return PageKey(QStringLiteral("resources"), documentId, pageId);
}

QString CacheKeyFactory::CreateCalibrationKey(const QString& documentId, const QString& pageId)
{
    return PageKey(QStringLiteral("calibration"), documentId, pageId);
}

QString CacheKeyFactory::CreatePendingCalibrationCommandKey(const QString& documentId, const QString& pageId)
{
    return PageKey(QStringLiteral("calibrationcommand"), documentId, pageId);
}

QString CacheKeyFactory::CreateLegacyPageIdsName(const QString& documentId, const QString& pageId)
{
    return LegacyPageKey(documentId, pageId, "");
}

QString CacheKeyFactory::LegacyKeyOf(const QString& key)
{
    // Escaped ids hold no '_', so an unhashed page name has exactly three parts. "hash_a%2Db_p1"
    // splits into "hash", "a%2Db" and "p1", and comes back as "a-b-p1-hash".
    const QStringList parts = key.split(QLatin1Char('_'));
    if (parts.size() != 3)
        return QString();
    for (const auto& kind : kPageKinds) {
        if (parts[0] != QLatin1String(kind.Kind))
            continue;
        const auto documentId = Unescaped(parts[1]);
        const auto pageId = Unescaped(parts[2]);
        if (!documentId || !pageId)
            return QString();
        return LegacyPageKey(*documentId, *pageId, kind.LegacyEnding);
    }
    return QString();
}

bool CacheKeyFactory::HoldsDocument(const QString& name, const QString& documentId)
{
    // Names that join the id unescaped are found by this search.
    if (name.contains(documentId))
        return true;
    const QStringList parts = name.split(QLatin1Char('_'));
    // In a page name the id is escaped, so the search above misses "a-b" in "hash_a%2Db_p1"; the
    // middle part equals Escaped("a-b") and finds it.
    return parts.size() == 3 && !documentId.isEmpty() && parts[1] == Escaped(documentId);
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

// Those two pairs now give "documentuserprofile_a%2Duser%2Db_c" and
// "documentuserprofile_a_b%2Duser%2Dc".
QString CacheKeyFactory::CreateDocumentUserProfileKey(const QString& documentId, const QString& userId)
{
    // Not "document-d-user-u-profile": document "a-user-b" and user "c" had
    // the name of document "a" and user "b-user-c".
    return PageKey(QStringLiteral("documentuserprofile"), documentId, userId);
}

QString CacheKeyFactory::CreateLegacyDocumentUserProfileKey(const QString& documentId, const QString& userId)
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
    // Not "t-template-thumbnail": that is also document "t-template"'s thumbnail.
    const QString name = QStringLiteral("templatethumbnail_") + Escaped(templateId);
    // The same limit and hash as in PageKey. The 'h' before the '_' keeps a hashed name apart from
    // that of a short template id that is itself 64 hex digits.
    if (name.size() <= kLongestPageKey)
        return name;
    return QStringLiteral("templatethumbnailh_") +
           QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey(const QString& templateId)
{
    return templateId + QStringLiteral("-template-thumbnail");
}

bool CacheKeyFactory::IsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Both separators are refused on every platform, and NUL because it would end the path
        // early in a C call. Dots inside a longer name, as in "a..b", are allowed.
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
