/*
 * Drives a keyboard shortcut manager through a fake input provider, fake key tables and a virtual
 * clock, and records which actions run. The manager keeps a stack of contexts; a key press is
 * looked up from the head downwards, as far as the fallback flags allow, and mapped through a
 * table to a command and its action. A focused control may keep a key for itself. For commands
 * with a separate hold action, time decides between tap and hold, so those tests advance the clock
 * by hand.
 */
#include "Keyboard/KeyboardTestSupport.h"

#include "Kv.Shared.Services.UI/Keyboard/KeyboardShortcutManagerBase.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace keyboard_shortcut_manager_base_test {

using namespace KeyboardTests;
using namespace std::chrono_literals;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;

namespace {

using Manager = KeyboardShortcutManagerBase<Context, Command>;
using ActionSet = ShortcutCommandActionSet<Context, Command>;
using Flags = Manager::CommandFlags;

const ShortcutKey CtrlS(VirtualKey::S, true, false, false);
const ShortcutKey CtrlZ(VirtualKey::Z, true, false, false);
const ShortcutKey Space(VirtualKey::Space, false, false, false);
// Hold and release are keys of their own: 32, the code of Space, is added to a marker value, so
// one physical key can have three table entries.
const ShortcutKey HoldSpace(ShortcutKey::HOLD + 32);
const ShortcutKey ReleaseSpace(ShortcutKey::RELEASE + 32);
const ShortcutKey Escape(VirtualKey::Escape, false, false, false);
const ShortcutKey Right(VirtualKey::Right, false, false, false);
const ShortcutKey N(VirtualKey::N, false, false, false);

class KeyboardShortcutManagerBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is global, so the previous one is kept and put back in TearDown.
        _previousTime = TimeSource::SetCurrent(_time);
        Logger::Attach(_log);
        // Filled before a context is opened, since the manager asks for a table at that moment.
        // Some keys appear in two contexts, such as Escape in Dialog and Settings, so the action
        // that runs shows which context answered.
        _tables->Tables[Context::Workspace] = {{CtrlS, Command::Save}, {CtrlZ, Command::Undo}, {Space, Command::Pan},
                                               {HoldSpace, Command::Pan}, {ReleaseSpace, Command::Pan},
                                               {Right, Command::Next}, {N, Command::Next}};
        _tables->Tables[Context::Dialog] = {{Escape, Command::Close}, {CtrlZ, Command::Undo}};
        _tables->Tables[Context::Settings] = {{Escape, Command::Close}, {CtrlS, Command::Save}};
    }

    void TearDown() override
    {
        // The manager goes first, while its log and the virtual clock are still installed.
        _manager.reset();
        Logger::Detach(_log);
        TimeSource::SetCurrent(_previousTime);
    }

    // Flags left out mean that no command accepts repeats or has a separate hold action. A second
    // call replaces the manager, so a reference from an earlier call is then dangling.
    Manager& Create(Flags repeat = {}, Flags hold = {})
    {
        _manager = std::make_unique<Manager>(_service, _tables, _input, std::make_shared<const Flags>(std::move(repeat)),
                                             std::make_shared<const Flags>(std::move(hold)));
        return *_manager;
    }

    // Actions that append "<context>:<command>" to the fired list.
    ActionSet Actions(Context context, std::initializer_list<Command> commands)
    {
        ActionSet::CommandActions actions;
        for (Command command : commands) {
            // Runs after the loop has ended, so context and command are captured by value.
            actions[command] = [this, context, command] {
                Fired.append(Kestrova::Shared::Types::EnumName(context) + QStringLiteral(":") +
                             Kestrova::Shared::Types::EnumName(command));
            };
        }
        return ActionSet(context, std::move(actions));
    }

    ActionSet PanActions(Context context)
    {
        ActionSet::CommandActions actions;
        actions[Command::Pan] = [this] { Fired.append(QStringLiteral("pan")); };
        return ActionSet(context, std::move(actions));
    }

    bool Tap(VirtualKey key, std::set<VirtualKey> modifiers = {})
    {
        // The answer is that of the key-down; what the key-up returns is dropped, so tests of
        // key-up call Release themselves.
        const bool handled = _input->Press(key, modifiers);
        _input->Release(key, modifiers);
        return handled;
    }

    std::shared_ptr<VirtualTimeSource> _time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> _previousTime;
    std::shared_ptr<ErrorRecorder> _log = std::make_shared<ErrorRecorder>();
    std::shared_ptr<FakeCustomShortcuts> _service = std::make_shared<FakeCustomShortcuts>();
    std::shared_ptr<FakeTables> _tables = std::make_shared<FakeTables>();
    std::shared_ptr<FakeInputProvider> _input = std::make_shared<FakeInputProvider>();
    std::unique_ptr<Manager> _manager;
    // Actions append here in the order they run, so comparing the list checks order and count
    // together.
    QStringList Fired;
};

