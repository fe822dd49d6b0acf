/*
 * Drives online documents through a fixture whose cache streams, download registrations and clock
 * the tests control, then checks the document's state and the registrations still held. A document
 * comes either from the factory, through Create, or already built, through Open. Tests then push
 * records or document lists into the cache streams and look at rights, pages, events and
 * registrations. Work runs asynchronously, so a test has to settle or advance the clock before
 * asserting, and the push helpers settle on their own. Several tests watch the local PDF shared
 * with the fixture, because its owners and its disposal show what the document did.
 */
#include "Kv.Cloud/Exceptions/InvalidDataException.h"
#include "Kv.Cloud/Services/OnlineDocumentFactory.h"

#include "Model/CloudDocumentFixture.h"

#include "Kv.Shared.Document/TextStyle.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Kestrova::Cloud::Model {

// Lets a test read the listening count directly, where registrations alone would show just its
// effects. It sits in the named Model namespace, not the anonymous one below, so that a friend
// declaration in the class can match it.
struct OnlineDocumentTestAccess
{
    // The pages listening now.
    static int PagesListening(const OnlineDocument& document) { return document._pagesListening; }
};

} // namespace Kestrova::Cloud::Model

namespace Kestrova::Cloud {
namespace cloud_document_test {

namespace {

using Enumerations::CloudResourceType;
using Enumerations::UserRole;
using namespace std::chrono_literals;

class CloudDocumentTest : public Testing::CloudDocumentFixture
{
protected:
    // Shared between the running coroutine and the test, so a creation can be inspected while it
    // is still waiting. Done separates waiting from finished: until it is true, a null Document
    // and an empty Error mean nothing yet.
    struct Outcome
    {
        std::shared_ptr<Shared::Document::IDocument> Document;
        QString Error;
        bool Done = false;
    };

    // Starts a creation and returns after one settle, whether or not it has finished. A caller can
    // therefore see Done false, then advance the clock, push a record or request a stop, and watch
    // the same outcome change.
    std::shared_ptr<Outcome> Create(const QString& userId, std::stop_token token = {})
    {
        auto outcome = std::make_shared<Outcome>();
        Services::OnlineDocumentFactory factory(Services());
        // Captures nothing and takes all it needs as by-value parameters, because a coroutine
        // copies its parameters into its frame but leaves captures in the lambda object. That
        // object dies when Create returns, while the coroutine may still be suspended.
        auto flow = [](Services::OnlineDocumentFactory factory, std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> pdf,
                       QString user, std::stop_token stop, std::shared_ptr<Outcome> out) -> Shared::Types::Async::SharedTask<void> {
            try {
                auto creating = factory.CreateOnlineDocument(QString::fromLatin1(DocumentId), pdf, user, stop);
                out->Document = co_await creating;
            } catch (const Shared::Types::Async::OperationCanceledException&) {
                // A fixed word rather than the exception's message, so a test can tell a
                // cancellation from an ordinary failure.
                out->Error = QStringLiteral("cancelled");
            } catch (const Shared::Diagnostics::Exception& error) {
                out->Error = error.Message();
            }
            // Reached after success and after both handled failures. An exception of another type
            // would skip it, leaving Done false and failing the test's assertion on it.
            out->Done = true;
        };
        // Kept in the fixture so that tests can later check the PDF's disposal and count its
        // owners.
        LocalPdf = Pdf();
        auto running = flow(factory, LocalPdf, userId, token, outcome);
        Settle();
        return outcome;
    }

    // Publishes a copy of the record on whichever stream the cache holds at the time of the call,
    // so a test that replaces the stream pushes to the new one from then on.
    void PushRecord(const Data::DocumentDto& dto)
    {
        Cache->DocumentStream->OnNext(std::make_shared<const Data::DocumentDto>(dto));
        Settle();
    }

