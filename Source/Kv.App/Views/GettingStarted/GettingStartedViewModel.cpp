/*
 * Drives a two-page form: names, email and company first, the industry second. Setters raise
 * property changes, and the view model listens to its own changes to refresh its commands and
 * reveal the second phase of page 1. Each page is marked completed by its own command, and
 * finishing stores the marked pages alone, so leaving early keeps what was confirmed. The report
 * of page 1 is awaited for a bounded time before the exit is called, and the view model may
 * disappear during that wait.
 */
#include "Kv.App/Views/GettingStarted/GettingStartedViewModel.h"

#include "Kv.App/Services/Contracts/TestingOverrides.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/Parts/Settings/AccountViewModel.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageStore.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/StringExtensions.h"

#include <QCollator>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <stop_token>

namespace Kestrova::Views::GettingStarted {

namespace Keys = AppData::Settings::Keys;
using Shared::Diagnostics::Guard;
using Shared::Types::StringExtensions;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

bool IsBlankFormText(const QString& text) { return StringExtensions::IsNullOrWhiteSpace(text); }

// Tells the bound wait how the form's report ended.
SharedTask<void> RelayFormSubmit(SharedTask<void> submitting, TaskCompletionSource<bool> done)
{
    try {
        co_await submitting;
        done.TrySetResult(true);
    } catch (...) {
        done.TrySetException(std::current_exception());
    }
}

// The other runner in the race: false means that the bound passed first. Once the report has
// settled the source, this result changes nothing.
SharedTask<void> ExpireFormSubmit(std::chrono::milliseconds bound, std::stop_token stop, TaskCompletionSource<bool> done)
{
    auto waiting = Shared::Types::Async::Delay(bound, stop);
    co_await std::move(waiting);
    done.TrySetResult(false);
}

} // namespace

GettingStartedViewModel::GettingStartedViewModel(std::shared_ptr<Services::INavigationService> navigationService,
                                                 std::shared_ptr<AppData::AppModelInstance> appModel,
                                                 std::shared_ptr<Services::ICampaign> campaignService,
                                                 std::shared_ptr<Services::TestingOverrides> testingOverrides,
                                                 std::function<void()> doNext, std::function<void()> doExit,
                                                 std::function<void()> doPage1Phase2)
    : CommandNext([this] { DoCommandNext(); }, [this] { return CanDoCommandNext(); })
    , CommandGetStarted([this] { DoCommandGetStarted(); }, [this] { return CanDoGetStarted(); })
    , CommandDoThisLater([this] { DoCommandDoThisLater(); })
    , CommandShowKestrovaPrivacyPolicy([this] { DoShowKestrovaPrivacyPolicy(); }, [this] { return _isPage1Phase2Shown; })
    , _navigationService(std::move(navigationService))
    , _appModel(std::move(appModel))
    , _campaign(std::move(campaignService))
    , _testingOverrides(std::move(testingOverrides))
    , _doFormNavigateFromPage1ToPage2(std::move(doNext))
    , _doExit(std::move(doExit))
    , _doPage1Phase2(std::move(doPage1Phase2))
{
    Guard::IsNotNull(_navigationService, "navigationService");
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_campaign, "campaignService");
    Guard::IsNotNull(_doFormNavigateFromPage1ToPage2, "doNext");
    Guard::IsNotNull(_doExit, "doExit");
    _appSettings = _appModel->App()->Settings();
    Guard::IsNotNull(_appSettings, "appModel");

    _isOnboardingSkipable = !_appSettings->Get(Keys::IsForceOnboarding);
    // The setters used here raise changes that nobody handles yet, as the subscription is made
    // last. The steps up to it bring the phase, the "other" flag and the privacy command in line
    // by hand.
    LoadData();
    // With both names already stored, this calls doPage1Phase2 from inside the constructor, so
    // that callback must not count on the finished view model.
    DoPage1Phase2IfRequired();
    const auto* selected = SelectedIndustryViewItem();
    _isIndustryOtherRequired = selected && selected->IsOther();
    CommandShowKestrovaPrivacyPolicy.Refresh();
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
}

GettingStartedViewModel::~GettingStartedViewModel()
{
    *_alive = false;
}

void GettingStartedViewModel::LoadData()
{
    // The industries come first: LoadUserDetails looks the stored value up in this list.
    LoadIndustryDetails();
    // Under this override the form starts blank, but the industries are still there to choose
    // from.
    const bool ignoreStored = _testingOverrides && _testingOverrides->Values
                              && _testingOverrides->Values->GettingStartedForm.IgnoreCurrentAuthorDetails;
    if (!ignoreStored)
        LoadUserDetails();
}

