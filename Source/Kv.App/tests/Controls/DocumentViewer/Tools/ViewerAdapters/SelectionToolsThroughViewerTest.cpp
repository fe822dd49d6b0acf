// The selecting, text review and pan tools behind a real document viewer
// in a real window: mouse events on a text page of a kit-backed document.

#include "ViewerInput/KitViewerHarness.h"
#include "Services/Tools/UnavailableCalibrationModal.h"

#include "ToolFakes.h"

#include "Kv.App/Controls/DocumentViewer/Tools/PanTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/RedactionTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewRemoveTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SelectionTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/SelectionToolViewerInput.h"
#include "Controls/DocumentViewer/Tools/ViewerAdapters/ViewerHyperLinkSelection.h"
#include "Kv.App/Controls/DocumentViewer/Tools/DocumentSelectionHandler.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/Tools/SelectionToolServices.h"
#include "Kv.App/Services/Tools/ShapeToolServices.h"
#include "Kv.App/Services/Tools/WindowToolServices.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"
#include "Kv.Shared.Canvas.Tools/LassoSelectionTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Kestrova::Controls::Testing {
namespace selection_tools_through_viewer_test {

namespace {

namespace Tools = Shared::Canvas::Tools;
namespace Viewer = Shared::Canvas::KestrovaCanvas;
using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Geometry::Point2D;

// One object stands in for both the shape tools' and the selection tools' settings, with fixed
// answers, so no test depends on stored preferences. SetUp hands the same instance to the tool
// rows and to the selection handler, so the two can't disagree.
class Settings final : public IShapeToolSettings, public ISelectionToolSettings
{
public:
    bool IsMetric() const override { return true; }
    bool AutoSelectNewShape() const override { return false; }
    bool AutoCommentTextReview() const override { return false; }
    bool UsePartialSelection() const override { return false; }
    bool SelectAnnotationWithAnyTool() const override { return true; }
    bool IsFollowLinkOnClick() const override { return true; }
    bool SelectTextFromBase() const override { return false; }
    bool HasAcceptedExternalLinkRedirection() const override { return false; }
};

// Each call is a coroutine that ends without doing anything, so following a link during a test
// starts no browser, file explorer or help window.
class Navigation final : public Services::INavigationService
{
public:
    Shared::Types::Async::SharedTask<void> LaunchUri(QString) override { co_return; }
    Shared::Types::Async::SharedTask<void> LaunchUri(QUrl) override { co_return; }
    Shared::Types::Async::SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    Shared::Types::Async::SharedTask<void> ShowHelp() override { co_return; }
};

// Answers a dialog at once with a default answer instead of showing it, so a tool that asks
// something can't stall a test waiting for a user.
class Dialogs final : public Services::IManagedDialogService
{
public:
    void FinaliseConstruction(QQuickItem*) override {}

protected:
    Shared::Types::Async::SharedTask<Services::ManagedDialogAnswer>
    ShowManagedDialog(QString, QString, QString, QString, QString, QString, bool, double, Services::ManagedDialogTheme,
                      ExtraContent) override
    {
        co_return Services::ManagedDialogAnswer{};
    }
};

class Prompt final : public ILinkPromptService
{
public:
    Shared::Types::Async::SharedTask<void> ShowSecurityWarningPrompt(QUrl) override { co_return; }
};

// Builds a tool record in which only the type varies. Setting one as the model's current tool is
// how the tests switch tools: the viewer swaps its input handler during that call, and CurrentTool
// can be read on the next line without waiting.
std::shared_ptr<KvPdfTool> Record(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(1.0f),
                             Shared::Types::Color::ColorComponents(0xFFFFD000u), nullptr,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
                             Shared::Types::Numerics::ProportionF(0.0f));
}

// Holds a viewer in a window, showing a document with a page of text. The tests send mouse events
// to the window with page coordinates turned into scene ones, then read the result from the
// document, the canvas model or the area selection state.
class SelectionToolsThroughViewerTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // The order matters: the thread registration and the geometry service come first, then the
    // document, the tool rows, the view model and at last the viewer. A failed ASSERT here makes
    // gtest skip the test body, though TearDown still runs.
    void SetUp() override
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        // Six lines of text from 72, 640 down in steps of 24 (14 pt).
        const auto path = scratch.file("viewer-text.pdf");
        // The lines start at y 640, 616, 592, 568, 544 and 520. The text drags run at y 645, just
        // above the start of the first line, while drags from y 500 to 600 cross several lines.
        kit_test::write_file(path, kit_test::text_pdf(1));
        auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Shared::Services::Storage::StorageType::LocalState);
        // Opening is asynchronous, so the test waits for the result here. It is checked before it
        // is moved into the context; from then on the document is reached through
        // context->document.
        auto document = Kestrova::Testing::WaitFor(Tools::Testing::PdfTronDocument::Open(file, false, true));
        ASSERT_TRUE(document);
        context = std::make_shared<Tools::Testing::KitContextDoc>(std::move(document));

        // The services are a bundle that the view model is built from further down. The factory,
        // selection handler and dispatcher have to be replaced in it before that point.
        auto made = services.Make();
        // A pen creator whose tool is null, for the pens these tests don't use. It fills the last
        // pen slot in every case, and the other one unless a derived fixture has set pens.
        Tools::ViewerInput::DocumentInputHandlerFactory::PenCreator noPen = [](std::shared_ptr<KvPdfTool>, bool) {
            return std::shared_ptr<Tools::ToolBase>();
        };
        // The fixture keeps its own reference to the factory because some tests add rows to it
        // after the viewer exists. The view model holds the same factory, so those late rows take
        // effect when their tool is picked.
        factory = std::make_shared<Tools::ViewerInput::DocumentInputHandlerFactory>(
            std::make_shared<Tools::Testing::LegacyInk>(), pens ? pens : noPen, noPen);
        const auto settings = std::make_shared<Settings>();
        // These rows let the factory make the selecting, text review, redaction and pan tools. The
        // area selection gets the fixture's own selectionState, which is why a test can read the
        // chosen area and page from it directly.
        Services::Tools::AddSelectionToolRows(
            *factory,
            Services::Tools::SelectionToolServices{
                std::make_shared<Tools::Testing::FakeIconService>(), services.ModelUI, settings,
                std::make_shared<Tools::Testing::FakeInkSettings>(), [] { return std::shared_ptr<Tools::IEraser>(); },
                std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(),
                std::make_shared<Services::Tools::CanvasShapeSelection>(services.ModelUI), settings,
                std::make_shared<Shared::Canvas::Services::Snapping::SnappingService>(
                    services.ModelUI, std::make_shared<Tools::Testing::Author>()),
                std::make_shared<HostActivePageDisplay>(services.Display),
                std::make_shared<Services::Tools::AppPageAreaSelectionState>(selectionState, screenState)});
        made.DocumentInputHandlerFactory = factory;
        // Handles selection for tools that leave clicks to the viewer. Its navigation, prompt and
        // dialogs are the do-nothing versions above, so no click can leave the test or block it.
        made.SelectionHandlerFactory = Services::Tools::DocumentSelectionHandlerFactory(
            Services::Tools::DocumentSelectionServices{
                std::make_shared<Navigation>(), std::make_shared<Prompt>(), std::make_shared<Dialogs>(), settings,
                services.ModelUI, std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(),
                std::make_shared<Controls::ViewerHyperLinkSelection>()});
        made.ThreadDispatcher = std::make_shared<Tools::Testing::QueuedUIDispatcher>();
        // Chosen before the viewer is built, so the viewer starts with the highlight tool. The
        // tests that highlight first rely on this and pick no tool of their own.
        services.ModelUI->SetCurrentTool(Record(KvPdfToolType::TextHighlight));

        viewer = std::make_unique<Viewer::DocumentViewer>();
        viewer->SetViewModel(std::make_shared<Viewer::DocumentViewerViewModel>(made));
        viewer->setSize(QSizeF(400, 300));
        // Hover is off so that a resting pointer can't change a tool's mode between drags. The one
        // test about resting on text turns it back on.
        viewer->setAcceptHoverEvents(false);
        viewer->SetDocument(context);
        // This puts the viewer in the window's scene but does not hand over ownership: a Qt Quick
        // visual parent doesn't delete its items. The unique_ptr still owns the viewer, which
        // TearDown destroys before the window goes.
        viewer->setParentItem(window.Root());
        // Waits until the page can be drawn and its text segments are cached, since the text drags
        // need segments to hit. The page may still be null on early polls, so it is tested first.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                const auto page = viewer->GetPage(1);
                return page && page->IsDrawReady() && page->SegmentCache()->Segments().size() > 1;
            },
            20000));
        // A condition that never holds makes the wait last its full 300, which gives the viewer
        // time to settle. The false result is expected and ignored.
        QuickWindow::WaitUntil([] { return false; }, 300);
    }

    // Destroys the viewer while the window, services and context are still alive, then lets the
    // events this leaves behind run. It also runs after a failed SetUp, when the viewer may be
    // null; resetting an empty pointer does nothing.
    void TearDown() override
    {
        viewer.reset();
        QuickWindow::ProcessEvents();
    }

    // Gives the viewer's current tool as T, or null if there is no handler, the handler is of
    // another kind or its tool isn't a T. Asserting the result therefore checks in one go that the
    // tool was picked and has the expected class.
    template <typename T>
    std::shared_ptr<T> CurrentTool() const
    {
        auto handler = std::dynamic_pointer_cast<ViewerToolInputHandler>(viewer->Tool());
        return handler ? std::dynamic_pointer_cast<T>(handler->Tool()) : nullptr;
    }
    // Reads the list from page 1 of the document on each call, so a WaitUntil condition that calls
    // it sees marks added or removed since the last poll.
    Shared::Document::IPage::AnnotationList Annotations() const
    {
        return context->document->GetPage(1)->GetAllAnnotations();
    }
    // Goes from page points to the viewer's coordinates and on to the window's scene. The page's y
    // grows upwards and the window's downwards, so a higher page y gives a smaller scene y. The
    // result holds only for the current zoom and scroll position; take it again after either
    // changes.
    QPointF SceneAt(Point2D pagePoint) const
    {
        const Point2D local = viewer->TransformPagePointToDocViewPoint(pagePoint, 1);
        return viewer->mapToScene(QPointF(local.X(), local.Y()));
    }
    // Fills in the buttons as Qt does for a left-button drag. A press has the left button both as
    // cause and as held, a move has no cause but the button still held, and a release has it as
    // cause with nothing held any more.
    void Mouse(QEvent::Type type, QPointF at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The event goes to the window itself, so the local and the scene position are the same
        // point.
        QMouseEvent event(type, at, at, window.Window->mapToGlobal(at), button, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        // Delivery is synchronous: the handlers have run when this returns, so the event can live
        // on the stack. Sending to the window rather than the viewer leaves Qt Quick to find the
        // item under the pointer.
        QCoreApplication::sendEvent(window.Window.get(), &event);
    }
    // Presses, moves in equal steps and releases, then runs the pending events. Tests that must
    // look at the state in mid-drag send the events themselves instead.
    void Drag(QPointF from, QPointF to, int steps = 10)
    {
        Mouse(QEvent::MouseButtonPress, from);
        // With 10 steps from x 0 to 100 the moves land on 10, 20 and so on up to 100. The last
        // move is already at the end point, so the release doesn't jump. The cast keeps i / steps
        // from being an integer division, which would give 0 until the last step.
        for (int i = 1; i <= steps; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * (static_cast<double>(i) / steps));
        Mouse(QEvent::MouseButtonRelease, to);
        QuickWindow::ProcessEvents();
    }
    // Saves a picture of the window in gtest's temporary directory for a person to look at. No
    // test reads it back, and a failed save goes unnoticed.
    void Grab(const QString& name)
    {
        QuickWindow::ProcessEvents();
        window.Window->grabWindow().save(
            QDir(QString::fromStdString(::testing::TempDir())).filePath(name + QStringLiteral(".png")));
    }

    // Declared first and so destroyed last among these members: the directory with the PDF
    // outlives the context that holds the open document.
    kit_test::ScratchDir scratch;
    QuickWindow window{400, 300};
    Shared::Canvas::KestrovaCanvas::Testing::ViewerServices services;
    std::shared_ptr<Tools::Testing::KitContextDoc> context;
    // Shared with the area selection tool through the factory's rows; the area test reads the
    // result here.
    std::shared_ptr<AppData::UI::SelectionState> selectionState = std::make_shared<AppData::UI::SelectionState>();
    std::shared_ptr<AppData::UI::ActiveScreenState> screenState = std::make_shared<AppData::UI::ActiveScreenState>();
    std::shared_ptr<Tools::ViewerInput::DocumentInputHandlerFactory> factory;
    std::unique_ptr<Viewer::DocumentViewer> viewer;
    // The own pens' row; none unless a test sets it before SetUp.
    Tools::ViewerInput::DocumentInputHandlerFactory::PenCreator pens;
};

