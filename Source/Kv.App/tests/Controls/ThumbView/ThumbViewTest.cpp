/*
 * Drives a real ThumbView with fake pages and checks what it reports and draws. Some tests build a
 * view without a window and call its methods; the others put it into a QuickWindow, send mouse and
 * key events, and read the grid's properties back. The fixture swaps in a virtual clock, so a test
 * moves timed work on by calling Advance, while anything that follows real time is waited for with
 * WaitUntil. The fake pages hold the selection flag that the tests read, and can record each
 * picture asked of them in one shared, locked tally.
 */
#include "Kv.App/Controls/ThumbView/ThumbView.h"

#include "Kv.App/Controls/ImageListItem.h"
#include "Kv.App/Views/Parts/ContextMenus/PageOptions.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/QuickWindow.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace thumb_view_test {

namespace {

using namespace std::chrono_literals;
using Kestrova::CreateImageHandler;
using Kestrova::Controls::IThumbVM;
using Kestrova::Controls::ThumbView;
using Kestrova::Shared::Diagnostics::UIThreadRegistry;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Foundation::Observable;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using Kestrova::Shared::Types::Geometry::Dimensions;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Shared::Types::Numerics::UDouble;
using Kestrova::Testing::QuickWindow;
using Item = ThumbView::Item;
using States = ThumbView::ToolbarStates;

// The pages whose pictures were asked for, and how often.
struct AskedPages
{
    // Held by the image handler while it writes and by the test while it reads, so the two may run
    // on different threads.
    std::mutex Lock;
    // A page asked for twice is here once but adds two to Calls, so repeated requests show up only
    // there.
    std::set<std::uint32_t> Pages;
    int Calls = 0;
};

// A page drawn as its number on white.
class FakeThumb final : public Kestrova::Shared::Foundation::NotifyBase, public IThumbVM
{
public:
    // Without a tally the handler still draws its picture and just records nothing.
    explicit FakeThumb(std::uint32_t number, std::shared_ptr<AskedPages> asked = nullptr) : _number(number), _asked(std::move(asked)) {}

    std::uint32_t PageNumber() const override { return _number; }
    void SetPageNumber(std::uint32_t value) override { SetProperty(_number, value, "PageNumber"); }
    CreateImageHandler CreateThumbnailHandler() const override
    {
        // Copied out so that the handler holds the number and not this page. It can then outlive
        // the page, and a later SetPageNumber does not change a handler already handed out.
        const std::uint32_t number = _number;
        return [number, asked = _asked](Dimensions size, std::stop_token) -> SharedTask<std::shared_ptr<QIODevice>> {
            if (asked) {
                const std::scoped_lock lock(asked->Lock);
                asked->Pages.insert(number);
                ++asked->Calls;
            }
            // Close to the 612 by 792 shape that PaperSize reports, as 612 / 792 is about 0.773. A
            // box of 160 by 160 gives an image 123 wide and 160 high.
            QImage image(QSize(int(size.Width() * 0.77), int(size.Height())), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setPen(QColor(60, 70, 90));
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
            painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
            // Painting ends before the image is encoded, so everything drawn is in the PNG.
            painter.end();
            auto buffer = std::make_shared<QBuffer>();
            // Opened both ways because save writes into the same buffer that the receiver then
            // reads.
            buffer->open(QIODevice::ReadWrite);
            image.save(buffer.get(), "PNG");
            // Saving leaves the position behind the last byte; without the seek a reader would
            // find nothing.
            buffer->seek(0);
            co_return buffer;
        };
    }
    QString Description() const override { return {}; }
    Kestrova::Shared::Document::PaperSize PaperSize() const override { return {UDouble(612), UDouble(792)}; }
    bool IsHero() const override { return _isHero; }
    void SetIsHero(bool value) override { SetProperty(_isHero, value, "IsHero"); }
    std::shared_ptr<Observable<bool>> IsSelected() const override { return _isSelected; }
    PageRotation Rotation() const override { return PageRotation::None; }
    void SetRotation(PageRotation) override {}
    double RotationInDegrees() const override { return 0; }
    void SetRotationInDegrees(double) override {}
    Dimensions ImageSize() const override { return {UDouble(160), UDouble(160)}; }
    void SetImageSize(Dimensions) override {}
    // Changes no data. It only announces the handler property, so that a listener can fetch the
    // handler again.
    void RefreshThumbnail() override { NotifyPropertyChanged("CreateThumbnailHandler"); }

private:
    std::uint32_t _number;
    std::shared_ptr<AskedPages> _asked;
    bool _isHero = false;
    // One observable for the page's whole life: IsSelected hands out this same pointer each time,
    // so the view and the tests look at one value.
    std::shared_ptr<Observable<bool>> _isSelected = std::make_shared<Observable<bool>>(false);
};

// Page numbers start at 1 and positions at 0, so the page at index 2 has number 3. All the pages
// share the one tally.
std::shared_ptr<ThumbView::PageCollection> MakePages(int count, const std::shared_ptr<AskedPages>& asked = nullptr)
{
    auto pages = std::make_shared<ThumbView::PageCollection>();
    for (int i = 1; i <= count; ++i)
        pages->Add(std::make_shared<FakeThumb>(static_cast<std::uint32_t>(i), asked));
    return pages;
}

bool Selected(const Item& item)
{
    return item->IsSelected()->Value();
}

// Reads the flag on each page and not the view's SelectedPages, so a test can hold one against the
// other. The result is in ascending order, whatever order the pages were selected in.
QList<int> SelectedIndexes(const ThumbView& view)
{
    QList<int> indexes;
    for (int i = 0; i < view.Pages()->Count(); ++i)
        if (Selected(view.Pages()->At(i)))
            indexes.append(i);
    return indexes;
}

class ThumbViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before any view is made. TearDown takes it back last, when the view is gone.
        UIThreadRegistry::Register();
        // The former source is kept so that TearDown can put it back; otherwise later tests would
        // run on this fixture's clock.
        _previousTime = TimeSource::SetCurrent(Time);
    }
    void TearDown() override
    {
        // The view goes first, then the events it left behind are handled while the virtual clock
        // and the thread registration still stand. Tests that use a local view leave this pointer
        // null, and deleting null does nothing.
        delete view;
        QuickWindow::ProcessEvents();
        // The system source is put back as null, meaning no override; any other source is put back
        // as itself.
        TimeSource::SetCurrent(_previousTime == TimeSource::System() ? nullptr : _previousTime);
        UIThreadRegistry::Unregister();
    }

