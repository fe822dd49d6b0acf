// Bookmarks added, changed and removed on a cloud document become pending
// commands of the real cache, and its combined view brings none back twice.
#include "Kv.Cloud/Model/OnlineBookmark.h"
#include "Kv.Cloud/Services/DataRepository.h"

#include "Model/CloudDocumentFixture.h"

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <QDir>

#include <gtest/gtest.h>

#include <limits>

namespace Kestrova::Cloud {
namespace cloud_bookmark_editing_test {

namespace {

using Enumerations::BookmarkAction;

// The title repeats the id, so event texts name the bookmark, and the edit time is the same for
// each record. An empty parent puts the bookmark at the top level.
Data::BookmarkDto Mark(const QString& id, const QString& parent, int index, const QString& page = QStringLiteral("p1"))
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

// Another document's bookmark.
class PdfBookmark final : public Shared::Document::Objects::IDocumentBookmark
{
public:
    // The class derives straight from the interface, so a cast to OnlineBookmark yields null. Its
    // empty title is what shows up in the event texts when it is updated or removed.
    std::shared_ptr<IDocumentBookmark> Parent() const override { return nullptr; }
    std::int32_t Index() const override { return 0; }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return nullptr; }
    Shared::Document::Enumerations::PageFitMode FitMode() const override { return {}; }
    double Scale() const override { return 1; }
    Shared::Types::Geometry::Point2D Offset() const override { return {}; }
    QString Title() const override { return {}; }
    Shared::Document::Objects::DocumentObjectType ObjectType() const override { return {}; }
};

class CloudBookmarkEditingTest : public Testing::CloudDocumentFixture
{
protected:
    void SetUp() override
    {
        CloudDocumentFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no repository is used
        // without its temporary folder.
        ASSERT_TRUE(_cacheFolder.isValid());
        QDir(_cacheFolder.path()).mkpath(QStringLiteral("Cache"));
        Repository = std::make_shared<Services::DataRepository>(
            std::make_shared<Shared::Services::Storage::DirectoryWrapper>(_cacheFolder.filePath(QStringLiteral("Cache")),
                                                                          Shared::Services::Storage::StorageType::LocalState),
            State, Settings);
    }

    // The document over the real cache, its bookmarks seeded there.
    void OpenWith(const QList<Data::BookmarkDto>& bookmarks)
    {
        // The seeds are stored before the document is opened, so they are already in the cache
        // when it initialises.
        Kestrova::Testing::WaitFor(Repository->SetBookmarks(QString::fromLatin1(DocumentId), bookmarks));
        LocalPdf = Pdf(3);
        Model::OnlineServices services{Repository, Downloads, State, Settings,
                                       [](const Data::CalibrationDto&, Shared::Types::Numerics::LengthUnit) {
                                           return Shared::Document::Data::DataMeasure();
                                       }};
        Document = Kestrova::Testing::WaitFor(Model::OnlineDocument::MakeAndInitialize(services, LocalPdf, Record()));
        Settle();
        // Subscribing comes after Settle, so the seeded bookmarks leave no "added" entries and
        // Events holds only what the test itself causes.
        _events.push_back(Document->BookmarkAdded.Subscribe([this](const auto&, const auto& b) { Events.append("added " + b->Title()); }));
        _events.push_back(Document->BookmarkModified.Subscribe([this](const auto&, const auto& b) { Events.append("modified " + b->Title()); }));
        _events.push_back(Document->BookmarkRemoved.Subscribe([this](const auto&, const auto& b) { Events.append("removed " + b->Title()); }));
    }

    std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> Find(const QString& id) const
    {
        // A depth-first search from the top level, where null stands for no parent. The lambda
        // needs a named std::function type to call itself. It returns null when no bookmark has
        // the id, and the unchecked cast expects every bookmark in the document to be an
        // OnlineBookmark.
        std::function<std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>(
            const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>&)>
            search = [&](const auto& parent) -> std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> {
            for (const auto& bookmark : Document->SearchBookmarks(parent)) {
                if (std::dynamic_pointer_cast<Model::OnlineBookmark>(bookmark)->Id() == id)
                    return bookmark;
                if (auto found = search(bookmark))
                    return found;
            }
            return nullptr;
        };
        return search(nullptr);
    }

    // The indexes come in the order the document lists the children. The parent must exist: a
    // failed lookup passes null on, and that would list the top level instead.
    QList<int> ChildIndexes(const QString& parentId) const
    {
        QList<int> indexes;
        for (const auto& child : Document->SearchBookmarks(Find(parentId)))
            indexes.append(child->Index());
        return indexes;
    }