// The highlight has to follow the text, not the pointer's path, and be added as a single step for
// undo and redo.
TEST_F(SelectionToolsThroughViewerTest, AHighlightDragOverALineOfTextAddsOneUndoableHighlight)
{
    ASSERT_TRUE(CurrentTool<TextHighlightTool>());
    ASSERT_TRUE(Annotations().isEmpty());
    // Across the first line of the sentence, from before its start.
    Drag(SceneAt(Point2D(60, 645)), SceneAt(Point2D(250, 645)));
    // The mark may be added some time after the release, so the test polls for it rather than
    // looking once.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }));
    const auto annotation = Annotations()[0];
    EXPECT_EQ(annotation->Type(), AnnotationType::TextHighlight);
    const auto bounds = annotation->Bounds();
    // The drag starts at x 60 but the text at 72, so the mark has to begin at the first letter.
    // The right edge gets a wide range, 200 to 260, because it depends on where the text under x
    // 250 ends.
    EXPECT_NEAR(bounds.MinX(), 72, 3);
    EXPECT_LT(bounds.MaxX(), 260);
    EXPECT_GT(bounds.MaxX(), 200);
    EXPECT_LT(bounds.MinY(), 642);
    EXPECT_GT(bounds.MaxY(), 648);
    // Lines are 24 apart, so a mark that also took in the second line would be taller than that.
    EXPECT_LT(bounds.MaxY() - bounds.MinY(), 24) << "one line, not two";
    Grab(QStringLiteral("SelectionToolsThroughViewer-highlight"));

    // One undo has to empty the page again, which shows that the whole drag was recorded as one
    // step. Redo then has to bring back exactly one mark.
    ASSERT_TRUE(context->gate.CanUndo());
    context->gate.Undo();
    EXPECT_TRUE(Annotations().isEmpty());
    context->gate.Redo();
    EXPECT_EQ(Annotations().size(), 1);
}

