/*
 * Drives a page thumbnail's view model through its setters, its image handler and its refresh,
 * with a recording delegate in place of the image source. The fixture subscribes to
 * PropertyChanged, so a test can compare the names raised with the setters it called. Image
 * requests go from the handler to ThumbSource, which notes page and size and answers with no
 * image. Posted notices arrive only when a test lets the posted work run.
 */
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Pages/PageThumbVM.h"

#include "KvTesting/AsyncTestSupport.h"

#include <QObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kestrova::Views::Parts::Menus::Pages {
namespace page_thumb_vm_test {

namespace {

using Shared::Types::Geometry::Dimensions;
using Shared::Types::Numerics::UDouble;
using Testing::FakeOwner;

// Records the images and paper sizes asked for.
class ThumbSource final : public IPageThumbVmDelegate
{
public:
    Shared::Document::PaperSize GetPaperSize(std::uint32_t) override
    {
        ++PaperSizeReads;
        return {};
    }
    Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> GetThumb(std::uint32_t pageNumber, std::uint32_t width,
                                                                          std::uint32_t height, std::stop_token) override
    {
        // Noted inside the coroutine body, so a request counts once the body runs, not when the
        // task is merely made.
        Thumbs.append({pageNumber, width, height});
        co_return nullptr;
    }
    QList<FakeOwner::ThumbAsk> Thumbs;
    int PaperSizeReads = 0;
};

class PageThumbVMTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        ui = std::make_shared<Services::UIThreadService>(&context);
        item = std::make_shared<PageThumbVM>(ui, owner);
        // Subscribed after construction, so the list holds nothing but what a test itself causes.
        changes = item->PropertyChanged.Subscribe([this](const QString& name) { raised.append(name); });
    }

    QObject context;
    std::shared_ptr<Services::UIThreadService> ui;
    std::shared_ptr<ThumbSource> owner = std::make_shared<ThumbSource>();
    std::shared_ptr<PageThumbVM> item;
    QStringList raised;
    // Declared last and so destroyed first: the connection goes before the list its lambda appends
    // to.
    Shared::Types::Framework::EventConnection changes;
};

