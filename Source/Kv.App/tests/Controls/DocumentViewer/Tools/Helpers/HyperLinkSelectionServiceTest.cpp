/*
 * Checks the service that opens a menu beside a tapped hyperlink, marks the link and takes both
 * away again. Static functions decide the place, turn and popup directions from the link's bounds
 * and the page's crop box, and are tested with plain numbers. The other tests open a menu through
 * a bench input and then raise zoom, tool and annotation events by hand, with a fake host
 * recording what is attached, drawn and detached. At most one menu is open per service, and its
 * event handling ends when it closes.
 */
#include "Controls/DocumentViewer/Tools/ViewerToolBench.h"
#include "Controls/HyperLinks/HyperLinkFakes.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/HyperLinkSelectionService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/IPage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hyper_link_selection_service_test {

using Kestrova::Controls::HyperLinkSelectionService;
using Kestrova::Controls::HyperLinks::HyperLinkContextMenuOption;
using Kestrova::Controls::HyperLinks::HyperLinkMenuOpenDirection;
using Kestrova::Controls::HyperLinks::IHyperLinkMenuHost;
using Kestrova::Controls::HyperLinks::Testing::FakeMenuHost;
using Kestrova::Controls::HyperLinks::Testing::FakeMenuView;
using Kestrova::Controls::HyperLinks::Testing::QueuedUIThread;
using Kestrova::Controls::Testing::Place;
using Kestrova::Controls::Testing::TestLink;
using Kestrova::Controls::Testing::ViewerBench;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Corners are given as left, bottom, right, top, with y running upwards.
const Rectangle2D kLetter(0, 0, 612, 792);

class HyperLinkSelectionServiceTest : public ::testing::Test
{
protected:
    // The factories record what the service asks for. Each menu gets a new view, so the number of
    // views tells how often a menu was opened. The view model factory returns null, which is
    // enough for these tests, and the host is looked up through the last argument.
    void SetUp() override
    {
        link = std::make_shared<TestLink>();
        Place(bench.MemoryPage(), link, Rectangle2D(200, 400, 300, 420), QStringLiteral("link"));
        service = std::make_shared<HyperLinkSelectionService>(
            std::make_shared<QueuedUIThread>(),
            [this] {
                views.push_back(std::make_shared<FakeMenuView>());
                return views.back();
            },
            [this](auto, auto, auto, HyperLinkContextMenuOption option) {
                options.push_back(option);
                return nullptr;
            },
            [this](const auto&) -> std::shared_ptr<IHyperLinkMenuHost> { return host; });
    }

    void Open(Point2D point)
    {
        auto input = bench.Input(point);
        service->AttachMenuToElement(input);
    }

    ViewerBench bench;
    std::shared_ptr<TestLink> link;
    std::shared_ptr<FakeMenuHost> host = std::make_shared<FakeMenuHost>();
    std::vector<std::shared_ptr<FakeMenuView>> views;
    std::vector<HyperLinkContextMenuOption> options;
    // Declared last so that the fixture lets go of it first: its callbacks reach into the members
    // above.
    std::shared_ptr<HyperLinkSelectionService> service;
};

struct AnchorCase
{
    const char* name;
    Rectangle2D link;
    Rectangle2D crop;
    double scale;
    Point2D expected;
};

