// The pens behind a real document viewer in a real window: tablet and mouse
// events on a page of a kit-backed document become ink annotations.

#include "ViewerInput/KitViewerHarness.h"

#include "ToolFakes.h"

#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/PenInputRouter.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QPointingDevice>
#include <QTabletEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace pen_through_viewer_test {

namespace {

using Kestrova::Testing::QuickWindow;

// An eraser that counts the presses it is handed.
class CountingEraser final : public ToolBase, public IEraser
{
public:
    CountingEraser() : ToolBase(nullptr) {}
    // The eraser is its own handler, so a press sent to Handler() arrives in the counter below.
    ToolBase& Handler() override { return *this; }
    void SetIsPartialErase(bool) override {}
    void SetTargetType(int) override {}
    void SetUseRelativeRadius(bool) override {}
    void SetThickness(float) override {}
    bool ProcessPointerPressed(IToolInput&) override
    {
        ++presses;
        // Claims the press, so that the sender treats it as handled.
        return true;
    }
    int presses = 0;
};

// The pen used throughout, 6 units thick. Its colour has red 0 and blue 192 (0xC0), well inside
// the limits InkNear looks for: blue above 150 and red below 100.
std::shared_ptr<Model::KvPdfTool> PenRecord(Model::KvPdfToolType type = Model::KvPdfToolType::Pen1)
{
    return Model::KvPdfTool::Create(
        type, Types::Numerics::ProportionF(1.0f), Types::Numerics::UFloat(6.0f),
        Types::Color::ColorComponents(0xFF0030C0u), {}, Model::KvPdfTool::LineEndStyle::None,
        Model::KvPdfTool::LineEndStyle::None, Model::KvPdfTool::LinePatterns::None, Types::Color::ColorComponents(0u),
        Types::Numerics::ProportionF(1.0f), false, {}, Model::KvPdfTool::LinkAnnotationBorderStyle::Solid,
        Model::LinkBorderThickness::Thin, true, false, false, Model::PenType::Pressure);
}

// Builds the whole chain for each test: a PDF on disk, its document, the services, the pen
// factory, the viewer and the window. A fatal failure in SetUp skips the test body, but TearDown
// still runs.
class PenThroughViewerTest : public ::testing::Test
{
protected:
    // Two tablet tools with ids of their own that differ only in pointer type, which is how the
    // eraser end is told from the pen end. Both report position and pressure, one point and three
    // buttons.
    PenThroughViewerTest()
        : pen(QStringLiteral("viewer pen"), 7101, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3),
          eraserEnd(QStringLiteral("viewer eraser"), 7102, QInputDevice::DeviceType::Stylus,
                    QPointingDevice::PointerType::Eraser,
                    QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3)
    {
    }

    void SetUp() override
    {
        Diagnostics::UIThreadRegistry::Register();
        const auto path = scratch.file("viewer-ink.pdf");
        // Reads the page count here, after all constructors have run, so a derived fixture can
        // change it in its own constructor.
        kit_test::write_file(path, kit_test::simple_pdf(pages));
        auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Shared::Services::Storage::StorageType::LocalState);
        // Opening is asynchronous; this waits for the result, as everything below needs the
        // document.
        auto document = Kestrova::Testing::WaitFor(PdfTronDocument::Open(file, false, true));
        ASSERT_TRUE(document);
        context = std::make_shared<KitContextDoc>(std::move(document));

        auto made = services.Make();
        // The pens and the viewer share the window's transformer.
        auto creator = ViewerInput::DocumentInputHandlerFactory::PressurePenCreator(
            icons, std::make_shared<FakeInkSettings>(), made.InputTransformer,
            std::make_shared<FakeAnalytics>(), [this] { return eraser; });
        // The same creator fills both slots, so either value of the ink setting would give a
        // PenWithPressureTool.
        factory = std::make_shared<ViewerInput::DocumentInputHandlerFactory>(std::make_shared<LegacyInk>(), creator,
                                                                             creator);
        // The fields of made must be replaced before the view model is built from it below.
        made.DocumentInputHandlerFactory = factory;
        made.ThreadDispatcher = std::make_shared<QueuedUIDispatcher>();
        // Chosen before the viewer exists, so a pen is already the current tool when the view
        // model first looks.
        services.ModelUI->SetCurrentTool(PenRecord());

