/*
 * Checks the item that stands for one open document in the documents menu: its title, page size,
 * thumbnail, close button and layout numbers. Tests change a fake host or document model, then
 * call RunPosted on the fake UI thread, because the item takes up such changes through work posted
 * there. Delays run on a virtual clock that the fixture installs before each test, so a test moves
 * time on with Advance and then runs the posted work. The title, requested size and layout
 * functions are static for the most part and are called directly.
 */
#include "Views/Workspace/Chrome/Menus/MenuFakes.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace documents_menu_view_item_test {

namespace {

using namespace std::chrono_literals;
using namespace Testing;
using Shared::Document::PageRotation;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;
using Shared::Types::Numerics::UDouble;

// Awaits the thumbnail handler and stores its answer. The handler is taken by value so that it
// lives in the coroutine's frame; the two pointers are not owned and must stay valid until the
// task is done.
Shared::Types::Async::SharedTask<void> Ask(CreateImageHandler handler, bool* answered, std::shared_ptr<QIODevice>* stream)
{
    auto fetching = handler({UDouble(100), UDouble(100)}, {});
    *stream = co_await std::move(fetching);
    *answered = true;
}

// Puts a virtual clock in place of the current time source for the length of a test.
class DocumentsMenuViewItemTest : public ::testing::Test
{
protected:
    void SetUp() override { _previous = TimeSource::SetCurrent(Time); }
    // The source is global to the process, so the one saved in SetUp is put back; otherwise later
    // tests would run on a clock that nobody advances.
    void TearDown() override { TimeSource::SetCurrent(_previous); }

    // An item over a host whose model is available with the given first page.
    std::shared_ptr<DocumentsMenuViewItem> ItemWithPage(double width, double height, PageRotation rotation)
    {
        Host = Window.AddHost(QStringLiteral("Report.pdf"));
        Host->SetDoc(Docs.Make(QStringLiteral("Report.pdf")));
        Model = std::make_shared<MenuDocumentModel>();
        Model->AddPage(width, height, rotation);
        // The second page is always upright, so a size of 792 by 612 can only have come from the
        // first.
        Model->AddPage(612, 792, PageRotation::None);
        // Set before the host receives the model, so the item finds it available from the start
        // and no change has to be announced.
        Model->Available = true;
        Host->SetModel(Model);
        auto item = Window.MakeMenuItem(Host);
        // Runs what making the item has queued, so callers receive an item that is up to date.
        Window.UIThread->RunPosted();
        return item;
    }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    ::Kestrova::Services::ContextDocs Docs;
    MenuWindow Window;
    std::shared_ptr<ChromeHost> Host;
    std::shared_ptr<MenuDocumentModel> Model;

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
};

TEST_F(DocumentsMenuViewItemTest, TitlesDropOneLowerCaseEndingAndMarkUnsavedChanges)
{
    struct Case
    {
        std::optional<QString> Name;
        bool Unsaved;
        QString Expected;
    };
    // One ending is removed, and only in lower case: "a.pdf.pdf" keeps its first ending and
    // "Scan.PDF" stays whole. A missing name counts as empty, so with unsaved changes just the
    // star is left.
    const Case cases[] = {
        {QStringLiteral("Report.pdf"), true, QStringLiteral("Report*")},
        {QStringLiteral("Proof.pdf"), false, QStringLiteral("Proof")},
        {QStringLiteral("Scan.PDF"), false, QStringLiteral("Scan.PDF")},
        {QStringLiteral("Notes"), false, QStringLiteral("Notes")},
        {QStringLiteral("a.pdf.pdf"), false, QStringLiteral("a.pdf")},
        {std::nullopt, true, QStringLiteral("*")},
        {std::nullopt, false, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentsMenuViewItem::TitleOf(c.Name, c.Unsaved), c.Expected) << c.Name.value_or(QStringLiteral("none")).toStdString();

    // The item follows its host's name and unsaved state.
    auto host = Window.AddHost(QStringLiteral("Report.pdf"));
    // Set before the item is made, so the first title is right without running posted work; the
    // later changes show only after RunPosted.
    host->SetUnsaved(true);
    auto item = Window.MakeMenuItem(host);
    EXPECT_EQ(item->DisplayNameWithUnsavedIndicator(), QStringLiteral("Report*"));
    host->SetUnsaved(false);
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->DisplayNameWithUnsavedIndicator(), QStringLiteral("Report"));
    host->SetName(QStringLiteral("Budget.pdf"));
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->DisplayNameWithUnsavedIndicator(), QStringLiteral("Budget"));
}

