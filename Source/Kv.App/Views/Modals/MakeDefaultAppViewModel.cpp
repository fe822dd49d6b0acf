/*
 * Drives the offer to make the application the system's default, with commands and properties
 * bound to markup. Accepting awaits the selector, reports the launch and raises IsYesClicked while
 * the modal stays open; reminding reports and closes; closing reports nothing. The never-again
 * flag takes another path: its setter raises PropertyChanged, and the object's subscription to
 * itself saves and reports the new value.
 */
#include "Kv.App/Views/Modals/MakeDefaultAppViewModel.h"

#include "Kv.App/Services/DefaultApp/XdgMimeDefaultApplication.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Modals {

using Enumerations::AnalyticsCategory;
using Shared::Diagnostics::Guard;

MakeDefaultAppViewModel::MakeDefaultAppViewModel(
    std::shared_ptr<Services::IDefaultApplicationSelector> defaultApplicationSelector,
    std::shared_ptr<AppData::IAppModelApp> appModel, std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings, std::shared_ptr<Services::IAnalytics> analytics,
    std::shared_ptr<Services::ICampaign> campaign, bool isDefaultAppSet, QString fileType)
    : CommandClose([this] { DoClose(); }),
      CommandSetApplicationDefault([this] {
          // The command's callback does not await the task, so FireAndForget takes it over with
          // the text to use on failure.
          Shared::Types::Async::FireAndForget(DoSelectDefaultApplication(),
                                              QStringLiteral("Unable to make the application the default"));
      }),
      CommandRemindMeLater([this] { DoCommandRemind(); }),
      _defaultApplicationSelector(std::move(defaultApplicationSelector)), _appModel(std::move(appModel)),
      _appModelUI(std::move(appModelUI)), _appSettings(std::move(appSettings)), _analytics(std::move(analytics)),
      _campaign(std::move(campaign)), _isDefaultAppSet(isDefaultAppSet), _fileType(std::move(fileType))
{
    // The parameters were moved from above, so the members are checked. Analytics and campaign go
    // unchecked because Track accepts null for both.
    Guard::IsNotNull(_defaultApplicationSelector, "defaultApplicationSelector");
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_appModelUI, "appModelUI");
    Guard::IsNotNull(_appSettings, "appSettings");
    // Subscribed after the checks, since OnDismissChanged uses _appSettings without testing it.
    // The name compared must stay equal to the one the setter passes to SetValue.
    _selfChanged = PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsDismissPromptPermanently")
            OnDismissChanged();
    });
}

Shared::Types::Async::SharedTask<void> MakeDefaultAppViewModel::DoSelectDefaultApplication()
{
    // The selector outlives this view model if the modal closes meanwhile.
    const auto selector = _defaultApplicationSelector;
    // Held weakly: a strong copy would keep the flag from expiring and defeat the test after the
    // await.
    const std::weak_ptr<bool> alive = _alive;
    auto selecting = selector->MakeDefault();
    const bool made = co_await std::move(selecting);
    // A false result is logged and the steps below still run, so IsYesClicked records the user's
    // choice, not the system's answer.
    if (!made)
        Shared::Diagnostics::Logging::Logger::AsWarning(
            QStringLiteral("Unable to make the application the default PDF application"))
            .Write();
    // The object may be gone when the await resumes, so no member may be touched before this test.
    // The warning above uses none.
    if (alive.expired())
        co_return;
    Track(QStringLiteral("MakeAppDefault.Launch"), QString());
    _isYesClicked = true;
    RaisePropertyChanged("IsYesClicked");
}

void MakeDefaultAppViewModel::DoCommandRemind()
{
    // Reported before closing, because closing may release this object and Track reads its
    // members.
    Track(QStringLiteral("MakeAppDefault.Later"), QString());
    CloseModal();
}

void MakeDefaultAppViewModel::DoClose()
{
    CloseModal();
}

void MakeDefaultAppViewModel::OnDismissChanged()
{
    // Runs for ticking and unticking alike, so clearing the box stores false again.
    _appSettings->Set(AppData::Settings::Keys::HasDismissedMakeAppDefault, _isDismissPromptPermanently);
    Track(QStringLiteral("MakeAppDefault.Never"), _fileType);
}

void MakeDefaultAppViewModel::Track(const QString& action, const QString& fileType)
{
    // Each service is tested on its own, so one works without the other. The file type goes to the
    // campaign alone.
    if (_campaign)
        _campaign->TrackEventMakeAppDefaultEvent(action, fileType);
    if (_analytics)
        _analytics->TrackEvent(AnalyticsCategory::MakeAppDefault, action, std::nullopt);
}

void MakeDefaultAppViewModel::CloseModal()
{
    // Copy: closing may release this view model.
    const auto ui = _appModelUI;
    ui->Screen()->CloseActiveModalView();
}

const Shared::Foundation::Qml::BindingTable<MakeDefaultAppViewModel>& MakeDefaultAppViewModel::Bindings()
{
    using M = MakeDefaultAppViewModel;
    // Built on the first call and shared by all instances, as it holds member pointers rather than
    // values. Properties listed without a setter, such as FrameNumber, are changed from C++.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("IsDefaultAppSet", &M::IsDefaultAppSet)
            .Property("IsDismissPromptPermanently", &M::IsDismissPromptPermanently, &M::SetIsDismissPromptPermanently)
            .Property("FrameNumber", &M::FrameNumber)
            .Property("IsYesClicked", &M::IsYesClicked)
            .Command("CommandClose", &M::CommandClose)
            .Command("CommandSetApplicationDefault", &M::CommandSetApplicationDefault)
            .Command("CommandRemindMeLater", &M::CommandRemindMeLater);
    return table;
}

} // namespace Kestrova::Views::Modals
