#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"

#include <functional>
#include <memory>

namespace Kestrova::Services::Keyboard {

// The window's shortcut engine, made on first use: what exists before
// start-up has read the settings (the splash) must not make it early, with
// the services it needs not yet in place.
class LazyKeyboardShortcutManager final
    : public Shared::Services::Keyboard::IKeyboardShortcutManager<ShortcutKeyContext, ShortcutKeyCommand>
{
public:
    using Manager = Shared::Services::Keyboard::IKeyboardShortcutManager<ShortcutKeyContext, ShortcutKeyCommand>;
    using Resolve = std::function<std::shared_ptr<Manager>()>;

    // Throws ArgumentNullException ("resolve").
    explicit LazyKeyboardShortcutManager(Resolve resolve) : _resolve(std::move(resolve))
    {
        if (!_resolve)
            throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("resolve"));
    }

    void SetCurrentContext(const Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>& set,
                           bool allowFallback) override
    {
        if (const auto& manager = Get())
            manager->SetCurrentContext(set, allowFallback);
    }
    void RemoveContext(ShortcutKeyContext context) override
    {
        if (const auto& manager = Get())
            manager->RemoveContext(context);
    }
    void Disable() override
    {
        if (const auto& manager = Get())
            manager->Disable();
    }
    void Enable() override
    {
        if (const auto& manager = Get())
            manager->Enable();
    }
    void ShowDebugMessages() override
    {
        if (const auto& manager = Get())
            manager->ShowDebugMessages();
    }
    void HideDebugMessages() override
    {
        if (const auto& manager = Get())
            manager->HideDebugMessages();
    }
    void SetDefaultFocusControl(QObject* focusControl) override
    {
        if (const auto& manager = Get())
            manager->SetDefaultFocusControl(focusControl);
    }

private:
    const std::shared_ptr<Manager>& Get()
    {
        if (!_manager)
            _manager = _resolve();
        return _manager;
    }

    Resolve _resolve;
    std::shared_ptr<Manager> _manager;
};

} // namespace Kestrova::Services::Keyboard
