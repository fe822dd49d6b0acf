/*
 * Checks how a themed button's properties decide its icons, requested visual states and colours,
 * and which key, mouse and accessibility presses become clicks. The fixture creates a button in
 * two steps, so that state requests made while it is completed and its template applied land in a
 * shared list that the tests compare or clear. The colour test also switches the process-wide
 * theme, which is reset after each test. The keyboard tests load whole scenes into a test window
 * instead, since focus has to move between several buttons there.
 */
#include "Kv.App/Themes/Controls/ButtonEx.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/ThemePalette.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <QQmlComponent>
#include <QQmlProperty>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace button_ex_test {

using namespace Kestrova;
using Kestrova::Themes::Controls::ButtonEx;
using Kestrova::Themes::Controls::AppBarButtonEx;

class ButtonExTest : public ::testing::Test
{
protected:
    void SetUp() override { Themes::RegisterThemeTypes(); }
    // The theme state is shared by the whole process and the colour test ends in dark mode, so
    // light is restored for whichever test runs next.
    void TearDown() override { Themes::KvThemeState::Instance().SetDesktopDark(false); }

    // Returns null when the QML does not compile or its root is not a ButtonEx. The caller owns
    // the button and must delete it: setParentItem makes the window's content item its visual
    // parent, not its QObject owner.
    ButtonEx* Create(const QByteArray& qml)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kestrova.Themes\n" + qml, QUrl());
        // beginCreate hands the object over before its creation is finished, which leaves room to
        // connect to the signal before completeCreate. With a plain create, states requested
        // during creation would be missed.
        QObject* created = component.beginCreate(engine.rootContext());
        EXPECT_TRUE(created) << component.errorString().toStdString();
        auto* button = qobject_cast<ButtonEx*>(created);
        if (!button)
            return nullptr;
        // Only the states of the template's application count.
        states.clear();
        // The connection ends when the button is deleted, so an earlier button adds nothing to a
        // later case. The lambda writes to the fixture, so the button must not outlive it.
        QObject::connect(button, &ButtonEx::visualStateRequested, [this](const QString& s) { states << s; });
        component.completeCreate();
        button->setParentItem(window.contentItem());
        // Applied by hand so that the template parts and the first states are there when Create
        // returns, without running the event loop.
        button->ApplyTemplate();
        return button;
    }

    static double GutterWidth(ButtonEx* button)
    {
        // A template without this part gives -1, which matches neither of the widths expected
        // below, 7 and 0.
        auto* gutter = button->GetTemplateChild<QQuickItem>(QStringLiteral("PART_IconGutter"));
        return gutter ? gutter->width() : -1;
    }

    QQmlEngine engine;
    QQuickWindow window;
    // State names in the order they were requested, since Create or a test last cleared the list.
    QStringList states;
};

// One row: which of the four icon sources are set, the enabled and busy flags, then the expected
// visibilities and state requests.
struct IconCase
{
    const char* Name;
    bool Icon, Disabled, PointerOver, Pressed;
    bool Enabled, Busy;
    // Expected: isIconVisible, isAnyIconVisible, pointer-over normal and own,
    // pressed normal and own, disabled.
    bool IconVisible, Any, OverNormal, OverOwn, PressedNormal, PressedOwn, DisabledIcon;
    QStringList States;
};