TEST_F(SelectionToolsThroughViewerTest, ATextSelectDragSelectsTheDraggedWordsAndAddsNothing)
{
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::TextSelect));
    ASSERT_TRUE(CurrentTool<TextSelectTool>());
    // From before the first word to within "quick".
    Drag(SceneAt(Point2D(60, 645)), SceneAt(Point2D(125, 645)));
    ASSERT_EQ(services.ModelUI->SelectedText().Count(), 1);
    const QString text = services.ModelUI->SelectedText()[0]->ToString();
    // The drag stops within the second word. Checking for the start "The qu" and the absence of
    // "brown" lets the test pass whether the selection stops inside that word or takes all of it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("The qu"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("brown"))) << text.toStdString();
    // There is no event to wait for when nothing should happen, so a pause gives a wrongly added
    // mark the time to turn up before the checks.
    QuickWindow::WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(Annotations().isEmpty());
    EXPECT_FALSE(context->gate.CanUndo());
}

// Sends the drag's events one by one instead of calling Drag, because the tool's dragging state
// has to be seen between the last move and the release.
TEST_F(SelectionToolsThroughViewerTest, APanDragScrollsTheViewerByTheDrag)
{
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::Pan));
    const auto tool = CurrentTool<PanTool>();
    ASSERT_TRUE(tool);
    EXPECT_TRUE(std::dynamic_pointer_cast<Viewer::IToolSupportsSelection>(viewer->Tool()))
        << "the viewer keeps a selection for the pan tool";
    // At 100 % the page is taller than the window by more than the drag.
    viewer->SetZoomLevel(1.0);
    // The scroll offset is read only after this pause, so that the change of zoom is not counted
    // as part of the pan.
    QuickWindow::WaitUntil([] { return false; }, 200);
    const auto before = viewer->ScrollOffset();
    // Left of the text, upwards by 60 units.
    const QPointF start = viewer->mapToScene(QPointF(20, 280));
    Mouse(QEvent::MouseButtonPress, start);
    // Six moves of 10 units take the pointer from y 280 to 220 in the viewer, which is 300 high,
    // so the whole drag stays inside it.
    for (int i = 1; i <= 6; ++i)
        Mouse(QEvent::MouseMove, start - QPointF(0, 10.0 * i));
    EXPECT_TRUE(tool->IsDragging());
    Mouse(QEvent::MouseButtonRelease, start - QPointF(0, 60));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(tool->IsDragging());
    const auto after = viewer->ScrollOffset();
    // The page follows the pointer, so dragging up increases the offset. The offset is in scaled
    // pixels while the mouse moves in window units: at a scale of 1.5 the 60 units make 90.
    EXPECT_NEAR(after.Y() - before.Y(), 60 * viewer->DpiScaleFactor(), 2);
    EXPECT_NEAR(after.X(), before.X(), 0.5);
    EXPECT_TRUE(Annotations().isEmpty());
    Grab(QStringLiteral("SelectionToolsThroughViewer-panned"));
}

