/*
 * Picks the template for a key entry by looking at the type held in the variant and then at its
 * key.
 */
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutDataTemplateSelector.h"

#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ColouredVirtualKey.h"

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

using Shared::Services::Keyboard::VirtualKey;

ShortcutDataTemplateSelector::Template ShortcutDataTemplateSelector::SelectTemplateCore(const QVariant& item)
{
    // The type must match exactly and nothing is converted, so a key stored as a plain int, or an
    // empty variant, falls through to the plus sign.
    if (item.metaType() == QMetaType::fromType<VirtualKey>())
        return item.value<VirtualKey>() != VirtualKey::None ? Template::VirtualKeyTemplate : Template::PlusTemplate;
    if (item.metaType() == QMetaType::fromType<ColouredVirtualKey>())
        return item.value<ColouredVirtualKey>().Key() != VirtualKey::None ? Template::VirtualKeyTemplate
                                                                           : Template::PlusTemplate;
    return Template::PlusTemplate;
}

QString ShortcutDataTemplateSelector::TemplateName(Template choice)
{
    return choice == Template::VirtualKeyTemplate ? QStringLiteral("VirtualKey") : QStringLiteral("Plus");
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