TEST_F(ButtonExTest, IconSourcesEnabledAndBusyDecideVisibilitiesGutterAndStates)
{
    // Applying the template to an enabled button requests one state, and to a disabled one two,
    // Normal before IsDisabledOnly. A busy button requests IsBusy alone, even when it is disabled
    // too.
    const QStringList enabled{QStringLiteral("BusyStateDefault")};
    const QStringList disabled{QStringLiteral("Normal"), QStringLiteral("IsDisabledOnly")};
    const QStringList busy{QStringLiteral("IsBusy")};
    // The disabled icon takes the normal icon's place just while the button is disabled and not
    // busy. With both sources set, disabled gives isIconVisible false and the disabled flag true;
    // adding busy turns both round. A disabled button without a disabled icon keeps showing its
    // normal one.
    const IconCase cases[] = {
        {"only the icon", true, false, false, false, true, false, true, true, true, false, true, false, false, enabled},
        {"no icon", false, false, false, false, true, false, false, false, false, false, false, false, false, enabled},
        {"disabled with its icon", true, true, false, false, false, false, false, true, false, false, false, false, true, disabled},
        {"disabled and busy", true, true, false, false, false, true, true, true, true, false, true, false, false, busy},
        {"disabled without its icon", true, false, false, false, false, false, true, true, true, false, true, false, false, disabled},
        {"pressed icon only", false, false, false, true, true, false, false, false, false, false, false, true, false, enabled},
        {"all four, enabled", true, true, true, true, true, false, true, true, false, true, false, true, false, enabled},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // An unset source is written as an empty QML string rather than left out, so the rows all
        // assign the same properties.
        const auto url = [](bool set, const char* name) {
            return set ? QByteArray("\"qrc:/Kestrova/App/Themes/Icons/") + name + ".svg\"" : QByteArray("\"\"");
        };
        ButtonEx* button = Create("ButtonEx { content: \"Save\"; iconGutterWidth: 7; iconSource: " + url(c.Icon, "Accept")
                                  + "; disabledIconSource: " + url(c.Disabled, "Bookmark") + "; pointerOverIconSource: "
                                  + url(c.PointerOver, "Tag") + "; pressedIconSource: " + url(c.Pressed, "Photo")
                                  + "; enabled: " + (c.Enabled ? "true" : "false") + "; isBusy: "
                                  + (c.Busy ? "true" : "false") + " }");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->IsIconVisible(), c.IconVisible);
        EXPECT_EQ(button->IsAnyIconVisible(), c.Any);
        // A source for pointer-over or pressed replaces the normal icon in that state: with all
        // four sources set, the normal flags are false and the own flags true. With just the
        // normal icon it is the other way round.
        EXPECT_EQ(button->PointerOverStateIconVisible(), c.OverNormal);
        EXPECT_EQ(button->PointerOverStatePointerOverIconVisible(), c.OverOwn);
        EXPECT_EQ(button->PressedStateIconVisible(), c.PressedNormal);
        EXPECT_EQ(button->PressedStatePressedIconVisible(), c.PressedOwn);
        EXPECT_EQ(button->DisabledStateIconVisible(), c.DisabledIcon);
        // The gutter takes its width of 7 only when isAnyIconVisible is true. A pressed icon on
        // its own sets its own flag but does not count here, so that row expects 0.
        EXPECT_EQ(GutterWidth(button), c.Any ? 7.0 : 0.0);
        EXPECT_EQ(states, c.States);
        delete button;
    }
}

TEST_F(ButtonExTest, BusyAndEnabledChangesMoveTheStatesAndTheSizerKeepsTheLastText)
{
    ButtonEx* button = Create("ButtonEx { content: \"Upload\"; iconSource: \"qrc:/Kestrova/App/Themes/Icons/Accept.svg\"; disabledIconSource: \"qrc:/Kestrova/App/Themes/Icons/Bookmark.svg\" }");
    ASSERT_TRUE(button);
    auto* sizer = button->GetTemplateChild<QQuickItem>(QStringLiteral("PART_ContentSizer"));
    ASSERT_TRUE(sizer);
    EXPECT_EQ(sizer->property("text").toString(), QStringLiteral("Upload"));
    // Drops the BusyStateDefault from creation, so that the list below starts with the first
    // change.
    states.clear();
    button->SetIsBusy(true);
    button->setEnabled(false);
    button->SetIsBusy(false);
    // Disabling a busy button requests IsBusy a second time, since busy comes before disabled.
    // When busy ends the button is still disabled, so Normal and IsDisabledOnly follow.
    EXPECT_EQ(states, (QStringList{"IsBusy", "IsBusy", "Normal", "IsDisabledOnly"}));
    EXPECT_TRUE(button->DisabledStateIconVisible());
    // Content that is an object, here the button itself, gives the sizer no text, so "Upload"
    // stays until the next text arrives.
    button->SetContent(QVariant::fromValue(static_cast<QObject*>(button)));
    EXPECT_EQ(sizer->property("text").toString(), QStringLiteral("Upload"));
    button->SetContent(QStringLiteral("Done"));
    EXPECT_EQ(sizer->property("text").toString(), QStringLiteral("Done"));
    delete button;
}

