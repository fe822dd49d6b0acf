// The pending-upload markers of the cloud cache and their stream.
#include "CloudCacheFixture.h"

namespace Kestrova::Cloud::Services {
namespace pending_uploads_test {

using Data::PendingUploadDto;
using Enumerations::DataType;
using Testing::CloudCacheFixture;
using Testing::Recorder;

class PendingUploadsTest : public CloudCacheFixture
{
public:
    // A null page gives a null page id, which is how a marker for a whole document, such as a
    // bookmark's, is made.
    static PendingUploadDto Marker(const char* page, const char* document, DataType type)
    {
        return PendingUploadDto{page ? QString::fromLatin1(page) : QString(), QString::fromLatin1(document), type};
    }
    // Writes each marker as document/page/type with the type as its number: 0 for annotations, 1
    // for bookmarks, 2 for calibrations. A bookmark marker without a page reads "D//1".
    static QStringList Pages(const PendingUploadList& list)
    {
        QStringList pages;
        for (const auto& marker : list)
            pages.append(marker.DocumentId + QLatin1Char('/') + marker.PageId + QLatin1Char('/') +
                         QString::number(int(marker.Type)));
        return pages;
    }
};

// One rule with its own check. Check returns nothing, so a failed ASSERT inside it ends that row
// alone and the loop goes on to the next.
struct UploadsCase
{
    const char* Name;
    std::function<void(PendingUploadsTest&, DataRepository&)> Check;
};

TEST_F(PendingUploadsTest, TheMarkersKeepTheirRules)
{
    const UploadsCase cases[] = {
        {"the first read without a file publishes an empty list for later subscribers",
         [](PendingUploadsTest& t, DataRepository& r) {
             auto stream = t.Wait(r.GetPendingUploads());
             // The recorder subscribes after the read has ended and still gets the empty list, so
             // the stream keeps its latest value for those who come later.
             Recorder<PendingUploadList> lists(stream);
             ASSERT_EQ(lists.Count(), 1u);
             EXPECT_TRUE(lists.Last().isEmpty());
         }},
        {"a page listed once keeps its first marker; every add publishes",
         [](PendingUploadsTest& t, DataRepository& r) {
             Recorder<PendingUploadList> lists(t.Wait(r.GetPendingUploads()));
             t.Wait(r.AddPendingUpload(t.Marker("P", "D", DataType::Annotation)));
             t.Wait(r.AddPendingUpload(t.Marker("P", "D", DataType::Calibration)));
             // One list on subscribing and one for each add. The second add changes nothing, as
             // the page already has its annotation marker, but it publishes all the same.
             ASSERT_EQ(lists.Count(), 3u);
             EXPECT_EQ(t.Pages(lists.Values()[1]), QStringList{"D/P/0"});
             EXPECT_EQ(t.Pages(lists.Last()), QStringList{"D/P/0"});
         }},
        {"a bookmark marker without a page is listed once",
         [](PendingUploadsTest& t, DataRepository& r) {
             // Two missing page ids have to count as equal, or the second add would list the
             // document twice.
             t.Wait(r.AddPendingUpload(t.Marker(nullptr, "D", DataType::Bookmark)));
             t.Wait(r.AddPendingUpload(t.Marker(nullptr, "D", DataType::Bookmark)));
             const auto stored = t.Wait(r.GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey));
             EXPECT_EQ(t.Pages(*stored), QStringList{"D//1"});
         }},
        {"clearing an unlisted marker writes the list unchanged and publishes nothing",
         [](PendingUploadsTest& t, DataRepository& r) {
             t.Wait(r.AddPendingUpload(t.Marker("P", "D", DataType::Annotation)));
             Recorder<PendingUploadList> lists(t.Wait(r.GetPendingUploads()));
             // Subscribing delivered the current list at once; it is dropped here so that the
             // count below is of what the clearing publishes.
             lists.Clear();
             const QByteArray before = t.FileBytes("PendingUplaods");
             t.Wait(r.ClearPendingUploads({t.Marker("Q", "D", DataType::Annotation)}));
             EXPECT_EQ(t.FileBytes("PendingUplaods"), before);
             EXPECT_EQ(lists.Count(), 0u);
         }},
        {"clearing an annotation marker clears the page's calibration marker",
         [](PendingUploadsTest& t, DataRepository& r) {
             t.Wait(r.AddPendingUpload(t.Marker("P", "D", DataType::Calibration)));
             // The second page shows how far the clearing reaches: P's calibration marker goes
             // with an annotation marker for P, while P2 keeps its own.
             t.Wait(r.AddPendingUpload(t.Marker("P2", "D", DataType::Annotation)));
             t.Wait(r.ClearPendingUploads({t.Marker("P", "D", DataType::Annotation)}));
             const auto stored = t.Wait(r.GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey));
             EXPECT_EQ(t.Pages(*stored), QStringList{"D/P2/0"});
         }},
        {"a page or document with a command still pending keeps its marker",
         [](PendingUploadsTest& t, DataRepository& r) {
             // No marker is added by hand in this row: setting the calibration command and adding
             // the bookmark command list their markers themselves, as the first check shows.
             t.Wait(r.SetPendingCalibrationCommand(QStringLiteral("D"), QStringLiteral("P"), Data::UploadCalibrationDto()));
             Data::UploadBookmarkDto bookmark;
             bookmark.Data.Id = QStringLiteral("b1");
             t.Wait(r.AddPendingBookmarkCommand(QStringLiteral("D"), bookmark));
             // The page is cleared by an annotation marker although its own is a calibration
             // marker, the pairing the row above relies on.
             const PendingUploadList both{t.Marker("P", "D", DataType::Annotation), t.Marker(nullptr, "D", DataType::Bookmark)};
             // Neither command has been sent yet, so this clearing must leave both markers.
             t.Wait(r.ClearPendingUploads(both));
             auto stored = t.Wait(r.GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey));
             EXPECT_EQ(t.Pages(*stored), (QStringList{"D/P/2", "D//1"}));
             Data::UploadCalibrationDto sent;
             sent.State = Enumerations::CommandState::Sent;
             t.Wait(r.SetPendingCalibrationCommand(QStringLiteral("D"), QStringLiteral("P"), sent));
             bookmark.State = Enumerations::CommandState::Sent;
             t.Wait(r.UpdatePendingBookmarkCommands(QStringLiteral("D"), {bookmark}));
             // The same call as before, with both commands now marked as sent, empties the list.
             // Only the state of the commands has changed between the two.
             t.Wait(r.ClearPendingUploads(both));
             stored = t.Wait(r.GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey));
             EXPECT_TRUE(stored->isEmpty());
         }},
        {"with a subscriber the stream is handed back without reading",
         [](PendingUploadsTest& t, DataRepository& r) {
             auto stream = t.Wait(r.GetPendingUploads());
             Recorder<PendingUploadList> lists(stream);
             // Puts a marker for another page into the file behind the stream. If the next call
             // read the file again, the recorder would get a second list with it; the count stays
             // at 1.
             t.PutFile("PendingUplaods", R"([{"pageId": "X", "documentId": "Y", "type": 0}])");
             EXPECT_EQ(t.Wait(r.GetPendingUploads()), stream);
             EXPECT_EQ(lists.Count(), 1u);
             EXPECT_TRUE(lists.Last().isEmpty());
         }},
        {"without a signed-in user the added marker is published but not stored",
         [](PendingUploadsTest& t, DataRepository& r) {
             t.State->SetUser(QString());
             Recorder<PendingUploadList> lists(t.Wait(r.GetPendingUploads()));
             t.Wait(r.AddPendingUpload(t.Marker("P", "D", DataType::Annotation)));
             EXPECT_EQ(t.Pages(lists.Last()), QStringList{"D/P/0"});
             EXPECT_FALSE(t.FileExists("PendingUplaods"));
             // State belongs to the fixture and not to the row, so a row added after this one
             // would otherwise run without a user.
             t.State->SetUser(QStringLiteral("user-a"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The stream and its last list live in the repository, so each row gets a new one and
        // starts without subscribers.
        auto repository = std::make_shared<DataRepository>(Root, State, Settings);
        // The rows share one Root, so the list of the row before has to go first; on the first row
        // there is nothing to remove, which does no harm. Nothing else a row leaves in Root is
        // removed here.
        QFile::remove(FilePath(QStringLiteral("PendingUplaods")));
        c.Check(*this, *repository);
    }
}

} // namespace pending_uploads_test
} // namespace Kestrova::Cloud::Services
