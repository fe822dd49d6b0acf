/*
 * Checks how a form reacts to Enter, Escape, typing, toggling and presses outside it. Scene builds
 * a form with a text box, a toggle and a submit button, and the tests vary it through settings
 * spliced into the QML. The commands write to a log on the scene's root, and the submit entry also
 * says whether the button had focus at that moment, so one entry tells both that the command ran
 * and how. Delays run on the virtual clock and pass only through Advance.
 */
#include "BehaviorsTestWindow.h"

#include <string_view>

namespace form_behaviors_test {

using behaviors_test_window::BehaviorsWindowTest;
using namespace std::chrono_literals;

class FormBehaviorsTest : public BehaviorsWindowTest
{
protected:
    // A form with a text box, a toggle and a submit button, a pane outside
    // it; extra buttons and settings are spliced in.
    QQuickItem* Scene(const char* textSettings = "", const char* toggleSettings = "", const char* extra = "",
                      const char* submitSettings = "")
    {
        QByteArray body = R"(
            Item { id: scene; width: 400; height: 300
                property var log: []
                Keys.onReleased: (event) => { if (event.key === Qt.Key_Return) log.push("root") }
                Rectangle { objectName: "outside"; x: 260; width: 140; height: 300; color: "lightsteelblue" }
                Column { objectName: "form"; width: 250; spacing: 4
                    Interaction.behaviors: [ Form { } ]
                    TextField { objectName: "box"; width: 240; Interaction.behaviors: [ FormText { TEXT } ] }
                    CheckBox { objectName: "toggle"; text: "Notify"; Interaction.behaviors: [ FormToggle { TOGGLE } ] }
                    Button { id: submit; objectName: "submit"; text: "Save"; SUBMIT
                        property var command: function() { scene.log.push("submit:" + submit.activeFocus) }
                        Interaction.behaviors: [ FormSubmit { } ] }
                    EXTRA } })";
        // The words are replaced one after another and wherever they occur in capitals, so a
        // spliced setting must not contain a word that is replaced after it, such as SUBMIT inside
        // the extra buttons.
        body.replace("TEXT", textSettings).replace("TOGGLE", toggleSettings).replace("EXTRA", extra).replace("SUBMIT", submitSettings);
        Load(body);
        if (QQuickItem* box = root ? Find("box") : nullptr)
            box->forceActiveFocus();
        Turns();
        return root.get();
    }

    QStringList Log() const { return root->property("log").toStringList(); }
    void ClearLog() { root->setProperty("log", QVariantList{}); }
    bool Focused(const char* name) const { return window->activeFocusItem() == Find(name); }
    // Clicks near the item's top left corner; whatever lies on top at that point receives the
    // click.
    void Press(const char* name)
    {
        QQuickItem* item = Find(name);
        QTest::mouseClick(static_cast<QWindow*>(window.get()), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(5, 5)).toPoint());
        Turns();
    }
};

TEST_F(FormBehaviorsTest, TypingThenEnterFocusesTheSubmitButtonAndRunsItOnce)
{
    ASSERT_TRUE(Scene());
    Type("ab");
    Key(Qt::Key_Return);
    EXPECT_EQ(Log(), QStringList{"submit:true"}) << "focus moved before the command ran";
    EXPECT_TRUE(Focused("submit"));
    Screenshot("Form-submitted");
}

