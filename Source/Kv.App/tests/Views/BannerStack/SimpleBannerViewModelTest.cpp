// A simple banner's state: updates keep what they do not carry, and its
// time to live runs in the current time source.
#include "Views/BannerStack/BannerStackFixture.h"

namespace Kestrova::Views::BannerStack {
namespace simple_banner_view_model_test {

using namespace std::chrono_literals;
using Services::BannerLifecycle;
using Services::BannerStackExtensions;
using Services::SimpleBannerConfiguration;

class SimpleBannerViewModelTest : public Testing::BannerStack::BannerStackFixture
{
protected:
    void SetUp() override
    {
        BannerStackFixture::SetUp();
        Listen();
    }
};

TEST_F(SimpleBannerViewModelTest, AnUpdateKeepsWhatItDoesNotCarry)
{
    auto first = BannerStackExtensions::WithWhiteTickIcon(BannerStackExtensions::WithInkStyle(
        SimpleBannerConfiguration(QStringLiteral("k"), QStringLiteral("Saving"), BannerLifecycle::Permanent)));
    // Text, icon, colours and spinner are all set here, to give the bare update below something to
    // lose.
    first.IsShowSpinner = true;
    stack->AddOrUpdateBanner(first);
    auto banner = Simple(QStringLiteral("k"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsShowIcon());
    EXPECT_EQ(banner->ForegroundOverloadBrush(), QColor(Qt::white)) << "the spinner takes the text's colour";

    QStringList changed;
    // Subscribed after the first add, so the list holds just what later updates raise.
    auto connection = banner->PropertyChanged.Subscribe([&](const QString& name) { changed << name; });
    // This constructor takes no text, and the icon, colours and spinner stay unset as well. An
    // unset value means "leave as it is", so the update may not raise a single property change.
    stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("k"), BannerLifecycle::Permanent));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u',').toStdString();
    EXPECT_EQ(banner->Text(), QStringLiteral("Saving"));
    EXPECT_TRUE(banner->IsShowSpinner());
    EXPECT_TRUE(banner->IsShowIcon());
    EXPECT_EQ(banner->BackgroundOverloadBrush(), QColor(0xFF14234Bu));

    SimpleBannerConfiguration clear(QStringLiteral("k"), QStringLiteral("Saved"), BannerLifecycle::Permanent);
    // A missing icon already means "keep", so taking one away needs this flag of its own. In the
    // same way the spinner goes only because false is given, which differs from giving nothing.
    clear.IsClearIcon = true;
    clear.IsShowSpinner = false;
    stack->AddOrUpdateBanner(clear);
    EXPECT_FALSE(banner->IconSource().has_value());
    EXPECT_FALSE(banner->IsShowIcon());
    EXPECT_FALSE(banner->IsShowSpinner());
    EXPECT_EQ(banner->Text(), QStringLiteral("Saved"));
    EXPECT_FALSE(banner->FontWeightOverride().has_value()) << "no weight given: the markup's";
}

TEST_F(SimpleBannerViewModelTest, ATimedBannerLeavesAfterItsTimeAndTheFade)
{
    const SimpleBannerConfiguration timed(QStringLiteral("t"), QStringLiteral("Copied"), BannerLifecycle::Timed);
    stack->AddOrUpdateBanner(timed);
    // No duration was given, and the life proves to be 2 s. When it ends the item's opacity is 0
    // at once, but the banner stays in the stack for the 450 ms of the fade: still there at 2449
    // ms, gone at 2450 ms.
    Advance(2s);
    EXPECT_TRUE(stack->IsBannerVisible(QStringLiteral("t"))) << "fading out";
    EXPECT_EQ(screen->ItemOf(stack->GetBannerByKey(QStringLiteral("t")))->Opacity(), 0.0);
    Advance(449ms);
    EXPECT_EQ(Keys(), QStringList{"t"});
    Advance(1ms);
    EXPECT_TRUE(Keys().isEmpty());
    EXPECT_EQ(screen->AvailableBanners().Count(), 0);

    // An update at 1.5 s gives it a full 2 s again.
    stack->AddOrUpdateBanner(timed);
    Advance(1500ms);
    stack->AddOrUpdateBanner(timed);
    // Now 3499 ms after the first add and 1999 ms after the update, the banner is still opaque.
    // The fade starts at 3500 ms and ends at 3950 ms. Had the first timer survived, the banner
    // would have begun to fade at 2000 ms.
    Advance(1999ms);
    EXPECT_EQ(screen->ItemOf(stack->GetBannerByKey(QStringLiteral("t")))->Opacity(), 1.0);
    Advance(1ms + 450ms);
    EXPECT_TRUE(Keys().isEmpty());
}

TEST_F(SimpleBannerViewModelTest, APermanentUpdateStopsTheExpiry)
{
    stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("t"), QStringLiteral("a"), BannerLifecycle::Timed));
    Advance(1s);
    stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("t"), QStringLiteral("b"), BannerLifecycle::Permanent));
    // The timed life would have ended 1 s into this wait, so a leftover timer would have removed
    // the banner long before the check.
    Advance(10s);
    EXPECT_EQ(Keys(), QStringList{"t"});
    EXPECT_FALSE(Simple(QStringLiteral("t"))->HasTimer());
}

TEST_F(SimpleBannerViewModelTest, ABurstOfTimedBannersLeavesNoTimerAndNoBanner)
{
    // The lives are 1, 11, 21 and so on up to 491 ms, so some banners fade while others still wait
    // for their expiry. The last one is gone at 491 + 450 = 941 ms, inside the first second
    // advanced below.
    for (int i = 0; i < 50; ++i)
        stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("b%1").arg(i), QStringLiteral("x"),
                                                           BannerLifecycle::Timed, std::chrono::milliseconds(10 * i + 1)));
    EXPECT_EQ(screen->AvailableBanners().Count(), 50);
    Advance(1s);
    Advance(1s);
    EXPECT_TRUE(Keys().isEmpty());
    EXPECT_EQ(screen->AvailableBanners().Count(), 0);
    // An empty stack is not enough: a timer that outlived its banner would still be pending in the
    // time source.
    EXPECT_EQ(time->PendingCount(), 0u);
}

TEST_F(SimpleBannerViewModelTest, ANullKeyBecomesAUniqueId)
{
    // Both get a null key, and each must make up its own. With a shared or empty key, two unnamed
    // banners would be taken for one and the same.
    SimpleBannerViewModel a(stack, ui, QString(), 0ms);
    SimpleBannerViewModel b(stack, ui, QString(), 0ms);
    EXPECT_FALSE(a.BannerKey().isEmpty());
    EXPECT_NE(a.BannerKey(), b.BannerKey());
    EXPECT_THROW(SimpleBannerViewModel(std::weak_ptr<Services::IUIBannerStackService>(), ui, QString(), 0ms),
                 Shared::Diagnostics::ArgumentNullException);
}

} // namespace simple_banner_view_model_test
} // namespace Kestrova::Views::BannerStack
