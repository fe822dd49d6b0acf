/*
 * Drives LassoSelectionTool with loops of pointer samples and checks what ends up selected. The
 * fixture builds the tool with two of its hooks replaced, so that a test supplies the modifier
 * keys and sees the layer the loop is drawn on. A loop goes in as a press on a page, one batch of
 * moves and a release, all through a fake capture that the tool itself asks for. The result is
 * read from one SelectionState, which the tool and the test share and which keeps its content from
 * loop to loop within a test. Annotations live on page 1 of an in-memory document, and tests
 * compare them by pointer.
 */
#include "ToolFakes.h"

#include "Kv.Shared.Canvas.Tools/LassoSelectionTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/ToolInteractionService.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace lasso_selection_tool_test {

namespace {

namespace Doc = Shared::Document;
using Doc::Annotations::AnnotationType;
using Kestrova::Testing::Document::MemoryAnnotation;
using Kestrova::Testing::Document::MemoryDocument;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// Only the selected elements, the selected texts and the touch mode are real state here. The other
// getters give fixed answers and the other setters drop their argument, so a test cannot observe,
// for example, a change of selection mode through this class.
class SelectionState final : public Canvas::Model::UI::State::ICanvasModelUI
{
public:
    bool IsPageContextMenuOpen() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    bool IsPageContextMenuRefired() const override { return false; }
    bool IsSnappingEnabled() const override { return false; }
    SelectedElements& SelectedAnnotations() override { return elements; }
    SelectedTexts& SelectedText() override { return texts; }
    Canvas::Model::UI::State::SelectionMode SelectionMode() const override { return {}; }
    bool IsSelectionTouchMode() const override { return touchMode; }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsVirtualShiftKeyPressed() const override { return false; }
    bool IsMouseCursorHandledBySelection() const override { return false; }
    std::shared_ptr<Model::KvPdfTool> CurrentTool() const override { return nullptr; }
    std::shared_ptr<Model::KvPdfTool> PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return false; }
    Canvas::Model::UI::State::EditMode ActiveEditMode() const override { return {}; }
    bool IsShowToolIcon() const override { return false; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool) override {}
    void SetIsLightDismissMenuPresent(bool) override {}
    void SetSelectionMode(Canvas::Model::UI::State::SelectionMode) override {}
    void SetIsSelectionTouchMode(bool value) override { touchMode = value; }
    void SetIsVirtualShiftKeyVisible(bool) override {}
    void SetIsVirtualShiftKeyPressed(bool) override {}
    void SetIsMouseCursorHandledBySelection(bool) override {}
    void SetCurrentTool(std::shared_ptr<Model::KvPdfTool>) override {}
    void SetIsMultiLineToolInProgress(bool) override {}
    void SetActiveEditMode(Canvas::Model::UI::State::EditMode) override {}
    void SetIsShowToolIcon(bool) override {}
    void SetIsSnappingEnabled(bool) override {}

    // Public so that tests can seed, count and clear the selection directly, without going through
    // the tool.
    SelectedElements elements;
    SelectedTexts texts;
    bool touchMode = false;
};

// Overrides nothing, so each flag keeps the answer the interface itself gives.
class NoFlags final : public Canvas::Model::ICanvasModelFeatureFlags
{
};

// The loop's surface: what it was last asked to draw.
class RecordingLassoLayer final : public ILassoLayer
{
public:
    // Only the latest path and pen are kept, while the counter sees each call. A batch of several
    // samples that is drawn once therefore shows as one draw.
    void Draw(const QPainterPath& path, const QPen& pen) override
    {
        lastPath = path;
        lastPen = pen;
        ++draws;
    }
    // The layer stays readable after this, because the fixture keeps its own pointer to it.
    void Finish() override { finished = true; }

    QPainterPath lastPath;
    QPen lastPen;
    int draws = 0;
    bool finished = false;
};

