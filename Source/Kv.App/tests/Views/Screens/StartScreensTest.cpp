/*
 * Runs the start-up screens against fakes: the terms of use, the tips view model with its two tip
 * sources, the what's-new screen and the pop-over message. Each test builds its subject by hand,
 * mostly on the settings and overlay objects of the fixture, runs a command or a load, then reads
 * back stored settings, recorded calls or QML properties. Stored dates are compared with
 * ContextTipViewFactory::Now(), which Advance moves, so they can be matched exactly. Texts come
 * from a localizer shared by the whole process, so the fixture sets it up before a test and
 * restores it afterwards.
 */
#include "Views/ContextTip/OverlayFakes.h"

#include "AppStrings.h"

#include "Kv.App/Services/AnnouncementTipService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/OnDiskTipService.h"
#include "Kv.App/ViewModels/TipsAndTricksViewModel.h"
#include "Kv.App/Views/ContextTip/ContextTipViewFactory.h"
#include "Kv.App/Views/Screens/PopOverMessageFromRightViewModel.h"
#include "Kv.App/Views/Screens/TermsAndConditionsView.h"
#include "Kv.App/Views/Screens/WhatsNewScreen.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "KvTesting/SharedTaskWait.h"

#include <QHash>

#include <limits>
#include <set>

namespace Kestrova::Views::Screens {
namespace start_screens_test {

namespace Keys = AppData::Settings::Keys;
using Testing::QuickWindow;

// The smallest modal that can be made active. The terms test puts it on screen so that accepting
// has something to close.
class OpenModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

// A key without a text comes back unchanged. The tips test relies on this: tip 7 has no entry in
// its table and must end as an empty tip, not as its key.
class TableLocalization final : public Shared::Services::Localization::ILocalizationService
{
public:
    explicit TableLocalization(QHash<QString, QString> texts) : _texts(std::move(texts)) {}
    // The arguments are ignored, so a text with placeholders comes back unfilled.
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override { return _texts.value(key, key); }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        return LocalizeByKeyOrDefault(key, args);
    }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }

private:
    QHash<QString, QString> _texts;
};

// Records addresses in place of launching them. Explorer and help calls leave no trace in Opened.
class Navigation final : public Services::INavigationService
{
public:
    Shared::Types::Async::SharedTask<void> LaunchUri(QString url) override
    {
        Opened << url;
        co_return;
    }
    // Goes through the string overload, so Opened collects both kinds of launch and its size
    // counts them together.
    Shared::Types::Async::SharedTask<void> LaunchUri(QUrl uri) override { return LaunchUri(uri.toString()); }
    Shared::Types::Async::SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    Shared::Types::Async::SharedTask<void> ShowHelp() override { co_return; }
    QStringList Opened;
};

class StartScreensTest : public Testing::Overlays::OverlayFixture
{
protected:
    void SetUp() override
    {
        OverlayFixture::SetUp();
        Testing::UseAppStrings();
        app = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(), settings,
                                                     std::make_shared<AppData::AppModelFeatureFlags>(settings));
    }
    void TearDown() override
    {
        // A test may have put its own table into the process-wide Localizer. Without this the next
        // test would look up its texts there.
        Testing::UseAppStrings();
        OverlayFixture::TearDown();
    }

    // Waits for the load to finish, so the tip and its number can be read at once. The reference
    // returned is the caller's own object.
    static TipsAndTricksViewModel& Loaded(TipsAndTricksViewModel& viewModel)
    {
        Testing::WaitFor(viewModel.LoadTipsAndTricksAsync());
        return viewModel;
    }

    std::shared_ptr<AppData::AppModelApp> app;
};