    QList<Data::BookmarkCommandDto> Commands() const
    {
        QList<Data::BookmarkCommandDto> commands;
        // Reads the queue from the repository on each call, so it shows what was really stored. A
        // repository that returns no value counts as an empty queue.
        const auto queued = Kestrova::Testing::WaitFor(Repository->GetBookmarkCommands(QString::fromLatin1(DocumentId)));
        for (const auto& command : queued.value_or(QList<Data::UploadBookmarkDto>()))
            commands.append(command.Data);
        return commands;
    }

    std::shared_ptr<Services::DataRepository> Repository;
    QStringList Events;

private:
    QTemporaryDir _cacheFolder;
    // Declared last, so the connections are destroyed before Events, which their handlers write
    // to.
    std::vector<Shared::Types::Framework::EventConnection> _events;
};

} // namespace

TEST_F(CloudBookmarkEditingTest, AddPlacesTheBookmarkAmongItsSiblingsAndRenumbersWhenThereIsNoRoom)
{
    constexpr int Top = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        const char* name;
        QList<int> siblings;
        // A position among the siblings, not an index value; -1 asks for the end, and so does a
        // position equal to the number of siblings.
        int asked;
        int expected;
        // The siblings' indexes afterwards when they had to move.
        QList<int> renumbered;
    };
    // New indexes are 1024 beyond the first or last sibling, or halfway between two: 0 - 1024 =
    // -1024, 2048 + 1024 = 3072, (0 + 1024) / 2 = 512. Half of -3 is -1, where rounding down would
    // give -2. Between 0 and 1 there is no free number, so the siblings become 0, 1024, 2048 and
    // the new one gets 512. The same renumbering happens when the sum of two neighbours, or the
    // last index plus 1024, exceeds the 32-bit maximum.
    const QList<Case> cases = {
        {"first under its parent, whatever was asked", {}, 5, 0, {}},
        {"put first", {0}, 0, -1024, {}},
        {"put last", {0, 2048}, -1, 3072, {}},
        {"between two", {0, 1024}, 1, 512, {}},
        {"halves truncate toward zero", {-3, 0}, 1, -1, {}},
        {"at the number of siblings", {0, 1024}, 2, 2048, {}},
        {"neighbours one apart", {0, 1, 2048}, 1, 512, {0, 1024, 2048}},
        {"neighbours whose sum passes 32 bits", {Top - 2000, Top - 1000}, 1, 512, {0, 1024}},
        {"last past 32 bits", {Top - 10}, -1, 1024, {0}},
    };
    // All cases live in one document, each under a parent of its own, so renumbering in one case
    // does not touch the siblings of another.
    QList<Data::BookmarkDto> seeded;
    for (qsizetype c = 0; c < cases.size(); ++c) {
        const QString parent = QStringLiteral("parent%1").arg(c);
        seeded.append(Mark(parent, {}, static_cast<int>(c)));
        for (qsizetype s = 0; s < cases[c].siblings.size(); ++s)
            seeded.append(Mark(QStringLiteral("%1-child%2").arg(parent).arg(s), parent, cases[c].siblings[s]));
    }
    OpenWith(seeded);

