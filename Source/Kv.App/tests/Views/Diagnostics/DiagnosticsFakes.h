/*
 * Supplies test doubles for the diagnostics pages: fixed package details, a working settings store
 * in a temporary folder, and a list of open tabs that announces its changes. The tab service
 * changes its list first and raises the event afterwards, so a listener that asks for the tabs
 * gets the new state.
 */
#pragma once

#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IDocumentHostService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/NotifyCollectionChangedEventArgs.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QTemporaryDir>

#include <memory>

namespace Kestrova::Testing::Diagnostics {

// Answers with constants, so what a page shows does not depend on how the tests are installed or
// on which machine they run.
class FakePackageService final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("x64"); }
    QString AppId() const override { return QStringLiteral("App"); }
    QVersionNumber AppVersion() const override { return QVersionNumber(1, 0); }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return QStringLiteral("Test"); }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }
};

// A settings store in a folder of the test's own, with the application
// model over it.
struct DiagnosticsStores
{
    // The members depend on each other from top to bottom: the settings files lie in this folder,
    // the flags read the settings, and the application model takes both. Reordering them would use
    // a member before it is built. Destruction runs the other way, so the folder goes last.
    QTemporaryDir Folder;
    std::shared_ptr<AppData::Settings::AppSettings> Settings = std::make_shared<AppData::Settings::AppSettings>(
        Folder.filePath(QStringLiteral("local.json")), Folder.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<AppData::AppModelFeatureFlags> Flags = std::make_shared<AppData::AppModelFeatureFlags>(Settings);
    std::shared_ptr<AppData::AppModelApp> App = std::make_shared<AppData::AppModelApp>(
        std::make_shared<AppData::Configuration::AppConfiguration>(), Settings, Flags);
};

// The window's tabs as the tests set them.
class FakeDocumentHostService final : public Services::IDocumentHostService
{
public:
    // The three creating methods return null and leave the list alone; tabs get in through
    // AddDocumentHostIfUnique or by filling Hosts directly.
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<Services::DocumentOperationManager>) override
    {
        return nullptr;
    }
    HostPtr CreateWithDocument(std::shared_ptr<Services::IDocumentHost::ContextDoc>) override { return nullptr; }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<Services::IDocumentHost::ContextDocStub>) override
    {
        return nullptr;
    }
    void Remove(const HostPtr& documentHost) override
    {
        // Takes out each entry for this host, so one that was added twice is gone after a single
        // call. The event is a reset and is raised even when nothing matched.
        Hosts.removeAll(documentHost);
        LoadedDocumentsChanged.Raise(Hosts, NotifyCollectionChangedEventArgs<HostPtr>::CreateReset());
    }
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr& documentHost) override
    {
        // Appends whatever it is given without comparing it to the list, so adding the same host
        // twice gives two entries and two events.
        Hosts.append(documentHost);
        LoadedDocumentsChanged.Raise(Hosts, NotifyCollectionChangedEventArgs<HostPtr>::CreateAdd(documentHost));
    }
    QList<HostPtr> GetLoadedDocuments() const override { return Hosts; }
    Shared::Types::Async::SharedTask<void> PersistLoadedDocumentDetails() override
    {
        // Completed before it is returned, so a caller that awaits it has nothing to wait for.
        Shared::Types::Async::TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }

    // Open to the tests, which can set up tabs here without raising an event.
    QList<HostPtr> Hosts;
};

// Inline because a header's function may be compiled into several test sources.
inline std::shared_ptr<Services::DocumentHost> MakeTab(const QString& name)
{
    return ::Kestrova::Services::MakeHost(nullptr, name, QString(), nullptr);
}

} // namespace Kestrova::Testing::Diagnostics