TEST_F(FormBehaviorsTest, KeyedButtonsRunInRegistrationOrderAfterTheSubmit)
{
    ASSERT_TRUE(Scene("", "", R"(
        Button { objectName: "cancel"; text: "Cancel"; onClicked: scene.log.push("cancel")
            Interaction.behaviors: [ FormButton { key: Qt.Key_Escape } ] }
        Button { objectName: "close"; text: "Close"; onClicked: scene.log.push("close")
            Interaction.behaviors: [ FormButton { key: Qt.Key_Escape } ] }
        Button { objectName: "also"; text: "Also"; onClicked: scene.log.push("also")
            Interaction.behaviors: [ FormButton { key: Qt.Key_Enter } ] })"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Log(), (QStringList{"cancel", "close"}));
    ClearLog();
    // Focus is put back into the form, so that the second key starts from the same place as the
    // first.
    Find("box")->forceActiveFocus();
    // The button asks for Key_Enter and yet runs on Return, so the two count as the same key. The
    // Escape buttons stay silent.
    Key(Qt::Key_Return);
    EXPECT_EQ(Log(), (QStringList{"submit:true", "also"}));
}

TEST_F(FormBehaviorsTest, SubmitAfterTyping)
{
    struct Case
    {
        const char* Name;
        const char* Settings;
        int Submits;
    };
    const Case cases[] = {
        {"500 ms after the last of five keys", "submitDelay: 500", 1},
        {"a zero delay never submits", "submitDelay: 0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Scene(c.Settings));
        // Keys fall at 0, 100, 200, 300 and 400 ms and the loop ends at 500. A wait counted from
        // the first key would be over by then; counted from the last it has run for 100.
        for (int i = 0; i < 5; ++i) {
            Type("x");
            Advance(100ms);
        }
        EXPECT_TRUE(Log().isEmpty()) << "typing restarts the wait";
        // Brings the wait to 499 ms, one short of the delay; the next millisecond completes it.
        Advance(399ms);
        EXPECT_TRUE(Log().isEmpty());
        Advance(1ms);
        EXPECT_EQ(Log().size(), c.Submits);
        if (c.Submits) {
            // A submit after typing does not move focus to the button, unlike one by Enter, so the
            // user can go on typing.
            EXPECT_EQ(Log().first(), QStringLiteral("submit:false"));
        }
        Advance(2s);
        EXPECT_EQ(Log().size(), c.Submits);
        EXPECT_TRUE(Focused("box")) << "focus stays in the box";
    }
}

TEST_F(FormBehaviorsTest, ToggleSubmitsOnBothChangesOnlyWhenAsked)
{
    for (const auto& [settings, submits] : {std::pair{"submitOnChange: true", 2}, std::pair{"", 0}}) {
        SCOPED_TRACE(settings);
        ASSERT_TRUE(Scene("", settings));
        // Two changes, on and off, so two submits when submitOnChange is set.
        Find("toggle")->setProperty("checked", true);
        Find("toggle")->setProperty("checked", false);
        Turns();
        EXPECT_EQ(Log().size(), submits);
    }
}

TEST_F(FormBehaviorsTest, PressOutsideMovesFocusToTheSubmitButtonWithoutRunningIt)
{
    ASSERT_TRUE(Scene());
    Press("form");
    Press("toggle");
    Find("box")->forceActiveFocus();
    Press("box");
    // Longer than the 10 ms after which a press outside moves focus, so a wrongly started wait
    // would show here.
    Advance(50ms);
    EXPECT_TRUE(Focused("box")) << "presses inside change nothing";
    Press("outside");
    EXPECT_TRUE(Focused("box"));
    // Focus moves 10 ms after the press: not yet at 9, done at 10.
    Advance(9ms);
    EXPECT_TRUE(Focused("box"));
    Advance(1ms);
    EXPECT_TRUE(Focused("submit"));
    EXPECT_TRUE(Log().isEmpty()) << "the button is not run";
}

TEST_F(FormBehaviorsTest, EnterIsHandledButInertWithoutASubmitAndIgnoredDuringARun)
{
    ASSERT_TRUE(Scene());
    // Takes the button out of the form's visual tree; it stays owned by the scene, so it is not
    // deleted.
    Find("submit")->setParentItem(nullptr);
    Turns();
    Key(Qt::Key_Return);
    EXPECT_TRUE(Log().isEmpty()) << "handled: nothing reaches the root";

    // A submit button that cannot take focus keeps its run going for eleven tries.
    ASSERT_TRUE(Scene("", "", "", "enabled: false"));
    Key(Qt::Key_Return);
    // The disabled button refuses focus, so the first run is still trying when the second Return
    // arrives and is dropped. When the tries are used up the command runs without focus, which is
    // why the entry reads "submit:false".
    Advance(30ms);
    Find("box")->forceActiveFocus();
    Key(Qt::Key_Return);
    Advance(200ms);
    EXPECT_EQ(Log(), QStringList{"submit:false"}) << "one run, not two";
    Find("box")->forceActiveFocus();
    Key(Qt::Key_Return);
    Advance(200ms);
    EXPECT_EQ(Log().size(), 2) << "a later Enter runs again";
}

} // namespace form_behaviors_test
