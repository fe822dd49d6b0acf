/*
 * Scrolls a list, takes it out of the window, builds a new one with the same scrollId and checks
 * which offset comes back. Unload() has to run before the successor is built, so that the old list
 * is gone when the new one restores. Offsets outlive the list under its id, so cases use distinct
 * ids to stay independent.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/BehaviorSupport.h"

namespace scroll_persistence_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Behaviors::Scrollers;

class ScrollPersistenceTest : public BehaviorsWindowTest
{
protected:
    // A list of 100 rows of 40 px in a 200 px view.
    QQuickItem* List(const char* behavior, const char* id, const char* settings = "")
    {
        // The id is pasted in as a QML expression: a string brings its own quotes, and undefined
        // stands for no id. Matching is case-sensitive, so replacing ID leaves scrollId alone.
        QByteArray body = R"(
            ListView { objectName: "list"; width: 200; height: 200; clip: true; model: 100
                delegate: Rectangle { width: 200; height: 40; color: index % 2 ? "gainsboro" : "white"
                    Text { text: "Row " + index } }
                Interaction.behaviors: [ BEHAVIOR { scrollId: ID; SETTINGS } ] })";
        body.replace("BEHAVIOR", behavior).replace("ID", id).replace("SETTINGS", settings);
        Load(body);
        Turns(2);
        if (root)
            QMetaObject::invokeMethod(root.get(), "forceLayout");
        return root.get();
    }

    void Unload()
    {
        // Leaving the window comes before destruction, with a turn between, so the behavior can
        // react while the list still exists.
        root->setParentItem(nullptr);
        Turns();
        root.reset();
    }
};

TEST_F(ScrollPersistenceTest, OffsetsComeBackPerIdAndUnseenIdsStartAtTheTop)
{
    for (const char* behavior : {"ScrollPersistence", "ScrollPersistence2"}) {
        SCOPED_TRACE(behavior);
        const QByteArray prefix = QByteArray("\"") + behavior;
        // "Aa" and "BB" share a 31-based string hash: each keeps its own.
        const struct
        {
            QByteArray Id;
            double Offset;
        } lists[] = {{prefix + "-Aa\"", 300}, {prefix + "-BB\"", 120}};
        // Both offsets are stored before either is read. "Aa" gives 65 * 31 + 97 = 2112 and "BB"
        // 66 * 31 + 66 = 2112, so a store keyed by that hash alone would bring the first list back
        // at 120.
        for (const auto& list : lists) {
            ASSERT_TRUE(List(behavior, list.Id.constData()));
            Scrollers::ChangeView(root.get(), std::nullopt, list.Offset, false);
            Unload();
        }
        for (const auto& list : lists) {
            ASSERT_TRUE(List(behavior, list.Id.constData()));
            EXPECT_DOUBLE_EQ(Scrollers::Vertical(root.get()), list.Offset) << list.Id.constData();
            Screenshot("ScrollPersistence-restored");
            Unload();
        }
        ASSERT_TRUE(List(behavior, (prefix + "-unseen\"").constData()));
        EXPECT_DOUBLE_EQ(Scrollers::Vertical(root.get()), 0.0);
        Unload();
    }
}

TEST_F(ScrollPersistenceTest, WithoutAnIdNothingIsRemembered)
{
    ASSERT_TRUE(List("ScrollPersistence", "undefined"));
    Scrollers::ChangeView(root.get(), std::nullopt, 200, false);
    Unload();
    ASSERT_TRUE(List("ScrollPersistence", "undefined"));
    EXPECT_DOUBLE_EQ(Scrollers::Vertical(root.get()), 0.0);
}

TEST_F(ScrollPersistenceTest, OnlyUseAnimationsAnimatesTheRestore)
{
    struct Case
    {
        const char* Behavior;
        const char* Settings;
        bool Animates;
    };
    const Case cases[] = {
        {"ScrollPersistence", "", false},
        {"ScrollPersistence2", "useAnimations: false", false},
        {"ScrollPersistence2", "useAnimations: true", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Settings);
        // A new id per case, so no case finds the offset stored by an earlier one.
        const QByteArray id = "\"animated-" + QByteArray::number(++n) + "\"";
        ASSERT_TRUE(List(c.Behavior, id.constData(), c.Settings));
        Scrollers::ChangeView(root.get(), std::nullopt, 1000, false);
        Unload();
        ASSERT_TRUE(List(c.Behavior, id.constData(), c.Settings));
        // The target is 1000 in all three cases; what differs is whether the list is still on its
        // way there.
        EXPECT_EQ(Scrollers::IsAnimating(root.get()), c.Animates);
        EXPECT_DOUBLE_EQ(Scrollers::Target(root.get()).y(), 1000.0);
        Unload();
    }
}

TEST_F(ScrollPersistenceTest, ScrollToSelectedKeepsTheCurrentRowInViewWithItsPadding)
{
    ASSERT_TRUE(List("ScrollPersistence2", "\"selected\"", "scrollToSelected: true; padding: 20"));
    // Row 60 spans 2400 to 2440 and needs an offset from 2260 to 2380, so the list scrolls down;
    // row 3 spans 120 to 160 and needs 100 or less, so it scrolls back up.
    for (int index : {60, 3}) {
        SCOPED_TRACE(index);
        root->setProperty("currentIndex", index);
        Advance(std::chrono::milliseconds(30));
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(root.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
        ASSERT_TRUE(row);
        const QRectF bounds = row->mapRectToItem(root.get(), QRectF(0, 0, row->width(), row->height()));
        EXPECT_GE(bounds.top(), 20.0 - 0.5);
        EXPECT_LE(bounds.bottom(), 180.0 + 0.5);
    }
}

} // namespace scroll_persistence_test
