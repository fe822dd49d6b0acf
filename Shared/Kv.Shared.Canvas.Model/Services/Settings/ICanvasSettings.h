#pragma once

#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

namespace Kestrova::Shared::Canvas::Model::Services::Settings {

// The canvas settings the editing layer reads.
class ICanvasSettings
{
public:
    virtual ~ICanvasSettings() = default;

    // Stamped on new annotations; null when no author is set.
    virtual QString CurrentAuthor() const = 0;
    // A single point moved on a calibrated page is rounded to the page's
    // measuring precision. Off unless the settings say otherwise.
    virtual bool IsSnappingToCalibratedPage() const { return false; }
    // Counts one more use of the feature; settings that keep no counts
    // ignore it.
    virtual void IncrementUseCountByType(CampaignUseCountType) {}

    // Lengths are offered in metric units first.
    virtual bool IsMetric() const { return false; }
    // A newly opened document without any scale gets the default one.
    virtual bool EnableAutoApplyCalibration() const { return false; }
    virtual void SetEnableAutoApplyCalibration(bool) {}
    // A new measurement label opens with its width box focused.
    virtual bool IsAutoSelectMeasurementInput() const { return false; }
    // Raised with the property's name ("IsMetric",
    // "EnableAutoApplyCalibration") after a setting changed, on any thread.
    virtual const ::Kestrova::Shared::Types::Framework::Event<QString>& SettingChanged() const { return _settingChanged; }

protected:
    ::Kestrova::Shared::Types::Framework::Event<QString> _settingChanged;
};

} // namespace Kestrova::Shared::Canvas::Model::Services::Settings
