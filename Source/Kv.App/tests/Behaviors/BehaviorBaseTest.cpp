/*
 * Checks when an action runs, what it answers and which parameter its command receives. Some tests
 * build an action in C++ and call Execute with a sender; others have Load turn QML text into a
 * scene, fire a signal or set a property, and read back what the scene logged or how its items
 * changed. Load keeps the scene in the fixture's root and Find searches that root, so a test has
 * to load before it looks an object up.
 */
#include "Kv.App/Actions/Actions.h"
#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Triggers/TriggerBase.h"
#include "Kv.Shared.Foundation/ICommand.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace behavior_base_test {

using namespace Kestrova;

// Counts the executions that get past the base class's checks: OnExecute is reached only when the
// action is enabled and the sender is a QQuickItem, so a refused call leaves Runs as it was.
class CountingAction : public Actions::ActionOf<QQuickItem>
{
public:
    int Runs = 0;

protected:
    bool OnExecute(QQuickItem*, const QVariant&) override
    {
        ++Runs;
        return true;
    }
};

class RecordingCommand : public Shared::Foundation::ICommand
{
public:
    QVariantList Parameters;
    bool Throws = false;

protected:
    // Refuses, yet the action runs it all the same.
    bool CanExecuteParameter(const QVariant&) override { return false; }
    void ExecuteParameter(const QVariant& parameter) override
    {
        // Recorded before the throw, so a failing run still leaves its entry.
        Parameters << parameter;
        if (Throws)
            throw std::runtime_error("refused");
    }
};

class BehaviorBaseTest : public ::testing::Test
{
protected:
    void SetUp() override { Themes::RegisterThemeTypes(); }

    // Builds the scene and hangs it in the window, which a Popup needs before it can open. A QML
    // error is reported with EXPECT, since ASSERT cannot be used in a function that returns a
    // value; the result is then null, and callers stop on that with their own ASSERT.
    QObject* Load(const QByteArray& body)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Kestrova.Behaviors\nimport Kestrova.Actions\n"
                          "import Kestrova.Triggers\n" + body, QUrl());
        root.reset(component.create());
        EXPECT_TRUE(root) << component.errorString().toStdString();
        if (auto* item = qobject_cast<QQuickItem*>(root.get()))
            item->setParentItem(window.contentItem());
        return root.get();
    }

    template <typename T = QObject>
    T* Find(const char* name) const
    {
        return root->findChild<T*>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order: the scene first, then the window that shows it, then
    // the engine its bindings run on. Keep root last.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> root;
};

TEST_F(BehaviorBaseTest, DisabledOrWrongSenderAnswersFalseWithoutRunning)
{
    CountingAction action;
    QQuickItem item;
    QObject notAnItem;
    EXPECT_EQ(action.Execute(&notAnItem, {}), QVariant(false));
    EXPECT_EQ(action.Execute(nullptr, {}), QVariant(false));
    action.SetIsEnabled(false);
    EXPECT_EQ(action.Execute(&item, {}), QVariant(false));
    EXPECT_EQ(action.Runs, 0);
    action.SetIsEnabled(true);
    EXPECT_EQ(action.Execute(&item, {}), QVariant(true));
    EXPECT_EQ(action.Runs, 1);
}

TEST_F(BehaviorBaseTest, ExecuteCommandChoosesItsParameterAndRunsARefusingCommand)
{
    RecordingCommand command;
    Actions::ExecuteCommand action;
    QObject sender;
    EXPECT_EQ(action.Execute(&sender, 1), QVariant(false));
    action.SetCommand(&command);
    EXPECT_EQ(action.Execute(&sender, QStringLiteral("item")), QVariant(true));
    // Without a parameter of its own the action passes on the one given to Execute; once set, its
    // own wins, so the command sees "item" and then "own".
    action.SetParameter(QStringLiteral("own"));
    action.Execute(&sender, QStringLiteral("item"));
    EXPECT_EQ(command.Parameters, (QVariantList{QStringLiteral("item"), QStringLiteral("own")}));
    // A throwing command is logged at the action.
    command.Throws = true;
    EXPECT_EQ(action.Execute(&sender, {}), QVariant(true));
}