TEST_F(StartScreensTest, AcceptingFollowsTheBoxAndKeepsTheTime)
{
    app->SetTermsAndConditionsUrl(QStringLiteral("https://terms.example.org/v7"));
    QStringList opened;
    auto viewModel = std::make_shared<TermsAndConditionsViewModel>(ui, settings, app,
                                                                   [&](const QUrl& url) { opened << url.toString(); });
    TermsAndConditionsView view(viewModel);
    EXPECT_FALSE(view.HasKeyboardShortcuts());
    EXPECT_TRUE(view.ViewProperties().IsStretchModal);
    EXPECT_EQ(view.ViewProperties().MaxWidth, 1200);
    EXPECT_EQ(view.ViewProperties().MaxHeight, 1320);
    QuickWindow window(700, 400);
    ASSERT_TRUE(view.Item());
    view.Item()->setParentItem(window.Root());
    auto* box = view.Item()->findChild<QQuickItem*>(QStringLiteral("_acceptCheckBox"));
    auto* accept = view.Item()->findChild<QQuickItem*>(QStringLiteral("AcceptButton"));
    ASSERT_TRUE(box && accept);
    // Goes both ways twice, so a button that enables on the first tick and then stays enabled
    // fails at the third step.
    for (const bool ticked : {false, true, false, true}) {
        box->setProperty("checked", ticked);
        EXPECT_EQ(accept->isEnabled(), ticked);
    }
    viewModel->OpenTermsPageCommand.Execute({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://terms.example.org/v7")});

    auto shown = std::make_shared<OpenModal>();
    // The task is not awaited; the test goes on with this modal active and expects accepting to
    // clear it.
    Shared::Types::Async::FireAndForget(screen->SetActiveModalView(shown), QStringLiteral("open"));
    // Five hours pass after the view model was built. The equality below therefore holds only if
    // the time is taken on accepting, not on construction.
    Advance(std::chrono::hours(5));
    viewModel->AcceptTermsAndConditionsCommand.Execute({});
    EXPECT_EQ(settings->Get(Keys::LatestApprovedTermsAndConditionsDate), ContextTip::ContextTipViewFactory::Now());
    EXPECT_EQ(screen->ActiveModalView(), nullptr);
}

TEST_F(StartScreensTest, OnlyWebAddressesOfTheTermsOpen)
{
    // One address for each way to be refused: none set, a file, a script, and the right scheme
    // without a host.
    for (const QString& address : {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                                   QStringLiteral("https://")}) {
        app->SetTermsAndConditionsUrl(address);
        QStringList opened;
        TermsAndConditionsViewModel viewModel(ui, settings, app, [&](const QUrl& url) { opened << url.toString(); });
        viewModel.DoOpenTermsPage();
        EXPECT_TRUE(opened.isEmpty()) << address.toStdString();
    }
    EXPECT_THROW(TermsAndConditionsViewModel(ui, settings, nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(StartScreensTest, TipsAreDrawnFromOneToFifteen)
{
    struct Case
    {
        int drawn;
        QString tip;
        bool tipValid;
    };
    const QHash<QString, QString> texts{{QStringLiteral("KVPDFTip1"), QStringLiteral("First")},
                                        {QStringLiteral("KVPDFTip15"), QStringLiteral("Fifteenth")}};
    Shared::Services::Localization::Localizer::SetService(std::make_shared<TableLocalization>(texts));
    // A number whose text is missing: an empty tip, still numbered.
    const Case cases[] = {{1, QStringLiteral("First"), true}, {15, QStringLiteral("Fifteenth"), true}, {7, QString(), false}};
    for (const auto& c : cases) {
        std::pair<int, int> bounds;
        // Stands in for the random draw: it notes the range asked for and returns the number of
        // the row. The captured bounds are declared before the view model and so outlive it.
        TipsAndTricksViewModel viewModel(std::make_shared<Services::OnDiskTipService>([&](int low, int high) {
            bounds = {low, high};
            return c.drawn;
        }));
        Loaded(viewModel);
        // The upper bound is exclusive: a range of 1 and 16 yields 1 to 15.
        EXPECT_EQ(bounds, std::make_pair(1, 16));
        EXPECT_EQ(viewModel.Tip(), c.tip);
        EXPECT_EQ(viewModel.TipNumber(), c.drawn);
        EXPECT_EQ(viewModel.IsTipValid(), c.tipValid);
        // The number is judged apart from the text, so tip 7 is an invalid tip with a valid
        // number.
        EXPECT_TRUE(viewModel.IsTipNumberValid());
    }

    // The system's draw never gives the sixteenth tip.
    Services::OnDiskTipService service;
    Testing::WaitFor(service.Initialize());
    // A set is ordered, so its first and last elements are the lowest and highest numbers drawn.
    std::set<int> drawn;
    // With an even draw, one given number out of 15 is missed with a chance of (14/15) to the
    // power 3000, which is practically nil. Far fewer rounds could miss 1 or 15 and fail now and
    // then.
    for (int i = 0; i < 3000; ++i)
        drawn.insert(service.GetRandomTip().TipNumber);
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 15);
}

TEST_F(StartScreensTest, TheAnnouncementShowsWithoutANumberUntilTheEighthOfJanuary)
{
    TipsAndTricksViewModel viewModel(std::make_shared<Services::AnnouncementTipService>());
    Loaded(viewModel);
    // The reverse of tip 7 above: here the text is valid, and -1 marks that there is no number to
    // show.
    EXPECT_EQ(viewModel.TipNumber(), -1);
    EXPECT_FALSE(viewModel.IsTipNumberValid());
    EXPECT_TRUE(viewModel.IsTipValid());
    EXPECT_EQ(viewModel.Tip(), Shared::Services::Localization::Localizer::Localize(QStringLiteral("KvPdfAnnouncementiOSWeb")));

    struct Case
    {
        QDateTime at;
        bool announcement;
    };
    // The middle rows are one second apart: 23:59:59 on 7 January 2022 still gives the
    // announcement, 00:00 on the 8th gives the numbered tips.
    const Case cases[] = {{QDateTime(QDate(2021, 12, 31), QTime(12, 0)), true},
                          {QDateTime(QDate(2022, 1, 7), QTime(23, 59, 59)), true},
                          {QDateTime(QDate(2022, 1, 8), QTime(0, 0)), false},
                          {QDateTime(QDate(2026, 6, 1), QTime(8, 0)), false}};
    for (const auto& c : cases) {
        const auto service = TipsAndTricksViewModel::ChooseTipService(c.at);
        // The choice is read from the type of the service. Both casts are checked, so a null
        // result fails every row.
        EXPECT_EQ(std::dynamic_pointer_cast<Services::AnnouncementTipService>(service) != nullptr, c.announcement)
            << c.at.toString().toStdString();
        EXPECT_EQ(std::dynamic_pointer_cast<Services::OnDiskTipService>(service) != nullptr, !c.announcement);
    }
}

TEST_F(StartScreensTest, WhatsNewIsStretchedToAThousandAndFollowsTheThemeWhileShown)
{
    auto themes = std::make_shared<Testing::Overlays::RecordingThemeApplicator>();
    WhatsNewScreen screenView(themes);
    const auto properties = screenView.ViewProperties();
    EXPECT_TRUE(properties.IsStretchModal);
    EXPECT_EQ(properties.MaxWidth, 1000);
    // Infinity means that the height has no limit, while the width stops at 1000.
    EXPECT_EQ(properties.MaxHeight, std::numeric_limits<double>::infinity());
    // The palette is applied once before the view has been in any window.
    EXPECT_EQ(themes->Palettes.size(), 1u);
    int changes = 0;
    auto connection = screenView.NotifyThemeChanged.Subscribe([&] { ++changes; });

    // The item is in no window yet, so this change must not be passed on.
    themes->ApplyCurrentTheme();
    EXPECT_EQ(changes, 0);
    QuickWindow window(1200, 700);
    ASSERT_TRUE(screenView.Item());
    // Being in the window's item tree is what counts as shown: the next theme change raises the
    // count from 0 to 1.
    screenView.Item()->setParentItem(window.Root());
    themes->ApplyCurrentTheme();
    EXPECT_EQ(changes, 1);
    // Out of the tree again, the view must stay silent, so the count remains 1.
    screenView.Item()->setParentItem(nullptr);
    themes->ApplyCurrentTheme();
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(WhatsNewScreen(nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(StartScreensTest, ThePopOverMessageKeepsTheAnswers)
{
    struct Case
    {
        const char* action;
        bool interacted;
        bool neverAgain;
        int opened;
    };
    // RemindMeLater counts as an answer but leaves the message free to return, while Close counts
    // as no answer at all. Only the primary action opens the address.
    const Case cases[] = {{"PrimaryCallToAction", true, true, 1}, {"RemindMeLater", true, false, 0},
                          {"CloseForGood", true, true, 0}, {"Close", false, false, 0}};
    for (const auto& c : cases) {
        // The rows share one settings store. Without this reset, the true values left by
        // CloseForGood would still be there for Close.
        settings->Set(Keys::PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo, false);
        settings->Set(Keys::PopOverMessageNeverShowAgainJoinBetaPromo, false);
        auto navigation = std::make_shared<Navigation>();
        int closed = 0;
        PopOverMessageFromRightViewModel viewModel(navigation, [&] { ++closed; }, settings,
                                                   QStringLiteral("https://beta.example.org"));
        // QByteArray compares the characters; a plain == on two char pointers would compare
        // addresses.
        if (QByteArray(c.action) == "PrimaryCallToAction")
            viewModel.PrimaryCallToAction.Execute({});
        else if (QByteArray(c.action) == "RemindMeLater")
            viewModel.RemindMeLater.Execute({});
        else if (QByteArray(c.action) == "CloseForGood")
            viewModel.CloseForGood.Execute({});
        else
            viewModel.Close.Execute({});
        EXPECT_EQ(settings->Get(Keys::PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo), c.interacted) << c.action;
        EXPECT_EQ(settings->Get(Keys::PopOverMessageNeverShowAgainJoinBetaPromo), c.neverAgain) << c.action;
        EXPECT_EQ(navigation->Opened.size(), c.opened) << c.action;
        // The callback runs for Close alone; the other three answers leave it uncalled.
        EXPECT_EQ(closed, QByteArray(c.action) == "Close" ? 1 : 0) << c.action;
        viewModel.SetMessageShown();
        EXPECT_EQ(settings->Get(Keys::PopOverMessageFromRightLastShownJoinBetaPromo), ContextTip::ContextTipViewFactory::Now());
    }
    // An empty callback is refused just like a null navigation service.
    EXPECT_THROW(PopOverMessageFromRightViewModel(std::make_shared<Navigation>(), {}, settings),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(PopOverMessageFromRightViewModel(nullptr, [] {}, settings), Shared::Diagnostics::ArgumentNullException);
}

} // namespace start_screens_test
} // namespace Kestrova::Views::Screens
