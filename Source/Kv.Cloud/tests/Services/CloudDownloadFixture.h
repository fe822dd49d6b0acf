/*
 * Adds a temporary cache, settings and the download operations to the endpoint fixture, whose Web,
 * Api and Documents it reuses. SetUp builds them anew for each test, in the order in which they
 * depend on each other. The helpers either change the reference service directly, through its
 * control paths, or refresh a resource through the client, so a test can set up one side and watch
 * the other.
 */
#pragma once

#include "CloudEndpointFixture.h"
#include "DownloadFakes.h"

#include "Kv.Cloud/Services/DataRepository.h"
#include "Kv.Cloud/Services/DocumentDataService.h"
#include "Kv.Cloud/Services/DownloadOperations.h"
#include "Kv.Cloud/Services/UserCloudService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include <QDir>
#include <QTemporaryDir>

namespace Kestrova::Cloud::Testing {

// The download operations over the reference service and a cache of their
// own, signed in as Ada and online unless a test says otherwise.
class CloudDownloadFixture : public CloudEndpointFixture
{
protected:
    void SetUp() override
    {
        // Web, Api, Documents and Ada's id come from here and are used further down.
        CloudEndpointFixture::SetUp();
        // Flows started on this thread come back to it, as on the UI thread.
        static const bool registered = [] {
            // The initializer of a static local runs once per process, so the thread is registered
            // a single time however many tests run.
            Shared::Diagnostics::UIThreadRegistry::Register();
            return true;
        }();
        (void)registered;
        // An annotation record takes the default font family.
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
        ASSERT_TRUE(Folder.isValid());
        QDir(Folder.path()).mkpath(QStringLiteral("Cache"));
        // Separate from the base fixture's State, which Web keeps: switching Online affects the
        // data service, the repository and the operations, but not the REST client's own state.
        Online = std::make_shared<SwitchableCloudState>(true, AdaId());
        Settings = std::make_shared<AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("local.json")),
                                                                    Folder.filePath(QStringLiteral("roaming.json")));
        Repository = std::make_shared<Services::DataRepository>(
            std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
                Folder.filePath(QStringLiteral("Cache")), Shared::Services::Storage::StorageType::LocalState),
            Online, Settings);
        DataService = std::make_shared<Services::DocumentDataService>(Web, Api, Online, Settings);
        Users = std::make_shared<Services::UserCloudService>(Api, Web, Repository);
        Operations = std::make_shared<Services::DownloadOperations>(Online, Documents, DataService, Users, Repository,
                                                                     Web, Settings);
    }

    // A document of Ada's with the given pages and, on them, annotations
    // given as {page, id, revision}.
    struct Seeded
    {
        QString Page;
        QString Id;
        // Applies when a test gives only page and id.
        int Revision = 1;
    };
    // Pages {p1, p2} with the annotation {p1, a, 3} give p1 one record at revision 3 and p2 an
    // empty array. An annotation naming a page outside the list is left out.
    QString SeedAnnotatedDocument(const QStringList& pages, const QList<Seeded>& annotations = {})
    {
        QJsonArray pageArray;
        for (const QString& page : pages) {
            QJsonArray records;
            for (const auto& seeded : annotations)
                if (seeded.Page == page)
                    records.append(QJsonObject{{QStringLiteral("id"), seeded.Id},
                                               {QStringLiteral("revision"), seeded.Revision},
                                               {QStringLiteral("type"), 0}});
            pageArray.append(QJsonObject{{QStringLiteral("id"), page}, {QStringLiteral("annotations"), records}});
        }
        // No owner is given, so SeedDocument makes it Ada's.
        return SeedDocument({{QStringLiteral("pages"), pageArray}});
    }
    // Puts the record straight into the service, past the client's cache, as if another user had
    // added it.
    static QJsonObject AddServiceAnnotation(const QString& documentId, const QString& pageId, const QString& id)
    {
        return Control("POST", QStringLiteral("/__test__/annotations"),
                       {{QStringLiteral("documentId"), documentId},
                        {QStringLiteral("pageId"), pageId},
                        {QStringLiteral("annotation"), QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("type"), 0}}}});
    }

    // Blocks until the refresh is done, so the cache can be checked right afterwards.
    void Refresh(const Services::CloudResource& resource) { Wait(Operations->Refresh(resource)); }

    QTemporaryDir Folder;
    std::shared_ptr<SwitchableCloudState> Online;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<Services::DataRepository> Repository;
    std::shared_ptr<Services::DocumentDataService> DataService;
    std::shared_ptr<Services::UserCloudService> Users;
    std::shared_ptr<Services::DownloadOperations> Operations;
};

} // namespace Kestrova::Cloud::Testing
