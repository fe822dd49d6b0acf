/*
 * Checks the diagnostic page that puts sample banners on the stack and takes them off again. Each
 * option set on the page shapes the banner made by the next Add, and the page remembers the keys
 * of banners without a timer in the order they were added. Remove and reuse both work on the
 * oldest remembered key, while timed banners are left to expire. Time moves through the fixture's
 * Advance, so lifetimes are checked by stepping past them.
 */
#include "Kv.App/Views/Diagnostics/BannerStack/BannerStackDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/BannerStack/DiagnosticCustomBannerView.h"

#include "Views/BannerStack/BannerStackFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QFont>

namespace banner_stack_diagnostic_view_model_test {

using namespace Kestrova;
using namespace std::chrono_literals;
using Views::Diagnostics::BannerStackDiagnosticViewModel;
using Views::Diagnostics::DiagnosticCustomBannerView;

class BannerStackDiagnosticViewModelTest : public Testing::BannerStack::BannerStackFixture
{
protected:
    // The base fixture comes first because the page is built on its stack. TearDown runs the other
    // way round, releasing the page before the base cleans up.
    void SetUp() override
    {
        BannerStackFixture::SetUp();
        Listen();
        page = std::make_shared<BannerStackDiagnosticViewModel>(stack);
    }
    void TearDown() override
    {
        page.reset();
        BannerStackFixture::TearDown();
    }
    void Add() { page->AddSampleBannerCommand().Execute({}); }
    void Remove() { page->RemoveSampleBannerCommand().Execute({}); }

    std::shared_ptr<BannerStackDiagnosticViewModel> page;
};

TEST_F(BannerStackDiagnosticViewModelTest, AllOffGivesAPermanentSampleThatRemoveTakesAway)
{
    Add();
    ASSERT_EQ(Keys().size(), 1);
    const QString key = Keys().first();
    // Parsing and formatting again returns the same text just for the hyphenated lower-case form.
    // A string that is no GUID would parse to the null one and come back different.
    EXPECT_EQ(QUuid::fromString(key).toString(QUuid::WithoutBraces), key) << "a hyphenated lower-case GUID";
    const auto banner = Simple(key);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Text(), "Sample text");
    EXPECT_FALSE(banner->HasTimer());
    EXPECT_FALSE(banner->IsShowSpinner());
    EXPECT_FALSE(banner->IsShowIcon());
    EXPECT_EQ(banner->BackgroundOverload(), std::nullopt);
    EXPECT_EQ(banner->FontWeightOverride(), std::nullopt);
    // Far beyond the 1500 ms that a timed sample lives, so a banner still there has no hidden
    // lifetime.
    Advance(10s);
    EXPECT_EQ(Keys(), QStringList{key});

    Remove();
    // Time has to pass between the removal and the check, as a banner need not leave the stack the
    // moment it is told to.
    Advance(2s);
    EXPECT_TRUE(Keys().isEmpty());
    EXPECT_TRUE(page->BannerKeys().isEmpty());
}

TEST_F(BannerStackDiagnosticViewModelTest, ATimedBannerGoesByItselfAndRemoveLeavesIt)
{
    page->SetIsUseTimer(true);
    Add();
    ASSERT_EQ(Keys().size(), 1);
    EXPECT_TRUE(page->BannerKeys().isEmpty()) << "not remembered";
    EXPECT_EQ(Simple(Keys().first())->TimeToLive(), 1500ms);
    // The timed banner's key was not remembered, so this has nothing to act on and must not
    // shorten the banner's life.
    Remove();
    // 1400 ms is within the 1500 ms lifetime; the further second below brings the total to 2400
    // ms, well past it.
    Advance(1400ms);
    EXPECT_EQ(Keys().size(), 1) << "still within its time";
    Advance(1s);
    EXPECT_TRUE(Keys().isEmpty());
}