TEST_F(DocumentsMenuViewItemTest, AQuarterTurnSwapsTheFirstPagesCropSize)
{
    struct Case
    {
        PageRotation Rotation;
        double Width;
        double Height;
    };
    // A page of 612 by 792 turned by 90 or 270 degrees is shown as 792 by 612; no turn or a half
    // turn leaves it as it is.
    const Case cases[] = {
        {PageRotation::Clockwise90, 792, 612},
        {PageRotation::Clockwise180, 612, 792},
        {PageRotation::Clockwise270, 792, 612},
        {PageRotation::None, 612, 792},
    };
    for (const auto& c : cases) {
        auto item = ItemWithPage(612, 792, c.Rotation);
        EXPECT_DOUBLE_EQ(item->CropSize().Dimensions().Width(), c.Width) << static_cast<int>(c.Rotation);
        EXPECT_DOUBLE_EQ(item->CropSize().Dimensions().Height(), c.Height) << static_cast<int>(c.Rotation);
        // The turn is already worked into the size, so the item reports none of its own; a caller
        // applying both would otherwise turn the page twice.
        EXPECT_EQ(item->Rotation(), PageRotation::None);
    }
}

TEST_F(DocumentsMenuViewItemTest, TheSizeWaitsForTheModelToBeAvailable)
{
    Host = Window.AddHost(QStringLiteral("Late.pdf"));
    Host->SetDoc(Docs.Make(QStringLiteral("Late.pdf")));
    Model = std::make_shared<MenuDocumentModel>();
    Model->AddPage(500, 300, PageRotation::None);
    Host->SetModel(Model);
    auto item = Window.MakeMenuItem(Host);
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->DocumentModel(), Model);
    // The model and its page are there, but the size stays 0 until the model says that it is
    // available.
    EXPECT_DOUBLE_EQ(item->CropSize().Dimensions().Width(), 0);
    Model->SetAvailable(true);
    Window.UIThread->RunPosted();
    EXPECT_DOUBLE_EQ(item->CropSize().Dimensions().Width(), 500);
}

TEST_F(DocumentsMenuViewItemTest, TheCacheIsAskedForOneAndAHalfTimesTheShownSize)
{
    // The factor is applied before the fraction is dropped: 100.9 times 1.5 is 151.35, giving 151,
    // where cutting to 100 first would give 150. Likewise 140.2 gives 210.3 and so 210.
    const auto size = DocumentsMenuViewItem::RequestedSize({UDouble(100.9), UDouble(140.2)});
    EXPECT_EQ(size.first, 151u);
    EXPECT_EQ(size.second, 210u);
    const auto none = DocumentsMenuViewItem::RequestedSize({UDouble(0), UDouble(0)});
    EXPECT_EQ(none.first, 0u);

    // Without a cache there is no stream.
    auto item = ItemWithPage(612, 792, PageRotation::None);
    EXPECT_EQ(item->GetThumbCache(), nullptr);
    auto handler = item->CreatePageThumbnailHandler();
    // The stream starts out null and null is the expected answer, so this flag is what shows that
    // the handler finished.
    bool answered = false;
    std::shared_ptr<QIODevice> stream;
    auto asking = Ask(handler, &answered, &stream);
    Shared::Types::Async::BlockingWait(asking);
    EXPECT_TRUE(answered);
    EXPECT_EQ(stream, nullptr);
}

