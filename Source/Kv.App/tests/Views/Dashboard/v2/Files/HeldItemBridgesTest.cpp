/*
 * Checks how long HeldItemBridges keeps the bridge it hands out for an item. Hold ties an item to
 * a holder object, and a holder has one item at a time, so holding another item, holding null or
 * destroying the holder ends its earlier hold. The bridge goes with its last holder, or when its
 * item is forgotten however many holders remain. Both tests flush deferred deletions before they
 * look at the QPointer.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.App/Views/Dashboard/v2/Files/HeldItemBridges.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace held_item_bridges_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Views::Dashboard::v2::Files::HeldItemBridges;
using Bridge = QPointer<Kestrova::Shared::Foundation::Qml::ViewModelBridge>;

// Objects given to deleteLater() stay alive until their DeferredDelete event is delivered, and no
// event loop runs here. The null receiver delivers those events for all objects of this thread.
void DeleteLate() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Members are destroyed in reverse order: the holders end while bridges still exists, and bridges
// ends before the items and the fixture.
struct Rig
{
    HomeFixture home;
    std::shared_ptr<FileViewItem> a = FileViewItem::Create(home.ItemServices(), std::make_shared<FakeFile>(QStringLiteral("a"), false));
    std::shared_ptr<FileViewItem> b = FileViewItem::Create(home.ItemServices(), std::make_shared<FakeFile>(QStringLiteral("b"), false));
    HeldItemBridges bridges;
    std::unique_ptr<QObject> first = std::make_unique<QObject>();
    std::unique_ptr<QObject> second = std::make_unique<QObject>();
};

// What may end a hold, and whether a's bridge outlives it.
struct Case
{
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing and reach their state through
    // the Rig.
    void (*end)(Rig&);
    bool secondHoldsToo;
    bool bridgeStays;
    // Counts the bridges of all items: when the holder moves from a to b, a's bridge goes and b's
    // is the one left.
    int bridgesLeft;
};

TEST(HeldItemBridgesTest, ABridgeLastsWhileSomeHolderShowsItsItem)
{
    // Forget takes the items that stay, ForgetEach the ones that go. So Forget({b}) ends a's
    // bridge in spite of two holders, while ForgetEach({b}) leaves it alone.
    const Case cases[] = {
        {"the holder is destroyed", [](Rig& rig) { rig.first.reset(); }, false, false, 0},
        {"the holder shows another item", [](Rig& rig) { rig.bridges.Hold(rig.b, rig.first.get()); }, false, false, 1},
        {"the holder shows nothing", [](Rig& rig) { rig.bridges.Hold(nullptr, rig.first.get()); }, false, false, 0},
        {"one of two holders is destroyed", [](Rig& rig) { rig.first.reset(); }, true, true, 1},
        {"the holder asks again", [](Rig& rig) { rig.bridges.Hold(rig.a, rig.first.get()); }, false, true, 1},
        {"the item leaves the list", [](Rig& rig) { rig.bridges.Forget({rig.b.get()}); }, true, false, 0},
        {"another item leaves the list", [](Rig& rig) { rig.bridges.Forget({rig.a.get()}); }, false, true, 1},
        {"the item is removed from the list", [](Rig& rig) { rig.bridges.ForgetEach({rig.a}); }, true, false, 0},
        {"another item is removed from the list", [](Rig& rig) { rig.bridges.ForgetEach({rig.b}); }, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Bridge bridge = rig.bridges.Hold(rig.a, rig.first.get());
        ASSERT_TRUE(bridge);
        if (c.secondHoldsToo) {
            EXPECT_EQ(rig.bridges.Hold(rig.a, rig.second.get()), bridge.data()) << "one bridge per item";
        }
        c.end(rig);
        DeleteLate();
        EXPECT_EQ(!bridge.isNull(), c.bridgeStays);
        EXPECT_EQ(rig.bridges.Count(), c.bridgesLeft);
    }
}

TEST(HeldItemBridgesTest, AnUnheldBridgeStaysUntilCleared)
{
    Rig rig;
    // With a null holder there is no object whose destruction could end this hold, and asking
    // again gives the same bridge.
    Bridge bridge = rig.bridges.Hold(rig.a, nullptr);
    EXPECT_EQ(rig.bridges.Hold(rig.a, nullptr), bridge.data());
    // A holder letting go of its own hold leaves the unheld one alone.
    rig.bridges.Hold(rig.b, rig.first.get());
    rig.first.reset();
    DeleteLate();
    EXPECT_TRUE(bridge);
    rig.bridges.Clear();
    DeleteLate();
    EXPECT_FALSE(bridge);
    EXPECT_EQ(rig.bridges.Count(), 0);
}

} // namespace held_item_bridges_test
