// The pages grid in a window of its own over a build of three PDFs the test
// writes: click, Shift and two-tap selection, a drag of a tile by the
// mouse, scrolling a page's row into view, the quiet-time publication of the
// visible pages, and extracting pages. The picture goes to
// build/test-artifacts/doc-builder-grid.png.
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "AppStrings.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridThumbnail.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridView.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>
#include <QTest>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace pages_grid_view_test {

namespace {

using Kestrova::RangeSelectState;
using Kestrova::Testing::QuickWindow;
using Kestrova::Views::Screens::NewDocumentBuilder::PagesGridThumbnail;
using Kestrova::Views::Screens::NewDocumentBuilder::PagesGridView;
using namespace std::chrono_literals;

// At zoom 100 a cell is 91 wide: four columns in 400.
constexpr int kWidth = 400;
// Rows are 103 high, so three fit whole and a fourth is cut.
constexpr int kHeight = 330;
// Has to agree with the width and with the zoom and size set in Show, because Centre uses it to
// find a tile's row and column.
constexpr int kColumns = 4;

// Shows the grid in a real window and drives it with mouse events or a virtual clock. A test that
// needs the window calls Show first, and one that needs the clock calls UseVirtualTime before
// that.
class PagesGridViewTest : public PagesViewFixture
{
public:
    void SetUp() override
    {
        PagesViewFixture::SetUp();
        Testing::UseAppStrings();
        // The type must be known to QML before Show loads the text that imports it.
        PagesGridView::Register();
    }
    void TearDown() override
    {
        // The grid goes before the view it displays. It is null in a test that never called Show,
        // and deleting null does nothing.
        delete grid;
        view.reset();
        // The time source is global, so a virtual clock left in place would stop time for the
        // tests that follow.
        if (virtualTime)
            Shared::Types::Async::TimeSource::SetCurrent(nullptr);
        PagesViewFixture::TearDown();
    }

    // Ten, twelve and eight pages of three files, every group expanded
    // unless told otherwise.
    void Show(bool expand = true)
    {
        // Thirty pages in all, which makes eight rows of four when every group is expanded. Index
        // 10 is the first page of beta, 22 the first of gamma.
        auto build = std::make_shared<DocBuilderBuildModel>();
        build->AddDocument(CachedRun(OpenSource("alpha", 10), "alpha.pdf", 0, 0,
                                     DocBuilderColors(DocBuilderColorTheme::Lavender, true)));
        build->AddDocument(CachedRun(OpenSource("beta", 12), "beta.pdf", 0, 0,
                                     DocBuilderColors(DocBuilderColorTheme::Aqua, true)));
        build->AddDocument(CachedRun(OpenSource("gamma", 8), "gamma.pdf", 0, 0,
                                     DocBuilderColors(DocBuilderColorTheme::Orange, true)));
        // Loading the documents is not a step the user could undo.
        build->ClearUndoRedoStack();
        view = MakeView(build);
        view->SetZoom(100);
        for (const auto& group : view->Documents())
            group->SetIsGroupCollapsed(!expand);
        grid = qobject_cast<PagesGridView*>(window.Load(
            QByteArrayLiteral("import Kestrova.DocumentBuilder\nPagesGridView { width: 400; height: 330 }")));
        ASSERT_NE(grid, nullptr);
        grid->SetBuild(view);
        // The rows appear some time after the build is set. Tile positions mean nothing until the
        // list has as many items as the view has tiles.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Grid() && Grid()->property("count").toInt() == view->Pages().Count(); },
                                           15000));
        QuickWindow::ProcessEvents();
    }

    // The items under the grid of that type; the grid's rows are no
    // QObject children of it.
    template <typename T>
    QList<T*> Descendants() const
    {
        // Walks the visual tree with its own stack, starting at the grid itself. Hidden items are
        // returned too, so callers test isVisible.
        QList<T*> found;
        QList<QQuickItem*> pending{grid};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeLast();
            if (auto* typed = qobject_cast<T*>(item))
                found.push_back(typed);
            pending.append(item->childItems());
        }
        return found;
    }

    // Null until the grid is loaded and has built its inner list, which the wait in Show relies
    // on.
    QQuickItem* Grid() const { return grid ? grid->findChild<QQuickItem*>(QStringLiteral("RHSDocuments")) : nullptr; }

    // Where the middle of the tile at index lies in the window.
    QPoint Centre(int index, double dx = 0.5) const
    {
        // Here dx is the fraction of the cell's width, so 0.8 lies in the right half. Index 4 with
        // 0.8 is 0.8 cells across and 1.5 cells down, less the distance scrolled. The result is in
        // window coordinates, and a click reaches the tile only if that point is in view.
        const double cw = grid->CellWidth();
        const double ch = grid->CellHeight();
        const double top = Grid()->property("contentY").toDouble() - Grid()->property("originY").toDouble();
        const QPointF local((index % kColumns + dx) * cw, (index / kColumns + 0.5) * ch - top);
        return Grid()->mapToScene(local).toPoint();
    }

    void Click(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, modifiers, Centre(index));
        QuickWindow::ProcessEvents();
    }

    // The indexes of the selected tiles shown.
    QString Selected() const
    {
        // Counts the tiles shown, so a collapsed group is one index here however many pages it
        // has.
        QStringList indexes;
        for (int i = 0; i < view->Pages().Count(); ++i)
            if (view->Pages().At(i)->IsSelected())
                indexes.push_back(QString::number(i));
        return indexes.join(u',');
    }

    bool EveryTileAtRest() const
    {
        // Goes over all pages of the build, including those without a tile of their own.
        for (const auto& page : view->AllPages())
            if (page->DragState()->IsDragging() || page->DragState()->OffsetX() != 0 ||
                page->DragState()->OffsetY() != 0)
                return false;
        return true;
    }

    void UseVirtualTime()
    {
        // Must run before Show, so that waits the grid starts while loading already use this
        // clock.
        virtualTime = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
        Shared::Types::Async::TimeSource::SetCurrent(virtualTime);
    }

    void Advance(std::chrono::milliseconds by)
    {
        // Work that comes due may be posted as events, so these are delivered before the test
        // looks at the result.
        virtualTime->Advance(by);
        QuickWindow::ProcessEvents();
    }

    QuickWindow window{kWidth, kHeight};
    std::shared_ptr<PagesViewBuild> view;
    PagesGridView* grid = nullptr;
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> virtualTime;
};

