/*
 * Stamps a saved markup onto a page through the library tool and checks its place, grouping, undo,
 * hover preview, subscription and creation by the factory. A fake library hands over the selected
 * markup, turns its elements into rectangles at their saved bounds and names a thumbnail file. A
 * drag or press leads the tool to ask the library for these records and add them to the page. The
 * adding finishes later, so tests count completions and run events before they look at the
 * annotations. Fixture tools use the real editor, because groups and undo steps are checked on the
 * document itself.
 */
#include "PlacingToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/MarkupLibraryTool.h"
#include "Kv.App/Services/MarkupRenderService.h"
#include "Kv.App/Services/Tools/MarkupLibraryToolServices.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Services/MarkupLibrary/UnusedMarkupLibraryService.h"

#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace Kestrova::Controls::Testing {
namespace markup_library_tool_test {

namespace {

using Services::IMarkupLibraryService;
using Shared::Document::Data::DataRectangle;
using Shared::Types::Async::SharedTask;

// A library whose elements come back as rectangles at their saved bounds.
class FakeLibrary final : public Kestrova::Testing::UnusedMarkupLibraryService
{
public:
    MarkupPtr SelectedMarkup() const override { return Selected; }
    // The value is stored before the event is raised, so a subscriber that reads SelectedMarkup
    // finds the new one. Tests that assign Selected directly skip the event, which is enough when
    // the tool reads the selection later.
    void SetSelectedMarkup(MarkupPtr value) override
    {
        Selected = std::move(value);
        SelectedMarkupChanged.Raise();
    }
    // The rectangle keeps the element's saved coordinates, not the place of the stamp. Scaling and
    // moving it to the dragged area is left to the tool, and that is what the bounds checks
    // measure.
    SharedTask<RecordPtr> ConvertToDataAnnotation(SavedMarkupElement element,
                                                  std::shared_ptr<Shared::Document::IPage> page) override
    {
        co_return DataRectangle::CreateNew(page, element.Bounds, Shared::Types::Numerics::UFloat(1),
                                           ColorComponents(0xFF000000u), ColorComponents(0u), {},
                                           Shared::Types::Geometry::Enumerations::BorderStyle::None);
    }
    SharedTask<Services::MarkupThumbnailUrl> GetThumbnailUrl(QString name) override
    {
        // The requested names are kept so that a test can tell both which file was wanted and how
        // often.
        Asked.append(name);
        // With a path set the thumbnail reports a scale of 2. With no path it reports 0 along with
        // the empty path.
        co_return Services::MarkupThumbnailUrl{ThumbnailPath, ThumbnailPath.isEmpty() ? 0.0 : 2.0};
    }

    MarkupPtr Selected;
    QString ThumbnailPath;
    QStringList Asked;
};

// The stamp is added on the pool: events run until the tool has completed.
void WaitForCompletion(PlacingBench& on, const Completions& completions)
{
    // The wait is bounded at 5000 rounds and does not fail by itself. A caller has to check the
    // annotations or the count afterwards to notice a stamp that never finished.
    for (int i = 0; i < 5000 && completions.count == 0; ++i)
        on.bench.RunEvents(1);
}

class MarkupLibraryToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"));
    }

    // A markup saved at (0, 0, 100, 100) whose elements fill it in columns.
    static IMarkupLibraryService::MarkupPtr Markup(int elements)
    {
        auto markup = std::make_shared<SavedMarkup>();
        markup->Id = QStringLiteral("m");
        markup->Bounds = Rectangle2D(0, 0, 100, 100);
        for (int i = 0; i < elements; ++i) {
            SavedMarkupElement element;
            element.Type = Shared::Document::Annotations::AnnotationType::Rectangle;
            // For two elements the width is 50, giving (0, 0, 50, 100) and (50, 0, 100, 100), so
            // together they fill the saved bounds exactly. With zero elements the loop body, and
            // with it this division, is never reached.
            const double width = 100.0 / elements;
            element.Bounds = Rectangle2D(i * width, 0, (i + 1) * width, 100);
            markup->Elements.append(element);
        }
        return markup;
    }

