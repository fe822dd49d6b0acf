// The platform-ink pen row and the pages' ink managers behind a real
// document viewer in a real window, over a kit document.

#include "ViewerInput/KitViewerHarness.h"

#include "ToolFakes.h"

#include "Kv.App/Controls/DocumentViewer/DocumentViewerInkCanvasProvider.h"
#include "Kv.App/Services/Tools/PenToolServices.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.Shared.Canvas.Tools/MicrosoftInkTool.h"
#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Canvas/ToolIconCanvas.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QTemporaryDir>
#include <QPointingDevice>
#include <QTabletEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Kestrova::Services::Tools {
namespace pen_tool_services_viewer_test {

namespace {

namespace CanvasTools = Shared::Canvas::Tools;
namespace Viewer = Shared::Canvas::KestrovaCanvas;
using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Types::Geometry::Point2D;

// The own-pen setting as the user left it.
class InkSetting final : public Viewer::IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    Viewer::DoubleTapAction GetDoubleTapAction() const override { return Viewer::DoubleTapAction::None; }
    bool UseLegacyInk() const override { return legacy; }
    void SetLastFreeTextWidth(double) override {}
    void SetLastFreeTextHeight(double) override {}
    // Open() sets this through the shared pointer before the viewer exists. The canvas settings,
    // the ink managers and the handler factory all hold this same object, so they cannot disagree.
    bool legacy = false;
};

// A pressure pen record. The long argument list is needed because the pen type comes last and C++
// cannot skip defaulted arguments in between.
std::shared_ptr<KvPdfTool> PenRecord()
{
    using namespace Shared::Canvas::Tools::Model;
    return KvPdfTool::Create(KvPdfToolType::Pen1, Shared::Types::Numerics::ProportionF(1.0f),
                             Shared::Types::Numerics::UFloat(6.0f), Shared::Types::Color::ColorComponents(0xFF0030C0u),
                             {}, KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
                             Shared::Types::Numerics::ProportionF(1.0f), false, {},
                             KvPdfTool::LinkAnnotationBorderStyle::Solid, LinkBorderThickness::Thin, true, false, false,
                             PenType::Pressure);
}

// Runs pen strokes through the whole chain: tablet events enter the window, the viewer passes them
// to the tool or the page's ink surface, and the result is read back from the document. A test
// first adjusts record or pageSettings if it needs to, then calls Open(), and only then uses the
// helpers, which dereference the viewer and the context.
class PenToolServicesViewerTest : public ::testing::Test
{
protected:
    // Describes a stylus that reports position and pressure, with one contact point and three
    // buttons. The events refer to this device by address, so it lives as long as the fixture.
    PenToolServicesViewerTest()
        : pen(QStringLiteral("row pen"), 7301, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3)
    {
    }

    // Writes a one-page document, wires the services and waits until the viewer is ready for
    // input. The flag picks the pen: false gives the MicrosoftInkTool with a page surface, true
    // the PenWithPressureTool without one. It returns void because ASSERT_TRUE can only be used in
    // such a function.
    void Open(bool legacy)
    {
        // Done first, so that the thread is registered before the document, dispatcher and viewer
        // are created on it.
        Shared::Diagnostics::UIThreadRegistry::Register();
        const auto path = scratch.file("row-ink.pdf");
        kit_test::write_file(path, kit_test::simple_pdf(1));
        auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Shared::Services::Storage::StorageType::LocalState);
        auto document = Kestrova::Testing::WaitFor(CanvasTools::Testing::PdfTronDocument::Open(file, false, true));
        ASSERT_TRUE(document);
        context = std::make_shared<CanvasTools::Testing::KitContextDoc>(std::move(document));
        // Set before the factories and the viewer below are built, so that none of them starts
        // with the wrong pen.
        inkSetting->legacy = legacy;

