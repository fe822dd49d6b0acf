// The platform-ink pen behind a real document viewer in a real window:
// tablet strokes go to the page's ink surface, are merged into its tiles,
// dried after the render and added to the kit document one undo step each.

#include "InkSurface/InkSurfaceRig.h"
#include "ViewerInput/KitViewerHarness.h"

#include "Kv.Shared.Canvas.Tools/MicrosoftInkTool.h"
#include "Kv.Shared.Canvas.Tools/PenTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManagerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/CanvasPageInkState.h"
#include "Kv.Shared.Canvas/Services/Input/InputCounterService.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTabletEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace platform_ink_through_viewer_test {

namespace {

using Kestrova::Testing::QuickWindow;
using KestrovaCanvas::Helpers::PageInkSurface;

// The window's pool of surfaces: a new one when none is free, returned
// ones cleared.
class SurfacePool final : public Viewer::IDocumentViewerInkCanvasProvider
{
public:
    // The surface returned last is lent first, so a page that gives its surface back and asks
    // again gets the same one. The caller borrows the pointer; the pool keeps ownership.
    QQuickItem* GetInkCanvas() override
    {
        if (!free.empty()) {
            auto* surface = free.back();
            free.pop_back();
            return surface;
        }
        made.push_back(std::make_unique<PageInkSurface>());
        return made.back().get();
    }
    void ReturnInkCanvas(QQuickItem* canvas) override
    {
        // The cast is unchecked: only surfaces lent by this pool may come back, and once for each
        // loan, since a second return would list the surface twice and lend it to two pages.
        auto* surface = static_cast<PageInkSurface*>(canvas);
        surface->Clear();
        free.push_back(surface);
    }
    std::vector<PageInkSurface*> free;
    // Owns the surfaces made and never shrinks. The vector may move its pointers as it grows but
    // not the surfaces, so the addresses in free and on the pages stay valid.
    std::vector<std::unique_ptr<PageInkSurface>> made;
};

// The pens here are pressure pens of 6 points.
std::shared_ptr<Model::KvPdfTool> PenOfType(Model::KvPdfToolType type = Model::KvPdfToolType::Pen1)
{
    return PenRecord(6.0f, Model::PenType::Pressure, type);
}

class PlatformInkThroughViewerTest : public ::testing::Test
{
protected:
    // The device lives as long as the fixture because the tablet events point at it. It has one
    // point and three buttons, which leaves a button to hold besides the tip.
    PlatformInkThroughViewerTest()
        : pen(QStringLiteral("ink surface pen"), 7201, QInputDevice::DeviceType::Stylus,
              QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
              1, 3)
    {
    }