    // Pages and size are set before the view joins the window, so its first layout already has
    // both. Virtual time does not move here, so a test can still subscribe afterwards and catch
    // the first timed report.
    ThumbView* Show(int pages, QSizeF size, const std::shared_ptr<AskedPages>& asked = nullptr)
    {
        view = new ThumbView();
        view->SetPages(MakePages(pages, asked));
        view->setSize(size);
        view->setParentItem(window.Root());
        view->ApplyTemplate();
        QuickWindow::ProcessEvents();
        return view;
    }

    // Moves the clock first and handles events second, so that what the new time set off is done
    // when this returns.
    void Advance(std::chrono::milliseconds by)
    {
        Time->Advance(by);
        QuickWindow::ProcessEvents();
    }

    // Looked up by part name on each call, so the view's template must have been applied.
    QQuickItem* Grid() const { return view->GetTemplateChild<QQuickItem>(ThumbView::PART_PagesListView); }

    // Works the position out from the cell size. With three columns index 4 is column 1 of row 1,
    // so its centre lies 1.5 cells across and 1.5 down. The scroll offset is not part of the sum,
    // so the result holds only with the list at its top, and the grid must be wide enough for one
    // column.
    QPoint TileCenter(int index) const
    {
        auto* grid = Grid();
        const double w = grid->property("cellWidth").toDouble();
        const double h = grid->property("cellHeight").toDouble();
        const int columns = static_cast<int>(grid->width() / w);
        return grid->mapToScene(QPointF((index % columns + 0.5) * w, (index / columns + 0.5) * h)).toPoint();
    }

    // Leaves the button down, so the caller decides how the drag ends: by a release, or by Escape
    // and then a release.
    void Drag(int from, int to)
    {
        const QPoint start = TileCenter(from), end = TileCenter(to);
        QTest::mousePress(&*window.Window, Qt::LeftButton, {}, start);
        // Goes in eighths of the way, so the view sees a moving pointer and not one jump; step 8
        // lands exactly on the target.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&*window.Window, start + (end - start) * step / 8);
        QuickWindow::ProcessEvents();
    }

