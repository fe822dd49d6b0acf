// The rows, captions and template choice that both shortcut screens show.
#include "AppStrings.h"

#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/Shortcut.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutDataTemplateSelector.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutItemData.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {
namespace shortcut_display_model_test {

namespace {

using Services::Keyboard::ShortcutKeyCommand;
using Shared::Services::Keyboard::ShortcutKey;
using Shared::Services::Keyboard::VirtualKey;
using Template = ShortcutDataTemplateSelector::Template;

// Opaque white. Each caption is expected in this colour, the separators between keys as well as
// the keys.
const QColor kWhite(0xFF, 0xFF, 0xFF, 0xFF);

// Drops the colours, so that one comparison with a plain key list checks the length, the order and
// each key at once.
QList<VirtualKey> KeysOf(const QList<ColouredVirtualKey>& captions)
{
    QList<VirtualKey> keys;
    for (const auto& caption : captions)
        keys.append(caption.Key());
    return keys;
}

TEST(ShortcutDisplayModelTest, CaptionsOfCombinations)
{
    // An empty key list means that the combination must give no captions at all.
    struct Case
    {
        const char* Name;
        ShortcutKey Combination;
        QList<VirtualKey> Keys;
    };
    // The three flags stand for Ctrl, Shift and Alt, and the captions keep that order whatever the
    // main key is. Each modifier brings its own None, the separator drawn as a plus, and the main
    // key comes last without one: Ctrl+Shift+S gives 2 + 2 + 1 = 5 captions. Alt appears as Menu.
    // In "Ctrl alone" the main key is Control itself and isn't captioned a second time.
    const Case cases[] = {
        {"Ctrl+S", ShortcutKey(VirtualKey::S, true, false, false),
         {VirtualKey::Control, VirtualKey::None, VirtualKey::S}},
        {"Ctrl+Shift+S", ShortcutKey(VirtualKey::S, true, true, false),
         {VirtualKey::Control, VirtualKey::None, VirtualKey::Shift, VirtualKey::None, VirtualKey::S}},
        {"Ctrl+Shift+Alt+Delete", ShortcutKey(VirtualKey::Delete, true, true, true),
         {VirtualKey::Control, VirtualKey::None, VirtualKey::Shift, VirtualKey::None, VirtualKey::Menu, VirtualKey::None,
          VirtualKey::Delete}},
        {"F1 alone", ShortcutKey(VirtualKey::F1, false, false, false), {VirtualKey::F1}},
        // Modifiers without a main key end in one separator.
        {"Ctrl alone", ShortcutKey(VirtualKey::Control, true, false, false), {VirtualKey::Control, VirtualKey::None}},
        {"Ctrl+Alt alone", ShortcutKey(VirtualKey::None, true, false, true),
         {VirtualKey::Control, VirtualKey::None, VirtualKey::Menu, VirtualKey::None}},
        {"empty", ShortcutKey::Empty, {}},
    };
    for (const auto& c : cases) {
        const auto captions = Shortcut::GetKeys(c.Combination);
        EXPECT_EQ(KeysOf(captions), c.Keys) << c.Name;
        // KeysOf has thrown the colours away, so they are checked on the original captions.
        for (const auto& caption : captions)
            EXPECT_EQ(caption.KeyColour(), kWhite) << c.Name;
    }
}

// The captions are built from the combination the row was made with. Setting a new combination
// changes what GetShortcutKey returns but leaves Keys as it was, so a screen that wants new
// captions needs a new row.
TEST(ShortcutDisplayModelTest, RowIsASnapshotOfItsCombination)
{
    ::Kestrova::Testing::UseAppStrings();
    Shortcut row(ShortcutKeyCommand::Save, ShortcutKey(VirtualKey::S, true, false, false));
    // Fatal on purpose: the lines below index into the list.
    ASSERT_EQ(row.Keys().Count(), 3);
    EXPECT_EQ(row.Keys()[0].Key(), VirtualKey::Control);
    EXPECT_EQ(row.Keys()[1].Key(), VirtualKey::None);
    EXPECT_EQ(row.Keys()[2].Key(), VirtualKey::S);
    EXPECT_EQ(row.Action(), ShortcutKeyCommand::Save);

    row.SetShortcutKey(ShortcutKey(VirtualKey::P, false, true, true));
    EXPECT_EQ(row.GetShortcutKey(), ShortcutKey(VirtualKey::P, false, true, true));
    // Shift+Alt+P would need five captions ending in P. Three captions ending in S show that the
    // old Ctrl+S list is still there.
    ASSERT_EQ(row.Keys().Count(), 3);
    EXPECT_EQ(row.Keys()[2].Key(), VirtualKey::S);
}

// The description comes from the string service in force when it is asked for, with the command's
// name as the fallback.
TEST(ShortcutDisplayModelTest, DescriptionIsTheCommandsTextOrItsName)
{
    ::Kestrova::Testing::UseAppStrings();
    EXPECT_EQ(Shortcut(ShortcutKeyCommand::Save, ShortcutKey(VirtualKey::S, true, false, false)).ActionDescription(),
              QStringLiteral("Save"));
    EXPECT_EQ(Shortcut(ShortcutKeyCommand::ShowBookmarks, ShortcutKey(VirtualKey::B, true, false, false)).ActionDescription(),
              QStringLiteral("Show the bookmarks"));
    // The command names count from 0 and the texts from 1, so SelectFavTool3 reads as tool 4.
    EXPECT_EQ(Shortcut(ShortcutKeyCommand::SelectFavTool3, ShortcutKey(VirtualKey::Number4, false, false, false))
                  .ActionDescription(),
              QStringLiteral("Favourite tool 4"));
    // A command without a text shows its own name.
    Shared::Services::Localization::Localizer::SetService(std::make_shared<::Kestrova::Testing::KeysOnlyStrings>());
    // The string service is shared by the whole process, so the swap outlasts this row. The check
    // is a non-fatal one, which lets the call after it put the normal strings back for later tests
    // even when it fails.
    EXPECT_EQ(Shortcut(ShortcutKeyCommand::ShowBookmarks, ShortcutKey(VirtualKey::B, true, false, false)).ActionDescription(),
              QStringLiteral("ShowBookmarks"));
    ::Kestrova::Testing::UseAppStrings();
}

TEST(ShortcutDisplayModelTest, TemplateChoiceForEveryKindOfItem)
{
    struct Case
    {
        const char* Name;
        QVariant Item;
        Template Expected;
    };
    // The key template needs a variant that holds a VirtualKey or a ColouredVirtualKey other than
    // None. Everything else gets the plus: text and numbers aren't converted to keys, and an empty
    // variant is accepted too.
    const Case cases[] = {
        {"virtual key", QVariant::fromValue(VirtualKey::S), Template::VirtualKeyTemplate},
        {"none key", QVariant::fromValue(VirtualKey::None), Template::PlusTemplate},
        {"coloured key", QVariant::fromValue(ColouredVirtualKey(VirtualKey::Control)), Template::VirtualKeyTemplate},
        {"coloured separator", QVariant::fromValue(ColouredVirtualKey(VirtualKey::None)), Template::PlusTemplate},
        {"text", QVariant(QStringLiteral("S")), Template::PlusTemplate},
        {"number", QVariant(83), Template::PlusTemplate},
        {"nothing", QVariant(), Template::PlusTemplate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortcutDataTemplateSelector::SelectTemplateCore(c.Item), c.Expected) << c.Name;
    // These names are the strings that the row data carries under "Template".
    EXPECT_EQ(ShortcutDataTemplateSelector::TemplateName(Template::VirtualKeyTemplate), QStringLiteral("VirtualKey"));
    EXPECT_EQ(ShortcutDataTemplateSelector::TemplateName(Template::PlusTemplate), QStringLiteral("Plus"));
}

TEST(ShortcutDisplayModelTest, DelegatesReadKeysWithTheirTemplateAndColour)
{
    ::Kestrova::Testing::UseAppStrings();
    auto row = std::make_shared<Shortcut>(ShortcutKeyCommand::Save, ShortcutKey(VirtualKey::S, true, false, false));
    const QVariantMap data = ShortcutItemData::Row(row);
    EXPECT_EQ(data.value(QStringLiteral("ActionDescription")).toString(), QStringLiteral("Save"));
    // Compares pointers: the map must carry the same row object, not an equal copy.
    EXPECT_EQ(data.value(QStringLiteral("Shortcut")).value<std::shared_ptr<Shortcut>>(), row);
    const QVariantList keys = data.value(QStringLiteral("Keys")).toList();
    ASSERT_EQ(keys.size(), 3);
    // Ctrl+S gives Control, None, S, hence key, plus, key.
    const QStringList templates{QStringLiteral("VirtualKey"), QStringLiteral("Plus"), QStringLiteral("VirtualKey")};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap key = keys[i].toMap();
        EXPECT_EQ(key.value(QStringLiteral("Template")).toString(), templates[i]) << i;
        // In the map the colour is a ColorComponents, not the QColor that the captions return.
        EXPECT_EQ(key.value(QStringLiteral("KeyColour")).value<Shared::Types::Color::ColorComponents>(),
                  Shared::Types::Color::ColorComponents(0xFFFFFFFFu))
            << i;
    }
    EXPECT_EQ(keys[2].toMap().value(QStringLiteral("Key")).toInt(), static_cast<int>(VirtualKey::S));
    // A null row gives an empty map instead of failing.
    EXPECT_TRUE(ShortcutItemData::Row(nullptr).isEmpty());
}

} // namespace

} // namespace shortcut_display_model_test
} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
