// The side menus' thumbnail sizes and bookmark rows, and the record a tab
// carries between windows.
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuItemXamlHelper.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"
#include "Kv.App/Views/Workspace/Chrome/TabDragBridge.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceRegistrations.h"

#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kestrova::Views::Workspace::Testing {
namespace side_menu_items_test {

namespace {

using Chrome::TabMove;
using Chrome::TabMoveDetails;
using Chrome::TabMoveRegistry;
using Chrome::Menus::BookmarksMenuItem;
using Chrome::Menus::BookmarksMenuItemXamlHelper;
using Chrome::Menus::PageMenuThumbnailView;
using Kestrova::Testing::WaitFor;
using Shared::Document::PageRotation;

// An A4 page in PDF points, 72 to the inch, rounded to whole points.
constexpr double A4W = 595;
constexpr double A4H = 842;
// Stands for a size that is not known yet, which the helpers must take without passing it on.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// An Expected without a value means that no size can be worked out, which differs from a size of
// zero.
struct SizeRow
{
    const char* Name;
    PageMenuThumbnailView::Layout Layout;
    std::optional<PageMenuThumbnailView::ImageSize> Expected;
};

// One flag switches both labels on together, so the table covers either no labels or two.
PageMenuThumbnailView::Layout Cell(double width, double height, double cropW, double cropH,
                                   PageRotation rotation = PageRotation::None, bool labels = false)
{
    PageMenuThumbnailView::Layout layout;
    layout.ItemWidth = width;
    layout.ItemHeight = height;
    layout.CropWidth = cropW;
    layout.CropHeight = cropH;
    layout.Rotation = rotation;
    layout.HasPageLabel = labels;
    layout.HasMeasureLabel = labels;
    return layout;
}

// The page is fitted to the cell's width first and cut down to its height if needed. At width 150
// an A4 page is 150 * 842 / 595, about 212.3 high, which fits a cell of 400. In a cell of 180 the
// height is the limit, so the width becomes 180 * 595 / 842, about 127.2.
TEST(PageMenuThumbnailViewTest, ImageSizes)
{
    // With both labels 48 comes off the cell's height, so 200 leaves 152 and a width of about
    // 107.4. A quarter turn swaps the page's sides, a half turn does not. A cell of 30 is lower
    // than the labels, so the image is 0 by 0 but still a valid result, unlike the rows with a
    // zero, negative or not-a-number side.
    const SizeRow rows[] = {
        {"A4 portrait in a tall cell", Cell(150, 400, A4W, A4H), PageMenuThumbnailView::ImageSize{150, 150 * A4H / A4W, 0}},
        {"A4 portrait cut to the cell's height", Cell(150, 180, A4W, A4H),
         PageMenuThumbnailView::ImageSize{180 * A4W / A4H, 180, 0}},
        {"both labels", Cell(150, 200, A4W, A4H, PageRotation::None, true),
         PageMenuThumbnailView::ImageSize{(200 - 48) * A4W / A4H, 200 - 48, 24}},
        {"quarter turn of a portrait page", Cell(150, 400, A4W, A4H, PageRotation::Clockwise90),
         PageMenuThumbnailView::ImageSize{150, 150 * A4W / A4H, 0}},
        {"half turn", Cell(150, 400, A4W, A4H, PageRotation::Clockwise180),
         PageMenuThumbnailView::ImageSize{150, 150 * A4H / A4W, 0}},
        {"no cell width yet", Cell(0, 400, A4W, A4H), std::nullopt},
        {"zero crop width", Cell(150, 400, 0, A4H), std::nullopt},
        {"zero crop height", Cell(150, 400, A4W, 0), std::nullopt},
        {"not-a-number crop", Cell(150, 400, NaN, A4H), std::nullopt},
        {"negative crop", Cell(150, 400, -A4W, A4H), std::nullopt},
        {"labels taller than the cell", Cell(150, 30, A4W, A4H, PageRotation::None, true),
         PageMenuThumbnailView::ImageSize{0, 0, 24}},
    };
    for (const auto& row : rows) {
        const auto size = PageMenuThumbnailView::ComputeImageSize(row.Layout);
        ASSERT_EQ(size.has_value(), row.Expected.has_value()) << row.Name;
        // Both sides have been found to be without a value, so there is nothing more to compare in
        // this row.
        if (!size)
            continue;
        EXPECT_NEAR(size->Width, row.Expected->Width, 1e-9) << row.Name;
        EXPECT_NEAR(size->Height, row.Expected->Height, 1e-9) << row.Name;
        EXPECT_EQ(size->LabelsHeight, row.Expected->LabelsHeight) << row.Name;
    }
}

TEST(PageMenuThumbnailViewTest, CheckboxCornerAndRequestSizes)
{
    // Small thumbnails get 15 and large ones 25, with 170 falling between at 20. Sizes that are
    // not numbers give the small checkbox, not a NaN that would spread into the layout.
    EXPECT_EQ(PageMenuThumbnailView::ComputeCheckboxSize(100, 100, A4W, A4H), 15);
    EXPECT_EQ(PageMenuThumbnailView::ComputeCheckboxSize(300, 300, A4W, A4H), 25);
    EXPECT_NEAR(PageMenuThumbnailView::ComputeCheckboxSize(170, 170, A4W, A4H), 20, 1e-9);
    EXPECT_EQ(PageMenuThumbnailView::ComputeCheckboxSize(NaN, NaN, A4W, A4H), 15);

    // The three good rows match four hundredths of the width: 100 gives 4, 200 gives 8 and 300
    // gives 12. An unknown height gives square corners even though the width is known.
    EXPECT_EQ(PageMenuThumbnailView::ComputeCornerRadius(100, 80), 4);
    EXPECT_EQ(PageMenuThumbnailView::ComputeCornerRadius(200, 120), 8);
    EXPECT_EQ(PageMenuThumbnailView::ComputeCornerRadius(300, 120), 12);
    EXPECT_EQ(PageMenuThumbnailView::ComputeCornerRadius(300, NaN), 0);

    // Expected is empty where no image should be requested at all.
    struct Request
    {
        double Scale, Width, Height;
        std::optional<QSize> Expected;
    };
    // Scale times size gives whole pixels: 2 * 75.6 is 151.2 and becomes 151, 2 * 100.2 is 200.4
    // and becomes 200. A side is held to 4096, even an infinite one, so a huge cell cannot ask for
    // a huge bitmap. Zero, negative and not-a-number input asks for nothing.
    const Request requests[] = {
        {2, 75.6, 100.2, QSize(151, 200)},
        {1, 0, 100, std::nullopt},
        {1, NaN, 100, std::nullopt},
        {NaN, 10, 10, std::nullopt},
        {-1, 10, 10, std::nullopt},
        {1, 1e12, 50, QSize(4096, 50)},
        {1, std::numeric_limits<double>::infinity(), 50, QSize(4096, 50)},
    };
    for (const auto& r : requests)
        EXPECT_EQ(PageMenuThumbnailView::RequestPixels(r.Scale, r.Width, r.Height), r.Expected)
            << r.Scale << " " << r.Width << " " << r.Height;
}

// A page of the pages menu.
class PageItem final : public Chrome::Menus::IPageMenuThumbnailViewModel, public Shared::Foundation::NotifyBase2
{
public:
    int32_t PageNumber() const override { return 1; }
    QString PageLabelTitle() const override { return Label; }
    QString MeasureRatioLabel() const override { return {}; }
    bool IsMultiSelected() const override { return false; }
    Shared::Document::PaperSize CropSize() const override { return Crop; }
    PageRotation Rotation() const override { return PageRotation::None; }
    QImage Thumbnail() const override { return {}; }
    void SetThumbnail(QImage) override {}
    // The cell's callbacks are kept, not called, so a test can see that the cell handed them over.
    void SetDoRefreshImage(std::function<void()> action) override { Refresh = std::move(action); }
    void SetDoRefreshImageSize(std::function<void()> action) override { RefreshSize = std::move(action); }
    void SetCrop(Shared::Document::PaperSize crop)
    {
        // The new crop is stored before the notification, because a listener reads CropSize while
        // handling it.
        Crop = crop;
        RaisePropertyChanged(u"CropSize");
    }

