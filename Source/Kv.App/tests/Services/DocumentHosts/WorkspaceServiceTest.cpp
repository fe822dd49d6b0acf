// What a window's workspace shows: tab selection with wrap-around, the tab
// chosen before a close, dashboard and builder round trips, save vetoes.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Services/DocumentHostService.h"
#include "Kv.App/Services/WorkspaceService.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace workspace_service_test {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
using HostPtr = std::shared_ptr<IDocumentHost>;

// The vector is held by reference and must outlive the task. The id goes in before the answer
// comes out, so asked lists the handlers in the order they ran.
SharedTask<bool> Answer(bool value, std::vector<int>& asked, int id)
{
    asked.push_back(id);
    co_return value;
}

class WorkspaceServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Logger::Attach(log);
        window = AppData::Window::AppModelWindow::Create(windows);
        // hosts and service are both given window->DocumentHosts(), so a tab made through hosts is
        // at once a tab for service, and clearing the window's list empties it for both.
        hosts = std::make_shared<DocumentHostService>(
            window->DocumentHosts(), std::make_shared<CountingTabPersistence>(), std::make_shared<DocumentHostQueryService>(windows),
            std::make_shared<InlineUIThreadService>(), std::make_shared<FakeBannerStack>(),
            std::make_shared<::Kestrova::FileManagement::UnusedDiskStores>(),
            std::make_shared<Shared::Canvas::Model::UI::State::FakeCanvasModelUI>(), std::make_shared<AppData::FakeAppModelApp>(),
            std::make_shared<AppData::User::AppUserState>());
        // The callback reads failSelection each time it runs, so a test can place its tabs first
        // and make the display fail afterwards.
        display = std::make_shared<AppData::UI::DocumentHostDisplay>([this] {
            if (failSelection)
                throw std::runtime_error("display gone");
        });
        service = std::make_shared<WorkspaceService>(hosts, std::make_shared<UnusedDialogService>(),
                                                     std::make_shared<AppData::User::AppUserState>(), display,
                                                     window->DocumentHosts());
    }
    // The logger is static and would otherwise keep this test's log attached while later tests
    // run.
    void TearDown() override { Logger::Detach(log); }

    // Returns the tabs in the order they were made, which the tests' indices count on: in an empty
    // window, tabs[0] becomes the first tab.
    QList<HostPtr> OpenTabs(int count)
    {
        QList<HostPtr> tabs;
        for (int i = 0; i < count; ++i)
            tabs << hosts->CreateWithDocument(docs.Make(QStringLiteral("Tab %1").arg(i)));
        return tabs;
    }
    HostPtr Shown() const { return std::dynamic_pointer_cast<IDocumentHost>(display->DocumentHost()); }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<AppData::Window::AppModelWindows> windows = std::make_shared<AppData::Window::AppModelWindows>();
    std::shared_ptr<AppData::Window::AppModelWindow> window;
    std::shared_ptr<DocumentHostService> hosts;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display;
    std::shared_ptr<WorkspaceService> service;
    bool failSelection = false;
    ContextDocs docs;
};

TEST_F(WorkspaceServiceTest, NextAndPreviousWrapAround)
{
    struct Case
    {
        int tabs;
        int shown; // -1: nothing shown
        bool next;
        int expected;
    };
    // With three tabs, next from 2 wraps to 0 and previous from 0 wraps to 2. With nothing shown
    // both directions land on tab 0, so previous does not start from the end.
    const Case cases[] = {
        {3, 0, true, 1}, {3, 2, true, 0}, {3, -1, true, 0}, {3, 1, false, 0},
        {3, 0, false, 2}, {3, -1, false, 0}, {1, 0, true, 0}, {1, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tabs << " tabs, shown " << c.shown << (c.next ? " next" : " previous"));
        // Tabs of the row before would otherwise still count, and the wrap would happen at the
        // wrong index.
        window->DocumentHosts()->Clear();
        const auto tabs = OpenTabs(c.tabs);
        display->SetDocumentHost(c.shown < 0 ? nullptr : tabs[c.shown]);
        c.next ? service->SelectNextDocumentHostWithWrap() : service->SelectPreviousDocumentHostWithWrap();
        EXPECT_EQ(Shown(), tabs[c.expected]);
    }
}

