/*
 * Puts an item view with a scrolling behavior into the window, moves its offset or current index,
 * and checks what is reported or where the row ends up. List() builds the scene from a text
 * template and must come before Log(), Bottoms() and ScrollTo(), as they work on the root it
 * loads. Reports travel through QML commands into the list's own log and bottoms properties, which
 * C++ reads back.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/BehaviorSupport.h"
#include "Kv.App/Behaviors/ScrollToSelectedItem.h"

#include <QJsonDocument>

namespace list_scroll_behaviors_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Behaviors::Scrollers;

class ListScrollBehaviorsTest : public BehaviorsWindowTest
{
protected:
    QQuickItem* List(int rows, const char* behavior)
    {
        // ROWS and BEHAVIOR are replaced as plain text with case-sensitive matching, so rows and
        // Interaction.behaviors stay intact. BEHAVIOR goes second, so its text is not searched for
        // ROWS.
        QByteArray body = R"(
            ListView { id: list; objectName: "list"; width: 200; height: 200; clip: true
                highlightFollowsCurrentItem: false
                property var log: []
                property int bottoms: 0
                model: ListModel { id: rows }
                function addRow() { rows.append({ "n": rows.count }) }
                Component.onCompleted: { for (var i = 0; i < ROWS; ++i) addRow() }
                delegate: Rectangle { width: 200; height: 40; color: ListView.isCurrentItem ? "lightgreen" : (index % 2 ? "gainsboro" : "white")
                    Text { text: "Row " + index } }
                Interaction.behaviors: [ BEHAVIOR ] })";
        body.replace("ROWS", QByteArray::number(rows)).replace("BEHAVIOR", behavior);
        Load(body);
        Turns(3);
        // The extent is known once the list has laid out.
        if (root)
            QMetaObject::invokeMethod(root.get(), "forceLayout");
        return root.get();
    }

    QVariantList Log() const { return root->property("log").toList(); }
    int Bottoms() const { return root->property("bottoms").toInt(); }
    void ScrollTo(double y)
    {
        Scrollers::ChangeView(root.get(), std::nullopt, y, false);
        Turns();
    }
};

// Refers to the list by its id, so it works inside the scene that List() builds.
constexpr const char* kReporting = R"(ListViewScrollPositionBehavior {
        scrolledCommand: function(index) { list.log.push(index) }
        scrolledToBottomCommand: function() { list.bottoms++ } })";

TEST_F(ListScrollBehaviorsTest, TheBottomIsReportedOnceUntilARowIsInserted)
{
    ASSERT_TRUE(List(100, kReporting));
    // 100 rows of 40 make 4000, less the 200 of the view: 3800. Offset 400 then puts row 400 / 40
    // = 10 first.
    const double bottom = Scrollers::ScrollableHeight(root.get());
    ASSERT_DOUBLE_EQ(bottom, 3800.0);
    ScrollTo(400);
    EXPECT_EQ(Log().last().toInt(), 10);
    ScrollTo(bottom);
    EXPECT_EQ(Bottoms(), 1);
    EXPECT_EQ(Log().last().toInt(), -1);
    // Leaving the bottom and returning gives no second report. The log gets 3800 / 40 = 95 this
    // time, where the first arrival gave -1.
    ScrollTo(1000);
    ScrollTo(bottom);
    EXPECT_EQ(Bottoms(), 1) << "no new rows, no second report";
    EXPECT_EQ(Log().last().toInt(), 95) << "the first visible index otherwise";
    const qsizetype reports = Log().size();
    root->setProperty("contentY", root->property("contentY").toDouble() - 0.001);
    Turns();
    EXPECT_EQ(Log().size(), reports) << "a move of 0.001 reports nothing";
    QMetaObject::invokeMethod(root.get(), "addRow");
    Turns();
    ScrollTo(1000);
    // The new row raises the extent to 101 * 40 - 200 = 3840, so the bottom is read again.
    ScrollTo(Scrollers::ScrollableHeight(root.get()));
    EXPECT_EQ(Bottoms(), 2) << "an insertion re-arms the report";
    EXPECT_EQ(Log().last().toInt(), -1) << QJsonDocument::fromVariant(Log()).toJson(QJsonDocument::Compact).toStdString();
}

TEST_F(ListScrollBehaviorsTest, AFarSelectionComesIntoViewWithItsPaddingAfterOneRetry)
{
    ASSERT_TRUE(List(10000, R"(ScrollToSelectedItem { objectName: "behavior"; padding: 20 })"));
    root->setProperty("currentIndex", 9000);
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(root.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 9000));
    ASSERT_TRUE(row) << "the list brought the row in";
    Turns(3);
    auto* behavior = root->findChild<Kestrova::Behaviors::ScrollToSelectedItem*>("behavior");
    EXPECT_EQ(behavior->Retries(), 1);
    // Looked up again, since scrolling may have destroyed or replaced the delegate found before
    // the turns.
    QMetaObject::invokeMethod(root.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 9000));
    ASSERT_TRUE(row);
    const QRectF bounds = row->mapRectToItem(root.get(), QRectF(0, 0, row->width(), row->height()));
    EXPECT_GE(bounds.top(), 20.0 - 0.5);
    EXPECT_LE(bounds.bottom(), 200.0 - 20.0 + 0.5);
    // A row of 40 keeps its padding at any top from 20 to 140; resting on one of the two ends
    // shows that the scroll was minimal.
    EXPECT_TRUE(bounds.top() == 20.0 || bounds.bottom() == 180.0) << "just far enough";
    Screenshot("ScrollToSelectedItem-far");
}

TEST_F(ListScrollBehaviorsTest, AnItemViewThatIsNoListViewIsLeftAlone)
{
    Load(R"(
        GridView { width: 200; height: 200; model: 1000; cellWidth: 100; cellHeight: 40
            delegate: Rectangle { width: 100; height: 40 }
            Interaction.behaviors: [ ScrollToSelectedItem { padding: 20 } ] })");
    ASSERT_TRUE(root);
    root->setProperty("currentIndex", 900);
    Turns(3);
    // Getting this far is the pass: selecting item 900 and running the turns must work with the
    // behavior on a GridView.
    SUCCEED();
}

} // namespace list_scroll_behaviors_test