TEST_F(KeyboardShortcutManagerBaseTest, MissingDependenciesAreNamedInOrder)
{
    auto flags = std::make_shared<const Flags>();
    // A null message stands for an exception whose own message is empty.
    auto check = [](auto&& construct, const char* param, const char* message) {
        try {
            construct();
            ADD_FAILURE() << "no error for " << param;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(param));
            EXPECT_EQ(e.Message(), message ? QString::fromLatin1(message) : QString());
        }
    };
    // With everything null, the first check to fail names the parameter, which fixes the order:
    // the service comes first.
    check([&] { Manager(nullptr, nullptr, nullptr, nullptr, nullptr); }, "customKeyboardShortcutService",
          "'customKeyboardShortcutService' cannot be null");
    check([&] { Manager(_service, nullptr, _input, flags, flags); }, "shortcutKeyCommandFactory",
          "'shortcutKeyCommandFactory' cannot be null");
    check([&] { Manager(_service, _tables, _input, nullptr, flags); }, "commandAllowsRepeatedCallsConfiguration",
          "'commandAllowsRepeatedCallsConfiguration' cannot be null");
    check([&] { Manager(_service, _tables, _input, flags, nullptr); }, "commandAllowsSeparateHoldActionConfiguration",
          "'commandAllowsSeparateHoldActionConfiguration' cannot be null");
    check([&] { Manager(_service, _tables, nullptr, flags, flags); }, "keyboardInputProvider", nullptr);
    // A constructor that throws must not leave handlers behind on the fakes it was given.
    EXPECT_EQ(_input->HandlerCount(), 0u);
    EXPECT_EQ(_service->HandlerCount(), 0u);
}

TEST_F(KeyboardShortcutManagerBaseTest, WithoutContextKeysAreLeftAlone)
{
    Create();
    EXPECT_TRUE(_input->Press(VirtualKey::S, {VirtualKey::Control}, true));
    EXPECT_FALSE(_input->Release(VirtualKey::S, {VirtualKey::Control}, true));
    EXPECT_TRUE(Fired.isEmpty());
}

TEST_F(KeyboardShortcutManagerBaseTest, PressRunsTheMappedAction)
{
    auto& manager = Create();
    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save, Command::Undo}), false);
    EXPECT_TRUE(Tap(VirtualKey::S, {VirtualKey::Control}));
    EXPECT_FALSE(Tap(VirtualKey::S));          // plain S is not in the table
    EXPECT_FALSE(Tap(VirtualKey::Control));    // a modifier alone is key None
    EXPECT_EQ(Fired, QStringList{"Workspace:Save"});
}

