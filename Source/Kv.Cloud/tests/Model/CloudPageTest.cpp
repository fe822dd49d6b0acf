/*
 * Checks how a page reads cloud data: counts and searches, change events, viewports, rendering,
 * and when it registers for downloads. Each test opens its own document, hydrates the page where
 * cloud records are needed, and then pushes lists or calibrations into the fake cache's streams.
 * Asynchronous calls are started without blocking; Settle runs their continuations and Advance
 * moves time on. The results are read from the page, from the recorded Events, or from the counts
 * in Downloads.
 */
#include "Model/CloudDocumentFixture.h"

#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace cloud_page_test {

namespace {

using Enumerations::CloudResourceType;
using Shared::Document::Enumerations::PageElementAction;
using namespace std::chrono_literals;

class CloudPageTest : public Testing::CloudDocumentFixture
{
protected:
    // The page's events in order, by kind and action.
    QStringList Watch(const std::shared_ptr<Model::OnlinePage>& page)
    {
        // An entry reads "annotations", the action's number and the number of elements, so one
        // added annotation gives "annotations 0 1".
        _connections.push_back(page->AnnotationsChanged.Subscribe(
            [this](const std::shared_ptr<Shared::Document::IPage>&, const Shared::Document::Elements::ElementChangeArgs& args) {
                Events.append(QStringLiteral("annotations %1 %2").arg(static_cast<int>(args.Action())).arg(args.Elements().size()));
            }));
        _connections.push_back(page->ViewportsChanged.Subscribe(
            [this](const std::shared_ptr<Shared::Document::IPage>&, const Shared::Document::Elements::ElementChangeArgs&) {
                Events.append(QStringLiteral("viewports"));
            }));
        _connections.push_back(page->DataMeasureChanged.Subscribe(
            [this](const std::optional<Shared::Document::Data::DataMeasure>&) { Events.append(QStringLiteral("measure")); }));
        // Returns a copy taken now, which does not grow with later events. Read the Events member
        // after pushing.
        return Events;
    }

    void Hydrate(const std::shared_ptr<Model::OnlinePage>& page)
    {
        auto hydrating = page->HydrateAnnotations();
        Settle();
        // A failed ASSERT leaves only this helper, and the calling test goes on with a page that
        // may not be hydrated.
        ASSERT_TRUE(hydrating.IsCompleted());
    }

    void PushCalibration(const QString& pageId)
    {
        Cache->Calibration(pageId)->OnNext(std::make_shared<const Data::CalibrationDto>());
        Settle();
    }

    QStringList Events;

private:
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace

TEST_F(CloudPageTest, CountsAndSearchesAnswerFromTheCloudRecords)
{
    Open(Record({1}));
    auto annotation = Kestrova::Testing::Document::CreateMemoryAnnotation(Shared::Document::Annotations::AnnotationType::Rectangle);
    annotation->SetBounds(Shared::Types::Geometry::Rectangle2D(5, 5, 20, 20));
    LocalPdf->Seed(1, annotation);
    const auto page = PageAt(0);
    EXPECT_TRUE(page->HasAnnotations()) << "the PDF page answers while the cache holds nothing";
    // GetAnnotationCount counts cloud records only, so the seeded PDF annotation makes
    // HasAnnotations true while the count stays 0.
    EXPECT_EQ(page->GetAnnotationCount(), 0);

    Hydrate(page);
    PushAnnotations("p1", {Rectangle("a"), Rectangle("b")});
    EXPECT_EQ(page->GetAnnotationCount(), 2);
    // Two pushed records plus the one seeded PDF annotation make 3. The query below sets no
    // condition and finds the same three.
    EXPECT_EQ(page->GetAllAnnotations().size(), 3) << "the cloud objects and the PDF's own";
    EXPECT_EQ(page->SearchAnnotations(Shared::Document::AnnotationQuery()).size(), 3);
    ASSERT_TRUE(page->GetDocumentAnnotation("a"));
    EXPECT_EQ(page->GetDocumentAnnotation("a")->Page(), page);
}

TEST_F(CloudPageTest, ACollaboratorsChangeArrivesOnceThoughTwoSubscriptionsDeliverIt)
{
    Open(Record({1}));
    const auto page = PageAt(0);
    Watch(page);
    Hydrate(page);
    // Hydrating and listening both bring the page's records to it, so without a guard against
    // repeats each change below would be reported twice.
    auto listening = page->StartListening();
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);

    PushAnnotations("p1", {Rectangle("a")});
    // A push holds the complete list of the page. Here "a" comes again with the same revision and
    // is not reported; only "b" is new.
    PushAnnotations("p1", {Rectangle("a"), Rectangle("b")});
    auto modified = Rectangle("a");
    modified.Revision = 2;
    // This list brings "a" with revision 2 and no longer contains "b", which gives two events from
    // one push: a change and a removal. Together with the two additions that makes four.
    PushAnnotations("p1", {modified});
    EXPECT_EQ(Events, (QStringList{"annotations 0 1", "annotations 0 1", "annotations 1 1", "annotations 2 1"}));

