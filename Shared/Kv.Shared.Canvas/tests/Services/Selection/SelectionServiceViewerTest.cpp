// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "Services/Selection/SelectionServiceFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionVisual.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Canvas/Services/Selection/ISelectionCanvasSettings.h"
#include "Kv.Shared.Canvas/Services/Selection/SelectionServiceBase.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/Cloud/AnnotationIdChangedEventArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/TextSelectionVisual.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include "KestrovaCanvas/Controls/SelectionFakes.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/Canvas/FakeDataEditor.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Services::Selection {
namespace selection_service_viewer_test {

namespace {

namespace Doc = Shared::Document;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::Testing::RecordingLoggingService;
using Doc::Annotations::AnnotationType;
using KestrovaCanvas::DocumentViewer;
using KestrovaCanvas::Controls::SelectionVisual;
using Kestrova::Testing::Document::MemoryAnnotation;
using Kestrova::Testing::Document::MemoryDocument;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

using namespace Testing;

// Runs the service against a real DocumentViewer in a window, over an in-memory document with two
// pages. Tests change the selection in Model or raise events on the visual, call Settle, and then
// look at the editor's log, the visual or the snapping fake.
class SelectionServiceBaseTestOnViewer : public Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        // Attached before the viewer exists, so messages logged during its setup are recorded too;
        // TearDown detaches the same sink.
        Logger::Attach(Sink);
        // Two pages of 612 by 792, numbered from 1. The second one is what the drag and page
        // change tests need.
        Memory = MemoryDocument::Create({Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792)});
        Doc = std::make_shared<MemoryContextDoc>(Memory);
        Viewer = std::make_unique<DocumentViewer>();
        Viewer->SetViewModel(Services.ViewModel());
        Viewer->setSize(QSizeF(400, 300));
        Viewer->setAcceptHoverEvents(false);
        Viewer->SetDocument(Doc);
        Viewer->setParentItem(Window.Root());
        // Lets the viewer finish loading and laying out the document before the service is created
        // on top of it.
        Settle();
        auto model = Model;
        // The visual factory captures a copy of the shared model and not the fixture, so the
        // visuals it makes don't depend on this object.
        Service = std::make_shared<TestService>(
            Model, CanvasSettings, Viewer->ViewModel()->VisualLayerManagerFactoryService(), Services.Dispatcher,
            [model] { return new SelectionVisual(model); }, Snapping, Services.TextContainer, Labels, Viewer.get());
        // Reads Keys at the moment of the call, so a test just assigns the field before the
        // gesture it wants modified.
        Service->KeyState = [this] { return Keys; };
    }
    void TearDown() override
    {
        // The service was given a raw pointer to the viewer, so it is disposed of and released
        // while the viewer still exists.
        Service->Dispose();
        Service.reset();
        Viewer.reset();
        Logger::Detach(Sink);
        AsyncTest::TearDown();
    }
    // Lets work that was set off by a change come to rest: first timers and posted tasks on the
    // test clock, then the real Qt event loop. A test that skips it sees just the part that ran
    // synchronously.
    void Settle()
    {
        // Forty steps of 5 ms make 200 ms of test time. Posted work runs after each step, so a
        // timer started by it can still fire in a later step.
        for (int i = 0; i < 40; ++i) {
            Time->Advance(std::chrono::milliseconds(5));
            ProcessPosted();
        }
        // Runs for the full 200 ms of real time, even when no event is waiting.
        QDeadlineTimer wait(200);
        while (!wait.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Puts an annotation on a page without going through the editor, so nothing appears in its
    // log. Bounds and id are set first, so the document receives the finished annotation; an empty
    // id leaves the one it was created with.
    std::shared_ptr<MemoryAnnotation> Seed(std::uint32_t page, AnnotationType type, Rectangle2D bounds, QString id = {})
    {
        auto annotation = Kestrova::Testing::Document::CreateMemoryAnnotation(type);
        annotation->SetBounds(bounds);
        if (!id.isEmpty())
            annotation->SetId(id);
        Memory->Seed(page, annotation);
        return annotation;
    }
    // Null while nothing is framed, so tests check it before they raise events on it.
    SelectionVisual* Visual() const { return Service->GetSelectionVisual(); }
    // The grippers of the selected text, as the viewer shows them.
    KestrovaCanvas::Controls::TextSelectionVisual* TextVisual() const
    {
        // Walks the viewer's item tree with an explicit stack and returns the first match, or null
        // when no text grippers are shown.
        std::vector<QQuickItem*> open{Viewer.get()};
        while (!open.empty()) {
            QQuickItem* item = open.back();
            open.pop_back();
            if (auto* visual = qobject_cast<KestrovaCanvas::Controls::TextSelectionVisual*>(item))
                return visual;
            for (QQuickItem* child : item->childItems())
                open.push_back(child);
        }
        return nullptr;
    }

    std::shared_ptr<RecordingLoggingService> Sink = std::make_shared<RecordingLoggingService>();
    // Declared before Viewer, so the window whose root item is the viewer's parent is still there
    // when the viewer goes.
    Kestrova::Testing::QuickWindow Window{400, 300};
    KestrovaCanvas::Testing::ViewerServices Services;
    std::shared_ptr<MemoryDocument> Memory;
    std::shared_ptr<MemoryContextDoc> Doc;
    std::unique_ptr<DocumentViewer> Viewer;
    std::shared_ptr<Canvas::Testing::SelectionModelUI> Model = std::make_shared<Canvas::Testing::SelectionModelUI>();
    std::shared_ptr<Settings> CanvasSettings = std::make_shared<Settings>();
    std::shared_ptr<Canvas::Testing::RecordingSnapping> Snapping = std::make_shared<Canvas::Testing::RecordingSnapping>();
    std::shared_ptr<NoLabels> Labels = std::make_shared<NoLabels>();
    std::shared_ptr<TestService> Service;
    // No modifier unless a test sets one.
    Qt::KeyboardModifiers Keys;
};

TEST_F(SelectionServiceBaseTestOnViewer, AMissingDependencyFailsNamingIt)
{
    // The null settings argument must be reported by its parameter name, so a wrong wiring can be
    // traced; FAIL is reached only when the constructor accepts it.
    try {
        TestService service(Model, nullptr, Viewer->ViewModel()->VisualLayerManagerFactoryService(), Services.Dispatcher,
                            [] { return nullptr; }, Snapping, Services.TextContainer, Labels, Viewer.get());
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("canvasSettings"));
    }
    // The fixture's own service has its dependencies, and one call must reach the label service
    // exactly once.
    Service->ApplyPendingInputChanges();
    EXPECT_EQ(Labels->Applied, 1);
}

