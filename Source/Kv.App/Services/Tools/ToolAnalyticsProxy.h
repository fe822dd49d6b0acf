#pragma once

#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"

#include <memory>

namespace Kestrova::Services {
class ICampaign;
}

namespace Kestrova::Services::Tools {

// Hands the canvas tools' pen and eraser use to the campaign events: a
// freehand highlighter, a pen still as shipped, and either eraser.
class ToolAnalyticsProxy final : public Shared::Canvas::Tools::Services::IToolAnalytics,
                                 public Shared::Canvas::Tools::IEraserAnalytics
{
public:
    // Throws ArgumentNullException ("campaign").
    explicit ToolAnalyticsProxy(std::shared_ptr<ICampaign> campaign);

    void TrackPenUsed(Shared::Canvas::Tools::Model::KvPdfToolType type, Shared::Types::Color::ColorComponents color,
                      float opacity, float thickness) override;
    void TrackEraserUsed() override;
    void TrackPartialEraserUsed() override;

private:
    std::shared_ptr<ICampaign> _campaign;
};

} // namespace Kestrova::Services::Tools