    // Tells two kinds of nothing apart: nullopt sends a notification with no list, which leaves
    // access as it was, while an empty list says the user has no documents and so takes access
    // away.
    void PushList(std::optional<QList<QString>> ids)
    {
        auto event = std::make_shared<Events::DocumentMetaDataEventArgs>(false);
        if (ids) {
            // Done before the loop so that an empty input still gives a present, empty list.
            event->List.emplace();
            for (const auto& id : *ids) {
                Data::DocumentMetaDataDto entry;
                entry.Id = id;
                event->List->append(entry);
            }
        }
        Cache->DocumentList->OnNext(event);
        Settle();
    }
};

} // namespace

TEST_F(CloudDocumentTest, TheFactoryRefusesWithoutTheExpectedUser)
{
    // Each pair holds the signed-in user and the refusal expected for it: nobody signed in, then
    // somebody other than the expected user.
    const QList<std::pair<QString, QString>> cases = {
        {"", "User must be logged in to access an online document"},
        {"user-2", "Logged in user doesn't match the expected user for the document."},
    };
    for (const auto& [signedIn, message] : cases) {
        State->SetUserId(signedIn);
        const auto outcome = Create(QStringLiteral("user-2") == signedIn ? QStringLiteral("user-1") : QStringLiteral("user-1"));
        ASSERT_TRUE(outcome->Done);
        EXPECT_EQ(outcome->Error, message);
        EXPECT_EQ(Cache->HasDocumentCalls, 0) << "refused before the cache is asked";
    }

    // The order matches the index tests in the loop, and each name is compared letter for letter
    // with the parameter name the exception carries.
    const QList<QString> names = {"dataRespository", "downloadService", "appCloudState", "appSettings"};
    for (int missing = 0; missing < names.size(); ++missing) {
        // Fresh services on each pass, so exactly one of the four is null at a time and the
        // exception can be pinned to it.
        auto services = Services();
        if (missing == 0)
            services.DataRepository = nullptr;
        if (missing == 1)
            services.DownloadService = nullptr;
        if (missing == 2)
            services.AppCloudState = nullptr;
        if (missing == 3)
            services.AppSettings = nullptr;
        try {
            Services::OnlineDocumentFactory factory(services);
            // Reached when the constructor accepts the null service without throwing.
            ADD_FAILURE() << names[missing].toStdString();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), names[missing]);
        }
    }
}

TEST_F(CloudDocumentTest, AMissingRecordIsRefreshedOnceAndWaitedForSixtySeconds)
{
    // With no record in the cache, the factory has to ask for a refresh and then wait on the
    // document stream.
    Cache->HasRecord = false;
    auto late = Create("user-1");
    EXPECT_FALSE(late->Done);
    ASSERT_EQ(Downloads->Refreshed.size(), 1);
    EXPECT_EQ(Downloads->Refreshed.first().Type, CloudResourceType::Document);
    // One second short of the limit, so the record pushed next still arrives in time and completes
    // the creation.
    Advance(59s);
    EXPECT_FALSE(late->Done);
    PushRecord(Record());
    ASSERT_TRUE(late->Done);
    EXPECT_TRUE(late->Error.isEmpty()) << late->Error.toStdString();
    ASSERT_TRUE(late->Document);
    EXPECT_EQ(late->Document->PageCount(), 3u);
    late->Document->Dispose();

    // A new stream keeps the record pushed for the first creation from answering the second one.
    Cache->DocumentStream = Testing::StreamingCache::NewStream<CachedDocument>();
    auto never = Create("user-1");
    Advance(60s);
    ASSERT_TRUE(never->Done);
    EXPECT_EQ(never->Error, "Unable to find the matching document");
    // The count runs over both creations: one refresh for each, and none added by the timeout.
    EXPECT_EQ(Downloads->Refreshed.size(), 2);

    std::stop_source stop;
    auto cancelled = Create("user-1", stop.get_token());
    // The clock is not advanced here, so the end can come from the stop request alone and not from
    // the sixty seconds running out.
    stop.request_stop();
    Settle();
    ASSERT_TRUE(cancelled->Done) << "the caller's cancellation ends the wait at once";
    EXPECT_EQ(cancelled->Error, "cancelled");
}