// Renders of the first page restart a wait of one second, and one refresh follows when it runs
// out.
TEST_F(DocumentsMenuViewItemTest, OnlyRendersOfTheFirstPageRefreshTheThumbnailASecondAfterTheLast)
{
    auto item = ItemWithPage(612, 792, PageRotation::None);
    int refreshes = 0;
    item->SetDoRefreshImage([&] { ++refreshes; });
    Model->Rendered({2, 3});
    Time->Advance(3s);
    Window.UIThread->RunPosted();
    EXPECT_EQ(refreshes, 0) << "pages 2 and 3 change nothing";

    // Counting from here, the second render comes at 600 ms. At 1200 ms only 600 have passed since
    // it, so nothing happens yet; at 1600 ms the full second is over and the refresh comes.
    Model->Rendered({1});
    Time->Advance(600ms);
    Model->Rendered({1, 2});
    Time->Advance(600ms);
    Window.UIThread->RunPosted();
    EXPECT_EQ(refreshes, 0) << "still within a second of the last";
    Time->Advance(400ms);
    Window.UIThread->RunPosted();
    EXPECT_EQ(refreshes, 1);
    // A long further wait shows that the two renders together cause one refresh and that it does
    // not repeat.
    Time->Advance(5s);
    Window.UIThread->RunPosted();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DocumentsMenuViewItemTest, ThumbnailStateAndTheCloseButton)
{
    auto host = Window.AddHost(QStringLiteral("Plain.pdf"));
    auto item = Window.MakeMenuItem(host);
    EXPECT_TRUE(item->IsThumbnailUnavailable());
    EXPECT_EQ(item->ThumbnailToolTip(), DocumentsMenuViewItem::UnavailableToolTip);
    // The size and colour do not matter; it only has to be a picture that is not null.
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    item->SetThumbnail(picture);
    EXPECT_FALSE(item->IsThumbnailUnavailable());
    EXPECT_EQ(item->ThumbnailToolTip(), std::nullopt);

    EXPECT_TRUE(item->IsCloseButtonCloser());
    host->SetBusy(true);
    Window.UIThread->RunPosted();
    EXPECT_TRUE(item->IsBusy());
    EXPECT_FALSE(item->IsCloseButtonCloser());
    // A host made with a cloud identifier does not get the plain closing button, even when it is
    // not busy.
    auto cloud = Window.AddHost(QStringLiteral("Cloud.pdf"), QStringLiteral("cloud-1"));
    EXPECT_FALSE(Window.MakeMenuItem(cloud)->IsCloseButtonCloser());

    // Busy from the start shows only once the host says so.
    auto busy = Window.AddHost(QStringLiteral("Busy.pdf"));
    busy->SetBusy(true);
    auto late = Window.MakeMenuItem(busy);
    EXPECT_FALSE(late->IsBusy());

    // The item is still busy at this point, and the command reaches the close operation all the
    // same.
    item->CloseDocumentHostCommand().Execute(QVariant());
    EXPECT_TRUE(Window.Calls.contains(QStringLiteral("DoCloseDocumentHost")));
}

// The paired values sit on either side of a threshold, which belongs to the lower step: 150 still
// gives two lines and 151 gives three.
TEST_F(DocumentsMenuViewItemTest, LayoutFunctions)
{
    EXPECT_EQ(DocumentsMenuViewItem::GetMaxLines(150), 2);
    EXPECT_EQ(DocumentsMenuViewItem::GetMaxLines(151), 3);
    EXPECT_EQ(DocumentsMenuViewItem::GetGridItemFontSize(200), 8);
    EXPECT_EQ(DocumentsMenuViewItem::GetGridItemFontSize(201), 9);
    EXPECT_EQ(DocumentsMenuViewItem::GetMargin(301), QMarginsF(12, 12, 12, 8));
    EXPECT_EQ(DocumentsMenuViewItem::GetMargin(201), QMarginsF(6, 8, 6, 4));
    EXPECT_EQ(DocumentsMenuViewItem::GetMargin(200), QMarginsF(4, 2, 4, 0));
    EXPECT_EQ(DocumentsMenuViewItem::GetThumbnailOffsetX(true), 48);
    EXPECT_EQ(DocumentsMenuViewItem::GetThumbnailOffsetX(false), 35);
    auto host = Window.AddHost(QStringLiteral("Rows.pdf"));
    auto item = Window.MakeMenuItem(host);
    item->SetItemWidth(250);
    EXPECT_EQ(item->GetGridItemTextRowHeight(), 48);
    // The item's width stays at 250, so the growth from 48 to 68 comes from the thumbnail being
    // wider than it is high.
    item->SetThumbnailWidth(200);
    item->SetThumbnailHeight(100);
    EXPECT_EQ(item->GetGridItemTextRowHeight(), 68) << "a landscape thumbnail takes a taller row";
}

TEST_F(DocumentsMenuViewItemTest, DisposeLetsGoOfTheHost)
{
    auto item = ItemWithPage(612, 792, PageRotation::None);
    item->Dispose();
    // The host outlives the item's interest in it: a rename after Dispose must not reach the item,
    // whose title stays as it was.
    Host->SetName(QStringLiteral("Later.pdf"));
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->DocumentHost(), nullptr);
    EXPECT_EQ(item->DocumentModel(), nullptr);
    EXPECT_EQ(item->DisplayNameWithUnsavedIndicator(), QStringLiteral("Report"));
    // The null is in the document host's place, and the other arguments are valid.
    EXPECT_THROW(std::make_shared<DocumentsMenuViewItem>(Window.Flyouts, Window.UIThread, nullptr,
                                                         Window.MakeActionItem(Host), Window.Operations),
                 Shared::Diagnostics::ArgumentNullException);
}

} // namespace
} // namespace documents_menu_view_item_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