TEST_F(HyperLinkSelectionServiceTest, PlacesTheMenuByTheLinksPlaceOnThePage)
{
    // Below means 25 units under the link's bottom (700 - 25 = 675), above means 50 over its top
    // (70 + 50 = 120), and to its right means 25 past its right edge. Centring takes half the
    // menu's width off the link's centre: 95 near the top, and 95 x 1.25 = 118.75 elsewhere. Left
    // of the link the whole width comes off, 190 x 1.25 = 237.5, and at scale 2 it is 190 x 0.75 =
    // 142.5.
    const AnchorCase cases[] = {
        {"left edge near the top: below, centred", {0, 700, 50, 720}, kLetter, 1, {25 - 95, 675}},
        {"left edge near the bottom: above", {0, 50, 50, 70}, kLetter, 1, {0, 120}},
        {"left edge between: to its right", {0, 400, 50, 420}, kLetter, 1, {75, 410}},
        {"right edge near the top: still to its left", {560, 700, 612, 720}, kLetter, 1, {560 - 237.5, 710}},
        {"right edge at scale 2", {560, 400, 612, 420}, kLetter, 2, {560 - 142.5, 410}},
        {"right edge near the bottom: above", {560, 20, 612, 40}, kLetter, 1, {560, 90}},
        {"inside: below, centred by the scaled width", {200, 400, 300, 420}, kLetter, 1, {250 - 118.75, 375}},
        {"inside near the top: below, centred", {200, 700, 300, 720}, kLetter, 1, {250 - 95, 675}},
        // The bottom region starts at the crop box's bottom, not at y = 0.
        {"crop box from y = 500: near its bottom", {200, 560, 300, 580}, {0, 500, 612, 1292}, 1, {200, 630}},
        {"crop box from y = 500: between", {200, 900, 300, 920}, {0, 500, 612, 1292}, 1, {250 - 118.75, 875}},
    };
    // The exact corner of the menu matters here, so the case name is printed with each coordinate
    // to tell which region failed.
    for (const auto& c : cases) {
        const Point2D anchor = HyperLinkSelectionService::MenuAnchor(c.link, c.crop, c.scale);
        EXPECT_NEAR(anchor.X(), c.expected.X(), 1e-9) << c.name;
        EXPECT_NEAR(anchor.Y(), c.expected.Y(), 1e-9) << c.name;
    }
}

// The style panel opens upwards when the link's top is less than 125 above the crop box's bottom:
// 124.9 does, 125 does not. In the last case the top is at 580, but the crop box starts at 500, so
// the distance is 80 and it opens upwards too. The link panel's direction depends on how far right
// the link ends: 200 gives Left, 612 and beyond give Right.
TEST_F(HyperLinkSelectionServiceTest, OpensThePopupsTowardsTheRoomThereIs)
{
    struct Case
    {
        Rectangle2D link;
        Rectangle2D crop;
        HyperLinkMenuOpenDirection style;
        HyperLinkMenuOpenDirection panel;
    } const cases[] = {
        {{100, 80, 200, 124.9}, kLetter, HyperLinkMenuOpenDirection::Top, HyperLinkMenuOpenDirection::Left},
        {{100, 80, 200, 125}, kLetter, HyperLinkMenuOpenDirection::Bottom, HyperLinkMenuOpenDirection::Left},
        {{500, 400, 612, 420}, kLetter, HyperLinkMenuOpenDirection::Bottom, HyperLinkMenuOpenDirection::Right},
        {{500, 400, 700, 420}, kLetter, HyperLinkMenuOpenDirection::Bottom, HyperLinkMenuOpenDirection::Right},
        {{100, 520, 200, 580}, {0, 500, 612, 1292}, HyperLinkMenuOpenDirection::Top, HyperLinkMenuOpenDirection::Left},
    };
    for (const auto& c : cases) {
        const HyperLinkContextMenuOption option = HyperLinkSelectionService::MenuOption(c.link, c.crop);
        EXPECT_EQ(option.StylePanelOpenDirection(), c.style) << c.link.MaxY();
        EXPECT_EQ(option.HyperLinkPanelOpenDirection(), c.panel) << c.link.MaxX();
    }
}

