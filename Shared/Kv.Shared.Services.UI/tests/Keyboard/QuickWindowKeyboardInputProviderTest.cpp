#include "Keyboard/KeyboardTestSupport.h"

#include "Kv.Shared.Services.UI/Keyboard/KeyboardShortcutManagerBase.h"
#include "Kv.Shared.Services.UI/Keyboard/QuickWindowKeyboardInputProvider.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace quick_window_keyboard_input_provider_test {

using namespace KeyboardTests;

namespace {

using Manager = KeyboardShortcutManagerBase<Context, Command>;
using ActionSet = ShortcutCommandActionSet<Context, Command>;

bool Send(QQuickWindow& window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

class QuickWindowKeyboardInputProviderTest : public ::testing::Test
{
protected:
    QQuickWindow _window;
    std::shared_ptr<QuickWindowKeyboardInputProvider> _input =
        std::make_shared<QuickWindowKeyboardInputProvider>(&_window);
};

TEST_F(QuickWindowKeyboardInputProviderTest, KeyPressReachesTheMappedCommand)
{
    auto tables = std::make_shared<FakeTables>();
    tables->Tables[Context::Workspace] = {{ShortcutKey(VirtualKey::S, true, false, false), Command::Save}};
    auto flags = std::make_shared<const Manager::CommandFlags>();
    Manager manager(std::make_shared<FakeCustomShortcuts>(), tables, _input, flags, flags);

    int saves = 0;
    manager.SetCurrentContext(ActionSet(Context::Workspace, {{Command::Save, [&] { ++saves; }}}), false);

    // A focused item behind the filter must not see a key the shortcut took.
    QQuickItem item(_window.contentItem());
    int itemKeys = 0;
    struct KeyCounter : QObject
    {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &itemKeys;
    item.installEventFilter(&counter);
    item.forceActiveFocus();

    Send(_window, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    Send(_window, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);

    Send(_window, QEvent::KeyPress, Qt::Key_S, Qt::NoModifier);
    Send(_window, QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(itemKeys, 1); // only the plain S got through
}

TEST_F(QuickWindowKeyboardInputProviderTest, ReportsKeysStatesAndFocus)
{
    std::vector<std::pair<bool, VirtualKey>> seen;
    auto down = _input->KeyDown.Subscribe([&](QObject* sender, KeyRoutedEventArgs& args) {
        EXPECT_EQ(sender, &_window);
        seen.emplace_back(true, args.Key());
    });
    auto up = _input->KeyUp.Subscribe([&](QObject*, KeyRoutedEventArgs& args) { seen.emplace_back(false, args.Key()); });

    Send(_window, QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(_input->GetKeyState(VirtualKey::A), CoreVirtualKeyStates::Down);
    EXPECT_EQ(_input->GetKeyState(VirtualKey::Control), CoreVirtualKeyStates::Down);
    EXPECT_EQ(_input->GetKeyState(VirtualKey::Shift), CoreVirtualKeyStates::Down);
    EXPECT_EQ(_input->GetKeyState(VirtualKey::Menu), CoreVirtualKeyStates::None);
    Send(_window, QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, true); // auto-repeat
    Send(_window, QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, true);
    Send(_window, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(_input->GetKeyState(VirtualKey::A), CoreVirtualKeyStates::None);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, VirtualKey>>{
                        {true, VirtualKey::A}, {true, VirtualKey::A}, {false, VirtualKey::A}}));

    up.Disconnect();
    Send(_window, QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(seen.size(), 3u);

    QObject* focused = &_window;
    EXPECT_TRUE(_input->TryGetFocusedElement(focused));
    QQuickItem item(_window.contentItem());
    item.forceActiveFocus();
    EXPECT_TRUE(_input->TryGetFocusedElement(focused));
    EXPECT_EQ(focused, &item);
}

} // namespace

} // namespace quick_window_keyboard_input_provider_test
