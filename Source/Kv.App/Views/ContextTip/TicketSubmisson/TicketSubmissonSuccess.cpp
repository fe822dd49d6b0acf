/*
 * Shows the ticket confirmation and closes it through the screen state. Dismiss runs the bound
 * command, which sets the active tip to None without a fade; Close goes through DoCloseAnimations,
 * which sets None and then starts the fade.
 */
#include "Kv.App/Views/ContextTip/TicketSubmisson/TicketSubmissonSuccess.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::ContextTip {

TicketSubmissonSuccess::TicketSubmissonSuccess(std::shared_ptr<AppData::UI::AppModelUI> appModelUI)
    : ContextTipViewBase(std::move(appModelUI))
{
    std::weak_ptr<AppData::UI::ActiveScreenState> screen = AppModelUI()->Screen();
    // Captures only the weak screen pointer, so the command neither depends on the view nor keeps
    // the screen state alive.
    _bindings = std::make_shared<TicketSubmissonSuccessBindings>([screen] {
        if (const auto alive = screen.lock())
            alive->SetActiveContextTip(AppData::UI::ContextTipType::None);
    });
    MakeFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/ContextTip/TicketSubmisson/TicketSubmissonSuccess.qml")),
             Shared::Foundation::Qml::BoundViewModel::From(_bindings), QStringLiteral("ticket tip"));
}

Shared::Types::Async::SharedTask<void> TicketSubmissonSuccess::DoCloseAnimations()
{
    AppModelUI()->Screen()->SetActiveContextTip(AppData::UI::ContextTipType::None);
    return FadeOut();
}

void TicketSubmissonSuccess::Close()
{
    Shared::Types::Async::FireAndForget(DoCloseAnimations(), QStringLiteral("Unable to close the ticket tip"));
}

void TicketSubmissonSuccess::Dismiss()
{
    _bindings->CommandDismiss.Execute({});
}

} // namespace Kestrova::Views::ContextTip
