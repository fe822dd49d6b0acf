#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ColouredVirtualKey.h"

#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QList>
#include <QString>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// One row of the shortcut screens: a command and one of its combinations.
// A snapshot: the captions are built once, so a changed ShortcutKey leaves
// Keys as they were; a different combination takes a new Shortcut.
class Shortcut
{
public:
    using ShortcutKey = Shared::Services::Keyboard::ShortcutKey;
    using ShortcutKeyCommand = Services::Keyboard::ShortcutKeyCommand;
    using KeyCollection = Shared::Types::Collections::ObservableCollection<ColouredVirtualKey>;

    // The description is the command's name looked up as a text key, so an
    // untranslated command shows its own name.
    Shortcut(ShortcutKeyCommand action, const ShortcutKey& shortcutKey);

    const ShortcutKey& GetShortcutKey() const { return _shortcutKey; }
    void SetShortcutKey(const ShortcutKey& value) { _shortcutKey = value; }
    ShortcutKeyCommand Action() const { return _action; }
    const QString& ActionDescription() const { return _actionDescription; }
    void SetActionDescription(const QString& value) { _actionDescription = value; }
    KeyCollection& Keys() { return _keys; }
    const KeyCollection& Keys() const { return _keys; }

    // The captions of a combination: its keys with a None between each two,
    // white; a trailing None (modifiers without a main key) is dropped, so
    // such a combination ends in one separator. The empty combination has
    // no captions.
    static QList<ColouredVirtualKey> GetKeys(const ShortcutKey& shortcutKey);

private:
    ShortcutKeyCommand _action;
    QString _actionDescription;
    ShortcutKey _shortcutKey;
    KeyCollection _keys;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
