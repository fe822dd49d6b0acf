/*
 * Draws alignment guides into a Qt Quick window and checks the items that appear, finding the grid
 * by object name and reading its lines through their properties. One overlay is taken through
 * three states in order: two lines, one line, none. Each later step relies on what the step before
 * left in the overlay.
 */
#include "Kv.Shared.Canvas/Services/Snapping/SnappingHelper.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>

namespace Kestrova::Shared::Canvas::Services::Snapping {
namespace snapping_helper_test {

namespace {

// Searches direct children only. Null means that no grid exists, which the last check below relies
// on.
QQuickItem* Grid(QQuickItem& overlay)
{
    for (QQuickItem* child : overlay.childItems())
        if (child->objectName() == SnappingHelper::AlignmentGrid())
            return child;
    return nullptr;
}

TEST(SnappingHelperTest, GuidesArePinkDisplayPixelLinesInOneGrid)
{
    Kestrova::Testing::QuickWindow window(300, 200);
    QQmlEngine engine;
    QQuickItem overlay(window.Root());
    overlay.setSize({300, 200});
    const std::vector<SnapLine> lines = {{20, 10, 20, 180, SnapPointType::Corner},
                                         {10, 100, 280, 100, SnapPointType::Center}};
    SnappingHelper::AddAlignmentLines(engine, overlay, lines, 0.5);
    QQuickItem* grid = Grid(overlay);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->childItems().size(), 2);
    QQuickItem* dashed = grid->childItems()[0];
    // At scale 0.5 a width of 2 comes out as 2 * 0.5 = 1 display pixel.
    EXPECT_DOUBLE_EQ(dashed->property("strokeWidth").toDouble(), 2.0);
    EXPECT_EQ(dashed->property("strokeStyle").toInt(), 1);
    EXPECT_EQ(dashed->property("strokeColor").value<QColor>(), QColor(0xFD, 0x64, 0xD2));
    EXPECT_EQ(grid->childItems()[1]->property("strokeStyle").toInt(), 0); // centre lines are solid
    QObject* path = dashed->findChild<QObject*>(QStringLiteral("path"));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->property("dashPattern").toList(), (QVariantList{3.0, 4.0}));
    // Lets pending events run before the window is grabbed. The saved picture is for viewing; the
    // checks do not read it.
    Kestrova::Testing::QuickWindow::ProcessEvents();
    window.Window->grabWindow().save(
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("SnappingHelperTest.png")));

    // One line remains, not three, because a new call replaces the earlier guides.
    SnappingHelper::AddAlignmentLines(engine, overlay, {lines[0]}, 1);
    ASSERT_NE(Grid(overlay), nullptr);
    EXPECT_EQ(Grid(overlay)->childItems().size(), 1);
    // An empty list removes the grid itself.
    SnappingHelper::AddAlignmentLines(engine, overlay, {}, 1);
    EXPECT_EQ(Grid(overlay), nullptr);
}

} // namespace

} // namespace snapping_helper_test
} // namespace Kestrova::Shared::Canvas::Services::Snapping