    void SetUp() override
    {
        Diagnostics::UIThreadRegistry::Register();
        const auto path = scratch.file("viewer-platform-ink.pdf");
        kit_test::write_file(path, kit_test::simple_pdf(1));
        auto document = OpenKitDocument(path);
        // A fatal failure in SetUp skips the test body but not TearDown, which then finds no
        // viewer to reset.
        ASSERT_TRUE(document);
        context = std::make_shared<KitContextDoc>(std::move(document));

        auto made = services.Make();
        // Replaced before the ink manager factory below reads it from made, so that the viewer and
        // its ink managers post through the same dispatcher.
        made.ThreadDispatcher = std::make_shared<QueuedUIDispatcher>();
        made.InkCanvasProvider = pool;
        auto settings = std::make_shared<FakeInkSettings>();
        auto icons = std::make_shared<FakeIconService>();
        auto analytics = std::make_shared<FakeAnalytics>();
        auto transformer = made.InputTransformer;
        ToolPathBase::EraserFactory eraser = [] { return std::shared_ptr<IEraser>(); };
        // Has to be filled in, like the rest of made, before the view model is built from it. The
        // last callback of the ink state counts in iconHidden how often the tool icon is told to
        // hide.
        made.InkManagerFactory = Viewer::DocumentViewerPageInkManagerPage::CreateFactory(
            {std::make_shared<KestrovaCanvas::Helpers::CanvasPageInkState>(
                 services.ModelUI, services.Settings, std::make_shared<Canvas::Services::Input::InputCounterService>(),
                 std::function<void()>(), [this] { ++iconHidden; }),
             settings, transformer, std::make_shared<NoSnapping>(), made.ThreadDispatcher,
             made.VisualLayerManagerFactoryService});
        // The platform-ink pen, as the window's factory makes it without the
        // own-pen setting.
        ViewerInput::DocumentInputHandlerFactory::PenCreator inkPen =
            [=](std::shared_ptr<Model::KvPdfTool> record, bool highlight) -> std::shared_ptr<ToolBase> {
            // Both lambdas capture by value because the input factory keeps them and calls them
            // after SetUp has ended, for instance when a test changes the tool.
            auto touchPen = [=](std::shared_ptr<Model::KvPdfTool> r, bool h) {
                return std::make_shared<PenTool>(icons, settings, transformer, analytics, std::move(r), h, eraser);
            };
            return std::make_shared<MicrosoftInkTool>(icons, settings, transformer, analytics, std::move(record),
                                                      highlight, touchPen, eraser);
        };
        // The factory's other pen creator gives no tool, so a pen in these tests is either a
        // MicrosoftInkTool or none.
        auto noPen = [](std::shared_ptr<Model::KvPdfTool>, bool) { return std::shared_ptr<ToolBase>(); };
        made.DocumentInputHandlerFactory =
            std::make_shared<ViewerInput::DocumentInputHandlerFactory>(services.Settings, noPen, inkPen);
        // Chosen before the viewer exists, so the page comes up with the pen and SetUp can wait
        // for its surface. Tests switch tools later through the same call.
        services.ModelUI->SetCurrentTool(PenOfType());

        viewer = std::make_unique<Viewer::DocumentViewer>();
        viewer->SetViewModel(std::make_shared<Viewer::DocumentViewerViewModel>(made));
        viewer->setSize(QSizeF(400, 300));
        viewer->setAcceptHoverEvents(false);
        viewer->SetDocument(context);
        viewer->setParentItem(window.Root());
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                // The page can still be missing in the first rounds. Strokes and pixel checks need
                // it ready to draw and cut into more than one segment, which is why this wait gets
                // the longest limit.
                const auto page = viewer->GetPage(1);
                return page && page->IsDrawReady() && page->SegmentCache()->Segments().size() > 1;
            },
            20000));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            auto* surface = Surface();
            return surface && surface->InputDeviceTypes() != KestrovaCanvas::Helpers::InkInputDeviceTypes::None;
        })) << "the page lends its surface to the pen";
        // The layout fades the pages in once they have drawn.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FadedIn(viewer.get()); }, 5000));
    }

    static bool FadedIn(const QQuickItem* item)
    {
        // Opacity multiplies down the item tree, so one item still fading would pale the ink and
        // upset the colour checks. An item counts only when it and all its descendants are opaque;
        // one without children passes on its own. With a half-opaque pen on the surface this would
        // stay false.
        if (item->opacity() < 1.0)
            return false;
        const auto children = item->childItems();
        return std::all_of(children.begin(), children.end(), [](const QQuickItem* child) { return FadedIn(child); });
    }

    void TearDown() override
    {
        // Done here and not left to the destructor, so that the events processed next run after
        // the viewer has gone but while the pool, the services and the window still exist.
        viewer.reset();
        QuickWindow::ProcessEvents();
    }

    PageInkSurface* Surface() const
    {
        const auto page = viewer->GetPage(1);
        // Null both when there is no page and when the page has borrowed no surface, which is how
        // a test sees that the surface was given back.
        return page ? dynamic_cast<PageInkSurface*>(page->InkCanvas()) : nullptr;
    }
    std::shared_ptr<KestrovaCanvas::DocumentViewerPageInkManager> Manager() const
    {
        const auto page = viewer->GetPage(1);
        return page ? page->InkManager() : nullptr;
    }
    int Annotations() const { return context->document->GetPage(1)->GetAnnotationCount(); }
    // Goes from page to viewer to scene coordinates. The same result serves as the position of an
    // event sent to the window and as the place to look at in a grabbed image.
    QPointF SceneAt(Point2D pagePoint) const
    {
        const Point2D local = viewer->TransformPagePointToDocViewPoint(pagePoint, 1);
        return viewer->mapToScene(QPointF(local.X(), local.Y()));
    }
    void Tablet(QEvent::Type type, QPointF at, qreal pressure, Qt::MouseButtons held = {})
    {
        // Qt wants the button that caused the event, none for a move, and apart from it the
        // buttons still down afterwards. A release with the middle button held therefore carries
        // left as its button and only middle in its buttons.
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = (type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton) | held;
        QTabletEvent event(type, &pen, at, window.Window->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        // Delivered before the call returns, so a test can ask the surface about a press at once,
        // without waiting.
        QCoreApplication::sendEvent(window.Window.get(), &event);
    }
    // The pen in the air over a scene point.
    void HoverAt(QPointF at)
    {
        // No pressure and no buttons make this a hover. Tablet cannot send one, since its moves
        // have the left button down.
        QTabletEvent event(QEvent::TabletMove, &pen, at, window.Window->mapToGlobal(at), 0, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::NoButton, Qt::NoButton);
        QCoreApplication::sendEvent(window.Window.get(), &event);
    }
    // A finger along the curve, one touch event a point.
    void Finger()
    {
        // Made on the first call and kept for the whole process, so later strokes and tests use
        // the same device.
        static QPointingDevice* const touch = QTest::createTouchDevice();
        // The touch sequence is sent when the temporary dies at the end of the statement, so each
        // statement is one event. Positions are rounded to whole units, which makes the finger's
        // path a little coarser than the pen's.
        QTest::touchEvent(window.Window.get(), touch).press(0, SceneAt(Curve(0)).toPoint());
        QuickWindow::ProcessEvents();
        for (int i = 1; i <= 60; ++i) {
            QTest::touchEvent(window.Window.get(), touch).move(0, SceneAt(Curve(i)).toPoint());
            QuickWindow::ProcessEvents();
        }
        QTest::touchEvent(window.Window.get(), touch).release(0, SceneAt(Curve(60)).toPoint());
        QuickWindow::ProcessEvents();
    }
    // For i from 0 to 60, x runs from 150 to 390 and y swings 25 either side of 650: i = 11 gives
    // about 675 and i = 33 about 625. The bounds expected by the tests come from these numbers.
    static Point2D Curve(int i) { return Point2D(150 + i * 4, 650 + 25 * std::sin(i / 7.0)); }
    void Stroke()
    {
        // Pressure climbs from 0.3 to 0.9 at the last move, within the range of 0 to 1. The 62
        // events go out with no event processing in between, so queued work starts only after the
        // release.
        Tablet(QEvent::TabletPress, SceneAt(Curve(0)), 0.3);
        for (int i = 1; i <= 60; ++i)
            Tablet(QEvent::TabletMove, SceneAt(Curve(i)), 0.3 + 0.01 * i);
        Tablet(QEvent::TabletRelease, SceneAt(Curve(60)), 0.0);
    }
    QImage Grab(const QString& name)
    {
        // Lets queued work reach the scene before the picture is taken. The saved file is for
        // looking at: a failed save does not fail the test.
        QuickWindow::ProcessEvents();
        QImage image = window.Window->grabWindow();
        image.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(name + QStringLiteral(".png")));
        return image;
    }
    // Searches 5 by 5 pixels, so a small shift or a soft edge does not hide the stroke. The opaque
    // pen, blue 192 and red 0, passes; white paper fails on its red of 255, and so does the pen at
    // half opacity with a red near 128. The scene point is used as a pixel index, so the image
    // needs one pixel per scene unit and the point must lie at least 2 inside its edge.
    static bool InkNear(const QImage& image, QPointF at)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb pixel = image.pixel(qRound(at.x()) + dx, qRound(at.y()) + dy);
                if (qBlue(pixel) > 150 && qRed(pixel) < 100)
                    return true;
            }
        return false;
    }
    // Needs both the manager and the surface to be finished, and is false without a page or a
    // surface. It is also true when nothing was ever drawn, so a test has to show in some other
    // way that its stroke arrived.
    bool Dried() const
    {
        const auto manager = Manager();
        return manager && !manager->IsDrying() && Surface() && Surface()->DryingCount() == 0;
    }

    kit_test::ScratchDir scratch;
    QuickWindow window{400, 300};
    KestrovaCanvas::Testing::ViewerServices services;
    // Declared before the viewer and so destroyed after it, which keeps lent surfaces alive as
    // long as pages may hold them.
    std::shared_ptr<SurfacePool> pool = std::make_shared<SurfacePool>();
    std::shared_ptr<KitContextDoc> context;
    std::unique_ptr<Viewer::DocumentViewer> viewer;
    QPointingDevice pen;
    int iconHidden = 0;
};

