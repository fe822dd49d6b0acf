#pragma once

#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutGroup.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// The display model as the views' delegates read it: plain maps, built anew
// with every load.
// Colours are the application's colour type, as the brush converter wants.
//   key:     { Key, KeyColour, Template } ("VirtualKey" or "Plus")
//   row:     { ActionDescription, Shortcut (the row itself), Keys }
//   section: { GroupName, GroupColour, Shortcuts }
class ShortcutItemData
{
public:
    static QVariantMap Key(const ColouredVirtualKey& key);
    static QVariantList Keys(const Shortcut& row);
    // An empty map for no row.
    static QVariantMap Row(const std::shared_ptr<Shortcut>& row);
    static QVariantMap Section(const ShortcutGroup& group);
    static QVariantList Block(const ShortcutList& block);
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
