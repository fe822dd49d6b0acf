// The document view's banners as the window's banner stack shows them:
// the saving banner, the saved one under the same key, and the copy
// confirmation.
#include "Views/BannerStack/BannerStackFixture.h"

#include "Kv.App/Views/BannerStack/DocumentBannersAdapter.h"

namespace Kestrova::Views::BannerStack {
namespace document_banners_adapter_test {

using namespace std::chrono_literals;

class DocumentBannersAdapterTest : public Testing::BannerStack::BannerStackFixture
{
};

TEST_F(DocumentBannersAdapterTest, SavingThenSavedThenACopyShowAsTheirBanners)
{
    Listen();
    DocumentBannersAdapter banners(stack);
    // The values run in order: key, text, time to live in ms, spinner, tick icon. A time to live
    // of 0 gives a banner without a timer.
    banners.AddOrUpdate({QStringLiteral("DocumentSave"), QStringLiteral("Saving"), 0, true, false});
    auto save = Simple(QStringLiteral("DocumentSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->IsShowSpinner());
    EXPECT_FALSE(save->IsShowIcon());
    EXPECT_FALSE(save->HasTimer()) << "saving stays until the save ends";
    EXPECT_TRUE(banners.IsVisible(QStringLiteral("DocumentSave")));

    banners.AddOrUpdate({QStringLiteral("DocumentSave"), QStringLiteral("Saved"), 1500, false, true});
    // The pointer is compared, so the second call has to reuse the view model made under this key.
    // The checks below rely on that, as they read the new state through the old pointer.
    EXPECT_EQ(Simple(QStringLiteral("DocumentSave")), save) << "updated in place";
    EXPECT_EQ(save->Text(), QStringLiteral("Saved"));
    EXPECT_FALSE(save->IsShowSpinner());
    EXPECT_TRUE(save->IsShowIcon());

    Parts::Document::DocumentBanner copied;
    copied.Key = QStringLiteral("Clipboard");
    copied.Text = QStringLiteral("Copied");
    copied.TimeToLiveMs = 2000;
    copied.HasTickIcon = true;
    copied.Background = 0xFF009BE6u;
    copied.Foreground = 0xFFFFFFFFu;
    banners.AddOrUpdate(copied);
    auto clipboard = Simple(QStringLiteral("Clipboard"));
    ASSERT_NE(clipboard, nullptr);
    EXPECT_EQ(clipboard->BackgroundOverloadBrush(), QColor(0xFF009BE6u));
    EXPECT_EQ(Keys(), (QStringList{"DocumentSave", "Clipboard"}));

    // The saved banner lives 1500 ms and fades for 450 ms, so it is gone at 1950 ms. The copy one
    // has 2000 ms and is still up.
    Advance(1500ms + 450ms);
    EXPECT_EQ(Keys(), QStringList{"Clipboard"}) << "saved leaves after its time";
    // Removal starts at 1950 ms and ends at 2400 ms. Left to its own timer, the banner would go at
    // 2450 ms, so an empty stack at 2400 ms shows that this call took it away.
    banners.StartRemoval(QStringLiteral("Clipboard"));
    Advance(450ms);
    EXPECT_TRUE(Keys().isEmpty());
    EXPECT_FALSE(banners.IsVisible(QStringLiteral("Clipboard")));
}

} // namespace document_banners_adapter_test
} // namespace Kestrova::Views::BannerStack
