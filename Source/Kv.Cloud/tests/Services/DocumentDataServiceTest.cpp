/*
 * Runs DocumentDataService against the fixture's test server and checks both sides: what the
 * service returns and which requests and stored document the server ends up with. Each test starts
 * from a freshly seeded document with one page, p1, holding one annotation, "known", at revision
 * 5. The service shares State and Settings with the test, so a test steers it by changing those
 * objects before a call. Upload tests build their body with Root and then look at the per-command
 * results, the request list or the log.
 */
#include "CloudEndpointFixture.h"

#include "Kv.Cloud/Services/DocumentDataService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <QTemporaryDir>

namespace document_data_service_test {

using namespace Kestrova;
using namespace Kestrova::Cloud::Services;
using Kestrova::Cloud::Data::AnnotationChangeCommandDto;
using Kestrova::Cloud::Data::AnnotationDto;
using Kestrova::Cloud::Data::AnnotationUploadRootDto;
using Kestrova::Cloud::Data::BaseAnnotationCommandDto;
using Kestrova::Cloud::Enumerations::AnnotationCommandType;
using Kestrova::Cloud::Testing::CloudEndpointFixture;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;

class DocumentDataServiceTest : public CloudEndpointFixture
{
protected:
    // Builds the service last, since it takes the settings, whose two files lie in the temporary
    // folder. The folder check is an ASSERT, so a folder that could not be created ends SetUp
    // there and the test body does not run.
    void SetUp() override
    {
        // An annotation record takes the default font family.
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
        CloudEndpointFixture::SetUp();
        ASSERT_TRUE(Folder.isValid());
        Settings = std::make_shared<AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("local.json")),
                                                                    Folder.filePath(QStringLiteral("roaming.json")));
        Data = std::make_shared<DocumentDataService>(Web, Api, State, Settings);
        Document = SeedDocument(QJsonDocument::fromJson(R"({"pages": [{"id": "p1", "annotations": [{"id": "known", "revision": 5}]}]})")
                                    .object());
    }

    // Makes one add command per id, in the order given, all for page p1. The command id is derived
    // from the annotation id: "x" gives "cmd-x". Adding "known" therefore collides with the seeded
    // annotation, which the conflict test relies on.
    static AnnotationUploadRootDto Root(const QStringList& added)
    {
        AnnotationUploadRootDto root;
        for (const QString& id : added) {
            AnnotationDto annotation;
            annotation.AnnotationId = id;
            annotation.PageId = QStringLiteral("p1");
            auto command = std::make_shared<AnnotationChangeCommandDto>(annotation, AnnotationCommandType::AddAnnot);
            command->Id = QStringLiteral("cmd-") + id;
            root.Commands.append(command);
        }
        return root;
    }

    QTemporaryDir Folder;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<DocumentDataService> Data;
    QString Document;
};