TEST_F(SelectionToolsThroughViewerTest, AClickWithTheRectangleSelectionSelectsTheMarkUnderIt)
{
    const auto page = context->document->GetPage(1);
    // The mark spans 220 to 300 by 480 to 540, and the click below goes to its centre, 260, 510.
    // That is at least 30 from each edge, so small errors in the coordinates can't make it miss.
    const auto added = context->document->AddElements({Shared::Document::Data::DataRectangle::CreateNew(
        page, Shared::Types::Geometry::Rectangle2D(220, 480, 300, 540), Shared::Types::Numerics::UFloat(2),
        Shared::Types::Color::ColorComponents(0xFFFF0000u), Shared::Types::Color::ColorComponents(0xFFFF0000u), {},
        Shared::Types::Geometry::Enumerations::BorderStyle::None)});
    ASSERT_EQ(added.size(), 1u);
    const auto mark = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(added.front());
    ASSERT_TRUE(mark);
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::RectangleSelect));
    ASSERT_TRUE(CurrentTool<RectangleSelectionTool>());

    const QPointF at = SceneAt(Point2D(260, 510));
    Mouse(QEvent::MouseButtonPress, at);
    // The release is at the point of the press with no move between, so this is a click and not a
    // rectangle drag.
    Mouse(QEvent::MouseButtonRelease, at);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return services.ModelUI->SelectedAnnotations().Count() == 1; }, 3000))
        << "the click selects what lies under it";
    const auto selected =
        std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(services.ModelUI->SelectedAnnotations()[0]);
    ASSERT_TRUE(selected);
    // The marks are compared by id because the selection may hold another object for the same
    // annotation than the one AddElements returned.
    EXPECT_EQ(selected->Id(), mark->Id());
}

// The pan tool itself selects nothing; the click on a mark is left to the viewer's own selection
// handling.
TEST_F(SelectionToolsThroughViewerTest, AClickWithThePanToolSelectsTheHighlightUnderIt)
{
    Drag(SceneAt(Point2D(60, 645)), SceneAt(Point2D(250, 645)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }));
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::Pan));
    ASSERT_TRUE(CurrentTool<PanTool>());
    // Shows that drawing the highlight left nothing selected, so the selection found below must
    // come from the click.
    EXPECT_TRUE(services.ModelUI->SelectedAnnotations().IsEmpty());

    const QPointF at = SceneAt(Point2D(150, 645));
    Mouse(QEvent::MouseButtonPress, at);
    Mouse(QEvent::MouseButtonRelease, at);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return services.ModelUI->SelectedAnnotations().Count() == 1; }, 3000))
        << "the viewer's fallback handler took the tap";
    const auto selected =
        std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(services.ModelUI->SelectedAnnotations()[0]);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->Id(), Annotations()[0]->Id());
    Grab(QStringLiteral("SelectionToolsThroughViewer-selected"));
}

// Unlike a highlight, a redaction box keeps the dragged rectangle, here 200 by 100, although
// several lines of text lie in it.
TEST_F(SelectionToolsThroughViewerTest, ARedactionDragMarksThatAreaForRedactionInOneUndoableStep)
{
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::Redaction));
    ASSERT_TRUE(CurrentTool<RedactionTool>());
    ASSERT_TRUE(Annotations().isEmpty());
    Drag(SceneAt(Point2D(100, 500)), SceneAt(Point2D(300, 600)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }, 3000));
    const auto annotation = Annotations()[0];
    EXPECT_EQ(annotation->Type(), AnnotationType::RedactionPreview);
    const auto bounds = annotation->Bounds();
    EXPECT_NEAR(bounds.MinX(), 100, 3);
    EXPECT_NEAR(bounds.MaxX(), 300, 3);
    EXPECT_NEAR(bounds.MinY(), 500, 3);
    EXPECT_NEAR(bounds.MaxY(), 600, 3);
    // The tool has to be back in its starting mode without being picked again, so that another box
    // can follow at once.
    EXPECT_EQ(CurrentTool<RedactionTool>()->CurrentMode(), RedactionTool::ToolModeType::ReadyToRedact)
        << "the release readies the tool again";
    Grab(QStringLiteral("SelectionToolsThroughViewer-redaction"));

    ASSERT_TRUE(context->gate.CanUndo());
    context->gate.Undo();
    EXPECT_TRUE(Annotations().isEmpty());
}

