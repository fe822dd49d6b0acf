#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/ManagedDialog/ManagedDialogStyleSelector.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Services {
namespace managed_dialog_manager_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Keyboard::ShortcutKeyCommand;
using Keyboard::ShortcutKeyContext;
using Shared::Types::Async::SharedTask;
using ActionSet = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;

// Keeps the contexts made current and removed; runs a command of the last.
class RecordingShortcuts final : public ManagedDialogManager::ShortcutManager
{
public:
    void SetCurrentContext(const ActionSet& set, bool allowFallback) override
    {
        // The " fallback" suffix appears only when fallback is allowed, so a test that expects
        // plain "set N" also checks that it was not.
        Calls << QStringLiteral("set %1%2").arg(static_cast<int>(set.Context())).arg(allowFallback ? " fallback" : "");
        Current = set;
    }
    void RemoveContext(ShortcutKeyContext context) override
    {
        // Current is left alone, so Run still reaches the actions of the last context set, even
        // after its removal.
        Calls << QStringLiteral("remove %1").arg(static_cast<int>(context));
    }
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}

    void Run(ShortcutKeyCommand command) const
    {
        // Needs an earlier SetCurrentContext. The at() throws for a command the dialog did not
        // register, which fails the test instead of quietly doing nothing.
        const auto& actions = *Current.ShortcutCommandActions();
        actions.at(command)();
    }

    QStringList Calls;
    ActionSet Current;
};

class CountingThemes final : public ManagedDialogManager::ThemeApplicator
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject* root, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override
    {
        // Notes the object name alone, so the tests show which root was themed and how often, not
        // with which palette.
        Registered.append(root->objectName());
    }
    QStringList Registered;
};

// Searches depth first through the visual children, the root included, and returns the first
// match. The visual tree is used because a QML item's visual parent need not be its QObject
// parent.
QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

// Qt's isVisible also takes the ancestors into account, so an item inside a hidden parent counts
// as not shown. A missing item gives the same false as a hidden one.
bool Shows(QQuickItem* root, const QString& name)
{
    QQuickItem* item = FindItem(root, name);
    return item && item->isVisible();
}

void Click(QQuickWindow* window, QQuickItem* item, QPointF local = {-1, -1})
{
    // A null item fails the test but returns only from Click; the caller goes on without the
    // press.
    ASSERT_NE(item, nullptr);
    // A negative x stands for the middle of the item; otherwise the point is in the item's own
    // coordinates, which mapToScene turns into window ones.
    if (local.x() < 0)
        local = QPointF(item->width() / 2, item->height() / 2);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, item->mapToScene(local).toPoint());
}

// Three buttons unless the case takes them away; the check box starts clear.
std::shared_ptr<ManagedDialogConfiguration> Configuration(int buttons, bool withCheckbox)
{
    auto configuration = std::make_shared<ManagedDialogConfiguration>();
    configuration->Title = QStringLiteral("Replace the file?");
    configuration->Message = QStringLiteral("A file with this name already exists in the folder.");
    configuration->OptionButton1 = {QStringLiteral("Replace"), ManagedDialogResult::OptionButton1};
    if (buttons > 1)
        configuration->OptionButton2 =
            ManagedDialogOptionButtonConfiguration{QStringLiteral("Keep both"), ManagedDialogResult::OptionButton2};
    if (buttons > 2)
        configuration->OptionButton3 =
            ManagedDialogOptionButtonConfiguration{QStringLiteral("Cancel"), ManagedDialogResult::OptionButton3};
    if (withCheckbox)
        configuration->Checkbox = ManagedDialogOptionCheckboxConfiguration{QStringLiteral("Do this for all"), false};
    // The preset is the third button even when fewer are shown. With two buttons, an answer of
    // OptionButton3 can therefore only come from the preset and not from a press.
    configuration->Result = ManagedDialogResult::OptionButton3;
    return configuration;
}

class ManagedDialogManagerTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // The container must be handed over before a test shows a dialog. The fade is set to zero so
    // that closing does not wait for an animation; a case that needs the fade sets its own.
    void SetUp() override
    {
        AsyncTest::SetUp();
        // The window's root is the parent and so deletes the item; the raw pointer in the fixture
        // does not own it.
        placeholder = new QQuickItem(window.Root());
        placeholder->setParentItem(window.Root());
        placeholder->setSize(window.Root()->size());
        manager.SetFadeDuration(0);
        manager.FinaliseConstruction(placeholder);
    }

    // Runs the event loop until the task is done, since the clicks and any fade are handled there,
    // and only then takes the answer.
    ManagedDialogAnswer Answered(SharedTask<ManagedDialogAnswer> task)
    {
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return task.IsCompleted(); }));
        return Wait(task);
    }

    // Creates the artifact folder when it is absent. The picture is for people to look at; no
    // expectation rests on it.
    void Screenshot(const QString& name)
    {
        const QDir folder(QStringLiteral(KV_TEST_ARTIFACTS));
        folder.mkpath(QStringLiteral("."));
        window.Window->grabWindow().save(folder.filePath(name));
    }

    // Declared before the manager, whose UI thread service gets a pointer to this window, so the
    // manager is destroyed first.
    QuickWindow window{720, 480};
    QQuickItem* placeholder = nullptr;
    std::shared_ptr<RecordingShortcuts> shortcuts = std::make_shared<RecordingShortcuts>();
    std::shared_ptr<CountingThemes> themes = std::make_shared<CountingThemes>();
    ManagedDialogManager manager{std::make_shared<UIThreadService>(window.Window.get()), shortcuts, themes};
};

