/*
 * Saves builds through the storage service, then checks both the raw files and the build read
 * back. On disk a build is a record in builds.json plus a folder named by its id, whose Documents
 * folder holds one PDF copy per PDF id. Several tests edit or damage these files between saving
 * and loading, to pin down what is dropped, what is refused and what survives. Thumbnails sit
 * apart, in a folder per PDF id.
 */
#include "Views/Screens/NewDocumentBuilder/Serialization/DocBuilderPdfFixture.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/ThumbCacheHelpers.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderFileDate.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"

#include <QDirIterator>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace docbuilder_serialization_test {

namespace {

using DocumentBuilder::Serialization::DocBuilderFileDate;
using Shared::Document::PageRotation;

// A file that can't be opened gives a marker text, so it can't be mistaken for an empty file.
QString Text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// Flattens a build into one comparable line: runs split by bars, pages by commas, and a rotation
// only where there is one. Page 7 turned by 270 degrees reads "7@270".
QString PageList(const DocBuilderBuildModel& build)
{
    QStringList runs;
    for (const auto& document : build.Documents()) {
        QStringList pages;
        for (const auto& page : document->Pages())
            pages.push_back(QString::number(page->PageNumber()) +
                            (page->GetPageRotation() == PageRotation::None
                                 ? QString()
                                 : u'@' + QString::number(static_cast<int>(page->GetPageRotation()))));
        runs.push_back(document->FileName() + u':' + pages.join(u','));
    }
    return runs.join(QStringLiteral(" | "));
}

class DocBuilderSerializationTest : public DocBuilderPdfFixture
{
};

TEST_F(DocBuilderSerializationTest, ThreeCutsOfOnePdfShareOneCopyAndOneThumbnailFolder)
{
    const QString pdfId = DocBuilderIds::NewId();
    const auto source = OpenSource("Ten", 10);
    DocBuilderBuildModel build;
    build.SetName(QStringLiteral("Cuts"));
    build.AddDocuments({Run(source, "Ten.pdf", pdfId, 5, 9), Run(source, "Ten.pdf", pdfId, 1, 2),
                        Run(source, "Ten.pdf", pdfId, 10, 10)});
    // The index counts pages across the whole build. The first run holds pages 5 to 9, so index 2
    // is page 7.
    build.AllPages().at(2)->SetPageRotation(PageRotation::Clockwise270);
    auto storage = MakeStorage();
    WaitFor(storage->Serialize(build));

    const QString json = Text(BuilderPath("builds.json"));
    // Matching the start of the text pins the key order and the lack of whitespace, not just the
    // values.
    EXPECT_TRUE(json.startsWith(QStringLiteral("{\"Builds\":[{\"Name\":\"Cuts\",\"Id\":\"%1\",\"Documents\":[{\"Id\":\"%2\","
                                               "\"Pages\":[{\"PageNumber\":5,\"Rotation\":0}")
                                    .arg(build.Id(), pdfId)))
        << json.toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("{\"PageNumber\":7,\"Rotation\":270}"))) << json.toStdString();
    // A UTC date is written with +00:00 rather than Z, and a zero fraction is left out.
    EXPECT_TRUE(json.contains(QStringLiteral("],\"FileName\":\"Ten.pdf\",\"FileDate\":\"2024-03-01T09:30:00+00:00\"}")))
        << json.toStdString();
    // The PDF id appears once in each of the three run records, while the folder below holds a
    // single file under that id.
    EXPECT_EQ(json.count(pdfId), 3);
    EXPECT_EQ(QDir(BuilderPath(build.Id() + "/Documents")).entryList(QDir::Files), QStringList{pdfId});

    // Reading through a new service shows that the files alone are enough to rebuild the build.
    auto restored = WaitFor(MakeStorage()->Deserialize());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Id(), build.Id());
    EXPECT_EQ(restored->Name(), "Cuts");
    EXPECT_EQ(PageList(*restored), "Ten.pdf:5,6,7@270,8,9 | Ten.pdf:1,2 | Ten.pdf:10");
    // Loading must not count as an edit: a restored build starts with nothing to undo.
    EXPECT_FALSE(restored->CanUndo());
    // Runs with the same PDF id get the same opened document back, not one each.
    EXPECT_EQ(restored->Documents().at(0)->Document(), restored->Documents().at(2)->Document());
    // The path to the user's own file is not restored; the run works from the stored copy.
    EXPECT_EQ(restored->Documents().at(0)->FilePath(), "");
    EXPECT_EQ(restored->Documents().at(0)->FileDate(), QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(QDir(WorkPath("app/DocumentBuilderThumbs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{pdfId});
    EXPECT_GT(restored->Documents().at(0)->FileSize(), 0u);
}

TEST_F(DocBuilderSerializationTest, AMissingCopyDropsItsRecordsAndTwoBuildsRestoreTheFirst)
{
    const QString keptId = DocBuilderIds::NewId();
    const QString lostId = DocBuilderIds::NewId();
    DocBuilderBuildModel build;
    build.AddDocuments({Run(OpenSource("Kept", 2), "Kept.pdf", keptId), Run(OpenSource("Lost", 3), "Lost.pdf", lostId)});
    auto storage = MakeStorage();
    WaitFor(storage->Serialize(build));
    // The record for this id stays in builds.json, so only loading can notice that its copy is
    // gone.
    ASSERT_TRUE(QFile::remove(BuilderPath(build.Id() + "/Documents/" + lostId)));

    // A second build behind the first, as an older writer may have left.
    QString json = Text(BuilderPath("builds.json"));
    const QString second = QStringLiteral(",{\"Name\":\"Other\",\"Id\":\"%1\",\"Documents\":[],\"Extra\":1}]}")
                               .arg(DocBuilderIds::NewId());
    // The saved text ends in "]}" with nothing after it. Those two characters are replaced by a
    // second build and the same closing pair, which keeps the JSON valid. The added build also
    // carries a key that loading has to tolerate.
    json.replace(json.size() - 2, 2, second);
    Put(BuilderPath("builds.json"), json.toUtf8());

    auto restored = WaitFor(storage->Deserialize());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Id(), build.Id());
    EXPECT_EQ(PageList(*restored), "Kept.pdf:1,2");
    // Saving what was restored also tidies the file: neither the second build nor the record
    // without a copy is written again.
    WaitFor(storage->Serialize(*restored));
    const QString rewritten = Text(BuilderPath("builds.json"));
    EXPECT_FALSE(rewritten.contains("Other")) << rewritten.toStdString();
    EXPECT_FALSE(rewritten.contains(lostId));
}

TEST_F(DocBuilderSerializationTest, AMalformedBuildsFileGivesNoBuild)
{
    const QString id = DocBuilderIds::NewId();
    // In order: cut-off JSON, a root that is no object, a Builds value that is no array, a numeric
    // id, an id that climbs out of the folder, a fractional page number, an empty list and an
    // empty file. Each must give an empty result instead of an exception.
    const QString cases[] = {
        QStringLiteral("{"),
        QStringLiteral("[1,2]"),
        QStringLiteral("{\"Builds\":\"x\"}"),
        QStringLiteral("{\"Builds\":[{\"Id\":5}]}"),
        QStringLiteral("{\"Builds\":[{\"Id\":\"../../outside\",\"Documents\":[]}]}"),
        QStringLiteral("{\"Builds\":[{\"Id\":\"%1\",\"Documents\":[{\"Id\":\"%1\",\"Pages\":[{\"PageNumber\":1.5}]}]}]}")
            .arg(id),
        QStringLiteral("{\"Builds\":[]}"),
        QString(),
    };
    // Nothing has been saved yet, so the folder has to be made before a builds file can be put
    // there.
    QDir().mkpath(BuilderPath());
    for (const QString& text : cases) {
        Put(BuilderPath("builds.json"), text.toUtf8());
        EXPECT_FALSE(WaitFor(MakeStorage()->Deserialize())) << text.toStdString();
    }
    // From app/DocBuilder, "../../outside" would land directly in the work folder. Loading must
    // not create anything there.
    EXPECT_FALSE(QDir(WorkPath("outside")).exists());

    // A record whose id names no plain file is skipped, the rest loads.
    const QString pdfId = DocBuilderIds::NewId();
    DocBuilderBuildModel build;
    build.AddDocument(Run(OpenSource("Good", 1), "Good.pdf", pdfId));
    auto storage = MakeStorage();
    WaitFor(storage->Serialize(build));
    QString json = Text(BuilderPath("builds.json"));
    // Puts two bad records ahead of the good one. The second has a valid id but asks for page 99
    // of a one-page PDF with a rotation of 45, and it must leave no run behind, not even an empty
    // one.
    json.replace(QStringLiteral("\"Documents\":["),
                 QStringLiteral("\"Documents\":[{\"Id\":\"../../user/Good.pdf\",\"Pages\":[{\"PageNumber\":1,"
                                "\"Rotation\":0}]},{\"Id\":\"%1\",\"Pages\":[{\"PageNumber\":99,\"Rotation\":45}],"
                                "\"FileName\":\"Good.pdf\"},")
                     .arg(pdfId));
    Put(BuilderPath("builds.json"), json.toUtf8());
    auto restored = WaitFor(MakeStorage()->Deserialize());
    ASSERT_TRUE(restored);
    EXPECT_EQ(PageList(*restored), "Good.pdf:1");
}

TEST_F(DocBuilderSerializationTest, FileDatesRoundTripWithTheirOffset)
{
    struct Case
    {
        QDateTime value;
        const char* text;
    };
    // The fraction loses its trailing zeros but keeps its leading ones: 250 ms is ".25" and 7 ms
    // is ".007". The last offset is -(18000 + 1800) seconds, which is -05:30.
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 1), QTime(9, 30, 5), Qt::UTC), "2024-03-01T09:30:05+00:00"},
        {QDateTime(QDate(2024, 3, 1), QTime(9, 30, 5, 250), Qt::OffsetFromUTC, 3600), "2024-03-01T09:30:05.25+01:00"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 7), Qt::OffsetFromUTC, -(5 * 3600 + 1800)),
         "1999-12-31T23:59:59.007-05:30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocBuilderFileDate::Format(c.value), c.text);
        const auto parsed = DocBuilderFileDate::Parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
        // QDateTime equality compares instants, so a value parsed into another offset would still
        // pass the check above. The offset needs its own check.
        EXPECT_EQ(parsed->offsetFromUtc(), c.value.offsetFromUtc()) << c.text;
    }
    // Seven fraction digits are accepted, but QDateTime holds milliseconds, so .1234567 is cut to
    // 123.
    const auto ticks = DocBuilderFileDate::Parse(QStringLiteral("2024-03-01T09:30:05.1234567Z"));
    ASSERT_TRUE(ticks);
    EXPECT_EQ(ticks->time().msec(), 123);
    // Refused are empty text, a date without a time, month 13, eight fraction digits, an offset of
    // 15 hours and a space in place of the T.
    for (const char* bad : {"", "2024-03-01", "2024-13-01T00:00:00Z", "2024-03-01T09:30:05.12345678Z",
                            "2024-03-01T09:30:05+15:00", "2024-03-01 09:30:05Z"})
        EXPECT_FALSE(DocBuilderFileDate::Parse(QString::fromLatin1(bad))) << bad;
}

