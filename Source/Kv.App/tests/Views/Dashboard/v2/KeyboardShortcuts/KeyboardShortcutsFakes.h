// Small stand-ins for the shortcut screens' tests: a dialog service with a
// chosen answer, a shortcut manager that counts, and the screen's real
// tables over a custom shortcuts file of the test's own.
#pragma once

#include "Concepts/FileManagement/Disk/Services/DiskStoreFixture.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Keyboard/CustomKeyboardShortcutService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutViewModel.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsViewModel.h"

#include "Kv.Shared.Services.UI/Keyboard/IKeyboardInputProvider.h"

#include "KvTesting/QuickWindow.h"
#include "Services/RecordingDialogs.h"

#include <QStringList>

#include <stdexcept>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing {

class FakeDialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    SharedTask<bool> ShowYesNoConfirmation(QString title, QString message) override
    {
        // Recorded before the answer is given, so a question answered with No is kept too. Title
        // and message become one string that a test can compare whole.
        Asked.append(title + QStringLiteral(" / ") + message);
        co_return Answer;
    }

    QStringList Asked;
};

class CountingShortcutManager final : public EditKeyboardShortcutViewModel::IShortcutManager
{
public:
    void SetCurrentContext(const Shared::Services::Keyboard::ShortcutCommandActionSet<Services::Keyboard::ShortcutKeyContext,
                                                                                      Services::Keyboard::ShortcutKeyCommand>&,
                           bool) override
    {
    }
    void RemoveContext(Services::Keyboard::ShortcutKeyContext) override {}
    void SetDefaultFocusControl(QObject*) override {}
    void Disable() override
    {
        // The flag holds only the latest state, while the counters also count repeated calls:
        // Disable, Disable, Enable leaves Enabled true, Disables 2 and Enables 1.
        Enabled = false;
        ++Disables;
    }
    void Enable() override
    {
        Enabled = true;
        ++Enables;
    }
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}

    bool Enabled = true;
    int Disables = 0;
    int Enables = 0;
};

// Keys nobody presses.
class QuietKeys final : public Shared::Services::Keyboard::IKeyboardInputProvider
{
public:
    bool TryGetFocusedElement(QObject*& element) const override
    {
        // Reports success with a null element, so the caller sees a lookup that worked and found
        // nothing focused.
        element = nullptr;
        return true;
    }
    Shared::Services::Keyboard::CoreVirtualKeyStates GetKeyState(Shared::Services::Keyboard::VirtualKey) const override
    {
        return Shared::Services::Keyboard::CoreVirtualKeyStates::None;
    }
};

// The application's default tables with the custom shortcuts of a file in
// the test's own folder laid over them.
class ShortcutTablesFixture : public FileManagement::Testing::DiskStoreFixture
{
protected:
    using Config = ::Kestrova::Services::KeyboardShortcutManagerConfiguration;
    using Entry = ::Kestrova::Services::CustomKeyboardShortcutService::Entry;

    void SetUp() override
    {
        // The base runs first because the service on the next line takes its Store.
        DiskStoreFixture::SetUp();
        Custom = std::make_shared<::Kestrova::Services::CustomKeyboardShortcutService>(Store);
        Tables = std::make_shared<Config::ShortcutKeyCommandsFactory>(
            std::make_shared<Config::DefaultShortcutKeyCommandsFactory>(), Custom);
    }

    // Stores a binding and waits for its save's change notice.
    void Bind(Services::Keyboard::ShortcutKeyCommand command, const Shared::Services::Keyboard::ShortcutKey& from,
              const Shared::Services::Keyboard::ShortcutKey& to)
    {
        Entry entry;
        entry.SetCommand(command);
        entry.SetDefault(from);
        entry.SetShortcut(to);
        // Counting starts before the update, so a notice raised inside UpdateShortcutKey itself is
        // not missed. The counter is declared before the subscription and so outlives it.
        int changes = 0;
        auto watch = Custom->CustomShortcutsChanged.Subscribe([&changes] { ++changes; });
        Custom->UpdateShortcutKey(entry);
        // A fatal assertion leaves only this helper, not the test that called it. Callers
        // therefore wrap Bind in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(::Kestrova::Testing::QuickWindow::WaitUntil([&] { return changes > 0; }));
    }

    QString CustomFilePath() const { return LocalPath(QStringLiteral("v2/KeyboardShortcuts.json")); }

    std::shared_ptr<KeyboardShortcutsViewModel> MakeScreen(
        const std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider>& input = std::make_shared<QuietKeys>(),
        std::shared_ptr<IAcceleratorKeySource> accelerators = nullptr,
        KeyboardShortcutsViewModel::ThemeColourLookup colours = {})
    {
        // Local copies of the shared pointers let the lambda below capture them by value. Naming
        // the members there would capture this instead and tie the factory to the fixture's
        // lifetime.
        auto manager = Manager;
        auto custom = Custom;
        return std::make_shared<KeyboardShortcutsViewModel>(
            Custom, Tables, Dialogs,
            [=](const IShortcutDuplicateCheck& check) {
                // The editor receives the duplicate check as a bare address and does not own it,
                // so the object behind it must outlive the editor.
                return std::make_shared<EditKeyboardShortcutViewModel>(custom, &check, manager, nullptr, input,
                                                                       accelerators);
            },
            std::move(colours));
    }

    std::shared_ptr<::Kestrova::Services::CustomKeyboardShortcutService> Custom;
    std::shared_ptr<Config::ShortcutKeyCommandsFactory> Tables;
    // Screens made in one test share these two objects, so recorded questions and counts add up
    // across them. GoogleTest builds a new fixture for each test, which starts them afresh.
    std::shared_ptr<FakeDialogs> Dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<CountingShortcutManager> Manager = std::make_shared<CountingShortcutManager>();
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing
