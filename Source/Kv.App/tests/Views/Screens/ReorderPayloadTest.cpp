/*
 * Checks the payload that describes a reorder by comparing a list before and after it. The payload
 * keeps only the stretch between the first and last differing positions and can replay it on
 * another list. Items are shared pointers compared by address, so the tests build their lists from
 * one common set of items.
 */
#include "Kv.App/Views/Screens/DocBuilderVM.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <gtest/gtest.h>

#include <memory>

namespace reorder_payload_test {

namespace {

using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Views::Screens::DocBuilderVM;

struct Item
{
    QString Name;
};
using ItemPtr = std::shared_ptr<Item>;
using Payload = DocBuilderVM::ReorderPayload<ItemPtr>;

QString Names(const QList<ItemPtr>& items)
{
    QString text;
    for (const auto& item : items)
        text += item->Name;
    return text;
}

struct Items
{
    // One pointer per letter: naming the same member in two lists gives the same item, while a
    // second item with an equal name is a different one.
    ItemPtr A = std::make_shared<Item>(Item{"A"}), B = std::make_shared<Item>(Item{"B"}),
            C = std::make_shared<Item>(Item{"C"}), D = std::make_shared<Item>(Item{"D"}),
            X = std::make_shared<Item>(Item{"X"});
};

TEST(ReorderPayloadTest, KeepsOnlyTheChangedWindowWithItsOneBasedEnds)
{
    Items i;
    // A and D stay in place, so the window is zero-based positions 1 to 2, reported as 2 and 3.
    const Payload payload({i.A, i.B, i.C, i.D}, {i.A, i.C, i.B, i.D});
    EXPECT_TRUE(payload.HasChange());
    EXPECT_EQ(Names(payload.BeforeReorder()), "BC");
    EXPECT_EQ(Names(payload.AfterReorder()), "CB");
    EXPECT_EQ(payload.FirstIndexChanged(), 2);
    EXPECT_EQ(payload.LastIndexChanged(), 3);
}

TEST(ReorderPayloadTest, ComparesByIdentityNotByValue)
{
    Items i;
    const auto twin = std::make_shared<Item>(Item{"A"});
    const Payload payload({i.A, i.B}, {twin, i.B});
    EXPECT_TRUE(payload.HasChange());
    EXPECT_EQ(payload.FirstIndexChanged(), 1);
    EXPECT_EQ(payload.LastIndexChanged(), 1);
}

TEST(ReorderPayloadTest, IdenticalListsHaveNoChangeAndReorderNothing)
{
    Items i;
    const Payload payload({i.A, i.B, i.C}, {i.A, i.B, i.C});
    EXPECT_FALSE(payload.HasChange());
    QList<ItemPtr> other{i.C, i.B, i.A};
    payload.Reorder(other);
    EXPECT_EQ(Names(other), "CBA");
}

TEST(ReorderPayloadTest, RejectsListsOfDifferentLengths)
{
    Items i;
    // Caught by hand because the message is checked too, not just the exception type.
    try {
        Payload payload({i.A, i.B}, {i.A});
        FAIL() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("Before and after must contain the same number of items"));
    }
    // Two empty lists have equal lengths but are refused as well.
    EXPECT_THROW(Payload({}, {}), ArgumentException);
}

TEST(ReorderPayloadTest, ReplaysTheWindowOntoAnotherListOfTheSameItems)
{
    Items i;
    struct Case
    {
        QList<ItemPtr> Before, After, Target;
        QString Expected;
    };
    // In the first case the window BC starts at index 1 in the original and at index 2 in the
    // target, behind X. The result XACBD shows that the window is located by its items, not by its
    // old position.
    const Case cases[] = {
        {{i.A, i.B, i.C, i.D}, {i.A, i.C, i.B, i.D}, {i.X, i.A, i.B, i.C, i.D}, "XACBD"},
        // Tile 3 dragged before tile 1.
        {{i.A, i.B, i.C}, {i.C, i.A, i.B}, {i.A, i.B, i.C, i.X}, "CABX"},
        // The window's first item is not in the target: nothing moves.
        {{i.A, i.B}, {i.B, i.A}, {i.C, i.D}, "CD"},
    };
    for (const auto& c : cases) {
        const Payload payload(c.Before, c.After);
        // Reorder changes the list in place and the cases are const, so it works on a copy.
        QList<ItemPtr> target = c.Target;
        payload.Reorder(target);
        EXPECT_EQ(Names(target), c.Expected);
    }
}

} // namespace

} // namespace reorder_payload_test
