/*
 * Turns the message's buttons and its slide-in into settings writes, a promotion launch and a
 * close callback. Each command is a lambda over this view model, and the face reaches the commands
 * through the binding table. Answering and closing are separate: the commands that record an
 * answer never run the close callback, only Close does. The campaign's end date stands apart as
 * process-wide state behind its own mutex.
 */
#include "Kv.App/Views/Screens/PopOverMessageFromRightViewModel.h"

#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Views/ContextTip/ContextTipViewFactory.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <mutex>

namespace Kestrova::Views::Screens {

using Shared::Diagnostics::Guard;
namespace Keys = AppData::Settings::Keys;

// The commands are initialised before the fields their lambdas read, which is fine because a
// lambda touches those fields only when its command runs. The lambdas hold a bare this, so they
// must not run after the view model is gone.
PopOverMessageFromRightViewModel::PopOverMessageFromRightViewModel(
    std::shared_ptr<Services::INavigationService> navigationService, std::function<void()> doCloseCallback,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings, QString promotionAddress)
    : Close([this] { DoClose(); }),
      PrimaryCallToAction([this] {
          // The launch is not awaited and its outcome is not looked at. With an empty address
          // nothing opens, yet both flags are still written.
          if (!_promotionAddress.isEmpty())
              Shared::Types::Async::FireAndForget(_navigationService->LaunchUri(_promotionAddress),
                                                  QStringLiteral("Unable to open the promotion"));
          _appSettings->Set(Keys::PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo, true);
          _appSettings->Set(Keys::PopOverMessageNeverShowAgainJoinBetaPromo, true);
      }),
      RemindMeLater([this] { _appSettings->Set(Keys::PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo, true); }),
      MessageShown([this] { SetMessageShown(); }), CloseForGood([this] { DismissForGood(); }),
      _navigationService(std::move(navigationService)), _doCloseCallback(std::move(doCloseCallback)),
      _appSettings(std::move(appSettings)), _promotionAddress(std::move(promotionAddress))
{
    // The checks look at the fields, since the parameters have already been moved from.
    Guard::IsNotNull(_navigationService, "navigationService");
    if (!_doCloseCallback)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("doCloseCallback"));
    Guard::IsNotNull(_appSettings, "appSettings");
}

namespace {

std::mutex CampaignEndLock;

// The reference outlives any lock taken here, so callers hold CampaignEndLock for as long as they
// use it.
QDateTime& CampaignEnd()
{
    // 3 September 2021, at the offset of the moment it is first asked for.
    static QDateTime end(QDate(2021, 9, 3), QTime(0, 0), Qt::LocalTime);
    return end;
}

} // namespace

// Returns a copy made under the lock, so a later SetCampaignEndDate does not change a value
// already handed out.
QDateTime PopOverMessageFromRightViewModel::CampaignEndDate()
{
    const std::scoped_lock lock(CampaignEndLock);
    return CampaignEnd();
}

void PopOverMessageFromRightViewModel::SetCampaignEndDate(const QDateTime& end)
{
    const std::scoped_lock lock(CampaignEndLock);
    CampaignEnd() = end;
}

// Stores the moment of showing, taken from the same clock function as the context tips.
void PopOverMessageFromRightViewModel::SetMessageShown()
{
    _appSettings->Set(Keys::PopOverMessageFromRightLastShownJoinBetaPromo,
                      std::optional<QDateTime>(ContextTip::ContextTipViewFactory::Now()));
}

void PopOverMessageFromRightViewModel::DoClose()
{
    // Copy: the callback may release this view model.
    const auto callback = _doCloseCallback;
    callback();
}

void PopOverMessageFromRightViewModel::DismissForGood()
{
    _appSettings->Set(Keys::PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo, true);
    _appSettings->Set(Keys::PopOverMessageNeverShowAgainJoinBetaPromo, true);
}

const Shared::Foundation::Qml::BindingTable<PopOverMessageFromRightViewModel>& PopOverMessageFromRightViewModel::Bindings()
{
    using M = PopOverMessageFromRightViewModel;
    // Built once, on first use, and shared by all instances: it holds member pointers, not the
    // commands of one object.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Command("Close", &M::Close)
                                  .Command("PrimaryCallToAction", &M::PrimaryCallToAction)
                                  .Command("RemindMeLater", &M::RemindMeLater)
                                  .Command("MessageShown", &M::MessageShown)
                                  .Command("CloseForGood", &M::CloseForGood);
    return table;
}

} // namespace Kestrova::Views::Screens
