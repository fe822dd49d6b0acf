// The shortcut editor with keys pressed on a real offscreen window, read
// through the window's key input and its accelerator keys, beside the
// window's own shortcut manager.
#include "Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsFakes.h"
#include "Views/Dashboard/v2/KeyboardShortcuts/ShortcutViewTesting.h"

#include "AppStrings.h"

#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutView.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/QuickWindowAcceleratorKeySource.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Keyboard/QuickWindowKeyboardInputProvider.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/QuickWindow.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing {
namespace edit_keyboard_shortcut_view_model_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;
using Shared::Services::Keyboard::ShortcutKey;
using Shared::Services::Keyboard::VirtualKey;
using C = ShortcutKeyCommand;

// The three flags are Ctrl, Shift and Alt, in that order.
const ShortcutKey kCtrlS(VirtualKey::S, true, false, false);
const ShortcutKey kCtrlAltS(VirtualKey::S, true, false, true);

// Two managers are in play: the inherited Manager, whose Disables can be read, and manager, which
// Open() builds over the window's keys and hands to the editor. SetUp makes only the window and
// its focused item; a test calls Open() itself, so it can change the bindings first.
class EditKeyboardShortcutViewModelTest : public ShortcutTablesFixture
{
protected:
    void SetUp() override
    {
        ShortcutTablesFixture::SetUp();
        ::Kestrova::Testing::UseAppStrings();
        window = std::make_unique<QuickWindow>(600, 480);
        // Alt+K for the rest of the window, and a focused item that counts what reaches it.
        app = qobject_cast<QQuickItem*>(window->Load(
            "import QtQuick\n"
            "Item { property int shortcuts: 0; property int presses: 0; width: 600; height: 480; focus: true\n"
            "  Keys.onPressed: presses++\n"
            "  Shortcut { sequence: \"Alt+K\"; onActivated: shortcuts++ } }"));
        ASSERT_NE(app, nullptr);
        // Key presses go to the active focus item of the focused window, so both the item and the
        // window must have focus before a test sends any. Otherwise the counts would stay at zero
        // for the wrong reason.
        app->forceActiveFocus();
        window->Window->requestActivate();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::focusWindow() == window->Window.get(); }));
    }

    // The face's item sits under the window's root, so the face is dropped first and the window
    // last.
    void TearDown() override
    {
        editorView.reset();
        screen.reset();
        manager.reset();
        accelerators.reset();
        input.reset();
        window.reset();
        ShortcutTablesFixture::TearDown();
    }

    // The screen over the window's keys, its editor's face in the window,
    // and the window's manager with a workspace context that counts saves.
    void Open()
    {
        input = std::make_shared<Shared::Services::Keyboard::QuickWindowKeyboardInputProvider>(window->Window.get());
        accelerators = std::make_shared<QuickWindowAcceleratorKeySource>(window->Window.get());
        // The manager gets the same input, bindings and tables as the editor, so a key press is
        // offered to both and a stored combination is seen by both.
        manager = ::Kestrova::Services::KeyboardShortcutManagerFactory(Custom, input, Tables).Create();
        manager->SetCurrentContext(
            Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>(
                ShortcutKeyContext::Workspace, {{C::Save, [this] { ++saves; }}}),
            false);
        // Copies in locals let the factory lambda hold the services itself; naming the members
        // inside it would capture this instead.
        auto custom = Custom;
        auto keys = manager;
        auto in = input;
        auto acc = accelerators;
        screen = std::make_shared<KeyboardShortcutsViewModel>(
            Custom, Tables, Dialogs, [=](const IShortcutDuplicateCheck& check) {
                return std::make_shared<EditKeyboardShortcutViewModel>(custom, &check, keys, nullptr, in, acc);
            });
        editor = screen->GetEditKeyboardShortcutViewModel();
        editorView = std::make_unique<EditKeyboardShortcutView>(editor);
        ASSERT_NE(editorView->Item(), nullptr);
        // An item without a visual parent is not drawn, and the checks of shown panels and the
        // kept picture need it in the window.
        editorView->Item()->setParentItem(window->Root());
        editorView->Item()->setPosition({60, 40});
    }

    // Matches the command and its present key together, so after a rebind the row is found only
    // under the new combination. Gives null when there is no such row.
    std::shared_ptr<Shortcut> RowOf(C command, const ShortcutKey& key) const
    {
        for (const auto& row : screen->ShortcutLookup()) {
            if (row->Action() == command && row->GetShortcutKey() == key)
                return row;
        }
        return nullptr;
    }

    // Opens the editor the way the screen does, through the row. It holds a fatal assertion, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop when the row is missing.
    void EditRow(C command, const ShortcutKey& key)
    {
        const auto row = RowOf(command, key);
        ASSERT_TRUE(row);
        screen->DoEditShortcut(row);
        QuickWindow::ProcessEvents();
    }

    // Sends press and release together, so a selection read afterwards has outlived the release.
    // Steps that need a key held down use QTest::keyPress instead.
    void Click(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->Window.get(), static_cast<Qt::Key>(key), modifiers);
        QuickWindow::ProcessEvents();
    }

    // A missing selection reads as ShortcutKey::Empty here; tests that must tell that it is null
    // look at SelectedShortcut() directly.
    ShortcutKey Selected() const
    {
        return editor->SelectedShortcut() ? editor->SelectedShortcut()->GetShortcutKey() : ShortcutKey::Empty;
    }

    std::unique_ptr<QuickWindow> window;
    // Not owned here: it lives with the window. Its shortcuts and presses properties tell which
    // keys got past the editor.
    QQuickItem* app = nullptr;
    std::shared_ptr<Shared::Services::Keyboard::QuickWindowKeyboardInputProvider> input;
    std::shared_ptr<QuickWindowAcceleratorKeySource> accelerators;
    std::shared_ptr<::Kestrova::Services::KeyboardShortcutManager> manager;
    std::shared_ptr<KeyboardShortcutsViewModel> screen;
    std::shared_ptr<EditKeyboardShortcutViewModel> editor;
    std::unique_ptr<EditKeyboardShortcutView> editorView;
    int saves = 0;
};

