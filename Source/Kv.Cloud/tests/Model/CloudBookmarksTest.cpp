/*
 * Checks how a list of bookmark records becomes a tree and how a new list is compared with the one
 * before. Two tests drive the bookmark collection directly through Update and Search; the last one
 * pushes lists through the cache's stream into an open document and watches its events. Each list
 * is a complete state, so a record left out of the next one counts as removed.
 */
#include "Kv.Cloud/Model/OnlineBookmarks.h"

#include "Model/CloudDocumentFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace cloud_bookmarks_test {

namespace {

using Model::OnlineBookmarks;

// Two calls with the same arguments give equal records, edit time included. The comparison tests
// rely on this: a record counts as modified only where a test changes it on purpose.
Data::BookmarkDto Mark(const QString& id, const QString& parent = {}, int index = 0, const QString& page = QStringLiteral("p1"))
{
    Data::BookmarkDto record;
    record.Id = id;
    record.Parent = parent;
    record.Index = index;
    record.Title = id;
    record.TargetPage = page;
    record.LastEdited = QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC);
    return record;
}

// Takes any list of bookmark pointers and keeps its order. The cast is not checked, so each entry
// must be an OnlineBookmark.
template <typename List>
QStringList Ids(const List& bookmarks)
{
    QStringList ids;
    for (const auto& bookmark : bookmarks)
        ids.append(std::dynamic_pointer_cast<Model::OnlineBookmark>(bookmark)->Id());
    return ids;
}

// A bookmark of some other document.
class PdfBookmark final : public Shared::Document::Objects::IDocumentBookmark
{
public:
    // Implements only the interface and is no OnlineBookmark, which is what makes the document
    // refuse it as a parent below.
    std::shared_ptr<IDocumentBookmark> Parent() const override { return nullptr; }
    std::int32_t Index() const override { return 0; }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return nullptr; }
    Shared::Document::Enumerations::PageFitMode FitMode() const override { return {}; }
    double Scale() const override { return 1; }
    Shared::Types::Geometry::Point2D Offset() const override { return {}; }
    QString Title() const override { return {}; }
    Shared::Document::Objects::DocumentObjectType ObjectType() const override { return {}; }
};

class CloudBookmarksTest : public Testing::CloudDocumentFixture
{
protected:
    // Sends the full list, replacing the earlier one, and then lets pending work finish, so events
    // and lookups can be checked right after the call.
    void PushBookmarks(QList<Data::BookmarkDto> records)
    {
        Cache->Bookmarks->OnNext(std::make_shared<const QList<Data::BookmarkDto>>(std::move(records)));
        Settle();
    }
};

} // namespace

