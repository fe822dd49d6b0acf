// Engine-wide events: registered procedures receive every raised event of
// their type with the record's fields, in registration order, nested
// deliveries see their own record, and unregistering stops the calls.
#include "api/pdf_api_frame.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ps_event_handler_test {

namespace {

// Two different types, so that a nested delivery can be told from the one around it.
constexpr PdfEventType kOuter = kEventDocWillSave;
constexpr PdfEventType kInner = kEventDocDidSave;

// What a procedure saw of the current event, read through the interface.
struct Seen {
    // The fields are copied during the delivery, because the current event cannot be fetched once
    // it has ended.
    PdfEventType type;
    PdfDoc* doc;
    PdfPage* page;
    PdsObject* object;
    PdfFormField* field;
    PdfDocUndo* undo;
    float progress;
    int index;
    std::u16string name;
    int tag;
};

struct Log {
    std::vector<Seen> seen;
};

// Must run inside a delivery. The initializer follows the field order of Seen, with an empty name
// in between that is filled afterwards: first its length is asked for, then its text.
Seen read_current(int tag)
{
    PsEvent* event = PdfSDKGetEvent(GetPdfSDK());
    EXPECT_NE(event, nullptr);
    Seen seen{PsEventGetType(event),     PsEventGetDoc(event),  PsEventGetPage(event),
              PsEventGetObject(event),   PsEventGetFormField(event), PsEventGetUndo(event),
              PsEventGetProgress(event), PsEventGetIndex(event), {}, tag};
    seen.name.resize(static_cast<std::size_t>(PsEventGetName(event, nullptr, 0)));
    PsEventGetName(event, seen.name.data(), static_cast<int>(seen.name.size()));
    return seen;
}

// Passed as the data pointer of a registration. The tag shows which registration was called when
// several share one procedure.
struct Listener {
    Log* log;
    int tag;
};

void record(void* data)
{
    auto* listener = static_cast<Listener*>(data);
    listener->log->seen.push_back(read_current(listener->tag));
}

// While handling the outer event, raises the inner one.
void raise_inner(void* data)
{
    // Reads the current event before and after the nested one, to show that the outer record is in
    // place again. The event is raised directly because emit, which started the outer delivery,
    // already holds the API mutex.
    auto* listener = static_cast<Listener*>(data);
    listener->log->seen.push_back(read_current(listener->tag));
    CPdfSDK::instance().emit_event(std::make_unique<CPsEvent>(kInner));
    listener->log->seen.push_back(read_current(listener->tag));
}

// Holds the API mutex for the whole delivery, so the procedures run with it locked.
void emit(PdfEventType type)
{
    std::lock_guard lock(get_api_mutex());
    CPdfSDK::instance().emit_event(std::make_unique<CPsEvent>(type));
}

class PsEventHandlerTest : public testing::Test {
protected:
    // The engine outlives the test, so registrations left in place would point at listeners that
    // no longer exist. Removing one that a test has already taken out merely returns false.
    void TearDown() override
    {
        for (auto& [type, proc, data] : registered)
            PdfSDKUnregisterEvent(sdk, type, proc, data);
    }

    // Noted before registering, so TearDown covers it whatever the result. Noting a pair twice
    // does no harm.
    bool subscribe(PdfEventType type, PdfEventProc proc, void* data)
    {
        registered.push_back({type, proc, data});
        return PdfSDKRegisterEvent(sdk, type, proc, data);
    }

    struct Registration {
        PdfEventType type;
        PdfEventProc proc;
        void* data;
    };
    PdfSDK* sdk = GetPdfSDK();
    std::vector<Registration> registered;
    Log log;
};

// The addresses are made up and may only be compared, not followed. The form field is left unset
// on purpose and has to read as null next to the fields that were set.
TEST_F(PsEventHandlerTest, ProceduresReadTheRaisersFields)
{
    Listener listener{&log, 1};
    ASSERT_TRUE(subscribe(kEventObjectDidChange, record, &listener));
    EXPECT_EQ(PdfSDKGetErrorType(sdk), kPdfErrorNone);

    auto doc = reinterpret_cast<PdfDoc*>(0x1000);
    auto page = reinterpret_cast<PdfPage*>(0x2000);
    auto object = reinterpret_cast<PdsObject*>(0x3000);
    auto undo = reinterpret_cast<PdfDocUndo*>(0x4000);
    auto event = std::make_unique<CPsEvent>(kEventObjectDidChange);
    event->set_doc(doc);
    event->set_page(page);
    event->set_object(object);
    event->set_undo(undo);
    event->set_index(4);
    event->set_name("Contents");
    CPdfSDK::instance().emit_event(std::move(event));

    ASSERT_EQ(log.seen.size(), 1u);
    const Seen& seen = log.seen[0];
    EXPECT_EQ(seen.type, kEventObjectDidChange);
    EXPECT_EQ(seen.doc, doc);
    EXPECT_EQ(seen.page, page);
    EXPECT_EQ(seen.object, object);
    EXPECT_EQ(seen.field, nullptr);
    EXPECT_EQ(seen.undo, undo);
    EXPECT_EQ(seen.index, 4);
    EXPECT_EQ(seen.progress, 0.0f);
    EXPECT_EQ(seen.name, u"Contents");
}

// An unset index is -1, which keeps it distinct from a real index 0.
TEST_F(PsEventHandlerTest, UnsetFieldsKeepTheirStartingValues)
{
    Listener listener{&log, 1};
    subscribe(kOuter, record, &listener);
    emit(kOuter);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].doc, nullptr);
    EXPECT_EQ(log.seen[0].index, -1);
    EXPECT_EQ(log.seen[0].progress, 0.0f);
    EXPECT_EQ(log.seen[0].name, u"");
}