TEST_F(DocBuilderSerializationTest, ARestoredRunsThumbnailsAreRenderedFromItsSourceIntoItsFolder)
{
    const QString pdfId = DocBuilderIds::NewId();
    DocBuilderBuildModel build;
    build.AddDocument(Run(OpenSource("Thumbs", 2), "Thumbs.pdf", pdfId));
    auto storage = MakeStorage();
    WaitFor(storage->Serialize(build));
    auto restored = WaitFor(storage->Deserialize());
    ASSERT_TRUE(restored);
    // The cache comes from the restored run, so the thumbnail can't depend on the source document
    // opened earlier in the test.
    const auto cache = DocumentBuilder::Data::ThumbCacheHelpers::GetThumbCache(*restored->Documents().first());
    const QByteArray thumb = WaitFor(cache->GetThumb(2, 40, 52));
    EXPECT_FALSE(thumb.isEmpty());
    EXPECT_FALSE(QDir(WorkPath("app/DocumentBuilderThumbs/" + pdfId)).entryList(QDir::Files).isEmpty());
}

TEST_F(DocBuilderSerializationTest, ABurstOfSavesEndsWithTheNewestState)
{
    DocBuilderBuildModel build;
    build.AddDocument(Run(OpenSource("Burst", 1), "Burst.pdf", DocBuilderIds::NewId()));
    auto storage = MakeStorage();
    std::vector<Shared::Types::Async::SharedTask<void>> saves;
    for (int i = 1; i <= 5; ++i) {
        build.SetName(QStringLiteral("Name %1").arg(i));
        // The saves are started without waiting, and the same build is renamed between them. An
        // earlier save must not finish last and put an older name back.
        saves.push_back(storage->Serialize(build));
    }
    // All the saves have to be done before the file is read, or one still running could change it
    // after the check.
    for (const auto& save : saves)
        WaitFor(save);
    EXPECT_TRUE(Text(BuilderPath("builds.json")).contains("\"Name\":\"Name 5\""));
    EXPECT_EQ(WaitFor(storage->Deserialize())->Name(), "Name 5");
}