        viewer = std::make_unique<Viewer::DocumentViewer>();
        viewer->SetViewModel(std::make_shared<Viewer::DocumentViewerViewModel>(made));
        // The same size as the window, so the viewer fills it.
        viewer->setSize(QSizeF(400, 300));
        // The offscreen cursor would send hover moves of its own.
        viewer->setAcceptHoverEvents(false);
        viewer->SetDocument(context);
        viewer->setParentItem(window.Root());
        // Input makes sense only once page 1 can be drawn and its segment cache holds more than
        // one segment. The 20 seconds are a limit, not a fixed delay.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                const auto page = viewer->GetPage(1);
                return page && page->IsDrawReady() && page->SegmentCache()->Segments().size() > 1;
            },
            20000));
        // Let the first tiles arrive, so the window shows the page.
        QuickWindow::WaitUntil([] { return false; }, 300);
    }

    // The viewer goes first, while the window, services and document it uses are still there. Work
    // it left in the queue then runs before those members are destroyed.
    void TearDown() override
    {
        viewer.reset();
        QuickWindow::ProcessEvents();
    }

    // Looks the pen up anew on each call, because a change of tool replaces the handler. Gives
    // null when the current tool is not a pressure pen. The result keeps the pen alive for as long
    // as it is held.
    std::shared_ptr<PenWithPressureTool> Pen() const
    {
        auto handler = std::dynamic_pointer_cast<ViewerInput::ToolInputHandler>(viewer->Tool());
        return handler ? std::dynamic_pointer_cast<PenWithPressureTool>(handler->Tool()) : nullptr;
    }
    int Annotations(std::uint32_t page = 1) const { return context->document->GetPage(page)->GetAnnotationCount(); }
    // A page point where the window shows it.
    QPointF SceneAt(Point2D pagePoint) const
    {
        // Uses the viewer's own conversion, for page 1 only. That conversion follows the target of
        // an animated scroll, so strokes drawn during a scroll need DrawnAt.
        const Point2D local = viewer->TransformPagePointToDocViewPoint(pagePoint, 1);
        return viewer->mapToScene(QPointF(local.X(), local.Y()));
    }
    // A page point where the page is drawn this moment, scrolling or not.
    QPointF DrawnAt(Point2D pagePoint, std::uint32_t page) const
    {
        // Goes through the page's own item, whose local coordinates are page points, so the result
        // includes wherever the scroll has moved that item by now.
        return viewer->GetPage(page)->Container()->mapToScene(QPointF(pagePoint.X(), pagePoint.Y()));
    }
    void Tablet(QEvent::Type type, const QPointingDevice& device, QPointF at, qreal pressure)
    {
        // Follows Qt's rule: button names what changed, so a move has none, while buttons is the
        // state after the event, so a move still holds the left one and a release holds nothing.
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent event(type, &device, at, window.Window->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        // Delivered directly and not queued: the handlers have run when this returns, and the
        // event can live on the stack.
        QCoreApplication::sendEvent(window.Window.get(), &event);
    }
    void Mouse(QEvent::Type type, QPointF at)
    {
        // The same rule as for the tablet: no changed button on a move, none held after the
        // release.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, window.Window->mapToGlobal(at), button, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(window.Window.get(), &event);
    }
    // A wave that runs right by 4 per step and swings 25 around 650. Step 11 is its high (11/7 is
    // about pi/2, so y is 675), step 33 its low (y is 625), and step 60 ends at x = 390. The
    // bounds the tests expect come from these numbers.
    static Point2D Curve(int i) { return Point2D(150 + i * 4, 650 + 25 * std::sin(i / 7.0)); }
    // True once the current pen's last stroke has been committed with success. There is no commit
    // to ask before the first stroke, and readiness is checked before get so that polling does not
    // wait on an unfinished task. A commit that ends in false keeps the caller waiting until its
    // time limit.
    bool CommitDone() const
    {
        const auto tool = Pen();
        return tool && tool->LastCommit() && Ready(*tool->LastCommit()) && tool->LastCommit()->get();
    }
    // Handles pending events first so the picture includes the latest changes, then saves it in
    // the test's temporary folder for a look after a failure.
    QImage Grab(const QString& name)
    {
        QuickWindow::ProcessEvents();
        QImage image = window.Window->grabWindow();
        image.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(name + QStringLiteral(".png")));
        return image;
    }
    // Some pixel around at shows the ink's blue.
    static bool InkNear(const QImage& image, QPointF at)
    {
        // Searches 25 pixels, two to each side, because rounding and smoothed edges can move the
        // colour off the exact pixel. The point must lie at least two pixels inside the image.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb pixel = image.pixel(qRound(at.x()) + dx, qRound(at.y()) + dy);
                if (qBlue(pixel) > 150 && qRed(pixel) < 100)
                    return true;
            }
        return false;
    }

    // Read by SetUp when it writes the file.
    int pages = 1;
    kit_test::ScratchDir scratch;
    QuickWindow window{400, 300};
    KestrovaCanvas::Testing::ViewerServices services;
    std::shared_ptr<KitContextDoc> context;
    std::shared_ptr<ViewerInput::DocumentInputHandlerFactory> factory;
    // The pens' factory lambda returns this same object each time, so its count covers the whole
    // test.
    std::shared_ptr<CountingEraser> eraser = std::make_shared<CountingEraser>();
    std::shared_ptr<FakeIconService> icons = std::make_shared<FakeIconService>();
    std::unique_ptr<Viewer::DocumentViewer> viewer;
    QPointingDevice pen;
    QPointingDevice eraserEnd;
};