TEST_F(PlatformInkThroughViewerTest, AStrokeOnTheSurfaceBecomesOneInkRecordThatUndoAndRedoTakeAndGiveBack)
{
    // Makes sure the viewer really runs the platform pen; with another tool the checks below would
    // say nothing about the surface.
    auto handler = std::dynamic_pointer_cast<ViewerInput::ToolInputHandler>(viewer->Tool());
    ASSERT_TRUE(handler && std::dynamic_pointer_cast<MicrosoftInkTool>(handler->Tool()));
    ASSERT_TRUE(Manager());
    EXPECT_EQ(Manager()->InkCanvas(), Surface());
    ASSERT_EQ(Annotations(), 0);

    // Sent event by event and not through Stroke, so the test can look at the active stroke and
    // the wet ink before the release.
    Tablet(QEvent::TabletPress, SceneAt(Curve(0)), 0.3);
    EXPECT_TRUE(Surface()->IsStrokeActive()) << "the surface, not the tool, has the pen";
    for (int i = 1; i <= 60; ++i)
        Tablet(QEvent::TabletMove, SceneAt(Curve(i)), 0.3 + 0.01 * i);
    const QPointF middle = SceneAt(Curve(30));
    EXPECT_TRUE(InkNear(Grab(QStringLiteral("PlatformInkThroughViewer-wet")), middle)) << "the wet ink shows";
    Tablet(QEvent::TabletRelease, SceneAt(Curve(60)), 0.0);

    // The record is added some time after the release, and the wet ink may go later still, so each
    // has its own wait.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Dried(); })) << "the wet ink goes after the render";
    const auto annotations = context->document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Type(), Document::Annotations::AnnotationType::Path);
    const auto bounds = annotations[0]->Bounds();
    // The curve spans 150 to 390 and 625 to 675 in page units. A pen 6 wide reaches 3 past its
    // centre line, and the tolerance of 8 leaves room for that and for rounding.
    EXPECT_NEAR(bounds.MinX(), 150, 8);
    EXPECT_NEAR(bounds.MaxX(), 390, 8);
    EXPECT_NEAR(bounds.MinY(), 625, 8);
    EXPECT_NEAR(bounds.MaxY(), 675, 8);
    // The surface has nothing left to dry by now, so ink found here has to come from the page's
    // tiles.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return InkNear(window.Window->grabWindow(), middle); }, 3000))
        << "the tiles show the dried stroke";
    Grab(QStringLiteral("PlatformInkThroughViewer-dried"));

    ASSERT_TRUE(context->gate.CanUndo());
    context->gate.Undo();
    EXPECT_EQ(Annotations(), 0);
    // A single undo has emptied the history, so the stroke did not leave a second step behind.
    EXPECT_FALSE(context->gate.CanUndo()) << "the stroke was one step";
    context->gate.Redo();
    EXPECT_EQ(Annotations(), 1);
}

