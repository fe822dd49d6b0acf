/*
 * Checks the figures that the download service page shows about registered cloud resources. The
 * model copies the service's table when it is built and again on its refresh command, and derives
 * its counts and text lines from that copy. Most tests set the table directly through a fake; one
 * runs the real service over idle helpers, to show that its own registrations reach the model. The
 * last loads the page's markup and expects no warnings.
 */
#include "Kv.App/Views/Diagnostics/DownloadService/DownloadServiceDiagnosticViewModel.h"

#include "Kv.Cloud/Services/DownloadService.h"
#include "Kv.Cloud/Services/IDownloadOperations.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/IPollOperations.h"
#include "Kv.Cloud/Services/ISocketOperations.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "DiagnosticsPageLoad.h"
#include "KvTesting/Cloud/EmptyDownloadService.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace download_service_diagnostic_view_model_test {

using namespace Kestrova;
using Cloud::Services::CloudResource;
using Views::Diagnostics::DownloadService::DownloadServiceDiagnosticViewModel;

// Answers with the table the test sets.
class TableDownloadService final : public Cloud::Services::IDownloadService
{
public:
    // Present because the interface demands it. The registration it hands out is not entered in
    // Table.
    Shared::Types::Async::SharedTask<std::shared_ptr<Cloud::Services::DownloadRegistration>> Register(CloudResource) override
    {
        co_return std::make_shared<Cloud::Services::DownloadRegistration>();
    }
    QHash<CloudResource, std::int32_t> GetRegisteredResources() const override
    {
        // Reads counts the calls, which shows when the model asks; it is mutable because this
        // method is const.
        ++Reads;
        return Table;
    }

    // Maps each resource to the number of registrations it has.
    QHash<CloudResource, std::int32_t> Table;
    mutable int Reads = 0;
};

TEST(DownloadServiceDiagnosticViewModelTest, NothingRegisteredGivesNoneOfEither)
{
    // Both pointers are converted to the interface type, since the elements of a braced list in a
    // range-based for must share one type.
    for (const auto& service : {std::shared_ptr<Cloud::Services::IDownloadService>(std::make_shared<TableDownloadService>()),
                                std::shared_ptr<Cloud::Services::IDownloadService>(
                                    std::make_shared<Cloud::Testing::EmptyDownloadService>())}) {
        DownloadServiceDiagnosticViewModel model(service);
        EXPECT_EQ(model.AnnotationCount(), 0);
        EXPECT_EQ(model.TotalCount(), 0);
        EXPECT_TRUE(model.RegisteredResources().isEmpty());
        EXPECT_TRUE(model.ResourceLines().isEmpty());
    }
}

TEST(DownloadServiceDiagnosticViewModelTest, OtherTypesCountInTheTotalOnly)
{
    const auto service = std::make_shared<TableDownloadService>();
    // The counts are of table entries, not of registrations: p1 and p2 make 2 annotations although
    // their values add up to 4, and the six entries make a total of 6 although all values add up
    // to 9. The annotation download resource is a type of its own and stays out of the first
    // figure.
    service->Table.insert(CloudResource::CreateAnnotationResource("d", "p1"), 1);
    service->Table.insert(CloudResource::CreateAnnotationResource("d", "p2"), 3);
    service->Table.insert(CloudResource::CreateAnnotationDownloadResource("d", "p", "r", "a"), 1);
    service->Table.insert(CloudResource::CreateDocumentResource("d"), 2);
    service->Table.insert(CloudResource::CreateThumbnailResource("d", "link"), 1);
    service->Table.insert(CloudResource::CreateUserProfileResource("u", "link"), 1);
    DownloadServiceDiagnosticViewModel model(service);
    EXPECT_EQ(model.AnnotationCount(), 2) << "only the annotation type";
    EXPECT_EQ(model.TotalCount(), 6);
    EXPECT_EQ(model.ResourceLines().size(), 6);
}

