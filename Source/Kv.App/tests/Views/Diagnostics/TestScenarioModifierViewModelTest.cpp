/*
 * Tests the model behind the test scenario switches, which writes through to state kept outside
 * itself. Part of that state is static in TestScenarioModifier, the rest sits in the
 * CanvasTestingScenarios object that the fixture shares with its models. A switch set through one
 * model therefore shows in the next one, and in the tiles that viewer pages draw afterwards. The
 * tests also follow a forced layout error through the dispatcher, and check that the distribution
 * channel stays fixed.
 */
#include "Kv.App/Views/Diagnostics/TestScenarioModifierViewModel.h"

#include "Kv.App/Services/AppLaunch/ApplicationEventHandlerManager.h"
#include "Kv.App/Services/DocumentViewer/TestScenarioPageBorders.h"
#include "Kv.App/Services/Threading/ThreadDispatcher.h"

#include "DiagnosticsFakes.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "KvTesting/Canvas/ViewerFakes.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace test_scenario_modifier_view_model_test {

using namespace Kestrova;
using AppData::Testing::CanvasTestingScenarios;
using AppData::Testing::TestScenarioModifier;
using Enumerations::DistributionChannelType;
using Kestrova::Testing::QuickWindow;
using Views::Diagnostics::TestScenarioModifierViewModel;

class TestScenarioModifierViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override { Shared::Diagnostics::UIThreadRegistry::Register(); }
    // Also runs after a failed assertion. The static switches outlive the fixture and would carry
    // over into the next test; the scenarios object is new for each test and needs no reset.
    void TearDown() override
    {
        TestScenarioModifier::SetIsActionForceUploadFail(false);
        TestScenarioModifier::Diagnostics().SetIsDebugShowTransparentRegion(false);
    }

    std::shared_ptr<TestScenarioModifierViewModel> Make()
    {
        // Each model gets its own package service but shares the stores, the scenarios and the
        // dispatcher with the others of the same test.
        return std::make_shared<TestScenarioModifierViewModel>(std::make_shared<Testing::Diagnostics::FakePackageService>(),
                                                               stores.App, scenarios, dispatcher);
    }

    Testing::Diagnostics::DiagnosticsStores stores;
    std::shared_ptr<CanvasTestingScenarios> scenarios = std::make_shared<CanvasTestingScenarios>();
    std::shared_ptr<Services::Threading::ThreadDispatcher> dispatcher = std::make_shared<Services::Threading::ThreadDispatcher>();
};

TEST_F(TestScenarioModifierViewModelTest, EachMissingServiceIsNamed)
{
    const auto package = std::make_shared<Testing::Diagnostics::FakePackageService>();
    // An empty result means that nothing was thrown, so a null that is accepted fails the
    // comparison.
    const auto nameOf = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    // Just one argument is null in each call, so the name can only come from the check on that
    // argument.
    EXPECT_EQ(nameOf([&] { TestScenarioModifierViewModel(nullptr, stores.App, scenarios, dispatcher); }), "packageService");
    EXPECT_EQ(nameOf([&] { TestScenarioModifierViewModel(package, nullptr, scenarios, dispatcher); }), "appModelApp");
    EXPECT_EQ(nameOf([&] { TestScenarioModifierViewModel(package, stores.App, nullptr, dispatcher); }),
              "canvasTestingScenarios");
    EXPECT_EQ(nameOf([&] { TestScenarioModifierViewModel(package, stores.App, scenarios, nullptr); }), "threadDispatcher");
}

TEST_F(TestScenarioModifierViewModelTest, WithoutTheStoreTheChannelsAreWebAndEnterpriseAndNoneIsSelected)
{
    // The expected list below holds only without the store, so the test stops here if it is
    // available.
    ASSERT_FALSE(stores.App->IsWindowsStoreAvailable());
    const auto model = Make();
    EXPECT_EQ(model->AvailableDistributionChannels(),
              (QList<DistributionChannelType>{DistributionChannelType::Web, DistributionChannelType::Enterprise}));
    // In the same order as the channels, since the selected index counts along this list.
    EXPECT_EQ(model->ChannelNames(), (QStringList{"Web", "Enterprise"}));
    EXPECT_EQ(model->SelectedDistributionChannel(), DistributionChannelType::Store);
    // The selected channel is Store, which the list does not offer, hence -1.
    EXPECT_EQ(model->SelectedChannelIndex(), -1);
    // A choice changes nothing: the channel is fixed.
    model->SetSelectedChannelIndex(0);
    // Index 0 is Web. The choice stays in the model, and the application goes on reporting Store.
    EXPECT_EQ(model->SelectedDistributionChannel(), DistributionChannelType::Web);
    EXPECT_EQ(stores.App->DistributionChannel(), DistributionChannelType::Store);
}

TEST_F(TestScenarioModifierViewModelTest, SwitchesSetOnOnePageAreShownByTheNext)
{
    {
        // The first model is gone at the end of this scope, so what the next one shows comes from
        // the shared state.
        const auto first = Make();
        first->SetIsForceUploadFail(true);
        first->SetIsDebugChromelessWindowDragRegion(true);
        first->SetForceDocumentChangeFail(true);
        first->SetShowDocumentViewerPageSegmentBorders(true);
    }
    EXPECT_TRUE(TestScenarioModifier::IsActionForceUploadFail());
    // The drag region switch of the model is kept under this other name, next to the upload switch
    // in the static state. The two after it are kept in the scenarios object.
    EXPECT_TRUE(TestScenarioModifier::Diagnostics().IsDebugShowTransparentRegion());
    EXPECT_TRUE(scenarios->ForceDocumentChangeFail());
    EXPECT_TRUE(scenarios->ShowDocumentViewerPageSegmentBorders());
    const auto next = Make();
    EXPECT_TRUE(next->IsForceUploadFail());
    EXPECT_TRUE(next->IsDebugChromelessWindowDragRegion());
    EXPECT_TRUE(next->ForceDocumentChangeFail());
    EXPECT_TRUE(next->ShowDocumentViewerPageSegmentBorders());
    // Turning a switch off has to reach the shared state as well.
    next->SetIsForceUploadFail(false);
    EXPECT_FALSE(TestScenarioModifier::IsActionForceUploadFail());
}

