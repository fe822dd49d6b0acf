/*
 * Checks when a templated control makes its face, how often, from which engine, and what becomes
 * of its visual states as it comes and goes. Small probe controls count the template applications
 * and keep the part they find, while the tests move them in and out of a window, hide them, or let
 * QML create them. A face is normally made on entering a window, kept when the control leaves and
 * used again on return. A template has to be set before that entry for the checks to see it
 * applied.
 */
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Services.UI/Extensions/VisualStates.h"

#include "KvTesting/QuickWindow.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

namespace templated_control_test {

namespace {

using Kestrova::Shared::Services::Controls::TemplatedControl;
using Kestrova::Shared::Services::Extensions::VisualStates;
using Kestrova::Testing::QuickWindow;

// Counts how often the template was applied and remembers the label part found at that moment.
class Probe : public TemplatedControl
{
public:
    // No address of a default template is given, so the face comes from the SetTemplate call in
    // each test.
    Probe() : TemplatedControl(QUrl()) {}
    int applied = 0;
    // Belongs to the template's item tree, not to the probe. Null until a template is applied, and
    // still null afterwards if the template has no such part.
    QObject* part = nullptr;

protected:
    void OnApplyTemplate() override
    {
        ++applied;
        part = GetTemplateChild("PART_Label");
    }
};

// A large face that may never show.
class HiddenUntilShownProbe : public Probe
{
public:
    HiddenUntilShownProbe() { DeferTemplateWhileHidden(); }
};

// A control QML makes, as a view's row.
class RowProbe : public TemplatedControl
{
    Q_OBJECT

public:
    RowProbe() : TemplatedControl(QUrl()) {}
};

// A control QML makes over a default template the test writes.
class DefaultProbe : public TemplatedControl
{
    Q_OBJECT

public:
    DefaultProbe() : TemplatedControl(Face()) {}
    // Hands out a reference to one address shared by the whole process. QML creates the control
    // through its default constructor, so the address cannot be passed in and has to be stored
    // here before the first control is made.
    static QUrl& Face()
    {
        static QUrl url;
        return url;
    }
};

// The component becomes a child of the window's engine and goes with it, so callers don't delete
// it. The address is just the base for names inside the text; the text itself comes from the
// argument.
QQmlComponent* Template(QuickWindow& window, const QByteArray& qml)
{
    auto* component = new QQmlComponent(&window.Engine, &window.Engine);
    component->setData(qml, QUrl("qrc:/template.qml"));
    return component;
}

TEST(TemplatedControlTest, TheTemplateIsMadeOnceWhenTheControlEntersAWindow)
{
    QuickWindow window;
    Probe probe;
    probe.SetTemplate(Template(window, R"(
        import QtQuick
        Item {
            property Item control
            Text { objectName: "PART_Label"; text: control ? "bound" : "" }
            StateGroup {
                objectName: "CommonStates"
                states: [ State { name: "Normal" }, State { name: "Pressed" } ]
            }
        })"));
    int loaded = 0;
    int unloaded = 0;
    QObject::connect(&probe, &TemplatedControl::Loaded, [&] { ++loaded; });
    QObject::connect(&probe, &TemplatedControl::Unloaded, [&] { ++unloaded; });
    // Having a template is not enough; nothing is made while the control is outside a window.
    EXPECT_EQ(probe.applied, 0);

    probe.setParentItem(window.Root());
    // Resized after the face was made, to see that the template root follows the control's size.
    probe.setSize({50, 20});
    ASSERT_EQ(probe.applied, 1);
    ASSERT_NE(probe.part, nullptr);
    EXPECT_EQ(probe.part->property("text").toString(), "bound");
    EXPECT_EQ(probe.TemplateRoot()->size(), QSizeF(50, 20));
    EXPECT_EQ(loaded, 1);

    QObject* group = VisualStates::GroupsOf(probe.TemplateRoot()).value(0);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(probe.GoToState("Pressed", false));
    EXPECT_EQ(group->property("state").toString(), "Pressed");
    EXPECT_FALSE(probe.UseTransitions());
    // An unknown name is refused and the group stays in the state it had.
    EXPECT_FALSE(probe.GoToState("Unknown"));
    EXPECT_EQ(group->property("state").toString(), "Pressed");

    // Leaving the window reports Unloaded but keeps the face. Coming back reports Loaded a second
    // time, with the template still applied once.
    probe.setParentItem(nullptr);
    EXPECT_EQ(unloaded, 1);
    probe.setParentItem(window.Root());
    EXPECT_EQ(probe.applied, 1);
    EXPECT_EQ(loaded, 2);
    probe.setParentItem(nullptr);
}

TEST(TemplatedControlTest, ADeferredTemplateWaitsWhileTheControlIsHiddenAndIsMadeWhenItShows)
{
    QuickWindow window;
    const QByteArray face = "import QtQuick\nItem { property Item control; Item { objectName: \"PART_Label\" } }";
    QQuickItem holder;
    // The parent is hidden, not the probe itself: what counts is whether the control can be seen
    // through its ancestors.
    holder.setVisible(false);
    holder.setParentItem(window.Root());
    HiddenUntilShownProbe probe;
    probe.SetTemplate(Template(window, face));
    int loaded = 0;
    QObject::connect(&probe, &TemplatedControl::Loaded, [&] { ++loaded; });

    probe.setParentItem(&holder);
    EXPECT_EQ(loaded, 1) << "it is in the window, only its face waits";
    EXPECT_EQ(probe.applied, 0);
    EXPECT_EQ(probe.TemplateRoot(), nullptr);
    EXPECT_EQ(probe.GetTemplateChild("PART_Label"), nullptr);

    holder.setVisible(true);
    ASSERT_EQ(probe.applied, 1);
    EXPECT_NE(probe.part, nullptr);
    // Hiding and showing again must not build a second face.
    holder.setVisible(false);
    holder.setVisible(true);
    EXPECT_EQ(probe.applied, 1);

    // Shown from the start, or asked for: made at once, as any control's.
    HiddenUntilShownProbe shown;
    shown.SetTemplate(Template(window, face));
    shown.setParentItem(window.Root());
    EXPECT_EQ(shown.applied, 1);
    HiddenUntilShownProbe asked;
    asked.SetTemplate(Template(window, face));
    asked.setVisible(false);
    asked.setParentItem(window.Root());
    EXPECT_EQ(asked.applied, 0);
    // An explicit request makes the face although the control is still hidden.
    asked.ApplyTemplate();
    EXPECT_EQ(asked.applied, 1);
    probe.setParentItem(nullptr);
    shown.setParentItem(nullptr);
    asked.setParentItem(nullptr);
}

TEST(TemplatedControlTest, MissingPartsAndBrokenTemplatesAreTolerated)
{
    QuickWindow window;
    Probe empty;
    empty.SetTemplate(Template(window, "import QtQuick\nItem { property Item control }"));
    // Applied by hand, since this probe is in no window. A missing part gives null and a missing
    // state group gives false, without an error.
    empty.ApplyTemplate();
    EXPECT_EQ(empty.part, nullptr);
    EXPECT_FALSE(empty.GoToState("Normal"));

    Probe broken;
    // Assigning a property that Item does not have keeps the component from being created.
    broken.SetTemplate(Template(window, "import QtQuick\nItem { property Item control; nonsense: 1 }"));
    broken.ApplyTemplate();
    // OnApplyTemplate runs even when no root could be made, so an override has to cope with null
    // parts.
    EXPECT_EQ(broken.applied, 1);
    EXPECT_EQ(broken.TemplateRoot(), nullptr);
    EXPECT_EQ(broken.GetTemplateChild("PART_Label"), nullptr);
}

// The default template's component is shared by the controls of one
// engine; an engine made after another is gone gets faces of its own.
TEST(TemplatedControlTest, EachControlOfADefaultTemplateGetsAFaceOfItsOwnEngine)
{
    QTemporaryDir dir;
    QFile face(dir.filePath(QStringLiteral("Face.qml")));
    ASSERT_TRUE(face.open(QIODevice::WriteOnly));
    face.write("import QtQuick\nItem { property Item control; objectName: \"Face\" }\n");
    face.close();
    // Must come before the QML is loaded, as each probe reads the address in its constructor.
    DefaultProbe::Face() = QUrl::fromLocalFile(face.fileName());
    qmlRegisterType<DefaultProbe>("TemplatedControlTesting", 1, 0, "DefaultProbe");
    // The first round's engine is destroyed at the end of the loop body. A component kept from it
    // would show in the second round as a missing face or one of the wrong engine.
    for (int window = 1; window <= 2; ++window) {
        QuickWindow quick;
        auto* view = qobject_cast<QQuickItem*>(quick.Load(R"(
            import QtQuick
            import TemplatedControlTesting
            Item { DefaultProbe { objectName: "First" } DefaultProbe { objectName: "Second" } })"));
        ASSERT_NE(view, nullptr);
        QList<QQuickItem*> faces;
        for (const char* name : {"First", "Second"}) {
            auto* probe = view->findChild<DefaultProbe*>(QString::fromLatin1(name));
            ASSERT_NE(probe, nullptr);
            ASSERT_NE(probe->TemplateRoot(), nullptr) << name << " in window " << window;
            EXPECT_EQ(qmlEngine(probe->TemplateRoot()), &quick.Engine) << name << " in window " << window;
            faces.append(probe->TemplateRoot());
        }
        // The component may be shared, but each control needs an item tree of its own.
        EXPECT_NE(faces.at(0), faces.at(1));
        // Deleted while the engine that made it is still alive; the window goes right after.
        delete view;
    }
}

// A view destroying a row invalidates the row's context at once and
// deletes its objects later; a control of that row finishing some work in
// between must not apply a state.
TEST(TemplatedControlTest, AControlOfARowBeingDestroyedChangesNoState)
{
    QuickWindow window;
    qmlRegisterType<RowProbe>("TemplatedControlTesting", 1, 0, "RowProbe");
    auto* view = qobject_cast<QQuickItem*>(window.Load(R"(
        import QtQuick
        import TemplatedControlTesting
        Item {
            function drop() { rows.clear() }
            ListModel { id: rows; ListElement { n: 1 } }
            Repeater {
                objectName: "Rows"
                model: rows
                delegate: RowProbe {
                    controlTemplate: Component {
                        Item {
                            property Item control
                            Rectangle { id: face; objectName: "PART_Label"; color: "white" }
                            StateGroup {
                                objectName: "CommonStates"
                                states: [
                                    State { name: "Normal"; PropertyChanges { target: face; color: "white" } },
                                    State { name: "Pressed"; PropertyChanges { target: face; color: "black" } }
                                ]
                            }
                        }
                    }
                }
            }
        })"));
    ASSERT_NE(view, nullptr);
    auto* repeater = view->findChild<QQuickItem*>(QStringLiteral("Rows"));
    QQuickItem* row = nullptr;
    // The Repeater's class is not in Qt's public headers, so its itemAt is called by name through
    // the meta-object.
    QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
    // Turns null when the row is deleted, which lets the test tell a row waiting for deletion from
    // one that is gone.
    QPointer<RowProbe> probe = qobject_cast<RowProbe*>(row);
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->GetTemplateChild("PART_Label"), nullptr);
    // Shows that states work while the row lives, so the refusal further down is due to the
    // dropped row.
    EXPECT_TRUE(probe->GoToState("Pressed", false));

    QMetaObject::invokeMethod(view, "drop");
    ASSERT_FALSE(probe.isNull()) << "the row goes only with the next deferred deletes";
    EXPECT_FALSE(probe->GoToState("Normal", false));
    // Runs the pending deletions now, without waiting for an event loop to get to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(probe.isNull());
    delete view;
}

} // namespace

} // namespace templated_control_test

#include "TemplatedControlTest.moc"