// A page whose document page holds annotations.
class LassoPage final : public IToolPage
{
public:
    explicit LassoPage(std::shared_ptr<Doc::IPage> page) : page(std::move(page)) {}
    std::shared_ptr<Doc::IPage> DocumentPage() const override { return page; }
    // The page offers no editor. These tests look at the selection and change no document content
    // through the tool.
    std::shared_ptr<Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override { return nullptr; }
    double Scale() const override { return 1; }
    double RotationDegrees() const override { return 0; }
    // Read from a plain field, which the fixture's loop helper sets before the press.
    bool IncludeAnnotations() const override { return includeAnnotations; }
    // The shift makes page and viewer coordinates differ, so a mix-up of the two spaces shows:
    // page point (10, 10) is (110, 10) in the viewer.
    Types::Geometry::Matrix2D PageToViewer() const override { return Types::Geometry::Matrix2D::CreateTranslation(100, 0); }
    // No ink layer is handed out. The loop is drawn on the layer that comes from the tool's
    // CreateLayer hook instead.
    std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float, bool) override { return nullptr; }
    void IgnoreAnnotation(const QString&) override {}
    void UnignoreAnnotation(const QString&) override {}
    void InvalidateRegion(const Rectangle2D&) override {}

    std::shared_ptr<Doc::IPage> page;
    bool includeAnnotations = true;
};

// Stands for one press on a page. It remembers the capture handed to the tool, so that the test
// can feed moves and the release into that same object.
class LassoInput final : public IToolInput
{
public:
    LassoInput(std::shared_ptr<LassoPage> page, PointerInput first) : page(std::move(page)), first(first) {}
    PointerType Type() const override { return first.Type; }
    bool IsEraser() const override { return false; }
    bool IsTouchEnabled() const override { return true; }
    bool CanHandle(bool) const override { return true; }
    // Until the tool calls this during the press, the capture field is null. A test must therefore
    // see the press accepted before it adds samples, and a second call would replace the capture
    // the test drives.
    std::shared_ptr<IStrokeCapture> CapturePath() override
    {
        capture = std::make_shared<FakeCapture>(first);
        return capture;
    }
    std::shared_ptr<IToolPage> Page() const override { return page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }

    std::shared_ptr<LassoPage> page;
    PointerInput first;
    std::shared_ptr<FakeCapture> capture;
};

// An appearance of one stroked path: a horizontal line from (x1, y) to (x2, y).
class StrokeAppearance final : public Doc::Elements::IDocumentAppearance
{
public:
    // The bounds reach 1 above and below the line, half of the stroke thickness of 2 set below. A
    // line at y = 100 thus gives 99 to 101, the same bounds the stroke test gives its annotation.
    // The ends are not widened.
    StrokeAppearance(double x1, double x2, double y) : _bounds(x1, y - 1, x2, y + 1)
    {
        auto path = std::make_shared<Doc::Geometry::Elements::Path2D>();
        path->SetData(std::make_shared<Types::Geometry::PathGeometry2D>(
            Types::Geometry::PathFigure2D::CreateLine(Types::Geometry::Line2D(Point2D(x1, y), Point2D(x2, y)))));
        path->SetStroke(Types::Color::ColorComponents(0xFF000000u));
        // The colour has zero alpha, so only the stroke of the path is visible.
        path->SetFill(Types::Color::ColorComponents(0u));
        path->SetStrokeThickness(Types::Numerics::UFloat(2.0f));
        _paths.append(path);
    }
    Doc::Objects::DocumentObjectType ObjectType() const override { return Doc::Objects::DocumentObjectType::Appearance; }
    std::shared_ptr<Doc::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return _bounds; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Doc::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    // Both matrices of this appearance are identity, so the path's coordinates can be read
    // directly as page coordinates.
    Types::Geometry::Matrix2D Matrix() const override { return {}; }
    std::uint32_t PathCount() const override { return static_cast<std::uint32_t>(_paths.size()); }
    std::uint32_t ImageCount() const override { return 0; }
    bool UseHighlightMode() const override { return false; }
    QList<std::shared_ptr<Doc::Geometry::Elements::Path2D>> GetPaths() const override { return _paths; }
    QList<std::shared_ptr<Doc::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Doc::Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Doc::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

private:
    Rectangle2D _bounds;
    QList<std::shared_ptr<Doc::Geometry::Elements::Path2D>> _paths;
};

