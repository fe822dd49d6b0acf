/*
 * Drives the viewer's selection tools with simulated mouse, touch and pen input and checks what
 * they leave behind: selected annotations, page highlights, a snapshot preview or a drawn band. A
 * test builds a bench or fixture first and the tool from its parts, so canvas, settings and fakes
 * are shared and can still be read once the tool is gone. Tests that read the selection after a
 * drag run the event loop first. The fakes record what the area and page tools report and let a
 * test change the active page itself.
 */
#include "ViewerToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/PanTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SelectionTools.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Geometry/Elements/IVectorElement2D.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <gtest/gtest.h>

namespace Kestrova::Controls::Testing {
namespace selection_tools_test {

namespace {

using Kestrova::Testing::Tools::ExpectDashedBand;

using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Annotations::IDocumentAnnotation;

// Keeps the last values an area tool reported. The area starts without a value, so "nothing
// selected" differs from an empty rectangle, and tips are counted so that clearing twice shows up
// as 2.
class FakeAreaState final : public IPageAreaSelectionState
{
public:
    void SetSelectedPage(std::uint32_t value) override { page = value; }
    void SetSelectedArea(const Rectangle2D& value) override { area = value; }
    void ClearContextTip() override { ++tipsCleared; }

    std::uint32_t page = 0;
    std::optional<Rectangle2D> area;
    int tipsCleared = 0;
};

class FakeDisplay final : public IActivePageDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return active; }
    // Both values are stored before the event is raised, so a handler that asks for
    // ActivePageNumber gets the new page. The event is raised even if the number stays the same.
    void SetActivePageNumber(std::uint32_t value, bool addToHistory) override
    {
        active = value;
        withHistory = addToHistory;
        changed.Raise();
    }
    // The caller owns the subscription through the returned pointer. Although its type is void,
    // the shared pointer still runs the EventConnection's destructor when the last owner lets go.
    std::shared_ptr<void> SubscribeActivePageChanged(std::function<void()> handler) override
    {
        return std::make_shared<Shared::Types::Framework::EventConnection>(changed.Subscribe(std::move(handler)));
    }

