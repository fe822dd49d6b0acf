/*
 * Checks what is offered to the user at startup and how the app is made the default PDF viewer.
 * StartupPopupService is run against counting fakes and a settings file in a temporary folder,
 * which shows how the stored reminder count decides between the make-default prompt and What's
 * New. DefaultAppService is tested on top of the same fixture for when the offer appears, how the
 * selecting flag is held, and what is reported. XdgMimeDefaultApplication runs a fake xdg-mime
 * script, placed first on PATH, that writes down its arguments.
 */
#include "Kv.App/Services/DefaultApp/DefaultAppService.h"
#include "Kv.App/Services/DefaultApp/XdgMimeDefaultApplication.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace Kestrova::Services {
namespace startup_popup_service_test {

namespace {

using AppData::Settings::AppSettings;
namespace Keys = AppData::Settings::Keys;
using Kestrova::Testing::WaitFor;

// Says whether the app is the default and counts how often it was asked. The count lets a test
// prove that the service gave up before querying the system.
class Device final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    QCoro::Task<bool> IsKestrovaDefaultApp() override
    {
        ++DefaultQueries;
        co_return IsDefault;
    }
    // This name must turn up as the label in the campaign and analytics events.
    QCoro::Task<QString> GetDefaultPDFApplicationName() override { co_return QStringLiteral("org.other.Viewer.desktop"); }

    bool IsDefault = false;
    int DefaultQueries = 0;
};

struct CountingDefaultApp final : IDefaultAppService
{
    QCoro::Task<void> PromptMakeAppDefault() override
    {
        ++Prompts;
        co_return;
    }
    int Prompts = 0;
};

struct CountingWhatsNew final : IWhatsNewService
{
    void ShowWhatsNew() override { ++Shown; }
    int Shown = 0;
};

// EnsureValidSession always succeeds but leaves Expired as it is, so Asked shows how often the
// service went to renew the session.
struct ExpiredSession final : ISessionExpiredService
{
    bool IsSessionExpired() override { return Expired; }
    Shared::Types::Async::SharedTask<bool> EnsureValidSession() override
    {
        ++Asked;
        co_return true;
    }
    bool Expired = true;
    int Asked = 0;
};

std::shared_ptr<ExpiredSession> NoExpiredSession()
{
    auto session = std::make_shared<ExpiredSession>();
    session->Expired = false;
    return session;
}

// Members are initialised in the order they are declared: _root before the Settings that live in
// it, and Popups last because it takes the others.
class StartupPopupServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(_root.isValid()); }

    void Run() { WaitFor(Popups.ShowStartupPopup()); }

    QTemporaryDir _root;
    std::shared_ptr<AppSettings> Settings = std::make_shared<AppSettings>(_root.filePath(QStringLiteral("local.json")),
                                                                          _root.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<Device> System = std::make_shared<Device>();
    std::shared_ptr<CountingDefaultApp> DefaultApp = std::make_shared<CountingDefaultApp>();
    std::shared_ptr<CountingWhatsNew> WhatsNew = std::make_shared<CountingWhatsNew>();
    StartupPopupService Popups{Settings, DefaultApp, WhatsNew, System, NoExpiredSession()};
};

