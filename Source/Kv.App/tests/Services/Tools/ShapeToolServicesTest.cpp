// The factory's rows for the shape, measuring and calibration tools.
#include "Kv.App/Services/Tools/ShapeToolServices.h"
#include "Services/Tools/UnavailableCalibrationModal.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/CalibrationTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MultiLineTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiplex.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"

#include "KvTesting/Tools/ToolBench.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Services::Tools {
namespace shape_tool_services_test {

namespace {

using Controls::ShapeToolInputHandler;
using Shared::Canvas::Tools::ToolBase;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory;

// Checks what each shape, measuring and calibration record becomes after AddShapeToolRows has
// filled the factory. The fixture's constructor adds the rows, so a test can go straight to
// Made(), which builds a handler for a record and returns the tool inside it. Several records
// share one tool class and differ only in flags, so the tests look at the flags as well as the
// class. Cloud and calibration records have tests of their own, because their tools treat type and
// record differently. The last test removes the services one by one.
class OwnInk final : public Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    Shared::Canvas::KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const override { return {}; }
    bool UseLegacyInk() const override { return true; }
    void SetLastFreeTextWidth(double) override {}
    void SetLastFreeTextHeight(double) override {}
};

// Everything except the type is the same in each record, so differences between the tools come
// from their rows. Each call returns a new object, which lets the tests compare records by
// pointer.
std::shared_ptr<KvPdfTool> Record(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(2.0f),
                             Shared::Types::Color::ColorComponents(0xFF102030u), nullptr,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(),
                             Shared::Types::Numerics::ProportionF(1.0f));
}

class ShapeToolServicesTest : public ::testing::Test
{
protected:
    // The body runs after all members are initialised, so bench and factory are ready although
    // they are declared further down.
    ShapeToolServicesTest()
    {
        AddShapeToolRows(factory, Services());
    }

    // The order is positional. bench.settings appears twice because one object fills both Settings
    // and EraserSettings; the test of missing services can still clear the two separately, as each
    // member is its own pointer.
    ShapeToolServices Services()
    {
        return ShapeToolServices{bench.icons, bench.snapping, bench.selection, bench.settings, bench.settings,
                                 std::make_shared<UnavailableCalibrationModal>(), bench.EraserFactory()};
    }
    // The type is used to build a record when none is given and to label a failure; otherwise the
    // record alone picks the row. May return null after the non-fatal check.
    std::shared_ptr<ToolBase> Made(KvPdfToolType type, const std::shared_ptr<KvPdfTool>& record = nullptr)
    {
        auto handler = std::dynamic_pointer_cast<ShapeToolInputHandler>(factory.Create(record ? record : Record(type)));
        EXPECT_TRUE(handler) << static_cast<int>(type);
        return handler ? handler->Tool() : nullptr;
    }

    ::Kestrova::Testing::Tools::ToolBench bench;
    DocumentInputHandlerFactory::PenCreator noPen = [](std::shared_ptr<KvPdfTool>, bool) {
        return std::shared_ptr<ToolBase>();
    };
    // Must follow noPen, which this initialiser reads; the order of declaration is the order of
    // initialisation.
    DocumentInputHandlerFactory factory{std::make_shared<OwnInk>(), noPen, noPen};
};

