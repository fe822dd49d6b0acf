/*
 * Checks single tiles and their groups: the size shown, selection through a group's head, the page
 * range, thumbnail requests and the arguments they insist on. Tiles are mostly taken from a view
 * over a small build, since a tile needs both a page and a group. Sizes start from the fixture's
 * 612 by 792 pages, so a swapped pair shows at once that a quarter turn was applied.
 */
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace pages_view_page_test {

namespace {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Types::Geometry::Dimensions;

class PagesViewPageTest : public PagesViewFixture
{
};

TEST_F(PagesViewPageTest, TheShownSizeSwapsForAQuarterTurnAgainstThePagesOwnRotation)
{
    struct Case
    {
        PageRotation own;
        PageRotation shown;
        int width;
        int height;
    };
    // What counts is the difference between the two rotations. 90 against 0 and 0 against 270 are
    // quarter turns and swap the sides; 90 against 270 is a half turn and leaves 612 by 792.
    for (const Case c : {Case{PageRotation::Clockwise90, PageRotation::None, 792, 612},
                         Case{PageRotation::None, PageRotation::None, 612, 792},
                         Case{PageRotation::None, PageRotation::Clockwise270, 792, 612},
                         Case{PageRotation::Clockwise90, PageRotation::Clockwise270, 612, 792}}) {
        auto build = std::make_shared<DocBuilderBuildModel>();
        build->AddDocument(CachedRun(MemorySource(1, c.own), "a.pdf", 1, 1));
        // Set on the build's page after the run is made, so the source page keeps its own rotation
        // and the two can differ.
        build->AllPages().first()->SetPageRotation(c.shown);
        const auto view = MakeView(build);
        const auto tile = Tile(*view, 0);
        EXPECT_EQ(tile->PageWidth(), c.width) << static_cast<int>(c.own) << " shown at " << static_cast<int>(c.shown);
        EXPECT_EQ(tile->PageHeight(), c.height) << static_cast<int>(c.own) << " shown at " << static_cast<int>(c.shown);
    }
}

TEST_F(PagesViewPageTest, TheHeadOfACollapsedGroupSelectsTheGroupAndOfAnExpandedOneOnlyItself)
{
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(CachedRun(MemorySource(3), "a.pdf", 1, 3));
    const auto view = MakeView(build);
    const auto group = view->Documents().first();
    ASSERT_TRUE(group->IsGroupCollapsed()) << "a new group starts collapsed";

    QStringList order;
    for (const auto& tile : group->Pages()) {
        // The connection is handed to the tile itself. A strong pointer in the handler would make
        // the tile keep itself alive.
        std::weak_ptr<PagesViewPage> weak = tile;
        tile->SetOwnerConnection(tile->PropertyChanged.Subscribe([&order, weak](const QString& name) {
            if (name == u"IsSelected")
                order.push_back(QString::number(weak.lock()->PageNumber()));
        }));
    }
    int groupSelections = 0;
    auto watching = group->PropertyChanged.Subscribe([&groupSelections](const QString& name) {
        groupSelections += name == u"IsSelected" ? 1 : 0;
    });
    group->Pages().first()->ToggleSelected();
    // The handlers note the page numbers in the order the tiles announce their change, so this
    // pins the order of selection and not just its result.
    EXPECT_EQ(order.join(u','), "3,2,1") << "last to first";
    EXPECT_TRUE(group->IsSelected());
    // Three tiles changed, but the group announces its own selection once.
    EXPECT_EQ(groupSelections, 1);

    // Deselecting while still collapsed clears the whole group, so after the expansion no tile is
    // selected and the next step shows what the head does alone.
    group->Pages().first()->SetSelected(false);
    group->Pages().first()->DoExpandCollapse();
    ASSERT_FALSE(group->IsGroupCollapsed());
    group->Pages().first()->SetSelected(true);
    EXPECT_TRUE(group->Pages().at(0)->IsSelected());
    EXPECT_FALSE(group->Pages().at(1)->IsSelected());
    EXPECT_FALSE(group->Pages().at(2)->IsSelected());
    EXPECT_FALSE(group->IsSelected()) << "an expanded group is never selected as a whole";
}

TEST_F(PagesViewPageTest, AGroupNamesTheSourcePagesItCovers)
{
    struct Case
    {
        int first;
        int last;
        const char* range;
    };
    // A run of one page is named by a single number, a longer one by both ends. The numbers are
    // those of the source, so the run starting at page 2 gives 2-9 and not 1-8.
    for (const Case c : {Case{4, 4, "4"}, Case{2, 9, "2-9"}}) {
        const auto source = MemorySource(9);
        auto build = std::make_shared<DocBuilderBuildModel>();
        build->AddDocument(CachedRun(source, "a.pdf", c.first, c.last));
        const auto view = MakeView(build);
        const auto& group = view->Documents().first();
        EXPECT_EQ(group->PageRange(), c.range);
        EXPECT_EQ(group->GroupStartPage(), c.first);
        EXPECT_EQ(group->GroupEndPage(), c.last);
        EXPECT_TRUE(group->Pages().first()->IsBeginningOfGroup());
        EXPECT_TRUE(group->Pages().last()->IsEndOfGroup());
    }
    // An end below the start is treated like a single page, and only the start is named.
    EXPECT_EQ(PagesViewDocument::FormatPageRange(7, 3), "7") << "an end below the start";
}

TEST_F(PagesViewPageTest, AThumbnailIsAskedForAtTwiceTheShownSizeTurnedWithThePage)
{
    struct Case
    {
        PageRotation rotation;
        const char* asked;
    };
    // The size asked for below is 100 by 150, which doubles to 200 by 300. For the quarter turn
    // the two sides are swapped to 300 by 200.
    for (const Case c : {Case{PageRotation::Clockwise90, "300x200"}, Case{PageRotation::None, "200x300"}}) {
        const auto source = MemorySource(1);
        auto build = std::make_shared<DocBuilderBuildModel>();
        build->AddDocument(CachedRun(source, "a.pdf", 1, 1));
        build->AllPages().first()->SetPageRotation(c.rotation);
        const auto view = MakeView(build);
        const auto handler = Tile(*view, 0)->CreatePageThumbnailHandler();
        const auto stream = WaitFor(handler(Size(100, 150), {}));
        ASSERT_TRUE(stream);
        EXPECT_FALSE(stream->readAll().isEmpty());
        // The request was recorded by the page the tile rendered, so this relies on the source
        // giving out a page that shares the same Asked list.
        const auto page = std::dynamic_pointer_cast<SizedPage>(source->GetPage(1));
        EXPECT_EQ(page->Asked->join(u' '), c.asked);
    }
    // Doubling comes before the fraction is cut: 10.7 gives 21.4 and then 21, where cutting first
    // would give 20. Likewise 20.2 gives 40.4 and then 40.
    EXPECT_EQ(PagesViewPage::ThumbRequestSize(Size(10.7, 20.2), PageRotation::None),
              std::make_pair(std::uint32_t{21}, std::uint32_t{40}))
        << "truncated";
}

TEST_F(PagesViewPageTest, ATileNeedsItsPageAndItsGroup)
{
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(CachedRun(MemorySource(1), "a.pdf", 1, 1));
    const auto view = MakeView(build);
    ASSERT_TRUE(Tile(*view, 0)->DragState());
    EXPECT_FALSE(Tile(*view, 0)->DragState()->IsDragging()) << "a tile starts with an empty drag state";
    EXPECT_THROW(PagesViewPage(nullptr, view->Documents().first()), ArgumentNullException);
    EXPECT_THROW(PagesViewPage(build->AllPages().first(), nullptr), ArgumentNullException);
    // A group needs its document as well as its view, and each is checked on its own.
    EXPECT_THROW(PagesViewDocument::Create(nullptr, view.get()), ArgumentNullException);
    EXPECT_THROW(PagesViewDocument::Create(build->Documents().first(), nullptr), ArgumentNullException);
}

TEST_F(PagesViewPageTest, TheSizeIsReadFromThePageWhenFirstAskedForAndAnnouncedOnlyOnceRead)
{
    struct Case
    {
        bool readFirst;
        int announced;
    };
    // Once the size has been read, a turn announces width and height, one each, which makes 2.
    // Before that nobody holds a value that could be out of date, so nothing is announced.
    for (const Case c : {Case{false, 0}, Case{true, 2}}) {
        const auto source = MemorySource(1);
        auto build = std::make_shared<DocBuilderBuildModel>();
        build->AddDocument(CachedRun(source, "a.pdf"));
        const auto view = MakeView(build);
        const auto tile = Tile(*view, 0);
        int announced = 0;
        // Subscribed before the size is first read, so an announcement made by the reading itself
        // would be counted too.
        auto watching = tile->PropertyChanged.Subscribe([&announced](const QString& name) {
            announced += name == u"PageWidth" || name == u"PageHeight" ? 1 : 0;
        });
        if (c.readFirst) {
            EXPECT_EQ(tile->PageWidth(), 612);
            tile->SetRotation(PageRotation::Clockwise90);
        } else {
            // Turned after the tile was made, before anyone asked its size.
            std::static_pointer_cast<DocumentBuilder::Data::Testing::MemoryPage>(source->GetPage(1))
                ->SetRotation(PageRotation::Clockwise90);
        }
        EXPECT_EQ(announced, c.announced) << c.readFirst;
        // In the unread case this is the first time the size is asked for, so it already reflects
        // the turn made on the source page. A size stored when the tile was made would still be
        // 612.
        EXPECT_EQ(tile->PageWidth(), 792) << c.readFirst;
        EXPECT_EQ(tile->PageHeight(), 612) << c.readFirst;
    }
}

} // namespace

} // namespace pages_view_page_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