    QString Label;
    // Assigning this field directly raises nothing; SetCrop is the way to change the crop of a
    // page that a cell is already showing.
    Shared::Document::PaperSize Crop = Shared::Document::PaperSize::A4();
    std::function<void()> Refresh;
    std::function<void()> RefreshSize;
};

// A new item width or padding takes effect only when something else triggers the calculation, so
// the order of the setters matters here.
TEST(PageMenuThumbnailViewTest, OnlyHeightOffsetsViewModelAndCropRecomputeTheImage)
{
    PageMenuThumbnailView cell;
    auto page = std::make_shared<PageItem>();
    cell.SetItemWidth(150);
    cell.SetItemHeight(400);
    // Width and height are set, but without a page there is no crop to fit, so the size is still
    // 0.
    EXPECT_EQ(cell.ThumbnailWidth(), 0) << "no view model yet";
    cell.SetViewModel(page);
    EXPECT_NEAR(cell.ThumbnailWidth(), 150, 1e-9);
    EXPECT_TRUE(page->Refresh && page->RefreshSize) << "the cell hands its refreshes to the item";

    cell.SetItemWidth(100);
    cell.SetItemPadding(10);
    EXPECT_NEAR(cell.ThumbnailWidth(), 150, 1e-9) << "width and padding alone change nothing";
    // The height moves by a single unit just to trigger the calculation, which now picks up the
    // width of 100 set earlier. The image is then about 141.5 high, so the new height is not what
    // limits it.
    cell.SetItemHeight(401);
    EXPECT_NEAR(cell.ThumbnailWidth(), 100, 1e-9);
    // A page 842 wide and 595 high comes to 100 * 595 / 842, about 70.7 high.
    page->SetCrop(Shared::Document::PaperSize(Shared::Types::Numerics::UDouble(842), Shared::Types::Numerics::UDouble(595)));
    EXPECT_NEAR(cell.ThumbnailHeight(), 100 * 595.0 / 842.0, 1e-9) << "a landscape crop";
    // A default PaperSize gives no usable ratio, so no new size comes out and the 70.7 from the
    // landscape crop stays.
    page->SetCrop(Shared::Document::PaperSize());
    EXPECT_NEAR(cell.ThumbnailHeight(), 100 * 595.0 / 842.0, 1e-9) << "an empty crop keeps the last size";
    cell.SetViewModel(nullptr);
}

// Cells are reused while scrolling, so a change of view model must bring in the new page's shape
// and cut the tie to the old page.
TEST(PageMenuThumbnailViewTest, ARecycledCellTakesTheShapeOfItsNewPage)
{
    PageMenuThumbnailView cell;
    cell.SetItemWidth(100);
    cell.SetItemHeight(400);
    auto portrait = std::make_shared<PageItem>();
    cell.SetViewModel(portrait);
    ASSERT_GT(cell.ThumbnailHeight(), cell.ThumbnailWidth());
    auto landscape = std::make_shared<PageItem>();
    // Set directly before the page is attached, so no notification is raised and only SetViewModel
    // can bring the new shape in.
    landscape->Crop = Shared::Document::PaperSize(Shared::Types::Numerics::UDouble(842), Shared::Types::Numerics::UDouble(595));
    cell.SetViewModel(landscape);
    EXPECT_NEAR(cell.ThumbnailHeight(), 100 * 595.0 / 842.0, 1e-9) << "not the previous page's portrait size";
    EXPECT_TRUE(landscape->Refresh && landscape->RefreshSize);
    // This crop would show if the cell still listened: 100 by 900 at width 100 is 900 high and
    // would be cut to the cell's 400, not stay at about 70.7.
    portrait->SetCrop(Shared::Document::PaperSize(Shared::Types::Numerics::UDouble(100), Shared::Types::Numerics::UDouble(900)));
    EXPECT_NEAR(cell.ThumbnailHeight(), 100 * 595.0 / 842.0, 1e-9) << "the previous page no longer reaches the cell";
    cell.SetViewModel(nullptr);
}

// The handler can be made and called without a cache; its task completes with null where the
// stream would be.
TEST(PageMenuThumbnailViewTest, WithoutACacheTheHandlerGivesNoStream)
{
    PageMenuThumbnailView cell;
    cell.SetViewModel(std::make_shared<PageItem>());
    auto handler = cell.CreatePageThumbnailHandler();
    EXPECT_EQ(WaitFor(handler(Shared::Types::Geometry::Dimensions(Shared::Types::Numerics::UDouble(80),
                                                                  Shared::Types::Numerics::UDouble(100)),
                              {})),
              nullptr);
}

// Width is the expected indentation for a step of 12 per level.
struct IndentRow
{
    int32_t Level;
    bool HasChildren;
    double Width;
};

TEST(BookmarksMenuItemXamlHelperTest, IndentationAndNameWidth)
{
    using H = BookmarksMenuItemXamlHelper;
    // Each level is worth one step of 12, and a row with children gets one step less. At level 3 a
    // leaf has 3 * 12 = 36 and a parent 2 * 12 = 24, while a first-level parent sits at 0. Levels
    // of zero or below give 0, never a negative width.
    const IndentRow rows[] = {{1, true, 0}, {1, false, 12}, {3, true, 24}, {3, false, 36}, {0, false, 0}, {-4, true, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(H::ToWidth(row.Level, row.HasChildren, 12), row.Width) << row.Level << " " << row.HasChildren;
    // The name gets what is left of the row: a leaf at level 2 is indented by 24, which leaves 256
    // of 280, and a further 80 is taken off, giving 176.
    EXPECT_EQ(H::ToBookmarkNameMaxWidth(2, false, 12, 280), 176);
    // Thirty steps of 12 are 360, more than the whole row, so the result is held at 0.
    EXPECT_EQ(H::ToBookmarkNameMaxWidth(30, false, 12, 280), 0) << "never below 0";
    // A parent width that is not known yet counts as no room, so no NaN reaches the layout.
    EXPECT_EQ(H::ToBookmarkNameMaxWidth(1, true, 12, NaN), 0);
    EXPECT_TRUE(H::IsFirstLevelParent(false, true));
    EXPECT_FALSE(H::IsFirstLevelParent(true, true));
    EXPECT_FALSE(H::IsFirstLevelParentVisibility(false, false));
    EXPECT_TRUE(H::IsFirstLevelParentAndNotSelectedVisibility(false, false));
    EXPECT_FALSE(H::IsFirstLevelParentAndNotSelectedVisibility(false, true));
    EXPECT_FALSE(H::IsFirstLevelParentAndNotSelectedVisibility(true, false));
}

// A bookmark node with fixed answers, save for the level, the children flag and the expanded
// state, which a test can set or read directly.
class Bookmark final : public Chrome::Menus::IBookmarksItemNode, public Shared::Foundation::NotifyBase2
{
public:
    int32_t Level() const override { return LevelValue; }
    bool HasChildren() const override { return Children; }
    bool IsExpanded() const override { return Expanded; }
    // Setting it here raises a change for IsExpanded, whereas writing to the Expanded field does
    // not.
    void SetIsExpanded(bool value) override { SetValue(Expanded, value, "IsExpanded"); }
    bool IsSelected() const override { return false; }
    uint32_t TargetPageNumber() const override { return 7; }
    // The title comes in three pieces around a search hit; read together they give "Introduction".
    QString PreResult() const override { return QStringLiteral("Intro"); }
    QString Result() const override { return QStringLiteral("duc"); }
    QString PostResult() const override { return QStringLiteral("tion"); }

    int32_t LevelValue = 2;
    bool Children = false;
    bool Expanded = false;
};

// The row works out its widths from the node and the parent's width, and passes expansion on to
// the node.
TEST(BookmarksMenuItemTest, TheRowFollowsItsNode)
{
    BookmarksMenuItem row;
    auto node = std::make_shared<Bookmark>();
    row.SetViewModel(node);
    EXPECT_EQ(row.IndentWidth(), 24);
    // The same 176 that the helper gives for a parent 280 wide, here before any parent width has
    // been set.
    EXPECT_EQ(row.NameMaxWidth(), 176);
    EXPECT_EQ(row.PageNumberText(), "7");
    QStringList raised;
    auto c = row.PropertyChanged.Subscribe([&](const QString& n) { raised << n; });
    // The change must travel both ways: the node takes the new state, and the row announces it
    // under its own IsExpanded.
    row.SetIsExpanded(true);
    EXPECT_TRUE(node->Expanded);
    EXPECT_TRUE(raised.contains(QStringLiteral("IsExpanded")));
    row.SetParentWidth(300);
    // Twenty more than before, as the parent grew from 280 to 300 and the indentation stayed at
    // 24.
    EXPECT_EQ(row.NameMaxWidth(), 196);
}

// Models two windows, a source and a target, each with its own workspace and list of hosts. The
// facade goes into each record made by Details, so it stands for the source window and counts the
// requests to close it.
class TabMoveTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // The workspace and facade are always the source's; the tests vary only the hosts and the tab.
    std::shared_ptr<TabMoveDetails> Details(const std::shared_ptr<MoveHosts>& hosts, const std::shared_ptr<StatusHost>& host)
    {
        return std::make_shared<TabMoveDetails>(sourceWorkspace, hosts, facade, host);
    }

    // The call lists must be declared before the workspaces that are built with them, since
    // members are initialised in declaration order.
    QStringList sourceCalls;
    QStringList targetCalls;
    std::shared_ptr<MoveWorkspace> sourceWorkspace = std::make_shared<MoveWorkspace>(sourceCalls);
    std::shared_ptr<MoveWorkspace> targetWorkspace = std::make_shared<MoveWorkspace>(targetCalls);
    std::shared_ptr<MoveHosts> sourceHosts = std::make_shared<MoveHosts>();
    std::shared_ptr<MoveHosts> targetHosts = std::make_shared<MoveHosts>();
    std::shared_ptr<ClosingFacade> facade = std::make_shared<ClosingFacade>();
    std::shared_ptr<StatusHost> host = std::make_shared<StatusHost>(QStringLiteral("Moved.pdf"));
};

TEST_F(TabMoveTest, ConstructorNamesTheMissingPart)
{
    // In the order of the constructor's parameters, so that the loop's index picks both the
    // argument left out and the name expected in the exception.
    const char* names[] = {"workspaceService", "documentHostService", "applicationWindowFacade", "documentHost"};
    for (int missing = 0; missing < 4; ++missing) {
        try {
            // Each round leaves out exactly one part, so the exception can only be about that one.
            TabMoveDetails(missing == 0 ? nullptr : sourceWorkspace, missing == 1 ? nullptr : sourceHosts,
                           missing == 2 ? nullptr : facade, missing == 3 ? nullptr : host);
            // Reached only if the constructor accepted the null.
            ADD_FAILURE() << names[missing];
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(names[missing]));
        }
    }
}

TEST_F(TabMoveTest, TheContainerMakesANewRecordPerRequestWithTheWindowsOwnParts)
{
    using namespace Shared::Services::DependencyInjection;
    using Shared::Canvas::Services::Input::IInputTransformerService;
    using Shared::Canvas::Services::Input::InputTransformerService;
    auto container = Container::Create();
    // Window scope means one instance for each open window, which is what lets a record pick up
    // the parts of the window it is made in.
    const Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    // The factories return the fixture's own objects, so the checks below can compare pointers.
    container->Register<Kestrova::Services::IWorkspaceService>(window, [this](const Resolver&) { return sourceWorkspace; });
    container->Register<Kestrova::Services::IDocumentHostService>(window, [this](const Resolver&) { return sourceHosts; });
    container->Register<Kestrova::Services::WindowManagement::IApplicationWindowFacade>(
        window, [this](const Resolver&) { return facade; });
    container->Register<IInputTransformerService, InputTransformerService>(window);
    container->Register<Shared::Canvas::KestrovaCanvas::IDialInputDeviceService>(
        window, [](const Resolver&) { return std::make_shared<FakeDial>(); });
    RegisterWorkspaceItems(*container);

    auto scope = container->OpenScope(ContainerScope::Window);
    // The tab is given with each call, while the scope supplies the workspace, hosts and facade.
    auto make = scope->ResolveFactory<TabMoveDetails, std::shared_ptr<Kestrova::Services::IDocumentHost>>();
    const auto first = make(host);
    const auto second = make(host);
    ASSERT_TRUE(first && second);
    // Two requests for the same tab must not share a record, as each drag has its own.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->WorkspaceService(), sourceWorkspace);
    EXPECT_EQ(first->DocumentHostService(), sourceHosts);
    EXPECT_EQ(first->ApplicationWindowFacade(), facade);
    EXPECT_EQ(first->DocumentHost(), host);
    // One protractor per window.
    EXPECT_EQ(scope->Resolve<ProtractorViewModel>(), scope->Resolve<ProtractorViewModel>());
    EXPECT_NE(scope->Resolve<ProtractorViewModel>(),
              container->OpenScope(ContainerScope::Window)->Resolve<ProtractorViewModel>());
}

// Acceptance depends on two lists: the tab must come from hosts other than the receiving ones, and
// must not be among those the receiver has loaded.
TEST_F(TabMoveTest, OnlyATabFromAnotherWindowThatIsNotHereYetIsAccepted)
{
    sourceHosts->Loaded = {host};
    auto details = Details(sourceHosts, host);
    EXPECT_TRUE(TabMove::CanAccept(details.get(), *targetHosts));
    EXPECT_FALSE(TabMove::CanAccept(details.get(), *sourceHosts)) << "dropped back on its own window";
    targetHosts->Loaded = {host};
    EXPECT_FALSE(TabMove::CanAccept(details.get(), *targetHosts)) << "already open here";
    // A drag without a record, such as one from elsewhere, is refused, not dereferenced.
    EXPECT_FALSE(TabMove::CanAccept(nullptr, *targetHosts));
}

TEST_F(TabMoveTest, TheDragDataCarriesATokenAndAForgedOneFindsNothing)
{
    // The registry is shared by the whole process, so a record left in it would outlast this test;
    // it is unregistered at the end.
    auto& registry = TabMoveRegistry::Instance();
    std::unique_ptr<QMimeData> data(registry.CreateMimeData(Details(sourceHosts, host)));
    const QByteArray token = data->data(QString::fromLatin1(TabMoveRegistry::MimeType));
    EXPECT_EQ(token.size(), 32) << "128 random bits as hex";
    // The drag data holds only the token; the record itself stays in the registry and is looked up
    // by it.
    ASSERT_NE(registry.Find(data.get()), nullptr);
    EXPECT_EQ(registry.Find(data.get())->DocumentHost(), host);

    // The values tried are a string of the wrong length, an empty one and the record's own memory
    // address in decimal. The last shows that a token is a key to look up, not a pointer in
    // disguise.
    for (const QByteArray& forged : {QByteArray("0000000000000000"), QByteArray(), QByteArray::number(
                                         reinterpret_cast<quintptr>(registry.Find(token).get()))}) {
        QMimeData other;
        other.setData(QString::fromLatin1(TabMoveRegistry::MimeType), forged);
        EXPECT_EQ(registry.Find(&other), nullptr) << forged.toStdString();
    }
    // The right token as plain text must not count, because only data under the registry's own
    // type is looked at.
    QMimeData plain;
    plain.setText(QString::fromLatin1(token));
    EXPECT_EQ(registry.Find(&plain), nullptr) << "the token under another type";
    // The drag data still carries the token after this, so a null result comes from the registry
    // having dropped the record.
    registry.Unregister(token);
    EXPECT_EQ(registry.Find(data.get()), nullptr) << "gone once the drag ends";
}

TEST_F(TabMoveTest, MovingTheLastTabClosesTheSourceWindow)
{
    // With a single tab loaded the source is empty after the move, which is what makes the window
    // close.
    sourceHosts->Loaded = {host};
    EXPECT_TRUE(WaitFor(TabMove::Move(Details(sourceHosts, host), targetWorkspace, targetHosts)));
    EXPECT_EQ(targetHosts->Loaded.size(), 1);
    EXPECT_TRUE(sourceHosts->Loaded.isEmpty());
    // The source is told to select another tab before the moved one is taken out of its list, so
    // it is not left showing a tab that has gone.
    EXPECT_EQ(sourceCalls, QStringList{QStringLiteral("SelectBeforeRemove")});
    EXPECT_EQ(targetWorkspace->Selected, host->DocId());
    EXPECT_EQ(facade->Closes, 1);

    // A second move, with two tabs in the source, leaves one behind, so the count of closes must
    // stay at the 1 from before.
    auto other = std::make_shared<StatusHost>(QStringLiteral("Stays.pdf"));
    auto next = std::make_shared<StatusHost>(QStringLiteral("Next.pdf"));
    sourceHosts->Loaded = {other, next};
    EXPECT_TRUE(WaitFor(TabMove::Move(Details(sourceHosts, next), targetWorkspace, targetHosts)));
    EXPECT_EQ(facade->Closes, 1) << "a window with a tab left stays";
}

// Two windows' strips: a tab dragged out of one is taken by the other only
// under the token the drag began with, and only while the drag lasts.
TEST_F(TabMoveTest, ADraggedTabMovesToTheOtherWindowUnderItsTokenOnly)
{
    using Chrome::TabDragBridge;
    sourceHosts->Loaded = {host};
    // Builds one window's strip from its hosts and workspace. The ports hold the shared pointers
    // by value, so a bridge can outlive this lambda's arguments.
    const auto strip = [this](std::shared_ptr<MoveHosts> hosts, std::shared_ptr<MoveWorkspace> workspace) {
        TabDragBridge::Ports ports;
        ports.HostAt = [hosts](int index) -> TabDragBridge::HostPtr {
            // An index outside the list gives null, which the bridge turns into an empty token:
            // with one tab loaded, index 0 starts a drag and index 5 does not.
            return index >= 0 && index < hosts->Loaded.size() ? hosts->Loaded.at(index) : nullptr;
        };
        // The bridge deals in the host interface while the fixture's Details takes a StatusHost,
        // so the pointer is cast back; the tabs in these lists are all of that type.
        ports.Details = [this, hosts](TabDragBridge::HostPtr dragged) { return Details(hosts, std::dynamic_pointer_cast<StatusHost>(dragged)); };
        ports.CanAccept = [hosts](const TabMoveDetails& details) { return TabMove::CanAccept(&details, *hosts); };
        // Waits for the asynchronous move to end, so the lists can be checked as soon as drop
        // returns.
        ports.Move = [workspace, hosts](std::shared_ptr<TabMoveDetails> details) {
            WaitFor(TabMove::Move(std::move(details), workspace, hosts));
        };
        return std::make_unique<TabDragBridge>(std::move(ports));
    };
    auto source = strip(sourceHosts, sourceWorkspace);
    auto target = strip(targetHosts, targetWorkspace);

    EXPECT_TRUE(source->beginDrag(5).isEmpty()) << "no tab there";
    const QString token = source->beginDrag(0);
    ASSERT_FALSE(token.isEmpty());
    EXPECT_FALSE(source->canAccept(token)) << "dropped back on its own strip";
    // A refused drop must leave the tab where it was, as the later drop on the other strip depends
    // on it.
    EXPECT_FALSE(source->drop(token));
    // The forged token has the right length and form, so it fails for being unknown and not for
    // its shape.
    EXPECT_FALSE(target->canAccept(QStringLiteral("0123456789abcdef0123456789abcdef"))) << "a forged token";
    EXPECT_FALSE(target->drop(QString()));
    EXPECT_TRUE(target->canAccept(token));
    EXPECT_TRUE(target->drop(token));
    EXPECT_EQ(targetHosts->Loaded.size(), 1);
    EXPECT_TRUE(sourceHosts->Loaded.isEmpty());
    EXPECT_EQ(targetWorkspace->Selected, host->DocId());
    // The drop does not end the drag; the source strip does, and that removes the token from the
    // registry.
    source->endDrag(token);
    EXPECT_EQ(TabMoveRegistry::Instance().Find(token.toLatin1()), nullptr) << "gone once the drag ends";
    EXPECT_FALSE(target->canAccept(token));
}

// The failure must come back as false and not as an exception, with the source's tab and window
// left as they were.
TEST_F(TabMoveTest, AFailedMoveIsLoggedAndTheSourceKeepsItsTab)
{
    // Attached before the move, as the sink has to be there when the error is logged.
    auto sink = AttachSink();
    sourceHosts->Loaded = {host};
    // The target refuses the tab, and the source must keep its own: a tab taken out before the
    // target had it would be lost.
    targetHosts->FailAdd = true;
    EXPECT_FALSE(WaitFor(TabMove::Move(Details(sourceHosts, host), targetWorkspace, targetHosts)));
    EXPECT_EQ(sourceHosts->Loaded.size(), 1);
    EXPECT_EQ(facade->Closes, 0);
    bool logged = false;
    // Other entries may be logged as well, so the message is searched for in each of them and not
    // expected at a fixed place.
    for (const auto& entry : sink->Entries)
        logged = logged || entry.Line().contains(QStringLiteral("Unable to move document host"));
    EXPECT_TRUE(logged);
}

} // namespace

} // namespace side_menu_items_test
} // namespace Kestrova::Views::Workspace::Testing