TEST_F(ShapeToolServicesTest, EveryRowMakesItsToolWithTheRecordTypeAndSettings)
{
    struct Case
    {
        KvPdfToolType type;
        std::function<bool(const std::shared_ptr<ToolBase>&)> matches;
    };
    // Takes the result of a cast, so a tool of the wrong class arrives as null and gives false
    // before the flag is read.
    const auto shape = [](auto* tool, bool measure) { return tool && tool->UseMeasurement() == measure; };
    const std::vector<Case> cases{
        {KvPdfToolType::ShapeRectangle,
         [&](const auto& t) { return shape(dynamic_cast<Controls::RectangleTool*>(t.get()), false); }},
        {KvPdfToolType::MeasureAreaRectangle,
         [&](const auto& t) { return shape(dynamic_cast<Controls::RectangleTool*>(t.get()), true); }},
        {KvPdfToolType::ShapeEllipse,
         [&](const auto& t) { return shape(dynamic_cast<Controls::EllipseTool*>(t.get()), false); }},
        {KvPdfToolType::ShapeLine,
         [&](const auto& t) {
             // Line, arrow and linear measurement all use LineTool: the plain line has both flags
             // off, the arrow forces the arrow head and the measurement turns on measuring. The
             // helper runs first, so a null line never reaches the second test.
             auto* line = dynamic_cast<Controls::LineTool*>(t.get());
             return shape(line, false) && !line->IsForcedArrow();
         }},
        {KvPdfToolType::ShapeArrow,
         [&](const auto& t) {
             auto* line = dynamic_cast<Controls::LineTool*>(t.get());
             return shape(line, false) && line->IsForcedArrow();
         }},
        {KvPdfToolType::MeasureLinear,
         [&](const auto& t) {
             auto* line = dynamic_cast<Controls::LineTool*>(t.get());
             return shape(line, true) && !line->IsForcedArrow();
         }},
        {KvPdfToolType::ShapePolygon,
         [](const auto& t) {
             // The plain and the measuring polygon share a class. The plain one must be neither
             // simple nor measuring, the measuring one must be both.
             auto* polygon = dynamic_cast<Controls::PolygonTool*>(t.get());
             return polygon && !polygon->IsSimple() && !polygon->UseMeasurement();
         }},
        {KvPdfToolType::MeasureAreaPolygon,
         [](const auto& t) {
             auto* polygon = dynamic_cast<Controls::PolygonTool*>(t.get());
             return polygon && polygon->IsSimple() && polygon->UseMeasurement();
         }},
        {KvPdfToolType::ShapePolyLine,
         [](const auto& t) {
             // Total length and segment lengths are separate flags; the drawing row needs both off
             // and the measuring row both on.
             auto* line = dynamic_cast<Controls::PolyLineTool*>(t.get());
             return line && !line->MeasureTotalLength() && !line->MeasureSegmentLengths();
         }},
        {KvPdfToolType::MeasureLinearPolyLine,
         [](const auto& t) {
             auto* line = dynamic_cast<Controls::PolyLineTool*>(t.get());
             return line && line->MeasureTotalLength() && line->MeasureSegmentLengths();
         }},
    };
    for (const auto& c : cases) {
        const auto record = Record(c.type);
        const auto tool = Made(c.type, record);
        // Fatal, because a null tool would be dereferenced by the type check below.
        ASSERT_TRUE(tool) << static_cast<int>(c.type);
        EXPECT_TRUE(c.matches(tool)) << static_cast<int>(c.type);
        EXPECT_EQ(tool->Type(), c.type);
        // The record is exposed by two base classes, one for single shapes and one for multi-line
        // shapes, so both are tried. It must be the same object, not an equal copy.
        if (auto* single = dynamic_cast<Controls::ToolShapeBase*>(tool.get())) {
            EXPECT_EQ(single->Tool(), record);
        }
        if (auto* multi = dynamic_cast<Controls::MultiLineShapeTool*>(tool.get())) {
            EXPECT_EQ(multi->Tool(), record);
        }
        // A new tool per call.
        EXPECT_NE(Made(c.type, record), tool);
    }
}

// One cloud record produces two tools inside a multiplex, and both must hold the same record. Only
// the rectangle half gets the record's type; the multiplex and the polygon half report Signature,
// which here means that no type was assigned.
TEST_F(ShapeToolServicesTest, TheCloudRecordMakesAMultiplexWhoseTapHalfKeepsNoType)
{
    const auto record = Record(KvPdfToolType::ShapeRectangleCloud);
    const auto multiplex = std::dynamic_pointer_cast<Controls::ToolMultiplex>(Made(record->Type(), record));
    ASSERT_TRUE(multiplex);
    EXPECT_EQ(multiplex->Type(), KvPdfToolType::Signature);
    const auto single = std::dynamic_pointer_cast<Controls::CloudToolRectangle>(multiplex->SingleLineTool());
    const auto multi = std::dynamic_pointer_cast<Controls::CloudToolPolygon>(multiplex->MultiLineTool());
    // Both halves are dereferenced below, so the test stops if either cast failed.
    ASSERT_TRUE(single && multi);
    EXPECT_EQ(single->Type(), KvPdfToolType::ShapeRectangleCloud);
    EXPECT_EQ(single->Tool(), record);
    EXPECT_EQ(multi->Type(), KvPdfToolType::Signature);
    EXPECT_EQ(multi->Tool(), record);
}

TEST_F(ShapeToolServicesTest, TheCalibrationLineTakesTheFixedColoursAndNoRecord)
{
    const auto tool = std::dynamic_pointer_cast<Controls::CalibrationTool>(Made(KvPdfToolType::MeasureCalibration));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->Type(), KvPdfToolType::MeasureCalibration);
    // Record() gives its records the foreground 0xFF102030, so finding these two fixed colours
    // shows that the tool did not take its colours from the record.
    EXPECT_EQ(tool->BackgroundColor(), Shared::Types::Color::ColorComponents(0x34, 0x8F, 0xC3, 77));
    EXPECT_EQ(tool->ForegroundColor(), Shared::Types::Color::ColorComponents(0, 0, 0, 204));
}

TEST_F(ShapeToolServicesTest, EveryServiceIsRequired)
{
    // Takes away one of six services per round; index 5 is handled by the default branch.
    for (int missing = 0; missing < 6; ++missing) {
        // A new bundle each time puts the service removed in the previous round back, so no two
        // are missing together.
        auto services = Services();
        switch (missing) {
        case 0: services.ToolIconService.reset(); break;
        case 1: services.SnappingService.reset(); break;
        case 2: services.Selection.reset(); break;
        case 3: services.Settings.reset(); break;
        case 4: services.EraserSettings.reset(); break;
        default: services.CalibrationModal.reset(); break;
        }
        // The fixture's factory already has these rows from the constructor, so a separate, empty
        // one is used for each attempt.
        DocumentInputHandlerFactory other{std::make_shared<OwnInk>(), noPen, noPen};
        EXPECT_THROW(AddShapeToolRows(other, services), Shared::Diagnostics::ArgumentNullException) << missing;
    }
}

} // namespace

} // namespace shape_tool_services_test
} // namespace Kestrova::Services::Tools
