/*
 * Shows dialogs in a Qt Quick window and answers them with simulated clicks and keys. One fixture
 * tests ManagedDialogManager, which draws into a container item; the other tests the selectable
 * content dialogs of DialogService. A test asks for a dialog and keeps the returned task, lets the
 * window process events, finds the drawn item by object name and presses it, then waits for the
 * task to complete. The container must be handed to the host before the first dialog is requested.
 */
#include "Kv.App/Services/DialogService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/ManagedDialogService.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"

#include "FakeDialogHost.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace dialog_host_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Types::Async::SharedTask;

// Searches the visual tree, popups' overlay included.
QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    // For a QQuickItem, isVisible also takes hidden ancestors into account, so items left in a
    // hidden dialog do not match.
    if (root->objectName() == name && root->isVisible())
        return root;
    // The search is depth first in child order, and the first match ends it.
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

// Unlike FindItem this goes on below and beside a match, so two dialogs drawn at once count as 2.
// Tests use it to show that a single one is up.
int CountItems(QQuickItem* root, const QString& name)
{
    if (!root)
        return 0;
    int count = root->objectName() == name && root->isVisible() ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        count += CountItems(child, name);
    return count;
}

// The point is in the item's own coordinates, and a negative x stands for the item's centre. If
// the item is missing, the assertion ends this helper but not the calling test, which runs on with
// a failure recorded.
void Click(QQuickWindow* window, QQuickItem* item, QPointF local = {-1, -1})
{
    ASSERT_NE(item, nullptr);
    if (local.x() < 0)
        local = QPointF(item->width() / 2, item->height() / 2);
    // The click is sent to the window, so the point is converted from item to scene coordinates
    // first.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, item->mapToScene(local).toPoint());
}

// Writes into a screenshots folder beside the test program, creating it when needed. The pictures
// are for looking at: no test compares them, and one that cannot be saved does not fail the test.
void SaveScreenshot(QQuickWindow* window, const QString& name)
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    folder.mkpath(QStringLiteral("."));
    window->grabWindow().save(folder.filePath(name + QStringLiteral(".png")));
}

// The result argument is what the dialog answers when it closes without a button, while each
// button carries its own value. Tests pass a result that differs from the button they press, so
// the answer shows which way the dialog was closed.
std::shared_ptr<ManagedDialogConfiguration> Configuration(ManagedDialogResult result, bool withCheckbox)
{
    auto configuration = std::make_shared<ManagedDialogConfiguration>();
    configuration->Title = QStringLiteral("Replace the file?");
    configuration->Message = QStringLiteral("A file with this name already exists.");
    configuration->OptionButton1 = {QStringLiteral("Replace"), ManagedDialogResult::OptionButton1};
    configuration->OptionButton2 =
        ManagedDialogOptionButtonConfiguration{QStringLiteral("Keep both"), ManagedDialogResult::OptionButton2};
    configuration->OptionButton3 =
        ManagedDialogOptionButtonConfiguration{QStringLiteral("Cancel"), ManagedDialogResult::OptionButton3};
    // The box starts unticked, so a true CheckboxResult can only come from a click on it.
    if (withCheckbox)
        configuration->Checkbox = ManagedDialogOptionCheckboxConfiguration{QStringLiteral("Do this for all"), false};
    configuration->Result = result;
    return configuration;
}

class ManagedDialogHostTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first, before anything here is shown.
        AsyncTest::SetUp();
        container = new QQuickItem(window.Root());
        // The visual parent puts the container in the scene; the root, passed to the constructor,
        // is also its QObject parent and deletes it with the window.
        container->setParentItem(window.Root());
        // The size is copied once and does not follow later changes of the window.
        container->setSize(window.Root()->size());
        host.FinaliseConstruction(container);
    }

    ManagedDialogAnswer Shown(SharedTask<ManagedDialogAnswer> task)
    {
        // An EXPECT is used because ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return task.IsCompleted(); }));
        return Wait(task);
    }

    // The window is declared first and the host last, so the host is destroyed while the window
    // and its container still exist.
    QuickWindow window{640, 480};
    QQuickItem* container = nullptr;
    ManagedDialogManager host{std::make_shared<UIThreadService>(window.Window.get())};
};

