#pragma once

#include "Keyboard/TestEnums.h"

#include "Kv.Shared.Services.UI/Keyboard/ICustomKeyboardShortcutService.h"
#include "Kv.Shared.Services.UI/Keyboard/IKeyboardInputProvider.h"
#include "Kv.Shared.Services.UI/Keyboard/IShortcutKeyCommandsFactory.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace KeyboardTests {

using namespace Kestrova::Shared::Services::Keyboard;

// A window whose keys, modifiers and focus the test sets by hand.
class FakeInputProvider final : public IKeyboardInputProvider
{
public:
    HandlerId AddKeyDown(KeyEventHandler handler) override { return Add(_keyDown, std::move(handler)); }
    void RemoveKeyDown(HandlerId handler) override { _keyDown.erase(handler); }
    HandlerId AddKeyUp(KeyEventHandler handler) override { return Add(_keyUp, std::move(handler)); }
    void RemoveKeyUp(HandlerId handler) override { _keyUp.erase(handler); }

    bool TryGetFocusedElement(QObject*& element) const override
    {
        element = Focused;
        return CanTellFocus;
    }

    CoreVirtualKeyStates GetKeyState(VirtualKey key) const override
    {
        return Down.contains(key) ? CoreVirtualKeyStates::Down : CoreVirtualKeyStates::None;
    }

    // Presses key with the modifiers held; returns the handled flag.
    bool KeyDown(VirtualKey key, std::set<VirtualKey> modifiers = {}, bool handledBefore = false)
    {
        Down = modifiers;
        Down.insert(key);
        return Raise(_keyDown, key, handledBefore);
    }

    bool KeyUp(VirtualKey key, std::set<VirtualKey> modifiers = {}, bool handledBefore = false)
    {
        Down = modifiers;
        return Raise(_keyUp, key, handledBefore);
    }

    std::size_t HandlerCount() const { return _keyDown.size() + _keyUp.size(); }

    std::set<VirtualKey> Down;
    QObject* Focused = nullptr;
    bool CanTellFocus = true;

private:
    using Handlers = std::map<HandlerId, KeyEventHandler>;

    HandlerId Add(Handlers& handlers, KeyEventHandler handler)
    {
        handlers.emplace(_next, std::move(handler));
        return _next++;
    }

    bool Raise(Handlers& handlers, VirtualKey key, bool handledBefore)
    {
        KeyRoutedEventArgs args(key);
        args.SetHandled(handledBefore);
        auto snapshot = handlers;
        for (auto& [id, handler] : snapshot)
            handler(nullptr, args);
        return args.Handled();
    }

    Handlers _keyDown;
    Handlers _keyUp;
    HandlerId _next = 1;
};

class FakeCustomShortcuts final : public ICustomKeyboardShortcutService<Command>
{
public:
    CustomShortcutKey<Command> Find(const ShortcutKey&) override { return {}; }
    void UpdateShortcutKey(const CustomShortcutKey<Command>&) override {}
    void RemoveAll() override {}
    QCoro::Task<void> Load() override { co_return; }
    std::vector<CustomShortcutKey<Command>> CustomKeys() const override { return {}; }

    HandlerId AddCustomShortcutsChanged(std::function<void()> handler) override
    {
        _handlers.emplace(_next, std::move(handler));
        return _next++;
    }
    void RemoveCustomShortcutsChanged(HandlerId handler) override { _handlers.erase(handler); }

    void RaiseChanged()
    {
        auto snapshot = _handlers;
        for (auto& [id, handler] : snapshot)
            handler();
    }

    std::size_t HandlerCount() const { return _handlers.size(); }

private:
    std::map<HandlerId, std::function<void()>> _handlers;
    HandlerId _next = 1;
};

class FakeTables final : public IShortcutKeyCommandsFactory<Context, Command>
{
public:
    std::unordered_map<ShortcutKey, Command> CreateShortcutKeyCommands(Context context) override
    {
        Requests.push_back(context);
        return Tables.at(context);
    }

    std::map<Context, std::unordered_map<ShortcutKey, Command>> Tables;
    std::vector<Context> Requests;
};

} // namespace KeyboardTests

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace KeyboardTests {

// A Qt Quick Controls element ("Slider", or with a body "TextField { ... }"),
// for the focus filter.
inline std::unique_ptr<QObject> CreateControl(QQmlEngine& engine, const QString& type)
{
    const QString body = type.contains(u'{') ? type : type + QStringLiteral(" {}");
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\n%1").arg(body).toUtf8(), QUrl());
    std::unique_ptr<QObject> control(component.create());
    if (!control)
        qWarning("%s", qPrintable(component.errorString()));
    return control;
}

// Collects error entries while attached.
class ErrorRecorder final : public Kestrova::Shared::Diagnostics::Logging::ILoggingService
{
public:
    using SeverityLevel = Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
    using LogProperties = Kestrova::Shared::Diagnostics::Logging::LogProperties;

    SeverityLevel MinimumLevel() const override { return SeverityLevel::Verbose; }
    void Write(SeverityLevel, const QString& message, const LogProperties*, const QString&, const QString&,
               int) override
    {
        Messages.append(message);
    }
    void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
               const LogProperties*, const QString&, const QString&, int) override
    {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            Errors.append(otherInfo + QStringLiteral(" | ") + QString::fromUtf8(e.what()));
        }
        Unhandled = Unhandled || !isHandled;
    }
    void SetContext(const QString&, const QVariant&) override {}

    QStringList Messages;
    QStringList Errors;
    bool Unhandled = false;
};

} // namespace KeyboardTests
