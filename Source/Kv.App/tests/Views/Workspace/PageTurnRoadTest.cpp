// The whole application in this process: the document view model's page
// turn reaches the window's viewer, which shows the pages turned.
#include "WholeAppRoad.h"

#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include <cmath>
#include <numbers>

namespace Kestrova::App {
namespace page_turn_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Types::Numerics::Angle;

class PageTurnRoad : public whole_app_road::WholeAppRoad
{
protected:
    // The direction, in degrees on the screen, of page 1's bottom edge
    // (from its left corner to its right one).
    double BottomEdgeDegrees() const
    {
        const QPointF edge = WindowAt(612, 0) - WindowAt(0, 0);
        return std::atan2(edge.y(), edge.x()) * 180 / std::numbers::pi;
    }
};

TEST_F(PageTurnRoad, TheViewModelsPageTurnTurnsThePagesInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto document = std::dynamic_pointer_cast<Views::Parts::Document::DocumentViewModel>(Workspace().DocumentVM());
    ASSERT_NE(document, nullptr);
    ASSERT_NEAR(Viewer()->AdditionalRotation().Degrees(), 0, 0.001);
    const double before = BottomEdgeDegrees();
    ASSERT_NEAR(std::abs(before), 0, 1) << "the page stands upright at first";

    // The viewer turns its pages to its own turn less the angle given.
    document->SetTriggerRotatePages(Angle::FromDegrees(-90));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(Viewer()->AdditionalRotation().Degrees() - 90) < 0.001; },
                                       10000))
        << "the viewer's turn is " << Viewer()->AdditionalRotation().Degrees();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(std::abs(BottomEdgeDegrees()) - 90) < 1; }, 10000))
        << "the page's bottom edge runs at " << BottomEdgeDegrees() << " degrees on the screen";

    // The same angle again is no new turn.
    document->SetTriggerRotatePages(Angle::FromDegrees(-90));
    QCoreApplication::processEvents();
    EXPECT_NEAR(Viewer()->AdditionalRotation().Degrees(), 90, 0.001);
}

} // namespace

} // namespace page_turn_road_test
} // namespace Kestrova::App
