// What a whole-app test needs to sign in to the reference cloud service as
// a user does: a desktop keyring of its own and the scripted browser as the
// sign-in's launcher, both registered before the application starts.
#pragma once

#include "Kv.App/App.h"
#include "Kv.App/Services/AppLaunch/ApplicationSettings.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IdentityServerAuthenticationService.h"
#include "Kv.DataModel/AppData/App/Settings/ISecretStore.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/Cloud/ReferenceCloudService.h"

#include <map>
#include <memory>
#include <optional>

namespace Kestrova::App::sign_in_road {

// The desktop keyring of a test: it outlives each start, as the real one does.
class RoadKeyring final : public AppData::Settings::ISecretStore
{
public:
    bool IsPersistent() const override { return true; }
    std::optional<QString> Read(const QString& key) override
    {
        const auto found = Values.find(key);
        return found == Values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void Write(const QString& key, const QString& value) override { Values[key] = value; }
    void Delete(const QString& key) override { Values.erase(key); }

    std::map<QString, QString> Values;
};

// The application's settings over the keyring, its browser the agent.
inline void UseScriptedSignIn(App& app, const std::shared_ptr<RoadKeyring>& keyring,
                              Testing::Cloud::ScriptedSignInAgent& agent)
{
    using Shared::Services::DependencyInjection::Lifetime;
    using Shared::Services::DependencyInjection::Resolver;
    using Settings = Services::AppLaunch::ApplicationSettings;
    app.Container()->RegisterAll<Settings, AppData::Settings::AppSettings,
                                 Shared::Canvas::Model::Services::Settings::ICanvasSettings>(
        Lifetime::Singleton(), [keyring](const Resolver&) {
            using Shared::Services::Storage::DirectoryWrapper;
            const auto name = QStringLiteral("/settings.json");
            return std::make_shared<Settings>(DirectoryWrapper::CreateLocal()->Folder() + name,
                                              DirectoryWrapper::CreateRoaming()->Folder() + name, keyring);
        });
    auto* browser = &agent;
    app.Container()->Register<Cloud::Services::IAuthenticationService, Cloud::Services::IdentityServerAuthenticationService>(
        Lifetime::Singleton(), [browser](const Resolver& r) {
            auto service = std::make_shared<Cloud::Services::IdentityServerAuthenticationService>(
                r.Resolve<Cloud::Services::IApiVersionService>(), r.Resolve<Services::IOperatingSystemInfo>(),
                r.Resolve<AppData::Settings::AppSettings>(), [browser](const QUrl& address) { return browser->Open(address); });
            service->FinalizeConstruction(r.Resolve<Services::ICampaign>());
            return service;
        });
}

} // namespace Kestrova::App::sign_in_road