    // Lists page numbers, not positions, so the text shows where each page has gone.
    QString Order() const
    {
        QStringList numbers;
        for (int i = 0; i < view->Pages()->Count(); ++i)
            numbers.append(QString::number(view->Pages()->At(i)->PageNumber()));
        return numbers.join(',');
    }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    QuickWindow window{640, 560};
    // Owned by the fixture. setParentItem does not pass ownership to the window, so TearDown has
    // to delete it, and does so while the window still exists.
    ThumbView* view = nullptr;

private:
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> _previousTime;
};

TEST_F(ThumbViewTest, ComputesTheVisibleIndicesFromTheGridArithmetic)
{
    struct Case
    {
        const char* Name;
        // The fields, in the order the rows fill them: page count, panel width, tile width, tile
        // height, scroll offset and visible height.
        ThumbView::GridMetrics Grid;
        // No value at all is the answer when there is nothing to compute from, which differs from
        // an empty list.
        std::optional<QList<int>> Expected;
    };
    // Tiles of 160 × 175, three columns in a panel 500 wide.
    const Case cases[] = {
        {"a bottom row less than half visible is not counted", {30, 500, 160, 175, 0, 400}, QList<int>{0, 1, 2, 3, 4, 5}},
        {"a top row exactly half visible is not counted", {30, 500, 160, 175, 87.5, 400}, QList<int>{3, 4, 5, 6, 7, 8}},
        {"a top row just over half visible counts", {30, 500, 160, 175, 87, 400}, QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"a last partial row", {7, 500, 160, 175, 0, 600}, QList<int>{0, 1, 2, 3, 4, 5, 6}},
        {"no columns", {30, 100, 160, 175, 0, 400}, std::nullopt},
        {"an empty list", {0, 500, 160, 175, 0, 400}, std::nullopt},
    };
    // A row must show more than the 0.5 share. At offset 0 the third row shows 400 - 350 = 50 of
    // 175 and is left out. At offset 87.5 the first row shows exactly half and is left out; at 87
    // it shows 88 and counts.
    for (const auto& c : cases)
        EXPECT_EQ(ThumbView::ComputeVisiblePageIndices(c.Grid, 0.5), c.Expected) << c.Name;
}

// The three commands number and order the same selection differently. Rotate passes positions from
// 0 in the order of selection, duplicate passes positions from 0 sorted, and delete passes
// positions from 1 in the order of selection.
TEST_F(ThumbViewTest, PageCommandsGetPositionsBuiltFromTheSelection)
{
    ThumbView view;
    view.SetPages(MakePages(6));
    std::optional<ThumbView::DuplicatePagesArgs> duplicated;
    std::optional<ThumbView::PositionList> deleted;
    QList<ThumbView::RotatePagesArgs> rotated;
    view.CommandDuplicatePages = std::make_shared<Kestrova::Shared::Foundation::DelegateCommand<ThumbView::DuplicatePagesArgs>>(
        [&](const ThumbView::DuplicatePagesArgs& a) { duplicated = a; });
    view.CommandDeletePages = std::make_shared<Kestrova::Shared::Foundation::DelegateCommand<ThumbView::PositionList>>(
        [&](const ThumbView::PositionList& a) { deleted = a; });
    view.CommandRotatePages = std::make_shared<Kestrova::Shared::Foundation::DelegateCommand<ThumbView::RotatePagesArgs>>(
        [&](const ThumbView::RotatePagesArgs& a) { rotated.append(a); });
    // Added out of order on purpose: with 1, 2, 4 a sorted list and an unsorted one would look the
    // same.
    const auto select = [&] {
        for (const int position : {4, 1, 2})
            view.SelectedPages().Add(view.Pages()->At(position));
    };

    select();
    view.RotateSelectedPagesClockwise();
    view.RotateSelectedPagesCounterClockwise();
    // Stops the test here if a call is missing, because the lines below index both entries.
    ASSERT_EQ(rotated.size(), 2);
    EXPECT_EQ(rotated[0].first, (ThumbView::PositionList{4, 1, 2}));
    EXPECT_EQ(rotated[0].second, RotationDirection::Clockwise);
    // The numeric values are pinned as well as the names: clockwise is -1 and counterclockwise is
    // 1.
    EXPECT_EQ(static_cast<int>(rotated[0].second), -1);
    EXPECT_EQ(rotated[1].first, (ThumbView::PositionList{4, 1, 2}));
    EXPECT_EQ(static_cast<int>(rotated[1].second), 1);
    EXPECT_EQ(view.SelectedCount(), 3) << "rotating keeps the selection";

    // Still works on the selection that rotating kept. The highest selected position is 4, so the
    // copies go in at 5, and the selection is cleared afterwards.
    view.DuplicateSelectedPages();
    ASSERT_TRUE(duplicated);
    EXPECT_EQ(duplicated->Positions, (ThumbView::PositionList{1, 2, 4}));
    EXPECT_EQ(duplicated->InsertPosition, 5);
    EXPECT_FALSE(view.HasSelection());
    EXPECT_TRUE(SelectedIndexes(view).isEmpty());

    // Needed again because duplicating cleared the selection.
    select();
    view.DeleteSelectedPages();
    ASSERT_TRUE(deleted);
    // The positions 4, 1, 2 each raised by one, in the order of selection.
    EXPECT_EQ(*deleted, (ThumbView::PositionList{5, 2, 3}));
    EXPECT_FALSE(view.HasSelection());

    // The command runs even with nothing selected. It overwrites the 5 recorded above, so the 1
    // can only come from this call.
    view.DuplicateSelectedPages();
    EXPECT_EQ(duplicated->InsertPosition, 1) << "nothing selected inserts at 1";
}

