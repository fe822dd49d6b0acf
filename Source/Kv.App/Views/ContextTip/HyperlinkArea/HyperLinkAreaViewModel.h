/*
 * Offers the link area tip two commands that end in the same close action. CommandClose only runs
 * that action, so the tip can appear again; CommandDismiss first stores the dismissed setting,
 * which the factory checks before it makes this tip. The view supplies the action after
 * construction.
 */
#pragma once

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include <functional>
#include <memory>

namespace Kestrova::Views::ContextTip {

// The link area's tip: closes, or is dismissed for good and closes.
class HyperLinkAreaViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("appSettings").
    explicit HyperLinkAreaViewModel(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
        : CommandClose([this] { RunClose(); }), CommandDismiss([this] { DoDismiss(); }),
          _appSettings(std::move(appSettings))
    {
        Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
    }

    // The view's fade and close.
    void SetCloseAction(std::function<void()> action) { _closeAction = std::move(action); }

    Shared::Foundation::RelayCommand<> CommandClose;
    Shared::Foundation::RelayCommand<> CommandDismiss;

    static const Shared::Foundation::Qml::BindingTable<HyperLinkAreaViewModel>& Bindings()
    {
        using M = HyperLinkAreaViewModel;
        static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                      .Command("CommandClose", &M::CommandClose)
                                      .Command("CommandDismiss", &M::CommandDismiss);
        return table;
    }

private:
    void DoDismiss()
    {
        // Stored before closing, so the answer is kept even when no close action is set.
        _appSettings->Set(AppData::Settings::Keys::HasDismissedContextTipHyperlinkArea, true);
        RunClose();
    }
    void RunClose()
    {
        // Calling an empty std::function throws, so a command run before SetCloseAction skips the
        // call.
        if (_closeAction)
            _closeAction();
    }

    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::function<void()> _closeAction;
};

} // namespace Kestrova::Views::ContextTip