TEST_F(StartupPopupServiceTest, TheReminderComesOnTheFirstStartThenEveryThird)
{
    // Gives What's New something to show on the starts that bring no reminder.
    Settings->Set(Keys::NumberOfAvailableReleaseNotes, 1);
    struct Step
    {
        int prompts;
        int whatsNew;
        int storedCount;
    };
    // The count starts missing, which reads as due.
    const Step steps[] = {{1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {2, 2, 0}, {2, 3, 1}};
    // Start 1 finds no count, prompts and stores 0. Starts 2 and 3 show What's New and store 1 and
    // 2. Start 4 finds 2, prompts again and goes back to 0, and start 5 stores 1. A start thus
    // shows either the prompt or What's New.
    for (const auto& step : steps) {
        Run();
        EXPECT_EQ(DefaultApp->Prompts, step.prompts);
        EXPECT_EQ(WhatsNew->Shown, step.whatsNew);
        EXPECT_EQ(Settings->Get(Keys::DefaultViewerReminderCount), step.storedCount);
    }
}

TEST_F(StartupPopupServiceTest, ACountAboveTheDueOneOnlyGrows)
{
    // Due means exactly 2, not 2 or more: from 3 the two runs count to 4 and 5 and the prompt
    // never comes.
    Settings->Set(Keys::DefaultViewerReminderCount, 3);
    Run();
    Run();
    EXPECT_EQ(DefaultApp->Prompts, 0);
    EXPECT_EQ(Settings->Get(Keys::DefaultViewerReminderCount), 5);
}

TEST_F(StartupPopupServiceTest, AsTheDefaultViewerOnlyWhatsNewIsShown)
{
    System->IsDefault = true;
    Settings->Set(Keys::NumberOfAvailableReleaseNotes, 2);
    Settings->Set(Keys::DefaultViewerReminderCount, 1);

    Run();

    EXPECT_EQ(DefaultApp->Prompts, 0);
    EXPECT_EQ(WhatsNew->Shown, 1);
    // The count stays at 1, so the reminder rhythm is not moved on while the app is already the
    // default.
    EXPECT_EQ(Settings->Get(Keys::DefaultViewerReminderCount), 1);
}

TEST_F(StartupPopupServiceTest, ADismissedReminderNeverCountsOrShows)
{
    Settings->Set(Keys::HasDismissedMakeAppDefault, true);

    Run();

    EXPECT_EQ(DefaultApp->Prompts, 0);
    EXPECT_EQ(WhatsNew->Shown, 0);
    // Nothing was stored, so this 2 is what a missing count reads as. It is also the due value,
    // which is why a first start prompts, and here it shows that dismissing stops the counting.
    EXPECT_EQ(Settings->Get(Keys::DefaultViewerReminderCount), 2);
}

TEST_F(StartupPopupServiceTest, AnExpiredSessionIsDealtWithFirst)
{
    const auto session = std::make_shared<ExpiredSession>();
    // A service of its own, since the fixture's Popups was built with a session that has not
    // expired.
    StartupPopupService popups(Settings, DefaultApp, WhatsNew, System, session);

    WaitFor(popups.ShowStartupPopup());

    EXPECT_EQ(session->Asked, 1);
    // The session was renewed, so the start carries on to the reminder, which is due because no
    // count is stored.
    EXPECT_EQ(DefaultApp->Prompts, 1);
}

TEST_F(StartupPopupServiceTest, RefusesANullDependency)
{
    const auto session = NoExpiredSession();
    // Tries the first and the last parameter, with the other dependencies valid, so the null one
    // must be the cause.
    EXPECT_THROW(StartupPopupService(nullptr, DefaultApp, WhatsNew, System, session),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(StartupPopupService(Settings, DefaultApp, WhatsNew, System, nullptr),
                 Shared::Diagnostics::ArgumentNullException);
}

// The window's modals: records the make-default offers it was asked for.
class Modals final : public Modal::IModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override { co_return; }
    Shared::Types::Async::SharedTask<void> ShowMakeDefaultAppViewWin11(bool isDefault, QString fileType) override
    {
        Shown.push_back(fileType);
        // Sampled during the call, because the service clears the flag once the offer is over and
        // a later look would miss it.
        SelectingWhileShown = Model && Model->IsSelectingDefaultApplication();
        EXPECT_FALSE(isDefault);
        // Thrown after the offer was recorded, so a failed offer still counts in Shown. As this is
        // a coroutine, the exception travels through the task to whoever awaits it.
        if (Throws)
            throw std::runtime_error("the view failed");
        co_return;
    }
    void Close() override {}
    void GoBack() override {}

    std::shared_ptr<AppData::AppModelApp> Model;
    QStringList Shown;
    bool SelectingWhileShown = false;
    bool Throws = false;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Stands for a system that can or cannot take the choice, as set by Can.
class Selector final : public IDefaultApplicationSelector
{
public:
    QCoro::Task<bool> MakeDefault() override { co_return true; }
    bool CanMakeDefault() const override { return Can; }
    bool Can = true;
};

class PromptCampaign final : public NullCampaign
{
public:
    void TrackEventMakeAppDefaultEvent(const QString& action, const QString& filetype) override
    {
        Events << action + QStringLiteral(" / ") + filetype;
    }
    QStringList Events;
};

class ViewedAnalytics final : public Services::IAnalytics
{
public:
    void TrackEvent(Enumerations::AnalyticsCategory category, const QString& action,
                    const std::optional<QString>& label) override
    {
        // Other categories are left out, so a test can compare the whole list. A missing label
        // would show up as (none) instead of passing unnoticed.
        if (category == Enumerations::AnalyticsCategory::MakeAppDefault)
            Events << action + QStringLiteral(" / ") + label.value_or(QStringLiteral("(none)"));
    }
    void TrackToolMenuStateChange(bool) override {}
    void TrackToolMenuState() override {}
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    QStringList Events;
};

// Reuses the settings and the system fake of the startup tests and adds a real AppModelApp, whose
// selecting flag is shared by the service and the fake screen.
class DefaultAppServiceTest : public StartupPopupServiceTest
{
protected:
    void SetUp() override
    {
        StartupPopupServiceTest::SetUp();
        // Lets the fake screen read the flag while it shows the offer.
        Screen->Model = Model;
    }

    std::shared_ptr<AppData::AppModelApp> Model = std::make_shared<AppData::AppModelApp>(
        std::make_shared<AppData::Configuration::AppConfiguration>(), Settings, std::make_shared<AppData::AppModelFeatureFlags>(Settings));
    std::shared_ptr<Modals> Screen = std::make_shared<Modals>();
    std::shared_ptr<Selector> Choice = std::make_shared<Selector>();
    std::shared_ptr<PromptCampaign> Campaign = std::make_shared<PromptCampaign>();
    std::shared_ptr<ViewedAnalytics> Analytics = std::make_shared<ViewedAnalytics>();
    DefaultAppService Service{Model, System, Screen, Choice, Campaign, Analytics};
};

TEST_F(DefaultAppServiceTest, TheOfferShowsForPdfFilesWhileTheChoiceIsMade)
{
    WaitFor(Service.PromptMakeAppDefault());

    EXPECT_EQ(Screen->Shown, QStringList({".pdf"}));
    EXPECT_TRUE(Screen->SelectingWhileShown);
    // The flag is up while the offer shows and down again afterwards; the two checks cover both
    // sides.
    EXPECT_FALSE(Model->IsSelectingDefaultApplication());
    EXPECT_EQ(Campaign->Events, QStringList{QStringLiteral("MakeAppDefault.Viewed / org.other.Viewer.desktop")})
        << "the offer shown is reported with the viewer that is the default now";
}

// The offer shown reached the campaign but never the analytics.
TEST_F(DefaultAppServiceTest, TheOfferShownIsAnAnalyticsEventNamingTheCurrentDefault)
{
    WaitFor(Service.PromptMakeAppDefault());
    EXPECT_EQ(Analytics->Events, QStringList{QStringLiteral("MakeAppDefault.Viewed / org.other.Viewer.desktop")});
}

TEST_F(DefaultAppServiceTest, AFailingOfferStillClearsTheSelectingFlag)
{
    Screen->Throws = true;

    // The error reaches the caller, yet the flag must come down on this path as well. Left up, it
    // would block every later offer.
    EXPECT_THROW(WaitFor(Service.PromptMakeAppDefault()), std::runtime_error);

    EXPECT_FALSE(Model->IsSelectingDefaultApplication());
    Screen->Throws = false;
    WaitFor(Service.PromptMakeAppDefault());
    // The failed offer and the second one are both recorded, which shows that the second was not
    // blocked.
    EXPECT_EQ(Screen->Shown.size(), 2);
}

TEST_F(DefaultAppServiceTest, NoOfferWhenTheSystemCouldNotTakeTheChoice)
{
    // If the choice could not be carried out, the user is not asked and the flag is not left set.
    Choice->Can = false;
    WaitFor(Service.PromptMakeAppDefault());
    EXPECT_TRUE(Screen->Shown.isEmpty());
    EXPECT_FALSE(Model->IsSelectingDefaultApplication());
}

TEST_F(DefaultAppServiceTest, NoOfferWhileOneIsOpenOrWhenAlreadyTheDefault)
{
    Model->SetIsSelectingDefaultApplication(true);
    WaitFor(Service.PromptMakeAppDefault());
    EXPECT_TRUE(Screen->Shown.isEmpty());
    // An offer that is already open stops the call before the system is asked who the default is.
    EXPECT_EQ(System->DefaultQueries, 0);

    Model->SetIsSelectingDefaultApplication(false);
    System->IsDefault = true;
    WaitFor(Service.PromptMakeAppDefault());
    EXPECT_TRUE(Screen->Shown.isEmpty());
    EXPECT_TRUE(Campaign->Events.isEmpty()) << "no offer, no report";
}

// Puts a fake xdg-mime in front of the real one, so the tests see the exact command line and do
// not change the desktop's own settings.
class XdgMimeDefaultApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(_root.path()).mkpath(QStringLiteral("bin"));
        QFile script(_root.filePath(QStringLiteral("bin/xdg-mime")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Appends the arguments of each run as one line to the calls file, so two runs would give
        // two lines.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + _root.filePath(QStringLiteral("calls")).toUtf8() +
                     "\"\n");
        script.close();
        // Without the execute permission the script would not be run as a program.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Saved before the change, so that TearDown can put it back; the environment belongs to
        // the whole test process.
        _oldPath = qgetenv("PATH");
        qputenv("PATH", _root.filePath(QStringLiteral("bin")).toUtf8() + ':' + _oldPath);
    }
    void TearDown() override { qputenv("PATH", _oldPath); }

    QString Calls() const
    {
        QFile calls(_root.filePath(QStringLiteral("calls")));
        // The calls file comes into being with the first run of the script, so a missing file
        // reads as an empty string: nothing ran.
        return calls.open(QIODevice::ReadOnly) ? QString::fromUtf8(calls.readAll()) : QString();
    }

    QTemporaryDir Data;

private:
    QTemporaryDir _root;
    QByteArray _oldPath;
};

TEST_F(XdgMimeDefaultApplicationTest, TellsXdgMimeTheDesktopFileForPdf)
{
    XdgMimeDefaultApplication selector(QStringLiteral("org.kestrova.Kestrova.desktop"));

    EXPECT_TRUE(WaitFor(selector.MakeDefault()));
    // The comparison takes in the newline, so it also proves that the program ran exactly once.
    EXPECT_EQ(Calls(), "default org.kestrova.Kestrova.desktop application/pdf\n");
}

TEST_F(XdgMimeDefaultApplicationTest, TheChoiceIsPossibleOnlyWithTheDesktopFileInPlace)
{
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // Points the lookup of desktop files at an empty folder, so an installed copy in the user's
    // own data folder has no effect.
    qputenv("XDG_DATA_HOME", Data.path().toUtf8());
    XdgMimeDefaultApplication selector(QStringLiteral("org.kestrova.Kestrova.desktop"));
    EXPECT_FALSE(selector.CanMakeDefault());
    QDir(Data.path()).mkpath(QStringLiteral("applications"));
    QFile desktop(Data.filePath(QStringLiteral("applications/org.kestrova.Kestrova.desktop")));
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Kestrova\nExec=true %f\n");
    desktop.close();
    // The same selector now says yes, so the answer is worked out on each call and not remembered
    // from the first.
    EXPECT_TRUE(selector.CanMakeDefault());
    // The desktop file is in place here, so the missing program alone turns the answer to no.
    EXPECT_FALSE(XdgMimeDefaultApplication(QStringLiteral("org.kestrova.Kestrova.desktop"), QStringLiteral("no-such-program"))
                     .CanMakeDefault());
    qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(XdgMimeDefaultApplicationTest, WithoutTheProgramOrADesktopFileNothingRuns)
{
    EXPECT_FALSE(WaitFor(XdgMimeDefaultApplication(QStringLiteral("x.desktop"), QStringLiteral("no-such-program")).MakeDefault()));
    // The fake xdg-mime could be found in this case; the empty desktop file name is what stops the
    // call. The empty log below confirms that it was not started.
    EXPECT_FALSE(WaitFor(XdgMimeDefaultApplication(QString()).MakeDefault()));
    EXPECT_EQ(Calls(), "");
}

} // namespace

} // namespace startup_popup_service_test
} // namespace Kestrova::Services