// A snapshot exists only as the model's selection. The selected item is a preview object that is
// not on the page, so the document gets no annotation and no undo step.
TEST_F(SelectionToolsThroughViewerTest, ASnapshotDragSelectsItsRectangleAsASnapshotAndAddsNothing)
{
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::Snapshot));
    ASSERT_TRUE(CurrentTool<SnapshotToolRectangle>());
    Drag(SceneAt(Point2D(100, 500)), SceneAt(Point2D(300, 600)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return services.ModelUI->SelectedAnnotations().Count() == 1; }, 3000));
    const auto snapshot = std::dynamic_pointer_cast<Viewer::Helpers::SnapshotPreview>(
        services.ModelUI->SelectedAnnotations()[0]);
    ASSERT_TRUE(snapshot) << "the selection is the snapshot's rectangle";
    const auto bounds = snapshot->Bounds();
    EXPECT_NEAR(bounds.MinX(), 100, 3);
    EXPECT_NEAR(bounds.MaxX(), 300, 3);
    EXPECT_NEAR(bounds.MinY(), 500, 3);
    EXPECT_NEAR(bounds.MaxY(), 600, 3);
    EXPECT_TRUE(Annotations().isEmpty());
    EXPECT_FALSE(context->gate.CanUndo());
}

TEST_F(SelectionToolsThroughViewerTest, TheTextReviewRemoverTakesTheHighlightItDragsOver)
{
    Drag(SceneAt(Point2D(60, 645)), SceneAt(Point2D(250, 645)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }));
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::TextReviewEraser));
    ASSERT_TRUE(CurrentTool<TextReviewRemoveTool>());
    // Ends at 260, ten further than the drag that made the highlight. The highlight's right edge
    // stays below 260, so the whole mark lies under this drag.
    Drag(SceneAt(Point2D(60, 645)), SceneAt(Point2D(260, 645)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().isEmpty(); }, 3000))
        << "the whole mark lay under the drag";
    ASSERT_TRUE(context->gate.CanUndo());
    // One undo must bring the mark back and go no further. If the removal had been merged with the
    // step that added the highlight, the page would still be empty here.
    context->gate.Undo();
    EXPECT_EQ(Annotations().size(), 1);
}

TEST_F(SelectionToolsThroughViewerTest, RestingOnTextAfterARedactionBoxTurnsTheNextDragIntoAWordsRedaction)
{
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::Redaction));
    ASSERT_TRUE(CurrentTool<RedactionTool>());
    Drag(SceneAt(Point2D(100, 500)), SceneAt(Point2D(300, 600)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }, 3000));
    // Empties the selection so that the next drag starts from the same state whatever the
    // redaction left selected.
    services.ModelUI->SelectedAnnotations().Clear();

    viewer->setAcceptHoverEvents(true);
    int nudge = 0;
    // Each poll sends a move and then reads the tool's mode. The nudge flips between 0 and 1, so
    // the pointer goes to x 151, 150, 151 and so on: it stays on the same text, yet each move
    // differs from the one before.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            nudge ^= 1;
            Mouse(QEvent::MouseMove, SceneAt(Point2D(150 + nudge, 645)));
            return CurrentTool<RedactionTool>()->CurrentMode() == RedactionTool::ToolModeType::TextMode;
        },
        5000))
        << "resting on the text readies the words' redaction";
    Drag(SceneAt(Point2D(60, 645)), SceneAt(Point2D(250, 645)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 2; }, 3000))
        << "the drag along the line marks its words";
    // The box from the first drag is at index 0 and the new mark follows it. Its type tells a
    // redaction of words from one of an area, which is the switch this test is about.
    EXPECT_EQ(Annotations()[1]->Type(), AnnotationType::TextRedactionPreview);
}

TEST_F(SelectionToolsThroughViewerTest, AnAreaDragSelectsThatAreaOfThePage)
{
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::AreaSelection));
    const auto tool = CurrentTool<AreaSelectionTool>();
    ASSERT_TRUE(tool);
    Drag(SceneAt(Point2D(100, 500)), SceneAt(Point2D(300, 600)));
    // The area is optional and is only read once it has a value. It is kept in selectionState, not
    // in the document, so the page gets no annotation.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return selectionState->SelectedArea().has_value(); }, 3000));
    const auto area = *selectionState->SelectedArea();
    EXPECT_NEAR(area.MinX(), 100, 3);
    EXPECT_NEAR(area.MaxX(), 300, 3);
    EXPECT_NEAR(area.MinY(), 500, 3);
    EXPECT_NEAR(area.MaxY(), 600, 3);
    EXPECT_EQ(selectionState->SelectedPage(), 1);
    // The marked area stays visible after the release, for as long as the selection is meant to be
    // seen.
    EXPECT_TRUE(tool->HasHighlight());
    EXPECT_TRUE(Annotations().isEmpty());
    Grab(QStringLiteral("SelectionToolsThroughViewer-area"));
}