// Each call leaves out one required service and supplies the other, so the name in the exception
// can only come from that one. The duplicate check is null in both calls and is not what gets
// reported. FAIL() leaves the test, so the second call runs only if the first one threw.
TEST_F(EditKeyboardShortcutViewModelTest, ConstructionNamesTheMissingServices)
{
    auto input = std::make_shared<QuietKeys>();
    try {
        EditKeyboardShortcutViewModel(Custom, nullptr, nullptr, nullptr, input);
        FAIL() << "no manager";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("keyboardShortcutManager"));
    }
    try {
        EditKeyboardShortcutViewModel(Custom, nullptr, Manager, nullptr, nullptr);
        FAIL() << "no input";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("keyboardInputProvider"));
    }
}

// Walks through the conditions for updating. The opened Ctrl+S is valid but unchanged, Ctrl alone
// is not valid, Ctrl+P is valid but taken, and Ctrl+Alt+S is valid, free and new: only the last
// enables the command.
TEST_F(EditKeyboardShortcutViewModelTest, CapturedKeysGiveTheCombinationItsValidityAndItsConflict)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Before the editor opens the save key saves.
    Click(Qt::Key_S, Qt::ControlModifier);
    // This is the baseline: it proves that the save key reaches the manager, so a count still at 1
    // later means the key was held back.
    ASSERT_EQ(saves, 1);

    ASSERT_NO_FATAL_FAILURE(EditRow(C::Save, kCtrlS));
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_EQ(Selected(), kCtrlS);
    EXPECT_TRUE(editor->IsShortcutKeyValid());
    EXPECT_FALSE(editor->IsShortcutKeyInUse());
    EXPECT_FALSE(editor->UpdateCommand.CanExecute({}));
    EXPECT_EQ(Manager->Disables, 0) << "the window's own manager is the one switched off";

    // The opened combination again: no conflict, still nothing to update;
    // and the save key does not save.
    const auto before = editor->SelectedShortcut();
    Click(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    // A different object with an equal key shows that the press was really captured; comparing the
    // keys alone would also pass if the editor had ignored it.
    EXPECT_NE(editor->SelectedShortcut(), before);
    EXPECT_EQ(Selected(), kCtrlS);
    EXPECT_FALSE(editor->IsShortcutKeyInUse());
    EXPECT_FALSE(editor->UpdateCommand.CanExecute({}));
    EXPECT_EQ(app->property("presses").toInt(), 1) << "only the press before the editor opened";

    // Ctrl alone: no main key, the hint shows.
    QTest::keyPress(window->Window.get(), Qt::Key_Control);
    QuickWindow::ProcessEvents();
    // A modifier held without a main key is still a selection, with VirtualKey::None and the Ctrl
    // flag set. That is why it shows in the editor yet is not valid.
    EXPECT_EQ(Selected(), ShortcutKey(VirtualKey::None, true, false, false));
    EXPECT_FALSE(editor->IsShortcutKeyValid());
    EXPECT_FALSE(editor->UpdateCommand.CanExecute({}));
    EXPECT_TRUE(Shows(Named(editorView->Item(), QStringLiteral("HintPanel"))));
    // Ctrl has to come up again, or it would still be held when the next combination starts.
    QTest::keyRelease(window->Window.get(), Qt::Key_Control, Qt::ControlModifier);

    // Ctrl+P is the print command's.
    Click(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Selected(), ShortcutKey(VirtualKey::P, true, false, false));
    // Valid and in use are separate answers: Ctrl+P is a complete combination, but another command
    // has it.
    EXPECT_TRUE(editor->IsShortcutKeyValid());
    EXPECT_TRUE(editor->IsShortcutKeyInUse());
    EXPECT_FALSE(editor->UpdateCommand.CanExecute({}));
    const auto print = RowOf(C::Print, ShortcutKey(VirtualKey::P, true, false, false));
    ASSERT_TRUE(print);
    EXPECT_EQ(editor->ShortcutKeyInUseDescription(),
              Shared::Services::Localization::Localizer::LocalizeByKeyOrDefaultRaw(
                  QStringLiteral("KeyCombinationAlreadyExists"), print->ActionDescription()));
    // The comparison before this would also pass if the text came back without the name filled in,
    // so the name is looked for as well.
    EXPECT_TRUE(editor->ShortcutKeyInUseDescription().contains(print->ActionDescription()));
    EXPECT_FALSE(Shows(Named(editorView->Item(), QStringLiteral("HintPanel"))));
    EXPECT_TRUE(Shows(Named(editorView->Item(), QStringLiteral("WarningPanel"))));
    EXPECT_EQ(Named(editorView->Item(), QStringLiteral("InUseDescription"))->property("text").toString(),
              editor->ShortcutKeyInUseDescription());
    // One caption for each key, with the modifier before the main key.
    EXPECT_EQ(ShownTexts(editorView->Item(), QStringLiteral("KeyCaptionText")),
              (QStringList{QStringLiteral("Ctrl"), QStringLiteral("P")}));
    EXPECT_FALSE(Named(editorView->Item(), QStringLiteral("UpdateButton"))->isEnabled());
    // The key's white, deepened to read on the light sheet.
    EXPECT_EQ(Named(editorView->Item(), QStringLiteral("KeyCaptionText"))->property("color").value<QColor>().name(),
              QColor(Qt::white).darker(260).name());
    KeepPicture(*window->Window, QStringLiteral("keyboard-shortcut-edit.png"));

    // A free combination can be stored.
    Click(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Selected(), kCtrlAltS);
    EXPECT_FALSE(editor->IsShortcutKeyInUse());
    EXPECT_TRUE(editor->UpdateCommand.CanExecute({}));
    EXPECT_TRUE(Named(editorView->Item(), QStringLiteral("UpdateButton"))->isEnabled());
}

