/*
 * Checks that a palette and the picker around it agree on the picked colour, by building the
 * controls in a window and reading back which swatches are checked. Make gives a control its
 * colours and template, lays it out and records it for the fixture to delete, and Checks turns the
 * swatches into a list of flags. The tests then pick a colour at one end, by a command, a setter
 * or the popup, and look at the other.
 */
#include "Kv.App/Controls/Toolbar/ColorPalette.h"
#include "Kv.App/Controls/Toolbar/ToolbarColorPicker.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerPopup.h"

#include "KvTesting/QuickWindow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace toolbar_color_palette_test {

namespace {

using Kestrova::ColorPickerPopup;
using Kestrova::Controls::Toolbar::ColorPalette;
using Kestrova::Controls::Toolbar::ToolbarColorPicker;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Testing::QuickWindow;

// The order matters: flag i from Checks belongs to colour i here, so picking green gives {false,
// true, false, false}.
const QVariantList kPaletteColours = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::black)};

QList<bool> Checks(const ColorPalette* palette)
{
    QList<bool> checks;
    for (QQuickItem* swatch : palette->Swatches())
        checks.append(swatch->property("checked").toBool());
    return checks;
}

class ToolbarColorPaletteTest : public ::testing::Test
{
protected:
    // The colours go in before ApplyTemplate and the implicit size is read after it, so that it
    // can reflect the template's content. The fixture deletes the control; y keeps several in one
    // window apart.
    template <typename T>
    T* Make(double y)
    {
        auto* control = new T();
        control->setParentItem(window.Root());
        control->setProperty("colours", kPaletteColours);
        control->setPosition({10, y});
        control->ApplyTemplate();
        control->setSize({control->implicitWidth(), control->implicitHeight()});
        QuickWindow::ProcessEvents();
        window.Window->grabWindow();   // lays the grids out
        owned.append(control);
        return control;
    }
    // Runs before the members are destroyed, so the controls go while their window still exists; a
    // visual parent does not own its items.
    ~ToolbarColorPaletteTest() override { qDeleteAll(owned); }

    QuickWindow window{500, 700};
    QList<QQuickItem*> owned;
};

} // namespace

TEST_F(ToolbarColorPaletteTest, TwoPalettesAreIndependent)
{
    auto* first = Make<ColorPalette>(10);
    auto* second = Make<ColorPalette>(60);
    EXPECT_EQ(first->GroupName().size(), 36);
    EXPECT_NE(first->GroupName(), second->GroupName());
    EXPECT_EQ(first->CircleSize(), 35);
    EXPECT_EQ(first->ContainerSize(), 40);
    // Nothing is picked yet: the top byte, alpha, is zero, so the value equals none of the opaque
    // palette colours.
    EXPECT_EQ(first->SelectedColor().Value(), 0x00FFFFFFu);
    ASSERT_EQ(first->Swatches().size(), 4);
    EXPECT_EQ(Checks(first), (QList<bool>{false, false, false, false}));

    second->ColourSelectedCommand(QColor(Qt::blue));
    first->ColourSelectedCommand(QColor(Qt::green));
    EXPECT_EQ(first->SelectedColor().Value(), 0xFF00FF00u);
    EXPECT_EQ(Checks(first), (QList<bool>{false, true, false, false}));
    EXPECT_EQ(Checks(second), (QList<bool>{false, false, true, false}));

    first->SetSelectedColor(ColorComponents(0xFF123456u));   // not among the colours
    EXPECT_EQ(Checks(first), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(Checks(second), (QList<bool>{false, false, true, false}));
}

TEST_F(ToolbarColorPaletteTest, ACustomColourInThePopupUnchecksThePalette)
{
    auto* picker = Make<ToolbarColorPicker>(10);
    // Listens from before the first write, so the count of 1 below covers both writes of red.
    QSignalSpy changes(picker, &ToolbarColorPicker::selectedColorChanged);
    picker->SetSelectedColor(ColorComponents(0xFFFF0000u));
    auto* palette = picker->GetTemplateChild<ColorPalette>(QStringLiteral("ColorPalette"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(Checks(palette), (QList<bool>{true, false, false, false}));
    picker->SetSelectedColor(ColorComponents(0xFFFF0000u));
    EXPECT_EQ(changes.count(), 1);   // an equal value writes nothing

    // A swatch of the palette reaches the picker.
    palette->ColourSelectedCommand(QColor(Qt::blue));
    EXPECT_EQ(picker->SelectedColor().Value(), 0xFF0000FFu);

    QObject* flyout = picker->GetTemplateChild(QStringLiteral("CustomColourFlyout"));
    ASSERT_NE(flyout, nullptr);
    QMetaObject::invokeMethod(flyout, "open");
    QuickWindow::ProcessEvents();
    window.Window->grabWindow();
    // Looked up after the flyout has opened. It shows the picker's blue, so the colour flows
    // inward as well as back.
    auto* popup = picker->GetTemplateChild<ColorPickerPopup>(QStringLiteral("ColorPickerPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Color().Value(), 0xFF0000FFu);
    // Not one of the four colours, so once it reaches the picker the palette has no swatch to
    // check.
    popup->SetColor(ColorComponents(0xFF336699u));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(picker->SelectedColor().Value(), 0xFF336699u);
    EXPECT_EQ(Checks(palette), (QList<bool>{false, false, false, false}));
}

TEST_F(ToolbarColorPaletteTest, TheCustomColourButtonIsReadOnceAtLoad)
{
    // Make is not used, because it applies the template before the flag could be cleared. The flag
    // has to be set before the item joins the window; turning it on afterwards leaves the button
    // hidden.
    auto* picker = new ToolbarColorPicker();
    owned.append(picker);
    picker->SetShowCustomColourButton(false);
    picker->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    auto* button = picker->GetTemplateChild<QQuickItem>(QStringLiteral("CustomColourButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    picker->SetShowCustomColourButton(true);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(button->isVisible());
}

} // namespace toolbar_color_palette_test