    std::uint32_t active = 1;
    bool withHistory = true;
    Shared::Types::Framework::Event<> changed;
};

std::shared_ptr<RectangleSelectionTool> MakeRectangleSelection(ViewerBench& v, bool isSelectionOnly = true)
{
    return std::make_shared<RectangleSelectionTool>(v.bench.icons, v.geometry, v.canvas, v.settings, v.bench.settings,
                                                    v.bench.EraserFactory(), isSelectionOnly);
}

std::shared_ptr<Shared::Document::Markup::IDocumentMarkup> AddRectangle(ViewerBench& v, const Rectangle2D& bounds)
{
    auto record = Shared::Document::Data::DataRectangle::CreateNew(
        v.bench.Page()->DocumentPage(), bounds, Shared::Types::Numerics::UFloat(2.0f), ColorComponents(0xFF000000u),
        ColorComponents(0u), {}, KvPdfTool::BorderStyles::None);
    return v.bench.Editor().AddAnnotation(record);
}

// Keeps the order of the selection, so a test that does not depend on order has to sort. Entries
// that are not annotations are skipped.
QStringList SelectedIds(ViewerBench& v)
{
    QStringList ids;
    for (int i = 0; i < v.canvas->SelectedAnnotations().Count(); ++i)
        if (auto a = std::dynamic_pointer_cast<IDocumentAnnotation>(v.canvas->SelectedAnnotations().At(i)))
            ids << a->Id();
    return ids;
}

TEST(RectangleSelectionToolTest, PartialSelectionDecidesWhetherAHalfCoveredShapeIsTaken)
{
    // The band covers x and y from 50 to 300. It holds the first rectangle whole, but just 50 of
    // the 150 units of width of the second, which runs from x 250 to 400. That one is expected
    // with partialSelection on and left out with it off.
    for (const bool partial : {false, true}) {
        ViewerBench v;
        auto inside = AddRectangle(v, Rectangle2D(100, 100, 150, 150));
        auto half = AddRectangle(v, Rectangle2D(250, 100, 400, 200));
        v.settings->partialSelection = partial;
        auto tool = MakeRectangleSelection(v);
        int completed = 0;
        auto connection = tool->RectangleSelectionDragCompleted.Subscribe([&](RectangleSelectionTool&) { ++completed; });

        v.Drag(*tool, Point2D(50, 50), Point2D(300, 300));
        v.bench.RunEvents(10);

        const QStringList expected = partial ? QStringList{inside->Id(), half->Id()} : QStringList{inside->Id()};
        EXPECT_EQ(SelectedIds(v), expected) << partial;
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(v.world.viewer->selectionChangesApplied, 1);
        EXPECT_TRUE(v.bench.Page()->bands.back()->finished);
    }
}

TEST(RectangleSelectionToolTest, AZeroHeightDragHitTestsWhatTheLineCrosses)
{
    // A band from y 150 to y 150 has no area and can contain no rectangle, so containment would
    // select nothing. The line is tested for crossing instead: from x 240 to 420 it cuts through
    // the second rectangle, while the first ends at x 150.
    ViewerBench v;
    AddRectangle(v, Rectangle2D(100, 100, 150, 150));
    auto half = AddRectangle(v, Rectangle2D(250, 100, 400, 200));
    v.settings->partialSelection = false;
    auto tool = MakeRectangleSelection(v);
    v.Drag(*tool, Point2D(240, 150), Point2D(420, 150));
    v.bench.RunEvents(10);
    EXPECT_EQ(SelectedIds(v), QStringList{half->Id()});
}

TEST(RectangleSelectionToolTest, ControlAddsToTheSelectionAndWithoutItTheSelectionIsReplaced)
{
    ViewerBench v;
    auto a = AddRectangle(v, Rectangle2D(100, 100, 150, 150));
    auto b = AddRectangle(v, Rectangle2D(300, 100, 350, 150));
    auto tool = MakeRectangleSelection(v);
    v.Drag(*tool, Point2D(90, 90), Point2D(160, 160));
    v.Drag(*tool, Point2D(290, 90), Point2D(360, 160), Mouse(Qt::ControlModifier));
    v.bench.RunEvents(10);
    EXPECT_EQ(SelectedIds(v), (QStringList{a->Id(), b->Id()}));

    v.Drag(*tool, Point2D(290, 90), Point2D(360, 160));
    v.bench.RunEvents(10);
    EXPECT_EQ(SelectedIds(v), QStringList{b->Id()});
}

TEST(RectangleSelectionToolTest, OneMemberOfAGroupSelectsTheWholeGroupOnce)
{
    ViewerBench v;
    auto a = AddRectangle(v, Rectangle2D(100, 100, 150, 150));
    auto b = AddRectangle(v, Rectangle2D(300, 100, 350, 150));
    v.bench.Editor().GroupElements({a, b}, false);
    auto tool = MakeRectangleSelection(v);
    v.Drag(*tool, Point2D(90, 90), Point2D(160, 160));
    v.bench.RunEvents(10);
    auto ids = SelectedIds(v);
    // The band reaches a alone, and b comes in through the group. The order within a group is left
    // open here, hence the sorting. An id selected twice would make the list longer and fail the
    // comparison.
    ids.sort();
    QStringList expected{a->Id(), b->Id()};
    expected.sort();
    EXPECT_EQ(ids, expected);
}

TEST(RectangleSelectionToolTest, ABandBelowTwoOverlayUnitsIsClearedButNotDrawn)
{
    ViewerBench v;
    auto tool = MakeRectangleSelection(v);
    v.Press(*tool, Point2D(100, 100));
    // The band is 1.5 wide and 40 high, so one side under two is enough to keep it from being
    // drawn. It still counts as painted once, since the surface has to be wiped or an earlier,
    // larger band would stay visible.
    v.Move(*tool, Point2D(101.5, 140));
    ASSERT_FALSE(v.bench.Page()->bands.empty());
    // The same band object is followed to the end of the test, which shows that a further move
    // repaints it and the release finishes it.
    auto band = v.bench.Page()->bands.back();
    EXPECT_EQ(band->paints, 1);
    EXPECT_EQ(band->LitPixels(), 0);

    v.Move(*tool, Point2D(160, 140));
    EXPECT_EQ(band->paints, 2);
    ExpectDashedBand(*band, 0xFF608B8Bu, 0x14608B8Bu, 4);
    v.bench.Screenshot(QStringLiteral("rectangle-selection-band"));
    v.Release(*tool, Point2D(160, 140));
    EXPECT_TRUE(band->finished);
}

TEST(RectangleSelectionToolTest, ASelectionOnlyToolHandsTapsOn)
{
    // The result of Tap tells whether the tool took the tap. A selection-only tool refuses it;
    // otherwise a mouse tap is taken and a touch tap refused. Each call gets a new tool, so none
    // carries state from an earlier tap.
    ViewerBench v;
    EXPECT_FALSE(v.Tap(*MakeRectangleSelection(v, true), Point2D(100, 100)));
    EXPECT_TRUE(v.Tap(*MakeRectangleSelection(v, false), Point2D(100, 100)));
    EXPECT_FALSE(v.Tap(*MakeRectangleSelection(v, false), Point2D(100, 100), Touch()));
}

struct AreaFixture
{
    ViewerBench v;
    std::shared_ptr<FakeAreaState> state = std::make_shared<FakeAreaState>();
    std::shared_ptr<FakeDisplay> display = std::make_shared<FakeDisplay>();

