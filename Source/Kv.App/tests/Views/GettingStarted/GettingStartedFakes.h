// The first-run pages' and the Account page's collaborators over a real
// settings store in a folder of the test's own.
#pragma once

#include "AppStrings.h"
#include "ViewModels/Sound/SoundNoteFakes.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.App/Services/Cloud/ICloudAccountService.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageStore.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Kestrova::Views::GettingStarted::Testing {

using Cloud::Data::AuthenticatedUser;
using Cloud::Data::Account::ProfileUpdateDto;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// Counts the reports; the form's report may be held open or made to fail.
class RecordingCampaign final : public Services::NullCampaign
{
public:
    // An ordinary function, not a coroutine, so the throw reaches the caller at the call itself,
    // before there is a task to await. The count goes up first, so a refused or held report is
    // counted too, and failing wins over holding when both flags are set.
    SharedTask<void> TrackFormSubmit() override
    {
        ++FormSubmits;
        if (FailFormSubmit)
            throw std::runtime_error("campaign refused");
        if (HoldFormSubmit)
            return Held.Task();
        return Completed();
    }
    void TrackLoginPromptLaunched() override { ++LoginPrompts; }

    static SharedTask<void> Completed() { co_return; }

    int FormSubmits = 0;
    int LoginPrompts = 0;
    bool FailFormSubmit = false;
    bool HoldFormSubmit = false;
    // Its task stays pending until a test completes it through TrySetResult; it is handed out only
    // while HoldFormSubmit is set.
    TaskCompletionSource<void> Held;
};

class RecordingNavigation final : public Services::INavigationService
{
public:
    // Goes through the QUrl overload so that both kinds of call end up in the one list.
    SharedTask<void> LaunchUri(QString url) override { return LaunchUri(QUrl(url)); }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        // What is kept is the text QUrl gives back after parsing, so a test compares with that
        // form and not with the raw string passed in.
        Launched.append(uri.toString());
        co_return;
    }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override { co_return; }

    QStringList Launched;
};

// Counts the calls and leaves the account state alone, so a login through this fake finishes with
// the user still signed out unless the test itself calls SignIn.
class RecordingLogin final : public Services::ILoginService
{
public:
    SharedTask<void> Login() override
    {
        ++Logins;
        co_return;
    }
    SharedTask<void> CreateAccount() override
    {
        ++Creations;
        co_return;
    }
    SharedTask<void> Logout() override { co_return; }
    SharedTask<void> TryAutoLogin() override { co_return; }

    int Logins = 0;
    int Creations = 0;
};

// Keeps every update; refuses them while told to.
class RecordingCloudAccountService final : public Services::ICloudAccountService
{
public:
    QCoro::Task<void> UpdateProfile(ProfileUpdateDto profile) override
    {
        // Kept before the refusal, so a refused update is in the list as well. In a coroutine the
        // exception is stored in the task and surfaces when that task is awaited, unlike the
        // direct throw in RecordingCampaign.
        Updates.push_back(profile);
        if (Refuse)
            throw std::runtime_error("profile refused");
        co_return;
    }

    std::vector<ProfileUpdateDto> Updates;
    bool Refuse = false;
};

// A signed-in user with every field, online while told so.
class ProfileCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    // Needs both halves, and both start off: a test must set Online and give a user before the
    // online API counts as available.
    bool IsAvailableOnlineApi() const override { return Online && Current.has_value(); }
    std::optional<AuthenticatedUser> User() const override { return Current; }
    void SetUser(std::optional<AuthenticatedUser> user) override
    {
        Current = user;
        ++SetUserCalls;
    }

    bool Online = false;
    std::optional<AuthenticatedUser> Current;
    int SetUserCalls = 0;
};

// A whole state model over a settings store in its own folder.
class GettingStartedFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        Kestrova::Testing::UseAppStrings();
        // The store comes first because the app model, the feature flags and the tools state are
        // all built on it. They share this one object, so a setting the test changes through Store
        // is changed for them too.
        Store = std::make_shared<AppData::Settings::AppSettings>(Root.filePath(QStringLiteral("local.json")),
                                                                 Root.filePath(QStringLiteral("roaming.json")));
        auto app = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(),
                                                          Store, std::make_shared<AppData::AppModelFeatureFlags>(Store));
        User = std::make_shared<AppData::User::AppUserState>();
        User->FinaliseConstruction(CloudState, QStringLiteral("anonymous"));
        // Holds the same User object that SignIn changes, which is how a status change reaches a
        // view model built on Model.
        Model = std::make_shared<AppData::AppModelInstance>(app, std::make_shared<Kestrova::Services::Tools::ToolsState>(Store),
                                                            User, std::make_shared<AppData::Window::AppModelWindows>());
    }

    // gtest runs this before the fixture's members are destroyed, so the flush still finds Root's
    // folder in place.
    void TearDown() override { Store->Flush(); }

    void SignIn(bool signedIn)
    {
        User->KestrovaAccount().SetLoginStatus(signedIn ? Enumerations::UserLoginStatus::IsLoggedIn
                                                        : Enumerations::UserLoginStatus::IsLoggedOut);
    }

    // Default overrides except for one flag: with ignoreStored true, the form is told to disregard
    // the author details already in the store.
    std::shared_ptr<Services::TestingOverrides> Overrides(bool ignoreStored = false)
    {
        auto values = AppData::Testing::TestingOverrides::CreateUsingDefaultValues();
        values->GettingStartedForm.IgnoreCurrentAuthorDetails = ignoreStored;
        return std::make_shared<Services::TestingOverrides>(values);
    }

    // Declared ahead of Store because members are destroyed in reverse order: the folder is
    // removed after the fixture has let go of the settings that live in it.
    QTemporaryDir Root;
    std::shared_ptr<AppData::Settings::AppSettings> Store;
    std::shared_ptr<ProfileCloudState> CloudState = std::make_shared<ProfileCloudState>();
    std::shared_ptr<AppData::User::AppUserState> User;
    std::shared_ptr<AppData::AppModelInstance> Model;
    std::shared_ptr<RecordingCampaign> Campaign = std::make_shared<RecordingCampaign>();
    std::shared_ptr<RecordingNavigation> Navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<RecordingLogin> Login = std::make_shared<RecordingLogin>();
    std::shared_ptr<RecordingCloudAccountService> Account = std::make_shared<RecordingCloudAccountService>();
    std::shared_ptr<Sound::Testing::InlineUIThread> UIThread = std::make_shared<Sound::Testing::InlineUIThread>();
};

} // namespace Kestrova::Views::GettingStarted::Testing
