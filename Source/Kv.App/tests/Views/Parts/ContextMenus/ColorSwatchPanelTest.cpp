// The colour swatch panel over its view model: a settled new colour and a
// finished opacity reach the view model, bound values never do.
#include "Kv.App/Controls/SimpleNumericTextBox.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchPanel.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelBinding.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerBase.h"

#include "PropertyPanelWindow.h"

#include <limits>

namespace Kestrova::Views::Parts::ContextMenus {
namespace color_swatch_panel_test {

namespace {

using Shared::Types::Color::ColorComponents;
using Testing::PropertyPanelWindow;

// Holds the panel, its parts and a view model that records what it is told. The view model is not
// bound here: each test creates its own PropertyPanelBinding, so it can change the starting state
// first, and as a local the binding ends before the panel and view model do.
class ColorSwatchPanelTest : public ::testing::Test
{
protected:
    ColorSwatchPanelTest() : w("ColorSwatchPanel.qml", 340, 460)
    {
        panel = w.Panel<ColorSwatchPanel>();
        // A missing or differently typed part leaves a null pointer here, which is why the tests
        // assert on the pointers before using them.
        picker = qobject_cast<ColorPickerBase*>(w.Find(QStringLiteral("ColorPicker")));
        slider = w.Find(QStringLiteral("_OpacitySlider"));
        box = qobject_cast<Controls::SimpleNumericTextBox*>(w.Find(QStringLiteral("_OpacityTextBox")));
        vm.SetTitle(QStringLiteral("Stroke"));
        vm.SetSelectedColor(ColorComponents(0xFF0070C0u));
        vm.SetSelectedOpacity(0.35);
        // The callbacks are set after the starting values, so nothing done in this setup can
        // appear in the recorded lists.
        vm.ColorChanged = [this](ColorComponents color) { colours.append(color.Value()); };
        vm.OpacityChanged = [this](double opacity) { opacities.append(opacity); };
    }

    QString Text() const { return box ? box->Text() : QString(); }
    QColor GradientEnd() const
    {
        return w.view->findChild<QObject*>(QStringLiteral("_OpacitySliderGradientEndStop"))->property("color").value<QColor>();
    }