TEST_F(ThumbViewTest, SelectionSequences)
{
    struct Case
    {
        const char* Name;
        QList<int> Before;
        std::function<void(ThumbView&)> Act;
        QList<int> Expected;
    };
    // A view starts in edit mode, so the taps select without switching it on. In a range the first
    // tap toggles its page and the second gives the whole span that page's new state: with 0, 1,
    // 2, 3, 5 selected, tapping 1 deselects it, and tapping 3 then clears 1 to 3, leaving 0 and 5.
    const Case cases[] = {
        {"a range selects from the first tap to the second", {},
         [](ThumbView& v) { v.SetIsRangeSelectChecked(true); v.TileTapped(1); v.TileTapped(4); }, {1, 2, 3, 4}},
        {"a range backwards", {},
         [](ThumbView& v) { v.SetIsRangeSelectChecked(true); v.TileTapped(4); v.TileTapped(2); }, {2, 3, 4}},
        {"a range whose first tap deselected deselects the range", {0, 1, 2, 3, 5},
         [](ThumbView& v) { v.SetIsRangeSelectChecked(true); v.TileTapped(1); v.TileTapped(3); }, {0, 5}},
        {"invert with none selects all", {}, [](ThumbView& v) { v.SelectInvert(); }, {0, 1, 2, 3, 4, 5}},
        {"invert with all clears", {0, 1, 2, 3, 4, 5}, [](ThumbView& v) { v.SelectInvert(); }, {}},
        {"invert with some", {1, 4}, [](ThumbView& v) { v.SelectInvert(); }, {0, 2, 3, 5}},
        {"select all", {2}, [](ThumbView& v) { v.SelectAll(); }, {0, 1, 2, 3, 4, 5}},
        {"select none", {2, 3}, [](ThumbView& v) { v.SelectNone(); }, {}},
        {"a tap in edit mode toggles the page", {2}, [](ThumbView& v) { v.TileTapped(2); v.TileTapped(3); }, {3}},
        {"edit mode off clears", {1, 2}, [](ThumbView& v) { v.SetIsEditModeEnabled(false); }, {}},
    };
    // Every case gets a fresh view, so neither selection nor toolbar state carries over.
    for (const auto& c : cases) {
        ThumbView view;
        view.SetPages(MakePages(6));
        // Sets the selection through the view's collection, while the check below reads the pages'
        // flags, so the two must be kept in step.
        for (const int index : c.Before)
            view.SelectedPages().Add(view.Pages()->At(index));
        c.Act(view);
        EXPECT_EQ(SelectedIndexes(view), c.Expected) << c.Name;
        EXPECT_EQ(view.SelectedCount(), c.Expected.size()) << c.Name;
        // The second tap of a range switches the toggle off again; the other cases never switch it
        // on.
        EXPECT_FALSE(view.IsRangeSelectChecked()) << c.Name;
    }

    ThumbView view;
    view.SetPages(MakePages(3));
    std::optional<std::uint32_t> tapped;
    view.CommandThumbTapped = std::make_shared<Kestrova::Shared::Foundation::DelegateCommand<std::uint32_t>>(
        [&](const std::uint32_t& n) { tapped = n; });
    // Outside edit mode a tap selects nothing and passes the page number on: index 2 arrives as 3.
    view.SetIsEditModeEnabled(false);
    EXPECT_EQ(view.ToolbarState(), States::BrowseMode);
    view.TileTapped(2);
    EXPECT_EQ(tapped, 3u);
    EXPECT_FALSE(view.HasSelection());
}