TEST(DownloadServiceDiagnosticViewModelTest, TheFiguresChangeOnlyOnRefresh)
{
    const auto service = std::make_shared<TableDownloadService>();
    DownloadServiceDiagnosticViewModel model(service);
    // Building the model has read the table once, while it was still empty.
    ASSERT_EQ(service->Reads, 1);
    service->Table.insert(CloudResource::CreateAnnotationResource("d", "p"), 1);
    // The new entry is in the service, but the model still shows its earlier copy.
    EXPECT_EQ(model.TotalCount(), 0);
    QStringList changed;
    const auto watch = model.PropertyChanged.Subscribe([&](const QString& name) { changed << name; });
    model.RefreshCommand().Execute({});
    EXPECT_EQ(model.TotalCount(), 1);
    EXPECT_EQ(model.AnnotationCount(), 1);
    // Looks for single names, so the order of the notifications and any further ones do not
    // matter.
    EXPECT_TRUE(changed.contains("TotalCount"));
    EXPECT_TRUE(changed.contains("ResourceLines"));
    EXPECT_THROW(DownloadServiceDiagnosticViewModel(nullptr), Shared::Diagnostics::ArgumentNullException);
}

// The page over the service the app runs, whose table is its own
// override, not the interface's empty one.
class IdlePolling final : public Cloud::Services::IPollOperations
{
public:
    // Completes at once, as do the other idle helpers, so waiting for Register involves no polling
    // and no network.
    Shared::Types::Async::SharedTask<void> StartResource(CloudResource) override { co_return; }
    Shared::Types::Async::SharedTask<void> StopResource(CloudResource) override { co_return; }
};
class IdleSocket final : public Cloud::Services::ISocketOperations
{
public:
    // Turns down every resource offered to the socket.
    bool CanHandle(const CloudResource&) const override { return false; }
    Shared::Types::Async::SharedTask<void> StartResource(CloudResource) override { co_return; }
    Shared::Types::Async::SharedTask<void> StopResource(CloudResource) override { co_return; }
};
class IdleRefresh final : public Cloud::Services::IDownloadOperations
{
public:
    Shared::Types::Async::SharedTask<void> Refresh(CloudResource) override { co_return; }
};

TEST(DownloadServiceDiagnosticViewModelTest, TheServicesOwnRegistrationsAreCountedAndFollowedOnRefresh)
{
    const auto service = std::make_shared<Cloud::Services::DownloadService>(
        std::make_shared<IdlePolling>(), std::make_shared<IdleSocket>(), std::make_shared<IdleRefresh>());
    const auto page = Testing::WaitFor(service->Register(CloudResource::CreateAnnotationResource("d", "p1")));
    // The same resource again: its entry rises to 2 and no new one appears, so three registrations
    // give a total of 2.
    const auto samePage = Testing::WaitFor(service->Register(CloudResource::CreateAnnotationResource("d", "p1")));
    const auto document = Testing::WaitFor(service->Register(CloudResource::CreateDocumentResource("d")));
    DownloadServiceDiagnosticViewModel model(service);
    EXPECT_EQ(model.AnnotationCount(), 1);
    EXPECT_EQ(model.TotalCount(), 2);
    EXPECT_EQ(model.RegisteredResources().value(CloudResource::CreateAnnotationResource("d", "p1")), 2);

    // Both registrations of the page are given up, as its entry stands at 2. The model learns of
    // it at the refresh.
    page->Dispose();
    samePage->Dispose();
    model.RefreshCommand().Execute({});
    EXPECT_EQ(model.AnnotationCount(), 0) << "released";
    EXPECT_EQ(model.TotalCount(), 1);
    // Released by hand while the service is still alive.
    document->Dispose();
}

TEST(DownloadServiceDiagnosticViewModelTest, ThePageLoadsCleanly)
{
    const auto service = std::make_shared<TableDownloadService>();
    // One entry, so the page has a resource line to draw.
    service->Table.insert(CloudResource::CreateAnnotationResource("d", "p"), 2);
    // ShowPage also returns a message when the window never appears, so comparing with an empty
    // list catches that case as well as markup warnings.
    EXPECT_EQ(Testing::Diagnostics::ShowPage(
                  QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/DownloadService/DownloadServiceDiagnosticView.qml"),
                  std::make_shared<DownloadServiceDiagnosticViewModel>(service)),
              QStringList());
}

} // namespace download_service_diagnostic_view_model_test
