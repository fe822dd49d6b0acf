#include "Kestrova.PDF.SDK.UWP/Lifetime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Kestrova::Sdk::Testing {
namespace lifetime_test {

namespace {

// A root with two documents, each with two pages: which tokens live on
// after one of them ends.
struct Tree
{
    Lifetime root = Lifetime().Child();
    Lifetime docA = root.Child(), docB = root.Child();
    Lifetime pageA1 = docA.Child(), pageA2 = docA.Child(), pageB1 = docB.Child(), pageB2 = docB.Child();

    ~Tree() { root.End(); }

    std::vector<bool> Alive() const
    {
        return {root.IsAlive(),   docA.IsAlive(),   docB.IsAlive(),  pageA1.IsAlive(),
                pageA2.IsAlive(), pageB1.IsAlive(), pageB2.IsAlive()};
    }
};

TEST(LifetimeTest, EndingATokenEndsItsChildrenOnly)
{
    struct Case
    {
        const char* name;
        Lifetime Tree::*ended;
        std::vector<bool> alive; // root, docA, docB, pageA1, pageA2, pageB1, pageB2
    };
    const Case cases[] = {
        {"root", &Tree::root, {false, false, false, false, false, false, false}},
        {"document", &Tree::docA, {true, false, true, false, false, true, true}},
        {"page", &Tree::pageA2, {true, true, true, true, false, true, true}},
        {"other document's page", &Tree::pageB1, {true, true, true, true, true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        const Lifetime copy = tree.*c.ended;
        copy.End();
        EXPECT_EQ(tree.Alive(), c.alive);
        // Ending again, through any copy, changes nothing.
        (tree.*c.ended).End();
        EXPECT_EQ(tree.Alive(), c.alive);
    }
}

TEST(LifetimeTest, AnEndedTokenStaysEndedWhenItsSlotIsReused)
{
    std::vector<Lifetime> ended;
    for (int i = 0; i < 50; ++i) {
        ended.push_back(Lifetime().Child());
        ended.back().End();
    }
    // New tokens take the ended ones' slots; ending them must not reach,
    // nor be reached from, the earlier holders.
    std::vector<Lifetime> fresh;
    for (int i = 0; i < 50; ++i)
        fresh.push_back(Lifetime().Child());
    for (const auto& token : ended) {
        EXPECT_FALSE(token.IsAlive());
        token.End();
    }
    for (const auto& token : fresh) {
        EXPECT_TRUE(token.IsAlive());
        token.End();
        EXPECT_FALSE(token.IsAlive());
    }
}

TEST(LifetimeTest, ChildOfAnEndedTokenIsBornEndedAndTheEmptyTokenNeverEnds)
{
    const Lifetime parent = Lifetime().Child();
    parent.End();
    const Lifetime orphan = parent.Child();
    EXPECT_FALSE(orphan.IsEmpty());
    EXPECT_FALSE(orphan.IsAlive());
    orphan.End();

    const Lifetime empty;
    EXPECT_TRUE(empty.IsEmpty());
    empty.End();
    EXPECT_TRUE(empty.IsAlive());
}

TEST(LifetimeTest, APageTokenIsSharedUntilThePageOrItsOwnerEnds)
{
    const Lifetime doc = Lifetime().Child();
    int pageA = 0, pageB = 0;
    const Lifetime a = Lifetime::Page(&pageA, doc);
    const Lifetime b = Lifetime::Page(&pageB, doc);
    Lifetime::Page(&pageA, doc).End();
    EXPECT_FALSE(a.IsAlive()) << "one page token for all wrappers of a page";
    EXPECT_TRUE(b.IsAlive());

    // A later page at the same address gets a new token.
    const Lifetime again = Lifetime::Page(&pageA, doc);
    EXPECT_TRUE(again.IsAlive());
    Lifetime::EndPage(&pageA);
    EXPECT_FALSE(again.IsAlive());

    // Pages freed with their document: the next document's pages start anew.
    doc.End();
    EXPECT_FALSE(b.IsAlive());
    const Lifetime next = Lifetime().Child();
    const Lifetime reused = Lifetime::Page(&pageB, next);
    EXPECT_TRUE(reused.IsAlive());
    next.End();
    EXPECT_FALSE(reused.IsAlive());
    Lifetime::EndPage(&pageB);
}

TEST(LifetimeTest, ChecksOnOtherThreadsSeeTheEnd)
{
    const Lifetime doc = Lifetime().Child();
    const Lifetime page = doc.Child();
    std::atomic<int> started{0};
    std::vector<std::thread> readers;
    std::vector<int> sawEnd(4, 0);
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            const Lifetime mine = page;
            started.fetch_add(1);
            while (mine.IsAlive()) {
                // New children made while the owner ends are born ended or
                // end with it.
                mine.Child().End();
            }
            sawEnd[t] = 1;
        });
    }
    while (started.load() < 4)
        std::this_thread::yield();
    doc.End();
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(sawEnd, std::vector<int>(4, 1));
}

} // namespace

} // namespace lifetime_test
} // namespace Kestrova::Sdk::Testing