    std::shared_ptr<AreaSelectionTool> Make()
    {
        return std::make_shared<AreaSelectionTool>(v.bench.icons, v.canvas, v.settings, v.bench.settings, state,
                                                   v.geometry, display, v.bench.EraserFactory(), true);
    }
};

TEST(AreaSelectionToolTest, ADragShorterThanTenSelectsNothingAndTenSelectsTheArea)
{
    // The factors 0.6 and 0.8 make the drag exactly as long as length: 10 ends at (106, 108), as
    // the root of 36 + 64 is 10. Both sides stay under 10 there, so the limit applies to the
    // distance between the ends, not to width or height.
    for (const double length : {9.0, 10.0}) {
        AreaFixture f;
        f.v.canvas->SetActiveEditMode(EditMode::AreaSelection);
        auto tool = f.Make();
        // Starts on another page, set directly so that no change is announced. Finding 1
        // afterwards proves that the tool itself made the dragged page active.
        f.display->active = 3;
        f.v.Drag(*tool, Point2D(100, 100), Point2D(100 + length * 0.6, 100 + length * 0.8));
        f.v.bench.RunEvents(10);
        if (length < 10) {
            EXPECT_FALSE(f.state->area);
            EXPECT_TRUE(f.v.world.viewer->Shown().empty());
            EXPECT_FALSE(tool->HasHighlight());
        } else {
            ASSERT_TRUE(f.state->area);
            EXPECT_NEAR(f.state->area->MaxX(), 106, 1e-9);
            EXPECT_NEAR(f.state->area->MaxY(), 108, 1e-9);
            EXPECT_EQ(f.state->page, 1u);
            EXPECT_EQ(f.display->active, 1u);
            EXPECT_FALSE(f.display->withHistory);
            const auto shown = f.v.world.viewer->Shown();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].color, ColorComponents(0x4DFFFF00u));
        }
        EXPECT_TRUE(f.v.bench.Page()->bands.back()->finished);
    }
}

TEST(AreaSelectionToolTest, TapsAreSwallowedAndTheModeEndingRemovesTheHighlight)
{
    AreaFixture f;
    f.v.canvas->SetActiveEditMode(EditMode::AreaSelection);
    auto tool = f.Make();
    EXPECT_TRUE(f.v.Tap(*tool, Point2D(100, 100)));
    EXPECT_EQ(f.v.canvas->SelectedAnnotations().Count(), 0);

    f.v.Drag(*tool, Point2D(100, 100), Point2D(200, 200));
    ASSERT_EQ(f.v.world.viewer->Shown().size(), 1u);
    f.v.canvas->SetActiveEditMode(EditMode::None);
    EXPECT_TRUE(f.v.world.viewer->Shown().empty());
    EXPECT_EQ(f.state->tipsCleared, 1);
    // The second round has no drag, so there is no area whose tip could be cleared. Leaving the
    // mode does not clear a tip by itself.
    f.v.canvas->SetActiveEditMode(EditMode::AreaSelection);
    f.v.canvas->SetActiveEditMode(EditMode::None);
    EXPECT_EQ(f.state->tipsCleared, 1);
}

TEST(AreaSelectionToolTest, AReplacedToolsHandlersAreGone)
{
    AreaFixture f;
    f.v.canvas->SetActiveEditMode(EditMode::AreaSelection);
    {
        // Leaving this block destroys the tool while the mode is still AreaSelection. Its
        // highlight and subscription must go with it, but the tip is left alone, and the later end
        // of the mode reaches no handler.
        auto tool = f.Make();
        f.v.Drag(*tool, Point2D(100, 100), Point2D(200, 200));
    }
    EXPECT_TRUE(f.v.world.viewer->Shown().empty());
    EXPECT_EQ(f.v.canvas->PropertyChanged.SubscriberCount(), 0);
    f.v.canvas->SetActiveEditMode(EditMode::None);
    EXPECT_EQ(f.state->tipsCleared, 0);
}

