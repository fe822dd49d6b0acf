/*
 * Exercises the tool strip as a whole: picking, the options request on a double tap, scrolling,
 * drag and drop, docking, keyboard and the look of a slot. The fixture fills one list of
 * favourites and one of static tools, and the strips of a test share the same favourites, so a
 * change to that list reaches them all. Some tests call the strip's handlers directly, others send
 * mouse and key events through the window. Part of the strip's work is posted or waits for a
 * delay, so tests drain events, let the delay pass or grab the window before they look.
 */
#include "Kv.App/Controls/FavouriteToolTemplateSelector.h"
#include "Kv.App/Controls/Toolbar/ToolDragRegistry.h"
#include "Kv.App/Controls/Toolbar/Toolbar.h"
#include "Kv.App/Controls/Toolbar/ToolbarItem.h"
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"

#include "KvTesting/QuickWindow.h"
#include "Views/Toolbar/ToolbarTestFixture.h"

#include <QDir>
#include <QLineF>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace toolbar_strip_test {

namespace {

using Kestrova::Controls::Toolbar::ToolDragRegistry;
using Kestrova::Controls::Toolbar::Toolbar;
using Kestrova::Controls::Toolbar::ToolbarItem;
using Kestrova::Enumerations::ToolbarDockState;
using Kestrova::Testing::QuickWindow;
using namespace Kestrova::Views::Toolbar::Testing;
using namespace std::chrono_literals;

// With KV_TEST_ARTIFACTS defined the folder is made first, as saving a file does not create it;
// otherwise the name goes into the test framework's temporary folder.
QString StripArtifactPath(const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
#else
    return QDir(QString::fromStdString(::testing::TempDir())).filePath(name);
#endif
}

class ToolbarStripTest : public ToolbarFixture
{
protected:
    // The base fixture goes first, since it supplies tools. Static items wrap the tools
    // themselves, while the favourites wrap duplicates of the catalogue's.
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        for (const auto& tool : tools->StaticTools())
            statics.Add(MakeItem(tool));
        int made = 0;
        for (const auto& tool : tools->AllTools()) {
            // Twelve slots of 48 make 576, twice what a strip shows by default; the scrolling
            // tests count on that.
            if (made == 12)
                break;
            favourites.Add(MakeItem(tool->Duplicate(false)));
            ++made;
        }
    }
    // The strips point at the fixture's lists and use the base fixture's tools state, so they go
    // before the base tears down.
    void TearDown() override
    {
        qDeleteAll(strips);
        strips.clear();
        ToolbarFixture::TearDown();
    }

    // staticTools is passed by pointer and has to outlive the strip, as the fixture's own lists
    // do. The strips of a test all add to the same moreCount.
    Toolbar* MakeStrip(bool horizontal, QPointF at, const Toolbar::ToolItems* staticTools)
    {
        auto* strip = new Toolbar();
        strip->SetIsHorizontalOrientation(horizontal);
        strip->SetTools(&favourites);
        strip->SetStaticTools(staticTools);
        strip->SetToolsState(tools);
        strip->SetMoreCommand([this] { ++moreCount; });
        strip->setParentItem(window.Root());
        strip->setPosition(at);
        strip->ApplyTemplate();
        strip->setSize({strip->implicitWidth(), strip->implicitHeight()});
        // The first grab lays the strip out, the drain delivers what has been posted, and the
        // second grab lays out the outcome, so that slots can be looked up on return.
        window.Window->grabWindow();
        DrainToolbarEvents();
        window.Window->grabWindow();
        strips.append(strip);
        return strip;
    }
    // Ends by waiting out the double-click delay, so these taps are settled and do not join later
    // ones.
    void Tap(Toolbar* strip, const Toolbar::ToolItem& tool, int times)
    {
        for (int i = 0; i < times; ++i)
            strip->OnItemClick(tool);
        Advance(std::chrono::milliseconds(Toolbar::DoubleClickDelayTimeInMs));
    }

