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
    bool Press(VirtualKey key, std::set<VirtualKey> modifiers = {}, bool handledBefore = false)
    {
        Down = modifiers;
        Down.insert(key);
        return Raise(KeyDown, key, handledBefore);
    }

    bool Release(VirtualKey key, std::set<VirtualKey> modifiers = {}, bool handledBefore = false)
    {
        Down = modifiers;
        return Raise(KeyUp, key, handledBefore);
    }

    std::size_t HandlerCount() const
    {
        return static_cast<std::size_t>(KeyDown.SubscriberCount() + KeyUp.SubscriberCount());
    }

    std::set<VirtualKey> Down;
    QObject* Focused = nullptr;
    bool CanTellFocus = true;

private:
    static bool Raise(const KeyEvent& event, VirtualKey key, bool handledBefore)
    {
        KeyRoutedEventArgs args(key);
        args.SetHandled(handledBefore);
        event.Raise(nullptr, args);
        return args.Handled();
    }
};

class FakeCustomShortcuts final : public ICustomKeyboardShortcutService<Command>
{
public:
    CustomShortcutKey<Command> Find(const ShortcutKey&) override { return {}; }
    void UpdateShortcutKey(const CustomShortcutKey<Command>&) override {}
    void RemoveAll() override {}
    QCoro::Task<void> Load() override { co_return; }
    std::vector<CustomShortcutKey<Command>> CustomKeys() const override { return {}; }

    void RaiseChanged() { CustomShortcutsChanged.Raise(); }

    std::size_t HandlerCount() const { return static_cast<std::size_t>(CustomShortcutsChanged.SubscriberCount()); }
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