// The window gives the earlier tool back from its own handler of the mode's
// end, which it heard first: the area tool goes before its handler runs and
// still clears the tip, once.
TEST(AreaSelectionToolTest, AToolRetiredByTheModesEndBeforeItHearsItStillClearsTheTip)
{
    AreaFixture f;
    f.v.canvas->SetActiveEditMode(EditMode::AreaSelection);
    std::shared_ptr<AreaSelectionTool> tool;
    // Captures the tool by reference because it does not exist yet; subscribing before Make puts
    // this handler ahead of the tool's own. When it drops the tool, the canvas already reports
    // None, unlike in the test above, where the mode was still running and the tip stayed.
    auto window = f.v.canvas->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QStringLiteral("ActiveEditMode") && f.v.canvas->ActiveEditMode() == EditMode::None)
            tool.reset();
    });
    tool = f.Make();
    f.v.Drag(*tool, Point2D(100, 100), Point2D(200, 200));
    f.v.canvas->SetActiveEditMode(EditMode::None);
    EXPECT_FALSE(tool);
    EXPECT_EQ(f.state->tipsCleared, 1);
    EXPECT_TRUE(f.v.world.viewer->Shown().empty());
}

struct PageFixture
{
    PageFixture() : v({BenchPageSize{}, BenchPageSize{}, BenchPageSize{}}) {}

    ViewerBench v;
    std::shared_ptr<FakeDisplay> display = std::make_shared<FakeDisplay>();

    std::shared_ptr<PageSelectionTool> Make()
    {
        // A local reference to the member, which the lambdas can capture without capturing this.
        // The factories use it whenever the tool calls them, so the fixture has to outlive the
        // tool.
        auto& bench = v;
        return std::make_shared<PageSelectionTool>(
            v.bench.icons, v.canvas, display,
            [&bench] {
                return std::make_shared<TextSelectTool>(bench.bench.icons, bench.bench.settings,
                                                        bench.bench.EraserFactory(), bench.canvas);
            },
            [&bench](bool selectionOnly) {
                return std::make_shared<RectangleSelectionTool>(bench.bench.icons, bench.geometry, bench.canvas,
                                                                bench.settings, bench.bench.settings,
                                                                bench.bench.EraserFactory(), selectionOnly);
            });
    }
};

TEST(PageSelectionToolTest, TheHighlightFollowsTheActivePageOnlyInPageSelectionMode)
{
    PageFixture f;
    f.v.canvas->SetActiveEditMode(EditMode::PageSelection);
    auto tool = f.Make();
    // The last argument is a page index counted from 0, while the display and the highlight count
    // from 1: index 1 becomes page 2.
    EXPECT_TRUE(f.v.Tap(*tool, Point2D(100, 100), {}, 1));
    EXPECT_EQ(f.display->active, 2u);
    EXPECT_FALSE(f.display->withHistory);
    auto shown = f.v.world.viewer->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].page, 2u);
    EXPECT_EQ(shown[0].color, ColorComponents(0x4DFFFF00u));
    EXPECT_NEAR(shown[0].area.MaxY(), 792, 1e-9);

    // The page navigation moves the highlight.
    f.display->SetActivePageNumber(3, true);
    shown = f.v.world.viewer->Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].page, 3u);

    // Another mode: the highlight stays where it is.
    f.v.canvas->SetActiveEditMode(EditMode::AreaSelection);
    f.display->SetActivePageNumber(1, true);
    EXPECT_EQ(f.v.world.viewer->Shown().at(0).page, 3u);

    // The mode ends: no highlight, and none later.
    f.v.canvas->SetActiveEditMode(EditMode::None);
    EXPECT_TRUE(f.v.world.viewer->Shown().empty());
    // Coming back to the mode with the same tool does not revive the highlight: the page change
    // that follows finds nothing to move.
    f.v.canvas->SetActiveEditMode(EditMode::PageSelection);
    f.display->SetActivePageNumber(2, true);
    EXPECT_TRUE(f.v.world.viewer->Shown().empty());
    EXPECT_FALSE(tool->HasHighlight());
}

TEST(PageSelectionToolTest, APressSelectsThePageAndMovesNeitherPanNorHover)
{
    PageFixture f;
    f.v.canvas->SetActiveEditMode(EditMode::PageSelection);
    auto tool = f.Make();
    // Both calls must report the input as taken. The page is chosen by the press, without waiting
    // for a release, and the empty list of drags shows that no panning began.
    EXPECT_TRUE(f.v.Move(*tool, Point2D(100, 100), {}, 2));
    EXPECT_TRUE(f.v.Press(*tool, Point2D(100, 100), {}, 2));
    EXPECT_EQ(tool->HighlightedPage(), 3u);
    EXPECT_TRUE(f.v.world.drags.empty());
}

