// The annotation property editor's markup over a real editor: rows open
// their panels, switches pass through the collapsed state, panels are
// shared and rebound.
#include "Views/Parts/ContextMenus/EditAnnotsFakes.h"
#include "Views/Parts/ContextMenus/PropertyPanelWindow.h"

#include "Kv.App/Controls/SimpleNumericTextBox.h"

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchPanel.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/EditAnnotationsView.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizePanel.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPainterPath>

namespace Kestrova::Views::Parts::ContextMenus {
namespace edit_annotations_view_test {

namespace {

using namespace ::Kestrova::Testing::Document;
using namespace Testing;
using ::Kestrova::Shared::Types::Color::ColorComponents;
using ::Kestrova::Testing::QuickWindow;

// The colours carry alpha in the top byte: the stroke is opaque, and the fill's 0x59 is 89 of 255,
// about 35 percent. Tests below rely on the stroke colour, the thickness of 3 and the five
// property rows this shape gives.
std::shared_ptr<MemoryRectangle> Rect()
{
    auto rectangle = std::make_shared<MemoryRectangle>();
    rectangle->SetStrokeColor(ColorComponents(0xFF1E88E5u));
    rectangle->SetFillColor(ColorComponents(0x59FFEB3Bu));
    rectangle->SetStrokeThickness(::Kestrova::Shared::Types::Numerics::UFloat(3));
    return rectangle;
}

// The editor's markup in a window, over an editor of the rig's selection.
struct ViewRig
{
    // The window is built from the markup first, then the view model is made over the selection
    // and bound through the bridge. If the markup gives no view, the constructor returns early
    // with logic still null, so tests assert logic before they use the rig.
    explicit ViewRig(SelectionElementList selection) : w("EditAnnotationsView.qml", 640, 460)
    {
        rig.owner.Selection = std::move(selection);
        vm = rig.Make();
        if (!w.view)
            return;
        bridge = new ::Kestrova::Shared::Foundation::Qml::ViewModelBridge(
            ::Kestrova::Shared::Foundation::Qml::BoundViewModel::From(vm), w.view);
        w.view->setProperty("viewModel", QVariant::fromValue<QObject*>(bridge));
        logic = qobject_cast<EditAnnotationsView*>(w.view->property("logic").value<QObject*>());
        // The pointer rests away from the rows. The platform's own cursor
        // goes there too: a window's first pointer event can hover where
        // that cursor stands, over the first row, and open it.
        QCursor::setPos(w.window.Window->mapToGlobal(QPoint(620, 450)));
        QTest::mouseMove(w.window.Window.get(), QPoint(620, 450));
        QuickWindow::ProcessEvents();
        // Recording starts after the first round of events, so panel changes caused while the
        // pointer settles there stay out of states.
        if (logic)
            recording = QObject::connect(logic, &EditAnnotationsView::panelStateChanged,
                                         [this] { states << logic->PanelState(); });
        QuickWindow::ProcessEvents();
    }
    // The lambda writes to states, which is destroyed before the window. Without the disconnect, a
    // panel change during the window's teardown would append to a dead list.
    ~ViewRig() { QObject::disconnect(recording); }

