// The app's own pressable controls, which Qt Quick Controls did not make:
// each is a control a screen reader names and presses, Tab reaches, and
// Enter or Space sets off as a tap does.
#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Controls/RangeInput.h"
#include "Kv.App/Controls/SidebarButton.h"
#include "Kv.App/Controls/SidebarMenuItem.h"
#include "Kv.App/Controls/SidebarToggle.h"
#include "Kv.App/Controls/SimpleDropDown.h"
#include "Kv.App/Controls/Toolbar/ToolbarItem.h"
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include "AppStrings.h"
#include "KvTesting/QuickWindow.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace custom_controls_access_test {

namespace {

using Kestrova::Shared::Services::Controls::AccessibleItem;
using Kestrova::Testing::QuickWindow;
namespace Controls = Kestrova::Controls;

// One control in a window, and how to tell that it was set off.
struct Subject
{
    // The control under test, already placed in the window by the case's factory.
    QQuickItem* Item = nullptr;
    // How often the control was set off, or 0 and 1 for one that opens something. A negative
    // result means that it does not handle the keys by itself, and the key check is skipped.
    std::function<int()> Activations;
};

struct ControlCase
{
    const char* Name;
    // A factory rather than a finished control, because each case is built inside a window of its
    // own.
    std::function<Subject(QQuickItem& root)> Make;
    QAccessible::Role Role;
    const char* AccessibleName;
    // -1: no checked state; else whether it starts checked.
    int Checked;
    // Compared with the item's activeFocusOnTab before the Tab key is actually pressed.
    bool TabStop;
};

// Gives the item a size before it enters the scene, so it is never shown empty, and returns it
// with its own type so that the caller can go on setting it up.
template <typename T>
T* Place(QQuickItem& root, T* item)
{
    item->setSize({40, 40});
    item->setParentItem(&root);
    return item;
}

// The interface Qt hands to assistive technology. It can be null for an object without one, which
// is why the table test asserts it before use.
QAccessibleInterface* FaceOf(QQuickItem* item)
{
    return QAccessible::queryAccessibleInterface(item);
}

// Runs the same checks over a table of controls: role, name, checked state, reach by Tab and
// activation by Space.
TEST(CustomControlsAccessTest, EachPressableControlIsNamedTakesTabAndIsSetOffByKeysAndByAScreenReader)
{
    // Strings and types are registered before any control is made, since names such as "Cloud" and
    // "Pen" are not set by the cases but looked up from the icon or tool.
    Kestrova::Testing::UseAppStrings();
    Kestrova::Themes::RegisterThemeTypes();
    Controls::RegisterControlTypes();
    const ControlCase cases[] = {
        {"a side-bar button named by its label",
         [](QQuickItem& root) {
             auto* button = Place(root, new Controls::SidebarButton());
             button->SetIcon(Controls::KestrovaIcon::Search);
             button->SetLabel(QStringLiteral("Search"));
             // Shared by the two lambdas, because both outlive this factory; a counter on the
             // stack would be gone by the time of the first tap.
             auto taps = std::make_shared<int>(0);
             QObject::connect(button, &Controls::CanvasVisualBase::Tapped, [taps] { ++*taps; });
             return Subject{button, [taps] { return *taps; }};
         },
         QAccessible::Button, "Search", -1, true},
        {"a side-bar toggle named by its icon's tool name",
         [](QQuickItem& root) {
             // Gets no label, so its name has to come from the icon.
             auto* toggle = Place(root, new Controls::SidebarToggle());
             toggle->SetIcon(Controls::KestrovaIcon::Cloud);
             auto taps = std::make_shared<int>(0);
             QObject::connect(toggle, &Controls::CanvasVisualBase::Tapped, [taps] { ++*taps; });
             return Subject{toggle, [taps] { return *taps; }};
         },
         QAccessible::Button, "Cloud", 0, true},
        {"a side-bar menu entry",
         [](QQuickItem& root) {
             auto* entry = Place(root, new Controls::SidebarMenuItem());
             entry->SetLabel(QStringLiteral("Pages"));
             entry->SetIsChecked(true);
             auto taps = std::make_shared<int>(0);
             QObject::connect(entry, &Controls::CanvasVisualBase::Tapped, [taps] { ++*taps; });
             return Subject{entry, [taps] { return *taps; }};
         },
         QAccessible::MenuItem, "Pages", 1, true},
        {"a toolbar tool named by the tool's display name",
         [](QQuickItem& root) {
             auto* tool = Place(root, new Controls::Toolbar::ToolbarItem());
             tool->SetTool(Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType::Pen1);
             tool->SetIsSelected(true);
             // The strip takes its keys; here, no strip.
             return Subject{tool, [] { return -1; }};
         },
         QAccessible::Button, "Pen", 1, true},
        {"the page number box",
         [](QQuickItem& root) {
             // Raises no tap that the case counts. Being set off means that the box has entered
             // edit mode.
             auto* box = Place(root, new Controls::RangeInput());
             box->SetMax(10);
             box->SetValue(3);
             return Subject{box, [box] { return box->IsEditMode() ? 1 : 0; }};
         },
         QAccessible::SpinBox, "", -1, true},
        {"a drop-down list",
         [](QQuickItem& root) {
             auto* list = Place(root, new Controls::SimpleDropDown());
             list->SetItemsSource({QStringLiteral("Reader"), QStringLiteral("Collaborator")});
             // Looks the flyout up on every call and counts a missing one as closed, so the check
             // before the key press gives 0 whether or not it has been created yet.
             return Subject{list, [list] {
                                auto* flyout = list->GetTemplateChild(QStringLiteral("PART_Flyout"));
                                return flyout && flyout->property("visible").toBool() ? 1 : 0;
                            }};
         },
         QAccessible::ComboBox, "", -1, true},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new window for each case keeps focus and leftover items of one control from
        // influencing the next.
        QuickWindow window;
        // Qt Quick's types, the Accessible attached object among them, exist
        // once QML imported Qt Quick, as the app's window does first.
        delete window.Load("import QtQuick\nItem {}");
        // Made before the control so that it precedes it among the root's children, the order Tab
        // follows.
        auto* before = QuickWindow::FocusElsewhere(window.Root());
        const Subject subject = c.Make(*window.Root());
        ASSERT_NE(subject.Item, nullptr);
        QuickWindow::ProcessEvents();

        EXPECT_EQ(AccessibleItem::Role(*subject.Item), c.Role);
        EXPECT_EQ(AccessibleItem::Name(*subject.Item), QString::fromUtf8(c.AccessibleName));
        // Role and name were read from the item itself; the states come through Qt's interface,
        // which shows that the item is exposed there too.
        QAccessibleInterface* face = FaceOf(subject.Item);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->state().checkable, c.Checked >= 0);
        // The checked state is compared just for checkable controls. Here -1 expects none, 0
        // unchecked and 1 checked.
        if (c.Checked >= 0) {
            EXPECT_EQ(face->state().checked, c.Checked == 1);
        }

        EXPECT_EQ(subject.Item->activeFocusOnTab(), c.TabStop);
        // Puts focus back at a known place, so that a single Tab must land on the control.
        before->forceActiveFocus(Qt::MouseFocusReason);
        QTest::keyClick(window.Window.get(), Qt::Key_Tab);
        ASSERT_TRUE(subject.Item->hasActiveFocus()) << "Tab reaches it";
        if (subject.Activations() < 0)
            continue;
        // Still 0 at this point: receiving focus by Tab must not set the control off.
        EXPECT_EQ(subject.Activations(), 0);
        QTest::keyClick(window.Window.get(), Qt::Key_Space);
        // The click is a key press and a release, and together they must count once.
        EXPECT_EQ(subject.Activations(), 1) << "Space sets it off";
    }
}