TEST_F(CloudDocumentTest, PagesFollowThePageNumbers)
{
    // The record lists its pages out of order, so coming back as p1, p2, p3 proves sorting by
    // number. Page numbers start at 1 and list positions at 0, which is why GetPage(2) equals
    // Pages().at(1).
    const auto document = Open(Record({3, 1, 2}));
    QStringList ids;
    QList<std::uint32_t> numbers;
    for (const auto& page : document->Pages()) {
        ids.append(page->Id());
        numbers.append(page->PageNumber());
    }
    EXPECT_EQ(ids, (QStringList{"p1", "p2", "p3"}));
    EXPECT_EQ(numbers, (QList<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(document->GetPage(2), document->Pages().at(1));
    EXPECT_EQ(document->Title(), "Plans");
    EXPECT_TRUE(document->IsOnline());
}

TEST_F(CloudDocumentTest, RightsFollowTheUsersRole)
{
    // One row of the rights table. An empty role stands for a record that gives the user none, and
    // the document then reports Reader. No role may edit a snapshot, and just the owner may delete
    // one.
    struct Case
    {
        std::optional<UserRole> role;
        bool add, share, editOwn, editOther, deleteOwn, deleteOther, editSnapshot, deleteSnapshot;
    };
    const QList<Case> cases = {
        {UserRole::Reader, false, false, false, false, false, false, false, false},
        {UserRole::Collaborator, true, false, true, false, true, false, false, false},
        {UserRole::Owner, true, true, true, true, true, true, false, true},
        {std::nullopt, false, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Names the failing row by its role's number, with -1 for the row without a role.
        SCOPED_TRACE(c.role ? static_cast<int>(*c.role) : -1);
        // The framework sets the fixture up once per test, so each row rebuilds it to start from
        // clean state. Tearing down first keeps the calls paired: the framework's SetUp meets the
        // first TearDown, and its final TearDown meets the last SetUp.
        TearDown();
        SetUp();
        const auto document = Open(Record({1}, c.role));
        EXPECT_EQ(document->UserRole(), c.role.value_or(UserRole::Reader));
        const auto own = Data::AnnotationDtoExtensions::ToAnnotation(Rectangle("own"), PageAt(0), document->Id());
        const auto other = Data::AnnotationDtoExtensions::ToAnnotation(Rectangle("other", "user-9"), PageAt(0), document->Id());
        auto snapshot = Kestrova::Testing::Document::CreateMemoryAnnotation(Shared::Document::Annotations::AnnotationType::Snapshot);
        EXPECT_EQ(document->CanAdd(), c.add);
        EXPECT_EQ(document->CanShare(), c.share);
        EXPECT_EQ(document->CanEdit(own), c.editOwn);
        EXPECT_EQ(document->CanEdit(other), c.editOther);
        EXPECT_EQ(document->CanDelete(own), c.deleteOwn);
        EXPECT_EQ(document->CanDelete(other), c.deleteOther);
        EXPECT_EQ(document->CanEdit(snapshot), c.editSnapshot);
        EXPECT_EQ(document->CanDelete(snapshot), c.deleteSnapshot);
    }
}

TEST_F(CloudDocumentTest, PermissionsChangeOnlyWithTheUsersEntryOrAccess)
{
    const auto document = Open(Record({1}, UserRole::Collaborator));
    // Expected course: 0 after the same role again, 1 after the change to owner, 2 when access is
    // lost, still 2 when the loss is repeated, and 3 when access returns.
    int raised = 0;
    auto counting = document->PermissionsChanged.Subscribe([&] { ++raised; });

    PushRecord(Record({1}, UserRole::Collaborator));
    EXPECT_EQ(raised, 0) << "the same entry again";
    PushRecord(Record({1}, UserRole::Owner));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(document->CanShare());

    PushList(std::nullopt);
    EXPECT_TRUE(document->HasAccess()) << "a notification without a list changes nothing";
    // The list is present but lacks this document, which counts as lost access. CanAdd then turns
    // false although the role is still owner, so rights depend on both.
    PushList(QList<QString>{"another"});
    EXPECT_FALSE(document->HasAccess());
    EXPECT_FALSE(document->CanAdd());
    EXPECT_EQ(raised, 2);
    PushList(QList<QString>{"another"});
    EXPECT_EQ(raised, 2);
    PushList(QList<QString>{document->Id()});
    EXPECT_TRUE(document->HasAccess());
    EXPECT_EQ(raised, 3);
}

// The count read 0 whatever was reported.
TEST_F(CloudDocumentTest, ErrorCountCountsEachFaultyRecordOnceAndTellsOfEachChange)
{
    // A record takes the default font family.
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
    const auto document = Open(Record({1}, UserRole::Owner));
    QStringList told;
    auto telling = document->PropertyChanged.Subscribe([&](const QString& name) { told.append(name); });
    const auto record = [](const QString& id) {
        Data::AnnotationDto value;
        value.AnnotationId = id;
        return value;
    };
    EXPECT_EQ(document->ErrorCount(), 0);

    // The duplicate within one call counts once, giving 2. The repeated b below leaves it at 2,
    // and c makes it 3. Three calls thus bring two changes, which is the number of notifications
    // expected at the end.
    document->AddErrorAnnotations({record("a"), record("b"), record("a")});
    EXPECT_EQ(document->ErrorCount(), 2);
    document->AddErrorAnnotations({record("b")});
    EXPECT_EQ(document->ErrorCount(), 2);
    document->AddErrorAnnotations({record("c")});
    EXPECT_EQ(document->ErrorCount(), 3);
    EXPECT_EQ(told.count(QStringLiteral("ErrorCount")), 2);
}

TEST_F(CloudDocumentTest, AccessLostStopsAListeningPageAndRegainedStartsItAgain)
{
    const auto document = Open(Record({1, 2}));
    auto listening = PageAt(0)->StartListening();
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);

    // An empty list takes access away and must release all registrations, not just those of the
    // page.
    PushList(QList<QString>{});
    EXPECT_EQ(Downloads->HeldInAll(), 0);
    // The test does not call StartListening again; the document has to remember that the page was
    // listening and resume it.
    PushList(QList<QString>{document->Id()});
    Advance(1s);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);
}

TEST_F(CloudDocumentTest, APageMadeWhileAccessIsLostListensOnlyOnceItIsRegained)
{
    const auto document = Open(Record({1, 2}));
    PushList(QList<QString>{});
    // Page 2 is first requested after access went, so the document must apply the loss to a page
    // that did not exist at that moment, yet keep its wish to listen.
    auto listening = document->GetPage(2)->StartListening();
    Advance(1s);
    EXPECT_EQ(Downloads->HeldInAll(), 0);
    PushList(QList<QString>{document->Id()});
    Advance(1s);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);
}