    // Two moves, 3 pixels above the centre and then onto it, make the pointer change place even if
    // it already stood at the centre. A failed ASSERT leaves only this helper, and the calling
    // test carries on.
    void Hover(int row)
    {
        auto* item = w.Find(QStringLiteral("Row%1").arg(row));
        ASSERT_TRUE(item) << row;
        const auto at = w.CentreOf(item);
        QTest::mouseMove(w.window.Window.get(), at + QPoint(0, -3));
        QuickWindow::ProcessEvents();
        QTest::mouseMove(w.window.Window.get(), at);
        QuickWindow::ProcessEvents();
    }
    // Null stands for a missing item as well as for an item without a panel; callers pass the
    // result through qobject_cast, which accepts null.
    QObject* PanelLogic(const char* name) const
    {
        auto* item = w.Find(QString::fromLatin1(name));
        return item ? item->property("panel").value<QObject*>() : nullptr;
    }
    // The items of that name inside the rows, in row order.
    QList<QQuickItem*> InRows(const QString& name) const
    {
        // A null logic gives an empty list and a row that has no item is skipped, so tests check
        // the size before indexing. findChildren searches the whole tree below each row.
        QList<QQuickItem*> found;
        for (int row = 0; logic && row < logic->Rows()->rowCount(); ++row)
            if (auto* at = w.Find(QStringLiteral("Row%1").arg(row)))
                found += at->findChildren<QQuickItem*>(name);
        return found;
    }
    // The pixels drawn in the item's place darker than the row behind them.
    int DarkPixelsOver(QQuickItem* item) const
    {
        // The grab is in device pixels while items are placed in logical units, so both corner and
        // size are scaled: at a ratio of 2, an item at x 10 and 20 wide covers 20 to 60. Clipping
        // to the shot keeps pixel() inside the image, and an item wholly outside it counts 0.
        const QImage shot = w.window.Window->grabWindow();
        const qreal ratio = w.window.Window->devicePixelRatio();
        const QRect area = QRectF(item->mapRectToScene(item->boundingRect()).topLeft() * ratio,
                                  item->size() * ratio).toAlignedRect().intersected(shot.rect());
        // Dark means a grey below 128 of 255, a fixed limit, so the count tells drawing from
        // background only on rows lighter than that. QRect's bottom and right are the last pixels
        // inside, hence the inclusive loops.
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }
    void Reselect(SelectionElementList selection)
    {
        // The owner must hold the new selection before the notification, or a view model that asks
        // for it then would be given the old elements.
        rig.owner.Selection = std::move(selection);
        vm->NotifyElementSelectionChanged();
        QuickWindow::ProcessEvents();
    }

