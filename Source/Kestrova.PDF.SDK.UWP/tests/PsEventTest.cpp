#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/PsEvent.h"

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

} // namespace

} // namespace ps_event_test
} // namespace Kestrova::Sdk::Testing
