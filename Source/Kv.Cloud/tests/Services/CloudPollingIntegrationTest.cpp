/*
 * Registers resources with a download service that is given no working socket connection, so
 * changes on the service reach the cache by polling. The fixture follows the cached annotations of
 * one page and keeps the ids last shown behind a mutex, because the stream's callback and the test
 * body both touch them. The test first waits for a change to show up, then releases the page and
 * counts requests. A second resource stays registered as a clock: its requests prove that cycles
 * still run while the page's count stands still.
 */
#include "CloudDownloadFixture.h"

#include "Kv.Cloud/Services/DownloadService.h"
#include "KvTesting/Cloud/NoSocketOperations.h"
#include "Kv.Cloud/Services/PollOperations.h"

#include <gtest/gtest.h>

namespace cloud_polling_integration_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
using namespace std::chrono_literals;
using Services::CloudResource;

// Registrations through the download service, polled (no notification
// connection) from the reference service into the cache, on the system clock.
class CloudPollingIntegrationTest : public CloudDownloadFixture
{
protected:
    void SetUp() override
    {
        CloudDownloadFixture::SetUp();
        Poll = std::make_shared<Services::PollOperations>(Online, Operations, 200ms);
        Service = std::make_shared<Services::DownloadService>(Poll, std::make_shared<::Kestrova::Cloud::Testing::NoSocketOperations>(),
                                                              Operations);
    }

    // The ids the page's stream carried last.
    QStringList ShownIds()
    {
        std::lock_guard guard(_mutex);
        return _shown;
    }
    void Follow(const QString& documentId, const QString& pageId)
    {
        _stream = Wait(Repository->GetAnnotations(documentId, pageId));
        // The ids are gathered in a local list first, so the lock covers just the assignment. A
        // null list is shown as no ids, the same as an empty page.
        _subscription = _stream->Subscribe([this](const CachedAnnotations& list) {
            QStringList ids;
            if (list)
                for (const auto& a : *list)
                    ids.append(a.AnnotationId);
            std::lock_guard guard(_mutex);
            _shown = ids;
        });
    }

    std::shared_ptr<Services::PollOperations> Poll;
    std::shared_ptr<Services::DownloadService> Service;

private:
    std::mutex _mutex;
    QStringList _shown;
    CacheStream<CachedAnnotations> _stream;
    // Declared after the mutex and the list that its callback uses, so it is destroyed before
    // them.
    Kestrova::Shared::Types::Reactive::Subscription _subscription;
};

TEST_F(CloudPollingIntegrationTest, ARegisteredPageFollowsTheServiceUntilItsHandleIsReleased)
{
    const QString page = QStringLiteral("p1");
    const QString document = SeedAnnotatedDocument({page}, {{page, QStringLiteral("A")}});
    Follow(document, page);

    auto handle = Wait(Service->Register(CloudResource::CreateAnnotationResource(document, page)));
    EXPECT_EQ(ShownIds(), QStringList{QStringLiteral("A")}) << "the first registration fetches at once";
    // The list of documents stays registered: its requests show the cycles go on.
    auto list = Wait(Service->Register(CloudResource::CreateDocumentsResource()));

    AddServiceAnnotation(document, page, QStringLiteral("B"));
    EXPECT_TRUE(WaitUntilHolds([&] { return ShownIds() == QStringList{QStringLiteral("A"), QStringLiteral("B")}; }))
        << ShownIds().join(QLatin1Char(',')).toStdString();

    const auto pageRequests = [&] { return Requests(QStringLiteral("/data/") + page + QStringLiteral("/annotations")).size(); };
    // Matches the bare path or the path with a query. A request below it, such as one for a single
    // document's annotations, does not count as a list cycle.
    const auto listRequests = [&] {
        qsizetype count = 0;
        for (const QString& line : Requests())
            count += line == QStringLiteral("GET /api/v1/documents") || line.startsWith(QStringLiteral("GET /api/v1/documents?"));
        return count;
    };
    ASSERT_GT(listRequests(), 0) << Requests().join(QLatin1Char('\n')).toStdString();
    handle->Dispose();
    EXPECT_FALSE(Service->GetRegisteredResources().contains(CloudResource::CreateAnnotationResource(document, page)));

    // A cycle that took its copy before the release may still ask once; after
    // two more whole cycles nothing more is asked for the page.
    auto cycles = listRequests();
    // Waits for two more list requests, since the first may belong to a cycle that began before
    // the release. With 5 seen so far, the wait ends at 7.
    ASSERT_TRUE(WaitUntilHolds([&] { return listRequests() >= cycles + 2; }));
    const auto afterRelease = pageRequests();
    // Read anew after the page's count, so that the next wait measures cycles that follow that
    // count.
    cycles = listRequests();
    ASSERT_TRUE(WaitUntilHolds([&] { return listRequests() >= cycles + 2; }));
    EXPECT_EQ(pageRequests(), afterRelease);
    list->Dispose();
}

} // namespace cloud_polling_integration_test