    for (qsizetype c = 0; c < cases.size(); ++c) {
        const auto& test = cases[c];
        SCOPED_TRACE(test.name);
        const QString parentId = QStringLiteral("parent%1").arg(c);
        const auto parent = Find(parentId);
        ASSERT_TRUE(parent);
        Events.clear();
        // The queue keeps growing from case to case; remembering its length lets the test look
        // only at the commands of this Add.
        const auto before = Commands().size();

        Shared::Document::Data::DataBookmark data;
        data.SetParent(parent);
        data.SetIndex(test.asked);
        data.SetTitle(QStringLiteral("new"));
        data.SetTargetPage(PageAt(1));
        const auto added = Document->Add(data);
        ASSERT_TRUE(added);
        EXPECT_EQ(added->Index(), test.expected);
        EXPECT_EQ(added->Parent(), parent);
        EXPECT_EQ(added->TargetPage(), PageAt(1));

        const auto commands = Commands().mid(before);
        ASSERT_FALSE(commands.isEmpty());
        // Updates that move siblings are queued first and the new bookmark last, so everything
        // before the final command must be an update.
        const auto& add = commands.last();
        EXPECT_EQ(add.BookmarkAction, BookmarkAction::Add);
        EXPECT_EQ(add.Bookmark.Index, test.expected);
        EXPECT_EQ(add.Bookmark.Parent, parentId);
        // PageAt counts from zero while the page ids count from one, so PageAt(1) is p2.
        EXPECT_EQ(add.Bookmark.TargetPage, "p2");
        QList<int> updated;
        for (const auto& command : commands.mid(0, commands.size() - 1)) {
            EXPECT_EQ(command.BookmarkAction, BookmarkAction::Update);
            updated.append(command.Bookmark.Index);
        }
        // A sibling that keeps its index gets no command. For 0, 1, 2048 renumbered to 0, 1024,
        // 2048 the only update is the one carrying 1024.
        QList<int> expectedUpdates;
        for (qsizetype s = 0; s < test.renumbered.size(); ++s)
            if (test.renumbered[s] != test.siblings[s])
                expectedUpdates.append(test.renumbered[s]);
        EXPECT_EQ(updated, expectedUpdates);

        // The cache's combined view comes back with the commands applied.
        Settle();
        // The new index may belong at the front, as -1024 does, so the list is sorted before
        // comparing. The renumbered case with 512 gives 0, 512, 1024, 2048.
        auto expectedIndexes = test.renumbered.isEmpty() ? test.siblings : test.renumbered;
        expectedIndexes.append(test.expected);
        std::sort(expectedIndexes.begin(), expectedIndexes.end());
        EXPECT_EQ(ChildIndexes(parentId), expectedIndexes);
        // The bookmark is announced once by Add; when the cache's view later brings the same one
        // back, it must count as neither added nor modified.
        EXPECT_EQ(Events.count("added new"), 1) << Events.join(", ").toStdString();
        EXPECT_EQ(Events.count("modified new"), 0);
    }
}

TEST_F(CloudBookmarkEditingTest, UpdateAndRemoveWriteCommandsOnlyForCloudBookmarks)
{
    OpenWith({Mark("a", {}, 0), Mark("b", {}, 1024)});
    const auto a = Find("a");
    ASSERT_TRUE(a);

    // Starts from the values of a, so only the title and target page set below differ.
    Shared::Document::Data::DataBookmark data(a);
    data.SetTitle(QStringLiteral("renamed"));
    data.SetTargetPage(PageAt(2));
    Document->Update(a, data);
    ASSERT_EQ(Commands().size(), 1);
    const auto update = Commands().last();
    EXPECT_EQ(update.BookmarkAction, BookmarkAction::Update);
    EXPECT_EQ(update.Bookmark.Id, "a");
    EXPECT_EQ(update.Bookmark.Title, "renamed");
    EXPECT_EQ(update.Bookmark.TargetPage, "p3");
    // Checked without Settle: Update changes the existing object at once and does not wait for the
    // cache.
    EXPECT_EQ(a->Title(), "renamed");
    EXPECT_EQ(a->TargetPage(), PageAt(2));

    const auto foreign = std::make_shared<PdfBookmark>();
    // The document accepts a bookmark that is not its own, without throwing, but queues nothing
    // for it.
    Document->Update(foreign, data);
    Document->Remove(foreign);
    EXPECT_EQ(Commands().size(), 1) << "another document's bookmark writes nothing";

    Document->Remove(a);
    ASSERT_EQ(Commands().size(), 2);
    const auto removal = Commands().last();
    EXPECT_EQ(removal.BookmarkAction, BookmarkAction::Delete);
    EXPECT_EQ(removal.Bookmark.Id, "a");
    // p3 is the page set by the update, not the p1 it was seeded with, so the deletion takes the
    // current target.
    EXPECT_EQ(removal.Bookmark.TargetPage, "p3");
    EXPECT_TRUE(removal.Bookmark.Title.isEmpty()) << "a deletion carries only the id and the target page";
    EXPECT_TRUE(removal.Bookmark.Parent.isEmpty());

    Settle();
    EXPECT_FALSE(Find("a"));
    EXPECT_TRUE(Find("b"));
    // The two entries without a title come from the foreign bookmark: its events are raised even
    // though no command is written. "removed renamed" appears once, so the cache's view does not
    // report the removal again.
    EXPECT_EQ(Events, (QStringList{"modified renamed", "modified ", "removed ", "removed renamed"}));
}

} // namespace cloud_bookmark_editing_test
} // namespace Kestrova::Cloud