// What the user does to a shown dialog.
enum class Gesture
{
    PressFirst,
    PressFirstThenSecond,
    TickThenPressSecond,
    TickThenExitShortcut,
    TickThenEscape,
};

struct AnswerCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* Name;
    int Buttons;
    bool WithCheckbox;
    Gesture Act;
    // Zero except where a second press has to arrive while the dialog is still fading out.
    int FadeMilliseconds;
    ManagedDialogResult ExpectedResult;
    bool ExpectedCheckbox;
};

class ManagedDialogAnswerTest : public ManagedDialogManagerTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(ManagedDialogAnswerTest, TheDialogAnswersOnceAndTakesItsContextAndContainerAway)
{
    const AnswerCase& c = GetParam();
    // Replaces the zero from SetUp and must come before ShowDialog for the case's fade to count.
    manager.SetFadeDuration(c.FadeMilliseconds);
    auto task = manager.ShowDialog(Configuration(c.Buttons, c.WithCheckbox));
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(placeholder->isVisible());
    // The whole list is compared, so a second context or an early removal would fail here too.
    EXPECT_EQ(shortcuts->Calls, QStringList{QStringLiteral("set %1").arg(static_cast<int>(ShortcutKeyContext::ManagedDialog))});
    EXPECT_EQ(themes->Registered, QStringList{QStringLiteral("ManagedDialog")});
    EXPECT_TRUE(Shows(placeholder, QStringLiteral("OptionButton1")));
    EXPECT_EQ(Shows(placeholder, QStringLiteral("OptionButton2")), c.Buttons > 1);
    EXPECT_EQ(Shows(placeholder, QStringLiteral("OptionButton3")), c.Buttons > 2);
    EXPECT_EQ(Shows(placeholder, QStringLiteral("ManagedDialogCheckbox")), c.WithCheckbox);

    QQuickWindow* w = window.Window.get();
    switch (c.Act) {
    case Gesture::PressFirst:
        Click(w, FindItem(placeholder, QStringLiteral("OptionButton1")));
        break;
    case Gesture::PressFirstThenSecond:
        // The second press lands while the first one's fade-out plays.
        Click(w, FindItem(placeholder, QStringLiteral("OptionButton1")));
        Click(w, FindItem(placeholder, QStringLiteral("OptionButton2")));
        break;
    case Gesture::TickThenPressSecond:
        // Aims near the top left corner of the item instead of its middle.
        Click(w, FindItem(placeholder, QStringLiteral("ManagedDialogCheckbox")), {10, 10});
        Click(w, FindItem(placeholder, QStringLiteral("OptionButton2")));
        break;
    case Gesture::TickThenExitShortcut:
        Click(w, FindItem(placeholder, QStringLiteral("ManagedDialogCheckbox")), {10, 10});
        // Calls the action the dialog registered without any key event, whereas the Escape case
        // below sends a real key to the window.
        shortcuts->Run(ShortcutKeyCommand::Exit);
        break;
    case Gesture::TickThenEscape:
        Click(w, FindItem(placeholder, QStringLiteral("ManagedDialogCheckbox")), {10, 10});
        QTest::keyClick(w, Qt::Key_Escape);
        break;
    }
    const auto answer = Answered(task);
    EXPECT_EQ(answer.Result, c.ExpectedResult);
    // A ticked box counts only when a button gives the answer: tick then second button expects
    // true, while tick then Exit or Escape expects the false the box started with.
    EXPECT_EQ(answer.CheckboxResult, c.ExpectedCheckbox);
    EXPECT_EQ(shortcuts->Calls.last(), QStringLiteral("remove %1").arg(static_cast<int>(ShortcutKeyContext::ManagedDialog)));
    // The task may complete before the container is hidden, so this waits instead of checking
    // once.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !placeholder->isVisible(); }));
    EXPECT_EQ(manager.ShownView(), nullptr);
}