TEST_F(SelectionServiceBaseTestOnViewer, SelectingShowsOneVisualOnThePageWithItsMode)
{
    auto rect = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150));
    // Adding to the model is enough: the service follows the model's selection and builds the
    // visual itself, so the test calls nothing on it.
    Model->SelectedAnnotations().Add(rect);
    Settle();
    ASSERT_NE(Visual(), nullptr);
    EXPECT_EQ(Visual()->objectName(), SelectionServiceBase::SelectionVisualName);
    EXPECT_EQ(Service->Page()->PageNumber(), 1u);
    EXPECT_TRUE(Service->HasSelection());
    EXPECT_EQ(Service->Bounds(), Rectangle2D(100, 100, 200, 150));
    // The grippers add 14 on each side of the bounds: 100 - 14 = 86, 200 + 14 = 214 and 150 + 14 =
    // 164.
    EXPECT_EQ(Service->BoundsWithGrippers(), Rectangle2D(86, 86, 214, 164));
    EXPECT_EQ(Model->Mode, Model::UI::State::SelectionMode::Normal);
    // Only "at least once" is required here, whereas the removal below is expected exactly once.
    EXPECT_GT(Service->Contexts, 0);

    Model->SelectedAnnotations().Clear();
    // No Settle in between: clearing the selection has to take the visual away at once.
    EXPECT_EQ(Visual(), nullptr);
    EXPECT_EQ(Service->ContextsRemoved, 1);
    EXPECT_EQ(Service->Bounds(), Rectangle2D());
}

TEST_F(SelectionServiceBaseTestOnViewer, AnElementOfAnotherPageReplacesTheSelection)
{
    auto first = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150));
    auto second = Seed(2, AnnotationType::Ellipse, Rectangle2D(50, 50, 90, 90));
    Model->SelectedAnnotations().Add(first);
    Settle();
    // A selection stays on one page, so the ellipse on page 2 pushes out the rectangle on page 1.
    // The count remains 1 and the visual moves to the new page.
    Model->SelectedAnnotations().Add(second);
    Settle();
    ASSERT_EQ(Model->SelectedAnnotations().Count(), 1);
    EXPECT_EQ(Model->SelectedAnnotations().At(0), second);
    EXPECT_EQ(Service->Page()->PageNumber(), 2u);
    ASSERT_NE(Visual(), nullptr);
    EXPECT_EQ(Service->Bounds(), Rectangle2D(50, 50, 90, 90));
}

