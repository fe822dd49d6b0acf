/*
 * Sets up a home screen list that learns of server documents through polling, for tests that
 * change something on the server and wait for the list to follow. The base fixture supplies the
 * accounts, cache and server access, and SetUp adds the download service on top. A test calls
 * StartHome first, then reads entries with Listed or waits for them with EntryHolds. TearDown
 * takes the list down before the things it was built from.
 */
#pragma once

#include "CloudDownloadFixture.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/DashboardDataService.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.Cloud/Services/DownloadService.h"
#include "KvTesting/Cloud/NoSocketOperations.h"
#include "Kv.Cloud/Services/PollOperations.h"

#include "KvTesting/QuickWindow.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace Kestrova::Testing::Dashboard {

// The home screen's list over a real cache and download service, polling the
// reference service on 127.0.0.1 as Ada; Bob has his own document service.
class DashboardServerFixture : public ::Kestrova::Cloud::Testing::CloudDownloadFixture
{
protected:
    using Entry = std::shared_ptr<::Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel>;

    void SetUp() override
    {
        // The base goes first, because the services made below take objects that it prepares.
        CloudDownloadFixture::SetUp();
        ::Kestrova::Services::ServiceLocator::Initialise(Locator);
        BobAuth->UserId = BobId();
        BobAuth->Token = TokenFor(BobId());
        // Bob's web service takes the fixture's own Device, App and State; what sets it apart is
        // BobAuth, filled in just above so that requests go out under his id.
        BobDocuments = std::make_shared<::Kestrova::Cloud::Services::DocumentService>(
            std::make_shared<::Kestrova::Cloud::Services::WebService>(Device, BobAuth, App, State), Api);
        Downloads = std::make_shared<::Kestrova::Cloud::Services::DownloadService>(
            std::make_shared<::Kestrova::Cloud::Services::PollOperations>(Online, Operations, std::chrono::milliseconds(200)),
            std::make_shared<::Kestrova::Cloud::Testing::NoSocketOperations>(), Operations);
    }
    void TearDown() override
    {
        // A test may end without having called StartHome, so Home can be null. It is disposed
        // explicitly because other owners of the shared pointer could keep it alive past the
        // reset.
        if (Home)
            Home->Dispose();
        Home.reset();
        ::Kestrova::Services::ServiceLocator::ResetForTesting();
        CloudDownloadFixture::TearDown();
    }

    // Starts the home screen's list; no local files.
    void StartHome()
    {
        // The first callback yields null for a local file, which is what keeps local entries out.
        // The second captures this fixture, so Home must not outlive it.
        Home = ::Kestrova::Views::Dashboard::v2::DashboardDataService::Create(
            Recent, Files, Repository, Downloads, UI, [](auto) { return nullptr; },
            [this](::Kestrova::Cloud::Data::DocumentMetaDataDto record) {
                return ::Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel::Create(
                    Repository, Resources, Api, Tags, Files, UI, Settings, Online, std::move(record));
            });
    }

    // The listed entry of that document, null while there is none.
    Entry Listed(const QString& id) const
    {
        // Home is used unchecked, so StartHome must have run. The online test comes before the id
        // comparison, and leaves the cast with online entries.
        for (const auto& entry : Home->AllFiles())
            if (entry->IsOnline() && entry->Id() == id)
                return std::dynamic_pointer_cast<::Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel>(entry);
        return nullptr;
    }
    // Waits until that document's entry exists and holds.
    bool EntryHolds(const QString& id, const std::function<bool(const Entry&)>& holds) const
    {
        return ::Kestrova::Testing::QuickWindow::WaitUntil(
            [&] {
                // Looked up afresh on each try, since the entry may appear late or be replaced by
                // a new object. A null entry counts as not yet, so the condition can use its
                // argument without a check.
                const Entry entry = Listed(id);
                return entry && holds(entry);
            },
            20000);
    }

    // Must stay above UI, whose initialiser takes its address; members are built in this order and
    // destroyed in reverse.
    QObject Context;
    std::shared_ptr<::Kestrova::Services::UIThreadService> UI = std::make_shared<::Kestrova::Services::UIThreadService>(&Context);
    std::shared_ptr<::Kestrova::Services::DashboardLocator> Locator = std::make_shared<::Kestrova::Services::DashboardLocator>();
    std::shared_ptr<::Kestrova::Services::DashboardRecentFiles> Recent =
        std::make_shared<::Kestrova::Services::DashboardRecentFiles>();
    std::shared_ptr<::Kestrova::Services::DashboardFileSystem> Files =
        std::make_shared<::Kestrova::Services::DashboardFileSystem>();
    std::shared_ptr<::Kestrova::Services::DashboardResources> Resources =
        std::make_shared<::Kestrova::Services::DashboardResources>();
    std::shared_ptr<::Kestrova::Views::Dashboard::v2::Tags::RecordingTagService> Tags =
        std::make_shared<::Kestrova::Views::Dashboard::v2::Tags::RecordingTagService>();
    std::shared_ptr<::Kestrova::Cloud::Testing::TokenAuthentication> BobAuth = std::make_shared<::Kestrova::Cloud::Testing::TokenAuthentication>();
    std::shared_ptr<::Kestrova::Cloud::Services::DocumentService> BobDocuments;
    std::shared_ptr<::Kestrova::Cloud::Services::DownloadService> Downloads;
    // Null until StartHome and again after TearDown.
    std::shared_ptr<::Kestrova::Views::Dashboard::v2::DashboardDataService> Home;
};

} // namespace Kestrova::Testing::Dashboard
