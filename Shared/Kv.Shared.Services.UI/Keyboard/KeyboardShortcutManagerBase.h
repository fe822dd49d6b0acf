/*
 * Routes key events from the input provider to the actions of a stack of open contexts. A key down
 * is first offered to the focused control, then matched against the stack; it runs its action at
 * once or, for a shortcut with a hold action, starts a timer. The timer's tick runs the hold
 * action, and the key up runs the ordinary or the release action. These steps share the last and
 * current shortcut and the holding flags, which the key up resets. A change of the custom
 * shortcuts rebuilds every open context.
 */
#pragma once

#include "Kv.Shared.Services.UI/Keyboard/FocusedElementClassifier.h"
#include "Kv.Shared.Services.UI/Keyboard/HoldTimer.h"
#include "Kv.Shared.Services.UI/Keyboard/ICustomKeyboardShortcutService.h"
#include "Kv.Shared.Services.UI/Keyboard/IKeyboardInputProvider.h"
#include "Kv.Shared.Services.UI/Keyboard/IShortcutKeyCommandsFactory.h"
#include "Kv.Shared.Services.UI/Keyboard/KeyboardUIExtensions.h"
#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"
#include "Kv.Shared.Services.UI/Keyboard/ShortcutKeyActionSet.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Debugging.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/EnumName.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>

#include <chrono>
#include <exception>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Services::Keyboard {

// Turns a window's key presses into commands. Screens open a context when
// they become active and remove it when they go away; a key is matched
// against the context on top, falling back to the ones below where allowed.
// Besides ordinary presses a command may have a hold action (the key stays
// down for 150 ms) and a release action (the held key goes up).
//
// Everything runs on the window's UI thread. Actions run synchronously in
// the key handler; one that throws is logged as unhandled and does not reach
// Qt's event dispatch.
template <typename TContext, typename TCommand>
class KeyboardShortcutManagerBase : public IKeyboardShortcutManager<TContext, TCommand>, public Types::IDisposable
{
public:
    using CommandFlags = std::unordered_map<TCommand, bool>;
    using CommandActionSet = ShortcutCommandActionSet<TContext, TCommand>;
    using KeyActionSet = ShortcutKeyActionSet<TContext>;

    static constexpr std::chrono::milliseconds HoldInterval{150};

    KeyboardShortcutManagerBase(std::shared_ptr<ICustomKeyboardShortcutService<TCommand>> customKeyboardShortcutService,
                                std::shared_ptr<IShortcutKeyCommandsFactory<TContext, TCommand>> shortcutKeyCommandFactory,
                                std::shared_ptr<IKeyboardInputProvider> keyboardInputProvider,
                                std::shared_ptr<const CommandFlags> commandAllowsRepeatedCallsConfiguration,
                                std::shared_ptr<const CommandFlags> commandAllowsSeparateHoldActionConfiguration)
        : _sliderNavigationKeys{VirtualKey::Up,   VirtualKey::Down, VirtualKey::Left,  VirtualKey::Right,
                                VirtualKey::Home, VirtualKey::End,  VirtualKey::Escape}
        , _comboBoxKeys{VirtualKey::Up,    VirtualKey::Down,    VirtualKey::Left,  VirtualKey::Right,
                        VirtualKey::Enter, VirtualKey::Execute, VirtualKey::Space, VirtualKey::Escape}
        , _toggleControlKeys{VirtualKey::Enter, VirtualKey::Execute, VirtualKey::Space, VirtualKey::Escape}
        , _buttonKeys{VirtualKey::Enter, VirtualKey::Execute, VirtualKey::Space, VirtualKey::Escape}
    {
        // All arguments are checked before anything is stored or subscribed, so a throwing
        // constructor leaves no handler behind.
        RequireNotNull(customKeyboardShortcutService, "customKeyboardShortcutService", true);
        RequireNotNull(shortcutKeyCommandFactory, "shortcutKeyCommandFactory", true);
        RequireNotNull(commandAllowsRepeatedCallsConfiguration, "commandAllowsRepeatedCallsConfiguration", true);
        RequireNotNull(commandAllowsSeparateHoldActionConfiguration, "commandAllowsSeparateHoldActionConfiguration",
                       true);
        RequireNotNull(keyboardInputProvider, "keyboardInputProvider", false);
        _customKeyboardShortcutService = std::move(customKeyboardShortcutService);
        _TCommandsFactory = std::move(shortcutKeyCommandFactory);
        _keyboardInputProvider = std::move(keyboardInputProvider);
        _commandAllowsRepeatedCalls = std::move(commandAllowsRepeatedCallsConfiguration);
        _commandHasSeparateHoldAction = std::move(commandAllowsSeparateHoldActionConfiguration);

        // The handlers capture this, and the provider and the service are shared and may outlive
        // the manager, so the connections are kept and cut in Dispose.
        _keyDownConnection = _keyboardInputProvider->KeyDown.Subscribe(
            [this](QObject* sender, KeyRoutedEventArgs& args) { OnKeyDown(sender, args); });
        _keyUpConnection = _keyboardInputProvider->KeyUp.Subscribe(
            [this](QObject* sender, KeyRoutedEventArgs& args) { OnKeyUp(sender, args); });
        _customShortcutsConnection =
            _customKeyboardShortcutService->CustomShortcutsChanged.Subscribe([this] { OnCustomShortcutsChanged(); });
    }