TEST_F(ManagedDialogHostTest, AButtonClickAnswersItsValueWithTheCheckboxAndHidesTheHost)
{
    auto task = host.ShowDialog(Configuration(ManagedDialogResult::Error, true));
    // Gives the window a chance to build and lay out the dialog before its items are looked up.
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(container->isVisible());
    Click(window.Window.get(), FindItem(container, QStringLiteral("ManagedDialogCheckbox")), {10, 10});
    QuickWindow::ProcessEvents();
    SaveScreenshot(window.Window.get(), QStringLiteral("ManagedDialogHost"));
    Click(window.Window.get(), FindItem(container, QStringLiteral("OptionButton2")));
    const auto answer = Shown(task);
    EXPECT_EQ(answer.Result, ManagedDialogResult::OptionButton2);
    EXPECT_TRUE(answer.CheckboxResult);
    // The answer may arrive before the container is hidden, so the hiding is waited for
    // separately.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !container->isVisible(); }));
    EXPECT_EQ(host.ShownView(), nullptr);
}

TEST_F(ManagedDialogHostTest, EscapeOrAClickOutsideAnswersTheConfigurationsResult)
{
    auto escaped = host.ShowDialog(Configuration(ManagedDialogResult::OptionButton3, false));
    QuickWindow::ProcessEvents();
    QTest::keyClick(window.Window.get(), Qt::Key_Escape);
    EXPECT_EQ(Shown(escaped).Result, ManagedDialogResult::OptionButton3);

    // A second configuration with another result shows that the answer comes from the
    // configuration and is not fixed to one button.
    auto outside = host.ShowDialog(Configuration(ManagedDialogResult::OptionButton2, false));
    QuickWindow::ProcessEvents();
    // The point is near the backdrop's corner, since a click in the middle could land on the
    // dialog itself.
    Click(window.Window.get(), FindItem(container, QStringLiteral("ManagedDialogBackdrop")), {5, 5});
    EXPECT_EQ(Shown(outside).Result, ManagedDialogResult::OptionButton2);
}

// Regression: Return did nothing, though the first button is drawn as the
// default. It presses that one, or the button that has the keys.
TEST_F(ManagedDialogHostTest, ReturnPressesTheDefaultButtonOrTheOneWithTheKeys)
{
    auto returned = host.ShowDialog(Configuration(ManagedDialogResult::Error, false));
    QuickWindow::ProcessEvents();
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_EQ(Shown(returned).Result, ManagedDialogResult::OptionButton1);

    auto entered = host.ShowDialog(Configuration(ManagedDialogResult::Error, false));
    QuickWindow::ProcessEvents();
    auto* second = FindItem(container, QStringLiteral("OptionButton2"));
    ASSERT_NE(second, nullptr);
    // With the focus on the second button, Enter must answer that button and not the default one.
    // Qt::Key_Enter is the keypad's key, so both keys are covered.
    second->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.Window.get(), Qt::Key_Enter);
    EXPECT_EQ(Shown(entered).Result, ManagedDialogResult::OptionButton2);
}

TEST_F(ManagedDialogHostTest, AReplacedDialogAnswersItsResultAndTheNewOneStaysShown)
{
    auto first = host.ShowDialog(Configuration(ManagedDialogResult::OptionButton3, false));
    auto second = host.ShowDialog(Configuration(ManagedDialogResult::Error, false));
    // No events have run since the second request, so the first task must have been completed
    // inside that ShowDialog call.
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(Wait(first).Result, ManagedDialogResult::OptionButton3);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(second.IsCompleted());
    // Closing the first dialog must not hide the container the second one now uses.
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(CountItems(container, QStringLiteral("ManagedDialog")), 1);
    Click(window.Window.get(), FindItem(container, QStringLiteral("OptionButton1")));
    EXPECT_EQ(Shown(second).Result, ManagedDialogResult::OptionButton1);
}

