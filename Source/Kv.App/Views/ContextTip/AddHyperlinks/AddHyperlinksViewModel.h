/*
 * Holds the tick box state behind the hyperlink tip and turns the close command into a saved
 * setting. The binding table exposes the flag and the command; running the command writes the flag
 * to the settings and then calls the action given by the view. The factory reads that setting
 * before it makes the next tip.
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

// The hyperlink tool's tip: closing keeps the never-again box's answer,
// ticked or not, then fades the tip out.
class AddHyperlinksViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("appSettings").
    explicit AddHyperlinksViewModel(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
        : CommandClose([this] { DoClose(); }), _appSettings(std::move(appSettings))
    {
        Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
    }

    bool IsDismissPromptPermanently() const { return _isDismissPromptPermanently; }
    void SetIsDismissPromptPermanently(bool value)
    {
        // The same string as the one registered in Bindings(), so rename both together.
        SetValue(_isDismissPromptPermanently, value, "IsDismissPromptPermanently");
    }
    // What closing runs after the answer is kept: the view's fade and close.
    void SetCloseAction(std::function<void()> action) { _closeAction = std::move(action); }

    Shared::Foundation::RelayCommand<> CommandClose;

    static const Shared::Foundation::Qml::BindingTable<AddHyperlinksViewModel>& Bindings()
    {
        using M = AddHyperlinksViewModel;
        // Built on the first call and shared by all instances, since it is made from member
        // pointers and no object.
        static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                      .Property("IsDismissPromptPermanently", &M::IsDismissPromptPermanently,
                                                &M::SetIsDismissPromptPermanently)
                                      .Command("CommandClose", &M::CommandClose);
        return table;
    }

private:
    void DoClose()
    {
        // An unticked box stores false, so the factory may offer the tip again, subject to its
        // count and interval. The write comes first and happens even when no close action is set.
        _appSettings->Set(AppData::Settings::Keys::HasDismissedContextTipHyperlink, _isDismissPromptPermanently);
        if (_closeAction)
            _closeAction();
    }

    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    bool _isDismissPromptPermanently = false;
    std::function<void()> _closeAction;
};

} // namespace Kestrova::Views::ContextTip
