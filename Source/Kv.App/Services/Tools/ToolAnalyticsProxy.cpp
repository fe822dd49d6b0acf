/*
 * Sorts pen use into campaign events and forwards eraser use unchanged, keeping nothing between
 * calls.
 */
#include "Kv.App/Services/Tools/ToolAnalyticsProxy.h"

#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Tools {

using Shared::Canvas::Tools::Model::KvPdfToolType;

ToolAnalyticsProxy::ToolAnalyticsProxy(std::shared_ptr<ICampaign> campaign)
    : _campaign(std::move(campaign))
{
    Shared::Diagnostics::Guard::IsNotNull(_campaign, "campaign");
}

void ToolAnalyticsProxy::TrackPenUsed(KvPdfToolType type, Shared::Types::Color::ColorComponents color, float opacity,
                                      float thickness)
{
    // The highlighter counts whatever its colour, opacity or thickness, and returns here so that
    // it is not tested as a default pen too.
    if (type == KvPdfToolType::HighlightPen) {
        _campaign->TrackUseFreehandHighlighter();
        return;
    }
    // An opacity outside 0 to 1 is no shipped pen's, and no reason to throw.
    if (!(opacity >= 0.0f && opacity <= 1.0f))
        return;
    // NaN fails the range test above as well, so ProportionF only receives values from 0 to 1: 1.0
    // gets here, 1.2 does not.
    if (DefaultTools::IsDefaultFavourite(type, color, Shared::Types::Numerics::ProportionF(opacity), thickness))
        _campaign->TrackDefaultPenUsed();
}

void ToolAnalyticsProxy::TrackEraserUsed() { _campaign->TrackEraserUsed(); }

void ToolAnalyticsProxy::TrackPartialEraserUsed() { _campaign->TrackPartialEraserUsed(); }

} // namespace Kestrova::Services::Tools