TEST_F(ThumbViewTest, ToolbarStateRules)
{
    struct Case
    {
        const char* Name;
        std::function<void(ThumbView&)> Act;
        States Expected;
    };
    // Re-showing restores EditMode only if the state is still Collapsed. In the third row the menu
    // was opened while the bar was hidden, so showing the bar finds SelectionMenu and leaves it
    // alone.
    const Case cases[] = {
        {"hiding collapses", [](ThumbView& v) { v.SetIsToolbarVisible(false); }, States::Collapsed},
        {"re-showing from Collapsed restores EditMode",
         [](ThumbView& v) { v.SetIsToolbarVisible(false); v.SetIsToolbarVisible(true); }, States::EditMode},
        {"re-showing in SelectionMenu stays there",
         [](ThumbView& v) { v.SetIsToolbarVisible(false); v.ToggleSelectionMenu(); v.SetIsToolbarVisible(true); },
         States::SelectionMenu},
        {"the select button opens the selection menu", [](ThumbView& v) { v.ToggleSelectionMenu(); }, States::SelectionMenu},
        {"and closes it again", [](ThumbView& v) { v.ToggleSelectionMenu(); v.ToggleSelectionMenu(); }, States::EditMode},
        {"checking the range toggle", [](ThumbView& v) { v.SetIsRangeSelectChecked(true); }, States::RangeSelectFirstTip},
        {"first tap of a range", [](ThumbView& v) { v.SetIsRangeSelectChecked(true); v.TileTapped(0); }, States::RangeSelectSecondTip},
        {"cancelling a range", [](ThumbView& v) { v.SetIsRangeSelectChecked(true); v.ShowSelectionMenu(); }, States::SelectionMenu},
        {"edit mode off and on", [](ThumbView& v) { v.EditToggleClicked(false); v.EditToggleClicked(true); }, States::EditMode},
    };
    for (const auto& c : cases) {
        ThumbView view;
        view.SetPages(MakePages(3));
        c.Act(view);
        EXPECT_EQ(view.ToolbarState(), c.Expected) << c.Name;
    }
}

TEST_F(ThumbViewTest, ALayoutBurstRaisesAtMostOneVisiblePagesChanged)
{
    // 40 pages in three columns make 14 rows, more than the window can show, so there is something
    // to scroll.
    Show(40, {640, 560});
    int raised = 0;
    QList<Item> last;
    auto connection = view->VisiblePagesChanged.Subscribe([&](ThumbView*, const QList<Item>& items) {
        ++raised;
        last = items;
    });
    // The subscription was made after Show, yet it still gets the first report, because that waits
    // for virtual time to pass.
    Advance(200ms);
    ASSERT_EQ(raised, 1) << "the first layout after loading reports the visible pages";
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last.first()->PageNumber(), 1u);

    // 50 layouts 3 ms apart, then 175 ms of quiet. The view compares the visible range with the
    // last one reported, so layouts alone raise nothing.
    raised = 0;
    for (int pass = 0; pass < 50; ++pass) {
        view->OnLayoutUpdated();
        Advance(3ms);
    }
    Advance(175ms);
    EXPECT_EQ(raised, 0) << "an unchanged range raises nothing";

    // Now each pass also scrolls 40 units, ending at 1960. The layouts follow each other too
    // closely for a report in between, so one comes after the quiet time and carries the final
    // range. The counter needs no reset, as it was just checked to be 0.
    for (int pass = 0; pass < 50; ++pass) {
        Grid()->setProperty("contentY", 4.0 * pass * 10);
        view->OnLayoutUpdated();
        Advance(3ms);
    }
    Advance(175ms);
    EXPECT_EQ(raised, 1);
    ASSERT_FALSE(last.isEmpty());
    EXPECT_GT(last.first()->PageNumber(), 1u);
}