TEST_F(SelectionToolsThroughViewerTest, ARectangleDragWhileAnotherMarkIsSelectedSelectsWhatItEncloses)
{
    const auto page = context->document->GetPage(1);
    // Adds a rectangle to the page and gives it back as an annotation, or null if nothing was
    // added or the cast fails. The assert after both calls catches either case.
    auto rectangle = [&](Shared::Types::Geometry::Rectangle2D bounds) {
        const auto added = context->document->AddElements({Shared::Document::Data::DataRectangle::CreateNew(
            page, bounds, Shared::Types::Numerics::UFloat(2), Shared::Types::Color::ColorComponents(0xFFFF0000u),
            Shared::Types::Color::ColorComponents(0u), {}, Shared::Types::Geometry::Enumerations::BorderStyle::None)});
        return added.empty() ? nullptr
                             : std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(added.front());
    };
    const auto left = rectangle(Shared::Types::Geometry::Rectangle2D(60, 480, 120, 540));
    const auto right = rectangle(Shared::Types::Geometry::Rectangle2D(220, 480, 300, 540));
    ASSERT_TRUE(left && right);
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::RectangleSelect));
    ASSERT_TRUE(CurrentTool<RectangleSelectionTool>());
    EXPECT_TRUE(std::dynamic_pointer_cast<Viewer::IToolSupportsSelection>(viewer->Tool()))
        << "the viewer keeps a selection for the rectangle selection";
    // The left one is selected and shown.
    services.ModelUI->SelectedAnnotations().Add(left);
    services.Selection->Selection = true;

    // The band runs from 200 to 320 by 460 to 560. It encloses the right rectangle with 20 to
    // spare on each side, while the left one ends at 120, 80 short of it.
    Drag(SceneAt(Point2D(200, 460)), SceneAt(Point2D(320, 560)), 12);
    // Counting alone isn't enough: the left mark is selected from the start, so the count is
    // already 1. The id shows that the selection has really moved to the right mark.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto& selected = services.ModelUI->SelectedAnnotations();
            if (selected.Count() != 1)
                return false;
            const auto only = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(selected[0]);
            return only && only->Id() == right->Id();
        },
        5000))
        << "selected: " << services.ModelUI->SelectedAnnotations().Count();
    EXPECT_EQ(Annotations().size(), 2) << "the band adds nothing";
}

// Pixels of a colour in one row of the window, from x0 to x1.
int PixelsNear(const QImage& image, QColor colour, int row, int x0, int x1)
{
    int count = 0;
    // Counts from x0 up to but not including x1, cut to the image: -5 to 500 in an image 400 wide
    // checks columns 0 to 399. The row is not cut, so callers must pass one inside the image.
    for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x) {
        const QColor c = image.pixelColor(x, row);
        // Each channel may differ by up to 11, which allows for blending at the edges of a line.
        // For a red of 96, values from 85 to 107 count.
        if (std::abs(c.red() - colour.red()) < 12 && std::abs(c.green() - colour.green()) < 12 &&
            std::abs(c.blue() - colour.blue()) < 12)
            ++count;
    }
    return count;
}

// The rectangle selection's band is a bitmap on the page's overlay: its
// dashed outline shows where the drag is, and goes with the release.
TEST_F(SelectionToolsThroughViewerTest, ARectangleSelectionBandShowsDashedOnThePageUntilTheRelease)
{
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::RectangleSelect));
    ASSERT_TRUE(CurrentTool<RectangleSelectionTool>());
    const QColor outline(0x60, 0x8B, 0x8B);
    const QPointF from = SceneAt(Point2D(100, 470));
    const QPointF to = SceneAt(Point2D(300, 560));
    // The band's top edge on the screen (page y up, the window's y down).
    const int top = static_cast<int>(std::floor(std::min(from.y(), to.y())));
    const int left = static_cast<int>(std::min(from.x(), to.x()));
    const int right = static_cast<int>(std::max(from.x(), to.x()));
    // Looks for the outline in the three rows around the computed edge, as rounding may shift it
    // by one. It takes the best row and not the sum, so a line spread over two rows isn't counted
    // twice.
    const auto onTheEdge = [&] {
        const QImage shot = window.Window->grabWindow();
        int found = 0;
        for (int row = top - 1; row <= top + 1; ++row)
            found = std::max(found, PixelsNear(shot, outline, row, left, right));
        return found;
    };
    // The colour must be missing from these rows before the drag; otherwise finding it later would
    // prove nothing.
    ASSERT_EQ(onTheEdge(), 0);

    // The band exists only between press and release, so the button stays down while the window is
    // checked.
    Mouse(QEvent::MouseButtonPress, from);
    for (int i = 1; i <= 10; ++i)
        Mouse(QEvent::MouseMove, from + (to - from) * (i / 10.0));
    // The result is kept and asserted only after the picture is saved, because a failed ASSERT
    // leaves the test at once and there would be no picture of the failure.
    const bool shown = QuickWindow::WaitUntil([&] { return onTheEdge() > 0; }, 3000);
    Grab(QStringLiteral("SelectionToolsThroughViewer-band"));
    ASSERT_TRUE(shown) << "no band on the screen along row " << top;
    // For an edge 180 pixels long the dashes cover about 80. The limits are then 45 and 135, so
    // too few dashes fail and so does a solid line, which would give 180.
    const int lit = onTheEdge();
    // Dashes of 4 and gaps of 5: about four ninths of the edge.
    EXPECT_GT(lit, (right - left) / 4);
    EXPECT_LT(lit, (right - left) * 3 / 4) << "dashed, not solid";

    Mouse(QEvent::MouseButtonRelease, to);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return onTheEdge() == 0; }, 3000)) << "the band stayed";
}

