// Tab drags between windows and the tear-off, with the drag handlers driven
// directly: a platform drag cannot run offscreen (the journey
// TabTearOffOpensAWindow drags a tab with the mouse).
#include "Views/Workspace/Chrome/TitleBarViewFixture.h"

#include <QCursor>

#include <cmath>

#include "Kv.App/Views/Workspace/Chrome/TabDragBridge.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarDragHelper.h"

namespace Kestrova::Views::Workspace::Chrome {
namespace title_bar_drag_test {

namespace {

using namespace Testing;
using namespace std::chrono_literals;

class TitleBarDragTest : public TitleBarViewFixture
{
protected:
    // The press at start of the strip, on the screen.
    QPointF OnScreen(QPointF start) const { return item->mapToGlobal(item->mapFromScene(start)); }

    // Drags tab index by distance pixels over elapsed, then drops it outside:
    // pressed near the strip's lower edge, so even 10 px down leave it.
    void DragOutside(int index, double distance, std::chrono::milliseconds elapsed)
    {
        const QPointF start(40, 35);
        QPointF pointer = OnScreen(start);
        view->SetPointer([&pointer] { return pointer; });
        const QString token = view->beginTabDrag(index, start);
        ASSERT_FALSE(token.isEmpty());
        Now += elapsed;
        pointer += QPointF(0, distance);
        view->tabDragFinished(index, token, Qt::IgnoreAction);
        W->UIThread->RunPosted();
        EXPECT_EQ(view->DragHelper(), nullptr) << "a drop outside ends the measure";
    }
};

TEST_F(TitleBarDragTest, AnAccidentalDragIsShortAndQuickBothLimitsStrict)
{
    struct Case
    {
        double distance;
        std::chrono::milliseconds elapsed;
        bool invalid;
    };
    const Case cases[] = {
        {50, 500ms, true},  {0, 0ms, true},      {99.9, 999ms, true}, {150, 500ms, false},
        {50, 2000ms, false}, {100, 500ms, false}, {50, 1000ms, false}, {150, 2000ms, false},
    };
    for (const auto& c : cases) {
        auto now = std::chrono::steady_clock::time_point{} + 10s;
        QPointF pointer(10, 10);
        TitleBarDragHelper helper(QPointF(10, 10), [&pointer] { return pointer; }, [&now] { return now; });
        now += c.elapsed;
        pointer = QPointF(10 - c.distance, 10);
        EXPECT_EQ(helper.IsDragInvalid(), c.invalid) << c.distance << " px in " << c.elapsed.count() << " ms";
    }
    // The distance is the straight line: 60 across and 80 down make 100.
    auto now = std::chrono::steady_clock::time_point{} + 10s;
    QPointF pointer(60, 80);
    TitleBarDragHelper diagonal(QPointF(0, 0), [&pointer] { return pointer; }, [&now] { return now; });
    EXPECT_FALSE(diagonal.IsDragInvalid());
    pointer = QPointF(60, 79);
    EXPECT_TRUE(diagonal.IsDragInvalid());
}

TEST_F(TitleBarDragTest, TheDropIsMeasuredWhereTheCursorIsFromWhereTheTabWasPressed)
{
    // The platform's drag loop keeps the moves from the tab: the view reads
    // the cursor itself when the drag ends, and measures from the press.
    ASSERT_NO_FATAL_FAILURE(Open({"A.pdf", "B.pdf"}, 0));
    view->SetPointer({});
    const QPointF press(40, 20);
    const QPoint pressed = OnScreen(press).toPoint();

    QCursor::setPos(pressed + QPoint(0, 60));
    QString token = view->beginTabDrag(1, press);
    ASSERT_NE(view->DragHelper(), nullptr);
    EXPECT_EQ(view->DragHelper()->StartPosition().toPoint(), pressed) << "the press, not where the pointer is when told";
    QCursor::setPos(pressed + QPoint(0, 90));
    view->tabDragFinished(1, token, Qt::IgnoreAction);
    W->UIThread->RunPosted();
    EXPECT_TRUE(W->NewWindows->Moved.isEmpty()) << "90 px in no time is accidental";

    token = view->beginTabDrag(1, press);
    QCursor::setPos(pressed + QPoint(0, 300));
    view->tabDragFinished(1, token, Qt::IgnoreAction);
    ASSERT_TRUE(W->UIThread->RunUntil([&] { return W->NewWindows->Moved.size() == 1; })) << "300 px off the strip is meant";
    EXPECT_EQ(W->NewWindows->Moved[0], Hosts[1]);
}

TEST_F(TitleBarDragTest, AMeantDropOutsideOpensTheTabInANewWindowAndAnAccidentalOneNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open({"A.pdf", "B.pdf"}, 0));
    ASSERT_NO_FATAL_FAILURE(DragOutside(1, 50, 500ms));
    EXPECT_TRUE(W->NewWindows->Moved.isEmpty()) << "50 px in half a second is accidental";
    ASSERT_NO_FATAL_FAILURE(DragOutside(1, 150, 500ms));
    ASSERT_TRUE(W->UIThread->RunUntil([&] { return W->NewWindows->Moved.size() == 1; }));
    EXPECT_EQ(W->NewWindows->Moved[0], Hosts[1]);
    ASSERT_NO_FATAL_FAILURE(DragOutside(0, 10, 2000ms));
    ASSERT_TRUE(W->UIThread->RunUntil([&] { return W->NewWindows->Moved.size() == 2; })) << "slow is meant too";
    EXPECT_EQ(W->NewWindows->Moved[1], Hosts[0]);
}

TEST_F(TitleBarDragTest, TheOnlyTabDroppedOutsideOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open({"Only.pdf"}, 0));
    ASSERT_NO_FATAL_FAILURE(DragOutside(0, 150, 2000ms));
    EXPECT_TRUE(W->NewWindows->Moved.isEmpty());
    EXPECT_EQ(W->Hosts->Count(), 1);
}

TEST_F(TitleBarDragTest, AStripTakesOnlyAnotherWindowsTabItDoesNotHold)
{
    ASSERT_NO_FATAL_FAILURE(Open({"Here.pdf", "Also here.pdf"}, 0));
    ChromeWindow other;
    const auto moved = other.AddHost(QStringLiteral("There.pdf"));
    other.Display->SetDocumentHost(moved);
    auto registry = [](std::shared_ptr<TabMoveDetails> details) {
        return QString::fromLatin1(TabMoveRegistry::Instance().Register(std::move(details)));
    };
    const QString foreign = registry(std::make_shared<TabMoveDetails>(other.Workspace, other.HostService, other.Facade, moved));
    const QString held = registry(std::make_shared<TabMoveDetails>(other.Workspace, other.HostService, other.Facade, Hosts[1]));
    const QString own = view->beginTabDrag(1, QPointF(10, 10));

    struct Case
    {
        const char* name;
        QString token;
        bool accepted;
    };
    const Case cases[] = {
        {"this window's own tab", own, false},
        {"a host this window holds", held, false},
        {"another payload", QStringLiteral("not-a-token"), false},
        {"no payload", QString(), false},
        {"another window's tab", foreign, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view->canAcceptTab(c.token), c.accepted) << c.name;
    EXPECT_TRUE(view->isOwnTab(own));
    EXPECT_FALSE(view->isOwnTab(foreign));
    EXPECT_FALSE(view->dropTab(held));

    ASSERT_TRUE(view->dropTab(foreign));
    ASSERT_TRUE(W->UIThread->RunUntil([&] {
        other.UIThread->RunPosted();
        return W->Hosts->Contains(moved);
    }));
    EXPECT_FALSE(other.Hosts->Contains(moved));
    view->tabDragFinished(1, own, Qt::MoveAction);
    EXPECT_EQ(TabMoveRegistry::Instance().Find(own.toLatin1()), nullptr);
    TabMoveRegistry::Instance().Unregister(foreign.toLatin1());
    TabMoveRegistry::Instance().Unregister(held.toLatin1());
}

// Regression: a quick drag along the strip tore the tab off. Released before
// the platform's drag loop had taken it, the drag reached no drop area and
// ended as dropped outside: let go over the strip, it moves there instead,
// however far and fast it went, and leaves no window.
TEST_F(TitleBarDragTest, ATabLetGoOverItsOwnStripMovesThereAndNeverLeaves)
{
    ASSERT_NO_FATAL_FAILURE(Open({"A.pdf", "B.pdf", "C.pdf"}, 0));
    QQuickItem* last = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (last = Tab(2)) != nullptr; }, 5000));
    const QPointF start(40, 20);
    QPointF pointer = OnScreen(start);
    view->SetPointer([&pointer] { return pointer; });
    const QString token = view->beginTabDrag(0, start);
    ASSERT_FALSE(token.isEmpty());
    Now += std::chrono::milliseconds(600);
    pointer = last->mapToGlobal(QPointF(last->width() / 2, last->height() / 2));
    view->tabDragFinished(0, token, Qt::IgnoreAction);
    EXPECT_TRUE(W->HostService->Moves.isEmpty()) << "the dragged tab's own handler ends first";
    ASSERT_TRUE(W->UIThread->RunUntil([&] { return W->HostService->Moves.size() == 1; }));
    EXPECT_EQ(W->HostService->Moves[0], std::make_pair(0, 2));
    EXPECT_TRUE(W->NewWindows->Moved.isEmpty()) << "no tear-off over the strip";
    EXPECT_EQ(W->Hosts->ToList(), (QList<HostPtr>{Hosts[1], Hosts[2], Hosts[0]}));
    W->HostService->Moves.clear();

    // An accidental one, short and quick, moves nothing even over another
    // tab: the platform may start a second drag where the first one ended.
    QQuickItem *first = nullptr, *next = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (first = Tab(0)) && (next = Tab(1)); }, 5000));
    const QPointF nearEnd = first->mapToScene(QPointF(first->width() - 10, first->height() / 2));
    pointer = OnScreen(nearEnd);
    const QString accidental = view->beginTabDrag(0, nearEnd);
    pointer = next->mapToGlobal(QPointF(10, next->height() / 2));
    ASSERT_LT(std::hypot(pointer.x() - OnScreen(nearEnd).x(), pointer.y() - OnScreen(nearEnd).y()),
              TitleBarDragHelper::DistanceThreshold);
    ASSERT_TRUE(next->contains(next->mapFromGlobal(pointer))) << "over the next tab";
    view->tabDragFinished(0, accidental, Qt::IgnoreAction);
    W->UIThread->RunPosted();
    EXPECT_TRUE(W->HostService->Moves.isEmpty()) << "a short quick let-go moves nothing";
    EXPECT_TRUE(W->NewWindows->Moved.isEmpty());
    EXPECT_EQ(W->Hosts->ToList(), (QList<HostPtr>{Hosts[1], Hosts[2], Hosts[0]}));

    // A later drag let go off the strip is measured on its own.
    pointer = OnScreen(start);
    const QString later = view->beginTabDrag(1, start);
    pointer += QPointF(0, 300);
    view->tabDragFinished(1, later, Qt::IgnoreAction);
    ASSERT_TRUE(W->UIThread->RunUntil([&] { return W->NewWindows->Moved.size() == 1; }));
    EXPECT_TRUE(W->HostService->Moves.isEmpty());
}

TEST_F(TitleBarDragTest, ADragWithinTheStripMovesTheTabsHost)
{
    ASSERT_NO_FATAL_FAILURE(Open({"A.pdf", "B.pdf", "C.pdf"}, 0));
    view->moveTab(0, 2);
    W->UIThread->RunPosted();
    EXPECT_EQ(W->HostService->Moves, (QList<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(W->Hosts->ToList(), (QList<HostPtr>{Hosts[1], Hosts[2], Hosts[0]}));
    view->moveTab(0, 7);
    view->moveTab(-1, 0);
    W->UIThread->RunPosted();
    EXPECT_EQ(W->HostService->Moves.size(), 1) << "places outside the strip move nothing";
}

} // namespace

} // namespace title_bar_drag_test
} // namespace Kestrova::Views::Workspace::Chrome
