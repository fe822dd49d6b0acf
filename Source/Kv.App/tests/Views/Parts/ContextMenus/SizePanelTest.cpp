// The size panel over its view model: clamped, rounded values in, and the
// finished input of the user out.
#include "Kv.App/Controls/SimpleNumericTextBox.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelBinding.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizePanel.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"

#include "PropertyPanelWindow.h"

#include <QLocale>

#include <limits>
#include <memory>

namespace Kestrova::Views::Parts::ContextMenus {
namespace size_panel_test {

namespace {

using Testing::PropertyPanelWindow;

// "2.5" in the user's own notation.
QString Local(QString text)
{
    // QString::replace edits in place, so the text is taken by value. Where the locale writes a
    // decimal comma, "2.5" becomes "2,5"; text without a dot, such as "64", comes back unchanged.
    return text.replace(u'.', QLocale().decimalPoint());
}

// The window is the first member and so is destroyed last, after the view model and the list its
// callback writes to. The item pointers are lookups into that window and may be null, so the tests
// assert them before use.
class SizePanelTest : public ::testing::Test
{
protected:
    SizePanelTest() : w("SizePanel.qml", 320, 72)
    {
        panel = w.Panel<SizePanel>();
        slider = w.Find(QStringLiteral("_SizeSlider"));
        box = qobject_cast<Controls::SimpleNumericTextBox*>(w.Find(QStringLiteral("_SizeTextBox")));
        vm.SetTitle(QStringLiteral("Thickness"));
        vm.SetMinSize(0.5);
        vm.SetMaxSize(64);
        vm.SizeChanged = [this](double size) { reported.append(size); };
    }

    // An empty string stands for a missing box, so a failed lookup shows as a wrong text and not
    // as a crash. Caret() has no such guard and needs the box to be there.
    QString Text() const { return box ? box->Text() : QString(); }
    int Caret() const
    {
        return box->GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBox"))->property("cursorPosition").toInt();
    }

    PropertyPanelWindow w;
    SizePanel* panel = nullptr;
    QQuickItem* slider = nullptr;
    Controls::SimpleNumericTextBox* box = nullptr;
    SizeVM vm;
    QList<double> reported;
};

TEST_F(SizePanelTest, ShowsTheSizeRoundedToOneDecimalWithTheCaretAtTheEnd)
{
    ASSERT_TRUE(panel && slider && box);
    PropertyPanelBinding binding(vm, *panel);
    const struct
    {
        // The size goes into the view model; shown is what both the panel and the slider must then
        // hold. The text is written with a dot and goes through Local() before it is compared.
        double size;
        double shown;
        const char* text;
    } cases[] = {
        {10, 10, "10"}, {0.5, 0.5, "0.5"}, {2.25, 2.2, "2.2"}, {1.26, 1.3, "1.3"},
        {2.35, 2.4, "2.4"}, {100, 64, "64"}, {0.1, 0.5, "0.5"},
    };
    for (const auto& c : cases) {
        vm.SetSize(c.size);
        Kestrova::Testing::QuickWindow::ProcessEvents();
        EXPECT_DOUBLE_EQ(panel->Size(), c.shown) << c.size;
        EXPECT_EQ(Text(), Local(QString::fromLatin1(c.text))) << c.size;
        // The caret counts characters from the start, so the text's length is the place after the
        // last one: 3 for "2.2".
        EXPECT_EQ(Caret(), Text().size()) << c.size;
        EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), c.shown) << c.size;
    }
    // Values set by the view model are never reported back.
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_DOUBLE_EQ(slider->property("to").toDouble(), 64);
    EXPECT_DOUBLE_EQ(box->MaxValue(), 64);
    EXPECT_DOUBLE_EQ(box->MinValue(), 0.5);
}

TEST_F(SizePanelTest, AMixedSizeShowsADashWithTheSliderAtItsStartingValue)
{
    ASSERT_TRUE(panel && slider && box);
    const struct
    {
        double min, max, start;
    } rows[] = {{0.5, 64, 10}, {6, 72, 32}};
    for (const auto& row : rows) {
        SizeVM mixed;
        mixed.SetMinSize(row.min);
        mixed.SetMaxSize(row.max);
        // The starting value lies inside its limits in both rows, and the mixed flag is set before
        // the binding is made, so the panel meets a view model that is already mixed. The slider
        // still gets the size, while the text box shows only the dash.
        mixed.SetSize(row.start);
        mixed.SetIsMultiSizeSelection(true);
        // Declared after its view model, the binding ends first in each round, and the same panel
        // is then free for the next row's limits.
        PropertyPanelBinding binding(mixed, *panel);
        Kestrova::Testing::QuickWindow::ProcessEvents();
        EXPECT_EQ(Text(), QStringLiteral("-")) << row.start;
        EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), row.start);
        if (row.start == 32)
            w.Shot("size-panel-mixed.png");
    }
}