TEST_F(WorkspaceServiceTest, WithNoTabsSelectionClearsTheDisplay)
{
    const auto stray = OpenTabs(1).front();
    display->SetDocumentHost(stray);
    // The display still holds stray after its tab is gone, so the selection has to clear it rather
    // than leave it standing.
    window->DocumentHosts()->Clear();
    service->SelectNextDocumentHostWithWrap();
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(WorkspaceServiceTest, AFailedSelectionIsRethrownWithItsCause)
{
    const auto tabs = OpenTabs(2);
    display->SetDocumentHost(tabs[0]);
    // Turned on only after tabs[0] is shown, so that the failure comes from the selection under
    // test and not from the preparation.
    failSelection = true;
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { service->SelectNextDocumentHostWithWrap(); }, "AppWindowService - Failed to Select Next DocumentHost"},
        {[&] { service->SelectPreviousDocumentHostWithWrap(); },
         "AppWindowService - Failed to Select Previous DocumentHost"},
    };
    for (const auto& [select, message] : cases) {
        try {
            select();
            ADD_FAILURE() << "no error";
        } catch (const Shared::Diagnostics::Exception& e) {
            EXPECT_EQ(e.Message(), message);
            // The wrapper has to carry the display's own error, since its message tells only which
            // selection failed and not why.
            EXPECT_NE(e.InnerException(), nullptr);
        }
    }
}

