// The keyboard-shortcut screen over the application's default tables: made
// and shown to its first frame (goal: under 150 ms), and its reload after
// the custom shortcuts changed, to the next frame (goal: under 30 ms).
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutViewModel.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsViewModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace keyboard_shortcuts_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts;
using Config = Services::KeyboardShortcutManagerConfiguration;
using Command = Services::Keyboard::ShortcutKeyCommand;

// The rig hands one instance to both the tables factory and each screen, so a binding stored here
// is the one both work from. It holds at most one entry, however many saves are made.
class NoCustomShortcuts final : public Config::ICustomService
{
public:
    using Entry = Shared::Services::Keyboard::CustomShortcutKey<Command>;

    // Gives an empty entry for any key, even one bound through UpdateShortcutKey; a stored binding
    // is seen only through CustomKeys.
    Entry Find(const Shared::Services::Keyboard::ShortcutKey&) override { return {}; }
    // Keeps only the latest binding; its change notice comes at once.
    void UpdateShortcutKey(const Entry& entry) override
    {
        // The list is replaced before the notice is raised, because a handler may read CustomKeys
        // while Raise is still running and must find the new binding there.
        _keys = {entry};
        CustomShortcutsChanged.Raise();
    }
    void RemoveAll() override
    {
        _keys.clear();
        CustomShortcutsChanged.Raise();
    }
    QCoro::Task<void> Load() override { co_return; }
    std::vector<Entry> CustomKeys() const override { return _keys; }

private:
    std::vector<Entry> _keys;
};

// Each question gets the declining answer at once, false or no value, so no path through the
// screen can stop to wait for a user.
class NoDialogs final : public Services::IDialogService
{
public:
    using Command_ = Services::IDialogService::Command;

    Shared::Types::Async::SharedTask<void> ShowMessageOkOnly(QString, QString) override { co_return; }
    Shared::Types::Async::SharedTask<bool> ShowYesNoConfirmation(QString, QString) override { co_return false; }
    Shared::Types::Async::SharedTask<bool> Show2ButtonConfirmation(QString, QString, QString, QString) override
    {
        co_return false;
    }
    Shared::Types::Async::SharedTask<std::optional<bool>> Show3ButtonConfirmation(QString, QString, QString, QString,
                                                                                  QString) override
    {
        co_return std::nullopt;
    }
    Shared::Types::Async::SharedTask<void> ShowDialogWithSelectableContent(QString, QString, QString, Command_,
                                                                           QString, Command_, QString,
                                                                           Command_) override
    {
        co_return;
    }

protected:
    // The return type is a reference, so there is no null to give back; a call ends in an
    // exception instead.
    Services::IManagedDialogService& ManagedDialogs() override { throw std::logic_error("not used"); }
};

class NoManager final : public EditKeyboardShortcutViewModel::IShortcutManager
{
public:
    void SetCurrentContext(const Shared::Services::Keyboard::ShortcutCommandActionSet<Services::Keyboard::ShortcutKeyContext,
                                                                                      Command>&,
                           bool) override
    {
    }
    void RemoveContext(Services::Keyboard::ShortcutKeyContext) override {}
    void SetDefaultFocusControl(QObject*) override {}
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
};

class NoKeys final : public Shared::Services::Keyboard::IKeyboardInputProvider
{
public:
    // Answers true with a null element: the question succeeded and nothing has the focus. A caller
    // has to test the pointer as well as the result.
    bool TryGetFocusedElement(QObject*& element) const override
    {
        element = nullptr;
        return true;
    }
    Shared::Services::Keyboard::CoreVirtualKeyStates GetKeyState(Shared::Services::Keyboard::VirtualKey) const override
    {
        return Shared::Services::Keyboard::CoreVirtualKeyStates::None;
    }
};

class NoThemes final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject*, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override {}
};

struct Rig
{
    Rig()
    {
        // Qt Quick wants the graphics API chosen before the window is constructed, so this line
        // stays first. The software renderer draws without a GPU, which lets the benchmark run on
        // a machine that has none.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        window = std::make_unique<QQuickWindow>();
        window->resize(1100, 900);
        window->show();
        // Handles the events queued by showing the window now, so that they are not charged to the
        // first timed iteration.
        QCoreApplication::processEvents();
    }