    ~KeyboardShortcutManagerBase() override { Dispose(); }

    KeyboardShortcutManagerBase(const KeyboardShortcutManagerBase&) = delete;
    KeyboardShortcutManagerBase& operator=(const KeyboardShortcutManagerBase&) = delete;

    // Builds the three per-shortcut maps of the context from a new table and puts the context on
    // top of the stack. Opening a context that is already open adds a second entry.
    void SetCurrentContext(const CommandActionSet& commandActionSet, bool allowFallback) final
    {
        const TContext context = commandActionSet.Context();
        const auto table = _TCommandsFactory->CreateShortcutKeyCommands(context);
        const auto& commandActions = commandActionSet.ShortcutCommandActions();

        auto actions = std::make_shared<typename KeyActionSet::KeyActions>();
        auto allowsRepeat = std::make_shared<typename KeyActionSet::KeyFlags>();
        auto hasHold = std::make_shared<typename KeyActionSet::KeyFlags>();
        for (const auto& [shortcut, command] : table) {
            // Every shortcut of the table gets an entry in all three maps, even when the screen
            // supplied no action for its command.
            actions->emplace(shortcut, ActionFor(commandActions.get(), shortcut, command));
            allowsRepeat->emplace(shortcut, FlagOf(*_commandAllowsRepeatedCalls, command));
            hasHold->emplace(shortcut, FlagOf(*_commandHasSeparateHoldAction, command));
        }

        // The front of the vector is the top of the stack. The command set is stored as well, so
        // that the maps can be rebuilt later.
        _openContexts.insert(_openContexts.begin(),
                             OpenContext{KeyActionSet(context, std::move(actions), std::move(allowsRepeat),
                                                      std::move(hasHold), allowFallback),
                                         commandActionSet, allowFallback});

        const QString name = ContextName(context);
        WriteDebug(QStringLiteral("Context set to '%1'").arg(name));
        Diagnostics::Logging::Logger::AsVerbose(QStringLiteral("Keyboard Shortcut Context set to '%1'").arg(name))
            .WithProperty(QStringLiteral("Context"), context)
            .WithProperty(QStringLiteral("AllowFallback"), allowFallback)
            .Write();
    }

    // Removes the topmost entry of the context, wherever it lies in the stack. With B, A, B open,
    // removing B takes the first one and leaves A, B. A context that is not open leaves just a
    // debug message.
    void RemoveContext(TContext context) final
    {
        const QString name = ContextName(context);
        for (std::size_t i = 0; i < _openContexts.size(); ++i) {
            if (_openContexts[i].Set.Context() != context)
                continue;
            _openContexts.erase(_openContexts.begin() + static_cast<std::ptrdiff_t>(i));
            // The focus goes back to the default control, if it still exists, whichever entry was
            // removed.
            if (_focusControl)
                _focusControl->forceActiveFocus(Qt::TabFocusReason);
            const QString index = QString::number(i);
            WriteDebug(QStringLiteral("Removed context '%1' at %2").arg(name, index));
            Diagnostics::Logging::Logger::AsVerbose(
                QStringLiteral("Removed Keyboard Shortcut Context '%1' at %2").arg(name, index))
                .WithProperty(QStringLiteral("Context"), context)
                .Write();
            // Leaves the loop after one removal; the erase has invalidated the positions behind
            // it.
            return;
        }
        WriteDebug(QStringLiteral("Attempted to remove missing context '%1'").arg(name));
    }