TEST_F(ButtonExTest, IconBoxTakesTheIconSizeOnceAndATemplateWithoutPartsWorks)
{
    // This template is a bare Rectangle with none of the named parts, so the icon, content and
    // busy changes below must work without finding them.
    ButtonEx* button = Create("ButtonEx { iconWidth: 24; iconSource: \"qrc:/Kestrova/App/Themes/Icons/Accept.svg\"; controlTemplate: Component { Rectangle { property Item control } } }");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->IconBoxWidth(), 24.0);
    // No iconHeight was given, and the box comes out 18 high.
    EXPECT_EQ(button->IconBoxHeight(), 18.0);
    button->SetIconWidth(30);
    // The box took 24 when the button was created, and a later iconWidth of 30 does not change it.
    EXPECT_EQ(button->IconBoxWidth(), 24.0);
    EXPECT_TRUE(button->IsAnyIconVisible());
    EXPECT_EQ(states, QStringList{"BusyStateDefault"});
    button->SetContent(QStringLiteral("x"));
    button->SetIsBusy(true);
    EXPECT_EQ(states.last(), QStringLiteral("IsBusy"));
    delete button;
}

// A colour is either the button's own (transparent included) or the
// palette's under a key.
struct Look
{
    const char* Own;
    const char* Key;
    // Own wins whenever it is not null, so "#00000000" stands for a chosen transparent colour and
    // is not filled in from the palette. Key is read only when Own is null, so a row must give one
    // of the two.
    QColor In(bool dark) const { return Own ? QColor(QString::fromLatin1(Own)) : Themes::ThemePalette::Colour(dark, QString::fromLatin1(Key)); }
};

// The name includes alpha, so transparent and opaque black differ, and a failed check prints
// readable text. An invalid colour gets its own word because its components alone would pass for
// black.
std::string Describe(const QColor& colour)
{
    return colour.isValid() ? colour.name(QColor::HexArgb).toStdString() : std::string("unset");
}

struct LookCase
{
    const char* Name;
    // QML text placed inside the button's braces after its content; empty means that nothing else
    // is set.
    const char* Properties;
    Look Background, Border, Text, Ring;
};