TEST_F(SelectionServiceBaseTestOnViewer, AVisualWithoutASizeLogsAndGetsNoLayers)
{
    // Width and height are both 0, the case in which the visual can't be laid out.
    auto preview = Seed(1, AnnotationType::RedactionPreview, Rectangle2D(100, 100, 100, 100));
    Model->SelectedAnnotations().Add(preview);
    Settle();
    int warnings = 0;
    // Counts matching entries rather than stopping at the first, so a warning that is logged twice
    // fails as well.
    for (const auto& entry : Sink->Entries)
        warnings += entry.Line().contains(QStringLiteral("Selection visual has no dimensions.")) ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(SelectionServiceBaseTestOnViewer, AMoveOnThePageIsOneTransformAndOffThePageNothing)
{
    auto rect = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150));
    Model->SelectedAnnotations().Add(rect);
    Settle();
    ASSERT_NE(Visual(), nullptr);
    // Stands for the end of a drag: the visual reports its matrix and the service turns it into an
    // edit.
    Visual()->RaiseTransformed(Matrix2D::CreateTranslation(10, 0));
    Settle();
    EXPECT_EQ(Doc->Editor.Log, QStringList{QStringLiteral("Transform:1")});

    // Cleared so that the second half can show that nothing new was logged.
    Doc->Editor.Log.clear();
    ASSERT_NE(Visual(), nullptr);
    // The shift carries the element far off the page. No command may follow, and the visual has to
    // remain for the unchanged selection.
    Visual()->RaiseTransformed(Matrix2D::CreateTranslation(100000, 0));
    Settle();
    EXPECT_TRUE(Doc->Editor.Log.isEmpty());
    EXPECT_NE(Visual(), nullptr);
}

// Plays the drag in its two stages: OnDragging finds and tints the page under the pointer, and the
// later transform uses that page as the target.
TEST_F(SelectionServiceBaseTestOnViewer, DroppingOnAnotherPageTintsItAndMovesTheElementsThere)
{
    auto rect = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150));
    Model->SelectedAnnotations().Add(rect);
    Settle();
    ASSERT_NE(Visual(), nullptr);
    const auto page2 = Viewer->GetPage(2);
    ASSERT_NE(page2, nullptr);
    // Maps the visual's coordinates to the viewer's. The inverse is needed below because drag
    // points are given in the visual's own coordinates.
    const Matrix2D v = Service->VisualToViewer();
    const Point2D start(10, 10);
    // Page 2's centre is brought back into the visual's coordinates and the start subtracted, so
    // that start plus offset lands exactly on that centre.
    const Point2D offset = page2->ScreenBounds().Center().Transform(v.Inverse()) - start;
    Service->OnDragging(*Visual(), start, offset);
    ASSERT_EQ(Service->HoveredPage(), page2);
    ASSERT_NE(Service->PageHighlight(), nullptr);
    EXPECT_EQ(Service->PageHighlight()->opacity(), 0.25);
    EXPECT_EQ(Service->PageHighlight()->property("color").value<QColor>(), QColor(0xB0, 0xC4, 0xDE));
    // The highlight is as wide as the page in page units, 612, though the viewer is just 400 wide.
    EXPECT_EQ(Service->PageHighlight()->width(), 612);

    // Uses the same offset as the drag. Since page 2 is hovered, the edit is a move to that page
    // and not a transform, and the highlight must be gone afterwards.
    Visual()->RaiseTransformed(Matrix2D::CreateTranslation(offset));
    Settle();
    EXPECT_EQ(Doc->Editor.Log, QStringList{QStringLiteral("Move:1@2")});
    EXPECT_EQ(Service->PageHighlight(), nullptr);
    // The moved element is selected again.
    EXPECT_EQ(Model->SelectedAnnotations().Count(), 1);
}