TEST_F(WorkspaceServiceTest, TheTabShownBeforeACloseIsTheNextOneOrTheOneBeforeTheLast)
{
    const auto tabs = OpenTabs(3);
    struct Case
    {
        int shown;
        int closing;
        int expected;
    };
    // Closing the shown tab picks the next one (0 gives 1, 1 gives 2), closing the last, 2, falls
    // back to 1, and closing 0 while 1 is shown leaves 1. The call only selects and removes
    // nothing, so the indices hold for each row.
    for (const Case& c : {Case{2, 2, 1}, Case{0, 0, 1}, Case{1, 1, 2}, Case{1, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", closing " << c.closing);
        display->SetDocumentHost(tabs[c.shown]);
        service->SelectDocumentHostBeforeRemoveOf(tabs[c.closing]);
        EXPECT_EQ(Shown(), tabs[c.expected]);
    }

    window->DocumentHosts()->Clear();
    const auto only = OpenTabs(1).front();
    display->SetDocumentHost(only);
    // The closing tab is the only one, so there is neither a next nor an earlier tab to show.
    service->SelectDocumentHostBeforeRemoveOf(only);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(WorkspaceServiceTest, SetDocumentHostByIdShowsTheTabOrClearsTheDisplay)
{
    const auto tabs = OpenTabs(2);
    EXPECT_EQ(service->SetDocumentHostById(tabs[1]->DocId()), 1);
    EXPECT_EQ(Shown(), tabs[1]);
    // An unknown id is no error: it gives -1 and takes the shown tab off the display.
    EXPECT_EQ(service->SetDocumentHostById(QUuid::createUuid()), -1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(service->SetDocumentHostById(std::nullopt), -1);
}

TEST_F(WorkspaceServiceTest, SetDocumentHostByIdLeavesTheDashboardForTheTab)
{
    const auto tabs = OpenTabs(2);
    service->ShowDashboard();
    service->ShowDocBuilder();
    EXPECT_EQ(service->SetDocumentHostById(tabs[1]->DocId()), 1);
    // The builder was opened over the dashboard, so merely hiding the builder would bring the
    // dashboard back; choosing a tab has to end both.
    EXPECT_FALSE(service->IsDashboardActive());
    EXPECT_FALSE(service->IsDocBuilderActive());
    EXPECT_EQ(Shown(), tabs[1]);
}

TEST_F(WorkspaceServiceTest, DashboardAndBuilderRoundTrips)
{
    const auto tabs = OpenTabs(2);
    display->SetDocumentHost(tabs[1]);
    QStringList changes;
    const auto connection = service->PropertyChanged.Subscribe([&](const QString& name) { changes << name; });

    service->ShowDashboard();
    EXPECT_TRUE(service->IsDashboardActive());
    Kestrova::Testing::WaitFor(service->ShowDocBuilder());
    EXPECT_TRUE(service->IsDocBuilderActive());
    EXPECT_FALSE(service->IsDashboardActive());
    service->HideDocBuilder();
    EXPECT_TRUE(service->IsDashboardActive());
    EXPECT_FALSE(service->IsDocBuilderActive());
    // The display is moved to tab 0 behind the dashboard, so tab 1 at the end can only come from
    // what was remembered when the dashboard opened.
    display->SetDocumentHost(tabs[0]);
    service->HideDashboard();
    EXPECT_FALSE(service->IsDashboardActive());
    EXPECT_EQ(Shown(), tabs[1]);
    // Six notices: one for opening the dashboard, two each for opening and closing the builder,
    // since both flags flip, and one for leaving the dashboard.
    EXPECT_EQ(changes, (QStringList{"IsDashboardActive", "IsDashboardActive", "IsDocBuilderActive", "IsDashboardActive",
                                    "IsDocBuilderActive", "IsDashboardActive"}));

    // Dashboard over the builder returns to the builder.
    Kestrova::Testing::WaitFor(service->ShowDocBuilder());
    service->ShowDashboard();
    service->HideDashboard();
    EXPECT_TRUE(service->IsDocBuilderActive());
    EXPECT_FALSE(service->IsDashboardActive());
}

TEST_F(WorkspaceServiceTest, HidingTheDashboardWithoutTabsLeavesItShownAndAGoneTabFallsBackToTheFirst)
{
    service->ShowDashboard();
    // There is no tab to go back to, so the request has no effect.
    service->HideDashboard();
    EXPECT_TRUE(service->IsDashboardActive());

    const auto tabs = OpenTabs(2);
    // The dashboard was opened with no tab shown, so there is none to restore and the first one is
    // taken.
    service->HideDashboard();
    EXPECT_FALSE(service->IsDashboardActive());
    EXPECT_EQ(Shown(), tabs[0]);
}

TEST_F(WorkspaceServiceTest, SettingAHostThatIsNotATabShowsTheFirstTab)
{
    const auto tabs = OpenTabs(2);
    const auto stranger = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Gone"), QString(),
                                                         nullptr);
    service->SetDocumentHost(stranger);
    EXPECT_EQ(Shown(), tabs[0]);
    EXPECT_EQ(service->GetDocumentHostIndex(), 0);
    EXPECT_EQ(service->GetIndexOf(stranger), -1);
    // The caller gets no error for the unknown host; the log entry is the trace that the fallback
    // leaves.
    EXPECT_FALSE(log->Entries.empty());
}

TEST_F(WorkspaceServiceTest, ASaveVetoStopsAtTheFirstFalse)
{
    std::vector<int> asked;
    // With no handler registered nothing objects, so saving is allowed.
    EXPECT_TRUE(Kestrova::Testing::WaitFor(service->IsDocumentSaveAllowed()));
    int owner = 0;
    service->RegisterIsDocumentSaveAllowedHandler([&] { return Answer(true, asked, 1); });
    service->RegisterIsDocumentSaveAllowedHandler([&] { return Answer(false, asked, 2); }, &owner);
    // A second handler under the same owner must not replace the first. If it did, asked would
    // read 1, 9, 3 and the save would be allowed.
    service->RegisterIsDocumentSaveAllowedHandler([&] { return Answer(true, asked, 9); }, &owner);
    service->RegisterIsDocumentSaveAllowedHandler([&] { return Answer(true, asked, 3); });

    EXPECT_FALSE(Kestrova::Testing::WaitFor(service->IsDocumentSaveAllowed()));
    // Handler 2 said no, so handler 3 is not even asked.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

} // namespace

} // namespace workspace_service_test
} // namespace Kestrova::Services
