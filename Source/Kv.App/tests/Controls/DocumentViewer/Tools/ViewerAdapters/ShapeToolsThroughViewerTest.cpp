// The shape tools behind a real document viewer in a real window: mouse
// events on a page of a kit-backed document become shape annotations.

#include "ViewerInput/KitViewerHarness.h"
#include "Services/Tools/UnavailableCalibrationModal.h"

#include "ToolFakes.h"

#include "Kv.App/Controls/DocumentViewer/Tools/CalloutTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInput.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MultiLineTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiplex.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/QuickVertexHandle.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextInsertTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.App/Services/Tools/ShapeToolServices.h"
#include "Kv.App/Views/Measurement/LineMeasurementLabel.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/TextInput.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>

#include <gtest/gtest.h>

namespace Kestrova::Controls::Testing {
namespace shape_tools_through_viewer_test {

namespace {

namespace Tools = Shared::Canvas::Tools;
namespace Viewer = Shared::Canvas::KestrovaCanvas;
using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Geometry::Point2D;

// Fixed answers in place of stored user settings, so a measuring test gets metric units and a new
// shape asks to be selected whatever the machine holds.
class ShapeSettings final : public IShapeToolSettings
{
public:
    bool IsMetric() const override { return true; }
    bool AutoSelectNewShape() const override { return true; }
};

// The stroke colour works together with StrokeNear: 0xFFC03000 is red 192, green 48, blue 0, which
// passes its thresholds. The second colour and its proportion are zero, and the rectangle test
// relies on that when it expects no stroke-coloured pixel inside the box. A change of colour here
// needs a matching change there.
std::shared_ptr<KvPdfTool> ShapeRecord(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(4.0f),
                             Shared::Types::Color::ColorComponents(0xFFC03000u), nullptr,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
                             Shared::Types::Numerics::ProportionF(0.0f));
}

// The text tools' editors over the viewer: the holder of the box being
// typed into, and the setting that keeps the last box's size.
class TextBoxHolder final : public Shared::Canvas::KestrovaCanvas::ITextInputUIContainer
{
public:
    QString DefaultFontFamily() const override { return QStringLiteral("Liberation Sans"); }
    QQuickItem* TextInputEditTextBox() const override { return box; }
    void SetTextInputEditTextBox(QQuickItem* value) override { box = value; }

    // A QPointer turns null by itself when the item is destroyed. TypeAndLeave can therefore read
    // a null box as closed, whether an editor cleared the holder or the item was simply deleted.
    QPointer<QQuickItem> box;
};

// The two size setters drop what they are given, so the size of one case's text box is not carried
// through here into the next.
class TextBoxSettings final : public Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    Shared::Canvas::KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const override { return {}; }
    bool UseLegacyInk() const override { return false; }
    void SetLastFreeTextWidth(double) override {}
    void SetLastFreeTextHeight(double) override {}
};

// Same layout as ShapeRecord with 14 in place of 4 and an opaque white second colour. The main
// colour has a red part of 32, so StrokeNear, which wants more than 150, does not take it for a
// shape's stroke.
std::shared_ptr<KvPdfTool> TextRecord(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(14.0f),
                             Shared::Types::Color::ColorComponents(0xFF2040C0u), nullptr,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0xFFFFFFFFu),
                             Shared::Types::Numerics::ProportionF(0.0f));
}

// Sends the events straight to the box and synchronously, past the window's own focus routing. The
// caller therefore has to make sure that the box is open and focused first, as TypeAndLeave does.
void Key(QQuickItem* box, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &release);
}

