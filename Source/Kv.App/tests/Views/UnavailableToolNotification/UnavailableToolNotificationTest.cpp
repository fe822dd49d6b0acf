/*
 * These tests drive one UnavailableToolNotificationViewModel through the fixture's screen state
 * and read back the tool, the edit flag and the two texts it derives from them. The command test
 * follows the other direction: a press goes from the view model to the banner stack and to the
 * campaign, which notes the tool asked for. The view test loads the real view in a window and
 * finds its items by object name, so it also holds the link between the view model's values and
 * what is drawn. The last test covers the constructor's refusal of a null stack.
 */
#include "Views/ContextTip/OverlayFakes.h"

#include "AppStrings.h"

#include "Kv.App/Services/UIBannerStackService.h"
#include "Kv.App/Views/BannerStack/SimpleBannerView.h"
#include "Kv.App/Views/BannerStack/SimpleBannerViewModel.h"
#include "Kv.App/Views/UnavailableToolNotification/UnavailableToolNotificationView.h"
#include "Kv.App/Views/UnavailableToolNotification/UnavailableToolNotificationViewModel.h"

#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/FixedOperatingSystemInfo.h"

namespace Kestrova::Views::UnavailableToolNotification {
namespace unavailable_tool_notification_test {

using ToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

// The screen and campaign used below come from OverlayFixture. This class adds a real banner
// stack, so the command test can look at the banner that ends up in it and not at a noted call.
class UnavailableToolNotificationTest : public Testing::Overlays::OverlayFixture
{
protected:
    // The view model comes last because it takes the finished stack in its constructor and throws
    // on a null one. The app strings are loaded here since the tests compare whole English
    // sentences.
    void SetUp() override
    {
        OverlayFixture::SetUp();
        Testing::UseAppStrings();
        uiThread = std::make_shared<Services::UIThreadService>(&context);
        stack = std::make_shared<Services::UIBannerStackService>(
            uiThread,
            std::make_shared<AppData::User::AppCloudState>(std::make_shared<Testing::FixedOperatingSystemInfo>()),
            &Views::BannerStack::GenerateSimpleBannerView);
        viewModel = std::make_shared<UnavailableToolNotificationViewModel>(stack, screen, campaign);
    }

