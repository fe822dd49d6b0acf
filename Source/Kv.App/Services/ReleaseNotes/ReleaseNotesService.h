#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.Cloud/Services/WebService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include <QCoroTask>
#include <QDateTime>
#include <nlohmann/json.hpp>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::AppData {

// The release-notes service's answer.
struct ReleaseDto
{
    QDateTime ReleasedAt;
    QString Url;
    // Text other than white space when the service reports an error.
    QString Error;
};

// Anything but an object whose members have their kinds throws
// FormatException naming the member; without an error the answer must carry
// a date with its offset and an http(s) address.
void from_json(const nlohmann::json& json, ReleaseDto& release);

} // namespace Kestrova::AppData

namespace Kestrova::Services::ReleaseNotes {

// The release-notes service's host and tenant path, e.g.
// "https://notes.example.org/tenant"; empty: no release notes are asked for.
inline const AppData::Settings::SettingKey<QString> ReleaseNotesServiceAddress{
    "ReleaseNotesServiceAddress", "ReleaseNotesServiceAddress", QString(), AppData::Settings::SettingStore::Local};

class IReleaseNotesService
{
public:
    virtual ~IReleaseNotesService() = default;

    // 1 when the latest release of the tag is dated date or later, else 0.
    virtual QCoro::Task<int> GetReleasesAfterDate(QString tag, QDateTime date) = 0;
    virtual QCoro::Task<std::optional<AppData::ReleaseDto>> GetReleaseAfterDate(QString tag, QDateTime date) = 0;
};

// Asks the release-notes service for the latest release note of a tag.
// Failures of the request propagate.
class ReleaseNotesService final : public IReleaseNotesService
{
public:
    static constexpr const char* LatestReleasePath = "/api/v1.1/release/latest.json";

    // serviceAddress: the host and tenant path; an empty or non-http one
    // makes every answer none without a request. Throws
    // ArgumentNullException ("webService").
    ReleaseNotesService(std::shared_ptr<Cloud::Services::IWebService> webService, QUrl serviceAddress);

    // The address from the ReleaseNotesServiceAddress setting.
    static QUrl ServiceAddressFrom(AppData::Settings::AppSettings& settings);

    // The latest-release endpoint, empty when no service is configured.
    const QUrl& BaseUri() const { return _baseUri; }

    QCoro::Task<int> GetReleasesAfterDate(QString tag, QDateTime date) override;
    QCoro::Task<std::optional<AppData::ReleaseDto>> GetReleaseAfterDate(QString tag, QDateTime date) override;

private:
    std::shared_ptr<Cloud::Services::IWebService> _webService;
    QUrl _baseUri;
};

// A start-up task that asks the release notes something while online.
class ReleaseNotesStartupTask : public AppLaunch::IDeferredStartupTask
{
public:
    // Throws ArgumentNullException naming a null dependency.
    ReleaseNotesStartupTask(std::shared_ptr<AppData::IAppModelApp> appModel, std::shared_ptr<IOperatingSystemInfo> osInfo,
                            std::shared_ptr<IReleaseNotesService> releaseNotesService);

protected:

    std::shared_ptr<AppData::IAppModelApp> _appModel;
    std::shared_ptr<IOperatingSystemInfo> _osInfo;
    std::shared_ptr<IReleaseNotesService> _releaseNotesService;
};

// With a connection, the newest terms of use dated from the last approved
// ones on: its address becomes the terms address.
class GetLatestTermsAndConditions final : public ReleaseNotesStartupTask
{
public:
    using ReleaseNotesStartupTask::ReleaseNotesStartupTask;
    Shared::Types::Async::SharedTask<void> Run() override;
};

// With a connection, counts the release notes since the user last saw them.
class GetLatestWhatsNew final : public ReleaseNotesStartupTask
{
public:
    using ReleaseNotesStartupTask::ReleaseNotesStartupTask;
    Shared::Types::Async::SharedTask<void> Run() override;
};

} // namespace Kestrova::Services::ReleaseNotes