// A screen reader's press is a tap: the side bar's buttons run it, and the
// page box opens for typing.
TEST(CustomControlsAccessTest, AScreenReadersPressIsATapAndTheBoxStepsByOne)
{
    QuickWindow window;
    auto* button = new Controls::SidebarButton(window.Root());
    button->setParentItem(window.Root());
    button->SetLabel(QStringLiteral("Settings"));
    int taps = 0;
    QObject::connect(button, &Controls::CanvasVisualBase::Tapped, [&taps] { ++taps; });
    auto* box = new Controls::RangeInput(window.Root());
    box->setParentItem(window.Root());
    // The maximum comes first so that the value 2 already lies within the range when it is set.
    box->SetMax(5);
    box->SetValue(2);
    QuickWindow::ProcessEvents();

    FaceOf(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
    button->setEnabled(false);
    // The same press again on the disabled button. The count must stay at 1, so the accessible
    // action has to respect the enabled state just as a pointer would.
    FaceOf(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1) << "a disabled button does nothing";

    QAccessibleActionInterface* steps = FaceOf(box)->actionInterface();
    ASSERT_NE(steps, nullptr);
    // One step changes the value by one, from 2 to 3.
    steps->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(box->Value(), 3);
    // Five steps down from 3 would reach -2 without a limit, so the loop runs on past the lower
    // end and the value must stay there.
    for (int i = 0; i < 5; ++i)
        steps->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(box->Value(), box->Min()) << "the steps keep to the range";
}

// The scroll chevrons are buttons named by the way they scroll.
TEST(CustomControlsAccessTest, TheToolbarsChevronsAreNamedByTheirDirection)
{
    Kestrova::Testing::UseAppStrings();
    // Pairs each direction with its string key, not with the expected text. The name must be
    // non-empty and differ from the key, so a lookup that merely handed the key back would fail,
    // while the wording stays free to change.
    const std::pair<Controls::Toolbar::ToolbarScrollChevronOrientation, const char*> cases[] = {
        {Controls::Toolbar::ToolbarScrollChevronOrientation::Up, "ToolbarScrollUp"},
        {Controls::Toolbar::ToolbarScrollChevronOrientation::Down, "ToolbarScrollDown"},
        {Controls::Toolbar::ToolbarScrollChevronOrientation::Left, "ToolbarScrollLeft"},
        {Controls::Toolbar::ToolbarScrollChevronOrientation::Right, "ToolbarScrollRight"},
    };
    QuickWindow window;
    // Qt Quick's types, the Accessible attached object among them, exist once
    // QML imported Qt Quick, as the app's window does before any control.
    delete window.Load("import QtQuick\nItem {}");
    for (const auto& [orientation, key] : cases) {
        auto* chevron = new Controls::Toolbar::ToolbarScrollChevron();
        // Set before the name is read, since the name depends on the direction.
        chevron->SetOrientation(orientation);
        chevron->setParentItem(window.Root());
        EXPECT_EQ(AccessibleItem::Role(*chevron), QAccessible::Button) << key;
        EXPECT_FALSE(AccessibleItem::Name(*chevron).isEmpty()) << key;
        EXPECT_NE(AccessibleItem::Name(*chevron), QString::fromLatin1(key)) << "a text, not its key";
        // The window is shared by the whole loop, so the chevron is removed before the next one is
        // placed.
        delete chevron;
    }
}

} // namespace

} // namespace custom_controls_access_test