// Takes "other" out of the list, sorts the rest by displayed text and puts "other" back at the
// end. With Legal, Other and Finance the result is Finance, Legal, Other, and _industryOtherIndex
// is 3 - 1 = 2. Positions thus depend on the language, which is why the settings keep the
// analytics value and not the index.
void GettingStartedViewModel::LoadIndustryDetails()
{
    QStringList analytics = Parts::Settings::AccountViewModel::IndustryAnalyticsStrings();
    QStringList display = Parts::Settings::AccountViewModel::IndustryDisplayStrings();
    // Used if the shared lists have no "other" entry, so that the form has one regardless.
    QString otherText = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("Other"));
    QString otherValue = QStringLiteral("Other");
    const auto other = std::find_if(analytics.begin(), analytics.end(),
                                    [](const QString& value) { return value.toLower() == u"other"; });
    if (other != analytics.end()) {
        // The two lists run in parallel: the same position is read and removed in both, or the
        // texts would slip against their values.
        const auto at = std::distance(analytics.begin(), other);
        otherText = display.value(at);
        otherValue = analytics[at];
        analytics.removeAt(at);
        display.removeAt(at);
    }
    QList<IndustryViewItem> items;
    // Stops at the shorter list, so a value without a text, or the reverse, is left out.
    for (qsizetype i = 0; i < analytics.size() && i < display.size(); ++i)
        items.append(IndustryViewItem(display[i], analytics[i], false));
    QCollator collator{QLocale()};
    std::stable_sort(items.begin(), items.end(), [&collator](const IndustryViewItem& a, const IndustryViewItem& b) {
        return collator.compare(a.Text(), b.Text()) < 0;
    });
    items.append(IndustryViewItem(otherText, otherValue, true));
    _industryOtherIndex = static_cast<int>(items.size()) - 1;
    _availableIndustries = std::move(items);
}

void GettingStartedViewModel::LoadUserDetails()
{
    SetFirstName(_appSettings->Get(Keys::UserFirstName));
    SetLastName(_appSettings->Get(Keys::UserLastName));
    SetEmail(_appSettings->Get(Keys::UserEmail));
    SetCompany(_appSettings->Get(Keys::UserCompany));
    const QString stored = _appSettings->Get(Keys::UserIndustry);
    std::optional<int> selection;
    for (int i = 0; i < _availableIndustries.size(); ++i) {
        if (_availableIndustries[i].AnalyticsValue() == stored) {
            selection = i;
            break;
        }
    }
    // A stored value that the list does not know is shown as "other"; a blank one leaves nothing
    // selected.
    if (!selection && !IsBlankFormText(stored))
        selection = _industryOtherIndex;
    SetSelectedIndustryIndex(selection);
    SetIndustryOther(_appSettings->Get(Keys::UserIndustryOther));
    SetRequestUpdates(Parts::Settings::ReadSetting(*_appSettings, Keys::UserIsSubscribed));
}

void GettingStartedViewModel::SetEmail(const QString& value)
{
    SetValue(_email, value, "Email");
    // Typing a new address takes the error away at once; it comes back only through DoCommandNext.
    SetValue(_isInvalidEmail, false, "IsInvalidEmail");
}

const IndustryViewItem* GettingStartedViewModel::SelectedIndustryViewItem() const
{
    if (!_selectedIndustryIndex)
        return nullptr;
    // Indexed without a check, relying on SetSelectedIndustryIndex to let no index outside the
    // list through. The pointer leads into _availableIndustries and holds as long as that list is
    // not replaced.
    return &_availableIndustries[*_selectedIndustryIndex];
}

void GettingStartedViewModel::SetSelectedIndustryIndex(std::optional<int> index)
{
    // With 3 industries, 0 to 2 are kept, while -1 and 3 become no selection.
    if (index && (*index < 0 || *index >= _availableIndustries.size()))
        index.reset();
    SetValue(_selectedIndustryIndex, index, "SelectedIndustryViewItem");
}

// Happens once: after both names have been filled in, clearing one does not hide the phase again.
// The flag is set before the callback, so a name change made inside it does not start the phase
// twice.
void GettingStartedViewModel::DoPage1Phase2IfRequired()
{
    if (IsBlankFormText(_firstName) || IsBlankFormText(_lastName) || _isPage1Phase2Shown)
        return;
    _isPage1Phase2Shown = true;
    if (_doPage1Phase2)
        _doPage1Phase2();
}

void GettingStartedViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == u"FirstName" || name == u"LastName") {
        DoPage1Phase2IfRequired();
        // Comes after the phase check, because the command's condition is the flag that the check
        // may just have set.
        CommandShowKestrovaPrivacyPolicy.Refresh();
    }
    if (name == u"FirstName" || name == u"LastName" || name == u"Email" || name == u"Company")
        CommandNext.Refresh();
    if (name == u"SelectedIndustryViewItem") {
        const auto* selected = SelectedIndustryViewItem();
        // Raises a change of its own when the flag flips, which comes back into this method and
        // refreshes CommandGetStarted.
        SetValue(_isIndustryOtherRequired, selected && selected->IsOther(), "IsIndustryOtherRequired");
    }
    if (name == u"IndustryOther" || name == u"SelectedIndustryViewItem" || name == u"IsIndustryOtherRequired")
        CommandGetStarted.Refresh();
}

bool GettingStartedViewModel::IsUsableEmail(const QString& email)
{
    // The length is that of the text as typed, surrounding spaces included.
    if (IsBlankFormText(email) || email.size() > MaximumEmailLength)
        return false;
    return StringExtensions::IsValidEmailAddress(email);
}

QString GettingStartedViewModel::TermsAddress(const QString& host)
{
    QString base = host.trimmed();
    if (base.isEmpty())
        return QString();
    // Strips trailing slashes, since the path added below brings its own; a host ending in two
    // slashes loses both. A blank setting gives an empty address, which the caller takes as "not
    // configured".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/terms?utm_source=KestrovaPDF&utm_medium=in-app&utm_campaign=formterms");
}

// Asks for filled fields alone. Whether the email is usable is decided on the click, so that the
// user gets an error to read and not merely a disabled button.
bool GettingStartedViewModel::CanDoCommandNext() const
{
    return !IsBlankFormText(_firstName) && !IsBlankFormText(_lastName) && !IsBlankFormText(_email) && !IsBlankFormText(_company);
}

void GettingStartedViewModel::DoCommandNext()
{
    const bool valid = IsUsableEmail(_email);
    SetValue(_isInvalidEmail, !valid, "IsInvalidEmail");
    if (!valid)
        return;
    // Marks page 1 for saving and reporting. Without it, DoFinish stores none of these fields,
    // whatever was typed.
    _isPage1Completed = true;
    _doFormNavigateFromPage1ToPage2();
}

bool GettingStartedViewModel::CanDoGetStarted() const
{
    const auto* selected = SelectedIndustryViewItem();
    // "Other" needs its free text; a listed industry is enough by itself.
    return selected && (!selected->IsOther() || !IsBlankFormText(_industryOther));
}

void GettingStartedViewModel::DoCommandGetStarted()
{
    _isPage2Completed = true;
    StartFinish();
}

// Marks no page. Chosen on page 1 it saves no details and sends no report; chosen after Next it
// still saves and reports page 1, but leaves the industry out.
void GettingStartedViewModel::DoCommandDoThisLater() { StartFinish(); }

void GettingStartedViewModel::DoShowKestrovaPrivacyPolicy()
{
    const QString address = TermsAddress(_appSettings->Get(Keys::TermsPageAddress));
    if (address.isEmpty()) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("No terms page is configured")).Write();
        return;
    }
    Shared::Types::Async::FireAndForget(_navigationService->LaunchUri(QUrl(address)),
                                        QStringLiteral("Unable to open the terms page"));
}

void GettingStartedViewModel::StartFinish()
{
    // The running task is kept as a member and also handed to FireAndForget, which gets the
    // message for a failure.
    _finishing = DoFinish();
    Shared::Types::Async::FireAndForget(*_finishing, QStringLiteral("Unable to finish the getting-started form"));
}