    // Only Qt Quick items can take focus; anything else clears the default.
    void SetDefaultFocusControl(QObject* focusControl) final
    {
        Diagnostics::Guard::IsNotNull(focusControl, "focusControl");
        WriteDebug(QStringLiteral("Changing default focus control to object with hash %1")
                       .arg(QString::number(qHash(static_cast<const void*>(focusControl)))));
        // Held as a guarded pointer and not owned, so it turns null when the control is deleted.
        _focusControl = qobject_cast<QQuickItem*>(focusControl);
    }

    void Enable() final
    {
        _isEnabled = true;
        WriteDebug(QStringLiteral("Keyboard shortcuts enabled"));
    }

    void Disable() final
    {
        // Contexts can still be opened and removed while disabled; key events then run no ordinary
        // or release action.
        _isEnabled = false;
        WriteDebug(QStringLiteral("Keyboard shortcuts disabled"));
    }

    void ShowDebugMessages() final
    {
        // Set before the message is written, since WriteDebug is silent without it.
        // HideDebugMessages clears it after its message for the same reason.
        _showDebugMessages = true;
        WriteDebug(QStringLiteral("Debug messages shown"));
    }

    void HideDebugMessages() final
    {
        WriteDebug(QStringLiteral("Debug messages hidden"));
        _showDebugMessages = false;
    }

    // Stops listening and stops a pending hold timer; the stack stays.
    void Dispose() final
    {
        // The destructor calls Dispose again after an explicit call, so the second call must do
        // nothing.
        if (_isDisposed)
            return;
        _isDisposed = true;
        _keyDownConnection.Disconnect();
        _keyUpConnection.Disconnect();
        _customShortcutsConnection.Disconnect();
        // The pending tick captures this, so the timer has to end with the manager.
        _holdingTimer.reset();
    }

protected:
    // For focused controls this base does not classify: whether the control
    // keeps the key for itself.
    virtual bool HandleUnknownUIElementWithFocus(QObject* focusedElement, VirtualKey key)
    {
        // The element may be null, when the window reports that nothing has the focus, so an
        // override must accept that. Returning true keeps the key from the shortcuts.
        static_cast<void>(focusedElement);
        static_cast<void>(key);
        return false;
    }

private:
    // One level of the stack: the maps used for matching, and the command set and fallback flag
    // from which they can be built again.
    struct OpenContext
    {
        KeyActionSet Set;
        CommandActionSet CommandSet;
        bool AllowFallback;
    };

    static void RequireNotNull(const auto& value, const char* name, bool withMessage)
    {
        if (value != nullptr)
            return;
        const QString parameter = QString::fromLatin1(name);
        throw Diagnostics::ArgumentNullException(
            parameter, withMessage ? QStringLiteral("'%1' cannot be null").arg(parameter) : QString());
    }

    static QString ContextName(TContext context)
    {
        // A named enumeration is shown by its name, any other context type by its number.
        if constexpr (Types::NamedEnum<TContext>)
            return Types::EnumName(context);
        else
            return QString::number(static_cast<long long>(context));
    }

    static bool FlagOf(const CommandFlags& flags, TCommand command)
    {
        const auto found = flags.find(command);
        // A command missing from the configuration counts as false: no repeats and no separate
        // hold action.
        return found != flags.end() && found->second;
    }

    static ShortcutAction ActionFor(const typename CommandActionSet::CommandActions* commandActions,
                                    const ShortcutKey& shortcut, TCommand command)
    {
        if (commandActions != nullptr) {
            if (const auto found = commandActions->find(command); found != commandActions->end())
                return found->second;
        }
        // A shortcut without an action gets one that throws when it is pressed, not when the
        // context opens; Invoke logs the exception. The text is captured by value because the
        // shortcut belongs to a table that is gone by then.
        return [text = shortcut.ToString()] {
            throw Diagnostics::InvalidOperationException(
                QStringLiteral("No action has been mapped for shortcut [%1]").arg(text));
        };
    }