    std::shared_ptr<MarkupLibraryTool> Tool(PlacingBench& on)
    {
        // Grouping and undo need the document's own editor.
        on.world.useRealEditor = true;
        // Each call builds a new tool on the fixture's one library, so a selection made before or
        // after this call is seen by it.
        return std::make_shared<MarkupLibraryTool>(on.bench.icons, on.bench.settings, on.bench.EraserFactory(), library);
    }
    std::shared_ptr<MarkupLibraryTool> Tool() { return Tool(p); }
    static Rectangle2D StampBounds(const PlacingBench& on)
    {
        // The starting rectangle has to act as empty in Union. Counted as a point at the origin,
        // it would stretch a stamp at (100, 200) back to (0, 0).
        Rectangle2D bounds;
        for (const auto& annotation : on.bench.Annotations())
            bounds = bounds.Union(annotation->Bounds());
        return bounds;
    }
    Rectangle2D StampBounds() const { return StampBounds(p); }

    PlacingBench p;
    std::shared_ptr<FakeLibrary> library = std::make_shared<FakeLibrary>();
};

TEST_F(MarkupLibraryToolTest, TheStampFitsTheDraggedRectangleAtItsTopLeftCorner)
{
    struct Case
    {
        const char* name;
        Point2D start;
        Point2D end;
        Rectangle2D stamped;
    };
    // Y grows upwards, so the top left of the first drag is (100, 300). The saved size is 100 ×
    // 100 and the smaller ratio decides: 200 × 100 gives min(2, 1) = 1, and 50 × 50 gives 0.5. The
    // upward drag covers the same area as the second and must give the same stamp. A 9 × 9 drag
    // falls back to the saved size below its starting point.
    const Case cases[] = {
        {"200 × 100 keeps scale 1", Point2D(100, 300), Point2D(300, 200), Rectangle2D(100, 200, 200, 300)},
        {"50 × 50 halves it", Point2D(100, 300), Point2D(150, 250), Rectangle2D(100, 250, 150, 300)},
        {"dragged upwards", Point2D(150, 250), Point2D(100, 300), Rectangle2D(100, 250, 150, 300)},
        {"9 × 9 is no size", Point2D(100, 300), Point2D(109, 291), Rectangle2D(100, 200, 200, 300)},
    };
    for (const auto& c : cases) {
        // A new bench for each row keeps earlier stamps out of the bounds and the count, while the
        // library is shared.
        PlacingBench q;
        library->Selected = Markup(1);
        auto tool = Tool(q);
        // The counter is attached before the drag so that the completion cannot be missed.
        Completions completions(*tool);
        q.Drag(*tool, c.start, c.end);
        WaitForCompletion(q, completions);
        ASSERT_EQ(q.bench.Annotations().size(), 1) << c.name;
        EXPECT_TRUE(StampBounds(q).Equals(c.stamped, 1e-6)) << c.name << ": " << StampBounds(q).ToString().toStdString();
        EXPECT_EQ(completions.count, 1) << c.name;
        // The preview is switched off during a drag, so this checks that a finished stamp turns it
        // on again.
        EXPECT_TRUE(tool->IsPreviewEnabled()) << c.name;
    }
}

TEST_F(MarkupLibraryToolTest, APressAndReleaseStampsAtTheSavedSize)
{
    library->Selected = Markup(1);
    auto tool = Tool();
    Completions completions(*tool);
    p.Press(*tool, Point2D(120, 400));
    p.Release(*tool, Point2D(120, 400));
    WaitForCompletion(p, completions);
    ASSERT_EQ(p.bench.Annotations().size(), 1);
    // The pressed point is the top left corner: 100 to the right of 120 and 100 down from 400.
    EXPECT_TRUE(StampBounds().Equals(Rectangle2D(120, 300, 220, 400), 1e-6)) << StampBounds().ToString().toStdString();
    // The tool's own tap path places nothing.
    EXPECT_FALSE(p.Tap(*tool, Point2D(50, 50)));
    EXPECT_EQ(p.bench.Annotations().size(), 1);
}

