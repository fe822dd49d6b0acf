/*
 * Checks how a bound value becomes the visual state of a QML control: when it is applied, in what
 * order, and which values are ignored. The scene logs state changes in an array, so the tests can
 * compare the whole sequence and not just the last state. Values set while the scene is shown are
 * applied one per event loop turn, and those set before it is shown are applied at once.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/VisualStateBinding.h"

#include <QJSValue>

namespace visual_state_binding_test {

using behaviors_test_window::BehaviorsWindowTest;

class VisualStateBindingTest : public BehaviorsWindowTest
{
protected:
    // Builds the scene with the binding on an inner item while the states belong to the control
    // around it. The extra text lands inside the binding after the prefix, so it can add a
    // property such as stateNameOverride. The prefix turns the value "A" into the state "ModeA".
    QQuickItem* Scene(bool show, const char* extra = "")
    {
        QByteArray body = R"(
            Item {
                id: control
                objectName: "control"
                width: 200; height: 200
                property var value: null
                property var log: []
                states: [ State { name: "ModeA" }, State { name: "ModeB" }, State { name: "ModeC" }, State { name: "Fixed" } ]
                onStateChanged: log.push(state)
                function setMany(values) { for (var i = 0; i < values.length; ++i) value = values[i] }
                Rectangle { anchors.fill: parent; color: control.state === "ModeC" ? "seagreen" : "slategray" }
                Item { objectName: "inner"
                    Interaction.behaviors: [ VisualStateBinding { objectName: "binding"; state: control.value; prefix: "Mode"; )";
        body += extra;
        body += " } ] } }";
        return Load(body, show);
    }

    QStringList Log() const { return root->property("log").toStringList(); }
};

TEST_F(VisualStateBindingTest, ThreeValuesInOneTurnApplyInOrderEachInItsOwnTurn)
{
    Scene(true);
    ASSERT_TRUE(root);
    const QVariant values = QVariantList{"A", "B", "C"};
    // One script call assigns all three values, so no event loop turn passes between them.
    QMetaObject::invokeMethod(root.get(), "setMany", Q_ARG(QVariant, values));
    EXPECT_EQ(Log(), QStringList{"ModeA"}) << "the first waits for nothing, the others queue";
    Turns(1);
    EXPECT_EQ(Log(), (QStringList{"ModeA", "ModeB"})) << "one state per UI turn";
    // More turns than the one remaining value needs, which also shows that nothing else follows
    // ModeC.
    Turns(6);
    EXPECT_EQ(Log(), (QStringList{"ModeA", "ModeB", "ModeC"}));
    EXPECT_EQ(root->state(), QStringLiteral("ModeC"));
    Screenshot("VisualStateBinding-third");
}

TEST_F(VisualStateBindingTest, OverrideNullAndUnknownStates)
{
    struct Case
    {
        const char* Name;
        const char* Extra;
        QVariantList Values;
        QString Expected;
    };
    // The override is used as it stands, without the prefix: the state is "Fixed". The value
    // "Missing" gives "ModeMissing", which the control does not declare, so ModeA remains.
    const Case cases[] = {
        {"the override takes every value", "stateNameOverride: \"Fixed\"", {"A", "B"}, "Fixed"},
        {"null changes nothing", "", {"B", QVariant()}, "ModeB"},
        {"an unknown state is ignored", "", {"A", "Missing"}, "ModeA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene(true, c.Extra);
        ASSERT_TRUE(root);
        for (const QVariant& value : c.Values) {
            root->setProperty("value", value);
            // Lets each value take effect before the next, so the last state depends on how that
            // value is treated and not on queueing.
            Turns(4);
        }
        EXPECT_EQ(root->state(), c.Expected);
    }
}

TEST_F(VisualStateBindingTest, BeforeLoadingAtOnceAndAgainOnLoad)
{
    Scene(false);
    ASSERT_TRUE(root);
    root->setProperty("value", QStringLiteral("B"));
    EXPECT_EQ(Log(), QStringList{"ModeB"}) << "applied at once while not loaded";
    // Clears the state by hand so that applying the value again on load is visible. The clearing
    // accounts for the empty entry in the log.
    root->setState(QString());
    Show();
    Turns(4);
    EXPECT_EQ(root->state(), QStringLiteral("ModeB")) << "the value is applied again on load";
    EXPECT_EQ(Log(), (QStringList{"ModeB", "", "ModeB"}));
}

} // namespace visual_state_binding_test