    // Joins the key with the modifiers that are down at this moment, so S pressed while Control is
    // down gives the combination Control and S.
    ShortcutKey CombinationOf(VirtualKey key) const
    {
        const IKeyStateSource& window = *_keyboardInputProvider;
        return ShortcutKey(key, KeyboardUIExtensions::IsKeyDown(window, VirtualKey::Control),
                           KeyboardUIExtensions::IsKeyDown(window, VirtualKey::Shift),
                           KeyboardUIExtensions::IsKeyDown(window, VirtualKey::Menu));
    }

    // A copy: an action may open or remove contexts.
    KeyActionSet GetContextForShortcut(const ShortcutKey& shortcutKey) const
    {
        // The stack must not be empty here; the callers check that first.
        const KeyActionSet& head = _openContexts.front().Set;
        if (_openContexts.size() == 1 || !head.AllowFallback() || head.ContainsShortcut(shortcutKey))
            return head;
        // Goes down until a context has the shortcut or forbids going further. With C and B
        // lacking it, C allowing fallback and B not, B is the answer and A below it is not asked.
        for (std::size_t i = 1; i < _openContexts.size(); ++i) {
            const KeyActionSet& set = _openContexts[i].Set;
            if (set.ContainsShortcut(shortcutKey) || !set.AllowFallback())
                return set;
        }
        // Every context allowed fallback and none had the shortcut, so the bottom one stands for
        // the miss.
        return _openContexts.back().Set;
    }

    // A menu or flyout that has the focus walks its items and closes with these.
    static bool IsPopupKey(VirtualKey key)
    {
        switch (key) {
        case VirtualKey::Escape:
        case VirtualKey::Tab:
        case VirtualKey::Up:
        case VirtualKey::Down:
        case VirtualKey::Left:
        case VirtualKey::Right:
        case VirtualKey::Home:
        case VirtualKey::End:
        case VirtualKey::Enter:
        case VirtualKey::Space:
            return true;
        default:
            return false;
        }
    }

    // True means that the shortcuts leave the key alone. Just the key counts, not its modifiers: a
    // slider that keeps Left also keeps Control and Left.
    bool HandledByUIElementWithFocus(VirtualKey key)
    {
        QObject* element = nullptr;
        // Without a known focus it cannot be ruled out that a control wants the key, so it is left
        // alone.
        if (!_keyboardInputProvider->TryGetFocusedElement(element))
            return true;
        // A popup keeps Escape, Tab to walk its own controls, and its keys to move and pick.
        if (FocusedElementClassifier::IsInPopup(element) && IsPopupKey(key))
            return true;
        switch (FocusedElementClassifier::Classify(element)) {
        case FocusedElementKind::TextInput:
            // A text input keeps every key, combinations with Control included.
            return true;
        case FocusedElementKind::Slider:
            return _sliderNavigationKeys.contains(key);
        case FocusedElementKind::ComboBox:
            return _comboBoxKeys.contains(key);
        case FocusedElementKind::ToggleControl:
            return _toggleControlKeys.contains(key);
        case FocusedElementKind::Button:
            return _buttonKeys.contains(key);
        case FocusedElementKind::Other:
            break;
        }
        return HandleUnknownUIElementWithFocus(element, key);
    }

    void OnKeyDown(QObject* sender, KeyRoutedEventArgs& args)
    {
        static_cast<void>(sender);
        // Without a context the event stays as it is; otherwise the handled mark is overwritten,
        // with false as well.
        if (_openContexts.empty())
            return;
        // Remembered for HoldTick, which runs later without a key event of its own.
        _currentShortcutKey = CombinationOf(args.Key());
        args.SetHandled(HandleKeyDown(args.Key()));
    }

    void OnKeyUp(QObject* sender, KeyRoutedEventArgs& args)
    {
        static_cast<void>(sender);
        _currentShortcutKey = ShortcutKey::Empty;
        // HandleKeyUp still reads the last shortcut and the holding flag, so those two are reset
        // after it. From then on the same key counts as a new press.
        args.SetHandled(HandleKeyUp(args.Key()));
        _lastShortcutKey = ShortcutKey::Empty;
        _isHolding = false;
    }