TEST_F(PagesGridViewTest, ShiftClickSelectsFromTheLastClickedTile)
{
    Show();
    Click(7, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "7") << "with no earlier click Shift toggles only the clicked tile";
    // A plain click toggles: this one turns 7 off again and the next turns 2 on, which also makes
    // 2 the anchor.
    Click(7);
    Click(2);
    EXPECT_EQ(Selected(), "2");
    Click(6, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "2,3,4,5,6");
    // Tile 3 is selected at this point, so the click clears it and makes it the anchor. The Shift
    // click then clears 0 to 3 and leaves 4, 5 and 6.
    Click(3);
    Click(0, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "4,5,6") << "the range copies the anchor's state, here unselected";
    EXPECT_EQ(grid->CurrentRangeSelectState(), RangeSelectState::None);
}

TEST_F(PagesGridViewTest, TwoTapsInRangeModeSelectTheRangeAndEndTheMode)
{
    Show();
    grid->SetCurrentRangeSelectState(RangeSelectState::First);
    // The first tap sets the start and moves the mode on to Last; the second fills 2 to 5 and ends
    // it.
    Click(2);
    EXPECT_EQ(grid->CurrentRangeSelectState(), RangeSelectState::Last);
    Click(5);
    EXPECT_EQ(Selected(), "2,3,4,5");
    EXPECT_EQ(grid->CurrentRangeSelectState(), RangeSelectState::None);
}