    Events.clear();
    PushCalibration("p1");
    EXPECT_EQ(Events, (QStringList{"measure", "viewports"})) << "the calibration is applied once too";
}

TEST_F(CloudPageTest, TheViewportFollowsTheCalibration)
{
    Open(Record({1}));
    const auto page = PageAt(0);
    Hydrate(page);
    EXPECT_TRUE(page->SearchViewports().isEmpty());
    // A null calibration stands for a cache that holds none, and it must not create a viewport.
    Cache->Calibration("p1")->OnNext(nullptr);
    Settle();
    EXPECT_TRUE(page->SearchViewports().isEmpty()) << "an empty calibration is ignored";
    PushCalibration("p1");
    const auto viewports = page->SearchViewports();
    // Even a calibration with default values gives one viewport. It has no id or name, its index
    // is -1, and it covers the whole page.
    ASSERT_EQ(viewports.size(), 1);
    EXPECT_TRUE(viewports.first()->Id().isEmpty());
    EXPECT_TRUE(viewports.first()->Name().isEmpty());
    EXPECT_EQ(viewports.first()->Index(), -1);
    EXPECT_EQ(viewports.first()->Page(), page);
    EXPECT_EQ(viewports.first()->Bounds(), page->Bounds());
}

TEST_F(CloudPageTest, RasterizingDrawsCloudAnnotationsOnlyWhenAskedAndNeverHighlightsForms)
{
    Open(Record({1}));
    const auto page = PageAt(0);
    Hydrate(page);
    PushAnnotations("p1", {Rectangle("a")});
    const Shared::Types::Geometry::Rectangle2D region(0, 0, 300, 300);

    for (const bool include : {false, true}) {
        SCOPED_TRACE(include);
        // The fourth argument is true in both rounds, and still the PDF page must see
        // LastHighlightForms as false.
        auto rendering = page->Rasterize(region, 1.0, include, true, {});
        Settle();
        std::shared_ptr<Shared::Document::ImageContent> image;
        auto read = [](auto task, auto& out) -> Shared::Types::Async::SharedTask<void> { out = co_await task; };
        // Settle has let the rendering finish, so this coroutine gets its value without a further
        // wait. If it had not finished, image would still be null and the next check would end the
        // test.
        auto reading = read(rendering, image);
        ASSERT_TRUE(image);
        EXPECT_FALSE(PdfPageOf(1).LastHighlightForms);
        // The cast is needed where char is signed: the byte 0xFF then reads as -1 and would never
        // equal the int 255.
        const bool allWhite = std::all_of(image->Data().begin(), image->Data().end(), [](char c) { return c == static_cast<char>(0xFF); });
        EXPECT_EQ(allWhite, !include);
    }
}

TEST_F(CloudPageTest, TheThumbnailFitsTheLargerSide)
{
    Open(Record({1}), Pdf(1, Shared::Types::Geometry::Rectangle2D(0, 0, 400, 100)));
    auto thumbnail = PageAt(0)->RenderThumbnail(200u, 100u, std::stop_token());
    Settle();
    EXPECT_TRUE(thumbnail.IsCompleted());
    // The page is 400 by 100. The width allows 200 / 400 = 0.5 and the height 100 / 100 = 1; at
    // 0.5 the thumbnail is 200 by 50 and stays within both limits, while 1 would make it 400 wide.
    EXPECT_DOUBLE_EQ(PdfPageOf(1).LastScale, 0.5);
}

TEST_F(CloudPageTest, ListeningWaitsForAccessAndOnlyTheFirstPageStartsAtOnce)
{
    Open(Record({1, 2}));
    auto first = PageAt(0)->StartListening();
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1) << "the document's first page registers at once";
    auto second = PageAt(1)->StartListening();
    Settle();
    // Still the first page's registration alone; the second page waits one second before it
    // registers.
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);
    Advance(1s);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 2);

    // Losing access gives up the registration at once, and the count falls from 2 to 1.
    auto withdrawn = PageAt(1)->SetHasAccess(false);
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);
    // Stopping and starting again without access must not register, even after more than the usual
    // second has passed. The wish is kept and takes effect once access is granted.
    auto stopped = PageAt(1)->StopListening();
    auto wanted = PageAt(1)->StartListening();
    Advance(2s);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1) << "without access the wish is only recorded";
    auto granted = PageAt(1)->SetHasAccess(true);
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1) << "granted access waits the second";
    Advance(1s);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 2);

    // Disposing releases the page's registration without a call to StopListening, which takes the
    // count from 2 back to 1.
    PageAt(1)->Dispose();
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);
    auto late = PageAt(1)->StartListening();
    Advance(2s);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1) << "a disposed page does nothing";
}

TEST_F(CloudPageTest, RefreshIfListeningRefreshesOnlyAListeningPageAndLogsFailures)
{
    Open(Record({1}));
    const auto page = PageAt(0);
    auto idle = page->RefreshIfListening();
    Settle();
    // A page that does not listen must not even reach the download service.
    EXPECT_TRUE(Downloads->Refreshed.isEmpty());

    auto listening = page->StartListening();
    Settle();
    // Set after listening has begun, so it is the refresh that fails and not the registration.
    Downloads->FailRefresh = true;
    auto refreshing = page->RefreshIfListening();
    Settle();
    EXPECT_TRUE(refreshing.IsCompletedSuccessfully()) << "the failure is logged, not passed on";
    // The fake records the request before it throws, so the failed refresh is counted, and exactly
    // once.
    ASSERT_EQ(Downloads->Refreshed.size(), 1);
    EXPECT_EQ(Downloads->Refreshed.first().Type, CloudResourceType::Annotation);
    // Searches all entries because the log may also hold messages from opening or listening.
    const bool logged = std::any_of(Log->Entries.begin(), Log->Entries.end(),
                                    [](const auto& entry) { return entry.OtherInfo == "Failed to refresh annotations"; });
    EXPECT_TRUE(logged);
}

} // namespace cloud_page_test
} // namespace Kestrova::Cloud
