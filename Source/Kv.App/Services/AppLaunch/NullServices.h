#pragma once

#include "Kv.App/Services/Contracts/IAnalytics.h"
#include "Kv.App/Services/Contracts/IAppSettings.h"
#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.App/Services/Contracts/IDocumentsController.h"
#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IStartupMetricsDiskCache.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"

#include "Kv.Shared.Services/Storage/IDirectory.h"

#include <QVariantMap>

#include <memory>

namespace Kestrova::Services::AppLaunch {

// Stand-ins registered until the real services exist: each does nothing
// and succeeds at once.
namespace NullServices {

Shared::Types::Async::SharedTask<void> Completed();

class Files final : public IFiles
{
public:
    Shared::Types::Async::SharedTask<void> Initialize() override { return Completed(); }
    Shared::Types::Async::SharedTask<void> Suspend() override { return Completed(); }
    Shared::Types::Async::SharedTask<void> Reset() override { return Completed(); }
    // Opens nothing: the workspace removes the placeholder tab again.
    Shared::Types::Async::SharedTask<OpenResponse> Open(std::shared_ptr<UserFile>, QString, bool) override;
    Shared::Types::Async::SharedTask<QList<PickedHost>> OpenFilesViaFileBrowser(HostCreated, bool,
                                                                                Enumerations::AcceptedFiles) override;
};

class DocumentsController final : public IDocumentsController
{
public:
    Shared::Types::Async::SharedTask<void> Initialize() override { return Completed(); }
    Shared::Types::Async::SharedTask<void> Suspend() override { return Completed(); }
    Shared::Types::Async::SharedTask<void> Reset() override { return Completed(); }
    QUuid GetLicenseToKill(QUuid) override { return QUuid::createUuid(); }
    Shared::Types::Async::SharedTask<void> KillContextDoc(QUuid, QUuid) override { return Completed(); }
};

class Analytics final : public IAnalytics
{
public:
    Shared::Types::Async::SharedTask<void> Suspend() override { return Completed(); }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
};

class Campaign final : public ICampaign
{
public:
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
};

class FlyoutManager final : public IFlyoutManager
{
public:
    void CloseOpenFlyouts() override {}
};

class FileSystemService final : public NullFileSystemService
{
};

// Keeps the two value maps it is made with.
class AppSettings final : public IAppSettings
{
public:
    AppSettings(std::shared_ptr<QVariantMap> localStore, std::shared_ptr<QVariantMap> roamingStore)
        : LocalStore(std::move(localStore)), RoamingStore(std::move(roamingStore))
    {
    }
    void DoReset() override {}

    std::shared_ptr<QVariantMap> LocalStore;
    std::shared_ptr<QVariantMap> RoamingStore;
};

// Keeps the folder it is made over.
class StartupMetricsDiskCache final : public IStartupMetricsDiskCache
{
public:
    explicit StartupMetricsDiskCache(std::shared_ptr<Shared::Services::Storage::IDirectory> folder)
        : Folder(std::move(folder))
    {
    }

    std::shared_ptr<Shared::Services::Storage::IDirectory> Folder;
};

} // namespace NullServices
} // namespace Kestrova::Services::AppLaunch