TEST_F(BehaviorBaseTest, TriggersRunTheirActionsInOrder)
{
    QObject* item = Load(R"(
        Item {
            property var log: []
            property bool isItemClickEnabled: false
            signal itemClick(var item)
            CheckBox { objectName: "check"
                Interaction.behaviors: [ OnCheckChanged { ExecuteCommand { command: function(p) { log.push("check:" + p) } } } ] }
            Interaction.behaviors: [
                OnItemClick {
                    ExecuteCommand { }
                    ExecuteCommand { command: function(p) { log.push("first:" + p) } }
                    ExecuteCommand { command: function(p) { log.push("second:" + p) }; parameter: "own" }
                }
            ]
        })");
    ASSERT_TRUE(item);
    // The scene declares the property as false; the trigger switches it on when it is attached.
    EXPECT_TRUE(item->property("isItemClickEnabled").toBool());
    ASSERT_EQ(Behaviors::Interaction::GetBehaviors(item).size(), 1);
    // The first ExecuteCommand has no command and does not stop the two after it: "row" reaches
    // the one without a parameter, while the other keeps "own". The check box then changes twice,
    // and its trigger hands over no parameter, which the function sees as null.
    QMetaObject::invokeMethod(item, "itemClick", Q_ARG(QVariant, QVariant(QStringLiteral("row"))));
    Find("check")->setProperty("checked", true);
    Find("check")->setProperty("checked", false);
    EXPECT_EQ(item->property("log").toStringList(),
              (QStringList{"first:row", "second:own", "check:null", "check:null"}));

    // Detached with its element: nothing runs any more.
    // The trigger may go with its element, so it is only read while it lives.
    QPointer<QObject> trigger(Behaviors::Interaction::GetBehaviors(item).first());
    root.reset();
    if (trigger) {
        EXPECT_EQ(Behaviors::Interaction::GetBehaviors(trigger.data()).size(), 0);
    }
}

TEST_F(BehaviorBaseTest, CloseParentPopupInsideAndOutside)
{
    QObject* item = Load(R"(
        Item {
            width: 200; height: 200
            Rectangle { objectName: "outside" }
            Popup { objectName: "popup"; Rectangle { objectName: "inside"; width: 10; height: 10 } }
        })");
    ASSERT_TRUE(item);
    Actions::CloseParentPopup close;
    EXPECT_EQ(close.Execute(Find("outside"), {}), QVariant(false));
    QObject* popup = Find("popup");
    QMetaObject::invokeMethod(popup, "open");
    ASSERT_TRUE(popup->property("visible").toBool());
    EXPECT_EQ(close.Execute(Find("inside"), {}), QVariant(true));
    EXPECT_FALSE(popup->property("visible").toBool());
}

TEST_F(BehaviorBaseTest, ToggleAppBarWithOnlyATopBarAndTextSelection)
{
    QObject* page = Load(R"(
        Page {
            width: 200; height: 200
            header: ToolBar { objectName: "top" }
            Column {
                Rectangle { objectName: "content"; width: 10; height: 10 }
                TextField { objectName: "field"; text: "hello" }
            }
        })");
    ASSERT_TRUE(page);
    Actions::ToggleAppBar toggle;
    auto* top = page->property("header").value<QQuickItem*>();
    ASSERT_TRUE(top);
    // The sender only leads to the page; what gets toggled is the page's header, so the bar itself
    // can be the sender that shows it again. The answer is an invalid QVariant, neither true nor
    // false.
    EXPECT_FALSE(toggle.Execute(Find("content"), {}).isValid());
    EXPECT_FALSE(top->isVisible());
    toggle.Execute(top, {});
    EXPECT_TRUE(top->isVisible());

    QObject* field = Find("field");
    Actions::TextBoxSelectAll all;
    EXPECT_EQ(all.Execute(field, {}), QVariant(true));
    EXPECT_EQ(field->property("selectedText").toString(), QStringLiteral("hello"));
    Actions::TextBoxSelectNone none;
    EXPECT_EQ(none.Execute(field, {}), QVariant(true));
    EXPECT_TRUE(field->property("selectedText").toString().isEmpty());
    // Selecting all of "hello" puts the caret at 5, so 0 shows that the caret goes back to the
    // start as well as the selection being dropped.
    EXPECT_EQ(field->property("cursorPosition").toInt(), 0);
    EXPECT_EQ(none.Execute(Find("content"), {}), QVariant(false));
    EXPECT_FALSE(Actions::DebugAction().Execute(field, {}).isValid());
}

} // namespace behavior_base_test