        // Starts from the harness's default services and replaces just the ones the ink path
        // needs; the viewer model is given the result further down.
        auto made = services.Make();
        made.ThreadDispatcher = std::make_shared<CanvasTools::Testing::QueuedUIDispatcher>();
        made.InkCanvasProvider = std::make_shared<Controls::DocumentViewerInkCanvasProvider>();
        made.CanvasSettings = inkSetting;
        auto settings = std::make_shared<CanvasTools::Testing::FakeInkSettings>();
        auto analytics = std::make_shared<CanvasTools::Testing::FakeAnalytics>();
        // Yields a null eraser. The factory itself has to be non-empty, since an empty one is
        // rejected when the pen creator is built.
        CanvasTools::ToolPathBase::EraserFactory eraser = [] { return std::shared_ptr<CanvasTools::IEraser>(); };
        // The ink managers take pageSettings when a test has set it and otherwise the fake. The
        // pens below get the fake in either case, so a count that reaches a real store came
        // through a page's ink manager.
        made.InkManagerFactory = PageInkManagerFactory(
            {services.ModelUI, inkSetting,
             pageSettings ? pageSettings : std::shared_ptr<CanvasTools::Services::IInkToolSettings>(settings),
             std::make_shared<Shared::Canvas::Services::Snapping::SnappingService>(
                 services.ModelUI, std::make_shared<CanvasTools::Testing::Author>()),
             made.InputTransformer, made.ThreadDispatcher, made.VisualLayerManagerFactoryService, nullptr, icons});
        // Two pen creators are supplied, the pressure pen first and the platform ink pen second.
        // The factory picks between them by the setting, so swapping the two arguments would swap
        // the pens the tests expect.
        made.DocumentInputHandlerFactory = std::make_shared<CanvasTools::ViewerInput::DocumentInputHandlerFactory>(
            inkSetting,
            CanvasTools::ViewerInput::DocumentInputHandlerFactory::PressurePenCreator(icons, settings,
                                                                                     made.InputTransformer, analytics,
                                                                                     eraser),
            PlatformInkPenCreator(icons, settings, made.InputTransformer, analytics, eraser));
        // Chosen before the viewer gets its model, so that the pen is already the current tool
        // when the page is set up.
        services.ModelUI->SetCurrentTool(record);