// Builds a whole viewer over a one-file document and drives it from outside. A test picks a record
// in services.ModelUI, the factory makes the matching handler, Mouse sends events to the window,
// and the result is read back from context->document. CurrentTool looks at the tool in between.
// Points in the tests are page coordinates and pass through SceneAt before they become events.
class ShapeToolsThroughViewerTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    void SetUp() override
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        // Records measure their appearances through the geometry service.
        Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        const auto path = scratch.file("viewer-shapes.pdf");
        kit_test::write_file(path, kit_test::simple_pdf(1));
        auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Shared::Services::Storage::StorageType::LocalState);
        auto document = Kestrova::Testing::WaitFor(Tools::Testing::PdfTronDocument::Open(file, false, true));
        // A fatal assertion only returns from SetUp; gtest then skips the test body but still runs
        // TearDown, which has to cope with a viewer that was never made.
        ASSERT_TRUE(document);
        // The document is moved into the context, so from here on it is reached through
        // context->document. The viewer shows this same context, which is why Annotations sees
        // what the tools commit.
        context = std::make_shared<Tools::Testing::KitContextDoc>(std::move(document));

        auto made = services.Make();
        // Fills both pen slots below with a creator that yields a null handler. The tests here
        // pick shape, measuring, text and callout records, none of which is a pen.
        Tools::ViewerInput::DocumentInputHandlerFactory::PenCreator noPen = [](std::shared_ptr<KvPdfTool>, bool) {
            return std::shared_ptr<Tools::ToolBase>();
        };
        factory = std::make_shared<Tools::ViewerInput::DocumentInputHandlerFactory>(
            std::make_shared<Tools::Testing::LegacyInk>(), noPen, noPen);
        // The rows go into the shared factory object, which the fixture also keeps. That lets
        // AddTextTools add its two rows later, after the viewer has been built.
        Services::Tools::AddShapeToolRows(
            *factory, Services::Tools::ShapeToolServices{
                          std::make_shared<Tools::Testing::FakeIconService>(),
                          std::make_shared<Shared::Canvas::Services::Snapping::SnappingService>(
                              services.ModelUI, std::make_shared<Tools::Testing::Author>()),
                          std::make_shared<Services::Tools::CanvasShapeSelection>(services.ModelUI),
                          std::make_shared<ShapeSettings>(), std::make_shared<Tools::Testing::FakeInkSettings>(),
                          std::make_shared<Services::Tools::UnavailableCalibrationModal>(),
                          [] { return std::shared_ptr<Tools::IEraser>(); }});
        // These two entries replace what Make supplied, and must be set before the view model is
        // constructed from the bundle a few lines below.
        made.DocumentInputHandlerFactory = factory;
        made.ThreadDispatcher = std::make_shared<Tools::Testing::QueuedUIDispatcher>();
        // The rectangle is the starting tool of every test. The rectangle drag and the off-page
        // drag rely on this and pick nothing themselves.
        services.ModelUI->SetCurrentTool(ShapeRecord(KvPdfToolType::ShapeRectangle));

        viewer = std::make_unique<Viewer::DocumentViewer>();
        viewer->SetViewModel(std::make_shared<Viewer::DocumentViewerViewModel>(made));
        // Equal to the window's size, so the viewer fills the window and a scene point inside the
        // viewer is also one that the window can deliver and grab.
        viewer->setSize(QSizeF(400, 300));
        // The offscreen cursor would send hover moves of its own.
        viewer->setAcceptHoverEvents(false);
        viewer->SetDocument(context);
        // This sets the visual parent only. Ownership stays with the unique_ptr, which is why
        // TearDown deletes the viewer itself instead of leaving it to the window.
        viewer->setParentItem(window.Root());
        // Page coordinates mean nothing until the page is laid out, and grabs need it drawn. The
        // wait therefore asks for an existing page 1, ready to draw, with more than one cached
        // segment.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                const auto page = viewer->GetPage(1);
                return page && page->IsDrawReady() && page->SegmentCache()->Segments().size() > 1;
            },
            20000));
        // The predicate is never true, so this is a plain pause for the full 300 and its false
        // result is expected. It gives late layout and drawing time to settle before the first
        // event.
        QuickWindow::WaitUntil([] { return false; }, 300);
    }

    void TearDown() override
    {
        // The connections belong to an event of the viewer, so they are dropped while it still
        // exists. Member destruction alone would do it the other way round, since oneShot is
        // declared before viewer.
        oneShot.clear();
        // The viewer goes while the window, services and document are still alive; the events
        // processed next let deferred deletions run before those go too.
        viewer.reset();
        QuickWindow::ProcessEvents();
    }

    // Null when there is no handler, when the handler is of another kind, or when its tool is not
    // a T. A plain ASSERT_TRUE on the result thus checks the whole chain from the picked record to
    // the tool.
    template <typename T>
    std::shared_ptr<T> CurrentTool() const
    {
        auto handler = std::dynamic_pointer_cast<ShapeToolInputHandler>(viewer->Tool());
        return handler ? std::dynamic_pointer_cast<T>(handler->Tool()) : nullptr;
    }
    // Reads the list from the document anew at each call, so it can be polled. Tests with several
    // shapes index it on the footing that a new annotation comes last.
    Shared::Document::IPage::AnnotationList Annotations() const
    {
        return context->document->GetPage(1)->GetAllAnnotations();
    }
    // Goes from page to viewer to scene using the viewer's transform at the time of the call. A
    // stored result would be stale after a scroll or zoom, so callers convert again for each
    // event.
    QPointF SceneAt(Point2D pagePoint) const
    {
        const Point2D local = viewer->TransformPagePointToDocViewPoint(pagePoint, 1);
        return viewer->mapToScene(QPointF(local.X(), local.Y()));
    }
    void Mouse(QEvent::Type type, QPointF at)
    {
        // Qt separates the button that changed from the buttons held afterwards. A press has Left
        // in both, a move has no changed button but Left held, and a release has Left changed and
        // none held. Moves sent here are therefore always drag moves, never hovers.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The point is passed as both local and scene position because the receiver is the window,
        // where the two are the same. Sending to the window rather than the viewer leaves it to Qt
        // Quick to find the item and handle the mouse grab.
        QMouseEvent event(type, at, at, window.Window->mapToGlobal(at), button, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(window.Window.get(), &event);
    }
    void Click(Point2D pagePoint)
    {
        // There is no move between press and release, and both use the same page point, so the
        // viewer sees a tap and not a drag.
        Mouse(QEvent::MouseButtonPress, SceneAt(pagePoint));
        Mouse(QEvent::MouseButtonRelease, SceneAt(pagePoint));
        QuickWindow::ProcessEvents();
    }
    QImage Grab(const QString& name)
    {
        QuickWindow::ProcessEvents();
        QImage image = window.Window->grabWindow();
        // The picture is for a person to look at after a run. The result of save is not checked,
        // so a directory that cannot be written to does not fail the test.
        image.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(name + QStringLiteral(".png")));
        return image;
    }
    // Some pixel around at shows the shapes' red.
    static bool StrokeNear(const QImage& image, QPointF at)
    {
        // Searches a 5 by 5 square, which absorbs rounding and a slightly shifted edge. Scene
        // coordinates are used as pixel indexes without scaling, so the grab must have one pixel
        // per scene unit and the point must lie at least two pixels inside the image.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb pixel = image.pixel(qRound(at.x()) + dx, qRound(at.y()) + dy);
                // The stroke's 192, 48, 0 passes. White paper fails on blue and green, black fails
                // on red, and a stroke pixel blended half with white, about 223, 151, 127, fails
                // too, so a faint edge alone is not enough.
                if (qRed(pixel) > 150 && qBlue(pixel) < 80 && qGreen(pixel) < 120)
                    return true;
            }
        return false;
    }

    // The text box and callout rows, each tool made with its editors as the
    // application makes them, family names kept as they are.
    void AddTextTools()
    {
        // As the application does at start-up, before any text is made.
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"),
                                                          QStringLiteral("Liberation Sans"));
        auto icons = std::make_shared<Tools::Testing::FakeIconService>();
        auto eraserSettings = std::make_shared<Tools::Testing::FakeInkSettings>();
        const EraserFactory noEraser = [] { return std::shared_ptr<Tools::IEraser>(); };
        const auto usable = [](const QString& family) {
            return family.isEmpty() ? QStringLiteral("Liberation Sans") : family;
        };
        auto model = services.ModelUI;
        // Each call makes a new editor, but they all share textBoxes, so the one holder tells the
        // test which box is open. The lambda captures the fixture for its members and must not be
        // called after the fixture is gone.
        auto freeTexts = std::make_shared<FreeTextInputFactory>(model, [this, model] {
            return std::make_shared<FreeTextInput>(textBoxes, model, textSettings);
        });
        auto callouts = std::make_shared<TextInputFactory>(model, [this, model] {
            return std::make_shared<Shared::Canvas::KestrovaCanvas::Helpers::TextInput>(textBoxes, model, textSettings);
        });
        // The closure copies the shared pointers and lives on in the factory after this function
        // returns. A fresh tool is built for each call and receives its record and type before the
        // handler wraps it.
        factory->SetHandlerCreator(KvPdfToolType::TextInsert, [=](const std::shared_ptr<KvPdfTool>& record) {
            auto tool = std::make_shared<TextInsertTool>(icons, eraserSettings, noEraser, model, freeTexts, usable);
            tool->SetTool(record);
            tool->SetType(record->Type());
            return std::make_shared<ShapeToolInputHandler>(std::move(tool));
        });
        // Unlike the text box row, this uses the TextInput editors and passes no model to the
        // tool.
        factory->SetHandlerCreator(KvPdfToolType::Callout, [=](const std::shared_ptr<KvPdfTool>& record) {
            auto tool = std::make_shared<CalloutTool>(icons, eraserSettings, noEraser, callouts, usable);
            tool->SetTool(record);
            tool->SetType(record->Type());
            return std::make_shared<ShapeToolInputHandler>(std::move(tool));
        });
    }
    // Picks next as each operation completes, as the toolbar's own slots do,
    // and counts the handlers that the pick freed while they still ran: the
    // completion is raised from inside the handler's own release.
    std::shared_ptr<int> PickAfterEachOperation(std::shared_ptr<KvPdfTool> next)
    {
        // Both counters are shared pointers because the subscribed lambdas outlive this call. The
        // handler is held weakly, since a strong reference here would keep it alive and hide the
        // very thing being counted.
        auto freed = std::make_shared<int>(0);
        auto ran = std::make_shared<std::weak_ptr<Viewer::IDocumentInputHandler>>();
        // Order matters: the running handler is noted first, then the pick replaces it in the
        // viewer. This must also be subscribed before the check below, which counts on running
        // second for the same completion.
        oneShot.push_back(viewer->InputOperationCompleted.Subscribe([this, ran, next] {
            *ran = viewer->Tool();
            services.ModelUI->SetCurrentTool(next);
        }));
        // Still inside the same completion, so an expired pointer means that the pick dropped the
        // handler's last owner while its release was on the stack. A count of 0 means that
        // something kept it alive until then.
        oneShot.push_back(viewer->InputOperationCompleted.Subscribe([ran, freed] {
            if (ran->expired())
                ++*freed;
        }));
        return freed;
    }
    // Ten equal steps, the last one on the end point, then the release at that same point. From
    // (120, 700) to (300, 680) the moves go to (138, 698), (156, 696) and so on up to (300, 680).
    void Drag(Point2D from, Point2D to)
    {
        Mouse(QEvent::MouseButtonPress, SceneAt(from));
        for (int i = 1; i <= 10; ++i)
            Mouse(QEvent::MouseMove, SceneAt(Point2D(from.X() + (to.X() - from.X()) * i / 10.0,
                                                     from.Y() + (to.Y() - from.Y()) * i / 10.0)));
        Mouse(QEvent::MouseButtonRelease, SceneAt(to));
        QuickWindow::ProcessEvents();
    }
    // Types into the open box, then leaves it: a text box with Esc, which
    // keeps its text; a callout, whose Esc drops it, as a press elsewhere
    // in the view does.
    bool TypeAndLeave(const QString& text, bool withEscape)
    {
        // The box may appear and take focus some time after the release, so typing waits for both.
        // Keys sent earlier would have no box to go to.
        if (!QuickWindow::WaitUntil([&] { return textBoxes->box && textBoxes->box->hasActiveFocus(); }, 3000))
            return false;
        QPointer<QQuickItem> box = textBoxes->box;
        // Qt's key codes for Latin letters equal their upper-case character codes, so 'd' is sent
        // as 0x44, Qt::Key_D, while the text keeps the lower case. No Shift is sent for capitals;
        // the text alone carries the case.
        for (const QChar c : text)
            Key(box, c.toUpper().unicode(), QString(c));
        if (withEscape)
            Key(box, Qt::Key_Escape);
        else
            services.ModelUI->SetActiveEditMode(Shared::Canvas::Model::UI::State::EditMode::None);
        QuickWindow::ProcessEvents();
        // True only if the box has really gone from the holder, so a box that took the text but
        // stayed open also counts as a failure.
        return !textBoxes->box;
    }
    // Null both for an index past the end and for an annotation that is not free text; the caller
    // needs one check for the two.
    std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> TextAt(int index) const
    {
        const auto annotations = Annotations();
        if (index >= annotations.size())
            return nullptr;
        return std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(annotations[index]);
    }

    std::shared_ptr<TextBoxHolder> textBoxes = std::make_shared<TextBoxHolder>();
    std::shared_ptr<TextBoxSettings> textSettings = std::make_shared<TextBoxSettings>();
    // Keeps the subscriptions of PickAfterEachOperation alive for the rest of the test; they fire
    // on every completed operation until TearDown clears them.
    std::vector<Shared::Types::Framework::EventConnection> oneShot;
    // Declared before context and viewer, so it is destroyed after them and the directory outlasts
    // the document opened from it.
    kit_test::ScratchDir scratch;
    QuickWindow window{400, 300};
    Shared::Canvas::KestrovaCanvas::Testing::ViewerServices services;
    std::shared_ptr<Tools::Testing::KitContextDoc> context;
    std::shared_ptr<Tools::ViewerInput::DocumentInputHandlerFactory> factory;
    std::unique_ptr<Viewer::DocumentViewer> viewer;
};

