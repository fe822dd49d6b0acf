/*
 * Verifies that an advisor subscribes to just the events its registrations need and carries them
 * along as the shown document host changes. Fake hosts expose their model and context document, so
 * a test can raise events on them directly and count the subscribers on each. The first test runs
 * a table of registrations through start, tab switch and disposal. The second checks the order in
 * which callbacks run when a host is activated, re-announces its model or goes away. Registration
 * comes before Start, and the counts are taken after it.
 */
#include "Kv.DataModel/Utilities/ActiveDocumentAdvisor.h"

#include "Concepts/DocumentManagement/DocumentModelTestDoc.h"

#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

namespace active_document_advisor_test {

using namespace Kestrova;
using Utilities::ActiveDocumentAdvisor;
using Flag = Utilities::ActiveDocumentAdvisorNotificationEventFlag;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;

// Fills the factory argument of the context document. Any attempt to go online fails loudly.
class Offline final : public Services::IOnlineDocumentFactory
{
public:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>, QString) override
    {
        // The function is not a coroutine, so this is thrown at the call itself and not when the
        // task is awaited.
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("offline"));
    }
};

// Supplies a fixed author name to the data editors built by the fixture.
class Author final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// A host with the least behaviour the display and advisor need. Model and Context are public so
// that tests can raise their events without going through the host.
class FakeHost final : public Services::IDocumentHost
{
public:
    QUuid UniqueDocId() const override { return _id; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return Model; }
    QUuid DocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return QStringLiteral("token"); }
    QString DisplayName() const override { return QStringLiteral("Host"); }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return Context; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    // Completes without waiting for anything, as the fake has nothing to load.
    Shared::Types::Async::SharedTask<void> Initialise() override { co_return; }
    Shared::Types::Async::SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}

    std::shared_ptr<DocumentManagement::Testing::TestModel> Model = std::make_shared<DocumentManagement::Testing::TestModel>();
    // Null until MakeHost fills it; Count dereferences it, so a host built by hand must set it
    // first.
    std::shared_ptr<ContextDoc> Context;

private:
    // Random for each host, so First and Second are different documents.
    QUuid _id = QUuid::createUuid();
};

// What each followed object has subscribed.
struct Subscribers
{
    // Count and the expected rows fill these by position. They are all int, so a swapped pair
    // would compile and only show up as a wrong comparison.
    int Display, Host, ModelProperties, ModelStructure, ModelRender, DocData, DocProperties, DocAnnotations, DocStructure;
    bool operator==(const Subscribers&) const = default;
};

class ActiveDocumentAdvisorTest : public ::testing::Test
{
protected:
    ActiveDocumentAdvisorTest()
    {
        First = MakeHost();
        Second = MakeHost();
        // The display listens to its models' page counts itself.
        baseline = Count(*First);
    }

    // Builds a host with its own model and context document, so the subscriber counts of two hosts
    // never mix.
    std::shared_ptr<FakeHost> MakeHost()
    {
        auto host = std::make_shared<FakeHost>();
        host->Context = std::make_shared<ContextDoc>(
            ContextDocStub(false, false, QStringLiteral("token"), QUuid::createUuid(), {}, QStringLiteral("user"),
                           QStringLiteral("Doc"), QDateTime(), QDateTime()),
            nullptr, std::make_shared<Offline>(), [](auto) { return nullptr; },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& d, bool unsaved) {
                // Reached through the captured fixture pointer, so the editor callback must not be
                // called after the fixture is gone.
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(d, unsaved, author);
            });
        return host;
    }

    // Takes a raw snapshot that includes subscriptions made by the display itself; use Extra to
    // see the advisor's share.
    Subscribers Count(const FakeHost& host) const
    {
        return {Display->PropertyChanged.SubscriberCount(),
                host.PropertyChanged.SubscriberCount(),
                host.Model->PropertyChanged.SubscriberCount(),
                host.Model->PageStructureChanged.SubscriberCount(),
                host.Model->PageRenderInvalidated.SubscriberCount(),
                host.Context->DocDataChanged.SubscriberCount(),
                host.Context->PropertyChanged.SubscriberCount(),
                host.Context->AnnotationsChanged.SubscriberCount(),
                host.Context->DocStructureChanged.SubscriberCount()};
    }

    // Subscribers beyond the display's own, for the shown host.
    Subscribers Extra(const FakeHost& host) const
    {
        auto now = Count(host);
        // The display follows the shown host and its model itself.
        const int shown = Display->DocumentHost().get() == &host ? 1 : 0;
        // With the advisor following the shown host, the raw count of 2 becomes 1. For a host that
        // is not shown, nothing is subtracted. The display's own event is left as it is, so
        // Display is 1 while an advisor runs.
        now.Host -= shown;
        now.ModelProperties -= shown;
        return now;
    }

    // Declared before the hosts so that it outlives the fixture's references to them, whose editor
    // callbacks use it.
    Author author;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> Display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    std::shared_ptr<FakeHost> First;
    std::shared_ptr<FakeHost> Second;
    Subscribers baseline{};
};