TEST_F(ButtonExTest, UnsetStateColoursComeFromThePaletteAndOwnOnesAreKept)
{
    constexpr Look chrome{nullptr, "Theme.Colour.Chrome"}, border{nullptr, "Theme.Colour.Border"};
    constexpr Look text{nullptr, "Theme.Colour.ChromeForeground"}, accent{nullptr, "Theme.Colour.Accent"};
    // Colours set for the normal state do not carry over: a disabled button with background
    // #0a5ea8 still shows the palette's chrome colour. busyForeground colours the ring and leaves
    // the label alone. When disabled and busy meet, the face takes busyBackground #123456 and not
    // #abcdef, yet the label still has the disabled foreground.
    const LookCase cases[] = {
        {"enabled", "", chrome, border, text, accent},
        {"enabled with its own colours", "background: \"#0a5ea8\"; borderBrush: \"#00000000\"; foreground: \"#ffffff\"",
         {"#0a5ea8"}, {"#00000000"}, {"#ffffff"}, accent},
        {"disabled over its own normal colours", "enabled: false; background: \"#0a5ea8\"; foreground: \"#ffffff\"",
         chrome, border, {nullptr, "Theme.Colour.DisabledForeground"}, accent},
        {"disabled, nothing set", "enabled: false", chrome, border, {nullptr, "Theme.Colour.DisabledForeground"}, accent},
        {"busy, nothing set", "isBusy: true", chrome, border, text, accent},
        {"disabled with its own colours", "enabled: false; disabledBackground: \"#336699\"; disabledBorderBrush: \"#ff8800\"; disabledForeground: \"#ffcc00\"",
         {"#336699"}, {"#ff8800"}, {"#ffcc00"}, accent},
        {"busy with a transparent face", "isBusy: true; busyBackground: \"transparent\"; busyBorderBrush: \"#ff0000\"; busyForeground: \"#00aa00\"",
         {"#00000000"}, {"#ff0000"}, text, {"#00aa00"}},
        {"disabled and busy: busy wins", "enabled: false; isBusy: true; busyBackground: \"#123456\"; disabledBackground: \"#abcdef\"",
         {"#123456"}, border, {nullptr, "Theme.Colour.DisabledForeground"}, accent},
    };
    for (const bool dark : {false, true}) {
        // Switched before the buttons are created, so each one is built under the theme it is
        // compared with.
        Themes::KvThemeState::Instance().SetDesktopDark(dark);
        for (const LookCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (dark ? ", dark" : ", light"));
            ButtonEx* button = Create(QByteArray("ButtonEx { content: \"Save\"; ") + c.Properties + " }");
            ASSERT_TRUE(button);
            QQuickItem* face = button->TemplateRoot();
            ASSERT_TRUE(face);
            auto* label = button->GetTemplateChild<QQuickItem>(QStringLiteral("ContentLabel"));
            auto* ring = button->GetTemplateChild<QQuickItem>(QStringLiteral("BusyRing"));
            ASSERT_TRUE(label && ring);
            // QQmlProperty resolves dotted names such as border.color, which QObject::property
            // does not.
            const auto read = [](QObject* object, const char* name) {
                return Describe(QQmlProperty::read(object, QString::fromLatin1(name)).value<QColor>());
            };
            EXPECT_EQ(read(face, "color"), Describe(c.Background.In(dark)));
            EXPECT_EQ(read(face, "border.color"), Describe(c.Border.In(dark)));
            EXPECT_EQ(read(label, "color"), Describe(c.Text.In(dark)));
            // Checked in the rows without busy too, where the ring is hidden but still has its
            // colour.
            EXPECT_EQ(read(ring, "border.color"), Describe(c.Ring.In(dark)));
            EXPECT_EQ(ring->isVisible(), button->IsBusy());
            delete button;
        }
    }
}