TEST_F(PsEventHandlerTest, OnlyProceduresOfTheRaisedTypeAreCalled)
{
    Listener outer{&log, 1};
    subscribe(kOuter, record, &outer);
    emit(kInner);
    EXPECT_TRUE(log.seen.empty());
}

// Repeating a registration reports success but adds no second call, and the first listener keeps
// its place ahead of the second.
TEST_F(PsEventHandlerTest, EachProcedureAndDataIsCalledOnceInRegistrationOrder)
{
    Listener first{&log, 1};
    Listener second{&log, 2};
    EXPECT_TRUE(subscribe(kOuter, record, &first));
    EXPECT_TRUE(subscribe(kOuter, record, &second));
    EXPECT_TRUE(subscribe(kOuter, record, &first)); // already there
    emit(kOuter);
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0].tag, 1);
    EXPECT_EQ(log.seen[1].tag, 2);
}

// A registration is identified by type, procedure and data together. The second removal of the
// same one fails, and so does removing it under another type, which leaves the real one active.
TEST_F(PsEventHandlerTest, UnregisteringStopsTheCalls)
{
    Listener first{&log, 1};
    Listener second{&log, 2};
    subscribe(kOuter, record, &first);
    subscribe(kOuter, record, &second);
    EXPECT_TRUE(PdfSDKUnregisterEvent(sdk, kOuter, record, &first));
    EXPECT_FALSE(PdfSDKUnregisterEvent(sdk, kOuter, record, &first));
    EXPECT_EQ(PdfSDKGetErrorType(sdk), kPdfErrorNone); // not found is no error
    EXPECT_FALSE(PdfSDKUnregisterEvent(sdk, kInner, record, &second));
    emit(kOuter);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].tag, 2);

    EXPECT_TRUE(PdfSDKUnregisterEvent(sdk, kOuter, record, &second));
    emit(kOuter);
    // The log still holds the single entry from before, so the second event reached nobody.
    EXPECT_EQ(log.seen.size(), 1u);
}

// The log must read outer, inner, outer: the third entry is the outer procedure looking again
// after the nested delivery has finished.
TEST_F(PsEventHandlerTest, NestedDeliveriesSeeTheirOwnEvent)
{
    Listener outer{&log, 1};
    Listener inner{&log, 2};
    subscribe(kOuter, raise_inner, &outer);
    subscribe(kInner, record, &inner);
    emit(kOuter);
    ASSERT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(log.seen[0].type, kOuter);
    EXPECT_EQ(log.seen[1].type, kInner);
    EXPECT_EQ(log.seen[1].tag, 2);
    EXPECT_EQ(log.seen[2].type, kOuter);
}

// The last error tells the two refusals apart: asking for an event outside a delivery is an
// invalid event, a null procedure is malformed input.
TEST_F(PsEventHandlerTest, OutsideADeliveryThereIsNoEvent)
{
    EXPECT_EQ(PdfSDKGetEvent(sdk), nullptr);
    EXPECT_EQ(PdfSDKGetErrorType(sdk), kPdfErrorInvalidEvent);
    EXPECT_FALSE(PdfSDKRegisterEvent(sdk, kOuter, nullptr, nullptr));
    EXPECT_EQ(PdfSDKGetErrorType(sdk), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfSDKUnregisterEvent(sdk, kOuter, nullptr, nullptr));
    EXPECT_EQ(PdfSDKGetErrorType(sdk), kPdfErrorMalformedInput);
}

// Changes to the registrations during a delivery: a procedure removed by an
// earlier one is not called any more; one added waits for the next event.
struct Rewire {
    Log* log;
    Listener* removed;
    Listener* added;
};

// Runs for both events of the test. The second time there is nothing left to remove and the added
// listener is already registered, so the call changes nothing.
void rewire(void* data)
{
    auto* r = static_cast<Rewire*>(data);
    PdfSDKUnregisterEvent(GetPdfSDK(), kOuter, record, r->removed);
    PdfSDKRegisterEvent(GetPdfSDK(), kOuter, record, r->added);
}

// rewire is registered first and therefore acts before the listener it removes would have its
// turn. The first event logs nothing, and the second reaches only the added listener.
TEST_F(PsEventHandlerTest, RegistrationsChangedDuringADeliveryStayWellDefined)
{
    Listener removed{&log, 1};
    Listener added{&log, 2};
    Rewire r{&log, &removed, &added};
    subscribe(kOuter, rewire, &r);
    subscribe(kOuter, record, &removed);
    // The added listener is registered from inside the procedure and not through subscribe, so it
    // is noted by hand for TearDown to remove.
    registered.push_back({kOuter, record, &added});
    emit(kOuter);
    EXPECT_TRUE(log.seen.empty());
    emit(kOuter);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].tag, 2);
}

} // namespace

} // namespace ps_event_handler_test
