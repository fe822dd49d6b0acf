/*
 * Flattens the shortcut model into nested variant maps and lists that delegates can read by role
 * name. Each level calls the one below it: a block collects its sections, a section its rows, a
 * row its keys. The role names are string literals here, so renaming one means changing the
 * delegates that read it too.
 */
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutItemData.h"

#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutDataTemplateSelector.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

namespace {

// The application's colour type, which the brush converter takes.
QVariant ShortcutItemColour(const QColor& colour)
{
    // rgba() packs the colour as 0xAARRGGBB, so opaque red 255, green 174, blue 67 passes as
    // 0xFFFFAE43.
    return QVariant::fromValue(Shared::Types::Color::ColorComponents(static_cast<uint32_t>(colour.rgba())));
}

} // namespace

QVariantMap ShortcutItemData::Key(const ColouredVirtualKey& key)
{
    const auto choice = ShortcutDataTemplateSelector::SelectTemplateCore(QVariant::fromValue(key));
    return {{QStringLiteral("Key"), static_cast<int>(key.Key())},
            {QStringLiteral("KeyColour"), ShortcutItemColour(key.KeyColour())},
            {QStringLiteral("Template"), ShortcutDataTemplateSelector::TemplateName(choice)}};
}

QVariantList ShortcutItemData::Keys(const Shortcut& row)
{
    QVariantList keys;
    for (const auto& key : row.Keys())
        keys.append(Key(key));
    return keys;
}

QVariantMap ShortcutItemData::Row(const std::shared_ptr<Shortcut>& row)
{
    if (!row)
        return {};
    // The shared pointer travels inside the map, so a delegate can hand the very same row back to
    // a command, and the map keeps it alive.
    return {{QStringLiteral("ActionDescription"), row->ActionDescription()},
            {QStringLiteral("Shortcut"), QVariant::fromValue(row)},
            {QStringLiteral("Keys"), Keys(*row)}};
}

QVariantMap ShortcutItemData::Section(const ShortcutGroup& group)
{
    QVariantList rows;
    // A null row still takes its place in the list, as an empty map.
    for (const auto& row : group.Shortcuts())
        rows.append(Row(row));
    return {{QStringLiteral("GroupName"), group.GroupName()},
            {QStringLiteral("GroupColour"), ShortcutItemColour(group.GroupColour())},
            {QStringLiteral("Shortcuts"), rows}};
}

QVariantList ShortcutItemData::Block(const ShortcutList& block)
{
    QVariantList sections;
    for (const auto& group : block)
        sections.append(Section(*group));
    return sections;
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