TEST_F(MarkupLibraryToolTest, SeveralElementsAreOneGroupInOneUndoStep)
{
    // The single element is the counterpart: it goes through the same steps but must not end up in
    // a group of one.
    for (const int count : {3, 1}) {
        PlacingBench q;
        library->Selected = Markup(count);
        auto tool = Tool(q);
        Completions completions(*tool);
        q.Drag(*tool, Point2D(100, 300), Point2D(300, 200));
        WaitForCompletion(q, completions);
        const auto annotations = q.bench.Annotations();
        ASSERT_EQ(annotations.size(), count);
        for (const auto& annotation : annotations) {
            const auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(annotation);
            ASSERT_NE(markup, nullptr);
            EXPECT_EQ(markup->IsInGroup(), count > 1) << count;
        }
        EXPECT_EQ(q.bench.Page()->Ignored().size(), static_cast<size_t>(count));
        ASSERT_TRUE(q.bench.CanUndo());
        // One undo has to empty the page and leave nothing more to undo. If adding and grouping
        // were separate steps, a second undo would remain.
        q.bench.Undo();
        EXPECT_TRUE(q.bench.Annotations().isEmpty()) << count;
        EXPECT_FALSE(q.bench.CanUndo()) << count;
    }
}

TEST_F(MarkupLibraryToolTest, WithoutASelectedMarkupNothingIsAddedOrCompleted)
{
    // Here -1 stands for no selection at all and 0 for a selected markup without elements.
    for (const int count : {-1, 0}) {
        library->Selected = count < 0 ? nullptr : Markup(count);
        auto tool = Tool();
        Completions completions(*tool);
        p.Drag(*tool, Point2D(100, 300), Point2D(300, 200));
        // WaitForCompletion is not used, since no completion is expected and it would run through
        // its whole 5000 rounds.
        EXPECT_TRUE(p.bench.Annotations().isEmpty());
        EXPECT_EQ(completions.count, 0);
    }
}

TEST_F(MarkupLibraryToolTest, TheHoverPreviewIsTheThumbnailAtPageSize)
{
    QTemporaryDir folder;
    // The image is 200 × 100 pixels and the library reports scale 2, so the preview item is
    // expected at 1 / 2 = 0.5, covering 100 × 50 on the page.
    QImage thumbnail(200, 100, QImage::Format_ARGB32);
    thumbnail.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("bitmap-m.png"));
    {
        // The inner block closes the file, and so flushes it, before the tool gets to read it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Services::MarkupRenderService::EncodePng(thumbnail));
    }
    library->ThumbnailPath = path;
    library->Selected = Markup(1);
    auto tool = Tool();
    EXPECT_TRUE(p.Move(*tool, Point2D(50, 700)));
    // The thumbnail arrives through a coroutine, so events are run before the preview image is
    // looked at.
    p.bench.RunEvents();
    ASSERT_NE(tool->PreviewImage(), nullptr);
    // The name is built from the markup's Id, which the helper sets to "m".
    EXPECT_EQ(library->Asked, QStringList{QStringLiteral("bitmap-m.png")});
    EXPECT_EQ(tool->PreviewImage()->Image().size(), QSize(200, 100));
    EXPECT_DOUBLE_EQ(tool->PreviewImage()->scale(), 0.5);
    EXPECT_EQ(tool->Host().Overlay(), p.Overlay(0));
    p.bench.Screenshot(QStringLiteral("markup-library-hover"));

    // A new selection builds a new preview at the next move.
    library->SetSelectedMarkup(Markup(2));
    // The old preview goes as soon as the selection changes, before any move or event.
    EXPECT_EQ(tool->Host().Content(), nullptr);
    p.Move(*tool, Point2D(60, 690));
    p.bench.RunEvents();
    // Both markups have the Id "m", so a second request shows that the earlier thumbnail is not
    // reused just because its name matches.
    EXPECT_EQ(library->Asked.size(), 2);
}