    // Takes the item off its place with the mouse, then carries it to where
    // `target` says once the drag has begun, and lets it go there.
    void MouseDrag(QQuickItem* item, const std::function<QPointF()>& target, const std::function<void()>& over = {})
    {
        auto* quick = window.Window.get();
        QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mousePress(quick, Qt::LeftButton, {}, at.toPoint());
        // Six steps of 8 take the pointer 48 down, enough for the press to turn into a drag rather
        // than a click.
        for (int step = 0; step < 6; ++step) {
            at += QPointF(0, 8);
            QTest::mouseMove(quick, at.toPoint());
        }
        DrainToolbarEvents();
        window.Window->grabWindow();
        // Asked for only now, because the goal may depend on the drag: the bin, for one, is hidden
        // until it begins.
        const QPointF to = target();
        // Walks a straight line in tenths, so step 5 is halfway, and renders after each move so
        // that the areas on the way can react.
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(quick, (at + (to - at) * step / 10.0).toPoint());
            window.Window->grabWindow();
        }
        // Runs with the button still down, so it can look at the state of a drag in progress.
        if (over)
            over();
        QTest::mouseRelease(quick, Qt::LeftButton, {}, to.toPoint());
        DrainToolbarEvents();
    }

    QuickWindow window{900, 700};
    Toolbar::ToolItems statics, favourites, noStatics;
    QList<Toolbar*> strips;
    int moreCount = 0;
};

} // namespace

// The pick is immediate, but the request for options waits until the delay has shown how many taps
// there were.
TEST_F(ToolbarStripTest, TapsSelectAndTwoTapsAskForTheOptionsOnce)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    struct Case {
        int Taps;
        bool MoreBefore;
        int MoreCommands;
        bool MoreAfter;
    };
    // Three taps still ask once, and two taps ask for nothing when the options are already open.
    const Case cases[] = {{1, false, 0, false}, {2, false, 1, true}, {3, false, 1, true}, {2, true, 0, true}};
    int index = 0;
    for (const Case& c : cases) {
        moreCount = 0;
        strip->SetIsMoreSelected(c.MoreBefore);
        // Each case takes a new favourite, so its taps are not mixed with those of another case.
        const auto tool = favourites[index++];
        strip->OnItemClick(tool);
        EXPECT_EQ(strip->SelectedTool(), tool) << c.Taps;   // at once, not after the wait
        for (int i = 1; i < c.Taps; ++i)
            strip->OnItemClick(tool);
        EXPECT_EQ(moreCount, 0) << c.Taps;
        Advance(std::chrono::milliseconds(Toolbar::DoubleClickDelayTimeInMs));
        EXPECT_EQ(strip->SelectedTool(), tool) << c.Taps;
        EXPECT_EQ(moreCount, c.MoreCommands) << c.Taps;
        EXPECT_EQ(strip->IsMoreSelected(), c.MoreAfter) << c.Taps;
        ASSERT_NE(strip->SelectedToolItem(), nullptr) << c.Taps;
        EXPECT_TRUE(strip->SelectedToolItem()->IsSelected()) << c.Taps;
    }
    // A tap later on starts a new count.
    strip->SetIsMoreSelected(false);
    // favourites[0] was tapped once in the first case; if that tap still counted, this one would
    // make two and ask for the options.
    moreCount = 0;
    Tap(strip, favourites[0], 1);
    EXPECT_EQ(moreCount, 0);
}

// Given the room, the strip is as long as its tools: every favourite shows
// and nothing scrolls. With less, it shows whole slots only and scrolls by
// whole slots, so no tool lies half under a chevron.
TEST_F(ToolbarStripTest, TheStripIsAsLongAsItsToolsWhileTheyFit)
{
    auto* strip = MakeStrip(false, {10, 10}, &statics);
    auto* list = strip->GetTemplateChild<QQuickItem>(QStringLiteral("PART_ToolListView"));
    ASSERT_NE(list, nullptr);
    const double slot = 48;
    // Twelve slots of 48 need 576, so 2000 leaves room for the whole list.
    strip->SetRoom(2000);
    window.Window->grabWindow();
    DrainToolbarEvents();
    EXPECT_DOUBLE_EQ(list->height(), favourites.Count() * slot);
    // The strip takes the size it asks for, and the chevrons are then worked out again; with
    // nothing to scroll, both are at their extent at once.
    strip->setSize({strip->implicitWidth(), strip->implicitHeight()});
    strip->OnToolListViewChanged();
    EXPECT_TRUE(strip->ChevronTopOrLeft()->IsAtExtent());
    EXPECT_TRUE(strip->ChevronBottomOrRight()->IsAtExtent());

    // Less than the 576 the tools need, so the list has to shrink, and to a whole number of slots:
    // the remainder by 48 is zero.
    strip->SetRoom(500);
    window.Window->grabWindow();
    DrainToolbarEvents();
    const double shown = list->height();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, favourites.Count() * slot);
    EXPECT_DOUBLE_EQ(std::fmod(shown, slot), 0.0);
    EXPECT_LE(strip->implicitHeight(), 500);
    // 30 is less than a slot, yet each call moves one whole slot: 0 to 48, then to 96, and -30
    // goes back to 48.
    strip->ScrollBy(30);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), slot);
    strip->ScrollBy(30);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 2 * slot);
    strip->ScrollBy(-30);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), slot);
}