// The last argument names the tests after the case's Name instead of its index, so a failure says
// which gesture broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagedDialogAnswerTest,
    ::testing::Values(
        AnswerCase{"OneButtonShowsNoOtherButtonNorCheckbox", 1, false, Gesture::PressFirst, 0,
                   ManagedDialogResult::OptionButton1, false},
        AnswerCase{"APressDuringTheFadeOutChangesNothing", 3, false, Gesture::PressFirstThenSecond, 120,
                   ManagedDialogResult::OptionButton1, false},
        AnswerCase{"AButtonAnswersTheTickedState", 3, true, Gesture::TickThenPressSecond, 0,
                   ManagedDialogResult::OptionButton2, true},
        AnswerCase{"TheExitShortcutAnswersThePresetAndTheFirstState", 3, true, Gesture::TickThenExitShortcut, 0,
                   ManagedDialogResult::OptionButton3, false},
        AnswerCase{"EscapeAnswersThePresetAndTheFirstState", 2, true, Gesture::TickThenEscape, 0,
                   ManagedDialogResult::OptionButton3, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.Name); });

TEST_F(ManagedDialogManagerTest, TheCriticalThemeStylesThePrimaryButtonAndAnUnsetWidthLimitsTheColumnTo400)
{
    struct LookCase
    {
        ManagedDialogTheme Theme;
        // Left empty, the configuration keeps its own width, which must come out as 400.
        std::optional<double> Width;
        QString Style;
        double Column;
        QString Screenshot;
    };
    for (const LookCase& c : {LookCase{ManagedDialogTheme::Critical, {}, "Critical", 400, "managed-dialog-critical.png"},
                              LookCase{ManagedDialogTheme::Default, 260.0, "Default", 260, ""}}) {
        auto configuration = Configuration(2, true);
        configuration->Theme = c.Theme;
        if (c.Width)
            configuration->MaxContentColumnWidth = *c.Width;
        auto task = manager.ShowDialog(configuration);
        QuickWindow::ProcessEvents();
        QQuickItem* primary = FindItem(placeholder, QStringLiteral("OptionButton1"));
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(primary->property("buttonStyle").toString(), c.Style);
        QQuickItem* column = FindItem(placeholder, QStringLiteral("MainContentColumn"));
        ASSERT_NE(column, nullptr);
        // The limit must match exactly, but the column itself may be narrower when its content
        // needs less.
        EXPECT_DOUBLE_EQ(column->property("maximumWidth").toDouble(), c.Column);
        EXPECT_LE(column->width(), c.Column);
        if (!c.Screenshot.isEmpty())
            Screenshot(c.Screenshot);
        // Ends this dialog before the next pass; otherwise the next ShowDialog would replace it
        // instead of starting from an empty container.
        Click(window.Window.get(), primary);
        EXPECT_EQ(Answered(task).Result, ManagedDialogResult::OptionButton1);
    }
}

TEST_F(ManagedDialogManagerTest, TheStyleSelectorPicksCriticalOnlyForCriticalAndCannotConvertBack)
{
    const Views::ManagedDialog::ManagedDialogStyleSelector selector;
    struct StyleCase
    {
        QVariant Value;
        QString Style;
    };
    // The integer 1 is accepted as Critical and the unknown 7 falls back to Default. The text "1"
    // also gives Default, although a QVariant could convert it to the number.
    for (const StyleCase& c : {StyleCase{QVariant::fromValue(ManagedDialogTheme::Critical), "Critical"},
                               StyleCase{QVariant::fromValue(ManagedDialogTheme::Default), "Default"},
                               StyleCase{QVariant(1), "Critical"}, StyleCase{QVariant(7), "Default"},
                               StyleCase{QVariant(), "Default"}, StyleCase{QVariant(QStringLiteral("1")), "Default"}})
        EXPECT_EQ(selector.Convert(c.Value, {}).toString(), c.Style) << c.Value.typeName();
    EXPECT_THROW(selector.ConvertBack(QStringLiteral("Critical"), {}), Shared::Diagnostics::NotSupportedException);
}

TEST_F(ManagedDialogManagerTest, ADialogBeforeTheContainerFailsAndAReplacedOneAnswersItsPreset)
{
    // A second manager that never gets FinaliseConstruction. The error must be thrown by the
    // ShowDialog call itself, not carried by the returned task.
    ManagedDialogManager early{std::make_shared<UIThreadService>(window.Window.get()), shortcuts, themes};
    try {
        early.ShowDialog(Configuration(1, false));
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The dialog host has no container yet.");
    }

    auto first = manager.ShowDialog(Configuration(3, false));
    auto second = manager.ShowDialog(Configuration(2, false));
    // Checked before any event is processed: showing the second dialog must itself complete the
    // first one, with its preset third button. Without that, whoever awaits the first dialog would
    // wait for ever.
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(Wait(first).Result, ManagedDialogResult::OptionButton3);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(placeholder->isVisible());
    // A single child means that the replaced dialog's view is gone and not just covered by the new
    // one.
    EXPECT_EQ(placeholder->childItems().size(), 1);
    Click(window.Window.get(), FindItem(placeholder, QStringLiteral("OptionButton2")));
    EXPECT_EQ(Answered(second).Result, ManagedDialogResult::OptionButton2);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !placeholder->isVisible(); }));
}

} // namespace

} // namespace managed_dialog_manager_test
} // namespace Kestrova::Services
