#include "Kv.App/Themes/Controls/ButtonEx.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace button_ex_test {

using namespace Kestrova;
using Kestrova::Themes::Controls::ButtonEx;

class ButtonExTest : public ::testing::Test
{
protected:
    void SetUp() override { Themes::RegisterThemeTypes(); }

    ButtonEx* Create(const QByteArray& qml)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kestrova.Themes\n" + qml, QUrl());
        QObject* created = component.beginCreate(engine.rootContext());
        EXPECT_TRUE(created) << component.errorString().toStdString();
        auto* button = qobject_cast<ButtonEx*>(created);
        if (!button)
            return nullptr;
        // Only the states of the template's application count.
        states.clear();
        QObject::connect(button, &ButtonEx::visualStateRequested, [this](const QString& s) { states << s; });
        component.completeCreate();
        button->setParentItem(window.contentItem());
        button->ApplyTemplate();
        return button;
    }

    static double GutterWidth(ButtonEx* button)
    {
        auto* gutter = button->GetTemplateChild<QQuickItem>(QStringLiteral("PART_IconGutter"));
        return gutter ? gutter->width() : -1;
    }

    QQmlEngine engine;
    QQuickWindow window;
    QStringList states;
};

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
    const QStringList enabled{QStringLiteral("BusyStateDefault")};
    const QStringList disabled{QStringLiteral("Normal"), QStringLiteral("IsDisabledOnly")};
    const QStringList busy{QStringLiteral("IsBusy")};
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
        EXPECT_EQ(button->PointerOverStateIconVisible(), c.OverNormal);
        EXPECT_EQ(button->PointerOverStatePointerOverIconVisible(), c.OverOwn);
        EXPECT_EQ(button->PressedStateIconVisible(), c.PressedNormal);
        EXPECT_EQ(button->PressedStatePressedIconVisible(), c.PressedOwn);
        EXPECT_EQ(button->DisabledStateIconVisible(), c.DisabledIcon);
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
    states.clear();
    button->SetIsBusy(true);
    button->setEnabled(false);
    button->SetIsBusy(false);
    EXPECT_EQ(states, (QStringList{"IsBusy", "IsBusy", "Normal", "IsDisabledOnly"}));
    EXPECT_TRUE(button->DisabledStateIconVisible());
    button->SetContent(QVariant::fromValue(static_cast<QObject*>(button)));
    EXPECT_EQ(sizer->property("text").toString(), QStringLiteral("Upload"));
    button->SetContent(QStringLiteral("Done"));
    EXPECT_EQ(sizer->property("text").toString(), QStringLiteral("Done"));
    delete button;
}

TEST_F(ButtonExTest, IconBoxTakesTheIconSizeOnceAndATemplateWithoutPartsWorks)
{
    ButtonEx* button = Create("ButtonEx { iconWidth: 24; iconSource: \"qrc:/Kestrova/App/Themes/Icons/Accept.svg\"; controlTemplate: Component { Rectangle { property Item control } } }");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->IconBoxWidth(), 24.0);
    EXPECT_EQ(button->IconBoxHeight(), 18.0);
    button->SetIconWidth(30);
    EXPECT_EQ(button->IconBoxWidth(), 24.0);
    EXPECT_TRUE(button->IsAnyIconVisible());
    EXPECT_EQ(states, QStringList{"BusyStateDefault"});
    button->SetContent(QStringLiteral("x"));
    button->SetIsBusy(true);
    EXPECT_EQ(states.last(), QStringLiteral("IsBusy"));
    delete button;
}

} // namespace button_ex_test