// Pixels of the lasso's loop colour in the window.
int LoopPixels(const QImage& image)
{
    // The colour comes from the tool's own constant, so the check follows if that changes.
    const QColor loop = QColor::fromRgba(Tools::LassoSelectionTool::LoopColor);
    int count = 0;
    // The whole window is searched because the loop can run anywhere. Other content may happen to
    // match the colour, so callers compare with a count taken before the loop is drawn.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - loop.red()) < 12 && std::abs(c.green() - loop.green()) < 12
                && std::abs(c.blue() - loop.blue()) < 12)
                ++count;
        }
    }
    return count;
}

TEST_F(SelectionToolsThroughViewerTest, ALassoLoopShowsOnTheViewerAndSelectsTheRectangleItSurrounds)
{
    const auto page = context->document->GetPage(1);
    const auto added = context->document->AddElements({Shared::Document::Data::DataRectangle::CreateNew(
        page, Shared::Types::Geometry::Rectangle2D(120, 480, 200, 540), Shared::Types::Numerics::UFloat(2),
        Shared::Types::Color::ColorComponents(0xFFFF0000u), Shared::Types::Color::ColorComponents(0u), {},
        Shared::Types::Geometry::Enumerations::BorderStyle::None)});
    ASSERT_EQ(added.size(), 1);
    const auto& model = viewer->ViewModel();
    // This row can't be added in SetUp with the others: it needs services that come from the
    // viewer's view model. It has to be in the factory before the lasso is picked, or there would
    // be no row to make the tool from.
    Services::Tools::AddLassoToolRow(
        *factory, Services::Tools::LassoToolServices{
                      std::make_shared<Tools::Testing::FakeIconService>(), model->ToolInteractionService(),
                      model->VisualLayerManagerFactoryService(),
                      std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(), services.ModelUI,
                      std::make_shared<Tools::Testing::FakeInkSettings>(), model->InputTransformer(),
                      model->FeatureFlags(), [] { return std::shared_ptr<Tools::IEraser>(); }});
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::LassoSelect));
    // Asks for the general ToolInputHandler, whereas CurrentTool asks for a
    // ViewerToolInputHandler; the lasso has its own kind of row.
    const auto handler = std::dynamic_pointer_cast<Tools::ViewerInput::ToolInputHandler>(viewer->Tool());
    ASSERT_TRUE(handler);
    ASSERT_TRUE(std::dynamic_pointer_cast<Tools::LassoSelectionTool>(handler->Tool()));
    const int before = LoopPixels(window.Window->grabWindow());

    // A loop around the rectangle, drawn but not yet closed.
    const std::vector<Point2D> loop{Point2D(100, 460), Point2D(220, 460), Point2D(220, 560), Point2D(100, 560),
                                    Point2D(100, 470)};
    Mouse(QEvent::MouseButtonPress, SceneAt(loop.front()));
    // Each leg runs from the point before to the current one, so i starts at 1. Five points give
    // four legs of five moves, 20 in all. The path passes 20 outside the rectangle on each side
    // and stops at 100, 470, ten away from its start.
    for (std::size_t i = 1; i < loop.size(); ++i) {
        for (int step = 1; step <= 5; ++step)
            Mouse(QEvent::MouseMove, SceneAt(loop[i - 1]) + (SceneAt(loop[i]) - SceneAt(loop[i - 1])) * (step / 5.0));
    }
    // More than 50 new pixels have to appear, so a few stray matches on top of the starting count
    // can't pass for a loop.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return LoopPixels(window.Window->grabWindow()) > before + 50; }, 3000))
        << "the loop shows on the viewer's layer";
    Grab(QStringLiteral("SelectionToolsThroughViewer-lasso"));
    Mouse(QEvent::MouseButtonRelease, SceneAt(loop.back()));
    QuickWindow::ProcessEvents();

    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return services.ModelUI->SelectedAnnotations().Count() == 1; }, 3000));
    const auto selected = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(
        services.ModelUI->SelectedAnnotations()[0]);
    ASSERT_TRUE(selected);
    const auto rectangle = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(added.front());
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(selected->Id(), rectangle->Id());
    // The window has to return to no more matching pixels than at the start, so no part of the
    // loop may stay on the layer.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return LoopPixels(window.Window->grabWindow()) <= before; }, 3000))
        << "the loop is gone once it ends";
}

