/*
 * Drives a real CampaignController over a real settings store and a service double that writes the
 * calls it receives down as text. Tests seed settings, call the controller, then compare the
 * recorded lines and the values left in the store. The controller methods that return a task are
 * waited for before either side is read. The settings files sit in a temporary folder that
 * outlives the objects using them, so a test can close the store, open it again and see what was
 * kept.
 */
#include "Kv.DataModel/Controllers/CampaignController.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/CampaignService/CampaignUserData.h"
#include "Kv.DataModel/Services/CampaignService/DebugCampaignService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace campaign_controller_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::CampaignService;
using Controllers::CampaignController;
using AppData::Settings::AppSettings;
namespace Keys = AppData::Settings::Keys;

// What the controller handed on, one line per call.
class RecordingService final : public ICampaignService
{
public:
    // Returns a copy taken under the lock, so the caller can walk or compare it without holding
    // the mutex.
    std::vector<QString> Calls() const
    {
        std::lock_guard lock(_mutex);
        return _calls;
    }
    // Works on the copy from Calls() and takes no lock of its own, since a std::mutex must not be
    // locked twice by one thread. It compares whole lines: counting "Tags" would not find "Tags
    // 1".
    std::size_t CountOf(const QString& call) const
    {
        const auto calls = Calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
    // These three keep the arguments of the latest call only and are written without the lock.
    // Read them after the call has been waited for, and only in tests that call from one thread.
    std::optional<CampaignUserInfo> LastInfo;
    std::shared_ptr<const TrackUserSessionData> LastSession;
    std::optional<CampaignSaveOptions> LastSaveOptions;

    void TrackFormSubmitted(const QString&, const QString&) override { Add(QStringLiteral("FormSubmitted")); }
    // Keeps the shared object itself, so a test reads the same session data the controller handed
    // over.
    void TrackUser(const QString&, const QString&, std::shared_ptr<const TrackUserSessionData> data) override
    {
        LastSession = std::move(data);
        Add(QStringLiteral("User"));
    }
    void AliasUser(const QString& userId) override { Add(QStringLiteral("Alias ") + userId); }
    // Copies the pointed-to info, so a test can read it after the call has returned. The pointer
    // must not be null.
    void IdentifyUser(const QString&, const CampaignUserInfo* info) override
    {
        LastInfo = *info;
        Add(QStringLiteral("Identify"));
    }
    // The bool is formatted as a number, so an unsubscribed user is recorded as "Tags 0" and a
    // subscribed one as "Tags 1".
    void SetTags(const QString&, const QString&, bool isSubscribed) override
    {
        Add(QStringLiteral("Tags %1").arg(isSubscribed));
    }
    // Recorded under the bare event name with no prefix, which is why tests look for plain lines
    // such as "UseNote".
    void TrackGenericEvent(const QString&, const QString& eventName, const QString&) override { Add(eventName); }
    // Stores the options as they come, so a save without options also clears those of an earlier
    // save.
    void TrackSaveEvent(const QString&, const QString& saveExtension, const std::optional<CampaignSaveOptions>& options,
                        const QString&) override
    {
        LastSaveOptions = options;
        Add(QStringLiteral("Save ") + saveExtension);
    }
    void TrackCreateDocumentEvent(const QString&, const QString&, const QString& location) override
    {
        Add(QStringLiteral("Create ") + location);
    }
    void TrackMakeAppDefaultEvent(const QString&, const QString&, const QString&, const QString&) override
    {
        Add(QStringLiteral("MakeAppDefault"));
    }
    void TrackPageAnnotationCountEvent(const QString&, const QString&, std::int32_t, const QString&) override
    {
        Add(QStringLiteral("AnnotationCount"));
    }
    void TrackShareLinkCopiedEvent(const QString&, const QString&, const QString& permissions) override
    {
        Add(QStringLiteral("ShareLink ") + permissions);
    }
    void TrackBannerClickEvent(const QString&, const QString&, const QString& eventType) override
    {
        Add(QStringLiteral("Banner ") + eventType);
    }
    void TrackInstalledEvent(const QString&, const QString&, const QString&) override { Add(QStringLiteral("Installed")); }
    // Passes on the task of a DebugCampaignService made for this call and adds no line, so a flush
    // never shows up in Calls().
    Shared::Types::Async::SharedTask<void> Flush() override { return DebugCampaignService().Flush(); }
    void TrackAbTest(const QString&, const QString&, const QString&, const QVariantMap&) override { Add(QStringLiteral("AbTest")); }
    void TrackCloudToolRequest(const QString&, const QString&, Shared::Canvas::Tools::Model::KvPdfToolType) override
    {
        Add(QStringLiteral("CloudTool"));
    }
    void TrackChromeSettingsChanged(const QString&, const QString&, const QString& value) override
    {
        Add(QStringLiteral("Chrome ") + value);
    }
    void TrackLoginPromptLaunched(const QString&, const QString&) override { Add(QStringLiteral("LoginPrompt")); }

private:
    // The one place that writes the list. It locks because the concurrency test reaches it from
    // several threads.
    void Add(QString call)
    {
        std::lock_guard lock(_mutex);
        _calls.push_back(std::move(call));
    }
    // Mutable because the const Calls() has to lock it.
    mutable std::mutex _mutex;
    std::vector<QString> _calls;
};

// Gives each test a fresh temporary folder and a controller wired to a recorder. The members are
// open to the tests, which seed Settings directly and read Service afterwards.
class CampaignControllerTest : public ::testing::Test
{
protected:
    // Uses the same two paths under Dir on each call, so a second store reads what an earlier one
    // wrote there.
    std::shared_ptr<AppSettings> OpenSettings()
    {
        return std::make_shared<AppSettings>(Dir.filePath(QStringLiteral("local/settings.json")),
                                             Dir.filePath(QStringLiteral("roaming/settings.json")));
    }
    // Builds from the bottom up: the app model, its feature flags and the controller all receive
    // the same Settings instance, so a value a test sets is seen by each of them. Calling it again
    // replaces the recorder too, and the call list starts empty.
    void Open()
    {
        Settings = OpenSettings();
        App = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(), Settings,
                                                     std::make_shared<AppData::AppModelFeatureFlags>(Settings));
        Service = std::make_shared<RecordingService>();
        Controller = std::make_shared<CampaignController>(App, Settings, Service,
                                                          std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
    }
    void SetUp() override { Open(); }

