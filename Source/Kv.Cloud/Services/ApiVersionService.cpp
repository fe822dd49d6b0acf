/*
 * Reads the addresses of a cloud deployment from JSON and forms the service's URLs from them. Load
 * picks the file named by the environment variable or the built-in one, and both go through Parse,
 * which trims and checks the addresses before it returns them. ApiVersionService keeps that
 * deployment and asks the setting for the environment's name whenever it forms an address, so a
 * changed setting shows in the next call.
 */
#include "Kv.Cloud/Services/ApiVersionService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QFile>
#include <QHostAddress>

#include <nlohmann/json.hpp>

namespace Kestrova::Cloud::Services {

using Shared::Diagnostics::FormatException;
using Shared::Diagnostics::Logging::Logger;

namespace {

const QString EnvironmentPlaceholder = QStringLiteral("{environment}");

FormatException Unsound(const QString& what)
{
    return FormatException(QStringLiteral("The cloud deployment's \"%1\" is missing or not a safe address.").arg(what));
}

QString RequiredText(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
        throw Unsound(QString::fromLatin1(name));
    return QString::fromStdString(found->get<std::string>());
}

bool IsLoopback(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Tokens go only over https, or in the clear to this machine.
void RequireSafe(const QString& form, const char* name)
{
    // The placeholder's braces are not valid in a host under StrictMode, so a filled-in sample is
    // checked: a host starting with api-{environment} is tested as api-prod-prod.
    QString sample = form;
    sample.replace(EnvironmentPlaceholder, ApiVersionService::ProductionEnvironment);
    const QUrl url(sample, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A query or fragment is refused because paths are appended as text: /api/v1 would land inside
    // it instead of in the path.
    if (!url.isValid() || url.host().isEmpty() || !url.query().isEmpty() || !url.fragment().isEmpty()
        || !(scheme == u"https" || (scheme == u"http" && IsLoopback(url.host()))))
        throw Unsound(QString::fromLatin1(name));
}

QString WithoutTrailingSlash(QString address)
{
    // Paths added later begin with a slash, so one left here would be doubled. A value of slashes
    // only becomes empty and then fails RequireSafe for want of a host.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

AppSettingsCloudEnvironment::AppSettingsCloudEnvironment(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    if (!_appSettings)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("appSettings"));
}

QString AppSettingsCloudEnvironment::CloudEnvironment() const
{
    return _appSettings->CloudEnvironment();
}

CloudDeployment CloudDeployment::Parse(const QByteArray& text)
{
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.cbegin(), text.cend());
    } catch (const nlohmann::json::exception&) {
        throw FormatException(QStringLiteral("The cloud deployment is not JSON."));
    }
    if (!json.is_object())
        throw FormatException(QStringLiteral("The cloud deployment is not a JSON object."));
    CloudDeployment deployment;
    const std::pair<QString*, const char*> addresses[] = {
        {&deployment.ApiHost, "apiHost"},
        {&deployment.WebHost, "webHost"},
        {&deployment.IdentityHost, "identityHost"},
        {&deployment.ProductionWebUrl, "productionWebUrl"},
        {&deployment.ProductionIdentityAuthority, "productionIdentityAuthority"},
        {&deployment.SignInHelpUrl, "signInHelpUrl"},
        {&deployment.SupportUrl, "supportUrl"},
    };
    for (const auto& [field, name] : addresses) {
        *field = WithoutTrailingSlash(RequiredText(json, name));
        RequireSafe(*field, name);
    }
    const auto ids = json.find("clientIds");
    // The ids are optional, and without the member the map stays empty. When present it must be an
    // object of strings: a null, or one number among the ids, fails the whole deployment.
    if (ids != json.end()) {
        if (!ids->is_object())
            throw Unsound(QStringLiteral("clientIds"));
        for (auto it = ids->cbegin(); it != ids->cend(); ++it) {
            if (!it->is_string())
                throw Unsound(QStringLiteral("clientIds"));
            deployment.ClientIds.insert(QString::fromStdString(it.key()), QString::fromStdString(it->get<std::string>()));
        }
    }
    return deployment;
}

CloudDeployment CloudDeployment::BuiltIn()
{
    QFile file(QStringLiteral(":/Kestrova/Cloud/cloud-deployment.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw FormatException(QStringLiteral("The built-in cloud deployment is missing."));
    return Parse(file.readAll());
}

CloudDeployment CloudDeployment::Load()
{
    const QString path = qEnvironmentVariable("KESTROVA_CLOUD_DEPLOYMENT");
    if (path.isEmpty())
        return BuiltIn();
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw FormatException(QStringLiteral("The cloud deployment file cannot be read."));
        // Reads at most 65536 bytes. A longer file is cut there, and JSON cut before its closing
        // brace is refused by Parse.
        return Parse(file.read(64 * 1024));
    } catch (...) {
        Logger::WithException(std::current_exception())
            .WithProperty(QStringLiteral("Path"), path)
            .AsError(QStringLiteral("Cloud deployment refused, the built-in one is used"))
            .Write();
    }
    // Stands outside the try: a failure of the built-in deployment reaches the caller, as nothing
    // is left to fall back on.
    return BuiltIn();
}

ApiVersionService::ApiVersionService(std::shared_ptr<ICloudEnvironmentSetting> appSettings, CloudDeployment deployment)
    : _appSettings(std::move(appSettings)), _deployment(std::move(deployment))
{
    // Tests the member because the parameter has been moved from.
    if (!_appSettings)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("appSettings"));
}

QString ApiVersionService::Environment() const
{
    return _appSettings->CloudEnvironment();
}

QString ApiVersionService::GetFullUrl() const
{
    // Replacing edits the string in place, so a copy is used and the stored form keeps its
    // placeholder for the next call. With the name test, api-{environment} becomes api-test before
    // the path is added.
    QString host = _deployment.ApiHost;
    return host.replace(EnvironmentPlaceholder, Environment()) + QStringLiteral("/api/v1");
}

QUrl ApiVersionService::GetSocketUri() const
{
    return QUrl(GetFullUrl() + QStringLiteral("/notification-hub"));
}

QUrl ApiVersionService::GetNoAuthSocketUri() const
{
    return QUrl(GetFullUrl() + QStringLiteral("/client-group-hub"));
}

QString ApiVersionService::GetWebUrl() const
{
    // Read once, so that the comparison and the substitution use the same name even if the setting
    // changes in between. The match is exact: Prod-Prod would take the host form.
    const QString environment = Environment();
    if (environment == ProductionEnvironment)
        return _deployment.ProductionWebUrl;
    QString host = _deployment.WebHost;
    return host.replace(EnvironmentPlaceholder, environment);
}

QString ApiVersionService::GetIdentityServerAuthority() const
{
    const QString environment = Environment();
    if (environment == ProductionEnvironment)
        return _deployment.ProductionIdentityAuthority;
    QString host = _deployment.IdentityHost;
    return host.replace(EnvironmentPlaceholder, environment);
}

QString ApiVersionService::GetSsoUrl() const
{
    return GetIdentityServerAuthority() + QStringLiteral("/api/v1");
}

QString ApiVersionService::GetIdentityServerClientId() const
{
    // Looked up by the exact environment name; one without an entry gets the fallback given here,
    // not an exception.
    return _deployment.ClientIds.value(Environment(), QStringLiteral(""));
}

} // namespace Kestrova::Cloud::Services