// GoogleTest builds a new fixture for each test, so the document, selection, layers and keys start
// fresh. Within one test they carry over from loop to loop.
class LassoSelectionToolTest : public ::testing::Test
{
protected:
    // The hooks installed here capture the fixture, so the tool must not outlive it. The tests
    // keep the tool in a local variable, which ends first. The eraser factory returns null, as no
    // eraser is wanted.
    std::unique_ptr<LassoSelectionTool> MakeTool()
    {
        auto tool = std::make_unique<LassoSelectionTool>(
            std::make_shared<FakeIconService>(), std::make_shared<Canvas::Services::ToolInteraction::ToolInteractionService>(),
            std::make_shared<KestrovaCanvas::VisualLayerSystem::VisualLayerManagerFactoryService>(),
            std::make_shared<Canvas::Services::Geometry::Win2dGeometryService>(), state,
            std::make_shared<FakeInkSettings>(), std::make_shared<FakeTransformer>(), std::make_shared<NoFlags>(),
            [] { return std::shared_ptr<IEraser>(); });
        // Each layer the tool asks for is appended, so a test can count the layers and still
        // inspect one after the tool has finished with it.
        tool->CreateLayer = [this] {
            layers.push_back(std::make_shared<RecordingLassoLayer>());
            return layers.back();
        };
        // Reads the field at the time of the call, so a test may change the keys after the tool is
        // built.
        tool->KeyState = [this] { return keys; };
        return tool;
    }

    // Bounds are in page coordinates. The returned pointer is the object placed on the page, so a
    // test can compare it with a selected element to tell exactly which one was caught.
    std::shared_ptr<MemoryAnnotation> Add(AnnotationType type, Rectangle2D bounds, QString id)
    {
        auto annotation = Kestrova::Testing::Document::CreateMemoryAnnotation(type);
        annotation->SetBounds(bounds);
        annotation->SetId(id);
        memoryPage()->Annotations().append(annotation);
        return annotation;
    }
    // Page numbers start at 1 here. The cast gives access to the mutable annotation list, which
    // the general page interface does not offer under this type; callers use the result without a
    // null check, relying on the document being the in-memory one.
    std::shared_ptr<Kestrova::Testing::Document::MemoryPage> memoryPage() const
    {
        return std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(document->GetPage(1));
    }

    // Draws a closed loop through points with the given pointer kind.
    void Lasso(LassoSelectionTool& tool, std::vector<Point2D> points, PointerType type = PointerType::Mouse)
    {
        // The page wrapper and the input are new for each loop, but the document page beneath them
        // is the same, so annotations persist between loops.
        auto page = std::make_shared<LassoPage>(document->GetPage(1));
        page->includeAnnotations = includeAnnotations;
        LassoInput input(page, PointerInput(1, type, points.front(), Types::Numerics::ProportionF(0.5f)));
        // A failed ASSERT returns from this helper only, and the calling test goes on. It also
        // guards the lines below, which need the capture created during an accepted press.
        ASSERT_TRUE(tool.ProcessPointerPressed(input));
        std::vector<PointerInput> batch;
        // Point 0 was already used for the press, so the moves start at index 1. A four-corner box
        // gives one press and three moves in a single batch.
        for (std::size_t i = 1; i < points.size(); ++i)
            batch.emplace_back(1, type, points[i], Types::Numerics::ProportionF(0.5f));
        input.capture->Add(batch);
        // The release repeats the last move's position. The loop therefore needs at least two
        // points, since calling back() on an empty batch is undefined.
        input.capture->Release(batch.back());
    }

    // Gives the four corners in order around the box without repeating the first. The closing edge
    // from (x1, y2) back to (x1, y1) is left to the tool.
    static std::vector<Point2D> Box(double x1, double y1, double x2, double y2)
    {
        return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    }