TEST_F(PlatformInkThroughViewerTest, AStrokeTheDocumentDoesNotTakeLeavesNoInkOnScreen)
{
    // A read-only document adds nothing and throws nothing.
    context->gate.SetIsReadOnly(true);
    Stroke();
    const QPointF middle = SceneAt(Curve(30));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Dried(); }));
    // Waited for because the stroke may already be in the tiles when drying ends; they have to be
    // drawn again without it.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !InkNear(window.Window->grabWindow(), middle); }, 5000))
        << "the merged stroke leaves the tiles";
    Grab(QStringLiteral("PlatformInkThroughViewer-refused"));
    EXPECT_EQ(Annotations(), 0);
    // Lifted before asking about undo, so that being read-only cannot be the reason for the
    // answer.
    context->gate.SetIsReadOnly(false);
    EXPECT_FALSE(context->gate.CanUndo());

    // The next stroke, once the document takes it, stays.
    Stroke();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return InkNear(window.Window->grabWindow(), middle); }, 3000));
}

TEST_F(PlatformInkThroughViewerTest, APenWithItsBarrelHeldLeavesTheSurfaceAlone)
{
    // The barrel is the lasso's, as the eraser end is the eraser's: the
    // surface inks with the tip alone.
    Tablet(QEvent::TabletPress, SceneAt(Curve(0)), 0.3, Qt::MiddleButton);
    EXPECT_FALSE(Surface()->IsStrokeActive());
    for (int i = 1; i <= 30; ++i)
        Tablet(QEvent::TabletMove, SceneAt(Curve(i)), 0.5, Qt::MiddleButton);
    Tablet(QEvent::TabletRelease, SceneAt(Curve(30)), 0.0, Qt::MiddleButton);
    QuickWindow::ProcessEvents();
    // A stroke is counted as collected or as drying, and its wet points are asked for separately:
    // the surface must hold nothing at any of these stages.
    EXPECT_EQ(Surface()->CollectedCount() + Surface()->DryingCount(), 0u);
    EXPECT_TRUE(Surface()->WetPoints().empty());

    // The tip alone inks again.
    Stroke();
    // Asks only that the tip writes again, and leaves open how many records the page has by then.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() >= 1; }));
}