// A tool added from the catalogue is picked at once, before its list has
// made its slot: the slot, when it comes, shows it is the one picked.
TEST_F(ToolbarStripTest, ASlotMadeAfterTheSelectionShowsItPicked)
{
    auto* strip = MakeStrip(false, {10, 10}, &statics);
    const auto added = MakeItem(tools->AllTools().front()->Duplicate(false));
    favourites.Insert(0, added);
    strip->SetSelectedTool(added);
    window.Window->grabWindow();
    DrainToolbarEvents();
    auto* item = strip->GetToolbarItem(added);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsSelected());
    // Exactly one slot may be marked as picked; a favourite whose slot does not exist gives null
    // and is skipped.
    int picked = 0;
    for (int i = 0; i < favourites.Count(); ++i) {
        if (auto* other = strip->GetToolbarItem(favourites[i]))
            picked += other->IsSelected() ? 1 : 0;
    }
    EXPECT_EQ(picked, 1);
}

// The picked slot's lock is a toggle: a click writes the tool's lock, and
// the slot shows what the tool holds.
TEST_F(ToolbarStripTest, TheLockOfThePickedSlotTogglesTheToolsLock)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    const auto tool = favourites[1];
    // A known start, so the first click has to lock and the second to unlock.
    tool->Tool()->SetIsToolLocked(false);
    strip->SetSelectedTool(tool);
    DrainToolbarEvents();
    window.Window->grabWindow();
    auto* item = strip->GetToolbarItem(tool);
    ASSERT_NE(item, nullptr);
    auto* lock = item->GetTemplateChild<QQuickItem>(QStringLiteral("PART_ToolLock"));
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(lock->isVisible());
    for (const bool expected : {true, false}) {
        // Worked out afresh before each click, in case the first one has changed the slot's
        // layout.
        const QPointF centre = lock->mapToScene(QPointF(lock->width() / 2, lock->height() / 2));
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
        DrainToolbarEvents();
        // The tool, the slot and the toggle are compared separately, so a toggle that changed only
        // its own look would fail here.
        EXPECT_EQ(tool->Tool()->IsToolLocked(), expected);
        EXPECT_EQ(item->IsToolLocked(), expected);
        EXPECT_EQ(lock->property("checked").toBool(), expected);
    }
    // Another slot, not picked, shows no lock.
    auto* other = strip->GetToolbarItem(favourites[2]);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->GetTemplateChild<QQuickItem>(QStringLiteral("PART_ToolLock"))->isVisible());
}

TEST_F(ToolbarStripTest, RemovingTheSelectedFavouriteFallsBackToTheFirstStaticTool)
{
    auto* strip = MakeStrip(false, {10, 10}, &statics);
    // This strip has an empty static list, so it has no tool to fall back on and ends with null.
    auto* bare = MakeStrip(false, {200, 10}, &noStatics);
    strip->SetSelectedTool(favourites[2]);
    bare->SetSelectedTool(favourites[2]);
    favourites.RemoveAt(5);   // another favourite: the selection stays
    EXPECT_EQ(strip->SelectedTool(), favourites[2]);
    // Index 2 still means the picked tool, as the earlier removal was behind it. Both strips use
    // the same list, so this one removal reaches both.
    favourites.RemoveAt(2);
    DrainToolbarEvents();
    EXPECT_EQ(strip->SelectedTool(), statics[0]);
    EXPECT_EQ(bare->SelectedTool(), nullptr);
}