TEST_F(KeyboardShortcutManagerBaseTest, RepeatsFireOnlyForCommandsThatAcceptThem)
{
    // Next alone accepts repeats; Save is missing from the flags, which counts as no.
    auto& manager = Create({{Command::Next, true}});
    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save, Command::Next}), false);
    // Presses without a release in between are auto-repeat: three give one Save. The release ends
    // that, so the fourth press gives the second.
    for (int i = 0; i < 3; ++i)
        _input->Press(VirtualKey::S, {VirtualKey::Control});
    _input->Release(VirtualKey::S, {VirtualKey::Control});
    _input->Press(VirtualKey::S, {VirtualKey::Control});
    _input->Release(VirtualKey::S, {VirtualKey::Control});
    EXPECT_EQ(Fired, (QStringList{"Workspace:Save", "Workspace:Save"}));

    Fired.clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(_input->Press(VirtualKey::Right));
    EXPECT_EQ(Fired.size(), 3);
}

// A fallback flag lets a key that its context does not map go on to the context below.
struct FallbackCase
{
    const char* name;
    bool bottomFallback, middleFallback, headFallback;
    VirtualKey key;
    std::set<VirtualKey> modifiers;
    const char* fired; // null: nothing fires
};

TEST_F(KeyboardShortcutManagerBaseTest, ContextFallback)
{
    // Stack, head first: Dialog (Escape, Ctrl+Z), Settings (Escape, Ctrl+S), Workspace (Ctrl+S, Ctrl+Z, ...).
    const FallbackCase cases[] = {
        {"head has it", false, false, false, VirtualKey::Escape, {}, "Dialog:Close"},
        {"head without fallback", true, true, false, VirtualKey::S, {VirtualKey::Control}, nullptr},
        {"found in the middle", false, true, true, VirtualKey::S, {VirtualKey::Control}, "Settings:Save"},
        {"found in the bottom", false, true, true, VirtualKey::N, {}, "Workspace:Next"},
        {"stops at a lower context without fallback", false, false, true, VirtualKey::N, {}, nullptr},
        {"head has it over lower ones", false, true, true, VirtualKey::Z, {VirtualKey::Control}, "Dialog:Undo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fired.clear();
        auto& manager = Create();
        // Contexts are pushed bottom first, and the last one set is the head. For N with only the
        // head's fallback on, Dialog passes the key to Settings, which has no N and stops it, so
        // Next in Workspace is not reached.
        manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save, Command::Undo, Command::Next}),
                                  c.bottomFallback);
        manager.SetCurrentContext(Actions(Context::Settings, {Command::Close, Command::Save}), c.middleFallback);
        manager.SetCurrentContext(Actions(Context::Dialog, {Command::Close, Command::Undo}), c.headFallback);
        EXPECT_EQ(Tap(c.key, c.modifiers), c.fired != nullptr);
        EXPECT_EQ(Fired, c.fired ? QStringList{QString::fromLatin1(c.fired)} : QStringList{});
    }
}

TEST_F(KeyboardShortcutManagerBaseTest, RemoveContextTakesTheEntryNearestTheHeadAndRestoresFocus)
{
    QQuickWindow window;
    QQuickItem viewer(window.contentItem());
    QQuickItem other(window.contentItem());
    auto& manager = Create();
    manager.SetDefaultFocusControl(&viewer);

    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save}), true);
    manager.SetCurrentContext(Actions(Context::Dialog, {Command::Close}), false);
    manager.SetCurrentContext(Actions(Context::Dialog, {Command::Close}), false);
    // Dialog is on the stack twice, and one call takes away one entry.
    manager.RemoveContext(Context::Dialog);
    EXPECT_TRUE(Tap(VirtualKey::Escape)); // the second Dialog entry is still the head
    // Ctrl+S is in Workspace, but the remaining Dialog entry does not fall back.
    EXPECT_FALSE(Tap(VirtualKey::S, {VirtualKey::Control}));

    other.forceActiveFocus();
    // Focus returns to the default control even when the removed context lies below the head.
    manager.RemoveContext(Context::Workspace); // not the head
    EXPECT_TRUE(viewer.hasFocus());
    manager.RemoveContext(Context::Settings); // not open: nothing happens
    manager.RemoveContext(Context::Dialog);
    EXPECT_FALSE(Tap(VirtualKey::Escape));
    EXPECT_EQ(Fired, (QStringList{"Dialog:Close"}));
}