        viewer = std::make_unique<Viewer::DocumentViewer>();
        viewer->SetViewModel(std::make_shared<Viewer::DocumentViewerViewModel>(made));
        viewer->setSize(QSizeF(400, 300));
        viewer->setAcceptHoverEvents(false);
        viewer->SetDocument(context);
        viewer->setParentItem(window.Root());
        // Events are aimed at page coordinates, so the page must exist and be laid out first. The
        // test also waits for more than one cached segment, for up to 20 seconds.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                const auto page = viewer->GetPage(1);
                return page && page->IsDrawReady() && page->SegmentCache()->Segments().size() > 1;
            },
            20000));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FadedIn(viewer.get()); }, 5000));
    }

    // Destroys the viewer while the window, pen and services still exist, then lets work queued by
    // its destruction run. Left to the member destructors, the event loop would not turn in
    // between.
    void TearDown() override
    {
        viewer.reset();
        QuickWindow::ProcessEvents();
    }

    // An item's opacity in Qt Quick is its own value and not the product with its parents, so the
    // whole subtree has to be walked. One item below 1.0 anywhere makes the answer false.
    static bool FadedIn(const QQuickItem* item)
    {
        if (item->opacity() < 1.0)
            return false;
        const auto children = item->childItems();
        return std::all_of(children.begin(), children.end(), [](const QQuickItem* child) { return FadedIn(child); });
    }
    // Null when the viewer's current handler is not a ToolInputHandler, which includes having no
    // handler at all.
    std::shared_ptr<CanvasTools::ToolBase> Tool() const
    {
        auto handler = std::dynamic_pointer_cast<CanvasTools::ViewerInput::ToolInputHandler>(viewer->Tool());
        return handler ? handler->Tool() : nullptr;
    }
    // Null in three cases: the page is absent, it has no ink canvas, or its canvas is of another
    // type. Fetched anew on each call, so it can be polled while the page is still setting up.
    Viewer::Helpers::PageInkSurface* Surface() const
    {
        const auto page = viewer->GetPage(1);
        return page ? dynamic_cast<Viewer::Helpers::PageInkSurface*>(page->InkCanvas()) : nullptr;
    }
    // Counts in the document and not in the viewer, so wet ink that has not been committed does
    // not show up here.
    int Annotations() const { return context->document->GetPage(1)->GetAnnotationCount(); }
    // Goes from page 1 coordinates to the viewer's own and then to the scene's, which is where the
    // window expects events. Converted at the moment of the call, so it follows the current
    // layout.
    QPointF SceneAt(Point2D pagePoint) const
    {
        const Point2D local = viewer->TransformPagePointToDocViewPoint(pagePoint, 1);
        return viewer->mapToScene(QPointF(local.X(), local.Y()));
    }
    // Sends one pen event with the button state Qt expects. The button is the one that changed and
    // the buttons are those still held: a press has Left and Left, a move None and Left, a release
    // Left and None.
    void Tablet(QEvent::Type type, QPointF at, qreal pressure)
    {
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        // The five zeros after the pressure are tilt in x and y, tangential pressure, rotation and
        // height.
        QTabletEvent event(type, &pen, at, window.Window->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        // Delivery is synchronous, so the event can live on the stack and has been handled when
        // this returns.
        QCoreApplication::sendEvent(window.Window.get(), &event);
    }
    // A move with no button held and zero pressure, which is how Qt reports a pen above the
    // surface; Tablet() cannot produce it because its moves keep the left button down.
    void HoverAt(QPointF at)
    {
        QTabletEvent event(QEvent::TabletMove, &pen, at, window.Window->mapToGlobal(at), 0, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::NoButton, Qt::NoButton);
        QCoreApplication::sendEvent(window.Window.get(), &event);
    }
    // A sine wave in page coordinates, bent enough not to be a straight line. Step 0 is (150,
    // 650), step 11 is near the crest at (194, 675) and step 50 ends at about (350, 669).
    static Point2D Curve(int i) { return Point2D(150 + i * 4, 650 + 25 * std::sin(i / 7.0)); }
    // One press, 50 moves and one release. The pressure climbs from 0.4 at the press through 0.41
    // at the first move to 0.9 at the last, and the release repeats the final point with none.
    void Stroke()
    {
        Tablet(QEvent::TabletPress, SceneAt(Curve(0)), 0.4);
        for (int i = 1; i <= 50; ++i)
            Tablet(QEvent::TabletMove, SceneAt(Curve(i)), 0.4 + 0.01 * i);
        Tablet(QEvent::TabletRelease, SceneAt(Curve(50)), 0.0);
    }

    // Members are destroyed from the bottom up, so the scratch directory outlasts the viewer and
    // the open document.
    kit_test::ScratchDir scratch;
    QuickWindow window{400, 300};
    Viewer::Testing::ViewerServices services;
    std::shared_ptr<InkSetting> inkSetting = std::make_shared<InkSetting>();
    // The pages' settings; none: a fake.
    std::shared_ptr<CanvasTools::Services::IInkToolSettings> pageSettings;
    // Becomes the current tool in Open(); a test that needs another pen option sets it on this
    // object beforehand.
    std::shared_ptr<KvPdfTool> record = PenRecord();
    std::shared_ptr<CanvasTools::Testing::FakeIconService> icons = std::make_shared<CanvasTools::Testing::FakeIconService>();
    std::shared_ptr<CanvasTools::Testing::KitContextDoc> context;
    std::unique_ptr<Viewer::DocumentViewer> viewer;
    QPointingDevice pen;
};

TEST_F(PenToolServicesViewerTest, ThePlatformInkRowDrawsOnThePageSurfaceOneUndoStepPerStroke)
{
    Open(false);
    ASSERT_TRUE(std::dynamic_pointer_cast<CanvasTools::MicrosoftInkTool>(Tool()));
    // A page may already lend its surface while that surface accepts no device. The stroke must
    // wait until the input types are set.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return Surface() && Surface()->InputDeviceTypes() != Viewer::Helpers::InkInputDeviceTypes::None;
    }));
    Stroke();
    // The annotation is not there as soon as the release event returns, so the count is polled
    // while events are processed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
    const auto annotations = context->document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Type(), Shared::Document::Annotations::AnnotationType::Path);
    // The stroke has left the surface's drying stage, so the picture grabbed next shows settled
    // ink.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Surface()->DryingCount() == 0; }));
    // The picture is for looking at only: nothing compares it, and a failed save does not fail the
    // test.
    window.Window->grabWindow().save(
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("PenToolServicesViewer-ink.png")));

    // One undo removes the annotation and leaves nothing more to undo, so the 52 events of the
    // stroke were recorded as a single step.
    context->gate.Undo();
    EXPECT_EQ(Annotations(), 0);
    EXPECT_FALSE(context->gate.CanUndo());
    context->gate.Redo();
    EXPECT_EQ(Annotations(), 1);
}

