/*
 * Loads a three-row list in a real window, drives it with synthetic mouse events and checks the
 * selector flags in two places: on the delegates, through the attached ItemSelector properties,
 * and on the container's presenter, through its visual state properties. The fixture finds a
 * delegate by object name and reaches the container as its parent item. Pointer position and
 * selection carry over from step to step within a test, so the order of moves, presses and
 * releases matters. A second test reads and sets the flags on a plain QObject, without a list.
 */
#include "Kv.App/Themes/Controls/ItemContainersEx.h"
#include "Kv.App/Themes/Patterns/AttachedProperties/ItemSelectorAttachedProperties.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

namespace list_view_ex_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Kestrova::Themes::Controls::ItemContainerEx;
using Kestrova::Themes::Controls::ListViewItemEx;
using Kestrova::Themes::Patterns::AttachedProperties::ItemSelectorAttachedProperties;

class ListViewExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before Load, because the QML below imports Kestrova.Themes.
        Themes::RegisterThemeTypes();
        view = qobject_cast<QQuickItem*>(window.Load(R"qml(
import QtQuick
import Kestrova.Themes
ListViewEx {
    width: 240; height: 120
    model: ["Alpha", "Beta", "Gamma"]
    itemDelegate: Text {
        objectName: "row" + index
        width: 240; height: 30
        text: modelData + (ItemSelector.isPointerOver ? " (over)" : "") + (ItemSelector.isSelected ? " (selected)" : "")
        property bool over: ItemSelector.isPointerOver
        property bool down: ItemSelector.isPressed
        property bool selected: ItemSelector.isSelected
        property bool any: ItemSelector.isPointerOverOrPressedOrSelected
    }
})qml"));
        ASSERT_NE(view, nullptr);
        QuickWindow::ProcessEvents();
        // Mouse events and the later grab need a window that is on screen. A fatal failure in
        // SetUp also keeps the test body from running, so the tests can use view without checking
        // it again.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));
        // The pointer starts below the rows, whatever an earlier test left.
        QTest::mouseMove(window.Window.get(), QPoint(200, 110));
    }

    // Delegates are not QObject children of the view: walk the items.
    static QQuickItem* Named(QQuickItem* item, const QString& name)
    {
        // Depth first, the item itself before its children. The result is null when no item has
        // the name, which is the case for a row whose delegate does not exist.
        if (item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = Named(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* Row(int index) const { return Named(view, QStringLiteral("row%1").arg(index)); }
    // Relies on the delegate being a direct visual child of its container. The row must exist,
    // since its parent is read without a null check; the cast gives null if the parent is of
    // another type.
    ItemContainerEx* Container(int index) const { return qobject_cast<ItemContainerEx*>(Row(index)->parentItem()); }
    // The rows are 30 high, so y 15 is the vertical middle of the row, clear of its neighbours.
    QPoint At(int index) const { return Row(index)->mapToScene(QPointF(20, 15)).toPoint(); }
    // An unknown property name gives an invalid QVariant, which toBool turns into false. A
    // misspelt name would therefore satisfy EXPECT_FALSE, so the names must match the QML exactly.
    bool Flag(int index, const char* name) const { return Row(index)->property(name).toBool(); }
    bool Presenter(int index, const char* name) const { return Container(index)->Presenter()->property(name).toBool(); }

    QuickWindow window{240, 120};
    QQuickItem* view = nullptr;
};

TEST_F(ListViewExTest, HoverPressAndSelectionSetTheFlagsOnRealDelegates)
{
    ASSERT_NE(Row(2), nullptr);
    ASSERT_NE(qobject_cast<ListViewItemEx*>(Container(1)), nullptr) << "each row sits in the list's own container";
    QTest::mouseMove(window.Window.get(), At(1));
    EXPECT_TRUE(Flag(1, "over"));
    EXPECT_TRUE(Presenter(1, "isPointerOverVisualState"));
    EXPECT_TRUE(Presenter(1, "isPointerOverOrIsPressedVisualState"));
    EXPECT_FALSE(Flag(0, "over"));
    EXPECT_FALSE(Flag(1, "down"));

    QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, At(1));
    EXPECT_TRUE(Flag(1, "down"));
    EXPECT_TRUE(Presenter(1, "isPressedVisualState"));
    // A press alone does not select; the row becomes selected after the release.
    EXPECT_FALSE(Flag(1, "selected"));
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, At(1));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Flag(1, "down"));
    EXPECT_TRUE(Flag(1, "selected"));
    EXPECT_TRUE(Flag(1, "any"));
    EXPECT_TRUE(Presenter(1, "isSelectedVisualState"));
    EXPECT_TRUE(Presenter(1, "isPointerOverOrIsPressedOrIsSelectedVisualState"));
    EXPECT_EQ(view->property("currentIndex").toInt(), 1);

    // Hovering another row leaves the selection where it is.
    QTest::mouseMove(window.Window.get(), At(2));
    EXPECT_FALSE(Flag(1, "over"));
    EXPECT_TRUE(Flag(1, "selected"));
    EXPECT_TRUE(Flag(2, "over"));
    QuickWindow::ProcessEvents();
    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    window.Window->grabWindow().save(folder + QStringLiteral("/list-view-ex-hovered-and-selected.png"));
}

TEST_F(ListViewExTest, AnUnsetFlagReadsFalse)
{
    QObject plain;
    EXPECT_FALSE(ItemSelectorAttachedProperties::GetIsSelected(&plain));
    EXPECT_FALSE(ItemSelectorAttachedProperties::GetIsPointerOver(&plain));
    EXPECT_FALSE(ItemSelectorAttachedProperties::GetIsPressed(&plain));
    EXPECT_FALSE(ItemSelectorAttachedProperties::GetIsPointerOverOrPressed(&plain));
    EXPECT_FALSE(ItemSelectorAttachedProperties::GetIsPointerOverOrPressedOrSelected(&plain));
    ItemSelectorAttachedProperties::SetIsPressed(&plain, true);
    EXPECT_TRUE(ItemSelectorAttachedProperties::GetIsPressed(&plain));
    // Setting the pressed flag leaves the combined one untouched, so code that changes a single
    // flag has to set the combined flags as well.
    EXPECT_FALSE(ItemSelectorAttachedProperties::GetIsPointerOverOrPressed(&plain)) << "combined flags are set, not derived";
    EXPECT_FALSE(Flag(0, "any"));
}

} // namespace list_view_ex_test
