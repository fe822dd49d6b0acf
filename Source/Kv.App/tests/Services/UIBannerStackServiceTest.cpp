// The window's banner stack: one banner per key, updated or replaced in
// place, removed in two phases that a re-add aborts, and the cloud's error
// messages shown as one timed banner.
#include "Views/BannerStack/BannerStackFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QFont>

namespace Kestrova::Services {
namespace ui_banner_stack_service_test {

using namespace std::chrono_literals;
using Testing::BannerStack::FakeBanner;
using Action = Shared::Types::Collections::NotifyCollectionChangedAction;

// Adds nothing to the shared fixture, which supplies the stack, its services and the helpers used
// below; it gives these tests their suite name.
class UIBannerStackServiceTest : public Testing::BannerStack::BannerStackFixture
{
};

// Key k is placed between two neighbours in one of three starting states, then configured again.
// Position, object identity and raised notifications together tell an append, an in-place update
// and a replacement apart.
TEST_F(UIBannerStackServiceTest, AConfigurationIsAddedUpdatedInPlaceOrReplacesACustomBanner)
{
    enum class Before { Nothing, Simple, Custom };
    struct Row
    {
        const char* name;
        Before before;
        // The changes expected from the final add alone. An empty list means that the update in
        // place raises no collection change.
        QList<Action> notifications;
    };
    const Row rows[] = {
        {"a new key is appended", Before::Nothing, {Action::Add}},
        {"a simple banner's key updates it in place", Before::Simple, {}},
        {"a custom banner's key is replaced at its place", Before::Custom, {Action::Replace}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new stack for each row, so that one row's banners cannot affect the next row's order.
        stack = std::make_shared<UIBannerStackService>(ui, cloud, &Views::BannerStack::GenerateSimpleBannerView);
        stack->AddOrUpdateBanner(std::make_shared<FakeBanner>(QStringLiteral("first")));
        BannerElement custom = std::make_shared<FakeBanner>(QStringLiteral("k"));
        if (row.before == Before::Simple)
            stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("k"), QStringLiteral("old"), BannerLifecycle::Permanent));
        if (row.before == Before::Custom)
            stack->AddOrUpdateBanner(custom);
        stack->AddOrUpdateBanner(std::make_shared<FakeBanner>(QStringLiteral("last")));
        // The element held before the change, kept to compare identity afterwards.
        const auto before = row.before == Before::Nothing ? nullptr : stack->GetBannerByKey(QStringLiteral("k"));

        QList<Action> seen;
        // Subscribed after the setup, so the adds that prepare the row are not recorded.
        auto connection = stack->AvailableBanners().CollectionChanged.Subscribe(
            [&](const auto& e) { seen.append(e.Action()); });
        stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("k"), QStringLiteral("new"), BannerLifecycle::Permanent));

        EXPECT_EQ(seen, row.notifications);
        ASSERT_NE(Simple(QStringLiteral("k")), nullptr);
        EXPECT_EQ(Simple(QStringLiteral("k"))->Text(), QStringLiteral("new"));
        if (row.before == Before::Nothing) {
            // With no earlier k, the new banner goes to the end, behind both neighbours.
            EXPECT_EQ(Keys(), (QStringList{"first", "last", "k"}));
        } else {
            EXPECT_EQ(Keys(), (QStringList{"first", "k", "last"}));
            // One check covers two cases: a simple banner must remain the same object, while a
            // custom one must have become a different object.
            EXPECT_EQ(stack->GetBannerByKey(QStringLiteral("k")) == before, row.before == Before::Simple);
        }
    }
}