// DropIndex is checked first on plain numbers, then through real drops on a strip, where a tool
// already in the list also has to be taken out of its old place.
TEST_F(ToolbarStripTest, TheDropIndexFollowsTheItemsAndTheLastOneSplitsInHalves)
{
    const QList<double> extents = {48, 48, 48};
    struct Case {
        double Position;
        QList<double> Extents;
        int Expected;
    };
    // A boundary belongs to the slot after it: 47 gives 0 and 48 gives 1. The last slot starts at
    // 96, so its middle is 96 + 24 = 120, where a drop turns from before it to after it. A slot of
    // zero length is passed over, so 50 in {48, 0, 48} gives 2.
    const Case cases[] = {
        {0, extents, 0},   {47, extents, 0},    {48, extents, 1},   {100, extents, 2},  // first half of the last
        {119, extents, 2}, {120, extents, 3},   {500, extents, 3},                        // second half: appended
        {50, {48, 0, 48}, 2},                                                             // no container, no extent
        {10, {}, 0},
    };
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.Extents.size());
        // Where the last slot starts, two slots of 48 along; an empty list has no last slot and
        // passes nullopt.
        const std::optional<double> last = count ? std::optional<double>(96) : std::nullopt;
        EXPECT_EQ(Toolbar::DropIndex(c.Position, c.Extents, last, 48, count), c.Expected) << c.Position;
    }

    auto* strip = MakeStrip(true, {10, 10}, &statics);
    auto added = MakeItem(tools->AllTools().back()->Duplicate(false));
    const int before = favourites.Count();
    strip->OnToolListDrop(added, {5, 10});   // over the first favourite
    EXPECT_EQ(favourites.IndexOf(added), 0);
    EXPECT_EQ(favourites.Count(), before + 1);
    // 5 + 144 = 149 lies in slot 3. The tool gives up slot 0, which shifts the ones behind it down
    // by one, so it ends at 2.
    strip->OnToolListDrop(added, {5 + 3 * 48, 10});   // its own favourite, dropped further on: moved, not doubled
    EXPECT_EQ(favourites.IndexOf(added), 2);
    EXPECT_EQ(favourites.Count(), before + 1);
}

TEST_F(ToolbarStripTest, ADropOnTheBinRemovesTheFavouriteFromTheToolsState)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    const auto favourite = Favourite(KvPdfToolType::ShapeArrow);
    // Counted in the tools state, not in the strip's own list, since that is where the bin removes
    // from.
    const int before = static_cast<int>(tools->FavouriteTools().Count());
    auto item = MakeItem(favourite);
    // The bin is given text, not the item, so the registry hands out a token that leads back to
    // the item.
    const QByteArray token = ToolDragRegistry::Instance().Register(item);
    strip->OnBinDragEnter(QString::fromLatin1(token));
    EXPECT_EQ(strip->BinPointerState(), QStringLiteral("BinPointerOver"));
    strip->OnBinDropToken(QStringLiteral("not a token"));   // no tool: ignored
    EXPECT_EQ(static_cast<int>(tools->FavouriteTools().Count()), before);
    strip->OnBinDropToken(QString::fromLatin1(token));
    EXPECT_EQ(strip->BinPointerState(), QStringLiteral("BinPointerNotOver"));
    EXPECT_EQ(static_cast<int>(tools->FavouriteTools().Count()), before - 1);
    // The registry is one shared instance, so an entry left behind would still be there for later
    // tests.
    ToolDragRegistry::Instance().Unregister(token);
}

// The drag runs through Qt Quick's own drag and drop areas: the mouse
// takes a favourite off the strip and lets it go over the bin.
TEST_F(ToolbarStripTest, AFavouriteDraggedWithTheMouseOntoTheBinLeavesTheFavourites)
{
    const auto record = Favourite(KvPdfToolType::ShapeArrow);
    // The item wraps the recorded tool itself rather than a duplicate, so the removal can be
    // checked by comparing with record. It goes in before the strip is made, so its slot is laid
    // out with the others.
    favourites.Insert(1, MakeItem(record));
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    const int before = static_cast<int>(tools->FavouriteTools().Count());
    ToolbarItem* item = strip->GetToolbarItem(favourites[1]);
    ASSERT_NE(item, nullptr);
    auto* bin = strip->findChild<QQuickItem*>(QStringLiteral("PART_Bin"));
    ASSERT_NE(bin, nullptr);
    EXPECT_FALSE(bin->isVisible());

    MouseDrag(
        item,
        [&] {
            EXPECT_TRUE(bin->isVisible());
            return bin->mapToScene(QPointF(bin->width() / 2, bin->height() / 2));
        },
        [&] {
            EXPECT_EQ(strip->BinPointerState(), QStringLiteral("BinPointerOver"));
            // What is dragged shows under the pointer, outside the strip's list.
            auto* picture = strip->findChild<QQuickItem*>(QStringLiteral("favouriteDragProxy"));
            // A failed ASSERT leaves just this lambda; the mouse is still released afterwards.
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->isVisible());
            const QPointF centre = picture->mapToScene(QPointF(picture->width() / 2, picture->height() / 2));
            const QPointF pointer = bin->mapToScene(QPointF(bin->width() / 2, bin->height() / 2));
            // The pointer is sent in whole pixels while the centres may be fractions, hence the
            // allowance.
            EXPECT_LE(QLineF(centre, pointer).length(), 1.5);
        });

    EXPECT_EQ(static_cast<int>(tools->FavouriteTools().Count()), before - 1);
    // The count alone would also go down if the wrong favourite were removed.
    bool stillThere = false;
    for (const auto& tool : tools->FavouriteTools())
        stillThere = stillThere || tool == record;
    EXPECT_FALSE(stillThere);
    EXPECT_FALSE(strip->BinVisible());
}