TEST_F(BannerStackDiagnosticViewModelTest, ReuseUpdatesTheOldestRememberedBanner)
{
    page->SetIsReuseBanner(true);
    Add();
    ASSERT_EQ(page->BannerKeys().size(), 1) << "nothing to reuse yet: a new one, remembered";
    // Reuse is switched off for one Add to get a second remembered banner; with it on, that Add
    // would have updated the first.
    page->SetIsReuseBanner(false);
    Add();
    page->SetIsReuseBanner(true);
    const QString oldest = page->BannerKeys().first();
    ASSERT_EQ(Keys().size(), 2);

    page->SetSampleText(QStringLiteral("Changed"));
    page->SetIsShowSpinner(true);
    page->SetIsShowIcon(true);
    page->SetIsUseBackgroundSampleColour(true);
    page->SetIsUseForegroundSampleColour(true);
    page->SetIsUseFontWeight(true);
    // With two remembered banners, the oldest takes over all the options set above in place, under
    // its old key.
    Add();
    EXPECT_EQ(Keys().size(), 2) << "no third banner";
    EXPECT_EQ(page->BannerKeys().size(), 2);
    const auto banner = Simple(oldest);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Text(), "Changed");
    EXPECT_TRUE(banner->IsShowSpinner());
    EXPECT_TRUE(banner->IsShowIcon());
    EXPECT_EQ(banner->IconWidth(), 14);
    EXPECT_EQ(banner->IconHeight(), 15);
    EXPECT_EQ(banner->BackgroundOverload(), Shared::Types::Color::ColorComponents(0, 155, 230));
    EXPECT_EQ(banner->ForegroundOverload(), Shared::Types::Color::ColorComponents(255, 255, 255));
    EXPECT_EQ(banner->FontWeightOverride(), std::optional<int>(QFont::Normal));

    page->SetIsShowIcon(false);
    // The same banner is updated again, so reuse does not move its key to the back. Options that
    // are off are applied too, not just those that are on.
    Add();
    EXPECT_FALSE(Simple(oldest)->IsShowIcon()) << "the icon is cleared";
}

TEST_F(BannerStackDiagnosticViewModelTest, ThreeAddsThenRemovesGoInTheOrderAdded)
{
    Add();
    Add();
    Add();
    const QStringList added = Keys();
    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(page->BannerKeys(), added);
    for (int i = 1; i <= 3; ++i) {
        Remove();
        Advance(2s);
        // With three keys added, mid(1) leaves the last two, mid(2) the last one and mid(3) none,
        // so each round must have removed the oldest that was left.
        EXPECT_EQ(Keys(), added.mid(i));
    }
    // One Remove more than there are banners must be harmless.
    Remove();
    EXPECT_TRUE(Keys().isEmpty());
}

TEST_F(BannerStackDiagnosticViewModelTest, ACustomBannerIsRememberedEvenWithTheTimerOn)
{
    page->SetIsUseCustomBanner(true);
    page->SetIsUseTimer(true);
    page->SetSampleText(QStringLiteral("Mine"));
    Add();
    ASSERT_EQ(Keys().size(), 1);
    // The cast gives null for a banner of another type, so this also proves that the custom option
    // wins over the plain sample.
    const auto custom = std::dynamic_pointer_cast<DiagnosticCustomBannerView>(stack->GetBannerByKey(Keys().first()));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->Model()->Text, "Mine");
    // Having no timer, the custom banner would stay for good if its key were not remembered for
    // Remove.
    EXPECT_EQ(page->BannerKeys(), Keys());
    Advance(10s);
    EXPECT_EQ(Keys().size(), 1) << "a custom banner has no timer";
    Remove();
    Advance(2s);
    EXPECT_TRUE(Keys().isEmpty());
}

TEST_F(BannerStackDiagnosticViewModelTest, TheStackIsRequired)
{
    try {
        BannerStackDiagnosticViewModel model(nullptr);
        // Reached if the null stack is accepted, so that the test cannot pass without the
        // exception.
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "uiBannerStackService");
    }
}

TEST_F(BannerStackDiagnosticViewModelTest, ThePagesLoadCleanly)
{
    EXPECT_EQ(Testing::Diagnostics::ShowPage(
                  QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/BannerStack/BannerStackDiagnosticView.qml"), page),
              QStringList());
    auto custom = std::make_shared<Views::Diagnostics::DiagnosticCustomBannerViewModel>();
    EXPECT_EQ(Testing::Diagnostics::ShowPage(
                  QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/BannerStack/DiagnosticCustomBannerView.qml"), custom),
              QStringList());
}

} // namespace banner_stack_diagnostic_view_model_test