// Each page made holds the local PDF; nothing else but the document and the
// test does, so the PDF's holders count the pages made.
TEST_F(CloudDocumentTest, APageIsMadeWhenFirstAskedForAndDisposeReleasesOnlyThePagesMade)
{
    const auto document = Open(Record({1, 2, 3}));
    // The baseline includes the holders that exist before any page is made, so later checks
    // compare against it instead of a fixed number.
    const auto opened = LocalPdf.use_count();
    const auto second = document->GetPage(2);
    EXPECT_EQ(LocalPdf.use_count(), opened + 1) << "opening made no page";
    EXPECT_EQ(document->GetPage(QStringLiteral("p2")), second) << "made once";
    EXPECT_EQ(LocalPdf.use_count(), opened + 1);
    auto listening = second->StartListening();
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);

    document->Dispose();
    Settle();
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_EQ(Downloads->HeldInAll(), 0);
    // Had Dispose created pages 1 and 3 just to dispose them, their hold on the PDF could show
    // here as a higher count.
    EXPECT_EQ(LocalPdf.use_count(), opened + 1) << "disposing made no page";
    const auto late = document->GetPage(3);
    EXPECT_TRUE(late->IsDisposed()) << "a page asked for after Dispose comes disposed";
    auto ignored = late->StartListening();
    Advance(1s);
    EXPECT_EQ(Downloads->HeldInAll(), 0);
}