TEST_F(EditKeyboardShortcutViewModelTest, AltCombinationsComeThroughTheAcceleratorPathAndGoNoFurther)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Click(Qt::Key_K, Qt::AltModifier);
    // Shows that the QML Shortcut fires at all, so a count still at 1 once the editor is open
    // means that Alt+K was kept from it.
    ASSERT_EQ(app->property("shortcuts").toInt(), 1) << "the window's Alt+K works while the editor is closed";

    ASSERT_NO_FATAL_FAILURE(EditRow(C::Save, kCtrlS));
    // Taken after the editor has opened, so the later checks don't depend on how many presses the
    // item saw before.
    const int presses = app->property("presses").toInt();
    Click(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(Selected(), ShortcutKey(VirtualKey::K, false, false, true));
    EXPECT_EQ(app->property("shortcuts").toInt(), 1);
    // Neither route got the key: the Shortcut did not fire and the focused item saw no press.
    EXPECT_EQ(app->property("presses").toInt(), presses);

    // Tab held: the release of a modifier gives no key at all and is left alone.
    QTest::keyPress(window->Window.get(), Qt::Key_Tab);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Selected(), ShortcutKey(VirtualKey::Tab, false, false, false));
    QTest::keyPress(window->Window.get(), Qt::Key_Shift);
    QuickWindow::ProcessEvents();
    // Shift pressed while Tab is down replaces the selection with the modifier alone; the held Tab
    // is not joined to it.
    EXPECT_EQ(Selected(), ShortcutKey(VirtualKey::None, false, true, false));
    const auto held = editor->SelectedShortcut();
    QTest::keyRelease(window->Window.get(), Qt::Key_Shift, Qt::ShiftModifier);
    QuickWindow::ProcessEvents();
    // Compared as the same object, so even a rebuilt selection with equal keys would fail: a
    // release that yields no key must not touch it.
    EXPECT_EQ(editor->SelectedShortcut(), held);
    // Tab's own release: nothing is held any more.
    QTest::keyRelease(window->Window.get(), Qt::Key_Tab);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(editor->SelectedShortcut(), held);
    EXPECT_EQ(app->property("presses").toInt(), presses);
}