TEST_F(SelectionToolsThroughViewerTest, TheFactoryHasARowForEachTool)
{
    // Thirteen types that have a row from SetUp. The lasso is not among them, as its row is added
    // only by the test above.
    const std::vector<KvPdfToolType> made{KvPdfToolType::TextSelect,      KvPdfToolType::TextHighlight,
                                          KvPdfToolType::TextUnderline,   KvPdfToolType::TextSquiggly,
                                          KvPdfToolType::TextStrikeout,   KvPdfToolType::TextRedaction,
                                          KvPdfToolType::TextReviewEraser, KvPdfToolType::Redaction,
                                          KvPdfToolType::Pan,             KvPdfToolType::RectangleSelect,
                                          KvPdfToolType::Snapshot,        KvPdfToolType::PageSelection,
                                          KvPdfToolType::AreaSelection};
    for (const auto type : made) {
        services.ModelUI->SetCurrentTool(Record(type));
        auto handler = std::dynamic_pointer_cast<ViewerToolInputHandler>(viewer->Tool());
        ASSERT_TRUE(handler) << static_cast<int>(type);
        // Redaction, the snapshot and page and area selection keep the
        // initial type.
        const bool keepsInitialType = type == KvPdfToolType::Redaction || type == KvPdfToolType::Snapshot
            || type == KvPdfToolType::PageSelection || type == KvPdfToolType::AreaSelection;
        // Nine of the types have to come back as the tool's own. The other four report Signature,
        // so for those this line proves only that the tool left its initial type alone.
        EXPECT_EQ(handler->Tool()->Type(), keepsInitialType ? KvPdfToolType::Signature : type);
    }
}

// The window's cursor as each tool becomes current the way a key picks it:
// the canvas model's current tool changes while the pointer rests, with no
// pointer event in between. The shape tools and the pens join the rows.
class ToolCursorTest : public SelectionToolsThroughViewerTest
{
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which chooses between pens and the empty creator
        // while building the factory. Setting it afterwards would have no effect.
        pens = Tools::ViewerInput::DocumentInputHandlerFactory::PressurePenCreator(
            std::make_shared<Tools::Testing::FakeIconService>(), std::make_shared<Tools::Testing::FakeInkSettings>(),
            std::make_shared<Tools::Testing::FakeTransformer>(), std::make_shared<Tools::Testing::FakeAnalytics>(),
            [] { return std::shared_ptr<Tools::IEraser>(); });
        SelectionToolsThroughViewerTest::SetUp();
        // Runs after the base SetUp, because that creates the factory these rows go into.
        Services::Tools::AddShapeToolRows(
            *factory, Services::Tools::ShapeToolServices{
                          std::make_shared<Tools::Testing::FakeIconService>(),
                          std::make_shared<Shared::Canvas::Services::Snapping::SnappingService>(
                              services.ModelUI, std::make_shared<Tools::Testing::Author>()),
                          std::make_shared<Services::Tools::CanvasShapeSelection>(services.ModelUI),
                          std::make_shared<Settings>(), std::make_shared<Tools::Testing::FakeInkSettings>(),
                          std::make_shared<Services::Tools::UnavailableCalibrationModal>(),
                          [] { return std::shared_ptr<Tools::IEraser>(); }});
        ASSERT_TRUE(PanTool::RegisterCursors());
        // A plain yellow square serves as the highlight cursor's image. It is 16 by 16, unlike the
        // pan tool's 32 by 32, so the two can be told apart by size.
        QImage highlight(16, 16, QImage::Format_ARGB32);
        highlight.fill(Qt::yellow);
        Tools::CustomCursorExtensions::RegisterCursor(Tools::CustomCursorType::Highlight, highlight, QPoint(2, 14));
        window.Window->requestActivate();
        // The test body starts only once the window has the focus.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::focusWindow() == window.Window.get(); }));
    }
};

// Sends no mouse event at all: each cursor is read straight after the tool is set, without
// waiting, so it has to change as part of the pick itself.
TEST_F(ToolCursorTest, EachToolShowsItsCursorTheMomentItIsPicked)
{
    struct Row
    {
        KvPdfToolType type;
        Qt::CursorShape cursor;
    };
    // Several neighbours expect the same shape, the last three for example, and an arrow is also a
    // window's default. Only the wait cursor set before each pick shows that the tool really set
    // its own.
    const std::vector<Row> rows = {
        {KvPdfToolType::RectangleSelect, Qt::CrossCursor},
        {KvPdfToolType::TextSelect, Qt::ArrowCursor},
        {KvPdfToolType::Snapshot, Qt::CrossCursor},
        {KvPdfToolType::TextHighlight, Qt::ArrowCursor},
        {KvPdfToolType::Redaction, Qt::CrossCursor},
        {KvPdfToolType::Pan, Qt::BitmapCursor},
        {KvPdfToolType::AreaSelection, Qt::CrossCursor},
        {KvPdfToolType::ShapeRectangle, Qt::ArrowCursor},
        {KvPdfToolType::PageSelection, Qt::BitmapCursor},
        {KvPdfToolType::HighlightPen, Qt::BitmapCursor},
        {KvPdfToolType::Pen1, Qt::ArrowCursor},
        {KvPdfToolType::TextReviewEraser, Qt::ArrowCursor},
        {KvPdfToolType::ShapeLine, Qt::ArrowCursor},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        // What the last tool left, unlike any tool's own.
        window.Window->setCursor(Qt::WaitCursor);
        services.ModelUI->SetCurrentTool(Record(row.type));
        ASSERT_TRUE(viewer->Tool());
        EXPECT_EQ(window.Window->cursor().shape(), row.cursor);
    }
    // The pan tool's image is its open hand.
    services.ModelUI->SetCurrentTool(Record(KvPdfToolType::Pan));
    // The shape alone says only that the cursor is some bitmap, which also holds for the page
    // selection and the highlight pen. The size of the image narrows it down.
    EXPECT_EQ(window.Window->cursor().pixmap().size(), QSize(32, 32));
}

} // namespace

} // namespace selection_tools_through_viewer_test
} // namespace Kestrova::Controls::Testing
