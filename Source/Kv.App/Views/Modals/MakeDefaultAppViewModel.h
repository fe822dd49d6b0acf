#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>

#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IAnalytics;
class ICampaign;
class IDefaultApplicationSelector;
} // namespace Kestrova::Services

namespace Kestrova::Views::Modals {

// The offer to become the default PDF application: Yes tells the system,
// Remind me later and close leave, and the never-again box is kept (and
// reported) on every change.
class MakeDefaultAppViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("defaultApplicationSelector", "appModel",
    // "appModelUI", "appSettings"); a null analytics or campaign reports nothing.
    MakeDefaultAppViewModel(std::shared_ptr<Services::IDefaultApplicationSelector> defaultApplicationSelector,
                            std::shared_ptr<AppData::IAppModelApp> appModel,
                            std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                            std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                            std::shared_ptr<Services::IAnalytics> analytics,
                            std::shared_ptr<Services::ICampaign> campaign, bool isDefaultAppSet, QString fileType);

    bool IsDefaultAppSet() const { return _isDefaultAppSet; }
    bool IsDismissPromptPermanently() const { return _isDismissPromptPermanently; }
    void SetIsDismissPromptPermanently(bool value)
    {
        SetValue(_isDismissPromptPermanently, value, "IsDismissPromptPermanently");
    }
    const QString& FrameNumber() const { return _frameNumber; }
    void SetFrameNumber(const QString& value) { SetValue(_frameNumber, value, "FrameNumber"); }
    bool IsYesClicked() const { return _isYesClicked; }
    const QString& FileType() const { return _fileType; }

    // Tells the system, then records the choice; completes when told.
    Shared::Types::Async::SharedTask<void> DoSelectDefaultApplication();
    void DoCommandRemind();
    void DoClose();

    Shared::Foundation::RelayCommand<> CommandClose;
    Shared::Foundation::RelayCommand<> CommandSetApplicationDefault;
    Shared::Foundation::RelayCommand<> CommandRemindMeLater;

    static const Shared::Foundation::Qml::BindingTable<MakeDefaultAppViewModel>& Bindings();

private:
    void Track(const QString& action, const QString& fileType);
    void OnDismissChanged();
    void CloseModal();

    std::shared_ptr<Services::IDefaultApplicationSelector> _defaultApplicationSelector;
    std::shared_ptr<AppData::IAppModelApp> _appModel;
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<Services::IAnalytics> _analytics;
    std::shared_ptr<Services::ICampaign> _campaign;
    bool _isDefaultAppSet = false;
    QString _fileType;
    bool _isDismissPromptPermanently = false;
    QString _frameNumber = QStringLiteral("1");
    bool _isYesClicked = false;
    Shared::Types::Framework::EventConnection _selfChanged;
    // Lets the selection flow know the view model is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Modals