TEST_F(DocBuilderSerializationTest, CleanUpKeepsTheActiveBuildAndTheBuildsFile)
{
    DocBuilderBuildModel build;
    build.AddDocument(Run(OpenSource("Active", 1), "Active.pdf", DocBuilderIds::NewId()));
    auto storage = MakeStorage();
    WaitFor(storage->Serialize(build));
    const QString stale = DocBuilderIds::NewId();
    // Neither this folder nor "junk" belongs to the saved build, so both should go. The loose file
    // should stay, since only folders are cleaned up.
    QDir().mkpath(BuilderPath(stale + "/Documents"));
    QDir().mkpath(BuilderPath("junk"));
    Put(BuilderPath("note.txt"), "kept");

    WaitFor(storage->RemoveUnusedFolders());
    QStringList left = QDir(BuilderPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Build ids are new on each run and the directory listing has its own order, so both lists are
    // sorted the same way before comparing.
    left.sort();
    QStringList expected{build.Id(), "builds.json", "note.txt"};
    expected.sort();
    EXPECT_EQ(left, expected);

    // An unreadable builds file deletes nothing.
    QDir().mkpath(BuilderPath(stale));
    Put(BuilderPath("builds.json"), "{ broken");
    WaitFor(MakeStorage()->RemoveUnusedFolders());
    EXPECT_TRUE(QDir(BuilderPath(stale)).exists());
    EXPECT_TRUE(QDir(BuilderPath(build.Id())).exists());
}

TEST_F(DocBuilderSerializationTest, ASaveThatFailsHalfWayLeavesTheOldBuildsFile)
{
    DocBuilderBuildModel build;
    build.AddDocument(Run(OpenSource("First", 1), "First.pdf", DocBuilderIds::NewId()));
    auto storage = MakeStorage();
    WaitFor(storage->Serialize(build));
    const QString before = Text(BuilderPath("builds.json"));

    // A closed source writes no copy: the save stops before the builds file.
    const auto closed = OpenSource("Closed", 2);
    const QString closedId = DocBuilderIds::NewId();
    // The run is made while its source is still open, and the source is closed afterwards, so it
    // is the save that meets the closed document.
    build.AddDocument(Run(closed, "Closed.pdf", closedId));
    closed->Dispose();
    EXPECT_ANY_THROW(WaitFor(storage->Serialize(build)));
    EXPECT_EQ(Text(BuilderPath("builds.json")), before);
    EXPECT_FALSE(QFile::exists(BuilderPath(build.Id() + "/Documents/" + closedId)));
    // The same service still loads after the failed save, and finds the one document of the
    // earlier save although the build in memory now has two.
    EXPECT_EQ(WaitFor(storage->Deserialize())->Documents().size(), 1);
}

} // namespace
} // namespace docbuilder_serialization_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
