#pragma once

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class ActiveScreenState;
}
namespace Kestrova::Services {
class INavigationService;
}

namespace Kestrova::Controls::HyperLinks {

// Asks before a document's address opens. Accepting opens it (after
// storing, when ticked, that the user no longer wants to be asked);
// refusing opens and stores nothing. An address that is not http, https or
// mailto is never opened: the prompt says so and stores nothing.
class SecurityWarningPromptViewModel final : public Shared::Foundation::NotifyBase2,
                                             public std::enable_shared_from_this<SecurityWarningPromptViewModel>
{
public:
    // Fails naming "navigationService", "appModelUI" (the screen whose
    // modal view it closes) or "appSettings"; uri may be any text.
    SecurityWarningPromptViewModel(std::shared_ptr<Services::INavigationService> navigationService,
                                   std::shared_ptr<AppData::UI::ActiveScreenState> appModelUI,
                                   std::shared_ptr<AppData::Settings::AppSettings> appSettings, QString uri);

    const QString& Uri() const { return _uri; }
    // False for an address the program does not open.
    bool CanOpen() const { return _canOpen; }
    bool IsDismissPromptPermanently() const { return _isDismissPromptPermanently; }
    void SetIsDismissPromptPermanently(bool value)
    {
        SetValue(_isDismissPromptPermanently, value, "IsDismissPromptPermanently");
    }

    Shared::Types::Async::SharedTask<void> DoAccept();
    void DoBlock();
    void DoDismiss() { DoBlock(); }

    Shared::Foundation::DelegateCommand<> CommandAccept;
    Shared::Foundation::DelegateCommand<> CommandBlock{[this] { DoBlock(); }};
    Shared::Foundation::DelegateCommand<> CommandDismssSecurityPrompt{[this] { DoDismiss(); }};

    static const Shared::Foundation::Qml::BindingTable<SecurityWarningPromptViewModel>& Bindings();

private:
    static Shared::Types::Async::SharedTask<void> Accept(std::shared_ptr<SecurityWarningPromptViewModel> self);

    std::shared_ptr<Services::INavigationService> _navigationService;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    QString _uri;
    bool _canOpen = false;
    bool _isDismissPromptPermanently = false;
};

} // namespace Kestrova::Controls::HyperLinks