TEST_F(PenThroughViewerTest, APressureStrokeOnThePageBecomesOneUndoableInkAnnotation)
{
    ASSERT_TRUE(Pen());
    ASSERT_EQ(Annotations(), 0);
    Tablet(QEvent::TabletPress, pen, SceneAt(Curve(0)), 0.3);
    // The pressure rises from 0.31 to 0.9, so it stays within the 0 to 1 range of a tablet.
    for (int i = 1; i <= 60; ++i)
        Tablet(QEvent::TabletMove, pen, SceneAt(Curve(i)), 0.3 + 0.01 * i);
    const QImage drawing = Grab(QStringLiteral("PenThroughViewer-drawing"));
    // Step 30 lies at x = 270 and y of about 627. The blank spot checked below has the same x but
    // is some 77 points away, far beyond the stroke's width.
    const QPointF middle = SceneAt(Curve(30));
    EXPECT_TRUE(InkNear(drawing, middle)) << "the stroke shows while drawn";
    EXPECT_FALSE(InkNear(drawing, SceneAt(Point2D(270, 550)))) << "and nothing else";
    Tablet(QEvent::TabletRelease, pen, SceneAt(Curve(60)), 0.0);

    // The release only starts the commit; the annotation can be counted once that is done.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CommitDone(); }));
    const auto annotations = context->document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Type(), Document::Annotations::AnnotationType::Path);
    // Page points: the stroke lies where it was drawn.
    const auto bounds = annotations[0]->Bounds();
    // x runs from 150 to 150 + 60 * 4 = 390, and y between the wave's 625 and 675. The margin of 8
    // leaves room for half the pen's thickness, 3, and for rounding.
    EXPECT_NEAR(bounds.MinX(), 150, 8);
    EXPECT_NEAR(bounds.MaxX(), 390, 8);
    EXPECT_NEAR(bounds.MinY(), 625, 8);
    EXPECT_NEAR(bounds.MaxY(), 675, 8);
    // The tiles fade the merged stroke in.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return InkNear(window.Window->grabWindow(), middle); }, 3000))
        << "the merged stroke stays";
    Grab(QStringLiteral("PenThroughViewer-committed"));

    // A single undo must take the whole stroke away, so the 60 moves were recorded as one edit.
    context->gate.Undo();
    EXPECT_EQ(Annotations(), 0);
}