TEST_F(ShapeToolsThroughViewerTest, AMouseDragDrawsOneUndoableRectangleWhereItWasDrawn)
{
    ASSERT_TRUE(CurrentTool<RectangleTool>());
    ASSERT_TRUE(Annotations().isEmpty());
    const Point2D start(150, 600);
    const Point2D end(350, 700);
    Mouse(QEvent::MouseButtonPress, SceneAt(start));
    for (int i = 1; i <= 10; ++i)
        Mouse(QEvent::MouseMove, SceneAt(Point2D(start.X() + (end.X() - start.X()) * i / 10.0,
                                                 start.Y() + (end.Y() - start.Y()) * i / 10.0)));
    // Asked before the release, while the drag is still open; the same question after the commit
    // has to give the opposite answer.
    ASSERT_TRUE(CurrentTool<RectangleTool>()->IsDragging()) << "the tool, not the scroll view, has the drag";
    // The point (250, 600) is the middle of the edge that runs from x 150 to 350 at y 600, so the
    // stroke has to cross it. The centre (250, 650), tested on the next grab, has to stay clear.
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return StrokeNear(window.Window->grabWindow(), SceneAt(Point2D(250, 600))); }, 3000))
        << "the preview shows while dragged";
    const QImage drawing = Grab(QStringLiteral("ShapeToolsThroughViewer-dragging"));
    EXPECT_FALSE(StrokeNear(drawing, SceneAt(Point2D(250, 650)))) << "and is no filled box";
    Mouse(QEvent::MouseButtonRelease, SceneAt(end));

    // The commit need not be finished when the release returns, so the list is polled instead of
    // read once.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }));
    const auto annotation = Annotations()[0];
    EXPECT_EQ(annotation->Type(), AnnotationType::Rectangle);
    const auto bounds = annotation->Bounds();
    // The tolerance leaves room for the stroke's width and for rounding between page and scene:
    // 146 to 154 passes here.
    EXPECT_NEAR(bounds.MinX(), 150, 4);
    EXPECT_NEAR(bounds.MaxX(), 350, 4);
    EXPECT_NEAR(bounds.MinY(), 600, 4);
    EXPECT_NEAR(bounds.MaxY(), 700, 4);
    EXPECT_FALSE(CurrentTool<RectangleTool>()->IsDragging());
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return StrokeNear(window.Window->grabWindow(), SceneAt(Point2D(250, 600))); }, 3000))
        << "the committed shape stays on the page";
    Grab(QStringLiteral("ShapeToolsThroughViewer-committed"));

    ASSERT_TRUE(context->gate.CanUndo());
    // A single undo has to empty the page again, which shows that the ten moves and the release
    // were recorded as one step. Redo then has to bring back exactly one shape.
    context->gate.Undo();
    EXPECT_TRUE(Annotations().isEmpty());
    context->gate.Redo();
    EXPECT_EQ(Annotations().size(), 1);
}