TEST_F(HyperLinkSelectionServiceTest, TurnsTheMenuWithThePage)
{
    // The menu's x axis follows the page's rotation; its y axis points down
    // the page, in menu units of 1.25 page units at scale 1.
    const Rectangle2D link(200, 400, 300, 420);
    // The anchor does not depend on the rotation, so the same point serves for the four cases: the
    // menu turns about it.
    const Point2D anchor = HyperLinkSelectionService::MenuAnchor(link, kLetter, 1);
    struct Case
    {
        double rotation;
        Point2D xAxis;
        Point2D yAxis;
    } const cases[] = {
        {0, {1.25, 0}, {0, -1.25}},
        {90, {0, 1.25}, {1.25, 0}},
        {180, {-1.25, 0}, {0, 1.25}},
        {270, {0, -1.25}, {-1.25, 0}},
    };
    // The layout offset is expected unscaled, as exactly 10 and 20, so it has to be applied after
    // the menu's own scaling. The other order would give 12.5 and 25 in size.
    const Matrix2D layout = Matrix2D::CreateTranslation(10, 20);
    for (const auto& c : cases) {
        const Matrix2D m = HyperLinkSelectionService::MenuTransform(link, kLetter, c.rotation, 1, layout);
        // Transforming the origin and the two unit points shows the whole matrix. Subtracting the
        // origin removes the translation and leaves the axes, so a wrong place and a wrong turn
        // fail separately.
        const Point2D origin = Point2D(0, 0).Transform(m);
        const Point2D x = Point2D(1, 0).Transform(m);
        const Point2D y = Point2D(0, 1).Transform(m);
        EXPECT_NEAR(origin.X(), anchor.X() + 10, 1e-9) << c.rotation;
        EXPECT_NEAR(origin.Y(), anchor.Y() + 20, 1e-9) << c.rotation;
        EXPECT_NEAR(x.X() - origin.X(), c.xAxis.X(), 1e-9) << c.rotation;
        EXPECT_NEAR(x.Y() - origin.Y(), c.xAxis.Y(), 1e-9) << c.rotation;
        EXPECT_NEAR(y.X() - origin.X(), c.yAxis.X(), 1e-9) << c.rotation;
        EXPECT_NEAR(y.Y() - origin.Y(), c.yAxis.Y(), 1e-9) << c.rotation;
    }
}


TEST_F(HyperLinkSelectionServiceTest, OpensTheMenuOverTheLinkAndMarksIt)
{
    // A tap beside the link must not even create a view, since the factory is called only once a
    // link is found.
    Open(Point2D(10, 10));
    EXPECT_FALSE(service->IsMenuOpen()) << "no link there";
    EXPECT_TRUE(views.empty());

    Open(Point2D(250, 410));
    ASSERT_TRUE(service->IsMenuOpen());
    ASSERT_EQ(views.size(), 1u);
    ASSERT_EQ(host->attached.size(), 1u);
    EXPECT_EQ(host->attached[0].second, 1u);
    ASSERT_EQ(host->highlights.size(), 1u);
    // The mark is the link's rectangle grown by half a unit on each side: 200 becomes 199.5 and
    // 420 becomes 420.5.
    EXPECT_EQ(host->highlights[0]->area, Rectangle2D(199.5, 399.5, 300.5, 420.5));
    EXPECT_EQ(host->highlights[0]->color.Value(), 0x1A00FF00u);
    EXPECT_EQ(views[0]->transformsSet, 1);

    // Opening again replaces the menu and its mark.
    Open(Point2D(250, 410));
    // Two views were made but one is attached, so the first was detached on the way. The service
    // does not reuse an open menu, even for the same link.
    EXPECT_EQ(views.size(), 2u);
    EXPECT_EQ(host->attached.size(), 1u);
    EXPECT_EQ(host->LiveHighlights(), 1);
}

TEST_F(HyperLinkSelectionServiceTest, FollowsTheZoomAboveHalfScaleOnly)
{
    Open(Point2D(250, 410));
    ASSERT_EQ(views.size(), 1u);
    const Matrix2D before = views[0]->transform;

    // The limit itself is excluded: exactly 0.5 sets no new transform, and the menu keeps the
    // matrix from when it opened.
    host->RaiseZoom(0.5);
    EXPECT_EQ(views[0]->transformsSet, 1) << "at 50 % the menu stays where it was";
    EXPECT_EQ(views[0]->transform, before);

    host->RaiseZoom(2);
    EXPECT_EQ(views[0]->transformsSet, 2);
    EXPECT_NE(views[0]->transform, before);
    EXPECT_EQ(host->lastZIndex, HyperLinkSelectionService::MenuZIndex);
    EXPECT_EQ(host->attached.size(), 1u) << "moved from the layout to the viewer, not doubled";
}