TEST_F(PagesGridViewTest, ATileDraggedByTheMouseLandsBeforeItsTargetAndTheOthersSlideBack)
{
    Show();
    const auto dragged = view->Pages().At(0);
    const auto target = view->Pages().At(5);
    // Page 0 over the right half of page 4, which starts the second row.
    const QPoint from = Centre(0);
    const QPoint to = Centre(4, 0.8);
    QTest::mousePress(window.Window.get(), Qt::LeftButton, Qt::NoModifier, from);
    // The way is covered in ten small moves, each delivered by itself, so that the press can grow
    // into a drag and the grid sees the pointer pass over it.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window.Window.get(), from + (to - from) * step / 10);
        QuickWindow::ProcessEvents();
    }
    // At 0.8 of tile 4 the nearest gap is the one after it: row 1 * 4 + 1 = 5.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return grid->InsertBeforeTarget() == target; }, 15000));
    EXPECT_TRUE(dragged->DragState()->IsDragging());
    EXPECT_EQ(grid->DragCaption(), "Move 1 page");
    // Tile 4 takes slot 3 while page 0 is away, from row 1, column 0 to row 0, column 3: three
    // cells right and one up.
    const auto* wrapped = view->Pages().At(4)->DragState().get();
    EXPECT_DOUBLE_EQ(wrapped->OffsetX(), 3 * grid->CellWidth()) << "the first column wraps to the row above";
    EXPECT_DOUBLE_EQ(wrapped->OffsetY(), -grid->CellHeight());
    EXPECT_DOUBLE_EQ(view->Pages().At(2)->DragState()->OffsetX(), -grid->CellWidth());

    // A drag of something else (files, text) is not taken and moves no tile.
    EXPECT_FALSE(grid->OnGridDragOver({QStringLiteral("text/uri-list")}, 10, 10));
    // The refused drag must leave the running one alone, with its target unchanged.
    EXPECT_EQ(grid->InsertBeforeTarget(), target);

    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, Qt::NoModifier, to);
    QuickWindow::ProcessEvents();
    // Taking page 0 out moves the target from 5 to 4. Inserting before it puts the page at 4 and
    // the target back at 5.
    EXPECT_EQ(view->Pages().IndexOf(dragged), 4);
    EXPECT_EQ(view->Pages().IndexOf(target), 5);
    // The moved page stands between pages of its own file, so alpha.pdf is now three runs.
    EXPECT_EQ(Runs(*view->Model()), "alpha.pdf:2,3,4,5 | alpha.pdf:1 | alpha.pdf:6,7,8,9,10 | beta.pdf:1,2,3,4,5,6,7,8,9,10,11,12 | "
                                    "gamma.pdf:1,2,3,4,5,6,7,8");
    // Offsets belong to the drag only. If one stayed, its tile would be drawn away from its new
    // slot.
    EXPECT_TRUE(EveryTileAtRest());
    EXPECT_EQ(grid->DragCaption(), "");
}

TEST_F(PagesGridViewTest, TheGroupArrowFoldsItsGroupWithoutSelectingATile)
{
    Show();
    // beta's first tile is the third of the third row, its arrow at its left.
    const auto beta = view->Documents().at(1);
    QQuickItem* arrow = nullptr;
    // Arrows are told apart by position: a visible one counts when its middle is within half a
    // cell of the middle of tile 10.
    for (auto* item : Descendants<QQuickItem>())
        if (item->objectName() == u"GroupArrowButton" && item->isVisible()) {
            const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            if (qAbs(at.x() - Centre(10).x()) < grid->CellWidth() / 2 && qAbs(at.y() - Centre(10).y()) < grid->CellHeight() / 2)
                arrow = item;
        }
    ASSERT_NE(arrow, nullptr);
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      arrow->mapToScene(QPointF(arrow->width() / 2, arrow->height() / 2)).toPoint());
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(beta->IsGroupCollapsed());
    // Twelve tiles of beta become one: 30 - 12 + 1 = 19.
    EXPECT_EQ(view->Pages().Count(), 19);
    // The arrow lies on the tile, so the click must not reach the tile and select it as well.
    EXPECT_EQ(Selected(), "");
}

TEST_F(PagesGridViewTest, BringIntoViewScrollsThePagesRowToTheTop)
{
    Show();
    // This grid has a build but is in no window, so it has no rows to scroll to.
    PagesGridView notLaidOut;
    notLaidOut.SetBuild(view);
    notLaidOut.BringIntoView(view->Pages().At(9));
    EXPECT_FALSE(notLaidOut.VisiblePages().has_value()) << "a grid never laid out does nothing";

    grid->BringIntoView(view->Pages().At(9));
    // Page 9 is in row 9 / 4 = 2, so two full rows lie above it. The list's origin is added
    // because its content need not start at 0.
    const double expected = 2 * grid->CellHeight() + Grid()->property("originY").toDouble();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return qAbs(Grid()->property("contentY").toDouble() - expected) < 0.01; },
                                       15000))
        << Grid()->property("contentY").toDouble();
}

TEST_F(PagesGridViewTest, ScrollingWithoutPausePublishesTheVisiblePagesOnce500MsAfterTheLastStep)
{
    UseVirtualTime();
    Show();
    int updates = 0;
    QObject::connect(grid, &PagesGridView::visiblePagesChanged, grid, [&updates] { ++updates; });
    // Lets the quiet time after the first layout run out, so that the count starts from a settled
    // grid.
    Advance(1s);
    ASSERT_EQ(updates, 1) << "the first layout asks once";
    ASSERT_TRUE(grid->VisiblePages().has_value());
    // Only whole rows count: 3 * 103 = 309 fits in 330, the fourth row doesn't.
    EXPECT_EQ(grid->VisiblePages()->size(), 3 * kColumns) << "three whole rows of 103 in 330";

    updates = 0;
    // Two seconds of steps of 6, the last one at the end.
    for (int step = 0; step < 20; ++step) {
        Advance(100ms);
        Grid()->setProperty("contentY", Grid()->property("contentY").toDouble() + 6);
    }
    EXPECT_EQ(updates, 0);
    // One millisecond short of 500 after the last step; the next call completes it.
    Advance(499ms);
    EXPECT_EQ(updates, 0);
    Advance(1ms);
    EXPECT_EQ(updates, 1);
    // 120 scrolled: the first two rows of 103 are cut, the next two whole.
    ASSERT_TRUE(grid->VisiblePages().has_value());
    EXPECT_EQ(grid->VisiblePages()->size(), 2 * kColumns);
    // The view now runs from 120 to 450. Row 2 starts at 206, so the first whole tile is index 8.
    EXPECT_EQ(grid->VisiblePages()->first(), view->Pages().At(2 * kColumns));
}