TEST_F(CloudBookmarksTest, UpdatesReportWhatChangedByIdAndContent)
{
    struct Case
    {
        const char* name;
        QList<Data::BookmarkDto> before;
        QList<Data::BookmarkDto> after;
        QStringList added, removed, modified;
    };
    auto edited = Mark("b");
    edited.LastEdited = edited.LastEdited.addSecs(60);
    edited.Title = "renamed";
    // A second edit within the same millisecond: its time is the first's.
    auto movedAtOnce = Mark("b");
    // Only the index differs while LastEdited stays equal, so comparing times alone would miss
    // this change; the content has to be compared too.
    movedAtOnce.Index = 5;
    const QList<Case> cases = {
        {"first list adds all", {}, {Mark("a"), Mark("b")}, {"a", "b"}, {}, {}},
        {"one edited", {Mark("a"), Mark("b")}, {Mark("a"), edited}, {}, {}, {"b"}},
        {"one missing", {Mark("a"), Mark("b")}, {Mark("a")}, {}, {"b"}, {}},
        {"the same again", {Mark("a")}, {Mark("a")}, {}, {}, {}},
        {"edited again within the same millisecond", {Mark("a"), Mark("b")}, {Mark("a"), movedAtOnce}, {}, {}, {"b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new collection for each case; the first Update only sets the starting state, and its
        // changes are ignored.
        OnlineBookmarks bookmarks;
        bookmarks.Update(c.before, {});
        const auto changes = bookmarks.Update(c.after, {});
        EXPECT_EQ(Ids(changes.Added), c.added);
        EXPECT_EQ(Ids(changes.Removed), c.removed);
        EXPECT_EQ(Ids(changes.Modified), c.modified);
        EXPECT_EQ(Ids(bookmarks.All()).size(), c.after.size());
    }
}

TEST_F(CloudBookmarksTest, ParentsResolveWhateverTheOrderAndSearchKeepsListOrder)
{
    OnlineBookmarks bookmarks;
    // The children come before their parent in the list, so parents can be linked only once all
    // records are known. Search sorts by index: child1 with 0 comes first, then child2 and tie,
    // which share index 1 and keep their order in the list.
    bookmarks.Update({Mark("child2", "root", 1), Mark("child1", "root", 0), Mark("tie", "root", 1), Mark("root")}, {});
    const auto top = bookmarks.Search(nullptr);
    ASSERT_EQ(Ids(top), QStringList{"root"});
    const auto children = bookmarks.Search(top.first());
    EXPECT_EQ(Ids(children), (QStringList{"child1", "child2", "tie"}));
    for (const auto& child : children)
        EXPECT_EQ(child->Parent(), top.first());
    EXPECT_THROW(top.first()->ObjectType(), Shared::Diagnostics::NotImplementedException);
}

TEST_F(CloudBookmarksTest, TheDocumentRaisesBookmarkEventsAndFindsTargetPages)
{
    const auto document = Open(Record({1, 2}));
    QStringList events;
    // The connections are kept in local variables that last until the end of the test, and they
    // are made before the first push so that it is seen.
    auto added = document->BookmarkAdded.Subscribe([&](const auto& sender, const auto& bookmark) {
        EXPECT_EQ(sender.get(), static_cast<Shared::Document::IDocument*>(document.get()));
        events.append("added " + bookmark->Title());
    });
    auto removed = document->BookmarkRemoved.Subscribe([&](const auto&, const auto& bookmark) { events.append("removed " + bookmark->Title()); });
    auto modified = document->BookmarkModified.Subscribe([&](const auto&, const auto& bookmark) { events.append("modified " + bookmark->Title()); });

    // No page has the id "nowhere", so b is still added but its target page is null; p2 is the
    // page at position 1.
    PushBookmarks({Mark("a", {}, 0, "p2"), Mark("b", {}, 1, "nowhere")});
    EXPECT_EQ(events, (QStringList{"added a", "added b"}));
    const auto top = document->SearchBookmarks(nullptr);
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top.at(0)->TargetPage(), PageAt(1));
    EXPECT_FALSE(top.at(1)->TargetPage());

    events.clear();
    auto edited = Mark("a", {}, 0, "p1");
    edited.LastEdited = edited.LastEdited.addSecs(1);
    // This list holds only a, so b is reported as removed, and removals are raised before
    // modifications.
    PushBookmarks({edited});
    EXPECT_EQ(events, (QStringList{"removed b", "modified a"}));
    EXPECT_EQ(document->SearchBookmarks(nullptr).first()->TargetPage(), PageAt(0));

    // An OnlineBookmark the document does not hold is still accepted as a parent to search under.
    // A bookmark of another type is refused with an exception.
    const auto foreign = std::make_shared<Model::OnlineBookmark>(Mark("x"), nullptr, nullptr);
    EXPECT_NO_THROW(document->SearchBookmarks(foreign));
    EXPECT_THROW(document->SearchBookmarks(std::make_shared<PdfBookmark>()), Shared::Diagnostics::ArgumentException);
}

} // namespace cloud_bookmarks_test
} // namespace Kestrova::Cloud