TEST_F(CloudDocumentTest, ThreadsAskingForPagesAtOnceShareOnePagePerNumber)
{
    const auto document = Open(Record({1, 2, 3}));
    std::atomic<bool> go{false};
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed. The lists are read after the joins.
    std::vector<QList<std::shared_ptr<Model::OnlinePage>>> seen(6);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // Threads spin until the flag is set, so that their first requests overlap as much as
            // possible rather than following thread creation.
            while (!go.load())
                std::this_thread::yield();
            // Half go page by page, half take the whole list.
            if (i % 2 == 0)
                for (std::int32_t number = 3; number >= 1; --number)
                    seen[i].prepend(document->GetPage(number));
            else
                seen[i] = document->Pages();
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    for (const auto& pages : seen)
        EXPECT_EQ(pages, seen.front());
    EXPECT_EQ(seen.front().size(), 3);
}

TEST_F(CloudDocumentTest, PagesListeningShareOneSetOfDocumentRegistrations)
{
    const auto document = Open(Record({1, 2}));
    auto first = PageAt(0)->StartListening();
    auto second = PageAt(1)->StartListening();
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1) << "only the first page registers at once";
    Advance(1s);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 2);
    // Annotations are registered per page, but these three belong to the document: two listening
    // pages must still produce one registration of each.
    for (const auto type : {CloudResourceType::Bookmarks, CloudResourceType::Document, CloudResourceType::Documents})
        EXPECT_EQ(Downloads->RegisteredCount(type), 1);
    EXPECT_EQ(Model::OnlineDocumentTestAccess::PagesListening(*document), 2);

    auto stopFirst = PageAt(0)->StopListening();
    auto stopSecond = PageAt(1)->StopListening();
    Settle();
    EXPECT_EQ(Model::OnlineDocumentTestAccess::PagesListening(*document), 0);
    EXPECT_EQ(Downloads->HeldInAll(), 0);

    // A stop without a matching start. If the count fell to -1, the next start would bring it to 0
    // instead of 1, and the document could miss that a page is listening.
    auto unmatched = document->StopPageListening();
    Settle();
    EXPECT_EQ(Model::OnlineDocumentTestAccess::PagesListening(*document), 0) << "never below zero";
    auto again = PageAt(0)->StartListening();
    Advance(1s);
    // RegisteredCount adds up over the whole test, so the restart makes it 2, while Held counts
    // what is registered now and is 1.
    EXPECT_EQ(Downloads->RegisteredCount(CloudResourceType::Bookmarks), 2);
    EXPECT_EQ(Downloads->Held(CloudResourceType::Bookmarks), 1);
}