    PropertyPanelWindow w;
    ColorSwatchPanel* panel = nullptr;
    ColorPickerBase* picker = nullptr;
    QQuickItem* slider = nullptr;
    Controls::SimpleNumericTextBox* box = nullptr;
    ColorSwatchVM vm;
    QList<std::uint32_t> colours;
    QList<double> opacities;
};

TEST_F(ColorSwatchPanelTest, ShowsTheColourAndTheOpacityAsAWholePercentage)
{
    ASSERT_TRUE(panel && picker && slider && box);
    PropertyPanelBinding binding(vm, *panel);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    // The picker holds a QColor, so it is converted back to the packed form with alpha first,
    // 0xFF0070C0, before comparing.
    EXPECT_EQ(ColorPickerBase::FromQColor(picker->property("delayedColor").value<QColor>()).Value(), 0xFF0070C0u);
    EXPECT_EQ(Text(), QStringLiteral("35"));
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 35);
    EXPECT_EQ(GradientEnd(), QColor(0x00, 0x70, 0xC0));
    EXPECT_EQ(picker->AvailableColors().Count(), 40);
    // 0.346 is 34.6 percent and is shown rounded as 35; cutting off the fraction would show 34.
    vm.SetSelectedOpacity(0.346);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_EQ(Text(), QStringLiteral("35"));
    w.Shot("color-swatch-panel.png");
    // Bound values raise nothing.
    vm.SetSelectedColor(ColorComponents(0xFFFF0000u));
    vm.SetSelectedOpacity(0.8);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_TRUE(colours.isEmpty());
    EXPECT_TRUE(opacities.isEmpty());
}

TEST_F(ColorSwatchPanelTest, AMixedSelectionShowsADashAtFiftyAndAWhiteGradientEnd)
{
    ASSERT_TRUE(panel && picker && slider && box);
    // A mixed selection has no single colour, so the value is 0 and the flag tells the panel to
    // treat it as mixed; the gradient then ends in white, not in that transparent value.
    vm.SetSelectedColor(ColorComponents(0u));
    vm.SetIsMultiColorSelection(true);
    vm.SetSelectedOpacity(0.5);
    vm.SetIsMultiOpacitySelection(true);
    PropertyPanelBinding binding(vm, *panel);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_EQ(Text(), QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 50);
    EXPECT_EQ(GradientEnd(), QColor(Qt::white));
    EXPECT_TRUE(colours.isEmpty());

    // A released arrow commits the slider's value; the panel's flag clears,
    // the view model's stays.
    slider->setProperty("stepSize", 1.0);
    slider->forceActiveFocus();
    // The slider stands at 50 with a step of 1, so one press and release gives 51, reported as
    // 0.51.
    w.Key(Qt::Key_Right);
    ASSERT_EQ(opacities.size(), 1);
    EXPECT_DOUBLE_EQ(opacities[0], 0.51);
    EXPECT_EQ(Text(), QStringLiteral("51"));
    EXPECT_FALSE(panel->IsMultiOpacity());
    EXPECT_TRUE(vm.IsMultiOpacitySelection());
    // A key that does not move the slider must not commit its value a second time when released.
    w.Key(Qt::Key_A);
    EXPECT_EQ(opacities.size(), 1);

    // Picking any colour ends the mixed colour.
    picker->WriteDelayedColor(QColor(0xFF, 0x00, 0x00));
    // Comparing the whole list also proves that the pick was reported exactly once.
    ASSERT_EQ(colours, QList<std::uint32_t>{0xFFFF0000u});
    EXPECT_FALSE(vm.IsMultiColorSelection());
    EXPECT_FALSE(panel->IsMultiColored());
    EXPECT_EQ(GradientEnd(), QColor(Qt::red));
}

TEST_F(ColorSwatchPanelTest, OnlyANewColourIsReported)
{
    ASSERT_TRUE(panel && picker);
    PropertyPanelBinding binding(vm, *panel);
    // This is the colour already bound, so writing it is not a change and nothing is reported.
    picker->WriteDelayedColor(QColor(0x00, 0x70, 0xC0));
    EXPECT_TRUE(colours.isEmpty());
    picker->WriteDelayedColor(QColor(0x00, 0xB0, 0x50));
    // The same colour again equals the one just taken over, so the list keeps a single entry.
    picker->WriteDelayedColor(QColor(0x00, 0xB0, 0x50));
    EXPECT_EQ(colours, QList<std::uint32_t>{0xFF00B050u});
    EXPECT_EQ(vm.SelectedColor().Value(), 0xFF00B050u);
}

TEST_F(ColorSwatchPanelTest, ReportedOpacitiesAreClampedAndDragsCommitOnce)
{
    ASSERT_TRUE(panel && slider && box);
    PropertyPanelBinding binding(vm, *panel);
    // Percentages are divided by 100 and held to 0 through 1: 101 gives 1.0, -1 gives 0.0 and 42
    // gives 0.42.
    const std::pair<double, double> cases[] = {{101, 1.0}, {-1, 0.0}, {42, 0.42}};
    for (const auto& [percentage, opacity] : cases)
        panel->NotifyParentOfOpacityChange(percentage);
    EXPECT_EQ(opacities, (QList<double>{1.0, 0.0, 0.42}));
    // NaN has no nearest valid opacity, so it is dropped instead of clamped and the count stays at
    // 3.
    panel->NotifyParentOfOpacityChange(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(opacities.size(), 3);
    opacities.clear();
    // The drag passes through many values between 30 and 70 percent of the width, yet only the
    // final one may be reported.
    w.Drag(slider, 0.3, 0.7);
    ASSERT_EQ(opacities.size(), 1);
    // The expected value is read from the slider, because the handle need not stop at exactly 70.
    EXPECT_NEAR(opacities[0], slider->property("value").toDouble() / 100, 1e-9);
    // A typed percentage commits too.
    auto* input = box->GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBox"));
    w.Type(input, QStringLiteral("20"));
    ASSERT_EQ(opacities.size(), 2);
    EXPECT_DOUBLE_EQ(opacities[1], 0.2);
}

TEST_F(ColorSwatchPanelTest, TheHighlighterPanelOffersTheHighlighterPaletteAndOpacityCanBeHidden)
{
    ASSERT_TRUE(panel && picker);
    w.view->setProperty("useHighlightColors", true);
    vm.SetIsAvailableOpacity(false);
    vm.OpacityChanged = nullptr;
    PropertyPanelBinding binding(vm, *panel);
    // The palette is chosen from the highlight flag, so the flag has to be set before this call; 6
    // colours then replace the usual 40.
    panel->UpdateColorPaletteAndSlider();
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_EQ(picker->AvailableColors().Count(), 6);
    EXPECT_FALSE(w.Find(QStringLiteral("OpacityRow"))->isVisible());
    // With the opacity row hidden and no callback set, a report must pass without effect.
    panel->NotifyParentOfOpacityChange(30);
    EXPECT_TRUE(opacities.isEmpty());
}

TEST_F(ColorSwatchPanelTest, ADetachedViewModelHearsNothing)
{
    ASSERT_TRUE(panel && picker);
    ColorSwatchVM other;
    QList<std::uint32_t> others;
    other.ColorChanged = [&others](ColorComponents c) { others.append(c.Value()); };
    {
        PropertyPanelBinding first(vm, *panel);
        // Two view models may listen to one panel, so this attachment must not displace the one
        // made by the binding.
        other.AttachEventSource(*panel);
        vm.AttachEventSource(*panel); // attaching again replaces, never doubles
        picker->WriteDelayedColor(QColor(0x11, 0x22, 0x33));
    }
    EXPECT_EQ(colours, QList<std::uint32_t>{0xFF112233u});
    EXPECT_EQ(others, QList<std::uint32_t>{0xFF112233u});
    other.DetachEventSource();
    // Detaching stops the reports but keeps the source, so the view model still knows which panel
    // it belonged to.
    EXPECT_EQ(other.EventSource(), panel);
    // The binding ended with its block and the other view model is detached, so this pick reaches
    // neither list.
    picker->WriteDelayedColor(QColor(0x44, 0x55, 0x66));
    EXPECT_EQ(colours.size(), 1);
    EXPECT_EQ(others.size(), 1);
}

} // namespace

} // namespace color_swatch_panel_test
} // namespace Kestrova::Views::Parts::ContextMenus