TEST_F(ThumbViewTest, DraggingTileThreeBeforeTileOneReportsTheWindowOneToThree)
{
    Show(9, {640, 560});
    std::optional<ThumbView::Payload> payload;
    auto connection = view->PageOrderChanged.Subscribe([&](ThumbView*, const ThumbView::Payload& p) { payload = p; });

    // Takes page 3 from index 2 to index 0. The pages at indexes 0 to 2 change place, and the
    // payload counts them from 1, hence 1 to 3.
    Drag(2, 0);
    EXPECT_EQ(Order(), "3,1,2,4,5,6,7,8,9") << "the item moves inside Pages as the drag goes";
    QTest::mouseRelease(&*window.Window, Qt::LeftButton, {}, TileCenter(0));
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(payload);
    EXPECT_TRUE(payload->HasChange());
    EXPECT_EQ(payload->FirstIndexChanged(), 1);
    EXPECT_EQ(payload->LastIndexChanged(), 3);
    EXPECT_EQ(Order(), "3,1,2,4,5,6,7,8,9");
    EXPECT_FALSE(view->HasSelection()) << "a drag is no tap";

    // Emptied so that a payload from the second drag could not be mistaken for the first one's.
    payload.reset();
    Drag(4, 1);
    // Escape comes while the button is still down; the release after it must not complete the
    // drag. The order goes back to what the first drag left, not to the order at the start.
    QTest::keyClick(&*window.Window, Qt::Key_Escape);
    QTest::mouseRelease(&*window.Window, Qt::LeftButton, {}, TileCenter(1));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(payload) << "a cancelled drag raises nothing";
    EXPECT_EQ(Order(), "3,1,2,4,5,6,7,8,9") << "and leaves the order as it was";
}

TEST_F(ThumbViewTest, ADragWhoseItemLeftThePagesRaisesNothing)
{
    Show(6, {640, 560});
    bool raised = false;
    auto connection = view->PageOrderChanged.Subscribe([&](ThumbView*, const ThumbView::Payload&) { raised = true; });
    Drag(2, 0);
    // The drag has already moved page 3 to index 0, so this removes the very item being dragged.
    view->Pages()->RemoveAt(0);
    QTest::mouseRelease(&*window.Window, Qt::LeftButton, {}, TileCenter(0));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(raised);
    EXPECT_EQ(Order(), "1,2,4,5,6") << "the rest keep their order from before the drag";
}

TEST_F(ThumbViewTest, TapsOnTilesSelectInEditModeAndShowTheSelection)
{
    Show(12, {640, 560});
    // Marks a page that is not tapped below, so its hero flag must survive the selection changes.
    view->SetHeroPages({view->Pages()->At(0)});
    QTest::mouseClick(&*window.Window, Qt::LeftButton, {}, TileCenter(1));
    QTest::mouseClick(&*window.Window, Qt::LeftButton, {}, TileCenter(4));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(SelectedIndexes(*view), (QList<int>{1, 4}));
    EXPECT_TRUE(view->Pages()->At(0)->IsHero());
    // The condition is never true, so this simply lets 300 ms of real time pass for the window to
    // draw the selection before it is grabbed.
    QuickWindow::WaitUntil([] { return false; }, 300);
    const QImage shot = window.Window->grabWindow();
    // Saving does not create folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    shot.save(QStringLiteral(KV_TEST_ARTIFACTS "/thumb-view-taps.png"));
    // The second tile's frame is drawn in the selection colour.
    const QPoint frame = TileCenter(1) - QPoint(0, 175 / 2 - 6);
    // 175 / 2 is an integer division giving 87, so the point lies 81 above the tile's centre,
    // about 6 below the top edge of its cell.
    EXPECT_GT(qBlue(shot.pixel(frame)), 150) << "selected frame at " << frame.x() << "," << frame.y();
}

TEST_F(ThumbViewTest, ScrollsToTheSelectedPageIndexOnLoadAndIgnoresIndexesOutside)
{
    // Built by hand and not with Show, because the index has to be set before the view is in the
    // window.
    view = new ThumbView();
    view->SetPages(MakePages(60));
    view->SetSelectedPageIndex(31);
    view->setSize({640, 560});
    view->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    // Three columns: page index 31 is in row 10, 175 units each.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(Grid()->property("contentY").toDouble() - 1750) < 1; }))
        << Grid()->property("contentY").toDouble();
    // The nearest indexes outside the valid 0 to 59. The list has to stay where the valid index
    // put it.
    for (const int outside : {-1, 60}) {
        view->SetSelectedPageIndex(outside);
        QuickWindow::WaitUntil([] { return false; }, 250);
        EXPECT_NEAR(Grid()->property("contentY").toDouble(), 1750, 1) << outside;
    }
    // A cell wider than the list leaves room for no column. Page 0 would otherwise scroll the list
    // to the top, so an offset still at 1750 shows that the call did nothing.
    Grid()->setProperty("cellWidth", 1000.0);
    view->ScrollToPage(view->Pages()->At(0));
    QuickWindow::WaitUntil([] { return false; }, 250);
    EXPECT_NEAR(Grid()->property("contentY").toDouble(), 1750, 1) << "no column: nothing moves";
}

