/*
 * Checks how MicrosoftInkTool turns a pen record into ink drawing attributes, and when it raises
 * its events. Two helpers build the record and the tool around fake services, and a test then
 * reads the attributes, changes the record or reports finished strokes. The record stays shared
 * with the tool, so a change made to it after construction must show in the tool. The last test
 * covers lifetime: the tool may lose its last owner while its own event is being raised.
 */
#include "ToolFakes.h"

#include "Kv.Shared.Canvas.Tools/MicrosoftInkTool.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace microsoft_ink_tool_test {

namespace {

using KestrovaCanvas::Helpers::InkPenTip;
using Model::KvPdfTool;
using Model::PenType;

// The colour is fully opaque, so an alpha below 255 in the attributes can only come from the
// opacity argument.
std::shared_ptr<KvPdfTool> Record(PenType penType, float thickness, float opacity)
{
    return KvPdfTool::Create(Model::KvPdfToolType::Pen1, Types::Numerics::ProportionF(opacity),
                             Types::Numerics::UFloat(thickness), Types::Color::ColorComponents(0xFF2040C0u), {},
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             Types::Color::ColorComponents(0u), Types::Numerics::ProportionF(1.0f), false, {},
                             KvPdfTool::LinkAnnotationBorderStyle::Solid, Model::LinkBorderThickness::Thin, true, false,
                             false, penType);
}

// The highlight choice is passed beside the record, not in it. Both factories return null, so
// these tests must not depend on a substitute pen or an eraser.
std::shared_ptr<MicrosoftInkTool> MakeTool(std::shared_ptr<KvPdfTool> record, bool highlight,
                                           std::shared_ptr<FakeInkSettings> settings = std::make_shared<FakeInkSettings>())
{
    return std::make_shared<MicrosoftInkTool>(
        std::make_shared<FakeIconService>(), std::move(settings), std::make_shared<FakeTransformer>(),
        std::make_shared<FakeAnalytics>(), std::move(record), highlight,
        [](std::shared_ptr<KvPdfTool>, bool) { return std::shared_ptr<PenTool>(); },
        [] { return std::shared_ptr<IEraser>(); });
}

TEST(MicrosoftInkToolTest, DrawingAttributesFollowThePenRecord)
{
    // The tip turn is compared only in rows without highlight; the highlight row's 0 is never
    // read.
    struct Case
    {
        PenType type;
        bool highlight;
        float opacity;
        double width, height;
        double tipTurnDegrees;
        InkPenTip tip;
        bool ignorePressure, fitToCurve;
        std::uint32_t alpha;
    };
    // The thickness is 4 in each row. Calligraphy keeps 4 as width and triples the height to 12,
    // its highlighter form halves both to 2 by 6, and the other pens stay at 4 by 4.
    for (const Case& c : {Case{PenType::Calligraphy, false, 1.0f, 4, 12, -45, InkPenTip::Circle, false, true, 255},
                          Case{PenType::Calligraphy, true, 1.0f, 2, 6, 0, InkPenTip::Rectangle, false, true, 255},
                          Case{PenType::Standard, false, 0.5f, 4, 4, 0, InkPenTip::Circle, true, false, 128},
                          Case{PenType::Pressure, false, 1.0f, 4, 4, 0, InkPenTip::Circle, false, true, 255},
                          Case{PenType::Precision, false, 1.0f, 4, 4, 0, InkPenTip::Circle, false, false, 255}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto tool = MakeTool(Record(c.type, 4, c.opacity), c.highlight);
        // An identity page transform is passed, so the tip transform seen below is the pen's own.
        const auto attributes = tool->GetDrawingAttributes({});
        EXPECT_DOUBLE_EQ(attributes.Size.width(), c.width);
        EXPECT_DOUBLE_EQ(attributes.Size.height(), c.height);
        EXPECT_EQ(attributes.PenTip, c.tip);
        EXPECT_EQ(attributes.IgnorePressure, c.ignorePressure);
        EXPECT_EQ(attributes.FitToCurve, c.fitToCurve);
        EXPECT_EQ(attributes.DrawAsHighlighter, c.highlight);
        // An opacity of 0.5 gives 127.5 of 255, which has to round up to 128.
        EXPECT_EQ(attributes.Color.Alpha(), c.alpha);
        EXPECT_EQ(attributes.Color.Value() & 0xFFFFFFu, 0x2040C0u);
        const auto& m = attributes.PenTipTransform;
        if (c.highlight) {
            // The highlighter's tip is scaled and slanted rather than turned, so its matrix
            // entries are compared directly.
            EXPECT_DOUBLE_EQ(m.M11(), 0.5);
            EXPECT_DOUBLE_EQ(m.M21(), 0.1);
        } else {
            // Recovers the turn from the matrix's first row. The tolerance absorbs rounding in the
            // trigonometry.
            EXPECT_NEAR(std::atan2(m.M12(), m.M11()) * 180 / std::numbers::pi, c.tipTurnDegrees, 1e-9);
        }
    }
}

// The calligraphy tip's own -45 degrees and the page's -90 degrees have to add up to -135.
TEST(MicrosoftInkToolTest, ThePageRotationTurnsTheTipAfterItsOwnTransform)
{
    auto tool = MakeTool(Record(PenType::Calligraphy, 4, 1), false);
    const auto attributes =
        tool->GetDrawingAttributes(Types::Geometry::Matrix2D::CreateRotation(-std::numbers::pi / 2, {}));
    const auto& m = attributes.PenTipTransform;
    EXPECT_NEAR(std::atan2(m.M12(), m.M11()) * 180 / std::numbers::pi, -135, 1e-9);
}

TEST(MicrosoftInkToolTest, TheLookOfThePenRaisesChanged)
{
    auto record = Record(PenType::Pressure, 4, 1);
    auto settings = std::make_shared<FakeInkSettings>();
    auto tool = MakeTool(record, false, settings);
    int changes = 0;
    auto connection = tool->Changed.Subscribe([&] { ++changes; });
    record->SetThickness(Types::Numerics::UFloat(6.0f));
    record->SetIsInkToLine(true);
    // Two properties were set but one event is expected for both. The ink-to-line value must still
    // be readable through the tool.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(tool->IsInkToLine());
    // So does the pressure-sensitive ink setting.
    settings->EnablePressureSensitiveInkChanged.Raise();
    EXPECT_EQ(changes, 2);
}

TEST(MicrosoftInkToolTest, CollectedStrokesEndTheToolOperation)
{
    auto tool = MakeTool(Record(PenType::Pressure, 4, 1), false);
    int completed = 0;
    auto connection = tool->InputOperationCompleted.Subscribe([&](ToolBase&) { ++completed; });
    tool->InkStrokesCompleted();
    EXPECT_EQ(completed, 1);
}

// The handler runs inside a call on the tool and drops the last shared pointer to it. The tool
// must therefore hold itself until the event has been raised.
TEST(MicrosoftInkToolTest, AHandlerThatLetsGoOfTheLastOwnerStillEndsTheOperation)
{
    // After a stroke the window may switch tools from the handler, and the
    // pages' hold on the pen is then its last.
    auto tool = MakeTool(Record(PenType::Pressure, 4, 1), false);
    // Shares ownership of the tool, so the tool survives the reset below with this pointer as its
    // only owner.
    std::shared_ptr<KestrovaCanvas::Helpers::IInkProvider> provider = tool->InkProvider();
    const std::weak_ptr<MicrosoftInkTool> weak = tool;
    int completed = 0;
    auto connection = tool->InputOperationCompleted.Subscribe([&](ToolBase&) {
        ++completed;
        provider.reset();
    });
    tool.reset();
    // A raw pointer adds no owner. It must not be used after the call, because the tool is gone by
    // then.
    KestrovaCanvas::Helpers::IInkProvider* const pages = provider.get();
    pages->InkStrokesCompleted();
    EXPECT_EQ(completed, 1);
    // Shows that whatever kept the tool alive during the call was released when it ended.
    EXPECT_TRUE(weak.expired());
}

} // namespace

} // namespace microsoft_ink_tool_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