TEST_F(PlatformInkThroughViewerTest, AHalfOpaquePenStaysHalfOpaqueOnceDried)
{
    auto record = PenOfType();
    record->SetOpacity(Types::Numerics::ProportionF(0.5f));
    services.ModelUI->SetCurrentTool(record);
    // The pen's opacity reaches the surface as the item's own opacity; a stroke started earlier
    // could show wet ink at the old value.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Surface() && std::abs(Surface()->opacity() - 0.5) < 0.01; }));
    const QPointF middle = SceneAt(Curve(30));
    // The pen's red is 0: over white paper half opacity shows about 128.
    const auto darkestRed = [&] {
        // Takes the darkest of 25 pixels, so paler pixels at the stroke's edge do not count. Blank
        // paper gives 255.
        const QImage image = window.Window->grabWindow();
        int red = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                red = std::min(red, qRed(image.pixel(qRound(middle.x()) + dx, qRound(middle.y()) + dy)));
        return red;
    };
    Tablet(QEvent::TabletPress, SceneAt(Curve(0)), 0.3);
    for (int i = 1; i <= 60; ++i)
        Tablet(QEvent::TabletMove, SceneAt(Curve(i)), 0.3 + 0.01 * i);
    // Measured before the release, so it is the wet ink alone, and it becomes the yardstick for
    // the dried ink.
    const int wet = darkestRed();
    EXPECT_NEAR(wet, 128, 20) << "the wet ink is half opaque";
    Tablet(QEvent::TabletRelease, SceneAt(Curve(60)), 0.0);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Dried(); }));
    // Wet and merged ink showing together would darken the red to about 64, an opaque merge to 0,
    // and a lost stroke would leave 255. All three are outside the 20 allowed.
    EXPECT_NEAR(darkestRed(), wet, 20) << "the merged ink looks as the wet ink did";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
    EXPECT_NEAR(darkestRed(), wet, 20) << "and goes on looking so once the document has it";
}

