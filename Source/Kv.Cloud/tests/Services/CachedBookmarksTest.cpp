// The cloud cache's bookmarks: the service's list, the queue of local
// commands and the document's stream of the combined list.
#include "CloudCacheFixture.h"

namespace Kestrova::Cloud::Services {
namespace cached_bookmarks_test {

using Data::BookmarkCommandDto;
using Data::BookmarkDto;
using Data::UploadBookmarkDto;
using Enumerations::BookmarkAction;
using Enumerations::CommandState;
using Testing::CloudCacheFixture;
using Testing::Recorder;

BookmarkDto Mark(const QString& id, const QString& title)
{
    BookmarkDto bookmark;
    bookmark.Id = id;
    bookmark.Title = title;
    return bookmark;
}

UploadBookmarkDto Queued(BookmarkAction action, const BookmarkDto& bookmark)
{
    return UploadBookmarkDto(BookmarkCommandDto(bookmark, action));
}

// "id:title" of each bookmark, in order.
QStringList Describe(const CachedBookmarks& list)
{
    QStringList out;
    if (!list)
        return {QStringLiteral("<null>")};
    for (const auto& b : *list)
        out.append(b.Id + QLatin1Char(':') + b.Title);
    return out;
}

class CachedBookmarksTest : public CloudCacheFixture
{
public:
    void PutQueue(DataRepository& r, const QList<UploadBookmarkDto>& queue)
    {
        Wait(r.SetFileData(CacheKeyFactory::CreatePendingBookmarksCommandsKey("d"), queue));
    }
};

struct CombinedCase
{
    const char* Name;
    QList<BookmarkDto> Server;
    QList<UploadBookmarkDto> Queue;
    QStringList Expected;
};

TEST_F(CachedBookmarksTest, TheCombinedListAppliesTheNewestCommandOfEachBookmark)
{
    const CombinedCase cases[] = {
        {"no files give an empty list", {}, {}, {}},
        {"an add then an update show the bookmark once, as updated", {},
         {Queued(BookmarkAction::Add, Mark("B1", "old")), Queued(BookmarkAction::Update, Mark("B1", "new"))},
         {"B1:new"}},
        {"an update then a delete hide a listed bookmark", {Mark("B1", "server")},
         {Queued(BookmarkAction::Update, Mark("B1", "mine")), Queued(BookmarkAction::Delete, Mark("B1", "mine"))}, {}},
        {"a delete then an add show the bookmark once, as queued", {},
         {Queued(BookmarkAction::Delete, Mark("B1", "x")), Queued(BookmarkAction::Add, Mark("B1", "again"))},
         {"B1:again"}},
        {"an add of a listed id keeps the service's bookmark", {Mark("B1", "server")},
         {Queued(BookmarkAction::Add, Mark("B1", "mine"))}, {"B1:server"}},
        {"service order first, then additions, then updates, newest first", {Mark("S", "s"), Mark("U", "u")},
         {Queued(BookmarkAction::Add, Mark("A1", "a1")), Queued(BookmarkAction::Add, Mark("A2", "a2")),
          Queued(BookmarkAction::Update, Mark("S", "s2"))},
         {"U:u", "A2:a2", "A1:a1", "S:s2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto repository = FreshRepository();
        Wait(repository->SetBookmarks("d", c.Server));
        PutQueue(*repository, c.Queue);
        Recorder<CachedBookmarks> lists(Wait(repository->GetBookmarks("d")));
        ASSERT_EQ(lists.Count(), 1u);
        EXPECT_EQ(Describe(lists.Last()), c.Expected);
    }
}

struct WriterCase
{
    const char* Name;
    std::function<void(CachedBookmarksTest&, DataRepository&)> Act;
    std::vector<QStringList> Published;
};

TEST_F(CachedBookmarksTest, TheListWritersPublishOnlyARealChange)
{
    const WriterCase cases[] = {
        {"adding a stored id changes nothing",
         [](CachedBookmarksTest& t, DataRepository& r) { t.Wait(r.AddBookmark("d", Mark("B1", "other"))); }, {}},
        {"adding a new id appends it",
         [](CachedBookmarksTest& t, DataRepository& r) { t.Wait(r.AddBookmark("d", Mark("B2", "two"))); },
         {{"B1:one", "B2:two"}}},
        {"updating a missing id appends it",
         [](CachedBookmarksTest& t, DataRepository& r) { t.Wait(r.UpdateBookmark("d", Mark("B3", "three"))); },
         {{"B1:one", "B3:three"}}},
        {"updating a stored id replaces it",
         [](CachedBookmarksTest& t, DataRepository& r) { t.Wait(r.UpdateBookmark("d", Mark("B1", "uno"))); },
         {{"B1:uno"}}},
        {"removing takes it away; removing again changes nothing",
         [](CachedBookmarksTest& t, DataRepository& r) {
             t.Wait(r.RemoveBookmark("d", "B1"));
             t.Wait(r.RemoveBookmark("d", "B1"));
         },
         {{}}},
        {"the stored list set again publishes nothing",
         [](CachedBookmarksTest& t, DataRepository& r) { t.Wait(r.SetBookmarks("d", {Mark("B1", "one")})); }, {}},
        {"a queued command publishes and marks the document without a page",
         [](CachedBookmarksTest& t, DataRepository& r) {
             t.Wait(r.AddPendingBookmarkCommand("d", Queued(BookmarkAction::Delete, Mark("B1", "one"))));
             const auto markers = t.Wait(r.GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey));
             ASSERT_EQ(markers->size(), 1);
             EXPECT_TRUE(markers->first().PageId.isEmpty());
             EXPECT_EQ(markers->first().Type, Enumerations::DataType::Bookmark);
         },
         {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto repository = FreshRepository();
        Wait(repository->SetBookmarks("d", {Mark("B1", "one")}));
        auto stream = Wait(repository->GetBookmarks("d"));
        EXPECT_EQ(Wait(repository->GetBookmarks("d")), stream);
        Recorder<CachedBookmarks> lists(stream);
        lists.Clear();
        c.Act(*this, *repository);
        std::vector<QStringList> published;
        for (const auto& list : lists.Values())
            published.push_back(Describe(list));
        EXPECT_EQ(published, c.Published);
    }
}

TEST_F(CachedBookmarksTest, ReportedCommandsKeepTheirPlaceInTheQueue)
{
    EXPECT_FALSE(Wait(Repository->GetBookmarkCommands("d")).has_value());
    Wait(Repository->UpdatePendingBookmarkCommands("d", {Queued(BookmarkAction::Add, Mark("B1", "x"))}));
    EXPECT_FALSE(FileExists(CacheKeyFactory::CreatePendingBookmarksCommandsKey("d")));

    Wait(Repository->SetBookmarks("d", {Mark("B1", "server")}));
    UploadBookmarkDto update = Queued(BookmarkAction::Update, Mark("B1", "mine"));
    const UploadBookmarkDto deletion = Queued(BookmarkAction::Delete, Mark("B1", "mine"));
    Wait(Repository->AddPendingBookmarkCommand("d", update));
    Wait(Repository->AddPendingBookmarkCommand("d", deletion));
    Recorder<CachedBookmarks> lists(Wait(Repository->GetBookmarks("d")));
    ASSERT_EQ(Describe(lists.Last()), QStringList{});

    // The update was sent: the deletion stays the newest command.
    update.State = CommandState::Sent;
    Wait(Repository->UpdatePendingBookmarkCommands("d", {update, Queued(BookmarkAction::Add, Mark("B9", "unknown"))}));
    auto queue = Wait(Repository->GetBookmarkCommands("d"));
    ASSERT_EQ(queue->size(), 2);
    EXPECT_EQ((*queue)[0].Data.Id, update.Data.Id);
    EXPECT_EQ((*queue)[0].State, CommandState::Sent);
    EXPECT_EQ((*queue)[1].Data.Id, deletion.Data.Id);
    Wait(Repository->AddBookmark("d", Mark("B2", "two")));   // anything that publishes
    EXPECT_EQ(Describe(lists.Last()), QStringList{"B2:two"});

    update.State = CommandState::Acknowledged;
    Wait(Repository->UpdatePendingBookmarkCommands("d", {update}));
    queue = Wait(Repository->GetBookmarkCommands("d"));
    ASSERT_EQ(queue->size(), 1);
    EXPECT_EQ((*queue)[0].Data.Id, deletion.Data.Id);
}

TEST_F(CachedBookmarksTest, ADocumentNobodyAskedForComputesNothing)
{
    // A corrupt queue would be kept aside if the combined view were read.
    PutFile(CacheKeyFactory::CreatePendingBookmarksCommandsKey("quiet"), "{ not json");
    Wait(Repository->SetBookmarks("quiet", {Mark("B1", "one")}));
    EXPECT_TRUE(FileExists(CacheKeyFactory::CreatePendingBookmarksCommandsKey("quiet")));
}

} // namespace cached_bookmarks_test
} // namespace Kestrova::Cloud::Services
