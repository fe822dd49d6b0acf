#pragma once

#include "Kv.Shared.Diagnostics/Guard.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

namespace Kestrova::Shared::Services::Keyboard {

using ShortcutAction = std::function<void()>;

// What a screen hands to the shortcut engine when it opens its context: the
// context and what each of its commands does. The screen owns the actions;
// the engine keeps the set as it was passed so it can rebuild the context.
template <typename TContext, typename TCommand>
class ShortcutCommandActionSet
{
public:
    using CommandActions = std::unordered_map<TCommand, ShortcutAction>;

    ShortcutCommandActionSet() = default;
    ShortcutCommandActionSet(TContext context, std::shared_ptr<const CommandActions> shortcutCommandActions)
        : _context(context)
        , _shortcutCommandActions(std::move(shortcutCommandActions))
    {
        Diagnostics::Guard::IsNotNull(_shortcutCommandActions, "shortcutCommandActions");
    }
    ShortcutCommandActionSet(TContext context, CommandActions shortcutCommandActions)
        : ShortcutCommandActionSet(context, std::make_shared<const CommandActions>(std::move(shortcutCommandActions)))
    {
    }

    TContext Context() const { return _context; }
    const std::shared_ptr<const CommandActions>& ShortcutCommandActions() const { return _shortcutCommandActions; }

private:
    TContext _context{};
    std::shared_ptr<const CommandActions> _shortcutCommandActions;
};

} // namespace Kestrova::Shared::Services::Keyboard