    std::shared_ptr<MemoryDocument> document = MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    std::shared_ptr<SelectionState> state = std::make_shared<SelectionState>();
    std::vector<std::shared_ptr<RecordingLassoLayer>> layers;
    // A default-constructed flags value is empty, so no modifier is held unless a test sets one.
    Qt::KeyboardModifiers keys;
    // What the page shows: the annotations or only the page.
    bool includeAnnotations = true;
};

// The interaction service is the second constructor argument and the only one passed as null, so
// the parameter name in the exception must be that service's.
TEST_F(LassoSelectionToolTest, AMissingServiceFailsNamingIt)
{
    try {
        LassoSelectionTool tool(std::make_shared<FakeIconService>(), nullptr,
                                std::make_shared<KestrovaCanvas::VisualLayerSystem::VisualLayerManagerFactoryService>(),
                                std::make_shared<Canvas::Services::Geometry::Win2dGeometryService>(), state,
                                std::make_shared<FakeInkSettings>(), std::make_shared<FakeTransformer>(),
                                std::make_shared<NoFlags>(), [] { return std::shared_ptr<IEraser>(); });
        // Reached only when the constructor accepts the null. An exception of another type is not
        // caught here and fails the test through GoogleTest.
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("tiService"));
    }
    auto tool = MakeTool();
    EXPECT_TRUE(tool->IsPrecise());
    EXPECT_FALSE(tool->EnableEraser());
}

// The old annotation at 400 to 450 lies outside both loops, so whether it stays selected depends
// on the press alone and not on being caught again.
TEST_F(LassoSelectionToolTest, ThePressClearsTheSelectionUnlessControlIsHeld)
{
    auto old = Add(AnnotationType::Rectangle, Rectangle2D(400, 400, 450, 450), QStringLiteral("old"));
    auto inside = Add(AnnotationType::Rectangle, Rectangle2D(20, 20, 40, 40), QStringLiteral("inside"));
    auto tool = MakeTool();

    // The first loop is empty on purpose. Had it caught something, a replaced selection could not
    // be told from a cleared one.
    state->elements.Add(old);
    Lasso(*tool, Box(300, 300, 310, 310)); // catches nothing
    EXPECT_EQ(state->elements.Count(), 0);

    state->elements.Add(old);
    keys = Qt::ControlModifier;
    Lasso(*tool, Box(10, 10, 50, 50));
    // With Control held the earlier element survives and the new catch is appended, so the order
    // is old first, then inside.
    ASSERT_EQ(state->elements.Count(), 2);
    EXPECT_EQ(state->elements.At(0), old);
    EXPECT_EQ(state->elements.At(1), inside);
}

// The stroke runs from x = 0 to 200 and the loop starts at x = 150, so only its last quarter is
// inside. The middle of the bounds, (100, 100), is outside, so a test on the centre or on full
// containment would miss it.
TEST_F(LassoSelectionToolTest, CrossingPartOfAStrokeSelectsIt)
{
    auto stroke = Add(AnnotationType::Path, Rectangle2D(0, 99, 200, 101), QStringLiteral("ink"));
    // The appearance supplies the actual stroked path, which matches the bounds given to the
    // annotation.
    stroke->SetAppearance(std::make_shared<StrokeAppearance>(0, 200, 100));
    auto tool = MakeTool();
    // The loop holds only the stroke's right end.
    Lasso(*tool, Box(150, 80, 250, 120));
    ASSERT_EQ(state->elements.Count(), 1);
    EXPECT_EQ(state->elements.At(0), stroke);

    // A loop beside the stroke catches nothing.
    state->elements.Clear();
    // The loop lies within the stroke's horizontal span but ends at y = 98.5. The stroke's edge is
    // at 99, half its thickness from the centre line, which leaves a gap of 0.5.
    Lasso(*tool, Box(50, 80, 60, 98.5));
    EXPECT_EQ(state->elements.Count(), 0);
}

