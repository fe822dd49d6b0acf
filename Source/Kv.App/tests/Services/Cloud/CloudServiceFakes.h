/*
 * Replaces the authentication, dialogs, navigation, localisation and app model behind the cloud
 * services with fakes that a test scripts through public fields and reads back afterwards. A
 * successful sign-in on the fake authentication stores the user Grace, whom the services then pick
 * up through User(). The coroutines await nothing, so once started each runs to its end, and an
 * exception thrown inside one reaches whoever awaits the task. Work that a service starts on its
 * own has no task to wait for, and PumpEvents runs the event loop until its effect shows.
 */
#pragma once

#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/FixedOperatingSystemInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <functional>
#include <stdexcept>

namespace Kestrova::Services::CloudTesting {

// Tests compare the id "u-7" and find the given name in the dialog title "Grace, your session has
// expired", so both values are part of their expectations.
inline Cloud::Data::AuthenticatedUser Grace()
{
    return Cloud::Data::AuthenticatedUser(QStringLiteral("u-7"), QStringLiteral("Grace"), QStringLiteral("Hopper"), {},
                                          QStringLiteral("grace@example.test"), {}, {});
}

// Keeps the cloud state built on it independent of the network of the test machine.
class OnlineSystem final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return true; }
};

// Answers as scripted; counts what it is asked.
class ScriptedAuthentication final : public Cloud::Services::IAuthenticationService
{
public:
    std::optional<Cloud::Data::AuthenticatedUser> User() const override { return CurrentUser; }
    Shared::Types::Async::SharedTask<Cloud::Services::AuthenticationResult> AuthenticateAsync(bool createAccount) override
    {
        // One entry for each browser sign-in: the size tells how often the browser was asked, the
        // value whether it was asked to register a new account.
        Interactive.push_back(createAccount);
        // A failed result leaves CurrentUser as it was, so a user restored earlier survives a
        // browser sign-in that did not succeed.
        if (Result.Success)
            CurrentUser = Grace();
        co_return Result;
    }
    Shared::Types::Async::SharedTask<QString> GetAccessToken() override { co_return QString(); }
    Shared::Types::Async::SharedTask<bool> TryAutoLogin() override
    {
        // Counted before the throw, so a failing attempt is counted too.
        ++Silent;
        if (SilentThrows)
            throw std::runtime_error("keyring gone");
        // With SilentResult false the user is left alone, which lets a test preset CurrentUser as
        // a restored user.
        if (SilentResult)
            CurrentUser = Grace();
        co_return SilentResult;
    }
    Shared::Types::Async::SharedTask<void> Clear() override
    {
        ++Clears;
        // The user goes before the throw, so even a failing Clear leaves this fake without one.
        // Whatever user is still shown after a failed sign-out is therefore held by the service's
        // own state, not read from here.
        CurrentUser.reset();
        if (ClearThrows)
            throw std::runtime_error("provider unreachable");
        co_return;
    }

    std::optional<Cloud::Data::AuthenticatedUser> CurrentUser;
    bool SilentResult = false;
    bool SilentThrows = false;
    bool ClearThrows = false;
    Cloud::Services::AuthenticationResult Result;
    std::vector<bool> Interactive;
    int Silent = 0;
    int Clears = 0;
};

class CloudAppModel final : public AppData::UnusedAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    bool IsStoreAndShareAvailable() const override { return StoreAndShare; }
    Enumerations::DistributionChannelType DistributionChannel() const override
    {
        return Enumerations::DistributionChannelType::Web;
    }
    bool IsStartupDeferredTasksComplete() const override { return DeferredDone; }
    void SwitchCloud(bool on)
    {
        // Set before the notification, so a listener that reads the property in its handler
        // already sees the new value.
        StoreAndShare = on;
        RaisePropertyChanged("IsStoreAndShareAvailable");
    }

    bool StoreAndShare = true;
    // A plain field: writing it raises no notification, so set it before the service that reads it
    // is made.
    bool DeferredDone = true;
};

// Answers each dialog with the next result of the queue (the last button
// when it is empty) and keeps the titles and labels shown.
class ScriptedDialogs final : public IManagedDialogService
{
public:
    void FinaliseConstruction(QQuickItem*) override {}
    std::deque<ManagedDialogResult> Answers;
    QStringList Titles;
    QStringList Buttons;
    std::vector<double> Widths;

protected:
    Shared::Types::Async::SharedTask<ManagedDialogAnswer>
    ShowManagedDialog(QString title, QString, QString primary, QString secondary, QString tertiary, QString, bool,
                      double width, ManagedDialogTheme, ExtraContent) override
    {
        Titles.append(title);
        // Three labels are added for every dialog, empty ones included, so the labels of the
        // second dialog start at index 3.
        Buttons << primary << secondary << tertiary;
        Widths.push_back(width);
        ManagedDialogAnswer answer;
        if (!Answers.empty()) {
            answer.Result = Answers.front();
            Answers.pop_front();
        } else {
            // The last button is the last one with a label: for "Get help" and "Close" without a
            // third label the answer is OptionButton2.
            answer.Result = !tertiary.isEmpty()    ? ManagedDialogResult::OptionButton3
                            : !secondary.isEmpty() ? ManagedDialogResult::OptionButton2
                                                   : ManagedDialogResult::OptionButton1;
        }
        co_return answer;
    }
};

class RecordingNavigation final : public INavigationService
{
public:
    Shared::Types::Async::SharedTask<void> LaunchUri(QString url) override
    {
        Launched << url;
        co_return;
    }
    Shared::Types::Async::SharedTask<void> LaunchUri(QUrl uri) override
    {
        // Both overloads write text to the same list, so a test need not know which one the
        // service called.
        Launched << uri.toString();
        co_return;
    }
    Shared::Types::Async::SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    Shared::Types::Async::SharedTask<void> ShowHelp() override { co_return; }

    QStringList Launched;
};

// English texts with {0} filled in, so a test sees the formatted title.
class FormattingLocalization final : public Shared::Services::Localization::ILocalizationService
{
public:
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) override
    {
        // Only this key has an English text. Any other key comes back as itself, which is why the
        // session tests expect button labels such as "SessionExpiredLogin".
        QString text = key == QLatin1String("SessionExpiredTitle") ? QStringLiteral("{0}, your session has expired") : key;
        // The argument at position i replaces "{i}": "Grace" at position 0 turns "{0}, your
        // session has expired" into "Grace, your session has expired".
        for (int i = 0; i < args.size(); ++i)
            text.replace(QStringLiteral("{%1}").arg(i), args[i].toString());
        return text;
    }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        return LocalizeByKeyOrDefault(key, args);
    }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {QStringLiteral("en-US")}; }
};

} // namespace Kestrova::Services::CloudTesting

namespace Kestrova::Services::CloudTesting {

// Runs the event loop until the condition holds (or a generous limit passes).
inline bool PumpEvents(const std::function<bool()>& done)
{
    // A count of passes is no limit: a pass with nothing to do returns at once.
    const QDeadlineTimer deadline(30000);
    // The condition is asked before the first pass, so one that already holds returns without
    // running any events.
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        // Ends the pass after 5 ms. Nothing else quits this local loop, so without the timer
        // exec() would not return and neither condition nor deadline would be looked at again.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked once more, so a condition met during the last pass still counts. It runs many times
    // and should only look, not change anything.
    return done();
}

} // namespace Kestrova::Services::CloudTesting