TEST_F(ToolbarStripTest, AFavouriteDraggedWithTheMouseAlongTheStripMovesThere)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    const auto moved = favourites[0];
    ToolbarItem* item = strip->GetToolbarItem(moved);
    ToolbarItem* third = strip->GetToolbarItem(favourites[2]);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(third, nullptr);
    const int count = favourites.Count();
    // Kept to show that a drag nobody takes puts the slot back exactly where it was.
    const QPointF home = item->position();

    // Let go where nothing takes it: it goes back to its place.
    MouseDrag(item, [&] { return QPointF(600, 400); });
    EXPECT_EQ(favourites.IndexOf(moved), 0);
    EXPECT_EQ(item->position(), home);

    // Let go over the first half of the third favourite: it goes before it.
    MouseDrag(item, [&] { return third->mapToScene(QPointF(third->width() / 4, third->height() / 2)); });

    EXPECT_EQ(favourites.Count(), count);
    // The drop falls in slot 2, and the tool's own slot 0 in front of it is given up, so it lands
    // at 1: a, b, c becomes b, a, c.
    EXPECT_EQ(favourites.IndexOf(moved), 1);
    window.Window->grabWindow();
    // Looked up again rather than reusing item, since a move in the list may give the tool another
    // slot.
    ToolbarItem* slot = strip->GetToolbarItem(moved);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->position(), QPointF(slot->width(), 0));   // in its new slot, not where it was let go
}

// The clicks go through the slot's own tap handling, as a mouse gives them.
TEST_F(ToolbarStripTest, TwoQuickMouseClicksOnAFavouritePickItAndAskForItsOptionsOnce)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    const auto tool = favourites[2];
    ToolbarItem* item = strip->GetToolbarItem(tool);
    ASSERT_NE(item, nullptr);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    moreCount = 0;
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(strip->SelectedTool(), tool);
    // The last argument waits 20 ms before the click, which is inside the double-click delay, so
    // the two clicks count together.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre, 20);
    Advance(std::chrono::milliseconds(Toolbar::DoubleClickDelayTimeInMs));
    EXPECT_EQ(strip->SelectedTool(), tool);
    EXPECT_EQ(moreCount, 1);
    EXPECT_TRUE(strip->IsMoreSelected());
}

