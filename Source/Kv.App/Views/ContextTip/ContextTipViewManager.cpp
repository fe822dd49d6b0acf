/*
 * Keeps the open tips as a stack and shows their faces inside the placeholder. ShowContextTip
 * pushes what the factory makes, or pops the top tip at once for None; CloseAnyActiveTip pops it
 * too, but lets it fade before the face is detached. Shortcuts are disabled on each push. Work
 * that may outlive the manager reaches it through _self, a shared cell that the destructor sets to
 * null.
 */
#include "Kv.App/Views/ContextTip/ContextTipViewManager.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/ContextTip/ContextTipViewFactory.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQmlProperty>

namespace Kestrova::Views::ContextTip {

using AppData::UI::ContextTipType;
using Shared::Diagnostics::Guard;

ContextTipViewManager::ContextTipViewManager(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                             std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                             std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                             std::shared_ptr<Services::IAnalytics> analyticsService,
                                             std::shared_ptr<ShortcutManager> keyboardShortcutManager,
                                             QQuickItem* placeholder)
    : _uiThreadService(std::move(uiThreadService)), _appSettings(std::move(appSettings)),
      _appModelUI(std::move(appModelUI)), _analyticsService(std::move(analyticsService)),
      _keyboardShortcutManager(std::move(keyboardShortcutManager)), _placeholder(placeholder)
{
    // The placeholder isn't checked: without one a tip still joins the stack, but its face gets no
    // parent.
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_appModelUI, "appModelUI");
    Guard::IsNotNull(_analyticsService, "analyticsService");
    Guard::IsNotNull(_keyboardShortcutManager, "keyboardShortcutManager");
}

ContextTipViewManager::~ContextTipViewManager()
{
    *_self = nullptr;
    // Others may still hold a view, for example through TopTip(), so the faces are detached here
    // rather than left in the placeholder.
    for (auto& [type, view] : _activeContextTips) {
        if (view && view->Item())
            view->Item()->setParentItem(nullptr);
    }
}

void ContextTipViewManager::ShowContextTip(ContextTipType type)
{
    if (type == ContextTipType::None) {
        if (_activeContextTips.empty())
            return;
        // Copied before the pop, which drops the list's own reference while Remove still needs the
        // view.
        const auto view = _activeContextTips.back().second;
        _activeContextTips.pop_back();
        // With two tips open, the first None leaves the shortcuts off and the second turns them
        // on.
        if (_activeContextTips.empty())
            _keyboardShortcutManager->Enable();
        Remove(view);
        return;
    }
    auto view = ContextTipViewFactory::Create(_appSettings, _appModelUI, _analyticsService, type);
    if (!view)
        return;
    _activeContextTips.emplace_back(type, view);
    _keyboardShortcutManager->Disable();
    if (auto* item = view->Item(); item && _placeholder) {
        item->setParentItem(_placeholder);
        // QML anchors accept only a parent or sibling, so the parent is set first. QQmlProperty
        // resolves the dotted name, which QObject::setProperty can't.
        QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue(_placeholder.data()));
    }
}

void ContextTipViewManager::CloseAnyActiveTip()
{
    if (!_uiThreadService->IsUIThread()) {
        // The manager may be destroyed before this runs, so the work holds only a weak reference
        // and checks the cell again when it is called.
        _uiThreadService->Invoke([self = std::weak_ptr<ContextTipViewManager*>(_self)] {
            if (const auto alive = self.lock(); alive && *alive)
                (*alive)->CloseAnyActiveTip();
        });
        return;
    }
    if (_activeContextTips.empty())
        return;
    Shared::Types::Async::FireAndForget(CloseTopTip(), QStringLiteral("Unable to close a tip"));
}

// Needs a non-empty stack, which CloseAnyActiveTip checks. The local view keeps the tip alive
// through the fade once it has left the stack.
Shared::Types::Async::SharedTask<void> ContextTipViewManager::CloseTopTip()
{
    // Taken off before the fade: a tip arriving meanwhile goes on the rest.
    const auto view = _activeContextTips.back().second;
    _activeContextTips.pop_back();
    // Copied before the wait, as the manager's members can't be touched afterwards until the cell
    // shows that it still exists.
    const std::weak_ptr<ContextTipViewManager*> self = _self;
    auto closing = view->DoCloseAnimations();
    co_await std::move(closing);
    const auto alive = self.lock();
    if (!alive || !*alive)
        co_return;
    // A press that closes a tip gives the keys back at once, whatever tips
    // are still open under it.
    (*alive)->_keyboardShortcutManager->Enable();
    (*alive)->Remove(view);
}

void ContextTipViewManager::Remove(const std::shared_ptr<IContextTipView>& view)
{
    if (view && view->Item())
        view->Item()->setParentItem(nullptr);
}

} // namespace Kestrova::Views::ContextTip