// The same way to an annotation for a device whose events carry no pressure.
TEST_F(PenThroughViewerTest, AMouseStrokeMakesOneInkAnnotationToo)
{
    Mouse(QEvent::MouseButtonPress, SceneAt(Curve(0)));
    ASSERT_TRUE(Pen()->IsCapturing()) << "the pen, not the scroll view, has the press";
    for (int i = 1; i <= 40; ++i)
        Mouse(QEvent::MouseMove, SceneAt(Curve(i)));
    Mouse(QEvent::MouseButtonRelease, SceneAt(Curve(40)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CommitDone(); }));
    const auto annotations = context->document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Type(), Document::Annotations::AnnotationType::Path);
    context->gate.Undo();
    EXPECT_EQ(Annotations(), 0);
}

TEST_F(PenThroughViewerTest, TheHighlighterRecordHighlights)
{
    // Changing the current tool makes the viewer replace its handler, so the pen asked for below
    // is a new one made from this record.
    services.ModelUI->SetCurrentTool(PenRecord(Model::KvPdfToolType::HighlightPen));
    ASSERT_TRUE(Pen());
    EXPECT_TRUE(Pen()->IsHighlightMode());
    EXPECT_EQ(Pen()->Type(), Model::KvPdfToolType::HighlightPen);
    Tablet(QEvent::TabletPress, pen, SceneAt(Curve(0)), 0.5);
    for (int i = 1; i <= 30; ++i)
        Tablet(QEvent::TabletMove, pen, SceneAt(Curve(i)), 0.5);
    Tablet(QEvent::TabletRelease, pen, SceneAt(Curve(30)), 0.0);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CommitDone(); }));
    Grab(QStringLiteral("PenThroughViewer-highlighter"));
    const auto annotations = context->document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Type(), Document::Annotations::AnnotationType::Path);
}

// A highlighter from the toolbar's own slots is a one-shot tool: the end of
// its stroke picks the pan tool, from the viewer's release, before the
// viewer's handlers hear of it. The pen finishes its stroke all the same.
TEST_F(PenThroughViewerTest, AStrokeWhoseEndPicksTheNextToolFinishesOnALivePen)
{
    services.ModelUI->SetCurrentTool(PenRecord(Model::KvPdfToolType::HighlightPen));
    // Held weakly on purpose: a shared pointer here would keep the pen alive and the test could no
    // longer see it freed too early.
    std::weak_ptr<PenWithPressureTool> first = Pen();
    ASSERT_FALSE(first.expired());
    auto next = PenRecord(Model::KvPdfToolType::Pen2);
    // Runs while the release is still on the call stack, so the viewer lets go of the old pen in
    // the middle of that pen's own work.
    auto switching = viewer->InputOperationCompleted.Subscribe([&] { services.ModelUI->SetCurrentTool(next); });
    bool releasing = false;
    int setByAFreedPen = 0;
    // Called whenever an icon state is set. If the old pen has already expired during the release,
    // its code is still running after its end, and that is counted.
    icons->onState = [&](Services::VisualToolIconState) {
        if (releasing && first.expired())
            ++setByAFreedPen;
    };

    Mouse(QEvent::MouseButtonPress, SceneAt(Curve(0)));
    ASSERT_TRUE(Pen()->IsCapturing());
    for (int i = 1; i <= 30; ++i)
        Mouse(QEvent::MouseMove, SceneAt(Curve(i)));
    // Limits the count to the release, as only there can the old pen be both at work and replaced.
    releasing = true;
    Mouse(QEvent::MouseButtonRelease, SceneAt(Curve(30)));
    releasing = false;
    // The callback refers to locals of this test, while icons belongs to the fixture and lives
    // through TearDown, so it has to be cleared first.
    icons->onState = nullptr;

    EXPECT_EQ(setByAFreedPen, 0) << "the pen went on after its stroke's end freed it";
    EXPECT_TRUE(first.expired()) << "and was let go of once the release was over";
    ASSERT_TRUE(Pen());
    EXPECT_EQ(Pen()->Type(), Model::KvPdfToolType::Pen2);
    // Waits for the annotation and not for CommitDone, which would ask the new pen, and that one
    // has no stroke.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
}

