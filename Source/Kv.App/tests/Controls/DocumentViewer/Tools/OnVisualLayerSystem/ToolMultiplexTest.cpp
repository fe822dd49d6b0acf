/*
 * Checks how a gesture is routed when a single-line and a multi-line tool stand behind one
 * multiplex: a press goes to the first, a tap moves the gesture to the second, and a completion or
 * cancel returns to the initial state. Scripted tools log the calls they get and complete on
 * demand, so the tests compare logs, state and completion count; one test repeats this with real
 * cloud tools. The remaining tests cover taps on a single-point tool and the tracking of hover and
 * press on an item.
 */
#include "ToolTestSupport.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/PointerStateManager.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MultiLineTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiplex.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSinglePointBase.h"

#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

namespace Kestrova::Controls::Testing {
namespace tool_multiplex_test {

namespace {

using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::ToolBase;

// Writes each call it gets as "press", "release", ... and completes when
// told.
class ScriptTool final : public ToolBase
{
public:
    // Keeps a reference to the log, so the caller's vector has to outlive the tool.
    explicit ScriptTool(std::vector<std::string>& log) : ToolBase(nullptr), _log(log) {}

    bool ProcessPointerPressed(IToolInput&) override { return Note("press"); }
    bool ProcessPointerReleased(IToolInput&) override { return Note("release"); }
    bool ProcessPointerMoved(IToolInput&) override { return Note("move"); }
    bool ProcessTap(IToolInput&) override { return Note("tap"); }
    bool ProcessDoubleTap(IToolInput&) override { return Note("doubletap"); }
    bool ProcessPointerCanceled(IToolInput&) override { return Note("cancelled"); }
    bool ProcessPointerCaptureLost(IToolInput&) override { return Note("lost"); }
    void Cancel() override { Note("cancel"); }
    // Raises the completion at the moment a test picks; the tool doesn't complete by itself.
    void Complete() { CompleteToolOperation(); }

private:
    bool Note(const char* what)
    {
        _log.push_back(what);
        // True for each call, so no refusal influences where the multiplex sends the next event.
        return true;
    }
    std::vector<std::string>& _log;
};

struct MultiplexFixture
{
    MultiplexFixture()
        : single(std::make_shared<ScriptTool>(singleLog)), multi(std::make_shared<ScriptTool>(multiLog)),
          multiplex(std::make_shared<ToolMultiplex>(bench.icons, single, multi)), completions(*multiplex)
    {
    }

    // The viewer's calls for one event, as a script.
    void Press() { Call(&ToolBase::ProcessPointerPressed); }
    void Move() { Call(&ToolBase::ProcessPointerMoved); }
    void Release() { Call(&ToolBase::ProcessPointerReleased); }
    void Tap() { Call(&ToolBase::ProcessTap); }
    void Cancelled() { Call(&ToolBase::ProcessPointerCanceled); }
    // A pointer to a virtual member of ToolBase still dispatches virtually, so the multiplex's own
    // override runs. Each call builds a fresh mouse input at (10, 10), so events differ in kind
    // and not in position.
    void Call(bool (ToolBase::*operation)(IToolInput&))
    {
        Kestrova::Testing::Tools::BenchInput input(bench, bench.Page(), Point2D(10, 10), Mouse());
        ((*multiplex).*operation)(input);
    }

