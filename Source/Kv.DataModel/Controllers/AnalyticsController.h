#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include <QVersionNumber>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IAnalyticsService;
class IOperatingSystemInfo;
class IPackageService;
}

namespace Kestrova::Controllers {

// The one analytics facade: builds the session with its device and
// installation dimensions on the first call, then forwards to the service.
// Never ends the service's session.
class AnalyticsController final : public Services::IAnalytics
{
public:
    using DistributionChannelSource = std::function<Enumerations::DistributionChannelType()>;

    static constexpr const char* BladeMenuState = "Blade";
    static constexpr const char* RadialMenuState = "Radial";

    // Throws ArgumentNullException ("appSettings", "analyticsService",
    // "operatingSystemInfo", "packageService"). distributionChannel: the
    // channel the installation came by (the store when absent).
    AnalyticsController(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                        std::shared_ptr<Services::IAnalyticsService> analyticsService,
                        std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                        std::shared_ptr<Services::IPackageService> packageService,
                        DistributionChannelSource distributionChannel = {});

    void TrackScreen(const QString& name) override;
    void TrackEvent(Enumerations::AnalyticsCategory category, const QString& action,
                    const std::optional<QString>& label) override;
    void TrackTiming(Enumerations::AnalyticsCategory category, const QString& variable,
                     std::chrono::milliseconds time) override;
    void TrackDocumentOpen(Enumerations::FileOpenMethod method) override;
    void TrackToolSelection(const Shared::Canvas::Tools::Model::KvPdfTool& tool) override;
    Shared::Types::Async::SharedTask<void> Flush() override;
    void TrackToolMenuStateChange(bool toolbar) override;
    void TrackToolMenuState() override;
    Shared::Types::Async::SharedTask<void> Suspend() override;

    // The tool selection's label, or none for a tool type not reported.
    static std::optional<QString> ToolLabel(const Shared::Canvas::Tools::Model::KvPdfTool& tool);
    // "{0:000}.{1:000}.{2:000}." of major, minor and build.
    static QString PaddedVersion(const QVersionNumber& version);

private:
    void EnsureSession();
    void BuildSession();
    void SetInstallType();

    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<Services::IAnalyticsService> _analyticsService;
    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<Services::IPackageService> _packageService;
    DistributionChannelSource _distributionChannel;
    // Two first calls at once build one session.
    std::once_flag _sessionOnce;
    std::atomic<bool> _isSession{false};
};

} // namespace Kestrova::Controllers