TEST_F(PlatformInkThroughViewerTest, APenHoveringOverThePageHidesTheToolIcon)
{
    // The first hover comes over the surface and the second only moves on it, so together they
    // must count once.
    HoverAt(SceneAt(Curve(0)));
    HoverAt(SceneAt(Curve(5)));
    EXPECT_EQ(iconHidden, 1) << "once when it comes over the surface";
    Stroke();
    EXPECT_EQ(iconHidden, 1) << "the stroke is where it hovered";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));

    // A tool that draws by itself leaves the icon to itself.
    services.ModelUI->SetCurrentTool(PenOfType(Model::KvPdfToolType::TextSelect));
    // With this tool the page has given its surface back, so the pen has none to come over and the
    // count stays at 1.
    HoverAt(SceneAt(Curve(10)));
    EXPECT_EQ(iconHidden, 1);
}

TEST_F(PlatformInkThroughViewerTest, WithoutThePenThePageGivesItsSurfaceBackTakingNoPen)
{
    // The pointer stays valid after the page returns the surface, because the pool owns it.
    auto* surface = Surface();
    ASSERT_TRUE(surface);
    // A tool that draws by itself (here none: the factory has no row).
    services.ModelUI->SetCurrentTool(PenOfType(Model::KvPdfToolType::TextSelect));
    ASSERT_EQ(viewer->Tool(), nullptr);
    EXPECT_EQ(Surface(), nullptr);
    EXPECT_EQ(Manager()->InkCanvas(), nullptr);
    ASSERT_EQ(pool->free.size(), 1u);
    EXPECT_EQ(pool->free[0], surface);
    EXPECT_EQ(surface->InputDeviceTypes(), KestrovaCanvas::Helpers::InkInputDeviceTypes::None);

    Stroke();
    // The condition is never true, so this just runs the event loop for the whole limit. It gives
    // a stray record time to show up before the counts are checked, and the result is ignored on
    // purpose.
    QuickWindow::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(Annotations(), 0);
    EXPECT_EQ(surface->CollectedCount() + surface->DryingCount(), 0u);

    // The pen again: the page borrows the same surface.
    services.ModelUI->SetCurrentTool(PenOfType());
    // Read without a wait: the switch of tool has to lend the surface before SetCurrentTool
    // returns. It is the same one because the pool lends again what it got back.
    EXPECT_EQ(Surface(), surface);
    EXPECT_EQ(Manager()->InkCanvas(), surface);
}

// A finger on the page: with touch to annotate it writes on the surface,
// without it nothing is drawn.
class TouchThroughViewerTest : public PlatformInkThroughViewerTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which brings up the page, so the surface has its device types
        // by the time a test starts.
        services.Settings->TouchToAnnotate = GetParam();
        PlatformInkThroughViewerTest::SetUp();
    }
};