TEST_F(ManagedDialogHostTest, NoConfigurationAnswersErrorAtOnce)
{
    auto task = host.ShowDialog(nullptr);
    // Checked without processing events: a null configuration is answered before ShowDialog
    // returns, and the container stays hidden.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(Wait(task).Result, ManagedDialogResult::Error);
    EXPECT_FALSE(container->isVisible());
}

class SelectableContentDialogTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    QuickWindow window{640, 480};
    std::shared_ptr<Testing::FakeDialogHost> fakeHost = std::make_shared<Testing::FakeDialogHost>();
    // Declared last, so the dialog service is destroyed before the window its dialogs appear in.
    DialogService dialogs{std::make_shared<UIThreadService>(window.Window.get()),
                          std::make_shared<ManagedDialogService>(std::make_shared<Testing::CountingFlyouts>(), fakeHost)};
};

TEST_F(SelectableContentDialogTest, TwoRequestsShowOneAfterTheOtherAndRunTheChosenCommand)
{
    int closedFirst = 0;
    int copied = 0;
    auto close = std::make_shared<Shared::Foundation::DelegateCommand<>>([&] { ++closedFirst; });
    auto copy = std::make_shared<Shared::Foundation::DelegateCommand<>>([&] { ++copied; });
    // Labels and commands come in pairs. The third label, Report, has no command.
    auto first = dialogs.ShowDialogWithSelectableContent(QStringLiteral("Critical failure"),
                                                         QStringLiteral("Failed to bootstrap app!\nstack..."),
                                                         QStringLiteral("Close"), close, QStringLiteral("Copy"), copy,
                                                         QStringLiteral("Report"), nullptr);
    // Requested while the first is still open, so it has to wait its turn; its close command is
    // null.
    auto second = dialogs.ShowDialogWithSelectableContent(QStringLiteral("Second"), QStringLiteral("text"),
                                                          QStringLiteral("Close"), nullptr);
    // The search starts at the window's content item, because these dialogs are popups in the
    // window's overlay.
    QQuickItem* root = window.Window->contentItem();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(root, QStringLiteral("CloseButton")) != nullptr; }));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(CountItems(root, QStringLiteral("CloseButton")), 1);
    EXPECT_NE(FindItem(root, QStringLiteral("PrimaryButton")), nullptr);
    // A button whose command is missing is not shown.
    EXPECT_EQ(FindItem(root, QStringLiteral("SecondaryButton")), nullptr);
    QQuickItem* text = FindItem(root, QStringLiteral("SelectableContentText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->property("readOnly").toBool());
    EXPECT_TRUE(text->property("selectByMouse").toBool());
    SaveScreenshot(window.Window.get(), QStringLiteral("SelectableContentDialog"));

    Click(window.Window.get(), FindItem(root, QStringLiteral("PrimaryButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return first.IsCompleted(); }));
    Wait(first);
    // The primary button runs its own command and leaves the close command alone.
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(closedFirst, 0);

    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(root, QStringLiteral("CloseButton")) != nullptr; }));
    EXPECT_FALSE(second.IsCompleted());
    // The first dialog had a primary button, so its absence shows that the close button found
    // belongs to the second. That button is drawn although its command is null, unlike the
    // secondary one above.
    EXPECT_EQ(FindItem(root, QStringLiteral("PrimaryButton")), nullptr);
    Click(window.Window.get(), FindItem(root, QStringLiteral("CloseButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return second.IsCompleted(); }));
    Wait(second);
}

} // namespace

} // namespace dialog_host_test
} // namespace Kestrova::Services
