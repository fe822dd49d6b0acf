// The whole application over a small PDF: the shortcut list opened with
// its key, Save rebound to Ctrl+Alt+S through the editor, the new key
// saving at once and again in a new application over the same data.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsViewModel.h"
#include "Kv.App/Views/Parts/Settings/AboutViewModel.h"
#include "Kv.App/Views/Parts/Settings/HelpViewModel.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"

#include <QCryptographicHash>

namespace Kestrova::App::whole_app_road {
namespace shortcut_editor_road_test {

namespace {

using Shared::Services::Keyboard::ShortcutKey;
using Shared::Services::Keyboard::VirtualKey;

// Fingerprint of the whole file, used to tell whether a save has written it. A file that can't be
// opened gives an empty array, which never equals a real digest of 32 bytes.
QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Adds to the application fixture what the shortcut tests need: the path of the stored shortcuts,
// an edit to save, the check of the save keys and a search for a row on the screen. The helpers
// work on the running application, so they can be used only between a start and the next Stop.
class ShortcutEditorRoadTest : public WholeAppRoad
{
protected:
    void SetUp() override
    {
        // Process-wide defaults, set before the base set-up so that they already hold when a test
        // starts the application. With no fades, views appear and go without an animation to wait
        // for.
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }

    QString CustomFile() const
    {
        // The folder is asked of the running application's own container, so the test looks where
        // that application writes.
        const auto folders = app->MainWindowScope()->Resolve<Services::IFileSystemService>()->AppData();
        return QDir(folders->LocalState()->Path()).filePath(QStringLiteral("v2/KeyboardShortcuts.json"));
    }

    // A mark on page 1, so that a save has something to write.
    void Mark(double offset)
    {
        // A failed fatal check in here leaves only this helper, which is why the callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        const auto& doc = Workspace().ActiveContextDoc();
        ASSERT_TRUE(doc && doc->Document());
        auto mark = Shared::Document::Data::DataRectangle::CreateNew(
            doc->Document()->GetPage(1), Shared::Types::Geometry::Rectangle2D(100 + offset, 600, 300 + offset, 650),
            Shared::Types::Numerics::UFloat(2.0f), Shared::Types::Color::ColorComponents(0xFF0000FFu),
            Shared::Types::Color::ColorComponents(0u), {}, Shared::Types::Geometry::Enumerations::BorderStyle::None);
        // Exactly one element must have been added. The events are processed afterwards so that
        // work queued by the edit runs before the next key press.
        ASSERT_EQ(doc->DataEditor().AddElements({std::static_pointer_cast<Shared::Document::Data::DataPageElementBase>(mark)}).size(), 1);
        QuickWindow::ProcessEvents();
    }

    // Ctrl+S does nothing, Ctrl+Alt+S writes the file.
    void ExpectTheNewSaveKey()
    {
        // Taken after the mark was made and before any key, so a later difference comes from a
        // save in between.
        const QByteArray before = Digest(DocumentPath());
        QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
        // The condition is never true, so this waits out the full second and gives an unwanted
        // save the time to show itself.
        QuickWindow::WaitUntil([] { return false; }, 1000);
        EXPECT_EQ(Digest(DocumentPath()), before) << "Ctrl+S no longer saves";
        QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        // The save runs on after the key press returns, so the file is polled until its digest
        // changes.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Digest(DocumentPath()) != before; }, 15000)) << "Ctrl+Alt+S saves";
    }

    // Finds the list row by the description the user sees, or returns null if no such row is shown
    // at the moment.
    QQuickItem* RowNamed(const QString& description) const
    {
        // A std::function because the search calls itself, which a plain lambda held in auto can't
        // do by name.
        std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
            // A hidden item ends the search of its whole branch, so rows inside a hidden view are
            // never returned.
            if (!item || !item->isVisible())
                return nullptr;
            // The row delegate keeps its data as a map, and ActionDescription in it is the text to
            // match.
            if (item->objectName() == u"ShortcutRow" &&
                item->property("row").toMap().value(QStringLiteral("ActionDescription")).toString() == description)
                return item;
            for (auto* child : item->childItems()) {
                if (auto* found = find(child))
                    return found;
            }
            return nullptr;
        };
        return find(Content());
    }
};

TEST_F(ShortcutEditorRoadTest, SaveReboundThroughTheEditorWorksAtOnceAndAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());