    // Declared first and so destroyed last: the view model holds a plain pointer to the owner
    // inside this rig, and the window is bound to that view model.
    EditRig rig;
    std::shared_ptr<EditAnnotsVM> vm;
    PropertyPanelWindow w;
    ::Kestrova::Shared::Foundation::Qml::ViewModelBridge* bridge = nullptr;
    EditAnnotationsView* logic = nullptr;
    QStringList states;
    QMetaObject::Connection recording;
};

} // namespace

TEST(EditAnnotationsViewTest, PointingAtEachRowOpensItsPanel)
{
    ViewRig v({Rect()});
    ASSERT_TRUE(v.logic);
    const char* const panels[] = {"_strokeColorSwatchPanel", "_sizePanel", "_strokeStylePanel", "_borderStylePanel",
                                  "_fillColorSwatchPanel"};
    ASSERT_EQ(v.logic->Rows()->rowCount(), 5);
    EXPECT_EQ(v.logic->PanelState(), EditAnnotationsView::PanelCollapsed());
    // Each pass starts from what the previous one left open. Only row 0 starts collapsed and so
    // records one state; rows 1 to 4 record collapsed and then visible.
    for (int row = 0; row < 5; ++row) {
        v.states.clear();
        v.Hover(row);
        EXPECT_EQ(v.logic->SelectedIndex(), row);
        EXPECT_EQ(v.logic->DisplayedPanel(), QString::fromLatin1(panels[row])) << row;
        EXPECT_EQ(v.logic->PanelState(), EditAnnotationsView::PanelVisible());
        auto* shown = v.w.Find(QString::fromLatin1(panels[row]));
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible()) << row;
        // A switch hides the panel shown before it binds the next.
        const QStringList expected = row == 0 ? QStringList{QStringLiteral("PanelVisible")}
                                              : QStringList{QStringLiteral("PanelCollapsed"), QStringLiteral("PanelVisible")};
        EXPECT_EQ(v.states, expected) << row;
    }
    // The row shown chosen again does nothing.
    v.states.clear();
    v.logic->UpdatePanelStates(4);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(v.states.isEmpty());
    // Clicking a row does the same as pointing at it.
    v.w.Click(QStringLiteral("Row1"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(v.logic->DisplayedPanel(), QStringLiteral("_sizePanel"));
    v.w.Shot("edit-annotations.png");
}

// The rows of a line and of a text box preview their values: the line's
// ends and pattern drawn, the text's alignments as bars set that way.
TEST(EditAnnotationsViewTest, LineEndPatternAndAlignmentRowsPreviewTheirValues)
{
    namespace GeoEnum = ::Kestrova::Shared::Types::Geometry::Enumerations;
    auto line = std::make_shared<MemoryLine>();
    line->SetStyles(GeoEnum::LineEndStyle::ArrowOpen, GeoEnum::LineEndStyle::Circle);
    ViewRig lined({line});
    ASSERT_TRUE(lined.logic);
    const auto ends = lined.InRows(QStringLiteral("LineEndPreview"));
    ASSERT_EQ(ends.size(), 2) << "a preview for each end";
    for (auto* preview : ends) {
        EXPECT_TRUE(preview->isVisible());
        EXPECT_FALSE(preview->property("geometry").value<QPainterPath>().isEmpty()) << "an arrow and a circle";
        EXPECT_GT(lined.DarkPixelsOver(preview), 20) << "drawn on the row";
    }
    const auto patterns = lined.InRows(QStringLiteral("LinePatternPreview"));
    ASSERT_EQ(patterns.size(), 1);
    EXPECT_GT(lined.DarkPixelsOver(patterns[0]), 20);
    lined.w.Shot("edit-annotations-line.png");

    auto text = std::make_shared<MemoryFreeText>();
    // Bottom and Right are away from the top left, where bars would sit with no offset, so a
    // preview that ignored the value would fail the checks below.
    text->SetLayout(GeoEnum::VerticalAlignment::Bottom, GeoEnum::HorizontalAlignment::Right, GeoEnum::FontWeight::Normal,
                    GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    ViewRig boxed({text});
    ASSERT_TRUE(boxed.logic);
    const auto alignments = boxed.InRows(QStringLiteral("AlignmentPreview"));
    ASSERT_FALSE(alignments.isEmpty()) << "the text's alignment";
    for (auto* preview : alignments) {
        const auto bars = preview->childItems();
        ASSERT_GE(bars.size(), 3);
        const bool horizontal = preview->property("horizontal").toBool();
        // Right: the short middle bar ends at the right; bottom: the bars sit low.
        if (horizontal)
            EXPECT_EQ(bars[1]->x() + bars[1]->width(), preview->width());
        else
            EXPECT_GT(bars[0]->y(), 0);
        EXPECT_GT(boxed.DarkPixelsOver(preview), 20) << "the bars are drawn";
    }
    boxed.w.Shot("edit-annotations-text.png");
}

TEST(EditAnnotationsViewTest, ThicknessAndFontSizeShareOneSizePanelWithTheirOwnLimits)
{
    ViewRig v({Rect()});
    ASSERT_TRUE(v.logic);
    v.logic->UpdatePanelStates(1);
    QuickWindow::ProcessEvents();
    auto* size = qobject_cast<SizePanel*>(v.PanelLogic("_sizePanel"));
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->MinSize(), 0.5);
    EXPECT_DOUBLE_EQ(size->MaxSize(), 64);
    EXPECT_DOUBLE_EQ(size->Size(), 3);
    auto text = std::make_shared<MemoryFreeText>();
    text->SetFontSize(::Kestrova::Shared::Types::Numerics::UFloat(18));
    v.Reselect({text});
    // Colour, font, font style, font size, alignment: the font size row.
    v.logic->UpdatePanelStates(3);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(v.logic->DisplayedPanel(), QStringLiteral("_sizePanel"));
    // The same object must come back after the reselection: its limits move from 0.5 and 64 to 6
    // and 72, and its size from 3 to 18, with no second panel made.
    EXPECT_EQ(qobject_cast<SizePanel*>(v.PanelLogic("_sizePanel")), size);
    EXPECT_DOUBLE_EQ(size->MinSize(), 6);
    EXPECT_DOUBLE_EQ(size->MaxSize(), 72);
    EXPECT_DOUBLE_EQ(size->Size(), 18);
}

TEST(EditAnnotationsViewTest, StrokeHighlighterAndFillKeepThreeColourPanels)
{
    ViewRig v({Rect()});
    ASSERT_TRUE(v.logic);
    // All three panels exist before a row is opened, even the highlight one, for which a rectangle
    // has no row.
    auto* stroke = qobject_cast<ColorSwatchPanel*>(v.PanelLogic("_strokeColorSwatchPanel"));
    auto* highlight = qobject_cast<ColorSwatchPanel*>(v.PanelLogic("_highlightStrokeColorSwatchPanel"));
    auto* fill = qobject_cast<ColorSwatchPanel*>(v.PanelLogic("_fillColorSwatchPanel"));
    ASSERT_TRUE(stroke && highlight && fill);
    EXPECT_NE(stroke, fill);
    EXPECT_FALSE(stroke->UseHighlightColors());
    EXPECT_TRUE(highlight->UseHighlightColors());
    EXPECT_FALSE(fill->UseHighlightColors());
    // The fill's opacity shows in percent, and follows its view model.
    v.logic->UpdatePanelStates(4);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return v.logic->DisplayedPanel() == QStringLiteral("_fillColorSwatchPanel"); }));
    // Index 4 is the fill both here and in UpdatePanelStates, as the view model's list is in row
    // order.
    const auto fillVM = std::dynamic_pointer_cast<ColorSwatchVM>(v.vm->EditablePropertyVMs()[4]);
    ASSERT_TRUE(fillVM);
    fillVM->SetSelectedOpacity(0.35);
    QuickWindow::ProcessEvents();
    // 0.35 becomes 35; the tolerance absorbs rounding in the conversion to percent.
    EXPECT_NEAR(fill->ColorOpacityPercentage(), 35, 1e-9);
    // The stroke's own panel keeps its colour.
    v.logic->UpdatePanelStates(0);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(stroke->property("selectedColor").value<QColor>(), QColor(0x1E, 0x88, 0xE5));
    EXPECT_NEAR(fill->ColorOpacityPercentage(), 35, 1e-9);
}