TEST_F(MarkupLibraryToolTest, ALostCaptureBringsTheHoverPreviewBack)
{
    library->Selected = Markup(1);
    auto tool = Tool();
    ASSERT_TRUE(p.Press(*tool, Point2D(100, 400)));
    p.Move(*tool, Point2D(200, 300));
    // While the drag is under way the hover preview is off. The same flag is checked again after
    // the capture is lost.
    EXPECT_FALSE(tool->IsPreviewEnabled());
    auto gesture = p.bench.Captured(PointerSpec{}.id);
    ASSERT_TRUE(gesture && gesture->onCaptureLost);
    // The handler is called by hand in place of the platform, and the bench's own capture is
    // dropped after it. No release follows, so the drag must end without a stamp.
    gesture->onCaptureLost();
    p.bench.DropCapture(PointerSpec{}.id);
    p.bench.RunEvents();
    EXPECT_TRUE(tool->IsPreviewEnabled());
    EXPECT_TRUE(p.bench.Annotations().isEmpty());
    EXPECT_TRUE(p.Move(*tool, Point2D(50, 700)));
    EXPECT_NE(tool->Host().Content(), nullptr);
}

TEST_F(MarkupLibraryToolTest, AReplacedToolNoLongerHearsOfSelections)
{
    auto tool = Tool();
    EXPECT_EQ(library->SelectedMarkupChanged.SubscriberCount(), 1);
    // This releases the test's pointer to the tool, and the tool's subscription has to go with it.
    tool.reset();
    EXPECT_EQ(library->SelectedMarkupChanged.SubscriberCount(), 0);
    // Raising the event once more exercises the library after the tool is gone. A handler left
    // behind would run on a destroyed object.
    library->SetSelectedMarkup(Markup(1));
}

TEST_F(MarkupLibraryToolTest, TheFactoryRowMakesTheToolForItsType)
{
    // The factory wants pen creators, but the record made below is not a pen, so one that returns
    // null serves for both.
    Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory::PenCreator noPen =
        [](std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>, bool) {
            return std::shared_ptr<Shared::Canvas::Tools::ToolBase>();
        };
    class Settings final : public Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings
    {
    public:
        bool UseTouchToAnnotate() const override { return false; }
        Shared::Canvas::KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const override { return {}; }
        bool UseLegacyInk() const override { return true; }
        void SetLastFreeTextWidth(double) override {}
        void SetLastFreeTextHeight(double) override {}
    };
    Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory factory{std::make_shared<Settings>(), noPen, noPen};
    // A null library is refused while the rows are added, before a tool is asked for. The same
    // factory then accepts the complete set of services.
    EXPECT_THROW(Services::Tools::AddMarkupLibraryToolRows(factory, {p.bench.icons, p.bench.settings, p.bench.EraserFactory(), nullptr}),
                 Shared::Diagnostics::ArgumentNullException);
    Services::Tools::AddMarkupLibraryToolRows(factory, {p.bench.icons, p.bench.settings, p.bench.EraserFactory(), library});
    using Shared::Canvas::Tools::Model::KvPdfTool;
    using Shared::Canvas::Tools::Model::KvPdfToolType;
    const auto record = KvPdfTool::Create(KvPdfToolType::MarkupLibrary, Shared::Types::Numerics::ProportionF(1.0f),
                                          Shared::Types::Numerics::UFloat(2.0f), ColorComponents(0xFF102030u), nullptr,
                                          KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                                          KvPdfTool::LinePatterns::None, ColorComponents(),
                                          Shared::Types::Numerics::ProportionF(1.0f));
    // The factory hands out an input handler, so the tool has to be unwrapped from it before its
    // own type can be checked.
    const auto handler = std::dynamic_pointer_cast<ShapeToolInputHandler>(factory.Create(record));
    ASSERT_NE(handler, nullptr);
    const auto tool = std::dynamic_pointer_cast<MarkupLibraryTool>(handler->Tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Type(), KvPdfToolType::MarkupLibrary);
}

} // namespace

} // namespace markup_library_tool_test
} // namespace Kestrova::Controls::Testing