// The T items in the window's item tree (layers are items of it, not
// children of the viewer object).
template <typename T>
QList<T*> ItemsUnder(QQuickItem* item)
{
    // Depth first, with the item itself before its children. An item has one visual parent, so it
    // is found once. The pointers are not owned and are good only until the tree changes, so
    // callers search again instead of keeping the list.
    QList<T*> found;
    if (auto* typed = qobject_cast<T*>(item))
        found.append(typed);
    for (auto* child : item->childItems())
        found.append(ItemsUnder<T>(child));
    return found;
}

TEST_F(ShapeToolsThroughViewerTest, AMeasuringDragShowsItsLengthOverThePageUntilReleased)
{
    services.ModelUI->SetCurrentTool(ShapeRecord(KvPdfToolType::MeasureLinear));
    ASSERT_TRUE(CurrentTool<LineTool>());
    const Point2D start(150, 600);
    const Point2D end(294, 600);
    Mouse(QEvent::MouseButtonPress, SceneAt(start));
    // Six moves of 24 units, from 174 to 294, along a level line. The button stays down while the
    // label is examined, because the label belongs to the preview.
    for (int i = 1; i <= 6; ++i)
        Mouse(QEvent::MouseMove, SceneAt(Point2D(start.X() + (end.X() - start.X()) * i / 6.0, 600)));
    QuickWindow::ProcessEvents();
    // The drag's length is the preview's label over the page.
    const auto labels = ItemsUnder<Views::Measurement::LineMeasurementLabel>(window.Root());
    ASSERT_EQ(labels.size(), 1);
    // Only the presence of a text is checked, not its number, so the test does not depend on scale
    // or formatting.
    EXPECT_FALSE(labels[0]->WidthText().isEmpty());
    Grab(QStringLiteral("ShapeToolsThroughViewer-measuring"));
    Mouse(QEvent::MouseButtonRelease, SceneAt(end));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        return ItemsUnder<Views::Measurement::LineMeasurementLabel>(window.Root()).isEmpty();
    })) << "the label goes with the preview";
}

