#pragma once

#include "Kv.App/Views/ContextTip/ContextTipViewBase.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

namespace Kestrova::Views::ContextTip {

// What the ticket tip's button reaches.
class TicketSubmissonSuccessBindings final : public Shared::Foundation::NotifyBase2
{
public:
    explicit TicketSubmissonSuccessBindings(std::function<void()> dismiss) : CommandDismiss(std::move(dismiss)) {}

    Shared::Foundation::RelayCommand<> CommandDismiss;

    static const Shared::Foundation::Qml::BindingTable<TicketSubmissonSuccessBindings>& Bindings()
    {
        using M = TicketSubmissonSuccessBindings;
        static const auto table = Shared::Foundation::Qml::BindingTable<M>().Command("CommandDismiss", &M::CommandDismiss);
        return table;
    }
};

// Confirms a sent support ticket. Closing it takes it away at once: the
// screen state removes it before its fade-out could be seen.
class TicketSubmissonSuccess final : public ContextTipViewBase
{
public:
    // Throws ArgumentNullException ("appModelUI").
    explicit TicketSubmissonSuccess(std::shared_ptr<AppData::UI::AppModelUI> appModelUI);

    Shared::Types::Async::SharedTask<void> DoCloseAnimations() override;
    void Close() override;
    // The button's action.
    void Dismiss();

private:
    std::shared_ptr<TicketSubmissonSuccessBindings> _bindings;
};

} // namespace Kestrova::Views::ContextTip
