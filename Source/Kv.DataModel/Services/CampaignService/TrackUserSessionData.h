/*
 * Carries one session's counters from the caller to the campaign clients. The caller fills the
 * plain struct, the constructor takes it over and derives the totals, and the accessors and
 * WriteOwn read them. There are no setters, so the derived values cannot drift from the inputs.
 */
#pragma once

#include "Kv.DataModel/Services/CampaignService/CampaignEventData.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace Kestrova::Services::CampaignService {

// What the previous session counted, as the controller read it.
struct TrackUserSessionInputs
{
    QString Location;
    // Pen, touch and mouse uses are added up into the total, so one use belongs in just one of
    // these three counters.
    std::int32_t PenUseCount = 0;
    std::int32_t TouchUseCount = 0;
    std::int32_t MouseUseCount = 0;
    bool TouchCapable = false;
    bool PenConnected = false;
    bool MouseConnected = false;
    std::int32_t KeyboardStrokesPhysical = 0;
    std::int32_t KeyboardStrokesSoftware = 0;
    // The same holds for displays: one counted under two kinds would appear twice in
    // TotalDisplayConnected.
    std::int32_t InternalDisplayCount = 0;
    std::int32_t VirtualDisplayCount = 0;
    std::int32_t WiredDisplayCount = 0;
    std::int32_t WirelessDisplayCount = 0;
    QString ReleaseType;
    QString MsixCampaignId;
    bool UseAnnotationSnapping = false;
    QString ToolbarState;
    // "ToolPenUseCount" -> 12, only counts above zero, in type order.
    std::vector<std::pair<QString, std::int32_t>> UseCounts;
};

// One session's summary; totals and shares computed once, here.
class TrackUserSessionData final : public CampaignEventData
{
public:
    explicit TrackUserSessionData(TrackUserSessionInputs inputs);

    const TrackUserSessionInputs& Inputs() const { return _in; }
    std::int32_t TotalInputUseCount() const { return _totalInput; }
    float PenUsePercentage() const { return _pen; }
    float TouchUsePercentage() const { return _touch; }
    float MouseUsePercentage() const { return _mouse; }
    std::int32_t TotalKeyboardStrokes() const { return _totalKeys; }
    float KeyboardStrokesPhysicalPercentage() const { return _physical; }
    float KeyboardStrokesSoftwarePercentage() const { return _software; }
    std::int32_t TotalDisplayConnected() const { return _displays; }

protected:
    void WriteOwn(CampaignJsonObject& o) const override;

private:
    TrackUserSessionInputs _in;
    // The members from here on are derived from _in by the constructor; a new input that belongs
    // to a total must be added there too.
    std::int32_t _totalInput = 0;
    float _pen = 0;
    float _touch = 0;
    float _mouse = 0;
    std::int32_t _totalKeys = 0;
    float _physical = 0;
    float _software = 0;
    std::int32_t _displays = 0;
};

} // namespace Kestrova::Services::CampaignService
