/*
 * Checks the offered border styles together with their side effect on the tool. Each case builds a
 * tool, counts its BorderStyle notifications, asks for the styles twice and compares the list, the
 * final style and the count.
 */
#include "Kv.Shared.Canvas.Tools.Model/BorderStyleExtensions.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Tools::Model {
namespace border_style_extensions_test {

namespace {

using BorderStyle = BorderStyleExtensions::BorderStyle;
using Types::Color::ColorComponents;
using Types::Numerics::ProportionF;
using Types::Numerics::UFloat;

// The style is set afterwards because Create takes no border style. This happens before the test
// subscribes, so it is not counted as a change.
std::shared_ptr<KvPdfTool> BorderTool(KvPdfToolType type, BorderStyle style)
{
    auto tool = KvPdfTool::Create(type, ProportionF(1.0f), UFloat(2.0f), ColorComponents(0xFF112233u), nullptr,
                                  KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                                  KvPdfTool::LinePatterns::None, ColorComponents(0xFFFFFFFFu), ProportionF(1.0f));
    tool->SetBorderStyle(style);
    return tool;
}

// One row of the table: the tool to start from and what must hold after asking.
struct BorderCase
{
    const char* name;
    KvPdfToolType type;
    BorderStyle before;
    // Compared as a list, so the order counts too: None comes before Cloud.
    QList<BorderStyle> offered;
    BorderStyle after;
    // BorderStyle notifications over both calls together, not per call.
    int changes;
};

// For the cloud rectangle that starts with None, the first call switches it to Cloud and notifies
// once; the second finds Cloud and stays silent, so the count ends at 1.
TEST(BorderStyleExtensionsTest, OffersNoneAndCloudAndOnlyCloudForACloudRectangle)
{
    const BorderCase cases[] = {
        {"rectangle", KvPdfToolType::ShapeRectangle, BorderStyle::None, {BorderStyle::None, BorderStyle::Cloud},
         BorderStyle::None, 0},
        {"polygon with a cloud", KvPdfToolType::ShapePolygon, BorderStyle::Cloud,
         {BorderStyle::None, BorderStyle::Cloud}, BorderStyle::Cloud, 0},
        {"cloud rectangle without a cloud", KvPdfToolType::ShapeRectangleCloud, BorderStyle::None, {BorderStyle::Cloud},
         BorderStyle::Cloud, 1},
        {"cloud rectangle", KvPdfToolType::ShapeRectangleCloud, BorderStyle::Cloud, {BorderStyle::Cloud},
         BorderStyle::Cloud, 0},
        // Only None is replaced; "no change" is not offered and stays as it was.
        {"cloud rectangle left undefined", KvPdfToolType::ShapeRectangleCloud, BorderStyle::Undefined,
         {BorderStyle::Cloud}, BorderStyle::Undefined, 0},
    };
    for (const auto& c : cases) {
        // Adds the case name to a failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.name);
        auto tool = BorderTool(c.type, c.before);
        int changes = 0;
        auto token = tool->PropertyChanged.Subscribe([&](const QString& name) {
            if (name == QLatin1String("BorderStyle"))
                ++changes;
        });
        // Must run before the style is checked, because this call makes the repair.
        EXPECT_EQ(BorderStyleExtensions::GetAvailableBorderStyles(*tool), c.offered);
        EXPECT_EQ(tool->BorderStyle(), c.after);
        EXPECT_FALSE(BorderStyleExtensions::GetAvailableBorderStyles(*tool).contains(BorderStyle::Undefined));
        // A second call changes nothing more.
        EXPECT_EQ(changes, c.changes);
    }
}

} // namespace
} // namespace border_style_extensions_test
} // namespace Kestrova::Shared::Canvas::Tools::Model
