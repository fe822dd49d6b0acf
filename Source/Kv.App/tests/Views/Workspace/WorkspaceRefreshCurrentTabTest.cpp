// The shown cloud tab fetched again on request, from the workspace and from
// the access-denied view's refresh.
#include "Views/Workspace/WorkspaceCommandFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"
#include "Kv.Cloud/Services/IDownloadService.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_refresh_current_tab_test {

namespace {

using Kestrova::Testing::WaitFor;
using ::Kestrova::Cloud::Services::CloudResource;

void DrainRefreshEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Each refresh asked for, as "<type>:<document id>:<version>".
class RecordingDownloads final : public ::Kestrova::Cloud::Services::IDownloadService
{
public:
    SharedTask<std::shared_ptr<::Kestrova::Cloud::Services::DownloadRegistration>> Register(CloudResource) override
    {
        co_return std::make_shared<::Kestrova::Cloud::Services::DownloadRegistration>();
    }
    SharedTask<void> Refresh(CloudResource resource) override
    {
        Asked << QStringLiteral("%1:%2:%3").arg(static_cast<int>(resource.Type)).arg(resource.DocumentId).arg(resource.Version);
        co_return;
    }
    QStringList Asked;
};

class SilentDocumentViewModel final : public IDocumentViewModel
{
public:
    explicit SilentDocumentViewModel(QUuid id) : _id(id) {}
    QUuid GetDocId() const override { return _id; }
    double Scale() const override { return 1.0; }
    void SetScale(double) override {}
    SharedTask<void> Initialize() override { co_return; }
    void Dispose() override {}
    SharedTask<void> DoForceSaveDocumentViewSettings() override { co_return; }
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>&) override {}

private:
    QUuid _id;
};

} // namespace

class WorkspaceRefreshCurrentTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewModel = std::make_shared<WorkspaceViewModel>(w.MakeServices());
        viewModel->FinalizeConstruction([](const std::shared_ptr<ContextDoc>& doc) {
            return std::make_shared<SilentDocumentViewModel>(doc->DocId());
        });
        viewModel->SetCommandServices(commands.Services());
        WorkspaceWindowServices window;
        window.Downloads = downloads;
        viewModel->SetWindowServices(window);
        WaitFor(viewModel->Activate());
    }
    void TearDown() override
    {
        viewModel.reset();
        DrainRefreshEvents();
    }
    void ShowTab(const QString& cloudId)
    {
        auto host = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Shared"), cloudId));
        w.workspace->SetDocumentHostById(host->DocId());
        DrainRefreshEvents();
        ASSERT_NE(viewModel->DocumentHost(), nullptr);
    }

    WorkspaceWindow w;
    CommandServiceFakes commands;
    std::shared_ptr<RecordingDownloads> downloads = std::make_shared<RecordingDownloads>();
    std::shared_ptr<WorkspaceViewModel> viewModel;
};

TEST_F(WorkspaceRefreshCurrentTabTest, WithoutATabNothingIsFetched)
{
    WaitFor(viewModel->DoRefreshCurrentTab());
    WaitFor(viewModel->StatusViewModels().AccessDenied->Refresh());
    EXPECT_TRUE(downloads->Asked.isEmpty());
}

TEST_F(WorkspaceRefreshCurrentTabTest, TheListAndTheShownDocumentAreFetchedFromBothPlaces)
{
    ShowTab(QStringLiteral("cloud-1"));
    const QStringList once{QStringLiteral("5::-1"), QStringLiteral("2:cloud-1:-1")};
    WaitFor(viewModel->DoRefreshCurrentTab());
    EXPECT_EQ(downloads->Asked, once);

    downloads->Asked.clear();
    WaitFor(viewModel->StatusViewModels().AccessDenied->Refresh());
    EXPECT_EQ(downloads->Asked, once) << "the access-denied view's refresh is the same";
}

} // namespace workspace_refresh_current_tab_test
} // namespace Kestrova::Views::Workspace::Testing