    // Declared first and therefore destroyed last, after the store and the controller that work on
    // files inside it.
    QTemporaryDir Dir;
    std::shared_ptr<AppSettings> Settings;
    std::shared_ptr<AppData::AppModelApp> App;
    std::shared_ptr<RecordingService> Service;
    std::shared_ptr<CampaignController> Controller;
};

// Passes null in one position at a time with the other three arguments valid, so each expected
// name can only come from the check on that one parameter.
TEST_F(CampaignControllerTest, EveryMissingArgumentIsNamed)
{
    auto info = std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>();
    // Turns the exception into the parameter name it carries. Another exception type is not caught
    // here and fails the test.
    const auto named = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        // Reached when nothing was thrown. The null string equals none of the expected names, so a
        // constructor that accepts null fails the comparison.
        return QString();
    };
    EXPECT_EQ(named([&] { CampaignController(nullptr, Settings, Service, info); }), QStringLiteral("appModelApp"));
    EXPECT_EQ(named([&] { CampaignController(App, nullptr, Service, info); }), QStringLiteral("appSettings"));
    EXPECT_EQ(named([&] { CampaignController(App, Settings, nullptr, info); }), QStringLiteral("campaignService"));
    EXPECT_EQ(named([&] { CampaignController(App, Settings, Service, nullptr); }), QStringLiteral("operatingSystemInfo"));
}