TEST_F(ToolbarStripTest, AFavouriteDragRestoresTheItemWhetherItStartedOrFailed)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    const auto tool = favourites[1];
    strip->SetSelectedTool(tool);
    DrainToolbarEvents();
    ToolbarItem* item = strip->GetToolbarItem(tool);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsSelected());
    // The end of the drag is compared with this rather than with zero, because the registry is
    // shared with other tests.
    const int pending = ToolDragRegistry::Instance().Count();

    // Calls the strip's handler without a mouse. It registers the item, shows the bin and takes
    // the picked look off the slot while it is dragged.
    const QByteArray token = strip->ToolListViewOnDragItemsStarting(tool);
    EXPECT_FALSE(token.isEmpty());
    EXPECT_EQ(ToolDragRegistry::Instance().Find(token), tool);
    EXPECT_TRUE(strip->BinVisible());
    EXPECT_TRUE(item->IsDragging());
    EXPECT_FALSE(item->IsSelected());
    strip->OnDragItemsCompleted();
    EXPECT_TRUE(strip->BinVisible());   // the restore is posted
    DrainToolbarEvents();
    EXPECT_FALSE(strip->BinVisible());
    EXPECT_FALSE(item->IsDragging());
    EXPECT_TRUE(item->IsSelected());
    // The completed drag has also taken its token out of the registry.
    EXPECT_EQ(ToolDragRegistry::Instance().Count(), pending);

    // A factory that throws stands for a drag that cannot begin. The strip answers with an empty
    // token, and the same restore has to follow although OnDragItemsCompleted is not called.
    strip->SetDragDataFactory([](const Toolbar::ToolItem&) -> QByteArray { throw std::runtime_error("no drag"); });
    EXPECT_TRUE(strip->ToolListViewOnDragItemsStarting(tool).isEmpty());
    DrainToolbarEvents();
    EXPECT_FALSE(strip->BinVisible());
    EXPECT_FALSE(item->IsDragging());
    EXPECT_TRUE(item->IsSelected());
    EXPECT_TRUE(item->ToolPropertiesVisible());
}

TEST_F(ToolbarStripTest, AGripDragNobodyTakesRestoresTheLastVisibleDockState)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    ui->SetToolbarDockState(ToolbarDockState::DockedTop);
    strip->SetDockState(Toolbar::DockStateOf(ui, settings));
    // Negative, so the check for a length above zero also shows that the event was raised.
    double length = -1;
    // Plays the host's part: it sets the dock state to Dragging as the drag begins, which the
    // strip has to undo when nobody takes it.
    auto started = strip->ToolbarDragStarted.Subscribe([&](double value) {
        length = value;
        ui->SetToolbarDockState(ToolbarDockState::Dragging);
    });
    bool draggingDuringDrag = false;
    Qt::DropAction answer = Qt::IgnoreAction;
    // Takes the place of the real drag and runs inside OnGripPressed. It reads answer by
    // reference, so the second press below can end differently from the first.
    strip->SetStripDrag([&] {
        draggingDuringDrag = strip->IsDragging();
        return answer;
    });
    strip->OnGripPressed();
    EXPECT_GT(length, 0);
    EXPECT_TRUE(draggingDuringDrag);
    EXPECT_FALSE(strip->IsDragging());
    // IgnoreAction means no target took the strip, so the dock state from before the drag comes
    // back.
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::DockedTop);

    answer = Qt::MoveAction;   // taken by a dock target: left as the host set it
    strip->OnGripPressed();
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::Dragging);
}

TEST_F(ToolbarStripTest, TheKeyboardMovesAlongTheToolsAndASecondEnterOpensTheOptions)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    ToolbarItem* first = strip->GetToolbarItem(favourites[0]);
    ASSERT_NE(first, nullptr);
    // The window passes keys to the item with the focus, so a slot needs it before the first key
    // is sent.
    first->forceActiveFocus();
    ASSERT_TRUE(first->hasActiveFocus());
    QTest::keyClick(window.Window.get(), Qt::Key_Right);
    ToolbarItem* second = strip->GetToolbarItem(favourites[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->hasActiveFocus());
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_EQ(strip->SelectedTool(), favourites[1]);
    EXPECT_EQ(moreCount, 0);
    // Space works like Return here: on the slot that is already picked it opens the options.
    QTest::keyClick(window.Window.get(), Qt::Key_Space);
    EXPECT_TRUE(strip->IsMoreSelected());
    EXPECT_EQ(moreCount, 1);
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_EQ(moreCount, 1);   // already open
    QTest::keyClick(window.Window.get(), Qt::Key_Left);
    EXPECT_TRUE(first->hasActiveFocus());
}

