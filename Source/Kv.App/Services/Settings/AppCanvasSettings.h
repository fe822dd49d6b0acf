#pragma once

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services::Settings {

// What the editing layer reads of the settings store: the author stamped
// on new annotations, the calibrated-page snapping and the use counts.
class AppCanvasSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    // Throws ArgumentNullException ("appSettings").
    explicit AppCanvasSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    QString CurrentAuthor() const override;
    bool IsSnappingToCalibratedPage() const override;
    // The count stored under "Key{type}UseCount".
    void IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
};

} // namespace Kestrova::Services::Settings
