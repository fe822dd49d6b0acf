/*
 * Answers, for one context, which action a key combination runs and whether it repeats or has a
 * hold action. Three shared maps keyed by ShortcutKey hold the data: the action lookups go through
 * Actions(), the two flag queries through FlagOf(). Hold and release variants are separate entries
 * in the same action map, reached by building a new key from the main key and one flag. The
 * lookups never change the maps.
 */
#pragma once

#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace Kestrova::Shared::Services::Keyboard {

// The prepared matching data of one open context. The set shares the maps it
// is given; it does not copy them.
template <typename TContext>
class ShortcutKeyActionSet
{
public:
    using KeyActions = std::unordered_map<ShortcutKey, ShortcutAction>;
    using KeyFlags = std::unordered_map<ShortcutKey, bool>;

    // Leaves all three maps null: flag queries then answer false, while ContainsShortcut and the
    // action lookups throw.
    ShortcutKeyActionSet() = default;
    ShortcutKeyActionSet(TContext context, std::shared_ptr<const KeyActions> shortcutKeyActions,
                         std::shared_ptr<const KeyFlags> shortcutKeyAllowsRepeatKeys,
                         std::shared_ptr<const KeyFlags> shortcutKeyHasHoldAction, bool allowFallback)
        : _context(context)
        , _allowFallback(allowFallback)
        , _shortcutKeyActions(std::move(shortcutKeyActions))
        , _shortcutKeyAllowsRepeatKeys(std::move(shortcutKeyAllowsRepeatKeys))
        , _shortcutKeyHasHoldAction(std::move(shortcutKeyHasHoldAction))
    {
        // The members are checked, not the parameters, because the parameters have been moved from
        // and are null by now.
        Diagnostics::Guard::IsNotNull(_shortcutKeyActions, "shortcutKeyActions");
        Diagnostics::Guard::IsNotNull(_shortcutKeyAllowsRepeatKeys, "shortcutKeyAllowsRepeatKeys");
        Diagnostics::Guard::IsNotNull(_shortcutKeyHasHoldAction, "shortcutKeyHasHoldAction");
    }

    TContext Context() const { return _context; }
    bool AllowFallback() const { return _allowFallback; }
    // The map accessors return null pointers on a default-constructed set, so test before
    // dereferencing.
    const std::shared_ptr<const KeyActions>& ShortcutKeyActions() const { return _shortcutKeyActions; }
    const std::shared_ptr<const KeyFlags>& ShortcutKeyAllowsRepeatKeys() const { return _shortcutKeyAllowsRepeatKeys; }
    const std::shared_ptr<const KeyFlags>& ShortcutKeyHasHoldAction() const { return _shortcutKeyHasHoldAction; }

    bool GetAllowsRepeatKeysForShortcut(const ShortcutKey& shortcutKey) const
    {
        return FlagOf(_shortcutKeyAllowsRepeatKeys, shortcutKey);
    }

    bool GetHasHoldActionForShortcut(const ShortcutKey& shortcutKey) const
    {
        return FlagOf(_shortcutKeyHasHoldAction, shortcutKey);
    }

    bool ContainsShortcut(const ShortcutKey& shortcutKey) const
    {
        return Actions().contains(shortcutKey);
    }

    // Empty when the table has no entry for the key.
    ShortcutAction GetActionForShortcut(const ShortcutKey& shortcutKey) const
    {
        const auto& actions = Actions();
        const auto found = actions.find(shortcutKey);
        return found == actions.end() ? ShortcutAction() : found->second;
    }

    // The entry of the key's hold variant; the argument's modifiers are
    // dropped, so Control with Space finds the hold entry of plain Space.
    ShortcutAction GetActionForShortcutOnHold(const ShortcutKey& shortcutKey) const
    {
        // Key code plus flag is the signature form that the integer constructor decodes: 65 +
        // 32768 = 32833 becomes a hold of key 65 with no modifiers. An entry stored with both hold
        // and a modifier is not found this way.
        return GetActionForShortcut(ShortcutKey(static_cast<int32_t>(shortcutKey.Key()) + ShortcutKey::HOLD));
    }

    // Works like the hold lookup with the release bit: key code 65 gives 65 + 65536 = 65601.
    // Modifiers of the argument are dropped here too.
    ShortcutAction GetActionForShortcutOnRelease(const ShortcutKey& shortcutKey) const
    {
        return GetActionForShortcut(ShortcutKey(static_cast<int32_t>(shortcutKey.Key()) + ShortcutKey::RELEASE));
    }

private:
    // A missing map, a missing entry and a stored false all give false; find is used so that a
    // query adds no entry.
    static bool FlagOf(const std::shared_ptr<const KeyFlags>& flags, const ShortcutKey& shortcutKey)
    {
        if (!flags)
            return false;
        const auto found = flags->find(shortcutKey);
        return found != flags->end() && found->second;
    }

    // The single place where the action map is dereferenced, so a set without one raises an
    // exception instead of reading through null.
    const KeyActions& Actions() const
    {
        if (!_shortcutKeyActions)
            throw Diagnostics::InvalidOperationException(QStringLiteral("The shortcut set has no action map."));
        return *_shortcutKeyActions;
    }

    TContext _context{};
    bool _allowFallback = false;
    std::shared_ptr<const KeyActions> _shortcutKeyActions;
    std::shared_ptr<const KeyFlags> _shortcutKeyAllowsRepeatKeys;
    std::shared_ptr<const KeyFlags> _shortcutKeyHasHoldAction;
};

} // namespace Kestrova::Shared::Services::Keyboard