TEST_F(PageThumbVMTest, ANewItemHasTheTilesDefaults)
{
    EXPECT_EQ(item->PageNumber(), 0u);
    EXPECT_EQ(item->ImageSize(), Dimensions(UDouble(160.0), UDouble(160.0)));
    ASSERT_TRUE(item->IsSelected());
    EXPECT_FALSE(item->IsSelected()->Value());
    EXPECT_FALSE(item->IsHero());
    EXPECT_EQ(item->RotationInDegrees(), 0.0);
    EXPECT_EQ(item->Rotation(), Shared::Document::PageRotation::None);
    EXPECT_TRUE(item->Description().isNull());
    // The owner passed is valid, so the throw can only be about the missing UI service.
    EXPECT_THROW(PageThumbVM(nullptr, owner), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(PageThumbVMTest, SettersRaiseOnlyOnAChange)
{
    item->SetPageNumber(0);
    item->SetIsHero(false);
    item->SetRotationInDegrees(0);
    item->SetImageSize(Dimensions(UDouble(160.0), UDouble(160.0)));
    // The description and the rotation do change here, yet neither is expected to raise a name;
    // the four writes above repeat the defaults.
    item->SetDescription(QStringLiteral("Report.pdf"));
    item->SetRotation(Shared::Document::PageRotation::Clockwise90);
    EXPECT_TRUE(raised.isEmpty());
    item->SetPageNumber(4);
    item->SetIsHero(true);
    item->SetRotationInDegrees(90);
    // Only the width differs from 160 by 160, and that is enough to count as a change.
    item->SetImageSize(Dimensions(UDouble(100.0), UDouble(160.0)));
    EXPECT_EQ(raised, QStringList({"PageNumber", "IsHero", "RotationInDegrees", "ImageSize"}));
}

struct ThumbSizeRow
{
    const char* name;
    double width;
    double height;
    // Empty when the delegate must not be asked at all.
    std::optional<FakeOwner::ThumbAsk> asked;
};

class PageThumbSizes : public PageThumbVMTest, public ::testing::WithParamInterface<ThumbSizeRow>
{
};

// The control's pixel size cut to whole pixels; none the renderer can't take.
TEST_P(PageThumbSizes, AskTheDelegateForWholePixelsOfTheCurrentPage)
{
    const auto& row = GetParam();
    item->SetPageNumber(2);
    auto handler = item->CreateThumbnailHandler();
    const Dimensions size(UDouble(row.width), UDouble(row.height));
    auto stream = Wait(handler(size, {}));
    // Null in every row, since the fake has no image to give; only the recorded requests tell an
    // asked row from a refused one.
    EXPECT_EQ(stream, nullptr);
    if (row.asked)
        EXPECT_EQ(owner->Thumbs, QList<FakeOwner::ThumbAsk>{*row.asked});
    else
        EXPECT_TRUE(owner->Thumbs.isEmpty());
}

// Sizes are cut, not rounded: 120.7 by 160.2 asks for 120 by 160, and a height of 0.5 becomes 0
// and is refused. A width of 1e12 is held to 8192 while the height stays 50, so the proportions
// are not kept. The last argument names each test after its row, so row names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageThumbSizes,
    ::testing::Values(ThumbSizeRow{"Fractions", 120.7, 160.2, FakeOwner::ThumbAsk{2, 120, 160}},
                      // Dimensions refuse not-a-number itself.
                      ThumbSizeRow{"NotFinite", std::numeric_limits<double>::infinity(), 160, std::nullopt},
                      ThumbSizeRow{"Zero", 0, 160, std::nullopt},
                      ThumbSizeRow{"BelowOne", 120, 0.5, std::nullopt},
                      ThumbSizeRow{"Huge", 1e12, 50, FakeOwner::ThumbAsk{2, 8192, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageThumbVMTest, EveryReadGivesAHandlerOfTheSamePageAndAsksThePaperSizeAgain)
{
    item->SetPageNumber(3);
    auto first = item->CreateThumbnailHandler();
    auto second = item->CreateThumbnailHandler();
    Wait(first(Dimensions(UDouble(10.0), UDouble(10.0)), {}));
    Wait(second(Dimensions(UDouble(10.0), UDouble(10.0)), {}));
    EXPECT_EQ(owner->Thumbs, (QList<FakeOwner::ThumbAsk>{{3, 10, 10}, {3, 10, 10}}));
    (void)item->PaperSize();
    (void)item->PaperSize();
    // Two reads make two calls: the paper size is not kept between them.
    EXPECT_EQ(owner->PaperSizeReads, 2);
}

TEST_F(PageThumbVMTest, ARefreshIsRaisedAfterTheCallReturns)
{
    item->RefreshThumbnail();
    EXPECT_TRUE(raised.isEmpty()) << "queued even on the UI thread";
    // Runs the posted work, which is when the notice arrives.
    ProcessPosted();
    EXPECT_EQ(raised, QStringList({"CreateThumbnailHandler"}));
}

TEST_F(PageThumbVMTest, UpdateDetailsFromSharesTheSelectionCell)
{
    auto other = std::make_shared<PageThumbVM>(ui, owner);
    other->SetPageNumber(5);
    other->SetDescription(QStringLiteral("Other.pdf"));
    item->UpdateDetailsFrom(*other);
    EXPECT_EQ(item->PageNumber(), 5u);
    EXPECT_EQ(item->Description(), "Other.pdf");
    // Looks for the one name, as the copy may raise others beside it.
    EXPECT_TRUE(raised.contains("IsSelected"));
    // Written through the other item and read through this one: a copied value would still be
    // false here.
    other->IsSelected()->UpdateValue(true);
    EXPECT_TRUE(item->IsSelected()->Value());
}

} // namespace
} // namespace page_thumb_vm_test
} // namespace Kestrova::Views::Parts::Menus::Pages
