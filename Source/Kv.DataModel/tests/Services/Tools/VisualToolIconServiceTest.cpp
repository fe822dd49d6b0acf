#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.DataModel/Services/Tools/DefaultTools.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace visual_tool_icon_service_test {

namespace {

using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Canvas::Model::UI::State::ICanvasModelUI;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Tools::DefaultTools;
namespace State = Shared::Canvas::Model::UI::State;

// Only the current tool and the icon flag matter here.
class Canvas final : public ICanvasModelUI, public Shared::Foundation::NotifyBase2
{
public:
    bool IsPageContextMenuOpen() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    bool IsPageContextMenuRefired() const override { return false; }
    bool IsSnappingEnabled() const override { return false; }
    SelectedElements& SelectedAnnotations() override { return _elements; }
    SelectedTexts& SelectedText() override { return _texts; }
    State::SelectionMode SelectionMode() const override { return {}; }
    bool IsSelectionTouchMode() const override { return false; }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsVirtualShiftKeyPressed() const override { return false; }
    bool IsMouseCursorHandledBySelection() const override { return false; }
    std::shared_ptr<KvPdfTool> CurrentTool() const override { return _tool; }
    std::shared_ptr<KvPdfTool> PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return false; }
    EditMode ActiveEditMode() const override { return {}; }
    bool IsShowToolIcon() const override { return _showIcon; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool) override {}
    void SetIsLightDismissMenuPresent(bool) override {}
    void SetSelectionMode(State::SelectionMode) override {}
    void SetIsSelectionTouchMode(bool) override {}
    void SetIsVirtualShiftKeyVisible(bool) override {}
    void SetIsVirtualShiftKeyPressed(bool) override {}
    void SetIsMouseCursorHandledBySelection(bool) override {}
    void SetCurrentTool(std::shared_ptr<KvPdfTool> tool) override { SetValue(_tool, std::move(tool), "CurrentTool"); }
    void SetIsMultiLineToolInProgress(bool) override {}
    void SetActiveEditMode(EditMode) override {}
    void SetIsShowToolIcon(bool value) override { SetValue(_showIcon, value, "IsShowToolIcon"); }
    void SetIsSnappingEnabled(bool) override {}

private:
    SelectedElements _elements;
    SelectedTexts _texts;
    std::shared_ptr<KvPdfTool> _tool = DefaultTools::CreateShapeRectangle();
    bool _showIcon = false;
};

class VisualToolIconServiceTest : public ::testing::Test
{
protected:
    VisualToolIconServiceTest()
    {
        _visibility = Service.VisibilityChanged.Subscribe(
            [this](const IVisualToolIconService&, bool visible) { Shown.push_back(visible); });
        _tools = Service.ToolPropertyChanged.Subscribe(
            [this](const IVisualToolIconService&, const VisualToolIconEventArgs&) { ++ToolChanges; });
    }

    std::shared_ptr<Canvas> Model = std::make_shared<Canvas>();
    VisualToolIconService Service{Model};
    std::vector<bool> Shown;
    int ToolChanges = 0;

private:
    Shared::Types::Framework::EventConnection _visibility;
    Shared::Types::Framework::EventConnection _tools;
};

TEST_F(VisualToolIconServiceTest, ShowsForAnIconToolWaitingInsideTheArea)
{
    Model->SetIsShowToolIcon(true);
    Service.SetInVisibleArea(true);
    Service.Set(VisualToolIconState::WaitingForInput, PointerDeviceType::Mouse);
    EXPECT_EQ(Shown, std::vector<bool>{true});
    Service.Set(VisualToolIconState::WaitingForInput);
    Service.SetInVisibleArea(true);
    EXPECT_EQ(Shown, std::vector<bool>{true});

    Model->SetCurrentTool(DefaultTools::CreatePen1());
    EXPECT_EQ(Shown, (std::vector<bool>{true, false}));
    Model->SetCurrentTool(DefaultTools::CreateShapeRectangle());
    EXPECT_EQ(Shown, (std::vector<bool>{true, false, true}));
    Service.SetInVisibleArea(false);
    EXPECT_EQ(Shown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(VisualToolIconServiceTest, APenHidesItUntilAnotherDeviceSetsAState)
{
    Model->SetIsShowToolIcon(true);
    Service.SetInVisibleArea(true);
    Service.Set(VisualToolIconState::WaitingForInput, PointerDeviceType::Pen);
    Service.Set(VisualToolIconState::WaitingForInput);
    EXPECT_FALSE(Service.IsVisible());
    EXPECT_TRUE(Shown.empty());
    Service.Set(VisualToolIconState::WaitingForInput, PointerDeviceType::Touch);
    EXPECT_TRUE(Service.IsVisible());
    Model->SetIsShowToolIcon(false);
    EXPECT_FALSE(Service.IsVisible());
}

TEST_F(VisualToolIconServiceTest, ToolChangesReachTheIcon)
{
    const auto first = Model->CurrentTool();
    first->SetOpacity(Shared::Types::Numerics::ProportionF(0.5f));
    EXPECT_EQ(ToolChanges, 1);
    Model->SetCurrentTool(DefaultTools::CreateShapeLine());
    EXPECT_EQ(ToolChanges, 2);
    // A tool that was current once keeps reporting.
    first->SetOpacity(Shared::Types::Numerics::ProportionF(0.25f));
    EXPECT_EQ(ToolChanges, 3);
    Service.SynchroniseToolIcon();
    EXPECT_EQ(ToolChanges, 4);
    EXPECT_THROW(VisualToolIconService(nullptr), Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace visual_tool_icon_service_test
} // namespace Kestrova::Services