    bool HandleKeyDown(VirtualKey virtualKey)
    {
        if (_openContexts.empty() || HandledByUIElementWithFocus(virtualKey) || !_isEnabled)
            return false;
        const ShortcutKey shortcut = CombinationOf(virtualKey);
        const KeyActionSet set = GetContextForShortcut(shortcut);
        const bool allowsRepeat = set.GetAllowsRepeatKeysForShortcut(shortcut);
        // The same combination again without a key up in between is a repeat from the held key.
        // The first key down of a press passes, as the last shortcut is Empty then; later ones
        // pass if the command allows repeats.
        if (shortcut == _lastShortcutKey && !allowsRepeat)
            return false;
        // Must be worked out before the last shortcut is replaced, or it would be true on the
        // first key down too.
        _isHolding = shortcut == _lastShortcutKey;
        _lastShortcutKey = shortcut;

        // With a hold action the ordinary action does not run on the key down, as it is not yet
        // known whether this is a tap or a hold. HandleKeyUp decides between the ordinary and the
        // release action.
        if (set.GetHasHoldActionForShortcut(shortcut)) {
            // The flag stays set after HoldTick has dropped the timer, so further repeats of the
            // held key do not start another one. The key up clears it.
            if (!_holdingTimer && !_holdStartedFlag) {
                _holdingTimer = std::make_unique<HoldTimer>(HoldInterval, [this] { HoldTick(); });
                _holdStartedFlag = true;
            }
            return false;
        }

        const ShortcutAction action = set.GetActionForShortcut(shortcut);
        // No action for this combination: the key is left unhandled for others.
        if (!action)
            return false;
        Run(action, shortcut, set.Context());
        // The key counts as handled even when the action threw, since Invoke has caught and logged
        // it.
        return true;
    }

    bool HandleKeyUp(VirtualKey virtualKey)
    {
        if (_openContexts.empty())
            return false;
        // Cleared before the returns below, so that the next press can start a timer even if the
        // focused control takes this key up.
        _holdStartedFlag = false;
        if (HandledByUIElementWithFocus(virtualKey))
            return false;
        if (!_isEnabled) {
            WriteDebug(QStringLiteral("Key up ignored: keyboard shortcuts are disabled"));
            return false;
        }
        // A key released before the 150 ms are over must not trigger the hold action any more.
        _holdingTimer.reset();

        const ShortcutKey shortcut = CombinationOf(virtualKey);
        const KeyActionSet set = GetContextForShortcut(shortcut);
        const bool allowsRepeat = set.GetAllowsRepeatKeysForShortcut(shortcut);
        if (shortcut == _lastShortcutKey && !allowsRepeat)
            return false;
        // A shortcut without a hold action has already run on the key down, so its key up has
        // nothing left to do.
        if (!set.GetHasHoldActionForShortcut(shortcut))
            return false;
        // The choice follows the repeats, not the timer: a tap sends one key down, leaves
        // _isHolding false and runs the ordinary action here, while a second key down from the
        // held key sets it and leads to the release action.
        const ShortcutAction action =
            _isHolding ? set.GetActionForShortcutOnRelease(shortcut) : set.GetActionForShortcut(shortcut);
        if (!action)
            return false;
        Run(action, shortcut, set.Context());
        return true;
    }

    void HoldTick()
    {
        // The contexts may have been removed since the key went down, and the lookup below needs
        // at least one.
        if (_openContexts.empty())
            return;
        const KeyActionSet set = GetContextForShortcut(_currentShortcutKey);
        const ShortcutAction action = set.GetActionForShortcutOnHold(_currentShortcutKey);
        // Destroys the timer whose tick this is; it stops after the tick.
        _holdingTimer.reset();
        // The action is a local copy, so it stays valid even if it removes the context it came
        // from.
        if (action)
            Invoke(action, _currentShortcutKey);
    }