void GettingStartedViewModel::SaveUserDetailsIfRequired()
{
    auto& settings = *_appSettings;
    if (_isPage1Completed) {
        // The names are trimmed here, while email and company go to StoreSetting as typed.
        settings.Set(Keys::UserFirstName, _firstName.trimmed());
        settings.Set(Keys::UserLastName, _lastName.trimmed());
        Parts::Settings::StoreSetting(settings, Keys::UserEmail, _email);
        Parts::Settings::StoreSetting(settings, Keys::UserCompany, _company);
        Parts::Settings::StoreSetting(settings, Keys::UserIsSubscribed, _requestUpdates);
        settings.Set(Keys::UserIsSubscribedChanged, true);
    }
    if (_isPage2Completed) {
        const auto* selected = SelectedIndustryViewItem();
        Parts::Settings::StoreSetting(settings, Keys::UserIndustry, selected ? selected->AnalyticsValue() : QString());
        // The free text outlives a change of mind in the form: type "Bakery" under "other", then
        // pick Legal, and _industryOther still says "Bakery". Storing an empty text keeps the two
        // settings consistent.
        Parts::Settings::StoreSetting(settings, Keys::UserIndustryOther,
                                      _isIndustryOtherRequired ? _industryOther : QStringLiteral(""));
    }
}

// A race between the report and a timer over one completion source: true if the report ended in
// time, false if the bound passed, an exception if the report failed first. After the wait it uses
// locals alone, as the view model may be gone by then. A timeout gives up the waiting, not the
// report itself.
SharedTask<void> GettingStartedViewModel::SubmitFormWithinBound()
{
    TaskCompletionSource<bool> done;
    std::stop_source expiry;
    Shared::Types::Async::FireAndForget(RelayFormSubmit(_campaign->TrackFormSubmit(), done));
    Shared::Types::Async::FireAndForget(ExpireFormSubmit(FormSubmitBound, expiry.get_token(), done));
    auto waiting = done.Task();
    bool inTime = false;
    try {
        inTime = co_await std::move(waiting);
    } catch (...) {
        // The timer is stopped on this path too, or it would run on to its bound for nothing.
        expiry.request_stop();
        throw;
    }
    expiry.request_stop();
    if (!inTime)
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The form submission did not finish in time")).Write();
}

// Saves first, then reports, then leaves, so a slow or failed report cannot cost the user the
// details. If page 1 was not completed there is nothing to report and the exit follows directly.
SharedTask<void> GettingStartedViewModel::DoFinish()
{
    const std::weak_ptr<bool> alive = _alive;
    SaveUserDetailsIfRequired();
    if (_isPage1Completed) {
        // A report that fails or hangs must not keep a first run on the form.
        try {
            auto submitting = SubmitFormWithinBound();
            co_await std::move(submitting);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
                .AsError(QStringLiteral("Unable to report the getting-started form"))
                .Write();
        }
        // From here on members are used again. If the view model went away during the report, the
        // form is neither marked as seen nor exited.
        if (alive.expired())
            co_return;
    }
    _appSettings->Set(Keys::HasSeenGettingStartedForm, true);
    _doExit();
}

const Shared::Foundation::Qml::BindingTable<GettingStartedViewModel>& GettingStartedViewModel::Bindings()
{
    using VM = GettingStartedViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("FirstName", &VM::FirstName, &VM::SetFirstName)
            .Property("LastName", &VM::LastName, &VM::SetLastName)
            .Property("Email", &VM::Email, &VM::SetEmail)
            .Property("IsInvalidEmail", &VM::IsInvalidEmail)
            .Property("Company", &VM::Company, &VM::SetCompany)
            .Property("IndustryTexts",
                      [](const VM& vm) {
                          QStringList texts;
                          for (const auto& item : vm.AvailableIndustries())
                              texts.append(item.Text());
                          return texts;
                      })
            .Property(
                "SelectedIndustryViewItem", [](const VM& vm) { return vm.SelectedIndustryIndex().value_or(-1); },
                [](VM& vm, int index) {
                    // The markup knows no empty optional: no selection goes out as -1, and a
                    // negative index comes back in as none.
                    vm.SetSelectedIndustryIndex(index < 0 ? std::nullopt : std::optional<int>(index));
                })
            .Property("IndustryOther", &VM::IndustryOther, &VM::SetIndustryOther)
            .Property("IsIndustryOtherRequired", &VM::IsIndustryOtherRequired)
            .Property("IsOnboardingSkipable", &VM::IsOnboardingSkipable)
            .Property("RequestUpdates", &VM::RequestUpdates, &VM::SetRequestUpdates)
            .Command("CommandNext", &VM::CommandNext)
            .Command("CommandGetStarted", &VM::CommandGetStarted)
            .Command("CommandDoThisLater", &VM::CommandDoThisLater)
            .Command("CommandShowKestrovaPrivacyPolicy", &VM::CommandShowKestrovaPrivacyPolicy);
    return table;
}

} // namespace Kestrova::Views::GettingStarted