// Uses one to four raise the counter and send nothing, the fifth sends, and the sixth only raises
// the counter to 6. The sent flag is stored beside the count.
TEST_F(CampaignControllerTest, TheFifthNoteSendsOnceAndLaterOnesOnlyCount)
{
    for (int i = 0; i < 4; ++i)
        Controller->TrackUseNote();
    EXPECT_EQ(Service->CountOf(QStringLiteral("UseNote")), 0u);
    Controller->TrackUseNote();
    EXPECT_EQ(Service->CountOf(QStringLiteral("UseNote")), 1u);
    Controller->TrackUseNote();
    EXPECT_EQ(Service->CountOf(QStringLiteral("UseNote")), 1u);
    EXPECT_EQ(Settings->Get(Keys::UseNoteUses), 6);
    EXPECT_TRUE(Settings->Get(Keys::IsUseNoteEventSent));
}

// Runs the same steps for each operation. With a threshold of 3, two calls send nothing, the third
// sends and the fourth adds no second event. Each row checks its own event name, so rows do not
// disturb one another.
TEST_F(CampaignControllerTest, ThresholdsByOperation)
{
    struct Row
    {
        // A member pointer lets one loop drive all the operations; a method fits the table only if
        // it takes no argument and returns void.
        void (CampaignController::*Track)();
        int Threshold;
        const char* Name;
    };
    for (const Row& row : {Row{&CampaignController::TrackPageInsert, 3, "PageInsert"},
                           Row{&CampaignController::TrackPageDelete, 3, "PageDelete"},
                           Row{&CampaignController::TrackPageRearrange, 3, "PageRearrange"},
                           Row{&CampaignController::TrackViewMarkupHistory, 3, "ViewMarkupHistory"},
                           Row{&CampaignController::TrackDocumentSearch, 5, "DocumentSearch"},
                           Row{&CampaignController::TrackBookmarkAdd, 3, "BookmarkAdd"},
                           Row{&CampaignController::TrackHyperlinkClick, 5, "HyperlinkClick"},
                           Row{&CampaignController::TrackUseTextHighlighter, 5, "UseTextHighlighter"},
                           Row{&CampaignController::TrackUseFreehandHighlighter, 5, "UseFreehandHighlighter"}}) {
        // Starts at 1 and so makes one call fewer than the threshold.
        for (int i = 1; i < row.Threshold; ++i)
            (Controller.get()->*row.Track)();
        EXPECT_EQ(Service->CountOf(QString::fromLatin1(row.Name)), 0u) << row.Name;
        (Controller.get()->*row.Track)();
        (Controller.get()->*row.Track)();
        EXPECT_EQ(Service->CountOf(QString::fromLatin1(row.Name)), 1u) << row.Name;
    }
}

// Seeds a state in which the fifth use arrives with the flag already set. The count still goes
// from 4 to 5, but reaching the threshold alone is not enough to send.
TEST_F(CampaignControllerTest, ASentFlagWithCountFourStoresFiveAndSendsNothing)
{
    Settings->Set(Keys::IsUseNoteEventSent, true);
    Settings->Set(Keys::UseNoteUses, 4);
    Controller->TrackUseNote();
    EXPECT_EQ(Settings->Get(Keys::UseNoteUses), 5);
    EXPECT_TRUE(Service->Calls().empty());
}

// Eight threads with 50 uses each must give exactly 400. If reading, adding and storing were not
// one step, uses would be lost, and two threads could both find the flag unset and send twice.
TEST_F(CampaignControllerTest, CallsAtOnceCountEveryUseAndSendOnce)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 50; ++i)
                Controller->TrackUseNote();
        });
    // All threads must be joined before the results are read, and before the vector goes away:
    // destroying a std::thread that is still joinable ends the program.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(Settings->Get(Keys::UseNoteUses), 400);
    EXPECT_EQ(Service->CountOf(QStringLiteral("UseNote")), 1u);
}

