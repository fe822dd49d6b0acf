// The toolbar host in a window of its own over the real state models: the
// utilities' first start, the dock state a drop target previews and gives
// back, and the bar's margin by the chrome.
#include "ToolbarTestFixture.h"

#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Views/Toolbar/ToolbarHostView.h"
#include "Kv.App/Views/Toolbar/ToolbarHostViewModel.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>

namespace toolbar_host_view_test {

using namespace ::Kestrova::Views::Toolbar;
using ::Kestrova::Enumerations::ChromeItemVisualState;
using ::Kestrova::Enumerations::ToolbarDockState;
using ::Kestrova::Enumerations::ToolSelectorType;
using ::Kestrova::Enumerations::UtilityFeaturesDisplayLocation;
using ::Kestrova::Testing::QuickWindow;

// Gives fixed chrome sizes, a height of 32 and a right inset of 140, and drops what the setters
// are told, so no call from the view changes what it later reads back.
class TitleBar final : public ::Kestrova::Services::WindowManagement::IWindowTitleBarFacade
{
public:
    double Height() const override { return 32; }
    double SystemOverlayRightInset() const override { return 140; }
    bool IsOperatingSystemTitleBarVisible() const override { return true; }
    void SetCustomTitleBar(bool) override {}
    void SetDragElement(QQuickItem*) override {}
    void SetCaptionButtonBackgroundColour(QColor, QColor, QColor, QColor, bool) override {}
    void SetCaptionButtonForegroundColour(QColor, QColor) override {}
    void SetBackgroundColour(QColor, QColor) override {}
    void SetForegroundColour(QColor, QColor) override {}
};

class ToolbarHostViewTest : public Testing::ToolbarFixture
{
protected:
    // The host goes first, as it was attached to the item, and both go while the fixture's models
    // still live. The item is deleted by hand because a visual parent does not own it; after a
    // failed load it is null and the delete does nothing.
    void TearDown() override
    {
        host.reset();
        delete item;
        ToolbarFixture::TearDown();
    }
    // Builds the toolbar, the host and its QML item in the order they need each other. The
    // assertion in here only leaves this method, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Show(bool touch)
    {
        MakeToolbar();
        ui->SetActiveToolSelector(ToolSelectorType::Toolbar);
        auto viewModel = std::make_shared<ToolbarHostViewModel>(ui, chrome, settings, uiThread, nullptr, toolbar);
        // The first branch is converted to the interface pointer by hand, since the two branches
        // would otherwise have unrelated shared_ptr types and no common one.
        std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> os =
            touch ? std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo>(
                        std::make_shared<::Kestrova::Services::TouchScreen>())
                  : std::make_shared<::Kestrova::Testing::FixedOperatingSystemInfo>();
        host = std::make_unique<ToolbarHostView>(
            os, std::make_shared<::Kestrova::Services::FakeWindowFacade>(),
            std::make_shared<TitleBar>(), ui, chrome, settings, viewModel, [] { return nullptr; },
            [] { return nullptr; });
        QQmlComponent component(&window.Engine, ToolbarHostView::ViewUrl());
        item = qobject_cast<QQuickItem*>(component.create());
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        // This puts the item into the window's scene without handing over ownership. The size is
        // copied once and does not follow a later resize.
        item->setParentItem(window.Root());
        item->setSize(window.Root()->size());
        // Attached only once the item has its place and size; the events then run so that queued
        // changes settle before a test looks.
        host->Attach(item, window.Engine);
        QuickWindow::ProcessEvents();
    }

    // Declared before the host, so the window and its engine are destroyed after it.
    QuickWindow window{900, 640};
    QQuickItem* item = nullptr;
    std::unique_ptr<ToolbarHostView> host;
};

// Each start stores the location it chose: one first start per test.
TEST_F(ToolbarHostViewTest, AFirstStartWithoutTouchPutsTheUtilitiesOnTheDockedBar)
{
    ASSERT_NO_FATAL_FAILURE(Show(false));
    EXPECT_EQ(chrome->UtilityDisplayLocation(), UtilityFeaturesDisplayLocation::UtilityBar);
    EXPECT_EQ(chrome->UtilityBarState(), ChromeItemVisualState::Docked);
    EXPECT_EQ(host->UtilityLocationState(), QStringLiteral("UtilitiesOnUtilityBar"));
    EXPECT_EQ(host->UtilityBarState(), QStringLiteral("UtilityBarDock"));
}

TEST_F(ToolbarHostViewTest, AFirstStartWithTouchFloatsTheUtilitiesAndKeepsTheHiddenBarDocked)
{
    ASSERT_NO_FATAL_FAILURE(Show(true));
    EXPECT_EQ(chrome->UtilityDisplayLocation(), UtilityFeaturesDisplayLocation::FloatingOverlays);
    // The bar's state stays Docked although the utilities float; that it is hidden shows only in
    // the view model's visibility below.
    EXPECT_EQ(chrome->UtilityBarState(), ChromeItemVisualState::Docked);
    EXPECT_EQ(host->UtilityLocationState(), QStringLiteral("UtilitiesFloating"));
    EXPECT_FALSE(host->ViewModel()->IsUtilityBarVisible());
}

TEST_F(ToolbarHostViewTest, ADropTargetPreviewsItsStateAndLeavingItGivesDragging)
{
    ASSERT_NO_FATAL_FAILURE(Show(false));
    // The flag stands for a grip drag: no pointer moves here, and the drop targets are entered and
    // left by calling the host directly.
    ui->SetIsToolbarDragging(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(host->IsDragging());
    // Entering is enough to change the shared state, with no drop: it reads DockedTop at once, and
    // the floating preview gives way to the bar in its docked place.
    host->OnToolbarDropTargetDragEnter(QStringLiteral("_DockedTopToolbarDropTarget"));
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::DockedTop);
    EXPECT_TRUE(host->IsDocked());
    EXPECT_FALSE(host->PreviewVisible());
    EXPECT_EQ(host->ToolbarState(), QStringLiteral("DockedTop"));
    // Not maximised, title bar docked, no side bar: indented left only.
    EXPECT_EQ(host->ToolbarMargin(), QMarginsF(42, 0, 0, 0));
    // Leaving gives Dragging, not the state held before the drag began.
    host->OnToolbarDropTargetDragLeave(QStringLiteral("_DockedTopToolbarDropTarget"));
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::Dragging);
    EXPECT_TRUE(host->PreviewVisible());
    EXPECT_EQ(host->ToolbarState(), QStringLiteral("None"));

    // Hidden by the radial menu, the bar parks at None and comes back.
    ui->SetIsToolbarDragging(false);
    // With the drag flag already off, entering the left target leaves DockedLeft in place. The
    // selector then takes the state from DockedLeft to None and back to DockedLeft, so the side is
    // remembered while the bar is hidden.
    host->OnToolbarDropTargetDragEnter(QStringLiteral("_DockedLeftToolbarDropTarget"));
    ui->SetActiveToolSelector(ToolSelectorType::RadialMenu);
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::None);
    EXPECT_FALSE(host->IsDocked());
    ui->SetActiveToolSelector(ToolSelectorType::Toolbar);
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::DockedLeft);
    EXPECT_TRUE(host->IsDockedLeft());
}

} // namespace toolbar_host_view_test
