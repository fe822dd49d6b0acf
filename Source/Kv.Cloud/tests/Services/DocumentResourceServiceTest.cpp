/*
 * Tests how DocumentResourceService combines a cache with downloads: it asks the download service
 * for a resource, which puts the result in the repository, and then reads it from there. The
 * repository comes from the cache fixture, while ScriptedDownloadService stands in for the
 * network, records the requests and runs the Do function a test gives it. ServeFromTheCloud
 * installs a Do that stores documents and pictures of known sizes, so a result's title or size
 * tells where it came from. Tests that leave Do unset see downloads that finish without storing
 * anything.
 */
#include "Kv.Cloud/Services/DocumentResourceService.h"

#include "Services/CloudCacheFixture.h"
#include "Services/ScriptedDownloadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <optional>

namespace Kestrova::Cloud::Services {
namespace document_resource_service_test {

namespace {

using Enumerations::CloudResourceType;
using Shared::Diagnostics::FormatException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
using Testing::Png;
using Testing::ScriptedDownloadService;

// The picture address ends in the user id, which lets a test check that a request's link belongs
// to its user.
Data::DocumentUserDto User(const QString& id)
{
    Data::DocumentUserDto user;
    user.Id = id;
    user.Avatar = QStringLiteral("https://pictures.test/") + id;
    return user;
}

Data::DocumentDto Document(const QString& id, QList<Data::DocumentUserDto> users = {})
{
    Data::DocumentDto document;
    document.Id = id;
    document.Title = QStringLiteral("Title of ") + id;
    document.Users = std::move(users);
    return document;
}

// The width of each picture, which the tests use to tell the users apart.
QList<int> Widths(const QList<QImage>& images)
{
    // A null QImage has width 0, so a user without a picture shows up as 0 in its place and does
    // not shift the others.
    QList<int> widths;
    for (const auto& image : images)
        widths.append(image.width());
    return widths;
}

class DocumentResourceServiceTest : public Testing::CloudCacheFixture
{
protected:
    // The base fixture is set up first, as the service is built from the inherited Repository and
    // State. The log is attached before the service exists, so nothing it logs is missed.
    void SetUp() override
    {
        CloudCacheFixture::SetUp();
        Logger::Attach(Log);
        Service = std::make_shared<DocumentResourceService>(Repository, Downloads, State);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so that the recording log does not stay attached
        // for the next test.
        Logger::Detach(Log);
        CloudCacheFixture::TearDown();
    }

    // What the service would store for each kind: documents from Served,
    // pictures whose width is the user's number ("u3" is 3 wide).
    void ServeFromTheCloud()
    {
        // The captured pointer lives in the lambda object held by Do, not in the coroutine's
        // frame, so Do must not be replaced while a download is still running. The test that
        // clears it does so between finished waits.
        Downloads->Do = [this](const CloudResource& resource) -> SharedTask<void> {
            auto repository = Repository;
            switch (resource.Type) {
            case CloudResourceType::Document:
                // An id missing from Served stores nothing, yet the download still succeeds. That
                // is how the tests play a document the service does not have.
                if (Served.contains(resource.DocumentId)) {
                    auto storing = repository->SetDocument(Served.value(resource.DocumentId));
                    co_await std::move(storing);
                }
                break;
            case CloudResourceType::DocumentThumbnail: {
                // The size is twice as wide as high, so scaling by width and scaling by height can
                // be told apart.
                auto storing = repository->SetThumbnail(resource.DocumentId, Png(40, 20));
                co_await std::move(storing);
                break;
            }
            case CloudResourceType::DocumentUserProfile: {
                // As the service's own: no address, nothing to fetch.
                if (resource.Link.isEmpty())
                    break;
                // Drops the first letter and reads the rest as the width. Text that is not a
                // number gives 0, so ids must have the form "u" plus digits to get a usable
                // picture.
                auto storing = repository->SetDocumentUserProfile(resource.DocumentId, resource.UserId,
                                                                  Png(resource.UserId.mid(1).toInt(), 1));
                co_await std::move(storing);
                break;
            }
            case CloudResourceType::UserProfile: {
                // The fixed 9 by 9 size marks the picture of the signed-in user, kept apart from
                // the per-document ones.
                auto storing = repository->SetUserProfile(resource.UserId, Png(9, 9));
                co_await std::move(storing);
                break;
            }
            default:
                break;
            }
        };
    }
    std::vector<CloudResource> Requests() const { return Downloads->Requests(); }
    // Keeps the request order, so a test can compare the whole sequence of kinds at once.
    std::vector<CloudResourceType> RequestKinds() const
    {
        std::vector<CloudResourceType> kinds;
        for (const auto& request : Requests())
            kinds.push_back(request.Type);
        return kinds;
    }

