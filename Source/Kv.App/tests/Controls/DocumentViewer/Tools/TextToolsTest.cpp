/*
 * Runs the text selection, review and removal tools over pages of known words and checks the
 * resulting marks, selection, cursor and undo steps. ViewerBench supplies page, canvas state and
 * settings; MakeTextTool builds a tool on it, a drag selects text, and Marks and Boxes turn the
 * result into plain numbers to compare. Some work runs on the thread pool, so the tests pump
 * events until a count is reached before they read anything.
 */
#include "ViewerToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewRemoveTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>

namespace Kestrova::Controls::Testing {
namespace text_tools_test {

namespace {

using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Markup::IDocumentTextReview;
using Shared::Types::Geometry::TextQuad2D;

// Line 1 (y 700-710): "alpha" 100-125, "beta" 130-150, "gamma" 155-180.
// Line 2 (y 680-690): "delta" 100-125, "epsilon" 130-165.
// Line 3 (y 660-670): "zeta" 100-120, "eta" 125-140, "theta" 145-170.
void ThreeLines(ViewerBench& v)
{
    // Each character is 5 wide and so is each gap: "alpha" covers 100-125 and "beta" starts at
    // 130. The expected boxes and word middles in the tests follow from this.
    v.SetText({{700, {"alpha", "beta", "gamma"}}, {680, {"delta", "epsilon"}}, {660, {"zeta", "eta", "theta"}}});
}

// Builds whichever tool type is asked for. Types whose constructor takes the selection settings
// also get a tool record, the given one or a default of the type; for the others a passed record
// is not used.
template <typename T>
std::shared_ptr<T> MakeTextTool(ViewerBench& v, KvPdfToolType type, std::shared_ptr<KvPdfTool> record = nullptr)
{
    std::shared_ptr<T> tool;
    // The branch not taken is discarded at compile time, so T needs only one of the two
    // constructors.
    if constexpr (std::is_constructible_v<T, std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService>,
                                          std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings>,
                                          EraserFactory,
                                          std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>,
                                          std::shared_ptr<ISelectionToolSettings>>) {
        tool = std::make_shared<T>(v.bench.icons, v.bench.settings, v.bench.EraserFactory(), v.canvas, v.settings);
        tool->SetTool(record ? record : Record(type));
    } else {
        tool = std::make_shared<T>(v.bench.icons, v.bench.settings, v.bench.EraserFactory(), v.canvas);
    }
    tool->SetType(type);
    return tool;
}

// Keeps the document's order and skips annotations that are no text review; tests rely on that
// order when they index the result.
std::vector<std::shared_ptr<IDocumentTextReview>> Marks(ViewerBench& v)
{
    std::vector<std::shared_ptr<IDocumentTextReview>> marks;
    for (const auto& a : v.bench.Annotations())
        if (auto mark = std::dynamic_pointer_cast<IDocumentTextReview>(a))
            marks.push_back(mark);
    return marks;
}

// Each region as its box: x1, y1, x2, y2.
std::vector<std::array<double, 4>> Boxes(const QList<TextQuad2D>& regions)
{
    std::vector<std::array<double, 4>> boxes;
    for (const auto& r : regions) {
        const auto b = r.Bounds();
        // Rounds to a thousandth, so that boxes can be compared with == despite small
        // floating-point errors.
        const auto round = [](double x) { return std::round(x * 1000) / 1000; };
        boxes.push_back({round(b.MinX()), round(b.MinY()), round(b.MaxX()), round(b.MaxY())});
    }
    return boxes;
}

// Counts all annotations on the page, not the new ones: a test that adds a second and a third mark
// passes 2 and then 3.
bool Added(ViewerBench& v, qsizetype count = 1)
{
    return v.bench.RunUntil([&] { return v.bench.Annotations().size() >= count; });
}

// An existing mark of the kind over the boxes.
void AddMark(ViewerBench& v, AnnotationType type, const std::vector<Rectangle2D>& boxes)
{
    // Any type other than TextHighlight yields an underline. The bounds are the union of the
    // boxes, while the regions keep them apart, one per line.
    std::shared_ptr<Shared::Document::Data::DataTextReviewBase> record;
    if (type == AnnotationType::TextHighlight)
        record = std::make_shared<Shared::Document::Data::DataTextHighlight>();
    else
        record = std::make_shared<Shared::Document::Data::DataTextUnderline>();
    QList<TextQuad2D> regions;
    Rectangle2D bounds;
    for (const auto& box : boxes) {
        regions.append(box.ToQuadrilateral());
        bounds = bounds.Union(box);
    }
    record->SetRegions(regions);
    record->SetBounds(bounds);
    record->SetPage(v.bench.Page()->DocumentPage());
    record->SetColor(ColorComponents(0xFFFFFF00u));
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(v.bench.Editor().AddAnnotation(record));
}

// One drag and the boxes it should mark, top line first, each as x1, y1, x2, y2. The name also
// becomes part of the test's name.
struct DragCase
{
    const char* name;
    Point2D start;
    Point2D end;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::array<double, 4>> regions;
};

class HighlightDragTest : public ::testing::TestWithParam<DragCase>
{
};

// Runs each case in both directions, with a new page each time, and expects the same regions in
// the same order. One drag gives one mark however many lines it crosses.
TEST_P(HighlightDragTest, TheMarkHoldsOneRegionPerLineWhicheverWayTheDragRuns)
{
    const auto& c = GetParam();
    for (const bool backwards : {false, true}) {
        ViewerBench v;
        ThreeLines(v);
        Style style;
        style.color = ColorComponents(0xFFFFE000u);
        style.opacity = 0.5f;
        auto tool = MakeTextTool<TextHighlightTool>(v, KvPdfToolType::TextHighlight,
                                                    Record(KvPdfToolType::TextHighlight, style));
        PointerSpec mouse = Mouse(c.modifiers);
        if (backwards)
            v.Drag(*tool, c.end, c.start, mouse);
        else
            v.Drag(*tool, c.start, c.end, mouse);
        ASSERT_TRUE(Added(v)) << c.name << backwards;
        const auto marks = Marks(v);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0]->Type(), AnnotationType::TextHighlight);
        EXPECT_EQ(Boxes(marks[0]->Regions()), c.regions) << c.name << " backwards " << backwards;
        // The tool's colour with its opacity as alpha: (byte)(0.5 × 255 + 0.5).
        EXPECT_EQ(marks[0]->Color(), ColorComponents(0x80FFE000u));
        EXPECT_TRUE(v.bench.Page()->layers.back()->finished);
        // The drag's layer is merged once and finished, and carries a blend override, which the
        // plain select tool's layer does not.
        EXPECT_EQ(v.bench.Page()->layers.back()->merges, 1);
        EXPECT_TRUE(v.bench.Page()->layers.back()->blendModeOverride);
    }
}

// By characters, 137 lies in 'e' (135-140) and 167 in 'm' (165-170), giving 135 to 165. By words,
// "beta" has its middle at 140 and "gamma" at 167.5, both between 137 and 170, so both are taken
// whole. On the last line, "eta" with its middle at 132.5 is inside the end at 139 and "theta" at
// 157.5 is not; the line between is taken in full.
INSTANTIATE_TEST_SUITE_P(
    Drags, HighlightDragTest,
    ::testing::Values(
        // From inside "beta" to inside "gamma": characters from 'e' to 'm'.
        DragCase{"characters", Point2D(137, 705), Point2D(167, 705), {}, {{135, 700, 165, 710}}},
        // With Shift: whole words, each taken when its middle is inside.
        DragCase{"words", Point2D(137, 705), Point2D(170, 705), Qt::ShiftModifier, {{130, 700, 180, 710}}},
        // Three lines: the first from "beta", the last up to "eta".
        DragCase{"three lines",
                 Point2D(131, 705),
                 Point2D(139, 665),
                 Qt::ShiftModifier,
                 {{130, 700, 180, 710}, {100, 680, 165, 690}, {100, 660, 140, 670}}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "three lines"
        // becomes "three_lines".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A drag that hits no text must leave no mark, no undo step and no change to the selection, yet
// its layer still has to be finished.
TEST(TextToolsTest, ADragOverNoTextChangesNothing)
{
    ViewerBench v;
    ThreeLines(v);
    auto tool = MakeTextTool<TextHighlightTool>(v, KvPdfToolType::TextHighlight);
    // Any object will do here; it is put in so that a cleared selection would show.
    v.canvas->SelectedAnnotations().Add(v.bench.Page()->DocumentPage()->ExtractText());

    v.Drag(*tool, Point2D(300, 400), Point2D(400, 300));
    // Nothing can be waited for when nothing should happen, so events run to let a late mark
    // appear.
    v.bench.RunEvents(20);

    EXPECT_TRUE(v.bench.Annotations().isEmpty());
    EXPECT_EQ(v.canvas->SelectedAnnotations().Count(), 1);
    EXPECT_FALSE(v.bench.CanUndo());
    EXPECT_TRUE(v.bench.Page()->layers.back()->finished);
}

// The drag from 131 to 149 with Shift holds the middle of "beta" at 140, so just that word is
// taken. With the setting off the contents stay empty.
TEST(TextToolsTest, AutoCommentTextReviewPutsTheSelectedTextIntoTheContents)
{
    for (const bool autoComment : {false, true}) {
        ViewerBench v;
        ThreeLines(v);
        v.settings->autoComment = autoComment;
        auto tool = MakeTextTool<TextHighlightTool>(v, KvPdfToolType::TextHighlight);
        v.Drag(*tool, Point2D(131, 705), Point2D(149, 705), Mouse(Qt::ShiftModifier));
        ASSERT_TRUE(Added(v));
        EXPECT_EQ(v.bench.Annotations()[0]->Contents(), autoComment ? QStringLiteral("beta") : QString())
            << autoComment;
    }
}

// Counts the text highlights reported; the pool reports them.
class HighlightCampaign final : public ::Kestrova::Services::NullCampaign
{
public:
    void TrackUseTextHighlighter() override { ++Highlights; }
    // Atomic because a pool thread raises it while the test thread reads it.
    std::atomic<int> Highlights{0};
};

// Both tools report to the same campaign, and the strikeout comes first. If it counted as well,
// the total would reach three instead of two.
TEST(TextToolsTest, OnlyAnAddedTextHighlightIsReportedAsAHighlighterUse)
{
    ViewerBench v;
    ThreeLines(v);
    auto campaign = std::make_shared<HighlightCampaign>();
    auto strikeout = MakeTextTool<TextStrikeoutTool>(v, KvPdfToolType::TextStrikeout);
    strikeout->SetCampaign(campaign);
    v.Drag(*strikeout, Point2D(101, 685), Point2D(164, 685));
    ASSERT_TRUE(Added(v));

    auto highlight = MakeTextTool<TextHighlightTool>(v, KvPdfToolType::TextHighlight);
    highlight->SetCampaign(campaign);
    v.Drag(*highlight, Point2D(101, 705), Point2D(179, 705));
    ASSERT_TRUE(Added(v, 2));
    // The report may come after the annotation is listed, so it is awaited on its own.
    ASSERT_TRUE(v.bench.RunUntil([&] { return campaign->Highlights.load() >= 1; }));
    v.Drag(*highlight, Point2D(101, 665), Point2D(169, 665));
    ASSERT_TRUE(Added(v, 3));
    ASSERT_TRUE(v.bench.RunUntil([&] { return campaign->Highlights.load() >= 2; }));
    EXPECT_EQ(campaign->Highlights.load(), 2) << "the strikeout is no highlighter use";
}

// One Undo removes the whole mark and one Redo brings it back.
TEST(TextToolsTest, AMarkUndoesAndRedoesAsOneStep)
{
    ViewerBench v;
    ThreeLines(v);
    auto tool = MakeTextTool<TextStrikeoutTool>(v, KvPdfToolType::TextStrikeout);
    v.Drag(*tool, Point2D(101, 705), Point2D(179, 705));
    ASSERT_TRUE(Added(v));
    EXPECT_EQ(v.bench.Annotations()[0]->Type(), AnnotationType::TextStrikeout);
    // The page is told once, by the mark's id, to leave the new mark out of its own drawing.
    EXPECT_EQ(v.bench.Page()->Ignored(), std::vector<QString>{v.bench.Annotations()[0]->Id()});

    v.bench.Undo();
    EXPECT_TRUE(v.bench.Annotations().isEmpty());
    v.bench.Redo();
    EXPECT_EQ(v.bench.Annotations().size(), 1);
    v.bench.Screenshot(QStringLiteral("text-strikeout"));
}

// A thickness below 1 is raised to 1, so 0.25 and 0 both give 1, while 2 and 3 pass unchanged.
// Only the squiggly record carries appearance paths; underline and strikeout have none.
TEST(TextToolsTest, LineMarksAreNeverThinnerThanOneAndOnlyTheSquigglyKeepsItsWaves)
{
    struct Case
    {
        KvPdfToolType type;
        float thickness;
        float expected;
        bool appearance;
    };
    const Case cases[] = {
        {KvPdfToolType::TextUnderline, 0.25f, 1.0f, false},
        {KvPdfToolType::TextUnderline, 3.0f, 3.0f, false},
        {KvPdfToolType::TextStrikeout, 0.0f, 1.0f, false},
        {KvPdfToolType::TextSquiggly, 2.0f, 2.0f, true},
    };
    for (const auto& c : cases) {
        ViewerBench v;
        ThreeLines(v);
        v.world.useRealEditor = false;
        Style style;
        style.thickness = c.thickness;
        auto record = Record(c.type, style);
        std::shared_ptr<TextSelectTool> tool;
        if (c.type == KvPdfToolType::TextUnderline)
            tool = MakeTextTool<TextUnderlineTool>(v, c.type, record);
        else if (c.type == KvPdfToolType::TextStrikeout)
            tool = MakeTextTool<TextStrikeoutTool>(v, c.type, record);
        else
            tool = MakeTextTool<TextSquigglyTool>(v, c.type, record);
        EXPECT_FALSE(tool->HighlightMode());
        v.Drag(*tool, Point2D(101, 705), Point2D(179, 705));
        ASSERT_TRUE(v.bench.RunUntil([&] { return v.bench.RecordCount() == 1; }));
        v.bench.RunEvents(10);
        auto data = v.bench.LastRecord();
        // Stays at -1 if the record is none of the three kinds, which matches no expected value.
        float thickness = -1;
        if (auto u = std::dynamic_pointer_cast<Shared::Document::Data::DataTextUnderline>(data))
            thickness = u->StrokeThickness();
        if (auto s = std::dynamic_pointer_cast<Shared::Document::Data::DataTextStrikeout>(data))
            thickness = s->StrokeThickness();
        if (auto q = std::dynamic_pointer_cast<Shared::Document::Data::DataTextSquiggly>(data))
            thickness = q->StrokeThickness();
        EXPECT_FLOAT_EQ(thickness, c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(data->Appearance() != nullptr && !data->Appearance()->Paths().isEmpty(), c.appearance)
            << static_cast<int>(c.type);
    }
}

// Neither the style's opacity of 0.2 nor the fill's own alpha of 0x40 reaches the mark: 0x40A01020
// becomes 0xFFA01020. The other tools here take their colour and opacity from the style.
TEST(TextToolsTest, TheTextRedactionMarkIsOpaqueInTheFillColourWithItsPreviewAsAppearance)
{
    ViewerBench v;
    ThreeLines(v);
    Style style;
    style.opacity = 0.2f;
    style.fill = ColorComponents(0x40A01020u);
    auto tool = MakeTextTool<TextRedactionTool>(v, KvPdfToolType::TextRedaction,
                                                Record(KvPdfToolType::TextRedaction, style));
    v.Drag(*tool, Point2D(101, 705), Point2D(179, 705));
    ASSERT_TRUE(Added(v));
    const auto marks = Marks(v);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->Type(), AnnotationType::TextRedactionPreview);
    EXPECT_EQ(marks[0]->Color(), ColorComponents(0xFFA01020u));
}

// The mark's id is put on the page's ignore list before the outcome of the add is known, so a
// failure has to take it off again. Both lists must match: each id ignored is also unignored.
TEST(TextToolsTest, AFailedAddLeavesNoMarkOnTheScreen)
{
    ViewerBench v;
    ThreeLines(v);
    v.world.useRealEditor = false;
    v.bench.editorMode = Kestrova::Testing::Tools::EditorMode::Fails;
    auto tool = MakeTextTool<TextHighlightTool>(v, KvPdfToolType::TextHighlight);
    v.Drag(*tool, Point2D(101, 705), Point2D(179, 705));
    // The pool unignores, then repaints: wait for the repaint, the last of the two.
    ASSERT_TRUE(v.bench.RunUntil([&] { return v.bench.Page()->InvalidatedCount() >= 1; }));
    EXPECT_EQ(v.bench.Page()->Unignored(), v.bench.Page()->Ignored());
}

// Two identical touch drags, the first with touch drawing off and the second with it on. Only the
// second selects; it also clears the annotation selection, switches the canvas to touch mode and
// adds nothing to the document.
TEST(TextToolsTest, TheSelectToolPutsTheSelectionIntoTheCanvasState)
{
    ViewerBench v;
    ThreeLines(v);
    auto tool = MakeTextTool<TextSelectTool>(v, KvPdfToolType::TextSelect);
    // This direct call is the first of the two extractions counted below; the second is the
    // hover's.
    v.canvas->SelectedAnnotations().Add(v.bench.Page()->DocumentPage()->ExtractText());
    v.Drag(*tool, Point2D(131, 705), Point2D(149, 705), Touch());
    ASSERT_EQ(v.canvas->SelectedText().Count(), 0) << "touch does not select without touch drawing";
    // The hover of those moves had the page's text extracted on the pool.
    ASSERT_TRUE(v.bench.RunUntil([&] { return v.MemoryPage().ExtractTextCalls() == 2; }));
    v.bench.RunEvents(20);

    v.bench.touchEnabled = true;
    v.Drag(*tool, Point2D(131, 705), Point2D(149, 705), Touch());
    ASSERT_EQ(v.canvas->SelectedText().Count(), 1);
    EXPECT_EQ(v.canvas->SelectedText().At(0)->ToString(), QStringLiteral("beta"));
    EXPECT_EQ(v.canvas->SelectedAnnotations().Count(), 0);
    EXPECT_TRUE(v.canvas->touchMode);
    EXPECT_FALSE(v.bench.Page()->layers.back()->blendModeOverride);
    EXPECT_TRUE(v.bench.Annotations().isEmpty());
    // The page text is extracted once and reused.
    EXPECT_EQ(v.MemoryPage().ExtractTextCalls(), 2);
    EXPECT_TRUE(v.bench.Page()->layers.back()->finished);
}

// The pages' words differ in height and left edge, 700 from 100 and 500 from 200, so text taken
// from the wrong page cannot give the expected box. "omega" has five characters of 5, hence 200 to
// 225.
TEST(TextToolsTest, ADragOnASecondPageMarksThatPagesTextNotTheFirstPages)
{
    ViewerBench v({BenchPageSize{}, BenchPageSize{}});
    v.SetText({{700, {"alpha", "beta"}}}, 100, 10, 0);
    v.SetText({{500, {"omega", "psi"}}}, 200, 10, 1);
    auto tool = MakeTextTool<TextHighlightTool>(v, KvPdfToolType::TextHighlight);
    v.settings->autoComment = true;
    v.Drag(*tool, Point2D(101, 705), Point2D(124, 705), Mouse(), 4, 0);
    ASSERT_TRUE(Added(v));
    // A pen drag: no hover brings the second page's text in first.
    v.Drag(*tool, Point2D(201, 505), Point2D(224, 505), Pen(), 4, 1);
    ASSERT_TRUE(v.bench.RunUntil([&] { return v.bench.Annotations(1).size() >= 1; }));
    EXPECT_EQ(v.bench.Annotations(0).size(), 1);
    const auto mark = std::dynamic_pointer_cast<IDocumentTextReview>(v.bench.Annotations(1)[0]);
    ASSERT_TRUE(mark);
    EXPECT_EQ(Boxes(mark->Regions()), (std::vector<std::array<double, 4>>{{200, 500, 225, 510}}));
    EXPECT_EQ(mark->Contents(), QStringLiteral("omega"));
}

// The first move starts the extraction without waiting for it, so the cursor is still an arrow
// even though the pointer is over "alpha".
TEST(TextToolsTest, TheHoverFindsTextOnceThePoolHasExtractedItAndTheDragReusesIt)
{
    ViewerBench v;
    ThreeLines(v);
    auto tool = MakeTextTool<TextSelectTool>(v, KvPdfToolType::TextSelect);
    v.Move(*tool, Point2D(110, 705));
    EXPECT_EQ(v.world.cursor, ToolCursors::Arrow);
    ASSERT_TRUE(v.bench.RunUntil([&] { return v.MemoryPage().ExtractTextCalls() == 1; }));
    v.bench.RunEvents(20);
    // The cursor is worked out on a move, so the pointer has to move again, here by one unit,
    // before the extracted text shows.
    v.Move(*tool, Point2D(111, 705));
    EXPECT_EQ(v.world.cursor, ToolCursors::IBeam);
    v.Move(*tool, Point2D(111, 400));
    EXPECT_EQ(v.world.cursor, ToolCursors::Arrow);

    v.Drag(*tool, Point2D(101, 705), Point2D(124, 705));
    ASSERT_EQ(v.canvas->SelectedText().Count(), 1);
    EXPECT_EQ(v.canvas->SelectedText().At(0)->ToString(), QStringLiteral("alpha"));
    // Still one extraction: the drag used the text the hover had fetched.
    EXPECT_EQ(v.MemoryPage().ExtractTextCalls(), 1);
}

// The highlighter's eraser touches highlights only. The selection starts at "beta", so A keeps 100
// to 130 and loses the rest; B lies wholly inside it and is deleted; the underline over the same
// words stays whole.
TEST(TextToolsTest, ErasingWithAReviewToolCutsOrDeletesItsOwnKindInOneStep)
{
    ViewerBench v;
    ThreeLines(v);
    // A: all of line 1; B: "delta"; C, an underline over line 1.
    AddMark(v, AnnotationType::TextHighlight, {Rectangle2D(100, 700, 180, 710)});
    AddMark(v, AnnotationType::TextHighlight, {Rectangle2D(100, 680, 125, 690)});
    AddMark(v, AnnotationType::TextUnderline, {Rectangle2D(100, 700, 180, 710)});
    auto tool = MakeTextTool<TextHighlightTool>(v, KvPdfToolType::TextHighlight);

    // The pen's eraser end selects from "beta" on line 1 to the end of line 2.
    v.Drag(*tool, Point2D(131, 705), Point2D(164, 685), Pen(false, true));
    v.bench.RunEvents(20);

    const auto marks = Marks(v);
    ASSERT_EQ(marks.size(), 2u);
    std::vector<std::array<double, 4>> highlight;
    std::vector<std::array<double, 4>> underline;
    // The conditional picks which vector is assigned. That is enough because one mark of each kind
    // should be left; two of a kind would overwrite each other.
    for (const auto& m : marks)
        (m->Type() == AnnotationType::TextHighlight ? highlight : underline) = Boxes(m->Regions());
    EXPECT_EQ(highlight, (std::vector<std::array<double, 4>>{{100, 700, 130, 710}}));
    EXPECT_EQ(underline, (std::vector<std::array<double, 4>>{{100, 700, 180, 710}}));
    EXPECT_TRUE(v.bench.erasers.empty());

    // A single Undo restores both the cut mark and the deleted one, as they were changed in one
    // step.
    v.bench.Undo();
    EXPECT_EQ(Marks(v).size(), 3u);
}

TEST(TextToolsTest, TheRemoveToolCutsEveryKindInOneStepAndDeletesWhatIsFullyCovered)
{
    ViewerBench v;
    ThreeLines(v);
    AddMark(v, AnnotationType::TextHighlight, {Rectangle2D(100, 700, 180, 710)});
    AddMark(v, AnnotationType::TextUnderline, {Rectangle2D(100, 700, 180, 710), Rectangle2D(100, 680, 165, 690)});
    AddMark(v, AnnotationType::TextHighlight, {Rectangle2D(130, 700, 150, 710)});
    auto tool = MakeTextTool<TextReviewRemoveTool>(v, KvPdfToolType::TextReviewEraser);

    // "beta" on line 1, by words.
    v.Drag(*tool, Point2D(131, 705), Point2D(149, 705), Mouse(Qt::ShiftModifier));
    // The erasing runs on the pool as one step.
    ASSERT_TRUE(Shared::Types::Async::ThreadPool::WaitUntilAllIdle(std::chrono::seconds(5)));
    v.bench.RunEvents(10);
    ASSERT_EQ(Marks(v).size(), 2u);

    std::vector<std::vector<std::array<double, 4>>> kept;
    for (const auto& m : Marks(v))
        kept.push_back(Boxes(m->Regions()));
    // What lies left and right of "beta" stays, in the marks' order.
    EXPECT_EQ(kept[0], (std::vector<std::array<double, 4>>{{100, 700, 130, 710}, {150, 700, 180, 710}}));
    EXPECT_EQ(kept[1], (std::vector<std::array<double, 4>>{
                           {100, 700, 130, 710}, {150, 700, 180, 710}, {100, 680, 165, 690}}));
    // One Undo joins the split regions again and brings back the deleted highlight.
    v.bench.Undo();
    EXPECT_EQ(Marks(v).size(), 3u);
}

} // namespace

} // namespace text_tools_test
} // namespace Kestrova::Controls::Testing