    // Each call makes a fresh view model with its own manager and key provider, while the custom
    // shortcuts, the tables and the dialogs are shared by every screen of the rig.
    std::shared_ptr<KeyboardShortcutsViewModel> MakeScreen() const
    {
        // The local copy lets the lambda below capture the shared pointer itself. Naming the
        // member inside a [=] lambda would capture this instead, and the factory would then depend
        // on the rig staying alive.
        auto custom = this->custom;
        auto manager = std::make_shared<NoManager>();
        auto keys = std::make_shared<NoKeys>();
        return std::make_shared<KeyboardShortcutsViewModel>(
            custom, tables, dialogs, [=](const IShortcutDuplicateCheck& check) {
                // The edit model receives the address of the caller's check and no ownership of
                // it, so the check has to outlive any use the model makes of it.
                return std::make_shared<EditKeyboardShortcutViewModel>(custom, &check, manager, nullptr, keys);
            });
    }

    std::unique_ptr<QQuickWindow> window;
    std::shared_ptr<NoCustomShortcuts> custom = std::make_shared<NoCustomShortcuts>();
    // Members are initialised in the order they are declared, and this one reads custom, so it
    // must stay below it; above it, the factory would be given an unset pointer.
    std::shared_ptr<Config::ShortcutKeyCommandsFactory> tables = std::make_shared<Config::ShortcutKeyCommandsFactory>(
        std::make_shared<Config::DefaultShortcutKeyCommandsFactory>(), custom);
    std::shared_ptr<NoDialogs> dialogs = std::make_shared<NoDialogs>();
    std::shared_ptr<NoThemes> themes = std::make_shared<NoThemes>();
};

void OpenToFirstFrame(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto view = std::make_unique<KeyboardShortcutsView>(rig.MakeScreen(), rig.themes);
        view->Item()->setParentItem(rig.window->contentItem());
        view->Item()->setSize(QSizeF(1100, 900));
        // grabWindow renders the scene and returns the picture, so the frame is complete when the
        // call returns. The time therefore includes reading the image back.
        rig.window->grabWindow();
        // The library expects seconds: 150,000,000 ns becomes 0.15 and is reported as 150 ms.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        view.reset();
        // Objects released with deleteLater wait for an event loop, and none runs between
        // iterations. Sending these events here, after the time is taken, keeps old views from
        // piling up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["goal_ms"] = 150;
}

void ReloadAfterASave(benchmark::State& state)
{
    Rig rig;
    auto screen = rig.MakeScreen();
    KeyboardShortcutsView view(screen, rig.themes);
    view.Item()->setParentItem(rig.window->contentItem());
    view.Item()->setSize(QSizeF(1100, 900));
    // Draws the opening frame before the loop, so the iterations measure only reloads.
    rig.window->grabWindow();
    std::size_t rows = 0;
    int step = 0;
    for (auto _ : state) {
        // Save moves between two new keys.
        NoCustomShortcuts::Entry binding;
        binding.SetCommand(Command::Save);
        binding.SetDefault(Shared::Services::Keyboard::ShortcutKey(Shared::Services::Keyboard::VirtualKey::S, true, false, false));
        // The third argument flips on each pass: step 1 gives false, step 2 gives true. Each save
        // thus differs from the one before, and both keys differ from the default in the last
        // argument.
        binding.SetShortcut(Shared::Services::Keyboard::ShortcutKey(Shared::Services::Keyboard::VirtualKey::S, true,
                                                                   (++step % 2) == 0, true));
        QElapsedTimer timer;
        timer.start();
        // The change notice of a save, then the screen's next frame.
        rig.custom->UpdateShortcutKey(binding);
        rig.window->grabWindow();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Read after the time is recorded, so the lookup costs the result nothing; the counter
        // shows the size after the last reload.
        rows = screen->ShortcutLookup().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["goal_ms"] = 30;
}

} // namespace

// Manual time makes the report use only what SetIterationTime was given, which leaves out the
// teardown of each view.
BENCHMARK(OpenToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ReloadAfterASave)->Iterations(50)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace keyboard_shortcuts_benchmark
