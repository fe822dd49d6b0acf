#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/ContextTip/IContextTipView.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <utility>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IAnalytics;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::ContextTip {

// Shows a window's tips in its placeholder, newest on top; the window's
// shortcuts are off while any tip is open.
class ContextTipViewManager final
{
public:
    using ShortcutManager = Shared::Services::Keyboard::IKeyboardShortcutManager<Services::Keyboard::ShortcutKeyContext,
                                                                                  Services::Keyboard::ShortcutKeyCommand>;

    // Throws ArgumentNullException ("uiThreadService", "appSettings",
    // "appModelUI", "analyticsService", "keyboardShortcutManager").
    ContextTipViewManager(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                          std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                          std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                          std::shared_ptr<Services::IAnalytics> analyticsService,
                          std::shared_ptr<ShortcutManager> keyboardShortcutManager, QQuickItem* placeholder);
    ~ContextTipViewManager();
    ContextTipViewManager(const ContextTipViewManager&) = delete;
    ContextTipViewManager& operator=(const ContextTipViewManager&) = delete;

    // Opens the tip of the type, when the factory gives one; None takes the
    // top tip away at once.
    void ShowContextTip(AppData::UI::ContextTipType type);
    // Fades the top tip out and takes it away; from any thread.
    void CloseAnyActiveTip();

    std::size_t OpenTipCount() const { return _activeContextTips.size(); }
    std::shared_ptr<IContextTipView> TopTip() const
    {
        return _activeContextTips.empty() ? nullptr : _activeContextTips.back().second;
    }

private:
    Shared::Types::Async::SharedTask<void> CloseTopTip();
    void Remove(const std::shared_ptr<IContextTipView>& view);

    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<Services::IAnalytics> _analyticsService;
    std::shared_ptr<ShortcutManager> _keyboardShortcutManager;
    QPointer<QQuickItem> _placeholder;
    std::vector<std::pair<AppData::UI::ContextTipType, std::shared_ptr<IContextTipView>>> _activeContextTips;
    // Lets a close in progress know the manager is gone.
    std::shared_ptr<ContextTipViewManager*> _self = std::make_shared<ContextTipViewManager*>(this);
};

} // namespace Kestrova::Views::ContextTip