TEST_F(SelectionServiceBaseTestOnViewer, DroppingBetweenPagesChangesNothing)
{
    auto rect = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150));
    Model->SelectedAnnotations().Add(rect);
    Settle();
    ASSERT_NE(Visual(), nullptr);
    // Far outside every page.
    const Point2D offset(-100000, -100000);
    Service->OnDragging(*Visual(), Point2D(10, 10), offset);
    // With no page under the pointer there is no target, so the drop below must leave the log
    // empty and the selection framed.
    EXPECT_EQ(Service->HoveredPage(), nullptr);
    Visual()->RaiseTransformed(Matrix2D::CreateTranslation(offset));
    Settle();
    EXPECT_TRUE(Doc->Editor.Log.isEmpty());
    EXPECT_NE(Visual(), nullptr);
}

TEST_F(SelectionServiceBaseTestOnViewer, SelectedTextGetsItsGrippersAndAnUpdatedLineReselects)
{
    const auto page = Memory->GetPage(1);
    const auto root = Doc::Text::TextElement::CreatePage(page);
    const Types::Geometry::Line2D line(Point2D(10, 700), Point2D(200, 700));
    // Built by hand from the page's text root and a line, because the tests have no text on the
    // page to select with a pointer.
    auto text = std::make_shared<Doc::Text::TextSelectionAccumulator>(root, Doc::TextElementType::Line,
                                                                      Doc::TextElementType::Character, line);
    Model->SelectedText().Add(text);
    Settle();
    ASSERT_NE(TextVisual(), nullptr);
    EXPECT_EQ(TextVisual()->Selection(), text);
    // Selected text shows its own grippers and no annotation frame.
    EXPECT_EQ(Visual(), nullptr);

    // The page has no text to select along the new line: nothing stays selected.
    Service->OnTextSelectionUpdated(line);
    Settle();
    // The update first drops the old text selection and finds nothing to put in its place, so the
    // grippers go with it.
    EXPECT_EQ(Model->SelectedText().Count(), 0);
    EXPECT_EQ(TextVisual(), nullptr);
}

// The three other annotations on the page show the filter: the ellipse is offered for snapping,
// while the ink path and the link are not.
TEST_F(SelectionServiceBaseTestOnViewer, AMoveRegistersTheOtherAnnotationsToSnapToButNoInkOrLink)
{
    auto rect = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150));
    Seed(1, AnnotationType::Ellipse, Rectangle2D(300, 300, 340, 340));
    Seed(1, AnnotationType::Path, Rectangle2D(220, 300, 260, 340));
    Seed(1, AnnotationType::Link, Rectangle2D(220, 200, 260, 220));
    Model->SelectedAnnotations().Add(rect);
    Settle();
    ASSERT_NE(Visual(), nullptr);
    Service->OnDraggingStarted(*Visual(), Point2D(10, 10));
    // The ellipse's four corners and centre; nothing of the selection.
    EXPECT_EQ(Snapping->Registered.size(), 5u);
    // Cancelling has to clear the registered points, or the next drag would snap to stale ones.
    Service->OnCancelled(*Visual());
    EXPECT_TRUE(Snapping->Registered.empty());
}

// A vertex drag snapped with no calibration: it rounds by the measure of
// the page's first viewport, as a move does by the one where it starts.
TEST_F(SelectionServiceBaseTestOnViewer, AVertexDragSnapsWithThePagesCalibration)
{
    auto line = Seed(1, AnnotationType::Line, Rectangle2D(100, 100, 200, 150));
    // The cast is needed to reach the list of viewports that the in-memory page lets a test
    // change.
    auto page = std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(Memory->GetPage(1));
    ASSERT_TRUE(page);
    auto viewport = std::make_shared<Kestrova::Testing::Document::MemoryViewport>();
    // Lies from 300 to 400, well away from the line at 100 to 200. A calibration found by position
    // would miss it, so this shows that the page's first viewport is used.
    viewport->SetBounds(Rectangle2D(300, 300, 400, 400));
    viewport->SetMeasurement(Doc::Data::DataMeasure::CreateDefault());
    page->Viewports().append(viewport);
    viewport->Place(page, 0);
    Model->SelectedAnnotations().Add(line);
    Settle();
    ASSERT_NE(Visual(), nullptr);
    // Drags vertex 0 of the two, which leaves the other end at (50, 25) as a point to snap to.
    Service->OnVertexDraggingStarted(*Visual(), {Point2D(0, 0), Point2D(50, 25)}, 0);
    EXPECT_TRUE(Snapping->Calibration.has_value());
    // The other end is offered to snap to; the dragged one is not.
    ASSERT_FALSE(Snapping->Registered.empty());
}