TEST_F(PenToolServicesViewerTest, ASmartInkLineCountsInTheSettingsStore)
{
    // The line record measures its appearance through the geometry service.
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    // Temporary files keep the user's own settings out of the test and let the use count start
    // from nothing.
    QTemporaryDir dir;
    auto store = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                  dir.filePath(QStringLiteral("roaming.json")));
    // Must come before Open(), which reads pageSettings while it builds the ink manager factory.
    pageSettings = std::make_shared<AppInkToolSettings>(store);
    record->SetIsInkToLine(true);
    Open(false);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return Surface() && Surface()->InputDeviceTypes() != Viewer::Helpers::InkInputDeviceTypes::None;
    }));
    const auto manager = viewer->GetPage(1)->InkManager();
    ASSERT_TRUE(manager);
    // Draws a level line from (150, 650) to (350, 650) in 40 steps of 5 units.
    Tablet(QEvent::TabletPress, SceneAt(Point2D(150, 650)), 0.5);
    for (int i = 1; i <= 40; ++i)
        Tablet(QEvent::TabletMove, SceneAt(Point2D(150 + i * 5, 650)), 0.5);
    // The pen rests far from the start: the stroke becomes a line.
    manager->Analyser().OnTimerTick();
    // The timer was ticked by hand, so the test does not depend on real time. These moves stay at
    // the last drawn point, as a resting pen would.
    for (int i = 0; i < 3; ++i)
        Tablet(QEvent::TabletMove, SceneAt(Point2D(350, 650)), 0.5);
    // Checked while the pen is still down, so a failed recognition is told apart from a failed
    // commit after the release.
    ASSERT_TRUE(manager->Analyser().SmartInkActive());
    Tablet(QEvent::TabletRelease, SceneAt(Point2D(350, 650)), 0.0);

    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
    EXPECT_EQ(context->document->GetPage(1)->GetAllAnnotations()[0]->Type(),
              Shared::Document::Annotations::AnnotationType::Line)
        << "the line stands in for the ink";
    // The count may reach the store later than the annotation reaches the page, so it gets its own
    // wait of up to 5 seconds.
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return store->GetUseCountByName(QStringLiteral("ToolPenInkToLine")) == 1; }, 5000));
}

TEST(PenToolServicesTest, ThePressureSensitiveInkSettingAnnouncesItsChange)
{
    QTemporaryDir dir;
    auto store = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                  dir.filePath(QStringLiteral("roaming.json")));
    AppInkToolSettings settings(store);
    int changes = 0;
    auto connection = settings.EnablePressureSensitiveInkChanged.Subscribe([&] { ++changes; });
    // Reads the current value and flips it, so the first Set is a real change whatever the default
    // happens to be.
    const bool was = store->Get(AppData::Settings::Keys::EnablePressureSensitiveInk);
    store->Set(AppData::Settings::Keys::EnablePressureSensitiveInk, !was);
    EXPECT_EQ(changes, 1);
    // Writes the same value again; the counter must stay at 1.
    store->Set(AppData::Settings::Keys::EnablePressureSensitiveInk, !was);
    EXPECT_EQ(changes, 1) << "an equal value announces nothing";
}

TEST_F(PenToolServicesViewerTest, APenHoveringOverThePageSurfaceHidesTheToolIcon)
{
    Open(false);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return Surface() && Surface()->InputDeviceTypes() != Viewer::Helpers::InkInputDeviceTypes::None;
    }));
    // Drops the states recorded while the viewer was being opened, so only those caused by the
    // hover remain.
    icons->states.clear();
    HoverAt(SceneAt(Curve(0)));
    // Compares the whole list, so a second state, or Hidden sent twice, would fail as well.
    EXPECT_EQ(icons->states, std::vector<CanvasTools::Services::VisualToolIconState>{
                                 CanvasTools::Services::VisualToolIconState::Hidden});
}