TEST_F(HyperLinkSelectionServiceTest, DetachesOnceAndThenDoesNothing)
{
    Open(Point2D(250, 410));
    // Detaching undoes what opening did: the view leaves the host, the mark goes and the
    // subscriptions end. Callers may repeat it, as the second call reaches neither the host nor
    // the mark.
    service->DetachCurrentMenuIfExists();
    EXPECT_FALSE(service->IsMenuOpen());
    EXPECT_TRUE(host->attached.empty());
    EXPECT_EQ(host->LiveHighlights(), 0);
    EXPECT_EQ(host->detaches, 1);

    service->DetachCurrentMenuIfExists();
    EXPECT_EQ(host->detaches, 1);
    // The zoom subscription ended with the menu.
    host->RaiseZoom(2);
    EXPECT_EQ(views[0]->transformsSet, 1);
    // A redraw without a menu draws nothing.
    service->DrawSelectionHighlight();
    // The list keeps removed marks as well, so a size of 1 proves that nothing was drawn since.
    // Counting live marks alone would miss one that was drawn and removed again.
    EXPECT_EQ(host->highlights.size(), 1u);
}

TEST_F(HyperLinkSelectionServiceTest, RedrawsTheMarkOverTheLinksNewBounds)
{
    Open(Point2D(250, 410));
    // The service reads the bounds when it draws, not when the menu opened, so the right edge
    // moves from 300.5 to 400.5. The old mark is removed first, which keeps one live.
    link->SetBounds(Rectangle2D(200, 400, 400, 440));
    service->DrawSelectionHighlight();
    EXPECT_EQ(host->LiveHighlights(), 1);
    EXPECT_EQ(host->highlights.back()->area, Rectangle2D(199.5, 399.5, 400.5, 440.5));
}

TEST_F(HyperLinkSelectionServiceTest, AToolChangeClosesTheMenuButTargetPickingDoesNot)
{
    using Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType;
    Open(Point2D(250, 410));
    // The panel picks an area with a tool of its own, which goes back to
    // pan after the drag while the pick is still on; when the pick ends
    // the tool before comes back. The menu stays through all three.
    host->picking = true;
    host->RaiseToolChanged(KvPdfToolType::AreaSelection);
    EXPECT_TRUE(service->IsMenuOpen());
    host->RaiseToolChanged(KvPdfToolType::Pan);
    EXPECT_TRUE(service->IsMenuOpen());
    host->picking = false;
    host->RaiseToolChanged(KvPdfToolType::Pan);
    EXPECT_TRUE(service->IsMenuOpen());
    // A pick ended without a switch of its own still does not close it.
    host->RaiseToolChanged(KvPdfToolType::PageSelection);
    host->RaiseToolChanged(KvPdfToolType::Link);
    EXPECT_TRUE(service->IsMenuOpen());

    // Earlier picking does not protect the menu for good: a pen is neither part of the pick nor a
    // tool it returns to, so the menu closes.
    host->RaiseToolChanged(KvPdfToolType::Pen1);
    EXPECT_FALSE(service->IsMenuOpen()) << "the user picked another tool";
    EXPECT_EQ(host->LiveHighlights(), 0);
    // The new menu starts without any pick state. If the state were kept from the menu before, the
    // next tool change could be taken for the end of a pick and leave this one open.
    Open(Point2D(250, 410));
    host->RaiseToolChanged(KvPdfToolType::Pen2);
    EXPECT_FALSE(service->IsMenuOpen()) << "a pick of the menu before is forgotten";
    service->DetachCurrentMenuIfExists();
    host->RaiseToolChanged(KvPdfToolType::Pan);
    // One detach for each of the two menus that a pen closed. The explicit detach and the later
    // change to pan add none.
    EXPECT_EQ(host->detaches, 2) << "closed menus are not closed again";
}