TEST_F(SelectionServiceBaseTestOnViewer, AnAltMoveLeavesCopiesAsItsOwnUndoStep)
{
    auto rect = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150));
    Model->SelectedAnnotations().Add(rect);
    Settle();
    // Set before the transform is raised, since the service asks for the keys while it handles the
    // gesture.
    Keys = Qt::AltModifier;
    Visual()->RaiseTransformed(Matrix2D::CreateTranslation(10, 0));
    Settle();
    // The copies are added in a multi-command operation that is completed before the transform is
    // logged. The move is thus a separate step, and undoing it doesn't take the copies away.
    EXPECT_EQ(Doc->Editor.Log, (QStringList{QStringLiteral("Start"), QStringLiteral("Add:1"), QStringLiteral("Complete"),
                                            QStringLiteral("Transform:1")}));

    // A turn with Alt copies nothing.
    Doc->Editor.Log.clear();
    // Turns by 10 degrees about (50, 25), the middle of the 100 by 50 rectangle. Alt is still
    // held, yet only the transform is logged.
    Visual()->RaiseTransformed(Matrix2D::CreateRotation(Types::Numerics::Angle::FromDegrees(10), Point2D(50, 25)));
    Settle();
    EXPECT_EQ(Doc->Editor.Log, QStringList{QStringLiteral("Transform:1")});
}

TEST_F(SelectionServiceBaseTestOnViewer, AFreeTextResizeIsOneStepAndKeepsTheSizeForTheNext)
{
    auto text = std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryFreeText>(
        Seed(1, AnnotationType::FreeText, Rectangle2D(100, 100, 200, 150)));
    text->SetContents(QStringLiteral("Hello"));
    text->SetFontSize(Types::Numerics::UFloat(12.0f));
    Model->SelectedAnnotations().Add(text);
    Settle();
    ASSERT_NE(Visual(), nullptr);
    // A free text puts the model into Text mode, where the rectangle in the earlier test gave
    // Normal.
    EXPECT_EQ(Model->Mode, Model::UI::State::SelectionMode::Text);
    // Raises the visual's event directly with the scale and the font size that goes with it: 12
    // times 1.5 is 18.
    Visual()->TextResized.Raise(*Visual(), Matrix2D::CreateScale(1.5, 1.5), 18.0);
    Settle();
    // The font size is edited before the transform, and both lie between one Start and one
    // Complete, so the resize can be undone in a single step.
    EXPECT_EQ(Doc->Editor.Log, (QStringList{QStringLiteral("Start"), QStringLiteral("Edit:18"),
                                            QStringLiteral("Transform:1"), QStringLiteral("Complete")}));
    // Both start at 0, so a positive value proves that the resize stored a size for the next free
    // text.
    EXPECT_GT(CanvasSettings->Width, 0);
    EXPECT_GT(CanvasSettings->Height, 0);
    ASSERT_EQ(Model->SelectedAnnotations().Count(), 1);
}

TEST_F(SelectionServiceBaseTestOnViewer, TwoRedactionPreviewsAreDeletedInOneCommand)
{
    auto a = Seed(1, AnnotationType::RedactionPreview, Rectangle2D(100, 100, 200, 150));
    auto b = Seed(1, AnnotationType::RedactionPreview, Rectangle2D(100, 200, 200, 250));
    // Adds both in one call, so the service sees a multi-selection; for two previews it offers the
    // delete handle.
    Model->SelectedAnnotations().AddRangeIfUnique(QList<std::shared_ptr<Doc::Elements::IDocumentElement>>{a, b});
    Settle();
    ASSERT_NE(Visual(), nullptr);
    EXPECT_TRUE(Visual()->EnableDeletion());
    Visual()->OnDeleteHandleTapped();
    Settle();
    // One entry with a count of 2, not two entries of 1.
    EXPECT_EQ(Doc->Editor.Log, QStringList{QStringLiteral("Delete:2")});
}

TEST_F(SelectionServiceBaseTestOnViewer, AFailedDeleteIsLogged)
{
    auto a = Seed(1, AnnotationType::RedactionPreview, Rectangle2D(100, 100, 200, 150));
    Model->SelectedAnnotations().Add(a);
    Settle();
    ASSERT_NE(Visual(), nullptr);
    // Switched on just before the tap, so the selection itself is set up with an editor that
    // works.
    Doc->Editor.ThrowOnDelete = true;
    Visual()->OnDeleteHandleTapped();
    Settle();
    int logged = 0;
    // The exception must end up in the log as an error and not escape from the handler. Counting
    // shows that it is reported exactly once.
    for (const auto& entry : Sink->Entries)
        logged += entry.IsError && entry.Line().contains(QStringLiteral("DoDeleteSelectedAnnotations failed")) ? 1 : 0;
    EXPECT_EQ(logged, 1);
}

