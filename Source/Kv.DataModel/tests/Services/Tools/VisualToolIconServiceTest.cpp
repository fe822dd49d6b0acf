#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.DataModel/Services/Tools/DefaultTools.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/Canvas/ToolIconCanvas.h"

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace visual_tool_icon_service_test {

namespace {

using Shared::Canvas::Testing::ToolIconCanvas;
using Tools::DefaultTools;

class VisualToolIconServiceTest : public ::testing::Test
{
protected:
    VisualToolIconServiceTest()
    {
        // Subscribing in the constructor body is needed because Shown and ToolChanges are declared
        // after Service and exist only by now.
        _visibility = Service.VisibilityChanged.Subscribe(
            [this](const IVisualToolIconService&, bool visible) { Shown.push_back(visible); });
        _tools = Service.ToolPropertyChanged.Subscribe(
            [this](const IVisualToolIconService&, const VisualToolIconEventArgs&) { ++ToolChanges; });
    }

    // Only the current tool and the icon flag matter here.
    std::shared_ptr<ToolIconCanvas> Model = std::make_shared<ToolIconCanvas>(DefaultTools::CreateShapeRectangle());
    VisualToolIconService Service{Model};
    std::vector<bool> Shown;
    int ToolChanges = 0;

private:
    // Declared last, so the connections are destroyed before the service and the records their
    // handlers write to.
    Shared::Types::Framework::EventConnection _visibility;
    Shared::Types::Framework::EventConnection _tools;
};

TEST_F(VisualToolIconServiceTest, ShowsForAnIconToolWaitingInsideTheArea)
{
    Model->SetIsShowToolIcon(true);
    Service.SetInVisibleArea(true);
    Service.Set(VisualToolIconState::WaitingForInput, PointerDeviceType::Mouse);
    EXPECT_EQ(Shown, std::vector<bool>{true});
    // Repeating values already in force adds no second event.
    Service.Set(VisualToolIconState::WaitingForInput);
    Service.SetInVisibleArea(true);
    EXPECT_EQ(Shown, std::vector<bool>{true});

    Model->SetCurrentTool(DefaultTools::CreatePen1());
    EXPECT_EQ(Shown, (std::vector<bool>{true, false}));
    // The icon returns without another Set call, so state and area survive the tool change.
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
    // With no device given, the pen from the previous call still counts, so the icon stays hidden.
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
    // Switching the tool itself counts as one change, taking the total from 1 to 2.
    Model->SetCurrentTool(DefaultTools::CreateShapeLine());
    EXPECT_EQ(ToolChanges, 2);
    // A tool that was current once keeps reporting.
    first->SetOpacity(Shared::Types::Numerics::ProportionF(0.25f));
    EXPECT_EQ(ToolChanges, 3);
    // Reports once even though no property has changed.
    Service.SynchroniseToolIcon();
    EXPECT_EQ(ToolChanges, 4);
    EXPECT_THROW(VisualToolIconService(nullptr), Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace visual_tool_icon_service_test
} // namespace Kestrova::Services