// Each kind of view keeps its own stored mark, so one event does not hold back another. The marks
// have to survive in the files, not just in the controller.
TEST_F(CampaignControllerTest, OnceOnlyEventsStayOnceAcrossAReopenedStore)
{
    Controller->TrackLocalDocumentViewedEvent();
    Controller->TrackLocalDocumentViewedEvent();
    Controller->TrackDashboardViewedEvent();
    Controller->TrackCanvasViewedEvent();
    Controller->TrackSampledDocumentViewedEvent();
    // Five calls leave four lines because the repeated local view adds nothing. The sampled
    // document call is reported as "SampleDocumentViewedFirst", spelled differently from its
    // method.
    EXPECT_EQ(Service->Calls(), (std::vector<QString>{"LocalDocumentViewedFirst", "DashboardViewedFirst",
                                                      "CanvasViewedFirst", "SampleDocumentViewedFirst"}));
    // Writes the marks out before the store is closed. The controller and the app model were given
    // the store as well, so they are released before it, and only then are the same files opened
    // again.
    Settings->Flush();
    Controller.reset();
    App.reset();
    Settings.reset();
    Open();
    Controller->TrackLocalDocumentViewedEvent();
    Controller->TrackCanvasViewedEvent();
    // Open() made a new recorder, so an empty list shows that the reopened controller sent nothing
    // at all.
    EXPECT_TRUE(Service->Calls().empty());
}

// A suspend counts only while the launch counter is 1, and then once for the controller's
// lifetime. Start sessions have no such limit.
TEST_F(CampaignControllerTest, SuspendSessionsOnlyInTheFirstLaunchAndOncePerProcess)
{
    using Enumerations::CampaignSessionEventLocation;
    Settings->Set(Keys::TimesLaunched, 3u);
    Kestrova::Testing::WaitFor(Controller->TrackUserSession(CampaignSessionEventLocation::Suspend));
    EXPECT_TRUE(Service->Calls().empty()) << "not even an identification";

    Settings->Set(Keys::TimesLaunched, 1u);
    Kestrova::Testing::WaitFor(Controller->TrackUserSession(CampaignSessionEventLocation::Suspend));
    Kestrova::Testing::WaitFor(Controller->TrackUserSession(CampaignSessionEventLocation::Suspend));
    // The second suspend added nothing. The session was preceded by an identification, so the
    // order of the two lines matters.
    EXPECT_EQ(Service->Calls(), (std::vector<QString>{"Identify", "User"}));
    ASSERT_TRUE(Service->LastSession);
    EXPECT_EQ(Service->LastSession->Inputs().Location, QStringLiteral("Suspend"));

    Kestrova::Testing::WaitFor(Controller->TrackUserSession(CampaignSessionEventLocation::Start));
    Kestrova::Testing::WaitFor(Controller->TrackUserSession(CampaignSessionEventLocation::Start));
    // One suspend session plus two start sessions makes three.
    EXPECT_EQ(Service->CountOf(QStringLiteral("User")), 3u);
}

// Seeds the counters of the previous session, sends a start session and checks both the report and
// the reset that follows it. The report must be filled before the counters are cleared, or it
// would hold zeros.
TEST_F(CampaignControllerTest, ASessionReportsItsCountsAndThenZeroesThem)
{
    using UseCount = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    Settings->Set(Keys::PreviousSessionPenInputCount, 2);
    Settings->Set(Keys::PreviousSessionTouchInputCount, 1);
    Settings->Set(Keys::PreviousSessionMouseInputCount, 1);
    Settings->Set(Keys::PreviousSessionWiredDisplaysConnected, 2);
    Settings->Set(Keys::PreviousSessionHasPenCapability, true);
    // The store addresses use counts by enumerator name, which Qt's meta-object data supplies. The
    // same name with "UseCount" appended is the key in the report, so Tool becomes "ToolUseCount".
    const QString tool = QString::fromLatin1(QMetaEnum::fromType<UseCount>().valueToKey(static_cast<int>(UseCount::Tool)));
    Settings->SetUseCountByName(tool, 12);
    Kestrova::Testing::WaitFor(Controller->TrackUserSession(Enumerations::CampaignSessionEventLocation::Start));

    ASSERT_TRUE(Service->LastSession);
    const auto& in = Service->LastSession->Inputs();
    // Two pen inputs out of 2 + 1 + 1 in total give 0.5.
    EXPECT_FLOAT_EQ(Service->LastSession->PenUsePercentage(), 0.5f);
    EXPECT_EQ(Service->LastSession->TotalDisplayConnected(), 2);
    ASSERT_EQ(in.UseCounts.size(), 1u) << "zero counts are absent";
    EXPECT_EQ(in.UseCounts[0].first, tool + QStringLiteral("UseCount"));
    EXPECT_EQ(in.UseCounts[0].second, 12);
    EXPECT_EQ(in.ToolbarState, QStringLiteral("Toolbar"));

    // Reported counters go back to zero, so the next session does not report the same inputs
    // again. The loop goes over pointers, which saves copying the key objects.
    for (const auto* counter : {&Keys::PreviousSessionPenInputCount, &Keys::PreviousSessionTouchInputCount,
                                &Keys::PreviousSessionMouseInputCount, &Keys::PreviousSessionWiredDisplaysConnected})
        EXPECT_EQ(Settings->Get(*counter), 0);
    EXPECT_TRUE(Settings->Get(Keys::PreviousSessionHasPenCapability)) << "capabilities keep their values";
    EXPECT_EQ(Settings->GetUseCountByName(tool), 0);
}