// Starting a removal raises RemovingBanner with an id, and the banner goes only when
// FinaliseRemoval gets that same banner with the id of the removal still under way. This test
// plays the listener itself, so it can finalise late, twice or with the wrong id.
TEST_F(UIBannerStackServiceTest, ReAddingABannerWhileItFadesAbortsItsRemoval)
{
    BannerElement banner = std::make_shared<FakeBanner>(QStringLiteral("custom"));
    QList<QUuid> removals;
    int aborted = 0;
    auto removing = stack->RemovingBanner.Subscribe([&](const BannerElement&, const QUuid& id) { removals.append(id); });
    auto abort = stack->RemovalAborted.Subscribe([&](const BannerElement&) { ++aborted; });

    stack->AddOrUpdateBanner(banner);
    stack->AddOrUpdateBanner(banner);
    EXPECT_EQ(aborted, 0) << "no removal runs: nothing to abort";

    // Three starts give one id: the banner is already fading at the second, and the third names a
    // key that is not in the stack.
    stack->StartBannerRemoval(banner);
    stack->StartBannerRemovalByKey(QStringLiteral("custom"));
    stack->StartBannerRemovalByKey(QStringLiteral("missing"));
    ASSERT_EQ(removals.size(), 1) << "a second start raises nothing";
    EXPECT_TRUE(stack->IsBannerVisible(QStringLiteral("custom"))) << "visible while it fades";

    stack->AddOrUpdateBanner(banner);
    EXPECT_EQ(aborted, 1);
    // The re-add made this id stale, so a fade that ends late cannot take the banner away.
    EXPECT_FALSE(stack->FinaliseRemoval(banner, removals.front()));
    EXPECT_TRUE(stack->IsBannerVisible(QStringLiteral("custom")));

    stack->StartBannerRemoval(banner);
    ASSERT_EQ(removals.size(), 2);
    EXPECT_NE(removals[0], removals[1]) << "each removal has its own id";
    // The first id stays dead even though a new removal of the same banner is running.
    EXPECT_FALSE(stack->FinaliseRemoval(banner, removals[0]));
    // The live id is not enough: another object with the same key is refused.
    EXPECT_FALSE(stack->FinaliseRemoval(std::make_shared<FakeBanner>(QStringLiteral("custom")), removals[1]));
    EXPECT_TRUE(stack->FinaliseRemoval(banner, removals[1]));
    EXPECT_FALSE(stack->IsBannerVisible(QStringLiteral("custom")));
    // The removal has already finished, so finalising it again reports false.
    EXPECT_FALSE(stack->FinaliseRemoval(banner, removals[1]));
}

// A removal depends on a subscriber to RemovingBanner to carry it through. A direct caller learns
// of a missing one by an exception.
TEST_F(UIBannerStackServiceTest, ARemovalWithoutAListenerFailsForDirectCallers)
{
    BannerElement banner = std::make_shared<FakeBanner>(QStringLiteral("custom"));
    stack->AddOrUpdateBanner(banner);
    try {
        stack->StartBannerRemoval(banner);
        FAIL() << "no exception";
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("RemovingBanner event is not being handled.  Did someone break an event handler?"));
    }
    // The map is left as it was: a listener added later can remove it.
    Listen();
    // Had the failed start stayed recorded as under way, this one would be ignored as a repeat and
    // the banner would remain.
    stack->StartBannerRemoval(banner);
    Advance(450ms);
    EXPECT_TRUE(Keys().isEmpty());
}

// The same missing listener, reached from the banner's timer. Three seconds is past the default
// 2000 ms, so the removal has been tried; the exception must not leave the timer, and the banner
// stays.
TEST_F(UIBannerStackServiceTest, ATimedBannersExpiryWithoutAListenerIsLoggedNotThrown)
{
    stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("t"), QStringLiteral("x"), BannerLifecycle::Timed));
    EXPECT_NO_THROW(Advance(3s));
    EXPECT_EQ(Keys(), QStringList{"t"});
}

TEST_F(UIBannerStackServiceTest, LifecyclesDecideTheTimeToLive)
{
    struct Row
    {
        const char* name;
        BannerLifecycle lifecycle;
        // No value means that no time was passed, which differs from an explicit zero: the former
        // takes the default of 2000 ms, the latter stays 0.
        std::optional<std::chrono::milliseconds> given;
        // The resolved time. A timer starts only above zero, so both 0 and -5 leave the banner
        // standing.
        std::chrono::milliseconds lives;
    };
    const Row rows[] = {
        {"permanent, whatever was passed", BannerLifecycle::Permanent, 250ms, 0ms},
        {"timed without a time", BannerLifecycle::Timed, std::nullopt, 2000ms},
        {"timed with a time", BannerLifecycle::Timed, 700ms, 700ms},
        {"timed with zero", BannerLifecycle::Timed, 0ms, 0ms},
        {"timed below zero", BannerLifecycle::Timed, -5ms, -5ms},
    };
    Listen();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's name doubles as the banner's key, so the final list of keys names the rows
        // that survived.
        SimpleBannerConfiguration configuration(QString::fromLatin1(row.name), row.lifecycle, row.given);
        EXPECT_EQ(configuration.ResolvedTimeToLive(), row.lives);
        stack->AddOrUpdateBanner(configuration);
        EXPECT_EQ(Simple(configuration.BannerKey)->HasTimer(), row.lives > 0ms);
    }
    // Long enough for the 700 ms and 2000 ms banners to expire and finish their removal; the three
    // without a timer remain.
    Advance(10s);
    EXPECT_EQ(Keys(), (QStringList{"permanent, whatever was passed", "timed with zero", "timed below zero"}));
}

