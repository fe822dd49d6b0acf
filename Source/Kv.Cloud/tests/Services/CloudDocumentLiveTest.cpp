/*
 * Opens a cloud document on real download services and watches which pages ask the reference
 * service for annotations and what reaches them. The fixture puts polling and downloads on top of
 * the base fixture's operations; Open creates the document while a virtual clock is current, so
 * page listeners wait on that clock while polling runs in real time. The tests then read the
 * service's request log or a page's change event, waiting on a condition because the answers come
 * asynchronously. TearDown disposes of the document before the base fixture is torn down.
 */
#include "CloudDownloadFixture.h"

#include "Kv.Cloud/Model/OnlineDocument.h"
#include "Kv.Cloud/Model/OnlinePage.h"
#include "Kv.Cloud/Services/DownloadService.h"
#include "KvTesting/Cloud/NoSocketOperations.h"
#include "Kv.Cloud/Services/OnlineDocumentFactory.h"
#include "Kv.Cloud/Services/PollOperations.h"

#include "KvTesting/Document/MemoryDocument.h"

#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace cloud_document_live_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
using namespace std::chrono_literals;

// A cloud document opened against the reference service, its pages' listeners
// on virtual time and the polling of the download service on the system clock.
class CloudDocumentLiveTest : public CloudDownloadFixture
{
protected:
    void SetUp() override
    {
        // Has to run first: it creates Online, Operations, Repository and Settings, which the
        // lines below and Open hand on.
        CloudDownloadFixture::SetUp();
        Poll = std::make_shared<Services::PollOperations>(Online, Operations, 200ms);
        // With no working socket operations behind the download service, these tests depend on
        // polling to bring in changes.
        Downloads = std::make_shared<Services::DownloadService>(Poll, std::make_shared<::Kestrova::Cloud::Testing::NoSocketOperations>(),
                                                                Operations);
    }
    void TearDown() override
    {
        // Document is null when a test ended before Open had succeeded.
        if (Document)
            Document->Dispose();
        Document.reset();
        CloudDownloadFixture::TearDown();
    }

    // Opens the document over a local PDF of as many pages; the listeners
    // made now run on ListenerTime.
    void Open(const QString& documentId, int pages)
    {
        Model::OnlineServices services{Repository, Downloads, Online, Settings,
                                       [](const Data::CalibrationDto&, Kestrova::Shared::Types::Numerics::LengthUnit) {
                                           return Kestrova::Shared::Document::Data::DataMeasure();
                                       }};
        Services::OnlineDocumentFactory factory(services);
        // The local PDF needs as many pages as the seeded document, so tests pass the length of
        // their page list.
        auto pdf = Kestrova::Testing::Document::MemoryDocument::Create(
            QList<Kestrova::Shared::Types::Geometry::Rectangle2D>(pages, Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792)));
        // SetCurrent returns the source it replaces. The virtual clock is current only while the
        // document and its pages are made, and is put back so that later work gets the usual
        // clock.
        const auto previous = Kestrova::Shared::Types::Async::TimeSource::SetCurrent(ListenerTime);
        auto opened = Wait(factory.CreateOnlineDocument(documentId, pdf, AdaId()));
        Kestrova::Shared::Types::Async::TimeSource::SetCurrent(previous);
        Document = std::dynamic_pointer_cast<Model::OnlineDocument>(opened);
        ASSERT_TRUE(Document);
    }

    // A rectangle record as the service's JSON.
    static QJsonObject RectangleJson(const QString& id, const QString& pageId)
    {
        Data::AnnotationDto record;
        record.AnnotationId = id;
        record.PageId = pageId;
        record.Type = Enumerations::CloudAnnotationType::Rectangle;
        record.StrokeThickness = 2;
        record.StrokeColor = Kestrova::Shared::Types::Color::ColorComponents(255, 0, 0);
        record.Opacity = 1;
        // Two opposite corners, (10, 10) and (90, 90), make a rectangle of 80 by 80.
        record.Vertices = {Kestrova::Shared::Types::Geometry::Point2D(10, 10), Kestrova::Shared::Types::Geometry::Point2D(90, 90)};
        // Uses the client's own serializer in its wire style, so the record looks like one another
        // client would send. Its JSON type is not Qt's, hence the way through text.
        const auto json = Serialization::ToJson(record, Serialization::JsonStyle::Wire);
        auto object = QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).object();
        // insert adds the field or replaces its value, so the record is sure to carry the id under
        // the name the service's seeding takes.
        object.insert(QStringLiteral("id"), id);
        return object;
    }

    // The pages whose annotations were asked for, in the order of their first request. In a path
    // with "/data/p150/annotations", the text after the 6 characters of "/data/" is cut at the
    // next slash, leaving "p150".
    static QStringList AnnotationRequests()
    {
        QStringList pages;
        for (const QString& line : Requests(QStringLiteral("/annotations"))) {
            const auto at = line.indexOf(QStringLiteral("/data/"));
            if (at < 0)
                continue;
            const auto page = line.mid(at + 6).section(QLatin1Char('/'), 0, 0);
            // Polling repeats its requests, so a page is listed once however often it asked.
            if (!pages.contains(page))
                pages.append(page);
        }
        return pages;
    }

    // Stands still until a test calls Advance, which makes a listener's delay independent of how
    // fast the machine is.
    std::shared_ptr<Kestrova::Shared::Types::Async::VirtualTimeSource> ListenerTime =
        std::make_shared<Kestrova::Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Services::PollOperations> Poll;
    std::shared_ptr<Services::DownloadService> Downloads;
    std::shared_ptr<Model::OnlineDocument> Document;
};