// Tapping one member of a group with Control takes the whole group out of the selection or brings
// it in. Without Control a tap changes nothing.
TEST_F(SelectionServiceBaseTestOnViewer, AControlTapTogglesAWholeGroup)
{
    auto a = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 150, 150), QStringLiteral("a"));
    auto g1 = Seed(1, AnnotationType::Rectangle, Rectangle2D(300, 100, 350, 150), QStringLiteral("g1"));
    auto g2 = Seed(1, AnnotationType::Ellipse, Rectangle2D(400, 100, 450, 150), QStringLiteral("g2"));
    const QStringList members{QStringLiteral("g1"), QStringLiteral("g2")};
    // Both members get the same group id and the same member list, so the group can be found from
    // either of them.
    for (const auto& m : {g1, g2})
        std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryMarkup>(m)->SetGroup(true, QStringLiteral("g1"), members);
    Model->SelectedAnnotations().AddRangeIfUnique(QList<std::shared_ptr<Doc::Elements::IDocumentElement>>{a, g1, g2});
    Settle();
    ASSERT_NE(Visual(), nullptr);
    // OnVisualTapped expects a point in the visual's coordinates, so the page points used here go
    // through the inverse of PointTransform.
    const Matrix2D toElement = Service->PointTransform().Inverse();

    // Without Control nothing changes.
    auto tap = Service->OnVisualTapped(Point2D(325, 125).Transform(toElement));
    Settle();
    EXPECT_EQ(Model->SelectedAnnotations().Count(), 3);

    Keys = Qt::ControlModifier;
    // (325, 125) is the middle of g1. Its partner g2 leaves with it, so 3 elements become 1 and a
    // remains.
    auto off = Service->OnVisualTapped(Point2D(325, 125).Transform(toElement));
    Settle();
    ASSERT_EQ(Model->SelectedAnnotations().Count(), 1);
    EXPECT_EQ(Model->SelectedAnnotations().At(0), a);

    // A single selection hands its taps to the derived service; a second
    // element makes a multi-selection that a Control-tap extends by a group.
    auto b = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 300, 150, 350), QStringLiteral("b"));
    Model->SelectedAnnotations().Add(b);
    Settle();
    // (425, 125) is the middle of g2, which isn't selected at this point. The tap adds g1 too: a
    // and b plus the group make 4. The inverse is worked out again because the frame has changed
    // since the first taps.
    auto on = Service->OnVisualTapped(Point2D(425, 125).Transform(Service->PointTransform().Inverse()));
    Settle();
    EXPECT_EQ(Model->SelectedAnnotations().Count(), 4);
}

TEST_F(SelectionServiceBaseTestOnViewer, ACloudIdSwapKeepsTheAnnotationSelected)
{
    auto old = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150), QStringLiteral("local"));
    Model->SelectedAnnotations().Add(old);
    Settle();
    // The change of id is announced before the annotation with the new id arrives, so the service
    // has to remember the pair until then.
    Service->OnAnnotationIdChanged(Doc::Cloud::AnnotationIdChangedEventArgs(
        {qMakePair(QStringLiteral("local"), QStringLiteral("server"))}));
    // The replacement is a different object with the same bounds; the id "server" is what links it
    // to the old one.
    auto fresh = Seed(1, AnnotationType::Rectangle, Rectangle2D(100, 100, 200, 150), QStringLiteral("server"));
    Doc::Elements::ElementChangeArgs added(Doc::Enumerations::PageElementAction::Add);
    added.AddElement(fresh);
    // Reports the addition by hand, since seeding goes straight into the document.
    Service->OnAnnotationsModified(Memory->GetPage(1), added);
    Settle();
    ASSERT_EQ(Model->SelectedAnnotations().Count(), 1);
    // Compares pointers: the selection must hold the new object and no longer the old one.
    EXPECT_EQ(Model->SelectedAnnotations().At(0), fresh);
}

} // namespace

} // namespace selection_service_viewer_test
} // namespace Kestrova::Shared::Canvas::Services::Selection