TEST_F(SizePanelTest, ADragCommitsOnceAtItsEnd)
{
    ASSERT_TRUE(panel && slider && box);
    vm.SetSize(10);
    vm.SetIsMultiSizeSelection(true);
    PropertyPanelBinding binding(vm, *panel);
    w.Drag(slider, 0.2, 0.6);
    // One report for the whole drag: the values passed on the way are not sent. Where the slider
    // ends depends on its geometry, so the report is compared with the panel and the view model,
    // and only has to lie above the 10 it started from.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_DOUBLE_EQ(reported[0], panel->Size());
    EXPECT_DOUBLE_EQ(vm.Size(), reported[0]);
    // The finished drag gives the selection one common size, so the mixed flag falls on the view
    // model and on the panel alike.
    EXPECT_FALSE(vm.IsMultiSizeSelection());
    EXPECT_FALSE(panel->IsMultiSize());
    EXPECT_GT(reported[0], 10);
    // The text followed the slider.
    EXPECT_NE(Text(), QStringLiteral("-"));
}

TEST_F(SizePanelTest, ArrowKeysCommitWhenReleasedOtherKeysNever)
{
    ASSERT_TRUE(panel && slider && box);
    vm.SetSize(10);
    PropertyPanelBinding binding(vm, *panel);
    // A step of 1 makes the arrows predictable: Right takes 10 to 11 and Left takes it back to 10.
    slider->setProperty("stepSize", 1.0);
    slider->forceActiveFocus();
    for (const int key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Return})
        w.Key(key);
    EXPECT_TRUE(reported.isEmpty());
    // Focus is set again so that the arrows reach the slider whatever the keys before them did to
    // it.
    slider->forceActiveFocus();
    w.Key(Qt::Key_Right);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_DOUBLE_EQ(reported[0], 11);
    w.Key(Qt::Key_Left);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_DOUBLE_EQ(reported[1], 10);
    EXPECT_DOUBLE_EQ(vm.Size(), 10);
    // Up and Down move nothing on a level slider; their release still
    // commits its value.
    w.Key(Qt::Key_Down);
    w.Key(Qt::Key_Up);
    // One entry for each released arrow: Right 11, Left 10, then Down and Up with the unchanged
    // 10. An equal value is therefore not filtered out.
    EXPECT_EQ(reported, (QList<double>{11, 10, 10, 10}));
}