TEST_F(ToolbarStripTest, TheTemplateSelectorGivesSettingToolsTheDetailedTemplate)
{
    using Kestrova::Controls::FavouriteToolTemplateSelector;
    // Left empty, since the test only compares which of the two pointers comes back.
    QQmlComponent plain(&window.Engine), detail(&window.Engine);
    FavouriteToolTemplateSelector selector;
    selector.SetTemplates(&plain, &detail);
    const std::pair<KvPdfToolType, bool> cases[] = {
        {KvPdfToolType::Pen1, true},  {KvPdfToolType::HighlightPen, true},   {KvPdfToolType::Eraser, true},
        {KvPdfToolType::Pan, false},  {KvPdfToolType::TextHighlight, false}, {KvPdfToolType::RectangleSelect, false},
    };
    // Looks in the catalogue first and then among the static tools; null means neither has the
    // type, which the ASSERT in the loop below catches.
    const auto find = [this](KvPdfToolType type) -> ToolPointer {
        for (const auto* list : {&tools->AllTools(), &tools->StaticTools()})
            for (const auto& tool : *list)
                if (tool->Type() == type)
                    return tool;
        return nullptr;
    };
    for (const auto& [type, detailed] : cases) {
        const ToolPointer tool = find(type);
        ASSERT_NE(tool, nullptr) << static_cast<int>(type);
        EXPECT_EQ(selector.SelectTemplateCore(tool.get()), detailed ? &detail : &plain) << static_cast<int>(type);
        // The same question asked with the type's number instead of the tool has to give the same
        // template.
        EXPECT_EQ(selector.selectTemplate(static_cast<int>(type)), detailed ? &detail : &plain);
    }
    EXPECT_EQ(selector.SelectTemplateCore(nullptr), nullptr);
    // An invalid variant gives no template, just as a null tool does.
    EXPECT_EQ(selector.selectTemplate(QVariant()), nullptr);
}

TEST_F(ToolbarStripTest, AVerticalListReachesItsEndWithinOneUnitAndAHorizontalOneExactly)
{
    auto* across = MakeStrip(true, {10, 10}, &statics);
    auto* down = MakeStrip(false, {10, 100}, &statics);
    // The furthest offset the list can reach: 576 of tools less the 288 shown leaves 288.
    const double scrollable = 6 * 48;   // twelve favourites, six shown
    struct Case {
        Toolbar* Strip;
        double Offset;
        bool StartAtExtent, EndAtExtent;
    };
    // 287.5 counts as the end for the vertical strip but not for the horizontal one, which needs
    // the full 288; at 286.5 the vertical one is not there yet.
    const Case cases[] = {
        {across, 0, true, false},
        {across, scrollable - 0.5, false, false},
        {across, scrollable, false, true},
        {down, 0, true, false},
        {down, scrollable - 0.5, false, true},
        {down, scrollable - 1.5, false, false},
    };
    for (const Case& c : cases) {
        const bool horizontal = c.Strip == across;
        // Hands over the offset along the strip's own axis, without scrolling the list itself.
        c.Strip->RecalculateChevrons(horizontal ? c.Offset : 0, horizontal ? 0 : c.Offset);
        EXPECT_EQ(c.Strip->ChevronTopOrLeft()->IsAtExtent(), c.StartAtExtent) << horizontal << " " << c.Offset;
        EXPECT_EQ(c.Strip->ChevronBottomOrRight()->IsAtExtent(), c.EndAtExtent) << horizontal << " " << c.Offset;
    }
}

TEST_F(ToolbarStripTest, AnItemShowsItsNumberAndOptionsByItsToolKind)
{
    struct Case {
        KvPdfToolType Tool;
        const char* Number;
        bool DataVisible, PropertiesVisible;
        const char* MoreState;   // with more selected, across
    };
    // The number and the options are decided separately: a pen without a number keeps its options,
    // while Pan shows neither even with a number set. For a tool without options the state is
    // PenSelected although more is selected.
    const Case cases[] = {
        {KvPdfToolType::Pen1, "3", true, true, "MoreSelectedHorizontal"},
        {KvPdfToolType::Pen1, "", false, true, "MoreSelectedHorizontal"},
        {KvPdfToolType::Signature, "1", true, true, "MoreSelectedHorizontal"},
        {KvPdfToolType::Pan, "2", false, false, "PenSelected"},
        {KvPdfToolType::RectangleSelect, "", false, false, "PenSelected"},
    };
    for (const Case& c : cases) {
        // A slot on its own, without a strip. It lives on the stack, so it is taken out of the
        // window at the end of each pass, before it is destroyed.
        ToolbarItem item;
        item.setParentItem(window.Root());
        item.SetIsHorizontal(true);
        item.SetDisplayNumber(QString::fromLatin1(c.Number));
        item.SetTool(c.Tool);
        item.ApplyTemplate();
        item.SetIsMoreSelected(true);
        const int kind = static_cast<int>(c.Tool);
        EXPECT_EQ(item.ToolDataVisible(), c.DataVisible) << kind << c.Number;
        EXPECT_EQ(item.ToolPropertiesVisible(), c.PropertiesVisible) << kind;
        EXPECT_EQ(item.MoreState(), QString::fromLatin1(c.MoreState)) << kind;
        item.SetIsSelected(true);
        EXPECT_EQ(item.SelectionState(), QStringLiteral("Selected")) << kind;
        auto* more = item.GetTemplateChild<QQuickItem>(QStringLiteral("PART_MoreButton"));
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->isVisible(), c.PropertiesVisible) << kind;
        item.setParentItem(nullptr);
    }
    ToolbarItem item;
    item.SetStroke(QColor(255, 0, 0, 0));
    EXPECT_EQ(item.StrokeBrush(), QColor(Qt::white));   // a transparent stroke shows white
    item.SetStroke(QColor(Qt::blue));
    EXPECT_EQ(item.StrokeBrush(), QColor(Qt::blue));
}