// The cloud's multiplex hands a tap to its polygon half and a drag to its
// rectangle half: both through the viewer's own press, tap and release.
TEST_F(ShapeToolsThroughViewerTest, TheCloudToolTakesADragAsARectangleAndClicksAsAPolygon)
{
    services.ModelUI->SetCurrentTool(ShapeRecord(KvPdfToolType::ShapeRectangleCloud));
    ASSERT_TRUE(CurrentTool<ToolMultiplex>());
    // Looks the tool up again at each call, so the waits below see whichever multiplex the viewer
    // holds at that moment.
    const auto state = [&] { return CurrentTool<ToolMultiplex>()->CurrentState(); };
    const Point2D start(120, 600);
    const Point2D end(200, 660);
    Mouse(QEvent::MouseButtonPress, SceneAt(start));
    for (int i = 1; i <= 10; ++i)
        Mouse(QEvent::MouseMove, SceneAt(Point2D(start.X() + (end.X() - start.X()) * i / 10.0,
                                                 start.Y() + (end.Y() - start.Y()) * i / 10.0)));
    Mouse(QEvent::MouseButtonRelease, SceneAt(end));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }));
    auto bounds = Annotations()[0]->Bounds();
    // The centre is compared instead of the edges, since a cloud's arcs reach beyond the dragged
    // box but do so on opposite sides alike. The drag's centre is (120 + 200) / 2 = 160 and (600 +
    // 660) / 2 = 630.
    EXPECT_NEAR((bounds.MinX() + bounds.MaxX()) / 2, 160, 6);
    EXPECT_NEAR((bounds.MinY() + bounds.MaxY()) / 2, 630, 6);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return state() == ToolMultiplex::State::Initial; }, 2000))
        << "the drag ended the operation";

    // All four points lie right of the first cloud, whose drag ended at x 200, so the clicks fall
    // on empty page and not on the existing shape.
    const std::vector<Point2D> vertices{{230, 620}, {340, 625}, {330, 715}, {240, 705}};
    for (const auto& vertex : vertices)
        Click(vertex);
    EXPECT_EQ(state(), ToolMultiplex::State::Multi) << "the clicks went to the polygon half";
    // The fifth click repeats the first vertex, which closes the polygon; until then the state
    // stays Multi.
    Click(vertices.front());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 2; }));
    bounds = Annotations()[1]->Bounds();
    // The outermost vertices are at x 230 and 340. The checks are one-sided because the arcs may
    // reach further out but the shape must at least span its vertices.
    EXPECT_LT(bounds.MinX(), 235);
    EXPECT_GT(bounds.MaxX(), 335);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return state() == ToolMultiplex::State::Initial; }, 2000));
}