    // Members are built in this order: the bench and the logs before the tools that refer to them,
    // the tools before the multiplex, and the multiplex before its completion counter. Reordering
    // them would use objects that are not built yet.
    ToolBench bench;
    std::vector<std::string> singleLog;
    std::vector<std::string> multiLog;
    std::shared_ptr<ScriptTool> single;
    std::shared_ptr<ScriptTool> multi;
    std::shared_ptr<ToolMultiplex> multiplex;
    Completions completions;
};

using Log = std::vector<std::string>;

TEST(ToolMultiplexTest, APressDragReleaseReachesOnlyTheSingleLineToolAndCompletesOnce)
{
    MultiplexFixture f;
    f.Press();
    f.Move();
    f.Move();
    f.Release();
    // The release alone does not end the gesture, as a tap may still follow; the tool's completion
    // is what leads back to Initial.
    EXPECT_EQ(f.multiplex->CurrentState(), ToolMultiplex::State::Single);
    f.single->Complete();
    // The two moves are missing here: in the Single state the multiplex doesn't pass them on,
    // whereas the next test shows a move reaching the multi-line tool.
    EXPECT_EQ(f.singleLog, (Log{"press", "release"}));
    EXPECT_TRUE(f.multiLog.empty());
    EXPECT_EQ(f.multiplex->CurrentState(), ToolMultiplex::State::Initial);
    EXPECT_EQ(f.completions.count, 1);
    // Unsubscribed: a late completion of either tool is not the multiplex's.
    f.single->Complete();
    f.multi->Complete();
    EXPECT_EQ(f.completions.count, 1);
}

TEST(ToolMultiplexTest, TwoTapsTurnTheGestureIntoAMultiLineOne)
{
    MultiplexFixture f;
    f.Press();
    f.Release();
    // This first tap already switches. The single-line tool got the real press, so the multi-line
    // tool is given a press of its own before the tap, and its log starts with that pair.
    f.Tap();
    EXPECT_EQ(f.multiplex->CurrentState(), ToolMultiplex::State::Multi);
    f.Press();
    f.Move();
    f.Release();
    f.Tap();
    EXPECT_EQ(f.singleLog, (Log{"press", "release"}));
    EXPECT_EQ(f.multiLog, (Log{"press", "tap", "press", "move", "release", "tap"}));
    // The single-line tool's completion no longer counts.
    f.single->Complete();
    EXPECT_EQ(f.completions.count, 0);
    f.multi->Complete();
    EXPECT_EQ(f.completions.count, 1);
    EXPECT_EQ(f.multiplex->CurrentState(), ToolMultiplex::State::Initial);
}

TEST(ToolMultiplexTest, ACancelledPointerReturnsToInitialAndTheNextGestureCompletesExactlyOnce)
{
    MultiplexFixture f;
    f.Press();
    f.Move();
    f.Cancelled();
    // The multiplex lets go of the single-line tool here. A subscription left over from the
    // cancelled gesture would make the count below 2.
    EXPECT_EQ(f.multiplex->CurrentState(), ToolMultiplex::State::Initial);
    f.Press();
    f.Release();
    f.single->Complete();
    EXPECT_EQ(f.completions.count, 1);
    EXPECT_EQ(f.singleLog, (Log{"press", "cancelled", "press", "release"}));

    // Before any press, moves, releases and cancellations go nowhere.
    f.Move();
    f.Release();
    f.Cancelled();
    // The multiplex is idle again after the completion, so neither the three events nor the Cancel
    // add to the four entries.
    EXPECT_EQ(f.singleLog.size(), 4u);
    f.multiplex->Cancel();
    EXPECT_EQ(f.singleLog.size(), 4u);
}

TEST(ToolMultiplexTest, CancelCancelsTheToolOfTheGesture)
{
    MultiplexFixture f;
    f.Press();
    // A tap right after the press, with no release between them, switches to the multi-line tool
    // as well.
    f.Tap();
    f.multiplex->Cancel();
    EXPECT_EQ(f.multiLog, (Log{"press", "tap", "cancel"}));
    EXPECT_EQ(f.multiplex->CurrentState(), ToolMultiplex::State::Initial);
    // This completion comes after the cancel and must not count.
    f.multi->Complete();
    EXPECT_EQ(f.completions.count, 0);
}

TEST(ToolMultiplexTest, TheRectangleCloudMultiplexDrawsACloudRectangleOrACloudPolygon)
{
    ToolBench bench;
    auto record = Record(KvPdfToolType::ShapeRectangleCloud);
    auto rectangle = MakeTool<CloudToolRectangle>(bench, record);
    auto polygon = MakeMultiLineTool<CloudToolPolygon>(bench, record);
    auto multiplex = std::make_shared<ToolMultiplex>(bench.icons, rectangle, polygon);
    Completions completions(*multiplex);

    // A drag with no tap after it stays with the cloud rectangle.
    bench.Drag(*multiplex, Point2D(100, 100), Point2D(200, 200));
    ASSERT_TRUE(bench.RunUntil([&] { return completions.count == 1; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<Shared::Document::Data::DataRectangle>(bench.LastRecord()));

    // The first click's tap switches to the polygon. The fourth click, back on (300, 300), closes
    // the shape and adds no corner, so three points remain. The cloud rectangle makes nothing from
    // a press and release on one spot, so the first click leaves no stray record and the
    // annotations end at exactly 2.
    for (const auto& p : {Point2D(300, 300), Point2D(400, 300), Point2D(400, 400), Point2D(300, 300)}) {
        bench.Press(*multiplex, p);
        bench.Release(*multiplex, p);
        bench.Tap(*multiplex, p);
    }
    // Waits for the annotation as well as the event, because the last record is read right after.
    ASSERT_TRUE(bench.RunUntil([&] { return completions.count == 2 && bench.Annotations().size() == 2; }));
    auto cloud = std::dynamic_pointer_cast<Shared::Document::Data::DataPolygon>(bench.LastRecord());
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(cloud->IsCloudy());
    EXPECT_EQ(cloud->Shape().Points().size(), 3u);
    EXPECT_EQ(multiplex->CurrentState(), ToolMultiplex::State::Initial);
}

TEST(ToolMultiplexTest, BothToolsAreRequired)
{
    std::vector<std::string> log;
    auto tool = std::make_shared<ScriptTool>(log);
    EXPECT_THROW(ToolMultiplex(nullptr, nullptr, tool), std::exception);
    EXPECT_THROW(ToolMultiplex(nullptr, tool, nullptr), std::exception);
}

// Keeps the points that the base hands over; the base decides which taps get here and raises the
// completion.
class PointTool final : public ToolSinglePointBase
{
public:
    explicit PointTool(ToolBench& bench) : ToolSinglePointBase(bench.icons) {}
    std::vector<Point2D> taps;

protected:
    void OnTapped(const std::shared_ptr<IShapeToolPage>&, Point2D point) override { taps.push_back(point); }
};

TEST(ToolSinglePointBaseTest, ATouchTapIsRefusedWhileTouchAnnotatingIsOffUnlessTheToolOverridesIt)
{
    ToolBench bench;
    auto tool = std::make_shared<PointTool>(bench);
    Completions completions(*tool);
    EXPECT_FALSE(bench.Tap(*tool, Point2D(10, 20), Touch()));
    EXPECT_TRUE(tool->taps.empty());
    EXPECT_EQ(completions.count, 0);

    // A pen's double tap ends in OnTapped like a single tap and is not held back by the touch
    // setting.
    EXPECT_TRUE(bench.DoubleTap(*tool, Point2D(10, 20), Pen()));
    // The bench's touch setting stays off, so the tool's override alone lets the second touch tap
    // through.
    tool->SetTouchEnabledOverride(true);
    EXPECT_TRUE(bench.Tap(*tool, Point2D(30, 40), Touch()));
    EXPECT_EQ(tool->taps, (std::vector<Point2D>{Point2D(10, 20), Point2D(30, 40)}));
    EXPECT_EQ(completions.count, 2);
}

using States = std::vector<std::pair<PointerState, PointerState>>;

struct PointerStateFixture
{
    PointerStateFixture()
    {
        item = new QQuickItem(window.Root());
        item->setParentItem(window.Root());
        // Together with the position, this covers (50, 50) to (150, 150) in the window, where the
        // mouse test aims.
        item->setSize(QSizeF(100, 100));
        item->setPosition(QPointF(50, 50));
        // A QQuickItem accepts no mouse buttons by default, so without this the press would not be
        // delivered to it.
        item->setAcceptedMouseButtons(Qt::LeftButton);
        manager = std::make_unique<PointerStateManager>(*item);
        // The handler captures this, so the fixture must stay where it was built.
        connection = manager->Changed.Subscribe([this](const PointerStateManager&, const auto& change) {
            changes.emplace_back(change.OldValue(), change.NewValue());
        });
    }

    Kestrova::Testing::QuickWindow window{300, 300};
    QQuickItem* item = nullptr;
    std::unique_ptr<PointerStateManager> manager;
    States changes;
    // Declared last and so destroyed first, ahead of the manager and of the list its handler
    // writes to.
    Shared::Types::Framework::EventConnection connection;
};

TEST(PointerStateManagerTest, EnterPressReleaseExitRaiseFourChanges)
{
    PointerStateFixture f;
    f.manager->OnEntered();
    f.manager->OnPressed();
    f.manager->OnReleased();
    f.manager->OnExited();
    EXPECT_EQ(f.changes, (States{{PointerState::None, PointerState::Hover},
                                 {PointerState::Hover, PointerState::HoverPressed},
                                 {PointerState::HoverPressed, PointerState::Hover},
                                 {PointerState::Hover, PointerState::None}}));
}

TEST(PointerStateManagerTest, MovingWhilePressedOutsideDoesNotHoverAgainAndEnteringThenMovingChangesOnce)
{
    PointerStateFixture f;
    f.manager->OnEntered();
    f.manager->OnMoved();
    f.manager->OnMoved();
    // Entering gives the one change; moves over an item that is already hovered add none.
    EXPECT_EQ(f.changes.size(), 1u);
    f.manager->OnPressed();
    f.manager->OnExited();
    f.manager->OnMoved();
    // Leaving with the button down drops the hover and keeps the press. The move after that must
    // not bring the hover back, so the release leads to None and not to Hover.
    EXPECT_EQ(f.manager->Current(), PointerState::Pressed);
    f.manager->OnReleased();
    EXPECT_EQ(f.manager->Current(), PointerState::None);
}

TEST(PointerStateManagerTest, TheItemsOwnMouseEventsDriveIt)
{
    PointerStateFixture f;
    // Starts outside the item, so that the move to (100, 100) enters it; (110, 100) is still
    // inside and (250, 250) is outside. The test calls none of the manager's methods for these
    // events: the item's own input must drive it.
    QTest::mouseMove(f.window.Window.get(), QPoint(10, 10));
    QTest::mouseMove(f.window.Window.get(), QPoint(100, 100));
    QTest::mouseMove(f.window.Window.get(), QPoint(110, 100));
    EXPECT_EQ(f.manager->Current(), PointerState::Hover);
    QTest::mousePress(f.window.Window.get(), Qt::LeftButton, {}, QPoint(110, 100));
    EXPECT_EQ(f.manager->Current(), PointerState::HoverPressed);
    QTest::mouseRelease(f.window.Window.get(), Qt::LeftButton, {}, QPoint(110, 100));
    EXPECT_EQ(f.manager->Current(), PointerState::Hover);
    QTest::mouseMove(f.window.Window.get(), QPoint(250, 250));
    EXPECT_EQ(f.manager->Current(), PointerState::None);
}

} // namespace

} // namespace tool_multiplex_test
} // namespace Kestrova::Controls::Testing
