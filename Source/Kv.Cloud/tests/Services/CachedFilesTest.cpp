// PDFs, resources, pending resources, thumbnails, profile pictures and page
// hashes in the cloud cache.
#include "CloudCacheFixture.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QRandomGenerator>

namespace Kestrova::Cloud::Services {
namespace cached_files_test {

using Shared::Services::Storage::ByteStream;
using Testing::CloudCacheFixture;
using Testing::Recorder;

// Adds nothing to the fixture; it gives these tests a suite of their own and the table's rows a
// type to take.
class CachedFilesTest : public CloudCacheFixture
{
};

struct FilesCase
{
    const char* Name;
    std::function<void(CachedFilesTest&, DataRepository&)> Check;
};

TEST_F(CachedFilesTest, TheByteAndTextKindsKeepTheirRules)
{
    const FilesCase cases[] = {
        {"every stored resource is announced, the same bytes twice too",
         [](CachedFilesTest& t, DataRepository& r) {
             // Subscribed before the first store, so both announcements are seen as they happen.
             Recorder<QString> ids(r.Resources());
             t.Wait(r.SetResource("r1", "bytes"));
             t.Wait(r.SetResource("r1", "bytes"));
             // Resources are announced by id on each store, with no comparison against the bytes
             // already there. Calibrations and document lists, by contrast, stay silent when the
             // same value is stored again.
             EXPECT_EQ(ids.Values(), (std::vector<QString>{"r1", "r1"}));
             EXPECT_EQ(t.Wait(r.GetResource("r1")), std::optional<QByteArray>("bytes"));
             EXPECT_TRUE(t.Wait(r.HasResource("r1")));
             EXPECT_FALSE(t.Wait(r.GetResource("r2")).has_value());
         }},
        {"a page never hashed reads empty and leaves an empty file; the empty hash then writes nothing",
         [](CachedFilesTest& t, DataRepository& r) {
             EXPECT_EQ(t.Wait(r.GetHash("d", "p")), QString());
             // FileBytes returns "<missing>" for a file that does not exist, so an empty result
             // proves that the read created the file.
             EXPECT_EQ(t.FileBytes(CacheKeyFactory::CreateHashKey("d", "p")), QByteArray());
             const auto created = QFileInfo(t.FilePath(CacheKeyFactory::CreateHashKey("d", "p"))).lastModified();
             t.Wait(r.SetHash("d", "p", QString()));
             // The hash read back was empty and an empty one is set, so nothing has changed. The
             // untouched modification time is the evidence that the file was not written again.
             EXPECT_EQ(QFileInfo(t.FilePath(CacheKeyFactory::CreateHashKey("d", "p"))).lastModified(), created);
             t.Wait(r.SetHash("d", "p", "h1"));
             EXPECT_EQ(t.Wait(r.GetHash("d", "p")), QStringLiteral("h1"));
         }},
        {"a PDF stored from a stream reads back byte for byte",
         [](CachedFilesTest& t, DataRepository& r) {
             // This is 3,145,745 bytes, an odd number. A copy in blocks of any even size therefore
             // ends with a partial block, which must not be dropped or padded.
             QByteArray pdf(3 * 1024 * 1024 + 17, Qt::Uninitialized);
             // Random content covers zero bytes and line endings, so any treatment of the data as
             // text would show up in the comparison.
             for (auto& byte : pdf)
                 byte = char(QRandomGenerator::global()->bounded(256));
             auto stream = ByteStream::FromBytes(pdf);
             t.Wait(r.SetPdf("d", stream));
             EXPECT_EQ(t.Wait(r.GetPdf("d")), std::optional<QByteArray>(pdf));
             EXPECT_TRUE(t.Wait(r.HasPdf("d")));
             EXPECT_FALSE(t.Wait(r.GetPdf("other")).has_value());
         }},
        {"an empty thumbnail is a file",
         [](CachedFilesTest& t, DataRepository& r) {
             t.Wait(r.SetThumbnail("d", QByteArray()));
             EXPECT_TRUE(t.Wait(r.HasThumbnail("d")));
             // The result holds an empty array and is not an absent value: a stored empty
             // thumbnail differs from one never stored.
             EXPECT_EQ(t.Wait(r.GetThumbnail("d")), std::optional<QByteArray>(QByteArray()));
         }},
        {"profile pictures per user and per document user",
         [](CachedFilesTest& t, DataRepository& r) {
             t.Wait(r.SetUserProfile("u", "me"));
             t.Wait(r.SetDocumentUserProfile("d", "u", "me in d"));
             EXPECT_EQ(t.FileBytes("user-u-profile"), QByteArray("me"));
             EXPECT_EQ(t.FileBytes(CacheKeyFactory::CreateDocumentUserProfileKey("d", "u")), QByteArray("me in d"));
             EXPECT_TRUE(t.Wait(r.HasUserProfile("u")));
             EXPECT_TRUE(t.Wait(r.HasDocumentUserProfile("d", "u")));
             // User "v" has no picture in this document, so the check must look at the user as
             // well as the document.
             EXPECT_FALSE(t.Wait(r.HasDocumentUserProfile("d", "v")));
             EXPECT_EQ(t.Wait(r.GetDocumentUserProfile("d", "u")), std::optional<QByteArray>("me in d"));
             t.Wait(r.SetUserProfile("u", "new me"));   // replaced whole
             EXPECT_EQ(t.Wait(r.GetUserProfile("u")), std::optional<QByteArray>("new me"));
         }},
        // Document "a-user-b" and user "c" had the file of document "a" and
        // user "b-user-c": the second write replaced the first one's picture.
        {"two document users whose ids joined alike keep their own pictures; one under the old name is still read",
         [](CachedFilesTest& t, DataRepository& r) {
             t.Wait(r.SetDocumentUserProfile("a-user-b", "c", "first"));
             t.Wait(r.SetDocumentUserProfile("a", "b-user-c", "second"));
             // Both pictures are written before either is read. If the two pairs shared a file,
             // this read would return "second".
             EXPECT_EQ(t.Wait(r.GetDocumentUserProfile("a-user-b", "c")), std::optional<QByteArray>("first"));
             EXPECT_EQ(t.Wait(r.GetDocumentUserProfile("a", "b-user-c")), std::optional<QByteArray>("second"));
             // Only the file under the old name exists at this point, so both the check and the
             // read have to fall back to it.
             t.PutFile(CacheKeyFactory::CreateLegacyDocumentUserProfileKey("d", "old"), "old picture");
             EXPECT_TRUE(t.Wait(r.HasDocumentUserProfile("d", "old")));
             EXPECT_EQ(t.Wait(r.GetDocumentUserProfile("d", "old")), std::optional<QByteArray>("old picture"));
             t.Wait(r.SetDocumentUserProfile("d", "old", "new picture"));
             // The old file was there before the write, so this shows that the new picture wins
             // over the one under the old name.
             EXPECT_EQ(t.Wait(r.GetDocumentUserProfile("d", "old")), std::optional<QByteArray>("new picture"));
         }},
        {"pending resources read as a list, empty when none are stored",
         [](CachedFilesTest& t, DataRepository& r) {
             EXPECT_TRUE(t.Wait(r.GetPendingResources("d", "p")).isEmpty());
             const QList<Data::ResourceUploadDto> resources{{"image/png", "AAAA", "r1"}};
             // Stored through the general SetFileData under the key that GetPendingResources
             // reads. Its result is true for a write that was carried out.
             EXPECT_TRUE(t.Wait(r.SetFileData(CacheKeyFactory::CreatePendingResourcesKey("d", "p"), resources)));
             const auto read = t.Wait(r.GetPendingResources("d", "p"));
             ASSERT_EQ(read.size(), 1);
             EXPECT_EQ(read[0].Data, QStringLiteral("AAAA"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Unlike the other tables, these rows share one repository and one folder. A new row must
        // not store an id that another row expects to be absent, such as resource "r2" or the PDF
        // of "other".
        c.Check(*this, *Repository);
    }
}

TEST_F(CachedFilesTest, WithoutASignedInUserReadsGiveNothingAndByteWritesFail)
{
    // This raises the change notification too, so the repository is told that the user has gone.
    State->SetUser(QString());
    Recorder<QString> ids(Repository->Resources());
    EXPECT_FALSE(Wait(Repository->HasPdf("d")));
    EXPECT_FALSE(Wait(Repository->GetPdf("d")).has_value());
    EXPECT_FALSE(Wait(Repository->GetThumbnail("d")).has_value());
    EXPECT_EQ(Wait(Repository->GetHash("d", "p")), QString());
    EXPECT_TRUE(Wait(Repository->GetPendingResources("d", "p")).isEmpty());
    // Without a user the hash and the PDF are dropped silently, while the resource and the
    // thumbnail below throw. Callers of the first two get no sign that nothing was stored.
    EXPECT_NO_THROW(Wait(Repository->SetHash("d", "p", "h")));
    EXPECT_NO_THROW(Wait(Repository->SetPdf("d", ByteStream::FromBytes("pdf"))));
    EXPECT_THROW(Wait(Repository->SetResource("r", "x")), Shared::Diagnostics::InvalidOperationException);
    EXPECT_THROW(Wait(Repository->SetThumbnail("d", "x")), Shared::Diagnostics::InvalidOperationException);
    // A resource whose store failed must not be announced, or listeners would ask for bytes that
    // are not there.
    EXPECT_EQ(ids.Count(), 0u);
    // The folder has no entries at all, so neither the reads nor the writes created a user folder
    // or an empty hash file.
    EXPECT_TRUE(QDir(CachePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(CachedFilesTest, APdfIsReadAndWrittenInTheCurrentUsersFolderAfterASwitch)
{
    Wait(Repository->SetPdf("d", ByteStream::FromBytes("A's pdf")));
    // No other operation (and no reload) runs between the switch and the PDF's read.
    State->SetUserQuietly(QStringLiteral("user-b"));
    // "user-a" has a PDF for the same document id. Nothing may come back here, because the folder
    // has to be chosen from the current user at the time of the call.
    EXPECT_FALSE(Wait(Repository->GetPdf("d")).has_value());
    Wait(Repository->SetPdf("d", ByteStream::FromBytes("B's pdf")));
    // Both files exist under the same key in separate user folders, so the second write did not
    // touch the first.
    EXPECT_EQ(FileBytes("d-pdf", "user-b"), QByteArray("B's pdf"));
    EXPECT_EQ(FileBytes("d-pdf", "user-a"), QByteArray("A's pdf"));
    State->SetUserQuietly(QStringLiteral("user-a"));
    // Switching back needs no reload either, and the first user's PDF is still readable.
    EXPECT_EQ(Wait(Repository->GetPdf("d")), std::optional<QByteArray>("A's pdf"));
}

} // namespace cached_files_test
} // namespace Kestrova::Cloud::Services
