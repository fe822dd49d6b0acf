#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class INavigationService;
}

namespace Kestrova::Views::Screens {

// The message that slides in from the right with a call to action: taking
// it opens the promotion and ends the message for good; remind me later only
// notes the answer.
class PopOverMessageFromRightViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("navigationService", "doCloseCallback",
    // "appSettings"). An empty address opens nothing.
    PopOverMessageFromRightViewModel(std::shared_ptr<Services::INavigationService> navigationService,
                                     std::function<void()> doCloseCallback,
                                     std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                     QString promotionAddress = {});

    void SetMessageShown();
    void DoClose();
    // The close button: the message is not shown again.
    void DismissForGood();

    Shared::Foundation::RelayCommand<> Close;
    Shared::Foundation::RelayCommand<> PrimaryCallToAction;
    Shared::Foundation::RelayCommand<> RemindMeLater;
    // The view's: the slide-in ended; the close button.
    Shared::Foundation::RelayCommand<> MessageShown;
    Shared::Foundation::RelayCommand<> CloseForGood;

    static const Shared::Foundation::Qml::BindingTable<PopOverMessageFromRightViewModel>& Bindings();

    // The campaign's end, shared by every message; after it the message is
    // not offered. Set by the start-up's campaign flags, from any thread.
    static QDateTime CampaignEndDate();
    static void SetCampaignEndDate(const QDateTime& end);
    static constexpr double ReminderPeriodInDays = 3;

private:
    std::shared_ptr<Services::INavigationService> _navigationService;
    std::function<void()> _doCloseCallback;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    QString _promotionAddress;
};

} // namespace Kestrova::Views::Screens