    // Declared first because the thread service is given its address: members are destroyed in
    // reverse order, so this object goes after the pointers below it.
    QObject context;
    std::shared_ptr<Services::UIThreadService> uiThread;
    std::shared_ptr<Services::UIBannerStackService> stack;
    std::shared_ptr<UnavailableToolNotificationViewModel> viewModel;
};

TEST_F(UnavailableToolNotificationTest, TheTextsFollowTheFlagLastSet)
{
    // The tool is what the step sets and shownTool is what the view model must then report. They
    // differ only in the cleared step, which sets nothing and still expects Redaction.
    struct Step
    {
        // Chooses which of the two setters the step calls, and is also the value expected of
        // IsEdit afterwards.
        bool edit;
        std::optional<ToolType> tool;
        ToolType shownTool;
        QString title;
        QString body;
    };
    const QString notAvailable = QStringLiteral("Not available on cloud documents");
    const QString notEditable = QStringLiteral("Can't be edited on cloud documents");
    // The order matters, since one view model runs through the whole table and a step starts from
    // what the one before left. The cleared step expects Redaction only because the second step
    // set it.
    const Step steps[] = {
        // The edit flag alone: the edit texts for its tool.
        {true, ToolType::Redaction, ToolType::Redaction, notEditable,
         QStringLiteral("Redaction markups can be edited on local files only for now.")},
        // Then the plain flag for the same tool: both texts change.
        {false, ToolType::Redaction, ToolType::Redaction, notAvailable,
         QStringLiteral("Redaction works on local files only for now.")},
        // Cleared: the panel keeps what it showed while it fades.
        {false, std::nullopt, ToolType::Redaction, notAvailable,
         QStringLiteral("Redaction works on local files only for now.")},
        {false, ToolType::Snapshot, ToolType::Snapshot, notAvailable,
         QStringLiteral("Snapshot works on local files only for now.")},
    };
    QStringList notified;
    auto connection = viewModel->PropertyChanged.Subscribe([&](const QString& name) { notified << name; });
    for (const auto& step : steps) {
        // Emptied before the setter runs, so a name noted in an earlier step can't satisfy the
        // checks of this one.
        notified.clear();
        if (step.edit)
            screen->SetUnavailableToolEditUsed(step.tool);
        else
            screen->SetUnavailableToolUsed(step.tool);
        EXPECT_EQ(viewModel->UnavailableTool(), step.shownTool);
        EXPECT_EQ(viewModel->IsEdit(), step.edit);
        EXPECT_EQ(viewModel->TitleText(), step.title);
        EXPECT_EQ(viewModel->BodyText(), step.body);
        // The cleared step leaves both texts as they were, so no notification is demanded of it.
        if (step.tool) {
            EXPECT_TRUE(notified.contains(QStringLiteral("TitleText")));
            EXPECT_TRUE(notified.contains(QStringLiteral("BodyText")));
        }
    }
}

TEST_F(UnavailableToolNotificationTest, TwoPressesUpdateTheOneBanner)
{
    // The tool has to be set before the command runs, because the requests checked at the end
    // carry the tool the view model shows.
    screen->SetUnavailableToolUsed(ToolType::Snapshot);
    viewModel->FeatureWantedCommand.Execute({});
    viewModel->FeatureWantedCommand.Execute({});

    // Two presses leave one banner, while the campaign below still notes two requests: the banner
    // is shared, the feedback is not. The check is fatal because the next line reads element 0.
    ASSERT_EQ(stack->AvailableBanners().Count(), 1);
    auto shown = std::dynamic_pointer_cast<Views::BannerStack::SimpleBannerView>(stack->AvailableBanners()[0]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->BannerKey(), QStringLiteral("UnavailableToolNotificationView"));
    EXPECT_EQ(shown->Model()->Text(), QStringLiteral("Thanks, your feedback was sent"));
    // The number reads as alpha, red, green, blue: opaque, with red 0, green 155 and blue 230.
    EXPECT_EQ(shown->Model()->BackgroundOverloadBrush(), QColor(0xFF009BE6u));
    EXPECT_TRUE(shown->Model()->IsShowIcon());
    EXPECT_EQ(campaign->Requests, (std::vector<ToolType>{ToolType::Snapshot, ToolType::Snapshot}));
}

TEST_F(UnavailableToolNotificationTest, TheViewShowsTheToolAndItsTexts)
{
    // Set before the view exists, so the first half proves that a new view picks up a state
    // already there.
    screen->SetUnavailableToolEditUsed(ToolType::Redaction);
    Testing::QuickWindow window(420, 200);
    UnavailableToolNotificationView view;
    view.SetViewModel(viewModel);
    ASSERT_TRUE(view.Item());
    view.Item()->setParentItem(window.Root());
    Testing::QuickWindow::ProcessEvents();
    auto* body = view.Item()->findChild<QQuickItem*>(QStringLiteral("BodyText"));
    auto* icon = view.Item()->findChild<QQuickItem*>(QStringLiteral("ToolIcon"));
    ASSERT_TRUE(body && icon);
    EXPECT_EQ(body->property("text").toString(), viewModel->BodyText());
    EXPECT_EQ(icon->property("tool").toInt(), static_cast<int>(ToolType::Redaction));

    // The same two items are read again after this change, so the second half proves that a view
    // already showing follows the view model without being rebuilt.
    screen->SetUnavailableToolUsed(ToolType::Snapshot);
    Testing::QuickWindow::ProcessEvents();
    EXPECT_EQ(body->property("text").toString(), QStringLiteral("Snapshot works on local files only for now."));
    EXPECT_EQ(icon->property("tool").toInt(), static_cast<int>(ToolType::Snapshot));
}

TEST_F(UnavailableToolNotificationTest, RefusesAMissingBannerStack)
{
    // The screen passed here is the fixture's valid one, which leaves the null stack as the cause
    // of the exception.
    EXPECT_THROW(UnavailableToolNotificationViewModel(nullptr, screen), Shared::Diagnostics::ArgumentNullException);
}

} // namespace unavailable_tool_notification_test
} // namespace Kestrova::Views::UnavailableToolNotification