TEST_F(DocumentDataServiceTest, EmptyListsAreAnsweredWithoutARequest)
{
    // An empty id list and an upload root without commands must both come back empty, and the
    // request list after them proves that neither call reached the server.
    EXPECT_TRUE(Wait(Data->GetAnnotations(Document, QStringLiteral("p1"), {})).isEmpty());
    EXPECT_TRUE(Wait(Data->SendCommands(Document, QStringLiteral("p1"), {}, {}, {})).isEmpty());
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_THROW(DocumentDataService(Web, Api, State, nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(DocumentDataServiceTest, ANullBatchBodyFails)
{
    // The fault answers the batch fetch with status 200 and a JSON null, so the failure has to
    // come from reading the body and not from the status.
    Server->AddFault({{QStringLiteral("path"), Api1(QStringLiteral("/documents/%1/data/p1/annotations/fetch-batch").arg(Document))},
                      {QStringLiteral("statuses"), QJsonArray{200}},
                      {QStringLiteral("body"), QJsonValue::Null}});
    // A try block is used because the message is checked as well as the type. Any other exception
    // type leaves the test and fails it.
    try {
        Wait(Data->GetAnnotations(Document, QStringLiteral("p1"), {QStringLiteral("known")}));
        ADD_FAILURE() << "a null body was read";
    } catch (const WebServiceException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Invalid rootDto object returned from server"));
    }
}

TEST_F(DocumentDataServiceTest, FetchedAnnotationsCarryTheirRootsRevision)
{
    // An id the page does not have is left out of the answer instead of giving an empty entry or
    // an error: two ids asked, one root back.
    const auto roots = Wait(Data->GetAnnotations(Document, QStringLiteral("p1"), {QStringLiteral("known"), QStringLiteral("absent")}));
    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(roots[0].Revision, 5);
    ASSERT_TRUE(roots[0].Annotation);
    EXPECT_EQ(roots[0].Annotation->Revision, 5);
}

TEST_F(DocumentDataServiceTest, CommandsGoToTheAnnotationsWithTheProcessingVersion)
{
    // The version is set on the shared state after the service was built, and the request below
    // must still carry it as apv=7.
    State->Version = 7;
    const auto results = Wait(Data->SendCommands(Document, QStringLiteral("p1"), Root({QStringLiteral("x"), QStringLiteral("known")}),
                                                 {}, QStringLiteral("c0ffeec0ffeec0ffeec0ffeec0ffee01")));
    // The whole list is compared, so this upload may cause just one request. The check has to stay
    // ahead of the hash and index calls below, which talk to the server too.
    EXPECT_EQ(Requests(), QStringList{QStringLiteral("POST ") + Api1(QStringLiteral("/documents/%1/data/p1/annotations?apv=7").arg(Document))});
    // Results line up with the commands: "x" is new and succeeds, "known" is already on the page
    // and is refused. One refused command neither throws nor stops the other.
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(results[0].IsSuccess);
    EXPECT_FALSE(results[1].IsSuccess);
    EXPECT_EQ(results[1].Error, QStringLiteral("AnnotId-Conflict"));
    // The page's digest moved with the new annotation.
    const QString hash = StoredDocument(Document).value(QStringLiteral("pages")).toArray()[0].toObject().value(QStringLiteral("hash")).toString();
    // The digest is read from the stored document after the upload, so it is the current one; a
    // different text must be reported as out of date, and the index must carry the same digest.
    EXPECT_TRUE(Wait(Data->IsHashUpToDate(Document, QStringLiteral("p1"), hash)));
    EXPECT_FALSE(Wait(Data->IsHashUpToDate(Document, QStringLiteral("p1"), QStringLiteral("stale"))));
    EXPECT_EQ(Wait(Data->GetAnnotationIndex(Document, QStringLiteral("p1"))).ClientHash, hash);
}

TEST_F(DocumentDataServiceTest, OnlyDetailedFileLoggingLogsEachUpload)
{
    struct Row
    {
        int Mode;
        int Logged;
    };
    // Only mode 2 is expected to log an upload; modes 0 and 1 give no entry.
    const Row rows[] = {{0, 0}, {1, 0}, {2, 1}};
    int next = 0;
    for (const Row& row : rows) {
        Settings->Set(AppData::Settings::Keys::FileLogMode, row.Mode);
        Log->Entries.clear();
        // The counter keeps the ids fresh for each row: a0 and b0, then a1 and b1, then a2 and b2.
        // All rows write to the same document, where a repeated id would be a conflict.
        AnnotationUploadRootDto root = Root({QStringLiteral("a%1").arg(next), QStringLiteral("b%1").arg(next)});
        ++next;
        Cloud::Data::ResourceUploadDto resource;
        resource.Id = QStringLiteral("r1");
        resource.MimeType = QStringLiteral("image/png");
        root.Resources.append(resource);
        Wait(Data->SendCommands(Document, QStringLiteral("p1"), root, {}, {}));
        int logged = 0;
        // Entries with another message are skipped, so unrelated logging does not disturb the
        // count.
        for (const auto& entry : Log->Entries) {
            if (entry.Message != QStringLiteral("Upload annotations"))
                continue;
            ++logged;
            ASSERT_TRUE(entry.Properties);
            EXPECT_EQ(entry.Level, SeverityLevel::Verbose);
            // The ids are joined by a comma without a space, in command order.
            EXPECT_EQ(entry.Properties->Value(QStringLiteral("AnnotationIds")), root.Commands[0]->AnnotId + QStringLiteral(",") + root.Commands[1]->AnnotId);
            EXPECT_EQ(entry.Properties->Value(QStringLiteral("ResourceIds")), QStringLiteral("r1"));
            EXPECT_EQ(entry.Properties->Value(QStringLiteral("PageId")), QStringLiteral("p1"));
            EXPECT_EQ(entry.Properties->Value(QStringLiteral("DocumentId")), Document);
        }
        EXPECT_EQ(logged, row.Logged) << row.Mode;
    }
}

TEST_F(DocumentDataServiceTest, AQuerySegmentFollowsWithoutASlash)
{
    // Segments are joined by slashes, except that one starting with a question mark is attached
    // directly: "bookmarks" and "?x=1" give bookmarks?x=1, not bookmarks/?x=1.
    EXPECT_EQ(Data->GetUri(QStringLiteral("d1"), {QStringLiteral("bookmarks"), QStringLiteral("?x=1")}).toString(),
              Api->GetFullUrl() + QStringLiteral("/documents/d1/data/bookmarks?x=1"));
    // Slashes in the page id are escaped, so "p/../x" stays one segment and cannot climb to
    // another path.
    EXPECT_EQ(Data->GetAnnotationUri(QStringLiteral("d1"), QStringLiteral("p/../x"), {QStringLiteral("?y")}).toString(QUrl::FullyEncoded),
              Api->GetFullUrl() + QStringLiteral("/documents/d1/data/p%2F..%2Fx/annotations?y"));
}

TEST_F(DocumentDataServiceTest, CalibrationGoesBareAndComesBackWrappedAndBookmarksRoundTrip)
{
    Cloud::Data::CalibrationDto calibration;
    calibration.FromUnit = Shared::Types::Numerics::LengthUnit::Millimeters;
    calibration.FromValue = 10;
    calibration.ToUnit = Shared::Types::Numerics::LengthUnit::Centimeters;
    calibration.ToValue = 1;
    calibration.Precision = 2;
    Wait(Data->SetCalibration(Document, QStringLiteral("p1"), calibration, {}));
    const QJsonObject stored =
        StoredDocument(Document).value(QStringLiteral("pages")).toArray()[0].toObject().value(QStringLiteral("calibration")).toObject();
    // The unit sits directly in the page's calibration object. A second "calibration" key inside
    // it would mean that the body had been sent wrapped.
    EXPECT_TRUE(stored.contains(QStringLiteral("fromUnit")));
    EXPECT_FALSE(stored.contains(QStringLiteral("calibration")));
    const auto read = Wait(Data->GetCalibration(Document, QStringLiteral("p1")));
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == calibration);
    Wait(Data->DeleteCalibration(Document, QStringLiteral("p1")));
    // After the delete the read gives an empty result, not an error.
    EXPECT_FALSE(Wait(Data->GetCalibration(Document, QStringLiteral("p1"))));

    Cloud::Data::BookmarkCommandDto command;
    command.Id = QStringLiteral("bm1");
    command.Bookmark.Id = QStringLiteral("bm1");
    command.Bookmark.Title = QStringLiteral("Chapter");
    Wait(Data->SendBookmarkCommands(Document, {command}, {}, {}));
    const auto bookmarks = Wait(Data->GetBookmarks(Document));
    ASSERT_EQ(bookmarks.size(), 1);
    EXPECT_EQ(bookmarks[0].Title, QStringLiteral("Chapter"));
}

} // namespace document_data_service_test