TEST_F(KeyboardShortcutManagerBaseTest, FocusFilterKeepsKeysForControls)
{
    QQmlEngine engine;
    auto& manager = Create();
    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save, Command::Next, Command::Pan}), false);

    // When the provider cannot tell where focus is, the key is left alone, although Save is mapped
    // and has an action.
    _input->CanTellFocus = false;
    EXPECT_FALSE(Tap(VirtualKey::S, {VirtualKey::Control}));
    _input->CanTellFocus = true;

    struct FocusCase
    {
        const char* type;
        VirtualKey key;
        std::set<VirtualKey> modifiers;
        bool fires;
    };
    // Text controls keep the keys tried here, even Ctrl+S; a slider keeps Right, a combo box Right
    // and Space, and check boxes, radio buttons and buttons keep Space. Other keys go on to the
    // shortcuts, so N works over a combo box but not in a text area.
    const FocusCase cases[] = {
        {"TextField", VirtualKey::S, {VirtualKey::Control}, false},
        {"TextArea", VirtualKey::N, {}, false},
        {"Slider", VirtualKey::Right, {}, false},
        {"Slider", VirtualKey::S, {VirtualKey::Control}, true},
        {"ComboBox", VirtualKey::Right, {}, false},
        {"ComboBox", VirtualKey::Space, {}, false},
        {"ComboBox", VirtualKey::N, {}, true},
        {"CheckBox", VirtualKey::Space, {}, false},
        {"RadioButton", VirtualKey::Space, {}, false},
        {"CheckBox", VirtualKey::Right, {}, true},
        {"Button", VirtualKey::Space, {}, false},
        {"Button", VirtualKey::N, {}, true},
        {"Item", VirtualKey::Space, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(static_cast<int>(c.key)));
        auto control = CreateControl(engine, QString::fromLatin1(c.type));
        ASSERT_NE(control, nullptr);
        _input->Focused = control.get();
        Fired.clear();
        EXPECT_EQ(Tap(c.key, c.modifiers), c.fires);
        EXPECT_EQ(Fired.size(), c.fires ? 1 : 0);
    }
    // The control this was last set to was destroyed at the end of the loop body.
    _input->Focused = nullptr;
}

TEST_F(KeyboardShortcutManagerBaseTest, AFocusedMenuKeepsItsArrowsAndEnter)
{
    QQmlEngine engine;
    auto& manager = Create();
    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save, Command::Next}), false);
    // The inner property lets the test reach the button. Focus is on that button, not on the
    // popup, so the popup has to be recognised from an item inside it.
    auto popup = CreateControl(engine, QStringLiteral("Popup { property Item inner: entry; contentItem: Item { Button { id: entry } } }"));
    ASSERT_NE(popup, nullptr);
    _input->Focused = popup->property("inner").value<QQuickItem*>();
    ASSERT_NE(_input->Focused, nullptr);
    struct Case
    {
        VirtualKey Key;
        std::set<VirtualKey> Modifiers;
        bool Fires;
    };
    // Right walks a menu; N and Ctrl+S are still the window's.
    for (const Case& c : {Case{VirtualKey::Right, {}, false}, Case{VirtualKey::N, {}, true},
                         Case{VirtualKey::S, {VirtualKey::Control}, true}}) {
        Fired.clear();
        EXPECT_EQ(Tap(c.Key, c.Modifiers), c.Fires) << static_cast<int>(c.Key);
    }
    _input->Focused = nullptr;
}

