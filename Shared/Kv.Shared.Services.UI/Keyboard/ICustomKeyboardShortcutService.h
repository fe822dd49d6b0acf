#pragma once

#include "Kv.Shared.Services.UI/Keyboard/CustomShortcutKey.h"
#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <vector>

namespace Kestrova::Shared::Services::Keyboard {

// The user's custom shortcuts. Handlers of CustomShortcutsChanged are
// removed by the number their subscription returned.
template <typename TCommand>
class ICustomKeyboardShortcutService
{
public:
    using HandlerId = std::uint64_t;

    virtual ~ICustomKeyboardShortcutService() = default;

    virtual CustomShortcutKey<TCommand> Find(const ShortcutKey& shortcutKey) = 0;
    virtual void UpdateShortcutKey(const CustomShortcutKey<TCommand>& customShortcutKey) = 0;
    virtual void RemoveAll() = 0;
    virtual QCoro::Task<void> Load() = 0;
    virtual std::vector<CustomShortcutKey<TCommand>> CustomKeys() const = 0;

    virtual HandlerId AddCustomShortcutsChanged(std::function<void()> handler) = 0;
    virtual void RemoveCustomShortcutsChanged(HandlerId handler) = 0;
};

} // namespace Kestrova::Shared::Services::Keyboard