TEST_F(ActiveDocumentAdvisorTest, EachRegistrationSubscribesToWhatItNeedsAndFollowsTabs)
{
    // One registration with the subscriptions it should cause and an event that should trigger it.
    struct Case
    {
        const char* Name;
        std::function<void(ActiveDocumentAdvisor&, int& calls)> Register;
        Subscribers Expected;
        // Raises the event the registration asked for on a host.
        std::function<void(FakeHost&)> Raise;
        // Calls expected from a single Raise, which is 0 where the registration listens to no
        // document event.
        int CallsPerRaise;
    };
    const auto noop = [](FakeHost&) {};
    // Every row has Display at 1, because the advisor must notice tab switches. Host is 1 in each
    // row except the first: a plain host setter needs only the display, while anything on the
    // model or context document also follows the host.
    const std::vector<Case> cases = {
        {"host setter only",
         [](ActiveDocumentAdvisor& a, int& calls) {
             a.RegisterActiveDocumentHostSetter([&calls](auto) { ++calls; });
         },
         {1, 0, 0, 0, 0, 0, 0, 0, 0}, noop, 0},
        {"context modified alone",
         [](ActiveDocumentAdvisor& a, int& calls) {
             a.RegisterNotificationCallbackForEvents([&calls] { ++calls; }, Flag::ContextDocModified);
         },
         {1, 1, 0, 0, 0, 1, 0, 0, 0}, [](FakeHost& h) { h.Context->DocDataChanged.Raise(); }, 1},
        {"model changed or availability",
         [](ActiveDocumentAdvisor& a, int& calls) {
             // Two flags share one callback, and raising IsAvailable runs it once, not once per
             // flag.
             a.RegisterNotificationCallbackForEvents([&calls] { ++calls; },
                                                     Flag::ActiveDocumentModelChanged | Flag::DocumentIsAvailableChanged);
         },
         {1, 1, 1, 0, 0, 0, 0, 0, 0}, [](FakeHost& h) { h.Model->RaisePropertyChanged("IsAvailable"); }, 1},
        {"page structure handler",
         [](ActiveDocumentAdvisor& a, int& calls) {
             a.RegisterDocumentModelPageStructureChangedHandler([&calls](const auto&, const auto&) { ++calls; });
         },
         {1, 1, 0, 1, 0, 0, 0, 0, 0},
         [](FakeHost& h) { h.Model->PageStructureChanged.Raise(nullptr, DocumentManagement::PagesImportedArgs(1, 1)); }, 1},
        {"render invalidations",
         [](ActiveDocumentAdvisor& a, int& calls) {
             a.RegisterNotificationCallbackForEvents([&calls] { ++calls; }, Flag::DocumentModelPageRenderInvalidated);
         },
         {1, 1, 0, 0, 1, 0, 0, 0, 0}, [](FakeHost& h) { h.Model->PageRenderInvalidated.Raise(nullptr, {1}); }, 1},
        {"context document property handler",
         [](ActiveDocumentAdvisor& a, int& calls) {
             a.RegisterContextDocPropertyChangedHandler([&calls](const void*, const QString&) { ++calls; });
         },
         {1, 1, 0, 0, 0, 0, 1, 0, 0}, [](FakeHost& h) { h.Context->RaisePropertyChanged("IsReadOnly"); }, 1},
        {"annotations and structure",
         [](ActiveDocumentAdvisor& a, int& calls) {
             // Each flag needs its own subscription, hence the two trailing ones. Only the
             // structure event is raised, so one call is expected.
             a.RegisterNotificationCallbackForEvents([&calls] { ++calls; },
                                                     Flag::ContextDocAnnotationsChanged | Flag::ContextDocStructureChanged);
         },
         {1, 1, 0, 0, 0, 0, 0, 1, 1},
         [](FakeHost& h) {
             h.Context->DocStructureChanged.Raise(
                 nullptr, Shared::Document::StructureChangedArgs::Create(Shared::Document::PagesDeleteArgs({1})));
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case begins on First, so the later move to Second is a real change.
        Display->SetDocumentHost(First);
        // Lives outside the inner block because the callbacks hold a reference to it and the
        // advisor must be destroyed first.
        int calls = 0;
        {
            ActiveDocumentAdvisor advisor(Display);
            c.Register(advisor, calls);
            advisor.Start();
            EXPECT_EQ(Extra(*First), c.Expected);
            // Start may already run callbacks; the host setter, for instance, fires for the
            // current host. Comparing with this value isolates the calls caused by Raise.
            const int afterStart = calls;
            c.Raise(*First);
            EXPECT_EQ(calls - afterStart, c.CallsPerRaise);

            // A tab switch moves every subscription to the new host.
            Display->SetDocumentHost(Second);
            EXPECT_EQ(Extra(*Second), c.Expected);
            // Only the display subscription remains in this expectation, as it does not belong to
            // either host.
            Subscribers none{c.Expected.Display, 0, 0, 0, 0, 0, 0, 0, 0};
            EXPECT_EQ(Extra(*First), none);
            // Activating the new host can run callbacks too, so the count is taken again before
            // raising.
            const int afterSwitch = calls;
            // An event from the host left behind must not get through.
            c.Raise(*First);
            EXPECT_EQ(calls, afterSwitch);
            c.Raise(*Second);
            EXPECT_EQ(calls - afterSwitch, c.CallsPerRaise);

            // After Dispose nothing arrives.
            advisor.Dispose();
            // Here even Display is 0: disposal also ends the watch for tab switches.
            EXPECT_EQ(Extra(*Second), (Subscribers{0, 0, 0, 0, 0, 0, 0, 0, 0}));
            const int afterDispose = calls;
            c.Raise(*Second);
            // Checks the other route to a callback: a tab switch after disposal would have run the
            // host setter again.
            Display->SetDocumentHost(First);
            EXPECT_EQ(calls, afterDispose);
        }
    }
}

TEST_F(ActiveDocumentAdvisorTest, SettersAndNotificationsRunOnEveryActivation)
{
    Display->SetDocumentHost(First);
    // Declared before the advisor because every callback below writes to it by reference.
    std::vector<std::string> seen;
    ActiveDocumentAdvisor advisor(Display);
    // Each registration returns the advisor, which allows the chain. The notification is
    // registered after the document setter on purpose, to show that registration order does not
    // decide call order.
    advisor.RegisterActiveDocumentHostSetter([&](auto host) { seen.push_back(host ? "host" : "no host"); })
        .RegisterActiveDocumentModelSetter([&](auto model) { seen.push_back(model ? "model" : "no model"); })
        .RegisterActiveContextDocSetter([&](auto doc) { seen.push_back(doc ? "doc" : "no doc"); })
        .RegisterNotificationCallbackForEvents([&] { seen.push_back("changed"); }, Flag::ActiveDocumentModelChanged)
        .RegisterDocumentHostPropertyChangedHandler([&](const void*, const QString& name) {
            seen.push_back("host " + name.toStdString());
        });
    advisor.Start();
    // On activation "changed" follows the model setter directly and precedes "doc". The host
    // property handler stays silent, since no property was announced.
    EXPECT_EQ(seen, (std::vector<std::string>{"host", "model", "changed", "doc"}));

    // The same model again still runs the setter and the notification.
    seen.clear();
    // The name alone triggers the update, even though the model pointer is unchanged. The model
    // setter and notification run before the general property handler, and the document setter
    // does not run.
    First->PropertyChanged.Raise(QStringLiteral("DocumentModel"));
    EXPECT_EQ(seen, (std::vector<std::string>{"model", "changed", "host DocumentModel"}));
    seen.clear();
    // Any other property reaches just the general handler.
    First->PropertyChanged.Raise(QStringLiteral("DisplayName"));
    EXPECT_EQ(seen, std::vector<std::string>{"host DisplayName"});

    seen.clear();
    // Losing the host counts as an activation: the setters run in the same order with null, so
    // they must accept it.
    Display->SetDocumentHost(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"no host", "no model", "changed", "no doc"}));
    // Everything on the old host is released, while the display subscription stays so that a later
    // host can be picked up.
    EXPECT_EQ(Extra(*First), (Subscribers{1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // An empty callback is refused at registration, so it cannot fail later when an event arrives.
    EXPECT_THROW(advisor.RegisterActiveDocumentHostSetter({}), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(advisor.RegisterNotificationCallbackForEvents({}, Flag::ContextDocModified),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(ActiveDocumentAdvisor(nullptr), Shared::Diagnostics::ArgumentNullException);
}

} // namespace active_document_advisor_test