// Regression: Escape on a tile of the tool's options panel, which opens as a
// popup without being one, picked Pan behind it as well as closing it.
TEST_F(KeyboardShortcutManagerBaseTest, APanelThatSaysItIsAPopupKeepsEscape)
{
    QQmlEngine engine;
    auto& manager = Create();
    manager.SetCurrentContext(Actions(Context::Settings, {Command::Close, Command::Save}), false);
    // Focus is on the tile, which carries no isPopup itself; the flag has to be found on the item
    // around it. Settings maps Escape to Close, so a key not held back would run an action.
    auto panel = CreateControl(engine, QStringLiteral("Item { readonly property bool isPopup: true; property Item inner: tile; Rectangle { id: tile } }"));
    ASSERT_NE(panel, nullptr);
    _input->Focused = panel->property("inner").value<QQuickItem*>();
    ASSERT_NE(_input->Focused, nullptr);
    Fired.clear();
    EXPECT_FALSE(Tap(VirtualKey::Escape, {}));
    EXPECT_TRUE(Fired.empty());
    EXPECT_TRUE(Tap(VirtualKey::S, {VirtualKey::Control})) << "the window's other keys still work";
    _input->Focused = nullptr;
}

// Overrides the question asked for focused elements of no known kind: true leaves the key to the
// element, false lets the shortcut run.
class KeepsEverythingManager final : public Manager
{
public:
    using Manager::Manager;

protected:
    bool HandleUnknownUIElementWithFocus(QObject* focusedElement, VirtualKey) override
    {
        return focusedElement != nullptr;
    }
};

TEST_F(KeyboardShortcutManagerBaseTest, UnknownFocusedElementsAskTheDerivedManager)
{
    KeepsEverythingManager manager(_service, _tables, _input, std::make_shared<const Flags>(),
                                   std::make_shared<const Flags>());
    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Next}), false);
    // A bare QObject is no control the manager knows, so the override decides.
    QObject element;
    _input->Focused = &element;
    EXPECT_FALSE(Tap(VirtualKey::N));
    _input->Focused = nullptr;
    EXPECT_TRUE(Tap(VirtualKey::N));
}

TEST_F(KeyboardShortcutManagerBaseTest, DisableGatesKeysButNotTheStack)
{
    auto& manager = Create();
    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save}), false);
    manager.Disable();
    EXPECT_FALSE(Tap(VirtualKey::S, {VirtualKey::Control}));
    // Set while disabled, yet kept: after Enable this context is the head and answers Escape.
    manager.SetCurrentContext(Actions(Context::Dialog, {Command::Close}), false);
    manager.Enable();
    EXPECT_TRUE(Tap(VirtualKey::Escape));
    EXPECT_EQ(Fired, QStringList{"Dialog:Close"});
}

class HoldTest : public KeyboardShortcutManagerBaseTest
{
protected:
    // Opens Workspace with Pan accepting repeats and having its own hold action. All three Space
    // entries lead to that one action, so callers tell tap, hold and release apart by count and
    // time.
    Manager& CreateForPan()
    {
        auto& manager = Create({{Command::Pan, true}}, {{Command::Pan, true}});
        ActionSet::CommandActions actions;
        actions[Command::Pan] = [this] { Fired.append(QStringLiteral("pan")); };
        manager.SetCurrentContext(ActionSet(Context::Workspace, std::move(actions)), false);
        return manager;
    }
};

TEST_F(HoldTest, TapFiresTheOrdinaryActionOnKeyUp)
{
    CreateForPan();
    // The press answers false because it is still open whether this becomes a tap or a hold.
    EXPECT_FALSE(_input->Press(VirtualKey::Space));
    EXPECT_TRUE(Fired.isEmpty());
    _time->Advance(100ms);
    EXPECT_TRUE(_input->Release(VirtualKey::Space));
    // 100 ms is below the 150 ms of a hold, and the key-up ended the wait: another second adds
    // nothing.
    _time->Advance(1s);
    EXPECT_EQ(Fired, QStringList{"pan"});
}

