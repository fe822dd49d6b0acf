/*
 * Builds a row from a command and its combination, resolving the description and filling the
 * captions once in the constructor.
 */
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/Shortcut.h"

#include "Kv.Shared.Foundation/ListExtensions.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/EnumName.h"

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

using Shared::Services::Keyboard::VirtualKey;

Shortcut::Shortcut(ShortcutKeyCommand action, const ShortcutKey& shortcutKey)
    : _action(action)
    , _actionDescription(Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(Shared::Types::EnumName(action)))
    , _shortcutKey(shortcutKey)
{
    for (const auto& key : GetKeys(shortcutKey))
        _keys.Add(key);
}

QList<ColouredVirtualKey> Shortcut::GetKeys(const ShortcutKey& shortcutKey)
{
    QList<ColouredVirtualKey> keys;
    // Control, Shift, S becomes Control, None, Shift, None, S, each None standing for a plus sign.
    for (const VirtualKey key :
         Shared::Foundation::ListExtensions::InsertBetweenElements(shortcutKey.GetVirtualKeys(), VirtualKey::None))
        keys.append(ColouredVirtualKey(key));
    // Only one None is removed: Control, None is spread to Control, None, None and ends as
    // Control, None.
    if (!keys.isEmpty() && keys.last().Key() == VirtualKey::None)
        keys.removeLast();
    return keys;
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