TEST(EditAnnotationsViewTest, AReloadStartsCollapsedAndTheFirstRowOpensAtOnce)
{
    ViewRig v({Rect()});
    ASSERT_TRUE(v.logic);
    v.logic->UpdatePanelStates(2);
    QuickWindow::ProcessEvents();
    v.logic->OnUnloaded();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(v.logic->SelectedIndex(), -1);
    EXPECT_EQ(v.logic->PanelState(), EditAnnotationsView::PanelCollapsed());
    v.logic->OnLoaded();
    // Cleared after OnLoaded, so that states holds just what opening the row brings about.
    v.states.clear();
    // Row 2 was open before the unload. It opens again because the unload reset the index to -1;
    // choosing a row still shown would do nothing.
    v.logic->UpdatePanelStates(2);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(v.states, QStringList{QStringLiteral("PanelVisible")});
    EXPECT_EQ(v.logic->DisplayedPanel(), QStringLiteral("_strokeStylePanel"));
}

TEST(EditAnnotationsViewTest, ArrowKeysMoveAlongTheRowsAndEnterOpensOne)
{
    ViewRig v({Rect()});
    ASSERT_TRUE(v.logic);
    auto* list = v.w.Find(QStringLiteral("_PanelSelector"));
    ASSERT_TRUE(list);
    list->forceActiveFocus();
    // From row 0, two Down keys lead to row 2, and Return opens it.
    list->setProperty("currentIndex", 0);
    v.w.Key(Qt::Key_Down);
    v.w.Key(Qt::Key_Down);
    v.w.Key(Qt::Key_Return);
    EXPECT_EQ(v.logic->SelectedIndex(), 2);
    EXPECT_EQ(v.logic->DisplayedPanel(), QStringLiteral("_strokeStylePanel"));
    bool stopped = false;
    v.vm->SetDoStopEditing([&stopped] { stopped = true; });
    // Escape goes to the item with active focus, so the list takes it back in case the opened
    // panel has it.
    list->forceActiveFocus();
    v.w.Key(Qt::Key_Escape);
    EXPECT_TRUE(stopped);
}

} // namespace edit_annotations_view_test
} // namespace Kestrova::Views::Parts::ContextMenus