using Kestrova::Controls::ImageListItem;

// The tile shown for the page, found in the window's item tree.
ImageListItem* TileOf(QQuickItem* under, const QString& title)
{
    // Goes depth first through the visual children and returns the first match, so a title should
    // be unique below the starting item.
    for (QQuickItem* child : under->childItems()) {
        if (auto* tile = qobject_cast<ImageListItem*>(child); tile && tile->Title() == title)
            return tile;
        if (auto* found = TileOf(child, title))
            return found;
    }
    // Null tells a caller that the tile does not exist yet, which lets it poll until the grid has
    // made it.
    return nullptr;
}

TEST_F(ThumbViewTest, ATilesOptionsOpenTheMenuOfItsPage)
{
    Show(6, {640, 560});
    view->SetIsThumbMenuEnabled(true);
    // The page manager gives the grid its page menus.
    view->SetPageOptionsPreparer(&Kestrova::Views::Parts::ContextMenus::PageOptions::PrepareOnGrid);
    // Assigned inside the wait's condition, so a successful wait also leaves the tile here.
    ImageListItem* tile = nullptr;
    // The grid makes its tiles on its next polish, not on the call that shows it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (tile = TileOf(window.Root(), QStringLiteral("2"))) != nullptr; }, 5000));
    ASSERT_NE(tile->OptionsFlyout(), nullptr);
    // The flyout is opened by method name through the meta-object, so the test needs no knowledge
    // of its type.
    ASSERT_TRUE(QMetaObject::invokeMethod(tile->OptionsFlyout(), "open"));
    QuickWindow::ProcessEvents();
    // Searched from the tile's parent, so a menu made for a neighbouring tile would be counted
    // too; exactly one may exist.
    const auto menus = tile->parentItem()->findChildren<Kestrova::Views::Parts::ContextMenus::PageOptions*>();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.front()->PageNumber(), 2u);
    EXPECT_TRUE(menus.front()->isVisible());
}

TEST_F(ThumbViewTest, AFastScrollAsksForThePicturesOfTheTilesWhereItStops)
{
    auto asked = std::make_shared<AskedPages>();
    Show(1000, {640, 560}, asked);
    // Lets the first screen ask for its pictures before the scroll starts.
    Advance(1s);
    auto* grid = Grid();
    const double end = grid->property("contentHeight").toDouble() - grid->height();
    // 1000 pages in three columns are 334 rows, or 58450 units at 175 each. The limit makes sure
    // that the scroll is really a long one.
    ASSERT_GT(end, 40000.0);
    // A frame a millisecond, 60 units each: no tile stays long enough to ask.
    for (double y = 0; y <= end; y += 60) {
        grid->setProperty("contentY", y);
        Advance(1ms);
    }
    // The loop can stop up to 60 units short, so the list is put exactly at its end.
    grid->setProperty("contentY", end);
    Advance(1s);
    // The lock is taken anew for each check and let go in between, so a handler can still record
    // its page.
    QuickWindow::WaitUntil([&] {
        const std::scoped_lock lock(asked->Lock);
        return asked->Pages.count(1000) > 0;
    });

    // Held to the end of the test, so the tally cannot change between the checks.
    const std::scoped_lock lock(asked->Lock);
    // Three columns, a screen of about five rows and the grid's cache
    // around it: the first and the last screens, nothing in between.
    EXPECT_LE(asked->Calls, 90);
    // The range check below lets through 45 pages at each end, 1 to 45 and 956 to 1000, which
    // together make the limit of 90 calls.
    EXPECT_EQ(asked->Pages.count(1), 1u);
    EXPECT_EQ(asked->Pages.count(1000), 1u);
    for (const std::uint32_t page : asked->Pages)
        EXPECT_TRUE(page <= 45 || page >= 956) << "page " << page << " was only scrolled past";
}

} // namespace

} // namespace thumb_view_test
