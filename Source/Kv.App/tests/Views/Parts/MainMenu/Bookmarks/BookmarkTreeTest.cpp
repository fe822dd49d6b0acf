/*
 * Checks the bookmark tree and the title highlighting of its rows, with no menu view model or PDF
 * involved. Most tests start from Outline, a small tree that is built detached and then attached
 * to a TreeRoot, change it through a node or the root, and compare the root's flattened sequence,
 * which holds the visible rows. Recorder subscribes to a node's PropertyChanged, so a test can
 * also check which notifications came and in what order. The highlight test stands apart and works
 * on a single BookmarksItemViewModel.
 */
#include "Views/Parts/MainMenu/Bookmarks/BookmarkFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksItemViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeRoot.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace bookmark_tree_test {

using namespace Kestrova::Views::Parts::MainMenu::Bookmarks;
using Kestrova::Views::Parts::MainMenu::Bookmarks::Testing::TitleBookmark;
using NodePtr = TreeNodeBase::NodePtr;

class Node final : public TreeNodeBase
{
public:
    explicit Node(const QString& name) { SetName(name); }
};

NodePtr N(const char* name) { return std::make_shared<Node>(QString::fromLatin1(name)); }

QStringList Names(const QList<NodePtr>& nodes)
{
    QStringList names;
    for (const auto& node : nodes)
        names << node->Name();
    return names;
}

QStringList Rows(const TreeRoot& root) { return Names(root.FlattenedCollection().ToList()); }

// Every notification a node raises, in order.
struct Recorder
{
    // The subscription captures this, so a Recorder has to stay where it was constructed. names is
    // declared ahead of connection, so it exists before the first notification and is destroyed
    // after the connection.
    explicit Recorder(const TreeNodeBase& node)
        : connection(node.PropertyChanged.Subscribe([this](const QString& name) { names << name; }))
    {
    }
    QStringList names;
    Kestrova::Shared::Types::Framework::EventConnection connection;
};

// A (expanded; A1, A2), A1 (expanded; A1a), B.
struct Outline
{
    TreeRoot root;
    NodePtr a = N("A"), a1 = N("A1"), a1a = N("A1a"), a2 = N("A2"), b = N("B");
    Outline()
    {
        // The branch is built and expanded while A is still detached, so adding A to the root has
        // to bring in a whole open branch at once.
        a1->Add(a1a);
        a1->SetIsExpanded(true);
        a->Add(a1);
        a->Add(a2);
        a->SetIsExpanded(true);
        root.Add(a);
        root.Add(b);
    }
};

TEST(BookmarkTree, NewRootIsAnExpandedEmptyLevelZero)
{
    TreeRoot root;
    EXPECT_TRUE(root.IsExpanded());
    EXPECT_EQ(root.Level(), 0);
    // True for a level other than 1, so the root at level 0 answers true as well.
    EXPECT_TRUE(root.IsNotFirstLevel());
    EXPECT_TRUE(root.FlattenedCollection().IsEmpty());
}