TEST(PageSelectionToolTest, AReplacedToolsHandlersAreGone)
{
    PageFixture f;
    f.v.canvas->SetActiveEditMode(EditMode::PageSelection);
    {
        auto tool = f.Make();
        f.v.Tap(*tool, Point2D(100, 100));
    }
    EXPECT_EQ(f.display->changed.SubscriberCount(), 0);
    EXPECT_EQ(f.v.canvas->PropertyChanged.SubscriberCount(), 0);
    f.display->SetActivePageNumber(2, true);
    EXPECT_TRUE(f.v.world.viewer->Shown().empty());
}

std::shared_ptr<SnapshotToolRectangle> MakeSnapshot(ViewerBench& v)
{
    return std::make_shared<SnapshotToolRectangle>(v.bench.icons, v.canvas, v.bench.settings, v.bench.EraserFactory());
}

// Returns no points unless the selection is exactly one snapshot preview. The check for four
// corners then fails, so a leftover entry is caught as well as a missing preview.
std::vector<Point2D> SnapshotCorners(ViewerBench& v)
{
    if (v.canvas->SelectedAnnotations().Count() != 1)
        return {};
    auto preview = std::dynamic_pointer_cast<Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview>(
        v.canvas->SelectedAnnotations().At(0));
    if (!preview)
        return {};
    return preview->Shape().Points();
}

TEST(SnapshotToolRectangleTest, TheBandBecomesASnapshotPreviewSelection)
{
    struct Case
    {
        const char* name;
        PointerSpec pointer;
        Point2D end;
        std::vector<Point2D> corners;
    };
    // The corners run from the start point along x, then to the far corner and back along x. With
    // Shift the 100 × 50 drag becomes a square on its shorter side, ending at (150, 150). The
    // eraser end of a pen gives the same band as the mouse.
    const Case cases[] = {
        {"release without moving", Mouse(), Point2D(100, 100),
         {Point2D(100, 100), Point2D(100, 100), Point2D(100, 100), Point2D(100, 100)}},
        {"drag", Mouse(), Point2D(200, 150),
         {Point2D(100, 100), Point2D(200, 100), Point2D(200, 150), Point2D(100, 150)}},
        {"square with Shift", Mouse(Qt::ShiftModifier), Point2D(200, 150),
         {Point2D(100, 100), Point2D(150, 100), Point2D(150, 150), Point2D(100, 150)}},
        {"the eraser end", Pen(false, true), Point2D(200, 150),
         {Point2D(100, 100), Point2D(200, 100), Point2D(200, 150), Point2D(100, 150)}},
    };
    for (const auto& c : cases) {
        ViewerBench v;
        auto tool = MakeSnapshot(v);
        // Something is selected beforehand, so the demand for exactly one entry also proves that
        // the preview replaces the earlier selection instead of joining it.
        v.canvas->SelectedAnnotations().Add(v.bench.Page()->DocumentPage()->ExtractText());
        if (c.end.X() == 100)
            v.Drag(*tool, Point2D(100, 100), c.end, c.pointer, 0);
        else
            v.Drag(*tool, Point2D(100, 100), c.end, c.pointer);
        v.bench.RunEvents(10);
        const auto corners = SnapshotCorners(v);
        ASSERT_EQ(corners.size(), 4u) << c.name;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].X(), c.corners[i].X(), 1e-9) << c.name << i;
            EXPECT_NEAR(corners[i].Y(), c.corners[i].Y(), 1e-9) << c.name << i;
        }
        // No eraser may start, even for the pen's eraser end, and the snapshot is a selection, not
        // an annotation added to the page.
        EXPECT_TRUE(v.bench.erasers.empty()) << c.name;
        EXPECT_TRUE(v.bench.Annotations().isEmpty());
        EXPECT_TRUE(v.bench.Page()->bands.back()->finished);
    }
}

TEST(SnapshotToolRectangleTest, TheBandIsYellowAndDashed)
{
    ViewerBench v;
    auto tool = MakeSnapshot(v);
    v.Press(*tool, Point2D(100, 100));
    v.Move(*tool, Point2D(200, 200));
    ASSERT_FALSE(v.bench.Page()->bands.empty());
    auto band = v.bench.Page()->bands.back();
    ExpectDashedBand(*band, 0xFFFFE557u, 0x26FFE557u);
    v.bench.Screenshot(QStringLiteral("snapshot-band"));
    v.Release(*tool, Point2D(200, 200));
}

} // namespace

} // namespace selection_tools_test
} // namespace Kestrova::Controls::Testing