TEST_F(PenThroughViewerTest, TheEraserEndMakesNoInk)
{
    Tablet(QEvent::TabletPress, eraserEnd, SceneAt(Curve(0)), 0.5);
    for (int i = 1; i <= 20; ++i)
        Tablet(QEvent::TabletMove, eraserEnd, SceneAt(Curve(i)), 0.5);
    Tablet(QEvent::TabletRelease, eraserEnd, SceneAt(Curve(20)), 0.0);
    // The condition is never true, so this is a plain 200 ms of event handling: enough for ink to
    // turn up if the press had wrongly made some, since there is no event that tells of its
    // absence.
    QuickWindow::WaitUntil([] { return false; }, 200);
    // The moves and the release after it must not arrive as further presses.
    EXPECT_EQ(eraser->presses, 1);
    ASSERT_TRUE(Pen());
    // Not even an empty or failed commit may have begun.
    EXPECT_FALSE(Pen()->LastCommit());
    EXPECT_EQ(Annotations(), 0);

    // The pen end draws again after it.
    Tablet(QEvent::TabletPress, pen, SceneAt(Curve(0)), 0.5);
    for (int i = 1; i <= 20; ++i)
        Tablet(QEvent::TabletMove, pen, SceneAt(Curve(i)), 0.5);
    Tablet(QEvent::TabletRelease, pen, SceneAt(Curve(20)), 0.0);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CommitDone(); }));
    // Exactly one: the eraser's path was not kept and added along with this stroke.
    EXPECT_EQ(Annotations(), 1);
}

// Run by the test below on an X display of its own, skipped elsewhere: a
// held mouse's quick moves, sent while the UI thread is busy, queue up and
// the display delivers only the last of them; every one still reaches the
// pen.
TEST_F(PenThroughViewerTest, QuickMovesOfAHeldMouseTheDisplayMergesAllReachThePen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display, which MouseOnAnXDisplayTest gives it";
    // The display sends pointer input only to a window that is really shown.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return window.Window->isExposed(); }));
    ASSERT_TRUE(Pen());
    constexpr int Moves = 40;
    // The whole drag goes into one command line, so that the moves follow each other quickly
    // without a new process for each.
    QStringList commands;
    // The display is addressed in whole screen pixels, so the point is rounded and then moved from
    // window to screen coordinates.
    const auto at = [&](int i) { return window.Window->mapToGlobal(SceneAt(Curve(i)).toPoint()); };
    commands << QStringLiteral("mousemove") << QString::number(at(0).x()) << QString::number(at(0).y())
             << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int i = 1; i <= Moves; ++i)
        commands << QStringLiteral("mousemove") << QString::number(at(i).x()) << QString::number(at(i).y());
    commands << QStringLiteral("mouseup") << QStringLiteral("1");
    int held = 0;
    bool pressed = false;
    auto counting = viewer->PointerPressed.Subscribe([&](auto&) { pressed = true; });
    // Counts mouse moves from the press on; moves that only bring the pointer to the start are
    // left out.
    auto moving = viewer->PointerMoved.Subscribe([&](auto& args) {
        if (pressed && args.Current.DeviceType == Canvas::Model::UI::Pointer::PointerType::Mouse)
            ++held;
    });
    // The UI thread waits for the tool to finish: the moves queue meanwhile.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), commands), 0);
    // Returning to the event loop here lets the queued press, moves and release be handled.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CommitDone(); }, 20000)) << "the stroke ends";
    // At least, not exactly: the display may report further moves around those of the drag.
    EXPECT_GE(held, Moves) << "every move of the drag reaches the pen";
    const auto annotations = context->document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    const auto bounds = annotations[0]->Bounds();
    // x ends at 150 + 40 * 4 = 310. The ends of the drag lie at y = 650 and about 637, so a stroke
    // joined from these alone would miss the high of 675 checked below.
    EXPECT_NEAR(bounds.MinX(), Curve(0).X(), 8);
    EXPECT_NEAR(bounds.MaxX(), Curve(Moves).X(), 8);
    EXPECT_NEAR(bounds.MinY(), 625, 8) << "the curve's low";
    EXPECT_NEAR(bounds.MaxY(), 675, 8) << "the curve's high: the moves between are kept";
}

