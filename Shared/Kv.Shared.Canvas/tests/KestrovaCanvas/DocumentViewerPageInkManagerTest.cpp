/*
 * Drives DocumentViewerPageInkManager from pen strokes on a PageInkSurface through to records in a
 * document editor, and checks drying, shapes, grouping, tool icon, failure and disposal along the
 * way. A stroke is merged into the page on the test thread, while a real worker thread adds it to
 * the editor and posts its results back to a queued dispatcher. Nothing posted there runs until
 * the test calls RunPending, so each test decides when UI work happens. FakeInkPage stores the
 * render and frame callbacks for the test to fire, and timers follow a virtual clock. Waiting for
 * the worker is done by polling in real time.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManager.h"

#include "KvTesting/Canvas/FakeDataEditor.h"
#include "KvTesting/Canvas/ViewerFakes.h"
#include "KvTesting/Document/MemoryMarkup.h"
#include "KvTesting/RecordingLoggingService.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformerService.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <mutex>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
namespace document_viewer_page_ink_manager_test {

namespace {

using namespace std::chrono_literals;
using Canvas::Model::UI::Pointer::PointerInput;
using Canvas::Model::UI::Pointer::PointerType;
using Helpers::InkDrawingAttributes;
using Helpers::InkInputDeviceTypes;
using Helpers::InkPoint;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// SetUp of a global environment runs once, before the first test, so the geometry service is
// installed for all of them.
class GeometryEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { Services::Geometry::Win2dGeometryService::Install(); }
};
// The variable exists only to make the registration run during static initialisation, before main
// starts the tests. GoogleTest owns the environment, so nothing here deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GeometryEnvironment);

// UI work waits in a queue until the test runs it.
class QueuedDispatcher final : public Testing::InlineThreadDispatcher
{
public:
    // Runs queued actions until the queue is empty, including ones posted by the actions
    // themselves, and returns how many ran. A result of 0 tells the polling helpers that nothing
    // had arrived yet.
    int RunPending()
    {
        int ran = 0;
        for (;;) {
            Action next;
            {
                // The lock covers only the removal. An action may post another one, and holding
                // this non-recursive mutex while it runs would deadlock in PostToUI.
                std::lock_guard lock(_mutex);
                if (_queue.empty())
                    return ran;
                next = std::move(_queue.front());
                _queue.pop_front();
            }
            next();
            ++ran;
        }
    }

protected:
    // Called from the worker as well as from the test thread, hence the lock. The action is only
    // stored, so even work posted from the test thread waits for RunPending.
    void PostToUI(Action action) override
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(action));
    }

private:
    std::mutex _mutex;
    std::deque<Action> _queue;
};

// Records what the manager asks of its page and draws nothing. The ignored and unignored lists
// keep annotation ids in call order.
class FakeInkPage final : public IInkManagerPage
{
public:
    std::shared_ptr<Document::IPage> DocumentPage() const override { return nullptr; }
    double Scale() const override { return 1; }
    double RotationDegrees() const override { return 0; }
    Rectangle2D Bounds() const override { return Rectangle2D(0, 0, 600, 800); }
    QObject* Viewer() const override { return nullptr; }
    std::uint32_t PageNumber() const override { return 1; }
    // Only the colour is kept, so the size of the list is the number of merges.
    void MergeInk(const QPainterPath&, QColor color, double, bool, const Rectangle2D&) override
    {
        merged.push_back(color);
    }
    // The callback is kept and not called, which leaves the moment when the tiles have rendered to
    // the test. A later call replaces an earlier callback.
    void BoundsInvalidated(const Rectangle2D&, std::function<void()> done) override { rendered = std::move(done); }
    void InvalidateRegion(const Rectangle2D&) override { ++invalidations; }
    void IgnoreAnnotation(const QString& id) override { ignored.push_back(id); }
    void UnignoreAnnotation(const QString& id) override { unignored.push_back(id); }
    std::shared_ptr<Helpers::IInkShapeOverlay> CreateShapeOverlay(bool) override
    {
        return std::make_shared<Overlay>();
    }
    // Kept like the render callback, so a test can look at the state between the render and the
    // frame after it.
    void OnNextFrame(std::function<void()> callback) override { frame = std::move(callback); }

    class Overlay final : public Helpers::IInkShapeOverlay
    {
    public:
        std::shared_ptr<Document::IPage> DocumentPage() const override { return nullptr; }
        double Scale() const override { return 1; }
        void Update(const QList<ElementPtr>&, const Rectangle2D&) override {}
        void Invalidate() override {}
    };

    std::vector<QColor> merged;
    std::function<void()> rendered;
    std::function<void()> frame;
    std::vector<QString> ignored;
    std::vector<QString> unignored;
    int invalidations = 0;
};

class FakeState final : public IPageInkState
{
public:
    bool UseTouchToAnnotate() const override { return touch; }
    bool IsLightDismissMenuPresent() const override { return lightDismiss; }
    void SetInkCanvasInUse(bool value) override { inUse = value; }
    // The thread id is written before the atomic counter goes up, so a reader that has seen the
    // new count can read countedOn without a race.
    void IncrementInkToLineUseCount() override
    {
        countedOn = std::this_thread::get_id();
        ++inkToLine;
    }
    // Adds up the counts it is given, so penInput is a total over all calls.
    void AddPenInput(int count) override { penInput += count; }
    void HideToolIcon() override { ++hidden; }

    bool touch = false;
    bool lightDismiss = false;
    bool inUse = false;
    std::atomic<int> inkToLine = 0;
    std::thread::id countedOn;
    int penInput = 0;
    int hidden = 0;
};

// Turns grouping on with an interval of 1500, the value that the grouping test reads back from the
// timer.
class FakeGroupSettings final : public Helpers::IGroupSettings
{
public:
    bool IsGroupInkStrokesEnable() const override { return true; }
    int GroupInkStrokesTime() const override { return 1500; }
};

class FakeTransformer final : public Services::Input::IInputTransformerService
{
public:
    bool IsTransformerSet() const override { return false; }
    void SetContext(QObject*, uint32_t, bool) override {}
    void StartInput(const PointerInput&) override {}
    // Returns the input unchanged, so the coordinates a test draws with are the ones the manager
    // sees.
    PointerInput Transform(const PointerInput& input) const override { return input; }
    void EndInput() override {}
};

// Adds each record as a markup of its own, and counts the groups.
class Editor : public Canvas::Testing::FakeDataEditor
{
public:
    MarkupList AddAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& records) override
    {
        // The first add waits for the test when it holds the document.
        if (hold.valid() && !held.exchange(true)) {
            // Set before the wait, so a test can tell that the worker is inside the add. The
            // exchange on held lets only the first add stop here; later ones pass straight
            // through.
            entered = true;
            hold.wait();
        }
        // Taken only after the wait, so AddedCount does not block while the first add is being
        // held.
        std::lock_guard lock(mutex);
        MarkupList out;
        for (const auto& record : records) {
            added.push_back(record);
            out.append(std::make_shared<Kestrova::Testing::Document::MemoryMarkup>(record->Type()));
        }
        // Thrown after the records are stored, so AddedCount also counts refused adds and
        // WaitForAdds works for the failing case.
        if (fail)
            throw std::runtime_error("the document refused");
        return out;
    }
    size_t AddedCount()
    {
        std::lock_guard lock(mutex);
        return added.size();
    }
    std::mutex mutex;
    std::vector<Ptr<Shared::Document::Data::DataMarkupBase>> added;
    std::atomic<bool> fail = false;
    // A default-constructed future is not valid, so adds do not wait unless a test assigns this.
    // It has to be assigned before the first stroke, since the worker reads it without a lock.
    std::shared_future<void> hold;
    std::atomic<bool> held = false;
    std::atomic<bool> entered = false;
};

// Every pen input carries pointer id 1, so the press, moves and release of a stroke belong to one
// pointer.
PointerInput Pen(double x, double y, float pressure = 0.5f)
{
    return PointerInput(1, PointerType::Pen, Point2D(x, y), Types::Numerics::ProportionF(pressure));
}

class DocumentViewerPageInkManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The virtual clock goes in before the manager exists, so none of the manager's timers
        // starts on the real one.
        Types::Async::TimeSource::SetCurrent(time);
        ::testing::Mock::AllowLeak(editor.get());
        manager = std::make_unique<DocumentViewerPageInkManager>(state, std::make_shared<FakeGroupSettings>(),
                                                                 std::make_shared<FakeTransformer>(),
                                                                 std::make_shared<Testing::NoSnapping>(), dispatcher, editor, page);
        manager->SetInkCanvas(&surface);
        manager->SetInkProvider(provider);
        // Runs the UI work that setting up the manager has posted, so each test begins with an
        // empty queue.
        dispatcher->RunPending();
    }
    void TearDown() override
    {
        // The manager goes first, while the virtual clock is still in place for any timer it has
        // to stop.
        manager.reset();
        Types::Async::TimeSource::SetCurrent(nullptr);
    }

    // Presses at the start, sends 19 moves in one batch and releases at the end. From (100, 100)
    // to (200, 150) the moves run from (105, 102.5) to (195, 147.5) in steps of (5, 2.5). A failed
    // press leaves only this helper, not the calling test.
    void Draw(Point2D from, Point2D to)
    {
        ASSERT_TRUE(surface.Press(Pen(from.X(), from.Y())));
        std::vector<PointerInput> moves;
        for (int i = 1; i < 20; ++i)
            moves.push_back(Pen(from.X() + (to.X() - from.X()) * i / 20, from.Y() + (to.Y() - from.Y()) * i / 20));
        surface.Move(moves);
        surface.Release(Pen(to.X(), to.Y()));
    }
    // Lets the queue's worker add the strokes, then runs the UI work it left.
    void WaitForAdds(size_t count)
    {
        // The worker is a real thread that the virtual clock does not drive, so this polls in real
        // time, for at most 500 times 10 ms, about five seconds.
        for (int i = 0; i < 500 && editor->AddedCount() < count; ++i)
            std::this_thread::sleep_for(10ms);
        ASSERT_EQ(editor->AddedCount(), count);
        // The add is recorded before the worker posts its results, so this polls again until at
        // least one action has run.
        for (int i = 0; i < 500 && !dispatcher->RunPending(); ++i)
            std::this_thread::sleep_for(10ms);
    }

    // The worker hands the grouper its annotations through the UI queue.
    bool WaitForPending(int count)
    {
        for (int i = 0; i < 500; ++i) {
            // The queue has to be run on every pass, since the pending count cannot rise until the
            // posted work has been executed.
            dispatcher->RunPending();
            if (manager->Grouper().PendingCount() == count)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // Does not run the UI queue, so it suits only flags that the worker sets by itself. A flag set
    // from posted work would time out.
    bool WaitFor(const std::atomic<bool>& flag)
    {
        for (int i = 0; i < 500 && !flag.load(); ++i)
            std::this_thread::sleep_for(10ms);
        return flag.load();
    }

    std::shared_ptr<Types::Async::VirtualTimeSource> time = std::make_shared<Types::Async::VirtualTimeSource>();
    std::shared_ptr<QueuedDispatcher> dispatcher = std::make_shared<QueuedDispatcher>();
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    std::shared_ptr<FakeInkPage> page = std::make_shared<FakeInkPage>();
    std::shared_ptr<Testing::FakeInkProvider> provider = std::make_shared<Testing::FakeInkProvider>();
    // NiceMock keeps quiet about calls that a test has no expectation for, while explicit
    // expectations are still checked.
    std::shared_ptr<::testing::NiceMock<Editor>> editor = std::make_shared<::testing::NiceMock<Editor>>();
    // The manager holds a plain pointer to the surface. It is declared before the manager so that
    // it is destroyed after it.
    Helpers::PageInkSurface surface;
    std::unique_ptr<DocumentViewerPageInkManager> manager;
};

TEST(DocumentViewerPageInkManagerPressureTest, FlattensPressureTowardsOne)
{
    struct Case
    {
        float setting, in, out;
    };
    // The results follow 1 - setting * (1 - pressure): with 0.5 and 0.5 that is 1 - 0.25 = 0.75,
    // and a setting of 1 changes nothing. A setting of 0 would turn every pressure into 1 by that
    // rule, but the last case expects the pressure to be left as it was.
    for (const Case& c : {Case{0.25f, 0.0f, 0.75f}, Case{0.25f, 1.0f, 1.0f}, Case{0.5f, 0.5f, 0.75f},
                          Case{1.0f, 0.2f, 0.2f}, Case{0.0f, 0.2f, 0.2f}}) {
        std::vector<InkPoint> points{InkPoint{Point2D(1, 2), c.in}};
        DocumentViewerPageInkManager::AdjustInkPressure(points, c.setting);
        EXPECT_FLOAT_EQ(points[0].Pressure, c.out) << c.setting << " " << c.in;
        EXPECT_EQ(points[0].Position, Point2D(1, 2));
    }
}

TEST_F(DocumentViewerPageInkManagerTest, TheSurfaceTakesTheDevicesTheStateAllows)
{
    struct Case
    {
        bool provider, touch, lightDismiss, invert, highlighter;
        InkInputDeviceTypes devices;
        double z;
    };
    const auto penAndTouch = static_cast<InkInputDeviceTypes>(3);
    // A light-dismiss menu or a missing provider takes away both the devices and the raised z. An
    // inverted highlighter loses the devices but keeps z at 2, and an inverted ordinary pen keeps
    // both.
    for (const Case& c : {Case{true, false, false, false, false, InkInputDeviceTypes::Pen, 2},
                          Case{true, true, false, false, false, penAndTouch, 2},
                          Case{true, false, true, false, false, InkInputDeviceTypes::None, 0},
                          Case{false, false, false, false, false, InkInputDeviceTypes::None, 0},
                          Case{true, false, false, true, true, InkInputDeviceTypes::None, 2},
                          Case{true, false, false, true, false, InkInputDeviceTypes::Pen, 2}}) {
        // These fields change without any notification, so they are set before the two calls below
        // and the queue run, which make the manager look at them again.
        state->touch = c.touch;
        state->lightDismiss = c.lightDismiss;
        provider->Attributes.DrawAsHighlighter = c.highlighter;
        manager->SetInkProvider(c.provider ? provider : nullptr);
        manager->SetInvertColors(c.invert);
        dispatcher->RunPending();
        EXPECT_EQ(surface.InputDeviceTypes(), c.devices) << c.provider << c.touch << c.lightDismiss << c.invert;
        EXPECT_EQ(surface.z(), c.z);
    }
}

TEST_F(DocumentViewerPageInkManagerTest, AnInvertedPageDrawsTheComplementAndStoresThePenColour)
{
    provider->Attributes.Color = Types::Color::ColorComponents(0x80204060u);
    manager->SetInvertColors(true);
    dispatcher->RunPending();
    // Each colour channel is subtracted from FF: 20 gives DF, 40 gives BF and 60 gives 9F. The
    // alpha 80 is not inverted; it also appears as the surface opacity, 128 / 255.
    EXPECT_EQ(surface.DefaultDrawingAttributes().Color, Types::Color::ColorComponents(0x80DFBF9Fu));
    EXPECT_NEAR(surface.opacity(), 128 / 255.0, 1e-6);

    Draw(Point2D(100, 100), Point2D(200, 150));
    WaitForAdds(1);

    const auto record = std::dynamic_pointer_cast<Document::Data::DataPath>(editor->added.front());
    ASSERT_TRUE(record);
    // The mask drops the alpha byte, so only red, green and blue are compared, and they must be
    // those of the pen and not of the inverted ink.
    EXPECT_EQ(record->StrokeColor().Value() & 0xFFFFFFu, 0x204060u);
    EXPECT_EQ(page->ignored.size(), 1u);
    // The page is told to ignore the same id that the stored record has, which ties the merged ink
    // to its annotation.
    EXPECT_EQ(page->ignored.front(), record->Id());
}

TEST_F(DocumentViewerPageInkManagerTest, ACollectedStrokeIsMergedThenDriedOnTheFrameAfterTheRender)
{
    Draw(Point2D(100, 100), Point2D(200, 150));
    EXPECT_EQ(page->merged.size(), 1u);
    EXPECT_TRUE(manager->IsDrying());
    EXPECT_EQ(surface.DryingCount(), 1u) << "the wet ink stays until the tiles show it";
    // Calling an empty std::function throws, so the test stops here if the manager never asked for
    // a render.
    ASSERT_TRUE(page->rendered);
    page->rendered();
    // The render alone does not end drying; it only leads the manager to ask for the next frame,
    // whose callback does.
    EXPECT_TRUE(manager->IsDrying());
    ASSERT_TRUE(page->frame);
    page->frame();
    EXPECT_FALSE(manager->IsDrying());
    EXPECT_EQ(surface.DryingCount(), 0u);
    EXPECT_EQ(provider->Completed, 1);
    EXPECT_EQ(state->penInput, 1);
    // Awaited last, because the drying steps above do not depend on the document having taken the
    // stroke.
    WaitForAdds(1);
}

// A platform-ink tool is its pages' provider: the end of its strokes may
// pick the next tool, whose provider the pages get at once. It counts the
// times it was freed inside that call.
class SwitchingProvider final : public Helpers::IInkProvider
{
public:
    // The counters are shared with the test because the provider may already be destroyed when the
    // test reads them.
    SwitchingProvider(DocumentViewerPageInkManager& manager, std::shared_ptr<int> running,
                      std::shared_ptr<int> freedWhileRunning)
        : _manager(manager), _running(std::move(running)), _freedWhileRunning(std::move(freedWhileRunning))
    {
    }
    ~SwitchingProvider() override
    {
        // A running count above 0 means that InkStrokesCompleted has not returned yet, so this
        // destructor is running inside the provider's own call.
        if (*_running > 0)
            ++*_freedWhileRunning;
    }
    bool IsInkToLine() const override { return false; }
    float InkPressure() const override { return 1; }
    bool IsInkToShape() const override { return false; }
    Helpers::InkDrawingAttributes GetDrawingAttributes(const Types::Geometry::Matrix2D&) const override
    {
        // The attributes are returned by value, so they are copied out before the temporary
        // provider is destroyed.
        return Testing::FakeInkProvider().Attributes;
    }
    // Locals only after the switch: without a hold the provider is gone.
    void InkStrokesCompleted() override
    {
        // SetInkProvider may drop the last reference to this object. Copying the counter pointer
        // and the manager reference to locals keeps the final decrement from touching members of a
        // destroyed provider.
        auto running = _running;
        auto& manager = _manager;
        ++*running;
        manager.SetInkProvider(std::make_shared<Testing::FakeInkProvider>());
        --*running;
    }

private:
    DocumentViewerPageInkManager& _manager;
    std::shared_ptr<int> _running;
    std::shared_ptr<int> _freedWhileRunning;
};

TEST_F(DocumentViewerPageInkManagerTest, AProviderWhoseStrokesEndPicksTheNextToolLivesToTheEndOfItsCall)
{
    auto running = std::make_shared<int>(0);
    auto freed = std::make_shared<int>(0);
    // The test keeps no pointer to this provider, so it cannot keep it alive by accident. If the
    // manager held nothing during the call, the switch would free the provider and the count would
    // be 1.
    manager->SetInkProvider(std::make_shared<SwitchingProvider>(*manager, running, freed));
    Draw(Point2D(100, 100), Point2D(200, 150));
    ASSERT_TRUE(page->rendered);
    page->rendered();
    ASSERT_TRUE(page->frame);
    page->frame();
    EXPECT_FALSE(manager->IsDrying());
    EXPECT_EQ(*freed, 0) << "the provider was freed inside its own call";
    WaitForAdds(1);
}

TEST_F(DocumentViewerPageInkManagerTest, TheWatchdogEndsDryingAfterFourSeconds)
{
    auto sink = std::make_shared<Diagnostics::Logging::Testing::RecordingLoggingService>();
    Diagnostics::Logging::Logger::Attach(sink);
    Draw(Point2D(100, 100), Point2D(200, 150));
    WaitForAdds(1);
    // Neither the render nor the frame callback is fired here, so only the watchdog can end the
    // drying. At 3999 ms it must still be waiting, and one more millisecond brings it to 4000.
    time->Advance(3999ms);
    dispatcher->RunPending();
    EXPECT_TRUE(manager->IsDrying());
    time->Advance(1ms);
    // The timer's effect arrives through the UI queue, so advancing the clock is not enough by
    // itself.
    dispatcher->RunPending();
    EXPECT_FALSE(manager->IsDrying());
    // Detached before the entries are read, and so that later tests do not log into this sink.
    Diagnostics::Logging::Logger::Detach(sink);
    const bool logged = std::any_of(sink->Entries.begin(), sink->Entries.end(), [](const auto& e) {
        return e.Message == QStringLiteral("Ink dry watchdog has fired");
    });
    EXPECT_TRUE(logged);
}

TEST_F(DocumentViewerPageInkManagerTest, AShapeConsumesItsStroke)
{
    provider->ToShape = true;
    ASSERT_TRUE(surface.Press(Pen(100, 100)));
    // The corners of a 300 by 150 rectangle. Each side gets 20 moves, and the index modulo 4 leads
    // the last side back to the first corner, so the outline closes after 80 moves.
    const std::vector<Point2D> corners{Point2D(100, 100), Point2D(400, 100), Point2D(400, 250), Point2D(100, 250)};
    for (size_t i = 0; i < corners.size(); ++i)
        for (int k = 1; k <= 20; ++k) {
            const auto p = Point2D::Interpolate(corners[i], corners[(i + 1) % 4], k / 20.0);
            surface.Move({Pen(p.X(), p.Y())});
        }
    // The analyser's timer is ticked by hand, then three moves on the same spot let the pen rest
    // at the closing corner, after which the analyser must have recognised a shape.
    manager->Analyser().OnTimerTick();
    for (int i = 0; i < 3; ++i)
        surface.Move({Pen(100, 100)});
    ASSERT_TRUE(manager->Analyser().SmartInkActive());
    EXPECT_FALSE(surface.isVisible()) << "the preview hides the wet ink";
    // Set before the release, because the release can set the worker going at once. A shape is
    // added through AddAnnotation, which the mock handles, and not through AddAnnotations, so
    // AddedCount stays at 0 below.
    EXPECT_CALL(*editor, AddAnnotation(::testing::_)).WillOnce(::testing::Return(nullptr));
    surface.Release(Pen(100, 100));

    EXPECT_TRUE(page->merged.empty());
    EXPECT_FALSE(manager->IsDrying()) << "the wet ink goes at once";
    // The worker's result may still be on its way, so the queue is run again and again until the
    // count arrives or about five seconds have passed.
    for (int i = 0; i < 500 && state->inkToLine.load() == 0; ++i) {
        dispatcher->RunPending();
        if (state->inkToLine.load() == 0)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(state->inkToLine.load(), 1);
    EXPECT_EQ(state->countedOn, std::this_thread::get_id()) << "the settings store is counted on the UI thread";
    dispatcher->RunPending();
    EXPECT_TRUE(surface.isVisible());
    EXPECT_EQ(editor->AddedCount(), 0u);
}

TEST_F(DocumentViewerPageInkManagerTest, QuickStrokesAreGroupedAndSingleOrHighlighterOnesAreNot)
{
    Draw(Point2D(100, 100), Point2D(200, 150));
    dispatcher->RunPending();
    EXPECT_TRUE(manager->Grouper().IsTimerActive());
    Draw(Point2D(100, 200), Point2D(200, 250));
    ASSERT_TRUE(WaitForPending(2));
    EXPECT_EQ(manager->Grouper().TimerInterval(), 1500);
    std::atomic<bool> grouped = false;
    // Two elements are expected in exactly one call. The flag is atomic because the worker may
    // make that call, and the expectation comes before the tick that leads to it.
    EXPECT_CALL(*editor, GroupElements(::testing::SizeIs(2), false)).WillOnce([&] { grouped = true; });
    // The tick is made by hand, so the test need not advance the clock by the grouping interval.
    manager->Grouper().OnInkGroupTimerTicked();
    EXPECT_TRUE(WaitFor(grouped));

    Draw(Point2D(300, 300), Point2D(350, 350));
    ASSERT_TRUE(WaitForPending(1));
    // With one stroke pending, the tick must empty the grouper without a GroupElements call; a
    // call with one element would match no expectation and fail the test.
    manager->Grouper().OnInkGroupTimerTicked();
    EXPECT_EQ(manager->Grouper().PendingCount(), 0) << "a single stroke is dropped, not grouped";

    // Hands the record straight to DoProcessData without drawing or going through the worker. The
    // lambda is called on the spot to build a path in highlight mode.
    manager->DoProcessData({[] {
        auto highlighter = std::make_shared<Document::Data::DataPath>();
        highlighter->SetIsHighlightMode(true);
        return highlighter;
    }()});
    dispatcher->RunPending();
    EXPECT_EQ(manager->Grouper().PendingCount(), 0) << "highlighter strokes are never grouped";
}

TEST_F(DocumentViewerPageInkManagerTest, SwitchingTheToolGroupsPendingStrokesAtOnce)
{
    Draw(Point2D(100, 100), Point2D(200, 150));
    Draw(Point2D(100, 200), Point2D(200, 250));
    ASSERT_TRUE(WaitForPending(2));
    std::atomic<bool> grouped = false;
    EXPECT_CALL(*editor, GroupElements(::testing::SizeIs(2), false)).WillOnce([&] { grouped = true; });
    // The clock is not advanced and no tick is made, so the notification about the tool is all
    // that can cause the grouping.
    state->PropertyChanged.Raise(QStringLiteral("CurrentTool"));
    EXPECT_TRUE(WaitFor(grouped));
}

TEST_F(DocumentViewerPageInkManagerTest, AFailedAddTakesTheMergedInkOffTheScreen)
{
    // Set before drawing, since the worker may pick up the stroke as soon as it is finished.
    editor->fail = true;
    Draw(Point2D(100, 100), Point2D(200, 150));
    WaitForAdds(1);
    // The failure reaches the UI queue after the add returns.
    for (int i = 0; i < 500 && page->unignored.empty(); ++i) {
        dispatcher->RunPending();
        std::this_thread::sleep_for(10ms);
    }
    // The id given back must be the one ignored when the stroke was merged, and a single region
    // redraw then removes the ink.
    ASSERT_EQ(page->unignored.size(), 1u);
    EXPECT_EQ(page->unignored.front(), page->ignored.front());
    EXPECT_EQ(page->invalidations, 1);
}

TEST_F(DocumentViewerPageInkManagerTest, APointerComingOverTheSurfaceHidesTheToolIcon)
{
    const PointerInput finger(7, PointerType::Touch, Point2D(50, 50), Types::Numerics::ProportionF(0.5f));
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int hidden;
    };
    // The steps share one surface and build on each other, so their order matters, and hidden is a
    // running total. Only an entry adds to it: the pen leaving and coming back gives 2, while
    // writing where it already hovers leaves it at 2. A finger counts only once touch is allowed,
    // and then once per press, giving 3 and 4.
    const std::vector<Step> steps{
        {"a hovering pen comes over", [&] { surface.Hover(Pen(10, 10), true); }, 1},
        {"it stays over", [&] { surface.Hover(Pen(20, 10), true); }, 1},
        {"it leaves", [&] { surface.Hover(Pen(700, 10), false); }, 1},
        {"it comes back", [&] { surface.Hover(Pen(30, 10), true); }, 2},
        {"it writes where it hovers",
         [&] {
             // A failed assertion here leaves only the lambda; the loop still compares the count
             // and goes on with the next step.
             ASSERT_TRUE(surface.Press(Pen(30, 10)));
             surface.Release(Pen(40, 10));
         },
         2},
        {"a finger the surface does not take", [&] { surface.Hover(finger, true); }, 2},
        {"touch to annotate comes on",
         [&] {
             // The field is changed before the notification, so the manager reads the new value
             // when it reacts.
             state->touch = true;
             state->PropertyChanged.Raise(QStringLiteral("UseTouchToAnnotate"));
             dispatcher->RunPending();
         },
         2},
        {"a finger enters with its press",
         [&] {
             ASSERT_TRUE(surface.Press(finger));
             surface.Release(finger);
         },
         3},
        {"and again with the next, having left with its release",
         [&] {
             ASSERT_TRUE(surface.Press(finger));
             surface.Release(finger);
         },
         4},
        {"without a pen tool the surface takes nothing",
         [&] {
             manager->SetInkProvider(nullptr);
             dispatcher->RunPending();
             surface.Hover(Pen(60, 60), true);
         },
         4},
    };
    for (const auto& step : steps) {
        step.act();
        // An expectation and not an assertion, so a wrong count is reported with its step and the
        // remaining steps still run.
        EXPECT_EQ(state->hidden, step.hidden) << step.what;
    }
}

TEST_F(DocumentViewerPageInkManagerTest, StrokesStillQueuedWhenThePageGoesReachTheDocument)
{
    std::promise<void> release;
    // Has to be in place before the first stroke, or the worker could finish that add without
    // waiting.
    editor->hold = release.get_future().share();
    Draw(Point2D(100, 100), Point2D(200, 150));
    // Once the worker is known to be inside the first add, the next two strokes can only queue up
    // behind it.
    ASSERT_TRUE(WaitFor(editor->entered)) << "the first stroke is being added";
    Draw(Point2D(100, 300), Point2D(200, 350));
    Draw(Point2D(100, 500), Point2D(200, 550));
    // Ids are ignored when strokes are collected and not when they are added, so all three are
    // there while the document has finished none.
    ASSERT_EQ(page->ignored.size(), 3u);

    // The page goes while the document is busy with the first stroke.
    auto releasing = std::async(std::launch::async, [&] { release.set_value(); });
    // The promise is fulfilled from another thread because this one is busy in Dispose. If Dispose
    // waits for the held add, releasing it afterwards on this thread would deadlock.
    manager->Dispose();
    releasing.get();

    std::vector<std::string> added, drawn;
    // The list is read without the editor's mutex, which relies on Dispose having let the worker
    // finish all three adds.
    for (const auto& record : editor->added)
        added.push_back(record->Id().toStdString());
    for (const auto& id : page->ignored)
        drawn.push_back(id.toStdString());
    EXPECT_EQ(added, drawn) << "every stroke once, in the order drawn";
    // Runs whatever the adds have posted, so that a stroke wrongly reported as failed would show
    // up in the unignored list.
    dispatcher->RunPending();
    EXPECT_TRUE(page->unignored.empty());
}

} // namespace

} // namespace document_viewer_page_ink_manager_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