TEST_P(TouchThroughViewerTest, AFingerDrawsOnlyWithTouchToAnnotate)
{
    const bool touchToAnnotate = GetParam();
    ASSERT_EQ(Surface()->InputDeviceTypes(), touchToAnnotate ? static_cast<KestrovaCanvas::Helpers::InkInputDeviceTypes>(3)
                                                             : KestrovaCanvas::Helpers::InkInputDeviceTypes::Pen);
    Finger();
    if (touchToAnnotate) {
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Dried(); }));
        const auto bounds = context->document->GetPage(1)->GetAllAnnotations()[0]->Bounds();
        EXPECT_NEAR(bounds.MinX(), 150, 10);
        EXPECT_NEAR(bounds.MaxX(), 390, 10);
        EXPECT_TRUE(
            QuickWindow::WaitUntil([&] { return InkNear(window.Window->grabWindow(), SceneAt(Curve(30))); }, 3000));
        Grab(QStringLiteral("PlatformInkThroughViewer-finger"));
        // The checks below are for the finger that must not draw.
        return;
    }
    // The surface lets the finger through to the viewer, whose pen leaves
    // a finger alone without touch to annotate.
    QuickWindow::WaitUntil([] { return false; }, 200);
    // Nothing may be left at any stage: no active stroke, none collected or drying on the surface,
    // no drying in the manager and no record in the document.
    EXPECT_FALSE(Surface()->IsStrokeActive());
    EXPECT_EQ(Surface()->CollectedCount() + Surface()->DryingCount(), 0u);
    EXPECT_FALSE(Manager()->IsDrying());
    EXPECT_EQ(Annotations(), 0);
    Grab(QStringLiteral("PlatformInkThroughViewer-finger-off"));
}

// A finger held still asks for the context menu only when it does not write.
TEST_P(TouchThroughViewerTest, AFingerHeldStillAsksForTheMenuOnlyWhenItDoesNotWrite)
{
    const bool touchToAnnotate = GetParam();
    static QPointingDevice* const touch = QTest::createTouchDevice();
    auto* hints = QGuiApplication::styleHints();
    // The interval belongs to the whole application, so it is kept and put back for later tests.
    // The checks before that point do not leave the test on failure, so the line that restores it
    // is reached.
    const int interval = hints->mousePressAndHoldInterval();
    hints->setMousePressAndHoldInterval(100);
    int asked = 0;
    // Ends with the test, before the viewer does.
    QObject counting;
    QObject::connect(viewer.get(), &Viewer::DocumentViewer::longPressed, &counting, [&asked] { ++asked; });
    const QPoint at = SceneAt(Curve(0)).toPoint();
    QTest::touchEvent(window.Window.get(), touch).press(0, at);
    if (!touchToAnnotate) {
        // A signal that should come can be waited for. One that should not can only be given time:
        // 400, four times the shortened interval of 100.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return asked == 1; }, 5000));
    } else {
        QuickWindow::WaitUntil([] { return false; }, 400);
    }
    QTest::touchEvent(window.Window.get(), touch).release(0, at);
    QuickWindow::ProcessEvents();
    hints->setMousePressAndHoldInterval(interval);
    // Counted again after the release, so a second signal sent on letting go would be noticed.
    EXPECT_EQ(asked, touchToAnnotate ? 0 : 1);
    if (touchToAnnotate) {
        // The finger never moved: a press and a release alone have to make a record.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; })) << "the held finger wrote a dot";
    }
}

// Runs each TEST_P of this suite with false and with true, four tests in all. The tests of the
// base fixture are not repeated.
INSTANTIATE_TEST_SUITE_P(TouchToAnnotate, TouchThroughViewerTest, ::testing::Bool());

TEST_F(PlatformInkThroughViewerTest, TurningTouchToAnnotateOnLetsTheShownPageTakeAFinger)
{
    ASSERT_EQ(Surface()->InputDeviceTypes(), KestrovaCanvas::Helpers::InkInputDeviceTypes::Pen);
    // Writing the field tells nobody; raising the event is what makes the page look at the setting
    // again.
    services.Settings->TouchToAnnotate = true;
    services.Settings->UseTouchToAnnotateChanged.Raise();
    // The surface was lent for the pen alone and has to change its device types while the page
    // stays up. The finger goes down only after that.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return Surface()->InputDeviceTypes() == static_cast<KestrovaCanvas::Helpers::InkInputDeviceTypes>(3);
    }));
    Finger();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
}

} // namespace

} // namespace platform_ink_through_viewer_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