TEST_F(HoldTest, HoldFiresHoldThenRelease)
{
    // The hold and release entries map to the same command; tell them apart by
    // counting: hold at 150 ms, nothing on repeats, release on key-up.
    CreateForPan();
    _input->Press(VirtualKey::Space);
    // The limit is exact: nothing at 149 ms, the hold action at 150 ms.
    _time->Advance(149ms);
    EXPECT_TRUE(Fired.isEmpty());
    _time->Advance(1ms);
    EXPECT_EQ(Fired.size(), 1);
    // Pan accepts repeats, yet during a hold they neither run an action nor count as handled.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(_input->Press(VirtualKey::Space)); // auto-repeat
    _time->Advance(1s);
    EXPECT_EQ(Fired.size(), 1);
    EXPECT_TRUE(_input->Release(VirtualKey::Space));
    EXPECT_EQ(Fired.size(), 2);
    EXPECT_EQ(_time->PendingCount(), 0u);
}

TEST_F(HoldTest, HoldAndReleaseUseTheirOwnTableEntries)
{
    // Three different commands make visible which entry was used. The table is replaced before the
    // context is opened, which is when the manager asks for it.
    _tables->Tables[Context::Workspace] = {{Space, Command::Pan}, {HoldSpace, Command::Save},
                                           {ReleaseSpace, Command::Undo}};
    auto& manager = Create({{Command::Pan, true}}, {{Command::Pan, true}});
    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Pan, Command::Save, Command::Undo}), false);

    _input->Press(VirtualKey::Space);
    _time->Advance(150ms);
    // This repeat arrives after the hold has fired; with it, the key-up runs the release entry,
    // here Undo.
    _input->Press(VirtualKey::Space);
    _input->Release(VirtualKey::Space);
    EXPECT_EQ(Fired, (QStringList{"Workspace:Save", "Workspace:Undo"}));

    // Held past 150 ms, released before the first repeat: hold, then the ordinary action.
    Fired.clear();
    _input->Press(VirtualKey::Space);
    _time->Advance(200ms);
    _input->Release(VirtualKey::Space);
    EXPECT_EQ(Fired, (QStringList{"Workspace:Save", "Workspace:Pan"}));
}

TEST_F(HoldTest, DisableDoesNotStopAPendingHold)
{
    auto& manager = CreateForPan();
    _input->Press(VirtualKey::Space);
    // Disable turns away new keys; the wait begun by the earlier press runs on to 150 ms.
    manager.Disable();
    _time->Advance(150ms);
    EXPECT_EQ(Fired, QStringList{"pan"});
}

TEST_F(HoldTest, DisposeStopsThePendingHold)
{
    auto& manager = CreateForPan();
    _input->Press(VirtualKey::Space);
    manager.Dispose();
    manager.Dispose();
    _time->Advance(1s);
    EXPECT_TRUE(Fired.isEmpty());
    EXPECT_EQ(_input->HandlerCount(), 0u);
    EXPECT_EQ(_service->HandlerCount(), 0u);
}

TEST_F(HoldTest, DestroyingTheManagerStopsThePendingHold)
{
    CreateForPan();
    _input->Press(VirtualKey::Space);
    // The wait was started by the manager and must end with it, or its callback would run on a
    // destroyed object.
    _manager.reset();
    _time->Advance(1s);
    EXPECT_TRUE(Fired.isEmpty());
}

