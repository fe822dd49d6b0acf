/*
 * Runs the profile form: it loads the stored details, lets them be edited, and saves or discards
 * the edits. Activation and cancelling both lock the form and reload from the settings, so unsaved
 * input lives only in this object's fields. Submitting writes the settings first, then updates the
 * cloud profile if a user is signed in and the service is available, and finally reports to the
 * campaign service. The industry is held as a list position but stored by its analytics name.
 */
#include "Kv.App/Views/Parts/Settings/AccountViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Cloud/ICloudAccountService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageStore.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <array>

namespace Kestrova::Views::Parts::Settings {

namespace Keys = AppData::Settings::Keys;
using Shared::Diagnostics::Guard;

namespace {

// One industry under two names: AnalyticsName is what gets stored and sent, DisplayKey is the
// localisation key for the name shown.
struct AccountIndustry
{
    const char* AnalyticsName;
    const char* DisplayKey;
};

// The position here is the value of SelectedIndustry, so "Legal" is 7 and "Other" is 8. Reordering
// is harmless to stored settings, which hold the name, but changing an AnalyticsName makes
// profiles stored under the old one load with no industry.
constexpr std::array<AccountIndustry, 9> AccountIndustries{{
    {"Education", "Education"},
    {"Information Technology", "InformationTechnology"},
    {"Architecture", "Architecture"},
    {"Engineering", "Engineering"},
    {"Construction", "Construction"},
    {"Utilities", "Utilities"},
    {"Finance", "Finance"},
    {"Legal", "Legal"},
    {"Other", "Other"},
}};

} // namespace

AccountViewModel::AccountViewModel(std::shared_ptr<AppData::AppModelInstance> appModel,
                                   std::shared_ptr<Services::ICloudAccountService> cloudAccountService,
                                   std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                   std::shared_ptr<Services::ICampaign> campaignService)
    : _appModel(std::move(appModel)), _cloudAccountService(std::move(cloudAccountService)),
      _uiThreadService(std::move(uiThreadService)), _campaign(std::move(campaignService))
{
    // The members are checked, since the parameters were moved from in the initialiser list.
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_cloudAccountService, "cloudAccountService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_campaign, "campaignService");
}

int AccountViewModel::Id() const { return static_cast<int>(::Kestrova::Framework::Views::ViewType::Account); }

QStringList AccountViewModel::IndustryAnalyticsStrings()
{
    QStringList names;
    for (const auto& industry : AccountIndustries)
        names.append(QString::fromLatin1(industry.AnalyticsName));
    return names;
}

QStringList AccountViewModel::IndustryDisplayStrings()
{
    QStringList names;
    // Follows the same array order as the analytics names, so a position picked in the shown list
    // is valid in both. The texts are looked up at each call.
    for (const auto& industry : AccountIndustries)
        names.append(Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(industry.DisplayKey)));
    return names;
}

// Trimming comes before SetProperty, so the stored name and the value handed on for comparison are
// free of outer spaces: " Ann " is kept as "Ann".
void AccountViewModel::SetFirstName(const QString& value) { SetProperty(_firstName, value.trimmed(), "FirstName"); }
void AccountViewModel::SetLastName(const QString& value) { SetProperty(_lastName, value.trimmed(), "LastName"); }
void AccountViewModel::SetEmail(const QString& value) { SetProperty(_email, value, "Email"); }
void AccountViewModel::SetCompany(const QString& value) { SetProperty(_company, value, "Company"); }
void AccountViewModel::SetRequestUpdates(bool value) { SetProperty(_requestUpdates, value, "RequestUpdates"); }

void AccountViewModel::SetSelectedIndustry(int32_t value)
{
    // A list shows no choice as -1; anything outside the list is none.
    if (value < -1 || value >= static_cast<int32_t>(AccountIndustries.size()))
        value = -1;
    // With nine industries, 8 passes unchanged, while 9 and -2 both arrive here as -1.
    SetProperty(_selectedIndustry, value, "SelectedIndustry");
}

