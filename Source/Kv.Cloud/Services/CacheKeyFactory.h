#pragma once

#include <QString>

namespace Kestrova::Cloud::Services {

// The names of the cloud cache's files. A key is the file's name as it
// stands (no extension is added); the cache refuses one that is not a
// single plain name. A page's files are named by kind and both ids, so no
// page's file of one kind has the name of another page's or kind's file.
class CacheKeyFactory
{
public:
    CacheKeyFactory() = delete;

    static QString CreateAnnotationKey(const QString& documentId, const QString& pageId);
    static QString CreateHashKey(const QString& documentId, const QString& pageId);
    static QString CreatePendingCommandsKey(const QString& documentId, const QString& pageId);
    // Where the queue was kept before, a name that another page's files
    // could have too (page "p-commands"'s annotations are "d-p-commands").
    static QString CreateLegacyPendingCommandsKey(const QString& documentId, const QString& pageId);
    static QString CreatePendingResourcesKey(const QString& documentId, const QString& pageId);
    static QString CreateCalibrationKey(const QString& documentId, const QString& pageId);
    static QString CreatePendingCalibrationCommandKey(const QString& documentId, const QString& pageId);
    // The ids as a page's files used to join them ("d-p"): held to the plain
    // name rule, so ids refused before are refused still.
    static QString CreateLegacyPageIdsName(const QString& documentId, const QString& pageId);
    // Where a page's file of annotations, hash, resources, calibration or
    // calibration command was kept before it had its own name, a name that
    // another page's or kind's file could have too; empty for any other key.
    static QString LegacyKeyOf(const QString& key);
    // The file is one of the document's, under either naming.
    static bool HoldsDocument(const QString& name, const QString& documentId);
    static QString CreateDocumentKey(const QString& documentId);
    static QString CreateDocumentPdfKey(const QString& documentId);
    static QString CreateDocumentThumbnailKey(const QString& documentId);
    static QString CreateResourceKey(const QString& resourceId);
    static QString CreateUserProfileKey(const QString& userId);
    static QString CreateDocumentUserProfileKey(const QString& documentId, const QString& userId);
    // Where it was kept before, a name two pairs of ids could share.
    static QString CreateLegacyDocumentUserProfileKey(const QString& documentId, const QString& userId);
    static QString CreateBookmarkKey(const QString& documentId);
    static QString CreatePendingBookmarksCommandsKey(const QString& documentId);
    static QString CreateUserStatisticsKey();
    static QString CreateDocumentTemplateKey(const QString& templateId);
    static QString CreateDocumentTemplateThumbnailKey(const QString& templateId);
    // Where a template's thumbnail was kept before, which is also the name of
    // the thumbnail of a document whose id is the template's and "-template".
    static QString CreateLegacyDocumentTemplateThumbnailKey(const QString& templateId);

    // True for a name that stays one file of the user's folder: not empty,
    // not "." or "..", without "/", "\\" or NUL.
    static bool IsPlainName(const QString& name);
    // ArgumentException ("The name must be one plain file name.", parameter)
    // unless IsPlainName.
    static void ThrowUnlessPlainName(const QString& name, const char* parameter);
};

} // namespace Kestrova::Cloud::Services