TEST_F(ShapeToolsThroughViewerTest, ClicksPlaceAPolygonThatClosesOnItsFirstVertex)
{
    // Attached before the tool is picked, so errors logged while the tool is made are also caught
    // by the loop at the end.
    auto sink = AttachSink();
    services.ModelUI->SetCurrentTool(ShapeRecord(KvPdfToolType::ShapePolygon));
    const auto tool = CurrentTool<PolygonTool>();
    ASSERT_TRUE(tool);
    const std::vector<Point2D> vertices{{150, 600}, {350, 610}, {300, 720}, {160, 700}};
    for (const auto& vertex : vertices)
        Click(vertex);
    EXPECT_EQ(tool->Vertices().size(), 4u);
    // Four placed vertices must not commit anything yet; the annotation comes only with the
    // closing click.
    EXPECT_TRUE(Annotations().isEmpty());
    // Each vertex has its handle on the page, popped in.
    ASSERT_EQ(tool->VisualVertices().size(), 4u);
    // The handle grows by animation, so its scale is polled. The comparison is exact, which
    // requires the animation to end on 1.0 itself.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return tool->VisualVertices().front()->CurrentScale() == 1.0; }, 2000));
    const auto handle = std::dynamic_pointer_cast<QuickVertexHandle>(tool->VisualVertices().front());
    ASSERT_TRUE(handle && handle->Item());
    EXPECT_TRUE(handle->Item()->isVisible());
    Grab(QStringLiteral("ShapeToolsThroughViewer-placing"));
    Click(vertices.front());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == 1; }));
    const auto annotation = Annotations()[0];
    EXPECT_EQ(annotation->Type(), AnnotationType::Polygon);
    const auto bounds = annotation->Bounds();
    // The expected box comes from the extremes of the vertices: x from 150 to 350 and y from 600
    // to 720, each taken from a different corner or shared by none of the clicks between.
    EXPECT_NEAR(bounds.MinX(), 150, 4);
    EXPECT_NEAR(bounds.MaxX(), 350, 4);
    EXPECT_NEAR(bounds.MinY(), 600, 4);
    EXPECT_NEAR(bounds.MaxY(), 720, 4);
    Grab(QStringLiteral("ShapeToolsThroughViewer-polygon"));
    for (const auto& entry : sink->Entries)
        EXPECT_FALSE(entry.IsError) << entry.Line().toStdString();
}