void AccountViewModel::SetIsAuthorFormEditable(bool value)
{
    SetProperty(_isAuthorFormEditable, value, "IsAuthorFormEditable");
}

QString AccountViewModel::IndustryAnalyticsName() const
{
    // Keeps -1 from being used as an index; no choice is therefore stored and sent as an empty
    // name.
    if (_selectedIndustry < 0 || _selectedIndustry >= static_cast<int32_t>(AccountIndustries.size()))
        return QStringLiteral("");
    return QString::fromLatin1(AccountIndustries[static_cast<std::size_t>(_selectedIndustry)].AnalyticsName);
}

void AccountViewModel::SetIndustryAnalyticsName(const QString& value)
{
    // indexOf gives -1 for a name not in the list, which is just the value for no choice;
    // "Finance" gives 6. The match is case-sensitive.
    SetSelectedIndustry(static_cast<int32_t>(IndustryAnalyticsStrings().indexOf(value)));
    // Announced here regardless of what the setter did, so listeners refresh the selection even if
    // the name maps to the position already held.
    NotifyPropertyChanged("SelectedIndustry");
}

Shared::Types::Async::SharedTask<void> AccountViewModel::OnActivate()
{
    // The form is locked before the fields are overwritten, so each activation starts read-only
    // with the stored values.
    SetIsAuthorFormEditable(false);
    LoadAuthorDetails();
    co_return;
}

void AccountViewModel::LoadAuthorDetails()
{
    auto& settings = *_appModel->App()->Settings();
    SetFirstName(settings.Get(Keys::UserFirstName));
    SetLastName(settings.Get(Keys::UserLastName));
    SetEmail(settings.Get(Keys::UserEmail));
    SetCompany(settings.Get(Keys::UserCompany));
    // Goes through the name, not a position, as that is the form the settings keep.
    SetIndustryAnalyticsName(settings.Get(Keys::UserIndustry));
    SetRequestUpdates(ReadSetting(settings, Keys::UserIsSubscribed));
}

void AccountViewModel::OnEditAuthorDetails()
{
    CommandEditAuthorDetails.SetIsEnabled(false);
    SetIsAuthorFormEditable(true);
    CommandEditAuthorDetails.SetIsEnabled(true);
}

void AccountViewModel::OnCancelAuthorUpdate()
{
    CommandCancelAuthorUpdate.SetIsEnabled(false);
    // Locks the form first, then replaces whatever was typed with the stored details.
    SetIsAuthorFormEditable(false);
    LoadAuthorDetails();
    CommandCancelAuthorUpdate.SetIsEnabled(true);
}

namespace {

// The screen may close while the cloud or the report is still answering.
QCoro::Task<void> SubmitKeepingAccountPage(std::shared_ptr<AccountViewModel> page)
{
    // The page pointer is a by-value parameter, so the coroutine's frame owns it across the await
    // and the view model outlives its own flow.
    auto submitting = page->OnSubmitAuthorUpdate();
    co_await std::move(submitting);
}

} // namespace

void AccountViewModel::OnSubmitAuthorUpdateStarted()
{
    // The lock fails if no shared_ptr owns this object, for example one created on the stack. The
    // flow then runs without a keeper, and the owner must outlast it.
    if (auto self = weak_from_this().lock())
        Shared::Types::Async::FireAndForget(SubmitKeepingAccountPage(std::move(self)),
                                            QStringLiteral("Unable to submit the profile"));
    else
        Shared::Types::Async::FireAndForget(OnSubmitAuthorUpdate(), QStringLiteral("Unable to submit the profile"));
}