// The counterpart of the platform ink test: the same stroke reaches the document through the tool
// itself, with no page surface taking part.
TEST_F(PenToolServicesViewerTest, WithTheOwnPenSettingThePressurePenDrawsAndNoPageLendsASurface)
{
    Open(true);
    const auto tool = Tool();
    ASSERT_TRUE(std::dynamic_pointer_cast<CanvasTools::PenWithPressureTool>(tool));
    EXPECT_FALSE(std::dynamic_pointer_cast<CanvasTools::MicrosoftInkTool>(tool));
    // Open() has already waited for page 1, so null here means that the page's canvas is not an
    // ink surface.
    EXPECT_EQ(Surface(), nullptr);
    Stroke();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == 1; }));
}

// The creator checks its arguments when it is built and not when a pen is first made, so each bad
// call throws before any record is passed. Each call leaves out one argument and keeps the others
// valid.
TEST(PenToolServicesTest, EveryServiceOfTheRowIsRequired)
{
    auto icons = std::make_shared<CanvasTools::Testing::FakeIconService>();
    auto settings = std::make_shared<CanvasTools::Testing::FakeInkSettings>();
    auto transformer = std::make_shared<CanvasTools::Testing::FakeTransformer>();
    auto analytics = std::make_shared<CanvasTools::Testing::FakeAnalytics>();
    CanvasTools::ToolPathBase::EraserFactory eraser = [] { return std::shared_ptr<CanvasTools::IEraser>(); };
    using Shared::Diagnostics::ArgumentNullException;
    EXPECT_THROW(PlatformInkPenCreator(nullptr, settings, transformer, analytics, eraser), ArgumentNullException);
    EXPECT_THROW(PlatformInkPenCreator(icons, nullptr, transformer, analytics, eraser), ArgumentNullException);
    EXPECT_THROW(PlatformInkPenCreator(icons, settings, nullptr, analytics, eraser), ArgumentNullException);
    EXPECT_THROW(PlatformInkPenCreator(icons, settings, transformer, nullptr, eraser), ArgumentNullException);
    // The braces make an empty std::function, which counts as missing just like a null pointer.
    EXPECT_THROW(PlatformInkPenCreator(icons, settings, transformer, analytics, {}), ArgumentNullException);
    EXPECT_THROW(PageInkManagerFactory({}), ArgumentNullException);

    // The second argument of the returned creator asks for a highlighter; the test reads it back
    // through IsHighlightMode().
    const auto made = PlatformInkPenCreator(icons, settings, transformer, analytics, eraser)(PenRecord(), true);
    const auto ink = std::dynamic_pointer_cast<CanvasTools::MicrosoftInkTool>(made);
    ASSERT_TRUE(ink);
    EXPECT_TRUE(ink->IsHighlightMode());
    EXPECT_TRUE(ink->InkProvider()) << "the pages get it as their ink provider";
}

TEST(PenToolServicesTest, APenPressHidesTheFloatingIconUntilAnotherDevicePresses)
{
    using CanvasState = CanvasTools::Services::VisualToolIconState;
    using Device = Shared::Canvas::Model::UI::Pointer::PointerType;
    // An icon tool, the icon switched on.
    auto service = std::make_shared<VisualToolIconService>(
        std::make_shared<Shared::Canvas::Testing::ToolIconCanvas>(DefaultTools::CreateShapeRectangle(), true));
    // The icon must be synchronised with its tool and inside the visible area before it can show.
    // The assertion on visibility below fixes this starting point, without which the later
    // "hidden" would prove nothing.
    service->SynchroniseToolIcon();
    service->SetInVisibleArea(true);
    CanvasToolIcon icon(service);
    CanvasTools::Services::ICanvasVisualToolIconService& tools = icon;

    tools.SetState(CanvasState::WaitingForInput);
    ASSERT_TRUE(service->IsVisible());
    tools.SetState(CanvasState::Annotating, Device::Pen);
    // This call names no device, so the icon stays hidden only because the preceding pen press is
    // remembered.
    tools.SetState(CanvasState::WaitingForInput);
    EXPECT_FALSE(service->IsVisible()) << "after a pen stroke the pen's own cursor is enough";
    // A press by another device replaces the remembered pen, and the next wait for input shows the
    // icon again.
    tools.SetState(CanvasState::Annotating, Device::Mouse);
    tools.SetState(CanvasState::WaitingForInput);
    EXPECT_TRUE(service->IsVisible());
}

} // namespace

} // namespace pen_tool_services_viewer_test
} // namespace Kestrova::Services::Tools
