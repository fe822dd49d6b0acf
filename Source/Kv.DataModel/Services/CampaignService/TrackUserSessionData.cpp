/*
 * Turns the raw counters of one session into totals and shares and writes both as JSON properties.
 * The constructor does all the arithmetic once, and WriteOwn only reads the stored results, so
 * writing the object for several clients gives the same numbers.
 */
#include "Kv.DataModel/Services/CampaignService/TrackUserSessionData.h"

namespace Kestrova::Services::CampaignService {

namespace {

// Gives a share from 0 to 1, not a number up to 100: part 3 of total 4 yields 0.75. The cast comes
// before the division, since 3 / 4 in integers would be 0. A total of 0, as in a session without
// input, yields 0 instead of the NaN of 0.0f / 0.0f.
float TrackUserSessionFraction(std::int32_t part, std::int32_t total)
{
    return total == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(total);
}

} // namespace

TrackUserSessionData::TrackUserSessionData(TrackUserSessionInputs inputs)
    : _in(std::move(inputs))
{
    // Each total must be set before the shares that divide by it; until then it is 0 and its
    // shares would come out as 0. The body reads _in because inputs has been moved from.
    _totalInput = _in.PenUseCount + _in.TouchUseCount + _in.MouseUseCount;
    _pen = TrackUserSessionFraction(_in.PenUseCount, _totalInput);
    _touch = TrackUserSessionFraction(_in.TouchUseCount, _totalInput);
    _mouse = TrackUserSessionFraction(_in.MouseUseCount, _totalInput);
    _totalKeys = _in.KeyboardStrokesPhysical + _in.KeyboardStrokesSoftware;
    _physical = TrackUserSessionFraction(_in.KeyboardStrokesPhysical, _totalKeys);
    _software = TrackUserSessionFraction(_in.KeyboardStrokesSoftware, _totalKeys);
    _displays = _in.InternalDisplayCount + _in.VirtualDisplayCount + _in.WiredDisplayCount + _in.WirelessDisplayCount;
}

void TrackUserSessionData::WriteOwn(CampaignJsonObject& o) const
{
    o.Property(QStringLiteral("SessionEventLocation"), CampaignJsonText(_in.Location));
    o.Property(QStringLiteral("PenUseCount"), _in.PenUseCount);
    o.Property(QStringLiteral("TouchUseCount"), _in.TouchUseCount);
    o.Property(QStringLiteral("MouseUseCount"), _in.MouseUseCount);
    o.Property(QStringLiteral("TotalInputUseCount"), _totalInput);
    o.Property(QStringLiteral("PenUsePercentage"), _pen);
    o.Property(QStringLiteral("TouchUsePercentage"), _touch);
    o.Property(QStringLiteral("MouseUsePercentage"), _mouse);
    o.Property(QStringLiteral("TouchCapable"), _in.TouchCapable);
    o.Property(QStringLiteral("PenConnected"), _in.PenConnected);
    o.Property(QStringLiteral("MouseConnected"), _in.MouseConnected);
    o.Property(QStringLiteral("KeyboardStrokesPhysical"), _in.KeyboardStrokesPhysical);
    o.Property(QStringLiteral("KeyboardStrokesSoftware"), _in.KeyboardStrokesSoftware);
    o.Property(QStringLiteral("TotalKeyboardStrokes"), _totalKeys);
    o.Property(QStringLiteral("KeyboardStrokesPhysicalPercentage"), _physical);
    o.Property(QStringLiteral("KeyboardStrokesSoftwarePercentage"), _software);
    o.Property(QStringLiteral("TotalDisplayConnected"), _displays);
    o.Property(QStringLiteral("InternalDisplayCount"), _in.InternalDisplayCount);
    o.Property(QStringLiteral("VirtualDisplayCount"), _in.VirtualDisplayCount);
    o.Property(QStringLiteral("WiredDisplayCount"), _in.WiredDisplayCount);
    o.Property(QStringLiteral("WirelessDisplayCount"), _in.WirelessDisplayCount);
    o.Property(QStringLiteral("ReleaseType"), CampaignJsonText(_in.ReleaseType));
    o.Property(QStringLiteral("MsixCampaignId"), CampaignJsonText(_in.MsixCampaignId));
    o.Property(QStringLiteral("UseAnnotationSnapping"), _in.UseAnnotationSnapping);
    o.Property(QStringLiteral("ToolbarState"), CampaignJsonText(_in.ToolbarState));
    // These names come from the data rather than from this method, hence Extension instead of
    // Property; an empty list adds nothing.
    for (const auto& [name, count] : _in.UseCounts)
        o.Extension(name, count);
}

} // namespace Kestrova::Services::CampaignService