QCoro::Task<void> AccountViewModel::OnSubmitAuthorUpdate()
{
    CommandSubmitAuthorUpdate.SetIsEnabled(false);
    SetIsAuthorFormEditable(false);
    // Enabled again however the flow ends, so a failure cannot lock the form.
    struct Reenable
    {
        // A reference into the view model, which is one reason the view model must live until the
        // coroutine's locals are destroyed.
        Shared::Foundation::DelegateCommand<>& Command;
        ~Reenable() { Command.SetIsEnabled(true); }
    } reenable{CommandSubmitAuthorUpdate};

    auto& settings = *_appModel->App()->Settings();
    settings.Set(Keys::UserFirstName, _firstName);
    settings.Set(Keys::UserLastName, _lastName);
    // Has to be read before the new address is stored below; afterwards the two would match and
    // the change would be lost.
    const bool emailChanged = settings.Get(Keys::UserEmail) != _email;
    StoreSetting(settings, Keys::UserEmail, _email);
    StoreSetting(settings, Keys::UserCompany, _company);
    StoreSetting(settings, Keys::UserIndustry, IndustryAnalyticsName());
    // Compares with the old subscription, so it must precede the store that follows. Stored false
    // and requested true gives true; an unchanged choice gives true only if the email changed.
    settings.Set(Keys::UserIsSubscribedChanged,
                 ReadSetting(settings, Keys::UserIsSubscribed) != _requestUpdates || emailChanged);
    StoreSetting(settings, Keys::UserIsSubscribed, _requestUpdates);

    // Mixing with nullptr makes the conditional yield a new value; the const reference extends its
    // life to the end of the flow, across the awaits.
    const auto& cloud = _appModel->User() ? _appModel->User()->Cloud() : nullptr;
    // Empty when there is no cloud state, the service is unavailable or nobody is signed in; the
    // profile is then kept in the settings alone.
    const auto current = cloud && cloud->IsAvailableOnlineApi() ? cloud->User() : std::nullopt;
    if (current) {
        // Id, avatar and email are carried over from the signed-in user. An email typed in the
        // form goes to the settings, not into this profile.
        const Cloud::Data::AuthenticatedUser user(current->Id(), _firstName, _lastName, current->Avatar(),
                                                  current->Email(), IndustryAnalyticsName(), _company);
        Cloud::Data::Account::ProfileUpdateDto profile;
        profile.GivenName = user.FirstName();
        profile.FamilyName = user.LastName();
        profile.Industry = user.Industry();
        profile.Company = user.Company();
        profile.Picture = user.Avatar();
        // A failed update is logged and not rethrown, so the local cloud user is still replaced
        // and the submission still reported.
        try {
            auto updating = _cloudAccountService->UpdateProfile(std::move(profile));
            co_await std::move(updating);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
                .AsError(QStringLiteral("Failed to update user properties"))
                .WithProperty(QStringLiteral("userId"), user.Id())
                .Write();
        }
        cloud->SetUser(user);
    }

    // Runs for every submission that gets this far, signed in or not. An exception from it leaves
    // this coroutine, and the command's caller has handed that to FireAndForget.
    auto reporting = _campaign->TrackFormSubmit();
    co_await std::move(reporting);
}

const Shared::Foundation::Qml::BindingTable<AccountViewModel>& AccountViewModel::Bindings()
{
    using VM = AccountViewModel;
    // Built once and shared by all instances. IsAuthorFormEditable has no setter here, so markup
    // changes it only through the commands; IndustryDisplayStrings is static and needs the lambda
    // to fit a table that passes a view model.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Id", &VM::Id)
            .Property("FirstName", &VM::FirstName, &VM::SetFirstName)
            .Property("LastName", &VM::LastName, &VM::SetLastName)
            .Property("Email", &VM::Email, &VM::SetEmail)
            .Property("Company", &VM::Company, &VM::SetCompany)
            .Property("SelectedIndustry", &VM::SelectedIndustry, &VM::SetSelectedIndustry)
            .Property("IndustryDisplayStrings", [](const VM&) { return VM::IndustryDisplayStrings(); })
            .Property("RequestUpdates", &VM::RequestUpdates, &VM::SetRequestUpdates)
            .Property("IsAuthorFormEditable", &VM::IsAuthorFormEditable)
            .Command("CommandEditAuthorDetails", &VM::CommandEditAuthorDetails)
            .Command("CommandSubmitAuthorUpdate", &VM::CommandSubmitAuthorUpdate)
            .Command("CommandCancelAuthorUpdate", &VM::CommandCancelAuthorUpdate);
    return table;
}

} // namespace Kestrova::Views::Parts::Settings
