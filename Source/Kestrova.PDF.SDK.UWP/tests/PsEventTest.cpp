#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/PdsContent.h"
#include "Kestrova.PDF.SDK.UWP/PdsContentMark.h"
#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"
#include "Kestrova.PDF.SDK.UWP/PsEvent.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Sdk::Testing {
namespace ps_event_test {

namespace {

using PsEventTest = BindingTest;

TEST_F(PsEventTest, RootEventsReadTheirRecordAndNeverCloseTheDocument)
{
    PdfDoc doc = OpenSimple(1);
    auto dict = doc.CreateDictObject(true);
    ASSERT_TRUE(dict.has_value());
    // Object events reach the root only while the object has a registration.
    auto keep = dict->RegisterEvent(kEventDidChange, [](::PdsObject*, PdfEventType, const QString&, int32_t) {});

    int calls = 0;
    QString name;
    int32_t index = 0;
    PdfEventType type = kEventUnknown;
    void* eventDoc = nullptr;
    {
        auto token = sdk.RegisterEvent(kEventObjectDidChange, [&] {
            ++calls;
            auto event = sdk.GetEvent();
            ASSERT_TRUE(event.has_value());
            type = event->GetType_();
            name = event->GetName();
            index = event->GetIndex();
            (void)event->GetProgress();
            (void)event->GetUndo();
            (void)event->GetFormField();
            (void)event->GetPage();
            EXPECT_NE(event->GetObject(), nullptr);
            auto back = event->GetDoc();
            if (back) {
                eventDoc = back->_obj();
                back->Dispose();
            }
        });
        ASSERT_TRUE(static_cast<bool>(token));
        EXPECT_TRUE(dict->PutNumber(QStringLiteral("Key"), 1));
    }
    EXPECT_TRUE(dict->PutNumber(QStringLiteral("Other"), 2));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(type, kEventObjectDidChange);
    EXPECT_EQ(name, QStringLiteral("Key"));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(eventDoc, doc._obj());
    EXPECT_EQ(doc.GetNumPages(), 1);
}

// What the test below watches, kept outside the handlers: once a closure
// is destroyed nothing it captured may be read.
bool g_handlerDestroyed = false;
bool g_handlerDestroyedWhileRunning = false;

struct HandlerSentinel
{
    ~HandlerSentinel() { g_handlerDestroyed = true; }
};

TEST_F(PsEventTest, AHandlerThatDropsItsOwnRegistrationRunsToItsEnd)
{
    PdfDoc doc = OpenPages({"/Contents 4 0 R"}, {StreamObject("0 0 10 10 re f")});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    auto content = page->GetContent();
    ASSERT_TRUE(content.has_value());
    auto object = content->GetObject(0);
    auto dict = doc.CreateDictObject(true);
    ASSERT_TRUE(object && dict);
    // Object events reach the root only while the object has a registration.
    auto keep = dict->RegisterEvent(kEventWillChange, [](::PdsObject*, PdfEventType, const QString&, int32_t) {});

    EventRegistration token;
    // Each handler drops its own registration, and with it its closure.
    auto handler = [&token] {
        return [&token, sentinel = std::make_shared<HandlerSentinel>()](auto&&...) {
            token.Reset();
            g_handlerDestroyedWhileRunning = g_handlerDestroyed;
        };
    };
    struct Case { const char* name; std::function<EventRegistration()> registration; std::function<void()> raise; };
    const std::vector<Case> cases = {
        {"at the root", [&] { return sdk.RegisterEvent(kEventObjectDidChange, handler()); },
         [&] { dict->PutNumber(QStringLiteral("Root"), 1); }},
        {"at an object", [&] { return dict->RegisterEvent(kEventDidChange, PdsObjectEventHandler(handler())); },
         [&] { dict->PutNumber(QStringLiteral("Object"), 2); }},
        {"at a content", [&] { return content->RegisterEvent(kEventDidChange, PdsContentEventHandler(handler())); },
         [&] { content->AddNewPath(-1, PdfMatrix()); }},
        {"at a page object",
         [&] { return object->RegisterEvent(kEventDidChange, PdsPageObjectEventHandler(handler())); },
         [&] { object->GetContentMark()->AddTag(QStringLiteral("Span"), nullptr, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_handlerDestroyed = false;
        g_handlerDestroyedWhileRunning = false;
        token = c.registration();
        ASSERT_TRUE(static_cast<bool>(token));
        c.raise();
        EXPECT_FALSE(static_cast<bool>(token));
        EXPECT_TRUE(g_handlerDestroyed) << "the handler ran and went afterwards";
        EXPECT_FALSE(g_handlerDestroyedWhileRunning);
    }
}

TEST_F(PsEventTest, PlainFunctionRegistrationKeepsTheEnginesIdentity)
{
    auto proc = +[](void*) {};
    int a = 0;
    EXPECT_TRUE(sdk.RegisterEvent(kEventDocWillSave, proc, &a));
    EXPECT_TRUE(sdk.RegisterEvent(kEventDocWillSave, proc, &a));
    EXPECT_TRUE(sdk.UnregisterEvent(kEventDocWillSave, proc, &a));
    EXPECT_FALSE(sdk.UnregisterEvent(kEventDocWillSave, proc, &a));
    EXPECT_FALSE(sdk.RegisterEvent(kEventDocWillSave, nullptr, &a));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_FALSE(sdk.GetEvent().has_value());
}

TEST_F(PsEventTest, AThrowingHandlerDoesNotUnwindThroughTheEngine)
{
    PdfDoc doc = OpenSimple(1);
    auto saving = sdk.RegisterEvent(kEventDocWillSave, [] { throw std::runtime_error("handler failed"); });
    const QString target = QString::fromStdString(dir.file("events.pdf").string());
    EXPECT_TRUE(doc.Save(target, PdfSDK::kSaveFull));
}

TEST_F(PsEventTest, AnEventNamesTheUndoEntryPageOrFieldDictionaryItConcerns)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 200] /Annots [5 0 R]"},
                           {"<< /Fields [5 0 R] >>",
                            "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Ada) /Rect [10 10 90 30] /P 3 0 R >>"},
                           "/AcroForm 4 0 R");
    auto page = doc.AcquirePage(0);
    auto field = doc.GetFormFieldByName(QStringLiteral("name"));
    ASSERT_TRUE(page && field) << LastError();

    QString undoTitle;
    bool hadField = true;
    int32_t fieldObject = 0;
    void* eventPage = nullptr;
    int32_t eventIndex = 7;
    int calls = 0;
    {
        auto undo = sdk.RegisterEvent(kEventUndoDidCreate, [&] {
            ++calls;
            auto entry = sdk.GetEvent()->GetUndo();
            undoTitle = entry ? entry->GetTitle() : QStringLiteral("(none)");
        });
        auto changed = sdk.RegisterEvent(kEventFormFieldDidChange, [&] {
            ++calls;
            // The engine's field events carry the field's dictionary, not the field.
            auto event = sdk.GetEvent();
            hadField = event->GetFormField().has_value();
            auto object = event->GetObject();
            fieldObject = object ? object->GetId() : 0;
        });
        auto removed = sdk.RegisterEvent(kEventPageDidRemoveAnnot, [&] {
            ++calls;
            auto event = sdk.GetEvent();
            auto from = event->GetPage();
            eventPage = from ? from->_obj() : nullptr;
            eventIndex = event->GetIndex();
        });
        ASSERT_TRUE(doc.CreateUndo(QStringLiteral("typing"), nullptr).has_value());
        ASSERT_TRUE(field->SetValue(QStringLiteral("Grace"))) << LastError();
        ASSERT_TRUE(page->RemoveAnnot(0, PdfSDK::kRemoveAnnotSingle)) << LastError();
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(undoTitle, QStringLiteral("typing"));
    EXPECT_FALSE(hadField);
    EXPECT_EQ(fieldObject, 5);
    EXPECT_EQ(eventPage, page->_obj());
    EXPECT_EQ(eventIndex, -1);
    // The borrowed page the event gave released nothing.
    EXPECT_EQ(page->GetRefNum(), 1);
}

} // namespace

} // namespace ps_event_test
} // namespace Kestrova::Sdk::Testing