// The free text counts only when the industry is "Other" and the text is not empty. Otherwise the
// chosen industry is reported, so "Education" ignores a leftover "Dentistry".
TEST_F(CampaignControllerTest, OtherIndustryReportsWhatTheUserTyped)
{
    struct Row
    {
        const char* Industry;
        const char* Other;
        const char* Reported;
    };
    for (const Row& row : {Row{"Other", "Dentistry", "Dentistry"}, Row{"Other", "", "Other"}, Row{"Education", "Dentistry", "Education"}}) {
        Settings->Set(Keys::UserIndustry, QString::fromLatin1(row.Industry));
        Settings->Set(Keys::UserIndustryOther, QString::fromLatin1(row.Other));
        Kestrova::Testing::WaitFor(Controller->IdentifyUser());
        // Stops the test before an empty optional is read.
        ASSERT_TRUE(Service->LastInfo);
        EXPECT_EQ(Service->LastInfo->Industry, QString::fromLatin1(row.Reported));
    }
}

// A stored number with no matching enumerator must still be reported, as its decimal text, instead
// of being dropped or raising an error.
TEST_F(CampaignControllerTest, StoredValuesOutsideTheirEnumerationsAreReportedByNumber)
{
    Settings->Set(Keys::ChromeRevealStrategy, 42);
    Settings->Set(Keys::CurrentTheme, 17);
    Settings->Set(Keys::ToolbarDockState, 77);
    Kestrova::Testing::WaitFor(Controller->IdentifyUser());
    ASSERT_TRUE(Service->LastInfo);
    EXPECT_EQ(Service->LastInfo->ChromeSetting, QStringLiteral("42"));
    EXPECT_EQ(Service->LastInfo->CurrentTheme, QStringLiteral("17"));
    // The toolbar position is read from the figures CampaignUserData derives from the info, so
    // this also covers that conversion.
    EXPECT_EQ(CampaignUserData(*Service->LastInfo).Figures().UwpToolbarPosition, QStringLiteral("77"));
    // The same fallback applies to a value passed straight in as an argument: 9 has no name and is
    // sent as "9".
    Controller->TrackChromeRevealStrategyChanged(static_cast<Enumerations::ChromeRevealStrategy>(9));
    EXPECT_EQ(Service->Calls().back(), QStringLiteral("Chrome 9"));
}

// The id is the third path segment: /a/b/c gives "c", while /a/b gives a null string. Both links
// are still tracked.
TEST_F(CampaignControllerTest, ShareLinksReportOnlyThePermission)
{
    EXPECT_EQ(CampaignController::ShareLinkId(QUrl(QStringLiteral("https://share.example.test/a/b/c"))), QStringLiteral("c"));
    EXPECT_TRUE(CampaignController::ShareLinkId(QUrl(QStringLiteral("https://share.example.test/a/b"))).isNull());
    Controller->TrackShareLinkCopiedEvent(Cloud::Enumerations::UserRole::Collaborator,
                                          QUrl(QStringLiteral("https://share.example.test/a/b/c")));
    Controller->TrackShareLinkCopiedEvent(Cloud::Enumerations::UserRole::Reader,
                                          QUrl(QStringLiteral("https://share.example.test/a/b")));
    // The recorder keeps just the permission argument, so the lines show the role name whether or
    // not the link had an id.
    EXPECT_EQ(Service->Calls(), (std::vector<QString>{"ShareLink Collaborator", "ShareLink Reader"}));
}

