#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include <stdexcept>

namespace Kestrova::Sdk::Testing {
namespace pdf_action_handler_test {


namespace {

class PdfActionHandlerTest : public BindingTest
{
protected:
    std::optional<PdfActionHandler> Register(const QString& type)
    {
        return sdk.RegisterActionHandler(type);
    }

    // Object 4 is a URI action, object 5 a GoTo action to the page.
    PdfDoc OpenActions()
    {
        return OpenPages({"/MediaBox [0 0 600 800]"},
                         {"<< /Type /Action /S /URI /URI (https://example.org/) >>",
                          "<< /Type /Action /S /GoTo /D [3 0 R /Fit] >>"});
    }

    std::optional<PdfAction> ActionOf(const PdfDoc& doc, int id)
    {
        auto object = doc.GetObjectById(id);
        return object ? doc.GetActionFromObject(object.get()) : std::nullopt;
    }
};

} // namespace

TEST_F(PdfActionHandlerTest, DestroyRunsTheDestroyProcedureOnce)
{
    auto handler = Register(QStringLiteral("URI"));
    ASSERT_TRUE(handler) << LastError();
    EXPECT_EQ(handler->GetType_(), QStringLiteral("URI"));
    int destroyed = 0;
    handler->SetDestroyProc([&] { ++destroyed; });
    handler->Destroy();
    EXPECT_EQ(destroyed, 1);
    EXPECT_THROW(handler->Destroy(), InvalidObjectException);
}

TEST_F(PdfActionHandlerTest, SecondRegistrationRunsTheFirstHandlersDestroyProcedure)
{
    auto first = Register(QStringLiteral("URI"));
    ASSERT_TRUE(first) << LastError();
    int destroyed = 0;
    first->SetDestroyProc([&] { ++destroyed; });
    auto second = Register(QStringLiteral("URI"));
    ASSERT_TRUE(second) << LastError();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(PdfActionHandlerTest, CanCopyRefusalAndThrowingProceduresFailTheCall)
{
    auto handler = Register(QStringLiteral("URI"));
    ASSERT_TRUE(handler) << LastError();
    handler->SetCanCopyProc([](::PdfAction*) { return false; });
    PdfDoc doc = OpenActions();
    auto uri = ActionOf(doc, 4);
    ASSERT_TRUE(uri) << LastError();
    EXPECT_EQ(uri->Copy(), nullptr);
    EXPECT_EQ(sdk.GetError(), QStringLiteral("Action cannot be copied."));
    auto go = ActionOf(doc, 5);
    void* data = go->Copy();
    EXPECT_NE(data, nullptr) << LastError();
    go->DestroyClipboardData(data);
    handler->SetCanCopyProc([](::PdfAction*) -> bool { throw std::runtime_error("refused"); });
    EXPECT_EQ(uri->Copy(), nullptr);
}

TEST_F(PdfActionHandlerTest, ClipboardDataReachesEveryStepUnchanged)
{
    auto handler = Register(QStringLiteral("URI"));
    ASSERT_TRUE(handler) << LastError();
    int token = 0;
    void* seen[3] = {};
    handler->SetCopyProc([&](::PdfAction*) -> void* { return &token; });
    handler->SetCanPasteProc([&](::PdfDoc*, void* data) {
        seen[0] = data;
        return true;
    });
    handler->SetPasteProc([&](::PdfDoc*, void* data) {
        seen[1] = data;
        return std::optional<PdfAction>();
    });
    handler->SetDestroyDataProc([&](void* data) {
        seen[2] = data;
        return true;
    });
    PdfDoc doc = OpenActions();
    auto uri = ActionOf(doc, 4);
    void* data = uri->Copy();
    ASSERT_EQ(data, &token);
    EXPECT_TRUE(uri->CanPaste(&doc, data));
    EXPECT_FALSE(uri->Paste(&doc, data));
    uri->DestroyClipboardData(data);
    for (void* s : seen)
        EXPECT_EQ(s, &token);
}

} // namespace pdf_action_handler_test
} // namespace Kestrova::Sdk::Testing