// A text box or callout finished by the release makes its tool give way to
// the next one at once, inside the handler's own release; the handler lives
// to the end of it, and the box it opened is typed into and saved.
TEST_F(ShapeToolsThroughViewerTest, ATextBoxOrCalloutWhoseToolGivesWayAtTheReleaseIsTypedAndSaved)
{
    auto sink = AttachSink();
    AddTextTools();
    // Subscribed once for all three cases. The count therefore adds up, and a handler freed in the
    // first case would also fail the later ones.
    const auto freed = PickAfterEachOperation(ShapeRecord(KvPdfToolType::ShapeRectangle));
    struct Case
    {
        const char* name;
        KvPdfToolType type;
        Point2D from;
        Point2D to;
        QString text;
    };
    // Equal from and to means a tap. The cases sit at separate heights, about 700, 600 and 450 to
    // 520, so a later press does not land on an earlier box.
    const std::vector<Case> cases{
        {"a text box dragged", KvPdfToolType::TextInsert, {120, 700}, {300, 680}, QStringLiteral("Dragged")},
        {"a text box tapped", KvPdfToolType::TextInsert, {120, 600}, {120, 600}, QStringLiteral("Tapped")},
        {"a callout dragged", KvPdfToolType::Callout, {150, 450}, {260, 520}, QStringLiteral("Called")},
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.ModelUI->SetCurrentTool(TextRecord(c.type));
        ASSERT_TRUE(c.type == KvPdfToolType::TextInsert ? static_cast<bool>(CurrentTool<TextInsertTool>())
                                                         : static_cast<bool>(CurrentTool<CalloutTool>()));
        if (c.from == c.to)
            Click(c.from);
        else
            Drag(c.from, c.to);
        EXPECT_EQ(*freed, 0) << "the handler was freed inside its own release";
        // Checked before any typing, so the box has to survive although the tool that opened it is
        // no longer the current one.
        EXPECT_TRUE(CurrentTool<RectangleTool>()) << "the tool gave way";
        ASSERT_TRUE(TypeAndLeave(c.text, c.type == KvPdfToolType::TextInsert)) << "no box to type into";
        ++saved;
        // The count of cases done is also the expected number of annotations, and one less is the
        // index of the newest. A fatal stop keeps later cases from reading the wrong entry.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations().size() == saved; }, 10000));
        const auto text = TextAt(saved - 1);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->Contents(), c.text);
        const auto bounds = text->Bounds();
        // A callout's bounds take in its leader, which starts where the drag did.
        EXPECT_LT(std::abs(bounds.MinX() - c.from.X()), 20) << "the box stands where it was placed";
        EXPECT_TRUE(bounds.Contains(c.to, 20));
    }
    EXPECT_EQ(Annotations()[2]->Type(), AnnotationType::FreeTextCallout);
    for (const auto& entry : sink->Entries)
        EXPECT_FALSE(entry.IsError) << entry.Line().toStdString();
}

TEST_F(ShapeToolsThroughViewerTest, ADragOffThePagesStartsNoShape)
{
    // Left of the page, in the viewer's margin.
    const QPointF outside = SceneAt(Point2D(-40, 650));
    // The offsets below are in scene units, not page units, as the drag starts from a point
    // already converted.
    Mouse(QEvent::MouseButtonPress, outside);
    Mouse(QEvent::MouseMove, outside + QPointF(30, 10));
    EXPECT_FALSE(CurrentTool<RectangleTool>()->IsDragging());
    Mouse(QEvent::MouseButtonRelease, outside + QPointF(30, 10));
    // The absence of a shape cannot be waited for, so this pauses for the full 100 to give a late
    // commit the chance to show up before the list is checked.
    QuickWindow::WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(Annotations().isEmpty());
}

} // namespace

} // namespace shape_tools_through_viewer_test
} // namespace Kestrova::Controls::Testing