// The event is sent under its enumerator name. Absent options stay absent on the way to the
// service, and given ones arrive with their values.
TEST_F(CampaignControllerTest, SaveEventsCarryTheirNameAndOptions)
{
    Controller->TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveWhilstClosingTab, std::nullopt);
    EXPECT_EQ(Service->Calls().back(), QStringLiteral("Save SaveWhilstClosingTab"));
    EXPECT_FALSE(Service->LastSaveOptions);
    Controller->TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveAsAdvanced, CampaignSaveOptions{true, false});
    EXPECT_EQ(Service->Calls().back(), QStringLiteral("Save SaveAsAdvanced"));
    ASSERT_TRUE(Service->LastSaveOptions);
    EXPECT_TRUE(Service->LastSaveOptions->IsOptimized);
}

// With the flag off a submit identifies the user and then reports the form. With it on, the tags
// are set between those two steps.
TEST_F(CampaignControllerTest, FormSubmitTouchesTheTagsOnlyWhenTheChoiceChanged)
{
    Settings->Set(Keys::UserIsSubscribedChanged, false);
    Kestrova::Testing::WaitFor(Controller->TrackFormSubmit());
    EXPECT_EQ(Service->Calls(), (std::vector<QString>{"Identify", "FormSubmitted"}));

    Settings->Set(Keys::UserIsSubscribedChanged, true);
    Settings->Set(Keys::UserIsSubscribed, false);
    Kestrova::Testing::WaitFor(Controller->TrackFormSubmit());
    // The list covers both submits: the first two lines are from the earlier one, the last three
    // from this one.
    EXPECT_EQ(Service->Calls(), (std::vector<QString>{"Identify", "FormSubmitted", "Identify", "Tags 0", "FormSubmitted"}));
    EXPECT_TRUE(Settings->Get(Keys::UserIsSubscribedChanged)) << "the flag keeps its value";
}

// These calls change settings only. Full and partial erasing have separate counters, so two eraser
// uses and one partial use give 2 and 1.
TEST_F(CampaignControllerTest, CountersAndFlagsThatSendNothing)
{
    Controller->TrackDefaultPenUsed();
    Controller->TrackEraserUsed();
    Controller->TrackEraserUsed();
    Controller->TrackPartialEraserUsed();
    Controller->TrackHasCustomizedTool();
    Controller->TrackHasAddedToolToToolbar();
    EXPECT_EQ(Settings->Get(Keys::DefaultPenCount), 1);
    EXPECT_EQ(Settings->Get(Keys::EraserCount), 2);
    EXPECT_EQ(Settings->Get(Keys::PartialEraserCount), 1);
    EXPECT_TRUE(Settings->Get(Keys::HasCustomizedTool));
    EXPECT_TRUE(Settings->Get(Keys::HasAddedToolToToolbar));
    EXPECT_TRUE(Service->Calls().empty());
}

// Makes one call per operation and compares the whole list, which checks the order and that no
// call adds an extra line.
TEST_F(CampaignControllerTest, NamedEventsGoToTheirServiceOperations)
{
    Controller->TrackCreateDocumentEvent(Enumerations::CampaignLocation::Recents);
    Controller->TrackBannerClick(Enumerations::BannerClickType::Dismiss);
    // The service gets the shorter text "Standard_Cycle" here, not the full enumerator spelling.
    Controller->TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone);
    Controller->AliasUser(QStringLiteral("u-2"));
    Controller->TrackLoginPromptLaunched();
    EXPECT_EQ(Service->Calls(), (std::vector<QString>{"Create Recents", "Banner Dismiss", "Chrome Standard_Cycle", "Alias u-2",
                                                      "LoginPrompt"}));
}

} // namespace campaign_controller_test