TEST_F(EditKeyboardShortcutViewModelTest, ResetFirstUndoesTheCaptureThenProposesTheDefault)
{
    // Binds before Open(), so the screen is built with Save already on Ctrl+Alt+S; EditRow looks
    // the row up under that key.
    ASSERT_NO_FATAL_FAILURE(Bind(C::Save, kCtrlS, kCtrlAltS));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(EditRow(C::Save, kCtrlAltS));
    Click(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(Selected(), ShortcutKey(VirtualKey::Q, true, false, false));

    // The opened key is Ctrl+Alt+S, the captured one Ctrl+Q and the default Ctrl+S. The first
    // reset goes back to Ctrl+Alt+S, where there is nothing to update; the second proposes Ctrl+S,
    // which differs from the opened key and can be stored.
    editor->ResetCommand.Execute({});
    EXPECT_EQ(Selected(), kCtrlAltS);
    EXPECT_FALSE(editor->UpdateCommand.CanExecute({}));

    editor->ResetCommand.Execute({});
    EXPECT_EQ(Selected(), kCtrlS);
    EXPECT_EQ(editor->SelectedShortcut()->Action(), C::Save);
    EXPECT_TRUE(editor->UpdateCommand.CanExecute({}));
    EXPECT_EQ(Custom->CustomKeys().size(), 1u) << "only update stores it";

    // Storing the default drops the custom binding.
    int changes = 0;
    auto watch = Custom->CustomShortcutsChanged.Subscribe([&] { ++changes; });
    editor->UpdateCommand.Execute({});
    // The test polls for the change event rather than expecting the store to have finished when
    // Execute returns.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return changes > 0; }));
    EXPECT_TRUE(Custom->CustomKeys().empty());

    // A binding that is its default already: reset does nothing.
    const ShortcutKey ctrlP(VirtualKey::P, true, false, false);
    ASSERT_NO_FATAL_FAILURE(EditRow(C::Print, ctrlP));
    const auto opened = editor->SelectedShortcut();
    editor->ResetCommand.Execute({});
    // The same object as before shows that reset did not even rebuild the selection.
    EXPECT_EQ(editor->SelectedShortcut(), opened);
}

// Two separate routes have to come back after closing: the manager, tested with the save key, and
// the QML Shortcut, tested with Alt+K. Neither was used earlier in this test, so both counts go
// from 0 to 1.
TEST_F(EditKeyboardShortcutViewModelTest, ClosingGivesTheWindowItsShortcutsBackAndClearsTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(EditRow(C::Save, kCtrlS));
    EXPECT_TRUE(editor->IsCapturing());
    editor->CloseCommand.Execute({});
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_FALSE(editor->IsCapturing());
    EXPECT_EQ(editor->SelectedShortcut(), nullptr);
    // With no selection there is no valid combination either.
    EXPECT_FALSE(editor->IsShortcutKeyValid());

    Click(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(editor->SelectedShortcut(), nullptr) << "keys are no longer captured";
    Click(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    Click(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(app->property("shortcuts").toInt(), 1);
}

TEST_F(EditKeyboardShortcutViewModelTest, UpdateStoresTheCombinationAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(EditRow(C::Save, kCtrlS));
    Click(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    int changes = 0;
    // Subscribed before the update runs, so a change announced during Execute is counted too.
    auto watch = Custom->CustomShortcutsChanged.Subscribe([&] { ++changes; });
    editor->UpdateCommand.Execute({});
    EXPECT_FALSE(editor->IsVisible());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return changes > 0; }));
    // A fatal check, because front() on an empty list would be undefined.
    ASSERT_EQ(Custom->CustomKeys().size(), 1u);
    const auto stored = Custom->CustomKeys().front();
    EXPECT_EQ(stored.Command(), C::Save);
    // The stored entry keeps the default beside the new key, so the built-in combination stays
    // known after the change.
    EXPECT_EQ(stored.Default(), kCtrlS);
    EXPECT_EQ(stored.Shortcut(), kCtrlAltS);
    // The window's manager reloaded its context: the new key saves at once.
    Click(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(saves, 1);
    Click(Qt::Key_S, Qt::ControlModifier);
    // The old combination no longer saves: the count stays at the 1 that Ctrl+Alt+S produced, so
    // the new key replaces Ctrl+S instead of joining it.
    EXPECT_EQ(saves, 1);
}

} // namespace

} // namespace edit_keyboard_shortcut_view_model_test
} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing
