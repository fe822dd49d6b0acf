/*
 * Defines how custom shortcuts are looked up, changed, cleared, loaded and listed, with an event
 * that tells users of the set to read it again.
 */
#pragma once

#include "Kv.Shared.Services.UI/Keyboard/CustomShortcutKey.h"
#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace Kestrova::Shared::Services::Keyboard {

// The user's custom shortcuts; CustomShortcutsChanged follows every change
// of the set.
template <typename TCommand>
class ICustomKeyboardShortcutService
{
public:
    virtual ~ICustomKeyboardShortcutService() = default;

    virtual CustomShortcutKey<TCommand> Find(const ShortcutKey& shortcutKey) = 0;
    virtual void UpdateShortcutKey(const CustomShortcutKey<TCommand>& customShortcutKey) = 0;
    virtual void RemoveAll() = 0;
    virtual QCoro::Task<void> Load() = 0;
    virtual std::vector<CustomShortcutKey<TCommand>> CustomKeys() const = 0;

    // The shortcut manager rebuilds the key tables of its open contexts inside this event, so the
    // change must be in place before it is raised.
    Types::Framework::Event<> CustomShortcutsChanged;
};

} // namespace Kestrova::Shared::Services::Keyboard