TEST_F(CloudDocumentTest, MigrationEndsFiveSecondsAfterTheVersionCaughtUp)
{
    auto record = Record({1, 2});
    // The record is at version 1 while the state moves to 2, and this gap is what makes the
    // document report migrating.
    record.AnnotationProcessingVersion = 1;
    const auto document = Open(record);
    State->SetAnnotationProcessingVersion(2);
    EXPECT_TRUE(document->IsMigrating());
    auto listening = PageAt(0)->StartListening();
    Settle();

    record.AnnotationProcessingVersion = 2;
    PushRecord(record);
    EXPECT_TRUE(document->IsMigrating());
    // The pair 4999 ms and 1 ms pins the delay to exactly 5000 ms from the record that caught up.
    // Neither the end of migration nor the refresh may come earlier.
    Advance(4999ms);
    EXPECT_TRUE(document->IsMigrating());
    EXPECT_TRUE(Downloads->Refreshed.isEmpty());
    Advance(1ms);
    EXPECT_FALSE(document->IsMigrating());
    ASSERT_EQ(Downloads->Refreshed.size(), 1) << "only the listening page refreshes";
    EXPECT_EQ(Downloads->Refreshed.first().PageId, "p1");
}

TEST_F(CloudDocumentTest, DisposeReleasesEverythingOnce)
{
    const auto document = Open(Record({1}));
    auto listening = PageAt(0)->StartListening();
    Settle();
    document->Dispose();
    Settle();
    EXPECT_TRUE(document->IsDisposed());
    EXPECT_TRUE(LocalPdf->IsDisposed());
    EXPECT_TRUE(PageAt(0)->IsDisposed());
    EXPECT_EQ(Downloads->HeldInAll(), 0);
    // A second Dispose must be harmless and leave the document disposed.
    document->Dispose();
    EXPECT_TRUE(document->IsDisposed());
}

TEST_F(CloudDocumentTest, ARegistrationFinishingAfterDisposeIsReleased)
{
    const auto document = Open(Record({1}));
    // Set before listening starts, so the registration is caught in flight: already counted as
    // held, but not yet finished when Dispose runs. Releasing it afterwards makes the document
    // clean up a registration that completes too late for Dispose itself.
    Steps.Hold("registration");
    auto listening = PageAt(0)->StartListening();
    Settle();
    EXPECT_EQ(Downloads->Held(CloudResourceType::Annotation), 1);
    document->Dispose();
    Steps.Release("registration");
    Settle();
    EXPECT_EQ(Downloads->HeldInAll(), 0) << "nothing stays registered for a disposed document";
}

TEST_F(CloudDocumentTest, APagesAnnotationChangesReachTheDocumentFirstAndNoLongerOnceItIsDisposed)
{
    const auto document = Open(Record({1, 2}));
    // Both handlers write to one list, so its order shows which was called first.
    QStringList heard;
    auto byDocument = document->AnnotationsChanged.Subscribe([&](const Shared::Document::DocumentAnnotationsChangedByPageArgs& args) {
        for (const auto& change : args.AnnotationChangesByPage())
            heard.append(QStringLiteral("document page %1, %2 changed")
                             .arg(change.Page()->PageNumber())
                             .arg(change.ElementChangeArgs().Elements().size()));
    });
    const auto page = PageAt(1);
    auto byPage = page->AnnotationsChanged.Subscribe(
        [&](const std::shared_ptr<Shared::Document::IPage>& changed, const Shared::Document::Elements::ElementChangeArgs&) {
            heard.append(QStringLiteral("page %1").arg(changed->PageNumber()));
        });
    auto hydrating = page->HydrateAnnotations();
    Settle();
    // Two annotations in one push must arrive as a single change with two elements, not as two
    // changes.
    PushAnnotations(QStringLiteral("p2"), {Rectangle(QStringLiteral("a1")), Rectangle(QStringLiteral("a2"))});
    EXPECT_EQ(heard, QStringList({QStringLiteral("document page 2, 2 changed"), QStringLiteral("page 2")}));

    heard.clear();
    document->Dispose();
    Settle();
    // Raises the page's event directly, since the page object outlives the document's disposal
    // here. The page's own subscriber still hears it, while the document no longer passes it on.
    page->InvokeAnnotationsChanged({}, Shared::Document::Enumerations::PageElementAction::Update);
    EXPECT_EQ(heard, QStringList{QStringLiteral("page 2")});
}

} // namespace cloud_document_test
} // namespace Kestrova::Cloud