TEST_F(TestScenarioModifierViewModelTest, TheSharedSwitchesNotifyThroughThePage)
{
    const auto model = Make();
    QStringList names;
    const auto watch = model->PropertyChanged.Subscribe([&](const QString& name) { names << name; });
    // Changed on the shared object and not through the model, which has to pass the notification
    // on under the same property name.
    scenarios->SetShowDocumentViewerPageSegmentBorders(true);
    EXPECT_TRUE(names.contains(QStringLiteral("ShowDocumentViewerPageSegmentBorders")));
}

TEST_F(TestScenarioModifierViewModelTest, TheLayoutErrorReachesTheUnhandledFailurePathAndTheAppGoesOn)
{
    const auto model = Make();
    std::exception_ptr seen;
    const auto watch = dispatcher->UnhandledException().Subscribe([&](std::exception_ptr failure) { seen = failure; });
    // Execute returns normally. The error is thrown later, from work posted to the dispatcher,
    // which hands it to the subscriber above.
    model->ForceLayoutException().Execute({});
    // Posted: the page itself never sees it.
    EXPECT_EQ(seen, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return seen != nullptr; }));
    // Thrown again only to check its type, which an exception_ptr does not reveal by itself.
    EXPECT_THROW(std::rethrow_exception(seen), Services::AppLaunch::LayoutCycleError);
    // The loop goes on serving the page.
    model->SetIsForceUploadFail(true);
    bool later = false;
    // Work posted after the failure still has to run, which shows that the error did not stop the
    // loop.
    dispatcher->FireOnUIAndForget(std::function<void()>([&] { later = true; }));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return later; }));
}

TEST_F(TestScenarioModifierViewModelTest, TheSegmentOutlineSwitchOutlinesTheTilesTheViewerDrawsAfterwards)
{
    namespace Canvas = Shared::Canvas::KestrovaCanvas;
    using Shared::Types::Geometry::Rectangle2D;
    QuickWindow window(500, 400);
    const auto host = std::make_shared<Canvas::Testing::FakeHost>();
    // What the application gives every viewer page.
    host->Borders = std::make_shared<Services::DocumentViewer::TestScenarioPageBorders>(scenarios);
    // This model writes the same scenarios object that the host's borders were given, so its
    // switch is what decides the outline.
    const auto model = Make();
    const auto edgeOfTileAfter = [&](bool outline) {
        // The switch is set before the page exists, and each call builds a new page, so no tile
        // drawn under the other setting can be picked up.
        model->SetShowDocumentViewerPageSegmentBorders(outline);
        auto page = Canvas::DocumentViewerPage::Create(
            std::make_shared<Canvas::Testing::InlineThreadDispatcher>(),
            std::make_shared<Canvas::Testing::FakeInkCanvasProvider>(), host,
            std::make_shared<Canvas::Testing::FakePage>(Rectangle2D(0, 0, 1000, 500)), 0.25, 1.0, 400);
        page->Container()->setParentItem(window.Root());
        page->UpdatePosition(0, 0, Shared::Types::Numerics::Angle());
        page->UpdateContainer();
        const Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
        page->UpdateView(everything, everything, everything, 1.0, true);
        bool done = false;
        // The task and the flag are parameters and not captures: parameters are kept in the
        // coroutine's own frame, while captures would vanish with this temporary lambda at the end
        // of the statement, before the task is done.
        [](auto task, bool& flag) -> Shared::Types::Async::SharedTask<> {
            co_await task;
            flag = true;
        }(page->Render(everything, true), done);
        // An ASSERT would not compile here, because it returns without a value and this lambda
        // returns a colour.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return done; }));
        // Stays an invalid colour when no drawn tile is found. That differs from white, so both
        // checks below fail instead of passing by accident.
        QColor edge;
        const auto& segments = page->SegmentCache()->Segments();
        for (const auto& segment : segments) {
            if (!segment->IsBackground() && !segment->Bitmap().isNull()) {
                // Close to the tile's corner, where the outline is drawn; the first tile that is
                // not background and has a bitmap is enough.
                edge = segment->Bitmap().pixelColor(2, 2);
                break;
            }
        }
        page->Dispose();
        return edge;
    };
    // 40 of 255 red over the white page.
    const QColor outlined = edgeOfTileAfter(true);
    // Red stays at 255, while green and blue fall to 255 * (1 - 40 / 255) = 215. The margin of 2
    // allows for rounding in the blend.
    EXPECT_NEAR(outlined.red(), 255, 2);
    EXPECT_NEAR(outlined.green(), 215, 2);
    EXPECT_NEAR(outlined.blue(), 215, 2);
    // With no outline nothing is blended at that pixel, so the white is compared exactly.
    EXPECT_EQ(edgeOfTileAfter(false), QColor(Qt::white));
}

} // namespace test_scenario_modifier_view_model_test