    // The workspace's key opens the list.
    QTest::keyClick(app->MainWindow(), Qt::Key_Question, Qt::ShiftModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("KeyboardShortcutsView")) != nullptr; }, 10000));
    // The list is put into editing first. The row's own edit button is looked for after that and
    // must be visible.
    Click(Shown(Content(), QStringLiteral("EditButton")));
    QQuickItem* save = nullptr;
    // The condition also stores the row it found, so the pointer used below comes from the
    // successful poll.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (save = RowNamed(QStringLiteral("Save"))) != nullptr; }, 5000));
    QQuickItem* button = nullptr;
    // Only direct children of the row are looked at, so the button has to stay at that level in
    // the delegate.
    for (auto* child : save->childItems()) {
        if (child->objectName() == u"EditShortcutButton")
            button = child;
    }
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    Click(button);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("EditKeyboardShortcutView")) != nullptr; }, 5000));

    // Ctrl+Alt+S is captured, not run, and stored.
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QQuickItem* update = nullptr;
    // Waiting for the button to exist isn't enough: a click on a disabled item has no effect, and
    // the test would then time out further down.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        update = Shown(Content(), QStringLiteral("UpdateButton"));
        return update && update->isEnabled();
    }, 5000));
    Click(update);
    // The same combination as the key press above: Ctrl and Alt set, Shift not.
    const ShortcutKey ctrlAltS(VirtualKey::S, true, false, true);
    // The stored file holds the combination as its keycode in decimal digits. A file that can't be
    // opened yet counts as "not yet" and is tried again.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        QFile file(CustomFile());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(QByteArray::number(ctrlAltS.ToKeycode()));
    }, 10000));
    EXPECT_EQ(Shown(Content(), QStringLiteral("EditKeyboardShortcutView")), nullptr);

    // The screen shows the new key in the same section.
    const auto modals = std::dynamic_pointer_cast<Services::Modal::ModalService>(
        app->MainWindowScope()->Resolve<Services::Modal::IModalService>());
    // The list must still be open here, because its view model is resolved from the scope of the
    // open modal and not from the window's.
    ASSERT_TRUE(modals && modals->ModalScope());
    const auto screen = modals->ModalScope()->Resolve<Views::Dashboard::v2::KeyboardShortcuts::KeyboardShortcutsViewModel>();
    // The first Save row decides. As long as there is none, or it has the old key, the wait goes
    // on.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        for (const auto& row : screen->ShortcutLookup()) {
            if (row->Action() == Services::Keyboard::ShortcutKeyCommand::Save)
                return row->GetShortcutKey() == ctrlAltS;
        }
        return false;
    }, 5000));
    // The row is awaited on the screen as well, so that the picture isn't taken without it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return RowNamed(QStringLiteral("Save")) != nullptr; }, 5000));
    Shot(QStringLiteral("keyboard-shortcuts-road.png"));

    modals->Close();
    // The list has to be gone before keys are meant for the workspace; the editor above showed
    // that an open modal can capture them.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("KeyboardShortcutsView")) == nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Mark(0));
    ASSERT_NO_FATAL_FAILURE(ExpectTheNewSaveKey());

    // A new application over the same data keeps it.
    Stop();
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // Shifted by 40, so this mark runs from 140 to 340 and doesn't coincide with the saved one
    // from 100 to 300.
    ASSERT_NO_FATAL_FAILURE(Mark(40));
    ASSERT_NO_FATAL_FAILURE(ExpectTheNewSaveKey());
}

TEST_F(ShortcutEditorRoadTest, TheSettingsPagesComeFromTheContainerAndHelpOpensTheList)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // What the settings screen will do: its pages' view models in its modal scope.
    auto scope = app->MainWindowScope()->OpenScope(Shared::Services::DependencyInjection::ContainerScope::Modal);
    auto help = scope->Resolve<Views::Parts::Settings::HelpViewModel>();
    auto about = scope->Resolve<Views::Parts::Settings::AboutViewModel>();
    // Within one scope the container hands out the same view model each time.
    EXPECT_EQ(help, scope->Resolve<Views::Parts::Settings::HelpViewModel>());
    // The device id the start-up log records for this profile.
    const QString deviceId = app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->AnonymousUserId();
    EXPECT_TRUE(about->VersionInfo().contains(QStringLiteral("Device ID: ") + deviceId)) << about->VersionInfo().toStdString();
    EXPECT_TRUE(help->LogFolderPath().endsWith(QStringLiteral("v2/Logs")));

    // The command is run through the view model alone; the list must then appear in the main
    // window without the settings screen being open.
    help->CommandShowShortcuts.Execute({});
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("KeyboardShortcutsView")) != nullptr; }, 10000));
    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("KeyboardShortcutsView")) == nullptr; }, 10000));
    // The test opened this scope itself, so it also has to end it, and does so after the list has
    // closed.
    scope->Dispose();
}

} // namespace

} // namespace shortcut_editor_road_test
} // namespace Kestrova::App::whole_app_road
