#pragma once

#include "Kv.App/Services/Contracts/IAppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include <memory>

namespace Kestrova::Services::AppLaunch {

// The settings store as the application registers it: one object answers
// as the store itself, as IAppSettings (the reset) and as ICanvasSettings
// (what the editing layer reads), so a reset through any of them is seen
// by every reader.
class ApplicationSettings final : public AppData::Settings::AppSettings,
                                  public IAppSettings,
                                  public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    ApplicationSettings(QString localPath, QString roamingPath,
                        std::shared_ptr<AppData::Settings::ISecretStore> secrets = nullptr);

    // The store over the application's local and roaming data folders, with
    // secrets in the desktop keyring.
    static std::shared_ptr<ApplicationSettings> CreateDefault();

    // Roaming off and every key of the reset list back to its default.
    void DoReset() override;

    QString CurrentAuthor() const override;
    bool IsSnappingToCalibratedPage() const override;
    // The count stored under "Key{type}UseCount".
    void IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override;
    bool IsMetric() const override;
    bool EnableAutoApplyCalibration() const override;
    void SetEnableAutoApplyCalibration(bool value) override;
    bool IsAutoSelectMeasurementInput() const override;
    // The store's own property changes.
    const Shared::Types::Framework::Event<QString>& SettingChanged() const override { return PropertyChanged; }
};

} // namespace Kestrova::Services::AppLaunch
