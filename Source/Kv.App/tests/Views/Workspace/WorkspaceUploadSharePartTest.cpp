// The upload and share part on its own: a tab shows its upload while it
// runs, and what keeps an upload from starting.
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/DocumentOperations/IDocumentOperations.h"
#include "Kv.App/Views/Workspace/WorkspaceUploadSharePart.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_upload_share_part_test {

namespace {

using Kestrova::Testing::WaitFor;

// Uploads as told, noting whether the tab showed it loading meanwhile.
class WatchedUploads final : public DocumentManagement::IDocumentOperations
{
public:
    void FinalizeConstruction(std::shared_ptr<IMain>) override {}
    // Records what it was given before it can fail, so the broken upload can be examined as well.
    // The loading flag is sampled here, in the middle of the upload, because the tab must have
    // dropped it again by the time a test gets the result.
    SharedTask<QString> Upload(std::shared_ptr<IFile> file, QString, QString name, ManagerPtr manager, bool,
                               std::stop_token, std::shared_ptr<Services::IDocumentHost> host) override
    {
        Uploaded << name;
        // An upload passed no host counts as not shown loading, so forgetting to pass it fails the
        // test as well.
        LoadingMeanwhile = host && host->IsLoading();
        Manager = manager;
        HadFile = file != nullptr;
        // This is a coroutine, so the exception is stored in the returned task and reaches the
        // part when it awaits the upload, not at the call.
        if (Fails)
            throw std::runtime_error("the upload broke");
        co_return QStringLiteral("cloud-7");
    }
    SharedTask<void> OpenCloudDocument(QString, QString) override { co_return; }
    SharedTask<std::shared_ptr<IFile>> GetPdfFile(QString, ProgressSink) override { co_return nullptr; }
    SharedTask<bool> DownloadAllDocumentData(QString, ManagerPtr, std::stop_token) override { co_return false; }
    SharedTask<void> ExportDocument(QString, std::shared_ptr<IFile>, ManagerPtr, std::stop_token) override { co_return; }

    QStringList Uploaded;
    bool LoadingMeanwhile = false;
    bool HadFile = false;
    ManagerPtr Manager;
    bool Fails = false;
};

class WorkspaceUploadSharePartTest : public ::testing::Test
{
protected:
    // Without operations the function itself is left unset, which is a different case from one
    // that returns null.
    std::shared_ptr<WorkspaceUploadSharePart> MakePart(bool withOperations = true)
    {
        WorkspaceUploadSharePart::UploadShareServices services;
        // Hops to the UI thread run in place, so these tests need no event loop turns between
        // steps.
        services.UIThread = std::make_shared<Kestrova::Services::InlineUIThreadService>();
        services.DocumentHostQuery = w.query;
        services.FileSystem = w.fileSystem;
        if (withOperations)
            services.UploadOperations = [this] { return uploads; };
        return std::make_shared<WorkspaceUploadSharePart>(std::move(services));
    }
    // The fake file system finds a file by the host's access token. Leaving the entry out gives a
    // tab whose file cannot be found, while the tab and its document are still there.
    HostPtr Tab(const QString& name, bool fileThere = true)
    {
        auto host = w.hosts->CreateWithDocument(w.docs.Make(name));
        if (fileThere)
            w.fileSystem->Paths.insert(host->SourceFileAccessToken(), QStringLiteral("/documents/") + name);
        return host;
    }

    WorkspaceWindow w;
    std::shared_ptr<WatchedUploads> uploads = std::make_shared<WatchedUploads>();
};

TEST_F(WorkspaceUploadSharePartTest, TheTabShowsItsUploadWhileItRunsAndNotAfterEvenWhenItFails)
{
    auto part = MakePart();
    const struct
    {
        const char* name;
        bool fails;
    } cases[] = {{"uploaded", false}, {"broken", true}};
    // Both rows share one fake, but nothing stale can slip through: Upload sets every recorded
    // value again, and a broken row that never reached it would not throw.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        uploads->Fails = row.fails;
        auto host = Tab(QString::fromLatin1(row.name));
        auto uploading = part->UploadFile(host->DocId());
        if (row.fails) {
            // The failure must reach the caller. The checks below then hold for both rows, so the
            // loading state has to be cleared on the way out of an exception too.
            EXPECT_THROW(WaitFor(uploading), std::runtime_error);
        } else {
            EXPECT_EQ(WaitFor(uploading), QStringLiteral("cloud-7"));
        }
        EXPECT_TRUE(uploads->LoadingMeanwhile);
        EXPECT_TRUE(uploads->HadFile);
        EXPECT_FALSE(host->IsLoading());
        ASSERT_TRUE(uploads->Manager);
        EXPECT_EQ(uploads->Manager->Type(), Kestrova::Services::DocumentOperationType::Uploading);
    }
}

TEST_F(WorkspaceUploadSharePartTest, NothingIsUploadedWithoutATabTheOperationsOrItsFile)
{
    // Each row takes away exactly one of the three requirements, so an upload that still starts
    // points to the check that is missing.
    const struct
    {
        const char* name;
        bool operations;
        bool knownTab;
        bool fileThere;
    } cases[] = {
        {"no such tab", true, false, true},
        {"no cloud operations", false, true, true},
        {"the file is gone", true, true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto part = MakePart(row.operations);
        auto host = Tab(QString::fromLatin1(row.name), row.fileThere);
        // The tab exists in this case too; the part is asked about a fresh id that belongs to no
        // tab.
        const QUuid id = row.knownTab ? host->DocId() : QUuid::createUuid();
        EXPECT_TRUE(WaitFor(part->UploadFile(id)).isEmpty());
        EXPECT_FALSE(host->IsLoading());
    }
    // The fake outlives the parts made in the loop, so this covers all three rows. It also means
    // that the list below starts out empty and can be compared as a whole.
    EXPECT_TRUE(uploads->Uploaded.isEmpty());
    // A list of tabs with a gap goes on past it.
    auto part = MakePart();
    auto first = Tab(QStringLiteral("First"));
    auto second = Tab(QStringLiteral("Second"));
    // Three entries with a null in the middle give two uploads in list order. Stopping at the gap
    // would leave just the first.
    WaitFor(part->DoUploadDocumentHosts({first, nullptr, second}));
    EXPECT_EQ(uploads->Uploaded, (QStringList{first->DisplayName(), second->DisplayName()}));
}

} // namespace

} // namespace workspace_upload_share_part_test
} // namespace Kestrova::Views::Workspace::Testing