TEST_F(HyperLinkSelectionServiceTest, FollowsTheAnnotationsOfItsPage)
{
    using Kestrova::Shared::Document::Elements::ElementChangeArgs;
    using Kestrova::Shared::Document::Enumerations::PageElementAction;
    const auto page = bench.bench.Page(0)->DocumentPage();
    Open(Point2D(250, 410));
    link->SetBounds(Rectangle2D(200, 400, 400, 440));
    // An update redraws the mark and keeps the menu. An added annotation does not concern the
    // link, so the number of marks drawn stays at 2.
    page->AnnotationsChanged.Raise(page, ElementChangeArgs(PageElementAction::Update));
    EXPECT_TRUE(service->IsMenuOpen());
    EXPECT_EQ(host->LiveHighlights(), 1);
    EXPECT_EQ(host->highlights.back()->area, Rectangle2D(199.5, 399.5, 400.5, 440.5)) << "the mark follows the edit";
    page->AnnotationsChanged.Raise(page, ElementChangeArgs(PageElementAction::Add));
    EXPECT_TRUE(service->IsMenuOpen());
    EXPECT_EQ(host->highlights.size(), 2u);

    for (const auto action : {PageElementAction::Remove, PageElementAction::Flatten}) {
        // The link now covers 200 to 400 by 400 to 440, so (300, 430) hits it, although it lies
        // outside the first bounds. Only the event is raised and the link stays on the page, which
        // lets the second round open a menu again.
        Open(Point2D(300, 430));
        ASSERT_TRUE(service->IsMenuOpen());
        page->AnnotationsChanged.Raise(page, ElementChangeArgs(action));
        EXPECT_FALSE(service->IsMenuOpen()) << static_cast<int>(action);
        EXPECT_EQ(host->LiveHighlights(), 0);
    }
    // Closed, the page's changes reach nothing.
    page->AnnotationsChanged.Raise(page, ElementChangeArgs(PageElementAction::Update));
    // A handler left connected after closing would draw a new mark here, with no menu to remove it
    // later.
    EXPECT_EQ(host->LiveHighlights(), 0);
}

TEST_F(HyperLinkSelectionServiceTest, FlashesTheTargetAreaForOneAndAHalfSeconds)
{
    link->targetPageNumber = 1;
    link->destinationArea = Rectangle2D(10, 10, 60, 60);
    Open(Point2D(250, 410));
    auto input = bench.Input(Point2D(250, 410));
    // The area gets a mark of its own beside the menu's, drawn at exactly the destination
    // rectangle, without the half unit added around a link.
    service->CreateSelectedAreaVisual(input, link);
    ASSERT_EQ(host->highlights.size(), 2u);
    EXPECT_EQ(host->highlights[1]->area, link->destinationArea);

    service->DetachCurrentMenuIfExists();
    // The area's lifetime runs on a timer and not with the menu: at 1499 ms it is still there, and
    // one more millisecond makes 1500 and removes it.
    bench.Advance(1499);
    EXPECT_TRUE(host->highlights[1]->alive) << "the menu closed, the area stays";
    bench.Advance(1);
    EXPECT_FALSE(host->highlights[1]->alive);
}

TEST_F(HyperLinkSelectionServiceTest, NeedsItsServices)
{
    using Kestrova::Shared::Diagnostics::ArgumentNullException;
    const auto ui = std::make_shared<QueuedUIThread>();
    HyperLinkSelectionService::MenuFactory menus = [] { return nullptr; };
    HyperLinkSelectionService::MenuViewModelFactory models = [](auto, auto, auto, auto) { return nullptr; };
    // Each call leaves out one service and passes the other two, so the exception can be put down
    // to that argument. An empty factory counts as missing, just like a null pointer. The host
    // lookup is not passed at all, as the constructor can do without it.
    EXPECT_THROW(HyperLinkSelectionService(nullptr, menus, models), ArgumentNullException);
    EXPECT_THROW(HyperLinkSelectionService(ui, {}, models), ArgumentNullException);
    EXPECT_THROW(HyperLinkSelectionService(ui, menus, {}), ArgumentNullException);
}

} // namespace hyper_link_selection_service_test