TEST_F(ToolbarStripTest, ASlotShowedNoNumberForItsTool)
{
    auto* strip = MakeStrip(true, {10, 10}, &statics);
    const auto& item = favourites[0];
    const std::pair<std::optional<QString>, QString> cases[] = {
        {QStringLiteral("7"), QStringLiteral("7")},
        {QStringLiteral("12.5"), QStringLiteral("12.5")},
        {std::nullopt, QString()},
    };
    for (const auto& [stored, shown] : cases) {
        // Written on the tool alone; the slot has to follow once the events are drained. The
        // number is text, so 12.5 appears as it is, and nullopt gives an empty string.
        item->Tool()->SetDisplayNumber(stored);
        DrainToolbarEvents();
        auto* slot = strip->GetToolbarItem(item);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->DisplayNumber(), shown) << shown.toStdString();
    }
}

TEST_F(ToolbarStripTest, TheStripAsAPersonSeesIt)
{
    auto* across = MakeStrip(true, {10, 10}, &statics);
    auto* down = MakeStrip(false, {10, 100}, &statics);
    for (Toolbar* strip : {across, down}) {
        ASSERT_NE(strip->ChevronTopOrLeft(), nullptr);
        ASSERT_NE(strip->ChevronBottomOrRight(), nullptr);
    }
    // Across: scrolled into the middle, both chevrons active.
    across->ScrollBy(96);   // two whole items
    EXPECT_FALSE(across->ChevronTopOrLeft()->IsAtExtent());
    EXPECT_FALSE(across->ChevronBottomOrRight()->IsAtExtent());
    // Down: at its start, the top chevron flat.
    down->OnToolListViewChanged();
    EXPECT_TRUE(down->ChevronTopOrLeft()->IsAtExtent());
    EXPECT_FALSE(down->ChevronBottomOrRight()->IsAtExtent());
    // Far more than the list can scroll, so it stops at the end; the opposite call below takes it
    // back for the picture.
    down->ScrollBy(10000);
    EXPECT_TRUE(down->ChevronBottomOrRight()->IsAtExtent());
    down->ScrollBy(-10000);

    // The selected item shows its more button.
    across->SetIsMoreSelected(true);
    across->SetSelectedTool(favourites[4]);
    // Lets the delay for bringing the picked slot into view pass before that slot is looked at.
    Advance(std::chrono::milliseconds(Toolbar::BringIntoViewDelayMs));
    ToolbarItem* selected = across->SelectedToolItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->IsSelected());
    // Ends the chevrons' animations, so the picture does not catch them halfway.
    for (auto* strip : {across, down}) {
        for (auto* chevron : {strip->ChevronTopOrLeft(), strip->ChevronBottomOrRight()}) {
            if (auto* animation = chevron->ExtentAnimation())
                animation->setCurrentTime(Kestrova::Controls::Toolbar::ToolbarScrollChevron::ExtentAnimationMs);
            if (auto* animation = chevron->ColourAnimation())
                animation->setCurrentTime(Kestrova::Controls::Toolbar::ToolbarScrollChevron::ColourAnimationMs);
        }
    }
    DrainToolbarEvents();
    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    // Saved for a person to look at: the test checks that there is an image and that it could be
    // written, not what its pixels show.
    EXPECT_TRUE(shot.save(StripArtifactPath(QStringLiteral("tool-strip.png"))));
}

} // namespace toolbar_strip_test