// The loop around 10 to 50 holds a and c, while b sits far off at 300. Two members are caught, so
// adding the whole group once for each of them would give six entries instead of three.
TEST_F(LassoSelectionToolTest, AMemberCaughtBringsItsWholeGroupOnce)
{
    auto a = Add(AnnotationType::Rectangle, Rectangle2D(20, 20, 40, 40), QStringLiteral("a"));
    auto b = Add(AnnotationType::Rectangle, Rectangle2D(300, 300, 340, 340), QStringLiteral("b"));
    auto c = Add(AnnotationType::Ellipse, Rectangle2D(25, 25, 35, 35), QStringLiteral("c"));
    const QStringList members{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Each member carries the same id list, so the group can be found from whichever one is
    // caught. The cast must succeed for both annotation types used here, as its result is used
    // unchecked.
    for (const auto& m : {a, b, c})
        std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryMarkup>(m)->SetGroup(true, QStringLiteral("a"), members);
    auto tool = MakeTool();
    Lasso(*tool, Box(10, 10, 50, 50));
    ASSERT_EQ(state->elements.Count(), 3);
    QStringList ids;
    for (int i = 0; i < state->elements.Count(); ++i)
        ids.append(std::dynamic_pointer_cast<Doc::Annotations::IDocumentAnnotation>(state->elements.At(i))->Id());
    // The order within the selection is not part of this check. Sorting makes the ids comparable
    // with the member list, which is already in alphabetical order.
    ids.sort();
    EXPECT_EQ(ids, members);
}

// The same tool is used for both loops. The pen loop after the finger loop shows that the mode is
// switched back, not merely left at its initial false.
TEST_F(LassoSelectionToolTest, AFingerPutsTheSelectionIntoTouchMode)
{
    Add(AnnotationType::Rectangle, Rectangle2D(20, 20, 40, 40), QStringLiteral("a"));
    auto tool = MakeTool();
    Lasso(*tool, Box(10, 10, 50, 50), PointerType::Touch);
    EXPECT_TRUE(state->touchMode);
    Lasso(*tool, Box(10, 10, 50, 50), PointerType::Pen);
    EXPECT_FALSE(state->touchMode);
}

// Both annotations lie wholly inside the loop and overlap each other, so only their type can
// explain why one is caught and the other is not.
TEST_F(LassoSelectionToolTest, TextReviewMarksAreNeverCaught)
{
    Add(AnnotationType::TextHighlight, Rectangle2D(20, 20, 40, 40), QStringLiteral("mark"));
    auto note = Add(AnnotationType::Note, Rectangle2D(22, 22, 30, 30), QStringLiteral("note"));
    auto tool = MakeTool();
    Lasso(*tool, Box(10, 10, 50, 50));
    ASSERT_EQ(state->elements.Count(), 1);
    EXPECT_EQ(state->elements.At(0), note);
}

// Feeds the capture by hand instead of using the fixture's helper, because the loop has to be
// examined between the moves and the release.
TEST_F(LassoSelectionToolTest, TheLoopIsADashedLineInViewerSpaceGoneAtTheEnd)
{
    auto tool = MakeTool();
    auto page = std::make_shared<LassoPage>(document->GetPage(1));
    LassoInput input(page, PointerInput(1, PointerType::Mouse, Point2D(10, 10), Types::Numerics::ProportionF(0.5f)));
    ASSERT_TRUE(tool->ProcessPointerPressed(input));
    input.capture->Add({PointerInput(1, PointerType::Mouse, Point2D(20, 10), Types::Numerics::ProportionF(0.5f)),
                        PointerInput(1, PointerType::Mouse, Point2D(20, 30), Types::Numerics::ProportionF(0.5f))});
    ASSERT_EQ(layers.size(), 1u);
    // Two samples arrived in one batch, and one draw is expected for the batch rather than one for
    // each sample.
    EXPECT_EQ(layers[0]->draws, 1);
    EXPECT_EQ(layers[0]->lastPen.style(), Qt::DashLine);
    EXPECT_EQ(layers[0]->lastPen.widthF(), LassoSelectionTool::StrokeThickness);
    EXPECT_EQ(layers[0]->lastPen.color(), QColor::fromRgba(LassoSelectionTool::LoopColor));
    // The page is shifted 100 to the right in the viewer.
    EXPECT_EQ(tool->ViewerPath().front(), Point2D(110, 10));
    // The page path keeps the untransformed position of the last sample, unlike the viewer path
    // checked above.
    EXPECT_EQ(tool->PagePath().back(), Point2D(20, 30));
    // The release has to finish the layer and empty the collected path, so that nothing of this
    // loop is left for the next one.
    input.capture->Release(PointerInput(1, PointerType::Mouse, Point2D(20, 30), Types::Numerics::ProportionF(0.5f)));
    EXPECT_TRUE(layers[0]->finished);
    EXPECT_TRUE(tool->PagePath().empty());
}

// Adds nothing to the base fixture. TEST_F takes the suite name from the class, so this gives the
// hidden-annotation test a suite of its own.
class LassoHiddenAnnotationsTest : public LassoSelectionToolTest
{
};

// With the annotations hidden the user sees none of them, so a loop over
// them catches none: the selection stays empty, and the selection's move
// and delete have nothing to act on. Shown again, the same loop catches.
TEST_F(LassoHiddenAnnotationsTest, ALoopOverHiddenAnnotationsCatchesNone)
{
    struct Row
    {
        AnnotationType type;
        Rectangle2D bounds;
        std::vector<Point2D> loop;
    };
    // Each loop fully encloses its annotation's bounds, for example 20 to 140 within 10 to 200 for
    // the free text. A miss can then only come from the annotations being hidden.
    const std::vector<Row> rows = {
        {AnnotationType::Rectangle, Rectangle2D(20, 20, 40, 40), Box(10, 10, 50, 50)},
        {AnnotationType::Ellipse, Rectangle2D(20, 20, 40, 40), Box(15, 15, 45, 45)},
        {AnnotationType::Note, Rectangle2D(22, 22, 30, 30), Box(10, 10, 50, 50)},
        {AnnotationType::FreeText, Rectangle2D(20, 20, 140, 40), Box(10, 10, 200, 50)},
    };
    // The document and the selection are shared by all rows, so each row clears the annotations at
    // its start and the selection at its end.
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        memoryPage()->Annotations().clear();
        auto caught = Add(row.type, row.bounds, QStringLiteral("a"));
        auto other = Add(AnnotationType::Rectangle, Rectangle2D(400, 400, 450, 450), QStringLiteral("b"));
        auto tool = MakeTool();

        // A selection made while they were shown is dropped at the press.
        includeAnnotations = false;
        state->elements.Add(other);
        Lasso(*tool, row.loop);
        EXPECT_EQ(state->elements.Count(), 0);
        keys = Qt::ControlModifier;
        // With Control the press keeps the selection, which is already empty, and this loop
        // encloses both annotations. A count of zero therefore shows that neither was added.
        Lasso(*tool, Box(0, 0, 600, 700));
        // Control must be released again before the next row, whose first press is expected to
        // drop the selected element.
        keys = {};
        EXPECT_EQ(state->elements.Count(), 0);
        // Hidden does not mean removed: both annotations must still be on the page, and the first
        // must keep its bounds.
        ASSERT_EQ(memoryPage()->Annotations().size(), 2);
        EXPECT_EQ(caught->Bounds(), row.bounds);

        includeAnnotations = true;
        // The same loop with the annotations shown is the counter-check. The second annotation at
        // 400 is outside each row's loop, so exactly one is caught.
        Lasso(*tool, row.loop);
        ASSERT_EQ(state->elements.Count(), 1);
        EXPECT_EQ(state->elements.At(0), caught);
        state->elements.Clear();
    }
}

} // namespace

} // namespace lasso_selection_tool_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