class PenThroughScrollingViewerTest : public PenThroughViewerTest
{
protected:
    // Set in the constructor because SetUp writes the file later. Several pages are needed so
    // there is somewhere to scroll to.
    PenThroughScrollingViewerTest() { pages = 3; }
};

// An animated scroll puts the viewer's viewport at its target at once, while
// the window still shows the pages where the scroll began: a stroke drawn
// meanwhile belongs to the page drawn under the pen, where it was drawn.
TEST_F(PenThroughScrollingViewerTest, AStrokeDrawnAsAScrollBeginsLandsOnThePageDrawnUnderThePen)
{
    ASSERT_TRUE(Pen());
    // The second argument asks for the animated scroll. No events are handled between this and the
    // first press, so the window still shows page 1.
    viewer->NavigateTo(2, true);
    const QPointF start = DrawnAt(Curve(0), 1);
    // The press must land on this viewer, or the rest would prove nothing.
    ASSERT_EQ(Viewer::PenInputRouter::ViewerAt(window.Window.get(), start), viewer.get());
    const QPointF local = viewer->mapFromScene(start);
    // Confirms the situation under test: the viewer's own conversion no longer finds page 1 at
    // this point. If it did, even a pen that relied on it would pass.
    ASSERT_NE(viewer->GetPageFromDocViewPoint(Point2D(local.x(), local.y())), viewer->GetPage(1))
        << "the viewer's own conversions have moved on to the target already";

    Tablet(QEvent::TabletPress, pen, start, 0.3);
    // The position is worked out again for each move, since the page may have been moved in
    // between.
    for (int i = 1; i <= 60; ++i)
        Tablet(QEvent::TabletMove, pen, DrawnAt(Curve(i), 1), 0.3 + 0.01 * i);
    Tablet(QEvent::TabletRelease, pen, DrawnAt(Curve(60), 1), 0.0);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CommitDone(); }));

    // Page 2 is the scroll's target and must stay without ink.
    EXPECT_EQ(Annotations(2), 0);
    const auto annotations = context->document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    const auto bounds = annotations[0]->Bounds();
    EXPECT_NEAR(bounds.MinX(), 150, 8);
    EXPECT_NEAR(bounds.MaxX(), 390, 8);
    EXPECT_NEAR(bounds.MinY(), 625, 8);
    EXPECT_NEAR(bounds.MaxY(), 675, 8);
}

// The test above on an X display of its own: Xvfb and xdotool, skipped
// when they are missing.
TEST(MouseOnAnXDisplayTest, QuickMovesOfAHeldMouseAllReachThePen)
{
    // On such a display the test above runs by itself and needs no child process.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "already on an X display";
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is missing";
    }
    // The server picks a free display and writes its number once it listens.
    QProcess server;
    // The option -displayfd 1 makes the server write its display number to standard output, which
    // is read below.
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    ASSERT_TRUE(server.waitForStarted());
    // The text can arrive in pieces, so it is collected until the line end shows that the number
    // is complete: "99" and a line end become ":99".
    QByteArray number;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            number += server.readAllStandardOutput();
            return number.contains('\n');
        },
        30000))
        << server.readAllStandardError().toStdString();
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    // Declared after server, so it is destroyed first. If a check fails and returns early, each
    // QProcess destructor ends its process, the child before the display it uses.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set in the child's environment only: the platform of a running Qt application cannot be
    // changed, which is why a second process is needed.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    child.setProcessEnvironment(environment);
    // Puts errors and test results into one text, which is printed if a check below fails.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same program again, limited to the one test that needs the display.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PenThroughViewerTest.QuickMovesOfAHeldMouseTheDisplayMergesAllReachThePen")});
    ASSERT_TRUE(child.waitForStarted());
    // Events are still handled during the wait, and the two minutes leave room for the child's own
    // limits of 20 seconds.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return child.state() == QProcess::NotRunning; }, 120000));
    const QString output = QString::fromUtf8(child.readAll());
    // Only now, because the child needs the display until it has ended.
    server.terminate();
    server.waitForFinished();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 is not enough, as a skipped test or a filter that matches nothing gives it
    // too. One test must have passed and none been skipped.
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("SKIPPED"))) << output.toStdString();
}

} // namespace

} // namespace pen_through_viewer_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