// The document is seeded without annotations, so collab-1 can only come from the later post. The
// virtual clock is not advanced here: the first page registers without waiting.
TEST_F(CloudDocumentLiveTest, ACollaboratorsRecordReachesTheListeningPage)
{
    const QString documentId = SeedAnnotatedDocument({QStringLiteral("p1"), QStringLiteral("p2")});
    Open(documentId, 2);
    ASSERT_EQ(Document->Pages().size(), 2);
    const auto page = Document->Pages().first();
    EXPECT_EQ(page->Id(), "p1");

    // Guards added, since the change handler may run on another thread than the waiting test.
    std::mutex mutex;
    QStringList added;
    // Subscribed before listening starts, so no addition can slip by unseen.
    auto watching = page->AnnotationsChanged.Subscribe(
        [&](const std::shared_ptr<Kestrova::Shared::Document::IPage>&, const Kestrova::Shared::Document::Elements::ElementChangeArgs& args) {
            if (args.Action() != Kestrova::Shared::Document::Enumerations::PageElementAction::Add)
                return;
            std::lock_guard guard(mutex);
            for (const auto& element : args.Elements())
                if (auto annotation = std::dynamic_pointer_cast<Kestrova::Shared::Document::Annotations::IDocumentAnnotation>(element))
                    added.append(annotation->Id());
        });
    auto listening = page->StartListening();
    // The record is posted only after the page has asked once, so it has to arrive as a change to
    // a page already listening.
    ASSERT_TRUE(WaitUntilHolds([&] { return AnnotationRequests().contains(QStringLiteral("p1")); }));

    Control("POST", QStringLiteral("/__test__/annotations"),
            {{QStringLiteral("documentId"), documentId},
             {QStringLiteral("pageId"), QStringLiteral("p1")},
             {QStringLiteral("annotation"), RectangleJson(QStringLiteral("collab-1"), QStringLiteral("p1"))}});
    EXPECT_TRUE(WaitUntilHolds([&] {
        std::lock_guard guard(mutex);
        return added.contains(QStringLiteral("collab-1"));
    }));
}

// Page p1 starts listening and is left on. Indexes 1 to 299 start and stop at once, with no
// virtual time passing between, and then p150 starts again and stays for a second. Only p1 and
// p150 may have asked.
TEST_F(CloudDocumentLiveTest, FlickingThroughRegistersOnlyPagesShownForASecond)
{
    QStringList pages;
    for (int number = 1; number <= 300; ++number)
        pages.append(QStringLiteral("p%1").arg(number));
    const QString documentId = SeedAnnotatedDocument(pages);
    Open(documentId, 300);
    ASSERT_EQ(Document->Pages().size(), 300);

    // Keeps all 600 tasks until the end of the test: 1 for the first page, 2 for each of the 299
    // flicked through, and 1 for the page shown.
    std::vector<Kestrova::Shared::Types::Async::SharedTask<>> requests;
    requests.push_back(Document->Pages().first()->StartListening());
    for (int index = 1; index < 300; ++index) {
        const auto page = Document->Pages().at(index);
        requests.push_back(page->StartListening());
        requests.push_back(page->StopListening());
    }
    // Page numbers start at 1 and indexes at 0, so index 149 is p150.
    const auto shown = Document->Pages().at(149);
    requests.push_back(shown->StartListening());
    ListenerTime->Advance(1s);

    ASSERT_TRUE(WaitUntilHolds([&] { return AnnotationRequests().contains(QStringLiteral("p150")); }))
        << AnnotationRequests().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(WaitUntilHolds([&] { return AnnotationRequests().contains(QStringLiteral("p1")); }));
    // Both expected requests have been seen by now, in either order, hence the sort. Comparing the
    // whole list also catches a page that should have stayed silent.
    QStringList asked = AnnotationRequests();
    asked.sort();
    EXPECT_EQ(asked, (QStringList{"p1", "p150"}));
}

} // namespace cloud_document_live_test