TEST_F(SizePanelTest, ATypedSizeIsCommittedClampedIntoTheLimits)
{
    ASSERT_TRUE(panel && slider && box);
    vm.SetSize(10);
    // Held by pointer so that the test can end the binding halfway, while the panel and the view
    // model live on.
    auto binding = std::make_unique<PropertyPanelBinding>(vm, *panel);
    auto* input = box->GetTemplateChild<QQuickItem>(QStringLiteral("PART_TextBox"));
    ASSERT_TRUE(input);
    w.Type(input, QStringLiteral("80"));
    w.Type(input, Local(QStringLiteral("3.5")));
    // 80 lies above the maximum of 64 and is committed as 64; 3.5 lies inside the limits and
    // passes unchanged.
    EXPECT_EQ(reported, (QList<double>{64, 3.5}));
    EXPECT_DOUBLE_EQ(vm.Size(), 3.5);

    // The next selection's view model, the first one detached: the panel
    // takes the new limits and reports to the new one only.
    binding.reset();
    SizeVM font;
    font.SetMinSize(6);
    font.SetMaxSize(72);
    font.SetSize(12);
    QList<double> fonts;
    font.SizeChanged = [&fonts](double size) { fonts.append(size); };
    PropertyPanelBinding other(font, *panel);
    w.Type(input, QStringLiteral("2"));
    // The typed 2 is raised to the new minimum of 6. Under the old limits, from 0.5, it would have
    // stayed 2, so this also shows that the limits were replaced.
    EXPECT_EQ(fonts, QList<double>{6});
    EXPECT_EQ(reported.size(), 2) << "the first view model no longer listens";
}

TEST_F(SizePanelTest, ADetachedViewModelHearsNothingAndKeepsItsPanel)
{
    ASSERT_TRUE(panel && slider);
    vm.SetSize(10);
    auto binding = std::make_unique<PropertyPanelBinding>(vm, *panel);
    EXPECT_EQ(vm.EventSource(), panel);
    binding.reset();
    // Detaching stops the reports but does not clear the source, so a non-null EventSource() is no
    // sign that the view model is still listening.
    EXPECT_EQ(vm.EventSource(), panel);
    slider->forceActiveFocus();
    w.Key(Qt::Key_Right);
    EXPECT_TRUE(reported.isEmpty());
    // Input that is no number never reaches it either.
    vm.OnUserInputTriggeredSizeChange(*panel, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(reported.isEmpty());
    panel->NotifyParentOfSizeChange(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(reported.isEmpty());
}

// Each setter pulls the current value inside the limit it was just given and does not look back.
// From 40, a maximum of 32 gives 32, and a later maximum of 50 leaves it there and does not
// restore 40. From 7, a minimum of 10 gives 10, and then a maximum of 5 gives 5, below the earlier
// minimum.
TEST(SizePanelTextBoxLimitsTest, EachLimitKeepsTheValueInsideTheOneSetLast)
{
    const struct
    {
        double value;
        std::vector<std::pair<char, double>> limits; // 'n' min, 'x' max
        // Entry i is the value expected right after limit i was set, so both lists need the same
        // length.
        std::vector<double> after;
    } cases[] = {
        {40, {{'x', 32}, {'x', 50}}, {32, 32}},
        {3, {{'n', 6}}, {6}},
        {7, {{'n', 10}, {'x', 5}}, {10, 5}},
    };
    for (const auto& c : cases) {
        Controls::SimpleNumericTextBox box;
        box.SetValue(c.value);
        for (size_t i = 0; i < c.limits.size(); ++i) {
            const auto [which, limit] = c.limits[i];
            if (which == 'n')
                box.SetMinValue(limit);
            else
                box.SetMaxValue(limit);
            EXPECT_DOUBLE_EQ(box.Value(), c.after[i]) << c.value << " step " << i;
        }
    }
}

// A tie goes to the neighbour whose last digit is even: 2.25 lies between 2.2 and 2.3 and gives
// 2.2, 2.35 gives 2.4 and 0.05 gives 0. 1.26 is no tie and simply goes to the nearer 1.3. Negative
// values mirror the positive ones.
TEST(SizePanelRoundingTest, HalfWayGoesToTheEvenDigit)
{
    const std::pair<double, double> cases[] = {{2.25, 2.2}, {2.35, 2.4}, {1.26, 1.3}, {0.05, 0.0}, {10, 10}, {-2.25, -2.2}};
    for (const auto& [value, rounded] : cases)
        EXPECT_DOUBLE_EQ(SizePanel::RoundToOneDecimal(value), rounded) << value;
}

} // namespace

} // namespace size_panel_test
} // namespace Kestrova::Views::Parts::ContextMenus
