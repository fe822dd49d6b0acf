// The workspace's layout values, drag region and title-bar colour choices.
#include "Kv.App/Views/Workspace/WorkspaceLayoutModel.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace {
namespace workspace_layout_model_test {

namespace {

TEST(WorkspaceLayoutModelTest, MenuWidthMovesEveryDerivedValue)
{
    WorkspaceLayoutModel layout;
    EXPECT_EQ(layout.LeftSideBarAndMenuWidthMinus(), -234);
    EXPECT_FALSE(layout.UpdateMenuWidth(0)) << "no width keeps the last one";
    EXPECT_FALSE(layout.UpdateMenuWidth(192));
    QStringList raised;
    auto connection = layout.PropertyChanged.Subscribe([&raised](const QString& name) { raised << name; });
    EXPECT_TRUE(layout.UpdateMenuWidth(300));
    EXPECT_EQ(layout.LastMenuWidth(), 300);
    EXPECT_EQ(layout.LeftSideMenuWidthMinus(), -300);
    EXPECT_EQ(layout.LeftSideBarAndMenuWidthMinus(), -342);
    EXPECT_EQ(layout.LeftSideBarAndMenuWidthAndExpanderOffset(), 352);
    EXPECT_EQ(layout.ThicknessTitleBarAndLeftSideBarAndLeftSideMenu(), QMarginsF(342, 45, 0, 0));
    EXPECT_EQ(raised.size(), 8);
}

TEST(WorkspaceLayoutModelTest, MenuHeightsAndWidthLimit)
{
    WorkspaceLayoutModel layout;
    layout.UpdateMenuHeights(0, true);
    EXPECT_EQ(layout.MenuHeightCurrent(), 300) << "no window height changes nothing";
    layout.SetSizeResources(50, -1);
    layout.UpdateMenuHeights(700, true);
    EXPECT_EQ(layout.MenuHeightWithDockedTitleBar(), 650);
    EXPECT_EQ(layout.MenuHeightCurrent(), 650);
    layout.UpdateMenuHeights(700, false);
    EXPECT_EQ(layout.MenuHeightCurrent(), 700);
    EXPECT_EQ(layout.MaximumMenuWidth(1000, true, true), 1000 - 42 - 61);
    EXPECT_EQ(layout.MaximumMenuWidth(50, true, true), 0);
}

TEST(WorkspaceLayoutModelTest, DragRegionChoice)
{
    using C = WindowDragRegionChoice;
    const struct
    {
        bool systemBar, dashboard, builder, fullScreen, chromeless;
        C expected;
    } cases[] = {
        {true, false, false, false, false, C::OperatingSystemTitleBar},
        {true, true, false, false, false, C::WindowDragRegion},
        {true, false, true, false, true, C::ChromelessWindowDragRegion},
        {true, false, false, true, false, C::WindowDragRegion},
        {false, false, false, false, true, C::ChromelessWindowDragRegion},
        {false, false, false, false, false, C::WindowDragRegion},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(WorkspaceLayoutModel::ChooseDragRegion(row.systemBar, row.dashboard, row.builder, row.fullScreen,
                                                         row.chromeless),
                  row.expected)
            << row.systemBar << row.dashboard << row.builder << row.fullScreen << row.chromeless;
    }
}

TEST(WorkspaceLayoutModelTest, CanvasOffsetKeepsRoomForDockedBars)
{
    using T = Enumerations::ToolbarDockState;
    using V = Enumerations::ChromeItemVisualState;
    using L = Enumerations::UtilityFeaturesDisplayLocation;
    const struct
    {
        T toolbar;
        V utilityBar;
        L location;
        QMarginsF expected;
    } cases[] = {
        {T::FloatingLeft, V::Docked, L::FloatingOverlays, {}},
        {T::DockedLeft, V::Dismissed, L::UtilityBar, {41, 0, 0, 0}},
        {T::DockedTop, V::Overlayed, L::UtilityBar, {0, 41, 0, 0}},
        {T::DockedRight, V::Docked, L::UtilityBar, {0, 0, 41, 41}},
        {T::DockedBottom, V::Docked, L::UtilityBar, {0, 0, 0, 82}},
        {T::Dragging, V::Docked, L::UtilityBar, {0, 0, 0, 41}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(WorkspaceLayoutModel::CanvasOffset(row.toolbar, row.utilityBar, row.location), row.expected)
            << static_cast<int>(row.toolbar) << " " << static_cast<int>(row.utilityBar);

    WorkspaceLayoutModel layout;
    QStringList raised;
    auto connection = layout.PropertyChanged.Subscribe([&raised](const QString& name) { raised << name; });
    EXPECT_FALSE(layout.SetCanvasOffsetThickness({}));
    EXPECT_TRUE(layout.SetCanvasOffsetThickness({0, 0, 0, 41}));
    EXPECT_EQ(layout.CanvasOffsetBottom(), 41);
    EXPECT_TRUE(raised.contains("CanvasOffsetBottom"));
}

TEST(WorkspaceLayoutModelTest, TitleBarColoursByTheme)
{
    const auto light = WorkspaceLayoutModel::ChooseTitleBarColours(true, true);
    const auto dark = WorkspaceLayoutModel::ChooseTitleBarColours(false, false);
    EXPECT_GT(light.BarBackground.lightness(), dark.BarBackground.lightness());
    EXPECT_EQ(light.ButtonBackgroundInactive, light.BarBackgroundInactive);
    EXPECT_EQ(dark.ButtonForegroundInactive, dark.BarForegroundInactive);
    EXPECT_FALSE(light.IsButtonBackgroundTransparent);
    EXPECT_TRUE(dark.IsButtonBackgroundTransparent) << "no title bar of ours: the buttons show through";
}

} // namespace

} // namespace workspace_layout_model_test
} // namespace Kestrova::Views::Workspace
