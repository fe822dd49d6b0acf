// Ctrl+S pressed on a real offscreen window reaches the workspace's save
// command once, through the window's shortcut manager and default keys.
#include "Concepts/FileManagement/Disk/Services/DiskStoreFixture.h"
#include "Views/Workspace/WorkspaceCommandFakes.h"

#include "Kv.App/Services/Keyboard/CustomKeyboardShortcutService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"
#include "Kv.App/Views/Workspace/WorkspaceShortcutActions.h"

#include "Kv.Shared.Services.UI/Keyboard/QuickWindowKeyboardInputProvider.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_save_key_test {

namespace {

using Config = ::Kestrova::Services::KeyboardShortcutManagerConfiguration;

class WorkspaceSaveKeyTest : public FileManagement::Testing::DiskStoreFixture
{
};

// Sends a press and then its release straight to the window. sendEvent delivers at once and does
// not take ownership, so both events can live on the stack and the window has handled them by the
// time this returns. The key text is left empty.
void Press(QQuickWindow& window, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, QString());
    QCoreApplication::sendEvent(&window, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString());
    QCoreApplication::sendEvent(&window, &up);
}

TEST_F(WorkspaceSaveKeyTest, CtrlSOnTheWindowSavesTheShownDocumentOnce)
{
    WorkspaceWindow w;
    CommandServiceFakes commands;
    auto viewModel = w.MakeViewModel();
    viewModel->SetCommandServices(commands.Services());
    Kestrova::Testing::WaitFor(viewModel->Activate());
    auto host = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Keyed")));
    w.workspace->SetDocumentHostById(host->DocId());
    // Work queued by the tab switch runs here, so the document is shown before the key is pressed.
    QCoreApplication::processEvents();

    QQuickWindow window;
    window.resize(200, 120);
    window.show();
    // Store comes from the base fixture. The same service then goes both into the merged key
    // commands and into the manager factory.
    auto service = std::make_shared<::Kestrova::Services::CustomKeyboardShortcutService>(Store);
    auto merged = std::make_shared<Config::ShortcutKeyCommandsFactory>(
        std::make_shared<Config::DefaultShortcutKeyCommandsFactory>(), service);
    // The provider is given this window, which is why Press must send its events to the same one.
    auto input = std::make_shared<Shared::Services::Keyboard::QuickWindowKeyboardInputProvider>(&window);
    ::Kestrova::Services::KeyboardShortcutManagerFactory factory(service, input, merged);
    auto manager = factory.Create();
    manager->SetCurrentContext(MakeWorkspaceShortcutActions(viewModel), false);

    Press(window, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.saves->Saves, 1);
    // value(0) gives a null host on an empty list, so a missing save fails the comparison instead
    // of indexing out of range.
    EXPECT_EQ(w.saves->SavedHosts.value(0), host);
    window.grabWindow().save(QString::fromStdString(::testing::TempDir()) + QStringLiteral("/workspace-save-key.png"));
    // The manager was given actions made from the view model, so it is dropped first. The last
    // event round runs while the window and the fakes still exist.
    manager.reset();
    viewModel.reset();
    QCoreApplication::processEvents();
}

} // namespace

} // namespace workspace_save_key_test
} // namespace Kestrova::Views::Workspace::Testing
