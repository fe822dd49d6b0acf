/*
 * These tests drive PagesViewBuild over real build models with in-memory sources, and read the
 * outcome back as short strings. Runs gives the runs of the build, while Shown gives the rows the
 * grid would show, so a test can tell a change in the model from one in the rows. Edits go through
 * the view and are checked for their order and for the number of undo steps they leave. Since
 * groups start collapsed, a test that needs rows for pages behind a group's head has to expand the
 * groups first.
 */
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QAbstractListModel>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace pages_view_build_test {

namespace {

using Shared::Types::Geometry::Enumerations::RotationDirection;

class PagesViewBuildTest : public PagesViewFixture
{
public:
    // Runs of the given names and page counts, each of its own source.
    std::shared_ptr<DocBuilderBuildModel> Build(const QList<std::pair<QString, int>>& runs)
    {
        auto build = std::make_shared<DocBuilderBuildModel>();
        for (const auto& [name, pages] : runs)
            build->AddDocument(CachedRun(MemorySource(pages), name, 1, pages));
        // Adding the documents must not count as undo steps, so tests can expect exactly 0 or 1
        // after their own edit.
        build->ClearUndoRedoStack();
        return build;
    }

    // Gives each page a row of its own. Tile finds pages with or without this, but a page hidden
    // in a collapsed group has no row to drop on, and selecting a collapsed head selects its whole
    // group.
    static void ExpandAll(PagesViewBuild& view)
    {
        for (const auto& group : view.Documents())
            group->SetIsGroupCollapsed(false);
    }
};

TEST_F(PagesViewBuildTest, CollapsingAGroupOfFiveRemovesItsFourTrailingRowsOnly)
{
    const auto view = MakeView(Build({{"a", 5}, {"b", 2}}));
    EXPECT_EQ(Shown(*view), "a:1 b:1");
    view->Documents().first()->SetIsGroupCollapsed(false);
    EXPECT_EQ(Shown(*view), "a:1 a:2 a:3 a:4 a:5 b:1");

    // Counting starts only after the expansion, so the four rows it added stay out of the numbers
    // below.
    RowChanges rows(view->Pages());
    view->Documents().first()->SetIsGroupCollapsed(true);
    EXPECT_EQ(Shown(*view), "a:1 b:1");
    EXPECT_EQ(rows.removed, 4);
    EXPECT_EQ(rows.added + rows.moved + rows.resets, 0);
    // The total counts hidden pages too: 5 + 2 = 7, though two rows are shown.
    EXPECT_EQ(view->TotalPageCount(), 7);
}

TEST_F(PagesViewBuildTest, SelectedTilesStaySelectedThroughAnUnrelatedUndo)
{
    const auto build = Build({{"a", 3}, {"b", 3}});
    const auto view = MakeView(build);
    ExpandAll(*view);
    const auto a2 = Tile(*view, 1);
    const auto b3 = Tile(*view, 5);
    a2->SetSelected(true);
    b3->SetSelected(true);
    ASSERT_EQ(view->SelectedPageCount(), 2);

    // Index 3 is b:1, and a null target moves it to the end. The undo then brings back a layout in
    // which both selected pages stand at their old indexes.
    build->MovePage(build->AllPages().at(3), nullptr);
    build->Undo();
    EXPECT_EQ(Runs(*build), "a:1,2,3 | b:1,2,3");
    EXPECT_EQ(Tile(*view, 1), a2) << "the same tile, found by its page";
    EXPECT_EQ(Tile(*view, 5), b3);
    EXPECT_TRUE(a2->IsSelected());
    EXPECT_TRUE(b3->IsSelected());
    EXPECT_EQ(view->SelectedPageCount(), 2);
    EXPECT_TRUE(view->IsAnySelected());
}

TEST_F(PagesViewBuildTest, PagesDroppedLandInDragOrderAsOneUndoStep)
{
    struct Case
    {
        const char* name;
        QList<int> dragged; // indexes in the build
        int target;         // index in the shown rows; -1 for the end
        bool collapseFirst;
        const char* runs;
    };
    for (const Case& c : {
             // Indexes 6 and 4 are c:1 and b:2. They land before a:1 in the order dragged, not in
             // build order, and taking b:2 out splits b into b:1 and b:3.
             Case{"before the first tile", {6, 4}, 0, false, "c:1 | b:2 | a:1,2,3 | b:1 | b:3 | c:2"},
             Case{"after a collapsed head", {4}, 1, true, "a:1,2,3 | b:2 | b:1 | b:3 | c:1,2"},
             Case{"at the end", {0}, -1, false, "a:2,3 | b:1,2,3 | c:1,2 | a:1"},
         }) {
        const auto build = Build({{"a", 3}, {"b", 3}, {"c", 2}});
        const auto view = MakeView(build);
        ExpandAll(*view);
        if (c.collapseFirst)
            view->Documents().first()->SetIsGroupCollapsed(true);
        // All tiles are looked up before the move, because an index names another page once the
        // order has changed.
        QList<PagesViewPagePtr> dragged;
        for (int index : c.dragged)
            dragged.push_back(Tile(*view, index));
        const auto target = c.target < 0 ? nullptr : view->Pages().At(c.target);
        view->MovePages(dragged, target);
        EXPECT_EQ(Runs(*build), c.runs) << c.name;
        EXPECT_EQ(build->UndoCount(), 1u) << c.name;
        build->Undo();
        EXPECT_EQ(Runs(*build), "a:1,2,3 | b:1,2,3 | c:1,2") << c.name;
    }
}

TEST_F(PagesViewBuildTest, ASelectionWithGapsDroppedAmongItsOwnPagesMovesWhole)
{
    const auto build = Build({{"a", 6}});
    const auto view = MakeView(build);
    ExpandAll(*view);
    // Dropped before a:5, right behind a:4, which is dragged first.
    EXPECT_NO_THROW(view->MovePages({Tile(*view, 3), Tile(*view, 1), Tile(*view, 5)}, Tile(*view, 4)));
    // Without the dragged pages a:1, a:3 and a:5 remain. Putting 4, 2, 6 before 5 gives 1, 3, 4,
    // 2, 6, 5, where only 3 and 4 follow on from each other and share a run.
    EXPECT_EQ(Runs(*build), "a:1 | a:3,4 | a:2 | a:6 | a:5");
    EXPECT_EQ(build->UndoCount(), 1u);
    build->Undo();
    EXPECT_EQ(Runs(*build), "a:1,2,3,4,5,6");
}

TEST_F(PagesViewBuildTest, NothingMovesOnATargetNotShownOrForNoPages)
{
    const auto build = Build({{"a", 3}, {"b", 2}});
    const auto view = MakeView(build);
    // Both groups are still collapsed, so the target a:2 has no row and the move is dropped
    // without an undo step.
    view->MovePages({Tile(*view, 4)}, Tile(*view, 1));
    view->MovePages({}, Tile(*view, 0));
    EXPECT_EQ(Runs(*build), "a:1,2,3 | b:1,2");
    EXPECT_EQ(build->UndoCount(), 0u);
}

TEST_F(PagesViewBuildTest, EditsWithNothingSelectedTakeNoStepAndRaiseNothing)
{
    const auto build = Build({{"a", 3}});
    const auto view = MakeView(build);
    int changes = 0;
    auto counting = build->StructureChanged.Subscribe([&changes](const DocBuilderBuildModel&) { ++changes; });
    view->RotateSelected(PageRotation::Clockwise90, RotationDirection::Clockwise);
    view->RemoveSelected();
    view->DuplicateSelected();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(build->UndoCount(), 0u);
}

TEST_F(PagesViewBuildTest, RotatingTheSelectionIsOneStepAndTurnsTheTiles)
{
    const auto build = Build({{"a", 3}});
    const auto view = MakeView(build);
    ExpandAll(*view);
    Tile(*view, 0)->SetSelected(true);
    Tile(*view, 2)->SetSelected(true);
    view->RotateSelected(PageRotation::Clockwise90, RotationDirection::Clockwise);
    EXPECT_EQ(build->UndoCount(), 1u);
    EXPECT_EQ(Tile(*view, 0)->Rotation(), PageRotation::Clockwise90);
    EXPECT_EQ(Tile(*view, 1)->Rotation(), PageRotation::None);
    // A Letter page is 612 wide and 792 high, so a quarter turn makes 792 the width.
    EXPECT_EQ(Tile(*view, 2)->PageWidth(), 792) << "the size follows the turn";
}

TEST_F(PagesViewBuildTest, ACollapsedGroupDuplicatedBetweenAquaAndLavenderTurnsOrange)
{
    // Put together by hand because Build gives no way to choose the colors of a run.
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(CachedRun(MemorySource(1), "x", 1, 1, DocBuilderColors(DocBuilderColorTheme::Aqua, true)));
    build->AddDocument(CachedRun(MemorySource(2), "y", 1, 2, DocBuilderColors(DocBuilderColorTheme::Carmine, true)));
    build->AddDocument(CachedRun(MemorySource(1), "z", 1, 1, DocBuilderColors(DocBuilderColorTheme::Lavender, true)));
    build->ClearUndoRedoStack();
    const auto view = MakeView(build);
    // The group is collapsed, so selecting its head takes both pages of y, hence the count of 2.
    view->Documents().at(1)->Pages().first()->SetSelected(true);
    ASSERT_EQ(view->SelectedPageCount(), 2);
    view->DuplicateSelected();
    ASSERT_EQ(Runs(*build), "x:1 | y:1,2 | y:1,2 | z:1");
    const auto& copy = build->Documents().at(2);
    // The copy stands between the Carmine original and the Lavender z. It gets a theme of its own
    // instead of repeating that of the run it was copied from.
    EXPECT_EQ(copy->ColorTheme().ColorTheme(), DocBuilderColorTheme::Orange);
    EXPECT_NE(copy->Pages().first()->Id(), build->Documents().at(1)->Pages().first()->Id());
    EXPECT_EQ(build->UndoCount(), 1u);
}

TEST_F(PagesViewBuildTest, ExtractingThreePagesOfAnExpandedGroupGivesOneRun)
{
    const auto build = Build({{"a", 5}, {"b", 2}});
    const auto view = MakeView(build);
    ExpandAll(*view);
    // Indexes count from 0 and pages from 1, so these are a:2, a:3 and a:4.
    for (int index : {1, 2, 3})
        Tile(*view, index)->SetSelected(true);
    const auto extracted = view->CloneFromSelected();
    EXPECT_EQ(Runs(*extracted->Model()), "a:2,3,4");
    EXPECT_NE(extracted->Model()->Id(), build->Id());
    EXPECT_EQ(extracted->TotalPageCount(), 3);
    EXPECT_NE(extracted->AllPages().first()->Model()->Id(), Tile(*view, 1)->Model()->Id()) << "copies, not the pages";
    // The extracted build starts with an empty history: filling it is no step the user could take
    // back.
    EXPECT_FALSE(extracted->Model()->CanUndo());
    EXPECT_EQ(Runs(*build), "a:1,2,3,4,5 | b:1,2") << "the build keeps its pages";
}

TEST_F(PagesViewBuildTest, AMoveAndItsUndoMoveRowsAndNeverReset)
{
    const auto build = Build({{"a", 4}, {"b", 4}});
    const auto view = MakeView(build);
    ExpandAll(*view);
    // Keeps the tile pointers themselves, so the comparison after the undo fails if a tile was
    // made anew, even for the same page.
    const auto before = view->AllPages();
    RowChanges rows(view->Pages());
    view->MovePages({Tile(*view, 4)}, view->Pages().At(0));
    EXPECT_EQ(Shown(*view), "b:1 a:1 a:2 a:3 a:4 b:2 b:3 b:4");
    build->Undo();
    EXPECT_EQ(Shown(*view), "a:1 a:2 a:3 a:4 b:1 b:2 b:3 b:4");
    EXPECT_EQ(view->AllPages(), before) << "every tile survives";
    // At least one row move for the edit and one for its undo. The exact number is left open, but
    // adding, removing, replacing or resetting rows is not.
    EXPECT_GE(rows.moved, 2);
    EXPECT_EQ(rows.resets, 0);
    EXPECT_EQ(rows.added, 0);
    EXPECT_EQ(rows.removed, 0);
    EXPECT_EQ(rows.replaced, 0);
}

TEST_F(PagesViewBuildTest, ANewGroupOfReusedTilesIsCollapsedAsTheGroupTheyCameFrom)
{
    const auto build = Build({{"a", 4}, {"b", 1}});
    const auto view = MakeView(build);
    view->Documents().at(0)->SetIsGroupCollapsed(false);
    // Drops b:1 before a:3, which cuts a in two. The part with a:3 and a:4 becomes a new group
    // made of tiles that already exist.
    view->MovePages({Tile(*view, 4)}, Tile(*view, 2));
    ASSERT_EQ(Runs(*build), "a:1,2 | b:1 | a:3,4");
    EXPECT_FALSE(view->Documents().at(0)->IsGroupCollapsed());
    EXPECT_TRUE(view->Documents().at(1)->IsGroupCollapsed());
    // A new group would start collapsed, but this one takes over the expanded state of the group
    // its tiles came from. The group of b:1 stays collapsed for the same reason.
    EXPECT_FALSE(view->Documents().at(2)->IsGroupCollapsed());
    EXPECT_EQ(Shown(*view), "a:1 a:2 b:1 a:3 a:4");
}

TEST_F(PagesViewBuildTest, ZoomComesFromTheSettingStaysInBoundsAndIsWrittenBack)
{
    // Has to be stored before the view is made, as the view is expected to start out with it.
    settings->Set(AppData::Settings::Keys::DocBuilderZoom, 200);
    const auto view = MakeView(Build({{"a", 1}}));
    EXPECT_EQ(view->Zoom(), 200);
    view->ChangeZoom(1000);
    EXPECT_EQ(view->Zoom(), PagesViewBuild::MaxZoomLevel);
    // The setting holds the bounded value, not the 1000 passed in, so a later view does not start
    // out of range.
    EXPECT_EQ(settings->Get(AppData::Settings::Keys::DocBuilderZoom), 310);
    view->ChangeZoom(-1000);
    EXPECT_EQ(view->Zoom(), PagesViewBuild::MinZoomLevel);
    EXPECT_EQ(settings->Get(AppData::Settings::Keys::DocBuilderZoom), 100);
}

TEST_F(PagesViewBuildTest, TheGridSeesTheShownRowsAndTheCountsThroughTheBridge)
{
    const auto view = MakeView(Build({{"a", 3}, {"b", 1}}));
    Shared::Foundation::Qml::ViewModelBridge bridge(view);
    // The bridge hands out properties as variants, so the rows come as a QObject and are cast to
    // the list model a QML view works with. The cast gives null for another type, which the assert
    // catches before rowCount is called.
    auto* rows = qobject_cast<QAbstractListModel*>(bridge.value(QStringLiteral("Pages")).value<QObject*>());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rowCount(), 2);
    view->Documents().first()->SetIsGroupCollapsed(false);
    // Read from the same model pointer: expanding a adds a:2 and a:3 to the existing model instead
    // of putting a new one in its place.
    EXPECT_EQ(rows->rowCount(), 4);
    EXPECT_EQ(bridge.value(QStringLiteral("TotalPageCount")).toInt(), 4);
    Tile(*view, 1)->SetSelected(true);
    EXPECT_EQ(bridge.value(QStringLiteral("SelectedPageCount")).toInt(), 1);
    EXPECT_TRUE(bridge.value(QStringLiteral("IsAnySelected")).toBool());
}

TEST_F(PagesViewBuildTest, ADisposedViewNoLongerFollowsTheBuild)
{
    const auto build = Build({{"a", 2}});
    auto view = MakeView(build);
    view->Dispose();
    build->AddDocument(CachedRun(MemorySource(1), "b", 1, 1));
    // The build now has three pages, but the view keeps the count it had when it was disposed.
    EXPECT_EQ(view->TotalPageCount(), 2);
    EXPECT_THROW(PagesViewBuild(files, kit, dialog, settings, nullptr), Shared::Diagnostics::ArgumentNullException);

    // A tile the grid still holds outlives its view.
    auto held = Tile(*view, 0);
    auto group = view->Documents().first();
    // Lets go of the view while held and group live on. Both calls below would normally concern
    // the view as well, so they must cope with its absence.
    view.reset();
    held->ToggleSelected();
    group->SetIsGroupCollapsed(false);
    EXPECT_TRUE(held->IsSelected());
}

} // namespace

} // namespace pages_view_build_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