    void OnCustomShortcutsChanged()
    {
        if (_openContexts.empty())
            return;
        // A copy, because the stack is cleared and filled again below while the old entries are
        // still being read.
        const std::vector<OpenContext> snapshot = _openContexts;
        Diagnostics::Logging::Logger::AsVerbose(
            QStringLiteral("Reloading keyboard shortcuts as custom keyboard shortcuts have changed."))
            .WithProperty(QStringLiteral("OpenContexts"), static_cast<qsizetype>(snapshot.size()))
            .Write();
        _openContexts.clear();
        // Goes from the bottom to the top, since SetCurrentContext puts each one in front: C, B, A
        // is reopened as A, then B, then C, and ends as C, B, A again.
        for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry)
            SetCurrentContext(entry->CommandSet, entry->AllowFallback);
    }

    // The default argument is evaluated at the call, so the log entry names the place in
    // HandleKeyDown or HandleKeyUp.
    void Run(const ShortcutAction& action, const ShortcutKey& shortcut, TContext context,
             std::source_location where = std::source_location::current())
    {
        const QString text = shortcut.ToString();
        const QString description = QStringLiteral("Handling '%1' in context '%2'").arg(text, ContextName(context));
        WriteDebug(description);
        Diagnostics::Logging::Logger::AsVerbose(description)
            .WithProperty(QStringLiteral("ShortcutKey"), text)
            .WithProperty(QStringLiteral("CurrentContext"), context)
            .WithProperty(QStringLiteral("HeadContext"), _openContexts.front().Set.Context())
            .Write(where);
        // Comes after the logging, which reads the front of the stack: the action may remove the
        // last context.
        Invoke(action, shortcut);
    }

    // Nothing may escape into Qt's event dispatch or the timer flow.
    static void Invoke(const ShortcutAction& action, const ShortcutKey& shortcut)
    {
        // Both the key handlers and HoldTick go through here. Catching everything also lets the
        // caller finish its own steps, such as resetting the key state after a key up.
        try {
            action();
        } catch (...) {
            Diagnostics::Logging::Logger::Write(std::current_exception(), false,
                                                QStringLiteral("Keyboard shortcut [%1] failed").arg(shortcut.ToString()));
        }
    }

    // Debug builds only; release builds leave the trace silent.
    void WriteDebug(const QString& message) const
    {
        // Keeps the parameter used in builds where the macro drops the statement below.
        static_cast<void>(message);
        if (_showDebugMessages)
            KV_DEBUG_ONLY(Diagnostics::Debugging::Write(
                QStringLiteral("%1 (contexts: '%2')").arg(message, OpenContextNames().join(QStringLiteral("', '")))));
    }

    QStringList OpenContextNames() const
    {
        QStringList names;
        for (const auto& entry : _openContexts)
            names.append(ContextName(entry.Set.Context()));
        return names;
    }

    std::shared_ptr<IShortcutKeyCommandsFactory<TContext, TCommand>> _TCommandsFactory;
    std::shared_ptr<ICustomKeyboardShortcutService<TCommand>> _customKeyboardShortcutService;
    std::shared_ptr<IKeyboardInputProvider> _keyboardInputProvider;
    std::shared_ptr<const CommandFlags> _commandAllowsRepeatedCalls;
    std::shared_ptr<const CommandFlags> _commandHasSeparateHoldAction;
    bool _isEnabled = true;
    bool _showDebugMessages = false;
    // The top context comes first; matching starts at the front and moves towards the end.
    std::vector<OpenContext> _openContexts;
    QPointer<QQuickItem> _focusControl;
    // The combination of the latest key down that got past the focus, enabled and repeat checks;
    // Empty after each key up. It is what tells a repeat from a new press.
    ShortcutKey _lastShortcutKey = ShortcutKey::Empty;
    // The combination of the latest key down, whether or not a control kept the key; HoldTick
    // looks up its action by it.
    ShortcutKey _currentShortcutKey = ShortcutKey::Empty;
    bool _isHolding = false;
    // Marks that a hold timer was started for the present press, even when the timer itself is
    // already gone.
    bool _holdStartedFlag = false;
    std::unique_ptr<HoldTimer> _holdingTimer;
    const std::unordered_set<VirtualKey> _sliderNavigationKeys;
    const std::unordered_set<VirtualKey> _comboBoxKeys;
    const std::unordered_set<VirtualKey> _toggleControlKeys;
    const std::unordered_set<VirtualKey> _buttonKeys;

    bool _isDisposed = false;
    Types::Framework::EventConnection _keyDownConnection;
    Types::Framework::EventConnection _keyUpConnection;
    Types::Framework::EventConnection _customShortcutsConnection;
};

} // namespace Kestrova::Shared::Services::Keyboard
