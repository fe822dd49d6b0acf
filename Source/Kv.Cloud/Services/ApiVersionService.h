#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Cloud::Services {

// Where the cloud environment's name is read from: the setting
// CloudEnvironment.
class ICloudEnvironmentSetting
{
public:
    virtual ~ICloudEnvironmentSetting() = default;

    virtual QString CloudEnvironment() const = 0;
};

// The setting of the settings store.
class AppSettingsCloudEnvironment final : public ICloudEnvironmentSetting
{
public:
    // Throws ArgumentNullException ("appSettings").
    explicit AppSettingsCloudEnvironment(std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    QString CloudEnvironment() const override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
};

// The addresses of one deployment of the cloud service. The host forms hold
// "{environment}" where the environment's name goes.
struct CloudDeployment
{
    QString ApiHost;
    QString WebHost;
    QString IdentityHost;
    QString ProductionWebUrl;
    QString ProductionIdentityAuthority;
    QString SignInHelpUrl;
    QString SupportUrl;
    QHash<QString, QString> ClientIds;

    // The file compiled into the program.
    static CloudDeployment BuiltIn();
    // The file KESTROVA_CLOUD_DEPLOYMENT names when it is set and sound,
    // otherwise the built-in one. A file that cannot be read, or that names
    // plain http for a host that is not loopback, is refused and logged.
    static CloudDeployment Load();
    // Throws FormatException for text that is no sound deployment.
    static CloudDeployment Parse(const QByteArray& json);
};

class IApiVersionService
{
public:
    virtual ~IApiVersionService() = default;

    virtual QString GetFullUrl() const = 0;
    virtual QUrl GetSocketUri() const = 0;
    virtual QUrl GetNoAuthSocketUri() const = 0;
    virtual QString GetWebUrl() const = 0;
    virtual QString GetIdentityServerAuthority() const = 0;
    virtual QString GetSsoUrl() const = 0;
    virtual QString GetIdentityServerClientId() const = 0;
};

// Every address of the cloud, formed from the environment's name, which
// each call reads again.
class ApiVersionService final : public IApiVersionService
{
public:
    static inline const QString ProductionEnvironment = QStringLiteral("prod-prod");

    // Throws ArgumentNullException ("appSettings").
    explicit ApiVersionService(std::shared_ptr<ICloudEnvironmentSetting> appSettings,
                               CloudDeployment deployment = CloudDeployment::Load());

    QString GetFullUrl() const override;
    QUrl GetSocketUri() const override;
    QUrl GetNoAuthSocketUri() const override;
    QString GetWebUrl() const override;
    QString GetIdentityServerAuthority() const override;
    QString GetSsoUrl() const override;
    QString GetIdentityServerClientId() const override;

    const CloudDeployment& Deployment() const { return _deployment; }

private:
    QString Environment() const;

    std::shared_ptr<ICloudEnvironmentSetting> _appSettings;
    CloudDeployment _deployment;
};

} // namespace Kestrova::Cloud::Services
