// Pen and eraser use from the canvas tools, as campaign events.
#include "Kv.App/Services/Tools/ToolAnalyticsProxy.h"

#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <limits>

namespace Kestrova::Services::Tools {
namespace tool_analytics_proxy_test {

namespace {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Color::ColorComponents;

// These tests call a ToolAnalyticsProxy directly and read what reaches the campaign behind it. The
// campaign here appends one word per event to Events, so a comparison of the whole list checks the
// kind, the number and the order of events at once. The first test takes the shipped pen as its
// reference and varies the values around it; the second covers the erasers and a missing campaign.
class ToolCampaign final : public NullCampaign
{
public:
    void TrackUseFreehandHighlighter() override { Events << QStringLiteral("highlighter"); }
    void TrackDefaultPenUsed() override { Events << QStringLiteral("default pen"); }
    void TrackEraserUsed() override { Events << QStringLiteral("eraser"); }
    void TrackPartialEraserUsed() override { Events << QStringLiteral("partial eraser"); }
    QStringList Events;
};

} // namespace

TEST(ToolAnalyticsProxyTest, AHighlighterOrAShippedPenIsReportedAndAnyOtherPenIsNot)
{
    // The touch set starts with the first pen as shipped.
    DefaultTools::LoadDefaultFavourites(std::nullopt, true);
    // The reference values are read from the pen itself, so the cases still hold when its shipped
    // colour, opacity or thickness changes.
    const auto shipped = DefaultTools::CreatePen1();
    const ColorComponents colour = shipped->Color();
    const float opacity = shipped->Opacity().Value();
    const float thickness = static_cast<float>(shipped->Thickness());

    // The three plain pen variants change one value each, so every one of them has to match for a
    // report. The highlighter row shares nothing with the shipped pen and is still reported: its
    // type alone decides. The last two rows expect silence for an opacity of 2.0 or NaN, and an
    // exception there would fail the test.
    const struct
    {
        const char* name;
        KvPdfToolType type;
        ColorComponents colour;
        float opacity;
        float thickness;
        QStringList events;
    } cases[] = {
        {"shipped pen", shipped->Type(), colour, opacity, thickness, {QStringLiteral("default pen")}},
        {"thicker", shipped->Type(), colour, opacity, thickness + 0.5f, {}},
        {"other colour", shipped->Type(), ColorComponents(0xFF123456u), opacity, thickness, {}},
        {"any highlighter", KvPdfToolType::HighlightPen, ColorComponents(0xFF123456u), 0.3f, 40.0f,
         {QStringLiteral("highlighter")}},
        {"opacity out of range", shipped->Type(), colour, 2.0f, thickness, {}},
        {"opacity not a number", shipped->Type(), colour, std::numeric_limits<float>::quiet_NaN(), thickness, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new campaign for each case keeps the events of one case out of the next.
        auto campaign = std::make_shared<ToolCampaign>();
        ToolAnalyticsProxy proxy(campaign);
        proxy.TrackPenUsed(c.type, c.colour, c.opacity, c.thickness);
        EXPECT_EQ(campaign->Events, c.events);
    }
}

TEST(ToolAnalyticsProxyTest, EachEraserIsReportedUnderItsOwnName)
{
    auto campaign = std::make_shared<ToolCampaign>();
    ToolAnalyticsProxy proxy(campaign);
    proxy.TrackEraserUsed();
    proxy.TrackPartialEraserUsed();
    EXPECT_EQ(campaign->Events, (QStringList{QStringLiteral("eraser"), QStringLiteral("partial eraser")}));
    EXPECT_THROW(ToolAnalyticsProxy(nullptr), Shared::Diagnostics::ArgumentNullException);
}

} // namespace tool_analytics_proxy_test
} // namespace Kestrova::Services::Tools