TEST_F(PagesGridViewTest, EveryPageInViewPublishesAnEmptyList)
{
    UseVirtualTime();
    Show(false);
    Advance(1s);
    // An empty list is a published answer, unlike no value, which means that nothing has been
    // published yet.
    ASSERT_TRUE(grid->VisiblePages().has_value());
    EXPECT_TRUE(grid->VisiblePages()->isEmpty()) << "three collapsed groups fit in one row";
}

TEST_F(PagesGridViewTest, ExtractingPagesTwoAndThreeOfFiveGivesThoseTwo)
{
    // Needs no window: the view works on the build alone, and the grid stays null for this test.
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(CachedRun(MemorySource(5), "five.pdf", 1, 5));
    build->ClearUndoRedoStack();
    const auto five = MakeView(build);
    // The numbers are page numbers, not indexes, so 2 and 3 are the second and third page.
    const auto extracted = five->ExtractPages({2, 3});
    EXPECT_EQ(Runs(*extracted->Model()), "five.pdf:2,3");
    EXPECT_NE(extracted->Model()->Id(), build->Id());
    EXPECT_EQ(Runs(*build), "five.pdf:1,2,3,4,5") << "the build on screen keeps its pages";
    EXPECT_EQ(Runs(*five->ExtractPages({9})->Model()), "") << "no page matches: an empty build";
}

TEST_F(PagesGridViewTest, TheGridShowsGroupsTicksAndColours)
{
    Show();
    // alpha collapsed and wholly selected, beta expanded with two pages
    // selected, gamma collapsed with some of its pages selected.
    const auto& groups = view->Documents();
    groups.at(0)->Pages().first()->SetSelected(false);
    // Marked while gamma is still expanded, so that only this page is selected when the group
    // folds.
    groups.at(2)->Pages().at(1)->SetSelected(true);
    groups.at(2)->SetIsGroupCollapsed(true);
    groups.at(0)->SetIsGroupCollapsed(true);
    // Done after the fold: selecting the tile of a collapsed group takes all its pages, which
    // gives the full tick counted below.
    groups.at(0)->Pages().first()->SetSelected(true);
    groups.at(1)->Pages().at(1)->SetSelected(true);
    groups.at(1)->Pages().at(2)->SetSelected(true);
    // Fourteen tiles: one for alpha, twelve for beta and one for gamma.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Grid()->property("count").toInt() == view->Pages().Count(); }));
    // Every thumbnail in view has its picture.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [this] {
            int loaded = 0;
            // Searched again on each try, because the list may create items while the test waits.
            for (auto* thumbnail : Descendants<PagesGridThumbnail>())
                if (thumbnail->isVisible() && thumbnail->State() == u"LoadSuccessful")
                    ++loaded;
            // Twelve is the three whole rows in view; the two tiles left over begin a fourth row
            // that is cut.
            return loaded >= 12;
        },
        20000));
    QuickWindow::ProcessEvents();

    int partly = 0;
    int checked = 0;
    for (auto* item : Descendants<QQuickItem>()) {
        // A tile can hold ticks that are hidden, so only visible ones are counted.
        if (item->objectName() == u"TickPartly" && item->isVisible())
            ++partly;
        if (item->objectName() == u"TickChecked" && item->isVisible())
            ++checked;
    }
    EXPECT_EQ(partly, 1) << "the partly selected collapsed group";
    EXPECT_EQ(checked, 3) << "the selected collapsed group and two pages";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString shot = folder.filePath(QStringLiteral("grid.png"));
    const QImage image = window.Window->grabWindow();
    ASSERT_TRUE(image.save(shot));
    // Kept under its lasting name before the temporary folder is deleted at the end of the test.
    EXPECT_TRUE(Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS), QStringLiteral("doc-builder-grid.png")));
}

} // namespace

} // namespace pages_grid_view_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