// The welcome screen's Sign in and Create an account buttons were seen by
// no screen reader and no Tab: every ButtonEx is a named button now.
// It was a bare item: no click, no focus, nothing for a screen reader.
TEST(ButtonExKeyboardTest, AnAppBarButtonIsAButtonWithItsIconImages)
{
    using Kestrova::Shared::Services::Controls::AccessibleItem;
    // These tests have no fixture, so the types must be registered here before the QML is loaded.
    Themes::RegisterThemeTypes();
    Kestrova::Testing::QuickWindow window;
    QObject* view = window.Load(R"(
        import QtQuick
        import Kestrova.Themes
        Row {
            ButtonEx { objectName: "before"; content: "Before" }
            AppBarButtonEx { objectName: "bar"; content: "Share"; iconSource: "qrc:/share.svg" }
        })");
    ASSERT_NE(view, nullptr);
    auto* before = view->findChild<ButtonEx*>(QStringLiteral("before"));
    auto* bar = view->findChild<AppBarButtonEx*>(QStringLiteral("bar"));
    ASSERT_TRUE(before && bar);
    // The QML gives no icon size; 18 by 18 is what the control has by itself.
    EXPECT_DOUBLE_EQ(bar->property("iconWidth").toDouble(), 18);
    EXPECT_DOUBLE_EQ(bar->property("iconHeight").toDouble(), 18);
    EXPECT_TRUE(bar->property("isIconVisible").toBool());
    EXPECT_EQ(AccessibleItem::Role(*bar), QAccessible::Button);
    EXPECT_EQ(AccessibleItem::Name(*bar), QStringLiteral("Share"));

    // Focus starts on the neighbour, so the bar button can only gain it by being a Tab stop.
    before->forceActiveFocus(Qt::MouseFocusReason);
    QTest::keyClick(window.Window.get(), Qt::Key_Tab);
    ASSERT_TRUE(bar->hasActiveFocus());
    QSignalSpy clicks(bar, &ButtonEx::clicked);
    QTest::keyClick(window.Window.get(), Qt::Key_Space);
    // mouseClick takes window coordinates, so the button's centre is mapped to the scene first.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint());
    // One click from Space and one from the mouse.
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ButtonExKeyboardTest, TakesTabFocusAndClicksOnEnterAndSpaceUnlessDisabledOrBusy)
{
    using Kestrova::Shared::Services::Controls::AccessibleItem;
    Themes::RegisterThemeTypes();
    Kestrova::Testing::QuickWindow window;
    QObject* view = window.Load(R"(
        import QtQuick
        import Kestrova.Themes
        Row {
            ButtonEx { objectName: "first"; content: "Sign in" }
            ButtonEx { objectName: "second"; content: "Create an account" }
            ButtonEx { objectName: "icon"; content: "\u2715"; toolTip: "Close tab" }
        })");
    ASSERT_NE(view, nullptr);
    auto* first = view->findChild<ButtonEx*>(QStringLiteral("first"));
    auto* second = view->findChild<ButtonEx*>(QStringLiteral("second"));
    auto* icon = view->findChild<ButtonEx*>(QStringLiteral("icon"));
    ASSERT_TRUE(first && second && icon);

    EXPECT_EQ(AccessibleItem::Role(*first), QAccessible::Button);
    EXPECT_EQ(AccessibleItem::Name(*first), QStringLiteral("Sign in"));
    // The tool tip, not the symbol shown as content, is the name a screen reader gets.
    EXPECT_EQ(AccessibleItem::Name(*icon), QStringLiteral("Close tab"));

    first->forceActiveFocus(Qt::MouseFocusReason);
    QTest::keyClick(window.Window.get(), Qt::Key_Tab);
    ASSERT_TRUE(second->hasActiveFocus());
    // Focus that arrives by Tab counts as visual focus, which makes the template's cue visible.
    EXPECT_TRUE(second->VisualFocus());
    auto* cue = second->GetTemplateChild<QQuickItem>(QStringLiteral("FocusCue"));
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->isVisible());

    QSignalSpy clicks(second, &ButtonEx::clicked);
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    // Return and the keypad's Enter are different key codes, so both are sent. With Space that
    // makes three clicks, and the letter A adds none.
    QTest::keyClick(window.Window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(window.Window.get(), Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 3);
    QTest::keyClick(window.Window.get(), Qt::Key_A);
    EXPECT_EQ(clicks.count(), 3);

    // A screen reader's press clicks too.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(second);
    // Either pointer may be null, when the item has no accessible interface or the interface
    // offers no actions.
    ASSERT_TRUE(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 4);

    // Busy is ended before the button is disabled, so each condition has to block a click by
    // itself. The count stays at 4.
    second->SetIsBusy(true);
    QTest::keyClick(window.Window.get(), Qt::Key_Space);
    second->SetIsBusy(false);
    second->setEnabled(false);
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 4);
    delete view;
}

} // namespace button_ex_test