    std::shared_ptr<ScriptedDownloadService> Downloads = std::make_shared<ScriptedDownloadService>();
    std::shared_ptr<RecordingLoggingService> Log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<DocumentResourceService> Service;
    // The documents the pretend cloud holds, by id. Do looks here on each download, so a test may
    // add entries after calling ServeFromTheCloud.
    QHash<QString, Data::DocumentDto> Served;
};

TEST_F(DocumentResourceServiceTest, RefusesEachMissingCollaboratorByName)
{
    struct Case
    {
        const char* Name;
        bool Repository, Downloads, State;
    };
    // Each of the first three rows leaves out one argument. The last leaves out all three and
    // expects the repository's name, which pins down that it is checked first.
    for (const Case c : {Case{"dataRepository", false, true, true}, Case{"downloadService", true, false, true},
                         Case{"appCloudState", true, true, false}, Case{"dataRepository", false, false, false}}) {
        SCOPED_TRACE(c.Name);
        try {
            DocumentResourceService(c.Repository ? Repository : nullptr, c.Downloads ? Downloads : nullptr,
                                    c.State ? State : nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.Name));
        }
    }
}

TEST_F(DocumentResourceServiceTest, DocumentsAreReadCacheFirstOrRefreshFirst)
{
    ServeFromTheCloud();
    Served.insert(QStringLiteral("remote"), Document(QStringLiteral("remote")));
    Wait(Repository->SetDocument(Document(QStringLiteral("cached"))));
    // The cloud's copy has the same id as the cached one but another title, so the title shows
    // which copy was returned.
    Served.insert(QStringLiteral("cached"), [] {
        auto newer = Document(QStringLiteral("cached"));
        newer.Title = QStringLiteral("newer");
        return newer;
    }());

    struct Case
    {
        const char* Name;
        bool Latest;
        const char* Id;
        std::optional<QString> Title;
        std::size_t Requests;
    };
    // The order of the rows matters. The fourth stores the "newer" copy in the cache, so the
    // first, which expects the old cached title, has to run before it.
    const Case cases[] = {
        {"a cached document is not fetched", false, "cached", QStringLiteral("Title of cached"), 0},
        {"a missing one is fetched", false, "remote", QStringLiteral("Title of remote"), 1},
        {"one the service does not have is none", false, "unknown", std::nullopt, 1},
        {"the latest is always fetched", true, "cached", QStringLiteral("newer"), 1},
        {"the latest of an unknown one is none", true, "unknown-too", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Requests pile up over the rows, so each row counts only those added since this point.
        const std::size_t before = Requests().size();
        const QString id = QString::fromLatin1(c.Id);
        const auto document = c.Latest ? Wait(Service->GetLatestDocumentDto(id)) : Wait(Service->GetDocument(id));
        EXPECT_EQ(document ? std::optional(document->Title) : std::nullopt, c.Title);
        // Stops the test on a wrong count, so that back() below is not called on an empty list.
        ASSERT_EQ(Requests().size() - before, c.Requests);
        if (c.Requests) {
            EXPECT_EQ(Requests().back(), CloudResource::CreateDocumentResource(id, -1));
        }
    }
}

TEST_F(DocumentResourceServiceTest, MetadataComesFromTheCachedListOnly)
{
    auto listed = Entry(QStringLiteral("a"), QStringLiteral("Alpha"));
    Wait(Repository->SetDocuments({listed, Entry(QStringLiteral("b"), QStringLiteral("Beta"))}));

    // The metadata is found by id in the cached document list. A miss, including one that differs
    // only in case, gives none and does not start a download.
    const auto found = Wait(Service->GetMetaDataDto(QStringLiteral("b")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Title, QStringLiteral("Beta"));
    EXPECT_FALSE(Wait(Service->GetMetaDataDto(QStringLiteral("B")))) << "ids compare exactly";
    EXPECT_FALSE(Wait(Service->GetMetaDataDto(QStringLiteral("missing"))));
    EXPECT_TRUE(Requests().empty()) << "no download for metadata";
}

TEST_F(DocumentResourceServiceTest, ThumbnailsAreRefreshedThenDecodedWholeOrWithinBounds)
{
    ServeFromTheCloud();
    auto document = Entry(QStringLiteral("d1"), QStringLiteral("D"));
    document.Thumbnail = QStringLiteral("https://thumbs.test/d1");

    struct Case
    {
        const char* Name;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> Bounds;
        QSize Size;
    };
    // The picture is 40 by 20 and keeps its proportions, with the tighter bound deciding. Within
    // 20 by 100 the factors are 0.5 and 5, giving 20 by 10; within 100 by 5 they are 2.5 and 0.25,
    // giving 10 by 5.
    const Case cases[] = {
        {"full size", std::nullopt, QSize(40, 20)},
        {"bounded by width", std::pair{20u, 100u}, QSize(20, 10)},
        {"bounded by height", std::pair{100u, 5u}, QSize(10, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = c.Bounds ? Wait(Service->GetSizedThumbnail(document, c.Bounds->first, c.Bounds->second))
                                      : Wait(Service->GetThumbnail(document));
        EXPECT_EQ(image.size(), c.Size);
        // Each call refreshes, even when an earlier row has already cached the thumbnail, and uses
        // the address from the list entry.
        EXPECT_EQ(Requests().back(), CloudResource::CreateThumbnailResource("d1", "https://thumbs.test/d1"));
    }
}

TEST_F(DocumentResourceServiceTest, AZeroBoundFailsAfterTheThumbnailWasRefreshed)
{
    ServeFromTheCloud();
    auto document = Entry(QStringLiteral("d1"), QStringLiteral("D"));
    // Either bound being zero is enough to fail, so both positions are tried.
    for (const auto& [width, height] : {std::pair{0u, 10u}, std::pair{10u, 0u}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const std::size_t before = Requests().size();
        try {
            Wait(Service->GetSizedThumbnail(document, width, height));
            ADD_FAILURE() << "a zero bound decoded";
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Image must have a non-zero, positive requested size"));
        }
        // The bounds are checked late: the download was made and its result stays in the cache
        // although the call fails.
        EXPECT_EQ(Requests().size(), before + 1) << "the refresh came first";
        EXPECT_TRUE(Wait(Repository->HasThumbnail(QStringLiteral("d1"))));
    }
}

TEST_F(DocumentResourceServiceTest, AThumbnailOrDocumentUserPictureStillMissingAfterItsRefreshFails)
{
    auto document = Entry(QStringLiteral("d1"), QStringLiteral("D"));
    // Do is not set here, so the download succeeds but leaves the cache empty, and the read
    // afterwards is what fails.
    EXPECT_THROW(Wait(Service->GetThumbnail(document)), FormatException);
    EXPECT_THROW(Wait(Service->GetSizedThumbnail(document, 10, 10)), FormatException);
    EXPECT_THROW(Wait(Service->GetUserProfile(QStringLiteral("d1"), User(QStringLiteral("u2")))), FormatException);
    // With the download itself failing, its error must reach the caller in place of the
    // missing-picture one.
    Downloads->Fails = true;
    EXPECT_THROW(Wait(Service->GetThumbnail(document)), std::runtime_error) << "the download's own error";
}

TEST_F(DocumentResourceServiceTest, TheSignedInUsersPictureIsFetchedOrLoggedAndNone)
{
    const Data::AuthenticatedUser user(QStringLiteral("user-a"), QStringLiteral("Ada"), QStringLiteral("B"),
                                       QStringLiteral("https://pictures.test/me"), QString(), QString(), QString());
    ServeFromTheCloud();
    EXPECT_EQ(Wait(Service->GetUserProfile(user)).size(), QSize(9, 9));
    EXPECT_EQ(Requests().back(), CloudResource::CreateUserProfileResource("user-a", "https://pictures.test/me"));

    struct Case
    {
        const char* Name;
        bool Fails;
        bool Stores;
    };
    // The signed-in user's picture is treated more mildly than a thumbnail: a failed download, an
    // empty cache and undecodable bytes each give a null image and one log entry, with no
    // exception.
    for (const Case c : {Case{"the download fails", true, false}, Case{"nothing is stored", false, false},
                         Case{"the bytes are no picture", false, true}}) {
        SCOPED_TRACE(c.Name);
        // Three letters of the case name make the id: "user-the", "user-not" and again "user-the".
        // Sharing the first id does no harm to the third row, as the first row stores nothing.
        const Data::AuthenticatedUser other(QStringLiteral("user-") + QString::fromLatin1(c.Name).left(3),
                                            QString(), QString(), QStringLiteral("https://pictures.test/x"), QString(),
                                            QString(), QString());
        Downloads->Fails = c.Fails;
        // Removes the Do installed above, which would otherwise store a good 9 by 9 picture and
        // spoil the last two cases.
        Downloads->Do = {};
        if (c.Stores)
            Wait(Repository->SetUserProfile(other.Id(), QByteArray("GIF89a?")));
        // Cleared just before the call, so that the single entry expected below comes from this
        // row.
        Log->Entries.clear();

        EXPECT_TRUE(Wait(Service->GetUserProfile(other)).isNull());

        ASSERT_EQ(Log->Entries.size(), 1u);
        const auto& entry = Log->Entries[0];
        EXPECT_EQ(entry.OtherInfo, QStringLiteral("Failed to get user profile"));
        ASSERT_TRUE(entry.Properties);
        EXPECT_EQ(entry.Properties->Value(QStringLiteral("Id")), other.Id());
        EXPECT_EQ(entry.Properties->Value(QStringLiteral("Avatar")), QStringLiteral("https://pictures.test/x"));
    }
}

TEST_F(DocumentResourceServiceTest, UserPicturesLeaveOutTheSignedInUserAndComeOneAfterAnother)
{
    ServeFromTheCloud();
    // "user-a" is signed in; the fixture's cache belongs to that user.
    const QList<Data::DocumentUserDto> users{User(QStringLiteral("u3")), User(QStringLiteral("user-a")),
                                             User(QStringLiteral("u5")), User(QStringLiteral("u1"))};
    Served.insert(QStringLiteral("shared"), Document(QStringLiteral("shared"), users));

    EXPECT_EQ(Widths(Wait(Service->GetUserProfiles(QStringLiteral("shared")))), (QList<int>{3, 5, 1}));
    EXPECT_EQ(Downloads->MostAtOnce(), 1) << "one user after another";
    for (const auto& request : Requests()) {
        if (request.Type == CloudResourceType::DocumentUserProfile) {
            EXPECT_NE(request.UserId, QStringLiteral("user-a"));
            EXPECT_EQ(request.DocumentId, QStringLiteral("shared"));
            EXPECT_EQ(request.Link, QStringLiteral("https://pictures.test/") + request.UserId);
        }
    }
    // One request for the document, then one for each of the three other users. This has to be
    // checked before the metadata calls below add requests of their own.
    EXPECT_EQ(RequestKinds(), (std::vector{CloudResourceType::Document, CloudResourceType::DocumentUserProfile,
                                           CloudResourceType::DocumentUserProfile,
                                           CloudResourceType::DocumentUserProfile}));

    // The overload for a list entry takes its users from the recent activity, again without the
    // signed-in user. A null list counts as no users and gives an empty result.
    auto metadata = Entry(QStringLiteral("shared"), QStringLiteral("S"));
    metadata.RecentUserActivityFrom = std::make_shared<QList<Data::DocumentUserDto>>(
        QList<Data::DocumentUserDto>{User(QStringLiteral("user-a")), User(QStringLiteral("u7"))});
    EXPECT_EQ(Widths(Wait(Service->GetUserProfiles(metadata))), (QList<int>{7}));
    metadata.RecentUserActivityFrom = nullptr;
    EXPECT_TRUE(Wait(Service->GetUserProfiles(metadata)).isEmpty());
}

TEST_F(DocumentResourceServiceTest, AUserWithoutAPictureHasAnEmptyOneInItsPlace)
{
    ServeFromTheCloud();
    auto bare = User(QStringLiteral("u4"));
    // Without an address nothing is stored, and the user gets a null image in place. This differs
    // from a user who has an address but whose picture is still missing after the refresh, which
    // is an error.
    bare.Avatar.clear();
    Served.insert(QStringLiteral("shared"), Document(QStringLiteral("shared"), {User(QStringLiteral("u2")), bare,
                                                                                 User(QStringLiteral("u6"))}));

    const auto pictures = Wait(Service->GetUserProfiles(QStringLiteral("shared")));
    EXPECT_EQ(Widths(pictures), (QList<int>{2, 0, 6}));
    // Checked as an ASSERT, since the next line reads the second element.
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_TRUE(pictures[1].isNull());
}

TEST_F(DocumentResourceServiceTest, UserPicturesOfNoDocumentAreAnEmptyListAndOneFailureFailsTheList)
{
    ServeFromTheCloud();
    // A null, an empty and a whitespace-only id are all treated as blank.
    for (const QString& id : {QString(), QStringLiteral(""), QStringLiteral("  \t")}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(Wait(Service->GetUserProfiles(id)).isEmpty());
    }
    EXPECT_TRUE(Requests().empty()) << "a blank id asks nothing";

    EXPECT_TRUE(Wait(Service->GetUserProfiles(QStringLiteral("gone"))).isEmpty()) << "still not cached after its refresh";
    // The full list is just this one document request: the blank ids above added none, and a
    // document that is not found leads to no picture requests.
    EXPECT_EQ(RequestKinds(), (std::vector{CloudResourceType::Document}));

    // "u0" is 0 pixels wide: its picture does not decode, and the list fails.
    Served.insert(QStringLiteral("d"), Document(QStringLiteral("d"), {User(QStringLiteral("u2")), User(QStringLiteral("u0"))}));
    // The picture of "u2" is good, but its result is not handed back: the error replaces the whole
    // list.
    EXPECT_THROW(Wait(Service->GetUserProfiles(QStringLiteral("d"))), FormatException);
}

} // namespace
} // namespace document_resource_service_test
} // namespace Kestrova::Cloud::Services