TEST_F(KeyboardShortcutManagerBaseTest, CustomShortcutChangeRebuildsTheStackInOrder)
{
    auto& manager = Create();
    _service->RaiseChanged(); // nothing open: nothing asked
    EXPECT_TRUE(_tables->Requests.empty());

    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save, Command::Next}), true);
    manager.SetCurrentContext(Actions(Context::Settings, {Command::Close, Command::Save}), false);
    manager.SetCurrentContext(Actions(Context::Dialog, {Command::Close, Command::Undo}), true);
    // Opening the three contexts asked for their tables too; cleared so that the rebuild alone is
    // counted.
    _tables->Requests.clear();

    // The user moved Close from Escape to Ctrl+W in the dialog.
    const ShortcutKey ctrlW(VirtualKey::W, true, false, false);
    _tables->Tables[Context::Dialog] = {{ctrlW, Command::Close}, {CtrlZ, Command::Undo}};
    _service->RaiseChanged();

    // Tables are asked for from the bottom up, the order in which the contexts were opened, and
    // Dialog is the head again afterwards.
    EXPECT_EQ(_tables->Requests, (std::vector<Context>{Context::Workspace, Context::Settings, Context::Dialog}));
    // The recorded actions close nothing, so the stack stays the same for all three taps. The
    // fallback flags have to survive the rebuild for the next two answers to hold.
    EXPECT_TRUE(Tap(VirtualKey::W, {VirtualKey::Control}));
    EXPECT_TRUE(Tap(VirtualKey::Escape));                        // falls back to Settings
    EXPECT_FALSE(Tap(VirtualKey::N));                            // Settings does not fall back
    EXPECT_EQ(Fired, (QStringList{"Dialog:Close", "Settings:Close"}));
}

TEST_F(KeyboardShortcutManagerBaseTest, FailingActionIsLoggedAndDoesNotEscape)
{
    auto& manager = Create();
    // Undo alone has an action. Ctrl+S still maps to Save through the table, so it counts as
    // handled and leaves an error about the missing action.
    ActionSet::CommandActions actions;
    actions[Command::Undo] = [] { throw std::runtime_error("undo failed"); };
    manager.SetCurrentContext(ActionSet(Context::Workspace, std::move(actions)), false);

    EXPECT_TRUE(Tap(VirtualKey::S, {VirtualKey::Control})); // Save has no action here
    // The exception stays inside the manager: the key counts as handled and the text goes to the
    // log.
    EXPECT_TRUE(Tap(VirtualKey::Z, {VirtualKey::Control}));
    ASSERT_EQ(_log->Errors.size(), 2);
    EXPECT_TRUE(_log->Errors[0].contains("No action has been mapped for shortcut [CTRL + S]")) << _log->Errors[0].toStdString();
    EXPECT_TRUE(_log->Errors[1].contains("undo failed"));
    EXPECT_TRUE(_log->Unhandled);
}

TEST_F(KeyboardShortcutManagerBaseTest, ContextChangesAreLogged)
{
    auto& manager = Create();
    manager.SetCurrentContext(Actions(Context::Dialog, {Command::Close}), true);
    manager.RemoveContext(Context::Dialog);
    EXPECT_TRUE(_log->Messages.filter("Keyboard Shortcut Context set to 'Dialog'").size() == 1);
    EXPECT_TRUE(_log->Messages.filter("Removed Keyboard Shortcut Context 'Dialog' at 0").size() == 1);
}

TEST_F(KeyboardShortcutManagerBaseTest, ActionMayChangeTheStack)
{
    auto& manager = Create();
    ActionSet::CommandActions actions;
    // The action removes the very stack entry it was started from, so the manager must be able to
    // finish the call after that entry is gone.
    actions[Command::Close] = [&] { manager.RemoveContext(Context::Dialog); };
    manager.SetCurrentContext(Actions(Context::Workspace, {Command::Save}), true);
    manager.SetCurrentContext(ActionSet(Context::Dialog, std::move(actions)), false);
    EXPECT_TRUE(Tap(VirtualKey::Escape));
    // Dialog had no fallback, so Ctrl+S reaching Workspace shows that the entry is really gone.
    EXPECT_TRUE(Tap(VirtualKey::S, {VirtualKey::Control}));
    EXPECT_EQ(Fired, QStringList{"Workspace:Save"});
}

} // namespace

} // namespace keyboard_shortcut_manager_base_test