// The first message comes at 0 s and the second at 4 s, which restarts the time. At 8 s the first
// message's 5 s are over but the banner still shows; after 9 s plus the removal it is gone.
TEST_F(UIBannerStackServiceTest, CloudErrorsShowOneErrorBannerWhoseTimeStartsAgain)
{
    Listen();
    cloud->SetErrorPopupMessage(QString());
    EXPECT_TRUE(Keys().isEmpty()) << "an empty message shows nothing";

    cloud->SetErrorPopupMessage(QStringLiteral("first"));
    Advance(4s);
    cloud->SetErrorPopupMessage(QStringLiteral("<b>second</b>"));
    ASSERT_EQ(Keys(), QStringList{BannerStackKeys::ErrorPopup});
    auto banner = Simple(BannerStackKeys::ErrorPopup);
    // The markup comes through in the text unchanged.
    EXPECT_EQ(banner->Text(), QStringLiteral("<b>second</b>"));
    EXPECT_EQ(banner->BackgroundOverloadBrush(), QColor(0xFFF5F5DCu));
    EXPECT_EQ(banner->ForegroundOverloadBrush(), QColor(0xFFFF0000u));
    EXPECT_EQ(banner->FontWeightOverride(), std::optional<int>(QFont::Normal));
    Advance(4s);
    EXPECT_EQ(Keys(), QStringList{BannerStackKeys::ErrorPopup}) << "5 s from the second message";
    Advance(1s + 450ms);
    EXPECT_TRUE(Keys().isEmpty());
}

// Each helper sets its own part of a configuration and leaves the rest, so calls can be nested.
// Applying a second style or icon overrides the first.
TEST_F(UIBannerStackServiceTest, StylesAndIconsCombine)
{
    auto both = BannerStackExtensions::WithWhiteTickIcon(
        BannerStackExtensions::WithErrorStyle(SimpleBannerConfiguration(QStringLiteral("k"), BannerLifecycle::Timed)));
    EXPECT_EQ(both.BackgroundOverride, Shared::Types::Color::ColorComponents(0xFFF5F5DCu));
    EXPECT_EQ(both.IconSource, BannerStackExtensions::WhiteTickIconUrl());
    EXPECT_EQ(both.IconWidth, 14);
    EXPECT_EQ(both.IconHeight, 10);
    EXPECT_EQ(both.IconMargin, QMarginsF(-1, 0, 0, 0));
    // Built from the configuration that already has the error colour and the white tick: the
    // background becomes the ink one, the icon height goes from 10 to 15 and the left margin from
    // -1 to -2.
    auto green = BannerStackExtensions::WithGreenCircleTickIcon(BannerStackExtensions::WithInkStyle(both));
    EXPECT_EQ(green.BackgroundOverride, Shared::Types::Color::ColorComponents(0xFF14234Bu));
    EXPECT_EQ(green.IconHeight, 15);
    EXPECT_EQ(green.IconMargin, QMarginsF(-2, 0, 0, 0));
    EXPECT_EQ(BannerStackExtensions::WithLavenderStyle(green).BackgroundOverride,
              Shared::Types::Color::ColorComponents(0xFFC190FFu));
    EXPECT_EQ(BannerStackExtensions::WithAquaStyle(green).BackgroundOverride,
              Shared::Types::Color::ColorComponents(0xFF009BE6u));
}

TEST_F(UIBannerStackServiceTest, MissingArgumentsAreNamed)
{
    // Fails when nothing is thrown, and otherwise compares the parameter's name. The base
    // exception type is caught, so the exact subclass is not checked.
    auto named = [](const char* name, auto make) {
        try {
            make();
            ADD_FAILURE() << name;
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
        }
    };
    named("uiThreadService", [&] { UIBannerStackService(nullptr, cloud, &Views::BannerStack::GenerateSimpleBannerView); });
    named("appCloudState", [&] { UIBannerStackService(ui, nullptr, &Views::BannerStack::GenerateSimpleBannerView); });
    named("bannerKey", [] { SimpleBannerConfiguration(QString(), BannerLifecycle::Timed); });
    // The cast makes a value that the constructor must refuse as a lifecycle.
    named("lifecycle", [] { SimpleBannerConfiguration(QStringLiteral("k"), static_cast<BannerLifecycle>(2)); });
    named("bannerView", [&] { stack->AddOrUpdateBanner(BannerElement()); });
    named("uiBannerStackService", [&] {
        Views::BannerStack::GenerateSimpleBannerView(SimpleBannerConfiguration(QStringLiteral("k"), BannerLifecycle::Timed),
                                                     {}, ui);
    });
}

} // namespace ui_banner_stack_service_test
} // namespace Kestrova::Services
