#pragma once

#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"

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
};

} // namespace Kestrova::Shared::Canvas::Model::Services::Settings
