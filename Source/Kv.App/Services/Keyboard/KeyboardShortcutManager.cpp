#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QQuickItem>

namespace Kestrova::Services {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Keyboard::VirtualKey;

namespace {

// A delegate of a grid view sits in the view's content item.
bool IsGridViewItem(QObject* element)
{
    auto* item = qobject_cast<QQuickItem*>(element);
    for (int depth = 0; item && depth < 3; ++depth, item = item->parentItem()) {
        if (item->inherits("QQuickGridView"))
            return depth > 0;
    }
    return false;
}

// A list whose rows answer Delete and Enter themselves (an outline's rows
// delete and follow) says so with keepsRowKeys; its focused row is a
// delegate a level or two below it.
bool HasKeepingListAbove(QObject* element, const char* property)
{
    auto* item = qobject_cast<QQuickItem*>(element);
    for (int depth = 0; item && depth < 4; ++depth, item = item->parentItem()) {
        if (item->property(property).toBool())
            return true;
    }
    return false;
}

bool IsRowOfListKeepingItsKeys(QObject* element)
{
    return HasKeepingListAbove(element, "keepsRowKeys");
}

// A list walked with the arrows (a popup's rows, the search's results)
// says so with keepsArrowKeys: the arrows, Enter, Space and Escape are its own.
bool IsListKeepingItsArrowKeys(QObject* element)
{
    return HasKeepingListAbove(element, "keepsArrowKeys");
}

} // namespace

KeyboardShortcutManager::KeyboardShortcutManager(
    std::shared_ptr<KeyboardShortcutManagerConfiguration::ICustomService> customKeyboardShortcutService,
    std::shared_ptr<KeyboardShortcutManagerConfiguration::ICommandsFactory> shortcutKeyCommandFactory,
    std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider> keyboardInputProvider,
    std::shared_ptr<const CommandFlags> commandAllowsRepeatedCallsConfiguration,
    std::shared_ptr<const CommandFlags> commandAllowsSeparateHoldActionConfiguration)
    : Base(std::move(customKeyboardShortcutService), std::move(shortcutKeyCommandFactory),
           std::move(keyboardInputProvider), std::move(commandAllowsRepeatedCallsConfiguration),
           std::move(commandAllowsSeparateHoldActionConfiguration))
    , _colorChooserKeys{VirtualKey::Up,      VirtualKey::Down,  VirtualKey::Left,  VirtualKey::Right,
                        VirtualKey::Enter,   VirtualKey::Execute, VirtualKey::Space, VirtualKey::Escape}
{
}

bool KeyboardShortcutManager::HandleUnknownUIElementWithFocus(QObject* focusedElement, VirtualKey key)
{
    // The colour chooser's swatch wrapper, known by its class name as the grid
    // is: the keyboard service sits below the controls.
    const bool isSwatch = focusedElement && focusedElement->inherits("Kestrova::Controls::ShadowWrapper");
    if (isSwatch || IsGridViewItem(focusedElement))
        return _colorChooserKeys.contains(key);
    if (IsListKeepingItsArrowKeys(focusedElement))
        return key == VirtualKey::Up || key == VirtualKey::Down || key == VirtualKey::Left || key == VirtualKey::Right
            || key == VirtualKey::Enter || key == VirtualKey::Space || key == VirtualKey::Escape;
    if (IsRowOfListKeepingItsKeys(focusedElement))
        return key == VirtualKey::Delete || key == VirtualKey::Enter;
    return false;
}

KeyboardShortcutManagerFactory::KeyboardShortcutManagerFactory(
    std::shared_ptr<KeyboardShortcutManagerConfiguration::ICustomService> customKeyboardShortcutService,
    std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider> keyboardInputProvider,
    std::shared_ptr<KeyboardShortcutManagerConfiguration::ICommandsFactory> shortcutKeyCommandsFactory)
    : _customKeyboardShortcutService(std::move(customKeyboardShortcutService))
    , _keyboardInputProvider(std::move(keyboardInputProvider))
    , _shortcutKeyCommandsFactory(std::move(shortcutKeyCommandsFactory))
{
    if (!_customKeyboardShortcutService)
        throw ArgumentNullException(QStringLiteral("customKeyboardShortcutService"));
    if (!_keyboardInputProvider)
        throw ArgumentNullException(QStringLiteral("keyboardInputProvider"));
    if (!_shortcutKeyCommandsFactory)
        throw ArgumentNullException(QStringLiteral("shortcutKeyCommandsFactory"));
}

std::shared_ptr<KeyboardShortcutManager> KeyboardShortcutManagerFactory::Create() const
{
    return std::make_shared<KeyboardShortcutManager>(
        _customKeyboardShortcutService, _shortcutKeyCommandsFactory, _keyboardInputProvider,
        std::make_shared<const KeyboardShortcutManagerConfiguration::CommandFlags>(
            KeyboardShortcutManagerConfiguration::ShortcutKeyCommandAllowsRepeatedCalls()),
        std::make_shared<const KeyboardShortcutManagerConfiguration::CommandFlags>(
            KeyboardShortcutManagerConfiguration::ShortcutKeyCommandSeparateHoldAction()));
}

} // namespace Kestrova::Services
