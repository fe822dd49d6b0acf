// The seven list panels over their view models: the lists offered, the row
// shown as selected and the clicks reported.
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelBinding.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListPanels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"

#include "AppStrings.h"
#include "PropertyPanelWindow.h"

#include <QAccessible>

namespace Kestrova::Views::Parts::ContextMenus {
namespace style_list_panels_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Testing::PropertyPanelWindow;
using Shared::Document::Enumerations::LinePattern;
using Shared::Types::Geometry::Enumerations::BorderStyle;
using Shared::Types::Geometry::Enumerations::HorizontalAlignment;
using Shared::Types::Geometry::Enumerations::LineEndStyle;
using Shared::Types::Geometry::Enumerations::VerticalAlignment;

// Reads the list's own index, where -1 means that no row is selected. The list must exist, as the
// lookup is used without a check.
int Current(const PropertyPanelWindow& w, const char* list = "_StyleList")
{
    return w.Find(QString::fromLatin1(list))->property("currentIndex").toInt();
}

// Waits for the item of the last row asked for: a count of 5 looks for "_StyleListItem4". Clicks
// and name checks need these items, so the tests call this before they touch a row.
bool Rows(const PropertyPanelWindow& w, int count, const char* list = "_StyleList")
{
    return QuickWindow::WaitUntil([&] {
        return w.Find(QString::fromLatin1(list) + QStringLiteral("Item%1").arg(count - 1)) != nullptr;
    });
}

// Turns enum values into plain integers, so that lists of different enums can be compared with
// number lists, including a value such as -1.
template <typename E>
QList<int> Numbers(const QList<E>& values)
{
    QList<int> numbers;
    for (const E value : values)
        numbers.append(static_cast<int>(value));
    return numbers;
}

TEST(StyleListPanelsTest, TheListsComeInUnsignedOrderWithTheirFiltersAndReversals)
{
    // The stroke styles run downwards, so a row is 4 minus the value: Dashed is 3 and sits in row
    // 1, None is 0 and sits in row 4.
    EXPECT_EQ(StrokeStylePanel().Items(), (QList<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(LineEndStartStylePanel().Items(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(LineEndEndStylePanel().Items(), LineEndStartStylePanel().Items());
    // Read as unsigned, -1 is the largest value, so -1 before 1 is a falling order. The 0 between
    // them is left out of the list.
    EXPECT_EQ(Numbers(BorderStyleVM().BorderStyles()), (QList<int>{-1, 1}));
    const auto patterns = Numbers(LinePatternVM().LinePatterns());
    // The size is asserted before front() and back(), which need a list that is not empty.
    ASSERT_EQ(patterns.size(), 23);
    EXPECT_EQ(patterns.front(), 0);
    EXPECT_EQ(patterns.back(), 22);
    EXPECT_TRUE(std::is_sorted(patterns.begin(), patterns.end()));
    EXPECT_EQ(Numbers(HorizontalAlignmentVM().Alignments()), (QList<int>{0, 1, 2}));
    EXPECT_EQ(Numbers(VerticalAlignmentVM().Alignments()), (QList<int>{0, 1, 2}));
    EXPECT_EQ(HorizontalAlignmentPanel().SelectedAlignment(), HorizontalAlignment::Left);
    EXPECT_EQ(VerticalAlignmentPanel().SelectedAlignment(), VerticalAlignment::Top);
}

TEST(StyleListPanelsTest, AMixedStrokeSelectsNothingUntilAClickClearsBothFlags)
{
    PropertyPanelWindow w("StrokeStylePanel.qml", 260, 200);
    auto* panel = w.Panel<StrokeStylePanel>();
    ASSERT_TRUE(panel);
    StrokeStyleVM vm;
    vm.SetSelectedStyle(StrokeStyles::Dotted);
    // The flag outranks the style: Dotted is in the list and would be row 3, yet no row is
    // selected while the selection is mixed.
    vm.SetIsMultiStyleSelection(true);
    QList<StrokeStyles> chosen;
    vm.StyleChanged = [&chosen](StrokeStyles s) { chosen.append(s); };
    PropertyPanelBinding binding(vm, *panel);
    ASSERT_TRUE(Rows(w, 5));
    EXPECT_EQ(Current(w), -1);
    w.Shot("stroke-style-panel.png");
    EXPECT_TRUE(chosen.isEmpty()) << "a bound value";
    // Each row says which dash it is, in the list's order.
    const char* const names[] = {"Dash dot", "Dashed", "Hidden", "Dotted", "Solid"};
    for (int row = 0; row < 5; ++row) {
        auto* item = w.Find(QStringLiteral("_StyleListItem%1").arg(row));
        ASSERT_TRUE(item);
        // The name is read through the accessibility interface, so this checks what a screen
        // reader gets and not a text drawn in the row.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name), QString::fromLatin1(names[row]));
    }

    w.Click(QStringLiteral("_StyleListItem1")); // Dashed
    // The click travels from the row through the panel to the view model, which clears the mixed
    // flag on both sides and calls StyleChanged. The list then shows the clicked row.
    EXPECT_EQ(chosen, QList<StrokeStyles>{StrokeStyles::Dashed});
    EXPECT_FALSE(panel->IsMultiStyle());
    EXPECT_FALSE(vm.IsMultiStyleSelection());
    EXPECT_EQ(Current(w), 1);
    // The selected item, clicked again, is reported again.
    w.Click(QStringLiteral("_StyleListItem1"));
    // No comparison with the current style stops the second report, so listeners must cope with
    // the same value twice.
    EXPECT_EQ(chosen.size(), 2);
    // A value the list does not offer selects nothing.
    vm.SetSelectedStyle(StrokeStyles::Unknown);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Current(w), -1);
    vm.SetSelectedStyle(StrokeStyles::None);
    QuickWindow::ProcessEvents();
    // None is a real entry here, value 0 in the last row, unlike Unknown just above, which has no
    // row.
    EXPECT_EQ(Current(w), 4);
    // Still two: both styles were set by the view model, and only clicks are reported.
    EXPECT_EQ(chosen.size(), 2);
}

// Unlike the stroke panel, the click clears the flag on the panel alone and the view model stays
// mixed. Code that reads the view model's flag after a click must not take the two panels to
// behave alike.
TEST(StyleListPanelsTest, ALineEndClickClearsOnlyThePanelsMixedFlag)
{
    PropertyPanelWindow start("LineEndStartStylePanel.qml", 120, 330);
    auto* panel = start.Panel<LineEndStartStylePanel>();
    ASSERT_TRUE(panel);
    LineEndStartStyleVM vm;
    vm.SetStartLineEndStyle(LineEndStyle::Circle);
    vm.SetIsMultiStyleSelection(true);
    QList<LineEndStyle> chosen;
    vm.StyleChanged = [&chosen](LineEndStyle s) { chosen.append(s); };
    PropertyPanelBinding binding(vm, *panel);
    ASSERT_TRUE(Rows(start, 10));
    EXPECT_EQ(Current(start), -1);
    start.Shot("line-end-start-panel.png");
    start.Click(QStringLiteral("_StyleListItem6"));
    EXPECT_EQ(chosen, QList<LineEndStyle>{LineEndStyle::ArrowClosed});
    EXPECT_FALSE(panel->IsMultiStyle());
    EXPECT_TRUE(vm.IsMultiStyleSelection());
    EXPECT_EQ(vm.StartLineEndStyle(), LineEndStyle::ArrowClosed);
    // The line ends run upwards from 0, so here the row equals the enum's value: ArrowClosed is 6,
    // Slash is 9 and None is 0.
    EXPECT_EQ(Current(start), 6);

    PropertyPanelWindow end("LineEndEndStylePanel.qml", 120, 330);
    auto* endPanel = end.Panel<LineEndEndStylePanel>();
    ASSERT_TRUE(endPanel);
    LineEndEndStyleVM endVm;
    endVm.SetEndLineEndStyle(LineEndStyle::Slash);
    QList<LineEndStyle> ends;
    endVm.StyleChanged = [&ends](LineEndStyle s) { ends.append(s); };
    PropertyPanelBinding endBinding(endVm, *endPanel);
    ASSERT_TRUE(Rows(end, 10));
    // The mixed flag was not set on this view model, so its Slash shows at once as row 9.
    EXPECT_EQ(Current(end), 9);
    end.Click(QStringLiteral("_StyleListItem0"));
    EXPECT_EQ(ends, QList<LineEndStyle>{LineEndStyle::None});
}

TEST(StyleListPanelsTest, TheLineEndRowsAreNamedByTheirStyle)
{
    Kestrova::Testing::ScopedAppStrings strings;
    for (const char* file : {"LineEndStartStylePanel.qml", "LineEndEndStylePanel.qml"}) {
        // No view model is bound here: the rows and their names come from the panel itself.
        PropertyPanelWindow w(file, 120, 330);
        ASSERT_TRUE(Rows(w, 10)) << file;
        const std::pair<int, const char*> names[] = {{0, "None"}, {2, "Circle"}, {4, "Open arrow"}, {6, "Closed arrow"}, {9, "Slash"}};
        for (const auto& [row, name] : names) {
            auto* item = w.Find(QStringLiteral("_StyleListItem%1").arg(row));
            ASSERT_TRUE(item) << file << " " << row;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name), QString::fromLatin1(name)) << file;
        }
    }
}

TEST(StyleListPanelsTest, TheLinePatternsShowTheirPreviewsAndReportAClick)
{
    PropertyPanelWindow w("LinePatternStylePanel.qml", 150, 380);
    auto* panel = w.Panel<LinePatternStylePanel>();
    ASSERT_TRUE(panel);
    LinePatternVM vm;
    vm.SetSelectedLinePattern(LinePattern::ArrowLeft);
    QList<LinePattern> chosen;
    vm.LinePatternChanged = [&chosen](LinePattern p) { chosen.append(p); };
    PropertyPanelBinding binding(vm, *panel);
    // Only the first twelve rows are waited for, as the short window need not build an item for
    // each of the 23 patterns. The full number is read from the list's count.
    ASSERT_TRUE(Rows(w, 12));
    EXPECT_EQ(Current(w), 8);
    EXPECT_EQ(w.Find(QStringLiteral("_StyleList"))->property("count").toInt(), 23);
    w.Shot("line-pattern-panel.png");
    w.Click(QStringLiteral("_StyleListItem2"));
    EXPECT_EQ(chosen, QList<LinePattern>{LinePattern::LineRotatedClockwise});
    // The click also writes the pattern back into the view model, so the list's row, the report
    // and the stored value agree.
    EXPECT_EQ(vm.SelectedLinePattern(), LinePattern::LineRotatedClockwise);
    EXPECT_EQ(Current(w), 2);
}

TEST(StyleListPanelsTest, BordersOfferStraightAndCloudAndSelectNothingForNone)
{
    PropertyPanelWindow w("BorderStylePanel.qml", 260, 100);
    auto* panel = w.Panel<BorderStylePanel>();
    ASSERT_TRUE(panel);
    BorderStyleVM vm;
    // None is a valid style of the enum but not an offered row, so the index is -1 although
    // nothing is mixed.
    vm.SetSelectedBorderStyle(BorderStyle::None);
    QList<BorderStyle> chosen;
    vm.BorderStyleChanged = [&chosen](BorderStyle s) { chosen.append(s); };
    PropertyPanelBinding binding(vm, *panel);
    ASSERT_TRUE(Rows(w, 2));
    EXPECT_EQ(Current(w), -1);
    w.Shot("border-style-panel.png");
    w.Click(QStringLiteral("_StyleListItem0"));
    // The first row carries Undefined, the -1 of the list, so a listener gets that value for it
    // and not None.
    EXPECT_EQ(chosen, QList<BorderStyle>{BorderStyle::Undefined});
    vm.SetSelectedBorderStyle(BorderStyle::Cloud);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Current(w), 1);
    // Cloud was set by the view model and moves the list to row 1 without a second report.
    EXPECT_EQ(chosen.size(), 1);
}

TEST(StyleListPanelsTest, AlignmentsShowTheFirstValueAndReportClicks)
{
    PropertyPanelWindow h("HorizontalAlignmentPanel.qml", 90, 140);
    auto* horizontal = h.Panel<HorizontalAlignmentPanel>();
    ASSERT_TRUE(horizontal);
    HorizontalAlignmentVM hvm;
    hvm.SetSelectedAlignment(HorizontalAlignment::Center);
    hvm.SetIsMultiAlignmentSelection(true);
    QList<HorizontalAlignment> hs;
    hvm.HorizontalAlignmentChanged = [&hs](HorizontalAlignment a) { hs.append(a); };
    PropertyPanelBinding hb(hvm, *horizontal);
    ASSERT_TRUE(Rows(h, 3, "_AlignmentList"));
    // Center is row 1 and shows although the view model is mixed; the style panels would show -1
    // in this state.
    EXPECT_EQ(Current(h, "_AlignmentList"), 1) << "the mixed flag is not shown";
    h.Shot("horizontal-alignment-panel.png");
    h.Click(QStringLiteral("_AlignmentListItem2"));
    EXPECT_EQ(hs, QList<HorizontalAlignment>{HorizontalAlignment::Right});
    // A click on an alignment leaves the view model's mixed flag standing, so whoever set it has
    // to clear it.
    EXPECT_TRUE(hvm.IsMultiAlignmentSelection());

    PropertyPanelWindow v("VerticalAlignmentPanel.qml", 90, 140);
    auto* vertical = v.Panel<VerticalAlignmentPanel>();
    ASSERT_TRUE(vertical);
    VerticalAlignmentVM vvm;
    vvm.SetSelectedAlignment(VerticalAlignment::Bottom);
    QList<VerticalAlignment> vs;
    vvm.VerticalAlignmentChanged = [&vs](VerticalAlignment a) { vs.append(a); };
    PropertyPanelBinding vb(vvm, *vertical);
    ASSERT_TRUE(Rows(v, 3, "_AlignmentList"));
    EXPECT_EQ(Current(v, "_AlignmentList"), 2);
    v.Click(QStringLiteral("_AlignmentListItem0"));
    EXPECT_EQ(vs, QList<VerticalAlignment>{VerticalAlignment::Top});
}

TEST(StyleListPanelsTest, ItemsThatAreNoValueAreIgnoredAndADetachedViewModelHearsNothing)
{
    StrokeStylePanel panel;
    StrokeStyleVM vm;
    QList<StrokeStyles> chosen;
    vm.StyleChanged = [&chosen](StrokeStyles s) { chosen.append(s); };
    // Attached directly, with no window and no binding, so the panel's click handler can be fed
    // values that no row would send.
    vm.AttachEventSource(panel);
    // In turn a number above the offered range, one below it, a text that is no number, a fraction
    // and an empty variant. Each has to be dropped without a report: 1.5, for example, must not be
    // cut to 1.
    for (const QVariant& item : {QVariant(7), QVariant(-2), QVariant(QStringLiteral("x")), QVariant(1.5), QVariant()})
        panel.OnListViewItemClick(item);
    EXPECT_TRUE(chosen.isEmpty());
    panel.OnListViewItemClick(QVariant(3));
    EXPECT_EQ(chosen, QList<StrokeStyles>{StrokeStyles::Dashed});

    // Attaching to a second panel stops the first.
    StrokeStylePanel second;
    // A view model listens to one panel at a time. Without the switch, the click on the first
    // panel below would raise the count to 2 too early.
    vm.AttachEventSource(second);
    panel.OnListViewItemClick(QVariant(1));
    EXPECT_EQ(chosen.size(), 1);
    second.OnListViewItemClick(QVariant(1));
    EXPECT_EQ(chosen.size(), 2);
    vm.DetachEventSource();
    // As with the size view model, the last source is still returned after detaching; only its
    // clicks no longer arrive.
    EXPECT_EQ(vm.EventSource(), &second);
    second.OnListViewItemClick(QVariant(2));
    EXPECT_EQ(chosen.size(), 2);
}

} // namespace

} // namespace style_list_panels_test
} // namespace Kestrova::Views::Parts::ContextMenus