TEST(BookmarkTree, FlatSequenceFollowsEveryChange)
{
    struct Case
    {
        const char* what;
        std::function<void(Outline&)> change;
        QStringList rows;
    };
    // Rows run depth first. X inserted after A1 lands behind A1a, because A1's open branch comes
    // before its next sibling. An insert without a valid place, such as index 5 among two
    // top-level nodes, leaves the rows as they were.
    const std::vector<Case> cases{
        {"built detached, attached", [](Outline&) {}, {"A", "A1", "A1a", "A2", "B"}},
        {"collapse A", [](Outline& o) { o.a->SetIsExpanded(false); }, {"A", "B"}},
        {"collapse and expand A", [](Outline& o) { o.a->SetIsExpanded(false); o.a->SetIsExpanded(true); },
         {"A", "A1", "A1a", "A2", "B"}},
        {"collapse A1", [](Outline& o) { o.a1->SetIsExpanded(false); }, {"A", "A1", "A2", "B"}},
        {"insert after A1", [](Outline& o) { o.root.InsertAfter(o.a1.get(), N("X")); },
         {"A", "A1", "A1a", "X", "A2", "B"}},
        {"insert before A", [](Outline& o) { o.root.InsertBefore(o.a.get(), N("X")); },
         {"X", "A", "A1", "A1a", "A2", "B"}},
        {"insert child of B, collapsed", [](Outline& o) { o.root.InsertChild(o.b.get(), N("X")); },
         {"A", "A1", "A1a", "A2", "B"}},
        {"insert child of B, then expand",
         [](Outline& o) { o.root.InsertChild(o.b.get(), N("X")); o.b->SetIsExpanded(true); },
         {"A", "A1", "A1a", "A2", "B", "X"}},
        {"remove A1", [](Outline& o) { o.root.RemoveAny(o.a1); }, {"A", "A2", "B"}},
        {"remove all", [](Outline& o) { o.root.RemoveAll(); }, {}},
        {"insert at 5 is ignored", [](Outline& o) { o.root.Insert(5, N("X")); }, {"A", "A1", "A1a", "A2", "B"}},
        {"sibling without parent", [](Outline& o) { o.root.InsertAfter(N("Y").get(), N("X")); },
         {"A", "A1", "A1a", "A2", "B"}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh outline, or the changes would add up.
        Outline o;
        c.change(o);
        EXPECT_EQ(Rows(o.root), c.rows) << c.what;
    }
}

TEST(BookmarkTree, GetExpandedFlattenedCollectionHoldsCollapsedNodes)
{
    Outline o;
    o.a->SetIsExpanded(false);
    EXPECT_EQ(Names(o.root.GetExpandedFlattenedCollection()), (QStringList{"A", "A1", "A1a", "A2", "B"}));
    // With A collapsed the visible rows are A and B, so B is at 1. A1 is in the tree but hidden
    // and gives -1, the same as a node that was never added.
    EXPECT_EQ(o.root.IndexOfFlattened(o.b.get()), 1);
    EXPECT_EQ(o.root.IndexOfFlattened(o.a1.get()), -1);
    EXPECT_EQ(o.root.IndexOfFlattened(N("X").get()), -1);
}

TEST(BookmarkTree, InsertRefusals)
{
    Outline o;
    Recorder rootEvents(o.root);
    Recorder bEvents(*o.b);
    const auto x = N("X");
    Recorder xEvents(*x);
    o.root.Insert(5, x);
    // An index past the end is dropped silently: no notification from the root or the node, and no
    // parent set. A negative index throws instead.
    EXPECT_TRUE(rootEvents.names.isEmpty());
    EXPECT_TRUE(xEvents.names.isEmpty());
    EXPECT_EQ(x->Parent(), nullptr);
    EXPECT_THROW(o.root.Insert(-1, x), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_EQ(o.root.Count(), 2);
    EXPECT_EQ(Rows(o.root).size(), 5);
    // First child and last removal announce HasChildren; a second child does not.
    o.b->Add(x);
    o.b->Add(N("Y"));
    o.b->Remove(x);
    o.b->RemoveAll();
    // Add(x) fills the empty list, Y changes nothing, Remove(x) still leaves Y and RemoveAll
    // empties it: two changes in four calls.
    EXPECT_EQ(bEvents.names.count("HasChildren"), 2);
}

TEST(BookmarkTree, RemovingAnExpandedNodeCollapsesFirstAndRenumbers)
{
    Outline o;
    Recorder aEvents(*o.a);
    o.root.Remove(o.a);
    ASSERT_FALSE(aEvents.names.isEmpty());
    EXPECT_EQ(aEvents.names.first(), "IsExpanded");
    EXPECT_TRUE(aEvents.names.contains("Parent"));
    EXPECT_FALSE(o.a->IsExpanded());
    // A1 keeps its own expanded state although A was collapsed. Levels are counted from the
    // detached A, so A, A1 and A1a go from 1, 2, 3 to 0, 1, 2.
    EXPECT_TRUE(o.a1->IsExpanded());
    EXPECT_EQ(Rows(o.root), QStringList{"B"});
    EXPECT_EQ(o.a->Level(), 0);
    EXPECT_EQ(o.a1->Level(), 1);
    EXPECT_EQ(o.a1a->Level(), 2);
    EXPECT_EQ(o.a->Count(), 2);
}

TEST(BookmarkTree, LevelsAndParents)
{
    Outline o;
    EXPECT_EQ(o.a->Level(), 1);
    EXPECT_EQ(o.a1->Level(), 2);
    EXPECT_EQ(o.a1a->Level(), 3);
    EXPECT_FALSE(o.a->IsNotFirstLevel());
    EXPECT_TRUE(o.a1->IsNotFirstLevel());
    EXPECT_EQ(o.a1a->Parent(), o.a1.get());
    EXPECT_EQ(o.a->IndexOf(o.a2.get()), 1);
    EXPECT_EQ(o.a->IndexOf(o.b.get()), -1);
}

TEST(BookmarkTree, ExpandingRaisesOncePerRowAddedAndCollapsingNever)
{
    struct Case
    {
        const char* what;
        bool expand;
        int raised;
    };
    for (const Case c : {Case{"expand A: A1, A2 and A1a", true, 3}, Case{"collapse A", false, 0}}) {
        Outline o;
        // Collapsed before the recorder exists, so these notifications stay out of the count.
        o.a->SetIsExpanded(false);
        Recorder rootEvents(o.root);
        if (c.expand)
            o.a->SetIsExpanded(true);
        else {
            o.a->SetIsExpanded(true);
            // Expanding is just the way to a state that can be collapsed. Its notifications are
            // cleared so that the count covers the collapse alone.
            rootEvents.names.clear();
            o.a->SetIsExpanded(false);
        }
        EXPECT_EQ(rootEvents.names.count("FlattenedCollection"), c.raised) << c.what;
    }
    // One list change per row, never a reset.
    Outline o;
    o.a->SetIsExpanded(false);
    int adds = 0;
    int others = 0;
    auto connection = o.root.FlattenedCollection().CollectionChanged.Subscribe([&](const auto& e) {
        if (e.Action() == Kestrova::Shared::Types::Collections::NotifyCollectionChangedAction::Add)
            ++adds;
        else
            ++others;
    });
    o.a->SetIsExpanded(true);
    EXPECT_EQ(adds, 3);
    EXPECT_EQ(others, 0);
}

TEST(BookmarkTree, SyncTextHighLightSplitsTheTitle)
{
    struct Case
    {
        QString title;
        QString query;
        QString pre, match, post;
    };
    // A title without a match goes whole into pre, while an empty query puts it whole into post.
    // Matching ignores case but the result keeps the title's own letters: CHAP finds Chap and
    // leaves ter Two.
    const std::vector<Case> cases{
        {"Chapter Two", "two", "Chapter ", "Two", ""},
        {"Chapter Two", "three", "Chapter Two", "", ""},
        {"Chapter Two", "", "", "", "Chapter Two"},
        {"Chapter Two", "CHAP", "", "Chap", "ter Two"},
        {QString(), "x", "", "", ""},
        // A sharp s folds to "ss": the match may not run past the title.
        {QString::fromUtf8("Stra\u00dfe"), QString::fromUtf8("\u00dfe"), "Stra", QString::fromUtf8("\u00dfe"), ""},
    };
    for (const auto& c : cases) {
        BookmarksItemViewModel item(std::make_shared<TitleBookmark>(c.title), nullptr, 1);
        item.SyncTextHighLight(c.query);
        EXPECT_EQ(item.PreResult(), c.pre) << c.title.toStdString() << " / " << c.query.toStdString();
        EXPECT_EQ(item.Result(), c.match) << c.title.toStdString() << " / " << c.query.toStdString();
        EXPECT_EQ(item.PostResult(), c.post) << c.title.toStdString() << " / " << c.query.toStdString();
        EXPECT_EQ(item.TargetPageNumber(), 0u);
        // A null title still has to give a name that isn't null.
        EXPECT_FALSE(item.Name().isNull());
    }
}

} // namespace bookmark_tree_test
